/*
 * Reads from the declaration database what the monthly totals by code print, and returns it in one
 * structure. The SQL texts are built once, when the program loads, by crossing lists of amount
 * series with the month suffixes. The reader then runs them one after another in a single
 * read-only unit of work and finds the amounts by column position. The order of the series lists,
 * the enums of the result types and the index formulas must therefore change together. The union
 * gives the report's rows; the other results are maps and lists, which a row reaches by its kind,
 * code or identification.
 */
#include "persistence/relatorios/TLeituraTotalMensalCodigo.h"

#include <QStringList>

#include "model/Util.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// Must stay above the SQL constants: those are built during static initialization, in the order
// they stand here, and use this list. The readers count on 13 suffixes, the twelve months first
// and the 13th last.
const QStringList kMesesMensal = MesesColunas(true);

// Same order as TLinhaTotalMensal::Serie, because the position in this list decides the column an
// amount is read from. Swapping two names here would put their amounts under each other's heading
// without any error.
const QStringList kSeriesItem{QStringLiteral("VL_RENDIME"),    QStringLiteral("VL_DEDUCAO"),
                              QStringLiteral("VL_RETIDO"),     QStringLiteral("VL_DEDUCAO_PO"),
                              QStringLiteral("VL_DEDUCAO_PP"), QStringLiteral("VL_DEDUCAO_DP"),
                              QStringLiteral("VL_DEDUCAO_PA"), QStringLiteral("VL_MOLESTIA")};
// Follows TJudicialMensal::Serie, which is not the order of the items' list: the withheld amount
// comes seventh here and third there.
const QStringList kSeriesJudiciais{QStringLiteral("VL_RENDIME"),    QStringLiteral("VL_DEDUCAO"),
                                   QStringLiteral("VL_DEDUCAO_PO"), QStringLiteral("VL_DEDUCAO_PP"),
                                   QStringLiteral("VL_DEDUCAO_DP"), QStringLiteral("VL_DEDUCAO_PA"),
                                   QStringLiteral("VL_RETIDO"),     QStringLiteral("VL_DEPOSITO"),
                                   QStringLiteral("VL_ANOATUAL"),   QStringLiteral("VL_ANOANTERIOR")};
// Follows TIsentoMensal::Serie. Only series with 13 monthly columns belong here; the annual
// amounts are added apart in sqlIsentos.
const QStringList kSeriesIsentos{QStringLiteral("VL_RIP65"), QStringLiteral("VL_DAC"),
                                 QStringLiteral("VL_PDV"), QStringLiteral("VL_AP")};

// The line break is the only separator added, so each piece must bring its own commas and
// keywords.
QString linhasMensal(const QStringList& l) {
    return l.join(u'\n');
}

// The 104 amount columns of a union select: sums, or zeros for the kinds
// whose values come from elsewhere. Wide enough for the largest amounts.
QString colunasUniao(bool soma) {
    // Eight series by 13 suffixes, series outside and months inside. Every branch of the union
    // takes its columns from here, so they agree in number, order and type, as a union requires.
    QStringList l;
    for (const QString& s : kSeriesItem)
        for (const QString& m : kMesesMensal)
            l << (soma ? QStringLiteral("cast(sum(%1_%2) as numeric(18,2)) as  %1_%2").arg(s, m)
                       : QStringLiteral("CAST(0 AS NUMERIC(18,2)) as  %1_%2").arg(s, m));
    return l.join(QStringLiteral(",\n"));
}

