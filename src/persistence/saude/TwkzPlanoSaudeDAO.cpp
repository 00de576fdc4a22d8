/*
 * Keeps the health-plan operators of the declaration and answers questions about their numbers and
 * names. Writes fill the inputs through one shared helper, run the procedure and commit with
 * Confirma. Both listings go through Lista and differ in row order and in whether the registration
 * is trimmed. Operators are always written and searched as type "2", with the base of their
 * number, and listing rebuilds the number from that base.
 */
#include "persistence/saude/TwkzPlanoSaudeDAO.h"

#include "model/CodecNi.h"
#include "model/TNiContribuinte.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

const QString kSqlOperadoras = QStringLiteral("SELECT * FROM CONSULT_TODAS_OPERADORAS");
// Built from the constant above, which must stay defined first: constants in one source file are
// initialised in order of definition.
const QString kSqlOperadorasPorCnpj = kSqlOperadoras + QStringLiteral(" ORDER BY TPO_NR_PF_PJ");
// Counts the legal entities in FONTES whose number starts with the given eight characters, limited
// to rows with IN_TIPO 0 and FONTE_DK above 1.
const QString kSqlFundoOuClube =
    QStringLiteral("SELECT COUNT(*) AS TOTAL FROM FONTES WHERE (IN_TIPO = 0) AND (FONTE_DK > 1) "
                   "AND (IN_PF_PJ = '2') AND (SUBSTRING(NR_PF_PJ FROM 1 FOR 8) = :RAIZ)");
const QString kProcIncluiPlano = QStringLiteral("INCLUI_PS_OPERADORA");
const QString kProcAtualizaPlano = QStringLiteral("ATUALIZAR_PS_OPERADORA");
const QString kProcExcluiPlano = QStringLiteral("EXCLUI_PS_OPERADORA");
const QString kProcJaExistePlano = QStringLiteral("CONSULT_PS_OPERADORA_JA_EXISTE");
const QString kProcTotal = QStringLiteral("CONSULT_PS_OPERADORA_TOTAL");
const QString kProcBuscaNome = QStringLiteral("CONSULT_PS_BUSCA_NOME");
// The inputs defineOperadora sets.
const QStringList kCamposPlano{QStringLiteral("TPO_IN_PF_PJ"), QStringLiteral("TPO_NR_PF_PJ"),
                               QStringLiteral("TPO_REGISTRO_ANS"), QStringLiteral("NM_NM_EMPR")};

// Fills the inputs listed in kCamposPlano for both Inclui and Atualiza; a field added here must be
// added to that list. The operator's key is left to Atualiza.
void defineOperadora(fb::StoredProc& proc, const TwkzPlanoSaude& o) {
    proc.param(QStringLiteral("TPO_IN_PF_PJ")).setString(QStringLiteral("2"));
    proc.param(QStringLiteral("TPO_NR_PF_PJ")).setString(o.GetContribuinte().GetNiBase());
    // The registration is passed through RemoveHifen before storing, so the database text can
    // differ from the text held by the object.
    proc.param(QStringLiteral("TPO_REGISTRO_ANS"))
        .setString(TRegistroAns::RemoveHifen(o.Registro.GetTexto()));
    proc.param(QStringLiteral("NM_NM_EMPR")).setString(o.GetContribuinte().Nome.GetTexto());
}

} // namespace

qint32 TwkzPlanoSaudeDAO::Inclui(const TwkzPlanoSaude& operadora) {
    auto proc = CriaProcedimento(kProcIncluiPlano);
    defineOperadora(*proc, operadora);
    Executa(*proc);
    // The new key is returned and not written into the const operator, so the caller has to set it
    // before updating or deleting that object.
    const qint32 id = qint32(proc->output(QStringLiteral("TPO_ID_R")).asInt());
    Confirma(proc);
    return id;
}

