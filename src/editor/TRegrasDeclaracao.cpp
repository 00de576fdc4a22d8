/*
 * Answers the declaration frame's questions without keeping state: whether statements may be
 * built, whether a page may be left, and what the courts tab is called. The count from
 * ContaComprovantes is meant for ConfirmaComprovantes, and PodeDeixarPagina rests on
 * NaturezaPendente.
 */
#include "editor/TRegrasDeclaracao.h"

#include "editor/ControleEditor.h"
#include "model/TErro.h"
#include "model/TNatureza.h"
#include "model/TZorv.h"
#include "persistence/TColecao.h"
#include "persistence/TContagemComprovantes.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

bool TRegrasDeclaracao::ConfirmaComprovantes(qint64 quantidade) {
    // The limit itself passes: 50000 goes on without a question, 50001 asks. An answer other than
    // Yes counts as a refusal.
    if (quantidade <= LimiteComprovantes)
        return true;
    return uiHooks().showMessage(
               QStringLiteral("A geração de comprovante pode demorar vários minutos. Deseja continuar?"),
               QStringLiteral("Geração de Comprovante"),
               UiHooks::IconQuestion | UiHooks::ButtonsYesNo) == UiHooks::ResultYes;
}

bool TRegrasDeclaracao::DeclaracaoNoBanco() {
    return TServicoBancos::EmUso().TemBancoDeclaracao();
}

qint64 TRegrasDeclaracao::ContaComprovantes() {
    return TContagemComprovantes::Conta();
}

bool TRegrasDeclaracao::NaturezaPendente(const TZorv& zorv) {
    const TNatureza* natureza = zorv.GetNatureza();
    // A nature without a description counts as missing, just like a null one.
    return zorv.GetContribuinte().GetTipo() == 2 && (!natureza || natureza->GetDescricao().isEmpty());
}

bool TRegrasDeclaracao::PodeDeixarPagina(const QString& deixada, const TZorv* zorv) {
    // The null test must stay ahead of the dereference; without a declaration there is nothing to
    // hold the user back.
    if (deixada != NomeControle(Ctl::TsInformacoes) || !zorv || !NaturezaPendente(*zorv))
        return true;
    TErro(Msg::SelecioneNaturezaDeclarante, QString(), TErro::Informacao, TErro::BotaoOk, 0).Exibe();
    return false;
}

QString TRegrasDeclaracao::LegendaJustica(const QString& anoCalendario) {
    // Compares text, which follows the order of the years only while they have four digits.
    return anoCalendario < QStringLiteral("2005") ? QStringLiteral("&Justiça do Trabalho")
                                                  : QStringLiteral("&Just. Trab./Fed");
}

bool TRegrasDeclaracao::UsaComprovante(const TZorv& zorv) {
    return !(zorv.GetAnoCalendario() < zorv.GetAnoCalendarioAtual());
}

} // namespace zorv
