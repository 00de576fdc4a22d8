#include "shell/ui/TZorv2013.h"

#include "support/PrincipalFixture.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSet>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "shell/TArvoreDeclaracao.h"
#include "shell/TComandos.h"
#include "shell/ui/TTwkzTree.h"
#include "support/Telas.h"

using namespace zorv;
using namespace zorv::test;

namespace {

class FormPrincipal : public PrincipalFixture {
protected:
    // Sets the factory before the window is built, because the window asks for its editor during
    // construction: tests use m_editorForm straight after cria, before show.
    std::unique_ptr<TZorv2013> cria() {
        m_entradas.CriaEditor = [this](QWidget*) {
            auto e = std::make_unique<EditorFalso>();
            // Ownership leaves with the returned unique_ptr. This plain pointer only observes, so
            // it must not be used after the window of the test is gone, and a second cria points
            // it at the new editor.
            m_editorForm = e.get();
            return e;
        };
        return std::make_unique<TZorv2013>(m_entradas);
    }
    // Returns void so that it can use ASSERT; its caller checks HasFatalFailure afterwards.
    void todosOsRotulosCabem(QSize janela);
    EditorFalso* m_editorForm = nullptr;
};

// Skips hidden entries and writes a separator as "-", so one comparison covers the order, the
// grouping and the visibility of a menu.
QStringList textos(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
        if (a->isVisible())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Walks of the program find a command's action by its name: one action a
// command, under the command's own name.
TEST_F(FormPrincipal, CadaComandoTemUmaAcaoComOSeuNome) {
    auto form = cria();
    QSet<QString> nomes;
    for (const TComando& c : TComandos::Todos()) {
        SCOPED_TRACE(c.nome.toStdString());
        // Searches the whole window by object name. Exactly one match rules out both a missing
        // action and a second one under the same name.
        const QList<QAction*> acoes = form->findChildren<QAction*>(c.nome);
        ASSERT_EQ(acoes.size(), 1);
        EXPECT_EQ(acoes[0], form->Acao(c.comando));
        EXPECT_EQ(NomeComando(c.comando), c.nome);
        nomes.insert(c.nome);
    }
    // A set drops repeated names, so reaching the full count proves that no two commands share a
    // name.
    EXPECT_EQ(std::size_t(nomes.size()), kQuantidadeComandos);
}

// Follows one window through its three states: nothing open, a declaration open, and closed again
// by its shortcut.
TEST_F(FormPrincipal, MenusComandosEEstadosDaJanela) {
    inclui(kCpfTitulo);
    registraTudo();
    auto form = cria();
    form->show();
    // Visibility checks and pictures mean little until the window system has shown the window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zorv 2013 - Versão 1.3"));

    auto* barra = form->findChild<QMenuBar*>(QStringLiteral("ActionMainMenuBar1"));
    ASSERT_TRUE(barra);
    QStringList menus;
    for (QAction* a : barra->actions())
        if (a->isVisible())
            menus << a->text();
    // The ampersand marks the letter that opens the menu with Alt, so this comparison fixes the
    // access keys along with the texts.
    EXPECT_EQ(menus, (QStringList{"&Declaração", "&Ferramentas", "Consul&tas na internet", "&Ajuda"}));
    auto* declaracao = form->findChild<QMenu*>(QStringLiteral("mnuDeclaracao"));
    EXPECT_EQ(textos(declaracao),
              (QStringList{"&Nova...", "&Abrir...", "&Fechar", "&Excluir...", "-", "I&mportar dados...",
                           "Importar dados do comprovante de rendimentos", "-", "&Imprimir",
                           "&Configurar impressora...", "-", "&Verificar pendências...",
                           "&Gravar declaração para entrega à QXA...", "-", "&Transmitir via internet...",
                           "-", "&Sair do programa"}));
    // Real pictures beside the commands.
    for (QAction* a : declaracao->actions()) {
        // The import of the income statement is the one visible command of this menu that isn't
        // required to have a picture.
        if (!a->isSeparator() && a->isVisible() &&
            a->text() != QStringLiteral("Importar dados do comprovante de rendimentos")) {
            EXPECT_FALSE(a->icon().isNull()) << a->text().toStdString();
        }
    }
    // popup returns at once, where exec would hold the test until the menu closed; the events are
    // then run so that the menu is painted before its picture is taken.
    declaracao->popup(form->mapToGlobal(QPoint(10, 20)));
    QCoreApplication::processEvents();
    salvaTela(declaracao, QStringLiteral("principal-menu-declaracao"));
    declaracao->hide();
    auto* popup = form->findChild<QMenu*>(QStringLiteral("pmImpressao"));
    ASSERT_TRUE(popup);
    // The comparison is exact: the spaces that end the third entry are part of its text.
    EXPECT_EQ(textos(popup), (QStringList{"&Declaração completa", "&Recibo de entrega",
                                          "Comprovante de rendimento   ", "&Lista de beneficiários",
                                          "Totais por código", "&Gerencial", "R&esumo da declaração"}));
    QAction* nova = form->Acao(Cmd::MiNova);
    ASSERT_TRUE(nova);
    EXPECT_EQ(nova->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_TRUE(nova->isEnabled());
    // With nothing open the close command is disabled while the new command above is enabled;
    // opening a declaration below turns it on.
    EXPECT_FALSE(form->Acao(Cmd::MiFecharDeclaracao)->isEnabled());
    auto* ano = form->findChild<QLabel*>(QStringLiteral("LbAnoRet"));
    ASSERT_TRUE(ano);
    EXPECT_TRUE(ano->text().isEmpty());
    // No box at the bar's right while nothing is open: the panel shows the bar's own background.
    auto* ferramentas = form->findChild<QToolBar*>(QStringLiteral("ActionToolBar1"));
    auto* painel = form->findChild<QWidget*>(QStringLiteral("Panel1"));
    ASSERT_TRUE(ferramentas && painel);
    const QImage imagemBarra = ferramentas->grab().toImage();
    const QPoint dentro = painel->mapTo(ferramentas, painel->rect().center());
    // Compares the panel's centre with a point one panel width to its left, which lies on the bare
    // bar. For a panel 200 wide starting at 800, that is x = 900 against x = 700. A panel with a
    // background of its own would differ.
    EXPECT_EQ(imagemBarra.pixelColor(dentro), imagemBarra.pixelColor(dentro - QPoint(painel->width(), 0)));
    EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("PanelImg"))->isVisible());
    salvaTela(form.get(), QStringLiteral("principal-sem-declaracao"));

    // Opening through the rules shows the editor and the year.
    TZorv& z = form->Principal().GetDeclaracao();
    z.GetContribuinte().AtribuiNi(kCpfTitulo);
    z.SetAnoCalendario(QStringLiteral("2012"));
    ASSERT_TRUE(form->Principal().GetColecaoZorv().Localiza(z));
    ASSERT_TRUE(form->Principal().AbrirDeclaracao());
    EXPECT_EQ(ano->text(), QStringLiteral("Ano-calendário: 2012"));
    EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("PanelImg"))->isVisible());
    EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("FrDeclaracao"))->isVisible());
    EXPECT_TRUE(form->Acao(Cmd::MiFecharDeclaracao)->isEnabled());
    // The tree follows the declaration: no funds, courts, health plan or payments abroad.
    auto* arvore = form->findChild<TTwkzTree*>(QStringLiteral("twkztrArvore"));
    ASSERT_TRUE(arvore && arvore->isVisible());
    QList<int> secoes;
    for (const auto& no : arvore->Logica().Raizes())
        secoes << no->Codigo;
    // Compares the roots in order, so an optional section that appeared without its data would
    // fail here, as would a changed order.
    EXPECT_EQ(secoes, (QList<int>{100, 700}));
    QCoreApplication::processEvents();
    // The tree opens wide enough for its section names.
    QTreeWidget* vista = arvore->Arvore();
    for (const QString& texto : {QStringLiteral("Rendimentos recebidos acumuladamente"),
                                 QStringLiteral("Comprovante de rendimentos")}) {
        const auto itens = vista->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
        // Stops here if the text is missing or repeated, as the first match is used below.
        ASSERT_EQ(itens.size(), 1) << texto.toStdString();
        QFont fonte = vista->font();
        // Of the two texts only the one starting with C is a section heading, drawn bold and so
        // wider; measuring it in the plain font would ask for too little room.
        fonte.setBold(texto.startsWith(u'C'));
        const QRect r = vista->visualItemRect(itens.first());
        // The item's left edge already includes the indentation. At left 40, a text 230 wide needs
        // a viewport of at least 270 pixels.
        EXPECT_LE(r.left() + QFontMetrics(fonte).horizontalAdvance(texto), vista->viewport()->width())
            << texto.toStdString();
        // The tool tip repeats the whole name, which keeps it readable when the tree is made
        // narrow.
        EXPECT_EQ(itens.first()->toolTip(0), texto);
    }
    salvaTela(form.get(), QStringLiteral("principal-com-declaracao"));
    // The synchronisation stays out of the Tools menu, as designed, also for this year's declaration.
    EXPECT_FALSE(textos(form->findChild<QMenu*>(QStringLiteral("mnuFerramentas")))
                     .contains(QStringLiteral("&Sincronizar o comprovante de rendimentos")));

    // Ctrl+F runs the close command.
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    // The shortcut goes through the real close command: the declaration is closed and the year's
    // label emptied, as before opening.
    EXPECT_FALSE(form->Principal().DeclaracaoAberta());
    EXPECT_TRUE(ano->text().isEmpty());
}

