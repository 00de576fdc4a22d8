#pragma once

namespace zorv {

class TColecaoZorv;
class TZorv;
class TListaDeclaracoes;
struct TLinhaDeclaracao;

/// What the catalogue dialogs do with the rows the user chose.
class TEscolhaDeclaracao {
public:
    /// Loads the declaration of the row into `zorv`: the kind of the row
    /// first, so that the base takes the right check digits, then the number,
    /// the calendar year and the catalogue's data. A number the number type
    /// refuses is shown and answers false; so does a row no longer there.
    static bool Carrega(const TLinhaDeclaracao& linha, TZorv& zorv, TColecaoZorv& colecao);

    enum class Exclusao {
        NadaMarcado, ///< no ticked row: nothing happened
        Recusada,    ///< the user did not confirm: nothing deleted
        Concluida    ///< every ticked row was tried (failures shown)
    };
    /// Asks, then deletes the ticked declarations in the order of ticking. A
    /// deletion refused with a message (a file that cannot be removed) is
    /// shown and the next row follows.
    static Exclusao Exclui(TListaDeclaracoes& lista, TColecaoZorv& colecao);
};

} // namespace zorv
