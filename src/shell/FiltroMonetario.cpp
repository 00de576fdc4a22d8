#include "shell/FiltroMonetario.h"

#include <algorithm>

namespace zorv {

ResultadoFiltroMonetario FiltraTeclaMonetaria(const QString& texto, int inicioSelecao, int fimSelecao,
                                              QChar tecla, int digitosInteiros) {
    ResultadoFiltroMonetario r;
    if (tecla.unicode() < 32) {
        r.Aceita = true;
        r.Caractere = tecla;
        return r;
    }
    const int L = int(texto.size());
    const int S = std::clamp(std::min(inicioSelecao, fimSelecao), 0, L);
    const int E = std::clamp(std::max(inicioSelecao, fimSelecao), 0, L);
    const int K = digitosInteiros;
    const int indice = int(texto.indexOf(QLatin1Char(',')));
    // D: 1-based position of the separator once the selection is replaced.
    int D;
    bool separadorFora = false;
    if (indice < 0 || (indice >= S && indice < E))
        D = L + 1 - (E - S);
    else if (indice >= E) {
        D = indice + 1 - (E - S);
        separadorFora = true;
    } else {
        // Before the selection: replacing it does not move the separator.
        D = indice + 1;
        separadorFora = true;
    }

    if (tecla == QLatin1Char('.') || tecla == QLatin1Char(',')) {
        // A second separator would only be refused by the value later.
        if (!separadorFora && S < D && S <= K) {
            r.Aceita = true;
            r.Caractere = QLatin1Char(',');
        }
        return r;
    }
    if (tecla >= QLatin1Char('0') && tecla <= QLatin1Char('9')) {
        if (S < D) {
            if (S >= K || D > K)
                return r;
            r.Aceita = true;
        } else {
            if (S > D + 1)
                return r;
            r.Aceita = true;
            r.Avanca = (S == D + 1) || (K == 3 && S == D);
        }
        r.Caractere = tecla;
        return r;
    }
    return r;
}

} // namespace zorv
