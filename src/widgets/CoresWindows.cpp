/*
 * Unpacks a colour from its low byte up: 0xC08F63 gives red 0x63, green 0x8F, blue 0xC0.
 */
#include "widgets/CoresWindows.h"

namespace zorv {

QColor CorWindows(quint32 bbggrr) {
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

} // namespace zorv
