#pragma once

#include <functional>

#include <QtGlobal>

#include "import/AnaliseArquivo.h"
#include "persistence/InstrucaoSql.h"

namespace zorv {

class TFachadaImportacao;

/// Told after each periodic commit of the import, with the number of
/// commits so far.
using TAoSalvarImportacao = std::function<void(int salvamentos)>;

/// Units of the import router written between two periodic commits, plus
/// one: the transaction is committed at every 5,002nd unit.
inline constexpr int kUnidadesPorSalvamento = 5002;

/// Import pass: reads the file the facade has open from its start and
/// stores every line the analysis marked importable into a working copy of
/// the declaration file "ZORV2013" + ChaveBanco + ".FDB" of the data folder
/// (of the template for a new declaration), through the stores of the router,
/// committing every 5,002 units; then recomputes the summaries in the copy
/// and renames it over the declaration (TCopiaTrabalho), which is then open
/// again on the shared declaration connection. A run interrupted (cancel,
/// 5,000 errors) keeps what was read up to its line; its end state is the
/// run state's SituacaoFinal. A folder without room for the copy, or a copy
/// that could not be made or put in place, is told to the user, leaves the
/// declaration as it was and ends the run as interrupted. The run state's
/// progress shows the line number every few hundred lines; its cancel
/// request interrupts the pass.
void ImportaArquivo(TFachadaImportacao& fachada, const TAoSalvarImportacao& aoSalvar = {});

/// The procedures the import pass runs itself.
ProcedimentosSql ProcedimentosImportacao();

} // namespace zorv
