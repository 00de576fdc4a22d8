// The annex block of TFrBeneficiarios: a fund or club with its CNPJ and name,
// or a judicial process with its number, court and lawyer.

#include <optional>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMetaObject>
#include <QRegularExpressionValidator>

#include "editor/ui/TFrBeneficiarios.h"
#include "editor/ui/TfrmPesquisarFundo.h"
#include "editor/ui/TfrmPesquisarProcesso.h"
#include "model/TAnexoFC.h"
#include "model/TDeclaranteAnexo.h"
#include "model/TErro.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "platform/hooks/UiHooks.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TBotaoFerramenta.h"
#include "widgets/TDmGeral.h"
#include "widgets/TSaidaFoco.h"
#include "widgets/TZorvEdit.h"
#include "widgets/TZorvEditNi.h"
#include "widgets/TZorvLookupCombo.h"
#include "ui_TFrBeneficiarios.h"

namespace zorv {

namespace {

using Controle = TAnexoEditor::Controle;
using DirecaoAnexo = TAnexoEditor::Direcao;

// Sets Base and Button together, since which of the two fills a combo box depends on the style. It
// changes the colour alone; callers enable or disable the combo themselves.
void pintaCombo(QComboBox* c, bool cinza) {
    QPalette p = c->palette();
    p.setColor(QPalette::Base, cinza ? paleta::SomenteLeitura : paleta::Branco);
    p.setColor(QPalette::Button, cinza ? paleta::SomenteLeitura : paleta::Branco);
    c->setPalette(p);
}

} // namespace

// Meant to run once per form: each call would add another set of buttons and connect the signals
// again. The buttons come first because the textChanged handlers connected further down reach them
// through AtualizaBotoesAnexo.
void TFrBeneficiarios::MontaAnexo() {
    if (!EhAnexo())
        return;
    const bool processo = EhProcesso();
    auto figura = [](TBotaoFerramenta* b, const char* icone) {
        b->setIcon(TDmGeral::IconeItem(QString::fromLatin1(icone)));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // A click leaves the focus in the edit, so the exit rule of that edit need not have run
        // when a button handler starts. That is why the add, navigation and search handlers call
        // PostaAnexo first.
        b->setFocusPolicy(Qt::NoFocus);
    };
    // The button pointer is taken by reference so that the member itself is filled. Buttons enter
    // the panel's layout in the order of the calls below, which is thus their order on the screen.
    auto botao = [&](QWidget* painel, TBotaoFerramenta*& b, const char* nome, const QString& dica,
                     const char* icone, auto acao) {
        b = new TBotaoFerramenta(QString::fromLatin1(nome), dica, painel);
        // qstrcmp gives 0 for equal strings, so the icon name "undo" also switches on SetDesfaz;
        // renaming that icon would switch it off.
        b->SetDesfaz(qstrcmp(icone, "undo") == 0);
        figura(b, icone);
        // The cast is unchecked: Panel8 and Panel9 must keep a box layout in the form.
        static_cast<QBoxLayout*>(painel->layout())->addWidget(b);
        connect(b, &TBotaoFerramenta::acionado, this, acao);
    };
    QWidget* p8 = m_ui->Panel8;
    botao(p8, m_btnPesquisar, "btnPesquisar", QStringLiteral("Pesquisar"), "search",
          [this] { AbrePesquisa(); });
    botao(p8, m_btnPrimProc, "btnPrimProc", QStringLiteral("Primeiro"), "first",
          [this] { NavegaAnexo(DirecaoAnexo::Primeiro); });
    botao(p8, m_btnPrevProc, "btnPrevProc", QStringLiteral("Anterior"), "prior",
          [this] { NavegaAnexo(DirecaoAnexo::Anterior); });
    botao(p8, m_btnNextProc, "btnNextProc", QStringLiteral("Próximo"), "next",
          [this] { NavegaAnexo(DirecaoAnexo::Proximo); });
    botao(p8, m_btnUltProc, "btnUltProc", QStringLiteral("Último"), "last",
          [this] { NavegaAnexo(DirecaoAnexo::Ultimo); });
    botao(p8, m_bbAddFundo, "BbAddFundo",
          processo ? QStringLiteral("Incluir novo processo") : QStringLiteral("Inclui novo registro"), "add",
          [this] { BbAddFundoClick(); });
    botao(p8, m_bbDesfazerFundo, "BbDesfazerFundo",
          processo ? QStringLiteral("Desfaz as últimas alterações no campo processo")
                   : QStringLiteral("Desfaz as últimas alterações"),
          "undo", [this] { BbDesfazerFundoClick(); });
    botao(p8, m_bbDeleteFundo, "BbDeleteFundo",
          processo ? QStringLiteral("Exclui processo") : QStringLiteral("Exclui registro"), "remove",
          [this] { BbDeleteFundoClick(); });
    botao(m_ui->Panel9, m_bbDeleteAdv, "BbDeleteAdv", QStringLiteral("Exclui o Advogado do Processo atual."),
          "remove", [this] { BbDeleteAdvClick(); });
    botao(m_ui->Panel9, m_bbDesfazerAdv, "BbDesfazerAdv",
          QStringLiteral("Desfaz as últimas alterações no Campo Advogado do Processo"), "undo",
          [this] { BbDesfazerAdvClick(); });

    QLabel* tituloAdv = m_ui->Panel4;
    tituloAdv->setAutoFillBackground(true);
    {
        QPalette p = tituloAdv->palette();
        p.setColor(QPalette::Window, paleta::Secao);
        p.setColor(QPalette::WindowText, paleta::Claro);
        tituloAdv->setPalette(p);
        QFont f = tituloAdv->font();
        f.setBold(true);
        tituloAdv->setFont(f);
    }
    paleta::PintaFundo(m_ui->grpFCProcesso, paleta::Painel);

    // Digits only, at most 14, typed; the masked number is shown when the focus leaves.
    for (TZorvEdit* e : {m_ui->DeCnpjFundo, m_ui->DeCpfCnpjAdvogado}) {
        // The validator holds back typing, not setText, so the longer masked number can still be
        // put in the edit by code.
        e->SetTipoDeDado(TTipoDeDado::ApenasNumeros);
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,14}")), e));
    }
    // Letters without accents and digits only.
    m_ui->DeNrProcesso->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,20}")), this));
    // -1 means no court chosen; the exit rules and EscolheJustica read any index below zero that
    // way.
    m_ui->cmbTipoProcesso->setCurrentIndex(-1);
    const QFontMetrics fm = m_ui->DeCnpjFundo->fontMetrics();
    const int largura = TZorvEditNi::LarguraMascara(fm);
    m_ui->DeCnpjFundo->setFixedWidth(largura);
    m_ui->DeCpfCnpjAdvogado->setFixedWidth(largura);
    // Room for sixteen capital W plus 12 pixels: with a W of 10 pixels the edit is 16 * 10 + 12 =
    // 172 wide.
    m_ui->DeNrProcesso->setFixedWidth(fm.horizontalAdvance(QStringLiteral("W")) * 16 + 12);
    m_ui->cmbTipoProcesso->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("Estadual/Distrito Federal")) +
                                           40);
    for (QWidget* w :
         {static_cast<QWidget*>(m_ui->DeCnpjFundo), static_cast<QWidget*>(m_ui->DeNomeFundo),
          static_cast<QWidget*>(m_ui->DeNrProcesso), static_cast<QWidget*>(m_ui->DeCpfCnpjAdvogado),
          static_cast<QWidget*>(m_ui->DeNomeAdvogado)})
        w->setProperty("helpContext", processo ? 50500 : 50100);

    // Each exit rule gets the widget the focus is going to, or null in the leave check, and
    // answers true to let the focus go or false to keep it.
    TSaidaFoco::Instala(m_ui->DeCnpjFundo, [this](QWidget* d) { return SaiCnpjFundo(d); });
    TSaidaFoco::Instala(m_ui->DeNomeFundo, [this](QWidget* d) { return SaiNomeFundo(d); });
    TSaidaFoco::Instala(m_ui->DeNrProcesso, [this](QWidget* d) { return SaiNrProcesso(d); });
    TSaidaFoco::Instala(m_ui->cmbTipoProcesso, [this](QWidget* d) { return SaiTipoProcesso(d); });
    TSaidaFoco::Instala(m_ui->DeCpfCnpjAdvogado, [this](QWidget* d) { return SaiCpfCnpjAdvogado(d); });
    TSaidaFoco::Instala(m_ui->DeNomeAdvogado, [this](QWidget* d) { return SaiNomeAdvogado(d); });
    m_ui->cmbTipoProcesso->installEventFilter(this);
    // activated fires for a choice made by the user and not for setCurrentIndex, so MostraAnexo
    // and EscolheJustica can set the index without coming back here.
    connect(m_ui->cmbTipoProcesso, QOverload<int>::of(&QComboBox::activated), this,
            [this](int indice) { EscolheJustica(indice); });
    // textChanged, unlike activated, also fires when code sets the text, so loading another annex
    // refreshes the buttons too.
    connect(m_ui->DeCnpjFundo, &QLineEdit::textChanged, this, [this] { AtualizaBotoesAnexo(); });
    connect(m_ui->DeNrProcesso, &QLineEdit::textChanged, this, [this] { AtualizaBotoesAnexo(); });
    connect(m_ui->DeCpfCnpjAdvogado, &QLineEdit::textChanged, this, [this] {
        // The name stays open while either edit has text, so a name left over after its number was
        // erased can still be reached and removed.
        const bool algo =
            !m_ui->DeCpfCnpjAdvogado->text().isEmpty() || !m_ui->DeNomeAdvogado->text().isEmpty();
        m_ui->DeNomeAdvogado->setEnabled(algo);
        AtualizaBotoesAnexo();
    });
    m_ui->DeCnpjFundo->OnPressEnter = [this](TZorvCustomEdit*) { FocaAnexo(Controle::NomeFundo); };
    m_ui->DeNomeFundo->OnPressEnter = [this](TZorvCustomEdit*) { Foca(m_ui->DeCpfCnpjBenef); };
    // A stored process's court is shut: Enter goes on to its lawyer.
    m_ui->DeNrProcesso->OnPressEnter = [this](TZorvCustomEdit*) {
        Foca(PrimeiroFocavel({m_ui->cmbTipoProcesso, m_ui->DeCpfCnpjAdvogado, m_ui->DeCpfCnpjBenef}));
    };
    // Without a lawyer's number there is no name to ask for, and Enter goes straight to the
    // beneficiary.
    m_ui->DeCpfCnpjAdvogado->OnPressEnter = [this](TZorvCustomEdit*) {
        Foca(m_ui->DeCpfCnpjAdvogado->text().trimmed().isEmpty() ? static_cast<QWidget*>(m_ui->DeCpfCnpjBenef)
                                                                 : m_ui->DeNomeAdvogado);
    };
    m_ui->DeNomeAdvogado->OnPressEnter = [this](TZorvCustomEdit*) { Foca(m_ui->DeCpfCnpjBenef); };
    // The names take the room left over.
    m_ui->layoutIdentificacaoFundo->setStretchFactor(m_ui->pnlNomeFundo, 1);
    m_ui->layoutIdentificacaoFundo->addStretch(0);
    m_ui->layoutPnAdvogado->setStretchFactor(m_ui->pnlNomeAdvogado, 1);
    ConfiguraPaineis();
}

