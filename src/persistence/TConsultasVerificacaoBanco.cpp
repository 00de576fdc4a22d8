/*
 * Answers the questions of a declaration check with rows from the open database. Funds, RRA items,
 * operators, holders and dependents come from SQL held here and run through one reader helper,
 * while remittances and some totals come from the sections' data-access objects. Funds and RRA
 * items are handed out as cursors: each reads its rows in the constructor, then loads one annex or
 * builds one item per call to Proximo, which must return true before the caller uses the result.
 * Remittances and payments are validated here and returned with their failures reduced to plain
 * values.
 */
#include "persistence/TConsultasVerificacaoBanco.h"

#include <array>
#include <utility>

#include <QDate>

#include "persistence/TwkzDAO.h"
#include "model/exterior/TwkzRemessa.h"
#include "persistence/exterior/TwkzRemessaDAO.h"
#include "model/exterior/TwkzValorRemessa.h"
#include "persistence/exterior/TwkzValorRemessaDAO.h"
#include "model/rra/TRraTipoFactory.h"
#include "model/rra/TwkzRra.h"
#include "persistence/rra/TwkzRraDAO.h"
#include "model/saude/TRegistroAns.h"
#include "model/saude/TwkzDependentePlanoSaude.h"
#include "persistence/saude/TwkzPlanoSaudeDAO.h"
#include "model/TAnexoFC.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TNiContribuinte.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TColecaoAnexo.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// Plain reads of the open declaration, each on a read ended at once.
class Leitor : public TwkzDAO {
public:
    // Calls linha once per row and ends the read after the last, so an empty result never calls
    // it. Parameters are bound in prepara; a statement without parameters passes an empty lambda.
    template <typename Prepara, typename Linha>
    void Le(const QString& sql, Prepara&& prepara, Linha&& linha) {
        auto q = AbreLista(sql, std::forward<Prepara>(prepara));
        while (!q->eof()) {
            // The callback gets a const view: it can read fields but not move the query that this
            // loop advances.
            linha(static_cast<const fb::Query&>(*q));
            q->next();
        }
        Encerra(*q);
    }
};

// The count below has the same FONTE_DK > 1 filter, so its result for type 0 covers the same rows
// as this list. FONTE_DK orders the rows that share an NR_PF_PJ.
const QString kSqlFundos = QStringLiteral(
    "SELECT FONTE_DK FROM FONTES WHERE FONTE_DK > 1 AND IN_TIPO = 0 ORDER BY NR_PF_PJ, FONTE_DK");
const QString kSqlQuantidadeAnexos =
    QStringLiteral("SELECT COUNT(*) FROM FONTES WHERE FONTE_DK > 1 AND IN_TIPO = :TIPO");
const QString kSqlOperadoras = QStringLiteral("SELECT * FROM CONSULT_TODAS_OPERADORAS");
const QString kSqlTitulares = QStringLiteral("SELECT * FROM CONSULT_TITULAR_POR_OPERADORA(:TPT_TPO_ID)");
const QString kSqlDependentes = QStringLiteral("SELECT * FROM CONSULT_DEPENDENTE_POR_TITULAR(:TPD_TPT_ID)");

QString comDigitos(const QString& base) {
    // The columns passed here hold the number without its check digits, so they are computed and
    // appended. An empty base stays empty instead of gaining digits computed from nothing.
    return base.isEmpty() ? QString() : base + TNiContribuinte::CalculaDigitosNi(base);
}

class FundosBanco : public TConsultasVerificacao::TFundos {
public:
    // Only the keys are collected while the query is open. This read has ended before m_anexos is
    // asked for the first annex in Proximo.
    explicit FundosBanco(TZorv& zorv) : m_anexos(zorv, TAnexoFC::FundoClube) {
        Leitor().Le(
            kSqlFundos, [](fb::Query&) {},
            [this](const fb::Query& q) { m_chaves.append(q.field(0).asTrimmed()); });
    }
    bool Proximo(TAnexoFC& anexo) override {
        // A key that Localiza does not find is skipped instead of ending the walk: with keys 5, 8
        // and 9 and no annex for 8, the calls give 5, then 9, then false. The key is written into
        // the caller's annex before the search, so after false the annex may still hold the last
        // key tried.
        while (m_proxima < m_chaves.size()) {
            anexo.SetFonteDk(m_chaves.at(m_proxima++));
            if (m_anexos.Localiza(anexo))
                return true;
        }
        return false;
    }

private:
    TColecaoAnexo m_anexos;
    QStringList m_chaves;
    qsizetype m_proxima = 0;
};

