/*
 * Moves RRA items between TwkzRra objects and the RRA_ITEM procedures of the declaration database.
 * A write copies the item into the procedure's inputs, runs it with Executa and ends with
 * Confirma. The navigation methods meet in Navega, which, like Busca, hands the outputs to
 * CarregaDoProcedimento. One table of monthly series drives the writing loop, the reading loop and
 * the column lists that Procedimentos reports, so these three stay in step. Counts, positions and
 * names come from plain SELECT statements instead, opened by AbreLista and closed by Encerra once
 * the value has been copied out.
 */
#include "persistence/rra/TwkzRraDAO.h"

#include <array>
#include <functional>
#include <exception>

#include <QDate>

#include "model/rra/TwkzRra.h"
#include "model/CodecNi.h"
#include "model/TErro.h"
#include "model/TNiContribuinte.h"
#include "model/Util.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// IncluiAtualiza sends this date as DATA_LAUDO when the item's text is no valid date, so that
// input always carries a date and is never cleared to NULL.
const QDate kDataZeroRra(1899, 12, 30);

// The seven monthly series of RRA_ITEM and the amount each one is.
struct SerieRra {
    // Column prefix that ColunaMes combines with a month from 1 to 12. The result must match the
    // parameter and output names of the procedures.
    QString nome;
    // Returns a reference, so one accessor serves both directions: IncluiAtualiza reads through it
    // and CarregaDoProcedimento assigns through it. It therefore needs a non-const TValoresRra
    // even when only reading.
    std::function<TMonetario&(TValoresRra&, int)> valor;
};

const std::array<SerieRra, 7>& series() {
    // Built once, on the first call, and shared by reference afterwards. A new series also needs
    // the array size of 7 raised here and in the return type, and its twelve columns present in
    // the procedures.
    static const std::array<SerieRra, 7> s = {
        SerieRra{QStringLiteral("VL_RENDIME"),
                 [](TValoresRra& v, int m) -> TMonetario& { return v.GetRendimento(m); }},
        SerieRra{QStringLiteral("VL_RETIDO"),
                 [](TValoresRra& v, int m) -> TMonetario& { return v.GetImpostoRetido(m); }},
        SerieRra{QStringLiteral("VL_DEDUCAO_PO"),
                 [](TValoresRra& v, int m) -> TMonetario& { return v.GetDeducaoPO(m); }},
        SerieRra{QStringLiteral("VL_DEDUCAO_PA"),
                 [](TValoresRra& v, int m) -> TMonetario& { return v.GetDeducaoPA(m); }},
        SerieRra{QStringLiteral("VL_MOLESTIA"),
                 [](TValoresRra& v, int m) -> TMonetario& { return v.GetMolestia(m); }},
        SerieRra{QStringLiteral("VL_CUSTAS"),
                 [](TValoresRra& v, int m) -> TMonetario& { return v.GetCustas(m); }},
        SerieRra{QStringLiteral("QTDE_MESES"),
                 [](TValoresRra& v, int m) -> TMonetario& { return v.GetQtdeMeses(m); }},
    };
    return s;
}

// The monthly series' columns, as the procedures take and give them.
QStringList colunasMensais() {
    QStringList colunas;
    // Goes series by series, then month by month: 7 series of 12 months give 84 names, the twelve
    // of VL_RENDIME first and those of QTDE_MESES last.
    for (const SerieRra& serie : series())
        for (int mes = 1; mes <= 12; ++mes)
            colunas << ColunaMes(serie.nome, mes);
    return colunas;
}

// Ranks an item by counting those of its kind whose identifier is not above its own. With
// identifiers 3, 7 and 9 in one kind, item 7 gets 2.
const QString kSqlPosicao =
    QStringLiteral("SELECT COUNT(R.RRA_ITEM_ID) AS NOATUAL FROM RRA_ITEM R "
                   "WHERE R.RRA_ITEM_ID <= :RRA_ITEM_ID_E AND R.IN_TIPO_RRA = :IN_TIPO_RRA_E");
