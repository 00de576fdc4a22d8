#pragma once

#include <functional>

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QString>
#include <QWidget>

#include "support/Esperas.h"

class QDialog;
class QLineEdit;
class QScreen;

namespace zorv::test {

/// A screen users meet, the smallest the program's windows must fit; the
/// test main puts one beside the usual offscreen screen.
inline constexpr QSize kTelaPequena{1024, 768};
inline constexpr char kNomeTelaPequena[] = "usuario-1024x768";

/// That screen; nullptr (and the test failed) on a platform without it.
QScreen* telaPequena();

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
/// `esperaMs` fails the test; the wait ends with its test.
void aoAbrirModal(std::function<void(QWidget*)> acao, int esperaMs = kPrazoMs);

/// One key press and release per character, each carrying its text (keyClicks
/// loses accented letters).
void digita(QWidget* w, const QString& texto);

/// Runs `acao` on the modal window named `nome` once it is the active modal
/// one. A window the action left open fails the test and is rejected, so a
/// failed step never leaves the test waiting in its loop.
void naJanela(const QString& nome, std::function<void(QDialog*)> acao,
              QDeadlineTimer prazo = QDeadlineTimer(kPrazoMs));

/// Whether the text fits the edit's text area whole, in the edit's font.
bool cabeNaCaixa(const QLineEdit* e, const QString& texto);

/// Runs `acao` on the first modal window that inherits `classe` (e.g.
/// "zorv::TFoPreview") once it is the active one. None by `prazo`, one
/// deadline for the whole wait, fails the test; the wait ends with its test.
void naModal(const char* classe, std::function<void(QWidget*)> acao,
             QDeadlineTimer prazo = QDeadlineTimer(kPrazoMs));

/// Which of a wizard's Cancel, Back, Next and Finish buttons are on, as
/// "CBNF" with "-" for off.
QString botoesAssistente(const QWidget* form);

/// A mouse click on the window's push button named `nome`, the events of the
/// click run before it returns.
void clicaAssistente(const QWidget* form, const char* nome);

} // namespace zorv::test
