/*
 * Asks the user, in the middle of an import, what to do with an item that already exists, and
 * gives the answer back as a plain return value. Pergunta fills in the amounts, clears the
 * previous choice and blocks in a local event loop, while clicks on the options report through
 * AvancarPermitido whether one is chosen. Confirma and Encerra are called from inside that loop
 * and end it; m_confirmado tells Pergunta which of them did. m_laco is set only while there is a
 * wait left to end.
 */
#include "import/ui/TPainelConflito.h"

#include <utility>

#include <QCheckBox>
#include <QEventLoop>
#include <QRadioButton>

#include "import/TDecisaoBeneficiario.h"
#include "model/TErro.h"
#include "model/TMonetario.h"
#include "widgets/TZorvEdit.h"
#include "ui_TPainelConflito.h"

namespace zorv {

namespace {

// The edits of each amount: stored, imported and summed.
const char* const kSufixos[] = {"Atual", "Arquivo", "Consol"};

} // namespace

TPainelConflito::TPainelConflito(QWidget* parent)
    : QFrame(parent), m_ui(std::make_unique<Ui::TPainelConflito>()) {
    m_ui->setupUi(this);
    for (QRadioButton* rb : {m_ui->RBManter, m_ui->RBSubstitui, m_ui->RBComplementa})
        connect(rb, &QRadioButton::clicked, this, [this] { RBDecideAcaoClick(); });

    // The amounts are as wide as the largest one; the edits are kept in the
    // order of the rules' columns, which fills them.
    const int largura = fontMetrics().horizontalAdvance(QStringLiteral("99.999.999.999,99")) + 12;
    for (const TDecisaoBeneficiario::TColuna& c : TDecisaoBeneficiario::Colunas())
        for (const char* sufixo : kSufixos) {
            // The form's edits must be named after the column's Nome plus a suffix; this lookup is
            // what ties them to the rules' columns.
            auto* e = findChild<TZorvEdit*>(QString::fromLatin1(c.Nome) + QString::fromLatin1(sufixo));
            Q_ASSERT(e);
            e->setMinimumWidth(largura);
            m_edits.append(e);
        }
}

TPainelConflito::~TPainelConflito() {
    Encerra();
}

TAcaoConflito TPainelConflito::Acao() const {
    if (m_ui->RBManter->isChecked())
        return TAcaoConflito::Manter;
    if (m_ui->RBSubstitui->isChecked())
        return TAcaoConflito::Substituir;
    if (m_ui->RBComplementa->isChecked())
        return TAcaoConflito::Somar;
    return TAcaoConflito::Nenhuma;
}

bool TPainelConflito::OpcaoEscolhida() const {
    return Acao() != TAcaoConflito::Nenhuma;
}

void TPainelConflito::RBDecideAcaoClick() {
    Q_EMIT AvancarPermitido(OpcaoEscolhida());
}

TRespostaConflito TPainelConflito::Pergunta(const QString& rotulo, TZorvItem& atual, TZorvItem& importado,
                                            TZorvItem& soma) {
    // The amounts are copied as text: the items live only for this call.
    int i = 0;
    // Same nesting as in the constructor (columns outside; stored, imported, summed inside), so
    // that i reaches the edit collected for that very amount.
    for (const TDecisaoBeneficiario::TColuna& c : TDecisaoBeneficiario::Colunas())
        for (TZorvItem* item : {&atual, &importado, &soma})
            m_edits[i++]->setText(c.Valor(*item).GetTextoFormatado());
    m_ui->LbBenefJaConsta->setText(rotulo);
    for (QRadioButton* rb : {m_ui->RBManter, m_ui->RBSubstitui, m_ui->RBComplementa}) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for the moment; otherwise the previous answer would still be chosen.
        rb->setAutoExclusive(false);
        rb->setChecked(false);
        rb->setAutoExclusive(true);
    }
    m_ui->CBTodosReg->setChecked(false);
    m_ui->PageControl1->setCurrentIndex(0);
    m_confirmado = false;

    QEventLoop laco;
    m_laco = &laco;
    // setChecked does not emit clicked, so the reset above has not reported that no option is
    // chosen.
    Q_EMIT AvancarPermitido(false);
    Q_EMIT Espera(true);
    laco.exec();
    // Already null after Confirma or Encerra; this covers a loop ended any other way, whose
    // address must not outlive the call.
    m_laco = nullptr;
    Q_EMIT Espera(false);

    // Without a confirmation the marked option and CBTodosReg are both ignored.
    if (!m_confirmado)
        return {TAcaoConflito::Manter, false};
    return {Acao(), m_ui->CBTodosReg->isChecked()};
}

bool TPainelConflito::Confirma() {
    // Also the answer to a second call made before the loop has returned.
    if (!m_laco)
        return false;
    if (!OpcaoEscolhida()) {
        TErro::ExibeMensagem(QStringLiteral("Uma das opções de importação deve ser selecionada."),
                             TErro::Informacao, TErro::BotaoOk, 0);
        return false;
    }
    m_confirmado = true;
    // Ended from now on, though the loop returns only when control gets back to it.
    std::exchange(m_laco, nullptr)->quit();
    return true;
}

void TPainelConflito::Encerra() {
    if (m_laco)
        std::exchange(m_laco, nullptr)->quit();
}

} // namespace zorv
