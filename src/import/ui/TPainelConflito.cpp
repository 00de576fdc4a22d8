#include "import/ui/TPainelConflito.h"

#include <utility>

#include <QCheckBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QScrollArea>
#include <QHash>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "import/TDecisaoBeneficiario.h"
#include "model/TErro.h"
#include "model/TMonetario.h"
#include "widgets/TZorvEdit.h"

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

const char* const kAbas[] = {"Rendimentos Tributáveis", "Compensação de Imposto por Decisão Judicial",
                             "Tributação com Exigibilidade Suspensa", "Rendimentos Isentos"};
const char* const kLinhas[] = {"Base (Atual)", "Arquivo (Importado)", "Consolidados (Soma)"};
const char* const kSufixos[] = {"Atual", "Arquivo", "Consol"};

} // namespace

TPainelConflito::TPainelConflito(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Panel13"));
    auto* l = new QVBoxLayout(this);
    LbBenefJaConsta = new QLabel(this);
    LbBenefJaConsta->setObjectName(QStringLiteral("LbBenefJaConsta"));
    LbBenefJaConsta->setWordWrap(true);
    l->addWidget(LbBenefJaConsta);
    l->addWidget(new QLabel(QStringLiteral("Você deseja:"), this));
    RBManter = new QRadioButton(QStringLiteral("Manter o atual"), this);
    RBManter->setObjectName(QStringLiteral("RBManter"));
    RBSubstitui = new QRadioButton(QStringLiteral("Substituir pelo importado"), this);
    RBSubstitui->setObjectName(QStringLiteral("RBSubstitui"));
    RBComplementa = new QRadioButton(QStringLiteral("Substituir pela soma dos dois"), this);
    RBComplementa->setObjectName(QStringLiteral("RBComplementa"));
    for (QRadioButton* rb : {RBManter, RBSubstitui, RBComplementa}) {
        l->addWidget(rb);
        connect(rb, &QRadioButton::clicked, this, [this] { RBDecideAcaoClick(); });
    }
    CBTodosReg =
        new QCheckBox(QStringLiteral("Aplicar a todos os registros que estiverem nesta situação"), this);
    CBTodosReg->setObjectName(QStringLiteral("CBTodosReg"));
    l->addWidget(CBTodosReg);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    QGridLayout* grades[4] = {};
    QWidget* abas[4] = {};
    int colunas[4] = {};
    for (int a = 0; a < 4; ++a) {
        // A tab with many columns scrolls sideways instead of widening the wizard.
        auto* rolagem = new QScrollArea(PageControl1);
        rolagem->setFrameShape(QFrame::NoFrame);
        rolagem->setWidgetResizable(true);
        rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* aba = new QWidget(rolagem);
        aba->setObjectName(QStringLiteral("TabSheet%1").arg(a + 1));
        grades[a] = new QGridLayout(aba);
        for (int r = 0; r < 3; ++r)
            grades[a]->addWidget(new QLabel(QString::fromUtf8(kLinhas[r]), aba), r + 1, 0);
        rolagem->setWidget(aba);
        abas[a] = aba;
        PageControl1->addTab(rolagem, QString::fromUtf8(kAbas[a]));
    }
    for (const TDecisaoBeneficiario::TColuna& c : TDecisaoBeneficiario::Colunas()) {
        QWidget* aba = abas[c.Aba];
        const QString nome = QString::fromLatin1(c.Nome);
        const int coluna = ++colunas[c.Aba];
        auto* titulo =
            new QLabel(legendas().value(nome).replace(QStringLiteral(" / "), QStringLiteral("\n")), aba);
        titulo->setAlignment(Qt::AlignCenter);
        grades[c.Aba]->addWidget(titulo, 0, coluna);
        for (int r = 0; r < 3; ++r) {
            auto* e = new TZorvEdit(aba);
            e->setObjectName(nome + QString::fromLatin1(kSufixos[r]));
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            e->setMinimumWidth(80);
            grades[c.Aba]->addWidget(e, r + 1, coluna);
            m_edits.append(e);
        }
    }
    l->addWidget(PageControl1, 1);
}

TPainelConflito::~TPainelConflito() {
    Encerra();
}

quint8 TPainelConflito::Acao() const {
    if (RBManter->isChecked())
        return 1;
    if (RBSubstitui->isChecked())
        return 2;
    if (RBComplementa->isChecked())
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
    LbBenefJaConsta->setText(rotulo);
    for (QRadioButton* rb : {RBManter, RBSubstitui, RBComplementa}) {
        rb->setAutoExclusive(false);
        rb->setChecked(false);
        rb->setAutoExclusive(true);
    }
    CBTodosReg->setChecked(false);
    PageControl1->setCurrentIndex(0);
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
    return {Acao(), CBTodosReg->isChecked()};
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
