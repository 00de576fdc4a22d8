/*
 * Reads the catalogue's list of persons into rows of trimmed text, inside one unit of work that is
 * confirmed once the query has been closed. The reading and the list of statements use the same
 * constant, so the text listed is the text run.
 */
#include "persistence/TConsultaResponsaveis.h"

#include "persistence/TServicoBancos.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {
const QString kSqlResponsaveis = QStringLiteral("select * from RESPONSAVEIS\norder by nr_pf");
} // namespace

bool TConsultaResponsaveis::Le(QList<Linha>& linhas) {
    linhas.clear();
    TServicoBancos& bancos = TServicoBancos::EmUso();
    const auto trabalho = bancos.UnidadeCatalogo();
    auto q = trabalho->Consulta(kSqlResponsaveis, false);
    if (!bancos.TentaAbrirConsulta(*q))
        return false;
    // An empty table skips the loop and still returns true; only the result tells it from a failed
    // opening.
    for (bool ok = q->first(); ok && !q->eof(); ok = q->next()) {
        auto texto = [&q](const char* campo) { return q->field(QString::fromLatin1(campo)).asTrimmed(); };
        linhas.append({texto("NR_PF"), texto("NM_RESP"), texto("ED_DDD"), texto("ED_TELEFONE"),
                       texto("ED_RAMAL"), texto("ED_FAX"), texto("ED_EMAIL")});
    }
    q->close();
    trabalho->Confirma();
    return true;
}

InstrucoesSql TConsultaResponsaveis::Instrucoes() {
    return {
        {QStringLiteral("TFrInformacoesZorv.Responsaveis"), InstrucaoSql::Banco::Catalogo, kSqlResponsaveis}};
}

} // namespace zorv
