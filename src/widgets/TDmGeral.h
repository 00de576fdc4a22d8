#pragma once

#include <QIcon>
#include <QString>

namespace zorv {

/// The pictures of the program: the icon theme's where it has them, else the
/// program's own drawings of the same names (resources/icones).
class TDmGeral {
public:
    /// Image indexes of the commands (the image list `IlCor2`).
    static constexpr int Quantidade = 36;
    /// The picture of a command's image index; a null icon outside 0..35
    /// and for the indexes no command uses.
    static QIcon IlCor2(int indice);

    /// A picture by its name in the icon theme ("document-open", "go-first",
    /// ...): the theme's, else the program's own; a null icon for a name
    /// neither has.
    static QIcon Icone(const QString& nomeTema);

    /// The picture of an item button of the editor's frames, by the button's
    /// short name: "first", "prior", "next", "last", "add", "remove", "undo"
    /// and "search" (`BbFirst`, `BbPrior`, `BbNext`, `BbLast`, `BbAdd`,
    /// `BbDelete`, `BbDesfazer`, `btnPesqBen`); a null icon for another name.
    static QIcon IconeItem(const QString& botao);

    /// The theme name of a command's image index; empty for an unused one.
    static QString NomeTema(int indice);
};

} // namespace zorv
