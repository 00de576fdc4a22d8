/*
 * Runs the form page on which one declaration is edited in place. Most edits are bound straight to
 * fields of the TZorv object, while the event date, the radio buttons, the event type and the
 * responsible person's CPF reach it through handlers. The declaration, and the collection if there
 * is one, must be set before Inicializa, which returns at once without a declaration. After that,
 * focus-exit callbacks commit and check each field, and a false answer keeps the user on it.
 * FrameExit recomputes the year indicators and stores through SalvaAlteracoes; Finaliza unbinds
 * the edits and hides the page.
 */
#include "editor/ui/TFrInformacoesZorv.h"

#include <exception>
#include <tuple>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "widgets/PaletaEditor.h"
#include "editor/Secao.h"
#include "editor/ui/TFrDeclaracao.h"
#include "widgets/TSaidaFoco.h"
#include "widgets/TZorvDateEdit.h"
#include "widgets/TZorvLookupCombo.h"
#include "model/Util.h"
#include "model/TErro.h"
#include "model/TNatureza.h"
#include "model/TZorv.h"
#include "model/CabecalhoDeclaracao.h"
#include "platform/hooks/UiHooks.h"
#include "widgets/TErroEdit.h"
#include "widgets/TZorvEdit.h"
#include "ui_TFrInformacoesZorv.h"

namespace zorv {

namespace {

// Doubles as the stored form of "no date": EscreveDataEvento writes this text to the declaration
// instead of an empty string.
const QString kDataVazia = QString::fromLatin1(TZorvDateEdit::DataVazia);

// Columns of the responsible-person list: the masked CPF, the name and the
// 9-digit base the list is keyed on (not shown).
constexpr int kColunaCpf = 0;
// Must match the position of nrPf in the rows that AssociaResponsavel builds, where the order is
// CPF, name, key.
constexpr int kColunaChave = 2;

// Three spellings count as no date: blank text, the date editor's empty text and the fixed
// 30.12.1899. Only the first test trims; the other two need an exact match.
bool dataVazia(const QString& texto) {
    return texto.trimmed().isEmpty() || texto == kDataVazia || texto == QStringLiteral("30.12.1899");
}

// Changes the Base colour and leaves the other roles alone. Going back takes the application's
// colour for this kind of widget, not whatever colour the widget had before.
void pintaSomenteLeitura(QWidget* w, bool cinza) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base,
               cinza ? paleta::SomenteLeitura : QApplication::palette(w).color(QPalette::Base));
    w->setPalette(p);
}

} // namespace

TFrInformacoesZorv::TFrInformacoesZorv(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TFrInformacoesZorv>()) {
    // The page stays hidden after this until Inicializa has a declaration to show.
    MontaTela();
    setVisible(false);
}

TFrInformacoesZorv::~TFrInformacoesZorv() {
    // The children outlive this body: while they are destroyed, none of their
    // signals or exit rules may reach the half-destroyed page.
    for (QObject* filho : findChildren<QObject*>()) {
        // Also cuts the lambda connections, because they were made with this page as their context
        // object.
        filho->disconnect(this);
        // The exit callbacks use m_ui, and members are destroyed before the QWidget base deletes
        // the children. A rule still active at that point would reach a form that is already gone.
        if (auto* saida = dynamic_cast<TSaidaFoco*>(filho))
            saida->SetAtivo(false);
    }
}

