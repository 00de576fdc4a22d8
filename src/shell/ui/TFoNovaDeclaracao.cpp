/*
 * Collects the data of a new declaration and hands it to TRegrasNovaDeclaracao, which decides
 * whether it is accepted. EscolheTipo must succeed before exec, since it calls Prepara to lay the
 * window out for a person or a company. After that, signals and the event filter keep year,
 * special situation, nature and indicators in step, while the number is checked when the user
 * leaves its field. m_ajustando silences handlers during changes made by the code itself, and
 * m_verificandoNi keeps number checks from nesting. The dialog and its rules share one TZorv,
 * which the constructor clears at once, so even a cancelled dialog leaves it reset.
 */
#include "shell/ui/TFoNovaDeclaracao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QAbstractItemView>

#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TZorv.h"
#include "widgets/JanelaAberta.h"
#include "ui_TFoNovaDeclaracao.h"
#include "widgets/PaletaEditor.h"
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

// The codes of the natures, in the order the form lists them.
constexpr int kCodigosNatureza[] = {0, 1, 2, 3, 4, 8};

// Ties an indicator to the object name of its check box in the form. Liga looks the box up by that
// name, and the boxes are later used without a null test, so each indicator needs an entry here
// and each name must match the form.
struct CaixaIndicador {
    TRegrasNovaDeclaracao::Indicador indicador;
    const char* nome;
};
// Top to bottom, as the window shows them.
constexpr CaixaIndicador kCaixas[] = {
    {TRegrasNovaDeclaracao::ServicoNotarial, "chkServicoNotarial"},
    {TRegrasNovaDeclaracao::PlanoSaude, "chkPlanoSaude"},
    {TRegrasNovaDeclaracao::FundoClube, "chkFC"},
    {TRegrasNovaDeclaracao::Depositario, "chkDepositario"},
    {TRegrasNovaDeclaracao::Remessa, "chkRemessa"},
    {TRegrasNovaDeclaracao::Ostensivo, "chkOstensivo"},
    {TRegrasNovaDeclaracao::Copa, "chkCopa"},
};

// The palette is read back after PintaFundo, so setting the text colour keeps the background it
// has just applied.
void pinta(QWidget* w, const QColor& fundo) {
    paleta::PintaFundo(w, fundo);
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, paleta::Texto);
    w->setPalette(p);
}

} // namespace

// ---- Event date ---------------------------------------------------------------------------

TDataEvento::TDataEvento(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(kFormatoData);
    setDateRange(kSemData, QDate(2013, 12, 31));
    // Qt shows the special text when the value equals the minimum, here kSemData. It is a space
    // because an empty string would switch the feature off and 31/12/2012 would appear.
    setSpecialValueText(QStringLiteral(" "));
    // The completed text is taken as typed, not thrown away.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    Limpa();
}

// Turns the marker date back into "no date": 31/12/2012 gives an empty string, while 5 March 2013
// gives "05/03/2013".
QString TDataEvento::Texto() const {
    return date() == kSemData ? QString() : date().toString(kFormatoData);
}

void TDataEvento::Limpa() {
    setDate(kSemData);
}

