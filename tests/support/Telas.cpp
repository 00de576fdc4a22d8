#include "support/Telas.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QPointer>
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

void controleAusente(const QWidget* pai, const QString& nome, const char* tipo) {
    const QString janela =
        !pai ? QStringLiteral("(no window)")
             : QStringLiteral("%1 \"%2\"")
                   .arg(QString::fromLatin1(pai->metaObject()->className()), pai->objectName());
    ADD_FAILURE() << "no control " << tipo << " named \"" << nome.toStdString() << "\" in "
                  << janela.toStdString();
}

namespace {

// Polls for the modal window: it appears only once the caller's exec() runs.
void esperaModal(std::function<void(QWidget*)> acao, QDeadlineTimer prazo) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        acao(modal);
        return;
    }
    if (prazo.hasExpired()) {
        ADD_FAILURE() << "no modal window opened";
        return;
    }
    QTimer::singleShot(10, qApp,
                       [acao = std::move(acao), prazo]() mutable { esperaModal(std::move(acao), prazo); });
}

} // namespace

void aoAbrirModal(std::function<void(QWidget*)> acao, int esperaMs) {
    QTimer::singleShot(0, qApp, [acao = std::move(acao), esperaMs]() mutable {
        esperaModal(std::move(acao), QDeadlineTimer(esperaMs));
    });
}

} // namespace zorv::test
