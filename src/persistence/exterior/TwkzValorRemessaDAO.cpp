/*
 * Reads and writes the payment rows of a beneficiary abroad, turning the model's text fields into
 * typed database parameters and back. CarregaValores does the reading, and ListaValores just hands
 * it a fresh list. Inclui and Atualiza share one conversion, which throws on a bad text before the
 * procedure is executed, so a half valid payment is not stored. Each write creates its procedure,
 * fills it, executes it and then confirms it.
 */
#include "persistence/exterior/TwkzValorRemessaDAO.h"

#include <stdexcept>

#include <QDate>

#include "model/exterior/TwkzRemessa.h"
#include "model/exterior/ValorDecimal.h"
#include "persistence/ColunasRemessa.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// Used in both directions, so a payment really dated on this day would come back from
// CarregaValores with no date.
const QDate kDataZero(1899, 12, 30);

const QString kSqlValores = QStringLiteral("SELECT * FROM CONSULT_VL_POR_REMESSA(:TREM_ID_I)");
const QString kProcIncluiRemessa = QStringLiteral("INCLUI_VL_REMESSA");
const QString kProcAtualizaRemessa = QStringLiteral("ATUALIZAR_VL_REMESSA");
const QString kProcExcluiRemessa = QStringLiteral("EXCLUI_VL_REMESSA");

// Leaves TVRE_ID to the caller, since an insert has no key to send.
void defineParametros(fb::StoredProc& proc, const TwkzValorRemessa& v) {
    QDate data = kDataZero;
    if (!v.Data.trimmed().isEmpty()) {
        data = QDate::fromString(v.Data.trimmed(), QStringLiteral("dd/MM/yyyy"));
        // Text of the right shape that is no real day, such as 31 February, also throws.
        if (!data.isValid())
            throw std::invalid_argument("data do pagamento inválida");
    }
    proc.param(QStringLiteral("TVRE_DATA")).setDate(data);
    proc.param(QStringLiteral("TVRE_CD_RETENCAO")).setString(v.CdRetencao);
    auto inteiro = [&proc](const char* nome, const QString& texto) {
        fb::Param p = proc.param(QString::fromLatin1(nome));
        // A blank code clears the parameter, while a blank amount below is sent as 0. "12" goes
        // out as 12; "12a" or a number beyond the int range throws.
        if (texto.trimmed().isEmpty()) {
            p.clear();
            return;
        }
        bool ok = false;
        const int n = texto.trimmed().toInt(&ok);
        if (!ok)
            throw std::invalid_argument("código do pagamento não numérico");
        p.setInt(n);
    };
    inteiro("TVRE_CD_TIPO_RENDIMENTO", v.CdTipoRendimento);
    inteiro("TVRE_CD_FORMA_TRIBUTACAO", v.CdFormaTributacao);
    auto valor = [&proc](const char* nome, const QString& texto) {
        qint64 n = 0;
        if (!texto.trimmed().isEmpty() && !LeValorDecimal(texto.trimmed(), n))
            throw std::invalid_argument("valor do pagamento não numérico");
        proc.param(QString::fromLatin1(nome)).setMoney(n);
    };
    valor("TVRE_VL_RENDIMENTO_PAGO", v.VlRendimentoPago);
    valor("TVRE_VL_IRRF", v.VlIRRF);
    // A linked Remessa wins over IdRemessa. Rows from CarregaValores have no link, so they are
    // saved again under the id they were read with.
    proc.param(QStringLiteral("TREM_ID")).setInt(v.Remessa ? v.Remessa->Id : v.IdRemessa);
}

} // namespace

std::vector<std::unique_ptr<TwkzValorRemessa>> TwkzValorRemessaDAO::ListaValores(qint32 idRemessa) {
    std::vector<std::unique_ptr<TwkzValorRemessa>> lista;
    CarregaValores(idRemessa, lista);
    return lista;
}