// Text that CompletaData would still change counts as unfinished, which makes Qt call fixup when
// the editing ends. CompletaData must leave its own result unchanged, or the completed text would
// never be accepted.
QValidator::State TDataEvento::validate(QString& input, int& pos) const {
    if (TRegrasNovaDeclaracao::CompletaData(input) != input)
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

// Puts the completed text in place of the typed one; when there is nothing to complete, Qt's own
// correction applies.
void TDataEvento::fixup(QString& input) const {
    const QString completa = TRegrasNovaDeclaracao::CompletaData(input);
    if (completa != input)
        input = completa;
    else
        QDateEdit::fixup(input);
}

// ---- The dialog ---------------------------------------------------------------------------

TFoNovaDeclaracao::TFoNovaDeclaracao(TZorv& zorv, TColecaoZorv& colecao, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TFoNovaDeclaracao>()), m_zorv(zorv),
      m_regras(zorv, colecao) {
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The object is cleared before Liga and before the name field is bound, so the window starts
    // from an empty declaration.
    m_zorv.Limpa();
    m_zorv.SetZorvDk(QString());
    m_ui->setupUi(this);
    Liga();
    // Binds the edit to the declarant's Nome inside m_zorv. The destructor undoes this while the
    // widgets still exist, because that field belongs to an object that outlives the window.
    m_ui->DeNome->AssociaDado(&m_zorv.GetContribuinte().Nome);
    m_zorv.GetContribuinte().Nome.Opcional = false;
}

TFoNovaDeclaracao::~TFoNovaDeclaracao() {
    m_ui->DeNome->AssociaDado(nullptr);
}

void TFoNovaDeclaracao::Liga() {
    pinta(this, paleta::Fundo);
    pinta(m_ui->pnlBotoes, paleta::Fundo);
    pinta(m_ui->pnlCampos, paleta::Painel);
    pinta(m_ui->pnlIndicadores, paleta::Painel);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(12);
    setFont(fonte);
    m_ui->grpSituacaoEspecial->setStyleSheet(
        QStringLiteral("QGroupBox { color: %1; }").arg(paleta::Secao.name()));
    // Stores the nature's code with the item, since position and code differ: the sixth item,
    // index 5, carries code 8. The form may list at most as many items as kCodigosNatureza has
    // entries.
    for (int i = 0; i < m_ui->cbbCbTipoDeclarante->count(); ++i)
        m_ui->cbbCbTipoDeclarante->setItemData(i, kCodigosNatureza[i]);
    // No nature is preselected, so Natureza gives -1 until the user picks one. The signal is not
    // connected yet, so MudaNatureza does not run.
    m_ui->cbbCbTipoDeclarante->setCurrentIndex(-1);
    m_ui->cbbCbTipoDeclarante->view()->setTextElideMode(Qt::ElideNone);
    for (const CaixaIndicador& c : kCaixas)
        m_caixas[c.indicador] = findChild<QCheckBox*>(QString::fromLatin1(c.nome));
    // The design's width whatever the nature: the long natures and indicators
    // wrap or elide instead of widening the window past the main form.
    setFixedWidth(kLarguraJanela);

    // These widgets pass their focus and key events through eventFilter first, where leaving a
    // field is checked and Enter is turned into a move.
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_ui->edtNI, m_ui->DeNome, m_ui->CbAnoRet, m_ui->rbRbNaoEncerramento, m_ui->rbRbSimEncerramento,
             m_ui->cbbCbTipoEvento, m_ui->edtDataEvento, m_ui->cbbCbTipoDeclarante})
        w->installEventFilter(this);
    // A CPF or CNPJ is typed as digits; a letter never reaches it.
    m_ui->edtNI->SetTipoDeDado(TTipoDeDado::ApenasNumeros);
    m_ui->edtNI->OnPressEnter = [this](TZorvCustomEdit*) {
        if (!m_ui->edtNI->text().isEmpty())
            focusNextChild();
    };
    // Enter in the name skips to the first control that matters for the declarant: the notarial
    // box for a person, the nature for a company.
    m_ui->DeNome->OnPressEnter = [this](TZorvCustomEdit*) {
        QWidget* alvo = m_pf ? static_cast<QWidget*>(Caixa(TRegrasNovaDeclaracao::ServicoNotarial))
                             : m_ui->cbbCbTipoDeclarante;
        alvo->setFocus(Qt::TabFocusReason);
    };
    connect(m_ui->bbOK, &QPushButton::clicked, this, &TFoNovaDeclaracao::Ok);
    connect(m_ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->edtNI, &QLineEdit::textChanged, this, &TFoNovaDeclaracao::AtualizaOk);
    connect(m_ui->DeNome, &QLineEdit::textChanged, this, &TFoNovaDeclaracao::AtualizaOk);
    connect(m_ui->cbbCbTipoDeclarante, &QComboBox::currentIndexChanged, this,
            &TFoNovaDeclaracao::MudaNatureza);
    connect(m_ui->CbAnoRet, &QComboBox::currentIndexChanged, this, &TFoNovaDeclaracao::MudaAno);
    // Switching between the two buttons toggles both; only the one that became checked reports the
    // new situation.
    connect(m_ui->rbRbNaoEncerramento, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            MudaSituacao(false);
    });
    connect(m_ui->rbRbSimEncerramento, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            MudaSituacao(true);
    });
    connect(Caixa(TRegrasNovaDeclaracao::ServicoNotarial), &QCheckBox::toggled, this,
            &TFoNovaDeclaracao::AplicaIndicadores);
    // Keeps the declaration's event date equal to the field; the blank date is stored as an empty
    // string.
    connect(m_ui->edtDataEvento, &QDateEdit::dateChanged, this,
            [this] { m_zorv.SetDataEvento(m_ui->edtDataEvento->Texto()); });
    // Works the OK state out again whenever the focus lands on a widget of this window, including
    // after a message box has closed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora && agora->window() == this)
            AtualizaOk();
    });
}