// Keys pressed inside the editor have to reach the main window, and leaving has to ask first,
// whether it starts from Alt+F4 or from closing the window.
TEST_F(FormPrincipal, AltTeclasEFechamentoPelaJanela) {
    inclui(kCpfTitulo);
    registraTudo();
    auto form = cria();
    form->show();
    form->activateWindow();
    // Focus and shortcuts need an active window; without the wait QApplication::focusWidget()
    // could be null in the lines below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    TZorv& z = form->Principal().GetDeclaracao();
    z.GetContribuinte().AtribuiNi(kCpfTitulo);
    z.SetAnoCalendario(QStringLiteral("2012"));
    ASSERT_TRUE(form->Principal().GetColecaoZorv().Localiza(z));
    ASSERT_TRUE(form->Principal().AbrirDeclaracao());

    // The key is sent to a field deep inside an editor frame, as when a user is typing there, not
    // to the window itself.
    QWidget* nome = m_editorForm->Frame(QStringLiteral("FrInformacoesZorv"))->findChild<QWidget*>("DeNome");
    nome->setFocus();
    QTest::keyClick(nome, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(form->Principal().PaginaAtiva(), QStringLiteral("TsBeneficiariosZorv"));
    // The focus is asked for again because the page has changed, and the field used above may no
    // longer have it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::AltModifier);
    EXPECT_EQ(m_editorForm->cliques, QStringList{"FrBeneficiariosZorv.BbAdd"});

    // Alt+F4 asks; "No" keeps the program and the declaration.
    hooks().reset();
    hooks().answers = {UiHooks::ResultNo};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text, QStringLiteral("Confirma sair do programa?"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Principal().DeclaracaoAberta());

    // The same question now gets a yes: the window goes away and the automatic copy runs on the
    // way out.
    hooks().answers = {UiHooks::ResultYes};
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(chamadas.contains(QStringLiteral("ExecutaCopiaAutomatica")));
}

// The window's parts where the design puts them: the tool bar's panel with
// the year, the thin line, the tree and the scrolled editor side by side,
// the picture while nothing is open.
TEST_F(FormPrincipal, PartesDaJanelaOndeOProjetoAsPoe) {
    // No declaration is included because none is opened; the layout is checked on a window that
    // has only been built.
    registraTudo();
    auto form = cria();
    EXPECT_EQ(form->objectName(), QStringLiteral("Zorv2013"));
    EXPECT_EQ(form->windowTitle(), TZorv2013::captionSemDeclaracao());
    EXPECT_EQ(form->minimumSize(), QSize(800, 600));
    EXPECT_EQ(form->size(), QSize(1024, 700));
    EXPECT_EQ(form->menuBar()->objectName(), QStringLiteral("ActionMainMenuBar1"));
    auto* barra = form->findChild<QToolBar*>(QStringLiteral("ActionToolBar1"));
    ASSERT_TRUE(barra);
    EXPECT_EQ(form->toolBarArea(barra), Qt::TopToolBarArea);
    EXPECT_FALSE(barra->isMovable());
    auto* painel = form->findChild<QWidget*>(QStringLiteral("Panel1"));
    ASSERT_TRUE(painel);
    // The panel has to be a child of the tool bar, not only lie over it, and the year's label in
    // turn a child of the panel.
    EXPECT_EQ(painel->parentWidget(), barra);
    EXPECT_EQ(painel->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("LbAnoRet"))->parentWidget(), painel);
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("Panel2"))->maximumHeight(), 2);

    auto* divisor = form->findChild<QSplitter*>(QStringLiteral("splDivisor"));
    ASSERT_TRUE(divisor);
    // Stops the test unless both panes exist, since they are taken by position: the tree at 0 and
    // the scrolled editor at 1.
    ASSERT_EQ(divisor->count(), 2);
    EXPECT_EQ(divisor->widget(0), form->findChild<TTwkzTree*>(QStringLiteral("twkztrArvore")));
    auto* rolagem = qobject_cast<QScrollArea*>(divisor->widget(1));
    ASSERT_TRUE(rolagem);
    EXPECT_EQ(rolagem->objectName(), QStringLiteral("RolagemEditor"));
    // The scroll area holds the editor's own widget directly, which is what lets a wide page
    // scroll instead of pushing the tree aside.
    EXPECT_EQ(rolagem->widget(), m_editorForm->Widget());
    EXPECT_EQ(rolagem->widget()->objectName(), QStringLiteral("FrDeclaracao"));
    // Neither pane can be dragged down to nothing, so the user can't lose the tree or the editor
    // by accident.
    EXPECT_FALSE(divisor->childrenCollapsible());
    EXPECT_EQ(divisor->handleWidth(), 3);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // With nothing open the whole splitter is hidden and the picture takes its place. This is
    // checked after show, as no child is visible before its window is.
    EXPECT_FALSE(divisor->isVisible());
    auto* imagem = form->findChild<QLabel*>(QStringLiteral("Image"));
    ASSERT_TRUE(imagem && imagem->isVisible());
    EXPECT_TRUE(imagem->text().contains(QStringLiteral("Ano-calendário 2012")));
}

