/*
 * Checks how an error code and its arguments become a message, how error objects carry severity,
 * flags and context, and how message boxes pass through a common gate. The text rules are run from
 * a table of inputs and exact results. The gate first runs the registered minimise step, then
 * shows a box unless the pending-issues window is open, and after an error box runs the registered
 * follow-up. These registrations and the open flag are static state shared by the tests, so the
 * gate fixture clears them after each one.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "model/TErro.h"
#include "model/TErros.h"
#include "model/Util.h"
#include "support/RecordingUiHooks.h"

using namespace zorv;

namespace local_TErroTest {

struct CasoFormatacao {
    int codigo;
    // Values separated by semicolons, in the order of the places in the text.
    const char* args;
    const char* esperado;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const CasoFormatacao& c, std::ostream* os) {
    *os << c.codigo << " [" << c.args << "]";
}

class FormataMensagem : public ::testing::TestWithParam<CasoFormatacao> {};

// Texts used below: 13 "Confirma a exclusão do beneficiário %s para o código %s?",
// 34 "CPF/CNPJ inválido: %s", 46 two places and a sentence after them,
// 15 a question without places, 292 "Caracteres inválidos %s: |".
const CasoFormatacao kCasos[] = {
    {0, "", "Sem erro."},
    {34, "123", "CPF/CNPJ inválido: 123."},
    {35, "123", "CPF inválido: 123."},
    {13, "Maria;0561", "Confirma a exclusão do beneficiário Maria para o código 0561?"},
    // A missing value takes the character after its place with it.
    {13, "Maria", "Confirma a exclusão do beneficiário Maria para o código ."},
    {34, "a;b", "CPF/CNPJ inválido: a: b."},
    {34, "a;bcd;e", "CPF/CNPJ inválido: a: bcd;e."},
    {34, "a;", "CPF/CNPJ inválido: a."},
    {34, ";x", "CPF/CNPJ inválido: : x."},
    {46, "123;2012",
     "Já existe declaração para o CNPJ 123 no ano-calendário 2012. Utilize a opção abrir no menu declaração "
     "ou corrija."},
    {46, "1;2;3",
     "Já existe declaração para o CNPJ 1 no ano-calendário 2. Utilize a opção abrir no menu declaração ou "
     "corrija: 3."},
    {240, "", "Outros (especificar) inválido ou não informado."},
    // No place: the whole argument string follows ": ".
    {3, "x;y", "Erro de CRC da declaração: x;y."},
    {15, "", "Deseja sair do programa?"},
    {15, "z", "Deseja sair do programa?: z"},
    {292, "no bairro", "Caracteres inválidos no bairro: |."},
    // These two texts end with their own period; the rule adds another.
    {301, "",
     "Já existe Zorv para o declarante no ano-calendário. As informações constantes do registro DECPJ "
     "serão desconsideradas.."},
    // The scan goes on inside an inserted value.
    {34, "x%s;b", "CPF/CNPJ inválido: xb."},
};

} // namespace local_TErroTest
using namespace local_TErroTest;

TEST_P(FormataMensagem, FillsPlacesAndAppendsTheRest) {
    const CasoFormatacao& c = GetParam();
    // With one place, "a;bcd;e" puts a in it and appends the rest whole after ": ", its semicolon
    // included. With two places and only "Maria", the second place goes together with the question
    // mark behind it, so the text no longer counts as a question and gets a period.
    EXPECT_EQ(TErro::FormataMensagem(c.codigo, QString::fromUtf8(c.args)), QString::fromUtf8(c.esperado));
}

// Makes each row of the table a test of its own, so one wrong text does not hide the others.
INSTANTIATE_TEST_SUITE_P(Casos, FormataMensagem, ::testing::ValuesIn(kCasos));

TEST(FormataTexto, QuestionMarkAnywhereSuppressesThePeriod) {
    // The mark need not be at the end: one in the middle is enough to leave out the period.
    EXPECT_EQ(TErro::FormataTexto(QStringLiteral("Isto? e aquilo %s"), QStringLiteral("x")),
              "Isto? e aquilo x");
    EXPECT_EQ(TErro::FormataTexto(QStringLiteral("%s e %s"), QStringLiteral("x")), "x e .");
    // The first place takes the space after it along, leaving "e " and then the period. The second
    // place ends the text, so there is no character to take.
    EXPECT_EQ(TErro::FormataTexto(QStringLiteral("%s e %s"), QString()), "e .");
    EXPECT_EQ(TErro::FormataTexto(QString(), QString()), ".");
}

TEST(TErro, ConstructorsSetSeverityFlagsAndHelp) {
    const TErro simples(34, QStringLiteral("123"));
    EXPECT_EQ(simples.Codigo(), 34);
    EXPECT_EQ(simples.Tipo(), TErro::Erro);
    EXPECT_EQ(simples.Flags(), 4);
    EXPECT_EQ(simples.Contexto(), 0);
    EXPECT_STREQ(simples.what(), "CPF/CNPJ inválido: 123.");
    EXPECT_EQ(simples.Message(), simples.GetMensagem());
    EXPECT_EQ(simples.GetTexto(), "CPF/CNPJ inválido: %s");

    // A positive help context adds 1024 to the flags: 1024 + 4 = 1028. With 0 or -1 the flags stay
    // at 4.
    EXPECT_EQ(TErro(34, QString(), 7).Flags(), 1028);
    EXPECT_EQ(TErro(34, QString(), -1).Flags(), 4);

    const TErro tipo(15, QString(), TErro::Confirmacao, 3, 0);
    EXPECT_EQ(tipo.Tipo(), TErro::Confirmacao);
    EXPECT_EQ(tipo.Flags(), 3);
    // The given flags are kept and the help bit is added: 1024 + 3 = 1027.
    EXPECT_EQ(TErro(15, QString(), TErro::Aviso, 3, 12).Flags(), 1027);

    // The longest form also carries an owner, an identity and an object. The object is made from a
    // number and must give 21 back.
    const TErro ver(35, QStringLiteral("1"), TErro::Aviso, 4, 0, QStringLiteral("K1"),
                    QStringLiteral("111.444.777-35"), ObjetoDoNumero(21));
    EXPECT_EQ(ver.Pertence(), "K1");
    EXPECT_EQ(ver.QuemEh(), "111.444.777-35");
    EXPECT_EQ(NumeroObjeto(ver.Objeto()), 21);
    EXPECT_EQ(ver.Args(), "1");
}

TEST(TErro, DescendantsAreCaughtAsTErroAndKeepTheirType) {
    try {
        throw EContribuinteInvalido(35, QStringLiteral("1"));
    } catch (const TErro& e) {
        EXPECT_EQ(e.Codigo(), 35);
        EXPECT_NE(dynamic_cast<const EContribuinteInvalido*>(&e), nullptr);
        EXPECT_EQ(dynamic_cast<const EZorvError*>(&e), nullptr);
    }
    TErros erros(false);
    // The temporary is gone after this statement, so the list must hold an item of its own that
    // still has the derived type, not a plain TErro.
    erros.Adiciona(EMonetarioInvalido(108, QStringLiteral("x")));
    ASSERT_EQ(erros.Quantidade(), 1u);
    EXPECT_NE(dynamic_cast<const EMonetarioInvalido*>(&erros.GetItem(0)), nullptr);
}

// ---- The gate -------------------------------------------------------------------

namespace local_TErroTest {

class Portao : public ::testing::Test {
protected:
    // Empty functions take away the registered steps. Those steps capture locals of the test that
    // set them and must not run once it has ended.
    void TearDown() override {
        TErro::RegistraAposErro({});
        TErros::SetPendenciasAbertas(false);
        TErros::RegistraMinimizaPesquisa({});
    }
    test::RecordingUiHooks& hooks = test::hooks();
};

} // namespace local_TErroTest

TEST_F(Portao, CaptionAndStyleFollowTheSeverity) {
    struct Caso {
        quint8 tipo;
        const char* titulo;
        int estilo;
    };
    // The styles are the Windows message box values: 64 is the information icon, 16 the error
    // icon, and 36 is the question icon (32) plus Yes and No buttons (4).
    const Caso casos[] = {{0, "Aviso", 64}, {1, "Erro", 16}, {2, "Informação", 64}, {3, "Confirmação", 36}};
    for (const Caso& c : casos) {
        hooks.reset();
        // The flags and the context passed here do not show up in the expected style, which
        // follows from the severity alone.
        TErro::ExibeMensagem(QStringLiteral("m"), c.tipo, 1024 | 3, 9);
        ASSERT_EQ(hooks.messages.size(), 1);
        EXPECT_EQ(hooks.messages[0].caption, QString::fromUtf8(c.titulo));
        EXPECT_EQ(hooks.messages[0].flags, c.estilo);
        EXPECT_EQ(hooks.messages[0].text, "m");
    }
}

TEST_F(Portao, ReturnsTheAnswerOfTheBox) {
    // 6 and 7 are the Windows results for Yes and No, handed out one per box in this order.
    hooks.answers = {6, 7};
    EXPECT_EQ(TErro(15, QString(), TErro::Confirmacao, 3, 0).Exibe(), RespostaCaixa::Sim);
    EXPECT_EQ(TErro::ExibeMensagem(QStringLiteral("?"), 3, 3, 0), RespostaCaixa::Nao);
    ASSERT_EQ(hooks.messages.size(), 2);
    EXPECT_EQ(hooks.messages[0].text, "Deseja sair do programa?");
}

TEST_F(Portao, AfterErrorProcedureRunsOnlyAfterErrorBoxes) {
    int chamadas = 0;
    qsizetype caixasAntes = -1;
    TErro::RegistraAposErro([&] {
        ++chamadas;
        // Keeps the number of boxes already shown when the step runs, which proves the order of
        // the two.
        caixasAntes = hooks.messages.size();
    });
    // Severities 0, 2 and 3 show a box each but must not start the step. The error below is
    // therefore the fourth box.
    TErro::ExibeMensagem(QStringLiteral("a"), 0, 4, 0);
    TErro::ExibeMensagem(QStringLiteral("i"), 2, 4, 0);
    TErro::ExibeMensagem(QStringLiteral("c"), 3, 4, 0);
    EXPECT_EQ(chamadas, 0);
    TErro(34, QStringLiteral("1")).Exibe();
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(caixasAntes, 4); // after the box was shown

    int outro = 0;
    // There is a single slot: registering again drops the earlier step instead of adding to it.
    TErro::RegistraAposErro([&] { ++outro; }); // replaces the first
    TErro::ExibeMensagem(QStringLiteral("e"), 1, 4, 0);
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(outro, 1);
}

TEST_F(Portao, SilentWhilePendingIssuesWindowIsOpenWithADefinedAnswer) {
    int aposErro = 0;
    TErro::RegistraAposErro([&] { ++aposErro; });
    // Queued so that any box shown by mistake would answer Sim and make the check on the
    // confirmation fail.
    hooks.answers = {6, 6, 6, 6};
    TErros::SetPendenciasAbertas(true);
    ASSERT_TRUE(TErros::PendenciasAbertas());
    // A question nobody saw never reads as "Sim".
    EXPECT_EQ(TErro::ExibeMensagem(QStringLiteral("c"), TErro::Confirmacao, 3, 0), RespostaCaixa::Nao);
    EXPECT_EQ(TErro::ExibeMensagem(QStringLiteral("e"), TErro::Erro, 4, 0), RespostaCaixa::Ok);
    EXPECT_EQ(TErro::ExibeMensagem(QStringLiteral("a"), TErro::Aviso, 4, 0), RespostaCaixa::Ok);
    EXPECT_EQ(TErro::ExibeMensagem(QStringLiteral("i"), TErro::Informacao, 4, 0), RespostaCaixa::Ok);
    EXPECT_TRUE(hooks.messages.isEmpty());
    // The follow-up belongs to an error box that was seen; a suppressed error does not start it.
    EXPECT_EQ(aposErro, 0);

    TErros::SetPendenciasAbertas(false);
    // Once the window is closed, the same question reaches the user again and takes the queued
    // answer.
    EXPECT_EQ(TErro::ExibeMensagem(QStringLiteral("c"), TErro::Confirmacao, 3, 0), RespostaCaixa::Sim);
    EXPECT_EQ(hooks.messages.size(), 1);
}

TEST_F(Portao, MinimisesTheSearchWindowFirst) {
    QList<qsizetype> caixasAoMinimizar;
    // Records how many boxes exist each time the step runs.
    TErros::RegistraMinimizaPesquisa([&] { caixasAoMinimizar.append(hooks.messages.size()); });
    TErro::ExibeMensagem(QStringLiteral("a"), 0, 4, 0);
    TErros::SetPendenciasAbertas(true);
    TErro::ExibeMensagem(QStringLiteral("a"), 0, 4, 0);
    // The first 0 shows that the step comes before the box. The 1 comes from the second call,
    // which is suppressed: the search window is minimised even then, but no second box appears.
    EXPECT_EQ(caixasAoMinimizar, QList<qsizetype>({0, 1}));
    EXPECT_EQ(hooks.messages.size(), 1);
}

TEST_F(Portao, MissingDeclarationNoticeBypassesTheGate) {
    TErros::SetPendenciasAbertas(true);
    // 0 and 1 select the first two texts, and 7 gets the one about the calendar year. All three
    // are shown although the pending-issues window is open.
    AvisoZorvInexistente(0);
    AvisoZorvInexistente(1);
    AvisoZorvInexistente(7);
    ASSERT_EQ(hooks.messages.size(), 3);
    EXPECT_EQ(hooks.messages[0].text, "Não consta declaração para este CPF/CNPJ.");
    EXPECT_EQ(hooks.messages[1].text, "Não consta declaração para este nome/nome empresarial.");
    EXPECT_EQ(hooks.messages[2].text, "Não consta declaração para este ano-calendário.");
    for (const auto& m : hooks.messages) {
        EXPECT_EQ(m.caption, "Aviso");
        EXPECT_EQ(m.flags, 64);
    }
}
