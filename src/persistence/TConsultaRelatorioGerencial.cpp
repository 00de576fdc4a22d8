/*
 * Collects the figures of the management report from one declaration database into a
 * TDadosGerencial. Le opens the checked file, runs a fixed series of statements in a single
 * read-only unit of work, and closes the database at the end. Small helpers turn nulls and empty
 * results into zero, so a declaration without some kind of data still gives a complete set of
 * figures. Instrucoes lists the same SQL texts that Le runs from here.
 */
#include "persistence/TConsultaRelatorioGerencial.h"

#include <exception>
#include <memory>

#include "model/Util.h"
#include "persistence/TConsultasTotaisResumo.h"
#include "persistence/TUnidadeTrabalho.h"
#include "persistence/TBancoConferido.h"
#include "persistence/TPortaArquivos.h"
#include "platform/fb/Connection.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// UNION without ALL drops duplicates across the two tables as well, so a code used in both comes
// once. The cast gives the remittance code a text type to match the other column.
const QString kSqlCodigos =
    QStringLiteral("select distinct (trib_tribu) from zorv_itens union "
                   "select distinct(cast(TVRE_CD_RETENCAO as varchar(4))) from TB_VALOR_REMESSA");

// The twelve months of one series summed; NUMERIC(18,2) holds the largest amount accepted.
QString somaSerie(const QString& serie, const QString& nome) {
    // Each column name is the series prefix followed by a month name of kMesesColunas in lower
    // case, so the prefix must end with its underscore.
    QStringList partes;
    for (const char* m : kMesesColunas)
        partes << QStringLiteral("cast(rra_item.%1%2 as numeric(18,2))")
                      .arg(serie, QString::fromLatin1(m).toLower());
    return QStringLiteral("sum(%1) as %2").arg(partes.join(QStringLiteral(" + ")), nome);
}

QString sqlRraGerencial() {
    // One row per RRA type, each with its item count and six yearly sums. The six texts go into
    // one arg call, which fills all the places in a single pass.
    return QStringLiteral(
               "select rra_item.in_tipo_rra, count(rra_item.rra_item_id) as qtde, %1, %2, %3, %4, %5, %6 "
               "from rra_item group by rra_item.in_tipo_rra order by rra_item.in_tipo_rra")
        .arg(somaSerie(QStringLiteral("vl_rendime_"), QStringLiteral("rendime")),
             somaSerie(QStringLiteral("vl_retido_"), QStringLiteral("retido")),
             somaSerie(QStringLiteral("vl_deducao_po_"), QStringLiteral("deducao_po")),
             somaSerie(QStringLiteral("vl_deducao_pa_"), QStringLiteral("deducao_pa")),
             somaSerie(QStringLiteral("vl_molestia_"), QStringLiteral("molestia")),
             somaSerie(QStringLiteral("vl_custas_"), QStringLiteral("custas")));
}

// Key 1 is the declarant's own; the statements on annexes below therefore ask for keys above 1.
const QString kSqlItensDeclarante = QStringLiteral(
    "select count(zorv_itens.zorv_item_dk) as qtde from zorv_itens where zorv_itens.e_fonte_dk = 1");
const QString kSqlProcessos =
    QStringLiteral("select fontes.tipo_processo, count(fontes.fonte_dk) as qtde from fontes "
                   "where fontes.fonte_dk > 1 and fontes.tipo_processo > 0 group by fontes.tipo_processo");
// Counts items, not annexes: a process with three items adds 3, and one without items adds nothing
// because of the inner join.
const QString kSqlItensProcessos =
    QStringLiteral("select fontes.tipo_processo, COUNT(zorv_itens.zorv_item_dk) AS QTDE from fontes "
                   "INNER JOIN ZORV_ITENS ON ZORV_ITENS.e_fonte_dk = FONTES.fonte_dk "
                   "where fontes.fonte_dk > 1 and fontes.tipo_processo > 0 group by fontes.tipo_processo");
const QString kSqlItensFundos =
    QStringLiteral("select COUNT(zorv_itens.zorv_item_dk) AS QTDE from fontes "
                   "INNER JOIN ZORV_ITENS ON ZORV_ITENS.e_fonte_dk = FONTES.fonte_dk "
                   "where fontes.fonte_dk > 1 and fontes.tipo_processo = 0");
const QString kSqlPagamentos =
    QStringLiteral("select COUNT(TB_VALOR_REMESSA.trem_iD) AS QTDE from TB_VALOR_REMESSA");
const QString kSqlFundosGerencial =
    QStringLiteral("select count(fonte_dk) as qtde from fontes where fonte_dk > 1 and in_tipo = 0");
const QString kSqlBeneficiariosExterior = QStringLiteral("select count(trem_id) as qtde from tb_remessa");

// Names are asked for in upper case because Firebird stores unquoted aliases such as qtde that
// way.
qint64 inteiro(const fb::Query& q, const QString& campo) {
    const fb::Field f = q.field(campo);
    return f.isNull() ? 0 : f.asInt();
}

// A sum over no non-null value is null in SQL and is read here as zero.
qint64 dinheiro(const fb::Query& q, const QString& campo) {
    const fb::Field f = q.field(campo);
    return f.isNull() ? 0 : f.asMoney();
}

// For statements that return a single count, which must be named QTDE.
qint64 contagem(TUnidadeTrabalho& t, const QString& sql) {
    auto q = t.Consulta(sql);
    q->open();
    return q->eof() ? 0 : inteiro(*q, QStringLiteral("QTDE"));
}

