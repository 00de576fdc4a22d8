#include "import/ui/TPainelConflito.h"

#include <utility>

#include <QCheckBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "import/TDecisaoBeneficiario.h"
#include "model/TErro.h"
#include "model/TMonetario.h"
#include "widgets/TZorvEdit.h"
#include "ui_TPainelConflito.h"

namespace zorv {

namespace {

// Column captions; " / " marks the line break of a two-line caption.
const QHash<QString, QString>& legendas() {
    static const QHash<QString, QString> l{
        {QStringLiteral("DeRend"), QStringLiteral("Rendimento Tributável")},
        {QStringLiteral("DeDedPO"), QStringLiteral("Previdência / Oficial")},
        {QStringLiteral("DeImp"), QStringLiteral("Imposto / Retido")},
        {QStringLiteral("DeDedPP"), QStringLiteral("Previdência Priv / e Fapi")},
        {QStringLiteral("DeDedDP"), QStringLiteral("Dependentes")},
        {QStringLiteral("DeDedPA"), QStringLiteral("Pensão / Alimentícia")},
        {QStringLiteral("DeMolestia"), QStringLiteral("Pensão, Aposent. / ou Moléstia Grave")},
        {QStringLiteral("DeAnoCal"), QStringLiteral("Ano-calendário")},
        {QStringLiteral("DeAnoAnt"), QStringLiteral("Anos Anteriores")},
        {QStringLiteral("DeSJRend"), QStringLiteral("Rendimentos")},
        {QStringLiteral("DeSJDedPO"), QStringLiteral("Previdência / Oficial")},
        {QStringLiteral("DeSJIRRF"), QStringLiteral("IRRF")},
        {QStringLiteral("DeSJDep"), QStringLiteral("Depósito")},
        {QStringLiteral("DeSJDedPP"), QStringLiteral("Previdência Priv / e Fapi")},
        {QStringLiteral("DeSJDedDP"), QStringLiteral("Dependentes")},
        {QStringLiteral("DeSJDedPA"), QStringLiteral("Pensão / Alimentícia")},
        {QStringLiteral("DeLucro"), QStringLiteral("Lucros e Dividendos")},
        {QStringLiteral("DeAbono"), QStringLiteral("Abono / Pecuniário")},
        {QStringLiteral("DePDV"), QStringLiteral("Ind. e Rescisão / de Contrato")},
        {QStringLiteral("DeOutros"), QStringLiteral("Outros")},
        {QStringLiteral("DeTitular"), QStringLiteral("Valores Pagos a Titular ou Sócio")},
        {QStringLiteral("DeDiarias"), QStringLiteral("Diária e / Ajuda de Custo")},
        {QStringLiteral("DePI65"), QStringLiteral("Parcela Isenta / 65 Anos")},
        {QStringLiteral("DeBolsa"), QStringLiteral("Bolsa / Médico-Residente")},
        {QStringLiteral("DeCopa"), QStringLiteral("Voluntário / Copa")},
    };
    return l;
}

const char* const kLinhas[] = {"Base (Atual)", "Arquivo (Importado)", "Consolidados (Soma)"};
const char* const kSufixos[] = {"Atual", "Arquivo", "Consol"};

} // namespace

TPainelConflito::TPainelConflito(QWidget* parent)
    : QFrame(parent), m_ui(std::make_unique<Ui::TPainelConflito>()) {
    m_ui->setupUi(this);
    for (QRadioButton* rb : {m_ui->RBManter, m_ui->RBSubstitui, m_ui->RBComplementa})
        connect(rb, &QRadioButton::clicked, this, [this] { RBDecideAcaoClick(); });

    // One line per amount, the stored, imported and summed values side by
    // side: every amount of a tab is seen at once, with its caption beside it.
    QGridLayout* grades[] = {m_ui->GradeTabSheet1, m_ui->GradeTabSheet2, m_ui->GradeTabSheet3,
                             m_ui->GradeTabSheet4};
    int linhas[4] = {};
    for (QGridLayout* g : grades) {
        QWidget* aba = g->parentWidget();
        for (int r = 0; r < 3; ++r) {
            auto* titulo = new QLabel(QString::fromUtf8(kLinhas[r]), aba);
            titulo->setAlignment(Qt::AlignCenter);
            g->addWidget(titulo, 0, r + 1);
            g->setColumnStretch(r + 1, 1);
        }
    }
    const int largura = fontMetrics().horizontalAdvance(QStringLiteral("99.999.999.999,99")) + 12;
    for (const TDecisaoBeneficiario::TColuna& c : TDecisaoBeneficiario::Colunas()) {
        QGridLayout* g = grades[c.Aba];
        QWidget* aba = g->parentWidget();
        const QString nome = QString::fromLatin1(c.Nome);
        const int linha = ++linhas[c.Aba];
        auto* legenda =
            new QLabel(legendas().value(nome).replace(QStringLiteral(" / "), QStringLiteral("\n")), aba);
        legenda->setObjectName(QStringLiteral("Lb") + nome);
        g->addWidget(legenda, linha, 0);
        for (int r = 0; r < 3; ++r) {
            auto* e = new TZorvEdit(aba);
            e->setObjectName(nome + QString::fromLatin1(kSufixos[r]));
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            e->setMinimumWidth(largura);
            g->addWidget(e, linha, r + 1);
            m_edits.append(e);
        }
    }
    // The lines keep to the top of their tab.
    for (int a = 0; a < 4; ++a)
        grades[a]->setRowStretch(linhas[a] + 1, 1);
}

TPainelConflito::~TPainelConflito() {
    Encerra();
}

quint8 TPainelConflito::Acao() const {
    if (m_ui->RBManter->isChecked())
        return 1;
    if (m_ui->RBSubstitui->isChecked())
        return 2;
    if (m_ui->RBComplementa->isChecked())
        return 3;
    return 0;
}

bool TPainelConflito::OpcaoEscolhida() const {
    return Acao() != 0;
}

void TPainelConflito::RBDecideAcaoClick() {
    Q_EMIT AvancarPermitido(OpcaoEscolhida());
}

TRespostaConflito TPainelConflito::Pergunta(const QString& rotulo, TZorvItem& atual, TZorvItem& importado,
                                            TZorvItem& soma) {
    // The amounts are copied as text: the items live only for this call.
    int i = 0;
    for (const TDecisaoBeneficiario::TColuna& c : TDecisaoBeneficiario::Colunas())
        for (TZorvItem* item : {&atual, &importado, &soma})
            m_edits[i++]->setText(c.Valor(*item).GetTextoFormatado());
    m_ui->LbBenefJaConsta->setText(rotulo);
    for (QRadioButton* rb : {m_ui->RBManter, m_ui->RBSubstitui, m_ui->RBComplementa}) {
        rb->setAutoExclusive(false);
        rb->setChecked(false);
        rb->setAutoExclusive(true);
    }
    m_ui->CBTodosReg->setChecked(false);
    m_ui->PageControl1->setCurrentIndex(0);
    m_confirmado = false;

    QEventLoop laco;
    m_laco = &laco;
    Q_EMIT AvancarPermitido(false);
    Q_EMIT Espera(true);
    laco.exec();
    m_laco = nullptr;
    Q_EMIT Espera(false);

    if (!m_confirmado)
        return {1, false};
    return {Acao(), m_ui->CBTodosReg->isChecked()};
}

bool TPainelConflito::Confirma() {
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
