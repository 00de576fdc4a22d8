#pragma once

#include "model/TConsultasZorvItem.h"

namespace zorv {

/// What the items ask of the database while they check themselves, answered
/// by the collections of their declaration: the code through the annex's
/// retention-code collection, the fund root through the annex collection.
/// The program installs it at start-up.
class TConsultasZorvItemBanco : public TConsultasZorvItem {
public:
    bool BuscaCodigo(TZorvAnexo& anexo, TCodigoRetencao& codigo) override;
    QString VerificaRaizFundo(TZorv& zorv, const QString& cnpj) override;
};

} // namespace zorv