// One branch of the union for an annex kind. The number `tipo` serves twice: as the row's kind and
// as the annex whose codes are taken from CODRET. `filtro` must begin with "where", since the
// lines after it go on with "and". The join is an inner one, so an item whose code CODRET does not
// have for that annex and year gives no row. Each branch names its own year parameter.
QString selectAnexo(int tipo, const QString& filtro, const QString& parametro) {
    return linhasMensal(
        {QStringLiteral("Select CAST(%1 AS INTEGER) as  tipo, CAST(TRIB_TRIBU AS VARCHAR(4)) AS TRIB_TRIBU, "
                        "CAST(CODRET.pf_pj_ambos AS VARCHAR(1)) AS PF_PJ_AMBOS,")
             .arg(tipo),
         QStringLiteral("CAST(FONTES.nr_pf_pj AS VARCHAR(20)) AS CPFCNPJ,"),
         QStringLiteral("CAST(FONTES.nm_nm_empr AS VARCHAR(150)) AS NOME,"), colunasUniao(true),
         QStringLiteral("from zorv_itens inner join fontes on zorv_itens.e_fonte_dk = fontes.fonte_dk"),
         QStringLiteral("inner join CODRET ON zorv_itens.trib_tribu = codret.cod_retencao"), filtro,
         QStringLiteral("and codret.anexo = '%1'").arg(tipo),
         // CODRET holds several years: the declaration's only, or every amount counts once per year.
         QStringLiteral("and codret.ano = :%1").arg(parametro),
         QStringLiteral("group by TRIB_TRIBU, CODRET.pf_pj_ambos,"), QStringLiteral("nr_pf_pj,"),
         QStringLiteral("nm_nm_empr")});
}

// The plain "union" drops equal rows, and the last two branches rely on it: they select constants
// from tables with many rows. Five RRA items give five equal rows, kept as one; payments abroad
// keep one row per code. With "union all" the report would repeat them. An empty table gives no
// row at all. The first three branches cannot lose rows to one another, as their kind differs. The
// final order is kind, identification, code.
const QString kSqlUniao = linhasMensal(
    {selectAnexo(0, QStringLiteral("where fontes.fonte_dk = 1"), QStringLiteral("ANO_DECLARANTE")),
     QStringLiteral("union"),
     selectAnexo(1, QStringLiteral("where fontes.fonte_dk > 1\nand fontes.in_tipo = 0"),
                 QStringLiteral("ANO_FUNDOS")),
     QStringLiteral("union"),
     selectAnexo(2, QStringLiteral("where fontes.fonte_dk > 1\nand fontes.in_tipo = 1"),
                 QStringLiteral("ANO_PROCESSOS")),
     QStringLiteral("union"),
     QStringLiteral(
         "Select CAST(3 AS INTEGER) as  tipo, cast('1889' as varchar(4)), CAST('F' AS VARCHAR(1)),"),
     QStringLiteral("CAST('RRA' AS VARCHAR(20)) AS CPFCNPJ,"),
     QStringLiteral("CAST('RRA' AS VARCHAR(150)) AS NOME,"), colunasUniao(false),
     QStringLiteral("FROM RRA_ITEM"), QStringLiteral("union"),
     QStringLiteral(
         "Select CAST(4 AS INTEGER) as  tipo, CAST(tb_valor_remessa.tvre_cd_retencao AS VARCHAR(4)), "
         "CAST('J' AS VARCHAR(1)),"),
     QStringLiteral("CAST('REMESSA' AS VARCHAR(20)) AS CPFCNPJ,"),
     QStringLiteral("CAST('REMESSA' AS VARCHAR(150)) AS NOME,"), colunasUniao(false),
     QStringLiteral("FROM tb_valor_remessa"), QStringLiteral("order by 1,4,2")});

// Kind, code and identification come first, then 130 sums: ten series by 13 suffixes. The three
// leading columns form the key under which the reader stores the row, so they must give the same
// values as the union's for an annex.
QString selectJudiciais(int tipo, const QString& filtro) {
    QStringList l{QStringLiteral("select %1 as tipo, zorv_itens.trib_tribu ,  FONTES.nr_pf_pj,").arg(tipo)};
    QStringList somas;
    for (const QString& s : kSeriesJudiciais)
        for (const QString& m : kMesesMensal)
            somas << QStringLiteral("sum (judiciais.%1_%2) as %1_%2 ").arg(s, m);
    l << somas.join(QStringLiteral(",\n"));
    l << QStringLiteral(
             "FROM JUDICIAIS inner join zorv_itens on zorv_itens.zorv_item_dk = judiciais.e_zorv_item_dk")
      << QStringLiteral("INNER JOIN FONTES ON FONTES.fonte_dk = zorv_itens.e_fonte_dk") << filtro
      << QStringLiteral("group by zorv_itens.trib_tribu, FONTES.nr_pf_pj");
    return linhasMensal(l);
}

