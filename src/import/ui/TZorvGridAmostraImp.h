#pragma once

#include "import/ui/TZorvGridCelulas.h"

namespace zorv {

/// The sample of a chosen file's first lines (column 0), under captions for its fields.
class TZorvGridAmostraImp : public TZorvGridCelulas {
    Q_OBJECT
public:
    explicit TZorvGridAmostraImp(QWidget* parent = nullptr);

    void Atualiza() override;
};

} // namespace zorv
