/*
 * Counts the receipts a declaration would generate and answers questions that depend on the
 * declaration's state. ContaComprovantes yields a number that ConfirmaComprovantes can weigh
 * against its limit, while NaturezaPendente decides whether PodeDeixarPagina lets the user go.
 * Nothing is kept between calls: the query or the declaration comes from the caller.
 */
#include "editor/TFichasDeclaracao.h"

#include "model/TErro.h"
#include "model/TNatureza.h"
#include "model/TZorv.h"
#include "platform/fb/Query.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {
const QString kSqlComprovantes = QStringLiteral("select sum(tot_benef) as total from resumos");
const QString kSqlComprovantesRra = QStringLiteral("select rt.rradec, rt.rrajus from rra_item_total rt");
} // namespace

// One query object serves both statements, so it is closed before each new text. An empty result
// adds nothing; the second statement adds both columns of its first row.
qint64 TFichasDeclaracao::ContaComprovantes(fb::Query& consulta) {
    consulta.close();
    consulta.setSql(kSqlComprovantes);
    consulta.open();
    qint64 total = consulta.eof() ? 0 : consulta.field(QStringLiteral("total")).asInt();
    consulta.close();
    consulta.setSql(kSqlComprovantesRra);
    consulta.open();
    if (!consulta.eof())
        total += consulta.field(QStringLiteral("rradec")).asInt() +
                 consulta.field(QStringLiteral("rrajus")).asInt();
    consulta.close();
    return total;
}

bool TFichasDeclaracao::ConfirmaComprovantes(qint64 quantidade) {
    // A quantity equal to the limit still passes without a question.
    if (quantidade <= LimiteComprovantes)
        return true;
    return uiHooks().showMessage(
               QStringLiteral("A geração de comprovante pode demorar vários minutos. Deseja continuar?"),
               QStringLiteral("Geração de Comprovante"),
               UiHooks::IconQuestion | UiHooks::ButtonsYesNo) == UiHooks::ResultYes;
}

bool TFichasDeclaracao::NaturezaPendente(const TZorv& zorv) {
    const TNatureza* natureza = zorv.GetNatureza();
    return zorv.GetContribuinte().GetTipo() == 2 && (!natureza || natureza->GetDescricao().isEmpty());
}

bool TFichasDeclaracao::PodeDeixarPagina(const QString& deixada, const TZorv* zorv) {
    if (deixada != QStringLiteral("TsInformacoes") || !zorv || !NaturezaPendente(*zorv))
        return true;
    TErro(10, QString(), TErro::Informacao, TErro::BotaoOk, 0).Exibe();
    return false;
}

QString TFichasDeclaracao::LegendaJustica(const QString& anoCalendario) {
    // The years compare as text, which orders four-digit years correctly: "2004" takes the first
    // caption, "2005" the second.
    return anoCalendario < QStringLiteral("2005") ? QStringLiteral("&Justiça do Trabalho")
                                                  : QStringLiteral("&Just. Trab./Fed");
}

bool TFichasDeclaracao::UsaComprovante(const TZorv& zorv) {
    return !(zorv.GetAnoCalendario() < zorv.GetAnoCalendarioAtual());
}

InstrucoesSql TFichasDeclaracao::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    // These are the same constants ContaComprovantes runs, so the listed statements cannot drift
    // from the executed ones.
    return {{QStringLiteral("TFrDeclaracao.QryDeclaracao(beneficiarios)"), D, kSqlComprovantes},
            {QStringLiteral("TFrDeclaracao.QryDeclaracao(rra)"), D, kSqlComprovantesRra}};
}

} // namespace zorv
