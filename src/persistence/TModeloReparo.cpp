// The repair's template, kept apart from its steps: the door that passes it
// (the database service) itself uses the steps to validate files.

#include "persistence/TPassosReparoFirebird.h"
#include "persistence/TPortaArquivos.h"
#include "persistence/TServicoBancos.h"

namespace zorv {

QString IPassosReparo::Modelo() {
    // A damaged template would rebuild a damaged declaration.
    return TServicoBancos::EmUso().ModeloConferido().Caminho();
}

} // namespace zorv
