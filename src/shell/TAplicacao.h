#pragma once

#include <QApplication>

namespace zorv {

/// The application object: an exception that reaches the event loop is shown
/// with the caption "Erro" and the program goes on; an operation a database
/// failure interrupted (its message already shown) is announced by
/// `OperacaoInterrompida`, so that the main form closes a declaration that
/// cannot go on; an engine failure raised past the data access is said as
/// the data access says its own. It speaks Brazilian Portuguese: the
/// toolkit's own texts (print dialog, edit menus, standard buttons) come from
/// Qt's pt_BR translations, and Qt formats numbers and dates by pt_BR; the
/// toolkit's file dialogs list sizes and dates as the program's do
/// (TAjusteDialogoArquivoQt).
class TAplicacao : public QApplication {
    Q_OBJECT
public:
    TAplicacao(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;

    /// The pt_BR locale for what Qt formats, and Qt's own pt_BR texts when
    /// they are installed (Debian: qt6-translations-l10n). True when the
    /// translations were found. Runs once; later calls answer the first.
    static bool InstalaIdioma();

    /// One look for every window: the design's font (Arial, 9 points), its
    /// colours (window $F2F2F2, texts $525252, selection $C08F63) and the
    /// program's style (`TEstiloPrograma`).
    static void InstalaAparencia();

    /// Where a dialog shown without an owner goes: centred on the window the
    /// user works in (the active one, else the main form) and inside its
    /// screen. Nothing when there is no such window.
    static void CentraNoDono(QWidget* janela);

    /// True when nothing runs below the event being handled but the main
    /// loop (no modal loop, no event pumped by work under way): what holds
    /// the declaration may then let it go.
    static bool NoLacoPrincipal();

Q_SIGNALS:
    /// A database failure interrupted the handling of an event.
    void OperacaoInterrompida();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Events being delivered, one inside another while work pumps them.
    int m_entregas = 0;
};

} // namespace zorv