// Source 1 is kind 0; the others are split by in_tipo into kinds 1 and 2, the same division as in
// the union. The order by affects only the reading, as the rows end in a map.
const QString kSqlJudiciaisMensal = linhasMensal(
    {selectJudiciais(0, QStringLiteral("where zorv_itens.e_fonte_dk = 1")), QStringLiteral("union"),
     selectJudiciais(1, QStringLiteral("where zorv_itens.e_fonte_dk <> 1\nand fontes.in_tipo = 0")),
     QStringLiteral("UNION"),
     selectJudiciais(2, QStringLiteral("where zorv_itens.e_fonte_dk <> 1\nand fontes.in_tipo = 1")),
     QStringLiteral("order by 1,3,2")});

// Sums per code with no filter on the annex, so a code used in several annexes gives one row.
// Columns 1 to 52 are the four monthly series and 53 to 55 the three annual amounts; a new series
// would shift the annual ones.
QString sqlIsentos() {
    QStringList somas;
    for (const QString& s : kSeriesIsentos)
        for (const QString& m : kMesesMensal)
            somas << QStringLiteral("sum (%1_%2 ) as %1_%2 ").arg(s, m);
    somas << QStringLiteral("sum (VL_ANUAL_OUTRO ) as VL_ANUAL_OUTRO ")
          << QStringLiteral("sum (VL_ANUAL_LUCDIV ) as VL_ANUAL_LUCDIV ")
          << QStringLiteral("sum (VL_ANUAL_TITSOC ) as VL_ANUAL_TITSOC");
    return linhasMensal(
        {QStringLiteral("SELECT ZORV_ITENS.TRIB_TRIBU,"), somas.join(QStringLiteral(",\n")),
         QStringLiteral(
             "from isentos inner join zorv_itens on zorv_itens.zorv_item_dk = isentos.e_zorv_item_dk"),
         QStringLiteral("group by zorv_itens.trib_tribu"), QStringLiteral("order by zorv_itens.trib_tribu")});
}
const QString kSqlIsentosMensal = sqlIsentos();

// The first series has only twelve columns, without a 13th, and so cannot share the loop over all
// suffixes. It takes columns 1 to 12 and the second series 13 to 25.
QString sqlCopaBolsa() {
    QStringList somas;
    for (int m = 0; m < 12; ++m)
        somas << QStringLiteral("sum (VL_COPA_%1 ) as VL_COPA_%1 ").arg(kMesesMensal[m]);
    for (const QString& m : kMesesMensal)
        somas << QStringLiteral("sum (VL_BOLSA_%1 ) as VL_BOLSA_%1 ").arg(m);
    return linhasMensal(
        {QStringLiteral("SELECT ZORV_ITENS.TRIB_TRIBU,"), somas.join(QStringLiteral(",\n")),
         QStringLiteral(
             "from isentos inner join zorv_itens on zorv_itens.zorv_item_dk = isentos.e_zorv_item_dk"),
         QStringLiteral("group by zorv_itens.trib_tribu"), QStringLiteral("order by zorv_itens.trib_tribu")});
}
const QString kSqlCopaBolsa = sqlCopaBolsa();

// One row per code and month that has payments; months without any are absent and stay zero in the
// result.
const QString kSqlRemessa = linhasMensal(
    {QStringLiteral("SELECT tb_valor_remessa.tvre_cd_retencao,"),
     QStringLiteral("EXTRACT( MONTH FROM tb_valor_remessa.tvre_data) as mes,"),
     QStringLiteral("sum (tb_valor_remessa.tvre_vl_rendimento_pago) as rendimentopago,"),
     QStringLiteral("sum (tb_valor_remessa.tvre_vl_irrf) as irrf"), QStringLiteral("FROM   tb_valor_remessa"),
     QStringLiteral("group  by tb_valor_remessa.tvre_cd_retencao,"),
     QStringLiteral("EXTRACT( MONTH FROM tb_valor_remessa.tvre_data)"),
     QStringLiteral("order  by tb_valor_remessa.tvre_cd_retencao,"),
     QStringLiteral("EXTRACT( MONTH FROM tb_valor_remessa.tvre_data)")});

