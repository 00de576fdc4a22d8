#pragma once

#include <QString>

#include <exception>

namespace zorv {

namespace fb {
class FbError;
}

/// What an engine failure means for the user, told from its status codes,
/// the system error it carried, or its text (the engine's words may have
/// crossed a process or a message box already).
enum class TFalhaBanco {
    Outra,               ///< nothing the user can act on by its kind
    DiscoCheio,          ///< no room left on the disk
    ErroDisco,           ///< a read or write of the file failed
    Danificado,          ///< damaged pages
    Cortado,             ///< cut short or emptied: what is missing cannot be read back
    EstruturaDanificada, ///< damaged definitions (procedures, system tables)
    NaoEBanco,           ///< not a database file at all
    VersaoIncompativel,  ///< a database of another engine version
    EmUso,               ///< held by another operation or program
    ForaDeUso,           ///< shut down for maintenance
    SemPermissao,        ///< the file, its folder or the disk refuse access
    NaoEncontrado,       ///< the file is not there
    PastaTravas,         ///< the engine's lock folder cannot be used: no file is at fault
};

/// Where the failure was met; what to do depends on it. `Catalogo`: the
/// catalogue of declarations, without which the program cannot start.
enum class TOperacaoBanco { Abertura, Importacao, Restauracao, Reparo, Catalogo };

TFalhaBanco ClassificaFalha(const fb::FbError& erro);
/// From the engine's text alone.
TFalhaBanco ClassificaFalha(const QString& texto);
/// An FbError by its codes, anything else by its text.
TFalhaBanco ClassificaFalha(const std::exception& erro);

/// After such a failure the database cannot go on in this run (its pages,
/// its file or the attachment are gone or damaged): what was open on it is
/// closed. The others refuse one operation (a value, a lock, the disk's
/// room or rights) and leave the database usable.
bool FalhaImpedeContinuar(TFalhaBanco falha);

/// What happened, in Portuguese, one sentence; empty for Outra.
QString OcorridoFalha(TFalhaBanco falha);
/// What the user should do, in Portuguese; empty for Outra (but for the
/// catalogue, which has one way out whatever the failure).
QString OQueFazerFalha(TFalhaBanco falha, TOperacaoBanco operacao);

/// The engine's lock folder `pasta` cannot be used: what that stops, what to
/// do, then `causa`. Said at start-up and for an engine failure that points
/// at the folder, never as a fault of a database file.
QString MensagemPastaTravas(const QString& pasta, const QString& causa);

/// What happened and what to do, then the engine's words after "Causa: "
/// for support; the engine's words alone when the kind is not known.
QString ExplicaFalha(const QString& textoMotor, TOperacaoBanco operacao);
QString ExplicaFalha(const std::exception& erro, TOperacaoBanco operacao);

} // namespace zorv
