#include "import/ui/TFormAssist.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/CoresWindows.h"

namespace zorv {

namespace {

void pinta(QWidget* w, quint32 bbggrr) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, CorWindows(bbggrr));
    w->setPalette(p);
}

QPushButton* botao(const QString& nome, const QString& legenda, QWidget* pai) {
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setMinimumWidth(90);
    return b;
}

} // namespace

TFormAssist::TFormAssist(QWidget* parent) : TFormAssistNovo(parent) {
    setObjectName(QStringLiteral("FormAssist"));
    // The newer strip of button panels gives way to four buttons.
    if (auto* novo = findChild<QFrame*>(QStringLiteral("PnInferior"), Qt::FindDirectChildrenOnly)) {
        novo->hide();
        novo->setObjectName(QStringLiteral("PnInferiorPaineis"));
    }
    auto* inferior = new QFrame(this);
    inferior->setObjectName(QStringLiteral("PnInferior"));
    pinta(inferior, 0xF2F2F2);
    auto* colunas = new QVBoxLayout(inferior);
    colunas->setContentsMargins(0, 0, 0, 0);
    colunas->setSpacing(0);
    auto* linha = new QFrame(inferior);
    linha->setObjectName(QStringLiteral("Shape2"));
    linha->setFixedHeight(1);
    pinta(linha, 0xDED0B9);
    colunas->addWidget(linha);
    auto* faixa = new QHBoxLayout;
    faixa->setContentsMargins(10, 8, 10, 8);
    colunas->addLayout(faixa);
    auto* esquerda = new QFrame(inferior);
    esquerda->setObjectName(QStringLiteral("PnEsquerda"));
    pinta(esquerda, 0xF2F2F2);
    auto* le = new QHBoxLayout(esquerda);
    le->setContentsMargins(0, 0, 0, 0);
    CancelBtn = botao(QStringLiteral("CancelBtn"), QStringLiteral("&Cancelar"), esquerda);
    le->addWidget(CancelBtn);
    auto* direita = new QFrame(inferior);
    direita->setObjectName(QStringLiteral("PnDireita"));
    pinta(direita, 0xF2F2F2);
    auto* ld = new QHBoxLayout(direita);
    ld->setContentsMargins(0, 0, 0, 0);
    BtnRetornar = botao(QStringLiteral("BtnRetornar"), QStringLiteral("&Voltar"), direita);
    BtnRetornar->setEnabled(false);
    BtnAvancar = botao(QStringLiteral("BtnAvancar"), QStringLiteral("&Avançar"), direita);
    BtnOK = botao(QStringLiteral("BtnOK"), QStringLiteral("C&oncluir"), direita);
    ld->addWidget(BtnRetornar);
    ld->addWidget(BtnAvancar);
    ld->addWidget(BtnOK);
    faixa->addWidget(esquerda);
    faixa->addStretch(1);
    faixa->addWidget(direita);
    layout()->addWidget(inferior);

    connect(CancelBtn, &QPushButton::clicked, this, [this] { BotaoCancelarOnClick(); });
    connect(BtnRetornar, &QPushButton::clicked, this, &TFormAssist::BtnRetornarClick);
    connect(BtnAvancar, &QPushButton::clicked, this, [this] {
        // The buttons are the only gate: no Next-enabled test.
        Motor().AvancarHabilitado = true;
        BtnAvancarClick();
    });
    connect(BtnOK, &QPushButton::clicked, this, &TFormAssist::BtnOKClick);
}

void TFormAssist::reject() {
    if (CancelBtn->isEnabled())
        BotaoCancelarOnClick();
}

bool TFormAssist::eventFilter(QObject* objeto, QEvent* evento) {
    // Not the newer window's Enter and Esc.
    return QDialog::eventFilter(objeto, evento);
}

void TFormAssist::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape || evento->key() == Qt::Key_Return ||
        evento->key() == Qt::Key_Enter) {
        evento->ignore();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace zorv
