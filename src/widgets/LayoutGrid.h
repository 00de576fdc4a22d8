#pragma once

#include <vector>

namespace zorv {

/// Rounding used by the grid layouts: halves away from zero.
int ArredondaLayout(double valor);

/// Row heights and column widths a grid layout gives (indexed by row and column).
struct DimensoesGrid {
    std::vector<int> Alturas;
    std::vector<int> Larguras;
};

/// Which month grid is laid out.
enum class VarianteLayoutMeses {
    Normal,
    /// Deduction grids with several-line titles: one pixel less a row, row 0 seven more.
    MultiLinha,
    /// Exempt grid: MultiLinha heights and hidden columns of width 0.
    Isentos,
    /// RRA grid: MultiLinha heights, every value column E and the last E - 1.
    Rra,
};

/// The month grids' layout. altura/largura: the grid's client size;
/// linhas/colunas: its counts; espessura: the line width; largura0: the width
/// of column 0; visiveis (Isentos only): visibility of each column, column 0
/// included; alturaTitulo: the height the title row's lines need (0: none),
/// taken from the value rows when the formula gives less. Answers empty
/// vectors when the grid has fewer than 14 rows or 2 columns (nothing changes).
DimensoesGrid AjustaDimensoesMeses(int altura, int largura, int linhas, int colunas, int espessura,
                                   int largura0, VarianteLayoutMeses variante,
                                   const std::vector<bool>& visiveis = {}, int alturaTitulo = 0);

/// The company statement grid: widths of its 5 columns for a grid width and
/// whether a vertical scroll bar shows.
std::vector<int> LargurasComprPJ(int largura, bool barraVertical);

/// The company statement grid's height for a row count (20 pixels a row, 320
/// when that passes 316).
int AlturaComprPJ(int linhas);

} // namespace zorv
