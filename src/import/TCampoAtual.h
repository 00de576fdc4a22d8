/*
 * Gives TCampo's rules the accepted years 2011 and 2012, and the method table in which the
 * version-dependent rules can be found by name.
 */
#pragma once

#include "import/TCampo.h"

namespace zorv {

/// A field of layout version 2 ("1A4MA1R").
class TCampoAtual : public TCampo {
public:
    using TCampo::TCampo;

    QString NomeClasse() const override { return QStringLiteral("TCampoAtual"); }

protected:
    const TTabelaMetodos& Metodos() const override { return MetodosVersao(); }
    QStringList AnosCalendario() const override { return {QStringLiteral("2011"), QStringLiteral("2012")}; }
};

} // namespace zorv
