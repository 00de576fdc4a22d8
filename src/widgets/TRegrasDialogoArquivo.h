#pragma once

#include <QString>
#include <QStringList>

namespace zorv {

/// The rules of the program's file dialogs, without a widget: the list of
/// file types, which entries a type shows, and the file an OK resolves to.
/// Paths are joined with QDir, so a root folder never gets a doubled "/".
class TRegrasDialogoArquivo {
public:
    /// The first type of every list: shows everything.
    static QString TodosOsArquivos();
    /// The save dialog's own types (used when no Filter is given).
    static QStringList TiposSalvar();
    /// The open dialog's own types.
    static QStringList TiposAbrir();

    /// The types shown: `padrao` when `filtro` is empty, else "all files"
    /// followed by the "|"-separated parts of `filtro`, in order.
    static QStringList Tipos(const QStringList& padrao, const QString& filtro);

    /// The extension a type lists (".txt" for "Texto (*.txt)"), lower case.
    static QString ExtensaoDoTipo(const QString& tipo);

    /// Whether an entry is listed under type `indice` of `tipos`: type 0 (or
    /// none) lists everything; otherwise folders always, files only with the
    /// type's extension, ignoring case.
    static bool Mostra(const QStringList& tipos, int indice, bool ehPasta, const QString& nome);

    /// The type a proposed save name selects: 1 for ".cmp", 2 for ".dbk"
    /// (any case), -1 for anything else.
    static int TipoDaExtensao(const QString& nomeArquivo);

    /// Where the save dialog starts and what its edit holds.
    struct InicioSalvar {
        QString pasta;             ///< the tree's folder; empty: stays where it is
        QString nome;              ///< the edit's text
        int tipo = -1;             ///< type chosen by the name's extension, or -1
        bool pastaAusente = false; ///< the proposed name's folder does not exist
    };
    /// The save dialog's start from InitialDir and FileName; `pastaPadrao`
    /// is the backup folder, used when a named folder does not exist.
    static InicioSalvar IniciaSalvar(const QString& initialDir, const QString& fileName,
                                     const QString& pastaPadrao);

    /// The file a save resolves to: the edit's text joined to the tree's
    /// folder (an absolute text stands as typed).
    static QString ArquivoSalvar(const QString& pastaArvore, const QString& texto);

    /// The file an open resolves to: the typed file when it exists (relative
    /// to the tree's folder), else `atual` unchanged.
    static QString ArquivoAbrir(const QString& pastaArvore, const QString& texto, const QString& atual);

    static QString MensagemSelecione();
    static QString MensagemPastaAusente();
};

} // namespace zorv