// Adds twelve monthly columns for each of seven series, 84 in all, to the fixed ones. Both names
// come from NM_NM_EMPR, so they need the aliases by which Le reads them. A series added or renamed
// here has to change in Le too, which spells out the same list.
QString colunasRra() {
    QString colunas = QStringLiteral(
        "rra.RRA_ITEM_ID, rra.IN_PF_PJ, rra.NR_PF_PJ, ben1.NM_NM_EMPR as NOME_BENEF, rra.NATUREZA, "
        "rra.IN_TIPO_RRA, rra.IN_PF_PJ_ADVOGADO, rra.NR_ADVOGADO, ben2.NM_NM_EMPR as NOME_ADV, "
        "rra.RRA_PROCESSO, rra.DATA_LAUDO, rra.IN_MOLESTIA");
    for (const char* serie : {"VL_RENDIME", "VL_RETIDO", "VL_DEDUCAO_PO", "VL_DEDUCAO_PA", "VL_MOLESTIA",
                              "VL_CUSTAS", "QTDE_MESES"})
        for (int mes = 1; mes <= 12; ++mes)
            colunas += QStringLiteral(", rra.") + ColunaMes(QLatin1String(serie), mes);
    return colunas;
}

// The kind (1 or 2) is bound.
const QString& sqlRra() {
    // Built on the first call and kept, so the reader and Instrucoes share one text. The left
    // joins keep an item whose beneficiary or lawyer has no row in beneficiarios; its name column
    // is then null.
    static const QString sql =
        QStringLiteral("SELECT ") + colunasRra() +
        QStringLiteral(" from rra_item rra left join beneficiarios ben1 on rra.in_pf_pj = ben1.in_pf_pj "
                       "and rra.nr_pf_pj = ben1.nr_pf_pj left join beneficiarios ben2 on "
                       "rra.in_pf_pj_advogado = ben2.in_pf_pj and rra.nr_advogado = ben2.nr_pf_pj "
                       "where rra.in_tipo_rra = :IN_TIPO_RRA");
    return sql;
}

// One row of the RRA query, as the item is built from it.
struct LinhaRra {
    qint32 id = 0;
    QString tipo;
    QString beneficiario;
    QString nomeBeneficiario;
    QString natureza;
    QString processo;
    QString advogado;
    QString nomeAdvogado;
    QString molestia;
    QString laudo;
    // The first index is the series in the order Le lists them, the second the month counted from
    // 0: valores[1][2] is VL_RETIDO for March.
    std::array<std::array<qint64, 12>, 7> valores{};
};

class ItensRraBanco : public TConsultasVerificacao::TItensRra {
public:
    // Every row is copied into m_linhas while the query is open; the items themselves are built
    // later, one per Proximo. The check flag is only passed on to each item.
    ItensRraBanco(TZorv& zorv, quint8 tipo, bool verificacaoAtiva)
        : m_zorv(zorv), m_verificacaoAtiva(verificacaoAtiva) {
        Leitor().Le(
            sqlRra(),
            [tipo](fb::Query& q) {
                // Any tipo other than 1 is bound as 2. Carrega applies the same rule to the stored
                // column when it chooses the kind of item to create.
                q.param(QStringLiteral("IN_TIPO_RRA"))
                    .setString(tipo == 1 ? QStringLiteral("1") : QStringLiteral("2"));
            },
            [this](const fb::Query& q) { m_linhas.push_back(Le(q)); });
    }

