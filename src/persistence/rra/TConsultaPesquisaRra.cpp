/*
 * Searches the RRA items of the open declaration by beneficiary, process and lawyer. Control goes
 * in two steps: the criteria are first turned into a statement with its bound values, then that
 * pair is run and each row becomes a line with formatted numbers. Building needs no database,
 * which also lets the list of statements be made from sample criteria by the same code. What the
 * user types goes only into bound values, while column names and fixed conditions form the text.
 */
#include "persistence/rra/TConsultaPesquisaRra.h"

#include <QSet>

#include "model/CodecNi.h"
#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TNiContribuinte.h"
#include "persistence/TColecao.h"
#include "persistence/TConsultaPesquisaBeneficiario.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// Executa reads these columns by position, and two of them share a name, so a change in the order
// must be made there too. The left joins keep items whose beneficiary or lawyer is not in the
// beneficiaries' table.
const QString kSelecao = QStringLiteral(
    "select rra.RRA_ITEM_ID, rra.IN_PF_PJ, rra.NR_PF_PJ, ben.nm_nm_empr, rra.IN_PF_PJ_ADVOGADO,\n"
    "rra.NR_ADVOGADO, ben1.nm_nm_empr, rra.RRA_PROCESSO from rra_item rra\n"
    "left join beneficiarios ben on rra.nr_pf_pj = ben.nr_pf_pj\n"
    "left join beneficiarios ben1 on rra.NR_ADVOGADO = ben1.nr_pf_pj\n");
const QString kOrdem = QStringLiteral("\norder by rra.RRA_ITEM_ID");

// A checked complete number's base; raises the number's own error.
QString baseCompleta(const QString& texto) {
    TContribuinte ni(TNiContribuinte::CreateAutomatico);
    ni.AtribuiNi(texto);
    return ni.GetNiBase();
}

// The column holds the base without check digits, so these are added first and the mask is put on
// the complete number.
QString mascarado(const QString& base) {
    return codecni::Mascara(codecni::ComDigitos(base));
}

} // namespace

// Brings a typed number to the form of the column, which holds bases: a prefix longer than the
// base would match nothing. With 14 characters 11222333000181 is cut to its CNPJ base, with 11
// characters 52998224725 to its CPF base; nine or fewer stay as typed. The trim comes before the
// length tests, so outer spaces do not count. Nothing is checked here, as a prefix has no check
// digits to verify.
QString TConsultaPesquisaRra::LimpaNiPesquisa(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char('-')).remove(QLatin1Char('.')).remove(QLatin1Char('/'));
    t = t.trimmed();
    if (t.size() > 12)
        t = codecni::BaseCnpj(t);
    else if (t.size() > 9)
        t = codecni::BaseCpf(t);
    return t;
}

// The kind condition is always there, so every later one can simply begin with "and". Any mode
// other than 1 searches kind 1. Empty criteria add nothing, and with none filled the statement
// lists the whole kind.
TConsultaRraMontada TConsultaPesquisaRra::Monta(const TCriteriosPesquisaRra& c) {
    TConsultaRraMontada r;
    r.sql = kSelecao + (c.modo == 1 ? QStringLiteral("where rra.in_tipo_rra = 2")
                                    : QStringLiteral("where rra.in_tipo_rra = 1"));
    // Text and bound value are added together, so they cannot get out of step. An empty parameter
    // name marks a fixed condition with nothing to bind.
    auto condicao = [&](const QString& texto, const QString& parametro, const QString& valor) {
        r.sql += QStringLiteral(" and ") + texto;
        if (!parametro.isEmpty())
            r.parametros.emplace_back(parametro, valor);
    };
    // Both sides are put in upper case, so the search ignores case. Any rule other than 0 and 2
    // means beginning with the text.
    auto nome = [&](const QString& coluna, const QString& parametro, const QString& texto, int regra) {
        const QString n = texto.toUpper();
        switch (regra) {
        case 0:
            condicao(QStringLiteral("UPPER(%1) = CAST(:%2 AS VARCHAR(150))").arg(coluna, parametro),
                     parametro, n);
            break;
        case 2:
            // The typed text is escaped before the wildcards are put around it, so a typed "%" is
            // searched as a plain character. Escaping and the two wildcards lengthen the value,
            // hence the wider cast.
            condicao(
                QStringLiteral("UPPER(%1) LIKE CAST(:%2 AS VARCHAR(302)) ESCAPE '\\'").arg(coluna, parametro),
                parametro,
                QLatin1Char('%') + TConsultaPesquisaBeneficiario::EscapaLike(n) + QLatin1Char('%'));
            break;
        default:
            condicao(
                QStringLiteral("UPPER(%1) STARTING WITH CAST(:%2 AS VARCHAR(150))").arg(coluna, parametro),
                parametro, n);
            break;
        }
    };

    if (!c.cpf.trimmed().isEmpty()) {
        // Only the prefix rule accepts a partial number. The other path checks the number, and an
        // invalid one leaves Monta by exception, without a statement.
        if (c.regraCpf == 1)
            condicao(QStringLiteral("rra.NR_PF_PJ STARTING WITH CAST(:NR_PF_PJ AS VARCHAR(12))"),
                     QStringLiteral("NR_PF_PJ"), LimpaNiPesquisa(c.cpf));
        else
            condicao(QStringLiteral("rra.NR_PF_PJ = CAST(:NR_PF_PJ AS VARCHAR(12))"),
                     QStringLiteral("NR_PF_PJ"), baseCompleta(c.cpf));
    }
    if (!c.nome.isEmpty())
        nome(QStringLiteral("ben.nm_nm_empr"), QStringLiteral("NOME"), c.nome, c.regraNome);
    if (!c.processo.isEmpty())
        condicao(QStringLiteral("rra.RRA_PROCESSO = CAST(:RRA_PROCESSO AS VARCHAR(20))"),
                 QStringLiteral("RRA_PROCESSO"), c.processo);
    // Rules 3 and 4 select by the lawyer's type alone, so a number left in the criteria is
    // ignored.
    const bool soTipo = c.regraNiAdvogado == 3 || c.regraNiAdvogado == 4;
    if (!c.niAdvogado.trimmed().isEmpty() && !soTipo) {
        if (c.regraNiAdvogado == 0) {
            condicao(QStringLiteral("rra.NR_ADVOGADO = CAST(:NR_ADVOGADO AS VARCHAR(12))"),
                     QStringLiteral("NR_ADVOGADO"), baseCompleta(c.niAdvogado));
        } else {
            condicao(QStringLiteral("rra.NR_ADVOGADO STARTING WITH CAST(:NR_ADVOGADO AS VARCHAR(12))"),
                     QStringLiteral("NR_ADVOGADO"), LimpaNiPesquisa(c.niAdvogado));
            // A short prefix such as "1" can begin both a CPF and a CNPJ, so the type is required
            // as well. A complete number needs no such condition.
            condicao(c.regraNiAdvogado == 1 ? QStringLiteral("rra.IN_PF_PJ_ADVOGADO = 1")
                                            : QStringLiteral("rra.IN_PF_PJ_ADVOGADO = 2"),
                     QString(), QString());
        }
    }
    // Stands outside the test for a typed number, because these two rules apply with the field
    // empty.
    if (c.regraNiAdvogado == 3)
        condicao(QStringLiteral("rra.IN_PF_PJ_ADVOGADO = 1"), QString(), QString());
    else if (c.regraNiAdvogado == 4)
        condicao(QStringLiteral("rra.IN_PF_PJ_ADVOGADO = 2"), QString(), QString());
    if (!c.nomeAdvogado.isEmpty())
        nome(QStringLiteral("ben1.nm_nm_empr"), QStringLiteral("NOME_ADVOGADO"), c.nomeAdvogado,
             c.regraNomeAdvogado);
    // Must come last: a condition added after the order by would make the statement invalid.
    r.sql += kOrdem;
    return r;
}