// Adds to what lista already holds; a second call with the same list doubles the payments.
void TwkzValorRemessaDAO::CarregaValores(qint32 idRemessa,
                                         std::vector<std::unique_ptr<TwkzValorRemessa>>& lista) {
    auto q = AbreLista(kSqlValores,
                       [idRemessa](fb::Query& c) { c.param(QStringLiteral("TREM_ID_I")).setInt(idRemessa); });
    while (!q->eof()) {
        auto v = std::make_unique<TwkzValorRemessa>();
        v->SetId(qint32(q->field(QStringLiteral("TVRE_ID")).asInt()));
        const fb::Field data = q->field(QStringLiteral("TVRE_DATA"));
        // Null, invalid and zero dates all end as empty text.
        const QDate d = data.isNull() ? QDate() : data.asDate();
        v->SetData(d.isValid() && d != kDataZero ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        v->SetCdRetencao(q->field(QStringLiteral("TVRE_CD_RETENCAO")).asTrimmed());
        v->SetCdTipoRendimento(QString::number(q->field(QStringLiteral("TVRE_CD_TIPO_RENDIMENTO")).asInt()));
        v->SetCdFormaTributacao(
            QString::number(q->field(QStringLiteral("TVRE_CD_FORMA_TRIBUTACAO")).asInt()));
        v->SetVlRendimentoPago(
            FormataValorDecimal(q->field(QStringLiteral("TVRE_VL_RENDIMENTO_PAGO")).asMoney()));
        v->SetVlIRRF(FormataValorDecimal(q->field(QStringLiteral("TVRE_VL_IRRF")).asMoney()));
        v->SetIdRemessa(qint32(q->field(QStringLiteral("TREM_ID")).asInt()));
        lista.push_back(std::move(v));
        q->next();
    }
    Encerra(*q);
}

qint32 TwkzValorRemessaDAO::Inclui(const TwkzValorRemessa& valor) {
    auto proc = CriaProcedimento(kProcIncluiRemessa);
    defineParametros(*proc, valor);
    Executa(*proc);
    // The key is read before Confirma, which is handed the owning pointer itself and not just the
    // procedure.
    const qint32 id = qint32(proc->output(QStringLiteral("TVRE_ID_O")).asInt());
    Confirma(proc);
    return id;
}

void TwkzValorRemessaDAO::Atualiza(const TwkzValorRemessa& valor) {
    auto proc = CriaProcedimento(kProcAtualizaRemessa);
    proc->param(QStringLiteral("TVRE_ID")).setInt(valor.Id);
    defineParametros(*proc, valor);
    Executa(*proc);
    Confirma(proc);
}

void TwkzValorRemessaDAO::Exclui(qint32 id) {
    auto proc = CriaProcedimento(kProcExcluiRemessa);
    proc->param(QStringLiteral("TVRE_ID")).setInt(id);
    Executa(*proc);
    Confirma(proc);
}

InstrucoesSql TwkzValorRemessaDAO::Instrucoes() {
    return {
        {QStringLiteral("TwkzValorRemessaDAO.ListaValores"), InstrucaoSql::Banco::Declaracao, kSqlValores}};
}

// ListaValores is entered here as well as in Instrucoes, because its select reads from the stored
// procedure CONSULT_VL_POR_REMESSA. The key stands apart from the shared columns: Inclui gives it
// back, Atualiza takes it.
ProcedimentosSql TwkzValorRemessaDAO::Procedimentos() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TwkzValorRemessaDAO.");
    return {{c + QStringLiteral("Inclui"),
             D,
             kProcIncluiRemessa,
             ColunasValorRemessa(),
             {QStringLiteral("TVRE_ID_O")}},
            {c + QStringLiteral("Atualiza"),
             D,
             kProcAtualizaRemessa,
             QStringList{QStringLiteral("TVRE_ID")} + ColunasValorRemessa(),
             {}},
            {c + QStringLiteral("Exclui"), D, kProcExcluiRemessa, {QStringLiteral("TVRE_ID")}, {}},
            {c + QStringLiteral("ListaValores"),
             D,
             QStringLiteral("CONSULT_VL_POR_REMESSA"),
             {QStringLiteral("TREM_ID_I")},
             QStringList{QStringLiteral("TVRE_ID")} + ColunasValorRemessa()}};
}

} // namespace zorv
