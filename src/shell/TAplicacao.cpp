#include "shell/TAplicacao.h"

#include <QDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QPalette>
#include <QScreen>
#include <QThread>
#include <QTranslator>

#include "model/TErro.h"
#include "persistence/TServicoBancos.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TEstiloPrograma.h"
#include "widgets/TAjusteDialogoArquivoQt.h"

Q_LOGGING_CATEGORY(lcIdioma, "zorv.idioma", QtWarningMsg)

namespace zorv {

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv) {
    InstalaIdioma();
    InstalaAparencia();
    installEventFilter(this);
    installEventFilter(new TAjusteDialogoArquivoQt(this));
}

void TAplicacao::InstalaAparencia() {
    // The style first: changing it puts the style's own palette back. A second
    // call keeps the one the first put in place.
    if (!qobject_cast<TEstiloPrograma*>(QApplication::style()))
        QApplication::setStyle(new TEstiloPrograma);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(9);
    QApplication::setFont(fonte);
    // The design's colours ($BBGGRR references there) as one palette.
    QPalette paleta = QApplication::palette();
    paleta.setColor(QPalette::Window, paleta::Fundo);
    paleta.setColor(QPalette::WindowText, paleta::Texto);
    paleta.setColor(QPalette::Highlight, paleta::GradeTitulo);
    paleta.setColor(QPalette::HighlightedText, paleta::Claro);
    paleta.setColor(QPalette::Disabled, QPalette::WindowText, paleta::TextoDesabilitado);
    QApplication::setPalette(paleta);
}

void TAplicacao::CentraNoDono(QWidget* janela) {
    QWidget* dono = QApplication::activeWindow();
    if (!dono || dono == janela || !dono->isVisible()) {
        dono = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != janela && w->isVisible() && qobject_cast<QMainWindow*>(w))
                dono = w;
    }
    if (!dono)
        return;
    const QRect area = dono->frameGeometry();
    QRect destino(QPoint(0, 0), janela->frameGeometry().size());
    destino.moveCenter(area.center());
    if (const QScreen* tela = dono->screen()) {
        const QRect livre = tela->availableGeometry();
        destino.moveRight(qMin(destino.right(), livre.right()));
        destino.moveBottom(qMin(destino.bottom(), livre.bottom()));
        destino.moveLeft(qMax(destino.left(), livre.left()));
        destino.moveTop(qMax(destino.top(), livre.top()));
    }
    janela->move(destino.topLeft());
}

bool TAplicacao::eventFilter(QObject* objeto, QEvent* evento) {
    // A dialog opened without an owner would sit in a corner of the screen.
    if (evento->type() == QEvent::Show && objeto->isWidgetType()) {
        auto* dialogo = qobject_cast<QDialog*>(objeto);
        if (dialogo && dialogo->isWindow() && !dialogo->parentWidget() &&
            dialogo->windowState() == Qt::WindowNoState)
            CentraNoDono(dialogo);
    }
    return QApplication::eventFilter(objeto, evento);
}

bool TAplicacao::InstalaIdioma() {
    static const bool instalado = [] {
        const QLocale ptBr(QLocale::Portuguese, QLocale::Brazil);
        QLocale::setDefault(ptBr);
        // Owned by the application: it lives as long as the texts are asked for.
        auto* traducao = new QTranslator(QCoreApplication::instance());
        const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!traducao->load(ptBr, QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
            qCWarning(lcIdioma) << "Qt's pt_BR translations not found in" << pasta;
            delete traducao;
            return false;
        }
        QCoreApplication::installTranslator(traducao);
        return true;
    }();
    return instalado;
}

bool TAplicacao::notify(QObject* receptor, QEvent* evento) {
    ++m_entregas;
    struct Sai {
        int& entregas;
        ~Sai() { --entregas; }
    } sai{m_entregas};
    try {
        return QApplication::notify(receptor, evento);
    } catch (const TServicoBancos::OperacaoInterrompida&) {
        // Said where it was met; what holds the declaration closes it if
        // its database cannot go on.
        Q_EMIT OperacaoInterrompida();
    } catch (const TErro& e) {
        TErro::ExibeMensagem(e.Message().isEmpty() ? e.GetMensagem() : e.Message(), TErro::Erro,
                             TErro::BotaoOk, 0);
    } catch (const std::exception& e) {
        // An engine failure raised past the data access's helpers is said as
        // they say theirs.
        if (TServicoBancos::MostraFalhaEscapada(e))
            Q_EMIT OperacaoInterrompida();
        else
            TErro::ExibeMensagem(QString::fromUtf8(e.what()), TErro::Erro, TErro::BotaoOk, 0);
    }
    return false;
}

bool TAplicacao::NoLacoPrincipal() {
    const auto* app = qobject_cast<const TAplicacao*>(QCoreApplication::instance());
    return QThread::currentThread()->loopLevel() <= 1 && (!app || app->m_entregas <= 1);
}

} // namespace zorv
