#pragma once

#include "widgets/TZorvEdit.h"

namespace zorv {

class TNi;

/// The edit of a CPF/CNPJ number: 14 digits at most, digits only; its value
/// is a taxpayer number (masked while not focused).
class TZorvEditNi : public TZorvEdit {
    Q_OBJECT
public:
    explicit TZorvEditNi(QWidget* parent = nullptr);

    /// Binds the number (null unbinds), as AssociaDado.
    void SetNi(TNi* Ni);
    TNi* GetNi() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace zorv
