/*
 * Gathers the totals of a whole declaration into one TDadosResumoDeclaracao: first counts, then
 * the codes in use, then amounts for own items, funds, court processes, RRA, payments abroad and
 * health plans. Le runs fixed statements one after another in a single read-only unit of work and
 * confirms it at the end. The SQL texts are put together at program start by small helpers that
 * spell out the month columns, and Le finds the amounts by the aliases given there. Null sums
 * count as 0.
 */
#include "persistence/relatorios/TLeituraResumoDeclaracao.h"

#include <memory>
#include <set>

#include "model/Util.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// Must stay above the SQL constants, whose helpers read it while the program's static objects are
// initialised from top to bottom.
const QStringList kMeses = MesesColunas(false);

// "sum(COALESCE(S_JAN,0) +\nCOALESCE(S_FEV,0) + ... COALESCE(S_13,0)) ALIAS"
QString somaAnual(const QString& serie, const QString& alias, bool decimoTerceiro = true) {
    // COALESCE works month by month, so a null month adds 0 instead of making the whole row null:
    // 100 in S_JAN, null in S_FEV and 50 in S_MAR give 150. When no row matches, sum itself is
    // null, and valor turns that into 0.
    QStringList c;
    for (const QString& m : kMeses)
        c << QStringLiteral("COALESCE(%1_%2,0)").arg(serie, m);
    if (decimoTerceiro)
        c << QStringLiteral("COALESCE(%1_13,0)").arg(serie);
    return QStringLiteral("sum(") + c.join(QStringLiteral(" +\n")) + QStringLiteral(") ") + alias;
}

// Puts commas between the sums but none after the last. A query that goes on with more columns
// adds its own, as kV3 and kFundosItens do.
QString somas(const QString& prefixo, const QList<QPair<QString, QString>>& series) {
    QStringList l;
    for (const auto& [serie, alias] : series)
        l << somaAnual(prefixo + serie, alias);
    return l.join(QStringLiteral(",\n"));
}

// The twelve months of an RRA series, cast wide enough for the largest amount accepted.
QString somaRraResumo(const QString& serie, const QString& alias) {
    // Has no COALESCE, unlike somaAnual, so it counts on month columns without nulls.
    QStringList c;
    for (const QString& m : kMeses)
        c << QStringLiteral("cast(rra_item.%1_%2 as numeric(18,2))").arg(serie, m.toLower());
    return QStringLiteral("sum(") + c.join(QStringLiteral(" +\n           ")) + QStringLiteral(") as ") +
           alias;
}

// Adds line ends and nothing else; commas between columns must already be in the pieces.
QString linhasResumo(const QStringList& l) {
    return l.join(u'\n');
}

// Column and alias pairs shared by kV1 and kProcessosItens. Le reads both results by these
// aliases, so renaming one means changing two places there, and a new pair adds a column to both
// queries.
const QList<QPair<QString, QString>> kItens{{QStringLiteral("VL_RENDIME"), QStringLiteral("RENDIMENTO")},
                                            {QStringLiteral("VL_DEDUCAO_PO"), QStringLiteral("PO")},
                                            {QStringLiteral("VL_DEDUCAO_PP"), QStringLiteral("PP")},
                                            {QStringLiteral("VL_DEDUCAO_DP"), QStringLiteral("DP")},
                                            {QStringLiteral("VL_DEDUCAO_PA"), QStringLiteral("PA")},
                                            {QStringLiteral("VL_RETIDO"), QStringLiteral("RETIDO")},
                                            {QStringLiteral("VL_MOLESTIA"), QStringLiteral("MOLESTIA")}};
