/*
 * Reads, row by row, the figures of a listing of totals by code: the declaration's items with
 * their amounts, the RRA groups and the payments abroad. The SQL texts are built once, during
 * static initialisation, from the column tables and helpers at the top. Each Proximo method
 * creates its query on its first call, then moves one row per call, fills the caller's struct and
 * returns false at the end. All queries run in the read-only unit of work taken by the
 * constructor. Items, RRA groups and codes abroad advance independently, but payments are nested:
 * ProximoCodigoExterior selects the code whose rows ProximoPagamento then delivers.
 */
#include "persistence/relatorios/TLeituraTotaisPorCodigo.h"

#include <QStringList>

#include "model/Util.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// Must stay above the SQL constants: statics of one source file are initialised in order of
// definition, and colunasValores and somaRraTotais read this list while those constants are being
// built. The column with suffix 13 is added separately by colunasValores, so having it in this
// list as well would count it twice.
const QStringList kMesesTotais = MesesColunas(false);

// The series of the 25 amounts; an empty month suffix marks an annual amount.
struct Serie {
    // Qualified with the table aliases of kSqlItensTotais (DI, JUD, ISE), so renaming an alias
    // there means changing it here.
    const char* coluna;
    // When true, coluna is only a stem that takes a month suffix or _13; when false, it is the
    // complete column name.
    bool mensal;
};
// The position in this table is the index of the amount everywhere: entry 7, JUD.VL_ANOATUAL, is
// selected as V7A and V7T and ends up in ano[7] and decimoTerceiro[7]. The order must therefore
// match the vt constants. A missing entry would still compile, but would leave a null column name
// and broken SQL.
const Serie kSeries[vtQuantidade] = {
    {"DI.VL_RENDIME", true},        {"DI.VL_DEDUCAO_PO", true},    {"DI.VL_DEDUCAO_PP", true},
    {"DI.VL_DEDUCAO_DP", true},     {"DI.VL_DEDUCAO_PA", true},    {"DI.VL_RETIDO", true},
    {"DI.VL_MOLESTIA", true},       {"JUD.VL_ANOATUAL", true},     {"JUD.VL_ANOANTERIOR", true},
    {"JUD.VL_RENDIME", true},       {"JUD.VL_DEDUCAO_PO", true},   {"JUD.VL_DEDUCAO_PP", true},
    {"JUD.VL_DEDUCAO_DP", true},    {"JUD.VL_DEDUCAO_PA", true},   {"JUD.VL_RETIDO", true},
    {"JUD.VL_DEPOSITO", true},      {"ISE.VL_RIP65", true},        {"ISE.VL_DAC", true},
    {"ISE.VL_PDV", true},           {"ISE.VL_AP", true},           {"ISE.VL_ANUAL_LUCDIV", false},
    {"ISE.VL_ANUAL_TITSOC", false}, {"ISE.VL_ANUAL_OUTRO", false}, {"ISE.VL_BOLSA", true},
    {"ISE.VL_COPA", true}};

// Gives two result columns per amount: V<n>A for the year and V<n>T for the thirteenth. Entry 0
// becomes the sum of the DI.VL_RENDIME months as V0A and DI.VL_RENDIME_13 as V0T; entry 20, an
// annual one, becomes ISE.VL_ANUAL_LUCDIV as V20A and a constant 0 as V20T.
QString colunasValores() {
    QStringList l;
    for (int v = 0; v < vtQuantidade; ++v) {
        const QString c = QString::fromLatin1(kSeries[v].coluna);
        if (kSeries[v].mensal) {
            QStringList meses;
            // Each month gets its own COALESCE, because in SQL a single null term would make the
            // whole sum null. It also yields zeros where the left joins find no item, JUD or ISE
            // row.
            for (const QString& m : kMesesTotais)
                meses << QStringLiteral("COALESCE(%1_%2,0)").arg(c, m);
            l << meses.join(QStringLiteral(" + ")) + QStringLiteral(" AS V%1A").arg(v);
            l << QStringLiteral("COALESCE(%1_13,0) AS V%2T").arg(c).arg(v);
        } else {
            l << QStringLiteral("COALESCE(%1,0) AS V%2A").arg(c).arg(v);
            // An annual amount has no thirteenth, but ProximoItem reads both names for every
            // index, so the column has to exist.
            l << QStringLiteral("0 AS V%1T").arg(v);
        }
    }
    // There is no comma after the last column, since the from clause follows directly in the
    // statement.
    return l.join(QStringLiteral(",\n"));
}

