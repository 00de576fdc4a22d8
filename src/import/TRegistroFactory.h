#pragma once

#include <memory>

#include "import/TRegistro.h"
#include "leiaute/TTipoRegistro.h"

namespace zorv {

class TTFlagCampo;

/// Builds the record prototype of a type for a layout version: the
/// version's record class with its field count, unique flag, the table's
/// rules after the base rules, and the fields of the version's field table.
class TRegistroFactory {
public:
    /// Null for a version other than 1, 2 or 3. `marcas` (not owned) takes
    /// the fields to store empty.
    static std::unique_ptr<TRegistro> Cria(int versao, TTipoRegistro tipo, TTFlagCampo* marcas = nullptr);
};

} // namespace zorv