// Shared in the same way by kV2 and kProcessosJudiciais. The table has column names in common with
// zorv_itens, and the _ES aliases tell the two sets of sums apart.
const QList<QPair<QString, QString>> kJudiciais{
    {QStringLiteral("VL_RENDIME"), QStringLiteral("RENDIMENTO_ES")},
    {QStringLiteral("VL_DEDUCAO_PO"), QStringLiteral("PO_ES")},
    {QStringLiteral("VL_DEDUCAO_PP"), QStringLiteral("PP_ES")},
    {QStringLiteral("VL_DEDUCAO_DP"), QStringLiteral("DP_ES")},
    {QStringLiteral("VL_DEDUCAO_PA"), QStringLiteral("PA_ES")},
    {QStringLiteral("VL_RETIDO"), QStringLiteral("RETIDO_ES")},
    {QStringLiteral("VL_DEPOSITO"), QStringLiteral("DEPOSITO_ES")},
    {QStringLiteral("VL_ANOATUAL"), QStringLiteral("ANOATUAL")},
    {QStringLiteral("VL_ANOANTERIOR"), QStringLiteral("ANOANTERIOR")}};

// A kind without any source yields no row, so its slot in the result keeps its initial value.
const QString kQ1 = linhasResumo(
    {QStringLiteral("select fontes.tipo_processo, count(fontes.fonte_dk)"), QStringLiteral("from fontes"),
     QStringLiteral("where fontes.tipo_processo > 0"), QStringLiteral("group by fontes.tipo_processo")});
// Counts items instead of sources: a kind with two processes of 3 and 4 items gives 7 here and 2
// in kQ1.
const QString kQ2 =
    linhasResumo({QStringLiteral("select fontes.tipo_processo, count(zorv_itens.zorv_item_dk)"),
                  QStringLiteral("from fontes, zorv_itens"), QStringLiteral("where fontes.tipo_processo > 0"),
                  QStringLiteral("and   zorv_itens.e_fonte_dk = fontes.fonte_dk"),
                  QStringLiteral("group by fontes.tipo_processo")});
// Source 1 holds the declarant's own items, which is why the fund queries leave that key out.
const QString kQ3 =
    linhasResumo({QStringLiteral("select count(zorv_itens.zorv_item_dk) as qtde"),
                  QStringLiteral("from zorv_itens"), QStringLiteral("where zorv_itens.e_fonte_dk = 1")});
const QString kFundos =
    linhasResumo({QStringLiteral("select count(*) from fontes"), QStringLiteral("where fontes.in_tipo = 0"),
                  QStringLiteral("and fontes.fonte_dk > 1")});
// Counts items, not persons: a beneficiary with two items in funds counts twice.
const QString kFundosBeneficiarios = linhasResumo(
    {QStringLiteral("select COUNT(zorv_itens.zorv_item_dk)"), QStringLiteral("from zorv_itens, fontes"),
     QStringLiteral("where zorv_itens.e_fonte_dk = fontes.fonte_dk"),
     QStringLiteral("and fontes.in_tipo = 0"), QStringLiteral("and fontes.fonte_dk > 1")});
const QString kOperadoras = linhasResumo(
    {QStringLiteral("select count(tb_ps_operadora.tpo_id) as qtde"), QStringLiteral("from tb_ps_operadora")});
const QString kTitulares = linhasResumo(
    {QStringLiteral("select count(tb_ps_titular.tpt_id) as qtde"), QStringLiteral("from tb_ps_titular")});
const QString kDependentes = linhasResumo({QStringLiteral("select count(tb_ps_dependente.tpd_id) as qtde"),
                                           QStringLiteral("from tb_ps_dependente")});
// Each beneficiary abroad once, whatever the order of its payment rows.
const QString kQ4 =
    QStringLiteral("select count(re.trem_id) as pagamentos, count(distinct re.trem_id) as beneficiarios "
                   "from tb_remessa re, tb_valor_remessa va where re.trem_id = va.trem_id");
const QString kRraQtde = linhasResumo(
    {QStringLiteral("select rra_item.in_tipo_rra,"), QStringLiteral("count(rra_item.rra_item_id) as qtde"),
     QStringLiteral("from  rra_item"), QStringLiteral("group by rra_item.in_tipo_rra"),
     QStringLiteral("order by rra_item.in_tipo_rra")});
