/*
 * Decides whether a stored item moves the running totals, gathers the values they need and passes
 * the change on to two summaries. DaGravacao gives the decision, ValoresDe describes one state of
 * an item, and Aplica takes two such states, before and after.
 */
#include "model/TRegrasResumoItem.h"

#include "model/TZorv.h"
#include "model/TZorvAnexo.h"
#include "model/TZorvItem.h"

namespace zorv {

TRegrasResumoItem::Efeito TRegrasResumoItem::DaGravacao(bool interativo, TResultadoGravacao resultado,
                                                        bool resumoAtual) {
    if (!resumoAtual)
        return Efeito::Nenhum;
    if (interativo)
        return Efeito::Aplica;
    switch (resultado) {
    case TResultadoGravacao::Incluido:
    case TResultadoGravacao::Somado:
        return Efeito::Aplica;
    case TResultadoGravacao::Substituido:
        return Efeito::Invalida;
    case TResultadoGravacao::NadaGravado:
    case TResultadoGravacao::Recusado:
        break;
    }
    return Efeito::Nenhum;
}

// The result points at the item's own amounts instead of copying them, so it must not outlive the
// item and it shows later edits. Two states to be compared therefore have to come from two item
// objects.
TResumo::ValoresItem TRegrasResumoItem::ValoresDe(TZorvItem& item) {
    TResumo::ValoresItem v;
    v.Chave = item.GetChave();
    v.Acao = item.Acao;
    v.Tributaveis = &item.GetTributaveis();
    v.Compensacao = &item.GetCompensacao();
    v.SubJudice = &item.GetSubJudice();
    v.DeducaoEspecializada = item.IndicadorDeducaoEspecializada != 0;
    // An item without an annex gets true here, and one without a declaration gets an empty year.
    v.DeducaoEspecializadaAnexo = item.GetAnexo() ? item.GetAnexo()->GetDeducaoEspecializada() : true;
    v.AnoCalendario = item.GetZorv() ? item.GetZorv()->GetAnoCalendario() : QString();
    return v;
}

void TRegrasResumoItem::Aplica(TResumo& anexo, TResumo& total, const TResumo::ValoresItem& antes,
                               const TResumo::ValoresItem& depois) {
    anexo.AtualizaValores(antes, depois);
    total.AtualizaValores(antes, depois);
}

} // namespace zorv
