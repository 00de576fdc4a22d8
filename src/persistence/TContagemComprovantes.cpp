/*
 * Adds the beneficiary total of the summaries to the two RRA counts, reading both within one unit
 * of work.
 */
#include "persistence/TContagemComprovantes.h"

#include "persistence/TServicoBancos.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {
const QString kSqlComprovantes = QStringLiteral("select sum(tot_benef) as total from resumos");
const QString kSqlComprovantesRra = QStringLiteral("select rt.rradec, rt.rrajus from rra_item_total rt");
} // namespace

qint64 TContagemComprovantes::Conta() {
    const auto unidade = TServicoBancos::EmUso().UnidadeDeclaracao(TUnidadeTrabalho::Instantaneo());
    if (!unidade)
        return 0;
    TUnidadeTrabalho& trabalho = *unidade;
    auto consulta = trabalho.Consulta(kSqlComprovantes, false);
    consulta->open();
    qint64 total = consulta->eof() ? 0 : consulta->field(QStringLiteral("total")).asInt();
    consulta->close();
    // The same query object serves both statements, so the first cursor is closed before the text
    // changes.
    consulta->setSql(kSqlComprovantesRra);
    consulta->open();
    // Only the first row counts, and no row adds nothing: a total of 10 with 2 and 1 here gives
    // 13.
    if (!consulta->eof())
        total += consulta->field(QStringLiteral("rradec")).asInt() +
                 consulta->field(QStringLiteral("rrajus")).asInt();
    consulta->close();
    // Reached only when both reads succeeded; an exception leaves before it.
    trabalho.Confirma();
    return total;
}

InstrucoesSql TContagemComprovantes::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TFrDeclaracao.QryDeclaracao(beneficiarios)"), D, kSqlComprovantes},
            {QStringLiteral("TFrDeclaracao.QryDeclaracao(rra)"), D, kSqlComprovantesRra}};
}

} // namespace zorv
