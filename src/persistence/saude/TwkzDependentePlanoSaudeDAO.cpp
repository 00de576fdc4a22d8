/*
 * Stores, finds and lists the dependants of a health-plan holder through stored procedures. Inclui
 * and Atualiza share one helper that fills the inputs, and each procedure call ends with Confirma.
 * ListaDependentes turns rows back into objects tied to the holder it was given. A rule joins the
 * two directions: identity type and number are written together or both left NULL, and the reader
 * uses that to decide where the name comes from.
 */
#include "persistence/saude/TwkzDependentePlanoSaudeDAO.h"

#include "model/saude/TwkzTitularPlanoSaude.h"
#include "model/CodecNi.h"
#include "model/TNiContribuinte.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// Selects from a stored procedure as if it were a table, with the holder's key as its argument.
// The ordering lists rows by number first, then by birth date, names and amount.
const QString kSqlDependentes =
    QStringLiteral("SELECT * FROM CONSULT_DEPENDENTE_POR_TITULAR(:TPD_TPT_ID) "
                   "order by TPD_NR_PF_PJ, TPD_DT_NASC, TPD_NOME, NM_NM_EMPR,TPD_VL_PAGO");
const QString kProcIncluiDependente = QStringLiteral("INCLUI_PS_DEPENDENTE");
const QString kProcAtualizaDependente = QStringLiteral("ATUALIZAR_PS_DEPENDENTE");
const QString kProcExcluiDependente = QStringLiteral("EXCLUI_PS_DEPENDENTE");
const QString kProcJaExisteDependente = QStringLiteral("CONSULT_PS_DEPENDENTE_JA_EXISTE");
const QString kProcBuscaTitular = QStringLiteral("CONSULT_PS_TIT_PELO_DEPENDENTE");
// The inputs defineDependente sets.
const QStringList kCamposDependente{QStringLiteral("TPD_TPT_ID"),   QStringLiteral("TPD_IN_PF_PJ"),
                                    QStringLiteral("TPD_NR_PF_PJ"), QStringLiteral("TPD_TPRD_CD"),
                                    QStringLiteral("TPD_DT_NASC"),  QStringLiteral("TPD_VL_PAGO"),
                                    QStringLiteral("NM_NM_EMPR")};

// Keeps "not given" apart from an empty string in the database. ListaDependentes tests for NULL
// when it reads the number and the birth date back.
void textoOuNuloDependente(fb::Param param, const QString& texto) {
    if (texto.isEmpty())
        param.clear();
    else
        param.setString(texto);
}

// Sets exactly the inputs named in kCamposDependente, so the two must change together. The
// dependant's own key is left out because only Atualiza has one to send.
void defineDependente(fb::StoredProc& proc, const TwkzDependentePlanoSaude& d) {
    // A dependant without a holder sends 0 as the holder's key instead of dereferencing a null
    // pointer.
    proc.param(QStringLiteral("TPD_TPT_ID")).setInt(d.Titular ? d.Titular->GetId() : 0);
    // One test decides both identity inputs: with a number they are "1" and its base, without it
    // both are NULL. Setting only one would make ListaDependentes treat the row as having no
    // number.
    const bool temCpf = !d.Contribuinte.GetNi().isEmpty();
    textoOuNuloDependente(proc.param(QStringLiteral("TPD_IN_PF_PJ")),
                          temCpf ? QStringLiteral("1") : QString());
    textoOuNuloDependente(proc.param(QStringLiteral("TPD_NR_PF_PJ")),
                          temCpf ? d.Contribuinte.GetNiBase() : QString());
    textoOuNuloDependente(proc.param(QStringLiteral("TPD_TPRD_CD")), d.CdRelacao);
    textoOuNuloDependente(proc.param(QStringLiteral("TPD_DT_NASC")), d.DataNascimento);
    proc.param(QStringLiteral("TPD_VL_PAGO")).setMoney(d.ValorPago.GetValor());
    // The name is sent whether or not there is a CPF, and an empty one goes as an empty text, not
    // as NULL.
    proc.param(QStringLiteral("NM_NM_EMPR")).setString(d.Contribuinte.Nome.GetTexto());
}

} // namespace

