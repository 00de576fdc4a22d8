#pragma once

#include <QChar>
#include <QString>
#include <QtCore/qnamespace.h>

namespace zorv {

/// What an edit accepts: free text, an amount with a decimal separator, or
/// digits only.
enum class TTipoDeDado { AlfaNumerico, Numerico, ApenasNumeros };

/// The key and paste rules of the program's edits, without a widget.
class TFiltroEdicao {
public:
    /// The decimal separator every amount is typed with.
    static constexpr QChar Separador = QLatin1Char(',');

    enum class Acao {
        Recusa,       ///< the character is dropped
        Aceita,       ///< the character (possibly replaced) is typed
        AceitaEAvanca ///< typed, then the focus moves to the next control
    };

    struct Resultado {
        Acao acao = Acao::Recusa;
        QChar caractere;
        bool aceito() const { return acao != Acao::Recusa; }
    };

    /// One typed character on a text whose selection runs from inicio to fim
    /// (a caret when equal). Characters below 32 always pass; a character
    /// code page 1252 cannot hold never does.
    static Resultado FiltraTecla(TTipoDeDado tipo, const QString& texto, int inicio, int fim, QChar tecla);

    /// The amount rule with `digitos` integer digits (11 in edits; the grid's
    /// amount editor passes its own). A separator ("," or ".") becomes ",";
    /// the second decimal advances, and with 3 integer digits the first too.
    static Resultado FiltraNumerico(const QString& texto, int inicio, int fim, QChar tecla, int digitos = 11);

    /// Whether a pasted or dropped text may enter: never when code page 1252
    /// cannot hold it; digits only for ApenasNumeros (an empty text passes).
    static bool AceitaColagem(TTipoDeDado tipo, const QString& texto);

    /// Runs every character of an input-method commit through FiltraTecla, as
    /// if typed one by one over the selection; returns what is typed and
    /// sets avanca when one of them asked to move on.
    static QString FiltraSequencia(TTipoDeDado tipo, const QString& texto, int inicio, int fim,
                                   const QString& entrada, bool* avanca = nullptr);

    /// A printable key with Alt held and Ctrl not: a command's key (a page,
    /// a menu), whose text never enters a field. Ctrl+Alt is AltGr where the
    /// platform reports it so, and types.
    static bool TeclaDeComando(Qt::KeyboardModifiers modificadores, const QString& texto);
};

} // namespace zorv
