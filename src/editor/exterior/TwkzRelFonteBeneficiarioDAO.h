#pragma once

#include <QString>

#include "editor/TwkzDAO.h"

namespace zorv {

/// The payer/beneficiary relation codes of payments abroad.
class TwkzRelFonteBeneficiarioDAO : public TwkzDAO {
public:
    TwkzRelFonteBeneficiarioDAO() = default;

    /// CONSULT_TRFB_POR_CD with the code as text.
    bool ExisteCodigo(const QString& codigo);
};

} // namespace zorv