// The process type is itself the index: a row with type 2 and count 5 sets destino[2] to 5. Types
// outside 1 to 3 are skipped, which also keeps the index inside the array, and slot 0 is not
// written. A type without a row keeps the value it had.
void porTipo(TUnidadeTrabalho& t, const QString& sql, std::array<qint64, 4>& destino) {
    auto q = t.Consulta(sql);
    for (q->open(); !q->eof(); q->next()) {
        const qint64 tipo = inteiro(*q, QStringLiteral("TIPO_PROCESSO"));
        if (tipo >= 1 && tipo <= 3)
            destino[std::size_t(tipo)] = inteiro(*q, QStringLiteral("QTDE"));
    }
}

} // namespace

// Uses the same constants and the same builder as Le, so a changed statement changes here too. The
// statements of TConsultasTotaisResumo, which Le also runs, are not part of this list.
InstrucoesSql TConsultaRelatorioGerencial::Instrucoes() {
    const auto d = InstrucaoSql::Banco::Declaracao;
    InstrucoesSql lista{
        {QStringLiteral("TConsultaRelatorioGerencial.Codigos"), d, kSqlCodigos},
        {QStringLiteral("TConsultaRelatorioGerencial.Rra"), d, sqlRraGerencial()},
        {QStringLiteral("TConsultaRelatorioGerencial.ItensDeclarante"), d, kSqlItensDeclarante},
        {QStringLiteral("TConsultaRelatorioGerencial.Processos"), d, kSqlProcessos},
        {QStringLiteral("TConsultaRelatorioGerencial.ItensProcessos"), d, kSqlItensProcessos},
        {QStringLiteral("TConsultaRelatorioGerencial.ItensFundos"), d, kSqlItensFundos},
        {QStringLiteral("TConsultaRelatorioGerencial.Pagamentos"), d, kSqlPagamentos},
        {QStringLiteral("TConsultaRelatorioGerencial.Fundos"), d, kSqlFundosGerencial},
        {QStringLiteral("TConsultaRelatorioGerencial.BeneficiariosExterior"), d, kSqlBeneficiariosExterior},
    };
    return lista;
}

bool TConsultaRelatorioGerencial::Le(const TArquivoConferido& arquivo, TDadosGerencial& dados,
                                     QString& erro) {
    // Reset before anything can fail: after a failed opening the caller holds no figures of an
    // earlier file, and counts without a row keep their initial value.
    dados = TDadosGerencial();
    // Declared outside the try because the database is used after it. Only the opening is covered
    // by the handlers that fill erro; exceptions from the later statements pass to the caller.
    std::unique_ptr<TBancoConferido> banco;
    try {
        banco = std::make_unique<TBancoConferido>(arquivo);
    } catch (const fb::FbError& e) {
        erro = e.message();
        return false;
    } catch (const std::exception& e) {
        erro = QString::fromLocal8Bit(e.what());
        return false;
    }
    {
        // The enclosing block ends the unit of work, and the queries made from it, before
        // banco->Fecha() is called. Nothing is confirmed, as the unit only reads.
        const auto unidade = banco->Unidade(TUnidadeTrabalho::SoLeitura());
        TUnidadeTrabalho& t = *unidade;
        t.Inicia();
        {
            auto q = t.Consulta(kSqlCodigos);
            for (q->open(); !q->eof(); q->next())
                dados.Codigos << q->field(0).asTrimmed();
        }
        {
            auto q = t.Consulta(sqlRraGerencial());
            for (q->open(); !q->eof(); q->next()) {
                // Any row sets this, whatever its type.
                dados.TemRra = true;
                const QString tipo = q->field(QStringLiteral("IN_TIPO_RRA")).asTrimmed();
                const qint64 qtde = inteiro(*q, QStringLiteral("QTDE"));
                // The grouping gives one row per type, so the quantities are assigned, while the
                // amounts below are added over all types: rows of 100 and 50 in RENDIME make
                // RraRendimento 150.
                if (tipo == u"1")
                    dados.QuantidadeRraDeclarante = qtde;
                else if (tipo == u"2")
                    dados.QuantidadeRraJustica = qtde;
                dados.RraRendimento += dinheiro(*q, QStringLiteral("RENDIME"));
                dados.RraRetido += dinheiro(*q, QStringLiteral("RETIDO"));
                dados.RraMolestia += dinheiro(*q, QStringLiteral("MOLESTIA"));
                // The two deduction series are reported as one amount.
                dados.RraDeducao +=
                    dinheiro(*q, QStringLiteral("DEDUCAO_PO")) + dinheiro(*q, QStringLiteral("DEDUCAO_PA"));
                dados.RraCustas += dinheiro(*q, QStringLiteral("CUSTAS"));
            }
        }
        dados.ItensDeclarante = contagem(t, kSqlItensDeclarante);
        porTipo(t, kSqlProcessos, dados.Processos);
        porTipo(t, kSqlItensProcessos, dados.ItensProcessos);
        dados.ItensFundos = contagem(t, kSqlItensFundos);
        dados.Pagamentos = contagem(t, kSqlPagamentos);
        dados.Fundos = contagem(t, kSqlFundosGerencial);
        dados.BeneficiariosExterior = contagem(t, kSqlBeneficiariosExterior);
        // Each of these statements names its own fields and where they go, so a new total needs no
        // change here. Only the first row is read; without one, its totals stay as they were
        // reset.
        for (const TConsultasTotaisResumo::Consulta& c : TConsultasTotaisResumo::Consultas()) {
            auto q = t.Consulta(c.Sql);
            q->open();
            if (q->eof())
                continue;
            // Destino is a pointer to a member of Totais, and Contagem decides whether the column
            // is read as a plain count or as money.
            for (const TConsultasTotaisResumo::Campo& campo : c.Campos)
                dados.Totais.*campo.Destino =
                    campo.Contagem ? inteiro(*q, campo.Nome) : dinheiro(*q, campo.Nome);
        }
    }
    banco->Fecha();
    return true;
}

} // namespace zorv
