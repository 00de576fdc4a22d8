/*
 * Searches the open declaration for beneficiaries and lists the revenue codes a search can filter
 * by. Monta reduces the criteria once to a set of conditions, and aplica writes them into each
 * branch of the statement under that branch's column names, collecting the values beside the text.
 * Executa runs the result through PercorreNaDeclaracao, which owns the unit of work and hands over
 * one row at a time. ListaCodigos takes a separate path, through the catalogue. Typed values are
 * bound and never enter the text, so Instrucoes can enumerate the statements by calling Monta with
 * sample criteria.
 */
#include "persistence/TConsultaPesquisaBeneficiario.h"

#include <QSet>
#include <QStringList>

#include "model/CodecNi.h"
#include "model/TErro.h"
#include "model/TNiContribuinte.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TUnidadeTrabalho.h"
#include "persistence/TColecaoCodigoRetencao.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// The fixed fragments of the statements; only these reach the text, every
// typed value travels as a parameter.
const QString kItens =
    QStringLiteral("Select E_FONTE_DK, D.ZORV_ITEM_DK, D.TRIB_TRIBU, B.IN_PF_PJ, B.NR_PF_PJ, B.NM_NM_EMPR, "
                   "B.NM_NM_EMPR_CV, C.NR_PF_PJ AS FONTE, C.IN_TIPO from BENEFICIARIOS B\n"
                   "  JOIN ZORV_ITENS D ON D.E_IN_PF_PJ = B.IN_PF_PJ AND D.E_NR_PF_PJ = B.NR_PF_PJ\n"
                   "  JOIN FONTES C ON E_FONTE_DK = C.FONTE_DK\n"
                   "Where 1=1");
// Second half of a union, so its nine columns must keep the number, order and compatible types of
// those in kItens. The result takes its column names from the first select, and Executa reads by
// those names. The closing "Where 1 = 1" lets aplica start each condition with AND, whether or not
// another came before it.
const QString kRra = QStringLiteral("union all\n"
                                    "Select 1 as E_FONTE_DK,\n"
                                    "rra.rra_item_id as ZORV_ITEM_DK,\n"
                                    "CAST('1889' as varchar(4)) as TRIB_TRIBU,\n"
                                    "rra.in_pf_pj as IN_PF_PJ,\n"
                                    "CAST(rra.nr_pf_pj as varchar(20)) as NR_PF_PJ,\n"
                                    "ben.nm_nm_empr as NM_NM_EMPR,\n"
                                    "ben.NM_NM_EMPR_CV as NM_NM_EMPR_CV,\n"
                                    "rra.rra_processo as FONTE,\n"
                                    "CAST(rra.in_tipo_rra as smallint) as IN_TIPO\n"
                                    "from rra_item rra\n"
                                    "join beneficiarios ben on rra.nr_pf_pj = ben.nr_pf_pj\n"
                                    "Where 1 = 1");
// The constants stand in for the source, item and code columns, so Executa can read these rows
// like the others. Being the same in each row, they also let "distinct" reduce the view to one row
// per kind, number and name.
const QString kVisao =
    QStringLiteral("Select distinct 1 as E_FONTE_DK, 1 as ZORV_ITEM_DK, '1' as TRIB_TRIBU,\n"
                   "IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, NM_NM_EMPR_CV, '1' AS FONTE, 1 as IN_TIPO\n"
                   "from V_SELECIONABENEFRRA\n"
                   "Where 1 = 1");
// The alias D exists only in kItens, so this fragment cannot follow kRra or kVisao.
const QString kCodigo = QStringLiteral("    AND  D.TRIB_TRIBU = :CODIGO");
// Funds and the declarant share IN_TIPO 0 and are told apart by the key: 1 is the declarant's own
// annex, above 1 are the funds.
const QString kFundos = QStringLiteral("    AND (C.IN_TIPO = 0)\n    AND (C.FONTE_DK > 1)");
const QString kProcessos = QStringLiteral("    AND (C.IN_TIPO = 1)");
const QString kDeclarante = QStringLiteral("    AND (C.IN_TIPO = 0)\n    AND (C.FONTE_DK = 1)");

