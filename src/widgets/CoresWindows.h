#pragma once

#include <QColor>

namespace zorv {

/// A Windows colour reference ($BBGGRR, red in the low byte) as a colour.
QColor CorWindows(quint32 bbggrr);

} // namespace zorv
