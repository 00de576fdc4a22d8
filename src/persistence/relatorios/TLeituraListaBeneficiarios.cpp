/*
 * Feeds a beneficiary list row by row from three independent cursors: items, grouped RRA rows and
 * beneficiaries abroad. The first call for a part creates and opens its query, later calls move
 * one row on, and once the cursor ends the answer stays false and the caller's row is left
 * untouched. For each item, two further queries run again with its key to add the suspended and
 * exempt values. The SQL texts are built at program start from one list of month suffixes.
 */
#include "persistence/relatorios/TLeituraListaBeneficiarios.h"

#include <QStringList>

#include "model/Util.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// Must stay above the SQL constants: objects of one source file are initialised from top to
// bottom, and the helpers read this list while those texts are built. The thirteenth has to come
// after the twelve months, as somaRra takes indexes 0 to 11.
const QStringList kMeses13 = MesesColunas(true);

// "T.S_JAN + ... + T.S_13 AS ALIAS"
QString treze(const QString& serie, const QString& alias) {
    // The terms have no COALESCE, so the sum counts on a value in each month column: in SQL one
    // null makes the whole sum null.
    QStringList c;
    for (const QString& m : kMeses13)
        c << serie + u'_' + m;
    return c.join(QStringLiteral(" + ")) + QStringLiteral(" AS ") + alias;
}

// The twelve months of an RRA series, each cast wide enough for the largest
// amount accepted, summed over the grouped rows.
QString somaRra(const QString& serie, const QString& alias) {
    QStringList c;
    for (int i = 0; i < 12; ++i)
        c << QStringLiteral("cast(rra_item.%1_%2 as numeric(18,2))").arg(serie, kMeses13[i].toLower());
    return QStringLiteral("sum(") + c.join(QStringLiteral(" +\n           ")) + QStringLiteral(") as ") +
           alias;
}

QString linhas(const QStringList& l) {
    return l.join(u'\n');
}

// The sort goes by column position: ORDENACAO, code, fund number, beneficiary name, fund kind,
// source key, beneficiary kind. Inserting a column among the first nine silently changes it, so
// new ones belong further down. Both joins are inner, so an item without a matching source or
// beneficiary does not appear.
const QString kSqlItens =
    linhas({QStringLiteral("select"),
            QStringLiteral("CASE"),
            QStringLiteral("   WHEN FO.tipo_processo IS null THEN '-1'"),
            QStringLiteral("   else fo.tipo_processo"),
            QStringLiteral("END ORDENACAO,"),
            QStringLiteral("di.trib_tribu,"),
            QStringLiteral("di.zorv_item_dk,"),
            QStringLiteral("di.e_fonte_dk,"),
            QStringLiteral("be.in_pf_pj tipo_beneficiario,"),
            QStringLiteral("be.nr_pf_pj numero_beneficiario,"),
            QStringLiteral("be.nm_nm_empr nome_beneficiario,"),
            QStringLiteral("fo.in_pf_pj tipo_fundo,"),
            QStringLiteral("fo.nr_pf_pj numero_fundo,"),
            QStringLiteral("fo.nm_nm_empr nome_fundo,"),
            QStringLiteral("fo.IN_PF_PJ_ADVOGADO tipo_advogado,"),
            QStringLiteral("fo.nr_advogado ni_advogado,"),
            QStringLiteral("fo.nm_advogado nome_advogado,"),
            treze(QStringLiteral("DI.VL_RENDIME"), QStringLiteral("RENDIMENTO")) + u',',
            treze(QStringLiteral("DI.VL_DEDUCAO_PO"), QStringLiteral("PO")) + u',',
            treze(QStringLiteral("DI.VL_DEDUCAO_PP"), QStringLiteral("PP")) + u',',
            treze(QStringLiteral("DI.VL_DEDUCAO_DP"), QStringLiteral("DP")) + u',',
            treze(QStringLiteral("DI.VL_DEDUCAO_PA"), QStringLiteral("PA")) + u',',
            treze(QStringLiteral("DI.VL_RETIDO"), QStringLiteral("RETIDO")) + u',',
            QStringLiteral("DI.in_molestia tipo_molestia,"),
            treze(QStringLiteral("DI.VL_MOLESTIA"), QStringLiteral("MOLESTIA")),
            QStringLiteral("from zorv_itens di"),
            QStringLiteral("inner join fontes fo on fo.fonte_dk = di.e_fonte_dk"),
            QStringLiteral("inner join beneficiarios be on di.e_nr_pf_pj = be.nr_pf_pj"),
            QStringLiteral("order by 1, 2, 9, 7, 8, 4, 5 asc")});

