#pragma once

#include <memory>
#include <vector>

#include "import/TCampo.h"
#include "leiaute/TDefinicaoCampo.h"
#include "leiaute/TTipoRegistro.h"

namespace zorv {

/// Builds the field array of a record prototype from the field table of its
/// layout version.
class TCampoFactory {
public:
    /// One field per position, the tag first; empty when the version has no
    /// such record or is not 1, 2 or 3.
    static std::vector<std::unique_ptr<TCampo>> CriaCampos(int versao, TTipoRegistro tipo);
    /// A field of the version's class (TCampoAnterior, TCampoAtual,
    /// TCampo7C2DE7J).
    static std::unique_ptr<TCampo> CriaCampo(int versao, const TDefinicaoCampo& definicao);
};

} // namespace zorv
