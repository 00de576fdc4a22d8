/*
 * Checks the rules that turn typed search text into filter keys, then drives the fund and the
 * lawsuit search windows through their own controls. Each window test starts a TFrBeneficiarios
 * frame on the fixture's declaration and gives the window a callback that passes the chosen key to
 * that frame. A click on btnTbExecutar fills the grid, and btnTbLocalizar sends a row's key
 * through the callback, so the choice is read back from the frame. The recorded messages outlive a
 * single search, so they are reset before each search that counts them.
 */
#include "editor/ui/TfrmPesquisarFundo.h"
#include "editor/ui/TfrmPesquisarProcesso.h"

#include "TAnexoFixture.h"

#include <algorithm>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "editor/TRegrasPesquisaAnexo.h"
#include "editor/ui/TFrBeneficiarios.h"
#include "support/Telas.h"

namespace zorv::test {
namespace {

// The filters drop the mask and the two check digits of a complete number: 12.345.678/0001-95
// becomes 123456780001, while 12.345 is too short to have any and stays 12345. NumeroAdvogado goes
// the other way and works the check digits out again: type "1" turns 529982247 into
// 529.982.247-25, type "2" does the same for a CNPJ, and without a type the text comes back as it
// was.
TEST(RegrasPesquisaAnexo, ArgumentosEColunas) {
    // A criterion counts only beside a text: blanks alone turn it into -1, whatever index the box
    // has.
    EXPECT_EQ(TRegrasPesquisaAnexo::Opcao("  ", 1), -1);
    EXPECT_EQ(TRegrasPesquisaAnexo::Opcao("x", 1), 1);
    EXPECT_EQ(TRegrasPesquisaAnexo::FiltroCnpjFundo("12.345.678/0001-95"), "123456780001");
    EXPECT_EQ(TRegrasPesquisaAnexo::FiltroCnpjFundo("12.345"), "12345");
    EXPECT_EQ(TRegrasPesquisaAnexo::FiltroCpfCnpjAdvogado("529.982.247-25"), "529982247");
    EXPECT_EQ(TRegrasPesquisaAnexo::FiltroCpfCnpjAdvogado("55.566.677/0001-83"), "555666770001");
    EXPECT_EQ(TRegrasPesquisaAnexo::NumeroAdvogado("1", "529982247"), "529.982.247-25");
    EXPECT_EQ(TRegrasPesquisaAnexo::NumeroAdvogado("2", "555666770001"), "55.566.677/0001-83");
    EXPECT_EQ(TRegrasPesquisaAnexo::NumeroAdvogado("", "123"), "123");
    EXPECT_EQ(TRegrasPesquisaAnexo::Justica(1), "Federal");
    EXPECT_EQ(TRegrasPesquisaAnexo::Justica(2), "Trabalho");
    EXPECT_EQ(TRegrasPesquisaAnexo::Justica(3), "Estadual/Distrito Federal");
}

class PesquisaAnexo : public AnexoFixture {
protected:
    template <typename T> static T* C(QWidget* w, const char* nome) {
        return controle<T>(w, QString::fromLatin1(nome));
    }
    // Reads the cells in the model's row order, so a comparison with a list checks the order of
    // the result as well as its content.
    static QStringList Coluna(QWidget* janela, int coluna) {
        QStringList out;
        QAbstractItemModel* m = C<QTableView>(janela, "grdDbgZorvItem")->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out.append(m->index(r, coluna).data().toString());
        return out;
    }
    // Two buttons share the role, and exactly the active one must show. isVisibleTo asks whether a
    // button would show with its window, so the answer does not depend on the window being on the
    // screen.
    static bool PosicionarAtivo(QWidget* janela) {
        return C<QPushButton>(janela, "btnTbLocalizar")->isVisibleTo(janela) &&
               C<QPushButton>(janela, "btnTbLocalizar")->isEnabled() &&
               !C<QPushButton>(janela, "TbLocalizarInativo")->isVisibleTo(janela);
    }
};

TEST_F(PesquisaAnexo, Fundos) {
    TZorv& z = DeclaracaoAnexos();
    TFrBeneficiarios frame(QStringLiteral("FrBeneficiariosAnexo"));
    frame.SetZorv(&z);
    frame.Inicializa(1, {});
    // Declared after the frame and so destroyed before it, because the callback below keeps a
    // reference to the frame.
    TfrmPesquisarFundo janela(&frame);
    janela.SetZorv(&z);
    janela.AoEscolher = [&](int chave) { frame.FundoEscolhido(chave); };
    janela.show();
    EXPECT_EQ(janela.windowTitle(), "Pesquisar fundo ou clube de investimento");
    // No search has run yet, so there is no row to go to.
    EXPECT_FALSE(PosicionarAtivo(&janela));

    auto* cnpj = C<QComboBox>(&janela, "cbbCNPJ");
    auto* criterioCnpj = C<QComboBox>(&janela, "cbbCbCriteriosCPFCNPJ");
    auto* nome = C<QComboBox>(&janela, "cbbNome");
    auto* criterioNome = C<QComboBox>(&janela, "cbbCbCriteriosNome");
    struct Caso {
        QString cnpj;
        int criterioCnpj;
        QString nome;
        int criterioNome;
        QStringList nomes;
    };
    // An empty text filters nothing, whatever its criterion. For the CNPJ, criterion 0 is tried
    // with the complete masked number and criterion 1 with its first digits: 98765 finds
    // 98.765.432/0001-98.
    const Caso casos[] = {
        {QString(), 0, QString(), 1, {"FUNDO ALFA RENDA", "D'ÁVILA FUNDO"}},
        {QStringLiteral("12.345.678/0001-95"), 0, QString(), 1, {"FUNDO ALFA RENDA"}},
        {QStringLiteral("98765"), 1, QString(), 1, {"D'ÁVILA FUNDO"}},
        // The three name criteria: exact, beginning, every word anywhere;
        // case and accents aside.
        {QString(), 0, QStringLiteral("fundo alfa renda"), 0, {"FUNDO ALFA RENDA"}},
        {QString(), 0, QStringLiteral("fundo alfa"), 1, {"FUNDO ALFA RENDA"}},
        {QString(), 0, QStringLiteral("renda alfa"), 2, {"FUNDO ALFA RENDA"}},
        {QString(), 0, QStringLiteral("fundo"), 2, {"FUNDO ALFA RENDA", "D'ÁVILA FUNDO"}},
        {QString(), 0, QStringLiteral("d'ávila"), 1, {"D'ÁVILA FUNDO"}},
        {QString(), 0, QStringLiteral("d'avila fundo"), 0, {"D'ÁVILA FUNDO"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString(c.cnpj + u'|' + c.nome).toStdString());
        cnpj->setEditText(c.cnpj);
        criterioCnpj->setCurrentIndex(c.criterioCnpj);
        nome->setEditText(c.nome);
        criterioNome->setCurrentIndex(c.criterioNome);
        // Without the reset, a message from an earlier case would fail the check for silence
        // below.
        hooks().reset();
        C<QPushButton>(&janela, "btnTbExecutar")->click();
        EXPECT_EQ(Coluna(&janela, 2), c.nomes);
        EXPECT_TRUE(PosicionarAtivo(&janela));
        EXPECT_TRUE(hooks().messages.isEmpty());
    }
    // The grid still holds the result of the last case, the single fund found by "d'avila fundo".
    EXPECT_EQ(Coluna(&janela, 1), QStringList({"98.765.432/0001-98"}));
    // Only two cases typed a CNPJ. The searches with an empty box that followed them put no blank
    // entry on top of the list.
    EXPECT_EQ(cnpj->itemText(0), "98765") << "the newest entry first";
    EXPECT_EQ(cnpj->itemText(1), "12.345.678/0001-95");

    // Both empty lists every fund; "Posicionar" without a chosen row takes the last one.
    cnpj->setEditText(QString());
    nome->setEditText(QString());
    C<QPushButton>(&janela, "btnTbExecutar")->click();
    salvaTela(&janela, QStringLiteral("TfrmPesquisarFundo_resultado"));
    C<QPushButton>(&janela, "btnTbLocalizar")->click();
    // Read from the frame and not from the window, which proves that the key went through
    // AoEscolher and became the current attachment's source.
    EXPECT_EQ(frame.Anexo().Atual()->GetFonteDk(), m_fundoDavila);
    EXPECT_TRUE(janela.isVisible()) << "the window stays";

    // Nothing found: a "%" or "_" is no wildcard, "Exatamente igual" wants
    // the whole name, "alfa" is no name's beginning.
    const std::pair<const char*, int> nenhum[] = {
        {"%", 1}, {"%", 2}, {"fundo_alfa", 2}, {"fundo alfa", 0}, {"alfa", 1}};
    for (const auto& [texto, criterio] : nenhum) {
        SCOPED_TRACE(texto);
        nome->setEditText(QString::fromUtf8(texto));
        criterioNome->setCurrentIndex(criterio);
        hooks().reset();
        C<QPushButton>(&janela, "btnTbExecutar")->click();
        // A search without a result also removes the rows of the search before it.
        EXPECT_TRUE(Coluna(&janela, 2).isEmpty());
        // Stops the test here on a wrong count, since first() below needs a list that is not
        // empty.
        ASSERT_EQ(hooks().messages.size(), 1);
        EXPECT_EQ(hooks().messages.first().text,
                  "Nenhum registro encontrado para o critério de pesquisa informado.");
        EXPECT_EQ(hooks().messages.first().caption, "Aviso");
        EXPECT_FALSE(PosicionarAtivo(&janela));
    }

    // "Limpar" empties the texts and keeps the criteria.
    cnpj->setEditText(QStringLiteral("123"));
    // Set to 1 so that a "Limpar" that also put the criterion back to 0 would be noticed.
    criterioCnpj->setCurrentIndex(1);
    C<QPushButton>(&janela, "btnTbLimpar")->click();
    EXPECT_EQ(cnpj->currentText(), "");
    EXPECT_EQ(nome->currentText(), "");
    EXPECT_EQ(criterioCnpj->currentIndex(), 1);
    frame.Finaliza();
}

TEST_F(PesquisaAnexo, Processos) {
    TZorv& z = DeclaracaoAnexos();
    TFrBeneficiarios frame(QStringLiteral("FrBeneficiariosAdv"));
    frame.SetZorv(&z);
    frame.Inicializa(1, {});
    TfrmPesquisarProcesso janela(&frame);
    janela.SetZorv(&z);
    janela.AoEscolher = [&](int chave) { frame.ProcessoEscolhido(chave); };
    janela.show();
    // The opening state narrows nothing: no lawsuit type is chosen, and the name criterion has no
    // text to work on. The first search below can therefore list every lawsuit.
    EXPECT_EQ(C<QComboBox>(&janela, "cbbOpcaoFiltroNomeAdv")->currentIndex(), 1);
    EXPECT_EQ(C<QComboBox>(&janela, "cmbTipoProcesso")->currentIndex(), -1);
    // Every criterion shows its longest caption whole.
    for (const char* nome : {"cbbOpcaoFiltroNProcesso", "cbbOpcaoFiltroCPFCNPJAdv", "cbbOpcaoFiltroNomeAdv",
                             "cmbTipoProcesso"}) {
        auto* combo = C<QComboBox>(&janela, nome);
        QFontMetrics fm(combo->font());
        int maior = 0;
        for (int i = 0; i < combo->count(); ++i)
            maior = std::max(maior, fm.horizontalAdvance(combo->itemText(i)));
        // The width must cover the style's own size hint and also exceed the longest text alone,
        // since the frame and the arrow take room beside it.
        EXPECT_GE(combo->width(), combo->sizeHint().width()) << nome;
        EXPECT_GT(combo->width(), maior) << nome;
    }
    C<QPushButton>(&janela, "btnTbExecutar")->click();
    EXPECT_EQ(Coluna(&janela, 0), QStringList({"100200300", "TRT0001", "TJ0002"}));
    EXPECT_EQ(Coluna(&janela, 1), QStringList({"Federal", "Trabalho", "Estadual/Distrito Federal"}));
    // The third lawsuit has no lawyer's number, and its cell stays empty instead of showing a mask
    // without digits.
    EXPECT_EQ(Coluna(&janela, 2), QStringList({"55.566.677/0001-83", "529.982.247-25", ""}));
    salvaTela(&janela, QStringLiteral("TfrmPesquisarProcesso_resultado"));

    // "Posicionar" without a chosen row takes the first.
    C<QPushButton>(&janela, "btnTbLocalizar")->click();
    // The first row, 100200300, is the federal lawsuit. The fund window takes the last row in the
    // same situation.
    EXPECT_EQ(frame.Anexo().Atual()->GetFonteDk(), m_federal);

    // The box counts from 0 and TRegrasPesquisaAnexo::Justica from 1: index 1 is type 2,
    // "Trabalho", which only TRT0001 has.
    C<QComboBox>(&janela, "cmbTipoProcesso")->setCurrentIndex(1);
    C<QPushButton>(&janela, "btnTbExecutar")->click();
    EXPECT_EQ(Coluna(&janela, 0), QStringList({"TRT0001"}));
    // The type goes back to none, so that the number alone has to find the lawsuit in the next
    // search.
    C<QComboBox>(&janela, "cmbTipoProcesso")->setCurrentIndex(-1);
    C<QComboBox>(&janela, "cbbCPFCNPJAdv")->setEditText(QStringLiteral("529.982.247-25"));
    C<QPushButton>(&janela, "btnTbExecutar")->click();
    EXPECT_EQ(Coluna(&janela, 0), QStringList({"TRT0001"}));
    C<QComboBox>(&janela, "cbbCPFCNPJAdv")->setEditText(QString());
    // The lawyer's name: every word anywhere, in lower case.
    C<QComboBox>(&janela, "cbbNomeAdv")->setEditText(QStringLiteral("advocacia escritorio"));
    C<QComboBox>(&janela, "cbbOpcaoFiltroNomeAdv")->setCurrentIndex(2);
    C<QPushButton>(&janela, "btnTbExecutar")->click();
    EXPECT_EQ(Coluna(&janela, 0), QStringList({"100200300"}));
    salvaTela(&janela, QStringLiteral("TfrmPesquisarProcesso_nome"));
    C<QComboBox>(&janela, "cbbOpcaoFiltroNomeAdv")->setCurrentIndex(0);
    C<QComboBox>(&janela, "cbbNomeAdv")->setEditText(QStringLiteral("joão advogado"));
    C<QPushButton>(&janela, "btnTbExecutar")->click();
    EXPECT_EQ(Coluna(&janela, 0), QStringList({"TRT0001"}));
    C<QPushButton>(&janela, "btnlimpar")->click();
    EXPECT_EQ(C<QComboBox>(&janela, "cbbCPFCNPJAdv")->currentText(), "");
    // The search just before had found a row, so it is btnlimpar that turns the button off.
    EXPECT_FALSE(PosicionarAtivo(&janela));
    frame.Finaliza();
}

} // namespace
} // namespace zorv::test
