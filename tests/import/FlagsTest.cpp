#include "import/TFlags.h"
#include "import/TTFlagCampo.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace zorv;

TEST(Flags, OneBitPerLine) {
    test::TempHome home;
    TFlags flags;
    flags.SetTamanho(10);
    EXPECT_EQ(flags.Tamanho(), 10);
    flags.Marca(1, true);
    flags.Marca(2, false);
    flags.Marca(9, true);
    // Beyond its size the set grows; an unmarked line beyond it reads as not importable.
    flags.Marca(25, true);
    EXPECT_GE(flags.Tamanho(), 26);
    struct Caso {
        qint64 linha;
        bool importavel;
    };
    for (const Caso c : {Caso{1, true}, Caso{2, false}, Caso{3, false}, Caso{9, true}, Caso{25, true},
                         Caso{26, false}, Caso{1000000, false}, Caso{0, false}, Caso{-1, false}})
        EXPECT_EQ(flags.Importavel(c.linha), c.importavel) << c.linha;
    flags.Marca(9, false);
    EXPECT_FALSE(flags.Importavel(9));

    EXPECT_EQ(flags.LinhaAtual(), 0);
    flags.ContaLinha();
    flags.ContaLinha();
    EXPECT_EQ(flags.LinhaAtual(), 2);
    flags.Reinicia();
    EXPECT_EQ(flags.LinhaAtual(), 0);
}

TEST(Flags, FieldsToBlankAreReadBackInLineOrder) {
    test::TempHome home;
    TFlags flags;
    TTFlagCampo& campos = flags.GetFlagCampo();
    flags.Reinicia(); // the pre-analysis starts before any row exists

    // Line 3: positions 4 and 8; line 4: none; line 7: positions 2..16 (more
    // than 30 characters of list, all kept).
    struct Marcacao {
        qint64 linha;
        QList<int> posicoes;
    };
    const Marcacao marcacoes[] = {{1, {}},
                                  {2, {}},
                                  {3, {4, 8}},
                                  {4, {}},
                                  {5, {}},
                                  {6, {}},
                                  {7, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}};
    for (const Marcacao& m : marcacoes) {
        campos.LimpaCampos();
        for (const int p : m.posicoes)
            campos.AdicionaCampo(p);
        flags.Marca(m.linha, true);
    }
    const QString longa = "2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|";
    ASSERT_GT(longa.size(), 30);
    EXPECT_EQ(campos.CamposPendentes(), longa);
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath("DADOS/TEMP/arqimporta")));

    // The import reads every line in order, asking for each.
    flags.Reinicia();
    QStringList lidos;
    for (int linha = 1; linha <= 8; ++linha) {
        flags.ContaLinha();
        lidos.append(flags.CamposALimpar());
    }
    EXPECT_EQ(lidos, QStringList({"", "", "4|8|", "", "", "", longa, ""}));

    // Asking only for some lines skips the rows of the others.
    flags.Reinicia();
    for (int linha = 1; linha <= 6; ++linha)
        flags.ContaLinha();
    EXPECT_EQ(flags.CamposALimpar(), "");
    flags.ContaLinha();
    EXPECT_EQ(flags.CamposALimpar(), longa);
    // A second question for the same line finds the row already passed.
    EXPECT_EQ(flags.CamposALimpar(), "");

    // Rows appended after a pass was read are found by the next pass.
    campos.LimpaCampos();
    campos.AdicionaCampo(1);
    flags.Marca(9, true);
    flags.Reinicia();
    for (int linha = 1; linha <= 9; ++linha)
        flags.ContaLinha();
    EXPECT_EQ(flags.CamposALimpar(), "1|");
}

TEST(Flags, TheStoreBrowsesItsRows) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("campos");
    {
        TTFlagCampo campos(caminho);
        campos.Primeiro();
        EXPECT_TRUE(campos.Fim());
        for (const qint64 linha : {2, 5, 11}) {
            campos.LimpaCampos();
            campos.AdicionaCampo(int(linha));
            campos.GravaLinha(linha);
        }
        campos.LimpaCampos();
        campos.GravaLinha(12); // nothing pending: no row
        campos.Primeiro();
        ASSERT_FALSE(campos.Fim());
        EXPECT_EQ(campos.Linha(), 2);
        EXPECT_EQ(campos.Campos(), "2|");
        campos.Posiciona(6);
        EXPECT_EQ(campos.Linha(), 11);
        campos.Posiciona(11);
        EXPECT_EQ(campos.Linha(), 11);
        campos.Proximo();
        EXPECT_TRUE(campos.Fim());
        campos.Posiciona(100);
        EXPECT_TRUE(campos.Fim());
        EXPECT_TRUE(QFile::exists(caminho));
    }
    EXPECT_FALSE(QFile::exists(caminho));
}

TEST(Flags, TheStoreKeepsItsRowsWhenItsFileCannotBeWritten) {
    QTemporaryDir dir;
    TTFlagCampo campos(dir.filePath("nao/existe/campos"));
    campos.AdicionaCampo(3);
    campos.GravaLinha(4);
    campos.Primeiro();
    ASSERT_FALSE(campos.Fim());
    EXPECT_EQ(campos.Linha(), 4);
    EXPECT_EQ(campos.Campos(), "3|");
}
