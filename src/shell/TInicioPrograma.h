#pragma once

#include <QString>

namespace zorv {

/// The checks of start-up that come before the main form. Each shows its own
/// reason and answers the process exit code: 0 lets the start go on.
class TInicioPrograma {
public:
    /// The short date format the program works with.
    static QString FormatoDataCurta() { return QStringLiteral("dd/MM/yyyy"); }

    /// Exit code of a start stopped by a setting of the machine.
    static constexpr int CodigoSaidaInterrompido = 1;

    /// True when the short date format, upper-cased, is "DD/MM/YYYY".
    static bool FormatoDataValido(const QString& formato);
    /// Shows message 188 as an error when the format is not valid; then
    /// answers CodigoSaidaInterrompido, else 0.
    static int VerificaFormatoData(const QString& formato);

    /// Checks the engine's lock folder before the first database call. One
    /// that cannot be used is said as such, with what to do, and answers
    /// CodigoSaidaInterrompido: no database file is at fault.
    static int ConferePastaTravas();

    /// Builds a missing catalogue or template in the data folder under the
    /// wait cursor. A failure is shown and answers the database exit code.
    static int ConstroiBancosFaltantes();
    /// Checks the catalogue before the engine opens it in this process: a
    /// damaged one could bring the program down without a word, and
    /// attaching writes to it. One no seal vouches for is validated whole by
    /// the engine in a child process, which also tells that it is a
    /// catalogue; one that passed is handed to the database service in use,
    /// which attaches it with no second check; one that cannot be used is
    /// said, with what to do, and answers the database exit code.
    static int ConfereCatalogo();
};

} // namespace zorv