// The frames announce their first items' codes while the editor is set up:
// the nodes those codes need show as soon as the declaration opens.
TEST_F(FormPrincipal, NosDeCompensacaoAparecemAoAbrir) {
    inclui(kCpfTitulo);
    registraTudo();
    auto form = cria();
    form->show();
    // The editor's pages reach the form's tree through the editor.
    EXPECT_EQ(m_editorForm->arvore, &form->findChild<TTwkzTree*>(QStringLiteral("twkztrArvore"))->Logica());
    // Set before AbrirDeclaracao, because the editor calls it while being set up during the
    // opening. Set later, the announcement would come after the moment under test.
    m_editorForm->aoInicializar = [this] {
        m_editorForm->AoMudarCodigoRetencao(IFrDeclaracao::Declarante, true, false);
    };
    TZorv& z = form->Principal().GetDeclaracao();
    z.GetContribuinte().AtribuiNi(kCpfTitulo);
    z.SetAnoCalendario(QStringLiteral("2012"));
    ASSERT_TRUE(form->Principal().GetColecaoZorv().Localiza(z));
    ASSERT_TRUE(form->Principal().AbrirDeclaracao());
    QTreeWidget* vista = form->findChild<TTwkzTree*>(QStringLiteral("twkztrArvore"))->Arvore();
    // Searches below the sections too, and asks for exactly one node, so an announcement that
    // added the node twice would also fail.
    EXPECT_EQ(vista
                  ->findItems(QStringLiteral("Compensação do imposto por decisão judicial"),
                              Qt::MatchExactly | Qt::MatchRecursive)
                  .size(),
              1);
    EXPECT_EQ(vista
                  ->findItems(QStringLiteral("Tributação com exigibilidade suspensa"),
                              Qt::MatchExactly | Qt::MatchRecursive)
                  .size(),
              1);
    salvaTela(form.get(), QStringLiteral("principal-arvore-compensacao"));
}

