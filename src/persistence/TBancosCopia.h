#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "persistence/InstrucaoSql.h"
#include "persistence/TIdentidadeBanco.h"

namespace zorv {

/// Helper of the backups: what they read from and write to the files they copy, each on an
/// attachment of its own that ends with the work (the shared connections are
/// closed while files are copied). Every failure is thrown as std::exception.
class TBancosCopia {
public:
    /// A declaration file the catalogue names, and the declarant its row names.
    struct Declaracao {
        QString arquivo; ///< ARQUIVO; empty when null
        TEsperadoBanco esperado;
    };
    /// The declaration files the catalogue at `catalogo` names, in its order
    /// (the manual backup).
    static QList<Declaracao> ArquivosDoCatalogo(const QString& catalogo);
    /// The same, one at a time, on a read-only attachment. `cada` returns
    /// false to stop the reading (the automatic backup).
    static void ParaCadaArquivo(const QString& catalogo, const std::function<bool(const Declaracao&)>& cada);
    /// The declaration's status lives in the catalogue, which a
    /// one-declaration archive does not hold: its own header row takes a
    /// copy, so that restoring the archive brings the status back. The file
    /// is written only when the copy differs.
    static void GuardaSituacao(const QString& catalogo, const QString& declaracao, const QString& niBase,
                               const QString& ano);
    /// The statements it runs, as it runs them.
    static InstrucoesSql Instrucoes();
};

} // namespace zorv
