#pragma once

#include <QColor>

/// The colours a printed page uses, in one place: ink, rules and the grounds
/// of boxes. Reports print in black and greys only.
namespace zorv::cor_relatorio {

/// Text, frames and the main rules.
inline const QColor Tinta{0x00, 0x00, 0x00};
/// Rules between rows and under an information block.
inline const QColor Fio{0xA0, 0xA0, 0xA4};
/// Light rules between groups of rows.
inline const QColor FioClaro{0xC0, 0xC0, 0xC0};
/// The ground of a statement's box titles.
inline const QColor FundoQuadro{0xE9, 0xE9, 0xE9};
/// The ground of the receipt's section titles.
inline const QColor FundoTituloRecibo{0xE6, 0xE6, 0xE6};
/// The sheet.
inline const QColor Papel{0xFF, 0xFF, 0xFF};

} // namespace zorv::cor_relatorio
