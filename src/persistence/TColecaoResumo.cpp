/*
 * Loads, stores and recomputes the summary rows of a declaration. The kColunas table pairs each
 * amount column with its value in TResumo, and reading, binding and the procedure list all walk
 * it, so they share names and order. A row is found by the key of the annex that owns the summary.
 * The writes run inside EmTransacao, with the parameters bound by PreparaGravacao. A null m_zorv
 * means that opening failed, and the methods then leave without work.
 */
#include "persistence/TColecaoResumo.h"

#include <array>

#include "model/TResumo.h"
#include "model/TZorv.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// The collection's statements, listed by Instrucoes().
// Read afresh on every load: rows stored since an earlier read must not come
// back with their former totals.
const QString kSqlLocaliza = QStringLiteral("Select * from RESUMOS\nwhere E_FONTE_DK = :E_FONTE_DK");
const QString kSqlTotalGeral = QStringLiteral("Select * from BUSCA_RESUMO_TOTAL");
// Its procedures, listed by Procedimentos().
const QString kProcGravaResumo = QStringLiteral("INCLUI_ATU_RESUMO");
const QString kProcRecalcula = QStringLiteral("ATUALIZAR_RESUMO");
const QString kProcTotalGeral = QStringLiteral("BUSCA_RESUMO_TOTAL");

// The accessor returns a reference, so one entry serves both to fill the value in LeValores and to
// read it in PreparaGravacao.
struct Coluna {
    const char* nome;
    TMonetario& (*valor)(TResumo&);
};

// The RESUMOS columns and the TResumo values they hold.
const std::array<Coluna, 10> kColunas{{
    {"TOT_BENEF", [](TResumo& r) -> TMonetario& { return r.Beneficiarios; }},
    {"TOT_REND", [](TResumo& r) -> TMonetario& { return r.Rendimento; }},
    {"TOT_DED", [](TResumo& r) -> TMonetario& { return r.Deducao; }},
    {"TOT_IRRF", [](TResumo& r) -> TMonetario& { return r.ImpostoRetido; }},
    {"TOT_ANO_ATU", [](TResumo& r) -> TMonetario& { return r.CompensacaoAnoAtual; }},
    {"TOT_ANO_ANT", [](TResumo& r) -> TMonetario& { return r.CompensacaoAnosAnteriores; }},
    {"TOT_REND_SUBJUD", [](TResumo& r) -> TMonetario& { return r.RendimentoJudicial; }},
    {"TOT_DED_SUBJUD", [](TResumo& r) -> TMonetario& { return r.DeducaoJudicial; }},
    {"TOT_IRRF_SUBJUD", [](TResumo& r) -> TMonetario& { return r.ImpostoRetidoJudicial; }},
    {"TOT_DEP_SUBJUD", [](TResumo& r) -> TMonetario& { return r.DepositoJudicial; }},
}};

// A summary without an annex gives an empty key, which LocalizaResumo and PreparaGravacao both
// take as nothing to look up or store.
QString chaveDoDono(const TResumo& resumo) {
    return resumo.GetAnexo() ? resumo.GetAnexo()->GetFonteDk() : QString();
}

} // namespace

TColecaoResumo::TColecaoResumo(TZorv& zorv) {
    SetInterativo(true);
    AbreBancoDeclaracao(zorv);
    if (FalhaDeclaracao() || FalhaCatalogo())
        return;
    m_zorv = &zorv;
    m_procedure = TUnidadeTrabalho::ProcedimentoEm(m_unidade, kProcGravaResumo);
    m_procedure->prepare();
    m_consulta->setSql(kSqlLocaliza);
    m_consulta->prepare();
    // The base's count query serves for the grand total here, because its row also brings the
    // count that ReabreTotalGeral puts into m_quantidade.
    m_consultaQuantidade->setSql(kSqlTotalGeral);
    m_consultaQuantidade->prepare();
}

TColecaoResumo::~TColecaoResumo() {
    m_zorv = nullptr;
}

void TColecaoResumo::LeValores(TResumo& resumo, const fb::Query& dataSet) {
    // NUMERIC(18,4) comes back as the exact ten-thousandths of a real.
    for (const Coluna& c : kColunas) {
        // An amount of 12.34 arrives as 123400. NULL is set as 0, so no value of an earlier load
        // remains.
        const fb::Field campo = dataSet.field(QString::fromLatin1(c.nome));
        c.valor(resumo).SetValor(campo.isNull() ? 0 : campo.asMoney());
    }
}

void TColecaoResumo::CarregaObjeto(TResumo* objeto, fb::Query& dataSet) {
    auto& resumo = *objeto;
    // Being at the start and at the end at once means there is no current row to read, so the
    // summary is zeroed instead.
    if (NoFim() && NoInicio()) {
        resumo.Zera();
        return;
    }
    LeValores(resumo, dataSet);
    // OK is a flag and not an amount, so it stands outside kColunas and is read and bound
    // separately; LeValores alone leaves ValorOk untouched.
    resumo.ValorOk = quint8(dataSet.field(QStringLiteral("OK")).asInt());
}

