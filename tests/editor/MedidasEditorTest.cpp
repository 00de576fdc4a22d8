// What the editor's pages show is read whole: the code list stays on the
// screen with its descriptions whole in their tooltips, a masked
// CNPJ and an e-mail address fit their boxes, the item buttons are pictures.

#include "FluxoEditorFixture.h"

#include <QScreen>
#include <QToolButton>

namespace zorv::test {
namespace {

TEST_F(FluxoEditor, ListaDeCodigosENumerosCabemNaTela) {
    criaDeclaracao();
    ASSERT_FALSE(HasFatalFailure());

    auto* email = info<TZorvEdit>("DeEmail");
    EXPECT_TRUE(cabeNaCaixa(email, QStringLiteral("maria.responsavel@empresa.com.br"))) << email->width();

    vaiParaSecao(201);
    // The item buttons are pictures, each with its hint.
    for (const char* nome :
         {"BbPrior", "BbNext", "btnPesqBen", "BbFirst", "BbDelete", "BbDesfazer", "BbLast", "BbAdd"}) {
        auto* b = benef<QToolButton>(nome);
        ASSERT_TRUE(b) << nome;
        EXPECT_FALSE(b->icon().isNull()) << nome;
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly) << nome;
        EXPECT_FALSE(b->toolTip().isEmpty()) << nome;
    }
    auto* cpf = benef<TZorvEditNi>("DeCpfCnpjBenef");
    EXPECT_TRUE(cabeNaCaixa(cpf, QStringLiteral("11.444.777/0001-61"))) << cpf->width();

    // A number and a name first: the list opens only then.
    clica(cpf);
    digita(cpf, QStringLiteral("11144477735"));
    clica(benef<TZorvEdit>("DeNomeBenef"));
    digita(benef<TZorvEdit>("DeNomeBenef"), QStringLiteral("JOSE"));
    auto* codigos = benef<TZorvLookupCombo>("DblcCodRet");
    clica(codigos->lineEdit());
    codigos->showPopup();
    QTableView* lista = codigos->Lista();
    ASSERT_TRUE(lista->isVisible());
    const QRect tela = codigos->screen()->availableGeometry();
    const QRect popup = lista->window()->geometry();
    EXPECT_LE(popup.width(), tela.width());
    EXPECT_TRUE(tela.contains(popup.topLeft()) && popup.right() <= tela.right())
        << popup.x() << "+" << popup.width();
    ASSERT_GT(lista->model()->rowCount(), 0);
    for (int linha = 0; linha < lista->model()->rowCount(); ++linha) {
        const QModelIndex d = lista->model()->index(linha, 1);
        EXPECT_EQ(d.data(Qt::ToolTipRole).toString(), d.data().toString());
    }
    salvaTela(lista->window(), QStringLiteral("MedidasEditor-lista-de-codigos"));
    codigos->hidePopup();
}

} // namespace
} // namespace zorv::test
