/*
 * Checks the search for saved declarations, its table model, the frame that shows it and the rule
 * for file names. The fixture lays out two folder trees under a temporary home: the standard
 * folder, with one declaration that has a receipt, one that has none and two files to be ignored,
 * and another folder with a file below it. Tests set the public search fields, call Pesquisa and
 * then read the rows, so a changed field counts from the next search on. Selection and the
 * generated XML work on the rows of the last search.
 */
#include "submission/TPesquisaDeclaracoes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <QHeaderView>
#include <QTableView>

#include "platform/files/Folders.h"
#include "submission/ui/TFrPesquisaDeclaracoes.h"
#include "support/Telas.h"
#include "support/TempHome.h"

namespace zorv::test {
namespace {

// The identity lines of a written declaration and its envelope.
QByteArray declaracao(const char* tipo, const char* ni, const char* nome) {
    // The QByteArray must come first, since two plain character pointers cannot be added. The
    // header's fourth field is N for each file built here, whatever the file name says, and the
    // control value 1234567890 is the one shown later in the Hash column.
    return QByteArray("Zorv|2013|2012|N||\r\nRESPO|11144477735|FULANO|\r\n") + tipo + '|' + ni + '|' + nome +
           "|0|\r\nFIMZORV|\r\n<id valor=\"abc==\"/>\r\n<controle_qxa valor=\"1234567890\"/>\r\n";
}

// Returns void because ASSERT_TRUE needs it. A failure leaves this helper only, and the caller
// goes on. The file is flushed and closed when f goes out of scope.
void grava(const QString& caminho, const QByteArray& conteudo) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

class PesquisaDeclaracoes : public ::testing::Test {
protected:
    // Each file stands for one rule of the search: nested folders, a receipt beside the
    // declaration, a wrong extension, unreadable content, and a folder other than the standard
    // one.
    void SetUp() override {
        QDir().mkpath(folders::dataFolder());
        const QString padrao = folders::savedDeclarationsFolder();
        empresa = QDir(padrao).filePath(
            QStringLiteral("11222333000181/2012/11222333000181-ZORV-2013-2012-ORIGI-NORMAL.DEC"));
        grava(empresa, declaracao("DECPJ", "11222333000181", "EMPRESA TESTE LTDA"));
        pessoa = QDir(padrao).filePath(
            QStringLiteral("11144477735/2012/11144477735-ZORV-2013-2012-ORIGI-NORMAL.DEC"));
        grava(pessoa, declaracao("DECPF", "11144477735", "MARIA SILVA"));
        // Its receipt beside it, in another letter case.
        grava(QDir(padrao).filePath(
                  QStringLiteral("11144477735/2012/11144477735-ZORV-2013-2012-ORIGI-NORMAL.rec")),
              "HC|");
        // Named by the rules but not a declaration file, and one that cannot be read.
        grava(QDir(padrao).filePath(
                  QStringLiteral("11222333000181/2012/11222333000181-ZORV-2013-2012-ORIGI-NORMAL.txt")),
              declaracao("DECPJ", "11222333000181", "TEXTO"));
        grava(QDir(padrao).filePath(QStringLiteral("11222333000262-ZORV-2013-2012-ORIGI-NORMAL.DEC")),
              "lixo");
        // Another folder with a file of its own and one below it.
        outra = QDir(home.path()).filePath(QStringLiteral("outra"));
        grava(QDir(outra).filePath(QStringLiteral("11222333000262-ZORV-2013-2012-RETIF-NORMAL.dec")),
              declaracao("DECPJ", "11222333000262", "FILIAL"));
        grava(QDir(outra).filePath(QStringLiteral("sub/11222333000181-ZORV-2013-2012-ORIGI-NORMAL.DEC")),
              declaracao("DECPJ", "11222333000181", "EMPRESA TESTE LTDA"));
    }
    // The names in row order, so a comparison checks the order as well as the content.
    QStringList nomes(const TPesquisaDeclaracoes& p) {
        QStringList r;
        for (const auto& l : p.Linhas())
            r << l.NomeArquivo;
        return r;
    }