// Asks for the type of declarant before this window is shown. On a cancel Prepara has not run, so
// the caller must not go on to exec.
bool TFoNovaDeclaracao::EscolheTipo() {
    // Owned by the main window: this dialog is not on the screen yet.
    TfrmTipoDeclarante tipo(parentWidget() ? parentWidget() : this);
    if (tipo.exec() != QDialog::Accepted)
        return false;
    Prepara(tipo.PF());
    return true;
}

// Sets up labels, limits and hints for the type, then puts year, event and indicators in their
// starting state. The type chosen here also reaches the rules and, through the label's text, done.
void TFoNovaDeclaracao::Prepara(bool pf) {
    m_pf = pf;
    m_regras.SetPessoaFisica(pf);
    m_ui->lblNI->setText(pf ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
    m_ui->lblNome->setText(pf ? QStringLiteral("Nome") : QStringLiteral("Nome empresarial"));
    // A CPF has 11 digits and a CNPJ has 14. SaiNi raises this limit for the masked form, and
    // eventFilter brings it back.
    m_ui->edtNI->setMaxLength(pf ? 11 : 14);
    m_ui->edtNI->setText(QString());
    m_ui->DeNome->setMaxLength(pf ? 60 : 150);
    m_ui->grpSituacaoEspecial->setTitle(pf ? QStringLiteral("Situação especial")
                                           : QStringLiteral("Declaração de extinção"));
    if (pf) {
        m_ui->edtNI->setToolTip(QStringLiteral("CPF do declarante pessoa física"));
        m_ui->DeNome->setToolTip(QStringLiteral("Nome do declarante pessoa física"));
        m_ui->CbAnoRet->setToolTip(
            QStringLiteral("Ano em que foram efetuadas as retenções. É possível preencher "
                           "declarações dos anos-calendário 2012 e 2013 (espólio ou saída "
                           "definitiva do país)."));
        m_ui->rbRbSimEncerramento->setToolTip(
            QStringLiteral("Assinale \"Sim\" quando estiver enquadrado nos casos decorrentes de "
                           "saída definitiva do país ou encerramento de espólio."));
        m_ui->rbRbNaoEncerramento->setToolTip(
            QStringLiteral("Assinale \"Não\" quando não estiver enquadrado nos casos decorrentes "
                           "de saída definitiva do país ou encerramento de espólio."));
    } else {
        m_ui->edtNI->setToolTip(QStringLiteral("CNPJ do declarante pessoa jurídica"));
        m_ui->DeNome->setToolTip(QStringLiteral("Nome empresarial do declarante pessoa jurídica"));
        m_ui->CbAnoRet->setToolTip(
            QStringLiteral("Ano em que foram efetuadas as retenções. É possível preencher "
                           "declarações dos anos-calendário 2012 e 2013 (extinção)."));
        m_ui->rbRbSimEncerramento->setToolTip(
            QStringLiteral("Selecione \"Sim\" caso a declaração seja de encerramento de atividades."));
        m_ui->rbRbNaoEncerramento->setToolTip(
            QStringLiteral("Selecione \"Não\" caso a declaração não seja de encerramento de atividades."));
    }
    m_ui->lblNatureza->setVisible(!pf);
    m_ui->cbbCbTipoDeclarante->setVisible(!pf);
    m_ui->lblTipoEvento->setVisible(pf);
    m_ui->cbbCbTipoEvento->setVisible(pf);

    // Filling the combo selects an item by itself and would run MudaAno halfway through the setup,
    // so the handler is silenced and the year is written to m_zorv directly below.
    m_ajustando = true;
    m_ui->CbAnoRet->clear();
    // The order matters to MudaSituacao: index 0 is the regular year and index 1 the year after
    // it. A program year of 2012 gives "2012" and "2013".
    const int regular = TZorv::AnoCalendarioPrograma().toInt();
    m_ui->CbAnoRet->addItems({QString::number(regular), QString::number(regular + 1)});
    m_ui->CbAnoRet->setCurrentIndex(0);
    m_ajustando = false;
    m_zorv.SetAnoCalendario(m_ui->CbAnoRet->currentText());
    m_ui->edtDataEvento->Limpa();
    m_ui->edtDataEvento->setEnabled(false);
    m_ui->cbbCbTipoEvento->setCurrentIndex(0);
    m_ui->cbbCbTipoEvento->setEnabled(false);
    AplicaIndicadores();
    AtualizaOk();
    m_ui->edtNI->setFocus();
}

void TFoNovaDeclaracao::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (QWidget* dono = parentWidget()) {
        const QRect area = dono->window()->frameGeometry();
        // Centres the window on its owner and lifts it by 130 pixels. With the owner's centre at
        // (800, 500) and a window of 727 by 400, the corner goes to x = 800 - 363 = 437 and y =
        // 500 - 200 - 130 = 170.
        move(area.center().x() - width() / 2, area.center().y() - height() / 2 - 130);
    }
}