// The line break also separates the tokens of neighbouring pieces, so they need no trailing space.
QString linhasTotais(const QStringList& l) {
    return l.join(u'\n');
}

// Own items first, then each annex in the print listing's order; within an
// annex the items in the collections' key order (code, beneficiary, entry), so
// that each code is one group however the items were typed. An annex without
// items comes as one row with no item, for its page.
const QString kSqlItensTotais = linhasTotais(
    {QStringLiteral("select f.fonte_dk, f.in_tipo, f.nr_pf_pj numero_anexo, f.nm_nm_empr nome_anexo,"),
     QStringLiteral("f.in_pf_pj_advogado, f.nr_advogado, f.nm_advogado, di.zorv_item_dk,"),
     QStringLiteral("di.trib_tribu, di.e_in_pf_pj, di.e_nr_pf_pj, be.nm_nm_empr nome,"),
     QStringLiteral("(select first 1 c.resumo from codret c where c.cod_retencao = di.trib_tribu "
                    "and c.ano = :ANO_RESUMO) descricao,"),
     QStringLiteral("(select first 1 c.pf_pj_ambos from codret c where c.cod_retencao = di.trib_tribu "
                    "and c.ano = :ANO_AMBOS) pf_pj_ambos,"),
     QStringLiteral("ise.vl_anual_descoutro descricao_outros,"), colunasValores(),
     QStringLiteral("from fontes f"), QStringLiteral("left join zorv_itens di on di.e_fonte_dk = f.fonte_dk"),
     QStringLiteral(
         "left join beneficiarios be on be.in_pf_pj = di.e_in_pf_pj and be.nr_pf_pj = di.e_nr_pf_pj"),
     QStringLiteral("left join judiciais jud on jud.e_zorv_item_dk = di.zorv_item_dk"),
     QStringLiteral("left join isentos ise on ise.e_zorv_item_dk = di.zorv_item_dk"),
     QStringLiteral("where f.fonte_dk > 1 or di.zorv_item_dk is not null"),
     QStringLiteral("order by case when f.fonte_dk = 1 then 0 else 1 end, f.in_tipo, f.tipo_processo, "
                    "f.nr_pf_pj, f.fonte_dk, di.trib_tribu, di.e_in_pf_pj, di.e_nr_pf_pj, di.zorv_item_dk")});

// Adds the month columns of one series within each row, then sums the rows of the group. The alias
// is the field name by which ProximoRra fetches the result, so both must change together.
QString somaRraTotais(const QString& serie, const QString& alias) {
    QStringList c;
    for (const QString& m : kMesesTotais)
        c << QStringLiteral("cast(rra_item.%1_%2 as numeric(18,2))").arg(serie, m.toLower());
    return QStringLiteral("       sum(") + c.join(QStringLiteral(" +\n           ")) +
           QStringLiteral(") as ") + alias;
}

// Shared by the analytic and synthetic statements, so that both return the same seven sums under
// the same names and ProximoRra can read them with one piece of code.
QString somasRra() {
    return QStringList{somaRraTotais(QStringLiteral("vl_rendime"), QStringLiteral("rendime")),
                       somaRraTotais(QStringLiteral("vl_retido"), QStringLiteral("retido")),
                       somaRraTotais(QStringLiteral("vl_deducao_po"), QStringLiteral("deducao_po")),
                       somaRraTotais(QStringLiteral("vl_deducao_pa"), QStringLiteral("deducao_pa")),
                       somaRraTotais(QStringLiteral("vl_molestia"), QStringLiteral("molestia")),
                       somaRraTotais(QStringLiteral("vl_custas"), QStringLiteral("custas")),
                       somaRraTotais(QStringLiteral("qtde_meses"), QStringLiteral("meses"))}
        .join(QStringLiteral(",\n"));
}

