#pragma once

class QHeaderView;

namespace zorv {

/// The width a grid's column needs to show its (bold) title whole.
int LarguraDoTitulo(const QHeaderView* titulos, int coluna);

} // namespace zorv