// Accepting and rejecting both end here, so the declarant's type is stored either way: 1 when the
// label reads CPF, otherwise 2.
void TFoNovaDeclaracao::done(int resultado) {
    m_zorv.GetContribuinte().SetTipo(m_ui->lblNI->text() == QStringLiteral("CPF") ? 1 : 2);
    QDialog::done(resultado);
}

// Gives the stored code, not the position in the list; -1 stands for no choice.
int TFoNovaDeclaracao::Natureza() const {
    return m_ui->cbbCbTipoDeclarante->currentIndex() < 0 ? -1
                                                         : m_ui->cbbCbTipoDeclarante->currentData().toInt();
}

// Two buttons share the role of OK and exactly one of them is left showing. keyPressEvent reads
// the visibility of bbOK as its test for whether confirming is allowed.
void TFoNovaDeclaracao::AtualizaOk() {
    const bool habilitado =
        TRegrasNovaDeclaracao::OkHabilitado(m_pf, m_ui->edtNI->text(), m_ui->DeNome->text(), Natureza());
    m_ui->bbOK->setVisible(habilitado);
    m_ui->bbOKInabilitado->setVisible(!habilitado);
}

// Shows the indicators that apply and clears the hidden ones, so a tick cannot outlive a change of
// nature. Clearing the notarial box calls this method again through its signal; the nested pass
// finds that box already clear and ends.
void TFoNovaDeclaracao::AplicaIndicadores() {
    const TRegrasNovaDeclaracao::Marcas visiveis =
        TRegrasNovaDeclaracao::IndicadoresVisiveis(m_pf, Natureza());
    for (int i = 0; i < TRegrasNovaDeclaracao::QuantidadeIndicadores; ++i) {
        m_caixas[i]->setVisible(visiveis[i]);
        if (!visiveis[i])
            m_caixas[i]->setChecked(false);
    }
    // Decided after the loop, because the loop may just have cleared the notarial box on which
    // this one depends.
    QCheckBox* plano = Caixa(TRegrasNovaDeclaracao::PlanoSaude);
    const bool planoHabilitado = TRegrasNovaDeclaracao::PlanoSaudeHabilitado(
        m_pf, Caixa(TRegrasNovaDeclaracao::ServicoNotarial)->isChecked());
    plano->setEnabled(planoHabilitado);
    if (!planoHabilitado)
        plano->setChecked(false);
}

// The rules learn the new nature first; the visible indicators and the OK state are then worked
// out from it.
void TFoNovaDeclaracao::MudaNatureza() {
    if (m_ajustando)
        return;
    m_regras.MudaNatureza(Natureza());
    AplicaIndicadores();
    AtualizaOk();
}

