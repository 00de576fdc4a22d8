#pragma once

#include <QChar>
#include <QString>
#include <QUrl>

namespace zorv {

// ---- Drives -----------------------------------------------------------------

/// The folder exists on a mounted, ready filesystem; a missing folder or an
/// unmounted medium gives false without any dialog.
bool UnidadeDisponivel(const QString& unidade);
/// Whether the drive is a floppy drive: there are none here, always false.
bool UnidadeDisquete(QChar letra);

// ---- Shell ------------------------------------------------------------------

/// The address that opens `nome`: an address with a scheme ("https:",
/// "mailto:", "file:") as it stands; otherwise a local path, a relative one
/// taken from the program folder.
QUrl UrlDocumento(const QString& nome);
/// Opens a document, folder or address with the desktop's program for it
/// (through the UI hooks); the result is ignored.
void ExecutaDocumento(const QString& nome);
/// The authority's web address named `nome` (a command's objectName, or
/// "SitioInternet" for the home page) from the program's compiled-in
/// defaults; empty when there is none.
QString EnderecoInternet(const QString& nome);
/// The authority's home page.
QString EnderecoSitioInternet();
/// Whether a web browser can be asked to show the authority's home page and,
/// when `abrir`, asks it (wait cursor meanwhile). With `abrir` true the answer
/// is the desktop's: it accepted the address. With `abrir` false nothing is
/// started and nothing is written: the answer is that the home page is a web
/// address the desktop hands to its browser (the desktop cannot be asked
/// which browser it would use without opening something).
bool AbreSitioInternet(bool abrir);

} // namespace zorv