// Takes no parameters: one row carries the counts of both kinds side by side, and the caller picks
// the column.
const QString kSqlTotal = QStringLiteral("SELECT RRADEC, RRAJUS FROM RRA_ITEM_TOTAL T");
const QString kSqlNomeBeneficiario =
    QStringLiteral("SELECT B.NM_NM_EMPR FROM BENEFICIARIOS B "
                   "WHERE B.IN_PF_PJ = :IN_PF_PJ_E AND B.NR_PF_PJ = :NR_PF_PJ_E");
const QString kProcIncluiAtualiza = QStringLiteral("INCLUI_ATU_RRA_ITEM");
const QString kProcExclui = QStringLiteral("EXCLUI_RRA_ITEM");
const QString kProcJaExiste = QStringLiteral("RRA_ITEM_EXISTE");
const QString kProcPrimeiro = QStringLiteral("BUSCA_RRA_ITEM_INI");
const QString kProcAnterior = QStringLiteral("BUSCA_RRA_ITEM_ANT");
const QString kProcProximo = QStringLiteral("BUSCA_RRA_ITEM_PROX");
const QString kProcUltimo = QStringLiteral("BUSCA_RRA_ITEM_FIM");
const QString kProcBusca = QStringLiteral("BUSCA_RRA_ITEM");

// Every kind other than 1 becomes "2", 0 included, which matches the way CarregaDoProcedimento
// reads the kind back.
QString tipoTexto(quint8 tipo) {
    return tipo == 1 ? QStringLiteral("1") : QStringLiteral("2");
}

// Stores a missing text as NULL instead of an empty string. JaExiste uses it for the same fields
// as IncluiAtualiza, so an absent nature or process is sent the same way when searching and when
// saving.
void textoOuNulo(fb::Param param, const QString& texto) {
    if (texto.isEmpty())
        param.clear();
    else
        param.setString(texto);
}

// Run after a save or a load, when the item equals its stored row. Each part carries its own flag,
// so a part added to TwkzRra with such a flag has to be added here too, or it would keep looking
// edited.
void reiniciaModificados(TwkzRra& item) {
    item.Beneficiario.SetModificado(false);
    item.Natureza.SetModificado(false);
    item.Processo.SetModificado(false);
    item.Advogado.SetModificado(false);
    item.InMolestia.SetModificado(false);
    item.DataLaudo.SetModificado(false);
    item.Valores.SetModificado(false);
}

} // namespace

