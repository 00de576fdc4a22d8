#pragma once

#include "import/TRegistro.h"

namespace zorv {

/// A record prototype of layout version 2 ("1A4MA1R").
class TRegistroAtual : public TRegistro {
public:
    using TRegistro::TRegistro;

    int Versao() const override { return 2; }
    QString NomeClasse() const override { return QStringLiteral("TRegistroAtual"); }
};

} // namespace zorv
