/*
 * Fixes the exact results of the small text, number, month, folder and title helpers, mostly by
 * comparing one call with one literal. The edges matter most: what comes back for empty text, a
 * position out of range, text longer than its width, or a sum that overflows. Amounts are whole
 * numbers of ten-thousandths, so 10050 is 1.0050 and a cent is 100. The folder test runs in a
 * temporary home, and the title test reads what the recording hooks collected.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <QDir>

#include "model/Util.h"
#include "support/RecordingUiHooks.h"
#include "support/TempHome.h"

using namespace zorv;

TEST(UtilPalavras, CountTakeAndCapitalise) {
    const QString t = QStringLiteral("  A  B  ");
    EXPECT_EQ(ContaPalavras(t), 2);
    EXPECT_EQ(ObtemPalavra(t, 1), "A");
    EXPECT_EQ(ObtemPalavra(t, 2), "B");
    // Words are numbered from 1, and both 0 and a number past the last give an empty text rather
    // than a failure.
    EXPECT_EQ(ObtemPalavra(t, 3), "");
    EXPECT_EQ(ObtemPalavra(t, 0), "");
    EXPECT_EQ(ContaPalavras(QString()), 0);
    const QString nome = QStringLiteral("JOSE DE SILVA Ó");
    EXPECT_EQ(PalavraCapitalizada(nome, 1), "Jose");
    EXPECT_EQ(PalavraCapitalizada(nome, 2), "de");
    EXPECT_EQ(PalavraCapitalizada(nome, 3), "Silva");
    EXPECT_EQ(PalavraCapitalizada(nome, 4), "Ó");
    EXPECT_EQ(PalavraCapitalizada(nome, 5), "");
}

TEST(UtilPalavras, SplitNamesWithAndWithoutPrepositions) {
    struct Caso {
        const char* texto;
        bool omite;
        QStringList esperado;
    };
    // A run of blanks counts as one break, but a blank at the end leaves one last empty word, as
    // in the ANA das rows. With omite true the prepositions go in either case, and so does that
    // empty word; the D of D'AVILA stays, as it is not one of them.
    const Caso casos[] = {
        {"JOSE DA SILVA", true, {"JOSE", "SILVA"}},
        {"JOSE DA SILVA", false, {"JOSE", "DA", "SILVA"}},
        {"ANA D'AVILA-DOS/SANTOS;EM:X,Y.Z", true, {"ANA", "D", "AVILA", "SANTOS", "X", "Y", "Z"}},
        {"ANA  das ", false, {"ANA", "das", ""}},
        {"ANA  das ", true, {"ANA"}},
        {"", false, {""}},
    };
    for (const Caso& c : casos) {
        // The old entry must be gone afterwards: the list is replaced, not appended to.
        QStringList lista = {QStringLiteral("velho")};
        SeparaPalavras(QString::fromUtf8(c.texto), lista, c.omite);
        EXPECT_EQ(lista, c.esperado) << c.texto << " " << c.omite;
    }
}

TEST(UtilPalavras, CharacterTests) {
    // The flag is only the answer for an empty text: abc with true still gives false.
    EXPECT_TRUE(ContemDigito(QStringLiteral("ab1"), false));
    EXPECT_FALSE(ContemDigito(QStringLiteral("abc"), true));
    EXPECT_TRUE(ContemDigito(QString(), true));
    EXPECT_FALSE(ContemDigito(QString(), false));
    EXPECT_TRUE(SoDigitos(QStringLiteral("0123456789")));
    // Empty text passes, so a caller that needs at least one digit has to test for that itself.
    EXPECT_TRUE(SoDigitos(QString()));
    EXPECT_FALSE(SoDigitos(QStringLiteral("12 3")));
    EXPECT_FALSE(SoDigitos(QStringLiteral("١٢"))); // other scripts' digits are not digits here
    EXPECT_TRUE(SoDigitosSeparadores(QStringLiteral("111.444.777-35/1")));
    EXPECT_FALSE(SoDigitosSeparadores(QStringLiteral("111,4")));
    EXPECT_TRUE(SoZeros(QStringLiteral("000")));
    EXPECT_TRUE(SoZeros(QString()));
    EXPECT_FALSE(SoZeros(QStringLiteral("010")));
}

TEST(UtilPalavras, DigitsOfATextKeepTheirOrder) {
    struct Caso {
        const char16_t* texto;
        const char16_t* qualquerEscrita; // ExtraiDigitos
        const char16_t* ascii;           // ExtraiDigitosAscii
    };
    // The last row holds 1, an Arabic-Indic 2 and a full-width 3: ExtraiDigitos returns the three
    // characters unchanged, not turned into 123.
    const Caso casos[] = {
        {u"", u"", u""},
        {u"abc", u"", u""},
        {u"111.444.777-35", u"11144477735", u"11144477735"},
        {u" 12/3a4 ", u"1234", u"1234"},
        {u"0099", u"0099", u"0099"},
        // A field typed in another script keeps its digits; the main search takes 0-9 only.
        {u"1\u0662\uFF13", u"1\u0662\uFF13", u"1"},
    };
    for (const Caso& c : casos) {
        const QString texto = QString::fromUtf16(c.texto);
        EXPECT_EQ(ExtraiDigitos(texto), QString::fromUtf16(c.qualquerEscrita)) << texto.toStdString();
        EXPECT_EQ(ExtraiDigitosAscii(texto), QString::fromUtf16(c.ascii)) << texto.toStdString();
    }
}

TEST(UtilPalavras, PiecesOfPaths) {
    EXPECT_EQ(CortaAposUltimo(QStringLiteral("C:\\a\\b\\arq.dec"), u'\\'), "C:\\a\\b\\");
    EXPECT_EQ(CortaAposUltimo(QStringLiteral("arq.dec"), u'\\'), "arq.dec");
    const QString longo(150, u'n');
    EXPECT_EQ(CortaAposUltimo(QStringLiteral("/p/") + longo, u'/'), "/p/");
    EXPECT_EQ(TextoAposUltimo(QStringLiteral("/p/q/arq.dec"), u'/'), "arq.dec");
    EXPECT_EQ(TextoAposUltimo(QStringLiteral("/p/") + longo, u'/'), longo);
    // Without a separator the result is cut to 100 characters, while the 150 after a separator
    // come back whole.
    EXPECT_EQ(TextoAposUltimo(longo, u'/'), longo.left(100));
    EXPECT_EQ(TextoAposDados(QStringLiteral("/home/u/DADOS/ZORV2013111444777352012.FDB")),
              "ZORV2013111444777352012.FDB");
    // What follows DADOS, with either slash, is held to 30 characters; the database name above has
    // 27 and fits.
    EXPECT_EQ(TextoAposDados(QStringLiteral("C:\\Z\\DADOS\\") + longo), longo.left(30));
}

TEST(UtilPreenchimento, ZerosAndPadding) {
    EXPECT_EQ(InteiroComZeros(42, 5), "00042");
    EXPECT_EQ(InteiroComZeros(123456, 4), "123456");
    EXPECT_EQ(CompletaZerosEsquerda(QStringLiteral(" 12 "), 5), "00012");
    // Blanks are trimmed only when zeros are added. Here the text is already longer than 5, so it
    // returns untouched, blanks included.
    EXPECT_EQ(CompletaZerosEsquerda(QStringLiteral(" 12345 "), 5), " 12345 ");
    EXPECT_EQ(ZerosEsquerda(QStringLiteral("123"), 5), "00123");
    EXPECT_EQ(ZerosEsquerda(QStringLiteral(" 12345 "), 5), " 12345 ");
    EXPECT_EQ(ZerosEsquerda(QStringLiteral(" 1 "), 3), "001");
    EXPECT_EQ(PreencheCaracter(QStringLiteral("AB"), 5, u'*', false), "AB***");
    EXPECT_EQ(PreencheCaracter(QStringLiteral("AB"), 5, u'*', true), "***AB");
    EXPECT_EQ(PreencheCaracter(QStringLiteral("ABCDEFG"), 5, u'*', true), "ABCDE");
}

TEST(UtilNormalizacao, NormalizaNome) {
    EXPECT_EQ(NormalizaNome(QStringLiteral(" joão  d'ávila "), true), "JOAO D AVILA");
    EXPECT_EQ(NormalizaNome(QStringLiteral(" joão  d'ávila "), false), "JOAO D'AVILA");
    // The apostrophe becomes a blank and merges with the one after it, so only one is left.
    EXPECT_EQ(NormalizaNome(QStringLiteral("d' ávila"), true), "D AVILA");
    EXPECT_EQ(NormalizaNome(QStringLiteral("àáâãÀÁÂÃçÇéêÉÊíÍóôõÓÔÕúüÚÜ"), true),
              "AAAAAAAACCEEEEIIOOOOOOUUUU");
    // Letters the rule does not name stay as they are.
    EXPECT_EQ(NormalizaNome(QStringLiteral("èñÿ äö"), true), "èñÿ äö");
    EXPECT_EQ(NormalizaNome(QStringLiteral("a   b\tc"), true), "A B\tC");
    // The ends lose blanks and control characters, and nothing else.
    EXPECT_EQ(NormalizaNome(QStringLiteral("\x01 ana\x1F"), true), "ANA");
    EXPECT_EQ(NormalizaNome(QStringLiteral("\u00A0ana\u00A0"), true), QStringLiteral("\u00A0ANA\u00A0"));
}

TEST(UtilNormalizacao, MaiusculasSemAcento) {
    // Works on the text in place. The accents it covers go beyond those of NormalizaNome, such as
    // Ñ and Ä, and a symbol with no plain letter turns into one blank: the four before the 1 give
    // four.
    QString t = QStringLiteral("Ação ÀÄÅàäå ÈËèë ÌÏìï Ññ ÒÖòö ÙÛùû ŸÝýÿ ß€–º1a-z!");
    MaiusculasSemAcento(t);
    EXPECT_EQ(t, "ACAO AAAAAA EEEE IIII NN OOOO UUUU YYYY     1A-Z!");
}

TEST(UtilNumeros, ExtraiValor) {
    const QString linha = QStringLiteral("XX00000000001234512A");
    // Positions start at 1: from 3, fifteen characters read ten zeros and 12345, whose last two
    // digits are the cents.
    EXPECT_EQ(ExtraiValor(linha, 3, 15), "123,45");
    EXPECT_EQ(ExtraiValor(linha, 3, 20), "123,45"); // cut to 15 characters
    // Text that is not a number comes back as it is; a start past the end, as in the last line,
    // gives nothing.
    EXPECT_EQ(ExtraiValor(linha, 18, 3), "12A");
    EXPECT_EQ(ExtraiValor(linha, 3, 2), "0,00");
    EXPECT_EQ(ExtraiValor(QStringLiteral("7"), 1, 1), "0,07");
    EXPECT_EQ(ExtraiValor(linha, 30, 5), "");
}

TEST(UtilNumeros, SomaArredondada) {
    // Amounts in ten-thousandths.
    EXPECT_EQ(SomaArredondada(15, 2, 10050, 4), 10100);   // 1.0050 + 0.0004 -> 1.01
    EXPECT_EQ(SomaArredondada(15, 2, 10049, 0), 10000);   // 1.0049 -> 1.00
    EXPECT_EQ(SomaArredondada(15, 2, -10050, 0), -10100); // half away from zero
    EXPECT_EQ(SomaArredondada(18, 4, 12345, 1), 12346);
    // 14 integer digits leave one decimal at precision 15.
    const qint64 grande = 12345678901234LL * 10000 + 5600;
    // The amount ends in .56: with one decimal left it rounds to .6, stored as 6000, while
    // precision 18 has room for both decimals and leaves it alone.
    EXPECT_EQ(SomaArredondada(15, 2, grande, 0), 12345678901234LL * 10000 + 6000);
    EXPECT_EQ(SomaArredondada(18, 2, grande, 0), grande);
    EXPECT_THROW(SomaArredondada(18, 2, std::numeric_limits<qint64>::max(), 1), std::runtime_error);
    // EXPECT_THROW checks the type alone, so the sum is repeated to compare the message. If
    // nothing were thrown this block would pass, and the line above is what catches that.
    try {
        SomaArredondada(18, 2, std::numeric_limits<qint64>::max(), 1);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Erro na totalização dos valores.");
    }
}

TEST(UtilNumeros, CalculaImpostoMensalInWholeCentsNeverNegative) {
    struct Caso {
        const char* ano;
        qint64 baseCentavos;
        qint64 impostoCentavos;
    };
    // The tax is the base times a rate, cut to whole cents, less a fixed deduction, with zero as
    // the floor. For 171094 in 2013: 1710.94 times 7.5% is 128.3205, cut to 128.32, less 128.31,
    // which leaves one cent. The rows at 427159 and 427160 sit on either side of a change of rate,
    // from 22.5% to 27.5%, where the tax moves from 384.10 to 384.11. The year 2011 and a negative
    // base both give 0.
    const Caso casos[] = {
        {"2013", 200000, 2169},  // 150.00 - 128.31
        {"2013", 500000, 58442}, // 1375.00 - 790.58
        {"2012", 200000, 2722},  // 150.00 - 122.78
        {"2013", 171018, 0},     // not above the lowest limit
        {"2013", 171019, 0},     // 128.26 - 128.31 would be negative
        {"2013", 171078, 0},
        {"2013", 171094, 1},             // 128.32 - 128.31
        {"2013", 171600, 39},            // 128.70 exactly; a double product cuts it to 128.69
        {"2013", 256392, 38458 - 32060}, // 384.588 cut to 384.58
        {"2013", 427159, 427159 * 225 / 1000 - 57700},
        {"2013", 427160, 117469 - 79058},
        {"2012", 163711, 0},
        {"2012", 408766, 408766 * 275 / 1000 - 75653},
        {"2011", 500000, 0},
        {"2013", -500000, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CalculaImpostoMensal(QString::fromLatin1(c.ano), c.baseCentavos * 100),
                  c.impostoCentavos * 100)
            << c.ano << " " << c.baseCentavos;
}

TEST(UtilNumeros, MonthNamesAndNullVariants) {
    EXPECT_EQ(NomesMeses[1], "Janeiro");
    EXPECT_EQ(NomesMeses[3], "Março");
    EXPECT_EQ(NomesMeses[12], "Dezembro");
    EXPECT_EQ(NomesMeses[13], "13º");
    EXPECT_EQ(NomesMeses[0], "");
    // Each form of a month, by its number.
    struct Mes {
        int numero;
        const char* extenso;
        const char* abreviado;
        const char* coluna;
    };
    for (const Mes& m : {Mes{1, "Janeiro", "Jan", "JAN"}, Mes{3, "Março", "Mar", "MAR"},
                         Mes{9, "Setembro", "Set", "SET"}, Mes{12, "Dezembro", "Dez", "DEZ"}}) {
        // The two k arrays start at January with no empty slot, so their index is the number less
        // one.
        const auto i = std::size_t(m.numero - 1);
        EXPECT_EQ(NomesMeses[std::size_t(m.numero)], QString::fromUtf8(m.extenso)) << m.numero;
        EXPECT_STREQ(kMesesPorExtenso[i], m.extenso) << m.numero;
        EXPECT_EQ(MesAbreviado(m.numero), QString::fromLatin1(m.abreviado)) << m.numero;
        EXPECT_STREQ(kMesesColunas[i], m.coluna) << m.numero;
    }
    for (int foraDoAno : {0, 13, -1})
        EXPECT_EQ(MesAbreviado(foraDoAno), "") << foraDoAno;
    const QStringList colunas = MesesColunas(false);
    ASSERT_EQ(colunas.size(), 12);
    EXPECT_EQ(colunas.first(), "JAN");
    EXPECT_EQ(colunas.last(), "DEZ");
    EXPECT_EQ(MesesColunas(true), colunas + QStringList{QStringLiteral("13")});
    // A series' column of each month is the series, '_' and the month's suffix.
    const QStringList meses13 = MesesColunas(true);
    for (int mes = 1; mes <= 13; ++mes)
        EXPECT_EQ(ColunaMes(QStringLiteral("VL_RENDIME"), mes), "VL_RENDIME_" + meses13[mes - 1]) << mes;
    EXPECT_EQ(ColunaMes(QStringLiteral("VL_RETIDO"), 1), "VL_RETIDO_JAN");
    EXPECT_EQ(ColunaMes(QStringLiteral("QTDE_MESES"), 13), "QTDE_MESES_13");
    EXPECT_EQ(VarSeNulo(QVariant(), QVariant(5)).toInt(), 5);
    EXPECT_EQ(VarSeNulo(QVariant(0), QVariant(5)).toInt(), 0);
}

TEST(UtilPastas, FoldersHaveNoFinalSeparator) {
    test::TempHome home;
    EXPECT_EQ(DiretorioPrograma(), QDir(home.path()).absolutePath());
    EXPECT_EQ(DiretorioDados(), DiretorioPrograma() + "/DADOS");
    EXPECT_EQ(DiretorioTemporario(), DiretorioPrograma() + "/DADOS/TEMP");
    EXPECT_TRUE(QDir(DiretorioTemporario()).exists());
    EXPECT_EQ(RemoveBarraFinal(QStringLiteral("C:\\a\\\\")), "C:\\a");
    EXPECT_EQ(RemoveBarraFinal(QStringLiteral("/a/b//")), "/a/b");
    // Every final separator goes, except the one that is the whole path, since removing it would
    // leave no root.
    EXPECT_EQ(RemoveBarraFinal(QStringLiteral("/")), "/");
    EXPECT_EQ(RemoveBarraFinal(QString()), "");
}

TEST(UtilTitulo, AtualizaTitulo) {
    auto& hooks = test::hooks();
    AtualizaTitulo(QString());
    AtualizaTitulo(QStringLiteral("EMPRESA X"));
    // The recorded list is compared whole and in call order: an empty name drops its part and the
    // dash beside it.
    EXPECT_EQ(hooks.titles, QStringList({"Zorv 2013 - Versão 1.3", "Zorv 2013 - EMPRESA X - Versão 1.3"}));
}
