#pragma once

#include <QString>

class QMimeData;

namespace zorv {

/// An amount dragged between the program's controls: a TDragMonetario
/// travelling as a MIME type of our own, with text/plain beside it.
class TArrastoMonetario {
public:
    static const QString TipoMime;

    /// The drag data of an amount text; null when the text is not an amount.
    static QMimeData* CriaMime(const QString& texto);
    /// Whether the data carries an amount.
    static bool TemMonetario(const QMimeData* dados);
    /// The raw text of the carried amount ("1234,50"); false without one.
    static bool LeMonetario(const QMimeData* dados, QString& textoCru);
};

} // namespace zorv
