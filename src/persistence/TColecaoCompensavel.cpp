/*
 * Loads and stores the compensable parts of a person's partial incomes, matching rows to incomes
 * by retention code. All reading goes through one shared query: Existe closes it, binds the person
 * and opens it, then CarregaCompensaveis walks its rows and ExisteLinha searches them. Rows are
 * applied only to partial incomes the statement already holds, so those must be in place before a
 * load. A store reopens the query first and then runs the procedure once for each changed income
 * that has something to write.
 */
#include "persistence/TColecaoCompensavel.h"

#include <QStringList>

#include "model/TBeneficiarioZorv.h"
#include "model/TComprovantePF.h"
#include "model/TZorv.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// The collection's statement, listed by Instrucoes().
const QString kSqlCursorCompensavel = QStringLiteral("Select * from BUSCA_COMPENSAVEL(:NR_PF)");
// Its procedure, listed by Procedimentos().
const QString kProcGravaCompensavel = QStringLiteral("INCLUI_ATU_COMPENSAVEL");

} // namespace

TColecaoCompensavel::TColecaoCompensavel(TZorv& zorv) {
    AbreBancoDeclaracao(zorv);
    if (FalhaDeclaracao())
        return;
    m_procedure = TUnidadeTrabalho::ProcedimentoEm(m_unidade, kProcGravaCompensavel);
    m_procedure->prepare();
    m_consulta->setSql(kSqlCursorCompensavel);
    m_consulta->prepare();
    // Set last, once both statements are prepared, so a null m_zorv tells Existe and
    // GravaCompensaveis that there is nothing to work with.
    m_zorv = &zorv;
}

TColecaoCompensavel::~TColecaoCompensavel() {
    m_zorv = nullptr;
}

bool TColecaoCompensavel::Existe(TComprovante& comprovante) {
    if (!m_zorv || FalhaDeclaracao() || !comprovante.GetBeneficiario())
        return false;
    m_consulta->close();
    m_consulta->param(QStringLiteral("NR_PF")).setString(comprovante.GetBeneficiario()->GetNiBase());
    return AbreConsulta(*m_consulta) && !m_consulta->isEmpty();
}

bool TColecaoCompensavel::Carrega(TComprovantePF& comprovante) {
    // The answer is not needed: a closed query makes CarregaCompensaveis return at once, and an
    // open but empty one gives its loop no rows.
    Existe(comprovante);
    CarregaCompensaveis(comprovante, *m_consulta);
    return true;
}

void TColecaoCompensavel::CarregaCompensaveis(TComprovantePF& comprovante, fb::Query& dataSet) {
    if (!dataSet.active())
        return;
    for (bool ha = dataSet.first(); ha && !dataSet.eof(); ha = dataSet.next()) {
        const int indice =
            comprovante.LocalizaRendimentoParcial(dataSet.field(QStringLiteral("COD_RETENCAO")).asTrimmed());
        // A stored code with no partial income in this statement is passed over; loading leaves
        // its row in the database.
        if (indice < 0)
            continue;
        TRendimentoParcial& parcial = comprovante.GetRendimentoParcial(indice);
        const fb::Field rendimento = dataSet.field(QStringLiteral("REND_COMPENSAVEL"));
        const fb::Field imposto = dataSet.field(QStringLiteral("IRRF_COMPENSAVEL"));
        parcial.ParteRendimento.SetValor(rendimento.isNull() ? 0 : rendimento.asMoney());
        parcial.ParteImposto.SetValor(imposto.isNull() ? 0 : imposto.asMoney());
        // Both parts must be set before this call, because it brings the pair within the values of
        // the items.
        comprovante.AjustaRendimentoParcial(indice);
    }
}

// An open query is searched as it stands, whoever opened it, so a caller that needs current rows
// calls Existe first, as GravaCompensaveis does.
bool TColecaoCompensavel::ExisteLinha(TComprovantePF& comprovante, int indice) {
    if (!m_consulta->active() && !Existe(comprovante))
        return false;
    if (!m_consulta->active())
        return false;
    return m_consulta->locate(
        QStringLiteral("NR_PF;COD_RETENCAO"),
        {comprovante.GetBeneficiario()->GetNiBase(), comprovante.GetRendimentoParcial(indice).GetCodigo()});
}

void TColecaoCompensavel::GravaCompensaveis(TComprovantePF& comprovante) {
    if (!m_zorv || !comprovante.BeneficiarioGravavel() || FalhaDeclaracao())
        return;
    const QString base = comprovante.GetBeneficiario()->GetNiBase();
    // The stored rows as they are now, not as an earlier load saw them.
    Existe(comprovante);
    fb::StoredProc& proc = *m_procedure;
    for (int i = 0; i < comprovante.QuantidadeRendimentosParciais(); ++i) {
        const TRendimentoParcial& parcial = comprovante.GetRendimentoParcial(i);
        if (!parcial.GetModificado())
            continue;
        // Three cases, for a changed income: 0 and 0 with a stored row sends EXCLUIR 1, 0 and 0
        // without a row is skipped, and any other amounts, such as 500 and 0, send EXCLUIR 0
        // whether or not a row exists.
        int excluir = 0;
        if (ExisteLinha(comprovante, i))
            excluir = parcial.EstaZerado() ? 1 : 0;
        else if (parcial.EstaZerado())
            continue;
        proc.param(QStringLiteral("NR_PF")).setString(base);
        proc.param(QStringLiteral("COD_RETENCAO")).setString(parcial.GetCodigo());
        proc.param(QStringLiteral("REND_COMPENSAVEL")).setMoney(parcial.ParteRendimento.GetValor());
        proc.param(QStringLiteral("IRRF_COMPENSAVEL")).setMoney(parcial.ParteImposto.GetValor());
        proc.param(QStringLiteral("EXCLUIR")).setInt(excluir);
        if (!ExecutaProcedure(proc))
            return;
        // Commits row by row, so when a later row fails and the method returns, the earlier ones
        // stay stored.
        SalvaRetendo();
    }
}

InstrucoesSql TColecaoCompensavel::Instrucoes() {
    return {{QStringLiteral("TColecaoCompensavel.Cursor"), InstrucaoSql::Banco::Declaracao,
             kSqlCursorCompensavel}};
}

// The names repeat those bound in GravaCompensaveis and read in CarregaCompensaveis; change them
// together.
ProcedimentosSql TColecaoCompensavel::Procedimentos() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TColecaoCompensavel.");
    return {{c + QStringLiteral("GravaCompensaveis"),
             D,
             kProcGravaCompensavel,
             {QStringLiteral("NR_PF"), QStringLiteral("COD_RETENCAO"), QStringLiteral("REND_COMPENSAVEL"),
              QStringLiteral("IRRF_COMPENSAVEL"), QStringLiteral("EXCLUIR")},
             {}},
            {c + QStringLiteral("Cursor"),
             D,
             QStringLiteral("BUSCA_COMPENSAVEL"),
             {}, // its input is bound by position, through the statement
             {QStringLiteral("COD_RETENCAO"), QStringLiteral("REND_COMPENSAVEL"),
              QStringLiteral("IRRF_COMPENSAVEL")}}};
}

} // namespace zorv
