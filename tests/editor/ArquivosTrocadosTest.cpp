// Files replaced under the running program: a declaration backed up, deleted
// and restored, or repaired, through the main form's windows. In the same run
// the declaration opens, takes a typed beneficiary and an import, and the
// closing backup holds them; its catalogue status survives.

#include "FluxoArquivosFixture.h"

namespace zorv::test {
namespace {

using ArquivosTrocados = FluxoArquivos;

TEST_F(ArquivosTrocados, RestauracaoDeUmaDeclaracaoNaMesmaExecucao) {
    preparaDeclaracao();
    const QString copia = gravaCopia();
    exclui();
    restaura(copia);
    usaDepoisDaTroca();
}

TEST_F(ArquivosTrocados, ReparoNaMesmaExecucao) {
    preparaDeclaracao();
    repara();
    usaDepoisDaTroca();
}

} // namespace
} // namespace zorv::test
