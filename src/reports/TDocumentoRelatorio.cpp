/*
 * Drives a generator and a page builder, one record at a time, until a page is finished or the set
 * is over. ProduzPagina makes the builder on its first call in a set and ProximoConjunto drops it,
 * so the generator is prepared anew for each set. termina closes the open page and collects it
 * before the state changes.
 */
#include "reports/TDocumentoRelatorio.h"

#include <algorithm>

#include "reports/TConstrutorRelatorio.h"
#include "reports/TGeradorRelatorio.h"

namespace zorv {

TDocumentoRelatorio::TDocumentoRelatorio(TGeradorRelatorio& gerador, int limiteConjunto)
    : m_gerador(gerador), m_limite(std::max(1, limiteConjunto)) {}

TDocumentoRelatorio::~TDocumentoRelatorio() = default;

int TDocumentoRelatorio::Limite(const TGeradorRelatorio& gerador, bool visualizar) {
    return gerador.ConjuntosDePaginas(visualizar) ? PaginasPorConjunto : SemConjuntos;
}

int TDocumentoRelatorio::Progresso() const {
    return m_estado == Estado::Fim ? 100 : std::clamp(m_gerador.Progresso(), 0, 100);
}

void TDocumentoRelatorio::recolhe() {
    for (auto& pagina : m_construtor->RetiraConcluidas())
        m_paginas.push_back(std::move(pagina));
}

void TDocumentoRelatorio::termina(Estado estado) {
    m_construtor->Finaliza();
    recolhe();
    m_estado = estado;
}

TDocumentoRelatorio::Estado TDocumentoRelatorio::ProduzPagina() {
    if (m_estado != Estado::Producao)
        return m_estado;
    // Made before the cancel test because termina needs a builder, even when nothing was produced
    // yet.
    if (!m_construtor) {
        m_construtor = std::make_unique<TConstrutorRelatorio>(m_gerador.Configuracao(), m_deslocamento);
        m_gerador.Prepara(*m_construtor);
    }
    if (m_cancelar) {
        termina(Estado::Cancelado);
        return m_estado;
    }
    const std::size_t antes = m_paginas.size();
    while (m_paginas.size() == antes) {
        const int iniciadas = m_construtor->PaginasIniciadas();
        if (iniciadas >= m_limite) {
            termina(Estado::FimConjunto);
            break;
        }
        if (m_gerador.produz(*m_construtor, iniciadas + 1)) {
            termina(Estado::Fim);
            break;
        }
        recolhe();
    }
    return m_estado;
}

TDocumentoRelatorio::Estado TDocumentoRelatorio::ProduzConjunto() {
    while (ProduzPagina() == Estado::Producao) {
    }
    return m_estado;
}

void TDocumentoRelatorio::ProximoConjunto() {
    if (m_estado != Estado::FimConjunto)
        return;
    // Pages really begun are added, not the limit: if the last record ran on to page 501, the next
    // set starts at 502.
    m_deslocamento += m_construtor->PaginasIniciadas();
    m_paginas.clear();
    m_construtor.reset();
    m_estado = Estado::Producao;
}

// Raises a flag and no more; the next ProduzPagina acts on it.
void TDocumentoRelatorio::Cancela() {
    m_cancelar = true;
}

} // namespace zorv
