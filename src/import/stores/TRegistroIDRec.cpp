/*
 * Copies field 1 of an IDREC line into the shared TDataAccess; a line of another type leaves the
 * code already there.
 */
#include "import/stores/TRegistroIDRec.h"

#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"

namespace zorv {

TRegistroIDRec::TRegistroIDRec(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {}

bool TRegistroIDRec::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() == TTipoRegistro::IDREC)
        DataAccess().CodigoAtual = linha.Campo(1);
    return false;
}

} // namespace zorv
