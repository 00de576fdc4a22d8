/*
 * Draws the animation's two pictures in code and runs the dialog from two timers: one advances the
 * animation every 30 ms, the other moves the credits up one pixel every 35 ms while their panel is
 * shown. The dialog is also the event filter of its child widgets, and through that filter it
 * paints the animation, toggles the credits on a click and sees the closing keys whichever child
 * has the focus.
 */
#include "shell/ui/TfmSobre.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/TAnimacaoSobre.h"
#include "shell/TCreditosSobre.h"
#include "widgets/JanelaAberta.h"
#include "ui_TfmSobre.h"
#include "widgets/PaletaEditor.h"

namespace zorv {

namespace {

void pintaTexto(QLabel* l, const QColor& cor) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
}

void pintaFundo(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

} // namespace

QImage TfmSobre::ImagemA() {
    QImage a(164, 130, QImage::Format_RGB32);
    a.fill(paleta::SobreVerde);
    QPainter p(&a);
    p.setPen(Qt::NoPen);
    p.setBrush(paleta::SobreAmarelo);
    p.drawPolygon(QPolygon({QPoint(82, 10), QPoint(154, 65), QPoint(82, 120), QPoint(10, 65)}));
    p.setBrush(paleta::SobreAzul);
    p.drawEllipse(QPoint(82, 65), 32, 32);
    p.setBrush(paleta::Claro);
    p.drawRect(52, 60, 60, 6);
    return a;
}

QImage TfmSobre::ImagemB() {
    QImage b(164, 130, QImage::Format_RGB32);
    b.fill(paleta::SobreCinza);
    QPainter p(&b);
    // Edges must not be blended, since only pixels of the exact navy mark a start place.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(TAnimacaoSobre::Marinho));
    // A "Z" of solid navy: the particles' start places.
    p.drawRect(30, 25, 104, 14);
    p.drawRect(30, 91, 104, 14);
    // The diagonal fills rows 39 to 91: the upper bar covers 25 to 38 and the lower one begins at
    // 91.
    p.drawPolygon(QPolygon({QPoint(118, 39), QPoint(134, 39), QPoint(46, 91), QPoint(30, 91)}));
    return b;
}

TfmSobre::TfmSobre(const QString& versao, quint32 semente, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfmSobre>()),
      m_animacao(std::make_unique<TAnimacaoSobre>(ImagemA(), ImagemB(), QSize(281, 281), semente)) {
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    paleta::AplicaPixels(this);
    m_ui->LabVersao->setText(versao);
    // Set before CriaCreditos, which turns the list's items into labels.
    m_ui->ListBox->item(0)->setText(QStringLiteral("<F1>Programa Zorv 2013"));
    m_labFonte = {m_ui->LabFonte1, m_ui->LabFonte2, m_ui->LabFonte3, m_ui->LabFonte4, m_ui->LabFonte5};
    Colore();
    m_ui->ImgBrasil->setPixmap(QPixmap::fromImage(ImagemA()));
    m_ui->ImgKZV->setPixmap(QPixmap::fromImage(ImagemB()));
    // Must follow Colore, because the credit labels copy the palettes it sets, and precede the
    // filter loop below, so that those labels are watched too.
    CriaCreditos();

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(30);
    connect(m_timer1, &QTimer::timeout, this, &TfmSobre::Timer1Timer);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(35);
    connect(m_timer2, &QTimer::timeout, this, &TfmSobre::Timer2Timer);
    // Only the animation starts here; the credits' timer waits for a click.
    m_timer1->start();

    // Keys reach the window first; the animation's box is painted and clicked here too.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void TfmSobre::Colore() {
    pintaFundo(this, paleta::Fundo);
    pintaFundo(m_ui->PanBig, paleta::Painel);
    pintaFundo(m_ui->Regra1, paleta::Contorno);
    pintaFundo(m_ui->PanFundoNomes, paleta::Painel);
    for (QLabel* l : {m_ui->LabNomePrograma, m_ui->LabNomeEx, m_ui->LabVersao})
        pintaTexto(l, paleta::Barra);
    for (QLabel* l : {m_ui->LabIdentificacao1, m_ui->LabIdentificacao2, m_ui->LabOrgao})
        pintaTexto(l, paleta::Secao);
    for (QLabel* l : m_labFonte)
        pintaTexto(l, paleta::Barra);
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them.
TfmSobre::~TfmSobre() = default;

void TfmSobre::CriaCreditos() {
    // An empty first label as high as the panel, then one per line.
    QWidget* nomes = m_ui->PanNomes;
    auto* layout = new QVBoxLayout(nomes);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* vazio = new QLabel(nomes);
    vazio->setFixedHeight(nomes->height());
    layout->addWidget(vazio);
    // Sums the blank label and the lines: a panel 100 high with three lines of 15 ends up 145
    // high.
    int altura = nomes->height();
    for (int i = 0; i < m_ui->ListBox->count(); ++i) {
        const TCreditosSobre linha = TCreditosSobre::Linha(m_ui->ListBox->item(i)->text());
        auto* l = new QLabel(linha.texto, nomes);
        l->setObjectName(QStringLiteral("LabCredito%1").arg(i));
        l->setProperty("Fonte", linha.fonte);
        // linha.fonte counts from 1 and the array from 0, so it must be 1 to 5: 5 takes
        // m_labFonte[4].
        l->setFont(m_labFonte[linha.fonte - 1]->font());
        l->setPalette(m_labFonte[linha.fonte - 1]->palette());
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The size hint depends on the font, so it is read only after setFont.
        const int h = l->sizeHint().height();
        l->setFixedHeight(h);
        layout->addWidget(l);
        altura += h;
    }
    nomes->resize(nomes->width(), altura);
}

void TfmSobre::PaintBox1Click() {
    if (m_ui->PanFundoNomes->isVisible()) {
        m_ui->PanFundoNomes->hide();
        m_timer2->stop();
        // Back to the start position, so the next click shows the credits from their beginning.
        m_ui->PanNomes->move(m_ui->PanNomes->x(), 1);
    } else {
        m_ui->PanFundoNomes->show();
        m_ui->PanFundoNomes->raise();
        m_timer2->start();
    }
}

void TfmSobre::Timer1Timer() {
    m_animacao->Passo();
    m_ui->PaintBox1->update();
}

void TfmSobre::Timer2Timer() {
    m_ui->PanNomes->move(m_ui->PanNomes->x(), m_ui->PanNomes->y() - 1);
    // Starts over once the roll is more than 15 pixels past its own height: with a height of 400
    // it jumps back to 1 on reaching -416.
    if (m_ui->PanNomes->y() < -(m_ui->PanNomes->height() + 15))
        m_ui->PanNomes->move(m_ui->PanNomes->x(), 1);
}

bool TfmSobre::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(evento));
        // A closing key is accepted and stops here; another key is ignored and goes on to the
        // child it was meant for.
        return evento->isAccepted();
    }
    if (objeto == m_ui->PaintBox1 && evento->type() == QEvent::Paint) {
        QPainter(m_ui->PaintBox1).drawImage(0, 0, m_animacao->Tela());
        // Returning true keeps the widget's own painting from running after this one.
        return true;
    }
    if (evento->type() == QEvent::MouseButtonPress &&
        (objeto == m_ui->PanFundoNomes || objeto == m_ui->PaintBox1)) {
        PaintBox1Click();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfmSobre::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        evento->accept();
        accept();
        return;
    default:
        // Key events start out accepted, so without this the filter would swallow the keys meant
        // for the children.
        evento->ignore();
    }
}

void TfmSobre::done(int resultado) {
    // accept and reject both end in done, so the timers stop whichever way the dialog closes.
    m_timer1->stop();
    m_timer2->stop();
    QDialog::done(resultado);
}

void ExibeSobre(const QString& versao) {
    if (JanelaAberta<TfmSobre>())
        return;
    QWidget* principal = nullptr;
    // The main window is looked up by its class name; when none matches, the dialog opens without
    // a parent.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("zorv::TZorv2013"))
            principal = w;
    TfmSobre janela(versao, QRandomGenerator::global()->generate(), principal);
    janela.exec();
}

} // namespace zorv