void TwkzRraDAO::IncluiAtualiza(TwkzRra& item) {
    auto proc = CriaProcedimento(kProcIncluiAtualiza);
    // The identifier alone decides the action: 0 or -1 sends a NULL key with ACAO 1, while 5 sends
    // key 5 with ACAO 2. It is kept in a variable because SetId changes the identifier further
    // down.
    const bool novo = item.GetId() < 1;
    if (novo) {
        proc->param(QStringLiteral("RRA_ITEM_ID")).clear();
        proc->param(QStringLiteral("ACAO")).setInt(1);
    } else {
        proc->param(QStringLiteral("RRA_ITEM_ID")).setInt(item.GetId());
        proc->param(QStringLiteral("ACAO")).setInt(2);
    }
    proc->param(QStringLiteral("IN_TIPO_RRA")).setString(tipoTexto(item.GetTipo()));
    proc->param(QStringLiteral("IN_PF_PJ")).setString(QStringLiteral("1"));
    proc->param(QStringLiteral("NR_PF_PJ")).setString(item.Beneficiario.GetNiBase());
    proc->param(QStringLiteral("NM_NM_EMPR")).setString(item.Beneficiario.Nome.GetTexto());
    textoOuNulo(proc->param(QStringLiteral("NATUREZA")), item.Natureza.GetTexto());
    textoOuNulo(proc->param(QStringLiteral("RRA_PROCESSO")), item.Processo.GetTexto());
    // An unanswered illness indicator is stored as "N", never as an empty text.
    const QString molestia = item.InMolestia.GetTexto();
    proc->param(QStringLiteral("IN_MOLESTIA")).setString(molestia.isEmpty() ? QStringLiteral("N") : molestia);
    // The parse is strict: " 05/03/2020 " is accepted after trimming, while an empty text or
    // 31/02/2020 gives an invalid date and falls back to kDataZeroRra.
    const QDate laudo = QDate::fromString(item.DataLaudo.GetTexto().trimmed(), QStringLiteral("dd/MM/yyyy"));
    proc->param(QStringLiteral("DATA_LAUDO")).setDate(laudo.isValid() ? laudo : kDataZeroRra);
    // The lawyer's number governs all three lawyer inputs. Without it they are all cleared, so a
    // name typed without a number is not sent.
    if (!item.Advogado.GetNi().isEmpty()) {
        proc->param(QStringLiteral("IN_PF_PJ_ADVOGADO"))
            .setString(item.Advogado.GetTipo() == 1 ? QStringLiteral("1") : QStringLiteral("2"));
        proc->param(QStringLiteral("NR_ADVOGADO")).setString(item.Advogado.GetNiBase());
        // One number has one name in the beneficiary list.
        if (item.Advogado.GetTipo() == item.Beneficiario.GetTipo() &&
            item.Advogado.GetNi() == item.Beneficiario.GetNi())
            item.Advogado.Nome.SetTextoRegistrandoErro(item.Beneficiario.Nome.GetTexto());
        // When lawyer and beneficiary are the same taxpayer, the name sent here is the
        // beneficiary's, and the caller's item has been changed to show it as well. This is one
        // reason why the item is not const.
        proc->param(QStringLiteral("NM_ADVOGADO")).setString(item.Advogado.Nome.GetTexto());
    } else {
        proc->param(QStringLiteral("IN_PF_PJ_ADVOGADO")).clear();
        proc->param(QStringLiteral("NR_ADVOGADO")).clear();
        proc->param(QStringLiteral("NM_ADVOGADO")).clear();
    }
    // All 84 amounts are sent on each save, unchanged ones too, so an update replaces the full set
    // of months.
    for (const SerieRra& serie : series()) {
        for (int mes = 1; mes <= 12; ++mes)
            proc->param(ColunaMes(serie.nome, mes)).setMoney(serie.valor(item.Valores, mes).GetValor());
    }
    Executa(*proc);
    // Only an insertion takes the key from the output; an update keeps the identifier it was
    // called with.
    if (novo)
        item.SetId(qint32(proc->output(QStringLiteral("RRA_ITEM_ID_OUT")).asInt()));
    Confirma(proc);
    // Comes after the commit, so an exception raised while running or committing leaves the
    // modified flags as they were.
    reiniciaModificados(item);
}

void TwkzRraDAO::Exclui(const TwkzRra& item) {
    auto proc = CriaProcedimento(kProcExclui);
    proc->param(QStringLiteral("RRA_ITEM_ID_E")).setInt(item.GetId());
    Executa(*proc);
    Confirma(proc);
}

bool TwkzRraDAO::JaExiste(const TwkzRra& item) {
    auto proc = CriaProcedimento(kProcJaExiste);
    // The item's own identifier goes along with the search values, because the question is whether
    // another item has them; an item already stored must not count as its own duplicate.
    proc->param(QStringLiteral("RRA_ITEM_ID_E")).setInt(item.GetId());
    proc->param(QStringLiteral("IN_TIPO_RRA_E")).setString(tipoTexto(item.GetTipo()));
    proc->param(QStringLiteral("IN_PF_PJ_E")).setString(QStringLiteral("1"));
    proc->param(QStringLiteral("NR_PF_PJ_E")).setString(item.Beneficiario.GetNiBase());
    textoOuNulo(proc->param(QStringLiteral("NATUREZA_E")), item.Natureza.GetTexto());
    textoOuNulo(proc->param(QStringLiteral("RRA_PROCESSO_E")), item.Processo.GetTexto());
    if (!item.Advogado.GetNi().isEmpty()) {
        proc->param(QStringLiteral("IN_PF_PJ_ADVOGADO_E"))
            .setString(item.Advogado.GetTipo() == 1 ? QStringLiteral("1") : QStringLiteral("2"));
        proc->param(QStringLiteral("NR_ADVOGADO_E")).setString(item.Advogado.GetNiBase());
    } else {
        proc->param(QStringLiteral("IN_PF_PJ_ADVOGADO_E")).clear();
        proc->param(QStringLiteral("NR_ADVOGADO_E")).clear();
    }
    Executa(*proc);
    // Any text other than "0" is taken as a yes. The answer is copied into a local before the
    // commit.
    const bool existe = proc->output(QStringLiteral("EXISTE")).asTrimmed() != u"0";
    Confirma(proc);
    return existe;
}