// The lawyer is joined with a left join because an RRA item may have none and must still be
// listed. The beneficiary is an inner join, so an item whose beneficiary is not registered appears
// in neither statement. Type and number together form the key in both joins.
const QString kJuncoesRra =
    linhasTotais({QStringLiteral("from  rra_item"), QStringLiteral("left  join beneficiarios adv"),
                  QStringLiteral("      on   adv.in_pf_pj = rra_item.in_pf_pj_advogado"),
                  QStringLiteral("      and  adv.nr_pf_pj = rra_item.nr_advogado"),
                  QStringLiteral("inner join beneficiarios benef"),
                  QStringLiteral("      on   benef.in_pf_pj = rra_item.in_pf_pj"),
                  QStringLiteral("      and  benef.nr_pf_pj = rra_item.nr_pf_pj")});

// One row per beneficiary within a type, process, lawyer and nature; several items of the same
// beneficiary in that group are added into one row. The ordering keeps the rows of one process and
// lawyer next to each other.
const QString kSqlRraAnalitico = linhasTotais(
    {QStringLiteral("select rra_item.in_tipo_rra, rra_item.rra_processo,"),
     QStringLiteral("       rra_item.in_pf_pj_advogado, rra_item.nr_advogado,"),
     QStringLiteral("       adv.nm_nm_empr as nm_advogado, rra_item.natureza,"),
     QStringLiteral("       rra_item.in_pf_pj, rra_item.nr_pf_pj, benef.nm_nm_empr,"), somasRra(),
     kJuncoesRra, QStringLiteral("group by rra_item.in_tipo_rra, rra_item.rra_processo,"),
     QStringLiteral("       rra_item.in_pf_pj_advogado, rra_item.nr_advogado,"),
     QStringLiteral("       adv.nm_nm_empr ,"),
     QStringLiteral("       rra_item.in_pf_pj, rra_item.nr_pf_pj, rra_item.natureza, benef.nm_nm_empr"),
     QStringLiteral("order by rra_item.in_tipo_rra, rra_item.rra_processo nulls first,"),
     QStringLiteral("         rra_item.in_pf_pj_advogado nulls first,"),
     QStringLiteral("         rra_item.nr_advogado nulls first,"),
     QStringLiteral("         rra_item.natureza NULLS FIRST,"),
     QStringLiteral("         rra_item.nr_pf_pj nulls first")});

// Same grouping without the beneficiary, whose place is taken by the number of items. Three items
// of two beneficiaries under one process, lawyer and nature give one row with qtde 3 here, but two
// rows in the analytic statement. The shared joins keep both over the same set of items.
const QString kSqlRraSintetico =
    linhasTotais({QStringLiteral("select rra_item.in_tipo_rra, rra_item.rra_processo,"),
                  QStringLiteral("rra_item.in_pf_pj_advogado, rra_item.nr_advogado,"),
                  QStringLiteral("adv.nm_nm_empr as nm_advogado, rra_item.natureza,"),
                  QStringLiteral("count(rra_item.rra_item_id) as qtde,"), somasRra(), kJuncoesRra,
                  QStringLiteral("group by rra_item.in_tipo_rra, rra_item.rra_processo,"),
                  QStringLiteral("       rra_item.in_pf_pj_advogado, rra_item.nr_advogado,"),
                  QStringLiteral("       adv.nm_nm_empr ,"), QStringLiteral("       rra_item.natureza"),
                  QStringLiteral("order by rra_item.in_tipo_rra, rra_item.rra_processo nulls first,"),
                  QStringLiteral("         rra_item.in_pf_pj_advogado nulls first,"),
                  QStringLiteral("         rra_item.nr_advogado nulls first,"),
                  QStringLiteral("         rra_item.natureza nulls first")});

