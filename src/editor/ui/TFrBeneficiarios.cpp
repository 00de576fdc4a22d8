/*
 * Shows and edits one beneficiary at a time, for the declarant, a fund or a court process, while
 * m_editor holds the work item and applies the rules. The constructor builds the controls once;
 * SetZorv must then precede Inicializa, and Finaliza unbinds everything again. Typed data reaches
 * the item through the exit rules (SaiCpf, SaiNome, SaiCodigo), and FocoMudou stores the item when
 * the focus leaves an area. RefazTela carries the item back to the screen, with a layout computed
 * from its retention code. Flags mark a redraw, a store or a focus move in progress, so that these
 * steps do not set each other off.
 */
#include "editor/ui/TFrBeneficiarios.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>

#include <utility>

#include "editor/IArvoreSecoes.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TBotaoFerramenta.h"
#include "widgets/TFocoDoMenu.h"
#include "widgets/TSaidaFoco.h"
#include "widgets/TZorvDateEdit.h"
#include "widgets/TZorvLookupCombo.h"
#include "model/TAnexoFC.h"
#include "model/TErro.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "model/ui/TFoPendencias.h"
#include "widgets/JanelaAberta.h"
#include "widgets/TErroEdit.h"
#include "widgets/TDmGeral.h"
#include "widgets/TZorvCustomGrid.h"
#include "widgets/TZorvEdit.h"
#include "widgets/TZorvEditNi.h"
#include "widgets/TZorvGridCompensacao.h"
#include "widgets/TZorvGridIsentos.h"
#include "widgets/TZorvGridRendimentosDeducoes.h"
#include "widgets/TZorvGridSubJudiceDeducoes.h"
#include "ui_TFrBeneficiarios.h"

