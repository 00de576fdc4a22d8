// Every page, frame and control the main form's rules and the locate name by
// `Ctl` is there, under that name, in the editor of an open declaration with
// funds and courts; and every page of the editor has its name in the table.

#include <QCheckBox>
#include <QTabWidget>

#include "FluxoEditorFixture.h"
#include "editor/ControleEditor.h"
#include "shell/IFrDeclaracao.h"

namespace zorv::test {
namespace {

class TabelaControles : public FluxoEditor {
protected:
    void TearDown() override {
        if (m_form && m_form->Principal().DeclaracaoAberta())
            m_form->Principal().FecharDeclaracao();
        FluxoEditor::TearDown();
    }
};

TEST_F(TabelaControles, CadaNomeDaTabelaEstaNoEditor) {
    criaDeclaracao(marcaFundosEProcessos);
    ASSERT_FALSE(HasFatalFailure());
    IFrDeclaracao& editor = m_form->Principal().Editor();
    QTabWidget* pg = editor.PgDeclaracao();
    ASSERT_TRUE(pg);

    for (const TControleEditor& c : ControlesEditor()) {
        const QString nome = NomeControle(c.controle);
        SCOPED_TRACE(nome.toStdString());
        switch (c.lugar) {
        case LugarControle::Pagina: {
            auto* pagina = pg->findChild<QWidget*>(nome);
            EXPECT_TRUE(pagina && pg->indexOf(pagina) >= 0);
            EXPECT_EQ(PaginaDoNome(nome), c.controle);
            break;
        }
        case LugarControle::Quadro:
            EXPECT_TRUE(editor.Frame(nome));
            break;
        case LugarControle::Controle: {
            QWidget* quadro = editor.Frame(NomeControle(c.quadro));
            ASSERT_TRUE(quadro) << NomeControle(c.quadro).toStdString();
            EXPECT_TRUE(quadro->findChild<QWidget*>(nome));
            break;
        }
        }
    }

    for (int i = 0; i < pg->count(); ++i) {
        const QString nome = pg->widget(i)->objectName();
        EXPECT_TRUE(PaginaDoNome(nome)) << nome.toStdString();
    }
}

} // namespace
} // namespace zorv::test
