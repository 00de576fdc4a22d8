/*
 * Adapts the newer wizard window to a row of four plain buttons while keeping the inherited pages
 * and transitions. The constructor hides the inherited button strip, adds its own frame to the
 * existing layout and routes the clicks to handlers. Closing goes through the Cancel handler, and
 * the key overrides keep Enter and Esc from acting on the wizard.
 */
#include "import/ui/TFormAssist.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

#include "widgets/PaletaEditor.h"
#include "ui_TFormAssist.h"

namespace zorv {

TFormAssist::TFormAssist(QWidget* parent)
    : TFormAssistNovo(parent), m_ui(std::make_unique<Ui::TFormAssist>()) {
    setObjectName(QStringLiteral("FormAssist"));
    // The newer strip of button panels gives way to four buttons.
    if (auto* novo = findChild<QFrame*>(QStringLiteral("PnInferior"), Qt::FindDirectChildrenOnly)) {
        novo->hide();
        // With the new name, a later search for PnInferior no longer finds the hidden strip.
        novo->setObjectName(QStringLiteral("PnInferiorPaineis"));
    }
    auto* inferior = new QFrame(this);
    m_ui->setupUi(inferior);
    for (QFrame* w : {inferior, m_ui->PnEsquerda, m_ui->PnDireita})
        paleta::PintaFundo(w, paleta::Fundo);
    paleta::PintaFundo(m_ui->Shape2, paleta::Contorno);
    layout()->addWidget(inferior);
    BtnRetornar = m_ui->BtnRetornar;
    BtnAvancar = m_ui->BtnAvancar;
    BtnOK = m_ui->BtnOK;
    CancelBtn = m_ui->CancelBtn;

    connect(CancelBtn, &QPushButton::clicked, this, [this] { BotaoCancelarOnClick(); });
    connect(BtnRetornar, &QPushButton::clicked, this, &TFormAssist::BtnRetornarClick);
    connect(BtnAvancar, &QPushButton::clicked, this, [this] {
        // The buttons are the only gate: no Next-enabled test.
        Motor().AvancarHabilitado = true;
        BtnAvancarClick();
    });
    connect(BtnOK, &QPushButton::clicked, this, &TFormAssist::BtnOKClick);
}

TFormAssist::~TFormAssist() = default;

void TFormAssist::reject() {
    // The button's enabled state also governs reject(): while Cancel is disabled, the request is
    // dropped and the window stays.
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
        // QDialog's own handler would press the default button on Enter and reject on Esc, so
        // these keys must not reach it.
        evento->ignore();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace zorv