// One form serves both kinds of annex, so each part is switched explicitly on or off. It creates
// nothing and can be repeated: MontaAnexo and InicializaAnexo both call it.
void TFrBeneficiarios::ConfiguraPaineis() {
    const bool processo = EhProcesso();
    m_ui->Panel5->setVisible(true);
    m_ui->grpFCProcesso->setVisible(true);
    m_ui->pnlTipoProcesso->setVisible(processo);
    m_ui->pnlNProcesso->setVisible(processo);
    m_ui->pnlCnpjFC->setVisible(!processo);
    m_ui->pnlNomeFundo->setVisible(!processo);
    m_ui->DeNomeFundo->setEnabled(!processo);
    m_ui->grpAdvogado->setVisible(processo);
    m_ui->PnAdvogado->setEnabled(processo);
    m_ui->lblCNPJCPF->setText(processo ? QStringLiteral("Processo") : QStringLiteral("CNPJ"));
    if (processo)
        m_ui->DeCnpjFundo->setMaxLength(20);
}

// The one edit that identifies the annex of the current kind. Adding, deleting, undoing and
// navigating all finish with the focus here.
QWidget* TFrBeneficiarios::EditIdentificacao() const {
    return EhProcesso() ? static_cast<QWidget*>(m_ui->DeNrProcesso) : m_ui->DeCnpjFundo;
}

