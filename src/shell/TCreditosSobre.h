#pragma once

#include <QString>

namespace zorv {

/// A credit line of the about box: its text and which sample label (1 to 5)
/// styles it.
struct TCreditosSobre {
    int fonte = 4;
    QString texto;

    /// A line starting with "<" loses its four-character tag and takes the
    /// tag's font ("<F1>" 1, "<F2>" 2, "<F3>" 3, "<F5>" 5); any other tag and
    /// an untagged line take 4.
    static TCreditosSobre Linha(const QString& linha);
};

} // namespace zorv
