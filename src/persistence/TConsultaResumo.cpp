/*
 * Reads the open declaration's retention codes and its totals per source into lists for the
 * caller. Both readings follow one path: empty the list, obtain a unit of work, run the query,
 * copy the rows, close the query and confirm. Without a unit they return false at once; an
 * exception is first shown to the user and then also gives false. The statement for the sources is
 * built from two flags, and the list of statements calls the same builder.
 */
#include "persistence/TConsultaResumo.h"

#include "persistence/TServicoBancos.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Query.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

const QString kSqlCodigosResumo = QStringLiteral("SELECT * FROM BUSCA_CODIGOS_DEC");
// Position i names the column that fills `Totais[i]` of a source, so this order must stay that of
// `Fonte`: a swap would still compile and put amounts under the wrong total.
const char* const kTotais[10] = {"TOT_BENEF",       "TOT_REND",      "TOT_DED",         "TOT_IRRF",
                                 "TOT_ANO_ATU",     "TOT_ANO_ANT",   "TOT_REND_SUBJUD", "TOT_DED_SUBJUD",
                                 "TOT_IRRF_SUBJUD", "TOT_DEP_SUBJUD"};

void falhou(const std::exception& e) {
    uiHooks().showMessage(QStringLiteral("Não foi possível ler os totais da declaração: %1\n"
                                         "Feche e abra a declaração e tente novamente.")
                              .arg(QString::fromUtf8(e.what())),
                          QStringLiteral("Erro"), UiHooks::IconError);
}

} // namespace

QString TConsultaResumo::SqlFontes(bool fundos, bool justica) {
    QString sql = QStringLiteral("select * from BUSCA_RESUMOS\n");
    // With `fundos` each row of type 0 passes; without it FONTE_DK = 1 narrows that type to the
    // declarant.
    sql += fundos ? QStringLiteral("where IN_TIPO = 0")
                  : QStringLiteral("where ((IN_TIPO = 0) and (FONTE_DK = 1))");
    // The alternative stands outside the FONTE_DK test, so processes are not narrowed by it: flags
    // false and true give ((IN_TIPO = 0) and (FONTE_DK = 1)) or IN_TIPO = 1.
    if (justica)
        sql += QStringLiteral("\nor IN_TIPO = 1");
    return sql;
}

bool TConsultaResumo::Codigos(QList<Codigo>& linhas) {
    linhas.clear();
    const auto unidade = TServicoBancos::EmUso().UnidadeDeclaracao();
    if (!unidade)
        return false;
    try {
        TUnidadeTrabalho& trabalho = *unidade;
        auto q = trabalho.Consulta(kSqlCodigosResumo);
        q->open();
        for (; !q->eof(); q->next())
            linhas.append({q->field(QStringLiteral("COD_RETENCAO")).asTrimmed(),
                           q->field(QStringLiteral("RESUMO")).asTrimmed()});
        q->close();
        trabalho.Confirma();
        return true;
    } catch (const std::exception& e) {
        falhou(e);
        return false;
    }
}

bool TConsultaResumo::Fontes(bool fundos, bool justica, QList<Fonte>& linhas) {
    linhas.clear();
    const auto unidade = TServicoBancos::EmUso().UnidadeDeclaracao();
    if (!unidade)
        return false;
    try {
        TUnidadeTrabalho& trabalho = *unidade;
        auto q = trabalho.Consulta(SqlFontes(fundos, justica));
        q->open();
        // Rows are appended as they are read, so after a failure halfway the list keeps those
        // already copied; callers must go by the result.
        for (; !q->eof(); q->next()) {
            Fonte f;
            f.InPfPj = q->field(QStringLiteral("IN_PF_PJ")).asTrimmed();
            f.NrPfPj = q->field(QStringLiteral("NR_PF_PJ")).asTrimmed();
            f.InTipo = int(q->field(QStringLiteral("IN_TIPO")).asInt());
            f.FonteDk = int(q->field(QStringLiteral("FONTE_DK")).asInt());
            f.NmNmEmpr = q->field(QStringLiteral("NM_NM_EMPR")).asTrimmed();
            for (int i = 0; i < 10; ++i)
                f.Totais[size_t(i)] = q->field(QString::fromLatin1(kTotais[i])).asMoney();
            linhas.append(f);
        }
        q->close();
        trabalho.Confirma();
        return true;
    } catch (const std::exception& e) {
        falhou(e);
        return false;
    }
}

InstrucoesSql TConsultaResumo::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    // The four flag pairs cover each text `SqlFontes` can build.
    return {{QStringLiteral("TFrResumo.IBQryCodDec"), D, kSqlCodigosResumo},
            {QStringLiteral("TFrResumo.Discriminado(fundos e processos)"), D, SqlFontes(true, true)},
            {QStringLiteral("TFrResumo.Discriminado(fundos)"), D, SqlFontes(true, false)},
            {QStringLiteral("TFrResumo.Discriminado(declarante e processos)"), D, SqlFontes(false, true)},
            {QStringLiteral("TFrResumo.Discriminado(declarante)"), D, SqlFontes(false, false)}};
}

} // namespace zorv
