#pragma once

#include <QString>

#include "persistence/TwkzDAO.h"

namespace zorv {

/// The payer/beneficiary relation codes of payments abroad.
class TwkzRelFonteBeneficiarioDAO : public TwkzDAO {
public:
    /// The procedures it runs, with the inputs it sets and the outputs it reads.
    static ProcedimentosSql Procedimentos();
    TwkzRelFonteBeneficiarioDAO() = default;

    /// CONSULT_TRFB_POR_CD with the code as text.
    bool ExisteCodigo(const QString& codigo);
};

} // namespace zorv