    bool Proximo() override {
        if (m_proxima >= m_linhas.size())
            return false;
        // The new item replaces the previous one, which is destroyed, so nothing may keep a
        // reference to it across calls. When the rows run out, the last item stays in place.
        Carrega(m_linhas.at(m_proxima++));
        return true;
    }
    void Verifica(TErros& erros) override {
        // There is no item before the first successful Proximo, and erros is then left as it was.
        if (!m_item)
            return;
        m_item->VerificaPendencias(erros);
        m_item->VerificaValores(erros);
    }
    QString Identificacao() const override {
        return m_item ? m_item->Beneficiario.GetNiFormatado() + QStringLiteral(" - ") +
                            m_item->Beneficiario.Nome.GetTexto()
                      : QString();
    }

private:
    static LinhaRra Le(const fb::Query& q) {
        LinhaRra l;
        auto texto = [&q](const char* nome) { return q.field(QLatin1String(nome)).asTrimmed(); };
        l.id = qint32(q.field(QStringLiteral("RRA_ITEM_ID")).asInt());
        l.tipo = texto("IN_TIPO_RRA");
        l.beneficiario = texto("NR_PF_PJ");
        l.nomeBeneficiario = texto("NOME_BENEF");
        l.natureza = texto("NATUREZA");
        l.processo = texto("RRA_PROCESSO");
        l.advogado = texto("NR_ADVOGADO");
        l.nomeAdvogado = texto("NOME_ADV");
        l.molestia = texto("IN_MOLESTIA");
        const fb::Field laudo = q.field(QStringLiteral("DATA_LAUDO"));
        // A null date becomes an empty text; a present one gets the day-first form that Carrega
        // hands to DataLaudo, so day 5 of month 3 starts with 05/03.
        l.laudo = laudo.isNull() ? QString() : laudo.asDate().toString(QStringLiteral("dd/MM/yyyy"));
        // Counts the series, from 0 for VL_RENDIME to 6 for QTDE_MESES, and Carrega relies on
        // these positions. ColunaMes numbers months from 1, hence the m + 1 beside a zero-based
        // array.
        int s = 0;
        for (const char* serie : {"VL_RENDIME", "VL_RETIDO", "VL_DEDUCAO_PO", "VL_DEDUCAO_PA", "VL_MOLESTIA",
                                  "VL_CUSTAS", "QTDE_MESES"}) {
            for (int m = 0; m < 12; ++m)
                l.valores[std::size_t(s)][std::size_t(m)] =
                    q.field(ColunaMes(QLatin1String(serie), m + 1)).asMoney();
            ++s;
        }
        return l;
    }

    void Carrega(const LinhaRra& l) {
        // The item is created without a declaration, so the declaration, the id and the check flag
        // are set by hand before any field is filled.
        m_item = TRraTipoFactory::CriaRraSemDeclaracao(l.tipo == u"1" ? 1 : 2);
        m_item->SetZorv(&m_zorv);
        m_item->SetId(l.id);
        m_item->VerificacaoAtiva = m_verificacaoAtiva;
        // Stored values go in as they are: the item's checks list what is wrong.
        TErros descartados(false);
        // The local list takes the errors that the assignments below record. Both people must be
        // detached from it before this method returns, because m_item outlives the list and would
        // keep a dangling pointer.
        m_item->Beneficiario.SetErros(&descartados);
        m_item->Advogado.SetErros(&descartados);
        m_item->Beneficiario.AtribuiNiRegistrandoErro(comDigitos(l.beneficiario));
        m_item->Beneficiario.Nome.SetTextoRegistrandoErro(l.nomeBeneficiario);
        m_item->Natureza.AtribuiTexto(l.natureza);
        m_item->Processo.AtribuiTexto(l.processo);
        // Without a lawyer's number the lawyer is left untouched, even if the row carries a name.
        if (!l.advogado.isEmpty()) {
            m_item->Advogado.AtribuiNiRegistrandoErro(comDigitos(l.advogado));
            m_item->Advogado.Nome.SetTextoRegistrandoErro(l.nomeAdvogado);
        }
        m_item->Beneficiario.SetErros(nullptr);
        m_item->Advogado.SetErros(nullptr);
        // A text these setters refuse must not stop the walk through the items, so TErro ends
        // here; other exceptions still reach the caller.
        try {
            m_item->InMolestia.SetTexto(l.molestia);
            m_item->DataLaudo.SetTexto(l.laudo);
        } catch (const TErro&) {
            // Checked by the item's own rules.
        }
        TValoresRra& v = m_item->Valores;
        // Months run from 1 in the model and from 0 in the array: December is month 12 and index
        // 11. The first index repeats the series order of Le, and a change in only one of the two
        // would put amounts in the wrong field.
        for (int m = 1; m <= 12; ++m) {
            const std::size_t i = std::size_t(m - 1);
            v.GetRendimento(m).SetValor(l.valores[0][i]);
            v.GetImpostoRetido(m).SetValor(l.valores[1][i]);
            v.GetDeducaoPO(m).SetValor(l.valores[2][i]);
            v.GetDeducaoPA(m).SetValor(l.valores[3][i]);
            v.GetMolestia(m).SetValor(l.valores[4][i]);
            v.GetCustas(m).SetValor(l.valores[5][i]);
            v.GetQtdeMeses(m).SetValor(l.valores[6][i]);
        }
    }