// A click on the tree that the editor refuses to follow leaves the tree on
// the section the editor still shows.
TEST_F(FormPrincipal, ArvoreRecusadaVoltaASecaoDoEditor) {
    inclui(kCpfTitulo);
    registraTudo();
    auto form = cria();
    form->resize(1200, 860);
    form->show();
    TZorv& z = form->Principal().GetDeclaracao();
    z.GetContribuinte().AtribuiNi(kCpfTitulo);
    z.SetAnoCalendario(QStringLiteral("2012"));
    ASSERT_TRUE(form->Principal().GetColecaoZorv().Localiza(z));
    ASSERT_TRUE(form->Principal().AbrirDeclaracao());
    QCoreApplication::processEvents();
    auto* arvore = form->findChild<TTwkzTree*>(QStringLiteral("twkztrArvore"));
    QTreeWidget* vista = arvore->Arvore();
    // Scrolls first because an item out of sight has no point to click, and clicks on the viewport
    // because item rectangles are given in its coordinates. The ASSERT leaves only this lambda, so
    // the checks after each call still run.
    const auto clica = [vista](const QString& texto) {
        const auto itens = vista->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(itens.size(), 1) << texto.toStdString();
        vista->scrollToItem(itens.first());
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {},
                          vista->visualItemRect(itens.first()).center());
    };

    clica(QStringLiteral("Rendimentos recebidos acumuladamente"));
    // Shows that a click does move the editor; without this, the refusal below could pass merely
    // because clicks never arrived.
    ASSERT_EQ(m_editorForm->SecaoAtual(), 150);
    m_editorForm->salvaAlteracoes = false;
    clica(QStringLiteral("Informações"));
    // Checked before it is dereferenced: the tree must have a selection after the refusal, not
    // merely have dropped the new one.
    ASSERT_NE(arvore->NoSelecionado(), nullptr);
    EXPECT_EQ(arvore->NoSelecionado()->Codigo, 150);
    EXPECT_EQ(m_editorForm->SecaoAtual(), 150);
}