// Distinct works within this table alone; Le merges these codes with those of the payments abroad.
const QString kCodigosItens = QStringLiteral("select distinct di.trib_tribu as codigos from zorv_itens di");
const QString kCodigosRemessas =
    QStringLiteral("select distinct TVRE_CD_RETENCAO as codigos from tb_valor_remessa");
// Because of the group by, no items under source 1 means no row at all. kV2 and kV3 have no group
// by and give one row of nulls instead, so Le has to handle both cases.
const QString kV1 = linhasResumo(
    {QStringLiteral("SELECT"), somas(QStringLiteral("DI."), kItens), QStringLiteral("from zorv_itens di"),
     QStringLiteral("where di.e_fonte_dk = 1"), QStringLiteral("group by di.e_fonte_dk")});
const QString kV2 = linhasResumo({QStringLiteral("SELECT"), somas(QStringLiteral("JUD."), kJudiciais),
                                  QStringLiteral("FROM judiciais jud, zorv_itens"),
                                  QStringLiteral("WHERE JUD.e_zorv_item_dk = ZORV_ITENS.zorv_item_dk"),
                                  QStringLiteral("AND zorv_itens.e_fonte_dk = 1")});
// The commas after RIP65 and COPA travel inside the alias argument, since linhasResumo adds none.
// COPA is the one series here summed without a thirteenth column. LUCRO, TITULAR and OUTROS are
// single yearly columns and need no month list.
const QString kV3 = linhasResumo(
    {QStringLiteral("SELECT"), somaAnual(QStringLiteral("ISE.VL_RIP65"), QStringLiteral("RIP65,")),
     somaAnual(QStringLiteral("ISE.VL_COPA"), QStringLiteral(" COPA,"), false),
     somas(QStringLiteral("ISE."), {{QStringLiteral("VL_DAC"), QStringLiteral("DAC")},
                                    {QStringLiteral("VL_BOLSA"), QStringLiteral("BOLSA")},
                                    {QStringLiteral("VL_PDV"), QStringLiteral("PDV")},
                                    {QStringLiteral("VL_AP"), QStringLiteral("AP")}}) +
         u',',
     QStringLiteral("sum(COALESCE(ISE.VL_ANUAL_LUCDIV,0)) LUCRO,"),
     QStringLiteral("sum(COALESCE(ISE.VL_ANUAL_TITSOC,0)) TITULAR,"),
     QStringLiteral("sum(COALESCE(ISE.VL_ANUAL_OUTRO,0)) OUTROS"),
     QStringLiteral("FROM ISENTOS ISE, zorv_itens"),
     QStringLiteral("WHERE ise.e_zorv_item_dk = ZORV_ITENS.zorv_item_dk"),
     QStringLiteral("AND zorv_itens.e_fonte_dk = 1")});
// Same filter as kFundos. It is needed beside kFundosItens, which starts from the items and cannot
// see a fund that has none.
const QString kQtdeFundos =
    linhasResumo({QStringLiteral("select count(fontes.fonte_dk) as qtda"), QStringLiteral("from fontes"),
                  QStringLiteral("where fontes.in_tipo = 0"), QStringLiteral("and fontes.fonte_dk > 1")});