    TZorv& m_zorv;
    bool m_verificacaoAtiva = false;
    std::vector<LinhaRra> m_linhas;
    std::size_t m_proxima = 0;
    std::unique_ptr<TwkzRra> m_item;
};

// Reduces each error to its code, complement and field, in list order, for both Remessas and
// Pagamentos. No errors give an empty vector, which is how an item without failures is reported.
std::vector<TConsultasVerificacao::TFalha> falhas(const std::vector<std::unique_ptr<TwkzErro>>& erros) {
    std::vector<TConsultasVerificacao::TFalha> lista;
    for (const auto& e : erros)
        lista.push_back({e->Codigo, e->Complemento, e->Campo});
    return lista;
}

} // namespace

int TConsultasVerificacaoBanco::QuantidadeAnexos(TZorv&, qint16 tipo) {
    // COUNT(*) returns a row even when nothing matches, so a type without annexes also gives 0.
    int total = 0;
    Leitor().Le(
        kSqlQuantidadeAnexos, [tipo](fb::Query& q) { q.param(QStringLiteral("TIPO")).setInt(tipo); },
        [&total](const fb::Query& q) { total = int(q.field(0).asInt()); });
    return total;
}

// The cursor can hand out fewer funds than QuantidadeAnexos counts for type 0, because Proximo
// skips the keys it cannot locate.
std::unique_ptr<TConsultasVerificacao::TFundos> TConsultasVerificacaoBanco::Fundos(TZorv& zorv) {
    return std::make_unique<FundosBanco>(zorv);
}

int TConsultasVerificacaoBanco::QuantidadeRra(TZorv&, quint8 tipo) {
    return TwkzRraDAO().Total(tipo);
}

std::unique_ptr<TConsultasVerificacao::TItensRra>
TConsultasVerificacaoBanco::ItensRra(TZorv& zorv, quint8 tipo, bool verificacaoAtiva) {
    return std::make_unique<ItensRraBanco>(zorv, tipo, verificacaoAtiva);
}

int TConsultasVerificacaoBanco::QuantidadeOperadoras(TZorv&) {
    return TwkzPlanoSaudeDAO().Total();
}

std::vector<TConsultasVerificacao::TOperadora> TConsultasVerificacaoBanco::Operadoras(TZorv&) {
    std::vector<TOperadora> lista;
    Leitor().Le(
        kSqlOperadoras, [](fb::Query&) {},
        [&lista](const fb::Query& q) {
            // The number and the name are trimmed, but the ANS registry is not trimmed here.
            lista.push_back({qint32(q.field(QStringLiteral("TPO_ID")).asInt()),
                             q.field(QStringLiteral("TPO_NR_PF_PJ")).asTrimmed(),
                             q.field(QStringLiteral("TPO_REGISTRO_ANS")).asString(),
                             q.field(QStringLiteral("NM_NM_EMPR")).asTrimmed()});
        });
    return lista;
}

std::vector<TConsultasVerificacao::TTitular> TConsultasVerificacaoBanco::Titulares(TZorv&,
                                                                                   qint32 idOperadora) {
    std::vector<TTitular> lista;
    // The id bound here is the TPO_ID of a row from Operadoras, and the TPT_ID read below is in
    // turn what Dependentes takes.
    Leitor().Le(
        kSqlTitulares,
        [idOperadora](fb::Query& q) { q.param(QStringLiteral("TPT_TPO_ID")).setInt(idOperadora); },
        [&lista](const fb::Query& q) {
            lista.push_back({qint32(q.field(QStringLiteral("TPT_ID")).asInt()),
                             q.field(QStringLiteral("TPT_NR_PF_PJ")).asTrimmed(),
                             q.field(QStringLiteral("NM_NM_EMPR")).asTrimmed(),
                             q.field(QStringLiteral("TPT_VL_PAGO")).asMoney()});
        });
    return lista;
}

