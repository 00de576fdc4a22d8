// The earlier-year wizard's decisions without widgets: file kinds, the
// older layout's header and value records, the years and the leave checks.

#include <gtest/gtest.h>

#include "import/TRegrasAssistImportacaoAntigo.h"

namespace zorv {
namespace {

using RAntigo = TRegrasAssistImportacaoAntigo;

// A line of the older layout with `pecas` placed at their positions (from 1).
QString linhaAntiga(std::initializer_list<std::pair<int, QString>> pecas, int tamanho = 700) {
    // Starts from 700 blanks, so a position that no piece fills reads as a space, as in a padded
    // fixed-width record.
    QString s(tamanho, u' ');
    // Position 9 goes to index 8. A piece replaces as many characters as it has, so the length
    // stays at tamanho and the later positions do not move, provided the piece ends inside the
    // line. Where pieces overlap, the later one in the list wins.
    for (const auto& [posicao, texto] : pecas)
        s.replace(posicao - 1, texto.size(), texto);
    return s;
}

// A name meets two separate decisions: AvaliaNome says whether it is taken and with which message,
// TipoArquivo what its extension implies. A wildcard or an empty name is refused with SemErro, so
// the refusal carries no message, while .CMP is refused with one of its own. A .dbk name is
// accepted here, although TRegrasAssistImportacao refuses it.
TEST(RegrasAssistImportacaoAntigoTest, FileNamesAndKinds) {
    // The digits after the D count, not just the letter: D10 and D11 give Gravado with marker 0,
    // D90 and D01 give Gravado with marker 2 as RFR and RFO do, and D21 gives neither.
    struct Caso {
        const char* nome;
        bool aceito;
        Msg mensagem;
        bool gravado;
        quint8 marcador;
    } casos[] = {
        {"decl.txt", true, Msg::SemErro, false, 0},
        {"decl.D21", true, Msg::SemErro, false, 0},
        {"DECL.D10", true, Msg::SemErro, true, 0},
        {"decl.d11", true, Msg::SemErro, true, 0},
        {"decl.dec", true, Msg::SemErro, true, 0},
        {"decl.RFR", true, Msg::SemErro, true, 2},
        {"decl.rfo", true, Msg::SemErro, true, 2},
        {"decl.D90", true, Msg::SemErro, true, 2},
        {"decl.d01", true, Msg::SemErro, true, 2},
        {"copia.CMP", false, Msg::ArquivoEhCopiaSeguranca, false, 0},
        {"base.dbk", true, Msg::SemErro, false, 0},
        {"*.txt", false, Msg::SemErro, false, 0},
        {"", false, Msg::SemErro, false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto a = RAntigo::AvaliaNome(QString::fromLatin1(c.nome));
        EXPECT_EQ(a.Aceito, c.aceito);
        EXPECT_EQ(a.Mensagem, c.mensagem);
        // Refused names are asked for their type as well, and the answer must then be false and 0.
        const auto t = RAntigo::TipoArquivo(QString::fromLatin1(c.nome));
        EXPECT_EQ(t.Gravado, c.gravado);
        EXPECT_EQ(t.Marcador, c.marcador);
    }
    // The code picks the wording: 2 reports a cancelled import, 0 a failed unpacking.
    EXPECT_EQ(RAntigo::TextoDescompressao(2), QStringLiteral("A importação da declaração foi cancelada."));
    EXPECT_EQ(
        RAntigo::TextoDescompressao(0),
        QStringLiteral("A declaração não pôde ser importada, pois apresentou problemas na descompactação "
                       "do arquivo gerado."));
}

TEST(RegrasAssistImportacaoAntigoTest, TheHeaderRecord) {
    // The keys are positions counted from 1. The year at 28 (2005) and the format year at 37
    // (2006) differ, so a mix-up of the two would show in Ano or AnoFormato.
    const QString pj = linhaAntiga({{9, "1"},
                                    {10, "11222333000181"},
                                    {24, "zorv"},
                                    {28, "2005"},
                                    {33, "2"},
                                    {34, "2"},
                                    {35, "4"},
                                    {37, "2006"},
                                    {41, "1"},
                                    {43, "EMPRESA ANTIGA"}});
    // The tag at position 24 is in small letters here and in capitals in the next header; both
    // must be accepted.
    const auto c = RAntigo::LeCabecalho(pj);
    ASSERT_TRUE(c.Valido);
    EXPECT_EQ(c.Ano, QStringLiteral("2005"));
    EXPECT_EQ(c.Tipo, 2);
    EXPECT_EQ(c.Ni, QStringLiteral("11222333000181"));
    EXPECT_FALSE(c.Normal);
    EXPECT_EQ(c.Natureza, u'4');
    EXPECT_TRUE(c.Depositario);
    EXPECT_EQ(c.Nome, QStringLiteral("EMPRESA ANTIGA"));
    // AnoFormato takes the raw line, not the parsed header, because the format year is no part of
    // what LeCabecalho is checked for.
    EXPECT_EQ(RAntigo::AnoFormato(pj), QStringLiteral("2006"));

    // Position 34 "1": the CPF is read from positions 13-23.
    const auto pf = RAntigo::LeCabecalho(
        linhaAntiga({{9, "1"}, {10, "00011144477735"}, {24, "ZORV"}, {28, "2009"}, {33, "1"}, {34, "1"}}));
    // The number field still spans 14 characters from position 10: "00011144477735" loses its
    // three leading zeros and leaves the 11 digits of the CPF.
    ASSERT_TRUE(pf.Valido);
    EXPECT_EQ(pf.Tipo, 1);
    EXPECT_EQ(pf.Ni, QStringLiteral("11144477735"));
    EXPECT_TRUE(pf.Normal);

    // The first four lines each hold one unacceptable value, in turn at position 9, in the tag at
    // 24, at 33 and at 34. The last is an empty string, which must be refused although none of
    // those positions exists in it.
    for (const QString& recusada : {linhaAntiga({{9, "2"}, {24, "ZORV"}, {33, "1"}, {34, "1"}}),
                                    linhaAntiga({{9, "1"}, {24, "XXXX"}, {33, "1"}, {34, "1"}}),
                                    linhaAntiga({{9, "1"}, {24, "ZORV"}, {33, "3"}, {34, "1"}}),
                                    linhaAntiga({{9, "1"}, {24, "ZORV"}, {33, "1"}, {34, "0"}}), QString()})
        EXPECT_FALSE(RAntigo::LeCabecalho(recusada).Valido) << recusada.left(40).toStdString();
    // Both ends belong to the range: 2003 and 2010 are inside, 2002 and 2011 outside.
    EXPECT_TRUE(RAntigo::AnoForaDoIntervalo(QStringLiteral("2002")));
    EXPECT_FALSE(RAntigo::AnoForaDoIntervalo(QStringLiteral("2003")));
    EXPECT_FALSE(RAntigo::AnoForaDoIntervalo(QStringLiteral("2010")));
    EXPECT_TRUE(RAntigo::AnoForaDoIntervalo(QStringLiteral("2011")));
}

// A type-"8" record keeps the common positions in the 2006 format and has
// them moved from 2007 on; other value records never move.
TEST(RegrasAssistImportacaoAntigoTest, ValueRecordsByFormatYear) {
    // The amounts are 15 digits wide and lie back to back: the first starts at 103 and fills cell
    // 7, and 38 amounts later, at 103 + 38 * 15 = 673, starts the one of cell 45. The two flags
    // follow at 688 and 689.
    const QString comum = linhaAntiga({{1, "00000002"},
                                       {9, "8"},
                                       {10, "11222333000181"},
                                       {24, "0561"},
                                       {28, "1"},
                                       {32, "11144477735"},
                                       {43, "BENEFICIARIO"},
                                       {103, "000000000012345"},
                                       {673, "000000000000100"},
                                       {688, "S"},
                                       {689, "N"}});
    // The declarant's number takes 17 characters instead of 14 here, so whatever follows it lies
    // three positions further right: the code moves from 24 to 27, the flags from 688 to 691. Read
    // with the common positions, 24 to 27 would give "1810", the tail of the number plus the first
    // digit of the code.
    const QString movido = linhaAntiga({{1, "00000002"},
                                        {9, "8"},
                                        {10, "00011222333000181"},
                                        {27, "0561"},
                                        {31, "1"},
                                        {35, "11144477735"},
                                        {46, "BENEFICIARIO"},
                                        {106, "000000000012345"},
                                        {676, "000000000000100"},
                                        {691, "S"},
                                        {692, "N"}});
    // Apart from the declarant's number, both lines must yield the same cells, so the format year
    // alone accounts for the difference in reading.
    struct Caso {
        QString linha;
        const char* ano;
        const char* declarante;
    } casos[] = {{comum, "2006", "11222333000181"}, {movido, "2007", "00011222333000181"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ano);
        const QStringList celulas = RAntigo::CelulasRegistro(c.linha, QString::fromLatin1(c.ano));
        // Stops here on a wrong count, since the indexes below reach up to 47.
        ASSERT_EQ(celulas.size(), 48);
        EXPECT_EQ(celulas[0], QStringLiteral("00000002"));
        EXPECT_EQ(celulas[1], QStringLiteral("8"));
        EXPECT_EQ(celulas[2], QString::fromLatin1(c.declarante));
        EXPECT_EQ(celulas[3], QStringLiteral("0561"));
        EXPECT_EQ(celulas[4], QStringLiteral("1"));
        EXPECT_EQ(celulas[5], QStringLiteral("11144477735"));
        // The name is compared without its padding, as its field runs from 43 to 102, far longer
        // than the text.
        EXPECT_EQ(celulas[6].trimmed(), QStringLiteral("BENEFICIARIO"));
        // The last two digits are cents: "000000000012345" becomes "123,45" with a decimal comma
        // and no leading zeros.
        EXPECT_EQ(celulas[7], QStringLiteral("123,45"));
        EXPECT_EQ(celulas[45], QStringLiteral("1,00"));
        EXPECT_EQ(celulas[46], QStringLiteral("S"));
        EXPECT_EQ(celulas[47], QStringLiteral("N"));
    }
    // The 2006 reading of the moved record lands elsewhere.
    EXPECT_NE(RAntigo::CelulasRegistro(movido, QStringLiteral("2006"))[3], QStringLiteral("0561"));
    // A type-"2" record of a 2007 file keeps the common positions.
    QString tipo2 = comum;
    // Index 8 is position 9, the record type; the rest of the line stays as it was.
    tipo2[8] = u'2';
    EXPECT_EQ(RAntigo::CelulasRegistro(tipo2, QStringLiteral("2007"))[3], QStringLiteral("0561"));
    EXPECT_TRUE(RAntigo::RegistroValor(tipo2));
    EXPECT_FALSE(RAntigo::RegistroValor(linhaAntiga({{9, "3"}})));
}

TEST(RegrasAssistImportacaoAntigoTest, YearsAndLeavingTheDeclarantPage) {
    // The list holds the two years before the one given, latest first.
    EXPECT_EQ(RAntigo::AnosCalendario(QStringLiteral("2012")),
              (QStringList{QStringLiteral("2011"), QStringLiteral("2010")}));
    // Each failing row breaks a single condition, so the table does not fix which message wins
    // when several fail. A name of blanks counts as missing, and "201" is too short for a year.
    // The text is required only while painel is true: the same empty text gives an error with it
    // and SemErro without it.
    struct Caso {
        const char* nome;
        const char* ano;
        bool natureza;
        bool painel;
        const char* texto;
        Msg mensagem;
    } casos[] = {
        {"  ", "2011", true, true, "Empresa", Msg::NomeInvalido},
        {"NOME", "", true, true, "Empresa", Msg::AnoCalendarioInvalido},
        {"NOME", "201", true, true, "Empresa", Msg::AnoCalendarioInvalido},
        {"NOME", "2011", false, true, "Empresa", Msg::IndicadorNaturezaDeclaranteInvalido},
        {"NOME", "2011", true, true, "", Msg::IndicadorNaturezaDeclaranteInvalido},
        {"NOME", "2011", true, false, "", Msg::SemErro},
        {"NOME", "2011", true, true, "Empresa", Msg::SemErro},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RAntigo::ValidaDeclarante(QString::fromLatin1(c.nome), QString::fromLatin1(c.ano),
                                            c.natureza, c.painel, QString::fromLatin1(c.texto)),
                  c.mensagem)
            << c.nome << "/" << c.ano;
}

} // namespace
} // namespace zorv