// The left join keeps items without a judiciais row. An item joined to two such rows would have
// its own RENDIMENTO and RETIDO added twice, so the sums rest on at most one judiciais row per
// item.
const QString kFundosItens = linhasResumo(
    {QStringLiteral("select COUNT(zorv_itens.e_fonte_dk) as qtde,"),
     somas(QStringLiteral("zorv_itens."), {{QStringLiteral("VL_RENDIME"), QStringLiteral("RENDIMENTO")},
                                           {QStringLiteral("VL_RETIDO"), QStringLiteral("RETIDO")}}) +
         u',',
     somas(QStringLiteral("judiciais."), {{QStringLiteral("vl_anoanterior"), QStringLiteral("ANOANTERIOR")},
                                          {QStringLiteral("vl_anoatual"), QStringLiteral("ANOATUAL")},
                                          {QStringLiteral("vl_rendime"), QStringLiteral("ESTRIB")},
                                          {QStringLiteral("vl_RETIDO"), QStringLiteral("ESRETIDO")},
                                          {QStringLiteral("vl_deposito"), QStringLiteral("ESDEPOSITO")}}),
     QStringLiteral("from zorv_itens"), QStringLiteral("left join judiciais"),
     QStringLiteral("on zorv_itens.zorv_item_dk = judiciais.e_zorv_item_dk"),
     QStringLiteral("inner join fontes"), QStringLiteral("on fontes.fonte_dk = zorv_itens.e_fonte_dk"),
     QStringLiteral("where fontes.fonte_dk > 1"), QStringLiteral("and   fontes.in_tipo = 0")});
// Drives the process totals in Le: each kind found here gives one entry, in this order.
const QString kProcessosPorTipo =
    linhasResumo({QStringLiteral("select"), QStringLiteral("count(fo.nr_pf_pj) qtda,"),
                  QStringLiteral("fo.tipo_processo"), QStringLiteral("from fontes fo"),
                  QStringLiteral("where fo.fonte_dk <> 1"), QStringLiteral("and fo.tipo_processo > 0"),
                  QStringLiteral("group by fo.tipo_processo"), QStringLiteral("order by fo.tipo_processo")});
// Here qtda counts item rows, not processes, so Le takes the number of processes from
// kProcessosPorTipo instead.
const QString kProcessosItens =
    linhasResumo({QStringLiteral("SELECT"), QStringLiteral("count(fo.nr_pf_pj) qtda,"),
                  QStringLiteral("count(di.zorv_item_dk) as qtdebenef,"), QStringLiteral("fo.tipo_processo,"),
                  somas(QStringLiteral("DI."), kItens), QStringLiteral("from zorv_itens di"),
                  QStringLiteral("inner join fontes fo on fo.fonte_dk = di.e_fonte_dk"),
                  QStringLiteral("where di.e_fonte_dk <> 1"), QStringLiteral("and fo.tipo_processo > 0"),
                  QStringLiteral("group by fo.in_tipo, fo.tipo_processo")});
// The suspended and compensation values over every process of one court kind.
const QString kProcessosJudiciais = linhasResumo(
    {QStringLiteral("SELECT"), QStringLiteral("fo.tipo_processo,"), somas(QStringLiteral("JUD."), kJudiciais),
     QStringLiteral("from judiciais jud"),
     QStringLiteral("inner join zorv_itens di on di.zorv_item_dk = jud.e_zorv_item_dk"),
     QStringLiteral("inner join fontes fo on fo.fonte_dk = di.e_fonte_dk"),
     QStringLiteral("where di.e_fonte_dk <> 1"), QStringLiteral("and fo.in_tipo > 0"),
     QStringLiteral("and fo.tipo_processo = :TIPO_PROCESSO"), QStringLiteral("group by FO.tipo_processo")});
// Reads rra_item without a join, so rows count whether or not their beneficiary is registered.
const QString kRra = linhasResumo(
    {QStringLiteral("select rra_item.in_tipo_rra,"), QStringLiteral("count(rra_item.rra_item_id) as qtde,"),
     QStringList{somaRraResumo(QStringLiteral("vl_rendime"), QStringLiteral("rendime")),
                 somaRraResumo(QStringLiteral("vl_retido"), QStringLiteral("retido")),
                 somaRraResumo(QStringLiteral("vl_deducao_po"), QStringLiteral("deducao_po")),
                 somaRraResumo(QStringLiteral("vl_deducao_pa"), QStringLiteral("deducao_pa")),
                 somaRraResumo(QStringLiteral("vl_molestia"), QStringLiteral("molestia")),
                 somaRraResumo(QStringLiteral("vl_custas"), QStringLiteral("custas")),
                 somaRraResumo(QStringLiteral("qtde_meses"), QStringLiteral("meses"))}
         .join(QStringLiteral(",\n")),
     QStringLiteral("from  rra_item"), QStringLiteral("group by rra_item.in_tipo_rra"),
     QStringLiteral("order by rra_item.in_tipo_rra")});