// Common body of the four navigation methods. comId is true for Anterior and Proximo, which start
// from the current identifier, and false for the two ends, which depend on the kind alone. Despite
// its name, IN_RRA_ITEM_E receives the kind.
bool TwkzRraDAO::Navega(const QString& procedimento, TwkzRra& item, bool comId) {
    auto proc = CriaProcedimento(procedimento);
    if (comId)
        proc->param(QStringLiteral("RRA_ITEM_ID_E")).setInt(item.GetId());
    proc->param(QStringLiteral("IN_RRA_ITEM_E")).setString(tipoTexto(item.GetTipo()));
    Executa(*proc);
    Confirma(proc);
    // This test has to precede the load, since CarregaDoProcedimento begins by emptying the item.
    // Returning here is what leaves the item untouched when there is no neighbour.
    if (proc->output(QStringLiteral("RRA_ITEM_ID")).asInt() <= 0)
        return false;
    CarregaDoProcedimento(*proc, item);
    return true;
}

bool TwkzRraDAO::Primeiro(TwkzRra& item) {
    return Navega(kProcPrimeiro, item, false);
}

bool TwkzRraDAO::Anterior(TwkzRra& item) {
    return Navega(kProcAnterior, item, true);
}

bool TwkzRraDAO::Proximo(TwkzRra& item) {
    return Navega(kProcProximo, item, true);
}

bool TwkzRraDAO::Ultimo(TwkzRra& item) {
    return Navega(kProcUltimo, item, false);
}

bool TwkzRraDAO::Busca(TwkzRra& item) {
    auto proc = CriaProcedimento(kProcBusca);
    // Only the identifier is sent. The kind the item had before the call plays no part and is
    // replaced by the stored one.
    proc->param(QStringLiteral("RRA_ITEM_ID_E")).setInt(item.GetId());
    Executa(*proc);
    Confirma(proc);
    if (proc->output(QStringLiteral("RRA_ITEM_ID")).asInt() <= 0)
        return false;
    CarregaDoProcedimento(*proc, item);
    return true;
}

int TwkzRraDAO::Posicao(const TwkzRra& item) {
    auto q = AbreLista(kSqlPosicao, [&item](fb::Query& c) {
        c.param(QStringLiteral("RRA_ITEM_ID_E")).setInt(item.GetId());
        c.param(QStringLiteral("IN_TIPO_RRA_E")).setString(tipoTexto(item.GetTipo()));
    });
    // The count is copied before Encerra closes the query; the field is not read afterwards.
    const int posicao = q->eof() ? 0 : int(q->field(QStringLiteral("NOATUAL")).asInt());
    Encerra(*q);
    return posicao;
}

int TwkzRraDAO::Total(quint8 tipo) {
    auto q = AbreLista(kSqlTotal);
    int total = 0;
    // Kind 1 reads RRADEC and every other kind reads RRAJUS, the same split as in tipoTexto. No
    // row gives 0.
    if (!q->eof())
        total = int(q->field(tipo == 1 ? QStringLiteral("RRADEC") : QStringLiteral("RRAJUS")).asInt());
    Encerra(*q);
    return total;
}

int TwkzRraDAO::Total(const TwkzRra& item) {
    return Total(item.GetTipo());
}