// The order matters: the shared state is reset and the editor attached before its items are
// fetched, and the edits are emptied before MostraAnexo, which leaves the number edit alone when a
// new annex has no number yet.
void TFrBeneficiarios::InicializaAnexo() {
    TAnexoEditor::ReiniciaCompartilhado();
    // Arms EntraIdentificacao to start a new annex the first time the identification is entered.
    m_primeiraEntrada = true;
    m_indiceTipoAnterior = -1;
    m_anexoEditor.Inicializa(m_editor.Zorv());
    m_anexo = m_anexoEditor.Itens();
    ConfiguraPaineis();
    // Nothing of a declaration closed before stays in the edits.
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(m_ui->DeCnpjFundo), static_cast<QLineEdit*>(m_ui->DeNomeFundo),
          static_cast<QLineEdit*>(m_ui->DeNrProcesso), static_cast<QLineEdit*>(m_ui->DeCpfCnpjAdvogado),
          static_cast<QLineEdit*>(m_ui->DeNomeAdvogado)})
        e->clear();
    m_ui->cmbTipoProcesso->setCurrentIndex(-1);
    m_ui->cmbTipoProcesso->setEnabled(true);
    pintaCombo(m_ui->cmbTipoProcesso, false);
    m_anexoEditor.ContadorNovo();
    // From here on comes the sequence used after every change of annex: show the annex, bind its
    // items, redraw them, then refresh the buttons.
    MostraAnexo();
    CarregaCodigos();
    AssociaZorvItem();
    RefazTela();
    AtualizaBotoes();
}

// Copies the current annex from the model to the screen and stores nothing. A non-empty GetFonteDk
// marks the annex as stored. The number edit is rewritten only if the annex is stored or has a
// number, so digits typed but not yet accepted survive: with "123" typed and an empty GetNi, "123"
// stays.
void TFrBeneficiarios::MostraAnexo() {
    TAnexoFC* a = m_anexoEditor.Atual();
    if (!a)
        return;
    const TDeclaranteAnexo& id = a->GetDeclaranteAnexo();
    const bool guardado = !a->GetFonteDk().isEmpty();
    if (EhProcesso()) {
        if (guardado || !id.GetNi().isEmpty())
            m_ui->DeNrProcesso->setText(id.GetNi());
        const int indice = m_anexoEditor.IndiceJustica();
        m_ui->cmbTipoProcesso->setCurrentIndex(indice);
        // A stored process keeps its court: changing it would re-code every item.
        m_ui->cmbTipoProcesso->setEnabled(!guardado);
        pintaCombo(m_ui->cmbTipoProcesso, guardado);
        // Kept so that EscolheJustica can put the combo back if a change of court is refused.
        m_indiceTipoAnterior = indice;
        TAdvogadoAnexo& adv = a->GetAdvogado();
        m_ui->DeCpfCnpjAdvogado->setText(adv.GetNi().isEmpty() ? QString() : adv.GetNiFormatado());
        m_ui->DeNomeAdvogado->setText(adv.Nome.GetTexto());
        // Decided again from the model: when the number was set above, the textChanged handler
        // still saw the previous lawyer's name in the edit and may have left it open.
        m_ui->DeNomeAdvogado->setEnabled(!adv.GetNi().isEmpty() || !adv.Nome.GetTexto().isEmpty());
    } else {
        // With the focus in the edit the bare digits are shown, ready for typing; otherwise the
        // masked number.
        if (guardado || !id.GetNi().isEmpty())
            m_ui->DeCnpjFundo->setText(m_ui->DeCnpjFundo->hasFocus() ? id.GetNi() : id.GetNiFormatado());
        m_ui->DeNomeFundo->setText(id.Nome.GetTexto());
    }
    m_ui->lblContadorFC->setText(m_anexoEditor.Contador());
    // Called explicitly because textChanged stays silent when setText puts in the same text,
    // although the position in the list may have changed.
    AtualizaBotoesAnexo();
    const bool comChave = guardado;
    // Items can be added or undone here once the annex has its key. BbAddFundoClick,
    // EscolheJustica and others set these two buttons again after this call, so their order
    // relative to MostraAnexo matters.
    m_bbAdd->setEnabled(comChave);
    m_bbDesfazer->setEnabled(comChave);
}

void TFrBeneficiarios::AtualizaBotoesAnexo() {
    // The edits may change before MontaAnexo has made the buttons. One pointer is tested for all
    // ten, since they are made in a single run.
    if (!EhAnexo() || !m_btnPrimProc)
        return;
    const QString texto = EhProcesso() ? m_ui->DeNrProcesso->text() : m_ui->DeCnpjFundo->text();
    // The text on the screen is passed, not the number in the model, so the buttons follow the
    // typing before the number is accepted.
    const auto b = m_anexoEditor.AtualizaBotoes(texto);
    m_btnPrimProc->setEnabled(b.Primeiro);
    m_btnPrevProc->setEnabled(b.Anterior);
    m_btnNextProc->setEnabled(b.Proximo);
    m_btnUltProc->setEnabled(b.Ultimo);
    m_btnPesquisar->setEnabled(b.Pesquisa);
    m_bbDeleteFundo->setEnabled(m_anexoEditor.PodeExcluir());
    const bool adv = !m_ui->DeCpfCnpjAdvogado->text().isEmpty();
    m_bbDeleteAdv->setEnabled(adv);
    m_bbDesfazerAdv->setEnabled(adv);
}

