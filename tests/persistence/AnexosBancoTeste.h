#pragma once

#include <QString>

namespace zorv::test {

/// The catalogue and the template as the program builds them (the run-wide
/// build of BancosConstruidos), for the tests of the annex sections and the
/// reference data. Each test that writes works on its own copy.
class AnexosBancoTeste {
public:
    /// Path of the script folder of the source tree.
    static QString pastaSchema();

    /// The built files; empty (and a test failure recorded) when the build failed.
    static QString catalogo();
    static QString modelo();

    /// A fresh copy of `origem` in `pasta` under `nome`; empty on failure.
    static QString copia(const QString& origem, const QString& pasta, const QString& nome);
};

} // namespace zorv::test