// Closed first, as the new-declaration command does, then opened: the tree
// still takes the width its nodes need.
TEST_F(FormPrincipal, ArvoreAbreNaLarguraDosNosDepoisDeFechar) {
    inclui(kCpfTitulo);
    registraTudo();
    auto form = cria();
    form->resize(1200, 860);
    form->show();
    // Closing with nothing open has to succeed, since a caller may close before it knows whether
    // there is anything to close.
    ASSERT_TRUE(form->Principal().FecharDeclaracao());
    TZorv& z = form->Principal().GetDeclaracao();
    z.GetContribuinte().AtribuiNi(kCpfTitulo);
    z.SetAnoCalendario(QStringLiteral("2012"));
    ASSERT_TRUE(form->Principal().GetColecaoZorv().Localiza(z));
    ASSERT_TRUE(form->Principal().AbrirDeclaracao());
    QCoreApplication::processEvents();
    auto* arvore = form->findChild<TTwkzTree*>(QStringLiteral("twkztrArvore"));
    // The tree gets what its nodes need, up to 280: if they need 230 it must have at least 230, if
    // they need 350 at least 280.
    EXPECT_GE(arvore->width(), qMin(arvore->LarguraNecessaria(), 280));
    // The width given to the tree must still leave the editor at least 610 pixels of the 1200.
    EXPECT_GE(form->findChild<QWidget*>(QStringLiteral("FrDeclaracao"))->width(), 610);
}