// The widths the bound texts are cast to: a base, the name column, and a
// pattern of escaped words (each character doubled at most, plus the "%").
constexpr int kLarguraNi = 12;
constexpr int kLarguraNome = 150;
// Worst case: one word of 150 characters that all need escaping gives 300, and the "%" before and
// after it makes 302.
constexpr int kLarguraPadrao = 2 * kLarguraNome + 2;

// The columns one branch of the statement compares, and its parameters' prefix.
struct Ramo {
    QString tipo;
    QString numero;
    QString nome;
    // Keeps the parameter names of the two halves of a union apart: the items branch binds NI, the
    // RRA branch BEN_NI.
    QString prefixo;
};

// The number is compared on the item's columns, the name on the beneficiary's; the join makes the
// kind and number of both tables equal.
const Ramo kRamoItens{QStringLiteral("D.E_IN_PF_PJ"), QStringLiteral("D.E_NR_PF_PJ"),
                      QStringLiteral("B.NM_NM_EMPR_CV"), QString()};
const Ramo kRamoRra{QStringLiteral("BEN.IN_PF_PJ"), QStringLiteral("BEN.NR_PF_PJ"),
                    QStringLiteral("BEN.NM_NM_EMPR_CV"), QStringLiteral("BEN_")};
const Ramo kRamoVisao{QStringLiteral("IN_PF_PJ"), QStringLiteral("NR_PF_PJ"), QStringLiteral("NM_NM_EMPR_CV"),
                      QString()};

// The conditions of the criteria, as computed once for every branch.
struct Condicoes {
    // In these fields null means "no condition". aplica tests isNull, not isEmpty, so an empty but
    // non-null text would still add a comparison.
    QString tipo;       // the kind bound, or null for none
    QString numero;     // a base compared whole
    QString inicio;     // leading digits
    QString nome;       // the folded name compared whole
    QString nomeInicio; // the folded beginning
    QString padrao;     // an escaped LIKE pattern
};

// Translates the number rule and the name rule independently; the two results are joined by AND.
// Number rules: 0 compares a whole number and takes its kind from the number itself, 1 and 2 fix
// the kind and compare leading digits, 3 and 4 fix the kind alone. Another value adds no number
// condition.
Condicoes condicoes(const TCriteriosPesquisa& c) {
    Condicoes r;
    const QString t = c.numero;
    switch (c.regraNumero) {
    case 0:
        // With nothing typed, this rule restricts neither number nor kind, unlike rules 1 and 2,
        // which still fix the kind.
        if (!t.isEmpty()) {
            const int tipo = TNiContribuinte::TipoNi(t);
            r.tipo = QString::number(tipo);
            r.numero = codecni::Base(t, tipo);
        }
        break;
    case 1:
        // Set before looking at the digits, so rule 1 without digits selects the same rows as rule
        // 3, and rule 2 without digits the same as rule 4.
        r.tipo = QStringLiteral("1");
        if (!t.isEmpty())
            r.inicio = codecni::BaseCpf(t);
        break;
    case 2:
        r.tipo = QStringLiteral("2");
        if (!t.isEmpty())
            r.inicio = codecni::BaseCnpj(t);
        break;
    case 3:
        r.tipo = QStringLiteral("1");
        break;
    case 4:
        r.tipo = QStringLiteral("2");
        break;
    default:
        break;
    }

    if (c.nome.isEmpty())
        return r;
    // The column holds the name folded; nothing longer can be stored.
    QString u = c.nome;
    MaiusculasSemAcento(u);
    // The cut comes after folding and before splitting into words, so both the whole name and the
    // patterns built from its words stay within the widths they are cast to.
    u = u.left(kLarguraNome);
    QStringList palavras;
    SeparaPalavras(u, palavras, false);
    // An empty word would add a stray "%" to a pattern or, as the first word, a beginning that
    // matches any name.
    palavras.removeAll(QString());
    switch (c.regraNome) {
    case 0:
        r.nome = u;
        break;
    case 2:
        // Text that yields no words falls back to the folded text itself as the beginning.
        if (palavras.isEmpty()) {
            r.nomeInicio = u;
            break;
        }
        // The first word goes in unescaped because STARTING WITH has no wildcards. For "A B" the
        // beginning is "A" and the pattern "A%B%": the name starts with A and has B somewhere
        // after it. With a single word the beginning says it all and no pattern is made.
        r.nomeInicio = palavras.first();
        if (palavras.size() > 1) {
            QString p;
            for (const QString& w : palavras)
                p += TConsultaPesquisaBeneficiario::EscapaLike(w) + QLatin1Char('%');
            r.padrao = p;
        }
        break;
    case 3: {
        // The leading "%" lets the first word stand anywhere. "A B" gives "%A%B%", so the words
        // must still appear in the typed order. Without words the pattern is just "%", which
        // matches any non-null name.
        QString p = QStringLiteral("%");
        for (const QString& w : palavras)
            p += TConsultaPesquisaBeneficiario::EscapaLike(w) + QLatin1Char('%');
        r.padrao = p;
        break;
    }
    default:
        // Rule 1 and unknown rules compare the folded text as one beginning, spaces included,
        // without splitting it.
        r.nomeInicio = u;
        break;
    }
    return r;
}

