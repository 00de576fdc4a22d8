/*
 * Stores, changes, deletes and looks up plan holders through stored procedures, and lists them
 * through a selectable one. Writes go from the model object through a shared parameter setter,
 * then execution, then Confirma; reads walk a cursor row by row and end with Encerra. The holder's
 * number goes out as its base and comes back through comDigitos, so both directions have to change
 * together. Two static methods describe the same calls from the constants the methods use.
 */
#include "persistence/saude/TwkzTitularPlanoSaudeDAO.h"

#include "model/saude/TwkzPlanoSaude.h"
#include "model/CodecNi.h"
#include "model/TNiContribuinte.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

const QString kSqlTitulares = QStringLiteral("SELECT * FROM CONSULT_TITULAR_POR_OPERADORA(:TPT_TPO_ID)");
// Built from kSqlTitulares, so it must stay below it: constants of one source file are initialised
// in the order they are written. The sort is on the stored number, before comDigitos is applied.
const QString kSqlTitularesPorCpf = kSqlTitulares + QStringLiteral(" order by TPT_NR_PF_PJ");
const QString kProcIncluiTitular = QStringLiteral("INCLUI_PS_TITULAR");
const QString kProcAtualizaTitular = QStringLiteral("ATUALIZAR_PS_TITULAR");
const QString kProcExcluiTitular = QStringLiteral("EXCLUI_PS_TITULAR");
const QString kProcJaExisteTitular = QStringLiteral("CONSULT_PS_TITULAR_JA_EXISTE");
const QString kProcBuscaOperadora = QStringLiteral("CONSULT_PS_OPE_PELO_TITULAR");
// The inputs defineTitular sets.
const QStringList kCamposTitular{QStringLiteral("TPT_TPO_ID"), QStringLiteral("TPT_IN_PF_PJ"),
                                 QStringLiteral("TPT_NR_PF_PJ"), QStringLiteral("TPT_VL_PAGO"),
                                 QStringLiteral("NM_NM_EMPR")};

// A holder without an operator yields 0 instead of dereferencing null, and that 0 is what the
// procedures then receive.
qint32 idOperadora(const TwkzTitularPlanoSaude& t) {
    return t.GetOperadora() ? t.GetOperadora()->GetId() : 0;
}

// Shared by Inclui and Atualiza. The five names set here must match kCamposTitular, which
// Procedimentos reports as the inputs of both.
void defineTitular(fb::StoredProc& proc, const TwkzTitularPlanoSaude& t) {
    proc.param(QStringLiteral("TPT_TPO_ID")).setInt(idOperadora(t));
    // The kind is the constant "1", not the contributor's own type; JaExiste searches with the
    // same value, so the two must agree for a stored holder to be found.
    proc.param(QStringLiteral("TPT_IN_PF_PJ")).setString(QStringLiteral("1"));
    proc.param(QStringLiteral("TPT_NR_PF_PJ")).setString(t.GetContribuinte().GetNiBase());
    proc.param(QStringLiteral("TPT_VL_PAGO")).setMoney(t.GetValorPago().GetValor());
    proc.param(QStringLiteral("NM_NM_EMPR")).setString(t.GetContribuinte().Nome.GetTexto());
}

QString comDigitos(const QString& base) {
    return codecni::ComDigitos(base);
}

} // namespace

qint32 TwkzTitularPlanoSaudeDAO::Inclui(const TwkzTitularPlanoSaude& titular) {
    auto proc = CriaProcedimento(kProcIncluiTitular);
    defineTitular(*proc, titular);
    Executa(*proc);
    // The key is copied out before Confirma is handed the procedure, so the return value does not
    // depend on its state afterwards.
    const qint32 id = qint32(proc->output(QStringLiteral("TPT_ID_R")).asInt());
    Confirma(proc);
    return id;
}

void TwkzTitularPlanoSaudeDAO::Atualiza(const TwkzTitularPlanoSaude& titular) {
    auto proc = CriaProcedimento(kProcAtualizaTitular);
    // TPT_ID picks the row and is not set by defineTitular, so it is set here; the operator's key
    // is sent again with the other fields.
    proc->param(QStringLiteral("TPT_ID")).setInt(titular.GetId());
    defineTitular(*proc, titular);
    Executa(*proc);
    Confirma(proc);
}

void TwkzTitularPlanoSaudeDAO::Exclui(const TwkzTitularPlanoSaude& titular) {
    auto proc = CriaProcedimento(kProcExcluiTitular);
    proc->param(QStringLiteral("TPT_ID")).setInt(titular.GetId());
    proc->execute();
    Confirma(proc);
}

// Matches on operator, base number and kind. The holder's own TPT_ID is not an input, so a holder
// already stored can be found as itself; a caller that is editing has to compare the returned key
// with GetId.
qint32 TwkzTitularPlanoSaudeDAO::JaExiste(const TwkzTitularPlanoSaude& titular) {
    auto proc = CriaProcedimento(kProcJaExisteTitular);
    proc->param(QStringLiteral("TPT_TPO_ID")).setInt(idOperadora(titular));
    proc->param(QStringLiteral("TPT_NR_PF_PJ")).setString(titular.GetContribuinte().GetNiBase());
    proc->param(QStringLiteral("TPT_IN_PF_PJ")).setString(QStringLiteral("1"));
    Executa(*proc);
    const qint32 id = qint32(proc->output(QStringLiteral("TPT_ID_R")).asInt());
    Confirma(proc);
    return id;
}

