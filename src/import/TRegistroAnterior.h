#pragma once

#include "import/TRegistro.h"

namespace zorv {

/// A record prototype of layout version 1.
class TRegistroAnterior : public TRegistro {
public:
    using TRegistro::TRegistro;

    int Versao() const override { return 1; }
    QString NomeClasse() const override { return QStringLiteral("TRegistroAnterior"); }
};

} // namespace zorv
