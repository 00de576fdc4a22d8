#pragma once

#include "import/ui/TZorvGridCelulas.h"

namespace zorv {

/// Value records of an earlier-layout file, cell by cell.
class TZorvGridImpDecl : public TZorvGridCelulas {
    Q_OBJECT
public:
    explicit TZorvGridImpDecl(QWidget* parent = nullptr);
};

} // namespace zorv
