/*
 * Runs the declaration search panel over files written to a temporary home, and the folder choice
 * box it is tested with. The panel fills its table from the saved declarations folder, and each
 * click on a row adds its path to, or takes it from, a list owned by the caller. The folder box is
 * modal, so its checks and the button press run from a callback set up before it opens.
 */
#include "submission/ui/TFrPesquisaDeclaracoes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "platform/files/Folders.h"
#include "submission/TPesquisaDeclaracoes.h"
#include "widgets/TWKZFolderDialogBox.h"
#include "support/Telas.h"
#include "support/TempHome.h"

namespace zorv::test {
namespace {

// Writes a small declaration file, making its folders first. Only the declarant's record varies
// (its type, number and name); the header, the responsible person, the end record and the two
// closing tags are the same in each file. The ASSERT leaves this helper alone, not the test.
void grava(const QString& caminho, const char* tipo, const char* ni, const char* nome) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("Zorv|2013|2012|N||\r\nRESPO|11144477735|FULANO|\r\n") + tipo + '|' + ni + '|' + nome +
            "|0|\r\nFIMZORV|\r\n<id valor=\"abc==\"/>\r\n<controle_qxa valor=\"1234567890\"/>\r\n");
}

TEST(FrPesquisaDeclaracoes, ClicarNasLinhasEscolheOsArquivos) {
    // Must come before the folders are asked for, so that the files land in the temporary home.
    TempHome home;
    QDir().mkpath(folders::dataFolder());
    const QString pasta = folders::savedDeclarationsFolder();
    grava(QDir(pasta).filePath(
              QStringLiteral("11222333000181/2012/11222333000181-ZORV-2013-2012-ORIGI-NORMAL.DEC")),
          "DECPJ", "11222333000181", "EMPRESA TESTE LTDA");
    grava(
        QDir(pasta).filePath(QStringLiteral("11144477735/2012/11144477735-ZORV-2013-2012-ORIGI-NORMAL.DEC")),
        "DECPF", "11144477735", "MARIA SILVA");

    TFrPesquisaDeclaracoes quadro;
    int mudancas = 0;
    quadro.SetAoMudarSelecao([&] { ++mudancas; });
    quadro.SetModoPesquisa(0);
    quadro.resize(900, 300);
    quadro.show();
    // The leftover entry shows that Inicia empties the list it is given. The panel then keeps
    // writing to this same list, so it has to live as long as clicks are made.
    QStringList lista{QStringLiteral("sobra")};
    quadro.Inicia(&lista);
    EXPECT_TRUE(lista.isEmpty());
    EXPECT_TRUE(
        quadro.LabelMens->text().startsWith(QStringLiteral("O sistema encontrou no local informado")));
    ASSERT_EQ(quadro.DbgGeradas->model()->rowCount(), 2);

    // visualRect answers in viewport coordinates, so the click is sent to the viewport and not to
    // the table itself.
    const auto clica = [&](int linha) {
        const QRect r = quadro.DbgGeradas->visualRect(quadro.DbgGeradas->model()->index(linha, 1));
        QTest::mouseClick(quadro.DbgGeradas->viewport(), Qt::LeftButton, {}, r.center());
    };
    clica(1);
    clica(0);
    salvaTela(&quadro, QStringLiteral("TFrPesquisaDeclaracoes"));
    const auto& linhas = quadro.Pesquisa().Linhas();
    // The list keeps the order of the clicks, not that of the rows: row 1 was clicked first and so
    // comes first.
    EXPECT_EQ(lista, (QStringList{linhas[1].CaminhoCompleto(), linhas[0].CaminhoCompleto()}));
    // A click on a row already chosen takes it out and leaves the other.
    clica(1);
    EXPECT_EQ(lista, QStringList{linhas[0].CaminhoCompleto()});
    EXPECT_GE(mudancas, 3);
    quadro.MostraRecibo(false);
    EXPECT_TRUE(quadro.DbgGeradas->isColumnHidden(TPesquisaDeclaracoes::Hash));
    quadro.LimpaSelecao();
    EXPECT_TRUE(lista.isEmpty());
}

TEST(WKZFolderDialogBox, MostraAPastaInicialESelecionaOuCancela) {
    TempHome home;
    const QString inicial = QDir(home.path()).filePath(QStringLiteral("declaracoes"));
    QDir().mkpath(inicial);
    for (const bool seleciona : {true, false}) {
        QString escolhida = QStringLiteral("antes");
        // Set up before the box opens, because the call below returns only after a button closes
        // it.
        aoAbrirModal([&](QWidget* w) {
            auto* d = qobject_cast<TWKZFolderDialogBox*>(w);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Selecione uma Pasta"));
            EXPECT_EQ(d->LbPasta->text(), QDir::toNativeSeparators(inicial));
            salvaTela(d, QStringLiteral("TWKZFolderDialogBox"));
            controle<QPushButton>(d,
                                  seleciona ? QStringLiteral("BtnSelecionar") : QStringLiteral("BtnCancelar"))
                ->click();
        });
        EXPECT_EQ(TWKZFolderDialogBox::SelecionaPasta(inicial, escolhida), seleciona);
        // Cancelling leaves the caller's string untouched, so it still holds the value it had
        // before.
        EXPECT_EQ(escolhida, seleciona ? inicial : QStringLiteral("antes"));
    }
    // System folders are refused under their English and Portuguese names, here in capitals, small
    // letters and mixed case.
    for (const char* nome :
         {"Recycle Bin", "LIXEIRA", "Painel de Controle", "My Network Places", "Ambiente de Rede",
          "meus locais de rede", "Control Panel", "Network Neighborhood"})
        EXPECT_TRUE(TWKZFolderDialogBox::Excluida(QString::fromLatin1(nome))) << nome;
    EXPECT_FALSE(TWKZFolderDialogBox::Excluida(QStringLiteral("Documentos")));
}

} // namespace
} // namespace zorv::test