// Queued, because it is called from inside exit and enter rules: moving the focus at once would
// interfere with the change under way. A control that cannot take the focus is passed over
// silently, and Nenhum does nothing.
void TFrBeneficiarios::FocaAnexo(Controle c) {
    QWidget* w = nullptr;
    switch (c) {
    case Controle::CnpjFundo:
        w = m_ui->DeCnpjFundo;
        break;
    case Controle::NomeFundo:
        w = m_ui->DeNomeFundo;
        break;
    case Controle::NrProcesso:
        w = m_ui->DeNrProcesso;
        break;
    case Controle::TipoProcesso:
        w = m_ui->cmbTipoProcesso;
        break;
    case Controle::CpfCnpjAdvogado:
        w = m_ui->DeCpfCnpjAdvogado;
        break;
    case Controle::NomeAdvogado:
        w = m_ui->DeNomeAdvogado;
        break;
    case Controle::Nenhum:
        return;
    }
    if (PrimeiroFocavel({w}))
        QMetaObject::invokeMethod(
            w, [this, w] { Foca(w); }, Qt::QueuedConnection);
}

// ---- Entering and leaving ------------------------------------------------------------

void TFrBeneficiarios::EntraIdentificacao() {
    if (m_primeiraEntrada) {
        // Dropped before the call, since BbAddFundoClick ends by focusing the identification and
        // could enter here again. NavegaAnexo and PosicionaAnexo drop it too, so an annex reached
        // that way is not replaced by a new one.
        m_primeiraEntrada = false;
        BbAddFundoClick();
    }
    SetSecaoAtual(m_editor.Instancia().GrupoSecoes);
    Descreve(m_editor.Instancia().GrupoSecoes);
}

// Tells going on with the entry from leaving it. Besides the beneficiary and the item pages, the
// block's own edits count as destinations; its buttons and a null destination do not.
bool TFrBeneficiarios::DestinoDoItem(QWidget* destino) const {
    return destino &&
           (m_ui->grpBeneficiario->isAncestorOf(destino) || m_ui->PCZorvItem->isAncestorOf(destino) ||
            destino == m_ui->DeNomeFundo || destino == m_ui->DeCpfCnpjAdvogado ||
            destino == m_ui->DeNomeAdvogado || destino == m_ui->cmbTipoProcesso ||
            destino == m_ui->DeNrProcesso || destino == m_ui->DeCnpjFundo);
}

void TFrBeneficiarios::SaiIdentificacao(QWidget* destino) {
    if (m_gravandoAnexo)
        return;
    // Storing may show messages that move the focus and call the exit rules again. While this is
    // set, SaiNomeFundo and SaiNomeAdvogado still take the name but do not store, and this method
    // returns at once. It is cleared by hand at the end, so a return added in between must clear
    // it as well.
    m_gravandoAnexo = true;
    if (m_anexoEditor.GravaIdentificacao()) {
        MostraAnexo();
        RefazTela();
        m_bbAdd->setEnabled(true);
        m_bbDesfazer->setEnabled(true);
        // The focus goes back to where the user went once the store's messages are gone.
        if (destino && isAncestorOf(destino)) {
            // The call runs later, when the widget may have been destroyed, disabled or hidden by
            // the redraw; the pointer turns null by itself in the first case and the lambda tests
            // the other two.
            QPointer<QWidget> alvo(destino);
            QMetaObject::invokeMethod(
                this,
                [this, alvo] {
                    if (alvo && alvo->isEnabled() && alvo->isVisible())
                        Foca(alvo);
                },
                Qt::QueuedConnection);
        }
    }
    m_gravandoAnexo = false;
}

// The early exits let the focus go unjudged: TSaidaFoco reports Devolvendo, there is no annex, the
// user goes to the buttons of Panel8, or the edit is empty and the user is leaving the entry. An
// empty number on the way to the item does go to the editor, which may refuse it.
bool TFrBeneficiarios::SaiCnpjFundo(QWidget* destino) {
    if (TSaidaFoco::Devolvendo() || !m_anexoEditor.Atual())
        return true;
    if (destino && m_ui->Panel8->isAncestorOf(destino))
        return true;
    const QString texto = m_ui->DeCnpjFundo->text();
    if (texto.isEmpty() && !DestinoDoItem(destino))
        return true;
    const auto r = m_anexoEditor.SaiCnpjFundo(texto);
    if (!r.Ok())
        return false;
    // Fetched after the editor's rule has run, so the number shown belongs to whichever annex is
    // current now.
    TAnexoFC* a = m_anexoEditor.Atual();
    m_ui->DeCnpjFundo->setText(a->GetDeclaranteAnexo().GetNiFormatado());
    // For an annex without a key the name typed so far is left as it is; a stored one brings its
    // own name, counter and items.
    if (!a->GetFonteDk().isEmpty()) {
        m_ui->DeNomeFundo->setText(a->GetDeclaranteAnexo().Nome.GetTexto());
        m_ui->lblContadorFC->setText(m_anexoEditor.Contador());
        RefazTela();
    }
    AtualizaBotoesAnexo();
    // A warning about the number (273) keeps the user on it; the leave check
    // (no destination) goes on with the number accepted.
    return !(destino && r.Foco == Controle::CnpjFundo);
}