// Starts from the beneficiaries, so a kind without payments still appears, with null sums.
// QtdeTipoBenef counts joined rows: one beneficiary with three payments and another with none give
// 4.
const QString kRemessas =
    linhasResumo({QStringLiteral("select"), QStringLiteral("tr.trem_in_tipo_beneficiario,"),
                  QStringLiteral("count(tr.trem_in_tipo_beneficiario) as QtdeTipoBenef,"),
                  QStringLiteral("sum(tv.tvre_vl_rendimento_pago) as valor,"),
                  QStringLiteral("sum(tv.tvre_vl_irrf) as irrf"), QStringLiteral("from tb_remessa tr"),
                  QStringLiteral("left join tb_valor_remessa tv on tr.trem_id = tv.trem_id"),
                  QStringLiteral("group by tr.trem_in_tipo_beneficiario")});
// Adds up only titulars whose operator exists. Le uses just the sum; the number of titulars comes
// from kTitulares, which has no join.
const QString kValoresTitulares =
    linhasResumo({QStringLiteral("select"), QStringLiteral("count(tb_ps_titular.tpt_id) as qtdetitular,"),
                  QStringLiteral("sum(tb_ps_titular.tpt_vl_pago) as valorpagotitular"),
                  QStringLiteral("from tb_ps_operadora, tb_ps_titular"),
                  QStringLiteral("where tb_ps_operadora.tpo_id = tb_ps_titular.tpt_tpo_id")});
const QString kValoresDependentes =
    linhasResumo({QStringLiteral("select count(tb_ps_dependente.tpd_id) as qtdedependente,"),
                  QStringLiteral("sum(tb_ps_dependente.tpd_vl_pago) as valorpagodependente"),
                  QStringLiteral("from tb_ps_dependente")});

qint64 valor(const fb::Query& q, const QString& nome) {
    const fb::Field f = q.field(nome);
    return f.isNull() ? 0 : f.asMoney();
}

// Goes by position because several counts have no alias, as in kQ1, where column 1 is the count.
qint64 inteiro(const fb::Query& q, int coluna) {
    const fb::Field f = q.field(coluna);
    return f.isNull() ? 0 : f.asInt();
}

} // namespace

