#include "model/IVerificacao.h"
#include "model/TErros.h"
#include "model/TZorv.h"

namespace zorv {

// Placeholder until the checks land: answers "not clean" so nothing is
// written on its word.
bool TZorv::Verifica(TErros&, IVerificacao&, int& contador) {
    contador = 0;
    return false;
}

} // namespace zorv
