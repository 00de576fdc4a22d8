/*
 * Edits one item at a time: beneficiary, process, lawyer, illness mark and a grid of months. The
 * widgets are bound to one working item, m_rra, which navigation refills in place through
 * m_regras, while m_copia keeps its last loaded or stored identification for undo. Inicializa
 * creates both items and binds the widgets, so it must run before the buttons are used. Salva is
 * the gate: navigating, adding and searching stop when it refuses, and leaving the beneficiary
 * panel or the grid calls it too. After a load the modified flags are cleared, then AtualizaTela
 * repaints and takes the new copy.
 */
#include "editor/ui/TfrmRra.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "editor/IArvoreSecoes.h"
#include "editor/ui/TFrDeclaracao.h"
#include "editor/ui/TfrmPesquisarRra.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TZorv.h"
#include "model/rra/TRraTipoFactory.h"
#include "model/rra/TwkzRra.h"
#include "platform/hooks/UiHooks.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TBotaoFerramenta.h"
#include "widgets/TFocoDoMenu.h"
#include "widgets/TDmGeral.h"
#include "widgets/TSaidaFoco.h"
#include "widgets/TZorvCustomEdit.h"
#include "widgets/TZorvCustomGrid.h"
#include "widgets/TZorvDateEdit.h"
#include "widgets/TZorvEdit.h"
#include "widgets/TZorvEditNi.h"
#include "widgets/TZorvGridRra.h"
#include "ui_TfrmRra.h"

