#pragma once

#include <QApplication>
#include <QWidget>

namespace zorv {

// Helper of the windows that open once: they keep no record of themselves, the
// open one is looked up among the application's windows.

/// Takes a window out of the look-up from its close on, while it waits to be
/// deleted (a closed window still alive is no open window).
void EncerraJanela(QWidget& janela);
/// True once the window was closed by `EncerraJanela`.
bool JanelaEncerrada(const QWidget& janela);

/// The open window of class T (one with Q_OBJECT), null when there is none.
template <class T> T* JanelaAberta() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (T* janela = qobject_cast<T*>(w); janela && !JanelaEncerrada(*janela))
            return janela;
    return nullptr;
}

} // namespace zorv
