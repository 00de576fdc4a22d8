#pragma once

#include <functional>

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

namespace zorv::test {

/// Saves a picture of the window as <name>.png in the folder named by
/// $ZORV_SCREENSHOTS; does nothing when it is unset.
void salvaTela(QWidget* janela, const QString& nome);

/// Fails the current test, naming the control and the window.
void controleAusente(const QWidget* pai, const QString& nome, const char* tipo);

/// The child control of `pai` whose objectName is `nome` (the design's name),
/// at any depth. A missing one fails the test with a message saying which
/// and answers nullptr, so callers `ASSERT_TRUE` it or stop.
template <typename T> T* controle(const QWidget* pai, const QString& nome) {
    T* achado = pai ? pai->findChild<T*>(nome) : nullptr;
    if (!achado)
        controleAusente(pai, nome, T::staticMetaObject.className());
    return achado;
}

/// Runs `acao` on the modal window that the next call opens, once it is up
/// (it must answer it, e.g. click a button or call reject()). Call it just
/// before the call that opens the window. A window not open within
/// `esperaMs` fails the test.
void aoAbrirModal(std::function<void(QWidget*)> acao, int esperaMs = 5000);

} // namespace zorv::test