// For "NI" and 12 this gives "CAST(:NI AS VARCHAR(12))". The cast fixes the parameter's width,
// which would otherwise follow from the column it is compared with.
QString cast(const QString& parametro, int largura) {
    return QStringLiteral("CAST(:%1 AS VARCHAR(%2))").arg(parametro).arg(largura);
}

// Appends one branch's conditions to the text and their values to the list.
void aplica(const Condicoes& c, const Ramo& ramo, QString& sql,
            std::vector<std::pair<QString, QString>>& valores) {
    // Adds text and value together, so no placeholder is left unbound. The prefix is put on the
    // stored name here, while the callers below put it into the text; the two must agree or the
    // parameter is not found at binding.
    auto condicao = [&](const QString& texto, const QString& parametro, const QString& valor) {
        sql += QStringLiteral("\n    AND  ") + texto;
        valores.emplace_back(ramo.prefixo + parametro, valor);
    };
    if (!c.tipo.isNull())
        condicao(ramo.tipo + QStringLiteral(" = :") + ramo.prefixo + QStringLiteral("TIPO_NI"),
                 QStringLiteral("TIPO_NI"), c.tipo);
    if (!c.numero.isNull())
        condicao(ramo.numero + QStringLiteral(" = ") + cast(ramo.prefixo + QStringLiteral("NI"), kLarguraNi),
                 QStringLiteral("NI"), c.numero);
    if (!c.inicio.isNull())
        condicao(ramo.numero + QStringLiteral(" STARTING WITH ") +
                     cast(ramo.prefixo + QStringLiteral("NI_INICIO"), kLarguraNi),
                 QStringLiteral("NI_INICIO"), c.inicio);
    if (!c.nome.isNull())
        condicao(ramo.nome + QStringLiteral(" = ") +
                     cast(ramo.prefixo + QStringLiteral("NOME"), kLarguraNome),
                 QStringLiteral("NOME"), c.nome);
    if (!c.nomeInicio.isNull())
        condicao(ramo.nome + QStringLiteral(" STARTING WITH ") +
                     cast(ramo.prefixo + QStringLiteral("NOME_INICIO"), kLarguraNome),
                 QStringLiteral("NOME_INICIO"), c.nomeInicio);
    // The escape character declared here must be the one EscapaLike inserts; in the SQL it is a
    // single backslash.
    if (!c.padrao.isNull())
        condicao(ramo.nome + QStringLiteral(" LIKE ") +
                     cast(ramo.prefixo + QStringLiteral("NOME_PALAVRAS"), kLarguraPadrao) +
                     QStringLiteral(" ESCAPE '\\'"),
                 QStringLiteral("NOME_PALAVRAS"), c.padrao);
}

} // namespace

