/*
 * Reads the catalogue's declarations into plain rows for the list dialogs. Le pairs each given
 * condition with its bound value, builds the statement from fixed fragments, and runs it once in a
 * unit of work that it commits after the last row. Preparation errors are left to the tolerant
 * open, so one place reports a failure. Instrucoes builds its texts through the same textoLista,
 * so they cannot drift from what Le runs.
 */
#include "persistence/TConsultaListaDeclaracoes.h"

#include <utility>

#include <QList>
#include <QStringList>

#include "model/TNiContribuinte.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

const QString kColunasLista =
    QStringLiteral("select ZORV_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, AN_RETENCA, DATA_GERA, "
                   "IN_RETIFIC, IN_ENCERRA, ARQUIVO, IN_STATUS from ZORVS");
const QString kOrdem = QStringLiteral(" order by IN_PF_PJ, NR_PF_PJ");
// The conditions, each present only when its value is given. The casts keep
// a longer typed text from overflowing the column's type.
const QString kCondicaoTipo = QStringLiteral("IN_PF_PJ = :IN_PF_PJ");
// Strict here and inclusive in the next one: a minimum of 2010 with a regular limit of 2015 keeps
// 2011 to 2015.
const QString kCondicaoAnoMinimo = QStringLiteral("AN_RETENCA > :ANO_MINIMO");
const QString kCondicaoAnoRegular = QStringLiteral("AN_RETENCA <= :ANO_REGULAR");
const QString kCondicaoNi = QStringLiteral("NR_PF_PJ STARTING WITH CAST(:NI AS VARCHAR(14))");
const QString kCondicaoNome = QStringLiteral("UPPER(NM_NM_EMPR) STARTING WITH CAST(:NOME AS VARCHAR(150))");
const QString kCondicaoAno = QStringLiteral("AN_RETENCA STARTING WITH CAST(:ANO AS VARCHAR(4))");

// The statement with the given conditions; only these fixed fragments reach the text.
QString textoLista(const QStringList& condicoes) {
    // With no conditions the "where" is left out too, since a bare one would not parse.
    QString sql = kColunasLista;
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" where ") + condicoes.join(QStringLiteral(" AND "));
    return sql + kOrdem;
}

} // namespace

bool TConsultaListaDeclaracoes::Le(const Condicoes& c, std::vector<TLinhaDeclaracao>& linhas) {
    TServicoBancos& bancos = TServicoBancos::EmUso();

    // Every value is bound.
    QStringList condicoes;
    QList<std::pair<QString, QString>> valores;
    auto condicao = [&](const QString& texto, const QString& nome, const QString& valor) {
        // An empty value adds neither text nor parameter, so the placeholders in the statement and
        // the entries of valores match one to one in the binding loop.
        if (valor.isEmpty())
            return;
        condicoes << texto;
        valores.append({nome, valor});
    };
    condicao(kCondicaoTipo, QStringLiteral("IN_PF_PJ"), c.TipoPessoa);
    condicao(kCondicaoAnoMinimo, QStringLiteral("ANO_MINIMO"), c.AnoAcimaDe);
    condicao(kCondicaoAnoRegular, QStringLiteral("ANO_REGULAR"), c.AnoAteRegular);
    condicao(kCondicaoNi, QStringLiteral("NI"), c.Ni);
    // The column side is upper-cased by the statement, the value is not: a lower-case name passed
    // here would match nothing.
    condicao(kCondicaoNome, QStringLiteral("NOME"), c.Nome);
    condicao(kCondicaoAno, QStringLiteral("ANO"), c.Ano);
    const QString sql = textoLista(condicoes);

    const auto transacao = bancos.UnidadeCatalogo();
    // Declared after the unit of work, so it is destroyed before the unit on each way out.
    fb::Query consulta = transacao->ConsultaLocal();
    consulta.setMode(fb::Query::Mode::Unidirectional);
    consulta.setSql(sql);
    try {
        transacao->Inicia();
        consulta.prepare();
        for (const auto& [nome, valor] : valores)
            consulta.param(nome).setString(valor);
    } catch (const std::exception&) {
        // The tolerant open below shows the failure.
    }
    if (!bancos.TentaAbrirConsulta(consulta))
        return false;
    // Cleared only once the query is open, which is what leaves the caller's rows alone when the
    // open fails.
    linhas.clear();
    for (; !consulta.eof(); consulta.next()) {
        TLinhaDeclaracao l;
        l.ZorvDk = consulta.field(QStringLiteral("ZORV_DK")).asInt();
        l.InPfPj = consulta.field(QStringLiteral("IN_PF_PJ")).asTrimmed();
        l.NrPfPj = consulta.field(QStringLiteral("NR_PF_PJ")).asTrimmed();
        l.Nome = consulta.field(QStringLiteral("NM_NM_EMPR")).asTrimmed();
        l.AnRetenca = consulta.field(QStringLiteral("AN_RETENCA")).asTrimmed();
        l.DataGera = consulta.field(QStringLiteral("DATA_GERA")).asDateTime();
        l.InRetific = consulta.field(QStringLiteral("IN_RETIFIC")).asTrimmed();
        l.InEncerra = consulta.field(QStringLiteral("IN_ENCERRA")).asTrimmed();
        l.Arquivo = consulta.field(QStringLiteral("ARQUIVO")).asTrimmed();
        const fb::Field status = consulta.field(QStringLiteral("IN_STATUS"));
        // A null status counts as 0.
        l.InStatus = status.isNull() ? 0 : int(status.asInt());
        // The check digits are computed and appended to a copy, which FormataNi then masks in
        // place; NrPfPj stays the bare number.
        l.CpfCnpj = l.NrPfPj + TNiContribuinte::CalculaDigitosNi(l.NrPfPj);
        TNiContribuinte::FormataNi(l.CpfCnpj);
        // Only 1 and 2 have an image. A status of 3 would give image 0 while InStatus still holds
        // 3.
        l.ImgSituacao = l.InStatus == 1 || l.InStatus == 2 ? l.InStatus : 0;
        linhas.push_back(std::move(l));
    }
    consulta.close();
    transacao->Confirma();
    return true;
}

InstrucoesSql TConsultaListaDeclaracoes::Instrucoes() {
    const auto C = InstrucaoSql::Banco::Catalogo;
    // The conditions are listed in the order in which Le adds them, so this is the text Le builds
    // when each value is given. Keep both in step when adding a condition.
    return {{QStringLiteral("TListaDeclaracoes.Le"), C, textoLista({})},
            {QStringLiteral("TListaDeclaracoes.Le(todas as condicoes)"), C,
             textoLista({kCondicaoTipo, kCondicaoAnoMinimo, kCondicaoAnoRegular, kCondicaoNi, kCondicaoNome,
                         kCondicaoAno})}};
}

} // namespace zorv
