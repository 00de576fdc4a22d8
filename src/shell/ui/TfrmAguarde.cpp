#include "shell/ui/TfrmAguarde.h"
#include "widgets/CoresWindows.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/hooks/UiHooks.h"

// Resources of a static library must be registered by hand, outside any namespace.
static void registraRecursosAguarde() {
    Q_INIT_RESOURCE(aguarde);
}

namespace zorv {

namespace {

constexpr int kLargura = 792;
constexpr int kAltura = 536;

QPointer<TfrmAguarde> g_aguarde;

} // namespace

QString TfrmAguarde::AnimacaoPadrao() {
    return QStringLiteral(":/animacoes/aguarde.gif");
}

TfrmAguarde::TfrmAguarde(QWidget* dono, const QString& animacao)
    : QWidget(dono, Qt::Dialog | Qt::FramelessWindowHint), m_dono(dono) {
    setObjectName(QStringLiteral("frmAguarde"));
    setWindowTitle(QStringLiteral("Aguarde..."));
    setFixedSize(kLargura, kAltura);
    QFont fonte = font();
    fonte.setPointSize(8);
    setFont(fonte);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setAutoFillBackground(true);
    raiz->addWidget(Panel1);

    // The picture fills the panel; the box with the text and the animation
    // stands in its middle.
    auto* painel = new QGridLayout(Panel1);
    painel->setContentsMargins(0, 0, 0, 0);
    Image = new QLabel(Panel1);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setAlignment(Qt::AlignCenter);
    Image->setScaledContents(true);
    painel->addWidget(Image, 0, 0);

    Shape1 = new QFrame(Panel1);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setMinimumSize(257, 81);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setLineWidth(1);
    Shape1->setAutoFillBackground(true);
    painel->addWidget(Shape1, 0, 0, Qt::AlignCenter);

    auto* caixa = new QVBoxLayout(Shape1);
    caixa->setContentsMargins(41, 12, 41, 12);
    caixa->setSpacing(4);
    lbl1 = new QLabel(QStringLiteral("Aguarde, abrindo a declaração"), Shape1);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    QFont negrito = lbl1->font();
    negrito.setBold(true);
    lbl1->setFont(negrito);
    caixa->addWidget(lbl1);
    ani1 = new QLabel(Shape1);
    ani1->setObjectName(QStringLiteral("ani1"));
    ani1->setFixedSize(176, 33);
    ani1->setAutoFillBackground(true);
    caixa->addWidget(ani1);

    FormCreate(animacao);
}

TfrmAguarde::~TfrmAguarde() = default;

bool TfrmAguarde::AnimacaoAtiva() const {
    return m_animacao && m_animacao->state() == QMovie::Running;
}

void TfrmAguarde::FormCreate(const QString& animacao) {
    registraRecursosAguarde();
    auto* filme = new QMovie(animacao, QByteArray(), this);
    // Without its animation the window still serves: it only tells to wait.
    if (!filme->isValid()) {
        delete filme;
        return;
    }
    m_animacao = filme;
    ani1->setMovie(m_animacao);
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
    pinta(Panel1, QPalette::Window, CorWindows(0xF2F2F2));
    pinta(lbl1, QPalette::WindowText, CorWindows(0x525252));
    pinta(ani1, QPalette::Window, CorWindows(0xEDE8DF));
    pinta(Shape1, QPalette::Window, CorWindows(0xEDE8DF));
    // A box frame draws its line in the palette's WindowText colour: the pen.
    pinta(Shape1, QPalette::WindowText, CorWindows(0xDED0B9));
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
    QRect janela(QPoint(0, 0), size());
    janela.moveCenter(area.center());
    move(janela.topLeft());
}

void MostraAguarde(QWidget* dono) {
    if (!g_aguarde) {
        if (!dono)
            dono = QApplication::activeWindow();
        g_aguarde = new TfrmAguarde(dono);
    }
    g_aguarde->show();
    g_aguarde->raise();
    g_aguarde->repaint();
    uiHooks().pumpEvents();
}

void FechaAguarde() {
    if (!g_aguarde)
        return;
    TfrmAguarde* janela = g_aguarde;
    g_aguarde = nullptr;
    janela->close();
    delete janela;
}

TfrmAguarde* JanelaAguarde() {
    return g_aguarde;
}

} // namespace zorv
