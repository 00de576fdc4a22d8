#include "reports/IQuadrosAssistRelatorios.h"

namespace zorv {

TQuadrosAssistRelatorios& QuadrosAssistRelatorios() {
    static TQuadrosAssistRelatorios quadros;
    return quadros;
}

} // namespace zorv
