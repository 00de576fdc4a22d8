/*
 * Manages a single modeless wait window, which is looked up through JanelaAguarde on each call.
 * MostraAguarde creates it when there is none and paints it at once, without waiting for the event
 * loop; FechaAguarde closes and deletes it. The animation is loaded once, in the constructor,
 * while colours and position are set again at each show.
 */
#include "shell/ui/TfrmAguarde.h"

#include <QApplication>
#include <QMovie>
#include <QScreen>

#include "platform/hooks/UiHooks.h"
#include "widgets/JanelaAberta.h"
#include "ui_TfrmAguarde.h"
#include "widgets/PaletaEditor.h"

// Resources of a static library must be registered by hand, outside any namespace.
static void registraRecursosAguarde() {
    Q_INIT_RESOURCE(aguarde);
}

namespace zorv {

QString TfrmAguarde::AnimacaoPadrao() {
    return QStringLiteral(":/animacoes/aguarde.gif");
}

TfrmAguarde::TfrmAguarde(QWidget* dono, const QString& animacao)
    : QWidget(dono, Qt::Dialog | Qt::FramelessWindowHint), m_ui(std::make_unique<Ui::TfrmAguarde>()),
      m_dono(dono) {
    m_ui->setupUi(this);
    FormCreate(animacao);
}

TfrmAguarde::~TfrmAguarde() = default;

bool TfrmAguarde::AnimacaoAtiva() const {
    return m_animacao && m_animacao->state() == QMovie::Running;
}

void TfrmAguarde::FormCreate(const QString& animacao) {
    // Must come before the movie is created, or the default ":/" path would not be found.
    registraRecursosAguarde();
    auto* filme = new QMovie(animacao, QByteArray(), this);
    // Without its animation the window still serves: it only tells to wait.
    if (!filme->isValid()) {
        delete filme;
        // m_animacao stays null, which AnimacaoAtiva reports as not playing.
        return;
    }
    m_animacao = filme;
    m_ui->ani1->setMovie(m_animacao);
    m_animacao->start();
}

void TfrmAguarde::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

void TfrmAguarde::FormShow() {
    const auto pinta = [](QWidget* w, QPalette::ColorRole papel, const QColor& cor) {
        QPalette p = w->palette();
        p.setColor(papel, cor);
        w->setPalette(p);
    };
    pinta(m_ui->Panel1, QPalette::Window, paleta::Fundo);
    pinta(m_ui->lbl1, QPalette::WindowText, paleta::Texto);
    pinta(m_ui->ani1, QPalette::Window, paleta::Painel);
    pinta(m_ui->Shape1, QPalette::Window, paleta::Painel);
    // A box frame draws its line in the palette's WindowText colour: the pen.
    pinta(m_ui->Shape1, QPalette::WindowText, paleta::Contorno);
    Centraliza();
}

void TfrmAguarde::Centraliza() {
    QRect area;
    if (m_dono)
        area = m_dono->window()->frameGeometry();
    else if (const QScreen* tela = screen())
        area = tela->availableGeometry();
    if (!area.isValid())
        return;
    // For an owner at (100, 100) of 800 x 600 and a wait window of 200 x 100, the top left corner
    // comes to (400, 350).
    QRect janela(QPoint(0, 0), size());
    janela.moveCenter(area.center());
    move(janela.topLeft());
}

void MostraAguarde(QWidget* dono) {
    TfrmAguarde* janela = JanelaAguarde();
    if (!janela) {
        // With no active window either, dono stays null and the window is centred on the screen's
        // available area.
        if (!dono)
            dono = QApplication::activeWindow();
        janela = new TfrmAguarde(dono);
    }
    janela->show();
    janela->raise();
    // repaint draws immediately, where update would only queue a paint event.
    janela->repaint();
    uiHooks().pumpEvents();
}

void FechaAguarde() {
    TfrmAguarde* janela = JanelaAguarde();
    if (!janela)
        return;
    EncerraJanela(*janela);
    janela->close();
    // Deleted directly, so freeing it does not depend on the event loop running again.
    delete janela;
}

TfrmAguarde* JanelaAguarde() {
    return JanelaAberta<TfrmAguarde>();
}

} // namespace zorv
