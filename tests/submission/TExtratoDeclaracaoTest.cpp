/*
 * Checks the extract read back from a written declaration: its numbered lines, the list of funds,
 * the declarant's data and the hash of the file. Most tests hand a list of records to le, which
 * writes them as a declaration with a control value, has LeDeclaracao parse it and returns the
 * filled extract. The tests that expect a refusal write the file themselves, since le expects the
 * reading to succeed. The hash test compares the value computed from the file with the one its
 * envelope carries.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ReciboTeste.h"
#include "model/TErro.h"
#include "submission/TExtratoDeclaracao.h"

namespace zorv {
namespace {

class TExtratoDeclaracaoTest : public ::testing::Test {
protected:
    // Each call uses the same file name, so a test may call it repeatedly with changed records.
    // The check inside is EXPECT_TRUE because the fatal ASSERT form can't be used in a function
    // that returns a value.
    TExtratoDeclaracao le(const QStringList& linhas, const QString& controle = QStringLiteral("1234567890")) {
        const QString arquivo = m_pasta.filePath(QStringLiteral("DECL.DEC"));
        test::gravaDeclaracao(arquivo, linhas, controle);
        TExtratoDeclaracao e;
        EXPECT_TRUE(e.LeDeclaracao(arquivo));
        return e;
    }
    QTemporaryDir m_pasta;
};

TEST_F(TExtratoDeclaracaoTest, LinesOfTheExtractByBlock) {
    const TExtratoDeclaracao e = le(test::linhasFixture(QStringLiteral("empresa-fundos.txt")));
    // RTRT of the own block, of a process and after a later RRA go to line 03,
    // RTRT of a fund block to line 28; "12345" is 123,45.
    const struct {
        int linha;
        const char* texto;
    } casos[] = {
        {1, "4"},      {2, "1"},  {3, "127,45"}, {4, "2,01"},  {7, "0,07"},  {8, "0,30"},
        {9, "7,13"},   {20, "1"}, {21, "1"},     {22, "5,00"}, {23, "2,50"}, {24, "30,00"},
        {25, " 0,50"}, {26, "1"}, {27, "1"},     {28, "2,00"}, {29, "0,20"}, {13, "0,00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(e.TextoLinha(c.linha), QString::fromUtf8(c.texto)) << "line " << c.linha;
}

TEST_F(TExtratoDeclaracaoTest, FundsListedOnceFivePerRow) {
    const TExtratoDeclaracao e = le(test::linhasFixture(QStringLiteral("empresa-fundos.txt")));
    // Six different funds make two rows, five in the first and the sixth alone in the second.
    ASSERT_EQ(e.fundos.size(), 2);
    EXPECT_EQ(e.fundos.at(0),
              QStringList({QStringLiteral("11.222.333/0001-81"), QStringLiteral("22.333.444/0001-81"),
                           QStringLiteral("33.444.555/0001-81"), QStringLiteral("44.555.666/0001-81"),
                           QStringLiteral("55.666.777/0001-81")}));
    EXPECT_EQ(e.fundos.at(1), QStringList{QStringLiteral("66.777.888/0001-81")});
    EXPECT_TRUE(e.ImprimeFundos());
}

TEST_F(TExtratoDeclaracaoTest, DeclarantResponsibleAndControlValue) {
    const TExtratoDeclaracao e = le(test::linhasFixture(QStringLiteral("empresa-fundos.txt")));
    EXPECT_EQ(e.tipoPessoa, u'J');
    EXPECT_EQ(e.niFormatado, QStringLiteral("11.222.333/0001-81"));
    // The long name is spread over two fields, 70 characters in the first and the remaining five
    // in the second.
    EXPECT_EQ(e.nome1.size(), 70);
    EXPECT_EQ(e.nome2, QStringLiteral("ABCDE"));
    EXPECT_EQ(e.respCpf, QStringLiteral("111.444.829-09"));
    EXPECT_EQ(e.respDdd, QStringLiteral("(11)"));
    EXPECT_EQ(e.respFone, QStringLiteral("91234-5678"));
    // The hyphen follows the fifth digit whatever the length: nine digits read 91234-5678, eight
    // read 87654-321.
    EXPECT_EQ(e.respFax, QStringLiteral("87654-321"));
    EXPECT_EQ(e.exercicio, QStringLiteral("2013"));
    EXPECT_EQ(e.TextoTipo(), QStringLiteral("Tipo: Original"));
    EXPECT_EQ(e.controle, QStringLiteral("1234567890"));
    // The receipt number is the control value 1234567890 followed by its two check digits, 91, and
    // then grouped in pairs.
    EXPECT_EQ(e.recibo, QStringLiteral("12.34.56.78.90-91"));
}

TEST_F(TExtratoDeclaracaoTest, CountsShowGroupedOrPlainByLine) {
    QStringList linhas = {QStringLiteral("ZORV|2013|2012|N||7C2DE7J|"),
                          QStringLiteral("DECPF|11144482909|ANA|N|S|N|N|||")};
    for (int i = 0; i < 1234; ++i)
        linhas << QStringLiteral("BPFDEC|11144482909|X||") << QStringLiteral("BPFFCI|11144482909|X|");
    linhas << QStringLiteral("FIMZORV|");
    const TExtratoDeclaracao e = le(linhas);
    EXPECT_EQ(e.TextoLinha(1), QStringLiteral("1.234"));
    EXPECT_EQ(e.TextoLinha(26), QStringLiteral("1234"));
    EXPECT_EQ(e.tipoPessoa, u'F');
    EXPECT_EQ(e.respFone, QString());
}

TEST_F(TExtratoDeclaracaoTest, NatureOtherThan0348HasNoFundsBlock) {
    QStringList linhas = test::linhasFixture(QStringLiteral("empresa-fundos.txt"));
    for (const char* natureza : {"2", "3"}) {
        // Only the declarant's record at index 2 is replaced. The fund records stay in the file,
        // so the answer can depend on the nature code alone: no block for 2, a block for 3.
        linhas[2] = QStringLiteral("DECPJ|11222333000181|EMPRESA|%1|N|N|N|N|N|N|N|N||")
                        .arg(QLatin1StringView(natureza));
        EXPECT_EQ(le(linhas).ImprimeFundos(), natureza[0] == '3') << natureza;
    }
}

TEST_F(TExtratoDeclaracaoTest, SpecialSituationOfAPerson) {
    const TExtratoDeclaracao e =
        le({QStringLiteral("ZORV|2012|2012|N||7C2DE7J|"),
            QStringLiteral("DECPF|11144482909|ANA|N|S|N|S|20120615|2|"), QStringLiteral("FIMZORV|")});
    EXPECT_FALSE(e.Ordinaria());
    EXPECT_EQ(e.exercicio, QStringLiteral("2012"));
    EXPECT_EQ(e.situacaoEspecial, QStringLiteral("Saída definitiva do país"));
    EXPECT_EQ(e.textoDataEvento, QStringLiteral("Data do Evento: 15/06/2012"));
}

TEST_F(TExtratoDeclaracaoTest, AnAmountThatIsNotANumberRaises) {
    const QString arquivo = m_pasta.filePath(QStringLiteral("DECL.DEC"));
    test::gravaDeclaracao(arquivo,
                          {QStringLiteral("ZORV|2013|2012|N||7C2DE7J|"),
                           QStringLiteral("RTRT|12A45|||||||||||||"), QStringLiteral("FIMZORV|")},
                          QStringLiteral("1234567890"));
    TExtratoDeclaracao e;
    EXPECT_THROW(e.LeDeclaracao(arquivo), ECampoNaoNumerico);
    // The number ends in 00 where the valid one used in the other tests ends in 09, so its check
    // digits fail.
    test::gravaDeclaracao(arquivo,
                          {QStringLiteral("ZORV|2013|2012|N||7C2DE7J|"),
                           QStringLiteral("DECPF|11144482900|ANA|"), QStringLiteral("FIMZORV|")},
                          QStringLiteral("1234567890"));
    EXPECT_THROW(e.LeDeclaracao(arquivo), EContribuinteInvalido);
    // Amounts no total can hold, in the months of one record and across
    // records: a damaged file, refused as one (the sum overflowed before).
    for (const QStringList& registros :
         {QStringList{QStringLiteral("RTRT|6660003627033034018|3330001813516516709|||||||||||")},
          QStringList{QStringLiteral("TPSE|1|X|9000000000000000000|"),
                      QStringLiteral("TPSE|2|Y|9000000000000000000|")}}) {
        test::gravaDeclaracao(arquivo,
                              QStringList{QStringLiteral("ZORV|2013|2012|N||7C2DE7J|")} + registros +
                                  QStringList{QStringLiteral("FIMZORV|")},
                              QStringLiteral("1234567890"));
        EXPECT_THROW(e.LeDeclaracao(arquivo), ECampoNaoNumerico) << qPrintable(registros.join(u' '));
    }
}

TEST_F(TExtratoDeclaracaoTest, HashCheck) {
    const QString arquivo = m_pasta.filePath(QStringLiteral("DECL.DEC"));
    test::gravaDeclaracao(arquivo, test::linhasFixture(QStringLiteral("empresa-fundos.txt")),
                          QStringLiteral("1234567890"));
    const QString calculado = TExtratoDeclaracao::CalculaHashDeclaracao(arquivo);
    EXPECT_EQ(calculado.size(), 24);
    EXPECT_EQ(calculado, TExtratoDeclaracao::LeHashEnvelope(arquivo));

    // A record byte changed: the hashes differ.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    bytes[5] = '9';
    // Reading left the position at the end; without going back to the start the write would append
    // a second copy instead of replacing the bytes.
    f.seek(0);
    f.write(bytes);
    f.close();
    EXPECT_NE(TExtratoDeclaracao::CalculaHashDeclaracao(arquivo),
              TExtratoDeclaracao::LeHashEnvelope(arquivo));

    // No "id valor=" line and no file at all.
    QFile semEnvelope(m_pasta.filePath(QStringLiteral("SEM.DEC")));
    ASSERT_TRUE(semEnvelope.open(QIODevice::WriteOnly));
    semEnvelope.write("ZORV|2013|2012|N||7C2DE7J|\r\nFIMZORV|\r\n");
    semEnvelope.close();
    // Failures come back as a text in place of the hash, not as an exception, so a caller has to
    // tell these texts from a real value.
    EXPECT_EQ(TExtratoDeclaracao::LeHashEnvelope(semEnvelope.fileName()), QStringLiteral("Erro de leitura!"));
    EXPECT_EQ(TExtratoDeclaracao::CalculaHashDeclaracao(m_pasta.filePath(QStringLiteral("NADA.DEC"))),
              QStringLiteral("Erro no Calculo!"));
}

} // namespace
} // namespace zorv