bool TwkzRraDAO::ExisteRra() {
    auto q = AbreLista(kSqlTotal);
    // Adds both kinds, so 0 and 2 answer true while 0 and 0, or no row, answer false.
    const bool existe =
        !q->eof() &&
        q->field(QStringLiteral("RRADEC")).asInt() + q->field(QStringLiteral("RRAJUS")).asInt() > 0;
    Encerra(*q);
    return existe;
}

void TwkzRraDAO::BuscaNomeBeneficiario(const QString& numero, quint8 tipo, QString& nome) {
    auto q = AbreLista(kSqlNomeBeneficiario, [&](fb::Query& c) {
        c.param(QStringLiteral("IN_PF_PJ_E")).setString(tipoTexto(tipo));
        c.param(QStringLiteral("NR_PF_PJ_E")).setString(numero);
    });
    // The output argument is always overwritten: a number not in the list empties whatever name
    // the caller passed in.
    nome = q->eof() ? QString() : q->field(QStringLiteral("NM_NM_EMPR")).asTrimmed();
    Encerra(*q);
}

// Expects a procedure that has already run and returned a row; both callers check RRA_ITEM_ID
// first. The item is filled even when a stored text is refused, so the caller can still show it
// after catching the error.
void TwkzRraDAO::CarregaDoProcedimento(fb::StoredProc& proc, TwkzRra& item) {
    auto texto = [&proc](const QString& nome) { return proc.output(nome).asTrimmed(); };
    // Holds the first TErro caught by tenta. Later refusals are dropped, and an exception of
    // another type is not caught but leaves at once.
    std::exception_ptr recusa;
    auto tenta = [&recusa](const std::function<void()>& passo) {
        try {
            passo();
        } catch (const TErro&) {
            if (!recusa)
                recusa = std::current_exception();
        }
    };
    // Empties the item first, because fields skipped below, such as an absent lawyer, would
    // otherwise keep the values of the item shown before.
    item.Limpa();
    item.SetId(qint32(proc.output(QStringLiteral("RRA_ITEM_ID")).asInt()));
    const QString base = texto(QStringLiteral("NR_PF_PJ"));
    // Saving sends GetNiBase, so the stored base has to pass through codecni::ComDigitos before
    // AtribuiNi can take it.
    tenta([&] { item.Beneficiario.AtribuiNi(codecni::ComDigitos(base)); });
    tenta([&] { item.Beneficiario.Nome.SetTexto(texto(QStringLiteral("NM_NM_EMPR"))); });
    item.SetTipo(texto(QStringLiteral("IN_TIPO_RRA")) == u"1" ? 1 : 2);
    tenta([&] { item.Natureza.SetTexto(texto(QStringLiteral("NATUREZA"))); });
    tenta([&] { item.Processo.SetTexto(texto(QStringLiteral("RRA_PROCESSO"))); });
    const QString advogado = texto(QStringLiteral("NR_ADVOGADO"));
    // No lawyer number means no lawyer: number and name stay as Limpa left them.
    if (!advogado.isEmpty()) {
        tenta([&] { item.Advogado.AtribuiNi(codecni::ComDigitos(advogado)); });
        tenta([&] { item.Advogado.Nome.SetTexto(texto(QStringLiteral("NM_NM_EMPR_ADVOGADO"))); });
    }
    item.InMolestia.SetTexto(texto(QStringLiteral("IN_MOLESTIA")));
    const fb::Field laudo = proc.output(QStringLiteral("DATA_LAUDO"));
    // Uses the pattern that IncluiAtualiza parses, so a loaded date can be saved again unchanged.
    // NULL becomes an empty text.
    item.DataLaudo.SetTexto(laudo.isNull() ? QString()
                                           : laudo.asDate().toString(QStringLiteral("dd/MM/yyyy")));
    for (const SerieRra& serie : series()) {
        for (int mes = 1; mes <= 12; ++mes)
            serie.valor(item.Valores, mes).SetValor(proc.output(ColunaMes(serie.nome, mes)).asMoney());
    }
    // Must follow the last setter, so that loading does not count as editing, and precede the
    // rethrow, so that an item with a refused text gets its flags reset too.
    reiniciaModificados(item);
    if (recusa)
        std::rethrow_exception(recusa);
}