void TwkzPlanoSaudeDAO::Atualiza(const TwkzPlanoSaude& operadora) {
    auto proc = CriaProcedimento(kProcAtualizaPlano);
    // Identifies the row to replace. All the other inputs are sent again from the object,
    // including those that did not change.
    proc->param(QStringLiteral("TPO_ID")).setInt(operadora.GetId());
    defineOperadora(*proc, operadora);
    Executa(*proc);
    Confirma(proc);
}

void TwkzPlanoSaudeDAO::Exclui(const TwkzPlanoSaude& operadora) {
    auto proc = CriaProcedimento(kProcExcluiPlano);
    // The key is the only input, so an object with just its identifier set is enough.
    proc->param(QStringLiteral("TPO_ID")).setInt(operadora.GetId());
    proc->execute();
    Confirma(proc);
}

qint32 TwkzPlanoSaudeDAO::JaExiste(const TwkzPlanoSaude& operadora) {
    auto proc = CriaProcedimento(kProcJaExistePlano);
    // Of the whole operator only the base number takes part in the search. As its key is not sent,
    // an operator already stored can get its own key back, and the caller has to compare: for
    // operator 4, a result of 4 is no duplicate.
    proc->param(QStringLiteral("TPO_NR_PF_PJ")).setString(operadora.GetContribuinte().GetNiBase());
    proc->param(QStringLiteral("TPO_IN_PF_PJ")).setString(QStringLiteral("2"));
    Executa(*proc);
    const qint32 id = qint32(proc->output(QStringLiteral("TPO_ID_R")).asInt());
    Confirma(proc);
    return id;
}

int TwkzPlanoSaudeDAO::Total() {
    auto proc = CriaProcedimento(kProcTotal);
    Executa(*proc);
    // The count comes from a procedure output, so there is no row to test for as there is in the
    // listings.
    const int total = int(proc->output(QStringLiteral("TOTAL")).asInt());
    Confirma(proc);
    return total;
}

// Shared loop of the two listings. The columns are read by name, so any statement passed in must
// return the five used here. apara chooses whether blanks around the registration are removed.
std::vector<std::unique_ptr<TwkzPlanoSaude>> TwkzPlanoSaudeDAO::Lista(const QString& sql, bool apara) {
    std::vector<std::unique_ptr<TwkzPlanoSaude>> lista;
    auto q = AbreLista(sql);
    while (!q->eof()) {
        auto o = std::make_unique<TwkzPlanoSaude>();
        o->SetId(qint32(q->field(QStringLiteral("TPO_ID")).asInt()));
        // A reference into the object just created. It is last used before that object is handed
        // to the list.
        TContribuinte& c = o->GetContribuinte();
        c.SetTipo(quint8(q->field(QStringLiteral("TPO_IN_PF_PJ")).asInt()));
        const QString base = q->field(QStringLiteral("TPO_NR_PF_PJ")).asTrimmed();
        // The column holds only the base, as sent by defineOperadora; codecni::ComDigitos turns it
        // into the number AtribuiNi takes.
        c.AtribuiNi(codecni::ComDigitos(base));
        const fb::Field registro = q->field(QStringLiteral("TPO_REGISTRO_ANS"));
        // With apara, a registration read as " 123 " becomes "123"; without it the blanks stay. A
        // caller comparing texts from the two listings has to allow for that.
        o->Registro.AtribuiTexto(apara ? registro.asString().trimmed() : registro.asString());
        c.Nome.SetTexto(q->field(QStringLiteral("NM_NM_EMPR")).asTrimmed());
        lista.push_back(std::move(o));
        // Advances after the row has been fully copied; leaving it out would repeat the same
        // operator endlessly.
        q->next();
    }
    Encerra(*q);
    return lista;
}

std::vector<std::unique_ptr<TwkzPlanoSaude>> TwkzPlanoSaudeDAO::ListaOperadoras() {
    return Lista(kSqlOperadoras, true);
}

std::vector<std::unique_ptr<TwkzPlanoSaude>> TwkzPlanoSaudeDAO::ListaOperadorasPorCnpj() {
    // Sorted by the stored base number, and unlike ListaOperadoras it keeps the registration text
    // exactly as read.
    return Lista(kSqlOperadorasPorCnpj, false);
}

