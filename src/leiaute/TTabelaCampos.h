#pragma once

#include <span>

#include <QStringList>

#include "leiaute/TDefinicaoCampo.h"
#include "leiaute/TTipoRegistro.h"

namespace zorv {

/// The field tables of the three layout versions, compiled in. Version 3 is
/// the one written; version 2 the one of the previous year; version 1 stays
/// in the program although no first line selects it.
class TTabelaCampos {
public:
    /// The fields of a record type, in line order (the tag is the first);
    /// empty when the version has no such record or is not 1, 2 or 3.
    static std::span<const TDefinicaoCampo> Campos(int versao, TTipoRegistro tipo);
    /// The rule names of a definition, in order.
    static QStringList Regras(const TDefinicaoCampo& campo);
    /// The five structural checks every field runs first, in order.
    static QStringList ChecagensEstruturais();
};

} // namespace zorv