// The name goes into the model first and the annex is stored afterwards. A name the model rejects
// is reported and holds the focus, with the text still in the edit.
bool TFrBeneficiarios::SaiNomeFundo(QWidget* destino) {
    if (TSaidaFoco::Devolvendo() || !m_anexoEditor.Atual())
        return true;
    if (destino && m_ui->Panel8->isAncestorOf(destino))
        return true;
    if (m_ui->DeCnpjFundo->text().isEmpty() && !DestinoDoItem(destino))
        return true;
    TDeclaranteAnexo& id = m_anexoEditor.Atual()->GetDeclaranteAnexo();
    const QString nome = m_ui->DeNomeFundo->text().trimmed();
    if (nome != id.Nome.GetTexto()) {
        try {
            id.Nome.SetTexto(nome);
        } catch (const TErro& e) {
            e.Exibe();
            return false;
        }
        // Marked only on a real difference, so passing through the edit does not flag the annex as
        // changed.
        id.SetModificado(true);
    }
    if (m_gravandoAnexo)
        return true;
    // The failure counter is compared before and after, because the result alone does not say
    // whether a store failed: 2 before and 3 after sets the flag, 2 and 2 clears it.
    const int falhas = m_anexoEditor.FalhasDeGravacao();
    const auto r = m_anexoEditor.SaiNomeFundo();
    m_falhaAoGravarAnexo = m_anexoEditor.FalhasDeGravacao() != falhas;
    if (!r.Ok()) {
        // For the number the focus is let go and then sent there by the queued call; only a
        // refusal about the name itself holds it here.
        if (r.Foco == Controle::CnpjFundo)
            FocaAnexo(Controle::CnpjFundo);
        return r.Foco != Controle::NomeFundo;
    }
    MostraAnexo();
    RefazTela();
    return true;
}

bool TFrBeneficiarios::SaiNrProcesso(QWidget* destino) {
    if (TSaidaFoco::Devolvendo() || !m_anexoEditor.Atual())
        return true;
    if (destino && m_ui->Panel8->isAncestorOf(destino))
        return true;
    // Leaving for anything outside the entry, or with no destination, lets even a typed number go
    // unidentified. PostaAnexo identifies it later.
    if (!DestinoDoItem(destino))
        return true;
    const QString texto = m_ui->DeNrProcesso->text().trimmed();
    // isModified is true after typing and false after setText, so a number put in by MostraAnexo
    // does not reset the court.
    if (m_ui->DeNrProcesso->isModified() && !m_anexoEditor.Atual()->GetFonteDk().isEmpty() &&
        texto != m_anexoEditor.Atual()->GetDeclaranteAnexo().GetNi()) {
        // Another number: a new identification with no court yet.
        m_ui->cmbTipoProcesso->setEnabled(true);
        m_ui->cmbTipoProcesso->setCurrentIndex(-1);
        pintaCombo(m_ui->cmbTipoProcesso, false);
    }
    // Cleared once the change has been dealt with, or the next exit would wipe a court chosen in
    // the meantime.
    m_ui->DeNrProcesso->setModified(false);
    if (texto.isEmpty())
        return true;
    const auto r = m_anexoEditor.SaiNrProcesso(texto, m_ui->cmbTipoProcesso->currentIndex());
    if (!r.Ok())
        return false;
    MostraAnexo();
    RefazTela();
    // The editor still wants a court. The focus is steered to the combo unless it is already going
    // there, and the exit itself is allowed.
    if (r.Foco == Controle::TipoProcesso && destino != m_ui->cmbTipoProcesso)
        FocaAnexo(Controle::TipoProcesso);
    return true;
}

bool TFrBeneficiarios::SaiTipoProcesso(QWidget* destino) {
    if (TSaidaFoco::Devolvendo() || !m_anexoEditor.Atual())
        return true;
    if (destino && m_ui->Panel8->isAncestorOf(destino))
        return true;
    // Without a court the user is held only when there is a number and he goes on to the item.
    // With "123" typed and no court, going to the beneficiary is refused, while going back to the
    // number is allowed.
    const int indice = m_ui->cmbTipoProcesso->currentIndex();
    if (indice < 0)
        return !(DestinoDoItem(destino) && destino != m_ui->DeNrProcesso &&
                 !m_ui->DeNrProcesso->text().isEmpty());
    m_anexoEditor.AvisaCodigo();
    return true;
}

void TFrBeneficiarios::EntraTipoProcesso() {
    // The court belongs to a number: without one the number comes first.
    if (m_ui->DeNrProcesso->text().trimmed().isEmpty()) {
        FocaAnexo(Controle::NrProcesso);
        return;
    }
    // Taken on entry, before any choice, as the index to return to.
    m_indiceTipoAnterior = m_ui->cmbTipoProcesso->currentIndex();
    if (m_indiceTipoAnterior >= 0)
        m_ui->DeCpfCnpjAdvogado->setEnabled(true);
}

// Returns true when it has moved the focus itself, false when the key should take its usual
// course. With no court chosen it stays out, and SaiTipoProcesso judges the exit.
bool TFrBeneficiarios::TeclaTipoProcesso(int tecla) {
    const bool avanca = tecla == Qt::Key_Tab || tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (!avanca || m_ui->cmbTipoProcesso->currentIndex() < 0 || !PrimeiroFocavel({m_ui->DeCpfCnpjAdvogado}))
        return false;
    Foca(m_ui->DeCpfCnpjAdvogado);
    return true;
}

// Three cases: no number yet, a new process, and a stored one. A refusal for a new process ends
// without a redraw; for a stored one the combo also goes back to the previous court.
void TFrBeneficiarios::EscolheJustica(int indice) {
    TAnexoFC* a = m_anexoEditor.Atual();
    if (!a)
        return;
    // Read before MostraAnexo can rewrite the edit; the button states at the end rest on this
    // value.
    const QString numero = m_ui->DeNrProcesso->text().trimmed();
    if (numero.isEmpty()) {
        // Without a number the first court stands, and the number is asked for.
        indice = 0;
        m_ui->cmbTipoProcesso->setCurrentIndex(indice);
        FocaAnexo(Controle::NrProcesso);
        if (!a->GetFonteDk().isEmpty())
            return;
        m_anexoEditor.EscolheJustica(indice, m_indiceTipoAnterior);
    } else if (a->GetFonteDk().isEmpty()) {
        // A new process: the number identifies it again with the court.
        const auto r = m_anexoEditor.SaiNrProcesso(numero, indice);
        if (!r.Ok())
            return;
    } else if (!m_anexoEditor.EscolheJustica(indice, m_indiceTipoAnterior)) {
        m_ui->cmbTipoProcesso->setCurrentIndex(m_indiceTipoAnterior);
        return;
    }
    m_indiceTipoAnterior = indice;
    MostraAnexo();
    AssociaZorvItem();
    RefazTela();
    AtualizaBotoes();
    // Comes after MostraAnexo and AtualizaBotoes so that this state is the one left standing. When
    // the first court was set for want of a number, index is 0 but the number is empty, and both
    // buttons are off.
    m_bbAdd->setEnabled(indice >= 0 && !numero.isEmpty());
    m_bbDesfazer->setEnabled(indice >= 0 && !numero.isEmpty());
}

