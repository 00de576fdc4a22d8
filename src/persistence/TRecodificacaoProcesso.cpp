/*
 * Changes the code of all items of one process and the process's court together. It first looks
 * for items that would become equal under the new code, then collects the keys, updates item by
 * item and last the process row, and commits once at the end. Failures come back in the result as
 * text instead of being thrown on, as long as they derive from std::exception.
 */
#include "persistence/TRecodificacaoProcesso.h"

#include <QList>

#include "model/CodecNi.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {
// The current code is left out of the grouping on purpose: two items that agree in everything else
// and differ only by code, say 0001 and 0002, would become the same once both take the new one.
const QString kSqlRepetidos =
    QStringLiteral("select E_IN_PF_PJ, E_NR_PF_PJ from ZORV_ITENS where E_FONTE_DK = :FONTE_DK\n"
                   "group by E_IN_PF_PJ, E_NR_PF_PJ, E_PROCESSO, E_VARA, E_MUNICIPIO having count(*) > 1");
const QString kSqlItens =
    QStringLiteral("select ZORV_ITEM_DK from ZORV_ITENS where E_FONTE_DK = :FONTE_DK order by ZORV_ITEM_DK");
const QString kSqlCodigo =
    QStringLiteral("update ZORV_ITENS set TRIB_TRIBU = :TRIB_TRIBU where ZORV_ITEM_DK = :ZORV_ITEM_DK");
const QString kSqlJustica =
    QStringLiteral("update FONTES set TIPO_PROCESSO = :TIPO_PROCESSO where FONTE_DK = :FONTE_DK");
} // namespace

TRecodificacaoProcesso::Resultado
TRecodificacaoProcesso::Executa(int fonteDk, const QString& codigo, const QString& justica,
                                const std::function<void(int)>& antesDoItem) {
    Resultado r;
    const auto unidade = TServicoBancos::EmUso().UnidadeDeclaracao();
    if (!unidade) {
        r.Texto = QStringLiteral("a declaração não está aberta");
        return r;
    }
    try {
        TUnidadeTrabalho& trabalho = *unidade;
        {
            auto repetidos = trabalho.Consulta(kSqlRepetidos);
            repetidos->param(QStringLiteral("FONTE_DK")).setInt(fonteDk);
            repetidos->open();
            if (!repetidos->eof()) {
                // Only the first repeated group is reported. The text joins the masked number and
                // the new code with a semicolon, the two arguments of the message, and nothing has
                // been written yet.
                const QString tipo = repetidos->field(QStringLiteral("E_IN_PF_PJ")).asTrimmed();
                const QString base = repetidos->field(QStringLiteral("E_NR_PF_PJ")).asTrimmed();
                r.Mensagem = Msg::AlteracaoComValorNoCodigo;
                r.Texto = codecni::Mascara(codecni::ComDigitos(base, tipo.toInt())) + u';' + codigo;
                return r;
            }
        }
        // The keys are read to the end and the query is gone before the first update, so no update
        // runs under an open reading of the same table.
        QList<qint64> chaves;
        {
            auto itens = trabalho.Consulta(kSqlItens);
            itens->param(QStringLiteral("FONTE_DK")).setInt(fonteDk);
            itens->open();
            for (; !itens->eof(); itens->next())
                chaves.append(itens->field(QStringLiteral("ZORV_ITEM_DK")).asInt());
        }
        auto grava = trabalho.Consulta(kSqlCodigo);
        for (int i = 0; i < chaves.size(); ++i) {
            // An exception thrown here leaves the loop before Confirma, so the items already
            // updated are not committed.
            if (antesDoItem)
                antesDoItem(i + 1);
            grava->param(QStringLiteral("TRIB_TRIBU")).setString(codigo);
            grava->param(QStringLiteral("ZORV_ITEM_DK")).setInt(chaves[i]);
            grava->execute();
        }
        auto tipo = trabalho.Consulta(kSqlJustica);
        tipo->param(QStringLiteral("TIPO_PROCESSO")).setString(justica);
        tipo->param(QStringLiteral("FONTE_DK")).setInt(fonteDk);
        tipo->execute();
        trabalho.Confirma();
        // Set only after the commit; a failure in any earlier step leaves Ok false and Itens at
        // zero.
        r.Ok = true;
        r.Itens = int(chaves.size());
    } catch (const std::exception& e) {
        r.Mensagem = Msg::SemErro;
        r.Texto = QString::fromUtf8(e.what());
    }
    return r;
}

InstrucoesSql TRecodificacaoProcesso::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    // Lists the same constants Executa runs, so the list cannot drift from the statements in use.
    return {{QStringLiteral("TrocaCodigoProcesso(repetidos)"), D, kSqlRepetidos},
            {QStringLiteral("TrocaCodigoProcesso(itens)"), D, kSqlItens},
            {QStringLiteral("TrocaCodigoProcesso(codigo)"), D, kSqlCodigo},
            {QStringLiteral("TrocaCodigoProcesso(justica)"), D, kSqlJustica}};
}

} // namespace zorv
