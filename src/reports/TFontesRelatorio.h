#pragma once

#include <QString>
#include <QStringList>

namespace zorv {

/// The design's fonts resolve to metric-compatible free ones: Arial to
/// Liberation Sans, Courier New to Liberation Mono, Times New Roman to
/// Liberation Serif. Fontconfig's aliases usually do it; where they do not,
/// a Qt substitution is added.
class TFontesRelatorio {
public:
    /// Checks each family and adds the substitutions missing; answers the
    /// families substituted.
    static QStringList Verifica();
    /// The family a design font should resolve to.
    static QString Equivalente(const QString& familia);
};

} // namespace zorv