bool TConsultaPesquisaRra::Executa(const TConsultaRraMontada& consulta,
                                   std::vector<TLinhaPesquisaRra>& linhas) {
    // Cleared before running, so a failed search does not leave the lines of an earlier one.
    linhas.clear();
    return TConsultaPesquisaBeneficiario::PercorreNaDeclaracao(
        consulta.sql, consulta.parametros,
        QStringLiteral("Não foi possível pesquisar: nenhuma declaração está aberta. Abra a "
                       "declaração e repita a pesquisa."),
        [&linhas](fb::Query& q) {
            // The indexes follow the select list, not the order of the struct's fields: the
            // process is the last column.
            TLinhaPesquisaRra l;
            l.id = qint32(q.field(0).asInt());
            l.inPfPj = q.field(1).asTrimmed();
            l.cpf = mascarado(q.field(2).asTrimmed());
            l.nome = q.field(3).asTrimmed();
            l.inPfPjAdvogado = q.field(4).asTrimmed();
            l.niAdvogado = mascarado(q.field(5).asTrimmed());
            l.nomeAdvogado = q.field(6).asTrimmed();
            l.processo = q.field(7).asTrimmed();
            linhas.push_back(std::move(l));
        });
}

// Builds the texts through Monta itself, so the list follows any change made there. For each of
// the two modes there is one empty search, three with all fields filled and two by lawyer type:
// twelve different texts.
InstrucoesSql TConsultaPesquisaRra::Instrucoes() {
    InstrucoesSql r;
    QSet<QString> vistos;
    auto lista = [&](const TCriteriosPesquisaRra& c, const QString& nome) {
        const QString sql = Monta(c).sql;
        // Equal texts are listed once, under the name of the first criteria that gave them.
        if (vistos.contains(sql))
            return;
        vistos.insert(sql);
        r.push_back({QStringLiteral("TfrmPesquisarRra.ExecutaConsulta(%1, modo %2)").arg(nome).arg(c.modo),
                     InstrucaoSql::Banco::Declaracao, sql});
    };
    for (int modo = 0; modo <= 1; ++modo) {
        TCriteriosPesquisaRra vazia;
        vazia.modo = modo;
        lista(vazia, QStringLiteral("vazia"));
        for (int regra = 0; regra <= 2; ++regra) {
            TCriteriosPesquisaRra c;
            c.modo = modo;
            // Rule 0 goes through the number check, so it needs a complete number with right check
            // digits; "123" would raise an error and stop the listing. The prefix rules take any
            // digits. The values do not show in the text, only which fields are filled and their
            // rules.
            c.cpf = regra == 0 ? QStringLiteral("52998224725") : QStringLiteral("123");
            // The CPF has just two rules, so the loop's rules 1 and 2 both use the prefix here.
            c.regraCpf = regra == 0 ? 0 : 1;
            c.nome = QStringLiteral("A");
            c.regraNome = regra;
            c.processo = QStringLiteral("1");
            c.niAdvogado = regra == 0 ? QStringLiteral("11222333000181") : QStringLiteral("1");
            c.regraNiAdvogado = regra;
            c.nomeAdvogado = QStringLiteral("B");
            c.regraNomeAdvogado = regra;
            lista(c, QStringLiteral("regra %1").arg(regra));
        }
        for (int regra = 3; regra <= 4; ++regra) {
            TCriteriosPesquisaRra c;
            c.modo = modo;
            c.regraNiAdvogado = regra;
            lista(c, QStringLiteral("advogado %1").arg(regra));
        }
    }
    return r;
}

} // namespace zorv
