#pragma once

#include "import/TRegistro.h"

namespace zorv {

/// A record prototype of layout version 3 ("7C2DE7J").
class TRegistro7C2DE7J : public TRegistro {
public:
    using TRegistro::TRegistro;

    int Versao() const override { return 3; }
    QString NomeClasse() const override { return QStringLiteral("TRegistro7C2DE7J"); }
};

} // namespace zorv