bool TwkzPlanoSaudeDAO::EhFundoOuClube(const QString& cnpj) {
    auto q = AbreLista(kSqlFundoOuClube, [&cnpj](fb::Query& c) {
        // Only the root of the number is compared, so a branch matches when any establishment with
        // the same first eight characters is in FONTES.
        c.param(QStringLiteral("RAIZ")).setString(codecni::Raiz(cnpj));
    });
    // A COUNT yields a row even when nothing matches, so the answer rests on the value: 0 is false
    // and anything else true.
    const bool fundo = !q->eof() && q->field(QStringLiteral("TOTAL")).asInt() != 0;
    Encerra(*q);
    return fundo;
}

void TwkzPlanoSaudeDAO::BuscaNome(const QString& ni, quint8 tipo, QString& nome) {
    auto proc = CriaProcedimento(kProcBuscaNome);
    const bool cpf = tipo == 1;
    proc->param(QStringLiteral("IN_PF_PJ")).setString(cpf ? QStringLiteral("1") : QStringLiteral("2"));
    // Unlike JaExiste for dependants, this reduces the number to its base itself. The type matters
    // for that step, and any value other than 1 is handled as 2, in line with the input above.
    proc->param(QStringLiteral("NR_PF_PJ")).setString(codecni::Base(ni, tipo == 1 ? 1 : 2));
    Executa(*proc);
    // Replaces the caller's text whatever the outcome, so a previous name does not survive the
    // call.
    nome = proc->output(QStringLiteral("NM_NM_EMPR")).asString().trimmed();
    Confirma(proc);
}

InstrucoesSql TwkzPlanoSaudeDAO::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TwkzPlanoSaudeDAO.");
    // EhFundoOuClube is reported only here, since it reads a table directly, while the listings
    // also appear among the procedures.
    return {{c + QStringLiteral("ListaOperadoras"), D, kSqlOperadoras},
            {c + QStringLiteral("ListaOperadorasPorCnpj"), D, kSqlOperadorasPorCnpj},
            {c + QStringLiteral("EhFundoOuClube"), D, kSqlFundoOuClube}};
}

ProcedimentosSql TwkzPlanoSaudeDAO::Procedimentos() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TwkzPlanoSaudeDAO.");
    // CONSULT_TODAS_OPERADORAS is entered once, under ListaOperadoras, although
    // ListaOperadorasPorCnpj selects from it too. Its outputs are the columns that Lista reads.
    return {{c + QStringLiteral("Inclui"), D, kProcIncluiPlano, kCamposPlano, {QStringLiteral("TPO_ID_R")}},
            {c + QStringLiteral("Atualiza"),
             D,
             kProcAtualizaPlano,
             QStringList{QStringLiteral("TPO_ID")} + kCamposPlano,
             {}},
            {c + QStringLiteral("Exclui"), D, kProcExcluiPlano, {QStringLiteral("TPO_ID")}, {}},
            {c + QStringLiteral("JaExiste"),
             D,
             kProcJaExistePlano,
             {QStringLiteral("TPO_NR_PF_PJ"), QStringLiteral("TPO_IN_PF_PJ")},
             {QStringLiteral("TPO_ID_R")}},
            {c + QStringLiteral("Total"), D, kProcTotal, {}, {QStringLiteral("TOTAL")}},
            {c + QStringLiteral("BuscaNome"),
             D,
             kProcBuscaNome,
             {QStringLiteral("IN_PF_PJ"), QStringLiteral("NR_PF_PJ")},
             {QStringLiteral("NM_NM_EMPR")}},
            {c + QStringLiteral("ListaOperadoras"),
             D,
             QStringLiteral("CONSULT_TODAS_OPERADORAS"),
             {},
             {QStringLiteral("TPO_ID"), QStringLiteral("TPO_IN_PF_PJ"), QStringLiteral("TPO_NR_PF_PJ"),
              QStringLiteral("TPO_REGISTRO_ANS"), QStringLiteral("NM_NM_EMPR")}}};
}

} // namespace zorv
