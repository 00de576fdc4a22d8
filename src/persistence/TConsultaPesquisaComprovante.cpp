/*
 * Builds and runs the search for income-statement beneficiaries by number and name. Monta starts
 * from a fixed select and appends one condition per criterion given, keeping each typed value in a
 * parameter list beside the SQL. Executa hands that text and list to
 * TConsultaPesquisaBeneficiario::PercorreNaDeclaracao, which runs it on the open declaration, and
 * turns the rows into TLinhaPesquisaComprovante. Instrucoes calls Monta with sample criteria to
 * list the distinct statement texts it can produce.
 */
#include "persistence/TConsultaPesquisaComprovante.h"

#include <QSet>
#include <QStringList>

#include "model/CodecNi.h"
#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TNiContribuinte.h"
#include "model/Util.h"
#include "persistence/TColecao.h"
#include "persistence/TConsultaPesquisaBeneficiario.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// The walk's list from the first person on, with the folded name beside it.
const QString kSelecao =
    QStringLiteral("Select distinct P.IN_PF_PJ, P.NR_PF_PJ, P.NM_NM_EMPR from "
                   "BUSCA_BENEFICIARIO_RRA_PROX('1', '000000000') P\n"
                   "left join BENEFICIARIOS B on B.IN_PF_PJ = P.IN_PF_PJ and B.NR_PF_PJ = P.NR_PF_PJ");
// The left join gives null for a person with no BENEFICIARIOS row; COALESCE turns that into empty
// text so the name conditions always compare a value.
const QString kNomeCv = QStringLiteral("COALESCE(B.NM_NM_EMPR_CV, '')");
// Sorts by kind, then by stored base. The numbers are positions in the select list, and the text
// must come after the last condition.
const QString kOrdemComprovante = QStringLiteral("\norder by 1, 2");

} // namespace

TConsultaComprovanteMontada TConsultaPesquisaComprovante::Monta(const TCriteriosPesquisaComprovante& c) {
    TConsultaComprovanteMontada r;
    r.sql = kSelecao;
    bool primeira = true;
    // The first condition opens the WHERE and later ones are joined with AND, so the branches
    // below can add theirs without knowing what came before. Text and bound value are added
    // together, which keeps the parameters in statement order.
    auto condicao = [&](const QString& texto, const QString& parametro, const QString& valor) {
        r.sql += (primeira ? QStringLiteral("\n    WHERE  ") : QStringLiteral("\n    AND  ")) + texto;
        primeira = false;
        r.parametros.emplace_back(parametro, valor);
    };
    const QString digitos = ExtraiDigitos(c.ni);
    switch (c.regraNi) {
    case 0:
        // A blank number adds no condition, so the search then depends on the name alone.
        // Otherwise the number is split into kind and base, the two columns the list is keyed by.
        if (!c.ni.trimmed().isEmpty()) {
            TContribuinte ni(TNiContribuinte::CreateAutomatico);
            ni.AtribuiNi(c.ni);
            condicao(QStringLiteral("P.IN_PF_PJ = CAST(:IN_PF_PJ AS CHAR(1))"), QStringLiteral("IN_PF_PJ"),
                     QString::number(ni.GetTipo()));
            condicao(QStringLiteral("P.NR_PF_PJ = CAST(:NR_PF_PJ AS VARCHAR(12))"),
                     QStringLiteral("NR_PF_PJ"), ni.GetNiBase());
        }
        break;
    case 1:
    case 2:
        condicao(QStringLiteral("P.IN_PF_PJ = CAST(:IN_PF_PJ AS CHAR(1))"), QStringLiteral("IN_PF_PJ"),
                 QString::number(c.regraNi));
        // Without digits only the kind condition remains, and rules 1 and 2 then select the same
        // people as rules 3 and 4.
        if (!digitos.isEmpty())
            condicao(QStringLiteral("P.NR_PF_PJ STARTING WITH CAST(:RAIZ AS VARCHAR(12))"),
                     QStringLiteral("RAIZ"), codecni::Base(digitos, c.regraNi));
        break;
    case 3:
    case 4:
        // Rules 3 and 4 map to the stored kinds: 3 - 2 = 1 for persons, 4 - 2 = 2 for companies.
        condicao(QStringLiteral("P.IN_PF_PJ = CAST(:IN_PF_PJ AS CHAR(1))"), QStringLiteral("IN_PF_PJ"),
                 QString::number(c.regraNi - 2));
        break;
    default:
        break;
    }

    if (!c.nome.isEmpty()) {
        // Built only for its check of the name; the comparison below uses the folded text, not
        // this object.
        if (c.regraNome == 0) {
            TContribuinte conferencia(TNiContribuinte::CreateAutomatico);
            conferencia.Nome.SetTexto(c.nome);
        }
        QString n = c.nome;
        MaiusculasSemAcento(n);
        // Cut to the length of the VARCHAR(150) casts below.
        n = n.left(150);
        QStringList palavras;
        SeparaPalavras(n, palavras, false);
        palavras.removeAll(QString());
        // Each word is escaped before its own "%" is added, so typed wildcards stay literal: "ANA
        // SILVA" gives "ANA%SILVA%". The longest case is one word of 150 characters, all escaped:
        // 300, plus a "%" at each end, is the 302 of the cast.
        QString padrao;
        for (const QString& w : palavras)
            padrao += TConsultaPesquisaBeneficiario::EscapaLike(w) + QLatin1Char('%');
        const QString like =
            kNomeCv + QStringLiteral(" LIKE CAST(:NOME_PALAVRAS AS VARCHAR(302)) ESCAPE '\\'");
        switch (c.regraNome) {
        case 0:
            condicao(kNomeCv + QStringLiteral(" = CAST(:NOME AS VARCHAR(150))"), QStringLiteral("NOME"), n);
            break;
        case 2:
            condicao(kNomeCv + QStringLiteral(" STARTING WITH CAST(:NOME_INICIO AS VARCHAR(150))"),
                     QStringLiteral("NOME_INICIO"), palavras.isEmpty() ? n : palavras.first());
            // A single word is already covered by STARTING WITH. With more, the pattern has no
            // leading "%", so it too is anchored at the beginning.
            if (palavras.size() > 1)
                condicao(like, QStringLiteral("NOME_PALAVRAS"), padrao);
            break;
        case 3:
            // The leading "%" lets the first word stand anywhere: "%ANA%SILVA%".
            condicao(like, QStringLiteral("NOME_PALAVRAS"), QLatin1Char('%') + padrao);
            break;
        default:
            condicao(kNomeCv + QStringLiteral(" STARTING WITH CAST(:NOME_INICIO AS VARCHAR(150))"),
                     QStringLiteral("NOME_INICIO"), n);
            break;
        }
    }
    r.sql += kOrdemComprovante;
    return r;
}