void TFrInformacoesZorv::MontaTela() {
    paleta::PintaFundo(this, paleta::Fundo);
    m_ui->setupUi(this);
    // What each edit takes and whether a full one moves on by itself. How
    // much of it can be typed is the length of the header row's field it
    // holds: a box wider than the value, as those of the masked CPF and of the
    // phone parts that leave room for "999.999.999-99", "(61)" and
    // "99999-9999", stops typing at it; any other box holds that length.
    const std::tuple<TZorvEdit*, TTipoDeDado, bool> edits[] = {
        {m_ui->DeCpfCnpj, TTipoDeDado::ApenasNumeros, false},
        {m_ui->DeNome, TTipoDeDado::AlfaNumerico, true},
        {m_ui->DeRespNoCnpj, TTipoDeDado::ApenasNumeros, true},
        {m_ui->DeNrRecibo, TTipoDeDado::ApenasNumeros, true},
        {m_ui->DeNomeResp, TTipoDeDado::AlfaNumerico, true},
        {m_ui->DeDDD, TTipoDeDado::ApenasNumeros, true},
        {m_ui->DeTelefone, TTipoDeDado::ApenasNumeros, true},
        {m_ui->DeRamal, TTipoDeDado::ApenasNumeros, true},
        {m_ui->DeFax, TTipoDeDado::ApenasNumeros, true},
        {m_ui->DeEmail, TTipoDeDado::AlfaNumerico, false},
    };
    // A length of zero or less means the header row gives none for that control, so its limits
    // stay as the form set them. For example, a box of 14 holding a field of 11 keeps its 14 and
    // gets a typing limit of 11, while a box of 10 holding a field of 10 gets setMaxLength(10).
    for (const auto& [e, tipo, avanco] : edits) {
        e->SetTipoDeDado(tipo);
        e->SetAutoAvanco(avanco);
        if (const int tamanho = cabecalho::TamanhoDoControle(e->objectName()); tamanho > 0) {
            if (e->maxLength() > tamanho)
                e->SetLimite(tamanho);
            else
                e->setMaxLength(tamanho);
        }
    }
    // Sized for the longer of the two masks, the 18 characters of a CNPJ, so one width serves both
    // kinds of declarant.
    m_ui->DeCpfCnpj->setMinimumWidth(
        m_ui->DeCpfCnpj->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-00")) + 16);
    for (QFrame* linha : {m_ui->pnlServicoNotarial, m_ui->pnlPlanoSaude, m_ui->pnlFC, m_ui->pnlDepositario,
                          m_ui->pnlRemessa, m_ui->pnlSocioOstensivo, m_ui->pnlCopa, m_ui->pnlEspecial})
        paleta::PintaFundo(linha, paleta::Painel);
    m_ui->EdDataEvento->setMaximumWidth(
        m_ui->EdDataEvento->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);

    // Two headings for rows of three cells: the third is the key, which AssociaResponsavel hides
    // once the rows are in.
    m_ui->DblcResponsavel->SetColunas({QStringLiteral("CPF"), QStringLiteral("Nome")}, {14, 44});
    m_ui->DblcResponsavel->SetColunaTexto(kColunaCpf);
    m_ui->DblcResponsavel->SetColunaChave(kColunaChave);
    // The edit shows the masked CPF: 11 digits and their separators.
    m_ui->DblcResponsavel->SetMaxLength(14);
    m_ui->DblcResponsavel->SetLimiteFiltrado(11);
    // Wide enough for it before any person is stored (an empty list sizes a combo to nothing).
    m_ui->DblcResponsavel->setMinimumContentsLength(14);
    m_ui->DblcResponsavel->SetFiltroTeclas([](QChar c) { return c.isDigit(); });

    paleta::AplicaEstilo(this);
    // Measured after the style is applied, so the width follows the font the edit has by then.
    m_ui->DeEmail->setMinimumWidth(m_ui->DeEmail->fontMetrics().horizontalAdvance(
        QStringLiteral("responsavel.contabil@escritorio.com.br")));
    InstalaSaidas();

    // A change of choice toggles both buttons, one off and one on. Acting just on the one that
    // became checked runs the handler once per change.
    connect(m_ui->RbSimRetificadora, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            RbRetificadoraClick();
    });
    connect(m_ui->RbNaoRetificadora, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            RbRetificadoraClick();
    });
    // textEdited fires for typing but not for setText, so names written by the code do not come
    // back through this handler.
    connect(m_ui->DeNome, &QLineEdit::textEdited, this, &TFrInformacoesZorv::DeNomeChange);
    connect(m_ui->DblcResponsavel, &TZorvLookupCombo::textoEditado, this,
            &TFrInformacoesZorv::DblcResponsavelChange);
    connect(m_ui->DblcResponsavel, &TZorvLookupCombo::escolhido, this,
            &TFrInformacoesZorv::DblcResponsavelCloseUp);
    // An index of -1 means nothing is selected and must not be stored as a type. Inicializa's own
    // setCurrentIndex passes here too when it changes the index.
    connect(m_ui->CbTipoEvento, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        if (m_zorv && i >= 0)
            m_zorv->TipoEvento = qint16(i);
    });
    connect(m_ui->EdDataEvento->Editor(), &QLineEdit::textEdited, this, [this] { EdDataEventoKeyUp(); });
    connect(m_ui->EdDataEvento, &TZorvDateEdit::alterada, this, &TFrInformacoesZorv::EdDataEventoChange);
    connect(m_ui->EdDataEvento, &TZorvDateEdit::calendarioFechado, this,
            &TFrInformacoesZorv::EdDataEventoChange);
    connect(m_ui->DeEmail, &QLineEdit::returnPressed, this, [this] { m_ui->DeNome->setFocus(); });
}

// Two mechanisms share the work: the event filter sees keys and focus coming in, and the
// TSaidaFoco rules decide whether focus may go out. A rule receives the destination widget and
// returns false to refuse the move.
void TFrInformacoesZorv::InstalaSaidas() {
    // Entering a field: the event date remembers the stored date; the
    // responsible person's data come after the CPF.
    for (QObject* o : std::initializer_list<QObject*>{
             m_ui->DblcResponsavel, m_ui->DblcResponsavel->lineEdit(), m_ui->DeNomeResp, m_ui->DeDDD,
             m_ui->DeTelefone, m_ui->DeRamal, m_ui->DeFax, m_ui->DeEmail, m_ui->EdDataEvento->Editor(),
             m_ui->RbSimRetificadora, m_ui->RbNaoRetificadora, m_ui->CbTipoEvento})
        o->installEventFilter(this);

    // ConfirmaValor comes first so that DeNomeExit reads the committed name from the declaration;
    // if it refuses, DeNomeExit does not run.
    TSaidaFoco::Instala(m_ui->DeNome,
                        [this](QWidget*) { return m_ui->DeNome->ConfirmaValor() && DeNomeExit(); });
    TSaidaFoco::Instala(m_ui->DblcResponsavel, [this](QWidget* destino) {
        if (!DblcResponsavelExit())
            return false;
        // Runs only after the CPF is accepted, because leaving the group stores the declaration
        // and rebuilds the list.
        SaidaDoGrupo(destino);
        return true;
    });
    TSaidaFoco::Instala(m_ui->DeNomeResp, [this](QWidget* destino) {
        if (!m_ui->DeNomeResp->ConfirmaValor() || !DeNomeRespExit(destino))
            return false;
        SaidaDoGrupo(destino);
        return true;
    });
    // The edit is captured by value: the loop variable is gone by the time the rule runs.
    for (TZorvEdit* e : {m_ui->DeDDD, m_ui->DeTelefone, m_ui->DeRamal, m_ui->DeFax, m_ui->DeEmail})
        TSaidaFoco::Instala(e, [this, e](QWidget* destino) {
            if (!e->ConfirmaValor())
                return false;
            SaidaDoGrupo(destino);
            return true;
        });
    TSaidaFoco::Instala(m_ui->EdDataEvento, [this](QWidget*) { return EdDataEventoExit(); });
}