const QString kSqlJudiciais =
    QStringLiteral("select ") +
    QStringList{treze(QStringLiteral("JUD.VL_RENDIME"), QStringLiteral("RENDIMENTO_ES")),
                treze(QStringLiteral("JUD.VL_DEDUCAO_PO"), QStringLiteral("PO_ES")),
                treze(QStringLiteral("JUD.VL_DEDUCAO_PP"), QStringLiteral("PP_ES")),
                treze(QStringLiteral("JUD.VL_DEDUCAO_DP"), QStringLiteral("DP_ES")),
                treze(QStringLiteral("JUD.VL_DEDUCAO_PA"), QStringLiteral("PA_ES")),
                treze(QStringLiteral("JUD.VL_RETIDO"), QStringLiteral("RETIDO_ES")),
                treze(QStringLiteral("JUD.VL_DEPOSITO"), QStringLiteral("DEPOSITO_ES")),
                treze(QStringLiteral("JUD.VL_ANOATUAL"), QStringLiteral("ANOATUAL")),
                treze(QStringLiteral("JUD.VL_ANOANTERIOR"), QStringLiteral("ANOANTERIOR"))}
        .join(QStringLiteral(",\n")) +
    QStringLiteral("\nfrom judiciais jud\nwhere jud.e_zorv_item_dk = :zorvitem");

// Mixes month sums with four yearly columns taken as they are: LUCRO, TITULAR, OUTROS and the text
// DESCRICAO. The parameter is :zorv_item here but :zorvitem in the query above, and ProximoItem
// uses both spellings.
const QString kSqlIsentos = QStringLiteral("select ") +
                            QStringList{treze(QStringLiteral("ISE.VL_RIP65"), QStringLiteral("RIP65")),
                                        treze(QStringLiteral("ISE.VL_DAC"), QStringLiteral("DAC")),
                                        treze(QStringLiteral("ISE.VL_PDV"), QStringLiteral("PDV")),
                                        treze(QStringLiteral("ISE.VL_BOLSA"), QStringLiteral("BOLSA")),
                                        treze(QStringLiteral("ISE.VL_AP"), QStringLiteral("AP")),
                                        QStringLiteral("ISE.VL_ANUAL_LUCDIV LUCRO"),
                                        QStringLiteral("ISE.VL_ANUAL_TITSOC TITULAR"),
                                        QStringLiteral("ISE.VL_ANUAL_OUTRO OUTROS"),
                                        QStringLiteral("ISE.VL_ANUAL_DESCOUTRO DESCRICAO"),
                                        treze(QStringLiteral("ISE.VL_COPA"), QStringLiteral("COPA"))}
                                .join(QStringLiteral(",\n")) +
                            QStringLiteral("\nfrom isentos ise\nwhere ise.e_zorv_item_dk = :zorv_item");

