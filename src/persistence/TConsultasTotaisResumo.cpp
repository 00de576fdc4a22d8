/*
 * Builds the statements that recompute a declaration's totals and pairs each result column with
 * the member of `TResumo::Totais` it fills. The long sums are generated from column prefixes, so a
 * whole group of months is added or dropped in one place. Nothing is run here: a caller takes the
 * table from `Consultas`, reads each field by its name and stores it through the member pointer.
 * For that, each field name has to match an alias in its own statement.
 */
#include "persistence/TConsultasTotaisResumo.h"
#include "model/Util.h"

#include <QStringList>

namespace zorv {

namespace {

// Column lists: prefix + JAN .. DEZ (+ 13).
QStringList colunas(const QString& prefixo, bool comDecimoTerceiro = true) {
    // `VL_COPA_` without the thirteenth gives 12 names, `VL_COPA_JAN` to `VL_COPA_DEZ`; with it a
    // prefix gives 13.
    QStringList lista;
    for (const QString& mes : MesesColunas(comDecimoTerceiro))
        lista << prefixo + mes;
    return lista;
}

// A NULL-safe sum of columns over every row: an empty table or a NULL column counts as 0.
QString somaColunas(const QStringList& lista) {
    // Each column gets its own SUM and COALESCE, because one null operand makes a whole SQL
    // addition null. With rows (10, null) and (null, null) the result is 10 + 0 = 10, whereas
    // SUM(A + B) would be null.
    QStringList partes;
    for (const QString& coluna : lista)
        partes << QStringLiteral("COALESCE(SUM(%1), 0)").arg(coluna);
    return partes.join(QStringLiteral(" + "));
}

// Four prefixes of 13 columns make 52 terms. Both ZORV_ITENS and JUDICIAIS are summed with this
// list, so a prefix added here must exist in both tables.
QStringList deducoesItemizadas() {
    return colunas(QStringLiteral("VL_DEDUCAO_PO_")) + colunas(QStringLiteral("VL_DEDUCAO_PP_")) +
           colunas(QStringLiteral("VL_DEDUCAO_DP_")) + colunas(QStringLiteral("VL_DEDUCAO_PA_"));
}

std::array<TConsultasTotaisResumo::Consulta, TConsultasTotaisResumo::QuantidadeConsultas> montaConsultas() {
    using T = TResumo::Totais;
    // The member pointer lets one loop store any field without a choice by name; false marks an
    // amount with four decimals.
    const auto valor = [](const char* nome, qint64 T::*destino) {
        return TConsultasTotaisResumo::Campo{QString::fromLatin1(nome), destino, false};
    };
    // True marks an integer, so that a reader can keep it off the scale of the amounts: 3
    // operators must arrive as 3, not as 30000.
    const auto contagem = [](const char* nome, qint64 T::*destino) {
        return TConsultasTotaisResumo::Campo{QString::fromLatin1(nome), destino, true};
    };

    std::array<TConsultasTotaisResumo::Consulta, TConsultasTotaisResumo::QuantidadeConsultas> consultas;
    // The arguments must follow the order of %1 to %4; exchanging two would yield a valid
    // statement with totals under each other's alias.
    consultas[0] = {QStringLiteral("SELECT %1 AS TOTALRENDIMENTO, %2 AS TOTALDEDUCAO, %3 AS TOTALRETIDO, "
                                   "%4 AS TOTALMOLESTIA FROM ZORV_ITENS")
                        .arg(somaColunas(colunas(QStringLiteral("VL_RENDIME_"))),
                             somaColunas(deducoesItemizadas()),
                             somaColunas(colunas(QStringLiteral("VL_RETIDO_"))),
                             somaColunas(colunas(QStringLiteral("VL_MOLESTIA_")))),
                    {valor("TOTALRENDIMENTO", &T::TotalRendimento), valor("TOTALDEDUCAO", &T::TotalDeducao),
                     valor("TOTALRETIDO", &T::TotalRetido), valor("TOTALMOLESTIA", &T::TotalMolestia)}};

    // All the exempt income goes into one total: five prefixes of 13 columns, `VL_COPA_` with 12
    // because no thirteenth is asked of it, and three yearly columns, 65 + 12 + 3 = 80 terms.
    const QStringList isentos =
        colunas(QStringLiteral("VL_RIP65_")) + colunas(QStringLiteral("VL_DAC_")) +
        colunas(QStringLiteral("VL_PDV_")) + colunas(QStringLiteral("VL_AP_")) +
        colunas(QStringLiteral("VL_BOLSA_")) + colunas(QStringLiteral("VL_COPA_"), false) +
        QStringList{QStringLiteral("VL_ANUAL_OUTRO"), QStringLiteral("VL_ANUAL_LUCDIV"),
                    QStringLiteral("VL_ANUAL_TITSOC")};
    consultas[1] = {QStringLiteral("SELECT %1 AS TOTALISENTOS FROM ISENTOS").arg(somaColunas(isentos)),
                    {valor("TOTALISENTOS", &T::TotalIsentos)}};

    // TOTALDEDUCAO and TOTALRETIDO repeat aliases of the first query but fill the judicial
    // members; an alias needs to be unique only within its own statement.
    consultas[2] = {
        QStringLiteral("SELECT %1 AS TOTALRENDIME, %2 AS TOTALDEDUCAO, %3 AS TOTALRETIDO, "
                       "%4 AS TOTALDEPOSITO, %5 AS TOTALANOATUAL, %6 AS TOTALANOANTERIOR "
                       "FROM JUDICIAIS")
            .arg(somaColunas(colunas(QStringLiteral("VL_RENDIME_"))), somaColunas(deducoesItemizadas()),
                 somaColunas(colunas(QStringLiteral("VL_RETIDO_"))),
                 somaColunas(colunas(QStringLiteral("VL_DEPOSITO_"))),
                 somaColunas(colunas(QStringLiteral("VL_ANOATUAL_"))),
                 somaColunas(colunas(QStringLiteral("VL_ANOANTERIOR_")))),
        {valor("TOTALRENDIME", &T::TotalRendimeJudicial), valor("TOTALDEDUCAO", &T::TotalDeducaoJudicial),
         valor("TOTALRETIDO", &T::TotalRetidoJudicial), valor("TOTALDEPOSITO", &T::TotalDeposito),
         valor("TOTALANOATUAL", &T::TotalAnoAtual), valor("TOTALANOANTERIOR", &T::TotalAnoAnterior)}};

    // SUM over an empty table is null, so COALESCE makes a declaration without payments abroad
    // read as 0.
    consultas[3] = {
        QStringLiteral("SELECT COALESCE(SUM(TVRE_VL_RENDIMENTO_PAGO), 0) AS TOTALREMESSA, "
                       "COALESCE(SUM(TVRE_VL_IRRF), 0) AS TOTALRETIDOREMESSA FROM TB_VALOR_REMESSA"),
        {valor("TOTALREMESSA", &T::TotalRemessa), valor("TOTALRETIDOREMESSA", &T::TotalRetidoRemessa)}};

    // SQL folds an unquoted alias to upper case, hence the field QTDE for `qtde`; COUNT gives 0 on
    // an empty table and needs no COALESCE.
    consultas[4] = {QStringLiteral("SELECT COUNT(tpo_id) AS qtde FROM tb_ps_operadora"),
                    {contagem("QTDE", &T::QuantidadeOperadoras)}};
    consultas[5] = {QStringLiteral("SELECT COUNT(tpt_id) AS qtde FROM tb_ps_titular"),
                    {contagem("QTDE", &T::QuantidadeTitulares)}};
    consultas[6] = {QStringLiteral("SELECT COUNT(tpd_id) AS qtde FROM tb_ps_dependente"),
                    {contagem("QTDE", &T::QuantidadeDependentes)}};
    // Dependents and holders are summed apart under the same alias, each into its own member.
    consultas[7] = {QStringLiteral("SELECT COALESCE(SUM(tpd_vl_pago), 0) AS Valor FROM tb_ps_dependente"),
                    {valor("VALOR", &T::ValorPagoDependentes)}};
    consultas[8] = {QStringLiteral("SELECT COALESCE(SUM(tpt_vl_pago), 0) AS Valor FROM tb_ps_titular"),
                    {valor("VALOR", &T::ValorPagoTitulares)}};
    return consultas;
}

} // namespace

const std::array<TConsultasTotaisResumo::Consulta, TConsultasTotaisResumo::QuantidadeConsultas>&
TConsultasTotaisResumo::Consultas() {
    // Built on the first call and kept until the program ends, so the returned reference and
    // pointers into the table stay valid.
    static const std::array<Consulta, QuantidadeConsultas> consultas = montaConsultas();
    return consultas;
}

InstrucoesSql TConsultasTotaisResumo::Instrucoes() {
    InstrucoesSql lista;
    // The number in the name is the position in the array, from 0 to 8, so reordering the queries
    // renames their statements.
    int n = 0;
    for (const Consulta& c : Consultas())
        lista.push_back(
            {QStringLiteral("TResumo.CalculaTotais[%1]").arg(n++), InstrucaoSql::Banco::Declaracao, c.Sql});
    return lista;
}

} // namespace zorv