// An editor wider than the window leaves the tree: its names stay whole and
// the editor's pages scroll instead.
TEST_F(FormPrincipal, ArvoreNaoEApertadaPorUmEditorLargo) {
    inclui(kCpfTitulo);
    registraTudo();
    auto form = cria();
    // An editor that insists on 884 pixels of a 1024 window would leave at most 140 for the tree,
    // less than its names need, so one side has to give way.
    m_editorForm->Widget()->setMinimumWidth(884);
    form->resize(1024, 700);
    form->show();
    TZorv& z = form->Principal().GetDeclaracao();
    z.GetContribuinte().AtribuiNi(kCpfTitulo);
    z.SetAnoCalendario(QStringLiteral("2012"));
    ASSERT_TRUE(form->Principal().GetColecaoZorv().Localiza(z));
    ASSERT_TRUE(form->Principal().AbrirDeclaracao());
    QCoreApplication::processEvents();
    // The editor's minimum width must not push the window wider either, which would hide the
    // conflict instead of settling it.
    EXPECT_LE(form->width(), 1024);
    QTreeWidget* vista = form->findChild<TTwkzTree*>(QStringLiteral("twkztrArvore"))->Arvore();
    salvaTela(form.get(), QStringLiteral("principal-arvore-editor-largo"));
    for (const QString& texto : {QStringLiteral("Rendimentos recebidos acumuladamente"),
                                 QStringLiteral("Comprovante de rendimentos")}) {
        const auto itens = vista->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(itens.size(), 1) << texto.toStdString();
        QFont fonte = vista->font();
        fonte.setBold(texto.startsWith(u'C'));
        const QRect r = vista->visualItemRect(itens.first());
        EXPECT_LE(r.left() + QFontMetrics(fonte).horizontalAdvance(texto), vista->viewport()->width())
            << texto.toStdString();
    }
}

// Every section the tree can show, each opened: its labels need more than
// the tree's usual 280 pixels. On a screen as narrow as the tests' the
// splitter widens the tree up to the longest label (and no further), and
// every label then reads whole; in the smallest window too, whose editor
// then scrolls its page instead of leaving the window.
TEST_F(FormPrincipal, TodosOsRotulosDaArvoreCabemInteiros) {
    inclui(kCpfTitulo);
    registraTudo();
    for (const QSize janela : {QSize(1200, 860), QSize(800, 600)}) {
        SCOPED_TRACE(janela.width());
        todosOsRotulosCabem(janela);
        // An ASSERT inside the helper ends only the helper. This check stops the loop, so the
        // second size doesn't run after the first has failed.
        if (HasFatalFailure())
            return;
    }
}