namespace zorv {

namespace {

using Direcao = TRegrasBeneficiarios::Direcao;
using Foco = TRegrasBeneficiarios::Foco;

// These are indexes into PCZorvItem and are also passed to SecaoDaPagina, so they must match the
// order of the pages in the form.
constexpr int kPaginaTributaveis = 0;
constexpr int kPaginaCompensacao = 1;
constexpr int kPaginaSubJudice = 2;
constexpr int kPaginaIsentos = 3;

// A title bar: white bold text on the section colour.
void pintaTitulo(QLabel* l) {
    // A label does not paint its Window colour unless this is on.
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

// The name picks the instance and with it the titles, sections and code rules. The initialiser of
// m_anexoEditor already uses m_editor, so m_editor has to be declared first in the class.
TFrBeneficiarios::TFrBeneficiarios(const QString& nome, QWidget* parent)
    : QWidget(parent), m_editor(TBeneficiariosInstancia::PorNome(nome)),
      m_anexoEditor(m_editor, m_editor.Instancia().Tipo == TBeneficiariosInstancia::Justica),
      m_ui(std::make_unique<Ui::TFrBeneficiarios>()) {
    setObjectName(nome);
    MontaTela();
    // A new annex's items restart the work item: the edits and grids follow it.
    m_editor.AoTrocarItem = [this] { AssociaZorvItem(); };
}

TFrBeneficiarios::~TFrBeneficiarios() {
    // The children outlive this body: while they are destroyed, none of their
    // signals, focus moves or exit rules may reach the half-destroyed frame.
    TFocoDoMenu::Desliga(this);
    // The search is recursive, so nested controls are covered. Disconnecting removes the signals
    // aimed at this frame, but an exit rule is a stored callback and has to be switched off
    // separately.
    for (QObject* filho : findChildren<QObject*>()) {
        filho->disconnect(this);
        if (auto* saida = dynamic_cast<TSaidaFoco*>(filho))
            saida->SetAtivo(false);
    }
    // Runs while the widgets and m_editor still exist, because it unbinds the one from the other.
    Finaliza();
    // The callback captures this frame and touches its widgets, so it must not run while the
    // members are being destroyed.
    m_editor.AoTrocarItem = nullptr;
}

// Runs once, from the constructor, and sets only what depends on neither the declaration nor the
// item. Limits that need the calendar year wait for Inicializa.
void TFrBeneficiarios::MontaTela() {
    m_ui->setupUi(this);
    const TBeneficiariosInstancia& inst = m_editor.Instancia();
    if (!inst.TituloAnexo.isEmpty())
        m_ui->Panel5->setText(inst.TituloAnexo);
    m_ui->pnlDesc->setFont(paleta::FonteBarra());
    {
        QPalette p = m_ui->pnlDesc->palette();
        p.setColor(QPalette::WindowText, paleta::Barra);
        m_ui->pnlDesc->setPalette(p);
    }
    for (QLabel* l : {m_ui->Panel5, m_ui->Panel3, m_ui->Panel7})
        pintaTitulo(l);

    m_ui->DblcCodRet->SetColunas({QStringLiteral("  Código"), QStringLiteral("Descrição")}, {8, 100});
    // The length and the key filter together confine typing to codes of up to four digits, such as
    // 5928.
    m_ui->DblcCodRet->SetMaxLength(4);
    m_ui->DblcCodRet->SetLinhasVisiveis(12);
    m_ui->DblcCodRet->SetFiltroTeclas([](QChar c) { return c.isDigit(); });
    if (inst.CodigoSomenteLeitura)
        m_ui->DblcCodRet->SetSomenteLeitura(true);
    m_ui->DeCpfCnpjBenef->SetAutoAvanco(true);

    // The item buttons are made here: their constructor takes their name and
    // hint. Pictures, with the hints saying what each does.
    auto figura = [](TBotaoFerramenta* b, const char* icone) {
        b->setIcon(TDmGeral::IconeItem(QString::fromLatin1(icone)));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    };
    // Creates a button, adds it to the panel and connects it to a method of this frame. The icon
    // name "undo" also marks the button as the undoing one.
    auto botao = [&](TBotaoFerramenta*& b, const char* nome, const char* dica, const char* icone,
                     void (TFrBeneficiarios::*acao)()) {
        b = new TBotaoFerramenta(QString::fromLatin1(nome), QString::fromUtf8(dica), m_ui->Panel10);
        b->SetDesfaz(qstrcmp(icone, "undo") == 0);
        figura(b, icone);
        m_ui->layoutPanel10->addWidget(b);
        connect(b, &TBotaoFerramenta::acionado, this, acao);
    };
    botao(m_bbPrior, "BbPrior", "Beneficiário anterior", "prior", &TFrBeneficiarios::BbPriorClick);
    botao(m_bbNext, "BbNext", "Próximo beneficiário", "next", &TFrBeneficiarios::BbNextClick);
    // Made apart from the others because its action is the host's callback. It is looked up at
    // each click, so the host may set it after the frame is built.
    m_btnPesqBen = new TBotaoFerramenta(QStringLiteral("btnPesqBen"), QStringLiteral("Pesquisa beneficiário"),
                                        m_ui->Panel10);
    figura(m_btnPesqBen, "search");
    m_ui->layoutPanel10->addWidget(m_btnPesqBen);
    connect(m_btnPesqBen, &TBotaoFerramenta::acionado, this, [this] {
        if (OnPesquisarBeneficiario)
            OnPesquisarBeneficiario(m_editor.Instancia().ArgumentoPesquisa);
    });
    botao(m_bbFirst, "BbFirst", "Primeiro beneficiário", "first", &TFrBeneficiarios::BbFirstClick);
    botao(m_bbDelete, "BbDelete", "Exclui o beneficiário", "remove", &TFrBeneficiarios::BbDeleteClick);
    botao(m_bbDesfazer, "BbDesfazer", "Desfaz as últimas alterações do beneficiário", "undo",
          &TFrBeneficiarios::BbDesfazerClick);
    botao(m_bbLast, "BbLast", "Último beneficiário", "last", &TFrBeneficiarios::BbLastClick);
    botao(m_bbAdd, "BbAdd", "Inclui beneficiário", "add", &TFrBeneficiarios::BbAddClick);

    m_ui->DgsRendimentosIsentos->AoTabNoFim = [this] { return TabIsentos(); };
    // The pages' height follows the retention code (AplicaLayout).
    m_ui->PCZorvItem->setFixedHeight(TBeneficiariosLayout::AlturaPaginasNormal);
    // Only the three amounts are numeric; the description of the other income stays free text.
    for (TZorvEdit* e : {m_ui->edtAnualLucrosDiv96, m_ui->edtAnualTitularSocio, m_ui->edtAnualOutros})
        e->SetTipoDeDado(TTipoDeDado::Numerico);

    paleta::PintaFundo(this, paleta::Fundo);
    paleta::PintaFundo(m_ui->grpBeneficiario, paleta::Painel);
    paleta::PintaFundo(m_ui->Panel10, paleta::Painel);
    paleta::PintaFundo(m_ui->grpRendimentosAnuais, paleta::Painel);
    paleta::AplicaEstilo(this);
    // Wide enough for a masked CNPJ in the edit's own font.
    m_ui->DeCpfCnpjBenef->setMinimumWidth(TZorvEditNi::LarguraMascara(m_ui->DeCpfCnpjBenef->fontMetrics()));

    // Behaviour of the controls.
    connect(m_ui->DblcCodRet, &TZorvLookupCombo::textoEditado, this,
            [this](const QString&) { AtualizaTitulo(); });
    connect(m_ui->DblcCodRet, &TZorvLookupCombo::escolhido, this, [this](int) {
        // Only a pick from the list: the combo also reports its text when the focus leaves it.
        if (!m_listaAberta)
            return;
        // Cleared before the steps below, because Foca takes the focus off the combo and the combo
        // then reports its text once more.
        m_listaAberta = false;
        AtualizaTitulo();
        // A refusal shows nothing here. The text stays in the combo, and SaiCodigo or a button
        // tries it again and gives the message.
        if (m_editor.AtualizaCodigo(TextoCodigo()) == Msg::SemErro &&
            !m_editor.Instancia().CodigoSomenteLeitura) {
            RefazTela();
            MostraPagina(kPaginaTributaveis);
            Foca(PrimeiraGrade(false));
        }
    });
    // Opening the list is cancelled while the number is missing or the code is read-only. A
    // missing name cancels it too, provided the name edit can take the focus.
    connect(m_ui->DblcCodRet, &TZorvLookupCombo::antesDeAbrir, this, [this](bool* cancela) {
        if (m_ui->DblcCodRet->SomenteLeitura() || TextoCpf().isEmpty()) {
            *cancela = true;
            if (TextoCpf().isEmpty())
                m_ui->DeCpfCnpjBenef->setFocus();
            return;
        }
        // No code before a name: through the number to the name.
        if (TextoNome().trimmed().isEmpty() && PrimeiroFocavel({m_ui->DeNomeBenef})) {
            *cancela = true;
            Foca(m_ui->DeCpfCnpjBenef);
            Foca(m_ui->DeNomeBenef);
            return;
        }
        // Set only when the list really opens, so that the next reported choice counts as a pick.
        m_listaAberta = true;
    });
    m_ui->DblcCodRet->installEventFilter(this);
    m_ui->DeNomeBenef->installEventFilter(this);
    m_ui->chkMolestia->installEventFilter(this);
    // The filter goes on the inner edit, since that is the widget that receives the keys.
    m_ui->edtDataMolestia->Editor()->installEventFilter(this);
    connect(&TFocoDoMenu::Instancia(), &TFocoDoMenu::Mudou, this, &TFrBeneficiarios::FocoMudou);
    // An exit rule returns true to let the focus go and false to keep it on the control. It
    // receives the widget the focus is heading for, which may be null.
    TSaidaFoco::Instala(m_ui->DblcCodRet, [this](QWidget* destino) { return SaiCodigo(destino); });
    TSaidaFoco::Instala(m_ui->DeCpfCnpjBenef, [this](QWidget* destino) { return SaiCpf(destino); });
    TSaidaFoco::Instala(m_ui->DeNomeBenef, [this](QWidget* destino) { return SaiNome(destino); });
    // Both edits share one rule, but only leaving the amount demands that a description have one.
    // The user can therefore type the description first and go on to the amount.
    TSaidaFoco::Instala(m_ui->edtAnualEspecificarOutros, [this](QWidget*) { return SaiOutros(false); });
    TSaidaFoco::Instala(m_ui->edtAnualOutros, [this](QWidget*) { return SaiOutros(true); });
    m_ui->edtAnualEspecificarOutros->AposModificar = [this](TZorvCustomEdit*) {
        if (auto* item = m_editor.Item())
            item->GetIsentos().SetModificado(true);
    };
    // Removes the bar character as it is typed or pasted: "A|B" becomes "AB". The setText below
    // does not raise textEdited, so the handler does not call itself.
    connect(m_ui->edtAnualEspecificarOutros, &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (texto.contains(u'|')) {
            QString limpo = texto;
            limpo.remove(u'|');
            m_ui->edtAnualEspecificarOutros->setText(limpo);
        }
    });
    connect(m_ui->chkMolestia, &QCheckBox::clicked, this, [this](bool marcado) { MarcaMolestia(marcado); });
    connect(m_ui->edtDataMolestia, &TZorvDateEdit::alterada, this, [this] {
        if (m_editor.Item()) {
            m_editor.SetDataLaudo(m_ui->edtDataMolestia->Texto());
        }
    });
    // Enter past any value grid's last cell stores the item and starts the
    // next one, never going round into the first month of the item just typed
    // (the exempt grid's Tab goes on to the annual block, AoTabNoFim).
    const auto enterNoFim = [this] {
        if (!m_ui->DeCpfCnpjBenef->isEnabled())
            return false;
        // Stored before the next item is started, so that a refusal leaves this one on screen with
        // the focus on the field at fault.
        const auto r = m_editor.SalvaZorvItem();
        if (!r.Ok()) {
            FocaRecusa(m_editor.MostraRecusa(r, TextoCpf(), TextoNome()));
            return false;
        }
        BbAddClick();
        Foca(m_ui->DeCpfCnpjBenef);
        return true;
    };
    m_ui->DgrRendimentosDeducoes->OnPressEnter = enterNoFim;
    m_ui->DgcCompensacao->OnPressEnter = enterNoFim;
    m_ui->DgsSubJudiceDeducoes->OnPressEnter = enterNoFim;
    m_ui->DgsRendimentosIsentos->OnPressEnter = enterNoFim;
    // Unlike textEdited, this signal also fires when code clears the edit, so the buttons follow
    // an emptied number whoever emptied it.
    connect(m_ui->DeCpfCnpjBenef, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (texto.isEmpty())
            AtualizaBotoes();
    });
    // One name per number: a number typed shows the name stored for it however
    // its edit is committed (leaving it, a button, the leave check), so storing
    // the name on screen never renames the person on another page unseen.
    m_ui->DeCpfCnpjBenef->AposModificar = [this](TZorvCustomEdit*) {
        if (TZorvItem* item = m_editor.Item()) {
            // The limit is set before the known name is fetched. In the other order a company name
            // of 100 characters could be cut at the 60 allowed for a person, since a line edit
            // truncates text beyond its limit.
            m_ui->DeNomeBenef->setMaxLength(item->GetBeneficiario().GetTipo() == 1 ? 60 : 150);
            m_editor.TrazNomeConhecido();
        }
    };
    MontaAnexo();
}

// ---- Set-up ------------------------------------------------------------------

void TFrBeneficiarios::SetZorv(TZorv* zorv) {
    m_editor.SetZorv(zorv);
}

// The kind passed in is ignored, because the instance chosen by name already decides it. Without a
// declaration the call only keeps the callback and resets the warnings.
void TFrBeneficiarios::Inicializa(int tipo, const PosicionaCampoFn& aoPosicionar) {
    Q_UNUSED(tipo);
    m_aoPosicionar = aoPosicionar;
    m_editor.ReiniciaAvisos();
    TZorv* z = m_editor.Zorv();
    if (!z)
        return;
    const int ano = z->GetAnoCalendario().toInt();
    // For calendar year 2019 the report date may run from 01/01/1900 to 31/12/2019, and the
    // calendar opens at 01/01/2019.
    m_ui->edtDataMolestia->SetFaixa(QDate(1900, 1, 1), QDate(ano, 12, 31));
    m_ui->edtDataMolestia->SetDataInicialCalendario(QDate(ano, 1, 1));
    if (m_editor.Instancia().Tipo == TBeneficiariosInstancia::Declarante) {
        m_ui->Panel5->hide();
        m_ui->grpFCProcesso->hide();
        m_bbAdd->setEnabled(true);
        m_bbDesfazer->setEnabled(true);
        // The declarant's items belong to the declaration itself, which takes the place of an
        // annex. The collection must be set before the items start, and the item must exist before
        // RefazTela, which does nothing without one.
        m_anexo = z;
        m_editor.SetAnexoItens(z);
        m_editor.IniciaItens();
        m_editor.LembraCodigoAnterior();
        CarregaCodigos();
        AssociaZorvItem();
        RefazTela();
        AtualizaBotoes();
        // These two come after AtualizaBotoes, which would otherwise decide them from the editor's
        // state.
        m_bbLast->setEnabled(false);
        m_bbNext->setEnabled(false);
    } else {
        m_ui->pnlMolestia->hide();
        InicializaAnexo();
        // Both start disabled for funds and courts, and AtualizaBotoes does not enable them: it
        // turns on adding for the declarant only and leaves undo alone.
        m_bbAdd->setEnabled(false);
        m_bbDesfazer->setEnabled(false);
    }
    MostraPagina(kPaginaTributaveis);
}

// Lets go of the item without storing it. The destructor calls this even if the host already did,
// so it must stand being run twice.
void TFrBeneficiarios::Finaliza() {
    if (!m_ui)
        return;
    // Each edit and grid is unbound before LiberaItem, so that no control still points into an
    // item that has been released.
    m_ui->DeCpfCnpjBenef->SetNi(nullptr);
    m_ui->DeNomeBenef->AssociaDado(nullptr);
    m_ui->edtAnualLucrosDiv96->AssociaDado(nullptr);
    m_ui->edtAnualTitularSocio->AssociaDado(nullptr);
    m_ui->edtAnualOutros->AssociaDado(nullptr);
    m_ui->edtAnualEspecificarOutros->AssociaDado(nullptr);
    m_ui->DgrRendimentosDeducoes->SetZorvItem(nullptr);
    m_ui->DgcCompensacao->SetZorvItem(nullptr);
    m_ui->DgsSubJudiceDeducoes->SetZorvItem(nullptr);
    m_ui->DgsRendimentosIsentos->SetZorvItem(nullptr);
    m_editor.LiberaItem();
    // The annex is released after the item that was being edited under it.
    if (EhAnexo()) {
        m_anexoEditor.Libera();
        m_anexo = nullptr;
    }
    m_aoPosicionar = nullptr;
}

// Refills the code list for the kind of beneficiary: type 1 asks for "F", type 2 for "J". An item
// without a number sends an empty filter, whatever type it holds.
void TFrBeneficiarios::CarregaCodigos() {
    QString pfPj;
    if (TZorvItem* item = m_editor.Item()) {
        const quint8 tipo = item->GetBeneficiario().GetNi().isEmpty() ? 0 : item->GetBeneficiario().GetTipo();
        pfPj = tipo == 1 ? QStringLiteral("F") : tipo == 2 ? QStringLiteral("J") : QString();
    }
    const QString texto = TextoCodigo();
    QList<QStringList> linhas = m_editor.Codigos(pfPj);
    // A process accepts only the code of its court, so the other rows are dropped. If the court
    // has no code of its own the list stays whole.
    if (EhProcesso()) {
        const QString codigo = TAnexoEditor::CodigoDaJustica(m_anexoEditor.IndiceJustica());
        if (!codigo.isEmpty())
            linhas.removeIf([&](const QStringList& l) { return l.value(0) != codigo; });
    }
    // Refilling must not look like the user typing or picking a code. The signals are held back,
    // and the text that was in the combo is put back afterwards.
    m_ui->DblcCodRet->blockSignals(true);
    m_ui->DblcCodRet->SetLinhas(linhas);
    m_ui->DblcCodRet->setEditText(texto);
    m_ui->DblcCodRet->blockSignals(false);
}

// The number and name edits hold pointers into the item, so this must run whenever the item is
// replaced. With no item everything is bound to null.
void TFrBeneficiarios::AssociaZorvItem() {
    TZorvItem* item = m_editor.Item();
    m_ui->DeCpfCnpjBenef->SetNi(item ? &item->GetBeneficiario() : nullptr);
    m_ui->DeNomeBenef->AssociaDado(item ? &item->GetBeneficiario().Nome : nullptr);
    AssociaValores();
}

void TFrBeneficiarios::AssociaValores() {
    // The grids need the collection as well as the item; without it they are emptied even though
    // the number and name stay bound.
    TZorvItem* item = m_editor.Itens() ? m_editor.Item() : nullptr;
    m_ui->DgrRendimentosDeducoes->SetZorvItem(item);
    m_ui->DgcCompensacao->SetZorvItem(item);
    m_ui->DgsSubJudiceDeducoes->SetZorvItem(item);
    m_ui->DgsRendimentosIsentos->SetZorvItem(item);
}

// ---- Drawing ---------------------------------------------------------------------

void TFrBeneficiarios::RefazTela() {
    TZorvItem* item = m_editor.Item();
    if (!item || m_refazendo)
        return;
    // Applying the layout can move the focus and the host's callback can call back into the frame.
    // The flag turns such a nested redraw into a no-op.
    m_refazendo = true;
    if (EhProcesso()) {
        // The court fixes the code of a new item of the process.
        const QString codigo = TAnexoEditor::CodigoDaJustica(m_anexoEditor.IndiceJustica());
        if (!codigo.isEmpty() && item->GetCodigoRetencao().GetCodigo().isEmpty())
            m_anexoEditor.AplicaCodigoProcesso(codigo);
    }
    // In a process the code is refreshed even when the user may not edit it, because the court
    // determines it.
    const bool podeEditar = !m_editor.Instancia().CodigoSomenteLeitura || EhProcesso();
    if (podeEditar) {
        CarregaCodigos();
        // The item's code replaces whatever was typed and not yet applied. SaiCpf keeps a copy of
        // such a text and puts it back after the redraw.
        m_ui->DblcCodRet->setEditText(item->GetCodigoRetencao().GetCodigo());
    }
    AssociaValores();

    TBeneficiariosLayout::Entrada e;
    e.TextoCodigo = TextoCodigo();
    // Type 0 stands for a number not yet given, so the layout does not rely on the type of an
    // empty beneficiary.
    e.TipoBeneficiario = item->GetBeneficiario().GetNi().isEmpty() ? 0 : item->GetBeneficiario().GetTipo();
    e.MolestiaMarcada = item->GetInMolestia().GetTexto() == QStringLiteral("S");
    e.SecaoAtual = SecaoAtual();
    // The layout depends on the page on show, so a caller that wants the exempt page must switch
    // to it before redrawing.
    e.PaginaIsentosAtiva = m_ui->PCZorvItem->currentIndex() == kPaginaIsentos;
    const TBeneficiariosLayout l =
        TBeneficiariosLayout::Calcula(item->GetCodigoRetencao(), *m_editor.Zorv(), e);
    AplicaLayout(l);
    if (OnMudouCdRetencao)
        OnMudouCdRetencao(l.EventoCompensacao, l.EventoIsentos);

    const QString data = item->GetDataLaudo().GetTexto();
    // 30/12/1899 is day zero of the Delphi and OLE date count, so with either separator it means
    // that no date was given.
    if (data.isEmpty() || data == QStringLiteral("30/12/1899") || data == QStringLiteral("30.12.1899"))
        m_ui->edtDataMolestia->Limpa();
    else
        m_ui->edtDataMolestia->SetTexto(data);
    // Setting the box from code does not raise clicked, so MarcaMolestia does not run and the item
    // is left as it is.
    m_ui->chkMolestia->setChecked(e.MolestiaMarcada);
    // The mark alone is not enough: when the code hides the illness panel, the grid is drawn
    // without it even for a marked item.
    m_ui->DgrRendimentosDeducoes->SetMolestia(e.MolestiaMarcada &&
                                              l.PainelMolestia != TBeneficiariosLayout::Molestia::Oculto);

    if (podeEditar) {
        m_ui->DblcCodRet->setEditText(item->GetCodigoRetencao().GetCodigo());
        // A negative row means that the code is not in the list. The description is then cleared,
        // so it does not keep the text of another code.
        const int linha = m_ui->DblcCodRet->Linha();
        m_ui->edtCdDescricao->setText(TextoCodigo().isEmpty() || linha < 0 ? QString()
                                                                           : m_ui->DblcCodRet->Valor(1));
    }
    AtualizaTitulo();
    AtualizaContador();
    // Every full redraw puts the instance's fixed text in the bar. Callers that want the text of a
    // section must set it after RefazTela.
    m_ui->pnlDesc->setText(m_editor.Instancia().Descricao);
    m_refazendo = false;
}

// Turns the computed layout into visible panels, grid columns and limits. It is not only drawing:
// it can move the focus and clear values of the item.
void TFrBeneficiarios::AplicaLayout(const TBeneficiariosLayout& l) {
    using M = TBeneficiariosLayout::Molestia;
    // A length of zero means that the layout has no say, and the current limit stays.
    if (l.TamanhoNome > 0)
        m_ui->DeNomeBenef->setMaxLength(l.TamanhoNome);
    // The panel has three states: hidden, showing the box, or showing only the date.
    m_ui->pnlMolestia->setVisible(l.PainelMolestia != M::Oculto);
    m_ui->pnlChkMolestia->setVisible(l.PainelMolestia == M::Caixa);
    m_ui->pnlDtMolestia->setVisible(l.PainelMolestia == M::SoData);
    if (l.PainelMolestia == M::Oculto)
        m_ui->chkMolestia->setChecked(false);

    for (TZorvGridMesesDeducoes* grade : {static_cast<TZorvGridMesesDeducoes*>(m_ui->DgrRendimentosDeducoes),
                                          static_cast<TZorvGridMesesDeducoes*>(m_ui->DgsSubJudiceDeducoes)}) {
        grade->SetMultiLinha(l.MultiLinha);
        grade->SetDeducao(l.Deducao);
        grade->SetDeducaoPO(l.DeducaoPO);
        grade->SetDeducaoPP(l.DeducaoPP);
        grade->SetDeducaoDP(l.DeducaoDP);
        grade->SetDeducaoPA(l.DeducaoPA);
    }

    // The six flags count from 0 and the grid's columns from 1: flag 0 governs column 1 and flag 5
    // governs column 6. Column 0 is not touched.
    for (int c = 0; c < 6; ++c)
        m_ui->DgsRendimentosIsentos->SetColunaVisivel(c + 1, l.Isentos[size_t(c)]);
    // A fixed height also sets the maximum height, which MostraSecao reads to tell a collapsed
    // page from an open one.
    m_ui->PCZorvItem->setFixedHeight(l.AlturaPaginas);
    // With the monthly pages collapsed, the annual fields take their place. They are shown first,
    // because PrimeiroFocavel skips hidden controls; the number edit is the last resort.
    if (l.Colapsa) {
        MostraIsentosAnuais(true);
        if (QWidget* w = PrimeiroFocavel({m_ui->edtAnualLucrosDiv96, m_ui->edtAnualTitularSocio,
                                          m_ui->edtAnualEspecificarOutros, m_ui->DeCpfCnpjBenef}))
            Foca(w);
    }
    m_ui->DgsRendimentosIsentos->AtualizaDimensoes();

    m_ui->DgrRendimentosDeducoes->SetDecimoTerceiro(l.DecimoTerceiro);
    m_ui->DgcCompensacao->SetDecimoTerceiro(l.DecimoTerceiro);
    m_ui->DgsSubJudiceDeducoes->SetDecimoTerceiro(l.DecimoTerceiro);
    m_ui->DgsRendimentosIsentos->SetDecimoTerceiro(l.DecimoTerceiro);
    // This changes data: under a code without the thirteenth month, the values already typed there
    // are cleared from the item. Nothing in this method brings them back if the code is changed
    // again.
    if (!l.DecimoTerceiro && m_editor.Item())
        m_editor.Item()->LimpaDecimoTerceiro();
}

// Runs at each keystroke, so Codigo may briefly hold an unfinished code such as "59". The item's
// retention code changes only when AtualizaCodigo accepts the text. An empty text leaves the
// former code and title in place.
void TFrBeneficiarios::AtualizaTitulo() {
    const QString texto = TextoCodigo();
    if (!m_editor.Item() || texto.isEmpty())
        return;
    m_editor.Item()->GetBeneficiario().Codigo = texto;
    m_ui->DgrRendimentosDeducoes->SetTitulo(
        8, TituloImpostoRetido(texto, m_ui->DgrRendimentosDeducoes->ColCount()));
}

void TFrBeneficiarios::MostraIsentosAnuais(bool mostrar) {
    TZorvItem* item = m_editor.Item();
    if (!mostrar || !item) {
        m_ui->Panel6->hide();
        return;
    }
    const TCodigoRetencao& c = item->GetCodigoRetencao();
    // This one flag governs two panels, profits and partner; the other income has its own flag.
    const bool lucros = c.GetIsentoLucrosTitularSocio();
    const bool outros = c.GetIsentoOutros();
    m_ui->Panel6->setVisible(lucros || outros);
    m_ui->pnlLucros->setVisible(lucros);
    m_ui->pnlTitular->setVisible(lucros);
    m_ui->pnlOutros->setVisible(outros);
    TRendimentosIsentos& is = item->GetIsentos();
    m_ui->edtAnualLucrosDiv96->AssociaDado(&is.AnualLucrosDividendos);
    m_ui->edtAnualTitularSocio->AssociaDado(&is.AnualTitularSocio);
    m_ui->edtAnualOutros->AssociaDado(&is.AnualOutros);
    m_ui->edtAnualEspecificarOutros->AssociaDado(&is.EspecificarOutros);
}

// Shows a page and settles the annual block with it, which appears only on the exempt page and
// only for a code that has exempt income.
void TFrBeneficiarios::MostraPagina(int indice) {
    m_ui->PCZorvItem->setCurrentIndex(indice);
    TZorvItem* item = m_editor.Item();
    MostraIsentosAnuais(indice == kPaginaIsentos && item && item->GetCodigoRetencao().PossuiIsentos);
}

void TFrBeneficiarios::AtualizaContador() {
    m_ui->lblContador->setText(m_editor.AtualizaContador(TextoCpf()));
}

// The editor decides from the number on screen as well as its items, so this has to be called
// again after the number or the item changes.
void TFrBeneficiarios::AtualizaBotoes() {
    const auto b = m_editor.AtualizaBotoes(TextoCpf());
    m_bbFirst->setEnabled(b.Primeiro);
    m_bbPrior->setEnabled(b.Anterior);
    m_bbNext->setEnabled(b.Proximo);
    m_bbLast->setEnabled(b.Ultimo);
    m_bbDelete->setEnabled(b.Exclui);
    // Adding is only ever switched on here, and only for the declarant.
    if (b.Exclui && m_editor.Instancia().Tipo == TBeneficiariosInstancia::Declarante)
        m_bbAdd->setEnabled(true);
    m_btnPesqBen->setEnabled(b.Pesquisa);
}

// ---- Focus --------------------------------------------------------------------------

QWidget* TFrBeneficiarios::PrimeiroFocavel(std::initializer_list<QWidget*> controles) const {
    // The order of the list is the order of preference, and null entries are skipped. Visibility
    // is judged relative to this frame, so the answer holds even while the frame itself is not
    // shown, and controls on a page that is not current are passed over.
    for (QWidget* w : controles)
        if (w && w->isVisibleTo(const_cast<TFrBeneficiarios*>(this)) && w->isEnabled() &&
            w->focusPolicy() != Qt::NoFocus)
            return w;
    return nullptr;
}

void TFrBeneficiarios::Foca(QWidget* controle) {
    if (!controle)
        return;
    // The pending-issues window stays on top: it gives way to the field.
    if (TFoPendencias* pendencias = JanelaAberta<TFoPendencias>();
        pendencias && pendencias->isVisible() && pendencias->windowState() == Qt::WindowNoState)
        pendencias->showMinimized();
    // While the flag is set, SaiCodigo knows that the frame moved the focus and adds no move of
    // its own. The former value is restored because an exit rule may call Foca again from within.
    const bool antes = m_focando;
    m_focando = true;
    controle->setFocus(Qt::OtherFocusReason);
    m_focando = antes;
}

QWidget* TFrBeneficiarios::PrimeiraGrade(bool comIsentos) const {
    // Only the current page's grid can pass the visibility test, so this yields the grid the user
    // is looking at, or null.
    return PrimeiroFocavel({m_ui->DgrRendimentosDeducoes, m_ui->DgcCompensacao, m_ui->DgsSubJudiceDeducoes,
                            comIsentos ? static_cast<QWidget*>(m_ui->DgsRendimentosIsentos) : nullptr});
}

// Takes the user to the field named by a refusal. When either name or number may be at fault, an
// empty name is chosen; otherwise the number is selected so that typing replaces it.
void TFrBeneficiarios::FocaRecusa(const TRegrasBeneficiarios::Recusa& r) {
    switch (r.Alvo) {
    case Foco::Codigo:
        Foca(m_ui->DblcCodRet);
        break;
    case Foco::Nome:
        Foca(m_ui->DeNomeBenef);
        break;
    case Foco::CpfCnpj:
        Foca(m_ui->DeCpfCnpjBenef);
        m_ui->DeCpfCnpjBenef->selectAll();
        break;
    case Foco::NomeOuCpf:
        if (m_ui->DeNomeBenef->text().trimmed().isEmpty()) {
            Foca(m_ui->DeNomeBenef);
        } else {
            Foca(m_ui->DeCpfCnpjBenef);
            m_ui->DeCpfCnpjBenef->selectAll();
        }
        break;
    case Foco::Nenhum:
        break;
    }
}

QString TFrBeneficiarios::TextoCpf() const {
    return m_ui->DeCpfCnpjBenef->text();
}

QString TFrBeneficiarios::TextoNome() const {
    return m_ui->DeNomeBenef->text();
}

QString TFrBeneficiarios::TextoCodigo() const {
    return m_ui->DblcCodRet->currentText().trimmed();
}

// ---- Exit rules -------------------------------------------------------------------------

bool TFrBeneficiarios::SaiCodigo(QWidget* destino) {
    // Taken on entry, because the redraw further down can move the focus itself.
    const bool clique = TSaidaFoco::Motivo() == Qt::MouseFocusReason;
    if (TSaidaFoco::Devolvendo() || !m_editor.Item() || TextoNome().trimmed().isEmpty())
        return true;
    // The item buttons deal with a typed code in their own way, so going to one of them is not
    // checked here.
    if (destino && (destino == m_bbDelete || destino == m_bbDesfazer ||
                    destino->parentWidget() == m_bbAdd->parentWidget()))
        return true;
    // With no code, only the way to the number, the name or one of the three grids listed is
    // barred. Other targets, null included, let the user go.
    if (TextoCodigo().isEmpty())
        return !(destino == m_ui->DeCpfCnpjBenef || destino == m_ui->DeNomeBenef ||
                 destino == m_ui->DgrRendimentosDeducoes || destino == m_ui->DgcCompensacao ||
                 destino == m_ui->DgsSubJudiceDeducoes);
    // This applies the code to the item as well as checking it, and the redraw below depends on
    // that.
    const Msg d = m_editor.AtualizaCodigo(TextoCodigo());
    if (d != Msg::SemErro) {
        TErro::ExibeMensagem(TErro::FormataMensagem(
                                 d, d == Msg::CodigoReceitaNaoPermitidoNatureza ? QString() : TextoCodigo()),
                             TErro::Erro, TErro::BotaoOk, 0);
        return false;
    }
    RefazTela();
    AtualizaTitulo();
    if (m_editor.AlteracaoRecusada())
        return true;
    // The code is accepted by now; this checks the whole item, so the fault found may lie in
    // another field.
    const Msg v = m_editor.Item()->Valida();
    if (v == Msg::SemErro) {
        m_editor.AvisaCodigo(TextoCodigo());
        // Within the item the values come next; a chosen illness field or grid stays.
        const bool paraValores = destino == m_ui->chkMolestia ||
                                 (destino && m_ui->edtDataMolestia->isAncestorOf(destino)) ||
                                 (destino && m_ui->PCZorvItem->isAncestorOf(destino));
        // Only when the user left the code by the keyboard: a click goes
        // where it was aimed, and the frame's own moves go where they go.
        if (!clique && !m_focando && destino && isAncestorOf(destino) && !paraValores)
            QMetaObject::invokeMethod(this, &TFrBeneficiarios::FocaAposCodigo, Qt::QueuedConnection);
        // The focus may go. The queued FocaAposCodigo runs once this focus change is over, so the
        // change under way cannot override it.
        return true;
    }
    // The fault is in the name, so holding the user on the code would not help. The exit is
    // granted and the focus is sent to the name afterwards.
    if (v == Msg::AlgarismosNoNome) {
        TErro::ExibeMensagem(TErro::FormataMensagem(Msg::AlgarismosNoNome, TextoNome()), TErro::Erro,
                             TErro::BotaoOk, 0);
        QMetaObject::invokeMethod(
            m_ui->DeNomeBenef, [this] { Foca(m_ui->DeNomeBenef); }, Qt::QueuedConnection);
        return true;
    }
    TErro::ExibeMensagem(TErro::FormataMensagem(v, TextoCodigo()), TErro::Erro, TErro::BotaoOk, 0);
    return false;
}

// Commits the number, redraws for the kind of beneficiary it implies and, once number, name and
// code are all present, checks them together. False keeps the user on the number.
bool TFrBeneficiarios::SaiCpf(QWidget* destino) {
    if (TSaidaFoco::Devolvendo() || !m_editor.Item())
        return true;
    if (destino && destino->parentWidget() == m_bbAdd->parentWidget())
        return true;
    // The rules below read the item: the typed number goes into it first.
    if (!m_ui->DeCpfCnpjBenef->ConfirmaValor())
        return false;
    // A person's name (type 1) takes up to 60 characters and any other up to 150.
    m_ui->DeNomeBenef->setMaxLength(m_editor.Item()->GetBeneficiario().GetTipo() == 1 ? 60 : 150);
    // A refused number is emptied, so the buttons are updated for an item without one, and the
    // focus stays here.
    if (m_editor.RecusaDeclaranteBeneficiario(TextoCpf())) {
        m_ui->DeCpfCnpjBenef->clear();
        AtualizaBotoes();
        return false;
    }
    // A code typed before the number is not lost by the redraw.
    const QString codigoDigitado = m_editor.ItemGravado() ? QString() : TextoCodigo();
    // Only for an item not yet stored that has both a code and a number; for a stored item
    // codigoDigitado is empty and neither this nor the restoring below happens.
    if (!codigoDigitado.isEmpty() && !TextoCpf().isEmpty())
        m_editor.LocalizaNovo();
    RefazTela();
    // The redraw has just written the item's empty code over the combo. For example, with 5928
    // typed before the number, the text 5928 comes back here and is applied once the name is there
    // too.
    if (!codigoDigitado.isEmpty() && m_editor.Item()->GetCodigoRetencao().GetCodigo().isEmpty())
        m_ui->DblcCodRet->setEditText(codigoDigitado);
    AtualizaBotoes();
    if (!TextoCpf().isEmpty() && !TextoNome().trimmed().isEmpty() && !TextoCodigo().isEmpty()) {
        // When the code is refused, the message is already shown and the focus is queued for the
        // code, so the exit must be allowed.
        if (!AplicaCodigoNaIdentificacao())
            return true;
        const auto r = m_editor.ValidaIdentificacao(TextoNome(), Foco::CpfCnpj);
        if (!r.Ok()) {
            if (r.Alvo == Foco::Nome)
                QMetaObject::invokeMethod(
                    m_ui->DeNomeBenef, [this] { Foca(m_ui->DeNomeBenef); }, Qt::QueuedConnection);
            // A fault in the name lets the user leave, because the focus is on its way there; any
            // other fault keeps him on the number.
            return r.Alvo == Foco::Nome;
        }
    }
    return OrdemIdentificacao(m_ui->DeCpfCnpjBenef, destino);
}

// The counterpart of SaiCpf for the name: it commits the text and then checks the three fields
// once all are filled. A refused identification keeps the focus here, while a refused code lets it
// go on to the code.
bool TFrBeneficiarios::SaiNome(QWidget* destino) {
    if (TSaidaFoco::Devolvendo() || !m_editor.Item())
        return true;
    if (destino && destino->parentWidget() == m_bbAdd->parentWidget())
        return true;
    // The rules below read the item: the typed name goes into it first.
    if (!m_ui->DeNomeBenef->ConfirmaValor())
        return false;
    if (!TextoCpf().isEmpty() && !TextoNome().trimmed().isEmpty() && !TextoCodigo().isEmpty()) {
        if (!AplicaCodigoNaIdentificacao())
            return true;
        if (!m_editor.ValidaIdentificacao(TextoNome(), Foco::Nome).Ok())
            return false;
    }
    return OrdemIdentificacao(m_ui->DeNomeBenef, destino);
}

bool TFrBeneficiarios::AplicaCodigoNaIdentificacao() {
    // A code typed before the number and the name is applied once both are
    // there; a refusal is said and the code comes next.
    TZorvItem* item = m_editor.Item();
    // Nothing is applied or redrawn when the code is fixed for this instance or already equals the
    // item's.
    if (!item || m_editor.Instancia().CodigoSomenteLeitura ||
        TextoCodigo() == item->GetCodigoRetencao().GetCodigo())
        return true;
    const Msg d = m_editor.AtualizaCodigo(TextoCodigo());
    if (d == Msg::SemErro) {
        RefazTela();
        AtualizaTitulo();
        return true;
    }
    TErro::ExibeMensagem(
        TErro::FormataMensagem(d, d == Msg::CodigoReceitaNaoPermitidoNatureza ? QString() : TextoCodigo()),
        TErro::Erro, TErro::BotaoOk, 0);
    // Queued because this is called from an exit rule, while the focus is still on its way
    // elsewhere.
    QMetaObject::invokeMethod(
        m_ui->DblcCodRet, [this] { Foca(m_ui->DblcCodRet); }, Qt::QueuedConnection);
    return false;
}

// Keeps the user from skipping an empty identification field on the way to the number, the name or
// a value grid; other destinations pass freely. Example: leaving the name for a grid with the
// number still empty grants the exit and then sends the focus to the number. Leaving the empty
// number itself for the name is refused.
bool TFrBeneficiarios::OrdemIdentificacao(QWidget* saindo, QWidget* destino) {
    if (!(destino == m_ui->DeCpfCnpjBenef || destino == m_ui->DeNomeBenef ||
          destino == m_ui->DgrRendimentosDeducoes || destino == m_ui->DgcCompensacao ||
          destino == m_ui->DgsSubJudiceDeducoes))
        return true;
    QWidget* alvo = nullptr;
    switch (TRegrasBeneficiarios::PrimeiroVazio(TextoCpf(), TextoNome(), TextoCodigo())) {
    case Foco::CpfCnpj:
        alvo = m_ui->DeCpfCnpjBenef;
        break;
    case Foco::Nome:
        alvo = m_ui->DeNomeBenef;
        break;
    case Foco::Codigo:
        alvo = m_ui->DblcCodRet;
        break;
    default:
        return true;
    }
    if (alvo == destino)
        return true;
    // The empty field is the one being left, so the focus simply stays.
    if (alvo == saindo)
        return false;
    QMetaObject::invokeMethod(
        alvo, [this, alvo] { Foca(alvo); }, Qt::QueuedConnection);
    return true;
}

// An amount without a valid description is refused from either edit. A description without an
// amount is refused only on leaving the amount, so with "Bolsa" typed and a zero amount the user
// can leave the description but not the amount.
bool TFrBeneficiarios::SaiOutros(bool saindoDoValor) {
    TZorvItem* item = m_editor.Item();
    if (TSaidaFoco::Devolvendo() || !item)
        return true;
    const TRendimentosIsentos& is = item->GetIsentos();
    const QString descricao = m_ui->edtAnualEspecificarOutros->text();
    if (!is.AnualOutros.EhZero() && !DescricaoOutrosValida(descricao)) {
        TErro::ExibeMensagem(TErro::FormataMensagem(Msg::OutrosSemEspecificacao, QString()), TErro::Erro,
                             TErro::BotaoOk, 0);
        return false;
    }
    if (saindoDoValor && is.AnualOutros.EhZero() && !descricao.trimmed().isEmpty()) {
        TErro::ExibeMensagem(TErro::FormataMensagem(Msg::IsentosOutrosSemValor, QString()), TErro::Erro,
                             TErro::BotaoOk, 0);
        return false;
    }
    return true;
}

// Handles a click on the illness box. The grid and the host learn of the new state first, then the
// editor applies it to the item, and a refusal sends the focus to the field it names.
void TFrBeneficiarios::MarcaMolestia(bool marcado) {
    m_ui->DgrRendimentosDeducoes->SetMolestia(marcado);
    if (OnMudouOpcaoMolestia)
        OnMudouOpcaoMolestia(marcado);
    if (!marcado)
        m_ui->edtDataMolestia->Limpa();
    const auto r = m_editor.MarcaMolestia(marcado);
    if (!r.Ok())
        FocaRecusa(m_editor.MostraRecusa(r, TextoCpf(), TextoNome()));
    // A federal court's item is drawn again for the box.
    if (EhProcesso() && TextoCodigo() == QStringLiteral("5928"))
        RefazTela();
    m_ui->DgrRendimentosDeducoes->Atualiza();
    // The instance says which section belongs to the new state; a result of 0 leaves the tree and
    // the bar alone.
    Descreve(m_editor.Instancia().SecaoAposMolestia(SecaoAtual(), marcado));
}

// ---- Navigation -------------------------------------------------------------------------

void TFrBeneficiarios::Navega(Direcao direcao) {
    // The annex identification is stored before its items are left. If that fails, the current
    // item stays.
    if (!PostaAnexo())
        return;
    // Only a newly typed item has its code applied here. In the other cases the code on screen
    // goes to the editor with the call below.
    if (m_editor.NovoDigitado(TextoCpf(), TextoNome()) && !AplicaCodigoDigitado())
        return;
    TRegrasBeneficiarios::Recusa r;
    // On a refusal the current item stays on screen and r names the field to correct.
    if (!m_editor.Navega(direcao, TextoCpf(), TextoNome(), TextoCodigo(), &r)) {
        FocaRecusa(r);
        return;
    }
    // This is the code that Escape in the combo brings back, so it must be renewed each time
    // another item is shown.
    m_editor.LembraCodigoAnterior();
    // The fields show the new item before the focus leaves one of them.
    m_ui->DgrRendimentosDeducoes->ModoMolestia = false;
    RefazTela();
    Foca(m_ui->DeCpfCnpjBenef);
    AtualizaBotoes();
    VoltaSecaoRendimentos();
    // The page is chosen after the section, and the description comes last because the redraws
    // before it overwrite the bar.
    MostraPagina(kPaginaTributaveis);
    DescricaoRendimentos();
}

void TFrBeneficiarios::BbFirstClick() {
    Navega(Direcao::Primeiro);
}

void TFrBeneficiarios::BbPriorClick() {
    Navega(Direcao::Anterior);
}

void TFrBeneficiarios::BbNextClick() {
    Navega(Direcao::Proximo);
}

void TFrBeneficiarios::BbLastClick() {
    Navega(Direcao::Ultimo);
}

// True also when there is nothing to apply. Unlike AplicaCodigoNaIdentificacao it focuses the
// combo at once, as no focus change is under way during a button click, and it leaves the redraw
// to the caller.
bool TFrBeneficiarios::AplicaCodigoDigitado() {
    // The buttons take no focus: a code typed in the combo is applied here.
    if (m_editor.Item() && !TextoCodigo().isEmpty() &&
        TextoCodigo() != m_editor.Item()->GetCodigoRetencao().GetCodigo()) {
        const Msg d = m_editor.AtualizaCodigo(TextoCodigo());
        if (d != Msg::SemErro) {
            TErro::ExibeMensagem(TErro::FormataMensagem(d, d == Msg::CodigoReceitaNaoPermitidoNatureza
                                                               ? QString()
                                                               : TextoCodigo()),
                                 TErro::Erro, TErro::BotaoOk, 0);
            Foca(m_ui->DblcCodRet);
            return false;
        }
    }
    return true;
}

// Closes the current item and opens a blank one. The typed code goes into the item first, so that
// Adiciona judges what is on screen; if either step refuses, the current item stays.
void TFrBeneficiarios::BbAddClick() {
    if (!AplicaCodigoDigitado())
        return;
    const auto r = m_editor.Adiciona(TextoCpf(), TextoNome(), TextoCodigo());
    if (!r.Ok()) {
        FocaRecusa(r);
        return;
    }
    // A code fixed by the instance stays in the combo for the next item; otherwise the new item
    // starts without one.
    if (!m_editor.Instancia().CodigoSomenteLeitura) {
        m_ui->DblcCodRet->setEditText(QString());
        m_ui->edtCdDescricao->clear();
    }
    m_editor.LembraCodigoAnterior();
    Foca(m_ui->DeCpfCnpjBenef);
    DescricaoRendimentos();
    MostraPagina(kPaginaTributaveis);
    RefazTela();
    AtualizaBotoes();
    // Comes after RefazTela, which has put the instance's fixed text in the bar.
    AtualizaDescricao();
}

void TFrBeneficiarios::BbDeleteClick() {
    // Kept before the call, since deleting can replace the item and redraw the combo.
    const QString codigo = TextoCodigo();
    const bool excluido = m_editor.Exclui(TextoCpf(), codigo);
    // The receipt sections disappear only when no items are left, which the called method checks
    // for itself.
    if (excluido)
        EscondeSecoesComprovante();
    m_editor.LembraCodigoAnterior();
    if (!excluido)
        m_ui->DblcCodRet->setEditText(codigo);
    RefazTela();
    Foca(m_ui->DeCpfCnpjBenef);
    MostraPagina(kPaginaTributaveis);
    AtualizaBotoes();
    if (excluido)
        DescricaoRendimentos();
}

void TFrBeneficiarios::BbDesfazerClick() {
    // An item never stored has no earlier state to return to, so the typed fields are emptied. For
    // a stored one, Desfaz and the redraw bring the values back.
    if (!m_editor.ItemGravado()) {
        m_ui->DeCpfCnpjBenef->clear();
        m_ui->DeNomeBenef->clear();
        if (!m_editor.Instancia().CodigoSomenteLeitura) {
            m_ui->DblcCodRet->setEditText(QString());
            m_ui->edtCdDescricao->clear();
        }
    }
    m_editor.Desfaz();
    m_editor.LembraCodigoAnterior();
    RefazTela();
    Foca(m_ui->DeCpfCnpjBenef);
    AtualizaBotoes();
}

// ---- Calls of the declaration frame -------------------------------------------------------

void TFrBeneficiarios::FrameEnter() {
    if (!m_editor.Item() || !m_editor.Itens())
        return;
    // The item is located before the codes are loaded, because the code list is filtered by its
    // beneficiary's type.
    m_editor.LocalizaItemGuardado();
    CarregaCodigos();
    RefazTela();
}

// Splits the section code into the instance's group and a local number: with group 200, section
// 206 gives 6. The code is remembered even when it lies outside the group or no item exists, but
// then nothing on screen changes.
void TFrBeneficiarios::MostraSecao(int codigo) {
    m_secaoAtual = codigo;
    const int grupo = m_editor.Instancia().GrupoSecoes;
    const int local = codigo - grupo;
    TZorvItem* item = m_editor.Item();
    if (codigo < grupo || codigo > grupo + 6 || !item)
        return;
    const bool subJudice = item->GetCodigoRetencao().SubJudice;
    // Sections 1 and 6 share the monthly page, 6 being its illness view. Sections 2 and 3 exist
    // only for a sub-judice code, and 4 only for the declarant. Local numbers 0 and 5 do nothing.
    switch (local) {
    case 1:
    case 6:
        MostraPagina(kPaginaTributaveis);
        if (!TextoCpf().isEmpty()) {
            Foca(m_ui->DgrRendimentosDeducoes);
            m_ui->DgrRendimentosDeducoes->ModoMolestia = local == 6;
            // The illness view shows the date in place of the box. Returning to section 1 swaps
            // them back only if the box is marked.
            if (local == 6) {
                m_ui->pnlChkMolestia->hide();
                m_ui->pnlDtMolestia->show();
            } else if (m_ui->chkMolestia->isChecked()) {
                m_ui->pnlChkMolestia->show();
                m_ui->pnlDtMolestia->hide();
            }
        } else if (EhAnexo() && !EhProcesso() && m_ui->DeCnpjFundo->text().isEmpty()) {
            // No fund given yet: its items wait for its CNPJ, which is where
            // the user goes (passing the CNPJ on the way would ask for it).
            Foca(m_ui->DeCnpjFundo);
        } else {
            Foca(m_ui->DeCpfCnpjBenef);
        }
        break;
    case 2:
    case 3:
        if (subJudice) {
            const int pagina = local == 2 ? kPaginaCompensacao : kPaginaSubJudice;
            // A disabled page cannot pass the focus to its grid, so it is enabled before Foca.
            m_ui->PCZorvItem->widget(pagina)->setEnabled(true);
            MostraPagina(pagina);
            Foca(local == 2 ? static_cast<QWidget*>(m_ui->DgcCompensacao) : m_ui->DgsSubJudiceDeducoes);
        }
        break;
    case 4:
        if (m_editor.Instancia().Tipo != TBeneficiariosInstancia::Declarante)
            break;
        MostraPagina(kPaginaIsentos);
        // Must follow MostraPagina, since the layout asks whether the exempt page is the current
        // one.
        RefazTela();
        // A height of zero means that the layout collapsed the monthly grid, so the focus goes to
        // the annual fields.
        if (m_ui->PCZorvItem->maximumHeight() > 0)
            Foca(m_ui->DgsRendimentosIsentos);
        else if (QWidget* w = PrimeiroFocavel({m_ui->edtAnualLucrosDiv96, m_ui->edtAnualTitularSocio,
                                               m_ui->edtAnualEspecificarOutros, m_ui->DeCpfCnpjBenef}))
            Foca(w);
        break;
    default:
        break;
    }
}

bool TFrBeneficiarios::SalvaAlteracoes() {
    // A field of this frame refused the user's exit in this very move and said
    // why: the move stops without saying it again.
    if (QWidget* recusado = TSaidaFoco::Recusado(); recusado && isAncestorOf(recusado))
        return false;
    // The window's own focus, as in the annex block's check.
    QWidget* ativo = window()->focusWidget();
    // The leave check can run while the cursor is still in a field, whose text has then not been
    // committed by any exit. It is committed here, before anything is stored.
    if (ativo && isAncestorOf(ativo)) {
        // Only an error of this commit counts, not one left by an earlier one.
        TErroEdit::PegaErro();
        // A grid's open cell editor commits through its grid.
        if (!ConfirmaEdicaoPendente(ativo))
            return false;
        if (TErroEdit::PegaErro() != 0)
            return false;
    }
    // The annex identification is stored first; an incomplete one or a failed
    // store keeps the user on it.
    if (!PostaAnexo())
        return false;
    TRegrasBeneficiarios::Recusa r;
    if (!m_editor.SalvaAlteracoes(TextoCodigo(), TextoCpf(), TextoNome(), &r)) {
        FocaRecusa(r);
        return false;
    }
    // The editor did not take over a change, so the screen is redrawn to show what the item really
    // holds.
    if (m_editor.AlteracaoRecusada())
        RefazTela();
    return true;
}

// If the key cannot be loaded, nothing on screen changes and the caller gets false.
bool TFrBeneficiarios::PosicionaZorvItem(const QString& chave) {
    if (!m_editor.CarregaPorChave(chave))
        return false;
    m_editor.LembraCodigoAnterior();
    RefazTela();
    AtualizaBotoes();
    return true;
}

void TFrBeneficiarios::SetDescricao(const QString& texto) {
    m_ui->pnlDesc->setText(texto);
}

// ---- Description bar and tree ----------------------------------------------------------

void TFrBeneficiarios::Descreve(int secao) {
    if (!m_arvore || secao == 0)
        return;
    QString descricao;
    // The tree both moves its selection and supplies the text for the bar through the second
    // argument.
    m_arvore->SelecionaNo(qint16(secao), descricao);
    m_ui->pnlDesc->setText(descricao);
}

void TFrBeneficiarios::VoltaSecaoRendimentos() {
    // A result of 0 means that the current section needs no way back to the income section.
    const int secao = TBeneficiariosInstancia::SecaoVoltaRendimentos(SecaoAtual());
    if (secao == 0)
        return;
    SetSecaoAtual(secao);
    MostraSecao(secao);
    // The new text is derived from the one now in the bar, so the bar must not be cleared before
    // this.
    m_ui->pnlDesc->setText(TBeneficiariosInstancia::DescricaoVoltaRendimentos(m_ui->pnlDesc->text()));
}

void TFrBeneficiarios::DescricaoRendimentos() {
    Descreve(m_editor.Instancia().SecaoRendimentos());
    // For the courts the redraw puts the instance's fixed text back in the bar, so that text is
    // the one that remains.
    if (m_editor.Instancia().Tipo == TBeneficiariosInstancia::Justica)
        RefazTela();
}

void TFrBeneficiarios::AtualizaDescricao() {
    // The page alone does not identify the section, because the monthly page serves two; the
    // visible date panel and the last section asked for help to decide.
    Descreve(m_editor.Instancia().SecaoDaPagina(m_ui->PCZorvItem->currentIndex(),
                                                m_ui->pnlDtMolestia->isVisible(), m_secaoAtual));
}

void TFrBeneficiarios::EscondeSecoesComprovante() {
    if (!m_arvore || !m_editor.SemItens())
        return;
    m_arvore->EscondeComprovante();
}

// ---- Keys and focus ------------------------------------------------------------------------

void TFrBeneficiarios::FocoMudou(QWidget* antigo, QWidget* novo) {
    // The flag holds for one focus change only. It is taken before any return, so an old failure
    // cannot silence a later check.
    const bool falhaAoGravarAnexo = std::exchange(m_falhaAoGravarAnexo, false);
    if (!m_editor.Item())
        return;
    // Leaving the key panel, the value pages, the annual block or the report
    // date stores the item; a focus taken by a dialog or a popup is no exit.
    if (antigo && novo && !m_gravandoNaSaida && !TSaidaFoco::Devolvendo() && novo->window() == window()) {
        // Moving within one area stores nothing. The search stops at the first area left, so one
        // move causes at most one store.
        for (QWidget* area : {m_ui->PnChaveZorvItem, static_cast<QWidget*>(m_ui->PCZorvItem), m_ui->Panel6,
                              m_ui->pnlDtMolestia}) {
            if (area->isAncestorOf(antigo) && !area->isAncestorOf(novo)) {
                GravaNaSaida();
                break;
            }
        }
    }
    if (EhAnexo() && novo && novo->window() == window() && !TSaidaFoco::Devolvendo()) {
        QWidget* bloco = m_ui->grpFCProcesso;
        const bool dentro = bloco->isAncestorOf(novo);
        const bool vinhaDeDentro = antigo && bloco->isAncestorOf(antigo);
        // Counts as entering only when the focus comes from outside the block; moving between its
        // fields does not repeat this.
        if (dentro && !vinhaDeDentro &&
            (m_ui->PnIdentificacaoFundo->isAncestorOf(novo) || m_ui->PnAdvogado->isAncestorOf(novo)))
            EntraIdentificacao();
        if (novo == m_ui->DeNrProcesso)
            DeNrProcessoEnter();
        if (novo == m_ui->DeCpfCnpjAdvogado)
            DeCpfCnpjAdvogadoEnter();
        if (novo == m_ui->DeNomeAdvogado)
            DeNomeAdvogadoEnter();
        if (novo == m_ui->cmbTipoProcesso)
            EntraTipoProcesso();
        // A masked number is edited as its digits.
        if (novo == m_ui->DeCnpjFundo || novo == m_ui->DeCpfCnpjAdvogado) {
            auto* e = static_cast<QLineEdit*>(novo);
            // For example, "123.456.789-09" becomes "12345678909". The text is set only when it
            // differs, which spares a needless change signal and a cursor jump.
            QString digitos = e->text();
            digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            if (digitos != e->text())
                e->setText(digitos);
        }
        // Leaving the block checks the identification, except on the way to Panel8 or right after
        // a failed store.
        if (vinhaDeDentro && !dentro && !m_ui->Panel8->isAncestorOf(novo) && !falhaAoGravarAnexo)
            SaiIdentificacao(novo);
        // The items belong to an annex: without one the identification comes first.
        if (!dentro && (m_ui->grpBeneficiario->isAncestorOf(novo) || m_ui->PCZorvItem->isAncestorOf(novo)) &&
            m_anexoEditor.Atual() && m_anexoEditor.Atual()->GetFonteDk().isEmpty()) {
            // A process's number comes first, then its court.
            QWidget* id = EditIdentificacao();
            if (EhProcesso() && !m_ui->DeNrProcesso->text().trimmed().isEmpty() &&
                m_ui->cmbTipoProcesso->currentIndex() < 0)
                id = m_ui->cmbTipoProcesso;
            QMetaObject::invokeMethod(
                id, [this, id] { Foca(id); }, Qt::QueuedConnection);
            // The user is being sent back to the identification, so the beneficiary block does not
            // count as entered and the bar keeps its text.
            return;
        }
    }
    if (!novo)
        return;
    // Entering the beneficiary block (with the illness panel) or the value pages.
    for (QWidget* area : {m_ui->grpBeneficiario, static_cast<QWidget*>(m_ui->PCZorvItem)}) {
        // Only a focus that comes from outside the area changes the description; moving about
        // inside leaves it alone.
        if (area->isAncestorOf(novo) && !(antigo && area->isAncestorOf(antigo))) {
            AtualizaDescricao();
            return;
        }
    }
}

// Storing may itself move the focus and so reach FocoMudou again; the flag prevents a second store
// inside the first. The counter and buttons are updated only if the item was stored.
void TFrBeneficiarios::GravaNaSaida() {
    const bool antes = m_gravandoNaSaida;
    m_gravandoNaSaida = true;
    // A check that fails is said when the user moves on or leaves the page.
    if (m_editor.SalvaZorvItem().Ok()) {
        AtualizaContador();
        AtualizaBotoes();
    }
    m_gravandoNaSaida = antes;
}

// Called when the combo receives the focus. A missing number or name sends the user back to the
// number edit, but only if the missing field can take the focus, so a disabled one does not trap
// him. True means he was sent back.
bool TFrBeneficiarios::EntraCodigo() {
    if (TSaidaFoco::Devolvendo() || !m_editor.Item())
        return false;
    // Number and name come before the code.
    if ((TextoCpf().isEmpty() && PrimeiroFocavel({m_ui->DeCpfCnpjBenef})) ||
        (TextoNome().trimmed().isEmpty() && PrimeiroFocavel({m_ui->DeNomeBenef}))) {
        QMetaObject::invokeMethod(
            m_ui->DeCpfCnpjBenef, [this] { Foca(m_ui->DeCpfCnpjBenef); }, Qt::QueuedConnection);
        return true;
    }
    AtualizaTitulo();
    // There is nothing to type in a read-only code, so the focus passes on to the grid on show.
    if (m_ui->DblcCodRet->SomenteLeitura())
        if (QWidget* grade = PrimeiraGrade(true))
            QMetaObject::invokeMethod(
                grade, [this, grade] { Foca(grade); }, Qt::QueuedConnection);
    return false;
}

void TFrBeneficiarios::EntraNome() {
    // The number comes before the name.
    if (TSaidaFoco::Devolvendo() || !m_editor.Item() || !TextoCpf().isEmpty() ||
        !PrimeiroFocavel({m_ui->DeCpfCnpjBenef}))
        return;
    // Queued, because the name edit is still receiving its own focus at this point.
    QMetaObject::invokeMethod(
        m_ui->DeCpfCnpjBenef, [this] { Foca(m_ui->DeCpfCnpjBenef); }, Qt::QueuedConnection);
}

// Enter on the name moves forward. The courts skip the code and go to the illness fields or the
// grid, while the others go to the code. With an empty name nothing moves, yet the key is still
// consumed.
bool TFrBeneficiarios::TeclaNome() {
    const bool comNome = !TextoNome().trimmed().isEmpty();
    if (comNome && m_editor.Instancia().Tipo == TBeneficiariosInstancia::Justica) {
        if (QWidget* w = m_ui->pnlMolestia->isVisible()
                             ? PrimeiroFocavel({m_ui->chkMolestia, m_ui->edtDataMolestia})
                             : nullptr)
            Foca(w);
        else if (QWidget* grade = PrimeiraGrade(true))
            Foca(grade);
        return true;
    }
    if (comNome && PrimeiroFocavel({m_ui->DblcCodRet}))
        Foca(m_ui->DblcCodRet);
    return true;
}

// True consumes the key and false leaves it to the combo. Escape restores the remembered code;
// Enter goes to the illness fields if their panel is visible, otherwise to the grid of the current
// page.
bool TFrBeneficiarios::TeclaCodigo(int tecla) {
    if (tecla == Qt::Key_Escape) {
        m_ui->DblcCodRet->setEditText(m_editor.CodigoAnterior());
        AtualizaTitulo();
        return true;
    }
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !m_editor.Instancia().CodigoSomenteLeitura) {
        if (m_ui->pnlMolestia->isVisible()) {
            if (QWidget* w = PrimeiroFocavel({m_ui->chkMolestia, m_ui->edtDataMolestia}))
                Foca(w);
        } else if (QWidget* pagina = m_ui->PCZorvItem->currentWidget()) {
            const auto grades = pagina->findChildren<TZorvCustomGrid*>();
            // A page without a grid takes the focus itself.
            Foca(grades.isEmpty() ? pagina : static_cast<QWidget*>(grades.first()));
        }
        return true;
    }
    return false;
}

