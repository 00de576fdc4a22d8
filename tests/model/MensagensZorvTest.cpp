/*
 * Checks the message table, read through TErro::TextoMensagem and MensagemZorv, against a
 * reference text file, then the pairing of Msg names with message numbers. The reader answers any
 * trouble with an empty list, so a missing or misnumbered file shows up as a failed size assertion
 * in the table test. Runtime tests cover texts, names and the errors built from them, while static
 * assertions cover comparisons that must not compile, so breaking that rule stops the build
 * instead of failing a test.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "model/MensagensZorv.h"
#include "model/TErro.h"

using namespace zorv;

namespace {

// The reference list: one message a line, `- N: "text"`; the text is
// everything between the first and the last double quote, and `" + CR + "`
// stands for a carriage return inside it.
QStringList leReferencia() {
    // The macro must expand to a string literal, because it is joined with the file name at
    // compile time.
    QFile f(QStringLiteral(ZORV_FIXTURES_DIR "/MensagensZorv.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    static const QRegularExpression numero(QStringLiteral("^- (\\d+): "));
    QStringList textos;
    for (const QString& linha : linhas) {
        const auto m = numero.match(linha);
        // The number on the line must equal the count of texts read so far, which makes the list
        // index the message number. After messages 0 and 1, a line numbered 3 meets a size of 2
        // and the whole list is given up.
        if (!m.hasMatch() || m.captured(1).toInt() != textos.size())
            return {};
        const qsizetype a = linha.indexOf(u'"');
        const qsizetype b = linha.lastIndexOf(u'"');
        QString texto = linha.mid(a + 1, b - a - 1);
        // Done after the cut, since the quotes of the marker lie between the outer ones and belong
        // to the slice.
        texto.replace(QStringLiteral("\" + CR + \""), QStringLiteral("\r"));
        textos.append(texto);
    }
    return textos;
}

} // namespace

TEST(MensagensZorv, WholeTableMatchesTheReferenceList) {
    const QStringList referencia = leReferencia();
    // Fatal on purpose: with an empty list the loop below would compare nothing and the test would
    // pass.
    ASSERT_EQ(referencia.size(), 319);
    ASSERT_EQ(kQuantidadeMensagensZorv, 319);
    for (int i = 0; i < referencia.size(); ++i)
        EXPECT_EQ(TErro::TextoMensagem(quint16(i)), referencia.at(i)) << "message " << i;
}

TEST(MensagensZorv, TextsKeepTheirExactCharacters) {
    EXPECT_EQ(TErro::TextoMensagem(0), "Sem erro");
    EXPECT_EQ(TErro::TextoMensagem(318), "Mensagem de fim");
    // The trailing space belongs to the text, so trimming the table would fail here.
    EXPECT_TRUE(TErro::TextoMensagem(106).endsWith(QStringLiteral("retornada: ")));
    EXPECT_TRUE(TErro::TextoMensagem(140).endsWith(QStringLiteral("restaurar ")));
    for (int n : {33, 98, 191})
        EXPECT_TRUE(TErro::TextoMensagem(quint16(n)).contains(QStringLiteral("  "))) << n;
    const QString t298 = TErro::TextoMensagem(298);
    EXPECT_EQ(t298.count(u'\r'), 2);
    EXPECT_FALSE(t298.contains(u'\n'));
    EXPECT_EQ(TErro::TextoMensagem(100).count(u'\\'), 1);
    EXPECT_TRUE(TErro::TextoMensagem(238).endsWith(QStringLiteral("em \"C:\\Declaracoes Gravadas QXA\"")));
    EXPECT_TRUE(TErro::TextoMensagem(28).contains(QStringLiteral("\"O\" (original)")));
    EXPECT_EQ(TErro::TextoMensagem(22), TErro::TextoMensagem(23));
    // One past the last message and one before the first: both give an empty text.
    EXPECT_EQ(TErro::TextoMensagem(319), "");
    EXPECT_TRUE(MensagemZorv(-1).isEmpty());
}

TEST(MensagensZorv, NamesKeepTheNumbersOfTheTable) {
    struct Caso {
        Msg nome;
        int numero;
        const char* texto;
    };
    const Caso casos[] = {
        {Msg::SemErro, 0, "Sem erro"},
        {Msg::NomeNaoInformado, 193, "Nome não informado"},
        {Msg::CnpjNaoInformado, 39, "CNPJ não informado"},
        {Msg::NenhumRegistroEncontrado, 297,
         "Nenhum registro encontrado para o critério de pesquisa informado"},
        {Msg::MensagemFim, 318, "Mensagem de fim"},
    };
    for (const Caso& c : casos) {
        // Each function taking a name is held to the same answer as its form taking a number.
        EXPECT_EQ(NumeroMensagem(c.nome), c.numero);
        EXPECT_EQ(TErro::TextoMensagem(c.nome), QString::fromUtf8(c.texto)) << c.numero;
        EXPECT_EQ(MensagemZorv(c.nome), MensagemZorv(c.numero)) << c.numero;
        EXPECT_EQ(TErro::FormataMensagem(c.nome, QStringLiteral("x")),
                  TErro::FormataMensagem(c.numero, QStringLiteral("x")));
    }
}

TEST(MensagensZorv, AnErrorMadeByNameCarriesItsNumber) {
    const EZorvError erro(Msg::NumeroReciboInvalido, QStringLiteral("12"));
    EXPECT_EQ(erro.Codigo(), 42);
    EXPECT_EQ(erro.GetMensagem(), QStringLiteral("Número de recibo inválido: 12."));
    const TErro achado(Msg::NomeNaoInformado, QString(), TErro::Aviso, TErro::BotaoOk, 0, QStringLiteral("F"),
                       QStringLiteral("Q"), ObjetoDoNumero(7));
    EXPECT_EQ(achado.Codigo(), 193);
    EXPECT_EQ(achado.Tipo(), TErro::Aviso);
    EXPECT_EQ(NumeroObjeto(achado.Objeto()), 7);
}

// What compiles of a comparison between an A and a B, operator by operator.
template <typename A, typename B> struct Comparacoes {
    // A and B are template parameters, so an operator that does not exist makes the requires
    // expression false instead of a compile error.
    static constexpr bool igual = requires(A a, B b) { a == b; };
    static constexpr bool diferente = requires(A a, B b) { a != b; };
    static constexpr bool menor = requires(A a, B b) { a < b; };
    static constexpr bool menorOuIgual = requires(A a, B b) { a <= b; };
    static constexpr bool maior = requires(A a, B b) { a > b; };
    static constexpr bool maiorOuIgual = requires(A a, B b) { a >= b; };
    static constexpr bool tresVias = requires(A a, B b) { a <=> b; };
    // True when even one of the five compiles, so its negation demands that all five are rejected.
    static constexpr bool ordem = menor || menorOuIgual || maior || maiorOuIgual || tresVias;
    static constexpr bool alguma = igual || diferente || ordem;
};

// The probe sees what compiles: numbers compare.
static_assert(Comparacoes<int, quint16>::igual && Comparacoes<int, quint16>::ordem);
// A message and a number do not compare, in either order.
static_assert(!Comparacoes<Msg, int>::alguma);
static_assert(!Comparacoes<int, Msg>::alguma);
// Checked besides int because errors also take their number as quint16, as the test below does
// with 118.
static_assert(!Comparacoes<Msg, quint16>::alguma);
static_assert(!Comparacoes<quint16, Msg>::alguma);
// Names compare for equality only: no range of numbers.
static_assert(Comparacoes<Msg, Msg>::igual && Comparacoes<Msg, Msg>::diferente);
static_assert(!Comparacoes<Msg, Msg>::ordem);

TEST(MensagensZorv, ANumberCarriedAsDataIsComparedByItsName) {
    const TErro achado(quint16(118), QString());
    EXPECT_EQ(achado.Mensagem(), Msg::VigenciaCodigoExtinto);
    EXPECT_NE(achado.Mensagem(), Msg::VigenciaSoPessoaJuridica);
    EXPECT_EQ(TErro(Msg::VigenciaDesdeMarco2003).Mensagem(), Msg::VigenciaDesdeMarco2003);
}