void FormPrincipal::todosOsRotulosCabem(QSize janela) {
    // A new window for each size, so the splitter position left by one run can't help the next.
    auto form = cria();
    form->resize(janela);
    form->show();
    TZorv& z = form->Principal().GetDeclaracao();
    z.GetContribuinte().AtribuiNi(kCpfTitulo);
    z.SetAnoCalendario(QStringLiteral("2012"));
    ASSERT_TRUE(form->Principal().GetColecaoZorv().Localiza(z));
    ASSERT_TRUE(form->Principal().AbrirDeclaracao());
    auto* arvore = form->findChild<TTwkzTree*>(QStringLiteral("twkztrArvore"));
    // A separate declaration with the optional sections switched on, used only to fill the tree;
    // the one that is open keeps its own data.
    TZorv todas;
    todas.SetPlanoSaude(1);
    todas.SetAdministradoraFundos(1);
    todas.SetDepositarioJudicial(1);
    todas.Remessa = 1;
    TArvoreDeclaracao& logica = arvore->Logica();
    // Brings in the optional sections; the calls after it add the nodes that depend on retention
    // codes and on the illness options, so the tree reaches its longest labels.
    logica.AtualizaArvore(todas);
    logica.MudouCdRetencaoBDEC(true, true);
    logica.MudouCdRetencaoBFC(true, true);
    logica.MudouCdRetencaoBPROC(true, true);
    logica.MudouOpcaoMolestia(true);
    logica.MudouOpcaoMolestiaAnexo(true);
    logica.MudouOpcaoMolestiaPROC(true);
    QTreeWidget* vista = arvore->Arvore();
    // Items inside a closed branch have no rectangle, so the measuring loop below needs every
    // branch open.
    vista->expandAll();
    QCoreApplication::processEvents();
    // Makes sure the longest labels really are in the tree; if they were missing, the fit checks
    // would pass without having tested them.
    for (const QString& longo :
         {QStringLiteral("Justiça do trabalho/federal/estadual/Distrito Federal"),
          QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"),
          QStringLiteral("Plano privado de assistência à saúde - Coletivo empresarial"),
          QStringLiteral("Compensação do imposto por decisão judicial")})
        ASSERT_FALSE(vista->findItems(longo, Qt::MatchExactly | Qt::MatchRecursive).isEmpty())
            << longo.toStdString();
    const int necessaria = arvore->LarguraNecessaria();
    // The test means something only if the labels need more than the usual limit; otherwise the
    // tree would fit them without being widened.
    ASSERT_GT(necessaria, TArvoreDeclaracao::LarguraMaxima);

    // The user drags the splitter far to the right.
    auto* divisor = form->findChild<QSplitter*>(QStringLiteral("splDivisor"));
    // Handle 1 lies between the two panes; Qt keeps handle 0, at the left edge, hidden.
    QSplitterHandle* alca = divisor->handle(1);
    const QPoint meio = alca->rect().center();
    QTest::mousePress(alca, Qt::LeftButton, {}, meio);
    // Aims 200 pixels past the needed width. With 420 needed and a tree of 280, the mouse moves
    // 340 to the right, asking for 620, and the tree has to stop at 420.
    QTest::mouseMove(alca, meio + QPoint(necessaria + 200 - arvore->width(), 0));
    // Mouse positions are relative to the handle, which travels with the splitter, so the distance
    // is worked out again from the tree's present width.
    QTest::mouseRelease(alca, Qt::LeftButton, {}, meio + QPoint(necessaria + 200 - arvore->width(), 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(arvore->width(), necessaria);
    auto* rolagem = form->findChild<QScrollArea*>(QStringLiteral("RolagemEditor"));
    ASSERT_TRUE(rolagem);
    // The scroll area's right edge, in window coordinates, must stay inside the window: a tree
    // this wide makes the page scroll and doesn't push it out.
    EXPECT_LE(rolagem->mapTo(form.get(), QPoint(rolagem->width(), 0)).x(), form->width());
    salvaTela(form.get(), QStringLiteral("principal-arvore-inteira-%1").arg(janela.width()));

    int vistos = 0;
    // Visits the items at every depth and counts them, scrolling to each so that its rectangle is
    // the one drawn.
    for (QTreeWidgetItemIterator it(vista); *it; ++it, ++vistos) {
        const QString texto = (*it)->text(0);
        vista->scrollToItem(*it);
        const QRect r = vista->visualItemRect(*it);
        // Section headings (codes of whole hundreds) are drawn bold.
        QFont fonte = vista->font();
        // The item's code is kept in its user data: 700 is a heading and measured bold, 150 leaves
        // a remainder of 50 and is measured plain.
        fonte.setBold((*it)->data(0, Qt::UserRole).toInt() % 100 == 0);
        EXPECT_LE(r.left() + QFontMetrics(fonte).horizontalAdvance(texto), vista->viewport()->width())
            << texto.toStdString();
    }
    // Guards against a loop that passed only because the tree was almost empty.
    EXPECT_GT(vistos, 20);
}

// F1 is the contextual help's key: on the main form its command runs (here:
// no manual, so its message); in a window with a help context the same.
TEST_F(FormPrincipal, F1RodaAAjudaContextual) {
    registraTudo();
    auto form = cria();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(form->Acao(Cmd::MiAjudaCampo)->shortcut(), QKeySequence(Qt::Key_F1));
    const QString esperada = QStringLiteral("Não foi encontrado o arquivo Zorv2013.pdf");
    // True only for a single message with both the expected text and caption, so a command that
    // ran twice on one key press fails too.
    const auto mensagemAjuda = [&esperada] {
        return hooks().messages.size() == 1 && hooks().messages[0].text == esperada &&
               hooks().messages[0].caption == QStringLiteral("Ajuda");
    };
    hooks().reset();
    // Sends the key where a user's would go; if no widget has the focus, the window itself
    // receives it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_F1);
    EXPECT_TRUE(mensagemAjuda());

    QDialog janela(form.get());
    // The dynamic property is what gives this plain dialog its help context.
    janela.setProperty("HelpContext", 11090);
    auto* campo = new QLineEdit(&janela);
    hooks().reset();
    // Registered before exec, which blocks. The callback presses F1 in the dialog's field and then
    // rejects the dialog, so that exec can return.
    aoAbrirModal([&](QWidget*) {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_F1);
        janela.reject();
    });
    janela.exec();
    EXPECT_TRUE(mensagemAjuda());
}

} // namespace
