/*
 * Drives and inspects windows for the widget tests. The modal helpers return at once: they leave a
 * single-shot timer behind, which fires inside the event loop of the window the caller opens next
 * and re-arms itself until the window is up, the deadline passes or the test changes. Failures go
 * through ADD_FAILURE, which marks the test failed without stopping it, so callers carry on after
 * one.
 */
#include "support/Telas.h"

#include <QLineEdit>

#include <QApplication>
#include <QGuiApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace zorv::test {

void salvaTela(QWidget* janela, const QString& nome) {
    const QString pasta = qEnvironmentVariable("ZORV_SCREENSHOTS");
    if (pasta.isEmpty() || !janela)
        return;
    QDir().mkpath(pasta);
    // The picture shows the window as the user would see it: pending layouts done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

QScreen* telaPequena() {
    for (QScreen* tela : QGuiApplication::screens())
        if (tela->name() == QLatin1String(kNomeTelaPequena) && tela->size() == kTelaPequena)
            return tela;
    ADD_FAILURE() << "no screen of " << kTelaPequena.width() << "x" << kTelaPequena.height()
                  << " (QT_QPA_PLATFORM set by hand?)";
    return nullptr;
}

void controleAusente(const QWidget* pai, const QString& nome, const char* tipo) {
    const QString janela =
        !pai ? QStringLiteral("(no window)")
             : QStringLiteral("%1 \"%2\"")
                   .arg(QString::fromLatin1(pai->metaObject()->className()), pai->objectName());
    ADD_FAILURE() << "no control " << tipo << " named \"" << nome.toStdString() << "\" in "
                  << janela.toStdString();
}

namespace {

// The pointer only serves as the test's identity: the timers compare it and do not read through
// it. It is null while no test runs.
const ::testing::TestInfo* testeAtual() {
    return ::testing::UnitTest::GetInstance()->current_test_info();
}

// Polls for the modal window: it appears only once the caller's exec() runs.
// A poll left by a test that has ended stops instead of answering a later
// test's window.
void esperaModal(std::function<void(QWidget*)> acao, QDeadlineTimer prazo, const ::testing::TestInfo* teste) {
    if (testeAtual() != teste)
        return;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        acao(modal);
        return;
    }
    if (prazo.hasExpired()) {
        ADD_FAILURE() << "no modal window opened";
        return;
    }
    // The deadline is a fixed point in time handed from poll to poll, so re-arming every 10 ms
    // does not extend the wait.
    QTimer::singleShot(10, qApp, [acao = std::move(acao), prazo, teste]() mutable {
        esperaModal(std::move(acao), prazo, teste);
    });
}

} // namespace

void aoAbrirModal(std::function<void(QWidget*)> acao, int esperaMs) {
    // The deadline is made inside the callback, so `esperaMs` counts from when the event loop
    // first runs the timer. Slow work between this call and the opening of the window does not use
    // it up.
    QTimer::singleShot(0, qApp, [acao = std::move(acao), esperaMs, teste = testeAtual()]() mutable {
        esperaModal(std::move(acao), QDeadlineTimer(esperaMs), teste);
    });
}

bool cabeNaCaixa(const QLineEdit* e, const QString& texto) {
    const QMargins m = e->textMargins();
    // With no text margins and a contents width of 100, a text 96 wide fits and one 97 wide does
    // not.
    return e->fontMetrics().horizontalAdvance(texto) + m.left() + m.right() + 4 <= e->contentsRect().width();
}

void digita(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        // Qt's key codes for ASCII letters are those of the capitals, so 'a' is sent as 65
        // (Qt::Key_A) while its text stays "a". A character such as 'é' goes with key 0 and is
        // carried by its text alone.
        const int tecla = c.unicode() < 128 ? c.toUpper().unicode() : 0;
        QKeyEvent ev(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &ev);
        QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &solta);
    }
}

void naJanela(const QString& nome, std::function<void(QDialog*)> acao, QDeadlineTimer prazo) {
    QTimer::singleShot(10, qApp, [nome, acao = std::move(acao), prazo, teste = testeAtual()]() mutable {
        if (testeAtual() != teste)
            return;
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Another modal window, or one with another name, does not end the wait: the poll goes on
        // until the named one is active or the deadline passes.
        if (modal && modal->objectName() == nome) {
            acao(modal);
            if (modal->isVisible() && QApplication::activeModalWidget() == modal) {
                ADD_FAILURE() << "window " << nome.toStdString() << " left open";
                modal->reject();
            }
            return;
        }
        if (prazo.hasExpired()) {
            ADD_FAILURE() << "window " << nome.toStdString() << " never opened";
            return;
        }
        naJanela(nome, std::move(acao), prazo);
    });
}

void naModal(const char* classe, std::function<void(QWidget*)> acao, QDeadlineTimer prazo) {
    // `classe` is kept as a bare pointer from poll to poll, so it must outlive the wait; a string
    // literal does.
    QTimer::singleShot(10, qApp, [classe, acao = std::move(acao), prazo, teste = testeAtual()]() mutable {
        if (testeAtual() != teste)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        // The name is matched against the whole chain of base classes, namespace included. The
        // action has to close the window itself, as nothing here rejects it afterwards.
        if (modal && modal->inherits(classe)) {
            acao(modal);
            return;
        }
        if (prazo.hasExpired()) {
            ADD_FAILURE() << "no " << classe << " opened";
            return;
        }
        naModal(classe, std::move(acao), prazo);
    });
}

QString botoesAssistente(const QWidget* form) {
    QString r;
    const char* nomes[] = {"SpeedBtnCancel", "SpeedBtnPrior", "SpeedBtnNext", "SpeedBtnFinish"};
    const char letras[] = {'C', 'B', 'N', 'F'};
    for (int i = 0; i < 4; ++i) {
        auto* b = controle<QPushButton>(form, QString::fromLatin1(nomes[i]));
        // A form with only Cancel and Next on gives "C-N-". Visibility depends on the parents too,
        // so a form not yet shown gives "----". A missing button also reads as "-", but `controle`
        // has then failed the test.
        r += b && b->isEnabled() && b->isVisible() ? QChar::fromLatin1(letras[i]) : u'-';
    }
    return r;
}

void clicaAssistente(const QWidget* form, const char* nome) {
    auto* b = controle<QPushButton>(form, QString::fromLatin1(nome));
    // The assertion returns from this helper only; the calling test goes on without the click.
    ASSERT_TRUE(b);
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

} // namespace zorv::test
