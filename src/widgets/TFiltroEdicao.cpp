/*
 * Decides which characters may enter an edit, from its text, its selection and the character
 * offered. FiltraTecla judges one key and hands amounts to FiltraNumerico; FiltraSequencia repeats
 * that for a run of characters on its own copy of the text. AceitaColagem instead judges a pasted
 * text whole. Nothing is stored, so the caller must pass the current text and selection on each
 * call.
 */
#include "widgets/TFiltroEdicao.h"

#include "platform/text/Cp1252.h"

namespace zorv {

namespace {

bool ehDigito(QChar c) {
    // Only the ASCII digits count; QChar::isDigit would also take those of other scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

TFiltroEdicao::Resultado TFiltroEdicao::FiltraTecla(TTipoDeDado tipo, const QString& texto, int inicio,
                                                    int fim, QChar tecla) {
    // Control characters such as Backspace pass before the type is looked at, so editing keys work
    // in a digits-only field too.
    if (tecla.unicode() < 32)
        return {Acao::Aceita, tecla};
    if (!cp1252::canEncode(tecla.unicode()))
        return {};
    switch (tipo) {
    case TTipoDeDado::AlfaNumerico:
        return {Acao::Aceita, tecla};
    case TTipoDeDado::ApenasNumeros:
        return ehDigito(tecla) ? Resultado{Acao::Aceita, tecla} : Resultado{};
    case TTipoDeDado::Numerico:
        return FiltraNumerico(texto, inicio, fim, tecla);
    }
    return {};
}

TFiltroEdicao::Resultado TFiltroEdicao::FiltraNumerico(const QString& texto, int inicio, int fim, QChar tecla,
                                                       int digitos) {
    if (tecla.unicode() < 32)
        return {Acao::Aceita, tecla};
    const int L = int(texto.size());
    // The selection may run backwards or past the end; ordering and clamping make S its left edge
    // within the text.
    const int S = qBound(0, qMin(inicio, fim), L);
    const int E = qBound(0, qMax(inicio, fim), L);
    // The text as it stands once the selection is replaced; D is the 1-based
    // position of its separator there, or its length + 1 without one.
    const QString resto = texto.left(S) + texto.mid(E);
    const qsizetype indice = resto.indexOf(Separador);
    const int D = indice < 0 ? int(resto.size()) + 1 : int(indice) + 1;

    if (tecla == QLatin1Char('.') || tecla == QLatin1Char(',')) {
        // One separator only: one kept outside the selection refuses another.
        if (indice < 0 && S < D && S <= digitos)
            return {Acao::Aceita, Separador};
        return {};
    }
    if (!ehDigito(tecla))
        return {};
    // Left of the separator, D - 1 characters already stand. With 11 digits allowed, an eleventh
    // enters at D = 11 and a twelfth is refused at D = 12.
    if (S < D) {
        if (S >= digitos || D > digitos)
            return {};
        return {Acao::Aceita, tecla};
    }
    // In "12," D is 3: a digit typed at 3 is the first decimal, and one typed at 4 is the second,
    // which moves the focus on.
    if (S == D)
        return {digitos == 3 ? Acao::AceitaEAvanca : Acao::Aceita, tecla};
    if (S == D + 1)
        return {Acao::AceitaEAvanca, tecla};
    return {};
}

bool TFiltroEdicao::AceitaColagem(TTipoDeDado tipo, const QString& texto) {
    if (!cp1252::canEncode(texto))
        return false;
    if (tipo == TTipoDeDado::ApenasNumeros) {
        for (QChar c : texto) {
            // One wrong character refuses the whole text; nothing is stripped from it.
            if (!ehDigito(c))
                return false;
        }
    }
    return true;
}

QString TFiltroEdicao::FiltraSequencia(TTipoDeDado tipo, const QString& texto, int inicio, int fim,
                                       const QString& entrada, bool* avanca) {
    QString atual = texto;
    int S = qMin(inicio, fim);
    int E = qMax(inicio, fim);
    QString saida;
    if (avanca)
        *avanca = false;
    for (QChar c : entrada) {
        const Resultado r = FiltraTecla(tipo, atual, S, E, c);
        if (!r.aceito())
            continue;
        // An accepted character replaces the selection and leaves a caret after it; a refused one
        // leaves the selection for the next. Typing "a5.25" over a selected "10" drops the "a",
        // returns "5,25" and sets avanca at the last digit.
        atual = atual.left(S) + r.caractere + atual.mid(E);
        S = E = S + 1;
        saida += r.caractere;
        if (r.acao == Acao::AceitaEAvanca && avanca)
            *avanca = true;
    }
    return saida;
}

bool TFiltroEdicao::TeclaDeComando(Qt::KeyboardModifiers modificadores, const QString& texto) {
    // The emptiness test must come before at(0), which needs a character to read.
    return (modificadores & Qt::AltModifier) && !(modificadores & Qt::ControlModifier) && !texto.isEmpty() &&
           texto.at(0).isPrint();
}

} // namespace zorv
