#pragma once

namespace zorv {

/// What the wizard's transition engine asks of the window that holds the
/// pages: show one, run its work, say whether it may be left, and end the
/// dialog.
class IPaginasAssistente {
public:
    virtual ~IPaginasAssistente() = default;

    /// Shows page `id` and sets the buttons for it.
    virtual void MostraPagina(int id) = 0;
    /// The work of page `id`; true on success.
    virtual bool ExecutaPagina(int id) = 0;
    /// Whether the page of the state at `indice` may be left.
    virtual bool PodeAvancar(int indice) = 0;
    /// Ends the dialog: true with OK, false with Cancel.
    virtual void Encerra(bool ok) = 0;
};

} // namespace zorv