// Leaves m_consulta open on the row found, which CarregaResumo then loads.
bool TColecaoResumo::LocalizaResumo(TResumo& resumo) {
    if (FalhaDeclaracao() || !m_zorv)
        return false;
    const QString chave = chaveDoDono(resumo);
    if (chave.isEmpty())
        return false;
    m_consulta->close();
    m_consulta->param(QStringLiteral("E_FONTE_DK")).setString(chave);
    if (!AbreConsulta(*m_consulta))
        return false;
    return !m_consulta->isEmpty();
}

void TColecaoResumo::CarregaResumo(TResumo& resumo) {
    if (FalhaDeclaracao())
        return;
    if (LocalizaResumo(resumo))
        CarregaObjeto(&resumo, *m_consulta);
    else
        ResumoNaoEncontrado();
}

// Only binds; the caller executes. After a false the shared procedure may still hold the values of
// the summary bound before, so it must not be executed then.
bool TColecaoResumo::PreparaGravacao(TResumo& resumo) {
    if (!m_zorv || m_zorv->GetFonteDk().isEmpty())
        return false;
    const QString chave = chaveDoDono(resumo);
    if (chave.isEmpty())
        return false;
    fb::StoredProc& proc = *m_procedure;
    proc.param(QStringLiteral("E_FONTE_DK")).setString(chave);
    // GetValor reads a negative total as 0.
    for (const Coluna& c : kColunas)
        proc.param(QString::fromLatin1(c.nome)).setMoney(c.valor(resumo).GetValor());
    proc.param(QStringLiteral("OK")).setInt(resumo.ValorOk);
    return true;
}

// The summary is bound before the transaction begins, so one without a key costs no transaction.
void TColecaoResumo::GravaResumo(TResumo& resumo) {
    if (!PreparaGravacao(resumo))
        return;
    EmTransacao([&] {
        IniciaTransacao();
        ExecutaProcedure(*m_procedure);
    });
}

// All summaries share one prepared procedure, so each must be executed before the next is bound.
// One without a key is skipped and the others still go: of three with the middle one lacking an
// annex, two are written.
void TColecaoResumo::GravaResumos(const std::vector<TResumo*>& resumos) {
    EmTransacao([&] {
        IniciaTransacao();
        for (TResumo* resumo : resumos)
            if (PreparaGravacao(*resumo))
                ExecutaProcedure(*m_procedure);
    });
}

// When the query does not open or brings no row, the summary and m_quantidade both stay as they
// were.
void TColecaoResumo::ReabreTotalGeral(TResumo& resumo) {
    if (FalhaDeclaracao() || !m_zorv)
        return;
    m_consultaQuantidade->close();
    if (!AbreConsulta(*m_consultaQuantidade) || m_consultaQuantidade->isEmpty())
        return;
    // The caller expects the totals of the whole declaration, every annex summed.
    LeValores(resumo, *m_consultaQuantidade);
    m_quantidade = qint32(m_consultaQuantidade->field(QStringLiteral("Total")).asInt());
}

void TColecaoResumo::RecalculaResumos() {
    if (!m_zorv)
        return;
    // The procedure lives only for this call and takes no input. Summaries already loaded in
    // memory are not refreshed by it, so a caller that shows them has to load them again.
    fb::StoredProc proc = TUnidadeTrabalho::ProcedimentoLocalEm(m_unidade, kProcRecalcula);
    proc.prepare();
    EmTransacao([&] {
        IniciaTransacao();
        ExecutaProcedure(proc);
    });
}

InstrucoesSql TColecaoResumo::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TColecaoResumo.LocalizaResumo"), D, kSqlLocaliza},
            {QStringLiteral("TColecaoResumo.ReabreTotalGeral"), D, kSqlTotalGeral}};
}

// The amount columns come from kColunas, so a new entry there changes the inputs and outputs
// listed here as well. The store procedure has 12 inputs: the key, the ten amounts and OK.
ProcedimentosSql TColecaoResumo::Procedimentos() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    QStringList colunas;
    for (const Coluna& c : kColunas)
        colunas << QString::fromLatin1(c.nome);
    return {{QStringLiteral("TColecaoResumo.GravaResumo"),
             D,
             kProcGravaResumo,
             QStringList{QStringLiteral("E_FONTE_DK")} + colunas + QStringList{QStringLiteral("OK")},
             {}},
            {QStringLiteral("TColecaoResumo.RecalculaResumos"), D, kProcRecalcula, {}, {}},
            {QStringLiteral("TColecaoResumo.ReabreTotalGeral"),
             D,
             kProcTotalGeral,
             {},
             colunas + QStringList{QStringLiteral("TOTAL")}}};
}

} // namespace zorv
