/*
 * Shares a grid's pixels among its rows and columns in whole numbers. Each share is rounded, and
 * what the rounding leaves over or takes too much goes to the title and totals rows, or to one
 * column. AjustaDimensoesMeses sets heights first and then widths by variant; LargurasComprPJ and
 * AlturaComprPJ serve the company statement grid.
 */
#include "widgets/LayoutGrid.h"

#include <algorithm>
#include <cmath>

namespace zorv {

int ArredondaLayout(double valor) {
    return int(std::lround(valor));
}

DimensoesGrid AjustaDimensoesMeses(int altura, int largura, int linhas, int colunas, int espessura,
                                   int largura0, VarianteLayoutMeses variante,
                                   const std::vector<bool>& visiveis, int alturaTitulo) {
    DimensoesGrid d;
    // Only 14 heights come back in this case, so the caller gets none for the fifteenth row.
    if (variante == VarianteLayoutMeses::Rra && linhas == 15)
        linhas = 14;
    if (linhas < 14 || colunas < 2)
        return d;
    const int H = altura;
    const int R = linhas;
    const int L = espessura;
    // With height 300, 14 rows and line width 1, D is 20 and F is 3; row 0 gets 22 and row 13 gets
    // 21, which with twelve rows of 20 makes 283, the height less lines and margin. F is negative
    // when D was rounded up.
    const int D = ArredondaLayout(double(H - R * L - 3) / R);
    const int F = H - (L + D) * R - 3;
    const int linha0 = D + ArredondaLayout(F / 2.0);
    const int linha13 = 2 * D + F - linha0;
    // Several-line titles: the totals row keeps its height, the others give
    // one pixel each and the title row takes 7 more.
    const bool variasLinhas = variante != VarianteLayoutMeses::Normal;
    d.Alturas.assign(std::size_t(R), variasLinhas ? D - 1 : D);
    d.Alturas[0] = variasLinhas ? linha0 + 7 : linha0;
    d.Alturas[13] = linha13;
    // Titles that need more than the formula gives take it from the value
    // rows, a pixel each in turn from the bottom, so the grid keeps its height.
    for (int falta = alturaTitulo - d.Alturas[0], l = R - 1; falta > 0; --l) {
        if (l < 1)
            l = R - 1;
        if (l == 13)
            continue;
        // A row is never taken below one pixel; the title then stays shorter than asked.
        if (d.Alturas[std::size_t(l)] <= 1)
            break;
        --d.Alturas[std::size_t(l)];
        ++d.Alturas[0];
        --falta;
    }

    const int W = largura;
    const int C0 = largura0;
    d.Larguras.assign(std::size_t(colunas), 0);
    d.Larguras[0] = C0;
    if (variante == VarianteLayoutMeses::Isentos) {
        // V counts column 0 as well, and columns past the end of visiveis count as visible.
        int V = 1;
        for (int c = 1; c < colunas; ++c)
            if (c >= int(visiveis.size()) || visiveis[std::size_t(c)])
                ++V;
        if (V < 2)
            return d;
        const int E = ArredondaLayout(double(W - C0) / (V - 1));
        bool primeira = true;
        for (int c = 1; c < colunas; ++c) {
            if (c < int(visiveis.size()) && !visiveis[std::size_t(c)])
                continue;
            // The first visible column absorbs the rounding: 440 pixels over three columns give
            // 146, 147 and 147.
            d.Larguras[std::size_t(c)] = (primeira && V >= 3) ? W - C0 - E * (V - 2) : E;
            primeira = false;
        }
        return d;
    }
    const int E = ArredondaLayout(double(W - C0) / (colunas - 1));
    for (int c = 1; c < colunas; ++c)
        d.Larguras[std::size_t(c)] = E;
    if (variante == VarianteLayoutMeses::Rra)
        d.Larguras[std::size_t(colunas - 1)] = E - 1;
    else
        d.Larguras[1] = W - C0 - E * (colunas - 2);
    return d;
}

std::vector<int> LargurasComprPJ(int largura, bool barraVertical) {
    // 266 is the sum of the four fixed widths, and a scroll bar takes 17 more. Without a bar, a
    // width of 600 gives 334; below 586 the minimum of 320 holds and the columns exceed the grid.
    const int coluna2 = std::max(320, largura - (barraVertical ? 283 : 266));
    return {36, 46, coluna2, 100, 84};
}

int AlturaComprPJ(int linhas) {
    const int altura = 20 * linhas;
    return altura > 316 ? 320 : altura;
}

} // namespace zorv