// A code missing from the codes table still prints, with an empty description.
const QString kSqlCodigosExterior = linhasTotais(
    {QStringLiteral("select tb_valor_remessa.tvre_cd_retencao, TCRR_DESCRICAO, count(*) as qtde, "
                    "sum(tb_valor_remessa.tvre_vl_rendimento_pago) as rendimento,"),
     QStringLiteral("       sum(tb_valor_remessa.tvre_vl_irrf) as retido"),
     QStringLiteral("from tb_valor_remessa"), QStringLiteral("left join tb_cd_retencao_remessa"),
     QStringLiteral("on tb_valor_remessa.TVRE_CD_RETENCAO = tb_cd_retencao_remessa.TCRR_CD_RETENCAO"),
     QStringLiteral("group by tvre_cd_retencao, TCRR_DESCRICAO"),
     QStringLiteral("order by tvre_cd_retencao")});

// Individual payments of a single code, not summed. The parameter is set again for each code by
// ProximoCodigoExterior.
const QString kSqlPagamentos = linhasTotais(
    {QStringLiteral("select TB_REMESSA.trem_ni, TB_REMESSA.trem_nome, TB_VALOR_REMESSA.tvre_cd_retencao,"),
     QStringLiteral("       TB_VALOR_REMESSA.tvre_vl_rendimento_pago, TB_VALOR_REMESSA.tvre_vl_irrf"),
     QStringLiteral("FROM TB_REMESSA, TB_VALOR_REMESSA"),
     QStringLiteral("WHERE TB_VALOR_REMESSA.trem_id = TB_REMESSA.trem_id"),
     QStringLiteral("AND TB_VALOR_REMESSA.tvre_cd_retencao = :RETENCAO"),
     QStringLiteral("ORDER BY TB_REMESSA.trem_ni")});

// Takes the codes from the table itself, whether or not a payment uses them.
const QString kSqlCodigosTabela =
    linhasTotais({QStringLiteral("select tb_cd_retencao_remessa.TCRR_CD_RETENCAO"),
                  QStringLiteral("from tb_cd_retencao_remessa"),
                  QStringLiteral("order by tb_cd_retencao_remessa.TCRR_CD_RETENCAO")});

// Returns exactly one row, because rdb$database is Firebird's one-row system table. Vazia reads
// the counts by position, so a further count also needs its loop bound raised.
const QString kSqlVazia = linhasTotais(
    {QStringLiteral("select"), QStringLiteral("(select count(*) from zorv_itens) itens,"),
     QStringLiteral("(select count(*) from fontes where fonte_dk > 1) anexos,"),
     QStringLiteral("(select count(*) from tb_valor_remessa) pagamentos,"),
     QStringLiteral("(select count(*) from rra_item) rra"), QStringLiteral("from rdb$database")});

QString texto(const fb::Query& q, const QString& nome) {
    return q.field(nome).asTrimmed();
}

// A null becomes zero, as happens with a sum whose group has no non-null value.
qint64 valorTotais(const fb::Query& q, const QString& nome) {
    const fb::Field f = q.field(nome);
    return f.isNull() ? 0 : f.asMoney();
}

// The first call opens the query and stays on its first row; later calls step forward. At the end
// it no longer moves, so repeated calls keep returning false. Each query needs its own flag, and
// clearing the flag makes the next call open the query again.
bool avancaTotais(fb::Query& q, bool& iniciado) {
    if (!iniciado) {
        iniciado = true;
        q.open();
    } else if (!q.eof()) {
        q.next();
    }
    return !q.eof();
}

} // namespace

// The unit of work is kept as a member because the queries stay open between calls. The year only
// serves the lookups in the codes table, and analitico only chooses the RRA statement.
TLeituraTotaisPorCodigo::TLeituraTotaisPorCodigo(const QString& anoCalendario, bool analitico)
    : m_ano(anoCalendario), m_analitico(analitico),
      m_trabalho(TServicoBancos::EmUso().UnidadeDeclaracao(TUnidadeTrabalho::SoLeitura())) {}

TLeituraTotaisPorCodigo::~TLeituraTotaisPorCodigo() = default;

// True only when all four counts are zero. An annex without items already counts as content, in
// keeping with the row that the items statement returns for it.
bool TLeituraTotaisPorCodigo::Vazia() {
    auto q = m_trabalho->Consulta(kSqlVazia);
    q->open();
    for (int c = 0; c < 4; ++c)
        if (q->field(c).asInt() > 0)
            return false;
    return true;
}

