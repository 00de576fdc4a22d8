#pragma once

#include <functional>

#include <QtGlobal>

#include "import/AnaliseArquivo.h"

namespace zorv {

class TFachadaImportacao;

/// Told after each periodic commit of the import, with the number of
/// commits so far.
using TAoSalvarImportacao = std::function<void(int salvamentos)>;

/// Units of the import router written between two periodic commits, plus
/// one: the transaction is committed at every 5,002nd unit.
inline constexpr int kUnidadesPorSalvamento = 5002;

/// Import pass: reads the file the facade has open from its start and
/// stores every line the analysis marked importable into the declaration
/// database "ZORV2013" + ChaveBanco + ".FDB" of the data folder, through the
/// stores of the router, committing every 5,002 units; then recomputes the
/// declaration's summaries. Forced writes stay on throughout. A run
/// interrupted (cancel, 5,000 errors) keeps what was committed and rolls
/// back the rest; its end state is the run state's SituacaoFinal. The run
/// state's progress shows the line number every few hundred lines; its cancel
/// request interrupts the pass.
void ImportaArquivo(TFachadaImportacao& fachada, const TAoSalvarImportacao& aoSalvar = {});

} // namespace zorv
