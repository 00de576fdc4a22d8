#pragma once

#include "import/ui/TZorvGridCelulas.h"

namespace zorv {

/// Income-statement data lines as read, growing from 2 to 21 rows.
class TZorvGridImpCompr : public TZorvGridCelulas {
    Q_OBJECT
public:
    explicit TZorvGridImpCompr(QWidget* parent = nullptr);
};

} // namespace zorv
