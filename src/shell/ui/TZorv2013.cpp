#include "shell/ui/TZorv2013.h"

#include "ui_TZorv2013.h"

#include <algorithm>

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include "model/TZorv.h"
#include "widgets/TFiltroEdicao.h"
#include "widgets/TFocoDoMenu.h"
#include "widgets/TSaidaFoco.h"
#include "shell/TAplicacao.h"
#include "shell/TComandos.h"
#include "shell/TArvoreDeclaracao.h"
#include "shell/TPontosEntrada.h"
#include "widgets/TDmGeral.h"
#include "shell/ui/TfrmAguarde.h"
#include "shell/ui/TTwkzTree.h"
#include "widgets/PaletaEditor.h"

namespace zorv {

namespace {

void pinta(QWidget* w, const QColor& cor) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

} // namespace

TZorv2013::TZorv2013(QWidget* parent) : TZorv2013(PontosEntrada(), parent) {}

TZorv2013::TZorv2013(TPontosEntrada& entradas, QWidget* parent) : QMainWindow(parent), m_entradas(entradas) {
    // The editor first, the menus, the bar and the body after it: the focus
    // moves through them in that order.
    m_editor = m_entradas.CriaEditor ? m_entradas.CriaEditor(this) : nullptr;
    if (!m_editor)
        m_editor = std::make_unique<TFrDeclaracaoNulo>();
    m_ui = std::make_unique<Ui::TZorv2013>();
    m_ui->setupUi(this);
    pinta(this, paleta::Fundo);
    m_principal = std::make_unique<TRegrasZorv2013>(*this, *m_editor, m_entradas);
    // A field that refuses its value also cancels the command that was clicked.
    TSaidaFoco::SetAoRecusar([this] { m_principal->SetComandoRecusado(true); });

    CriaAcoes();
    CriaMenus();
    CriaCorpo();
    qApp->installEventFilter(this);
    if (auto* app = qobject_cast<TAplicacao*>(QCoreApplication::instance()))
        connect(app, &TAplicacao::OperacaoInterrompida, this, &TZorv2013::FechaAposFalha,
                Qt::QueuedConnection);
    m_principal->Cria();
}

void TZorv2013::FechaAposFalha() {
    // Only from the main loop: a window or work still running below may hold
    // the declaration; it is tried again once they are gone.
    if (TAplicacao::NoLacoPrincipal() && m_principal->FechaSeFalhou())
        return;
    if (m_fechamentoPendente)
        return;
    m_fechamentoPendente = true;
    QTimer::singleShot(100, this, [this] {
        m_fechamentoPendente = false;
        FechaAposFalha();
    });
}

TZorv2013::~TZorv2013() {
    qApp->removeEventFilter(this);
    m_editor->SetArvore(nullptr);
    TSaidaFoco::SetAoRecusar({});
    // A declaration still open (the program ended without the close box): its
    // frames let go of it while it lives, so the editor goes before the rules
    // that own it.
    m_editor.reset();
    m_principal.reset();
}

QString TZorv2013::captionSemDeclaracao() {
    return QStringLiteral("Zorv 2013 - Versão 1.3");
}

bool TZorv2013::InicioInterrompido() const {
    return TRegrasZorv2013::FalhaCatalogo();
}

void TZorv2013::AbrirDialogoInicial() {
    if (!TRegrasZorv2013::FalhaCatalogo())
        m_principal->AbrirDialogoInicial();
}

void TZorv2013::Levanta() {
    if (isMinimized())
        return;
    raise();
    activateWindow();
}

void TZorv2013::CabeNaTela() {
    if (!screen() || isMaximized() || isFullScreen())
        return;
    const QRect livre = screen()->availableGeometry();
    const QSize moldura = frameGeometry().size() - size();
    const QSize cabe = size().boundedTo(livre.size() - moldura).expandedTo(minimumSize());
    if (cabe != size())
        resize(cabe);
    const QRect f = frameGeometry();
    const QPoint dentro(qMax(livre.left(), x() - qMax(0, f.right() - livre.right())),
                        qMax(livre.top(), y() - qMax(0, f.bottom() - livre.bottom())));
    if (dentro != pos())
        move(dentro);
}

void TZorv2013::CriaAcoes() {
    for (const TComando& c : TComandos::Todos()) {
        auto* a = new QAction(c.titulo, this);
        a->setObjectName(c.nome);
        if (!c.atalho.isEmpty())
            a->setShortcut(QKeySequence(c.atalho));
        a->setIcon(TDmGeral::IlCor2(c.imagem));
        a->setIconVisibleInMenu(true);
        if (!c.dica.isEmpty()) {
            a->setToolTip(c.dica);
            a->setStatusTip(c.dica);
        }
        a->setCheckable(c.marcavel);
        a->setEnabled(!c.desabilitado);
        const Cmd comando = c.comando;
        // The check follows the rules, not the click.
        connect(a, &QAction::triggered, this, [this, comando, a] {
            a->setChecked(m_principal->Estado(comando).marcada);
            m_principal->Executa(comando);
        });
        addAction(a);
        m_acoes[std::size_t(comando)] = a;
    }
}

void TZorv2013::MontaMenu(QMenu* menu, const QList<TEntradaMenu>& entradas) {
    for (const TEntradaMenu& e : entradas) {
        switch (e.tipo) {
        case TEntradaMenu::Separador: {
            QAction* s = menu->addSeparator();
            s->setObjectName(e.nome);
            s->setVisible(!e.oculto);
            if (!e.nome.isEmpty())
                m_entradasMenu.append({s, e.comando, e.item, e.oculto});
            break;
        }
        case TEntradaMenu::SubMenu: {
            QMenu* sub = menu->addMenu(e.titulo);
            sub->setObjectName(e.nome);
            if (e.comando)
                sub->menuAction()->setIcon(TDmGeral::IlCor2(TComandos::Comando(*e.comando).imagem));
            MontaMenu(sub, e.filhos);
            m_entradasMenu.append({sub->menuAction(), e.comando, e.item, e.oculto});
            break;
        }
        case TEntradaMenu::Acao: {
            QAction* a = Acao(*e.comando);
            if (e.titulo.isEmpty() && !e.oculto) {
                menu->addAction(a);
                break;
            }
            // An entry with its own caption, or hidden: its own item, same command.
            auto* proprio = new QAction(e.titulo.isEmpty() ? a->text() : e.titulo, menu);
            proprio->setIcon(a->icon());
            proprio->setCheckable(a->isCheckable());
            const Cmd comando = *e.comando;
            connect(proprio, &QAction::triggered, this, [this, comando] { m_principal->Executa(comando); });
            menu->addAction(proprio);
            m_entradasMenu.append({proprio, comando, {}, e.oculto});
            break;
        }
        }
    }
}

void TZorv2013::CriaMenus() {
    QMenuBar* barra = m_ui->ActionMainMenuBar1;
    // The field being edited keeps its text and its check while the menus are used.
    TFocoDoMenu::Vigia(barra);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    barra->setFont(f);
    for (const TEntradaMenu& m : TComandos::MenuPrincipal()) {
        QMenu* menu = barra->addMenu(m.titulo);
        menu->setObjectName(m.nome);
        MontaMenu(menu, m.filhos);
        m_entradasMenu.append({menu->menuAction(), m.comando, m.item, false});
    }
    m_pmImpressao = new QMenu(this);
    m_pmImpressao->setObjectName(QStringLiteral("pmImpressao"));
    MontaMenu(m_pmImpressao, TComandos::PopupImpressao());
    // Arial on the form's grey; the item under the pointer framed on a light blue.
    m_pmImpressao->setStyleSheet(
        QStringLiteral("QMenu { font-family: Arial; background: %1; color: %2; }"
                       "QMenu::item { padding: 1px 24px 1px 4px; border: 1px solid %1; }"
                       "QMenu::item:selected { background: %3; border: 1px solid %4; color: %2; }"
                       "QMenu::item:disabled { color: %5; }")
            .arg(paleta::Fundo.name(), paleta::TextoForte.name(), paleta::MenuSelecao.name(),
                 paleta::MenuSelecaoContorno.name(), paleta::MenuInativo.name()));
}

void TZorv2013::CriaCorpo() {
    // The tool bar's band: its command list stays hidden as designed; the
    // year label sits at its right.
    pinta(m_ui->ActionToolBar1, paleta::BarraFerramentas);
    QFont fa(QStringLiteral("Arial"));
    fa.setPixelSize(15);
    fa.setBold(true);
    m_ui->LbAnoRet->setFont(fa);
    QPalette pl = m_ui->LbAnoRet->palette();
    pl.setColor(QPalette::WindowText, paleta::TextoTitulo);
    m_ui->LbAnoRet->setPalette(pl);
    // The tool bar sizes its widgets once; room for the longest text.
    m_ui->LbAnoRet->setMinimumWidth(
        QFontMetrics(fa).horizontalAdvance(QStringLiteral("Ano-calendário: 0000")) + 4);

    pinta(m_ui->Panel2, paleta::DivisorPrincipal);
    pinta(m_ui->PanelImg, paleta::FundoLogo);
    QPalette pi = m_ui->Image->palette();
    pi.setColor(QPalette::WindowText, paleta::Fundo);
    m_ui->Image->setPalette(pi);

    TTwkzTree* arvore = m_ui->twkztrArvore;
    arvore->Logica().AplicaProjetoFormPrincipal();
    arvore->SetCor(paleta::Fundo);
    connect(arvore, &TTwkzTree::onChangeCE, this, [this] { SaiParaONo(); });
    // A click gives the focus before it chooses its node: the click shows it.
    connect(arvore, &TTwkzTree::Entrou, this, [this](bool peloMouse) {
        if (!peloMouse)
            SaiParaONo();
    });
    connect(m_ui->splDivisor, &QSplitter::splitterMoved, this, [this] {
        const int largura = m_ui->twkztrArvore->width();
        const int ajustada =
            TArvoreDeclaracao::LarguraArvore(largura, m_ui->twkztrArvore->LarguraNecessaria());
        if (ajustada != largura)
            SetLarguraArvore(ajustada);
    });
    PoeEditor();
    m_ui->splDivisor->setSizes({233, 800});
    m_ui->splDivisor->hide();
}

void TZorv2013::PoeEditor() {
    QWidget* editor = m_editor->Widget();
    if (!editor) {
        delete m_ui->RolagemEditor;
        m_ui->RolagemEditor = nullptr;
        return;
    }
    editor->setObjectName(QStringLiteral("FrDeclaracao"));
    // A window narrower than the tree and the editor's page together
    // scrolls the page instead of squeezing the tree's names; the editor
    // claims no room of its own, so the splitter can widen the tree.
    m_ui->RolagemEditor->setWidget(editor);
    m_ui->splDivisor->setStretchFactor(1, 1);
}

// ---- The view of the rules -----------------------------------------------------------

void TZorv2013::AcoesAlteradas() {
    for (const TComando& c : TComandos::Todos()) {
        const EstadoAcao& e = m_principal->Estado(c.comando);
        QAction* a = Acao(c.comando);
        a->setEnabled(m_principal->Habilitada(c.comando));
        a->setVisible(e.visivel);
        a->setChecked(e.marcada);
    }
    for (const Entrada& e : m_entradasMenu) {
        if (e.comando) {
            const EstadoAcao& estado = m_principal->Estado(*e.comando);
            e.acao->setVisible(!e.oculta && estado.visivel);
            e.acao->setEnabled(m_principal->Habilitada(*e.comando));
            e.acao->setChecked(estado.marcada);
        } else {
            e.acao->setVisible(!e.oculta && (!e.item || m_principal->Estado(*e.item).visivel));
        }
    }
}

void TZorv2013::SetAnoRet(const QString& texto) {
    m_ui->LbAnoRet->setText(texto);
}

void TZorv2013::MostraDeclaracao(bool aberta) {
    m_ui->splDivisor->setVisible(aberta);
    m_ui->PanelImg->setVisible(!aberta);
    if (QWidget* editor = m_editor->Widget())
        editor->setVisible(aberta);
    // Each declaration opens at the page's start, whatever the last one scrolled to.
    m_ui->RolagemEditor->horizontalScrollBar()->setValue(0);
    m_ui->RolagemEditor->verticalScrollBar()->setValue(0);
    if (aberta) {
        // The tree opens as wide as its nodes need, as far as the window
        // leaves the editor its room.
        const int necessaria = m_ui->twkztrArvore->LarguraNecessaria();
        const int largura =
            qMax(TArvoreDeclaracao::LarguraArvore(m_principal->LarguraArvore(), necessaria), necessaria);
        AlargaParaOEditor(qMax(largura, m_ui->twkztrArvore->minimumWidth()));
        // The body spans the window across.
        const int sobra = width() - m_ui->splDivisor->handleWidth() - TArvoreDeclaracao::LarguraEditorMinima;
        SetLarguraArvore(qMax(m_ui->twkztrArvore->minimumWidth(), qMin(largura, sobra)));
        FechaAguarde();
    }
}

void TZorv2013::AlargaParaOEditor(int larguraArvore) {
    // The editor's largest page beside the whole tree, as far as the screen
    // allows; on a smaller screen the pages scroll.
    QWidget* editor = m_editor ? m_editor->Widget() : nullptr;
    if (!editor || !centralWidget() || isMaximized() || isFullScreen() || !screen())
        return;
    const QSize minimo = editor->minimumSizeHint();
    const int larguraFalta =
        larguraArvore + m_ui->splDivisor->handleWidth() + minimo.width() + 4 - centralWidget()->width();
    // Below the central widget's thin top line.
    const int alturaFalta = minimo.height() + 6 - centralWidget()->height();
    if (larguraFalta <= 0 && alturaFalta <= 0)
        return;
    const QRect livre = screen()->availableGeometry();
    const QSize moldura = frameGeometry().size() - size();
    // Never smaller than it is: a window already as large as the screen stays.
    const QSize novo(qMax(width(), qMin(width() + larguraFalta, livre.width() - moldura.width())),
                     qMax(height(), qMin(height() + alturaFalta, livre.height() - moldura.height())));
    if (novo == size())
        return;
    resize(novo);
    CabeNaTela();
}

void TZorv2013::SetLarguraArvore(int largura) {
    const QList<int> tamanhos = m_ui->splDivisor->sizes();
    // While the editor is hidden the splitter's sizes do not add up to its room.
    int total = tamanhos.size() >= 2 ? tamanhos[0] + tamanhos[1] : 0;
    if (QWidget* corpo = m_ui->splDivisor->parentWidget())
        total = qMax(total, corpo->width() - m_ui->splDivisor->handleWidth());
    m_ui->splDivisor->setSizes({largura, qMax(0, total - largura)});
    m_ui->twkztrArvore->resize(largura, m_ui->twkztrArvore->height());
}

void TZorv2013::AtualizaArvore(TZorv& zorv) {
    m_ui->twkztrArvore->Logica().AtualizaArvore(zorv);
}

void TZorv2013::MudouCdRetencao(IFrDeclaracao::Quadro quadro, bool compensacao, bool isentos) {
    TArvoreDeclaracao& a = m_ui->twkztrArvore->Logica();
    switch (quadro) {
    case IFrDeclaracao::Declarante:
        a.MudouCdRetencaoBDEC(compensacao, isentos);
        break;
    case IFrDeclaracao::Fundos:
        a.MudouCdRetencaoBFC(compensacao, isentos);
        break;
    case IFrDeclaracao::Justica:
        a.MudouCdRetencaoBPROC(compensacao, isentos);
        break;
    }
}

void TZorv2013::MudouOpcaoMolestia(IFrDeclaracao::Quadro quadro, bool valor) {
    TArvoreDeclaracao& a = m_ui->twkztrArvore->Logica();
    switch (quadro) {
    case IFrDeclaracao::Declarante:
        a.MudouOpcaoMolestia(valor);
        break;
    case IFrDeclaracao::Fundos:
        a.MudouOpcaoMolestiaAnexo(valor);
        break;
    case IFrDeclaracao::Justica:
        a.MudouOpcaoMolestiaPROC(valor);
        break;
    }
}

void TZorv2013::SaiParaONo() {
    if (m_principal->PodeDeixarEditor()) {
        MostraNoDaArvore();
        return;
    }
    // Refused: the page keeps the focus on its field, and the tree marks the
    // section still shown.
    if (m_editor->SecaoAtual() > 0) {
        QString descricao;
        m_ui->twkztrArvore->SelecionaNo(qint16(m_editor->SecaoAtual()), descricao);
    }
}

void TZorv2013::MostraNoDaArvore() {
    const TNoArvore* no = m_ui->twkztrArvore->NoSelecionado();
    if (!no) {
        if (QTabWidget* pg = m_editor->PgDeclaracao(); pg && pg->currentWidget())
            pg->currentWidget()->setFocus();
        return;
    }
    const qint16 codigo = no->Codigo;
    m_editor->MostraFicha(codigo);
    QString descricao;
    m_ui->twkztrArvore->SelecionaNo(codigo, descricao);
    if (QWidget* frame = m_editor->Frame(QStringLiteral("FrBeneficiariosZorv")))
        if (auto* painel = frame->findChild<QLabel*>(QStringLiteral("pnlDesc")))
            painel->setText(m_ui->twkztrArvore->Logica().Descricao());
}

void TZorv2013::FocaPainel() {
    m_ui->Panel1->setFocus();
    QCoreApplication::processEvents();
}

bool TZorv2013::SaiDoCampo() {
    return TSaidaFoco::SaiDoCampo(m_ui->Panel1);
}

void TZorv2013::HabilitaJanela(bool habilitar) {
    setEnabled(habilitar);
}

void TZorv2013::HabilitaBarra(bool habilitar) {
    m_ui->ActionToolBar1->setEnabled(habilitar);
}

void TZorv2013::PopupImpressao() {
    m_pmImpressao->popup(mapToGlobal(QPoint(157, 55)));
}

void TZorv2013::FechaJanela() {
    close();
}

// ---- Events ------------------------------------------------------------------------------------

void TZorv2013::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    m_editor->SetArvore(&m_ui->twkztrArvore->Logica());
    FechaAguarde();
    AcoesAlteradas();
}