std::vector<TConsultasVerificacao::TDependente> TConsultasVerificacaoBanco::Dependentes(TZorv&,
                                                                                        qint32 idTitular) {
    std::vector<TDependente> lista;
    Leitor().Le(
        kSqlDependentes,
        [idTitular](fb::Query& q) { q.param(QStringLiteral("TPD_TPT_ID")).setInt(idTitular); },
        [&lista](const fb::Query& q) {
            TDependente d;
            d.id = qint32(q.field(QStringLiteral("TPD_ID")).asInt());
            // The null flags come from the columns themselves, so the caller can tell a missing
            // value without judging by the texts read below.
            d.tipoNulo = q.field(QStringLiteral("TPD_IN_PF_PJ")).isNull();
            d.niNulo = q.field(QStringLiteral("TPD_NR_PF_PJ")).isNull();
            d.dataNula = q.field(QStringLiteral("TPD_DT_NASC")).isNull();
            d.niBase = q.field(QStringLiteral("TPD_NR_PF_PJ")).asTrimmed();
            d.dataNascimento = q.field(QStringLiteral("TPD_DT_NASC")).asString();
            // The name typed for the dependent is used only when both the type and the number are
            // null. A row with a null type but a number still takes NM_NM_EMPR.
            d.nome =
                q.field(d.tipoNulo && d.niNulo ? QStringLiteral("TPD_NOME") : QStringLiteral("NM_NM_EMPR"))
                    .asTrimmed();
            d.valorPago = q.field(QStringLiteral("TPD_VL_PAGO")).asMoney();
            lista.push_back(d);
        });
    return lista;
}

Msg TConsultasVerificacaoBanco::ValidaRegistroAns(const QString& registro) {
    return TRegistroAns::Valida(registro);
}

Msg TConsultasVerificacaoBanco::ValidaDataNascimento(const QString& data, const QString& ano,
                                                     const QString& dataEvento, bool comEvento) {
    return TwkzDependentePlanoSaude::ValidaDataNascimento(data, ano, dataEvento, comEvento);
}

int TConsultasVerificacaoBanco::QuantidadeRemessas(TZorv&) {
    return TwkzRemessaDAO().Total();
}

std::vector<TConsultasVerificacao::TRemessa> TConsultasVerificacaoBanco::Remessas(TZorv& zorv) {
    std::vector<TRemessa> lista;
    for (const auto& r : TwkzRemessaDAO().ListaRemessas()) {
        // The declaration is attached before Valida runs, so that the checks can reach it. Their
        // findings stay in the remittance's own list, which falhas turns into values for the
        // result.
        r->Zorv = &zorv;
        r->Valida();
        lista.push_back({r->Id, r->Nome.GetTexto(), falhas(r->GetErros())});
    }
    return lista;
}

std::vector<TConsultasVerificacao::TPagamento> TConsultasVerificacaoBanco::Pagamentos(TZorv&,
                                                                                      qint32 idRemessa) {
    std::vector<std::unique_ptr<TwkzValorRemessa>> valores;
    // The vector owns the payments until the method returns; only each one's date and failures
    // leave it. No declaration is attached here, unlike in Remessas.
    TwkzValorRemessaDAO().CarregaValores(idRemessa, valores);
    std::vector<TPagamento> lista;
    for (const auto& v : valores) {
        v->Valida();
        lista.push_back({v->Data, falhas(v->GetErros())});
    }
    return lista;
}

// RecusasGravacao calls this function without testing it, so it must hold a target: an empty
// std::function would throw std::bad_function_call there.
TConsultasVerificacaoBanco::TConsultasVerificacaoBanco(TRecusasGravacao recusasGravacao)
    : m_recusasGravacao(std::move(recusasGravacao)) {}

QStringList TConsultasVerificacaoBanco::RecusasGravacao(TZorv& zorv) {
    return m_recusasGravacao(zorv);
}

InstrucoesSql TConsultasVerificacaoBanco::Instrucoes() {
    // The entries use the same texts the readers run, so the two cannot drift apart, but a new
    // statement has to be added by hand. Statements run inside the sections' data-access objects
    // are not listed here.
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TZorv.Verifica(anexos)"), D, kSqlQuantidadeAnexos},
            {QStringLiteral("TZorv.Verifica(fundos)"), D, kSqlFundos},
            {QStringLiteral("TZorv.VerificaRra"), D, sqlRra()},
            {QStringLiteral("TZorv.VerificaPlanosSaude(operadoras)"), D, kSqlOperadoras},
            {QStringLiteral("TZorv.VerificaPlanosSaude(titulares)"), D, kSqlTitulares},
            {QStringLiteral("TZorv.VerificaPlanosSaude(dependentes)"), D, kSqlDependentes}};
}

} // namespace zorv