void TFoNovaDeclaracao::MudaAno() {
    if (m_ajustando || m_ui->CbAnoRet->currentIndex() < 0)
        return;
    // With the focus on the cancel button the user is leaving, so the change of year is not
    // processed.
    if (EhBotaoCancela(focusWidget()))
        return;
    // The rules take the new year and answer whether it means a special situation. The window is
    // brought in line before VerificaAno runs, and its result then decides what is locked.
    const bool sim = m_regras.MudaAno(m_ui->CbAnoRet->currentText());
    AplicaAno(sim);
    AplicaEstabelecimento(m_regras.VerificaAno());
}

// Selects and emphasises the button that fits the year. The signals are silenced and MudaSituacao
// is called once by hand, which also covers the case where the button was already checked and
// would send no signal.
void TFoNovaDeclaracao::AplicaAno(bool sim) {
    m_ajustando = true;
    QFont negrito = m_ui->rbRbSimEncerramento->font();
    negrito.setBold(true);
    QFont normal = negrito;
    normal.setBold(false);
    // Both stay enabled: "Não" is the way back to the regular year.
    m_ui->rbRbSimEncerramento->setFont(sim ? negrito : normal);
    m_ui->rbRbNaoEncerramento->setFont(sim ? normal : negrito);
    (sim ? m_ui->rbRbSimEncerramento : m_ui->rbRbNaoEncerramento)->setChecked(true);
    m_ajustando = false;
    MudaSituacao(sim);
}

void TFoNovaDeclaracao::MudaSituacao(bool sim) {
    if (m_ajustando)
        return;
    m_ajustando = true;
    // "Sim" belongs to the second year and "Não" to the regular one. Moving the combo under the
    // flag keeps MudaAno from calling back into this method.
    m_ui->CbAnoRet->setCurrentIndex(sim ? 1 : 0);
    m_ajustando = false;
    // After a click on a button the rules have not heard of the new year yet; when the call came
    // through MudaAno and the year already matches, they are not told twice.
    if (m_zorv.GetAnoCalendario() != m_ui->CbAnoRet->currentText())
        m_regras.MudaAno(m_ui->CbAnoRet->currentText());
    // An event date belongs to "Sim" alone. Clearing it for "Não" also empties the date in m_zorv,
    // through dateChanged.
    m_ui->edtDataEvento->setEnabled(sim);
    if (!sim)
        m_ui->edtDataEvento->Limpa();
    // A person gives the kind of event first, so the focus goes there; a company has no such field
    // and goes straight to the date.
    if (m_pf) {
        m_ui->cbbCbTipoEvento->setEnabled(sim);
        if (sim)
            m_ui->cbbCbTipoEvento->setFocus();
        else
            m_ui->cbbCbTipoEvento->setCurrentIndex(0);
    } else if (sim) {
        m_ui->edtDataEvento->setFocus();
    }
}

// Applies the outcome of a number or year check. When locked, nature and indicators are copied
// from the declaration and the nature can no longer be changed; a refusal leaves the controls as
// they were.
void TFoNovaDeclaracao::AplicaEstabelecimento(TRegrasNovaDeclaracao::Estabelecimento e) {
    const bool travado = e == TRegrasNovaDeclaracao::Estabelecimento::Travado;
    if (travado) {
        // The marks are copied before the window changes, and the flag keeps the new selection
        // from reaching the rules as if the user had made it.
        const TRegrasNovaDeclaracao::Marcas copiadas = m_regras.MarcasDaDeclaracao();
        m_ajustando = true;
        m_ui->cbbCbTipoDeclarante->setCurrentIndex(
            m_ui->cbbCbTipoDeclarante->findData(int(m_zorv.GetCodigoNatureza())));
        m_ajustando = false;
        // The boxes for the copied nature must be showing before they are ticked, since the loop
        // below skips the hidden ones.
        AplicaIndicadores();
        for (auto i : {TRegrasNovaDeclaracao::PlanoSaude, TRegrasNovaDeclaracao::FundoClube,
                       TRegrasNovaDeclaracao::Depositario, TRegrasNovaDeclaracao::Remessa,
                       TRegrasNovaDeclaracao::Ostensivo})
            Caixa(i)->setChecked(Caixa(i)->isVisible() && copiadas[i]);
    }
    if (e == TRegrasNovaDeclaracao::Estabelecimento::Recusado)
        return;
    m_ui->cbbCbTipoDeclarante->setEnabled(!travado);
    // Just these three are locked along with the nature; the health plan box is governed by
    // AplicaIndicadores, which runs next.
    for (auto i : {TRegrasNovaDeclaracao::FundoClube, TRegrasNovaDeclaracao::Depositario,
                   TRegrasNovaDeclaracao::Ostensivo})
        Caixa(i)->setEnabled(!travado);
    AplicaIndicadores();
    AtualizaOk();
}

