#include "shell/ui/TFoNovaDeclaracao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QAbstractItemView>
#include <QVBoxLayout>

#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TZorv.h"
#include "widgets/CoresWindows.h"
#include "widgets/TZorvCheckBox.h"
#include "widgets/TZorvEdit.h"
#include "shell/ui/TfrmTipoDeclarante.h"

namespace zorv {

namespace {

// The dialog's design width.
constexpr int kLarguraJanela = 727;

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
const QDate kSemData(2012, 12, 31); // the one value below the year: shown blank
const QString kInformeNatureza = QStringLiteral("Informe natureza do declarante.");

struct NaturezaLista {
    const char16_t* texto;
    int codigo;
};
constexpr NaturezaLista kNaturezas[] = {
    {u"Pessoa jurídica de direito privado", 0},
    {u"Órgãos, autarquias e fundações da administração pública federal", 1},
    {u"Órgãos, autarquias e fundações da administração pública estadual, municipal ou do distrito federal",
     2},
    {u"Empresa pública ou sociedade de economia mista federal", 3},
    {u"Empresa pública ou sociedade de economia mista estadual, municipal ou do distrito federal", 4},
    {u"Entidade com alteração de natureza jurídica (uso restrito)", 8},
};

struct CaixaIndicador {
    TRegrasNovaDeclaracao::Indicador indicador;
    const char* nome;
    const char16_t* texto;
};
// Top to bottom, as the window shows them.
constexpr CaixaIndicador kCaixas[] = {
    {TRegrasNovaDeclaracao::ServicoNotarial, "chkServicoNotarial",
     u"Titular de serviços notariais e de registros."},
    {TRegrasNovaDeclaracao::PlanoSaude, "chkPlanoSaude",
     u"Efetuou pagamentos a plano privado de assistência à saúde - coletivo empresarial."},
    {TRegrasNovaDeclaracao::FundoClube, "chkFC",
     u"Administrador ou intermediador de fundo ou clube de investimentos."},
    {TRegrasNovaDeclaracao::Depositario, "chkDepositario",
     u"Instituição financeira que na condição de depositária de crédito efetuou pagamentos de rendimentos "
     u"decorrentes de decisão da justiça do trabalho/federal/estadual e do Distrito Federal."},
    {TRegrasNovaDeclaracao::Remessa, "chkRemessa",
     u"Efetuou pagamentos a residentes ou domiciliados no exterior."},
    {TRegrasNovaDeclaracao::Ostensivo, "chkOstensivo",
     u"Sócio ostensivo de sociedade em conta de participação."},
    {TRegrasNovaDeclaracao::Copa, "chkCopa",
     u"Efetuou pagamentos relacionados à Copa das Confederações Fifa 2013 e Copa do Mundo Fifa 2014."},
};

QPointer<TFoNovaDeclaracao> g_novaDeclaracao;

void pinta(QWidget* w, quint32 fundo, quint32 texto = 0x525252) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, CorWindows(fundo));
    p.setColor(QPalette::WindowText, CorWindows(texto));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

// ---- Event date ---------------------------------------------------------------------------

TDataEvento::TDataEvento(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(kFormatoData);
    setDateRange(kSemData, QDate(2013, 12, 31));
    setSpecialValueText(QStringLiteral(" "));
    // The completed text is taken as typed, not thrown away.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    Limpa();
}

QString TDataEvento::Texto() const {
    return date() == kSemData ? QString() : date().toString(kFormatoData);
}

void TDataEvento::Limpa() {
    setDate(kSemData);
}

QValidator::State TDataEvento::validate(QString& input, int& pos) const {
    if (TRegrasNovaDeclaracao::CompletaData(input) != input)
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void TDataEvento::fixup(QString& input) const {
    const QString completa = TRegrasNovaDeclaracao::CompletaData(input);
    if (completa != input)
        input = completa;
    else
        QDateEdit::fixup(input);
}

// ---- The dialog ---------------------------------------------------------------------------

TFoNovaDeclaracao::TFoNovaDeclaracao(TZorv& zorv, TColecaoZorv& colecao, QWidget* parent)
    : QDialog(parent), m_zorv(zorv), m_regras(zorv, colecao) {
    setObjectName(QStringLiteral("FoNovaDeclaracao"));
    setWindowTitle(QStringLiteral("Nova declaração"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_zorv.Limpa();
    m_zorv.SetZorvDk(QString());
    Monta();
    m_deNome->AssociaDado(&m_zorv.GetContribuinte().Nome);
    m_zorv.GetContribuinte().Nome.Opcional = false;
    g_novaDeclaracao = this;
}

TFoNovaDeclaracao::~TFoNovaDeclaracao() {
    m_deNome->AssociaDado(nullptr);
}

void TFoNovaDeclaracao::Monta() {
    pinta(this, 0xF2F2F2);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(12);
    setFont(fonte);

    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("pnlCampos"));
    painel->setFrameShape(QFrame::Box);
    pinta(painel, 0xEDE8DF);
    auto* campos = new QFormLayout(painel);

    m_lblNI = new QLabel(QStringLiteral("CNPJ"), painel);
    m_lblNI->setObjectName(QStringLiteral("lblNI"));
    m_edtNI = new TZorvCustomEdit(painel);
    m_edtNI->setObjectName(QStringLiteral("edtNI"));
    m_edtNI->SetTipoDeDado(TTipoDeDado::ApenasNumeros);
    m_edtNI->installEventFilter(this);
    m_edtNI->OnPressEnter = [this](TZorvCustomEdit*) {
        if (!m_edtNI->text().isEmpty())
            focusNextChild();
    };
    campos->addRow(m_lblNI, m_edtNI);

    m_lblNome = new QLabel(QStringLiteral("Nome empresarial"), painel);
    m_lblNome->setObjectName(QStringLiteral("lblNome"));
    m_deNome = new TZorvEdit(painel);
    m_deNome->setObjectName(QStringLiteral("DeNome"));
    m_deNome->installEventFilter(this);
    m_deNome->OnPressEnter = [this](TZorvCustomEdit*) {
        QWidget* alvo =
            m_pf ? static_cast<QWidget*>(Caixa(TRegrasNovaDeclaracao::ServicoNotarial)) : m_cbNatureza;
        alvo->setFocus(Qt::TabFocusReason);
    };
    campos->addRow(m_lblNome, m_deNome);

    m_cbAnoRet = new QComboBox(painel);
    m_cbAnoRet->setObjectName(QStringLiteral("CbAnoRet"));
    m_cbAnoRet->installEventFilter(this);
    auto* lblAno = new QLabel(QStringLiteral("Ano-calendário"), painel);
    campos->addRow(lblAno, m_cbAnoRet);

    m_grpSituacao = new QGroupBox(QStringLiteral("Situação especial"), painel);
    m_grpSituacao->setObjectName(QStringLiteral("grpSituacaoEspecial"));
    m_grpSituacao->setStyleSheet(QStringLiteral("QGroupBox { color: #57879F; }"));
    m_rbNao = new QRadioButton(QStringLiteral("Não"), m_grpSituacao);
    m_rbNao->setObjectName(QStringLiteral("rbRbNaoEncerramento"));
    m_rbSim = new QRadioButton(QStringLiteral("Sim"), m_grpSituacao);
    m_rbSim->setObjectName(QStringLiteral("rbRbSimEncerramento"));
    m_rbNao->setChecked(true);
    m_rbNao->installEventFilter(this);
    m_rbSim->installEventFilter(this);
    auto* situacao = new QHBoxLayout(m_grpSituacao);
    situacao->addWidget(m_rbNao);
    situacao->addWidget(m_rbSim);
    situacao->addStretch();
    campos->addRow(m_grpSituacao);

    m_lblTipoEvento = new QLabel(QStringLiteral("Tipo de evento"), painel);
    m_cbTipoEvento = new QComboBox(painel);
    m_cbTipoEvento->setObjectName(QStringLiteral("cbbCbTipoEvento"));
    m_cbTipoEvento->addItems({QStringLiteral(" "), QStringLiteral("Encerramento de Espólio"),
                              QStringLiteral("Saída definitiva do país")});
    m_cbTipoEvento->installEventFilter(this);
    campos->addRow(m_lblTipoEvento, m_cbTipoEvento);

    m_edtDataEvento = new TDataEvento(painel);
    m_edtDataEvento->setObjectName(QStringLiteral("edtDataEvento"));
    m_edtDataEvento->installEventFilter(this);
    campos->addRow(new QLabel(QStringLiteral("Data do evento"), painel), m_edtDataEvento);

    m_lblNatureza = new QLabel(QStringLiteral("Natureza do declarante"), painel);
    m_cbNatureza = new QComboBox(painel);
    m_cbNatureza->setObjectName(QStringLiteral("cbbCbTipoDeclarante"));
    for (const NaturezaLista& n : kNaturezas)
        m_cbNatureza->addItem(QString::fromUtf16(n.texto), n.codigo);
    m_cbNatureza->setCurrentIndex(-1);
    m_cbNatureza->installEventFilter(this);
    campos->addRow(m_lblNatureza, m_cbNatureza);

    auto* indicadores = new QFrame(this);
    indicadores->setObjectName(QStringLiteral("pnlIndicadores"));
    indicadores->setFrameShape(QFrame::Box);
    pinta(indicadores, 0xEDE8DF);
    auto* caixas = new QVBoxLayout(indicadores);
    for (const CaixaIndicador& c : kCaixas) {
        // Long indicator texts wrap: the window keeps its width.
        auto* caixa = new TZorvCheckBox(QString::fromUtf16(c.texto), indicadores);
        caixa->setObjectName(QString::fromLatin1(c.nome));
        m_caixas[c.indicador] = caixa;
        caixas->addWidget(caixa);
    }

    m_bbOK = new QPushButton(QStringLiteral("&OK"), this);
    m_bbOK->setObjectName(QStringLiteral("bbOK"));
    m_bbOKInabilitado = new QPushButton(QStringLiteral("&OK"), this);
    m_bbOKInabilitado->setObjectName(QStringLiteral("bbOKInabilitado"));
    m_bbOKInabilitado->setEnabled(false);
    m_bbCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_bbCancel->setObjectName(QStringLiteral("bbCancel"));
    m_bbCancel->setProperty("ModalResult", 2);
    m_bbOK->setAutoDefault(false);
    m_bbCancel->setAutoDefault(false);
    auto* barra = new QFrame(this);
    pinta(barra, 0xF2F2F2);
    auto* botoes = new QHBoxLayout(barra);
    botoes->addStretch();
    botoes->addWidget(m_bbOK);
    botoes->addWidget(m_bbOKInabilitado);
    botoes->addWidget(m_bbCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(painel);
    layout->addWidget(indicadores);
    layout->addWidget(barra);
    // The design's width whatever the nature: the long natures and indicators
    // wrap or elide instead of widening the window past the main form.
    setFixedWidth(kLarguraJanela);
    m_cbNatureza->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cbNatureza->setMinimumContentsLength(30);
    m_cbNatureza->view()->setTextElideMode(Qt::ElideNone);

    connect(m_bbOK, &QPushButton::clicked, this, &TFoNovaDeclaracao::Ok);
    connect(m_bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_edtNI, &QLineEdit::textChanged, this, &TFoNovaDeclaracao::AtualizaOk);
    connect(m_deNome, &QLineEdit::textChanged, this, &TFoNovaDeclaracao::AtualizaOk);
    connect(m_cbNatureza, &QComboBox::currentIndexChanged, this, &TFoNovaDeclaracao::MudaNatureza);
    connect(m_cbAnoRet, &QComboBox::currentIndexChanged, this, &TFoNovaDeclaracao::MudaAno);
    connect(m_rbNao, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            MudaSituacao(false);
    });
    connect(m_rbSim, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            MudaSituacao(true);
    });
    connect(Caixa(TRegrasNovaDeclaracao::ServicoNotarial), &QCheckBox::toggled, this,
            &TFoNovaDeclaracao::AplicaIndicadores);
    connect(m_edtDataEvento, &QDateEdit::dateChanged, this,
            [this] { m_zorv.SetDataEvento(m_edtDataEvento->Texto()); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora && agora->window() == this)
            AtualizaOk();
    });
}

bool TFoNovaDeclaracao::EscolheTipo() {
    // Owned by the main window: this dialog is not on the screen yet.
    TfrmTipoDeclarante tipo(parentWidget() ? parentWidget() : this);
    if (tipo.exec() != QDialog::Accepted)
        return false;
    Prepara(tipo.PF());
    return true;
}

void TFoNovaDeclaracao::Prepara(bool pf) {
    m_pf = pf;
    m_regras.SetPessoaFisica(pf);
    m_lblNI->setText(pf ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
    m_lblNome->setText(pf ? QStringLiteral("Nome") : QStringLiteral("Nome empresarial"));
    m_edtNI->setMaxLength(pf ? 11 : 14);
    m_edtNI->setText(QString());
    m_deNome->setMaxLength(pf ? 60 : 150);
    m_grpSituacao->setTitle(pf ? QStringLiteral("Situação especial")
                               : QStringLiteral("Declaração de extinção"));
    if (pf) {
        m_edtNI->setToolTip(QStringLiteral("CPF do declarante pessoa física"));
        m_deNome->setToolTip(QStringLiteral("Nome do declarante pessoa física"));
        m_cbAnoRet->setToolTip(QStringLiteral("Ano em que foram efetuadas as retenções. É possível preencher "
                                              "declarações dos anos-calendário 2012 e 2013 (espólio ou saída "
                                              "definitiva do país)."));
        m_rbSim->setToolTip(
            QStringLiteral("Assinale \"Sim\" quando estiver enquadrado nos casos decorrentes de "
                           "saída definitiva do país ou encerramento de espólio."));
        m_rbNao->setToolTip(
            QStringLiteral("Assinale \"Não\" quando não estiver enquadrado nos casos decorrentes "
                           "de saída definitiva do país ou encerramento de espólio."));
    } else {
        m_edtNI->setToolTip(QStringLiteral("CNPJ do declarante pessoa jurídica"));
        m_deNome->setToolTip(QStringLiteral("Nome empresarial do declarante pessoa jurídica"));
        m_cbAnoRet->setToolTip(QStringLiteral("Ano em que foram efetuadas as retenções. É possível preencher "
                                              "declarações dos anos-calendário 2012 e 2013 (extinção)."));
        m_rbSim->setToolTip(
            QStringLiteral("Selecione \"Sim\" caso a declaração seja de encerramento de atividades."));
        m_rbNao->setToolTip(
            QStringLiteral("Selecione \"Não\" caso a declaração não seja de encerramento de atividades."));
    }
    m_lblNatureza->setVisible(!pf);
    m_cbNatureza->setVisible(!pf);
    m_lblTipoEvento->setVisible(pf);
    m_cbTipoEvento->setVisible(pf);

    m_ajustando = true;
    m_cbAnoRet->clear();
    const int regular = TZorv::AnoCalendarioPrograma().toInt();
    m_cbAnoRet->addItems({QString::number(regular), QString::number(regular + 1)});
    m_cbAnoRet->setCurrentIndex(0);
    m_ajustando = false;
    m_zorv.SetAnoCalendario(m_cbAnoRet->currentText());
    m_edtDataEvento->Limpa();
    m_edtDataEvento->setEnabled(false);
    m_cbTipoEvento->setCurrentIndex(0);
    m_cbTipoEvento->setEnabled(false);
    AplicaIndicadores();
    AtualizaOk();
    m_edtNI->setFocus();
}

void TFoNovaDeclaracao::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (QWidget* dono = parentWidget()) {
        const QRect area = dono->window()->frameGeometry();
        move(area.center().x() - width() / 2, area.center().y() - height() / 2 - 130);
    }
}

void TFoNovaDeclaracao::done(int resultado) {
    m_zorv.GetContribuinte().SetTipo(m_lblNI->text() == QStringLiteral("CPF") ? 1 : 2);
    QDialog::done(resultado);
}

int TFoNovaDeclaracao::Natureza() const {
    return m_cbNatureza->currentIndex() < 0 ? -1 : m_cbNatureza->currentData().toInt();
}

void TFoNovaDeclaracao::AtualizaOk() {
    const bool habilitado =
        TRegrasNovaDeclaracao::OkHabilitado(m_pf, m_edtNI->text(), m_deNome->text(), Natureza());
    m_bbOK->setVisible(habilitado);
    m_bbOKInabilitado->setVisible(!habilitado);
}

void TFoNovaDeclaracao::AplicaIndicadores() {
    const TRegrasNovaDeclaracao::Marcas visiveis =
        TRegrasNovaDeclaracao::IndicadoresVisiveis(m_pf, Natureza());
    for (int i = 0; i < TRegrasNovaDeclaracao::QuantidadeIndicadores; ++i) {
        m_caixas[i]->setVisible(visiveis[i]);
        if (!visiveis[i])
            m_caixas[i]->setChecked(false);
    }
    QCheckBox* plano = Caixa(TRegrasNovaDeclaracao::PlanoSaude);
    const bool planoHabilitado = TRegrasNovaDeclaracao::PlanoSaudeHabilitado(
        m_pf, Caixa(TRegrasNovaDeclaracao::ServicoNotarial)->isChecked());
    plano->setEnabled(planoHabilitado);
    if (!planoHabilitado)
        plano->setChecked(false);
}

void TFoNovaDeclaracao::MudaNatureza() {
    if (m_ajustando)
        return;
    m_regras.MudaNatureza(Natureza());
    AplicaIndicadores();
    AtualizaOk();
}

void TFoNovaDeclaracao::MudaAno() {
    if (m_ajustando || m_cbAnoRet->currentIndex() < 0)
        return;
    if (EhBotaoCancela(focusWidget()))
        return;
    const bool sim = m_regras.MudaAno(m_cbAnoRet->currentText());
    AplicaAno(sim);
    AplicaEstabelecimento(m_regras.VerificaAno());
}

void TFoNovaDeclaracao::AplicaAno(bool sim) {
    m_ajustando = true;
    QFont negrito = m_rbSim->font();
    negrito.setBold(true);
    QFont normal = negrito;
    normal.setBold(false);
    // Both stay enabled: "Não" is the way back to the regular year.
    m_rbSim->setFont(sim ? negrito : normal);
    m_rbNao->setFont(sim ? normal : negrito);
    (sim ? m_rbSim : m_rbNao)->setChecked(true);
    m_ajustando = false;
    MudaSituacao(sim);
}

void TFoNovaDeclaracao::MudaSituacao(bool sim) {
    if (m_ajustando)
        return;
    m_ajustando = true;
    m_cbAnoRet->setCurrentIndex(sim ? 1 : 0);
    m_ajustando = false;
    if (m_zorv.GetAnoCalendario() != m_cbAnoRet->currentText())
        m_regras.MudaAno(m_cbAnoRet->currentText());
    m_edtDataEvento->setEnabled(sim);
    if (!sim)
        m_edtDataEvento->Limpa();
    if (m_pf) {
        m_cbTipoEvento->setEnabled(sim);
        if (sim)
            m_cbTipoEvento->setFocus();
        else
            m_cbTipoEvento->setCurrentIndex(0);
    } else if (sim) {
        m_edtDataEvento->setFocus();
    }
}

void TFoNovaDeclaracao::AplicaEstabelecimento(TRegrasNovaDeclaracao::Estabelecimento e) {
    const bool travado = e == TRegrasNovaDeclaracao::Estabelecimento::Travado;
    if (travado) {
        const TRegrasNovaDeclaracao::Marcas copiadas = m_regras.MarcasDaDeclaracao();
        m_ajustando = true;
        m_cbNatureza->setCurrentIndex(m_cbNatureza->findData(int(m_zorv.GetCodigoNatureza())));
        m_ajustando = false;
        AplicaIndicadores();
        for (auto i : {TRegrasNovaDeclaracao::PlanoSaude, TRegrasNovaDeclaracao::FundoClube,
                       TRegrasNovaDeclaracao::Depositario, TRegrasNovaDeclaracao::Remessa,
                       TRegrasNovaDeclaracao::Ostensivo})
            Caixa(i)->setChecked(Caixa(i)->isVisible() && copiadas[i]);
    }
    if (e == TRegrasNovaDeclaracao::Estabelecimento::Recusado)
        return;
    m_cbNatureza->setEnabled(!travado);
    for (auto i : {TRegrasNovaDeclaracao::FundoClube, TRegrasNovaDeclaracao::Depositario,
                   TRegrasNovaDeclaracao::Ostensivo})
        Caixa(i)->setEnabled(!travado);
    AplicaIndicadores();
    AtualizaOk();
}

bool TFoNovaDeclaracao::SaiNi() {
    if (m_verificandoNi)
        return true;
    m_verificandoNi = true;
    TRegrasNovaDeclaracao::Estabelecimento e;
    const bool aceito = m_regras.SaiNi(m_edtNI->text(), e);
    m_verificandoNi = false;
    if (!aceito) {
        m_edtNI->setFocus(Qt::OtherFocusReason);
        m_edtNI->selectAll();
        return false;
    }
    // The masked number is longer than the digits typed.
    m_edtNI->setMaxLength(18);
    m_edtNI->setText(m_zorv.GetContribuinte().GetNiFormatado());
    AplicaEstabelecimento(e);
    return true;
}

bool TFoNovaDeclaracao::SaidaSemVerificacao(const QFocusEvent* evento) const {
    // Only the user's own moves are checked: the focus the window itself
    // gives back after a refusal must not start another check.
    switch (evento->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        break;
    default:
        return true;
    }
    QWidget* para = QApplication::focusWidget();
    return para == m_bbCancel || (para && para->window() != this) || !isVisible();
}

bool TFoNovaDeclaracao::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn && objeto == m_edtNI) {
        QString digitos = m_edtNI->text();
        digitos.remove(QRegularExpression(QStringLiteral("\\D")));
        if (m_zorv.GetContribuinte().ValidaNumero() == 0 && !m_zorv.GetContribuinte().GetNi().isEmpty())
            m_edtNI->setText(m_zorv.GetContribuinte().GetNi());
        else
            m_edtNI->setText(digitos);
        m_edtNI->setMaxLength(m_pf ? 11 : 14);
        QMetaObject::invokeMethod(m_edtNI, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (evento->type() == QEvent::FocusOut) {
        const auto* foco = static_cast<QFocusEvent*>(evento);
        if (!SaidaSemVerificacao(foco)) {
            if (objeto == m_edtNI) {
                QMetaObject::invokeMethod(
                    this, [this] { SaiNi(); }, Qt::QueuedConnection);
            } else if (objeto == m_deNome && m_deNome->text().trimmed().isEmpty()) {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        TErro(m_pf ? 252 : 249).Exibe();
                        m_deNome->setFocus(Qt::OtherFocusReason);
                    },
                    Qt::QueuedConnection);
            } else if (objeto == m_cbNatureza && !m_pf && Natureza() < 0) {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        TErro::ExibeMensagem(kInformeNatureza, TErro::Erro, TErro::BotaoOk, 0);
                        m_cbNatureza->setFocus(Qt::OtherFocusReason);
                    },
                    Qt::QueuedConnection);
            }
        }
    } else if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (enter && objeto == m_cbNatureza && !m_pf && Natureza() < 0) {
            TErro::ExibeMensagem(kInformeNatureza, TErro::Erro, TErro::BotaoOk, 0);
            return true;
        }
        if (enter && (objeto == m_cbAnoRet || objeto == m_rbNao || objeto == m_rbSim ||
                      objeto == m_cbTipoEvento || objeto == m_edtDataEvento)) {
            if (objeto == m_edtDataEvento)
                m_edtDataEvento->interpretText();
            focusNextPrevChild(!(tecla->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFoNovaDeclaracao::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        if (m_bbOK->isVisible() && m_zorv.GetContribuinte().ValidaNumero() == 0)
            Ok();
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TFoNovaDeclaracao::Ok() {
    if (focusWidget() == m_edtNI) {
        if (!SaiNi())
            return;
        m_deNome->setFocus(Qt::OtherFocusReason);
    }
    TRegrasNovaDeclaracao::Escolhas e;
    e.ni = m_edtNI->text().remove(QRegularExpression(QStringLiteral("\\D")));
    e.nome = m_deNome->text();
    e.ano = m_cbAnoRet->currentText();
    e.sim = m_rbSim->isChecked();
    e.tipoEvento = m_cbTipoEvento->currentIndex();
    e.dataEvento = m_edtDataEvento->Texto();
    e.natureza = Natureza();
    for (int i = 0; i < TRegrasNovaDeclaracao::QuantidadeIndicadores; ++i)
        e.marcas[i] = m_caixas[i]->isVisible() && m_caixas[i]->isChecked();
    TRegrasNovaDeclaracao::Campo foco = TRegrasNovaDeclaracao::Campo::Nenhum;
    if (m_regras.Confirma(e, foco)) {
        accept();
        return;
    }
    switch (foco) {
    case TRegrasNovaDeclaracao::Campo::Ni:
        m_edtNI->setFocus(Qt::OtherFocusReason);
        break;
    case TRegrasNovaDeclaracao::Campo::Nome:
        m_deNome->setFocus(Qt::OtherFocusReason);
        break;
    case TRegrasNovaDeclaracao::Campo::Natureza:
        m_cbNatureza->setFocus(Qt::OtherFocusReason);
        break;
    case TRegrasNovaDeclaracao::Campo::Nenhum:
        break;
    }
}

bool ExibeNovaDeclaracao(TZorv& zorv, TColecaoZorv& colecao) {
    if (g_novaDeclaracao)
        return false;
    QWidget* principal = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("zorv::TZorv2013"))
            principal = w;
    TFoNovaDeclaracao janela(zorv, colecao, principal);
    if (!janela.EscolheTipo())
        return false;
    return janela.exec() == QDialog::Accepted;
}

} // namespace zorv
