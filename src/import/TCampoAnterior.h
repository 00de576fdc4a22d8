/*
 * Lets a field find the version rules through MetodosVersao and limits the calendar year to 2010
 * or 2011, leaving the rest to TCampo.
 */
#pragma once

#include "import/TCampo.h"

namespace zorv {

/// A field of layout version 1.
class TCampoAnterior : public TCampo {
public:
    using TCampo::TCampo;

    QString NomeClasse() const override { return QStringLiteral("TCampoAnterior"); }

protected:
    const TTabelaMetodos& Metodos() const override { return MetodosVersao(); }
    QStringList AnosCalendario() const override { return {QStringLiteral("2010"), QStringLiteral("2011")}; }
};

} // namespace zorv