// Checks the number and, if it is accepted, shows it masked and applies the outcome. Returns false
// when the user has to correct it. A call that arrives during a running check returns true at
// once, without checking.
bool TFoNovaDeclaracao::SaiNi() {
    if (m_verificandoNi)
        return true;
    m_verificandoNi = true;
    TRegrasNovaDeclaracao::Estabelecimento e;
    const bool aceito = m_regras.SaiNi(m_ui->edtNI->text(), e);
    m_verificandoNi = false;
    if (!aceito) {
        // This focus reason is one that SaidaSemVerificacao ignores, so the field being left does
        // not start a check of its own.
        m_ui->edtNI->setFocus(Qt::OtherFocusReason);
        m_ui->edtNI->selectAll();
        return false;
    }
    // The masked number is longer than the digits typed.
    m_ui->edtNI->setMaxLength(18);
    // The limit has to be raised before this, because QLineEdit cuts longer text: the 14 digits of
    // a CNPJ plus 4 separators make 18 characters, the 11 of a CPF plus 3 make 14.
    m_ui->edtNI->setText(m_zorv.GetContribuinte().GetNiFormatado());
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
    // Qt has already moved the focus when this event arrives, so this is the widget being entered.
    // Going to the cancel button or to another window, or hiding this one, needs no check.
    QWidget* para = QApplication::focusWidget();
    return para == m_ui->bbCancel || (para && para->window() != this) || !isVisible();
}