// The left join keeps rows without a lawyer; the inner join drops those whose beneficiary is not
// registered. A selected column that is not a sum must also stand in the group by. Rows without a
// process come first within each kind.
const QString kSqlRra = linhas(
    {QStringLiteral("select rra_item.in_tipo_rra, rra_item.rra_processo,"),
     QStringLiteral("rra_item.in_pf_pj_advogado, rra_item.nr_advogado,"),
     QStringLiteral("adv.nm_nm_empr as nm_advogado, rra_item.natureza,"),
     QStringLiteral("rra_item.in_pf_pj, rra_item.nr_pf_pj, benef.nm_nm_empr,"),
     QStringList{somaRra(QStringLiteral("vl_rendime"), QStringLiteral("rendime")),
                 somaRra(QStringLiteral("vl_retido"), QStringLiteral("retido")),
                 somaRra(QStringLiteral("vl_deducao_po"), QStringLiteral("deducao_po")),
                 somaRra(QStringLiteral("vl_deducao_pa"), QStringLiteral("deducao_pa")),
                 somaRra(QStringLiteral("vl_molestia"), QStringLiteral("molestia")),
                 somaRra(QStringLiteral("vl_custas"), QStringLiteral("custas")),
                 somaRra(QStringLiteral("qtde_meses"), QStringLiteral("meses"))}
         .join(QStringLiteral(",\n")),
     QStringLiteral("from  rra_item"), QStringLiteral("left  join beneficiarios adv"),
     QStringLiteral("      on   adv.in_pf_pj = rra_item.in_pf_pj_advogado"),
     QStringLiteral("      and  adv.nr_pf_pj = rra_item.nr_advogado"),
     QStringLiteral("inner join beneficiarios benef"),
     QStringLiteral("      on   benef.in_pf_pj = rra_item.in_pf_pj"),
     QStringLiteral("      and  benef.nr_pf_pj = rra_item.nr_pf_pj"),
     QStringLiteral("group by rra_item.in_tipo_rra, rra_item.rra_processo, rra_item.in_pf_pj_advogado, "
                    "rra_item.nr_advogado, adv.nm_nm_empr, rra_item.in_pf_pj, rra_item.nr_pf_pj, "
                    "rra_item.natureza, benef.nm_nm_empr"),
     QStringLiteral("order by rra_item.in_tipo_rra, rra_item.rra_processo nulls first,"),
     QStringLiteral("rra_item.in_pf_pj_advogado nulls first,"),
     QStringLiteral("rra_item.nr_advogado nulls first,"), QStringLiteral("rra_item.nr_pf_pj nulls first,"),
     QStringLiteral("rra_item.natureza NULLS FIRST")});

// The left joins keep a beneficiary without payments, whose sums are then null, and one whose
// country code has no match. Grouping by trem_id keeps two entries with equal name and NIF apart.
const QString kSqlRemessas =
    linhas({QStringLiteral("select"), QStringLiteral("tr.trem_id,"), QStringLiteral("tr.trem_nif nif,"),
            QStringLiteral("tr.trem_nome nome,"), QStringLiteral("sum(tv.tvre_vl_rendimento_pago) as valor,"),
            QStringLiteral("sum(tv.tvre_vl_irrf) as irrf,"), QStringLiteral("tp.tpai_nome pais,"),
            QStringLiteral("tr.trem_in_pf_pj pf_pj,"), QStringLiteral("tr.trem_ni ni"),
            QStringLiteral("from tb_remessa tr"),
            QStringLiteral("left join tb_valor_remessa tv on tr.trem_id = tv.trem_id"),
            QStringLiteral("left join tb_pais tp on tr.trem_cd_pais = tp.tpai_cd"),
            QStringLiteral(
                "group by tr.trem_id, tr.trem_nif, tr.trem_nome, tp.tpai_nome, tr.trem_in_pf_pj, tr.trem_ni"),
            QStringLiteral("order by tr.trem_in_pf_pj, tr.trem_nif, tr.trem_ni")});

QString texto(const fb::Query& q, const char* nome) {
    return q.field(QString::fromLatin1(nome)).asTrimmed();
}

qint64 valor(const fb::Query& q, const char* nome) {
    const fb::Field f = q.field(QString::fromLatin1(nome));
    return f.isNull() ? 0 : f.asMoney();
}

// Moves a forward cursor: opened on the first call, advanced on the next.
bool avanca(fb::Query& q, bool& iniciado) {
    // Opening already stands on the first row, so no next follows it: the first call gives row 1,
    // the second moves to row 2.
    if (!iniciado) {
        iniciado = true;
        q.open();
    } else if (!q.eof()) {
        q.next();
    }
    return !q.eof();
}

} // namespace

