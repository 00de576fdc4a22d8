/*
 * Keeps an item count and nine running sums for each annex key, and at the end writes one RESUMOS
 * row for every key found in FONTES. Inicia opens a run, Item and Judicial add stored rows through
 * DaFonte and Acumula, and Grava turns the sums into rows. They share one condition: once a row
 * cannot be followed or a sum grows too large, Item and Judicial add nothing more and Grava
 * refuses, until the next Inicia.
 */
#include "import/stores/TResumosImportacao.h"

#include <atomic>
#include <limits>

#include <QString>

#include "model/Util.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Query.h"
#include "platform/fb/Value.h"

namespace zorv {

namespace {

const QString kSqlFontesResumo = QStringLiteral("SELECT FONTE_DK FROM FONTES");
// MATCHING on the annex key updates a totals row that is already there, so writing the same annex
// twice leaves one row.
const QString kSqlGravaResumo = QStringLiteral(
    "UPDATE OR INSERT INTO RESUMOS (E_FONTE_DK, TOT_BENEF, TOT_REND, TOT_DED, TOT_IRRF, TOT_ANO_ATU, "
    "TOT_ANO_ANT, TOT_REND_SUBJUD, TOT_DED_SUBJUD, TOT_IRRF_SUBJUD, TOT_DEP_SUBJUD, OK) "
    "VALUES (:E_FONTE_DK, :TOT_BENEF, :TOT_REND, :TOT_DED, :TOT_IRRF, :TOT_ANO_ATU, :TOT_ANO_ANT, "
    ":TOT_REND_SUBJUD, :TOT_DED_SUBJUD, :TOT_IRRF_SUBJUD, :TOT_DEP_SUBJUD, 1) MATCHING (E_FONTE_DK)");

std::atomic<int> gravacoesResumos{0};

constexpr int kMesesResumo = TInsercaoDireta::kMeses;
// The item series of TOT_REND, TOT_DED and TOT_IRRF.
constexpr const char* kSeriesItemResumo[] = {"VL_RENDIME", "VL_DEDUCAO", "VL_RETIDO"};
// The judicial series of the six totals after them, in their order.
constexpr const char* kSeriesJudicialResumo[] = {"VL_ANOATUAL", "VL_ANOANTERIOR", "VL_RENDIME",
                                                 "VL_DEDUCAO",  "VL_RETIDO",      "VL_DEPOSITO"};
constexpr int kQtdItemResumo = int(std::size(kSeriesItemResumo));
constexpr int kQtdJudicialResumo = int(std::size(kSeriesJudicialResumo));

// The item's columns of each series, month by month.
const std::array<int, kQtdItemResumo * kMesesResumo>& colunasItemResumo() {
    // Built once, at the first call. Month m of series s sits at s * kMesesResumo + m - 1: with 13
    // months, VL_DEDUCAO (series 1) of month 2 is entry 14.
    static const std::array<int, kQtdItemResumo* kMesesResumo> colunas = [] {
        std::array<int, kQtdItemResumo * kMesesResumo> c{};
        for (int s = 0; s < kQtdItemResumo; ++s)
            for (int mes = 1; mes <= kMesesResumo; ++mes)
                c[size_t(s * kMesesResumo + mes - 1)] = TInsercaoDireta::Coluna(kSeriesItemResumo[s], mes);
        return c;
    }();
    return colunas;
}

} // namespace

void TResumosImportacao::Inicia(bool exato) {
    m_fontes.clear();
    // The pointer leads into the map just cleared, so it must be dropped with it or DaFonte would
    // return freed totals.
    m_ultimos = nullptr;
    m_exato = exato;
    m_estouro = false;
}

void TResumosImportacao::Acumula(Soma& soma, qint64 valor) {
    // Negated as unsigned, because the lowest qint64 has no positive counterpart; its magnitude of
    // 2^63 is then refused by the range test below.
    const quint64 modulo = valor < 0 ? 0 - quint64(valor) : quint64(valor);
    quint64 total = 0;
    if (__builtin_add_overflow(soma.modulo, modulo, &total) ||
        total > quint64(std::numeric_limits<qint64>::max())) {
        m_estouro = true;
        return;
    }
    soma.modulo = total;
    // Cannot overflow, since the value never exceeds the magnitude sum in size: terms 5 and -3
    // leave a value of 2 and a magnitude of 8.
    soma.valor += valor;
}

TResumosImportacao::Totais& TResumosImportacao::DaFonte(qint64 fonte) {
    // Rows of one annex tend to follow one another, so the last entry is reused without a search.
    // Map nodes stay in place when others are inserted, which keeps the pointer valid. The null
    // test matters for key 0, the initial m_ultimaFonte.
    if (!m_ultimos || fonte != m_ultimaFonte) {
        m_ultimos = &m_fontes[fonte];
        m_ultimaFonte = fonte;
    }
    return *m_ultimos;
}

void TResumosImportacao::Item(qint64 fonte, const std::array<qint64, TInsercaoDireta::kValores>& valores) {
    if (!Exato())
        return;
    Totais& t = DaFonte(fonte);
    ++t.itens;
    const auto& colunas = colunasItemResumo();
    for (int s = 0; s < kQtdItemResumo; ++s)
        for (int mes = 0; mes < kMesesResumo; ++mes) {
            const int coluna = colunas[size_t(s * kMesesResumo + mes)];
            // One month without a column makes the whole run inexact. Sums already added stay, but
            // Grava no longer uses them.
            if (coluna < 0) {
                Desiste();
                return;
            }
            Acumula(t.somas[size_t(s)], valores[size_t(coluna)]);
        }
}

void TResumosImportacao::Judicial(qint64 fonte, fb::StoredProc& procedimento) {
    if (!Exato())
        return;
    // Names are resolved at the first judicial row only; later rows read by position, in the same
    // series and month layout as the item columns.
    if (m_entradasJudicial.empty()) {
        for (const char* serie : kSeriesJudicialResumo)
            for (int mes = 1; mes <= kMesesResumo; ++mes)
                m_entradasJudicial.push_back(
                    procedimento.query().paramIndex(ColunaMes(QString::fromLatin1(serie), mes)));
    }
    Totais& t = DaFonte(fonte);
    for (int s = 0; s < kQtdJudicialResumo; ++s)
        for (int mes = 0; mes < kMesesResumo; ++mes) {
            const int entrada = m_entradasJudicial[size_t(s * kMesesResumo + mes)];
            // A column the row does not name took its default: not known here.
            if (entrada < 0) {
                Desiste();
                return;
            }
            Acumula(t.somas[size_t(kQtdItemResumo + s)], fb::toMoney(procedimento.param(entrada).value()));
        }
}

bool TResumosImportacao::Grava(TUnidadeTrabalho& unidade) {
    if (!Exato())
        return false;
    std::vector<qint64> fontes;
    {
        // The keys are read to the end and the query closed before the first write, so no cursor
        // is open on the way.
        fb::Query q = unidade.ConsultaLocal();
        q.setMode(fb::Query::Mode::Unidirectional);
        q.setSql(kSqlFontesResumo);
        q.open();
        for (; !q.eof(); q.next())
            fontes.push_back(q.field(0).asInt());
        q.close();
    }
    // The procedure's cast of a key that does not fit fails: it must say so.
    for (qint64 fonte : fontes)
        if (QString::number(fonte).size() > 10)
            return false;
    // The names must follow the order of Totais::somas, item series first, then judicial ones from
    // index 3.
    static const char* const kTotais[kSomas] = {"TOT_REND",       "TOT_DED",         "TOT_IRRF",
                                                "TOT_ANO_ATU",    "TOT_ANO_ANT",     "TOT_REND_SUBJUD",
                                                "TOT_DED_SUBJUD", "TOT_IRRF_SUBJUD", "TOT_DEP_SUBJUD"};
    fb::Query grava = unidade.ConsultaLocal();
    grava.setSql(kSqlGravaResumo);
    grava.prepare();
    std::array<int, kSomas> posicoes{};
    for (int i = 0; i < kSomas; ++i)
        posicoes[size_t(i)] = grava.paramIndex(QString::fromLatin1(kTotais[i]));
    const int chave = grava.paramIndex(QStringLiteral("E_FONTE_DK"));
    const int benef = grava.paramIndex(QStringLiteral("TOT_BENEF"));
    const Totais vazio;
    for (qint64 fonte : fontes) {
        const auto achado = m_fontes.find(fonte);
        const Totais& t = achado == m_fontes.end() ? vazio : achado->second;
        grava.param(chave).setString(QString::number(fonte));
        // setMoney takes ten-thousandths, so a count of 3 goes in as 30000.
        grava.param(benef).setMoney(t.itens * 10000);
        for (int i = 0; i < kSomas; ++i)
            grava.param(posicoes[size_t(i)]).setMoney(t.somas[size_t(i)].valor);
        grava.execute();
    }
    ++gravacoesResumos;
    return true;
}

int TResumosImportacao::Gravacoes() {
    return gravacoesResumos;
}

InstrucoesSql TResumosImportacao::Instrucoes() {
    return {{QStringLiteral("TResumosImportacao.Grava.fontes"), InstrucaoSql::Banco::Declaracao,
             kSqlFontesResumo},
            {QStringLiteral("TResumosImportacao.Grava"), InstrucaoSql::Banco::Declaracao, kSqlGravaResumo}};
}

} // namespace zorv