void TZorv2013::FechaPorSinal() {
    if (m_fechando)
        return;
    m_fechando = true;
    m_principal->FechaPorSinal();
    close();
}

void TZorv2013::closeEvent(QCloseEvent* event) {
    if (m_fechando) {
        event->accept();
        return;
    }
    if (!m_principal->FormCloseQuery()) {
        event->ignore();
        return;
    }
    m_fechando = true;
    m_principal->FormClose();
    event->accept();
}

namespace {

// A window with a help context: the window or one of its controls carries one.
bool temContextoAjuda(const QWidget* janela) {
    const auto tem = [](const QObject* o) { return o->property("HelpContext").toInt() > 0; };
    if (tem(janela))
        return true;
    const auto filhos = janela->findChildren<QWidget*>();
    return std::any_of(filhos.cbegin(), filhos.cend(), tem);
}

// A control that would take a key's text: an edit, a spin box, a combo's
// search, a text box.
bool recebeTexto(const QObject* o) {
    return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
           qobject_cast<const QComboBox*>(o) || qobject_cast<const QPlainTextEdit*>(o) ||
           qobject_cast<const QTextEdit*>(o);
}

} // namespace

bool TZorv2013::AtalhoDeComando(const QKeyEvent* k) const {
    const QKeySequence tecla(QKeyCombination(k->modifiers() & ~Qt::KeypadModifier, Qt::Key(k->key())));
    for (QAction* a : m_acoes)
        if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == tecla)
            return true;
    return false;
}