InstrucoesSql TwkzRraDAO::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TwkzRraDAO.");
    // ExisteRra has no entry of its own, as it runs the statement listed under Total.
    return {{c + QStringLiteral("Posicao"), D, kSqlPosicao},
            {c + QStringLiteral("Total"), D, kSqlTotal},
            {c + QStringLiteral("BuscaNomeBeneficiario"), D, kSqlNomeBeneficiario}};
}

ProcedimentosSql TwkzRraDAO::Procedimentos() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TwkzRraDAO.");
    // Outputs read by CarregaDoProcedimento, shared by the five procedures that feed it. An output
    // added to the loader belongs here as well.
    const QStringList lido = QStringList{QStringLiteral("RRA_ITEM_ID"), QStringLiteral("IN_TIPO_RRA"),
                                         QStringLiteral("NR_PF_PJ"),    QStringLiteral("NM_NM_EMPR"),
                                         QStringLiteral("NATUREZA"),    QStringLiteral("RRA_PROCESSO"),
                                         QStringLiteral("NR_ADVOGADO"), QStringLiteral("NM_NM_EMPR_ADVOGADO"),
                                         QStringLiteral("IN_MOLESTIA"), QStringLiteral("DATA_LAUDO")} +
                             colunasMensais();
    // Each entry gives the method, the database, the procedure, its inputs and its outputs. The
    // names repeat the literals used in the methods above, so a renamed parameter must be changed
    // in both places.
    return {{c + QStringLiteral("IncluiAtualiza"),
             D,
             kProcIncluiAtualiza,
             QStringList{QStringLiteral("RRA_ITEM_ID"), QStringLiteral("ACAO"), QStringLiteral("IN_TIPO_RRA"),
                         QStringLiteral("IN_PF_PJ"), QStringLiteral("NR_PF_PJ"), QStringLiteral("NM_NM_EMPR"),
                         QStringLiteral("NATUREZA"), QStringLiteral("RRA_PROCESSO"),
                         QStringLiteral("IN_MOLESTIA"), QStringLiteral("DATA_LAUDO"),
                         QStringLiteral("IN_PF_PJ_ADVOGADO"), QStringLiteral("NR_ADVOGADO"),
                         QStringLiteral("NM_ADVOGADO")} +
                 colunasMensais(),
             {QStringLiteral("RRA_ITEM_ID_OUT")}},
            {c + QStringLiteral("Exclui"), D, kProcExclui, {QStringLiteral("RRA_ITEM_ID_E")}, {}},
            {c + QStringLiteral("JaExiste"),
             D,
             kProcJaExiste,
             {QStringLiteral("RRA_ITEM_ID_E"), QStringLiteral("IN_TIPO_RRA_E"), QStringLiteral("IN_PF_PJ_E"),
              QStringLiteral("NR_PF_PJ_E"), QStringLiteral("NATUREZA_E"), QStringLiteral("RRA_PROCESSO_E"),
              QStringLiteral("IN_PF_PJ_ADVOGADO_E"), QStringLiteral("NR_ADVOGADO_E")},
             {QStringLiteral("EXISTE")}},
            {c + QStringLiteral("Primeiro"), D, kProcPrimeiro, {QStringLiteral("IN_RRA_ITEM_E")}, lido},
            {c + QStringLiteral("Ultimo"), D, kProcUltimo, {QStringLiteral("IN_RRA_ITEM_E")}, lido},
            {c + QStringLiteral("Anterior"),
             D,
             kProcAnterior,
             {QStringLiteral("RRA_ITEM_ID_E"), QStringLiteral("IN_RRA_ITEM_E")},
             lido},
            {c + QStringLiteral("Proximo"),
             D,
             kProcProximo,
             {QStringLiteral("RRA_ITEM_ID_E"), QStringLiteral("IN_RRA_ITEM_E")},
             lido},
            {c + QStringLiteral("Busca"), D, kProcBusca, {QStringLiteral("RRA_ITEM_ID_E")}, lido}};
}

} // namespace zorv