// A code missing from the codes' table keeps its row, with no description.
const QString kSqlCodigosRemessa = linhasMensal(
    {QStringLiteral("SELECT tb_valor_remessa.tvre_cd_retencao, tb_cd_retencao_remessa.tcrr_descricao"),
     QStringLiteral("FROM   tb_valor_remessa"), QStringLiteral("left join tb_cd_retencao_remessa"),
     QStringLiteral("on     tb_valor_remessa.tvre_cd_retencao = tb_cd_retencao_remessa.tcrr_cd_retencao"),
     QStringLiteral("group  by tb_valor_remessa.tvre_cd_retencao, tb_cd_retencao_remessa.tcrr_descricao"),
     QStringLiteral("order  by tb_valor_remessa.tvre_cd_retencao")});

// All columns are selected, so this result and the next are read by column name, not by position.
const QString kSqlAdvogados = linhasMensal({QStringLiteral("SELECT*"), QStringLiteral("FROM FONTES"),
                                            QStringLiteral("WHERE FONTES.tipo_processo > 0")});
const QString kSqlCodRet =
    linhasMensal({QStringLiteral("SELECT * FROM CODRET"), QStringLiteral("WHERE ANO = :ANO"),
                  QStringLiteral("ORDER BY CODRET.cod_retencao")});

// Each series gives 13 columns: twelve months and then their sum, computed by the database, where
// the other queries have the 13th. The list follows TRraMensal::Serie.
QString sqlRra() {
    const QList<QPair<QString, QString>> series{
        {QStringLiteral("vl_rendime"), QStringLiteral("Rendime")},
        {QStringLiteral("vl_retido"), QStringLiteral("Retido")},
        {QStringLiteral("vl_deducao_po"), QStringLiteral("DeducaoPO")},
        {QStringLiteral("vl_deducao_pa"), QStringLiteral("DeducaoPA")},
        {QStringLiteral("vl_molestia"), QStringLiteral("Molestia")},
        {QStringLiteral("vl_custas"), QStringLiteral("Custas")},
        {QStringLiteral("qtde_meses"), QStringLiteral("meses")}};
    QStringList l;
    for (const auto& [serie, alias] : series) {
        QStringList total;
        for (int m = 0; m < 12; ++m) {
            // The count of months is cast like the amounts, so it is read by the same function and
            // carries the same scale as money.
            const QString termo = QStringLiteral("sum(cast(rra_item.%1_%2 as numeric(18,2)))")
                                      .arg(serie, kMesesMensal[m].toLower());
            l << termo + QStringLiteral(" AS %1%2")
                             .arg(alias, QString(kMesesMensal[m].left(1) + kMesesMensal[m].mid(1).toLower()));
            total << termo;
        }
        l << total.join(QStringLiteral(" +\n")) + QStringLiteral(" as %1Total").arg(alias);
    }
    return linhasMensal({QStringLiteral("select rra_item.in_tipo_rra,"), l.join(QStringLiteral(",\n")),
                         QStringLiteral("from  rra_item"), QStringLiteral("group by rra_item.in_tipo_rra"),
                         QStringLiteral("order by rra_item.in_tipo_rra")});
}
const QString kSqlRraMensal = sqlRra();

// A sum over nothing but nulls is itself null in SQL; it is taken as zero, so the callers can
// store and add without a test.
qint64 valor(const fb::Query& q, int coluna) {
    const fb::Field f = q.field(coluna);
    return f.isNull() ? 0 : f.asMoney();
}

} // namespace