// Two orders matter in here: temRra must be known before the codes are collected, and Confirma
// follows the last read. An exception on the way passes to the caller, who gets no partial result.
TDadosResumoDeclaracao TLeituraResumoDeclaracao::Le() {
    TDadosResumoDeclaracao d;
    const auto unidade = TServicoBancos::EmUso().UnidadeDeclaracao(TUnidadeTrabalho::SoLeitura());
    TUnidadeTrabalho& trabalho = *unidade;
    // Hands over the opened query with its ownership, so it lives until the end of the for or if
    // that declares it.
    const auto consulta = [&](const QString& sql) {
        auto q = trabalho.Consulta(sql);
        q->open();
        return q;
    };
    // Gives the first column of the first row, or 0 when there is no row.
    const auto unico = [&](const QString& sql) {
        auto q = consulta(sql);
        return q->eof() ? qint64(0) : inteiro(*q, 0);
    };

    for (auto q = consulta(kQ1); !q->eof(); q->next()) {
        const int tipo = q->field(0).asTrimmed().toInt();
        // Kinds 1 to 3 go to slots 0 to 2. Text that is no number becomes 0 through toInt and is
        // passed over, as is a kind above 3, so the index stays within 0 to 2.
        if (tipo >= 1 && tipo <= 3)
            d.processos[std::size_t(tipo - 1)] = inteiro(*q, 1);
    }
    for (auto q = consulta(kQ2); !q->eof(); q->next()) {
        const int tipo = q->field(0).asTrimmed().toInt();
        if (tipo >= 1 && tipo <= 3)
            d.beneficiariosProcessos[std::size_t(tipo - 1)] = inteiro(*q, 1);
    }
    d.beneficiariosProprios = unico(kQ3);
    d.fundos = unico(kFundos);
    d.beneficiariosFundos = unico(kFundosBeneficiarios);
    d.operadoras = unico(kOperadoras);
    d.titulares = unico(kTitulares);
    d.dependentes = unico(kDependentes);
    {
        auto q = consulta(kQ4);
        if (!q->eof()) {
            // Payment rows first, then distinct beneficiaries: two of them with 3 and 1 payments
            // give 4 and 2.
            d.pagamentosExterior = inteiro(*q, 0);
            d.beneficiariosExterior = inteiro(*q, 1);
        }
    }
    for (auto q = consulta(kRraQtde); !q->eof(); q->next()) {
        const QString tipo = q->field(0).asTrimmed();
        if (tipo == u"1")
            d.rraDeclarante = inteiro(*q, 1);
        else if (tipo == u"2")
            d.rraJustica = inteiro(*q, 1);
        // A kind other than 1 or 2 has no counter above but still sets the flag; a blank kind does
        // not.
        d.temRra = d.temRra || !tipo.isEmpty();
    }

    // An ordered set, so a code used by both items and payments shows once, and the list comes out
    // in text order, where "10" stands before "9".
    std::set<QString> codigos;
    for (auto q = consulta(kCodigosItens); !q->eof(); q->next())
        codigos.insert(q->field(0).asTrimmed());
    // The two code queries do not look at rra_item, so its code is added by hand when the loop
    // above found a kind.
    if (d.temRra)
        codigos.insert(QStringLiteral("1889"));
    // Payments with a null code add no entry.
    for (auto q = consulta(kCodigosRemessas); !q->eof(); q->next())
        if (!q->field(0).isNull())
            codigos.insert(q->field(0).asTrimmed());
    for (const QString& c : codigos)
        d.codigos << c;

    if (auto q = consulta(kV1); !q->eof()) {
        d.rendimento = valor(*q, QStringLiteral("RENDIMENTO"));
        d.po = valor(*q, QStringLiteral("PO"));
        d.pp = valor(*q, QStringLiteral("PP"));
        d.dp = valor(*q, QStringLiteral("DP"));
        d.pa = valor(*q, QStringLiteral("PA"));
        d.retido = valor(*q, QStringLiteral("RETIDO"));
        d.molestia = valor(*q, QStringLiteral("MOLESTIA"));
    }
    if (auto q = consulta(kV2); !q->eof()) {
        d.rendimentoEs = valor(*q, QStringLiteral("RENDIMENTO_ES"));
        d.poEs = valor(*q, QStringLiteral("PO_ES"));
        d.ppEs = valor(*q, QStringLiteral("PP_ES"));
        d.dpEs = valor(*q, QStringLiteral("DP_ES"));
        d.paEs = valor(*q, QStringLiteral("PA_ES"));
        d.retidoEs = valor(*q, QStringLiteral("RETIDO_ES"));
        d.depositoEs = valor(*q, QStringLiteral("DEPOSITO_ES"));
        d.anoAtual = valor(*q, QStringLiteral("ANOATUAL"));
        d.anoAnterior = valor(*q, QStringLiteral("ANOANTERIOR"));
    }
    if (auto q = consulta(kV3); !q->eof()) {
        d.rip65 = valor(*q, QStringLiteral("RIP65"));
        d.copa = valor(*q, QStringLiteral("COPA"));
        d.dac = valor(*q, QStringLiteral("DAC"));
        d.bolsa = valor(*q, QStringLiteral("BOLSA"));
        d.pdv = valor(*q, QStringLiteral("PDV"));
        d.ap = valor(*q, QStringLiteral("AP"));
        d.lucro = valor(*q, QStringLiteral("LUCRO"));
        d.titular = valor(*q, QStringLiteral("TITULAR"));
        d.outros = valor(*q, QStringLiteral("OUTROS"));
    }

    d.totaisFundos.quantidade = unico(kQtdeFundos);
    if (auto q = consulta(kFundosItens); !q->eof()) {
        auto& f = d.totaisFundos;
        f.beneficiarios = inteiro(*q, 0);
        f.rendimento = valor(*q, QStringLiteral("RENDIMENTO"));
        f.retido = valor(*q, QStringLiteral("RETIDO"));
        f.anoAnterior = valor(*q, QStringLiteral("ANOANTERIOR"));
        f.anoAtual = valor(*q, QStringLiteral("ANOATUAL"));
        f.esTributavel = valor(*q, QStringLiteral("ESTRIB"));
        f.esRetido = valor(*q, QStringLiteral("ESRETIDO"));
        f.esDeposito = valor(*q, QStringLiteral("ESDEPOSITO"));
    }

    {
        // Opened once and searched anew for each kind. It is the one query here rewound with
        // first, and the one asked for with the false argument.
        auto itens = trabalho.Consulta(kProcessosItens, false);
        itens->open();
        auto judiciais = trabalho.Consulta(kProcessosJudiciais);
        for (auto q = consulta(kProcessosPorTipo); !q->eof(); q->next()) {
            TDadosResumoDeclaracao::Processo p;
            // Kept as text for the comparison and the parameter below; p.tipo holds the number.
            const QString tipo = q->field(QStringLiteral("TIPO_PROCESSO")).asTrimmed();
            p.tipo = tipo.toInt();
            p.processos = q->field(QStringLiteral("QTDA")).asInt();
            // A kind whose processes have no items keeps its zeros.
            for (itens->first(); !itens->eof(); itens->next()) {
                if (itens->field(QStringLiteral("TIPO_PROCESSO")).asTrimmed() != tipo)
                    continue;
                p.beneficiarios = itens->field(QStringLiteral("QTDEBENEF")).asInt();
                p.rendimento = valor(*itens, QStringLiteral("RENDIMENTO"));
                p.po = valor(*itens, QStringLiteral("PO"));
                p.pp = valor(*itens, QStringLiteral("PP"));
                p.dp = valor(*itens, QStringLiteral("DP"));
                p.pa = valor(*itens, QStringLiteral("PA"));
                p.retido = valor(*itens, QStringLiteral("RETIDO"));
                p.molestia = valor(*itens, QStringLiteral("MOLESTIA"));
                // The first match ends the search. kProcessosItens also groups by in_tipo, so this
                // relies on a single in_tipo for each kind.
                break;
            }
            // Close, set and open must be repeated for each kind, or the values of the kind before
            // would be read again.
            judiciais->close();
            judiciais->param(QStringLiteral("TIPO_PROCESSO")).setString(tipo);
            judiciais->open();
            // With no row, p keeps its initial values; it is new in each turn, so nothing carries
            // over from the previous kind.
            if (!judiciais->eof()) {
                p.rendimentoEs = valor(*judiciais, QStringLiteral("RENDIMENTO_ES"));
                p.poEs = valor(*judiciais, QStringLiteral("PO_ES"));
                p.ppEs = valor(*judiciais, QStringLiteral("PP_ES"));
                p.dpEs = valor(*judiciais, QStringLiteral("DP_ES"));
                p.paEs = valor(*judiciais, QStringLiteral("PA_ES"));
                p.retidoEs = valor(*judiciais, QStringLiteral("RETIDO_ES"));
                p.depositoEs = valor(*judiciais, QStringLiteral("DEPOSITO_ES"));
                p.anoAtual = valor(*judiciais, QStringLiteral("ANOATUAL"));
                p.anoAnterior = valor(*judiciais, QStringLiteral("ANOANTERIOR"));
            }
            d.totaisProcessos.push_back(p);
        }
    }

    for (auto q = consulta(kRra); !q->eof(); q->next()) {
        TDadosResumoDeclaracao::Rra r;
        r.tipo = q->field(QStringLiteral("IN_TIPO_RRA")).asTrimmed();
        // Rows with a blank kind give no total, in step with temRra, which they do not set either.
        if (r.tipo.isEmpty())
            continue;
        r.quantidade = q->field(QStringLiteral("QTDE")).asInt();
        r.rendimento = valor(*q, QStringLiteral("RENDIME"));
        r.retido = valor(*q, QStringLiteral("RETIDO"));
        r.deducaoPo = valor(*q, QStringLiteral("DEDUCAO_PO"));
        r.deducaoPa = valor(*q, QStringLiteral("DEDUCAO_PA"));
        r.molestia = valor(*q, QStringLiteral("MOLESTIA"));
        r.custas = valor(*q, QStringLiteral("CUSTAS"));
        // Read as money like the sums beside it, so the month count has the scale of an amount.
        r.meses = valor(*q, QStringLiteral("MESES"));
        d.totaisRra.push_back(r);
    }
    for (auto q = consulta(kRemessas); !q->eof(); q->next()) {
        TDadosResumoDeclaracao::Remessa r;
        r.tipoBeneficiario = q->field(QStringLiteral("TREM_IN_TIPO_BENEFICIARIO")).asTrimmed();
        r.quantidade = q->field(QStringLiteral("QTDETIPOBENEF")).asInt();
        r.valor = valor(*q, QStringLiteral("VALOR"));
        r.irrf = valor(*q, QStringLiteral("IRRF"));
        d.totaisRemessa.push_back(r);
    }
    if (auto q = consulta(kValoresTitulares); !q->eof())
        d.valorTitulares = valor(*q, QStringLiteral("VALORPAGOTITULAR"));
    if (auto q = consulta(kValoresDependentes); !q->eof())
        d.valorDependentes = valor(*q, QStringLiteral("VALORPAGODEPENDENTE"));
    // The queries above live in inner scopes and are already gone when the unit is confirmed.
    trabalho.Confirma();
    return d;
}

