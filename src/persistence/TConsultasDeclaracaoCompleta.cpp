/*
 * Reads the RRA items, the payments of one beneficiary abroad and the relation texts into plain
 * structures for printing. Each method opens its list, copies row after row until the end, then
 * hands the query to `Encerra` before returning. The monthly RRA columns are never written out:
 * one function makes their names both for the statement and for the reading, so what is selected
 * and what is fetched stay in step.
 */
#include "persistence/TConsultasDeclaracaoCompleta.h"

#include <QStringList>

#include "model/Util.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// Must keep the order and length of `TLinhaRraCompleta::Serie`, because the position here is also
// the first index of `valores`: position 3, `vl_deducao_pa`, is read back as `PensaoAlimenticia`.
const char* const kSeriesRra[] = {"vl_rendime", "vl_molestia", "vl_deducao_po", "vl_deducao_pa",
                                  "vl_retido",  "vl_custas",   "qtde_meses"};

// Months count from 0: series 4 and month 0 give `vl_retido_` followed by the first month's suffix
// in lower case.
QString colunaRra(int serie, int mes) {
    return QString::fromLatin1(kSeriesRra[serie]) + u'_' +
           QString::fromLatin1(kMesesColunas[std::size_t(mes)]).toLower();
}

// The beneficiary is joined to the left too: an item whose name row is
// missing still prints, with an empty name.
QString sqlRraCompleta() {
    // Seven series of twelve months make 84 columns, grouped by series.
    QStringList colunas;
    for (int s = 0; s < TLinhaRraCompleta::QuantidadeSeries; ++s)
        for (int m = 0; m < 12; ++m)
            colunas << QStringLiteral("rra_item.") + colunaRra(s, m);
    // `beneficiarios` is joined twice, so the lawyer's name needs the alias `nm_advogado` while
    // the beneficiary's keeps `nm_nm_empr`. In the ordering, `nulls first` puts items without a
    // process or a lawyer ahead of the others of their kind, and the closing `rra_item_id` settles
    // ties between rows equal in the other keys.
    return QStringLiteral("select rra_item.in_tipo_rra, rra_item.rra_processo, "
                          "rra_item.in_pf_pj_advogado, rra_item.nr_advogado, "
                          "adv.nm_nm_empr as nm_advogado, "
                          "rra_item.in_pf_pj, rra_item.nr_pf_pj, benef.nm_nm_empr, "
                          "rra_item.natureza, ") +
           colunas.join(QStringLiteral(", ")) +
           QStringLiteral(" from rra_item"
                          " left join beneficiarios adv on adv.in_pf_pj = rra_item.in_pf_pj_advogado"
                          " and adv.nr_pf_pj = rra_item.nr_advogado"
                          " left join beneficiarios benef on benef.in_pf_pj = rra_item.in_pf_pj"
                          " and benef.nr_pf_pj = rra_item.nr_pf_pj"
                          " order by rra_item.in_tipo_rra, rra_item.rra_processo nulls first,"
                          " rra_item.in_pf_pj_advogado nulls first, rra_item.nr_advogado nulls first,"
                          " rra_item.nr_pf_pj nulls first, rra_item.natureza nulls first,"
                          " rra_item.rra_item_id");
}

const QString kSqlRra = sqlRraCompleta();

// Left joins: a payment whose code is missing from a lookup table prints
// its code with an empty description instead of vanishing.
const QString kSqlPagamentosCompleta = QStringLiteral(
    "select v.tvre_id, v.tvre_data, v.tvre_cd_retencao, v.tvre_cd_tipo_rendimento,"
    " v.tvre_cd_forma_tributacao, v.tvre_vl_rendimento_pago, v.tvre_vl_irrf, v.trem_id,"
    " f.tfot_descricao, r.tcrr_descricao, t.ttir_descricao"
    " from tb_valor_remessa v"
    " left join tb_cd_retencao_remessa r on r.tcrr_cd_retencao = v.tvre_cd_retencao"
    " left join tb_tipo_rendimento t on t.ttir_cd_tipo_rendimento = v.tvre_cd_tipo_rendimento"
    " left join tb_forma_tributacao f on f.tfot_cd_forma_tributacao = v.tvre_cd_forma_tributacao"
    " where v.trem_id = :trem_id"
    " order by v.tvre_data, v.tvre_vl_rendimento_pago, v.tvre_vl_irrf, v.tvre_cd_forma_tributacao,"
    " v.trem_id, v.tvre_id");

const QString kSqlRelacoes =
    QStringLiteral("select trfb_cd, trfb_descricao from tb_rel_fonte_beneficiario order by trfb_cd");

// Keeps a missing code apart from code 0: null gives an empty text, zero gives "0".
QString inteiroComoTexto(const fb::Field& f) {
    return f.isNull() ? QString() : QString::number(f.asInt());
}

} // namespace

