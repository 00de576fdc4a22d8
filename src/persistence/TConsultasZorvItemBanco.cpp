/*
 * Answers two questions of the item checks by passing them to the collections reached through the
 * annex or the declaration.
 */
#include "persistence/TConsultasZorvItemBanco.h"

#include "model/TZorv.h"
#include "model/TZorvAnexo.h"
#include "persistence/TColecaoAnexo.h"
#include "persistence/TColecaoCodigoRetencao.h"

namespace zorv {

bool TConsultasZorvItemBanco::BuscaCodigo(TZorvAnexo& anexo, TCodigoRetencao& codigo) {
    TColecaoCodigoRetencao* codigos = anexo.GetCodigosRetencao();
    return codigos && codigos->BuscaCodigo(codigo);
}

QString TConsultasZorvItemBanco::VerificaRaizFundo(TZorv& zorv, const QString& cnpj) {
    // Remains the answer when the declaration has no annex collection; otherwise the collection
    // may overwrite it.
    QString resultado = SemErro();
    if (TColecaoAnexo* anexos = zorv.GetAnexos())
        anexos->VerificaRaizFundo(cnpj, resultado);
    return resultado;
}

} // namespace zorv
