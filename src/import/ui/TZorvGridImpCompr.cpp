/*
 * Sets up the shared cell grid with the ImpCompr table.
 */
#include "import/ui/TZorvGridImpCompr.h"

namespace zorv {

TZorvGridImpCompr::TZorvGridImpCompr(QWidget* parent)
    : TZorvGridCelulas(TCelulasGrade::ImpCompr(), QStringLiteral("TZorvGridImpCompr"), parent) {}

} // namespace zorv
