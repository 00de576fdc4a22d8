/*
 * Lends the import windows to the rest of the program by storing their functions in the entry
 * table, so that callers need not include the forms.
 */
#include "import/ui/JanelasImportacao.h"

#include "import/TExecucaoImportacao.h"
#include "import/ui/TFoAssistImportacao.h"
#include "import/ui/TFoAssistImportacao2010.h"
#include "import/ui/TFoImportaComprovante.h"
#include "shell/TPontosEntrada.h"

namespace zorv {

void RegistraJanelasImportacao(TPontosEntrada& entradas) {
    entradas.ExecutaAssistenteImportacao = ExecutaAssistenteImportacao;
    entradas.ExecutaAssistenteImportacaoAntigo = ExecutaAssistenteImportacaoAntigo;
    entradas.LiberaArquivoDados = LiberaArquivoDados;
    entradas.ExibeImportaComprovante = ExibeImportaComprovante;
}

// The entries become null, so a call through one after this needs a test first.
void RemoveJanelasImportacao(TPontosEntrada& entradas) {
    entradas.ExibeImportaComprovante = nullptr;
    entradas.LiberaArquivoDados = nullptr;
    entradas.ExecutaAssistenteImportacaoAntigo = nullptr;
    entradas.ExecutaAssistenteImportacao = nullptr;
}

} // namespace zorv