// Handles three things for the watched widgets: the number is unmasked on entry, fields are
// checked on exit, and Enter acts as a move. Events not consumed here go on to the widget itself.
bool TFoNovaDeclaracao::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn && objeto == m_ui->edtNI) {
        QString digitos = m_ui->edtNI->text();
        digitos.remove(QRegularExpression(QStringLiteral("\\D")));
        // A valid number in the declaration replaces the text; otherwise the digits already typed
        // are kept, so "123.4" becomes "1234".
        if (m_zorv.GetContribuinte().ValidaNumero() == Msg::SemErro &&
            !m_zorv.GetContribuinte().GetNi().isEmpty())
            m_ui->edtNI->setText(m_zorv.GetContribuinte().GetNi());
        else
            m_ui->edtNI->setText(digitos);
        // Lowered after the mask is gone, the reverse of the order in SaiNi; doing it earlier
        // would cut digits off the masked text.
        m_ui->edtNI->setMaxLength(m_pf ? 11 : 14);
        // Queued so that it runs after a mouse click has placed the cursor, which would otherwise
        // undo the selection.
        QMetaObject::invokeMethod(m_ui->edtNI, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (evento->type() == QEvent::FocusOut) {
        const auto* foco = static_cast<QFocusEvent*>(evento);
        if (!SaidaSemVerificacao(foco)) {
            if (objeto == m_ui->edtNI) {
                // The checks on exit are queued because they can open a message or move the focus,
                // and the current focus change has to finish first.
                QMetaObject::invokeMethod(
                    this, [this] { SaiNi(); }, Qt::QueuedConnection);
            } else if (objeto == m_ui->DeNome && m_ui->DeNome->text().trimmed().isEmpty()) {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        TErro(m_pf ? Msg::NomeInvalidoAusente : Msg::NomeEmpresarialInvalidoAusente).Exibe();
                        m_ui->DeNome->setFocus(Qt::OtherFocusReason);
                    },
                    Qt::QueuedConnection);
            } else if (objeto == m_ui->cbbCbTipoDeclarante && !m_pf && Natureza() < 0) {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        TErro::ExibeMensagem(kInformeNatureza, TErro::Erro, TErro::BotaoOk, 0);
                        m_ui->cbbCbTipoDeclarante->setFocus(Qt::OtherFocusReason);
                    },
                    Qt::QueuedConnection);
            }
        }
    } else if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // Without a nature, Enter shows the message and is consumed, so the focus stays on the
        // combo.
        if (enter && objeto == m_ui->cbbCbTipoDeclarante && !m_pf && Natureza() < 0) {
            TErro::ExibeMensagem(kInformeNatureza, TErro::Erro, TErro::BotaoOk, 0);
            return true;
        }
        if (enter && (objeto == m_ui->CbAnoRet || objeto == m_ui->rbRbNaoEncerramento ||
                      objeto == m_ui->rbRbSimEncerramento || objeto == m_ui->cbbCbTipoEvento ||
                      objeto == m_ui->edtDataEvento)) {
            // Takes in the typed date before the focus moves, so a partial entry is completed
            // first.
            if (objeto == m_ui->edtDataEvento)
                m_ui->edtDataEvento->interpretText();
            // Enter goes forward and Shift+Enter goes back, like Tab and Shift+Tab. Returning true
            // keeps the key from reaching keyPressEvent, which would try to confirm the dialog.
            focusNextPrevChild(!(tecla->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFoNovaDeclaracao::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // Enter confirms if OK is showing and the number held by the declaration is valid. The key
        // is accepted in either case, so QDialog does not press a default button.
        if (m_ui->bbOK->isVisible() && m_zorv.GetContribuinte().ValidaNumero() == Msg::SemErro)
            Ok();
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TFoNovaDeclaracao::Ok() {
    // With the focus still in the number field no exit check has run, so it is done here. The
    // focus then moves with a reason that does not queue a second one.
    if (focusWidget() == m_ui->edtNI) {
        if (!SaiNi())
            return;
        m_ui->DeNome->setFocus(Qt::OtherFocusReason);
    }
    TRegrasNovaDeclaracao::Escolhas e;
    // The field may hold the masked number, while the rules are given digits alone.
    e.ni = m_ui->edtNI->text().remove(QRegularExpression(QStringLiteral("\\D")));
    e.nome = m_ui->DeNome->text();
    e.ano = m_ui->CbAnoRet->currentText();
    e.sim = m_ui->rbRbSimEncerramento->isChecked();
    e.tipoEvento = m_ui->cbbCbTipoEvento->currentIndex();
    e.dataEvento = m_ui->edtDataEvento->Texto();
    e.natureza = Natureza();
    for (int i = 0; i < TRegrasNovaDeclaracao::QuantidadeIndicadores; ++i)
        e.marcas[i] = m_caixas[i]->isVisible() && m_caixas[i]->isChecked();
    TRegrasNovaDeclaracao::Campo foco = TRegrasNovaDeclaracao::Campo::Nenhum;
    // Confirma reports through foco which field to correct. On failure the window stays open, and
    // Nenhum leaves the focus where it is.
    if (m_regras.Confirma(e, foco)) {
        accept();
        return;
    }
    switch (foco) {
    case TRegrasNovaDeclaracao::Campo::Ni:
        m_ui->edtNI->setFocus(Qt::OtherFocusReason);
        break;
    case TRegrasNovaDeclaracao::Campo::Nome:
        m_ui->DeNome->setFocus(Qt::OtherFocusReason);
        break;
    case TRegrasNovaDeclaracao::Campo::Natureza:
        m_ui->cbbCbTipoDeclarante->setFocus(Qt::OtherFocusReason);
        break;
    case TRegrasNovaDeclaracao::Campo::Nenhum:
        break;
    }
}

// Runs the whole dialog and returns true if it was accepted. A dialog already open, or a cancelled
// type question, gives false.
bool ExibeNovaDeclaracao(TZorv& zorv, TColecaoZorv& colecao) {
    if (JanelaAberta<TFoNovaDeclaracao>())
        return false;
    QWidget* principal = nullptr;
    // The main window is found by class name, so its header is not needed here. If there is none
    // the dialog has no owner, and showEvent leaves its position to Qt.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("zorv::TZorv2013"))
            principal = w;
    TFoNovaDeclaracao janela(zorv, colecao, principal);
    if (!janela.EscolheTipo())
        return false;
    return janela.exec() == QDialog::Accepted;
}

} // namespace zorv