bool TFrBeneficiarios::SaiCpfCnpjAdvogado(QWidget* destino) {
    if (TSaidaFoco::Devolvendo() || !m_anexoEditor.Atual())
        return true;
    if (destino && m_ui->Panel9->isAncestorOf(destino))
        return true;
    const QString texto = m_ui->DeCpfCnpjAdvogado->text();
    TAdvogadoAnexo& adv = m_anexoEditor.Atual()->GetAdvogado();
    // The lawyer may be left blank. Emptying the edit does not remove one already in the model;
    // BbDeleteAdvClick does that.
    if (texto.isEmpty())
        return true;
    // The edit may hold the number bare or masked, so both forms are compared; an unchanged number
    // is masked again without going through the editor's checks.
    if (!adv.GetNi().isEmpty() && (texto == adv.GetNi() || texto == adv.GetNiFormatado())) {
        m_ui->DeCpfCnpjAdvogado->setText(adv.GetNiFormatado());
        return true;
    }
    const auto r = m_anexoEditor.SaiCpfCnpjAdvogado(texto);
    if (!r.Ok()) {
        // A refused number is removed from the edit, and the user stays to type another.
        m_ui->DeCpfCnpjAdvogado->clear();
        return false;
    }
    m_ui->DeCpfCnpjAdvogado->setText(adv.GetNiFormatado());
    m_ui->DeNomeAdvogado->setEnabled(true);
    return true;
}

// Does for the edit that still has the focus what its exit rule would do, without moving the
// focus. False means the input was refused and the caller must stop.
bool TFrBeneficiarios::ConfirmaAnexo(QWidget* ativo) {
    TAnexoFC* a = m_anexoEditor.Atual();
    // A widget outside the block has nothing to take in here.
    if (!a || !m_ui->grpFCProcesso->isAncestorOf(ativo))
        return true;
    // A name is taken as typed; the store follows in the leave check.
    auto nome = [](TDadoBasico& valor, TContribuinte& dono, const QString& texto) {
        if (texto == valor.GetTexto())
            return true;
        try {
            valor.SetTexto(texto);
        } catch (const TErro& e) {
            e.Exibe();
            return false;
        }
        dono.SetModificado(true);
        return true;
    };
    if (ativo == m_ui->DeCnpjFundo) {
        const QString texto = m_ui->DeCnpjFundo->text();
        const TDeclaranteAnexo& id = a->GetDeclaranteAnexo();
        // An empty or unchanged number skips the editor, so posting twice does not repeat its
        // checks.
        if (texto.isEmpty() || texto == id.GetNi() || texto == id.GetNiFormatado())
            return true;
        // With no destination a mere warning does not count as a refusal.
        return SaiCnpjFundo(nullptr);
    }
    if (ativo == m_ui->DeNrProcesso) {
        const QString texto = m_ui->DeNrProcesso->text().trimmed();
        if (texto.isEmpty() ||
            (texto == a->GetDeclaranteAnexo().GetNi() && !m_ui->DeNrProcesso->isModified()))
            return true;
        // The combo is named as the destination because SaiNrProcesso passes over anything outside
        // the entry; it also keeps that rule from sending the focus to the combo.
        return SaiNrProcesso(m_ui->cmbTipoProcesso);
    }
    if (ativo == m_ui->DeNomeFundo && !m_ui->DeCnpjFundo->text().isEmpty())
        return nome(a->GetDeclaranteAnexo().Nome, a->GetDeclaranteAnexo(),
                    m_ui->DeNomeFundo->text().trimmed());
    if (ativo == m_ui->DeCpfCnpjAdvogado)
        return SaiCpfCnpjAdvogado(m_ui->DeNomeAdvogado);
    if (ativo == m_ui->DeNomeAdvogado)
        return nome(a->GetAdvogado().Nome, a->GetAdvogado(), m_ui->DeNomeAdvogado->text().trimmed());
    return true;
}

void TFrBeneficiarios::DeNrProcessoEnter() {
    Descreve(m_editor.Instancia().GrupoSecoes);
    if (!m_ui->DeNrProcesso->text().trimmed().isEmpty())
        return;
    // No number, no court: the court is chosen again once there is one.
    m_ui->cmbTipoProcesso->setCurrentIndex(-1);
    m_ui->cmbTipoProcesso->setEnabled(true);
    pintaCombo(m_ui->cmbTipoProcesso, false);
}

// If the number is missing but its edit cannot take the focus, the court is tried next; if neither
// can, the user stays on the lawyer.
void TFrBeneficiarios::DeCpfCnpjAdvogadoEnter() {
    // The lawyer belongs to a process: its number and court come first.
    if (m_ui->DeNrProcesso->text().trimmed().isEmpty() && PrimeiroFocavel({m_ui->DeNrProcesso}))
        FocaAnexo(Controle::NrProcesso);
    else if (m_ui->cmbTipoProcesso->currentIndex() < 0 && PrimeiroFocavel({m_ui->cmbTipoProcesso}))
        FocaAnexo(Controle::TipoProcesso);
}

