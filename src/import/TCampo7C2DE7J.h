/*
 * Accepts the calendar years 2012 and 2013 and resolves rule names through MetodosVersao, while
 * the checks and their state stay in TCampo.
 */
#pragma once

#include "import/TCampo.h"

namespace zorv {

/// A field of layout version 3 ("7C2DE7J").
class TCampo7C2DE7J : public TCampo {
public:
    using TCampo::TCampo;

    QString NomeClasse() const override { return QStringLiteral("TCampo7C2DE7J"); }

protected:
    const TTabelaMetodos& Metodos() const override { return MetodosVersao(); }
    QStringList AnosCalendario() const override { return {QStringLiteral("2012"), QStringLiteral("2013")}; }
};

} // namespace zorv