bool TZorv2013::eventFilter(QObject* objeto, QEvent* evento) {
    const auto tipo = evento->type();
    // The bar's panel takes the focus a command moves there (the field being
    // typed is left), never Tab's: a stop nobody sees would take the keys that
    // follow. Past a page's last control Tab goes on to the next one shown.
    // (A control hidden, a page turned, hands the focus on by Tab too: the
    // panel takes it then.)
    if (tipo == QEvent::FocusIn && objeto->isWidgetType() &&
        static_cast<QWidget*>(objeto)->window() == this) {
        const QPointer<QWidget> anterior = std::exchange(m_ultimoFoco, static_cast<QWidget*>(objeto));
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (objeto == m_ui->Panel1 && anterior && anterior != m_ui->Panel1 && anterior->isVisible() &&
            (razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason)) {
            focusNextPrevChild(razao == Qt::TabFocusReason);
            return true;
        }
    }
    // F1 in the other windows: the main form's own F1 is its command's shortcut.
    if (tipo == QEvent::KeyPress && objeto->isWidgetType()) {
        auto* k = static_cast<QKeyEvent*>(evento);
        QWidget* janela = static_cast<QWidget*>(objeto)->window();
        if (k->key() == Qt::Key_F1 && k->modifiers() == Qt::NoModifier && janela != window() &&
            temContextoAjuda(janela)) {
            m_principal->AbreManual();
            return true;
        }
    }
    if (tipo == QEvent::KeyPress && objeto->isWidgetType()) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // The press of an Alt key acted on at its override goes no further,
        // even when a refusal's box took the window's activation meanwhile.
        if (m_teclaTratada && k->key() == m_teclaTratada && (k->modifiers() & Qt::AltModifier)) {
            m_teclaTratada = 0;
            return true;
        }
        // Alt with a letter never types, in any window's field.
        if (TFiltroEdicao::TeclaDeComando(k->modifiers(), k->text()) && recebeTexto(objeto))
            return true;
    }
    if ((tipo == QEvent::KeyPress || tipo == QEvent::ShortcutOverride) && isActiveWindow() &&
        objeto->isWidgetType() && window() == static_cast<QWidget*>(objeto)->window()) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // An edit takes Ctrl+A, Ctrl+E, ... for itself: a command's own key
        // goes to the command instead (left unclaimed, the shortcut runs).
        if (tipo == QEvent::ShortcutOverride && (k->modifiers() & Qt::ControlModifier) &&
            !(k->modifiers() & Qt::AltModifier) && AtalhoDeComando(k))
            return true;
        if (k->modifiers() & Qt::AltModifier) {
            if (k->key() == Qt::Key_F4) {
                if (tipo == QEvent::KeyPress) {
                    close();
                    return true;
                }
                return false;
            }
            // Each key is acted on once: at its override, or at the press when no
            // override reached the window.
            const bool numerico = k->modifiers() & Qt::KeypadModifier;
            if (tipo == QEvent::ShortcutOverride) {
                if (m_principal->TeclaAlt(k->key(), numerico)) {
                    k->accept();
                    m_teclaTratada = k->key();
                    return true;
                }
                m_teclaTratada = 0;
                return false;
            }
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

} // namespace zorv
