#pragma once

#include "model/exterior/TTabelasRemessa.h"

namespace zorv {

/// The lookup tables of payments abroad, answered by their data-access
/// objects. The program installs it at start-up.
class TTabelasRemessaBanco : public TTabelasRemessa {
public:
    bool PaisExiste(qint32 codigo) override;
    bool PaisValido(qint32 codigo) override;
    bool RelacaoFonteBeneficiarioExiste(const QString& codigo) override;
    bool FundoOuClube(const QString& cnpj) override;
    void CarregaCodigoRetencao(TCodigoRetencao& codigo) override;
    bool FormaPermitida(const QString& forma, const QString& irrf) override;
    bool TipoRendimentoExiste(const QString& codigo) override;
    bool TipoRendimentoValido(const QString& codigo) override;
};

} // namespace zorv
