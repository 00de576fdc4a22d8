/*
 * Loads a second TZorv by the key of the open one and makes, on first request, the cursors and
 * work objects a report needs. The getters keep what they make, so repeated calls give back the
 * same object with the position it has reached. Carregada tells whether the key was found and is
 * to be asked before the data is used.
 */
#include "reports/TCopiaDeclaracao.h"

#include "model/rra/TwkzRra.h"
#include "persistence/rra/TwkzRraDAO.h"
#include "model/TAnexoFC.h"
#include "model/TContribuinte.h"
#include "model/TErros.h"
#include "model/TResumo.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "persistence/TColecaoAnexo.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TColecaoZorvItem.h"

namespace zorv {

TCopiaDeclaracao::TCopiaDeclaracao(const TZorv& aberta, TColecaoZorv& colecao)
    : m_erros(std::make_unique<TErros>(false)), m_zorv(std::make_unique<TZorv>()) {
    m_zorv->SetErros(m_erros.get());
    m_zorv->SetZorvDk(aberta.GetZorvDk());
    m_carregada = colecao.Localiza(*m_zorv);
}

// m_erros is not reset here: as the first member declared it is destroyed last, after m_zorv,
// which was given its pointer.
TCopiaDeclaracao::~TCopiaDeclaracao() {
    // The work objects refer to the copy: they go first.
    m_rraJustica.reset();
    m_rraDeclarante.reset();
    m_rra.reset();
    m_itemAnexo.reset();
    m_anexo.reset();
    m_itemDeclarante.reset();
    m_zorv.reset();
}

TColecaoZorvItem& TCopiaDeclaracao::Itens() {
    TColecaoZorvItem& itens = *m_zorv->GetItens();
    // Done once, so that later calls do not set the order again under a cursor already in use.
    if (!m_itensPreparados) {
        itens.SetOrdem(1);
        itens.SetSomenteLeitura(true);
        m_itensPreparados = true;
    }
    return itens;
}

TZorvItem& TCopiaDeclaracao::ItemDeclarante() {
    if (!m_itemDeclarante)
        m_itemDeclarante = std::make_unique<TZorvItem>(m_zorv.get(), m_zorv.get());
    return *m_itemDeclarante;
}

TAnexoFC& TCopiaDeclaracao::AnexoImpressao() {
    if (!m_anexo) {
        m_anexo = std::make_unique<TAnexoFC>(m_zorv.get(), TAnexoFC::ProcessoJudicial);
        m_anexo->SetFonteDk(QStringLiteral("0"));
    }
    return *m_anexo;
}

TColecaoAnexo& TCopiaDeclaracao::Anexos() {
    TColecaoAnexo& anexos = *m_zorv->GetAnexos();
    if (!m_anexosPreparados) {
        anexos.ListaParaImpressao();
        m_anexosPreparados = true;
    }
    return anexos;
}

// AnexoImpressao is made first when needed, since the item is built over it.
TZorvItem& TCopiaDeclaracao::ItemAnexo() {
    if (!m_itemAnexo)
        m_itemAnexo = std::make_unique<TZorvItem>(m_zorv.get(), &AnexoImpressao());
    return *m_itemAnexo;
}

TwkzRraDAO& TCopiaDeclaracao::Rra() {
    if (!m_rra)
        m_rra = std::make_unique<TwkzRraDAO>();
    return *m_rra;
}

TwkzRra& TCopiaDeclaracao::RraDeclarante() {
    if (!m_rraDeclarante)
        m_rraDeclarante = std::make_unique<TwkzRra>(m_zorv.get(), quint8(1));
    return *m_rraDeclarante;
}

TwkzRra& TCopiaDeclaracao::RraJustica() {
    if (!m_rraJustica)
        m_rraJustica = std::make_unique<TwkzRra>(m_zorv.get(), quint8(2));
    return *m_rraJustica;
}

// The figure is held in ten-thousandths: 120000 gives 12 beneficiaries.
int TCopiaDeclaracao::TotalBeneficiarios() {
    return int(m_zorv->GetResumoTotal()->Beneficiarios.GetValor() / 10000);
}

QString TCopiaDeclaracao::TextoDeclarante() const {
    return QStringLiteral("Declarante: ") + m_zorv->GetContribuinte().GetNiFormatado();
}

} // namespace zorv
