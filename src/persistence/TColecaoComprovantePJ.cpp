/*
 * Reads and writes the nature texts per line and the two complementary texts kept for a company,
 * all keyed by NR_PJ, through procedures of the declaration database. The constructor prepares the
 * statements once and sets m_zorv last, so a null m_zorv tells the other methods that opening
 * failed. Existe binds the company's base number and opens both queries; CarregaObjeto and
 * ExisteLinha then work on the rows it left open. GravaComprovante calls it first as well, then
 * writes the changed lines and finally the complementary texts.
 */
#include "persistence/TColecaoComprovantePJ.h"

#include <QStringList>

#include "model/TBeneficiarioZorv.h"
#include "model/TComprovantePJ.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// The collection's statements, listed by Instrucoes().
const QString kSqlCursorPJ = QStringLiteral("Select * from BUSCA_COMPROV_PJ(:NR_PJ)");
const QString kSqlComplemento = QStringLiteral("Select * from BUSCA_COMPROV_PJ_COMPL(:NR_PJ)");
const QString kSqlExcluiPJ = QStringLiteral("EXECUTE PROCEDURE EXCLUI_COMPROV_PJ(:NR_PJ)");
// Its procedures, listed by Procedimentos().
const QString kProcGravaPJ = QStringLiteral("INCLUI_ATU_COMPROV_PJ");
const QString kProcGravaComplemento = QStringLiteral("INCLUI_ATU_COMPROV_PJ_COMPL");

// An empty text goes to the procedure as NULL, not as a string of length zero, so clearing a text
// on the statement clears the column too.
void defineTexto(fb::StoredProc& proc, const QString& nome, const QString& texto) {
    if (texto.isEmpty())
        proc.param(nome).clear();
    else
        proc.param(nome).setString(texto);
}

} // namespace

// When opening fails the statements stay unprepared and m_zorv stays null. Existe and
// GravaComprovante test for that before they touch a query or a procedure.
TColecaoComprovantePJ::TColecaoComprovantePJ(TZorv& zorv) {
    AbreBancoDeclaracao(zorv);
    if (FalhaDeclaracao())
        return;
    m_procedure = TUnidadeTrabalho::ProcedimentoEm(m_unidade, kProcGravaPJ);
    m_procedure->prepare();
    m_procedureCompl = TUnidadeTrabalho::ProcedimentoEm(m_unidade, kProcGravaComplemento);
    m_procedureCompl->prepare();
    m_consulta->setSql(kSqlCursorPJ);
    m_consulta->prepare();
    m_consultaCompl = TUnidadeTrabalho::ConsultaEm(m_unidade);
    m_consultaCompl->setMode(fb::Query::Mode::Buffered);
    m_consultaCompl->setSql(kSqlComplemento);
    m_consultaCompl->prepare();
    m_consultaTrabalho->setSql(kSqlExcluiPJ);
    m_consultaTrabalho->prepare();
    m_zorv = &zorv;
}

TColecaoComprovantePJ::~TColecaoComprovantePJ() {
    m_consultaCompl.reset();
    m_procedureCompl.reset();
    // The declaration is not owned here; it is only forgotten.
    m_zorv = nullptr;
}

// The two open queries are as much its result as the bool: the callers go on to read m_consulta
// and m_consultaCompl for the company bound here. A statement without a beneficiary has no key to
// bind and counts as not stored.
bool TColecaoComprovantePJ::Existe(TComprovantePJ& comprovante) {
    if (!m_zorv || FalhaDeclaracao() || !comprovante.GetBeneficiario())
        return false;
    const QString base = comprovante.GetBeneficiario()->GetNiBase();
    // Closed before the new NR_PJ is bound, so that the opening below runs for this company and
    // the rows of an earlier one are gone.
    m_consulta->close();
    m_consulta->param(QStringLiteral("NR_PJ")).setString(base);
    if (!AbreConsulta(*m_consulta))
        return false;
    m_consultaCompl->close();
    m_consultaCompl->param(QStringLiteral("NR_PJ")).setString(base);
    if (!AbreConsulta(*m_consultaCompl))
        return false;
    // Either side is enough: a company with no stored line but one row of complementary texts
    // still exists.
    return !m_consulta->isEmpty() || !m_consultaCompl->isEmpty();
}

// The result of Existe is not tested because CarregaObjeto has to run even when nothing is stored:
// it then empties both complementary texts.
bool TColecaoComprovantePJ::Carrega(TComprovantePJ& comprovante) {
    Existe(comprovante);
    CarregaObjeto(&comprovante, *m_consulta);
    return true;
}

void TColecaoComprovantePJ::CarregaObjeto(TComprovantePJ* objeto, fb::Query& dataSet) {
    auto& comprovante = *objeto;
    if (dataSet.active()) {
        for (bool ha = dataSet.first(); ha && !dataSet.eof(); ha = dataSet.next()) {
            // The month is stored as two-digit text, so "03" is turned into 3 before the line is
            // looked up by code and month.
            const int indice =
                comprovante.LocalizaLinha(dataSet.field(QStringLiteral("COD_RETENCAO")).asTrimmed(),
                                          int(dataSet.field(QStringLiteral("MES")).asTrimmed().toInt()));
            // A negative index means the statement has no line for that code and month; the stored
            // row is passed over and changes nothing.
            if (indice >= 0)
                comprovante.GetLinha(indice).SetNatureza(
                    dataSet.field(QStringLiteral("NAT_RENDIMENTO")).asString());
        }
    }
    // Without a complement row both texts are set to empty, so an object used again does not keep
    // those of the company loaded before.
    const bool temCompl = m_consultaCompl && m_consultaCompl->active() && !m_consultaCompl->isEmpty();
    comprovante.InfoCompl.SetTexto(temCompl ? m_consultaCompl->field(QStringLiteral("INFO_COMPL")).asString()
                                            : QString());
    comprovante.InfoComplIn4.SetTexto(
        temCompl ? m_consultaCompl->field(QStringLiteral("INFO_COMPL_IN4")).asString() : QString());
}