// Reads everything before returning, so the caller works on plain values and needs no open query.
// The queries fill separate parts of the result, apart from two pairs that complete the same map
// entries.
TDadosTotalMensal TLeituraTotalMensalCodigo::Le(const QString& ano) {
    TDadosTotalMensal d;
    const auto unidade = TServicoBancos::EmUso().UnidadeDeclaracao(TUnidadeTrabalho::SoLeitura());
    TUnidadeTrabalho& trabalho = *unidade;

    // The same year goes to all three parameters, and they must be set before the query is opened.
    auto q = trabalho.Consulta(kSqlUniao);
    for (const char* p : {"ANO_DECLARANTE", "ANO_FUNDOS", "ANO_PROCESSOS"})
        q->param(QString::fromLatin1(p)).setString(ano);
    for (q->open(); !q->eof(); q->next()) {
        TLinhaTotalMensal l;
        l.tipo = int(q->field(0).asInt());
        l.codigo = q->field(1).asTrimmed();
        l.pfPjAmbos = q->field(2).asTrimmed();
        l.identificacao = q->field(3).asTrimmed();
        l.nome = q->field(4).asTrimmed();
        // Five leading columns, then 13 per series. The withheld amount (series 2) of April (month
        // 3) is in column 5 + 2 * 13 + 3 = 34; the last one is 5 + 7 * 13 + 12 = 108.
        for (int s = 0; s < TLinhaTotalMensal::Series; ++s)
            for (int m = 0; m < 13; ++m)
                l.valores[std::size_t(s)][std::size_t(m)] = valor(*q, 5 + s * 13 + m);
        d.linhas.push_back(std::move(l));
    }

    q = trabalho.Consulta(kSqlJudiciaisMensal);
    for (q->open(); !q->eof(); q->next()) {
        // The whole identification is the key: a process number has 20 characters.
        TJudicialMensal& j =
            d.judiciais[{int(q->field(0).asInt()), q->field(1).asTrimmed(), q->field(2).asTrimmed()}];
        // Three leading columns here: the withheld amount is series 6, so its January is in column
        // 3 + 6 * 13 = 81.
        for (int s = 0; s < TJudicialMensal::Series; ++s)
            for (int m = 0; m < 13; ++m)
                j.valores[std::size_t(s)][std::size_t(m)] = valor(*q, 3 + s * 13 + m);
    }

    q = trabalho.Consulta(kSqlIsentosMensal);
    for (q->open(); !q->eof(); q->next()) {
        TIsentoMensal& i = d.isentos[q->field(0).asTrimmed()];
        // The entry is shared with the query that follows, so each sets its own flag to tell which
        // of them filled it.
        i.temIsentos = true;
        for (int s = 0; s < TIsentoMensal::Series; ++s)
            for (int m = 0; m < 13; ++m)
                i.valores[std::size_t(s)][std::size_t(m)] = valor(*q, 1 + s * 13 + m);
        // The annual amounts start right after the monthly ones: 1 + 4 * 13 = 53.
        i.outro = valor(*q, 53);
        i.lucroDividendo = valor(*q, 54);
        i.titularSocio = valor(*q, 55);
    }
    q = trabalho.Consulta(kSqlCopaBolsa);
    for (q->open(); !q->eof(); q->next()) {
        // Finds the entry made by the previous query, or creates it; the fields filled there are
        // left alone.
        TIsentoMensal& i = d.isentos[q->field(0).asTrimmed()];
        i.temCopaBolsa = true;
        for (int m = 0; m < 12; ++m)
            i.copa[std::size_t(m)] = valor(*q, 1 + m);
        for (int m = 0; m < 13; ++m)
            i.bolsa[std::size_t(m)] = valor(*q, 13 + m);
    }

    // Creates the entry of each code that has payments, with its description; the next query adds
    // the amounts to the same entries.
    q = trabalho.Consulta(kSqlCodigosRemessa);
    for (q->open(); !q->eof(); q->next())
        d.remessas[q->field(0).asTrimmed()].descricao = q->field(1).asTrimmed();
    q = trabalho.Consulta(kSqlRemessa);
    for (q->open(); !q->eof(); q->next()) {
        TRemessaMensal& r = d.remessas[q->field(0).asTrimmed()];
        const int mes = int(q->field(1).asInt());
        // The month becomes an array index, so anything outside 1 to 12 is left out, both from the
        // months and from the totals.
        if (mes < 1 || mes > 12)
            continue;
        // The query groups by code and month, so a month is assigned, not added up.
        r.rendimento[std::size_t(mes - 1)] = valor(*q, 2);
        r.irrf[std::size_t(mes - 1)] = valor(*q, 3);
        r.irTotal += valor(*q, 3);
        // Summed again from all the months at each row, so it is right after any row: with 100 in
        // January and 50 in March it is 100, then 150. The tax total above is carried forward
        // instead.
        r.total = 0;
        for (qint64 v : r.rendimento)
            r.total += v;
    }

    q = trabalho.Consulta(kSqlRraMensal);
    for (q->open(); !q->eof(); q->next()) {
        TRraMensal r;
        r.tipo = q->field(0).asTrimmed();
        // Items without a kind are grouped in a row of their own, which is not reported.
        if (r.tipo.isEmpty())
            continue;
        for (int s = 0; s < TRraMensal::Series; ++s) {
            for (int m = 0; m < 12; ++m)
                r.meses[std::size_t(s)][std::size_t(m)] = valor(*q, 1 + s * 13 + m);
            // The 13th column of each series is the total from the database: for series 0 column
            // 13, for series 6 column 1 + 6 * 13 + 12 = 91.
            r.total[std::size_t(s)] = valor(*q, 1 + s * 13 + 12);
        }
        d.rra.push_back(std::move(r));
    }

    q = trabalho.Consulta(kSqlAdvogados);
    // A number that appears in several rows keeps the last one read.
    for (q->open(); !q->eof(); q->next())
        d.advogados[q->field(QStringLiteral("NR_PF_PJ")).asTrimmed()] = {
            q->field(QStringLiteral("IN_PF_PJ_ADVOGADO")).asTrimmed(),
            q->field(QStringLiteral("NR_ADVOGADO")).asTrimmed(),
            q->field(QStringLiteral("NM_ADVOGADO")).asTrimmed()};

    q = trabalho.Consulta(kSqlCodRet);
    q->param(QStringLiteral("ANO")).setString(ano);
    for (q->open(); !q->eof(); q->next()) {
        const QString codigo = q->field(QStringLiteral("COD_RETENCAO")).asTrimmed();
        // The first row of a code wins. A code can come back within the year, since CODRET's rows
        // are also told apart by annex.
        if (!d.descricoes.count(codigo))
            d.descricoes[codigo] = q->field(QStringLiteral("RESUMO")).asTrimmed();
    }
    // Ends the unit of work after the last read. An exception from a query skips this line and no
    // partial result is returned.
    trabalho.Confirma();
    return d;
}

// Lists the nine statements from the same constants that Le runs, so the texts cannot differ. A
// query added to Le needs its entry here too.
InstrucoesSql TLeituraTotalMensalCodigo::Instrucoes() {
    constexpr auto D = InstrucaoSql::Banco::Declaracao;
    const auto i = [](const char* uso, const QString& sql) {
        return InstrucaoSql{QStringLiteral("TFoRelatoTotalMensalCodigo2010.") + QString::fromLatin1(uso), D,
                            sql};
    };
    return {i("IBQueryDeclarante", kSqlUniao),      i("IBQueryJUDICIAIS", kSqlJudiciaisMensal),
            i("IBQueryISENTOS", kSqlIsentosMensal), i("IBQuery2", kSqlCopaBolsa),
            i("IBQueryREMESSA", kSqlRemessa),       i("IBQUERYCODIGOSREMESSA", kSqlCodigosRemessa),
            i("IBQUERYADVOGADOS", kSqlAdvogados),   i("IBQueryCodRet", kSqlCodRet),
            i("IBQueryRRA", kSqlRraMensal)};
}

} // namespace zorv