// Runs a statement on the open declaration and calls `linha` once per row, with the query standing
// on that row. The loop does the advancing, so `linha` must only read. False means that no
// declaration was open, in which case `semDeclaracao` is shown, or that the query did not open; in
// both cases `linha` was not called.
bool TConsultaPesquisaBeneficiario::PercorreNaDeclaracao(
    const QString& sql, const std::vector<std::pair<QString, QString>>& parametros,
    const QString& semDeclaracao, const std::function<void(fb::Query&)>& linha) {
    const auto unidade = TServicoBancos::EmUso().UnidadeDeclaracao();
    // The null test comes first because the unit is dereferenced right below.
    if (!unidade || !TServicoBancos::EmUso().BancoDeclaracaoConectado()) {
        TErro::ExibeMensagem(semDeclaracao, TErro::Erro, TErro::BotaoOk, 0);
        return false;
    }
    TUnidadeTrabalho& trabalho = *unidade;
    fb::Query q = trabalho.ConsultaLocal();
    q.setMode(fb::Query::Mode::Unidirectional);
    q.setSql(sql);
    try {
        trabalho.Inicia();
        q.prepare();
        for (const auto& [nome, valor] : parametros)
            q.param(nome).setString(valor);
    } catch (const std::exception&) {
        // The tolerant open below shows the failure.
    }
    if (!TServicoBancos::EmUso().TentaAbrirConsulta(q))
        return false;
    for (; !q.eof(); q.next())
        linha(q);
    // The cursor is closed before the commit that ends the transaction it reads in.
    q.close();
    trabalho.Confirma();
    return true;
}

// Puts a backslash before each "%", "_" and backslash, so typed text matches literally in LIKE:
// "5%_A" becomes "5\%\_A". Escape single words, before the "%" separators are added, or those
// would turn literal too.
QString TConsultaPesquisaBeneficiario::EscapaLike(const QString& texto) {
    QString r;
    r.reserve(texto.size() * 2);
    for (QChar ch : texto) {
        if (ch == u'\\' || ch == u'%' || ch == u'_')
            r += u'\\';
        r += ch;
    }
    return r;
}

// Builds the statement and its parameters without touching the database. The order of appending
// matters: conditions go to the end of the text, so those of the items branch, code and annex kind
// included, must be complete before the RRA branch is joined on.
TConsultaMontada TConsultaPesquisaBeneficiario::Monta(const TCriteriosPesquisa& criterios) {
    const Condicoes c = condicoes(criterios);
    TConsultaMontada r;
    if (criterios.selBeneficiario) {
        // The selection reads the view alone; code and scope in the criteria are ignored.
        r.sql = kVisao;
        aplica(c, kRamoVisao, r.sql, r.parametros);
        return r;
    }
    r.sql = kItens;
    aplica(c, kRamoItens, r.sql, r.parametros);
    // A code that is not exactly four characters long adds no condition.
    const bool comCodigo = criterios.codigo.size() == 4;
    if (comCodigo) {
        r.sql += QLatin1Char('\n') + kCodigo;
        r.parametros.emplace_back(QStringLiteral("CODIGO"), criterios.codigo);
    }
    switch (criterios.modo) {
    case TEscopoPesquisa::Fundos:
        r.sql += QLatin1Char('\n') + kFundos;
        break;
    case TEscopoPesquisa::Processos:
        r.sql += QLatin1Char('\n') + kProcessos;
        break;
    case TEscopoPesquisa::Declarante:
        r.sql += QLatin1Char('\n') + kDeclarante;
        break;
    case TEscopoPesquisa::Declaracao: {
        // RRA beneficiaries are persons under code 1889.
        const bool soEmpresas = criterios.regraNumero == 2 || criterios.regraNumero == 4;
        // The RRA branch reports the constant code 1889, so a filter on another code, such as
        // 0561, must leave it out. Under four characters there is no code filter, and the branch
        // belongs in the result.
        const bool codigoAdmite = criterios.codigo == QStringLiteral("1889") || criterios.codigo.size() < 4;
        if (!soEmpresas && codigoAdmite) {
            r.comRra = true;
            r.sql += QLatin1Char('\n') + kRra;
            // The same conditions are applied a second time with the other columns. A whole number
            // is thus bound twice, as NI and as BEN_NI, with equal values.
            aplica(c, kRamoRra, r.sql, r.parametros);
        }
        break;
    }
    }
    return r;
}