bool TConsultaPesquisaComprovante::Executa(const TConsultaComprovanteMontada& consulta,
                                           std::vector<TLinhaPesquisaComprovante>& linhas) {
    // Cleared first, so a failed search does not leave the rows of an earlier one.
    linhas.clear();
    return TConsultaPesquisaBeneficiario::PercorreNaDeclaracao(
        consulta.sql, consulta.parametros,
        QStringLiteral("Não foi possível pesquisar: nenhuma declaração está aberta. Abra a "
                       "declaração e repita a pesquisa."),
        [&linhas](fb::Query& q) {
            // Fields are read by position, in the column order of kSelecao.
            TLinhaPesquisaComprovante l;
            l.inPfPj = q.field(0).asTrimmed();
            l.nrPfPj = q.field(1).asTrimmed();
            l.nome = q.field(2).asTrimmed();
            l.cpfCnpj = codecni::Mascara(codecni::ComDigitos(l.nrPfPj));
            linhas.push_back(std::move(l));
        });
}

InstrucoesSql TConsultaPesquisaComprovante::Instrucoes() {
    InstrucoesSql r;
    QSet<QString> vistos;
    static const char* const numeros[] = {"", "52998224725", "123", "123", "", ""};
    static const char* const nomes[] = {"", "ANA SILVA", "ANA", "ANA SILVA", "ANA SILVA"};
    static const int regrasNome[] = {1, 0, 1, 2, 3};
    for (int rn = 0; rn <= 4; ++rn)
        for (int k = 0; k < 5; ++k) {
            TCriteriosPesquisaComprovante c;
            c.regraNi = rn;
            // Rule 0 takes entry 1 and any other rule entry rn + 1, so rules 1 and 2 get "123" and
            // rules 3 and 4 no number. Rule 0 needs a number that passes the check in Monta.
            c.ni = QString::fromLatin1(numeros[rn == 0 ? 1 : rn + 1]);
            c.nome = QString::fromLatin1(nomes[k]);
            c.regraNome = regrasNome[k];
            const QString sql = Monta(c).sql;
            // The kind is a bound value, so rules 1 and 2 give the same text, as do 3 and 4; only
            // the first of each is listed.
            if (vistos.contains(sql))
                continue;
            vistos.insert(sql);
            r.push_back({QStringLiteral("TFrmPesquisarComprovante.TbExecutarClick(numero %1, nome %2 '%3')")
                             .arg(rn)
                             .arg(c.regraNome)
                             .arg(c.nome),
                         InstrucaoSql::Banco::Declaracao, sql});
        }
    // No criteria at all: the one shape without a WHERE, which the loops above do not reach.
    TCriteriosPesquisaComprovante vazia;
    r.push_back({QStringLiteral("TFrmPesquisarComprovante.TbExecutarClick(vazia)"),
                 InstrucaoSql::Banco::Declaracao, Monta(vazia).sql});
    return r;
}

} // namespace zorv