// Nothing is queried yet; each cursor waits for the first call of its own method.
TLeituraListaBeneficiarios::TLeituraListaBeneficiarios()
    : m_trabalho(TServicoBancos::EmUso().UnidadeDeclaracao(TUnidadeTrabalho::SoLeitura())) {}

// Defined here because the header only forward-declares Query and TUnidadeTrabalho, and unique_ptr
// needs the full types to delete them. Members are destroyed in reverse order, so the queries go
// before the unit that created them as long as m_trabalho is declared first.
TLeituraListaBeneficiarios::~TLeituraListaBeneficiarios() = default;

// Once the query exists, sql is ignored, so each member must be passed with one fixed text.
std::unique_ptr<fb::Query>& TLeituraListaBeneficiarios::abre(std::unique_ptr<fb::Query>& consulta,
                                                             const QString& sql) {
    if (!consulta)
        consulta = m_trabalho->Consulta(sql);
    return consulta;
}

bool TLeituraListaBeneficiarios::ProximoItem(TLinhaItemLista& l) {
    // Has to be read before abre fills m_itens: it tells avanca whether to open or to advance.
    // With the two lines swapped the cursor would not be opened at all.
    bool ini = m_itens != nullptr;
    fb::Query& q = *abre(m_itens, kSqlItens);
    // The end flag is tested first, so a finished cursor is not touched again.
    if (m_itensFim || !avanca(q, ini)) {
        m_itensFim = true;
        return false;
    }
    // The caller may pass the same object each time, and the blocks below fill their fields only
    // when a row is found. Without this reset an item could show the suspended or exempt values of
    // the one before.
    l = TLinhaItemLista{};
    // The column is text in the result: '-1' becomes -1, '2' becomes 2.
    l.ordenacao = texto(q, "ORDENACAO").toInt();
    l.codigo = texto(q, "TRIB_TRIBU");
    l.itemDk = q.field(QStringLiteral("ZORV_ITEM_DK")).asInt();
    l.tipoBeneficiario = texto(q, "TIPO_BENEFICIARIO");
    l.numeroBeneficiario = texto(q, "NUMERO_BENEFICIARIO");
    l.nomeBeneficiario = texto(q, "NOME_BENEFICIARIO");
    l.tipoFundo = texto(q, "TIPO_FUNDO");
    l.numeroFundo = texto(q, "NUMERO_FUNDO");
    l.nomeFundo = texto(q, "NOME_FUNDO");
    l.tipoAdvogado = texto(q, "TIPO_ADVOGADO");
    l.niAdvogado = texto(q, "NI_ADVOGADO");
    l.nomeAdvogado = texto(q, "NOME_ADVOGADO");
    l.tipoMolestia = texto(q, "TIPO_MOLESTIA");
    l.rendimento = valor(q, "RENDIMENTO");
    l.po = valor(q, "PO");
    l.pp = valor(q, "PP");
    l.dp = valor(q, "DP");
    l.pa = valor(q, "PA");
    l.retido = valor(q, "RETIDO");
    l.molestia = valor(q, "MOLESTIA");

    fb::Query& j = *abre(m_judiciais, kSqlJudiciais);
    // Closed, given the new key and reopened for each item. Just the first row is used, so one
    // judiciais row per item is expected.
    j.close();
    j.param(QStringLiteral("zorvitem")).setInt(l.itemDk);
    j.open();
    if (!j.eof()) {
        l.anoAtual = valor(j, "ANOATUAL");
        l.anoAnterior = valor(j, "ANOANTERIOR");
        l.rendimentoEs = valor(j, "RENDIMENTO_ES");
        l.poEs = valor(j, "PO_ES");
        l.ppEs = valor(j, "PP_ES");
        l.dpEs = valor(j, "DP_ES");
        l.paEs = valor(j, "PA_ES");
        l.retidoEs = valor(j, "RETIDO_ES");
        l.depositoEs = valor(j, "DEPOSITO_ES");
    }
    j.close();

    fb::Query& i = *abre(m_isentos, kSqlIsentos);
    i.close();
    i.param(QStringLiteral("zorv_item")).setInt(l.itemDk);
    i.open();
    if (!i.eof()) {
        l.rip65 = valor(i, "RIP65");
        l.copa = valor(i, "COPA");
        l.bolsa = valor(i, "BOLSA");
        l.dac = valor(i, "DAC");
        l.pdv = valor(i, "PDV");
        l.ap = valor(i, "AP");
        l.lucro = valor(i, "LUCRO");
        l.titular = valor(i, "TITULAR");
        l.outros = valor(i, "OUTROS");
        // Taken as stored, while the other texts are trimmed.
        l.descricao = i.field(QStringLiteral("DESCRICAO")).asString();
    }
    i.close();
    return true;
}

