#pragma once

namespace zorv {

class TGeradorRelatorio;

/// Where a report goes once it has data: the preview window or the
/// printer. The GUI installs its own at start-up; tests install a fake.
class ISaidaRelatorio {
public:
    virtual ~ISaidaRelatorio() = default;
    /// Shows the report in the preview; returns when the window closes.
    virtual void Visualiza(TGeradorRelatorio& gerador) = 0;
    /// Prints the whole report on the current printer at once.
    virtual void Imprime(TGeradorRelatorio& gerador) = 0;
};

/// The installed output (never null: until one is installed, previews show
/// nothing and printing goes straight to the current printer).
ISaidaRelatorio& saidaRelatorio();
/// Installs an output (not owned; nullptr restores the default).
void instalaSaidaRelatorio(ISaidaRelatorio* saida);

} // namespace zorv