    TempHome home;
    QString empresa, pessoa, outra;
};

// Runs several searches on one object, so it also shows that each search replaces the rows of the
// one before.
TEST_F(PesquisaDeclaracoes, PastaPadraoComSubpastasEFiltroDeRecibo) {
    TPesquisaDeclaracoes p;
    p.Pesquisa(); // an empty folder means the standard one
    EXPECT_EQ(nomes(p), QStringList{QStringLiteral("11222333000181-ZORV-2013-2012-ORIGI-NORMAL.DEC")});
    // Fatal, because the row is indexed right after it.
    ASSERT_EQ(p.Linhas().size(), 1u);
    // Refers to a row of the current search, so it must not be used after the next Pesquisa.
    const TDeclaracaoGravada& d = p.Linhas()[0];
    EXPECT_EQ(d.CpfCnpj(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(d.Ano, QStringLiteral("2012"));
    EXPECT_EQ(d.Tipo, QStringLiteral("Original"));
    EXPECT_EQ(d.Nome, QStringLiteral("EMPRESA TESTE LTDA"));
    // The ten digits of the control value appear in pairs, 12.34.56.78.90, followed by a suffix
    // that the file does not contain.
    EXPECT_EQ(p.data(p.index(0, TPesquisaDeclaracoes::Hash)).toString(), QStringLiteral("12.34.56.78.90-91"));
    EXPECT_EQ(d.CaminhoCompleto(), empresa);
    EXPECT_TRUE(p.Mensagem().startsWith(
        QStringLiteral("O sistema encontrou no local informado as seguintes declarações já gravadas")));

    // The filter now turns round: the person's declaration is listed, although its receipt ends in
    // .rec and the declaration in .DEC, and the company's is left out.
    p.SomenteComRecibo = true;
    p.ModoPesquisa = TPesquisaDeclaracoes::Transmitidas;
    p.Pesquisa();
    EXPECT_EQ(nomes(p), QStringList{QStringLiteral("11144477735-ZORV-2013-2012-ORIGI-NORMAL.DEC")});
    EXPECT_EQ(p.Linhas()[0].CpfCnpj(), QStringLiteral("111.444.777-35"));

    // Elsewhere only the folder's own files.
    p.SomenteComRecibo = false;
    p.ModoPesquisa = TPesquisaDeclaracoes::Todas;
    // The slash at the end must make no difference; the selection test uses the same folder
    // without one.
    p.Pasta = outra + QStringLiteral("/");
    p.Pesquisa();
    // The file under "sub" is not listed, whereas in the standard folder the declarations were
    // found two levels down.
    EXPECT_EQ(nomes(p), QStringList{QStringLiteral("11222333000262-ZORV-2013-2012-RETIF-NORMAL.dec")});
    EXPECT_EQ(p.Linhas()[0].Tipo, QStringLiteral("Original"))
        << "the type comes from the header, not the name";
    EXPECT_EQ(p.Mensagem(),
              QStringLiteral("O sistema encontrou as seguintes declarações gravadas para entrega à QXA."));

    // A folder that does not exist: nothing, and the mode's text.
    const struct {
        int modo;
        const char* texto;
    } vazias[] = {
        {0, "O sistema não encontrou no local informado declaração gravada para entrega à QXA e ainda não "
            "transmitida."},
        {1, "O sistema não encontrou no local informado nenhuma declaração transmitida."},
        {2, "O sistema não encontrou nenhuma declaração gravada para entrega à QXA."},
    };
    p.Pasta = QDir(home.path()).filePath(QStringLiteral("nao-existe"));
    for (const auto& v : vazias) {
        p.ModoPesquisa = v.modo;
        p.Pesquisa();
        // The search before this loop left one row, so a count of 0 shows that a missing folder
        // also clears old results.
        EXPECT_EQ(p.rowCount(), 0);
        EXPECT_EQ(p.Mensagem(), QString::fromUtf8(v.texto)) << v.modo;
    }
}

TEST_F(PesquisaDeclaracoes, SelecaoNaOrdemEmQueFoiFeitaEGeradasXml) {
    TPesquisaDeclaracoes p;
    p.Pasta = outra;
    // Adds a person beside the company already in the folder, which gives two rows whose order can
    // be told apart.
    grava(QDir(outra).filePath(QStringLiteral("11144477735-ZORV-2013-2012-ORIGI-NORMAL.DEC")),
          declaracao("DECPF", "11144477735", "MARIA SILVA"));
    p.Pesquisa();
    ASSERT_EQ(p.rowCount(), 2);
    // Ordered by kind and number: the person first.
    EXPECT_EQ(p.Linhas()[0].InPfPj, QStringLiteral("1"));

    // Attached before the first change; it counts one signal for the tick through setData and one
    // for each of the two Seleciona calls, 3 in all, read before LimpaSelecao.
    QSignalSpy mudou(&p, &TPesquisaDeclaracoes::SelecaoAlterada);
    // Row 1 is ticked before row 0 on purpose: the list of selected files must follow the order of
    // the ticks, not that of the rows.
    p.setData(p.index(1, 0), Qt::Checked, Qt::CheckStateRole);
    p.Seleciona(0, true);
    EXPECT_EQ(p.QuantidadeSelecionada(), 2);
    EXPECT_EQ(p.ArquivosSelecionados(),
              (QStringList{p.Linhas()[1].CaminhoCompleto(), p.Linhas()[0].CaminhoCompleto()}));
    p.Seleciona(1, false);
    EXPECT_EQ(p.ArquivosSelecionados(), QStringList{p.Linhas()[0].CaminhoCompleto()});
    EXPECT_EQ(mudou.count(), 3);
    EXPECT_EQ(p.data(p.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    p.LimpaSelecao();
    EXPECT_EQ(p.QuantidadeSelecionada(), 0);

    // Read with the selection already emptied, yet both declarations are expected in it: the file
    // holds what was found, not what is ticked.
    QFile xml(TPesquisaDeclaracoes::ArquivoGeradas());
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(xml.readAll());
    EXPECT_EQ(texto.count(QStringLiteral("<Declaracao ")), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("NOME=\"MARIA SILVA\"")));
}

// A folder with nothing to list: every column title, in the header's own
// font, still fits its column (the receipt number's included).
TEST(FrPesquisaDeclaracoesVazia, OsTitulosCabemNasColunas) {
    TempHome home;
    QDir().mkpath(folders::dataFolder());
    TFrPesquisaDeclaracoes quadro;
    quadro.SetModoPesquisa(1);
    quadro.SetSomenteComRecibo(true);
    quadro.SetPasta(home.path());
    // The loop below skips hidden columns, so the receipt column must be shown or its title would
    // pass unmeasured.
    quadro.MostraRecibo(true);
    quadro.resize(900, 300);
    quadro.show();
    QStringList lista;
    quadro.Inicia(&lista);
    QTableView* grade = quadro.DbgGeradas;
    // With no rows, no cell content can have widened a column.
    ASSERT_EQ(grade->model()->rowCount(), 0);
    salvaTela(&quadro, QStringLiteral("TFrPesquisaDeclaracoes_vazia"));
    const QHeaderView* titulos = grade->horizontalHeader();
    const QFontMetrics fm(titulos->font());
    // Starts at 1 because column 0 is the one that carries the check boxes.
    for (int c = 1; c < TPesquisaDeclaracoes::QuantidadeColunas; ++c) {
        if (grade->isColumnHidden(c))
            continue;
        const QString titulo = grade->model()->headerData(c, Qt::Horizontal).toString();
        // Asks for 8 pixels beyond the text: a title 92 pixels wide needs a column of at least
        // 100.
        EXPECT_LE(fm.horizontalAdvance(titulo) + 8, grade->columnWidth(c)) << titulo.toStdString();
    }
}

// Valid names have 11 or 14 digits in front and may be in either letter case. The rejected year
// case changes both years at once, so it does not tell which of them is tested.
TEST(NomeDeclaracaoGravada, Regras) {
    const struct {
        const char* nome;
        bool valido;
    } casos[] = {
        {"11222333000181-ZORV-2013-2012-ORIGI-NORMAL.DEC", true},
        {"11144477735-zorv-2013-2012-RETIF-ESPEC.dec", true},
        {"1114447773-ZORV-2013-2012-ORIGI-NORMAL.DEC", false}, // ten characters before
        {"11144477735-ZORV-2012-2011-ORIGI-NORMAL.DEC", false},
        {"11144477735-ZORV-2013-2012-ORIGI.DEC", false},
        {"11144477735-ZORV-2013-2012-ORIGI-NORMAL", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TPesquisaDeclaracoes::NomeValido(QString::fromLatin1(c.nome)), c.valido) << c.nome;
}

} // namespace
} // namespace zorv::test