bool TConsultaPesquisaBeneficiario::Executa(const TConsultaMontada& consulta,
                                            std::vector<TLinhaPesquisa>& linhas) {
    // Cleared before the query is tried, so after a failed open the caller holds an empty list,
    // not the rows of an earlier search.
    linhas.clear();
    return PercorreNaDeclaracao(
        consulta.sql, consulta.parametros,
        QStringLiteral("Não foi possível abrir a consulta: nenhuma declaração está aberta. Abra a declaração "
                       "e repita a pesquisa."),
        [&linhas](fb::Query& q) {
            TLinhaPesquisa l;
            l.fonteDk = int(q.field(QStringLiteral("E_FONTE_DK")).asInt());
            l.itemDk = int(q.field(QStringLiteral("ZORV_ITEM_DK")).asInt());
            l.codigo = q.field(QStringLiteral("TRIB_TRIBU")).asTrimmed();
            l.inPfPj = q.field(QStringLiteral("IN_PF_PJ")).asTrimmed();
            l.nrPfPj = q.field(QStringLiteral("NR_PF_PJ")).asTrimmed();
            l.nome = q.field(QStringLiteral("NM_NM_EMPR")).asTrimmed();
            l.fonte = q.field(QStringLiteral("FONTE")).asTrimmed();
            l.inTipo = int(q.field(QStringLiteral("IN_TIPO")).asInt());
            linhas.push_back(std::move(l));
        });
}

// Fills the code list from the catalogue, one entry per code. Funds and processes read the codes
// of their annex kind; the other scopes read the distinct list, narrowed by whether the declarant
// is a person. A failure is shown and returns false with the list empty.
bool TConsultaPesquisaBeneficiario::ListaCodigos(const TZorv& zorv, TEscopoPesquisa modo,
                                                 std::vector<TCodigoPesquisa>& codigos) {
    codigos.clear();
    const auto trabalho = TServicoBancos::EmUso().UnidadeCatalogo(TUnidadeTrabalho::LeituraConfirmada());
    fb::Query q = trabalho->ConsultaLocal();
    try {
        trabalho->Inicia();
        if (modo == TEscopoPesquisa::Fundos || modo == TEscopoPesquisa::Processos) {
            // The annex kind decides the codes' annex: 0 funds, 1 processes.
            TColecaoCodigoRetencao::FiltraCodigos(zorv, q, QStringLiteral("1"),
                                                  modo == TEscopoPesquisa::Fundos ? 0 : 1);
        } else {
            // Kind 1 is a person, the same value that number rules 1 and 3 bind.
            const bool soPessoaFisica = TNiContribuinte::TipoNi(zorv.GetContribuinte().GetNi()) == 1;
            TColecaoCodigoRetencao::ListaCodigosDistintos(zorv, q, soPessoaFisica);
        }
        QSet<QString> vistos;
        for (bool ok = q.first(); ok; ok = q.next()) {
            TCodigoPesquisa c;
            c.codigo = q.field(QStringLiteral("COD_RETENCAO")).asTrimmed();
            // The distinct list may hold a code twice when its annexes differ in summary.
            if (vistos.contains(c.codigo))
                continue;
            // The first row of a code wins: its summary and kinds are kept, and later rows of the
            // same code are skipped.
            vistos.insert(c.codigo);
            c.resumo = q.field(QStringLiteral("RESUMO")).asTrimmed();
            c.pfPjAmbos = q.field(QStringLiteral("PF_PJ_AMBOS")).asTrimmed();
            // F admits only persons, J only companies, A both. With another value pf and pj keep
            // the defaults of TCodigoPesquisa.
            if (c.pfPjAmbos == u"F") {
                c.pf = true;
                c.pj = false;
            } else if (c.pfPjAmbos == u"J") {
                c.pf = false;
                c.pj = true;
            } else if (c.pfPjAmbos == u"A") {
                c.pf = true;
                c.pj = true;
            }
            codigos.push_back(std::move(c));
        }
        q.close();
        trabalho->Confirma();
    } catch (const std::exception& e) {
        // Drops the codes read before the failure, so the caller never gets part of the list.
        codigos.clear();
        TErro::ExibeMensagem(QStringLiteral("Não foi possível ler a lista de códigos de receita. A pesquisa "
                                            "continua sem ela. Mensagem retornada: ") +
                                 QString::fromUtf8(e.what()),
                             TErro::Erro, TErro::BotaoOk, 0);
        return false;
    }
    return true;
}

