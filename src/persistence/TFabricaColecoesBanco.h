#pragma once

#include "model/TFabricaColecoes.h"

namespace zorv {

/// The collections of a declaration over its database files: the factory the
/// program installs at start-up.
class TFabricaColecoesBanco : public TFabricaColecoes {
public:
    TPosseColecao<TColecaoZorvItem> CriaItens(TZorv& zorv, TZorvAnexo& anexo) override;
    /// A declaration's own codes; a fund or process annex's are made by its
    /// annex collection, which knows the annex's declaration.
    TPosseColecao<TColecaoCodigoRetencao> CriaCodigosRetencao(TZorvAnexo& dono) override;
    TPosseColecao<TColecaoBeneficiario> CriaBeneficiarios(TZorv& zorv) override;
    TPosseColecao<TColecaoAnexo> CriaAnexos(TZorv& zorv, quint16 tipoAnexos) override;
    TPosseColecao<TColecaoComprovante> CriaComprovantes(TZorv& zorv) override;
    TPosseColecao<TColecaoResumo> CriaResumos(TZorv& zorv) override;

    void CarregaResumo(TColecaoResumo& colecao, TResumo& resumo) override;
    void ReabreTotalGeral(TColecaoResumo& colecao, TResumo& resumo) override;
    TLocalizaDeclaracao CriaLocalizaCatalogo() override;
    TFimRecalculo RecalculaResumo(TZorv& zorv, const TPassosRecalculo& passos, QString& erro) override;
};

} // namespace zorv