qint32 TwkzDependentePlanoSaudeDAO::Inclui(const TwkzDependentePlanoSaude& dependente) {
    auto proc = CriaProcedimento(kProcIncluiDependente);
    defineDependente(*proc, dependente);
    Executa(*proc);
    // The argument is const, so the new key is only returned; a caller that keeps the object has
    // to set the identifier itself before a later Atualiza or Exclui.
    const qint32 id = qint32(proc->output(QStringLiteral("TPD_ID_R")).asInt());
    Confirma(proc);
    return id;
}

void TwkzDependentePlanoSaudeDAO::Atualiza(const TwkzDependentePlanoSaude& dependente) {
    auto proc = CriaProcedimento(kProcAtualizaDependente);
    // The key selects the row; the helper then supplies all other fields, so the object must be
    // complete and not hold just the changed values.
    proc->param(QStringLiteral("TPD_ID")).setInt(dependente.GetId());
    defineDependente(*proc, dependente);
    Executa(*proc);
    Confirma(proc);
}

void TwkzDependentePlanoSaudeDAO::Exclui(const TwkzDependentePlanoSaude& dependente) {
    auto proc = CriaProcedimento(kProcExcluiDependente);
    // Nothing but the key is sent, so the other fields of the object have no influence.
    proc->param(QStringLiteral("TPD_ID")).setInt(dependente.GetId());
    proc->execute();
    Confirma(proc);
}

qint32 TwkzDependentePlanoSaudeDAO::JaExiste(const QString& cpf, qint32 idTitular) {
    auto proc = CriaProcedimento(kProcJaExisteDependente);
    proc->param(QStringLiteral("TPD_TPT_ID")).setInt(idTitular);
    proc->param(QStringLiteral("TPD_IN_PF_PJ")).setString(QStringLiteral("1"));
    // The number is passed on as received, so the caller must supply the base, the form in which
    // defineDependente stores it.
    proc->param(QStringLiteral("TPD_NR_PF_PJ")).setString(cpf);
    Executa(*proc);
    // No key is excluded from the search, so a dependant being edited can find itself. When
    // editing 12, a result of 12 is the same row, whereas 15 is another dependant with that CPF.
    const qint32 id = qint32(proc->output(QStringLiteral("TPD_ID_R")).asInt());
    Confirma(proc);
    return id;
}

TwkzDependentePlanoSaudeDAO::Titularidade TwkzDependentePlanoSaudeDAO::BuscaTitular(qint32 idDependente) {
    auto proc = CriaProcedimento(kProcBuscaTitular);
    proc->param(QStringLiteral("TPD_ID")).setInt(idDependente);
    Executa(*proc);
    // Starts with both keys at 0. The single call climbs two levels, from dependant to holder and
    // from holder to operator.
    Titularidade t;
    t.IdOperadora = qint32(proc->output(QStringLiteral("TPT_TPO_ID_R")).asInt());
    t.IdTitular = qint32(proc->output(QStringLiteral("TPT_ID_R")).asInt());
    Confirma(proc);
    return t;
}