bool TLeituraListaBeneficiarios::ProximoRra(TLinhaRraLista& l) {
    bool ini = m_rra != nullptr;
    fb::Query& q = *abre(m_rra, kSqlRra);
    if (m_rraFim || !avanca(q, ini)) {
        m_rraFim = true;
        return false;
    }
    l = TLinhaRraLista{};
    l.tipo = texto(q, "IN_TIPO_RRA");
    l.processo = texto(q, "RRA_PROCESSO");
    l.tipoAdvogado = texto(q, "IN_PF_PJ_ADVOGADO");
    l.nrAdvogado = texto(q, "NR_ADVOGADO");
    l.nomeAdvogado = texto(q, "NM_ADVOGADO");
    l.natureza = texto(q, "NATUREZA");
    l.tipoBeneficiario = texto(q, "IN_PF_PJ");
    l.nrBeneficiario = texto(q, "NR_PF_PJ");
    l.nomeBeneficiario = texto(q, "NM_NM_EMPR");
    l.rendimento = valor(q, "RENDIME");
    l.retido = valor(q, "RETIDO");
    l.deducaoPo = valor(q, "DEDUCAO_PO");
    l.deducaoPa = valor(q, "DEDUCAO_PA");
    l.molestia = valor(q, "MOLESTIA");
    l.custas = valor(q, "CUSTAS");
    // The month count is read like an amount and shares its scale: in ten-thousandths, 12.5 months
    // are 125000.
    l.meses = valor(q, "MESES");
    return true;
}

bool TLeituraListaBeneficiarios::ProximaRemessa(TLinhaRemessaLista& l) {
    bool ini = m_remessas != nullptr;
    fb::Query& q = *abre(m_remessas, kSqlRemessas);
    if (m_remessasFim || !avanca(q, ini)) {
        m_remessasFim = true;
        return false;
    }
    l = TLinhaRemessaLista{};
    l.nif = texto(q, "NIF");
    l.nome = texto(q, "NOME");
    l.pais = texto(q, "PAIS");
    l.pfPj = texto(q, "PF_PJ");
    l.ni = texto(q, "NI");
    // Tells a beneficiary with no payments from one whose payments add up to 0, as valor gives 0
    // for both.
    l.valorNulo = q.field(QStringLiteral("VALOR")).isNull();
    l.irrfNulo = q.field(QStringLiteral("IRRF")).isNull();
    l.valor = valor(q, "VALOR");
    l.irrf = valor(q, "IRRF");
    return true;
}

// Lists the same constants the methods run, so the texts cannot differ, but a new query has to be
// entered by hand.
InstrucoesSql TLeituraListaBeneficiarios::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TFoRelatoListBenef2010.DBQuery"), D, kSqlItens},
            {QStringLiteral("TFoRelatoListBenef2010.IBQueryJudiciais"), D, kSqlJudiciais},
            {QStringLiteral("TFoRelatoListBenef2010.IBQueryIsentos"), D, kSqlIsentos},
            {QStringLiteral("TFoRelatoListBenef2010.IBQueryRRA_Processo"), D, kSqlRra},
            {QStringLiteral("TFoRelatoListBenef2010.DBQueryRemessa"), D, kSqlRemessas}};
}

} // namespace zorv
