#pragma once

#include <QtGlobal>

namespace zorv {

/// How a field's characters are checked.
enum class TFormatoCampo : quint8 { Texto = 0, Digitos = 1, Data = 2 };

/// One field of a record layout, as compiled into the program. Texts are
/// UTF-8 here and cp1252-representable.
struct TDefinicaoCampo {
    /// Category of a field whose failures only warn: the line stays and the
    /// field is stored empty.
    static constexpr quint8 kCategoriaAviso = 2;
    /// Category of a field whose failures refuse the line.
    static constexpr quint8 kCategoriaErro = 1;

    const char* nome;
    TFormatoCampo formato;
    bool tamanhoVariavel; // false: a filled value has exactly tamanhoMaximo characters
    quint8 tamanhoMaximo;
    const char* permitidos; // "" for no restriction
    bool podeVazio;
    quint8 categoria;
    const char* regras; // field rules after the structural checks, comma-separated, in order
};

} // namespace zorv