// Delivers one item per call, or one row with temItem false for an annex without items.
bool TLeituraTotaisPorCodigo::ProximoItem(TItemTotais& i) {
    if (!m_itens) {
        m_itens = m_trabalho->Consulta(kSqlItensTotais);
        // The year is bound under two names because the statement uses it in two subqueries; both
        // must be set before avancaTotais opens the query.
        m_itens->param(QStringLiteral("ANO_RESUMO")).setString(m_ano);
        m_itens->param(QStringLiteral("ANO_AMBOS")).setString(m_ano);
    }
    fb::Query& q = *m_itens;
    if (!avancaTotais(q, m_itensIni))
        return false;
    // Clears whatever the caller's struct still holds from the previous row.
    i = TItemTotais{};
    i.fonte = int(q.field(QStringLiteral("FONTE_DK")).asInt());
    i.tipoAnexo = int(q.field(QStringLiteral("IN_TIPO")).asInt());
    i.numeroAnexo = texto(q, QStringLiteral("NUMERO_ANEXO"));
    i.nomeAnexo = texto(q, QStringLiteral("NOME_ANEXO"));
    i.tipoAdvogado = texto(q, QStringLiteral("IN_PF_PJ_ADVOGADO"));
    i.nrAdvogado = texto(q, QStringLiteral("NR_ADVOGADO"));
    i.nomeAdvogado = texto(q, QStringLiteral("NM_ADVOGADO"));
    i.codigo = texto(q, QStringLiteral("TRIB_TRIBU"));
    i.descricao = texto(q, QStringLiteral("DESCRICAO"));
    i.pfPjAmbos = texto(q, QStringLiteral("PF_PJ_AMBOS"));
    i.tipoBeneficiario = texto(q, QStringLiteral("E_IN_PF_PJ"));
    i.nrBeneficiario = texto(q, QStringLiteral("E_NR_PF_PJ"));
    i.nomeBeneficiario = texto(q, QStringLiteral("NOME"));
    // Taken as stored, without the trimming applied to the other texts.
    i.descricaoOutros = q.field(QStringLiteral("DESCRICAO_OUTROS")).asString();
    // The item key is null only when the left join found no item for the annex; the item's texts
    // then have no data behind them and its amounts are zero.
    i.temItem = !q.field(QStringLiteral("ZORV_ITEM_DK")).isNull();
    // Reads back the column pairs named by colunasValores, with the same index.
    for (int v = 0; v < vtQuantidade; ++v) {
        i.ano[std::size_t(v)] = valorTotais(q, QStringLiteral("V%1A").arg(v));
        i.decimoTerceiro[std::size_t(v)] = valorTotais(q, QStringLiteral("V%1T").arg(v));
    }
    return true;
}

// Delivers one RRA group per call, per beneficiary or with an item count, depending on the mode
// fixed in the constructor.
bool TLeituraTotaisPorCodigo::ProximoRra(TRraTotais& r) {
    if (!m_rra)
        m_rra = m_trabalho->Consulta(m_analitico ? kSqlRraAnalitico : kSqlRraSintetico);
    fb::Query& q = *m_rra;
    if (!avancaTotais(q, m_rraIni))
        return false;
    r = TRraTotais{};
    r.tipo = texto(q, QStringLiteral("IN_TIPO_RRA"));
    r.processo = texto(q, QStringLiteral("RRA_PROCESSO"));
    r.nrAdvogado = texto(q, QStringLiteral("NR_ADVOGADO"));
    r.nomeAdvogado = texto(q, QStringLiteral("NM_ADVOGADO"));
    r.natureza = texto(q, QStringLiteral("NATUREZA"));
    // The two statements differ in these columns: NR_PF_PJ and NM_NM_EMPR exist only in the
    // analytic one, QTDE only in the synthetic one. The fields of the other mode keep their
    // defaults.
    if (m_analitico) {
        r.nrBeneficiario = texto(q, QStringLiteral("NR_PF_PJ"));
        r.nomeBeneficiario = texto(q, QStringLiteral("NM_NM_EMPR"));
    } else {
        r.quantidade = q.field(QStringLiteral("QTDE")).asInt();
    }
    r.rendimento = valorTotais(q, QStringLiteral("RENDIME"));
    r.retido = valorTotais(q, QStringLiteral("RETIDO"));
    r.deducaoPo = valorTotais(q, QStringLiteral("DEDUCAO_PO"));
    r.deducaoPa = valorTotais(q, QStringLiteral("DEDUCAO_PA"));
    r.molestia = valorTotais(q, QStringLiteral("MOLESTIA"));
    r.custas = valorTotais(q, QStringLiteral("CUSTAS"));
    // Goes through the same money conversion as the amounts, so the number of months carries the
    // scale of an amount and is not a plain count.
    r.meses = valorTotais(q, QStringLiteral("MESES"));
    return true;
}