// Pairs each statement Le runs with a name under TFoRelatoResumo. The texts are the very constants
// Le uses, so they cannot drift apart, but a query added there must be entered here by hand.
InstrucoesSql TLeituraResumoDeclaracao::Instrucoes() {
    constexpr auto D = InstrucaoSql::Banco::Declaracao;
    const auto i = [](const char* uso, const QString& sql) {
        return InstrucaoSql{QStringLiteral("TFoRelatoResumo.") + QString::fromLatin1(uso), D, sql};
    };
    return {i("Q1", kQ1),
            i("Q2", kQ2),
            i("Q3", kQ3),
            i("IBQueryFundos", kFundos),
            i("IBQueryFundosBeneficiarios", kFundosBeneficiarios),
            i("IBQueryOperadora", kOperadoras),
            i("IBQueryTitulares", kTitulares),
            i("IBQueryDependentes", kDependentes),
            i("Q4", kQ4),
            i("IBQueryRRAQtde", kRraQtde),
            i("BandaCodigos(itens)", kCodigosItens),
            i("BandaCodigos(remessas)", kCodigosRemessas),
            i("V1", kV1),
            i("V2", kV2),
            i("V3", kV3),
            i("IBQueryqtdebeneffundos", kQtdeFundos),
            i("IBQueryFundosZorvItem", kFundosItens),
            i("IBQuery1", kProcessosPorTipo),
            i("DBQueryProcesso", kProcessosItens),
            i("DBQuery1", kProcessosJudiciais),
            i("IBQueryRRA", kRra),
            i("DBQueryRemessa", kRemessas),
            i("IBQueryValoresPlanoSaude", kValoresTitulares),
            i("IBQueryValoresDependentes", kValoresDependentes)};
}

} // namespace zorv
