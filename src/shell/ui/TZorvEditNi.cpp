/*
 * Limits the edit to 14 characters and numeric input; GetNi gives null when the bound value is not
 * a TNi.
 */
#include "shell/ui/TZorvEditNi.h"

#include "model/TNi.h"

namespace zorv {

TZorvEditNi::TZorvEditNi(QWidget* parent) : TZorvEdit(parent) {
    setMaxLength(14);
    SetTipoDeDado(TTipoDeDado::ApenasNumeros);
}

void TZorvEditNi::SetNi(TNi* Ni) {
    AssociaDado(Ni);
}

TNi* TZorvEditNi::GetNi() const {
    return dynamic_cast<TNi*>(GetDado());
}

} // namespace zorv