qint32 TwkzTitularPlanoSaudeDAO::BuscaOperadora(const QString& idTitular) {
    auto proc = CriaProcedimento(kProcBuscaOperadora);
    // Text that is not a number becomes 0, as toInt does on failure: " 42 " asks for key 42, while
    // "4x" or an empty string asks for key 0.
    proc->param(QStringLiteral("TPT_ID")).setInt(idTitular.trimmed().toInt());
    Executa(*proc);
    const qint32 id = qint32(proc->output(QStringLiteral("TPT_TPO_ID_R")).asInt());
    Confirma(proc);
    return id;
}

std::vector<std::unique_ptr<TwkzTitularPlanoSaude>>
TwkzTitularPlanoSaudeDAO::ListaTitulares(TwkzPlanoSaude& operadora) {
    std::vector<std::unique_ptr<TwkzTitularPlanoSaude>> lista;
    auto q = AbreLista(kSqlTitularesPorCpf, [&operadora](fb::Query& c) {
        c.param(QStringLiteral("TPT_TPO_ID")).setInt(operadora.GetId());
    });
    while (!q->eof()) {
        // Each holder is built with the address of the caller's operator, not with a copy of it.
        auto t = std::make_unique<TwkzTitularPlanoSaude>(&operadora);
        t->SetId(qint32(q->field(QStringLiteral("TPT_ID")).asInt()));
        // The reference points into the object that t owns, so filling it fills the holder; it is
        // last used before t is moved into the list.
        TContribuinte& c = t->GetContribuinte();
        c.SetTipo(quint8(q->field(QStringLiteral("TPT_IN_PF_PJ")).asInt()));
        c.AtribuiNi(comDigitos(q->field(QStringLiteral("TPT_NR_PF_PJ")).asTrimmed()));
        c.Nome.SetTexto(q->field(QStringLiteral("NM_NM_EMPR")).asTrimmed());
        t->GetValorPago().SetValor(q->field(QStringLiteral("TPT_VL_PAGO")).asMoney());
        lista.push_back(std::move(t));
        q->next();
    }
    Encerra(*q);
    return lista;
}

// Rows are appended and the list is not cleared first: operators with 3 and 2 holders, loaded in
// turn into one list, leave 5 rows, and loading the same operator twice repeats its rows. Unlike
// ListaTitulares, no order is requested.
void TwkzTitularPlanoSaudeDAO::PreencheTitulares(qint32 idOperadora, QList<LinhaTitular>& linhas) {
    auto q = AbreLista(kSqlTitulares, [idOperadora](fb::Query& c) {
        c.param(QStringLiteral("TPT_TPO_ID")).setInt(idOperadora);
    });
    while (!q->eof()) {
        LinhaTitular linha;
        // Taken from the argument, not from a column; here the name means the parameter, which
        // hides the helper function idOperadora.
        linha.Operadora_Id = idOperadora;
        linha.Id = qint32(q->field(QStringLiteral("TPT_ID")).asInt());
        linha.CPF = comDigitos(q->field(QStringLiteral("TPT_NR_PF_PJ")).asTrimmed());
        linha.Nome = q->field(QStringLiteral("NM_NM_EMPR")).asTrimmed();
        linha.Valor = q->field(QStringLiteral("TPT_VL_PAGO")).asMoney();
        linhas.append(linha);
        q->next();
    }
    Encerra(*q);
}

InstrucoesSql TwkzTitularPlanoSaudeDAO::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TwkzTitularPlanoSaudeDAO.ListaTitulares"), D, kSqlTitularesPorCpf},
            {QStringLiteral("TwkzTitularPlanoSaudeDAO.PreencheTitulares"), D, kSqlTitulares}};
}

// Input and output names must follow what the methods set and read. The ListaTitulares entry also
// covers the columns of PreencheTitulares, which queries the same procedure and reads four of the
// five outputs listed.
ProcedimentosSql TwkzTitularPlanoSaudeDAO::Procedimentos() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TwkzTitularPlanoSaudeDAO.");
    return {
        {c + QStringLiteral("Inclui"), D, kProcIncluiTitular, kCamposTitular, {QStringLiteral("TPT_ID_R")}},
        {c + QStringLiteral("Atualiza"),
         D,
         kProcAtualizaTitular,
         QStringList{QStringLiteral("TPT_ID")} + kCamposTitular,
         {}},
        {c + QStringLiteral("Exclui"), D, kProcExcluiTitular, {QStringLiteral("TPT_ID")}, {}},
        {c + QStringLiteral("JaExiste"),
         D,
         kProcJaExisteTitular,
         {QStringLiteral("TPT_TPO_ID"), QStringLiteral("TPT_NR_PF_PJ"), QStringLiteral("TPT_IN_PF_PJ")},
         {QStringLiteral("TPT_ID_R")}},
        {c + QStringLiteral("BuscaOperadora"),
         D,
         kProcBuscaOperadora,
         {QStringLiteral("TPT_ID")},
         {QStringLiteral("TPT_TPO_ID_R")}},
        {c + QStringLiteral("ListaTitulares"),
         D,
         QStringLiteral("CONSULT_TITULAR_POR_OPERADORA"),
         {QStringLiteral("TPT_TPO_ID")},
         {QStringLiteral("TPT_ID"), QStringLiteral("TPT_IN_PF_PJ"), QStringLiteral("TPT_NR_PF_PJ"),
          QStringLiteral("NM_NM_EMPR"), QStringLiteral("TPT_VL_PAGO")}}};
}

} // namespace zorv