// Moves to the next code with payments abroad and prepares its payments. Call ProximoPagamento
// until it returns false before asking for the next code; payments not yet read are dropped when
// the code changes.
bool TLeituraTotaisPorCodigo::ProximoCodigoExterior(TCodigoExterior& c) {
    if (!m_codigos)
        m_codigos = m_trabalho->Consulta(kSqlCodigosExterior);
    fb::Query& q = *m_codigos;
    if (!avancaTotais(q, m_codigosIni))
        return false;
    c = TCodigoExterior{};
    c.codigo = texto(q, QStringLiteral("TVRE_CD_RETENCAO"));
    c.descricao = texto(q, QStringLiteral("TCRR_DESCRICAO"));
    c.quantidade = q.field(QStringLiteral("QTDE")).asInt();
    c.rendimento = valorTotais(q, QStringLiteral("RENDIMENTO"));
    c.retido = valorTotais(q, QStringLiteral("RETIDO"));
    if (!m_pagamentos)
        m_pagamentos = m_trabalho->Consulta(kSqlPagamentos);
    // The same query object serves all codes, so the result of the previous code is closed before
    // the parameter changes.
    m_pagamentos->close();
    m_pagamentos->param(QStringLiteral("RETENCAO")).setString(c.codigo);
    // Makes the next ProximoPagamento open the query with the new code instead of stepping on in
    // the old result.
    m_pagamentosIni = false;
    return true;
}

// Returns false until ProximoCodigoExterior has delivered a code. Unlike the other readers it does
// not reset the struct, but only overwrites the three fields below.
bool TLeituraTotaisPorCodigo::ProximoPagamento(TPagamentoExterior& p) {
    if (!m_pagamentos)
        return false;
    fb::Query& q = *m_pagamentos;
    if (!avancaTotais(q, m_pagamentosIni))
        return false;
    p.nome = texto(q, QStringLiteral("TREM_NOME"));
    p.rendimento = valorTotais(q, QStringLiteral("TVRE_VL_RENDIMENTO_PAGO"));
    p.retido = valorTotais(q, QStringLiteral("TVRE_VL_IRRF"));
    return true;
}

// Uses a query of its own, so it does not disturb the codes and payments being read. The set gives
// each trimmed code once, in QString order.
std::set<QString> TLeituraTotaisPorCodigo::CodigosExterior() {
    std::set<QString> codigos;
    auto q = m_trabalho->Consulta(kSqlCodigosTabela);
    for (q->open(); !q->eof(); q->next())
        codigos.insert(q->field(0).asTrimmed());
    return codigos;
}

// Lists the statements under a name for their use, without opening a query. A new statement in
// this file needs its entry here, and both RRA variants are listed because either may run.
InstrucoesSql TLeituraTotaisPorCodigo::Instrucoes() {
    constexpr auto D = InstrucaoSql::Banco::Declaracao;
    const auto i = [](const char* uso, const QString& sql) {
        return InstrucaoSql{QStringLiteral("TFoRelatoBenefPorCodigo2010.") + QString::fromLatin1(uso), D,
                            sql};
    };
    return {i("FItens", kSqlItensTotais),
            i("IBQueryRRA_Processo(analitico)", kSqlRraAnalitico),
            i("IBQueryRRA_Processo(sintetico)", kSqlRraSintetico),
            i("IBQuery1", kSqlCodigosExterior),
            i("IBQuery3", kSqlPagamentos),
            i("IBQuery2", kSqlCodigosTabela),
            i("Vazio", kSqlVazia)};
}

} // namespace zorv
