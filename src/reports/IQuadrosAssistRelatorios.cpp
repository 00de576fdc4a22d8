#include "reports/IQuadrosAssistRelatorios.h"

namespace zorv {

// Process-wide: the frames come from other windows' folders, which fill the
// makers at start-up with no owner of the wizard at hand.
TQuadrosAssistRelatorios& QuadrosAssistRelatorios() {
    static TQuadrosAssistRelatorios quadros;
    return quadros;
}

} // namespace zorv