// ---- Set-up ---------------------------------------------------------------------

void TFrInformacoesZorv::Inicializa(TFrDeclaracao* declaracao) {
    if (!m_zorv)
        return;
    // Must precede AssociaResponsavel below, which fills the combo from this list.
    RecarregaLista();
    const bool cpf = TRegrasInformacoesZorv::DeclaranteCpf(*m_zorv);
    m_ui->LbCpfCnpj->setText(cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
    m_ui->LbNome->setText(cpf ? QStringLiteral("Nome") : QStringLiteral("Nome empresarial"));
    // Overrides the length set in MontaTela: a person's name takes up to 60 characters, a
    // company's up to 150. It is set before AssociaDeclarante puts the name in the edit.
    m_ui->DeNome->setMaxLength(cpf ? 60 : 150);
    m_ui->LbNatureza->setVisible(!cpf);
    m_ui->edtNatureza->setVisible(!cpf);
    const bool especial = m_zorv->GetSituacaoEspecial() != 0;
    m_ui->PnEvento->setVisible(especial);
    m_ui->CbTipoEvento->setVisible(cpf);
    m_ui->LbTipoEvento->setVisible(cpf);
    MostraIndicadores();
    AjustaLayoutResponsavel();
    setVisible(true);
    m_declaracao = declaracao;
    AssociaDeclarante();
    AssociaResponsavel();
    // An unknown code gives a null pointer, shown as a blank description.
    const TNatureza* natureza = m_zorv->GetNaturezas().BuscaPorCodigo(m_zorv->GetCodigoNatureza());
    m_ui->edtNatureza->setText(natureza ? natureza->GetDescricao() : QString());

    // Held false while the widgets are filled, so that checking the rectifying button here does
    // not raise the notice meant for a user's own click. It matters when the page is set up again
    // for another declaration.
    m_inicializado = false;
    bool ok = false;
    // The calendar year bounds the event date: "2023" allows 01/01/2023 to 31/12/2023. If the text
    // is not a number, two null dates are passed instead.
    const int ano = m_zorv->GetAnoCalendario().toInt(&ok);
    if (ok) {
        m_ui->EdDataEvento->SetFaixa(QDate(ano, 1, 1), QDate(ano, 12, 31));
        m_ui->EdDataEvento->SetDataInicialCalendario(QDate(ano, 1, 1));
    } else {
        m_ui->EdDataEvento->SetFaixa(QDate(), QDate());
    }
    m_ui->EdDataEvento->Limpa();
    const QString data = m_zorv->GetDataEvento();
    if (!dataVazia(data)) {
        // The text goes into the editor first because the range test works on what the editor
        // holds.
        m_ui->EdDataEvento->SetTexto(data);
        // A stored date outside the calendar year is no event date of this declaration.
        if (m_ui->EdDataEvento->DentroDaFaixa())
            EscreveDataEvento(m_ui->EdDataEvento->Texto());
        else
            m_ui->EdDataEvento->Limpa();
    }
    // Keeps the index within the three choices: a stored 7 shows as 2 and a stored -1 as 0. When
    // this changes the combo's index, the connected handler writes the new value back to
    // TipoEvento.
    m_ui->CbTipoEvento->setCurrentIndex(qBound(0, int(m_zorv->TipoEvento), 2));
    m_ui->DblcResponsavel->setEditText(m_zorv->GetResponsavel().GetNiFormatado());
    m_ui->DblcResponsavel->Posiciona(m_ui->DblcResponsavel->currentText());
    if (m_zorv->GetTipo() == QStringLiteral("R")) {
        m_ui->RbSimRetificadora->setChecked(true);
        // Called directly because toggled stays silent when the button was already checked, as can
        // happen when one rectifying declaration follows another. The branch below calls its
        // handler directly for the same reason.
        AtualizaRecibo(true);
    } else {
        m_ui->RbNaoRetificadora->setChecked(true);
        RbRetificadoraClick();
    }
    m_inicializado = true;
    if (m_declaracao) {
        m_declaracao->MostraFundos(m_zorv->GetAdministradoraFundos() != 0);
        m_declaracao->MostraJusticaTrabalho(m_zorv->GetDepositarioJudicial() != 0);
    }
}

// Works in two passes: all eight rows get their visibility and text, then the applicable ones are
// moved to the top. Which rows apply depends on the kind of declarant and its nature code.
void TFrInformacoesZorv::MostraIndicadores() {
    using I = TRegrasInformacoesZorv::Indicador;
    const QList<I> linhas = TRegrasInformacoesZorv::Linhas(TRegrasInformacoesZorv::DeclaranteCpf(*m_zorv),
                                                           m_zorv->GetCodigoNatureza());
    // The cast is unchecked, so the form has to give PnIndicadores a vertical box layout.
    auto* layout = static_cast<QVBoxLayout*>(m_ui->PnIndicadores->layout());
    for (I i : {I::ServicoNotarial, I::PlanoSaude, I::FC, I::Depositario, I::Remessa, I::SocioOstensivo,
                I::Copa, I::Especial}) {
        const LinhaIndicador linha = Linha(i);
        linha.painel->setVisible(linhas.contains(i));
        linha.valor->setText(TRegrasInformacoesZorv::TextoSimNao(TRegrasInformacoesZorv::Valor(*m_zorv, i)));
    }
    // Shown rows top to bottom in the order of the table.
    for (int k = 0; k < linhas.size(); ++k) {
        QFrame* pnl = Linha(linhas.at(k)).painel;
        // Rows already placed sit at 0 to k-1, so taking out a later one does not shift them. With
        // FC and Copa applicable, FC goes to 0 and Copa to 1, and the hidden rows end up below.
        layout->removeWidget(pnl);
        layout->insertWidget(k, pnl);
    }
}

// Especial breaks out of the switch to the final return, which would also serve a value outside
// the listed cases, so a row is returned whatever comes in. A new indicator needs its own case
// here and an entry in the loop of MostraIndicadores.
TFrInformacoesZorv::LinhaIndicador
TFrInformacoesZorv::Linha(TRegrasInformacoesZorv::Indicador indicador) const {
    using I = TRegrasInformacoesZorv::Indicador;
    switch (indicador) {
    case I::ServicoNotarial:
        return {m_ui->pnlServicoNotarial, m_ui->lblServicoNotarial};
    case I::PlanoSaude:
        return {m_ui->pnlPlanoSaude, m_ui->lblPlanoSaude};
    case I::FC:
        return {m_ui->pnlFC, m_ui->lblFC};
    case I::Depositario:
        return {m_ui->pnlDepositario, m_ui->lblDepositario};
    case I::Remessa:
        return {m_ui->pnlRemessa, m_ui->lblRemessa};
    case I::SocioOstensivo:
        return {m_ui->pnlSocioOstensivo, m_ui->lblSocioOstensivo};
    case I::Copa:
        return {m_ui->pnlCopa, m_ui->lblCopa};
    case I::Especial:
        break;
    }
    return {m_ui->pnlEspecial, m_ui->lblEspecial};
}

void TFrInformacoesZorv::AjustaLayoutResponsavel() {
    const bool cpf = TRegrasInformacoesZorv::DeclaranteCpf(*m_zorv);
    m_ui->GbRespCnpj->setVisible(!cpf);
    if (cpf) {
        // Chains a person's order pair by pair: event type, event date, rectifying button, receipt
        // number.
        setTabOrder(m_ui->CbTipoEvento, m_ui->EdDataEvento);
        setTabOrder(m_ui->EdDataEvento, m_ui->RbSimRetificadora);
        setTabOrder(m_ui->RbSimRetificadora, m_ui->DeNrRecibo);
    }
}

void TFrInformacoesZorv::AssociaDeclarante() {
    // The edits are given addresses inside the declaration, so it must stay alive until Finaliza
    // unbinds them. This edit takes the whole declarant, the others a single field.
    m_ui->DeCpfCnpj->AssociaDado(&m_zorv->GetContribuinte());
    m_ui->DeNome->AssociaDado(&m_zorv->GetContribuinte().Nome);
    m_ui->DeRespNoCnpj->AssociaDado(&m_zorv->GetRespCnpj());
    m_ui->DeNrRecibo->AssociaDado(&m_zorv->GetNrRecibo());
}

// Refills the combo from m_responsaveis and binds the person's fields again. It runs at set-up,
// after a choice in the list and on leaving the group, so callers that changed the catalogue call
// RecarregaLista first.
void TFrInformacoesZorv::AssociaResponsavel() {
    QList<QStringList> linhas;
    for (const auto& l : m_responsaveis.Linhas())
        linhas.append({l.Cpf(), l.nome, l.nrPf});
    m_ui->DblcResponsavel->SetLinhas(linhas);
    m_ui->DblcResponsavel->Lista()->setColumnHidden(kColunaChave, true);
    // With nobody recorded there is nothing to drop down, so the button goes away.
    m_ui->DblcResponsavel->SetBotaoVisivel(!m_responsaveis.Vazia());
    if (!m_zorv)
        return;
    TResponsavel& r = m_zorv->GetResponsavel();
    if (!m_zorv->GetContribuinte().GetNi().isEmpty())
        m_ui->DblcResponsavel->setEditText(r.GetNiFormatado());
    r.Email.Opcional = true;
    LigaCamposResponsavel();
    // Comes after the binding because it may replace the name just shown with the declarant's.
    TravaNome();
}

void TFrInformacoesZorv::LigaCamposResponsavel() {
    // Binding also shows the values: clearing them tells no observer.
    TResponsavel& r = m_zorv->GetResponsavel();
    // This binding is repeated after Aplica or Limpa has changed the person, which is how the
    // edits come to show the new values.
    m_ui->DeNomeResp->AssociaDado(&r.Nome);
    m_ui->DeDDD->AssociaDado(&r.Telefone.DDD);
    m_ui->DeTelefone->AssociaDado(&r.Telefone.Numero);
    m_ui->DeRamal->AssociaDado(&r.Telefone.Ramal);
    // Only the fax number has an edit on this page; the telephone has its area code and extension
    // as well.
    m_ui->DeFax->AssociaDado(&r.Fax.Numero);
    m_ui->DeEmail->AssociaDado(&r.Email);
}

// Releases the same ten edits that MontaTela configures. An edit bound later on must be added
// here, or it would keep pointing into the old declaration.
void TFrInformacoesZorv::Finaliza() {
    for (TZorvEdit* e : {m_ui->DeCpfCnpj, m_ui->DeNome, m_ui->DeNomeResp, m_ui->DeDDD, m_ui->DeTelefone,
                         m_ui->DeRamal, m_ui->DeFax, m_ui->DeEmail, m_ui->DeRespNoCnpj, m_ui->DeNrRecibo})
        e->AssociaDado(nullptr);
    setVisible(false);
}

void TFrInformacoesZorv::FocaNome() {
    // isVisibleTo ignores whether the window itself is on screen yet, so the name can take focus
    // before the window is first shown.
    if (m_ui->DeNome->isEnabled() && m_ui->DeNome->isVisibleTo(window()))
        m_ui->DeNome->setFocus();
}

void TFrInformacoesZorv::FrameEnter() {
    if (m_declaracao)
        m_declaracao->EscreveDescricao(CodigoSecao(Secao::Informacoes));
}

// ---- Storing ------------------------------------------------------------------------

bool TFrInformacoesZorv::SalvaAlteracoes() {
    // The window's own focus: a question box up over it leaves that in place.
    QWidget* ativo = window()->focusWidget();
    // The focused edit has not been left, so its exit rule has not run and its text may be
    // uncommitted. Edits outside this page are not touched.
    if (auto* e = qobject_cast<TZorvCustomEdit*>(ativo); e && isAncestorOf(e) && !e->ConfirmaValor())
        return false;
    // A declarant's name left blank holds the page on it, said.
    if (m_zorv && m_zorv->GetContribuinte().Nome.GetTexto().trimmed().isEmpty()) {
        // Called for its message and title update; it refuses on the same blank name, so its
        // result is not needed.
        DeNomeExit();
        m_ui->DeNome->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return TRegrasInformacoesZorv::Salva(m_zorv, m_colecao);
}

bool TFrInformacoesZorv::FrameExit() {
    // Without a catalogue there is nothing to store, hence nothing to refuse.
    if (!m_zorv || !m_colecao)
        return true;
    // Recomputed before storing so that the stored declaration carries the current values.
    m_zorv->AtualizaIndicadoresAno();
    return SalvaAlteracoes();
}

void TFrInformacoesZorv::MostraErro(const std::exception& e) {
    // The pointer form of the cast gives null for other exceptions instead of throwing. A TErro
    // shows itself; for the rest, what() is read as UTF-8 and shown as an error.
    if (auto* erro = dynamic_cast<const TErro*>(&e))
        erro->Exibe();
    else
        TErro::ExibeMensagem(QString::fromUtf8(e.what()), TErro::Erro, TErro::BotaoOk, 0);
}

// ---- Original or rectifying -------------------------------------------------------------

void TFrInformacoesZorv::AtualizaRecibo(bool retificadora) {
    // Enabled state and colour change together, so a receipt number that cannot be typed also
    // looks read-only.
    m_ui->DeNrRecibo->setEnabled(retificadora);
    pintaSomenteLeitura(m_ui->DeNrRecibo, !retificadora);
}

void TFrInformacoesZorv::RbRetificadoraClick() {
    if (!m_zorv)
        return;
    // Reads the button's state instead of taking a parameter, so both buttons and Inicializa can
    // share the handler.
    if (m_ui->RbSimRetificadora->isChecked()) {
        m_zorv->SetTipo(QStringLiteral("R"));
        if (m_inicializado)
            TRegrasInformacoesZorv::AvisaRetificadora(*m_zorv);
        AtualizaRecibo(true);
    } else {
        m_zorv->SetTipo(QStringLiteral("O"));
        // The number is made optional before it is emptied, since an original declaration has
        // none. SetTexto may throw; the error is shown and the switch to original still completes.
        m_zorv->GetNrRecibo().Opcional = true;
        try {
            m_zorv->GetNrRecibo().SetTexto(QString());
        } catch (const std::exception& e) {
            MostraErro(e);
        }
        // Empties the box itself, whatever happened to the field above.
        m_ui->DeNrRecibo->clear();
        AtualizaRecibo(false);
    }
    m_zorv->AtualizaIndicadoresAno();
}

// ---- Declarant name ------------------------------------------------------------------

void TFrInformacoesZorv::DeNomeChange(const QString& texto) {
    // Mirrors the typing only in the other edit. The person's stored name follows in DeNomeExit,
    // once the declarant's name is committed.
    if (m_zorv && TRegrasInformacoesZorv::DeclaranteEhResponsavel(*m_zorv))
        m_ui->DeNomeResp->setText(texto);
}

bool TFrInformacoesZorv::DeNomeExit() {
    if (!m_zorv)
        return true;
    TContribuinte& c = m_zorv->GetContribuinte();
    // The title is refreshed before the blank check, so it follows the name even when the exit is
    // refused.
    AtualizaTitulo(c.GetNiFormatado() + QStringLiteral(" - ") + c.Nome.GetTexto());
    if (c.Nome.GetTexto().trimmed().isEmpty()) {
        const Msg codigo = TRegrasInformacoesZorv::DeclaranteCpf(*m_zorv)
                               ? Msg::NomeInvalido
                               : Msg::NomeEmpresarialIncompletoInvalido;
        TErroEdit::SetErro(NumeroMensagem(codigo));
        EContribuinteInvalido(codigo).Exibe();
        return false;
    }
    TResponsavel& r = m_zorv->GetResponsavel();
    // When declarant and responsible person are the same, both names must agree, so the field and
    // its edit are brought into line here.
    if (TRegrasInformacoesZorv::DeclaranteEhResponsavel(*m_zorv) && r.Nome.GetTexto() != c.Nome.GetTexto()) {
        r.Nome.SetTexto(c.Nome.GetTexto());
        m_ui->DeNomeResp->setText(c.Nome.GetTexto());
    }
    return true;
}

// ---- Responsible person ------------------------------------------------------------------

void TFrInformacoesZorv::DblcResponsavelChange(const QString& texto) {
    for (QChar ch : texto) {
        // One character outside digits and CPF or CNPJ punctuation empties the whole text: "123.a"
        // becomes "", which then counts as an emptied CPF below.
        if (!ch.isDigit() && ch != u'-' && ch != u'.' && ch != u'/') {
            m_ui->DblcResponsavel->setEditText(QString());
            break;
        }
    }
    // Emptying the CPF clears the person at once.
    if (m_ui->DblcResponsavel->currentText().trimmed().isEmpty() && m_zorv &&
        !m_zorv->GetResponsavel().GetNi().isEmpty())
        DblcResponsavelExit();
    TravaNome();
}

void TFrInformacoesZorv::DblcResponsavelCloseUp(int linha) {
    // The list commits its row as the focus leaves it: while a field's
    // refusal takes the focus back (the click that gave it to the list
    // refused), that is no choice, and the fields keep what is typed in them.
    if (!m_zorv || linha < 0 || linha >= m_responsaveis.Linhas().size() || TSaidaFoco::Devolvendo())
        return;
    // Stores the person on screen before the chosen one takes over the same fields.
    TRegrasInformacoesZorv::Salva(m_zorv, m_colecao);
    // A copy, because RecarregaLista below replaces the rows a reference would point into.
    const TFichaResponsaveis::Linha escolhida = m_responsaveis.Linhas().at(linha);
    m_ui->DblcResponsavel->setEditText(escolhida.Cpf());
    TResponsavel& r = m_zorv->GetResponsavel();
    // Choosing the person already shown skips Aplica, so data typed since are not overwritten by
    // the recorded ones.
    if (escolhida.Cpf() != r.GetNiFormatado()) {
        try {
            TFichaResponsaveis::Aplica(r, escolhida.Cpf(), &escolhida);
        } catch (const std::exception& e) {
            MostraErro(e);
        }
        RecarregaLista();
    }
    AssociaResponsavel();
    TravaNome();
}

// Three outcomes: a blank CPF clears the person, an unchanged one keeps the data, and a different
// one brings in the recorded data if the list has that person. It returns false only when the new
// CPF is refused as invalid.
bool TFrInformacoesZorv::DblcResponsavelExit() {
    if (!m_zorv)
        return true;
    TResponsavel& r = m_zorv->GetResponsavel();
    const QString texto = m_ui->DblcResponsavel->currentText().trimmed();
    if (texto.isEmpty()) {
        // The fields are emptied first and bound again so the edits show it; the name is then
        // unlocked for a new person.
        TFichaResponsaveis::Limpa(r);
        LigaCamposResponsavel();
        m_ui->DeNomeResp->setReadOnly(false);
        m_ui->DeNomeResp->setFocusPolicy(Qt::StrongFocus);
        pintaSomenteLeitura(m_ui->DeNomeResp, false);
        return true;
    }
    if (texto != r.GetNiFormatado()) {
        TRegrasInformacoesZorv::Salva(m_zorv, m_colecao);
        // A negative result means the CPF is not on the list; Aplica then gets a null row instead
        // of recorded data.
        const int linha = m_responsaveis.Busca(texto);
        try {
            TFichaResponsaveis::Aplica(r, texto, linha >= 0 ? &m_responsaveis.Linhas().at(linha) : nullptr);
        } catch (const EContribuinteInvalido& e) {
            // An invalid CPF stays in the box, selected for retyping, and holds the focus there.
            e.Exibe();
            m_ui->DblcResponsavel->lineEdit()->selectAll();
            return false;
        } catch (const TErro& e) {
            e.Exibe(); // a recorded value the field refuses: the rest is in
        }
        LigaCamposResponsavel();
        // Shows the number in its masked form: 00000000000 typed becomes 000.000.000-00.
        m_ui->DblcResponsavel->setEditText(r.GetNiFormatado());
        // Stored at once only when recorded data were brought in. A new person waits until the
        // group or the page is left, when the other fields can be filled.
        if (linha >= 0)
            TRegrasInformacoesZorv::Salva(m_zorv, m_colecao);
    }
    if (TRegrasInformacoesZorv::DeclaranteEhResponsavel(*m_zorv) && r.Nome.GetTexto().isEmpty())
        r.Nome.SetTexto(m_zorv->GetContribuinte().Nome.GetTexto());
    TravaNome();
    return true;
}

// Locks the responsible person's name when that person is the declarant: read-only, out of the tab
// order, shaded and copied from the declarant. Otherwise it is opened again. It has to run after
// whatever may change either CPF or rebind the name.
void TFrInformacoesZorv::TravaNome() {
    if (!m_zorv)
        return;
    const bool mesmo = TRegrasInformacoesZorv::DeclaranteEhResponsavel(*m_zorv);
    m_ui->DeNomeResp->setReadOnly(mesmo);
    m_ui->DeNomeResp->setFocusPolicy(mesmo ? Qt::NoFocus : Qt::StrongFocus);
    pintaSomenteLeitura(m_ui->DeNomeResp, mesmo);
    TResponsavel& r = m_zorv->GetResponsavel();
    const QString nome = m_zorv->GetContribuinte().Nome.GetTexto();
    if (mesmo && r.Nome.GetTexto() != nome) {
        r.Nome.SetTexto(nome);
        m_ui->DeNomeResp->setText(nome);
    }
}

bool TFrInformacoesZorv::DeNomeRespExit(QWidget* destino) {
    if (!m_zorv)
        return true;
    TResponsavel& r = m_zorv->GetResponsavel();
    // Copies the other way from DeNomeExit: when both are the same person, a name committed here
    // becomes the declarant's too. A blank one is not copied.
    if (TRegrasInformacoesZorv::DeclaranteEhResponsavel(*m_zorv) && !r.Nome.GetTexto().isEmpty() &&
        r.Nome.GetTexto() != m_zorv->GetContribuinte().Nome.GetTexto())
        m_zorv->GetContribuinte().Nome.SetTexto(r.Nome.GetTexto());
    // Asks for a name only once there is a CPF. The message appears wherever the focus is going,
    // but the move is refused only towards a widget tagged 5; a null destination passes.
    if (m_ui->DeNomeResp->text().trimmed().isEmpty() && !r.GetNi().isEmpty()) {
        TErro(Msg::NomeNaoInformado, QString(), TErro::Erro, TErro::BotaoOk, 0).Exibe();
        // Within the group the name is asked for again; elsewhere the user may go.
        if (destino && destino->property("tag").toInt() == 5)
            return false;
    }
    return true;
}

void TFrInformacoesZorv::SaidaDoGrupo(QWidget* destino) {
    // A null destination does not count as leaving, nor does moving between fields of the group,
    // such as from area code to number. The combo is exempt by name.
    if (destino && destino != m_ui->DblcResponsavel && !m_ui->GbResponsavel->isAncestorOf(destino))
        GbExit();
}

void TFrInformacoesZorv::GbExit() {
    if (!m_zorv || !m_colecao)
        return;
    // The order matters: store, reload, then refill, so that the person just stored is already in
    // the list.
    TRegrasInformacoesZorv::Salva(m_zorv, m_colecao);
    RecarregaLista();
    AssociaResponsavel();
}

void TFrInformacoesZorv::RecarregaLista() {
    // The list lives in the catalogue the collection works on; without it there is none.
    if (m_colecao)
        m_responsaveis.Carrega();
    else
        m_responsaveis.Esvazia();
}

// ---- Event date ------------------------------------------------------------------------

void TFrInformacoesZorv::EscreveDataEvento(const QString& texto) {
    if (!m_zorv)
        return;
    try {
        // Brings the different spellings of no date down to one, so an empty string and 30.12.1899
        // are both stored as kDataVazia. A refusal is shown here and does not reach the caller.
        m_zorv->SetDataEvento(dataVazia(texto) ? kDataVazia : texto);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void TFrInformacoesZorv::EdDataEventoEnter() {
    if (!m_zorv)
        return;
    // Kept for EdDataEventoExit, which puts this date back if the user does not confirm the new
    // one.
    m_dataLembrada = dataVazia(m_zorv->GetDataEvento()) ? kDataVazia : m_zorv->GetDataEvento();
    EdDataEventoChange();
}

void TFrInformacoesZorv::EdDataEventoChange() {
    // Half-typed dates reach the declaration only once they are dates of the year.
    if (m_ui->EdDataEvento->Vazia() ||
        (m_ui->EdDataEvento->Data().isValid() && m_ui->EdDataEvento->DentroDaFaixa()))
        EscreveDataEvento(m_ui->EdDataEvento->Texto());
}

void TFrInformacoesZorv::EdDataEventoKeyUp() {
    if (!m_zorv)
        return;
    const QString texto = m_ui->EdDataEvento->Editor()->text();
    const QString corrigido = TRegrasInformacoesZorv::CorrigeDataDigitada(texto, m_zorv->GetAnoCalendario());
    // Ordinary typing ends here; the editor is touched only when the rule changed the text.
    if (corrigido == texto)
        return;
    // The corrected text may have a one-digit day or month: 5/03/2023 fits the first format,
    // 05/3/2023 the second. If neither gives a real date, the text stays as typed.
    for (const QString& formato : {QStringLiteral("d/MM/yyyy"), QStringLiteral("dd/M/yyyy")}) {
        const QDate d = QDate::fromString(corrigido, formato);
        if (d.isValid()) {
            m_ui->EdDataEvento->SetData(d);
            return;
        }
    }
}

// Decides whether the date may be left: blank is accepted and stored as no date, an incomplete or
// out-of-range date is refused, and a good one still needs confirmation.
bool TFrInformacoesZorv::EdDataEventoExit() {
    if (!m_zorv)
        return true;
    if (m_ui->EdDataEvento->Vazia()) {
        m_ui->EdDataEvento->Limpa();
        EscreveDataEvento(kDataVazia);
        return true;
    }
    // A half-typed date or one outside the calendar year is not taken.
    if (!m_ui->EdDataEvento->Data().isValid() || !m_ui->EdDataEvento->DentroDaFaixa()) {
        m_ui->EdDataEvento->Editor()->selectAll();
        return false;
    }
    const QDate data = m_ui->EdDataEvento->Data();
    if (TRegrasInformacoesZorv::ConfirmaEncerramento(data)) {
        EscreveDataEvento(m_ui->EdDataEvento->Texto());
        AplicaEncerramento(data);
    } else {
        // Not confirmed: both the editor and the declaration return to the date found on entering,
        // since the new one was already written while typing. Focus may still leave.
        m_ui->EdDataEvento->SetTexto(m_dataLembrada);
        EscreveDataEvento(m_dataLembrada);
    }
    EdDataEventoChange();
    return true;
}

void TFrInformacoesZorv::AplicaEncerramento(const QDate& data) {
    if (!m_colecao || !m_zorv)
        return;
    try {
        TRegrasInformacoesZorv::AtualizaEncerramento(*m_colecao, *m_zorv, data);
    } catch (const std::exception& e) {
        // A failed update ends here, so the other forms are not refreshed from a change that did
        // not complete.
        MostraErro(e);
        return;
    }
    // The forms below are reached through the declaration frame, and each may be null, in which
    // case it is skipped.
    if (!m_declaracao)
        return;
    if (IFormRemessa* remessa = m_declaracao->Remessa())
        remessa->atualizaFormExterno();
    for (IFormRra* rra : {m_declaracao->RraDeclarante(), m_declaracao->RraJustica()})
        if (rra)
            rra->Recarrega();
}

// ---- Focus entries and keys -------------------------------------------------------------

bool TFrInformacoesZorv::eventFilter(QObject* objeto, QEvent* e) {
    // Both the combo and its inner line edit are watched, so a key is recognised whichever of them
    // receives it.
    const bool combo = objeto == m_ui->DblcResponsavel || objeto == m_ui->DblcResponsavel->lineEdit();
    if (e->type() == QEvent::KeyPress && combo) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // While the list is open, Enter and Esc are left to it. With it closed, Enter moves to the
        // name; returning true stops the key from going further.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            !m_ui->DblcResponsavel->view()->isVisible()) {
            m_ui->DeNomeResp->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Esc undoes the typing: the combo shows the responsible person's CPF again.
        if (k->key() == Qt::Key_Escape && !m_ui->DblcResponsavel->view()->isVisible() && m_zorv) {
            m_ui->DblcResponsavel->setEditText(m_zorv->GetResponsavel().GetNiFormatado());
            m_ui->DblcResponsavel->lineEdit()->selectAll();
            return true;
        }
    }
    // The two radio buttons, the event type and the event date move on with
    // Enter (the type to the date, next in a person's order); Ctrl+B goes back.
    if (e->type() == QEvent::KeyPress &&
        (objeto == m_ui->RbSimRetificadora || objeto == m_ui->RbNaoRetificadora ||
         objeto == m_ui->CbTipoEvento || objeto == m_ui->EdDataEvento->Editor())) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Needs Ctrl alone; Ctrl+Shift+B does not match.
        const bool volta = k->key() == Qt::Key_B && k->modifiers() == Qt::ControlModifier;
        if (enter || volta) {
            // True moves forward, false back: Enter goes on, while Shift+Enter and Ctrl+B return.
            focusNextPrevChild(enter && !(k->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    if (e->type() == QEvent::FocusIn) {
        auto* w = qobject_cast<QWidget*>(objeto);
        // Without a CPF, the fields tagged 5 send the user back to the combo. The zero timer puts
        // this off until the current focus change is over, so the two do not interfere.
        if (w && w->property("tag").toInt() == 5 && m_ui->DblcResponsavel->currentText().trimmed().isEmpty())
            QTimer::singleShot(0, m_ui->DblcResponsavel,
                               [this] { m_ui->DblcResponsavel->setFocus(Qt::OtherFocusReason); });
        // Focus returning from a popup, such as the calendar, is no new entry: remembering the
        // date then would replace the old one with the one just picked. The same goes for focus
        // handed back after a refused exit.
        if (objeto == m_ui->EdDataEvento->Editor() &&
            static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason && !TSaidaFoco::Devolvendo())
            EdDataEventoEnter();
    }
    return false;
}

} // namespace zorv
