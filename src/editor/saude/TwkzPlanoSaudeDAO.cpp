/*
 * Stores, deletes, counts and lists health-plan operators through database procedures and queries,
 * and looks up names and funds by taxpayer number. Procedure calls follow one path: create the
 * procedure, fill its parameters, run it, copy any output, then call Salva. Queries are read row
 * by row to the end and then closed with Encerra. An operator is written and searched as a company
 * (type "2") under its base number.
 */
#include "editor/saude/TwkzPlanoSaudeDAO.h"

#include "model/CodecNi.h"
#include "model/TNiContribuinte.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// Shared by insert and update so both send the same columns. The id is left out because only
// Atualiza has one to send.
void defineOperadora(fb::StoredProc& proc, const TwkzPlanoSaude& o) {
    proc.param(QStringLiteral("TPO_IN_PF_PJ")).setString(QStringLiteral("2"));
    proc.param(QStringLiteral("TPO_NR_PF_PJ")).setString(o.GetContribuinte().GetNiBase());
    proc.param(QStringLiteral("TPO_REGISTRO_ANS"))
        .setString(TRegistroAns::RemoveHifen(o.Registro.GetTexto()));
    proc.param(QStringLiteral("NM_NM_EMPR")).setString(o.GetContribuinte().Nome.GetTexto());
}

} // namespace

qint32 TwkzPlanoSaudeDAO::Inclui(const TwkzPlanoSaude& operadora) {
    auto proc = CriaProcedimento(QStringLiteral("INCLUI_PS_OPERADORA"));
    defineOperadora(*proc, operadora);
    Executa(*proc);
    // Copied out before Salva, so the result does not depend on what Salva leaves of the
    // procedure.
    const qint32 id = qint32(proc->output(QStringLiteral("TPO_ID_R")).asInt());
    Salva();
    return id;
}

void TwkzPlanoSaudeDAO::Atualiza(const TwkzPlanoSaude& operadora) {
    auto proc = CriaProcedimento(QStringLiteral("ATUALIZAR_PS_OPERADORA"));
    proc->param(QStringLiteral("TPO_ID")).setInt(operadora.GetId());
    defineOperadora(*proc, operadora);
    Executa(*proc);
    Salva();
}

void TwkzPlanoSaudeDAO::Exclui(const TwkzPlanoSaude& operadora) {
    auto proc = CriaProcedimento(QStringLiteral("EXCLUI_PS_OPERADORA"));
    proc->param(QStringLiteral("TPO_ID")).setInt(operadora.GetId());
    proc->execute();
    Salva();
}

// The search goes by type and base number alone. The operator's own id is not sent, so a caller
// checking an edited operator must compare the returned id with its own.
qint32 TwkzPlanoSaudeDAO::JaExiste(const TwkzPlanoSaude& operadora) {
    auto proc = CriaProcedimento(QStringLiteral("CONSULT_PS_OPERADORA_JA_EXISTE"));
    proc->param(QStringLiteral("TPO_NR_PF_PJ")).setString(operadora.GetContribuinte().GetNiBase());
    proc->param(QStringLiteral("TPO_IN_PF_PJ")).setString(QStringLiteral("2"));
    Executa(*proc);
    const qint32 id = qint32(proc->output(QStringLiteral("TPO_ID_R")).asInt());
    Salva();
    return id;
}

int TwkzPlanoSaudeDAO::Total() {
    auto proc = CriaProcedimento(QStringLiteral("CONSULT_PS_OPERADORA_TOTAL"));
    Executa(*proc);
    const int total = int(proc->output(QStringLiteral("TOTAL")).asInt());
    Salva();
    return total;
}

// The query must yield the five columns read below. No rows give an empty list, and the caller
// owns the objects.
std::vector<std::unique_ptr<TwkzPlanoSaude>> TwkzPlanoSaudeDAO::Lista(const QString& sql, bool apara) {
    std::vector<std::unique_ptr<TwkzPlanoSaude>> lista;
    auto q = AbreLista(sql);
    while (!q->eof()) {
        auto o = std::make_unique<TwkzPlanoSaude>();
        o->SetId(qint32(q->field(QStringLiteral("TPO_ID")).asInt()));
        TContribuinte& c = o->GetContribuinte();
        c.SetTipo(quint8(q->field(QStringLiteral("TPO_IN_PF_PJ")).asInt()));
        const QString base = q->field(QStringLiteral("TPO_NR_PF_PJ")).asTrimmed();
        c.AtribuiNi(codecni::ComDigitos(base));
        const fb::Field registro = q->field(QStringLiteral("TPO_REGISTRO_ANS"));
        // With apara false the registration keeps the blanks the database returned.
        o->Registro.AtribuiTexto(apara ? registro.asString().trimmed() : registro.asString());
        c.Nome.SetTexto(q->field(QStringLiteral("NM_NM_EMPR")).asTrimmed());
        lista.push_back(std::move(o));
        q->next();
    }
    Encerra(*q);
    return lista;
}

std::vector<std::unique_ptr<TwkzPlanoSaude>> TwkzPlanoSaudeDAO::ListaOperadoras() {
    return Lista(QStringLiteral("SELECT * FROM CONSULT_TODAS_OPERADORAS"), true);
}

std::vector<std::unique_ptr<TwkzPlanoSaude>> TwkzPlanoSaudeDAO::ListaOperadorasPorCnpj() {
    return Lista(QStringLiteral("SELECT * FROM CONSULT_TODAS_OPERADORAS ORDER BY TPO_NR_PF_PJ"), false);
}

// Compares only the first 8 characters of the stored number, so a source counts whichever branch
// of that company it is.
bool TwkzPlanoSaudeDAO::EhFundoOuClube(const QString& cnpj) {
    auto q = AbreLista(
        QStringLiteral("SELECT COUNT(*) AS TOTAL FROM FONTES WHERE (IN_TIPO = 0) AND (FONTE_DK > 1) "
                       "AND (IN_PF_PJ = '2') AND (SUBSTRING(NR_PF_PJ FROM 1 FOR 8) = :RAIZ)"),
        [&cnpj](fb::Query& c) { c.param(QStringLiteral("RAIZ")).setString(codecni::Raiz(cnpj)); });
    const bool fundo = !q->eof() && q->field(QStringLiteral("TOTAL")).asInt() != 0;
    Encerra(*q);
    return fundo;
}

// Type 1 is looked up as a CPF and every other value, 0 included, as a CNPJ. The caller's nome is
// overwritten by the result.
void TwkzPlanoSaudeDAO::BuscaNome(const QString& ni, quint8 tipo, QString& nome) {
    auto proc = CriaProcedimento(QStringLiteral("CONSULT_PS_BUSCA_NOME"));
    const bool cpf = tipo == 1;
    proc->param(QStringLiteral("IN_PF_PJ")).setString(cpf ? QStringLiteral("1") : QStringLiteral("2"));
    proc->param(QStringLiteral("NR_PF_PJ")).setString(codecni::Base(ni, tipo == 1 ? 1 : 2));
    Executa(*proc);
    nome = proc->output(QStringLiteral("NM_NM_EMPR")).asString().trimmed();
    Salva();
}

} // namespace zorv