// Enter on the date goes to the grid. On the box it goes to the date if that can take the focus,
// then to the exempt grid when that section is current, and otherwise to the next control. With
// Shift it steps back from either.
bool TFrBeneficiarios::TeclaEnterMolestia(bool caixa, bool shift) {
    if (shift) {
        focusNextPrevChild(false);
        return true;
    }
    if (!caixa) {
        Foca(PrimeiraGrade(true));
        return true;
    }
    if (QWidget* data = PrimeiroFocavel({m_ui->edtDataMolestia}))
        Foca(data);
    else if (SecaoAtual() == CodigoSecao(Secao::IsentosDeclarante) &&
             PrimeiroFocavel({m_ui->DgsRendimentosIsentos}))
        Foca(m_ui->DgsRendimentosIsentos);
    else
        focusNextPrevChild(true);
    return true;
}

// Chooses where the user lands after a valid code left by keyboard. If the box is on offer, the
// income section is opened; a visible date comes next, then the monthly grid. Otherwise the income
// section is shown and the bar updated.
void TFrBeneficiarios::FocaAposCodigo() {
    if (PrimeiroFocavel({m_ui->chkMolestia}) && m_ui->pnlChkMolestia->isVisible()) {
        MostraSecao(m_editor.Instancia().SecaoRendimentos());
    } else if (PrimeiroFocavel({m_ui->edtDataMolestia}) && m_ui->pnlDtMolestia->isVisible()) {
        Foca(m_ui->edtDataMolestia);
    } else if (PrimeiroFocavel({m_ui->DgrRendimentosDeducoes}) &&
               m_ui->PCZorvItem->currentIndex() == kPaginaTributaveis) {
        Foca(m_ui->DgrRendimentosDeducoes);
    } else {
        MostraSecao(m_editor.Instancia().SecaoRendimentos());
        AtualizaDescricao();
    }
}

