/*
 * Sets up the shared cell grid with the ImpDecl table and starting widths, which AjustaLarguras
 * may later enlarge.
 */
#include "import/ui/TZorvGridImpDecl.h"

namespace zorv {

TZorvGridImpDecl::TZorvGridImpDecl(QWidget* parent)
    : TZorvGridCelulas(TCelulasGrade::ImpDecl(), QStringLiteral("TZorvGridImpDecl"), parent) {
    const int larguras[] = {50, 25, 86, 32, 37, 86, 180};
    for (int c = 0; c < 7; ++c)
        SetColWidth(c, larguras[c]);
}

} // namespace zorv