std::vector<std::unique_ptr<TwkzDependentePlanoSaude>>
TwkzDependentePlanoSaudeDAO::ListaDependentes(TwkzTitularPlanoSaude& titular) {
    std::vector<std::unique_ptr<TwkzDependentePlanoSaude>> lista;
    auto q = AbreLista(kSqlDependentes, [&titular](fb::Query& c) {
        c.param(QStringLiteral("TPD_TPT_ID")).setInt(titular.GetId());
    });
    while (!q->eof()) {
        // Each dependant is given the address of the holder, which must therefore outlive the
        // returned list.
        auto d = std::make_unique<TwkzDependentePlanoSaude>(&titular);
        d->SetId(qint32(q->field(QStringLiteral("TPD_ID")).asInt()));
        const fb::Field tipo = q->field(QStringLiteral("TPD_IN_PF_PJ"));
        const fb::Field numero = q->field(QStringLiteral("TPD_NR_PF_PJ"));
        // Both columns have to be filled for the row to count as identified; a NULL in either
        // leaves the taxpayer number unset.
        const bool temNumero = !tipo.isNull() && !numero.isNull();
        if (temNumero) {
            d->Contribuinte.SetTipo(quint8(tipo.asInt()));
            const QString base = numero.asTrimmed();
            // Rebuilds the number from the stored base, the reverse of GetNiBase in
            // defineDependente.
            d->Contribuinte.AtribuiNi(codecni::ComDigitos(base));
        }
        const fb::Field nascimento = q->field(QStringLiteral("TPD_DT_NASC"));
        // A NULL birth date skips the setter, so the field keeps the value it was constructed
        // with.
        if (!nascimento.isNull())
            d->SetDataNascimento(nascimento.asTrimmed());
        d->SetCdRelacao(q->field(QStringLiteral("TPD_TPRD_CD")).asTrimmed());
        d->ValorPago.SetValor(q->field(QStringLiteral("TPD_VL_PAGO")).asMoney());
        // An identified dependant takes its name from NM_NM_EMPR, one without a number from
        // TPD_NOME in its own row. A row with a NULL number thus shows TPD_NOME even if NM_NM_EMPR
        // is filled.
        const QString nome = temNumero ? q->field(QStringLiteral("NM_NM_EMPR")).asTrimmed()
                                       : q->field(QStringLiteral("TPD_NOME")).asTrimmed();
        d->Contribuinte.Nome.SetTexto(nome);
        // Ownership passes to the list here and d becomes null, so every field has to be set
        // before this point.
        lista.push_back(std::move(d));
        // Moves on only after all columns of the current row were read; without this step the loop
        // would never reach the end.
        q->next();
    }
    Encerra(*q);
    return lista;
}

InstrucoesSql TwkzDependentePlanoSaudeDAO::Instrucoes() {
    return {{QStringLiteral("TwkzDependentePlanoSaudeDAO.ListaDependentes"), InstrucaoSql::Banco::Declaracao,
             kSqlDependentes}};
}

ProcedimentosSql TwkzDependentePlanoSaudeDAO::Procedimentos() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TwkzDependentePlanoSaudeDAO.");
    // ListaDependentes appears here although it is a SELECT, because its source is a procedure.
    // Its outputs are the columns that the loop reads by name, so a column newly read there should
    // be added.
    return {{c + QStringLiteral("Inclui"),
             D,
             kProcIncluiDependente,
             kCamposDependente,
             {QStringLiteral("TPD_ID_R")}},
            {c + QStringLiteral("Atualiza"),
             D,
             kProcAtualizaDependente,
             QStringList{QStringLiteral("TPD_ID")} + kCamposDependente,
             {}},
            {c + QStringLiteral("Exclui"), D, kProcExcluiDependente, {QStringLiteral("TPD_ID")}, {}},
            {c + QStringLiteral("JaExiste"),
             D,
             kProcJaExisteDependente,
             {QStringLiteral("TPD_TPT_ID"), QStringLiteral("TPD_IN_PF_PJ"), QStringLiteral("TPD_NR_PF_PJ")},
             {QStringLiteral("TPD_ID_R")}},
            {c + QStringLiteral("BuscaTitular"),
             D,
             kProcBuscaTitular,
             {QStringLiteral("TPD_ID")},
             {QStringLiteral("TPT_TPO_ID_R"), QStringLiteral("TPT_ID_R")}},
            {c + QStringLiteral("ListaDependentes"),
             D,
             QStringLiteral("CONSULT_DEPENDENTE_POR_TITULAR"),
             {QStringLiteral("TPD_TPT_ID")},
             {QStringLiteral("TPD_ID"), QStringLiteral("TPD_IN_PF_PJ"), QStringLiteral("TPD_NR_PF_PJ"),
              QStringLiteral("TPD_DT_NASC"), QStringLiteral("TPD_TPRD_CD"), QStringLiteral("TPD_VL_PAGO"),
              QStringLiteral("TPD_NOME"), QStringLiteral("NM_NM_EMPR")}}};
}

} // namespace zorv
