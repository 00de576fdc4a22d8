/*
 * Manages the parts an annex owns: items, retention codes, totals and contributor. Codes and
 * totals are rebuilt when asked for after a release, so a pointer handed out earlier must not be
 * kept across one. Limpa leaves the retention codes alone and empties the contributor in place.
 */
#include "model/TZorvAnexo.h"

#include "model/TContribuinte.h"
#include "model/TResumo.h"

namespace zorv {

TZorvAnexo::TZorvAnexo() : m_resumo(std::make_unique<TResumo>(this)) {}

TZorvAnexo::~TZorvAnexo() {
    // Collections first: they may still read the annex while closing.
    m_itens.reset();
    m_codigos.reset();
    m_resumo.reset();
    m_contribuinte.reset();
}

void TZorvAnexo::Limpa() {
    m_itens.reset();
    m_resumo.reset();
    if (m_contribuinte)
        m_contribuinte->LimpaDados();
    m_fonteDk.clear();
}

void TZorvAnexo::LiberaItens() {
    m_itens.reset();
}

void TZorvAnexo::CopiaPara(TZorvAnexo& destino) {
    if (&destino == this)
        return;
    destino.m_fonteDk = m_fonteDk;
    if (m_contribuinte && destino.m_contribuinte)
        m_contribuinte->CopiaPara(*destino.m_contribuinte);
    // Going through GetResumo on both sides recreates totals that Limpa or LiberaResumo freed, so
    // neither pointer is null here.
    GetResumo()->CopiaPara(*destino.GetResumo());
}

TColecaoCodigoRetencao* TZorvAnexo::GetCodigosRetencao() {
    if (!m_codigos)
        m_codigos = TFabricaColecoes::Atual().CriaCodigosRetencao(*this);
    return m_codigos.get();
}

TResumo* TZorvAnexo::GetResumo() {
    if (!m_resumo)
        m_resumo = std::make_unique<TResumo>(this);
    return m_resumo.get();
}

void TZorvAnexo::LiberaCodigosRetencao() {
    m_codigos.reset();
}

void TZorvAnexo::LiberaResumo() {
    m_resumo.reset();
}

} // namespace zorv
