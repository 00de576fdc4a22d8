/*
 * Builds the database-backed collections of a declaration and hands each one out through
 * PosseColecao. The creators mostly pass their arguments on; for the codes, the owner's runtime
 * type decides which constructor is used. The summary calls go straight to the collection, while
 * the recalculation turns its outcome into a result value and an error text, letting an
 * interruption pass as an exception.
 */
#include "persistence/TFabricaColecoesBanco.h"

#include <exception>
#include <memory>

#include "model/TAnexoFC.h"
#include "model/TZorv.h"
#include "persistence/TColecao.h"
#include "persistence/TColecaoAnexo.h"
#include "persistence/TColecaoBeneficiario.h"
#include "persistence/TColecaoCodigoRetencao.h"
#include "persistence/TColecaoComprovante.h"
#include "persistence/TColecaoResumo.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TColecaoZorvItem.h"
#include "persistence/TRecalculoResumo.h"

namespace zorv {

TPosseColecao<TColecaoZorvItem> TFabricaColecoesBanco::CriaItens(TZorv& zorv, TZorvAnexo& anexo) {
    return PosseColecao(new TColecaoZorvItem(zorv, anexo));
}

TPosseColecao<TColecaoCodigoRetencao> TFabricaColecoesBanco::CriaCodigosRetencao(TZorvAnexo& dono) {
    // A fund or process annex decodes its codes with its declaration's nature.
    if (auto* anexo = dynamic_cast<TAnexoFC*>(&dono))
        return PosseColecao(new TColecaoCodigoRetencao(dono, anexo->GetZorv()->GetCodigoNatureza()));
    // An owner that is not a TAnexoFC must be a TZorv: a dynamic_cast to a reference throws
    // std::bad_cast instead of giving null.
    return PosseColecao(new TColecaoCodigoRetencao(dynamic_cast<TZorv&>(dono)));
}

TPosseColecao<TColecaoBeneficiario> TFabricaColecoesBanco::CriaBeneficiarios(TZorv& zorv) {
    return PosseColecao(new TColecaoBeneficiario(zorv));
}

TPosseColecao<TColecaoAnexo> TFabricaColecoesBanco::CriaAnexos(TZorv& zorv, quint16 tipoAnexos) {
    return PosseColecao(new TColecaoAnexo(zorv, tipoAnexos));
}

TPosseColecao<TColecaoComprovante> TFabricaColecoesBanco::CriaComprovantes(TZorv& zorv) {
    return PosseColecao(new TColecaoComprovante(zorv));
}

TPosseColecao<TColecaoResumo> TFabricaColecoesBanco::CriaResumos(TZorv& zorv) {
    return PosseColecao(new TColecaoResumo(zorv));
}

void TFabricaColecoesBanco::CarregaResumo(TColecaoResumo& colecao, TResumo& resumo) {
    colecao.CarregaResumo(resumo);
}

void TFabricaColecoesBanco::ReabreTotalGeral(TColecaoResumo& colecao, TResumo& resumo) {
    colecao.ReabreTotalGeral(resumo);
}

TFabricaColecoes::TLocalizaDeclaracao TFabricaColecoesBanco::CriaLocalizaCatalogo() {
    // One catalogue collection serves each call of the returned function; copies of the function
    // share it, and it lives until the last copy is gone.
    auto catalogo = std::make_shared<TColecaoZorv>();
    return [catalogo](TZorv& zorv) { return catalogo->Localiza(zorv); };
}

TFabricaColecoes::TFimRecalculo
TFabricaColecoesBanco::RecalculaResumo(TZorv& zorv, const TPassosRecalculo& passos, QString& erro) {
    TRecalculoResumo recalculo;
    recalculo.AoDefinirMaximo = passos.AoDefinirMaximo;
    recalculo.AoAvancar = passos.AoAvancar;
    try {
        return recalculo.Executa(zorv) == TRecalculoResumo::Recalculado ? TFimRecalculo::Recalculado
                                                                        : TFimRecalculo::Cancelado;
    } catch (const TServicoBancos::OperacaoInterrompida&) {
        // Handlers are tried in order, so this one must stay ahead of the general one, which could
        // otherwise report an interruption as Falhou.
        throw;
    } catch (const std::exception& e) {
        // The text is filled in only with Falhou; on the other ends `erro` keeps what the caller
        // had in it.
        erro = QString::fromUtf8(e.what());
        return TFimRecalculo::Falhou;
    }
}

} // namespace zorv