// False tells the exempt grid that the annual block could not take the focus, as when it is hidden
// for the current code.
bool TFrBeneficiarios::TabIsentos() {
    if (!PrimeiroFocavel({m_ui->edtAnualLucrosDiv96}))
        return false;
    Foca(m_ui->edtAnualLucrosDiv96);
    return true;
}

// Focus events only trigger the order checks and still reach their control. Key presses go to the
// handlers, whose result decides whether the control sees the key.
bool TFrBeneficiarios::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_ui->DblcCodRet && evento->type() == QEvent::FocusIn)
        EntraCodigo();
    if (objeto == m_ui->DeNomeBenef && evento->type() == QEvent::FocusIn)
        EntraNome();
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    const auto* k = static_cast<QKeyEvent*>(evento);
    // While the list is open the keys belong to it, so Enter and Escape are not taken here.
    if (objeto == m_ui->DblcCodRet && !m_ui->DblcCodRet->view()->isVisible())
        return TeclaCodigo(k->key());
    if (objeto == m_ui->cmbTipoProcesso && !m_ui->cmbTipoProcesso->view()->isVisible())
        return TeclaTipoProcesso(k->key());
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (enter && objeto == m_ui->DeNomeBenef)
        return TeclaNome();
    if (enter && (objeto == m_ui->chkMolestia || objeto == m_ui->edtDataMolestia->Editor()))
        return TeclaEnterMolestia(objeto == m_ui->chkMolestia, k->modifiers().testFlag(Qt::ShiftModifier));
    return QWidget::eventFilter(objeto, evento);
}

// The caller owns the frame even though it has a Qt parent. The pointer must be released before
// the parent is destroyed, because a Qt parent also deletes its remaining children.
std::unique_ptr<IFrBeneficiarios> CriaFrBeneficiarios(const QString& nome, QWidget* parent) {
    return std::make_unique<TFrBeneficiarios>(nome, parent);
}

} // namespace zorv