// Sends the user back to the first gap in the order number, court, lawyer's number. A control that
// cannot take the focus does not block the way, so the code below may still meet an empty number
// and tests for it.
void TFrBeneficiarios::DeNomeAdvogadoEnter() {
    if (m_ui->DeNrProcesso->text().trimmed().isEmpty() && PrimeiroFocavel({m_ui->DeNrProcesso})) {
        FocaAnexo(Controle::NrProcesso);
        return;
    }
    if (m_ui->cmbTipoProcesso->currentIndex() < 0 && PrimeiroFocavel({m_ui->cmbTipoProcesso})) {
        FocaAnexo(Controle::TipoProcesso);
        return;
    }
    if (m_ui->DeCpfCnpjAdvogado->text().trimmed().isEmpty() && PrimeiroFocavel({m_ui->DeCpfCnpjAdvogado})) {
        FocaAnexo(Controle::CpfCnpjAdvogado);
        return;
    }
    const bool comNumero = !m_ui->DeCpfCnpjAdvogado->text().trimmed().isEmpty();
    m_bbDeleteAdv->setEnabled(comNumero);
    m_bbDesfazerAdv->setEnabled(comNumero);
    TAnexoFC* a = m_anexoEditor.Atual();
    // A name is suggested only for a lawyer whose number is already in the model, and never over
    // one in the edit.
    if (!a || a->GetAdvogado().GetNi().isEmpty() || !m_ui->DeNomeAdvogado->text().trimmed().isEmpty())
        return;
    const QString nome = m_anexoEditor.NomeSugeridoAdvogado();
    if (!nome.isEmpty()) {
        m_ui->DeNomeAdvogado->setText(nome);
        // Edit and model take the suggestion together. SaiNomeAdvogado will then find them equal
        // and not mark the lawyer, so the mark is set here.
        a->GetAdvogado().Nome.SetTexto(nome);
        a->GetAdvogado().SetModificado(true);
    }
}

bool TFrBeneficiarios::SaiNomeAdvogado(QWidget* destino) {
    if (TSaidaFoco::Devolvendo() || !m_anexoEditor.Atual())
        return true;
    TAdvogadoAnexo& adv = m_anexoEditor.Atual()->GetAdvogado();
    const QString nome = m_ui->DeNomeAdvogado->text().trimmed();
    // A lawyer with a number needs a name: with the name empty, only the number edit and the
    // buttons of Panel9 can be reached. A null destination is refused as well.
    if (!adv.GetNi().isEmpty() && nome.isEmpty())
        return destino == m_ui->DeCpfCnpjAdvogado || (destino && m_ui->Panel9->isAncestorOf(destino));
    if (nome != adv.Nome.GetTexto()) {
        try {
            adv.Nome.SetTexto(nome);
        } catch (const TErro& e) {
            e.Exibe();
            return false;
        }
        adv.SetModificado(true);
    }
    if (m_gravandoAnexo)
        return true;
    const int falhas = m_anexoEditor.FalhasDeGravacao();
    // The screen is redrawn only when the editor answers true; otherwise the edits keep what they
    // show.
    if (m_anexoEditor.SaiNomeAdvogado())
        MostraAnexo();
    m_falhaAoGravarAnexo = m_anexoEditor.FalhasDeGravacao() != falhas;
    // A store that failed (said) keeps the user on the lawyer, the name kept.
    return !m_falhaAoGravarAnexo;
}

// Brings the block to a settled state before the annex changes: takes in the focused edit,
// identifies a pending process number, refuses an incomplete identification, then stores. True
// also covers having nothing to do; on false the caller must not go on.
bool TFrBeneficiarios::PostaAnexo() {
    if (!EhAnexo() || !m_anexoEditor.Atual())
        return true;
    // The window's own focus: a pending issue located from its window (not
    // modal, active) leaves the field typed in as the window's focus.
    QWidget* ativo = window()->focusWidget();
    if (ativo && !ConfirmaAnexo(ativo))
        return false;
    // A process number left for outside the block is identified now.
    if (EhProcesso() && ativo != m_ui->DeNrProcesso && !ConfirmaAnexo(m_ui->DeNrProcesso))
        return false;
    // Judged by the texts on the screen, so input that has not reached the model counts too.
    const auto r =
        m_anexoEditor.RecusaIncompleto(EhProcesso() ? m_ui->DeNrProcesso->text() : m_ui->DeCnpjFundo->text(),
                                       EhProcesso() ? QString() : m_ui->DeNomeFundo->text());
    if (!r.Ok()) {
        FocaAnexo(r.Foco);
        return false;
    }
    if (!m_anexoEditor.Pendente())
        return true;
    if (!m_anexoEditor.GravaIdentificacao()) {
        // Said once: the block's exit rules do not store again on the way.
        const bool antes = std::exchange(m_gravandoAnexo, true);
        Foca(EditIdentificacao());
        // Put back to its former value rather than to false, so a store already under way further
        // out keeps its guard.
        m_gravandoAnexo = antes;
        return false;
    }
    MostraAnexo();
    RefazTela();
    return true;
}

// ---- Buttons ---------------------------------------------------------------------------

void TFrBeneficiarios::BbAddFundoClick() {
    // The order of the tests is needed: the current annex is posted before Novo makes another, and
    // a refusal leaves the edits untouched.
    if (!EhAnexo() || !PostaAnexo() || !m_anexoEditor.Novo())
        return;
    // Cleared by hand, since MostraAnexo would leave the old number standing for an annex that has
    // none.
    m_ui->DeCnpjFundo->clear();
    m_ui->DeNomeFundo->clear();
    m_ui->DeNrProcesso->clear();
    m_ui->DeCpfCnpjAdvogado->clear();
    m_ui->DeNomeAdvogado->clear();
    m_ui->cmbTipoProcesso->setEnabled(true);
    m_ui->cmbTipoProcesso->setCurrentIndex(-1);
    pintaCombo(m_ui->cmbTipoProcesso, false);
    m_indiceTipoAnterior = -1;
    if (EhProcesso()) {
        // A new process also starts with the item's code and description blank.
        m_ui->DblcCodRet->setEditText(QString());
        m_ui->edtCdDescricao->clear();
    }
    MostraAnexo();
    AssociaZorvItem();
    RefazTela();
    AtualizaBotoes();
    m_bbAdd->setEnabled(false);
    m_bbDesfazer->setEnabled(false);
    Foca(EditIdentificacao());
}

