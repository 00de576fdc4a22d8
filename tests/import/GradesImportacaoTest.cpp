/*
 * Checks the import grids for their size, captions, filling and column widths. Each test fills a
 * grid's cells, calls Atualiza where the widget must follow them, and reads the result back
 * through the model or the cell text. Cells are addressed by column and then row, and row 0 holds
 * the titles, so data starts at row 1. The tests share no grid; the sample test alone needs files,
 * which it writes to a temporary folder.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>

#include "import/TCelulasGrade.h"
#include "import/ui/TZorvGridAmostraImp.h"
#include "import/ui/TZorvGridImpCompr.h"
#include "import/ui/TZorvGridImpDecl.h"
#include "widgets/EstiloCelulaGrid.h"
#include "support/Telas.h"

namespace zorv {
namespace {

// The count is part of the name, so files of different lengths can share a folder. The file is
// closed when `f` goes out of scope, before the caller opens it.
QString arquivoDeLinhas(const QTemporaryDir& dir, int n) {
    const QString caminho = dir.filePath(QStringLiteral("amostra%1.txt").arg(n));
    QFile f(caminho);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 1; i <= n; ++i)
        f.write(QStringLiteral("LINHA|%1|\r\n").arg(i).toLatin1());
    return caminho;
}

// One file is shorter than the table and one longer. Of the 20 rows one is the title, which leaves
// 19 for lines: 5 lines fill 5 rows, 100 fill 19.
TEST(GradesImportacaoTest, TheSampleShowsAtMost19LinesOfTheFile) {
    QTemporaryDir dir;
    struct Caso {
        int linhasArquivo, preenchidas;
    } casos[] = {{5, 5}, {100, 19}};
    for (const Caso& c : casos) {
        TZorvGridAmostraImp grade;
        ASSERT_TRUE(grade.Celulas().CarregaAmostra(arquivoDeLinhas(dir, c.linhasArquivo)));
        grade.Atualiza();
        // In Warning mode the tester only logs a broken model rule; the expectations below are
        // what can fail the test.
        QAbstractItemModelTester tester(grade.model(),
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        EXPECT_EQ(grade.model()->rowCount(), 20);
        EXPECT_EQ(grade.model()->columnCount(), 15);
        // Checks both directions: with 5 lines, rows 1 to 5 must have text and rows 6 to 19 must
        // be empty.
        for (int l = 1; l < 20; ++l)
            EXPECT_EQ(grade.GetTextoCelula(0, l).isEmpty(), l > c.preenchidas)
                << c.linhasArquivo << " row " << l;
        EXPECT_EQ(grade.GetTextoCelula(0, 1), QStringLiteral("LINHA|1|"));
        EXPECT_EQ(grade.GetTextoCelula(0, 0), QStringLiteral("Amostra das 20 primeiras linhas do arquivo."));
        EXPECT_EQ(grade.GetTextoCelula(14, 0), QStringLiteral("Campo 15"));
        test::salvaTela(&grade, QStringLiteral("TZorvGridAmostraImp_%1").arg(c.linhasArquivo));
    }
    // A file that cannot be opened is reported by the return value.
    TCelulasGrade semArquivo = TCelulasGrade::Amostra();
    EXPECT_FALSE(semArquivo.CarregaAmostra(dir.filePath(QStringLiteral("nao_existe.txt"))));
}

// The grid starts with the title and one blank row, which the first line fills without adding
// another.
TEST(GradesImportacaoTest, TheStatementGridGrowsFromTwoTo21Rows) {
    TZorvGridImpCompr grade;
    EXPECT_EQ(grade.model()->rowCount(), 2);
    EXPECT_EQ(grade.model()->columnCount(), 13);
    EXPECT_EQ(grade.GetTextoCelula(12, 0), QStringLiteral("Informações Complementares"));
    for (int l = 1; l <= 25; ++l) {
        grade.Celulas().AdicionaLinhaCompr(l, {QStringLiteral("111.444.777-35"), QStringLiteral("1,00")});
        grade.Atualiza();
        EXPECT_EQ(grade.model()->rowCount(), std::min(l + 1, 21)) << l;
    }
    EXPECT_EQ(grade.GetTextoCelula(1, 20), QStringLiteral("1,00"));
}

// Columns 7 to 45 are fifteen positions wide, so column c starts at 103 + 15 * (c - 7): column 8
// at 118, and column 45 at 673, ending at 687. The last two take one position each.
TEST(GradesImportacaoTest, TheEarlierLayoutGridHas48CaptionsAndAClear) {
    TZorvGridImpDecl grade;
    ASSERT_EQ(grade.model()->columnCount(), 48);
    EXPECT_EQ(grade.model()->rowCount(), 20);
    EXPECT_EQ(grade.GetTextoCelula(0, 0), QStringLiteral("Ordem"));
    EXPECT_EQ(grade.GetTextoCelula(6, 0), QStringLiteral("Nome/Nome Empresarial"));
    EXPECT_EQ(grade.GetTextoCelula(7, 0), QStringLiteral("Pos. 103 a 117"));
    EXPECT_EQ(grade.GetTextoCelula(8, 0), QStringLiteral("118 a 132"));
    EXPECT_EQ(grade.GetTextoCelula(45, 0), QStringLiteral("673 a 687"));
    EXPECT_EQ(grade.GetTextoCelula(46, 0), QStringLiteral("688"));
    EXPECT_EQ(grade.GetTextoCelula(47, 0), QStringLiteral("689"));
    // The last column and last row, to show that the whole table can be written.
    grade.SetTextoCelula(47, 19, QStringLiteral("X"));
    EXPECT_EQ(grade.GetTextoCelula(47, 19), QStringLiteral("X"));
    grade.SetTextoCelula(3, 25, QStringLiteral("fora")); // beyond the table: ignored
    // Clearing empties the data rows but keeps the captions, as the two reads below confirm.
    grade.Celulas().Limpa();
    EXPECT_EQ(grade.GetTextoCelula(47, 19), QString());
    EXPECT_EQ(grade.GetTextoCelula(47, 0), QStringLiteral("689"));
}

// Every title and value of the import grids is shown whole: its column is as
// wide as the title font and the cell font need.
TEST(GradesImportacaoTest, TitlesAndValuesFitTheirColumns) {
    TZorvGridImpDecl declaracao;
    declaracao.Celulas().SetCelula(0, 1, QStringLiteral("00000002"));
    declaracao.Celulas().SetCelula(2, 1, QStringLiteral("11222333000181"));
    declaracao.Atualiza();
    TZorvGridImpCompr comprovantes;
    comprovantes.Celulas().AdicionaLinhaCompr(1, {QStringLiteral("111.444.777-35"), QStringLiteral("1,00")});
    comprovantes.Atualiza();
    // The casts give both pointers their common base type, without which the list would have no
    // single element type.
    for (TZorvGridCelulas* grade :
         {static_cast<TZorvGridCelulas*>(&declaracao), static_cast<TZorvGridCelulas*>(&comprovantes)}) {
        SCOPED_TRACE(grade->objectName().toStdString());
        grade->resize(700, 300);
        grade->show();
        // The fonts come from the grid's own styles, so the text is measured as it will be
        // painted.
        const QFontMetrics titulo(
            grade->FonteDoEstilo(EstiloDoPintor(PintorCelula::Titulo, QString(), AlinhaEsquerda, 0)));
        const QFontMetrics celula(
            grade->FonteDoEstilo(EstiloDoPintor(PintorCelula::Celula, QString(), AlinhaEsquerda, 1)));
        // Each text needs its measured width plus 6 pixels. Only the title and row 1 are measured,
        // so a value must be put in row 1 to be covered.
        for (int c = 0; c < grade->ColCount(); ++c) {
            EXPECT_LE(titulo.horizontalAdvance(grade->GetTextoCelula(c, 0)) + 6, grade->columnWidth(c))
                << grade->GetTextoCelula(c, 0).toStdString();
            EXPECT_LE(celula.horizontalAdvance(grade->GetTextoCelula(c, 1)) + 6, grade->columnWidth(c))
                << grade->GetTextoCelula(c, 1).toStdString();
        }
        test::salvaTela(grade, grade->objectName() + QStringLiteral("_titulos"));
    }
}

} // namespace
} // namespace zorv
