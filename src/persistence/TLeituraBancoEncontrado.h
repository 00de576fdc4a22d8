#pragma once

#include <QString>

#include "persistence/InstrucaoSql.h"

namespace zorv {

class TZorv;

/// Helper of TBancosOrfaos: reads a declaration file found in the data folder but missing from the
/// catalogue: its version and its header row loaded into a declaration,
/// on an attachment of its own that ends with the reading.
class TLeituraBancoEncontrado {
public:
    enum class Resultado { Lida, Incompativel, Falhou };
    /// Incompativel for a file that cannot be opened, is of another year or
    /// version, or holds no header; Falhou for a header that cannot be loaded.
    /// `zorv` takes the header (recording refused values) and `nome` as its file.
    static Resultado Le(const QString& caminho, const QString& nome, TZorv& zorv);
    /// The statements it runs, as it runs them.
    static InstrucoesSql Instrucoes();
};

} // namespace zorv
