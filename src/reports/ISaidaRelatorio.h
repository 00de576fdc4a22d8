#pragma once

#include <QString>

namespace zorv {

class TGeradorRelatorio;

/// Where a report goes once it has data: the preview window or the
/// printer. The program's services put the GUI's in use (`TUsoRelatorios`);
/// tests put in a fake.
class ISaidaRelatorio {
public:
    virtual ~ISaidaRelatorio() = default;
    /// Shows the report in the preview; returns when the window closes.
    virtual void Visualiza(TGeradorRelatorio& gerador) = 0;
    /// Prints the whole report on the current printer at once; a PDF offers
    /// `oferecido` when given, else a file named after the report. Answers
    /// the file a PDF failed to write (said), for the report to be made
    /// again into another the user picks; empty otherwise.
    virtual QString Imprime(TGeradorRelatorio& gerador, const QString& oferecido) = 0;
};

/// The output in use (never null: while none is in use, previews show
/// nothing and printing goes straight to the current printer).
ISaidaRelatorio& saidaRelatorio();

} // namespace zorv
