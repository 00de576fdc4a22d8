#include "shell/ui/TZorv2013.h"

#include "PrincipalFixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "shell/ui/TTwkzTree.h"
#include "support/Telas.h"

using namespace zorv;
using namespace zorv::test;

namespace {

class FormPrincipal : public PrincipalFixture {
protected:
    std::unique_ptr<TZorv2013> cria() {
        m_entradas.CriaEditor = [this](QWidget*) {
            auto e = std::make_unique<EditorFalso>();
            m_editorForm = e.get();
            return e;
        };
        return std::make_unique<TZorv2013>(m_entradas);
    }
    EditorFalso* m_editorForm = nullptr;
};

QStringList textos(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
        if (a->isVisible())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

TEST_F(FormPrincipal, MenusComandosEEstadosDaJanela) {
    inclui(kCpfTitulo);
    registraTudo();
    auto form = cria();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zorv 2013 - Versão 1.3"));

    auto* barra = form->findChild<QMenuBar*>(QStringLiteral("ActionMainMenuBar1"));
    ASSERT_TRUE(barra);
    QStringList menus;
    for (QAction* a : barra->actions())
        if (a->isVisible())
            menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&Declaração", "&Ferramentas", "Consul&tas na internet", "&Ajuda"}));
    auto* declaracao = form->findChild<QMenu*>(QStringLiteral("mnuDeclaracao"));
    EXPECT_EQ(textos(declaracao),
              (QStringList{"&Nova...", "&Abrir...", "&Fechar", "&Excluir...", "-", "I&mportar dados...",
                           "Importar dados do comprovante de rendimentos", "-", "&Imprimir",
                           "&Configurar impressora...", "-", "&Verificar pendências...",
                           "&Gravar declaração para entrega à QXA...", "-", "&Transmitir via internet...",
                           "-", "&Sair do programa"}));
    auto* popup = form->findChild<QMenu*>(QStringLiteral("pmImpressao"));
    ASSERT_TRUE(popup);
    EXPECT_EQ(textos(popup), (QStringList{"&Declaração completa", "&Recibo de entrega",
                                          "Comprovante de rendimento   ", "&Lista de beneficiários",
                                          "Totais por código", "&Gerencial", "R&esumo da declaração"}));
    QAction* nova = form->Acao(QStringLiteral("MiNova"));
    ASSERT_TRUE(nova);
    EXPECT_EQ(nova->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_TRUE(nova->isEnabled());
    EXPECT_FALSE(form->Acao(QStringLiteral("MiFecharDeclaracao"))->isEnabled());
    auto* ano = form->findChild<QLabel*>(QStringLiteral("LbAnoRet"));
    ASSERT_TRUE(ano);
    EXPECT_TRUE(ano->text().isEmpty());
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
    EXPECT_TRUE(form->Acao(QStringLiteral("MiFecharDeclaracao"))->isEnabled());
    // The tree follows the declaration: no funds, courts, health plan or payments abroad.
    auto* arvore = form->findChild<TTwkzTree*>(QStringLiteral("twkztrArvore"));
    ASSERT_TRUE(arvore && arvore->isVisible());
    QList<int> secoes;
    for (const auto& no : arvore->Logica().Raizes())
        secoes << no->Codigo;
    EXPECT_EQ(secoes, (QList<int>{100, 700}));
    QCoreApplication::processEvents();
    salvaTela(form.get(), QStringLiteral("principal-com-declaracao"));

    // Ctrl+F runs the close command.
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(form->Principal().DeclaracaoAberta());
    EXPECT_TRUE(ano->text().isEmpty());
}

TEST_F(FormPrincipal, AltTeclasEFechamentoPelaJanela) {
    inclui(kCpfTitulo);
    registraTudo();
    auto form = cria();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    TZorv& z = form->Principal().GetDeclaracao();
    z.GetContribuinte().AtribuiNi(kCpfTitulo);
    z.SetAnoCalendario(QStringLiteral("2012"));
    ASSERT_TRUE(form->Principal().GetColecaoZorv().Localiza(z));
    ASSERT_TRUE(form->Principal().AbrirDeclaracao());

    QWidget* nome = m_editorForm->Frame(QStringLiteral("FrInformacoesZorv"))->findChild<QWidget*>("DeNome");
    nome->setFocus();
    QTest::keyClick(nome, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(form->Principal().PaginaAtiva(), QStringLiteral("TsBeneficiariosZorv"));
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

    hooks().answers = {UiHooks::ResultYes};
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(chamadas.contains(QStringLiteral("ExecutaCopiaAutomatica")));
}

} // namespace