namespace zorv {

namespace {

// A date field holding this text counts as having no date, the same as a blank one.
const QString kDataVazia = QStringLiteral("30/12/1899");

// Blank, spaces and the empty-date text are equal here, so callers can compare two dates without
// taking "" against "30/12/1899" for a change.
bool semData(const QString& t) {
    return t.trimmed().isEmpty() || t == kDataVazia;
}

// Hands the edit holding the focus over to the item, as leaving it would.
bool confirma(QWidget* foco) {
    // The focus may sit on an inner editor, such as an open grid cell, so the search climbs the
    // parents to the nearest edit or grid and stops at the window.
    for (QWidget* w = foco; w && !w->isWindow(); w = w->parentWidget()) {
        if (auto* edit = qobject_cast<TZorvCustomEdit*>(w))
            return edit->ConfirmaValor();
        if (auto* grade = qobject_cast<TZorvCustomGrid*>(w))
            return grade->ConfirmaValor();
    }
    // A focus on something else, such as a check box, has no text to hand over and must not block
    // storing.
    return true;
}

void pintaSecao(QLabel* l) {
    // A label does not fill its own background by default; without this the Window colour set
    // below would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, paleta::Secao);
    p.setColor(QPalette::WindowText, paleta::Claro);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
}

} // namespace

// The type only chooses the object name here; the item itself gets its type later, in Inicializa.
// Any value but 2 takes the declarant's name.
std::unique_ptr<IFormRra> CriaFormRra(QWidget* parent, quint8 tipo) {
    auto f = std::make_unique<TfrmRra>(parent);
    f->setObjectName(tipo == 2 ? QStringLiteral("frmRraJustica") : QStringLiteral("frmRraDeclarante"));
    return f;
}

TfrmRra::TfrmRra(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::TfrmRra>()) {
    MontaTela();
}

TfrmRra::~TfrmRra() {
    // No focus move of the children's destruction may reach a half-destroyed page.
    TFocoDoMenu::Desliga(this);
    // The grid holds a plain pointer to the item. Members are destroyed before the QWidget base
    // deletes the child widgets, so the grid would otherwise outlive what it points to.
    m_ui->ZorvGridRra1->Rra = nullptr;
}

void TfrmRra::MontaTela() {
    m_ui->setupUi(this);
    paleta::PintaFundo(this, paleta::Fundo);
    m_ui->pnlTitulo->setFont(paleta::FonteBarra());
    {
        QPalette p = m_ui->pnlTitulo->palette();
        p.setColor(QPalette::WindowText, paleta::Barra);
        m_ui->pnlTitulo->setPalette(p);
    }
    for (QLabel* l : {m_ui->lblIdentBenef, m_ui->lblIdentProcesso, m_ui->lblIdentAdvogado})
        pintaSecao(l);
    paleta::PintaFundo(m_ui->pnlBeneficiario, paleta::Fundo);
    paleta::AplicaEstilo(this);

    // Makes a button, appends it to the panel's layout and wires it to a method of the page. The
    // order of the calls below is therefore the order of the buttons on the panel.
    auto botao = [&](QWidget* painel, const char* nome, const char* dica, const char* icone,
                     void (TfrmRra::*acao)()) {
        auto* b = new TBotaoFerramenta(QString::fromLatin1(nome), QString::fromUtf8(dica), painel);
        // Compares the text, not the pointers: the two buttons made with the "undo" icon, the
        // beneficiary's and the lawyer's, are marked as undo buttons.
        b->SetDesfaz(qstrcmp(icone, "undo") == 0);
        b->setIcon(TDmGeral::IconeItem(QString::fromLatin1(icone)));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        painel->layout()->addWidget(b);
        connect(b, &TBotaoFerramenta::acionado, this, acao);
        return b;
    };
    QWidget* nav = m_ui->pnlControleRra;
    m_btnPesquisa =
        botao(nav, "btnPesquisaBeneficiario", "Pesquisar beneficiário", "search", &TfrmRra::Pesquisa);
    m_btnPrimeiro =
        botao(nav, "btnPrimeiroBeneficiarioAtivo", "Primeiro beneficiário", "first", &TfrmRra::Primeiro);
    m_btnAnterior =
        botao(nav, "btnAnteriorBeneficiarioAtivo", "Beneficiário anterior", "prior", &TfrmRra::Anterior);
    m_btnProximo =
        botao(nav, "btnProximoBeneficiarioAtivo", "Próximo beneficiário", "next", &TfrmRra::Proximo);
    m_btnUltimo = botao(nav, "btnUltimoBeneficiarioAtivo", "Último beneficiário", "last", &TfrmRra::Ultimo);
    m_btnInclui = botao(nav, "btnIncluiBeneficiario", "Inclui beneficiário", "add", &TfrmRra::Inclui);
    m_btnDesfaz = botao(nav, "btnDesfazBeneficiario", "Desfaz as últimas alterações do beneficiáro", "undo",
                        &TfrmRra::Desfaz);
    m_btnExclui = botao(nav, "btnExcluiBeneficiario", "Exclui beneficiário", "remove", &TfrmRra::Exclui);
    QWidget* adv = m_ui->pnlControleAdvogado;
    m_btnExcluiAdvogado = botao(adv, "btnExcluiAdvogado", "Exclui o advogado do processo atual", "remove",
                                &TfrmRra::ExcluiAdvogado);
    m_btnDesfazAdvogado =
        botao(adv, "btnDesfazAdvogado", "Desfaz as últimas alterações no campo advogado do processo", "undo",
              &TfrmRra::DesfazAdvogado);

    // The code and its description are fixed.
    for (QWidget* w :
         {static_cast<QWidget*>(m_ui->cmbCodReceita), static_cast<QWidget*>(m_ui->edtDescricaoCodReceita)})
        w->setFocusPolicy(Qt::NoFocus);
    QPalette cinza = m_ui->edtDescricaoCodReceita->palette();
    cinza.setColor(QPalette::Base, paleta::SomenteLeitura);
    m_ui->edtDescricaoCodReceita->setPalette(cinza);
    // The number edits are cast so that the list has a single element type. The event filter gives
    // these fields the backward move on Shift+Enter.
    for (TZorvEdit* e :
         {static_cast<TZorvEdit*>(m_ui->edtCpfBeneficiario), m_ui->edtNomeBeneficiario, m_ui->edtNaturezaRra,
          m_ui->edtNrProcesso, static_cast<TZorvEdit*>(m_ui->edtNIAdvogado), m_ui->edtNomeAdvogado}) {
        e->SetAutoAvanco(true);
        e->installEventFilter(this);
    }
    // One column of number boxes, wide enough for the law firm's masked CNPJ.
    const int largura = std::max(170, TZorvEditNi::LarguraMascara(m_ui->edtNIAdvogado->fontMetrics()));
    for (QWidget* w :
         {static_cast<QWidget*>(m_ui->edtCpfBeneficiario), static_cast<QWidget*>(m_ui->edtNIAdvogado),
          static_cast<QWidget*>(m_ui->cmbCodReceita)})
        w->setFixedWidth(largura);
    // Added after the buttons, so the spare room stays behind them and they keep together at the
    // start of the panel.
    m_ui->layoutControleAdvogado->addStretch();
    // The beneficiary is always a person: a CPF's 11 digits.
    m_ui->edtCpfBeneficiario->SetDigitos(11);
    // One name per number: a number typed shows the name stored for it however
    // its edit is committed (leaving it, a button, a command), so storing the
    // name on screen never renames the person on another page unseen.
    m_ui->edtCpfBeneficiario->AposModificar = [this](TZorvCustomEdit*) { BuscaNome(false); };
    m_ui->edtNIAdvogado->AposModificar = [this](TZorvCustomEdit*) { BuscaNome(true); };
    m_ui->chkMolestia->installEventFilter(this);
    // Keys reach the inner editor, not the date control around it, so the filter has to sit there.
    m_ui->cmbDataMolestia->Editor()->installEventFilter(this);
    // The date starts closed because no item is marked yet; AtualizaMolestia opens and closes it
    // from then on.
    m_ui->cmbDataMolestia->setEnabled(false);
    m_ui->cmbDataMolestia->setFocusPolicy(Qt::NoFocus);
    m_ui->ZorvGridRra1->SetMolestia(false);
    m_ui->ZorvGridRra1->SetMultiLinha(true);
    // Enter past December stores the item and starts the next one, as the
    // beneficiaries' taxable grid does: the keys that follow never go round
    // into January of the item just typed. Months typed before any
    // identification go on to it instead.
    m_ui->ZorvGridRra1->OnPressEnter = [this] {
        if (!m_rra)
            return false;
        if (TRegrasRra::IdentificacaoVazia(*m_rra)) {
            m_ui->edtCpfBeneficiario->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Salva has already shown the reason for a refusal; the item stays on screen as typed and
        // no new one is started.
        if (!Salva())
            return false;
        Inclui();
        return true;
    };

    // The signal is clicked, not toggled: setChecked in AtualizaTela does not emit it, so painting
    // a loaded item never runs MolestiaClicada.
    connect(m_ui->chkMolestia, &QCheckBox::clicked, this, &TfrmRra::MolestiaClicada);
    connect(&TFocoDoMenu::Instancia(), &TFocoDoMenu::Mudou, this, &TfrmRra::FocoMudou);
}

// ---- The declaration frame's calls ------------------------------------------

void TfrmRra::Inicializa(TZorv* zorv, quint8 tipo) {
    m_zorv = zorv;
    m_tipo = tipo;
    // The grid lets go of the old item before the assignment below replaces it.
    m_ui->ZorvGridRra1->Rra = nullptr;
    m_rra = TRraTipoFactory::CriaRra(zorv, tipo);
    m_copia = TRraTipoFactory::CriaRra(zorv, tipo);
    // With no item made for the requested type, the page falls back to type 1. m_tipo follows, so
    // the counter, the title and the search use the type really being edited.
    if (!m_rra) {
        m_rra = TRraTipoFactory::CriaRra(zorv, 1);
        m_copia = TRraTipoFactory::CriaRra(zorv, 1);
        m_tipo = 1;
    }
    // Only a declarant of type 2 gets the illness panel; without a declaration it stays hidden.
    m_declarantePJ = zorv && zorv->GetContribuinte().GetTipo() == 2;
    m_ui->pnlMolestia->setVisible(m_declarantePJ);
    // The edits are given addresses inside *m_rra. Loading, adding and undoing must therefore
    // change this same object; replacing it means binding them again, as is done here.
    m_ui->edtCpfBeneficiario->SetNi(&m_rra->Beneficiario);
    m_ui->edtNomeBeneficiario->AssociaDado(&m_rra->Beneficiario.Nome);
    m_ui->edtNaturezaRra->AssociaDado(&m_rra->Natureza);
    m_ui->edtNrProcesso->AssociaDado(&m_rra->Processo);
    m_ui->edtNIAdvogado->SetNi(&m_rra->Advogado);
    m_ui->edtNomeAdvogado->AssociaDado(&m_rra->Advogado.Nome);
    const QString ano = zorv ? zorv->GetAnoCalendario() : QString();
    // For the year "2023" the date may run from 01/01/1900 to 31/12/2023 and the calendar opens at
    // 01/01/2023. An empty year leaves the range as it was.
    if (!ano.isEmpty()) {
        const int a = ano.toInt();
        m_ui->cmbDataMolestia->SetFaixa(QDate(1900, 1, 1), QDate(a, 12, 31));
        m_ui->cmbDataMolestia->SetDataInicialCalendario(QDate(a, 1, 1));
    }
    m_ui->ZorvGridRra1->Rra = m_rra.get();
    m_ui->ZorvGridRra1->Atualiza();
    AtualizaMolestia();
    LembraNumeros();
}

void TfrmRra::Mostra() {
    // isVisibleTo asks whether the edit would show once the window does, so the answer also holds
    // before the window is on screen.
    if (m_ui->edtCpfBeneficiario->isVisibleTo(window()))
        m_ui->edtCpfBeneficiario->setFocus();
    if (m_tipo == 1) {
        m_ui->lblIdentProcesso->setText(QStringLiteral("  Identificação do processo/requerimento"));
        m_ui->lblNrProcesso->setText(QStringLiteral("Número do processo/requerimento"));
    } else {
        m_ui->lblIdentProcesso->setText(QStringLiteral("  Identificação do processo"));
        m_ui->lblNrProcesso->setText(QStringLiteral("Número do processo"));
    }
    MostraTitulo();
    AtualizaContador();
}

// An empty id keeps the item on screen and only moves the focus. Any other id replaces the working
// item without storing it, so pending changes have to be stored beforehand, as Pesquisa does.
void TfrmRra::Posiciona(const QString& id, const QString& campo) {
    if (!m_rra)
        return;
    if (!id.isEmpty()) {
        // The item is blanked first and then given the id that Busca reads by, so nothing of the
        // previous one is carried along.
        m_rra->Limpa();
        m_rra->SetId(id.toInt());
        {
            BusyGuard espera;
            m_regras.Busca(*m_rra);
        }
        // Filling the fields is not typing: the flags are cleared so that the loaded item does not
        // look modified to the next Salva.
        TRegrasRra::LimpaModificacoes(*m_rra);
        AtualizaTela();
    }
    FocaCampo(campo);
}

void TfrmRra::Recarrega() {
    // An item with id 0 is not stored yet and has nothing to be read again, so what was typed into
    // it stays.
    if (m_rra && m_rra->GetId() != 0) {
        m_regras.Busca(*m_rra);
        TRegrasRra::LimpaModificacoes(*m_rra);
        AtualizaTela();
    }
}

// ---- Storing ------------------------------------------------------------------

bool TfrmRra::Salva() {
    // Focusing a wrong field or showing a message while storing can move the focus and come back
    // here through FocoMudou. The nested call answers true and does nothing, leaving the outcome
    // to the outer one.
    if (!m_rra || m_salvando)
        return true;
    m_salvando = true;
    m_recusaDita = false;
    // Storing leaves the month row typed into: its checks come first.
    m_ui->ZorvGridRra1->VerificaLinhaPendente();
    bool ok = true;
    // The checks and the storing report a refusal by throwing TErro. It is shown once here, so
    // callers need only look at the result.
    try {
        SalvaRra();
    } catch (const TErro& e) {
        e.Exibe();
        ok = false;
    }
    m_salvando = false;
    if (!ok) {
        // The command the user clicked does not run either.
        TSaidaFoco::AvisaRecusa();
        m_recusaDita = true;
        // The flag lasts until the event loop runs again. ValidacaoOk called within the same user
        // action sees it and does not repeat the message; a later attempt is checked afresh.
        QTimer::singleShot(0, this, [this] { m_recusaDita = false; });
    }
    return ok;
}

// Commits the text under the cursor first, then stores the item. False means the page must not be
// left: either the edit refused its text or Salva refused the item.
bool TfrmRra::ValidacaoOk() {
    if (!m_rra)
        return true;
    // The window's own focus: with a box up over it, or no window active at
    // all, the application has none, and what is typed must still be stored.
    if (QWidget* foco = window()->focusWidget(); foco && Dentro(this, foco) && !confirma(foco))
        return false;
    // Refused and said in this very move (the focus left the page): not again.
    if (std::exchange(m_recusaDita, false))
        return false;
    return Salva();
}

void TfrmRra::SalvaRra() {
    // A command may run while the cursor is still in the date, before FocoMudou has copied it, so
    // the text is taken from the control here. Two empty dates written differently count as equal
    // and leave the item untouched.
    if (m_ui->pnlMolestia->isVisible() && m_rra->InMolestia.GetTexto() == QStringLiteral("S")) {
        const QString data = m_ui->cmbDataMolestia->Texto();
        if (data != m_rra->DataLaudo.GetTexto() && !(semData(data) && semData(m_rra->DataLaudo.GetTexto())))
            m_rra->DataLaudo.SetTexto(data);
    }
    // Descarta drops the modified flags and stores nothing, Nada leaves the flags as they are, and
    // Grava goes on to the checks and the storing.
    switch (TRegrasRra::AcaoSalva(*m_rra)) {
    case TAcaoSalvaRra::Descarta:
        TRegrasRra::LimpaModificacoes(*m_rra);
        return;
    case TAcaoSalvaRra::Nada:
        return;
    case TAcaoSalvaRra::Grava:
        break;
    }
    ValidaRra();
    // Read before the flags are cleared below. When only months were changed, no identification
    // field is modified and the search for an equivalent item is skipped.
    const bool chaveMudou = m_rra->Beneficiario.GetModificado() || m_rra->Natureza.GetModificado() ||
                            m_rra->Processo.GetModificado() || m_rra->Advogado.GetModificado();
    // An equivalent item is a warning, not a refusal: after OK the storing goes on.
    if (chaveMudou && m_regras.JaExiste(*m_rra))
        TErro::ExibeMensagem(
            TErro::FormataMensagem(Msg::RegistroEquivalente, m_rra->Beneficiario.GetNiFormatado() +
                                                                 QStringLiteral(" - ") +
                                                                 m_rra->Beneficiario.Nome.GetTexto()),
            TErro::Aviso, TErro::BotaoOk, 0);
    m_regras.IncluiAtualiza(*m_rra);
    // The flags are cleared only once storing has succeeded; if it throws, the item stays modified
    // and can be stored again. From here on undo returns to what was just stored.
    TRegrasRra::LimpaModificacoes(*m_rra);
    LembraNumeros();
    GuardaCopia();
    AtualizaContador();
}

// Stops at the first pending issue of type Erro and skips the other types. With a warning followed
// by two errors, the first error's field gets the focus and only its message is shown.
void TfrmRra::ValidaRra() {
    TErros erros(false);
    m_rra->VerificaPendencias(erros);
    for (std::size_t i = 0; i < erros.Quantidade(); ++i) {
        const TErro& e = erros.GetItem(i);
        if (e.Tipo() != TErro::Erro)
            continue;
        // The focus moves before the throw, so the user is already on the field when Salva shows
        // the message.
        FocaCampo(e.QuemEh());
        throw TErro(e.Codigo(), e.Args());
    }
}

// Valores has no edit of its own and ends at the grid. For DataLaudo the result is the whole date
// control; FocaCampo swaps it for the inner editor.
QWidget* TfrmRra::ControleDoCampo(TRegrasRra::Campo campo) const {
    using C = TRegrasRra::Campo;
    switch (campo) {
    case C::CpfBeneficiario:
        return m_ui->edtCpfBeneficiario;
    case C::NomeBeneficiario:
        return m_ui->edtNomeBeneficiario;
    case C::Natureza:
        return m_ui->edtNaturezaRra;
    case C::Processo:
        return m_ui->edtNrProcesso;
    case C::NiAdvogado:
        return m_ui->edtNIAdvogado;
    case C::NomeAdvogado:
        return m_ui->edtNomeAdvogado;
    case C::DataLaudo:
        return m_ui->cmbDataMolestia;
    case C::Valores:
        break;
    }
    return m_ui->ZorvGridRra1;
}

void TfrmRra::FocaCampo(const QString& campo) {
    // A name that matches no field leaves the focus where it is.
    const std::optional<TRegrasRra::Campo> c = TRegrasRra::CampoDaPendencia(campo);
    if (!c)
        return;
    QWidget* w = ControleDoCampo(*c);
    if (auto* data = qobject_cast<TZorvDateEdit*>(w))
        w = data->Editor();
    // The date is disabled while the illness is unmarked, and its panel may be hidden; in both
    // cases the focus does not move.
    if (w && w->isEnabled() && w->isVisibleTo(this))
        w->setFocus(Qt::OtherFocusReason);
}

// ---- Focus ----------------------------------------------------------------------

bool TfrmRra::Dentro(const QWidget* pai, const QWidget* w) const {
    // isAncestorOf does not count the widget itself, hence the separate comparison. A null widget
    // is inside nothing.
    return w && (w == pai || pai->isAncestorOf(w));
}

bool TfrmRra::eventFilter(QObject* objeto, QEvent* evento) {
    // Enter moves on inside the edits themselves; Shift+Enter goes back.
    if (evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (k->modifiers().testFlag(Qt::ShiftModifier)) {
                // Returning true keeps the key from the edit, which would otherwise also act on
                // the Enter.
                focusNextPrevChild(false);
                return true;
            }
            if (AvancaMolestia(objeto))
                return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Enter goes from the box to the date when that is open, otherwise straight to the grid, and from
// the date to the grid. False for other widgets leaves Enter to them.
bool TfrmRra::AvancaMolestia(QObject* origem) {
    QWidget* data = m_ui->cmbDataMolestia->Editor();
    QWidget* destino = nullptr;
    if (origem == m_ui->chkMolestia)
        destino = data->isEnabled() && m_ui->cmbDataMolestia->focusPolicy() != Qt::NoFocus
                      ? data
                      : static_cast<QWidget*>(m_ui->ZorvGridRra1);
    else if (origem == data)
        destino = m_ui->ZorvGridRra1;
    if (!destino)
        return false;
    destino->setFocus(Qt::TabFocusReason);
    return true;
}

// Works out what the user has just left. The box and the date are copied to the item before Salva
// is called, so storing sees their latest values.
void TfrmRra::FocoMudou(QWidget* antes, QWidget* agora) {
    if (!m_rra || !antes || !Dentro(this, antes))
        return;
    // A message box or another window taking the focus is no exit.
    if (!agora || agora->window() != window())
        return;
    if (antes == m_ui->edtNomeAdvogado)
        AtualizaBotoes();
    if (antes == m_ui->chkMolestia) {
        const QString valor = m_ui->chkMolestia->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        if (m_rra->InMolestia.GetTexto() != valor)
            m_rra->InMolestia.SetTexto(valor);
        AtualizaMolestia();
    }
    // A move between the parts of the date control, such as its editor and its button, is not an
    // exit.
    if (Dentro(m_ui->cmbDataMolestia, antes) && !Dentro(m_ui->cmbDataMolestia, agora)) {
        const QString data = m_ui->cmbDataMolestia->Texto();
        if (!(semData(data) && semData(m_rra->DataLaudo.GetTexto())) && data != m_rra->DataLaudo.GetTexto())
            m_rra->DataLaudo.SetTexto(data);
    }
    // Moving between two fields of the panel stores nothing; going from the panel to the grid, or
    // from the grid elsewhere, does. The exception is going from the grid up to the panel while
    // the identification is still empty.
    const bool saiuDoPainel = Dentro(m_ui->pnlBeneficiario, antes) && !Dentro(m_ui->pnlBeneficiario, agora);
    const bool saiuDoGrid = Dentro(m_ui->ZorvGridRra1, antes) && !Dentro(m_ui->ZorvGridRra1, agora);
    // Months typed first: up to the identification is where the user goes to complete them.
    const bool vaiIdentificar =
        saiuDoGrid && Dentro(m_ui->pnlBeneficiario, agora) && TRegrasRra::IdentificacaoVazia(*m_rra);
    if ((saiuDoPainel || saiuDoGrid) && !vaiIdentificar)
        Salva();
    // The limit follows the kind of number: 60 characters for type 1, 150 otherwise.
    if (agora == m_ui->edtNomeAdvogado)
        m_ui->edtNomeAdvogado->setMaxLength(m_rra->Advogado.GetTipo() == 1 ? 60 : 150);
}

// Slot 0 is the beneficiary, slot 1 the lawyer. Remembering the numbers marks their names as
// settled, so BuscaNome does not replace the name of an item just loaded or stored.
void TfrmRra::LembraNumeros() {
    m_niNomeado[0] = m_rra->Beneficiario.GetNi();
    m_niNomeado[1] = m_rra->Advogado.GetNi();
}

void TfrmRra::BuscaNome(bool advogado) {
    TContribuinte& c = advogado ? m_rra->Advogado : m_rra->Beneficiario;
    const QString ni = c.GetNi();
    QString& nomeado = m_niNomeado[advogado ? 1 : 0];
    // No search is made for an empty number, nor for the remembered one while its name is filled
    // in. If that name has been blanked, the same number is looked up again.
    if (ni.isEmpty() || (ni == nomeado && !c.Nome.GetTexto().trimmed().isEmpty()))
        return;
    nomeado = ni;
    if (advogado)
        m_ui->edtNomeAdvogado->setMaxLength(c.GetTipo() == 1 ? 60 : 150);
    try {
        const QString nome = m_regras.NomeBeneficiario(c.GetNiBase(), c.GetTipo() == 1 ? 1 : 2);
        // When no name is found, the one typed by the user stays.
        if (!nome.isEmpty())
            c.Nome.SetTexto(nome);
    } catch (const TErro& e) {
        e.Exibe();
    }
    if (advogado)
        AtualizaBotoes();
}

// ---- Screen -----------------------------------------------------------------------

void TfrmRra::AtualizaTela() {
    const bool molestia = m_rra->InMolestia.GetTexto() == QStringLiteral("S");
    m_ui->chkMolestia->setChecked(molestia);
    // Without the illness mark a date has no place: one left in the item is erased too, not just
    // hidden.
    if (!molestia) {
        if (!semData(m_rra->DataLaudo.GetTexto()))
            m_rra->DataLaudo.SetTexto(QString());
        m_ui->cmbDataMolestia->Limpa();
    } else if (semData(m_rra->DataLaudo.GetTexto())) {
        m_ui->cmbDataMolestia->Limpa();
    } else {
        m_ui->cmbDataMolestia->SetTexto(m_rra->DataLaudo.GetTexto());
    }
    AtualizaMolestia();
    // A month row still being typed belongs to the item shown before; it is dropped so that it
    // cannot land in this one.
    m_ui->ZorvGridRra1->DescartaLinhaPendente();
    m_ui->ZorvGridRra1->Atualiza();
    AtualizaContador();
    MostraTitulo();
    GuardaCopia();
    LembraNumeros();
}

void TfrmRra::AtualizaMolestia() {
    // An item marked "S" shows its illness column also for a person declarant
    // (an imported one), who has neither the box nor the date.
    const bool molestia = m_rra && m_rra->InMolestia.GetTexto() == QStringLiteral("S");
    TZorvDateEdit* data = m_ui->cmbDataMolestia;
    data->setEnabled(molestia);
    // The focus policy changes along with the enabled state because AvancaMolestia looks at both
    // when choosing where Enter goes.
    data->setFocusPolicy(molestia ? Qt::StrongFocus : Qt::NoFocus);
    QPalette p = data->Editor()->palette();
    p.setColor(QPalette::Base, molestia ? palette().color(QPalette::Base) : paleta::SomenteLeitura);
    data->Editor()->setPalette(p);
    if (!molestia)
        data->Limpa();
    m_ui->ZorvGridRra1->SetMolestia(molestia);
    m_ui->ZorvGridRra1->viewport()->update();
}

// Takes the mark at the click, without waiting for the focus to leave the box, so that the date
// and the grid's column react at once. Unmarking also erases the date.
void TfrmRra::MolestiaClicada(bool marcada) {
    const QString valor = marcada ? QStringLiteral("S") : QStringLiteral("N");
    if (m_rra->InMolestia.GetTexto() != valor)
        m_rra->InMolestia.SetTexto(valor);
    if (!marcada && !semData(m_rra->DataLaudo.GetTexto()))
        m_rra->DataLaudo.SetTexto(QString());
    AtualizaMolestia();
}

void TfrmRra::MostraTitulo() {
    if (!m_arvore)
        return;
    QString descricao;
    m_arvore->SelecionaNo(CodigoSecao(m_tipo == 2 ? Secao::RraJustica : Secao::RraDeclarante), descricao);
    // The tree gives the title for the section; with no description the one already shown stays.
    if (!descricao.isEmpty())
        m_ui->pnlTitulo->setText(descricao);
}

void TfrmRra::AtualizaContador() {
    if (!m_rra)
        return;
    const int armazenados = m_regras.Total(m_tipo);
    int posicao = 0;
    // The position is looked up only when the item has an id and something is stored; a new item
    // goes to Conta with position 0.
    if (armazenados > 0 && m_rra->GetId() != 0) {
        BusyGuard espera;
        posicao = m_regras.Posicao(*m_rra);
    }
    const TRegrasRra::Contador c = TRegrasRra::Conta(armazenados, posicao, m_rra->GetId());
    m_total = c.total;
    m_posicao = c.posicao;
    m_ui->lblContadorBeneficiario->setText(c.texto);
    AtualizaBotoes();
}

// Uses the total and position kept by AtualizaContador, so a change of lawyer can refresh the
// buttons without counting again. The previous state goes in and the new one replaces it. The add
// and undo buttons are not touched here.
void TfrmRra::AtualizaBotoes() {
    m_estado =
        TRegrasRra::Botoes(m_total, m_posicao, m_rra->GetId(), !m_rra->Advogado.GetNi().isEmpty(), m_estado);
    m_btnExclui->setEnabled(m_estado.excluir);
    m_btnPesquisa->setEnabled(m_estado.pesquisar);
    m_btnPrimeiro->setEnabled(m_estado.primeiro);
    m_btnAnterior->setEnabled(m_estado.anterior);
    m_btnProximo->setEnabled(m_estado.proximo);
    m_btnUltimo->setEnabled(m_estado.ultimo);
    m_btnExcluiAdvogado->setEnabled(m_estado.excluiAdvogado);
    m_btnDesfazAdvogado->setEnabled(m_estado.desfazAdvogado);
}

// Keeps what Desfaz and DesfazAdvogado restore. The months are not copied, so undo does not bring
// them back. An item without a positive id leaves the copy blank.
void TfrmRra::GuardaCopia() {
    TwkzRra& c = *m_copia;
    c.Limpa();
    if (m_rra->GetId() <= 0)
        return;
    c.SetId(m_rra->GetId());
    c.Beneficiario.AtribuiNi(m_rra->Beneficiario.GetNiFormatado());
    c.Beneficiario.Nome.SetTexto(m_rra->Beneficiario.Nome.GetTexto());
    c.Natureza.SetTexto(m_rra->Natureza.GetTexto());
    c.Processo.Opcional = m_rra->Processo.Opcional;
    c.Processo.SetTexto(m_rra->Processo.GetTexto());
    // A lawyer without a number is left out; a blank number in the copy is how both undo methods
    // know there was no lawyer.
    if (!m_rra->Advogado.GetNi().isEmpty()) {
        c.Advogado.AtribuiNi(m_rra->Advogado.GetNiFormatado());
        c.Advogado.Nome.SetTexto(m_rra->Advogado.Nome.GetTexto());
    }
    c.InMolestia.SetTexto(m_rra->InMolestia.GetTexto());
    c.DataLaudo.SetTexto(m_rra->DataLaudo.GetTexto());
}

// ---- Buttons ----------------------------------------------------------------------

void TfrmRra::Navega(Movimento movimento) {
    // Stores the item on screen, then moves to another. If storing is refused, the page stays
    // where it is.
    if (movimento == Movimento::Ultimo)
        m_ui->edtCpfBeneficiario->setFocus();
    if (!Salva())
        return;
    {
        BusyGuard espera;
        switch (movimento) {
        case Movimento::Primeiro:
            m_regras.Primeiro(*m_rra);
            break;
        case Movimento::Anterior:
            // A new item comes after the stored ones: with five stored, going back from it shows
            // the fifth.
            if (m_rra->GetId() == 0)
                m_regras.Ultimo(*m_rra);
            else
                m_regras.Anterior(*m_rra);
            break;
        case Movimento::Proximo:
            m_regras.Proximo(*m_rra);
            break;
        case Movimento::Ultimo:
            m_regras.Ultimo(*m_rra);
            break;
        }
    }
    TRegrasRra::LimpaModificacoes(*m_rra);
    AtualizaTela();
    m_ui->edtCpfBeneficiario->setFocus();
}

void TfrmRra::Primeiro() {
    Navega(Movimento::Primeiro);
}

void TfrmRra::Anterior() {
    Navega(Movimento::Anterior);
}

void TfrmRra::Proximo() {
    Navega(Movimento::Proximo);
}

void TfrmRra::Ultimo() {
    Navega(Movimento::Ultimo);
}

void TfrmRra::Inclui() {
    if (!Salva())
        return;
    // The working item is blanked in place and nothing is created in storage yet; that happens
    // when the new item is stored by a later Salva.
    m_rra->Limpa();
    TRegrasRra::LimpaModificacoes(*m_rra);
    m_ui->edtCpfBeneficiario->setFocus();
    AtualizaTela();
}

void TfrmRra::Desfaz() {
    // Undoing a new item means dropping it. It is blanked with its flags cleared before Navega,
    // whose Salva would otherwise try to store what the user is giving up, and the last stored
    // item is shown.
    if (m_rra->GetId() == 0) {
        m_rra->Limpa();
        TRegrasRra::LimpaModificacoes(*m_rra);
        Navega(Movimento::Ultimo);
    } else if (TRegrasRra::IdentificacaoModificada(*m_rra)) {
        const TwkzRra& c = *m_copia;
        m_rra->Beneficiario.AtribuiNi(c.Beneficiario.GetNiFormatado());
        m_rra->Beneficiario.Nome.SetTexto(c.Beneficiario.Nome.GetTexto());
        m_rra->Natureza.SetTexto(c.Natureza.GetTexto());
        m_rra->Processo.SetTexto(c.Processo.GetTexto());
        // A lawyer in the copy comes back with number and name. If the copy has none, the one
        // typed since is cleared, and an already empty lawyer is left alone.
        if (!c.Advogado.GetNi().isEmpty()) {
            m_rra->Advogado.AtribuiNi(c.Advogado.GetNiFormatado());
            m_rra->Advogado.Nome.SetTexto(c.Advogado.Nome.GetTexto());
        } else if (!m_rra->Advogado.GetNi().isEmpty() || !m_rra->Advogado.Nome.GetTexto().isEmpty()) {
            m_rra->Advogado.LimpaDados();
        }
        m_rra->InMolestia.SetTexto(c.InMolestia.GetTexto());
        m_rra->DataLaudo.SetTexto(c.DataLaudo.GetTexto());
        AtualizaTela();
    }
    m_ui->edtCpfBeneficiario->setFocus();
}

void TfrmRra::Exclui() {
    // An item not yet stored has nothing to delete; Desfaz is the way to drop it.
    if (m_rra->GetId() <= 0)
        return;
    const QString msg =
        TErro::FormataMensagem(Msg::ConfirmaExclusaoBeneficiarioCodigo,
                               m_rra->Beneficiario.GetNiFormatado() + QStringLiteral(";1889"));
    if (TErro::ExibeMensagem(msg, TErro::Confirmacao, TErro::BotaoSim | TErro::BotaoNao, 0) !=
        RespostaCaixa::Sim)
        return;
    m_regras.Exclui(*m_rra);
    // The deleted data is wiped from the working item before the last stored one is read into it,
    // and the flags are cleared again after that read.
    m_rra->Limpa();
    TRegrasRra::LimpaModificacoes(*m_rra);
    {
        BusyGuard espera;
        m_regras.Ultimo(*m_rra);
    }
    TRegrasRra::LimpaModificacoes(*m_rra);
    AtualizaTela();
}

void TfrmRra::Pesquisa() {
    if (!Salva())
        return;
    // The callback may run after this page is gone; the guarded pointer turns null then and the
    // choice is ignored.
    QPointer<TfrmRra> eu(this);
    auto posiciona = [eu](const QString& id, const QString& campo, Obj objeto) {
        if (!eu)
            return;
        // The chosen result may concern another object, so the declaration frame found among the
        // parents does the positioning. Without such a frame this page positions itself and the
        // object is not used.
        for (QWidget* w = eu->parentWidget(); w; w = w->parentWidget())
            if (auto* frame = qobject_cast<TFrDeclaracao*>(w)) {
                frame->PosicionaRra(id, campo, objeto);
                return;
            }
        eu->Posiciona(id, campo);
    };
    TfrmPesquisarRra::Exibe(m_tipo == 2, posiciona);
}

void TfrmRra::ExcluiAdvogado() {
    if (m_rra->Advogado.GetNi().isEmpty())
        return;
    const QString msg = TErro::FormataMensagem(Msg::ConfirmaExclusaoAdvogadoEscritorioAdvocacia,
                                               m_rra->Advogado.GetNiFormatado() + QStringLiteral(" - ") +
                                                   m_rra->Advogado.Nome.GetTexto());
    if (TErro::ExibeMensagem(msg, TErro::Confirmacao, TErro::BotaoSim | TErro::BotaoNao, 0) !=
        RespostaCaixa::Sim)
        return;
    // The lawyer leaves only the working item here; storage changes at the next Salva.
    m_rra->Advogado.LimpaDados();
    // Set after the clearing so that the removal counts as a change: SalvaRra reads this flag to
    // decide whether to look for an equivalent item.
    m_rra->Advogado.SetModificado(true);
    AtualizaBotoes();
}

void TfrmRra::DesfazAdvogado() {
    if (!m_rra->Advogado.GetModificado() && !m_rra->Advogado.Nome.GetModificado())
        return;
    const TwkzRra& c = *m_copia;
    // Goes back to the lawyer in the copy. If it holds none, the one typed since is cleared, and
    // the other fields of the item keep their changes.
    if (!c.Advogado.GetNi().isEmpty()) {
        m_rra->Advogado.AtribuiNi(c.Advogado.GetNiFormatado());
        m_rra->Advogado.Nome.SetTexto(c.Advogado.Nome.GetTexto());
    } else if (!m_rra->Advogado.GetNi().isEmpty()) {
        m_rra->Advogado.LimpaDados();
    }
    AtualizaBotoes();
}

} // namespace zorv