void TFrBeneficiarios::BbDeleteFundoClick() {
    if (!m_anexoEditor.Exclui()) {
        Foca(EditIdentificacao());
        return;
    }
    // With no annex left, MostraAnexo would not overwrite the old number, so the edits are emptied
    // first. They keep their text when the current annex has no key while others remain.
    if (!m_anexoEditor.Atual()->GetFonteDk().isEmpty() || m_anexoEditor.Total() == 0) {
        m_ui->DeCnpjFundo->clear();
        m_ui->DeNomeFundo->clear();
        m_ui->DeNrProcesso->clear();
        m_ui->DeCpfCnpjAdvogado->clear();
        m_ui->DeNomeAdvogado->clear();
    }
    MostraAnexo();
    AssociaZorvItem();
    RefazTela();
    AtualizaBotoes();
    Foca(EditIdentificacao());
}

void TFrBeneficiarios::BbDesfazerFundoClick() {
    QString numero, nome;
    const QString texto = EhProcesso() ? m_ui->DeNrProcesso->text() : m_ui->DeCnpjFundo->text();
    m_anexoEditor.Desfaz(texto, numero, nome);
    // Null and empty differ here: a null string from Desfaz means leave the edit alone, an empty
    // one that is not null blanks it.
    if (!numero.isNull())
        (EhProcesso() ? m_ui->DeNrProcesso : m_ui->DeCnpjFundo)->setText(numero);
    if (!nome.isNull())
        m_ui->DeNomeFundo->setText(nome);
    MostraAnexo();
    AssociaZorvItem();
    RefazTela();
    Foca(EditIdentificacao());
}

void TFrBeneficiarios::NavegaAnexo(DirecaoAnexo direcao) {
    if (!EhAnexo() || !PostaAnexo())
        return;
    // The open item is saved before the annex under it changes; a refusal cancels the move and
    // takes the user to the item's field.
    const auto r = m_editor.SalvaZorvItem();
    if (!r.Ok()) {
        FocaRecusa(m_editor.MostraRecusa(r, TextoCpf(), TextoNome()));
        return;
    }
    // Declared outside the if so that the guard lasts to the end of the method and covers the
    // redraw as well as Navega.
    std::optional<BusyGuard> ampulheta;
    if (m_anexoEditor.AmpulhetaNaNavegacao())
        ampulheta.emplace();
    // The editor is told what the screen holds: whether the fund's name is blank, and whether a
    // process has both number and court.
    m_anexoEditor.Navega(direcao, m_ui->DeNomeFundo->text().isEmpty(),
                         !m_ui->DeNrProcesso->text().isEmpty() && m_ui->cmbTipoProcesso->currentIndex() >= 0);
    m_primeiraEntrada = false;
    MostraAnexo();
    AssociaZorvItem();
    RefazTela();
    AtualizaBotoes();
    m_bbAdd->setEnabled(true);
    m_bbDesfazer->setEnabled(true);
    Foca(EditIdentificacao());
}

void TFrBeneficiarios::BbDeleteAdvClick() {
    // The edits are emptied only after the removal went through; otherwise number and name stay.
    if (m_anexoEditor.ExcluiAdvogado()) {
        m_ui->DeCpfCnpjAdvogado->clear();
        m_ui->DeNomeAdvogado->clear();
    }
    AtualizaBotoesAnexo();
    Foca(m_ui->DeCpfCnpjAdvogado);
}

void TFrBeneficiarios::BbDesfazerAdvClick() {
    m_anexoEditor.DesfazAdvogado();
    MostraAnexo();
    RefazTela();
    Foca(m_ui->DeCpfCnpjAdvogado);
}

// Input under way is stored or refused first, so choosing another annex in the search cannot drop
// it.
void TFrBeneficiarios::AbrePesquisa() {
    if (!PostaAnexo())
        return;
    QDialog* janela = nullptr;
    if (EhProcesso()) {
        auto* p = new TfrmPesquisarProcesso(this);
        p->SetZorv(m_editor.Zorv());
        // Set before exec, which does not return until the dialog is closed.
        p->AoEscolher = [this](int chave) { ProcessoEscolhido(chave); };
        janela = p;
    } else {
        auto* f = new TfrmPesquisarFundo(this);
        f->SetZorv(m_editor.Zorv());
        f->AoEscolher = [this](int chave) { FundoEscolhido(chave); };
        janela = f;
    }
    // The dialog is destroyed once it closes, so the pointer must not be used after exec.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->exec();
}

void TFrBeneficiarios::FundoEscolhido(int chave) {
    PosicionaAnexo(QString::number(chave), 0);
}

// Focuses the number even if the key was not found; on success PosicionaAnexo has already done so.
void TFrBeneficiarios::ProcessoEscolhido(int chave) {
    PosicionaAnexo(QString::number(chave), 1);
    Foca(m_ui->DeNrProcesso);
}

// False leaves the screen as it was. Type 0 goes with a fund's key and 1 with a process's, as the
// two callers above pass them.
bool TFrBeneficiarios::PosicionaAnexo(const QString& chave, int tipo) {
    if (!EhAnexo() || !m_anexoEditor.Posiciona(chave, tipo))
        return false;
    // Must come before Foca below: entering the identification with the flag still set would start
    // a new annex over the one just found.
    m_primeiraEntrada = false;
    m_ui->DeCnpjFundo->clear();
    m_ui->DeNrProcesso->clear();
    MostraAnexo();
    AssociaZorvItem();
    RefazTela();
    AtualizaBotoes();
    m_bbAdd->setEnabled(true);
    m_bbDesfazer->setEnabled(true);
    Foca(EditIdentificacao());
    return true;
}

int TFrBeneficiarios::TipoDaFonte(const QString& chave) {
    return m_editor.TipoDaFonte(chave);
}

} // namespace zorv
