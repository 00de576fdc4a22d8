#pragma once

#include <QString>

namespace zorv {

class TwkzRra;

/// Which buttons of an RRA page are on.
struct TBotoesRra {
    bool excluir = false;
    bool pesquisar = false;
    bool primeiro = false;
    bool anterior = false;
    bool proximo = false;
    bool ultimo = false;
    bool excluiAdvogado = false;
    bool desfazAdvogado = false;

    bool operator==(const TBotoesRra&) const = default;
};

/// What a save of the current RRA item does.
enum class TAcaoSalvaRra {
    Descarta, ///< a blank new item: its marks are reset, nothing is stored
    Nada,     ///< nothing was modified
    Grava,    ///< check, then store
};

/// Helper of the RRA pages: their rules, without widgets.
class TRegrasRra {
public:
    /// The counter and the count and position the buttons follow: a new item
    /// (identifier 0) counts as one more, at the end.
    struct Contador {
        int total = 0;
        int posicao = 0;
        QString texto;
    };
    static Contador Conta(int armazenados, int posicao, qint32 id);

    /// The buttons for count, position and identifier; a button the rules
    /// leave alone keeps its state in `atuais`.
    static TBotoesRra Botoes(int total, int posicao, qint32 id, bool temAdvogado, TBotoesRra atuais);

    static TAcaoSalvaRra AcaoSalva(const TwkzRra& item);
    /// The identification is untouched (the illness data included).
    static bool IdentificacaoModificada(const TwkzRra& item);
    /// Every modified mark reset.
    static void LimpaModificacoes(TwkzRra& item);

    /// The control a pending issue's field names: "-1" and "" the CPF edit;
    /// empty for a field the page does not know.
    static QString ControleDoCampo(const QString& campo);
};

} // namespace zorv
