/*
 * Shows a modal message box laid out by computed pixel positions. ExibeMensagem builds the box on
 * the stack, runs it and returns Yes, No or OK. The constructor works in a fixed order: set the
 * font, collect and colour the controls, choose icon and buttons from the flags, then measure the
 * text and place everything. m_simNao, set from the flags, later decides what Enter, Escape and
 * the close button answer.
 */
#include "shell/ui/TFormMessageZorv.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QGuiApplication>
#include <QStyle>

#include "ui_TFormMessageZorv.h"

namespace zorv {

namespace {

constexpr int kColunaIcone = 83;
constexpr int kFaixaBotoes = 41;
constexpr int kAlturaLinha = 13;
constexpr int kLarguraBotao = 75;
constexpr int kAlturaBotao = 25;
constexpr int kLarguraMaxima = 600;
// Deliberately below the maximum: a box that would need 601 pixels becomes 590 wide, not 600.
constexpr int kLarguraReduzida = 590;
// Room beside the widest line, so that it is not wrapped.
constexpr int kFolgaTexto = 8;
// The smallest screen the program's windows must fit, less the room of the
// title bar and frame: a taller text scrolls inside the box.
constexpr int kAlturaTelaPequenaCaixa = 768;
// Taken off the screen height, so the tallest box is 768 - 48 = 720 pixels.
constexpr int kMolduraCaixa = 48;
constexpr int kMargemRolagemCaixa = 10;

// Colours are the design's $BBGGRR values written as RGB.
const QColor kFundo(0xF2, 0xF2, 0xF2);
// For instance, the button text $B16E33 becomes 0x33, 0x6E, 0xB1.
const QColor kLinha(0xB9, 0xD0, 0xDE);
const QColor kTexto(0x52, 0x52, 0x52);
const QColor kTextoBotao(0x33, 0x6E, 0xB1);
const QColor kFundoBotao(0xDF, 0xE8, 0xED);

// Half of v rounded to the nearest integer, ties to even.
int metade(int v) {
    // So 135 gives 68 (from 67.5) and 421 gives 210 (from 210.5). Integer division would move some
    // controls by a pixel.
    return int(std::nearbyint(v / 2.0));
}

// Sized in pixels, like the layout constants it is measured against.
QFont fonteArial() {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    return f;
}

} // namespace

// The pointer is borrowed: a box opened by ExibeMensagem is gone as soon as that call returns.
TFormMessageZorv* TFormMessageZorv::Atual() {
    // Boxes nest: the innermost is the top of the modal stack.
    if (auto* box = qobject_cast<TFormMessageZorv*>(QApplication::activeModalWidget()))
        return box;
    // Under another modal window, the box still waiting for its answer.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<TFormMessageZorv*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

int TFormMessageZorv::ExibeMensagem(const QString& texto, const QString& titulo, int flags) {
    TFormMessageZorv box(texto, titulo, flags);
    const int r = box.exec();
    if (r == ResultadoSim || r == ResultadoNao || r == ResultadoOk)
        return r;
    // If exec ends with some other result, the answer is the cautious one: No where there was a
    // question, otherwise OK.
    return box.m_simNao ? ResultadoNao : ResultadoOk;
}

TFormMessageZorv::TFormMessageZorv(const QString& texto, const QString& titulo, int flags)
    : QDialog(nullptr), m_ui(std::make_unique<Ui::TFormMessageZorv>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(fonteArial());
    setWindowTitle(titulo);
    montaComponentes();
    aplicaFlags(flags);
    dimensiona(texto);
}

TFormMessageZorv::~TFormMessageZorv() = default;

// The pair \r\n is replaced first, or it would count as two breaks. An empty text still gives one
// empty line, so the box keeps a line of height.
QStringList TFormMessageZorv::Linhas(const QString& texto) {
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t.split(u'\n');
}

void TFormMessageZorv::montaComponentes() {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kFundo);
    setPalette(p);

    const Ui::TFormMessageZorv& ui = *m_ui;
    m_panel1 = ui.Panel1;
    m_panel2 = ui.Panel2;
    m_panel3 = ui.Panel3;
    m_panel4 = ui.Panel4;
    m_panel5 = ui.Panel5;
    m_panel6 = ui.Panel6;
    m_shape1 = ui.Shape1;
    m_sim = ui.SpeedButton1;
    m_nao = ui.SpeedButton2;
    m_ok = ui.SpeedButton3;
    m_label1 = ui.Label1;
    m_imageInformacao = ui.ImageInformacao;
    m_imageAviso = ui.Imageaviso;
    m_imageDuvida = ui.ImageDuvida;
    m_imageErro = ui.ImageErro;

    QPalette ps = m_shape1->palette();
    ps.setColor(QPalette::Window, kLinha);
    m_shape1->setPalette(ps);

    QStyle* estilo = style();
    // Ties each button to its picture, icon and answer. The table is local, so the click handler
    // copies the answer instead of referring to the row.
    const struct {
        QLabel* imagem;
        QPushButton* botao;
        QStyle::StandardPixmap icone;
        int resultado;
    } botoes[] = {{ui.Image6, m_sim, QStyle::SP_DialogYesButton, ResultadoSim},
                  {ui.Image7, m_nao, QStyle::SP_DialogNoButton, ResultadoNao},
                  {ui.Image8, m_ok, QStyle::SP_DialogOkButton, ResultadoOk}};
    QFont negrito = fonteArial();
    negrito.setBold(true);
    for (const auto& b : botoes) {
        b.imagem->setAutoFillBackground(true);
        QPalette pi = b.imagem->palette();
        pi.setColor(QPalette::Window, kFundoBotao);
        b.imagem->setPalette(pi);
        b.botao->setFont(negrito);
        QPalette pb = b.botao->palette();
        pb.setColor(QPalette::ButtonText, kTextoBotao);
        b.botao->setPalette(pb);
        b.botao->setIcon(estilo->standardIcon(b.icone));
        connect(b.botao, &QPushButton::clicked, this, [this, r = b.resultado] { done(r); });
    }

    const std::pair<QLabel*, QStyle::StandardPixmap> icones[] = {
        {m_imageInformacao, QStyle::SP_MessageBoxInformation},
        {m_imageAviso, QStyle::SP_MessageBoxWarning},
        {m_imageDuvida, QStyle::SP_MessageBoxQuestion},
        {m_imageErro, QStyle::SP_MessageBoxCritical}};
    // All four start hidden; aplicaFlags shows one at most.
    for (const auto& [rotulo, icone] : icones) {
        rotulo->setPixmap(estilo->standardIcon(icone).pixmap(32, 32));
        rotulo->hide();
    }

    QPalette pl = m_label1->palette();
    pl.setColor(QPalette::WindowText, kTexto);
    m_label1->setPalette(pl);
}

// The order of the tests matters: 0x30 holds the bits of both 0x20 and 0x10, so it is tested as a
// whole before them. For example, 0x34 gives the warning icon with Yes and No, and 0x24 the
// question icon with the same buttons.
void TFormMessageZorv::aplicaFlags(int flags) {
    QLabel* icone = nullptr;
    if (flags & 0x40)
        icone = m_imageInformacao;
    else if ((flags & 0x30) == 0x30)
        icone = m_imageAviso;
    else if (flags & 0x20)
        icone = m_imageDuvida;
    else if (flags & 0x10)
        icone = m_imageErro;
    m_panel2->setVisible(icone != nullptr);
    if (icone)
        icone->show();

    m_simNao = (flags & 4) != 0;
    m_panel4->setVisible(m_simNao);
    m_panel5->setVisible(m_simNao);
    m_panel6->setVisible(!m_simNao);
}

// Must run after aplicaFlags, because the text starts further right when the icon panel is in use.
void TFormMessageZorv::dimensiona(const QString& texto) {
    const QFontMetrics fm(font());
    const QStringList linhas = Linhas(texto);
    int w = 0;
    for (const QString& l : linhas)
        w = std::max(w, fm.horizontalAdvance(l));

    // A widest line of 300 pixels gives a label of 308 and a box of 421. Lines up to 479 fit in
    // 600; from 480 on the box is 590 wide and the label 477, and the text wraps. The icon column
    // is counted even when there is no icon.
    int larguraLabel = w + kFolgaTexto;
    int largura = larguraLabel + 30 + kColunaIcone;
    if (largura > kLarguraMaxima) {
        largura = kLarguraReduzida;
        larguraLabel = largura - 30 - kColunaIcone;
    }

    // Lines wrapped in a narrowed box count as lines, so nothing is cut off.
    const int alturaLinha = std::max(kAlturaLinha, fm.lineSpacing());
    int quantidade = 0;
    for (const QString& l : linhas) {
        if (l.isEmpty() || fm.horizontalAdvance(l) <= larguraLabel) {
            ++quantidade;
            continue;
        }
        // The rectangle is practically bottomless, so the wrapped height is not limited. It is
        // then rounded up to whole lines: 40 pixels at 13 a line count as 4.
        const QRect r = fm.boundingRect(QRect(0, 0, larguraLabel, 1 << 20), Qt::TextWordWrap, l);
        quantidade += std::max(1, (r.height() + fm.lineSpacing() - 1) / fm.lineSpacing());
    }

    // Two lines of 13 pixels give 26 + 90 + 41 = 157.
    int altura = alturaLinha * quantidade + 90 + kFaixaBotoes;
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    // The smaller of 768 and the usable screen height counts: 1040 available gives 720, while 600
    // gives 552.
    const int alturaMaxima = std::min(kAlturaTelaPequenaCaixa,
                                      tela ? tela->availableGeometry().height() : kAlturaTelaPequenaCaixa) -
                             kMolduraCaixa;
    const bool rola = altura > alturaMaxima;
    if (rola)
        altura = alturaMaxima;
    const int alturaTexto = altura - kFaixaBotoes;
    // The box is not on screen yet, so isVisible would be false; isVisibleTo tells whether the
    // panel will appear with it.
    const int xTexto = m_panel2->isVisibleTo(this) ? kColunaIcone : 0;
    const int larguraTexto = largura - xTexto;

    m_panel2->setGeometry(0, 0, kColunaIcone, alturaTexto);
    for (QLabel* l : {m_imageInformacao, m_imageAviso, m_imageDuvida, m_imageErro})
        l->setGeometry(0, 0, kColunaIcone, alturaTexto);
    m_panel3->setGeometry(xTexto, 0, larguraTexto, alturaTexto);
    m_label1->setText(linhas.join(u'\n'));
    if (rola) {
        // The whole text, read by scrolling: the buttons stay on the screen.
        auto* rolagem = new QScrollArea(m_panel3);
        rolagem->setObjectName(QStringLiteral("RolagemTexto"));
        rolagem->setFrameShape(QFrame::NoFrame);
        rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        rolagem->setWidgetResizable(true);
        rolagem->setFocusPolicy(Qt::StrongFocus);
        rolagem->setGeometry(kMargemRolagemCaixa, kMargemRolagemCaixa, larguraTexto - 2 * kMargemRolagemCaixa,
                             alturaTexto - 2 * kMargemRolagemCaixa);
        rolagem->viewport()->setAutoFillBackground(false);
        m_label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The scroll area takes ownership of the label; m_label1 still points to it.
        rolagem->setWidget(m_label1);
        // Focus goes to the text, so the arrow and page keys scroll it.
        setFocusProxy(rolagem);
    } else {
        // Centred, then moved 5 pixels left: a label of 308 in a text area of 338 starts at 10.
        m_label1->setGeometry(metade(larguraTexto - larguraLabel) - 5,
                              metade(alturaTexto - alturaLinha * quantidade), larguraLabel,
                              alturaLinha * quantidade);
    }

    m_panel1->setGeometry(0, alturaTexto, largura, kFaixaBotoes);
    m_shape1->setGeometry(0, 0, largura, 1);
    const int topoBotao = metade(kFaixaBotoes - kAlturaBotao);
    m_panel6->move(metade(largura - kLarguraBotao), topoBotao);
    // Yes and No are each centred in their own half: a box 421 wide has halves of 210, with Yes at
    // 68 and No at 278.
    const int h = metade(largura);
    const int esquerdaSim = metade(h - kLarguraBotao);
    m_panel4->move(esquerdaSim, topoBotao);
    m_panel5->move(esquerdaSim + h, topoBotao);

    setFixedSize(largura, altura);
}

// Centred after the base call on the whole screen, not just its usable area. Adding the screen's
// origin keeps the box on its own monitor when there are several.
void TFormMessageZorv::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* tela = screen()) {
        const QRect g = tela->geometry();
        move(g.x() + metade(g.width() - frameGeometry().width()),
             g.y() + metade(g.height() - frameGeometry().height()));
    }
}

// Gets the keys that the focused control did not take. Enter and Space accept, and Escape answers
// No to a question; a box with only OK returns OK for all of them.
void TFormMessageZorv::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        done(m_simNao ? ResultadoSim : ResultadoOk);
        return;
    case Qt::Key_Escape:
        done(m_simNao ? ResultadoNao : ResultadoOk);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// The title bar's close button ends up here through QDialog, so closing a question counts as No.
void TFormMessageZorv::reject() {
    done(m_simNao ? ResultadoNao : ResultadoOk);
}

} // namespace zorv