std::vector<TLinhaRraCompleta> TConsultasDeclaracaoCompleta::LinhasRra() {
    std::vector<TLinhaRraCompleta> linhas;
    auto q = AbreLista(kSqlRra);
    while (!q->eof()) {
        TLinhaRraCompleta l;
        // Read as text and then converted; a blank or non-numeric value becomes 0, which is
        // neither of the two kinds.
        l.tipo = q->field(QStringLiteral("IN_TIPO_RRA")).asTrimmed().toInt();
        l.processo = q->field(QStringLiteral("RRA_PROCESSO")).asTrimmed();
        l.nrAdvogado = q->field(QStringLiteral("NR_ADVOGADO")).asTrimmed();
        l.nmAdvogado = q->field(QStringLiteral("NM_ADVOGADO")).asTrimmed();
        l.nrBeneficiario = q->field(QStringLiteral("NR_PF_PJ")).asTrimmed();
        l.nmBeneficiario = q->field(QStringLiteral("NM_NM_EMPR")).asTrimmed();
        l.natureza = q->field(QStringLiteral("NATUREZA")).asTrimmed();
        for (int s = 0; s < TLinhaRraCompleta::QuantidadeSeries; ++s)
            for (int m = 0; m < 12; ++m) {
                // The name is built in lower case for the statement and raised here, like the
                // other field names asked of the query.
                const fb::Field f = q->field(colunaRra(s, m).toUpper());
                // A null month counts as 0. The month counts take the same path as the amounts, so
                // on the scale of `valores` 3 months stand as 30000.
                l.valores[s][m] = f.isNull() ? 0 : f.asMoney();
            }
        linhas.push_back(std::move(l));
        q->next();
    }
    Encerra(*q);
    return linhas;
}

std::vector<TPagamentoRemessaCompleta> TConsultasDeclaracaoCompleta::PagamentosRemessa(qint32 idRemessa) {
    std::vector<TPagamentoRemessaCompleta> pagamentos;
    // The callback binds the key, which limits the list to one beneficiary; `idRemessa` is
    // captured by value, so the callback does not depend on this method's variable.
    auto q = AbreLista(kSqlPagamentosCompleta,
                       [idRemessa](fb::Query& c) { c.param(QStringLiteral("TREM_ID")).setInt(idRemessa); });
    while (!q->eof()) {
        TPagamentoRemessaCompleta p;
        const fb::Field data = q->field(QStringLiteral("TVRE_DATA"));
        // 30 December 1899 is day zero of the OLE and Delphi date count, so it is taken as no
        // date, just like null; `p.data` then keeps its default, an invalid `QDate`.
        if (!data.isNull() && data.asDate() != QDate(1899, 12, 30))
            p.data = data.asDate();
        p.codigoRetencao = q->field(QStringLiteral("TVRE_CD_RETENCAO")).asTrimmed();
        p.descricaoRetencao = q->field(QStringLiteral("TCRR_DESCRICAO")).asTrimmed();
        // This code and the form of taxation are integers turned into text, unlike the retention
        // code, which is read as text.
        p.tipoRendimento = inteiroComoTexto(q->field(QStringLiteral("TVRE_CD_TIPO_RENDIMENTO")));
        p.descricaoTipo = q->field(QStringLiteral("TTIR_DESCRICAO")).asTrimmed();
        p.formaTributacao = inteiroComoTexto(q->field(QStringLiteral("TVRE_CD_FORMA_TRIBUTACAO")));
        p.descricaoForma = q->field(QStringLiteral("TFOT_DESCRICAO")).asTrimmed();
        p.valorPago = q->field(QStringLiteral("TVRE_VL_RENDIMENTO_PAGO")).asMoney();
        p.irrf = q->field(QStringLiteral("TVRE_VL_IRRF")).asMoney();
        pagamentos.push_back(std::move(p));
        q->next();
    }
    Encerra(*q);
    return pagamentos;
}

std::map<int, QString> TConsultasDeclaracaoCompleta::RelacoesFonteBeneficiario() {
    std::map<int, QString> relacoes;
    auto q = AbreLista(kSqlRelacoes);
    while (!q->eof()) {
        bool ok = false;
        // Codes become numeric keys: "05" and "5" both give 5, and the row read later replaces the
        // text of the earlier one. A code that is not a number sets `ok` to false and its row is
        // skipped, rather than being filed under 0.
        const int codigo = q->field(QStringLiteral("TRFB_CD")).asTrimmed().toInt(&ok);
        if (ok)
            relacoes[codigo] = q->field(QStringLiteral("TRFB_DESCRICAO")).asTrimmed();
        q->next();
    }
    Encerra(*q);
    return relacoes;
}

InstrucoesSql TConsultasDeclaracaoCompleta::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TConsultasDeclaracaoCompleta.LinhasRra"), D, kSqlRra},
            {QStringLiteral("TConsultasDeclaracaoCompleta.PagamentosRemessa"), D, kSqlPagamentosCompleta},
            {QStringLiteral("TConsultasDeclaracaoCompleta.RelacoesFonteBeneficiario"), D, kSqlRelacoes}};
}

} // namespace zorv