// Lists the statements Monta can produce by running it over sample criteria: 2 selections, 4
// scopes, 7 numbers, 6 names and 3 codes, 1008 combinations in total. The samples matter only for
// which conditions they switch on, so a new rule in condicoes or Monta needs a sample here to be
// listed.
InstrucoesSql TConsultaPesquisaBeneficiario::Instrucoes() {
    struct Numero {
        int regra;
        const char* digitos;
    };
    struct Nome {
        int regra;
        const char* texto;
    };
    // Rule 2 without digits is not sampled because it yields the same text as rule 4.
    static const Numero numeros[] = {{0, ""}, {0, "11144477735"}, {1, "123"}, {1, ""}, {2, "112"}, {3, ""},
                                     {4, ""}};
    static const Nome nomes[] = {{1, ""}, {0, "A"}, {1, "A"}, {2, "A"}, {2, "A B"}, {3, "A B"}};
    // One sample for each outcome in the whole-declaration scope: no code filter, a filter that
    // excludes the RRA branch, and a filter that keeps it.
    static const char* const codigos[] = {"", "0561", "1889"};

    InstrucoesSql r;
    QSet<QString> textos;
    auto lista = [&](const TCriteriosPesquisa& c) {
        const QString sql = Monta(c).sql;
        // Many combinations differ only in bound values. Kinds 1 and 2 give the same text, and
        // with the selection on, scope and code change nothing. The label kept is that of the
        // first combination to produce the text.
        if (textos.contains(sql))
            return;
        textos.insert(sql);
        const QString uso =
            QStringLiteral("TConsultaPesquisaBeneficiario.Monta(modo %1, numero %2 '%3', nome %4 "
                           "'%5', codigo '%6'%7)")
                .arg(int(c.modo))
                .arg(c.regraNumero)
                .arg(c.numero)
                .arg(c.regraNome)
                .arg(c.nome, c.codigo, c.selBeneficiario ? QStringLiteral(", selecao") : QString());
        r.push_back({uso, InstrucaoSql::Banco::Declaracao, sql});
    };
    for (const bool sel : {false, true})
        for (const TEscopoPesquisa modo : {TEscopoPesquisa::Fundos, TEscopoPesquisa::Processos,
                                           TEscopoPesquisa::Declarante, TEscopoPesquisa::Declaracao})
            for (const Numero& n : numeros)
                for (const Nome& m : nomes)
                    for (const char* codigo : codigos) {
                        TCriteriosPesquisa c;
                        c.selBeneficiario = sel;
                        c.modo = modo;
                        c.regraNumero = n.regra;
                        c.numero = QString::fromLatin1(n.digitos);
                        c.regraNome = m.regra;
                        c.nome = QString::fromLatin1(m.texto);
                        c.codigo = QString::fromLatin1(codigo);
                        lista(c);
                    }
    return r;
}

} // namespace zorv
