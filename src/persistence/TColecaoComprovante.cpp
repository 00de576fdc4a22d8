/*
 * Loads and stores a whole beneficiary statement by running the item query itself and leaving the
 * user's additions to three specialised collections. The statement's dynamic type picks the path:
 * a person goes to the person and compensable collections, a company to the company collection.
 * Loading runs from items to stored additions, because the compensable parts are limited by the
 * items' values.
 */
#include "persistence/TColecaoComprovante.h"

#include "model/TBeneficiarioZorv.h"
#include "model/TComprovantePF.h"
#include "model/TComprovantePJ.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "persistence/TColecaoCompensavel.h"
#include "persistence/TColecaoComprovantePF.h"
#include "persistence/TColecaoComprovantePJ.h"
#include "persistence/TColecaoZorvItem.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Query.h"
#include "persistence/TServicoBancos.h"

namespace zorv {

namespace {
const QString kSqlItensBeneficiario =
    QStringLiteral("Select * from ZORV_ITENS_DO_BENEF(:E_IN_PF_PJ_IN, :E_NR_PF_PJ_IN)");
} // namespace

// The person collection is built first; it creates the items transaction when the declaration has
// none yet.
TColecaoComprovante::TColecaoComprovante(TZorv& zorv)
    : m_zorv(&zorv), m_pf(std::make_unique<TColecaoComprovantePF>(zorv)),
      m_pj(std::make_unique<TColecaoComprovantePJ>(zorv)),
      m_compensaveis(std::make_unique<TColecaoCompensavel>(zorv)) {}

TColecaoComprovante::~TColecaoComprovante() = default;

void TColecaoComprovante::ListaItensBeneficiario(TComprovante& comprovante) {
    TBeneficiarioZorv* beneficiario = comprovante.GetBeneficiario();
    TZorv* zorv = beneficiario ? beneficiario->GetZorv() : nullptr;
    if (!zorv || TServicoBancos::EmUso().FalhaDeclaracao())
        return;
    TColecaoZorvItem& itens = *zorv->GetItens();
    TUnidadeTrabalho* unidade = zorv->GetUnidadeItens();
    fb::Query consulta = TUnidadeTrabalho::ConsultaLocalEm(unidade);
    // The rows are walked once, forwards, so nothing here may step back.
    consulta.setMode(fb::Query::Mode::Unidirectional);
    consulta.setSql(kSqlItensBeneficiario);
    consulta.param(QStringLiteral("E_IN_PF_PJ_IN")).setString(QString::number(beneficiario->GetTipo()));
    consulta.param(QStringLiteral("E_NR_PF_PJ_IN")).setString(beneficiario->GetNiBase());
    if (!TServicoBancos::EmUso().TentaAbrirConsulta(consulta))
        return;
    // One item object is refilled for every row and dies with this method, so the statement must
    // not rely on it after AdicionaItem returns.
    TZorvItem item(zorv, zorv);
    for (bool ha = consulta.first(); ha && !consulta.eof(); ha = consulta.next()) {
        itens.CarregaItemDoBeneficiario(item, consulta);
        comprovante.AdicionaItem(item);
    }
    consulta.close();
}

bool TColecaoComprovante::Carrega(TComprovante& comprovante) {
    comprovante.Limpa();
    ListaItensBeneficiario(comprovante);
    if (auto* pf = dynamic_cast<TComprovantePF*>(&comprovante)) {
        m_pf->Carrega(*pf);
        // Comes after the items, whose values cap the parts loaded here.
        m_compensaveis->Carrega(*pf);
    } else if (auto* pj = dynamic_cast<TComprovantePJ*>(&comprovante)) {
        m_pj->Carrega(*pj);
    }
    // Done last, so that values set while loading do not count as changes by the user and trigger
    // a store in Grava.
    comprovante.SetModificado(false);
    return true;
}

quint8 TColecaoComprovante::Grava(TComprovante& comprovante) {
    if (auto* pf = dynamic_cast<TComprovantePF*>(&comprovante)) {
        // Stays 2 when neither the statement nor its complementary text changed. The text carries
        // its own flag, so both are tested.
        quint8 resultado = 2;
        if (pf->GetModificado() || pf->InfoCompl.GetModificado())
            resultado = m_pf->GravaComprovante(*pf);
        // Outside the test above: partial incomes have their own modified flags, and they are
        // tried even when the person's row was not stored.
        m_compensaveis->GravaCompensaveis(*pf);
        return resultado;
    }
    if (auto* pj = dynamic_cast<TComprovantePJ*>(&comprovante))
        m_pj->GravaComprovante(*pj);
    return 2;
}

InstrucoesSql TColecaoComprovante::Instrucoes() {
    return {{QStringLiteral("TColecaoComprovante.ListaItensBeneficiario"), InstrucaoSql::Banco::Declaracao,
             kSqlItensBeneficiario}};
}

} // namespace zorv
