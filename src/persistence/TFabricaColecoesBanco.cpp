#include "persistence/TFabricaColecoesBanco.h"

#include <stdexcept>
#include <string>

#include "model/TZorv.h"
#include "persistence/TColecaoCodigoRetencao.h"
#include "persistence/TColecaoResumo.h"

namespace zorv {

namespace {

[[noreturn]] void semColecao(const char* nome) {
    throw std::logic_error(std::string("coleção ") + nome + " não disponível nesta fábrica");
}

} // namespace

TPosseColecao<TColecaoZorvItem> TFabricaColecoesBanco::CriaItens(TZorv&, TZorvAnexo&) {
    semColecao("TColecaoZorvItem");
}

TPosseColecao<TColecaoCodigoRetencao> TFabricaColecoesBanco::CriaCodigosRetencao(TZorvAnexo& dono) {
    auto* zorv = dynamic_cast<TZorv*>(&dono);
    if (!zorv)
        semColecao("TColecaoCodigoRetencao de um anexo");
    return PosseColecao(new TColecaoCodigoRetencao(*zorv));
}

TPosseColecao<TColecaoBeneficiario> TFabricaColecoesBanco::CriaBeneficiarios(TZorv&) {
    semColecao("TColecaoBeneficiario");
}

TPosseColecao<TColecaoAnexo> TFabricaColecoesBanco::CriaAnexos(TZorv&, quint16) {
    semColecao("TColecaoAnexo");
}

TPosseColecao<TColecaoComprovante> TFabricaColecoesBanco::CriaComprovantes(TZorv&) {
    semColecao("TColecaoComprovante");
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

} // namespace zorv