// Rows already open are used as they are, without a check of whose they are: the caller must have
// opened them for this same company. The index must be one of the statement's lines.
bool TColecaoComprovantePJ::ExisteLinha(TComprovantePJ& comprovante, int indice) {
    if (!m_consulta->active() && !Existe(comprovante))
        return false;
    if (!m_consulta->active())
        return false;
    const TRendimentoMensalPJ& linha = comprovante.GetLinha(indice);
    // The month is sought in the form GravaComprovante writes it, so month 3 is looked up as "03".
    // A match also moves the position of m_consulta.
    return m_consulta->locate(
        QStringLiteral("NR_PJ;COD_RETENCAO;MES"),
        {comprovante.GetBeneficiario()->GetNiBase(), linha.GetCodigo(), InteiroComZeros(linha.GetMes(), 2)});
}

void TColecaoComprovantePJ::GravaComprovante(TComprovantePJ& comprovante) {
    if (!m_zorv || !comprovante.BeneficiarioGravavel() || FalhaDeclaracao())
        return;
    const QString base = comprovante.GetBeneficiario()->GetNiBase();
    // The stored rows as they were before this store.
    Existe(comprovante);
    fb::StoredProc& proc = *m_procedure;
    for (int i = 0; i < comprovante.GetQuantidadeLinhas(); ++i) {
        const TRendimentoMensalPJ& linha = comprovante.GetLinha(i);
        if (!linha.Modificado)
            continue;
        // Four cases: a stored row whose line is back to the default goes with EXCLUIR 1, a stored
        // row with its own text goes with 0, a new text without a row also goes with 0, and a
        // default line without a row needs no call at all.
        int excluir = 0;
        if (ExisteLinha(comprovante, i))
            excluir = linha.NaturezaPadrao() ? 1 : 0;
        else if (linha.NaturezaPadrao())
            continue;
        proc.param(QStringLiteral("NR_PJ")).setString(base);
        proc.param(QStringLiteral("COD_RETENCAO")).setString(linha.GetCodigo());
        proc.param(QStringLiteral("MES")).setString(InteiroComZeros(linha.GetMes(), 2));
        // Longer texts are cut: of 130 characters the first 100 are sent.
        proc.param(QStringLiteral("NAT_RENDIMENTO")).setString(linha.GetNatureza().left(100));
        proc.param(QStringLiteral("EXCLUIR")).setInt(excluir);
        // Lines are committed one at a time, so after a failure at the third line the first two
        // stay stored, while the remaining lines and the complementary texts are not written.
        if (!ExecutaProcedure(proc))
            return;
        SalvaRetendo();
    }
    // Runs even when no line was changed. Both texts go in the same call, so each must be bound
    // every time or the procedure would receive the value of an earlier statement.
    fb::StoredProc& complemento = *m_procedureCompl;
    complemento.param(QStringLiteral("NR_PJ")).setString(base);
    defineTexto(complemento, QStringLiteral("INFO_COMPL"), comprovante.InfoCompl.GetTexto());
    defineTexto(complemento, QStringLiteral("INFO_COMPL_IN4"), comprovante.InfoComplIn4.GetTexto());
    if (ExecutaProcedure(complemento))
        SalvaRetendo();
}

// Uses the same constants that the constructor prepares, so the list follows a change of the SQL
// by itself.
InstrucoesSql TColecaoComprovantePJ::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TColecaoComprovantePJ.");
    return {{c + QStringLiteral("Cursor"), D, kSqlCursorPJ},
            {c + QStringLiteral("Complemento"), D, kSqlComplemento},
            {c + QStringLiteral("Exclui"), D, kSqlExcluiPJ}};
}

// The input and output names are written out here by hand: a parameter added in GravaComprovante
// or a column read in CarregaObjeto has to be added here too.
ProcedimentosSql TColecaoComprovantePJ::Procedimentos() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TColecaoComprovantePJ.");
    const QStringList nrPj{QStringLiteral("NR_PJ")};
    return {{c + QStringLiteral("GravaComprovante"),
             D,
             kProcGravaPJ,
             {QStringLiteral("NR_PJ"), QStringLiteral("COD_RETENCAO"), QStringLiteral("MES"),
              QStringLiteral("NAT_RENDIMENTO"), QStringLiteral("EXCLUIR")},
             {}},
            {c + QStringLiteral("GravaComprovante(complemento)"),
             D,
             kProcGravaComplemento,
             {QStringLiteral("NR_PJ"), QStringLiteral("INFO_COMPL"), QStringLiteral("INFO_COMPL_IN4")},
             {}},
            {c + QStringLiteral("Cursor"),
             D,
             QStringLiteral("BUSCA_COMPROV_PJ"),
             {}, // its input is bound by position, through the statement
             {QStringLiteral("COD_RETENCAO"), QStringLiteral("MES"), QStringLiteral("NAT_RENDIMENTO")}},
            {c + QStringLiteral("Complemento"),
             D,
             QStringLiteral("BUSCA_COMPROV_PJ_COMPL"),
             nrPj,
             {QStringLiteral("INFO_COMPL"), QStringLiteral("INFO_COMPL_IN4")}},
            {c + QStringLiteral("Exclui"), D, QStringLiteral("EXCLUI_COMPROV_PJ"), nrPj, {}}};
}

} // namespace zorv
