/*
 * Checks the field types that hold an item's nature, process number and month counts, and the
 * TValoresRra that groups the monthly values. Tables of texts run through the validation rules,
 * then the tests look at what a refused text leaves behind, who is notified, and how a total
 * follows its parts. Refusals arrive as a Msg code from the validators and as an exception from
 * SetTexto. Month counts are integers in ten-thousandths, so 12,5 is 125000.
 */
#include <gtest/gtest.h>

#include "model/rra/TMeses.h"
#include "model/rra/TMesesTotal.h"
#include "model/rra/TNaturezaRra.h"
#include "model/rra/TNrProcesso.h"
#include "model/rra/TValoresRra.h"
#include "model/IObservador.h"
#include "model/TErro.h"

namespace zorv {
namespace {

// Counts change notices only, so a test can tell a silent store from an announced one.
struct Contador : IObservador {
    int alteracoes = 0;
    void ObservavelAlterado(IObservavel*) override { ++alteracoes; }
    void ObservavelDestruido(IObservavel*) override {}
};

TEST(NaturezaRraTest, Regra) {
    const struct {
        const char16_t* texto;
        Msg codigo;
    } casos[] = {
        {u"", Msg::SemErro},
        {u"ABC", Msg::NaturezaRendimentosRecebidosAcumuladamenteInvalida},     // too short
        {u"AAAA", Msg::NaturezaRendimentosRecebidosAcumuladamenteInvalida},    // four equal letters
        {u"A A A A", Msg::NaturezaRendimentosRecebidosAcumuladamenteInvalida}, // blanks do not break the run
        {u"AAA B", Msg::SemErro},
        {u"A--B SALARIO", Msg::NaturezaRendimentosRecebidosAcumuladamenteInvalida}, // repeated hyphen
        {u"SALARIO|X", Msg::NaturezaRendimentosRecebidosAcumuladamenteInvalida},
        {u"1234", Msg::NaturezaRendimentosRecebidosAcumuladamenteInvalida}, // only digits
        {u"ÁÉÍÓ", Msg::NaturezaRendimentosRecebidosAcumuladamenteInvalida}, // no letter A-Z
        {u"SALÁRIOS ATRASADOS", Msg::SemErro},
        {u"salários atrasados", Msg::SemErro}, // checked upper-cased
        {u"ABC.DEF", Msg::SemErro},
        {u"ABC..DEF", Msg::NaturezaRendimentosRecebidosAcumuladamenteInvalida},
    };
    for (const auto& c : casos) {
        const QString texto = QString::fromUtf16(c.texto);
        EXPECT_EQ(TNaturezaRra::ValidaNatureza(texto), c.codigo) << texto.toStdString();
    }
    // Ten letters five times make 50 characters, the longest text accepted; the K makes 51.
    const QString cinquenta = QStringLiteral("ABCDEFGHIJ").repeated(5);
    EXPECT_EQ(TNaturezaRra::ValidaNatureza(cinquenta), Msg::SemErro);
    EXPECT_EQ(TNaturezaRra::ValidaNatureza(cinquenta + u'K'),
              Msg::NaturezaRendimentosRecebidosAcumuladamenteInvalida);
}

TEST(NaturezaRraTest, SetTextoRecusadoGuardaSemAvisar) {
    TNaturezaRra natureza;
    Contador contador;
    natureza.AdicionaObservador(&contador);
    try {
        // A refused SetTexto stores the text before it throws and sends no notice, so the field
        // still holds "AAAA" and Valida() keeps reporting it.
        natureza.SetTexto(QStringLiteral("AAAA"));
        FAIL() << "sem exceção";
    } catch (const TErro& e) {
        EXPECT_EQ(e.Codigo(), 284);
        EXPECT_EQ(e.Args(), QStringLiteral("AAAA"));
    }
    EXPECT_EQ(natureza.GetTexto(), QStringLiteral("AAAA"));
    EXPECT_EQ(natureza.Valida(), Msg::NaturezaRendimentosRecebidosAcumuladamenteInvalida);
    EXPECT_EQ(contador.alteracoes, 0);
    natureza.SetTexto(QStringLiteral("HONORARIOS"));
    EXPECT_EQ(contador.alteracoes, 1);
    // AtribuiTexto skips the rule but does notify: "1" is invalid, yet it is stored and the count
    // goes to 2.
    natureza.AtribuiTexto(QStringLiteral("1"));
    EXPECT_EQ(natureza.GetTexto(), QStringLiteral("1"));
    EXPECT_EQ(contador.alteracoes, 2);
    // contador is declared after natureza and so destroyed first; removing it keeps the field from
    // holding a pointer to a dead observer.
    natureza.RemoveObservador(&contador);
}

TEST(NrProcessoTest, Regra) {
    const struct {
        const char* texto;
        bool vazioPermitido;
        Msg codigo;
    } casos[] = {
        {"12-34", true, Msg::CaracteresInvalidosCodigoProcesso},
        {"12.3", true, Msg::CaracteresInvalidosCodigoProcesso},
        {"ABC12", true, Msg::ProcessoSoComCaracteres},
        {"AB12", true, Msg::SemErro},
        {"", false, Msg::NumeroProcessoObrigatorio},
        {"", true, Msg::SemErro},
        {"123456789012345678901", true, Msg::NumeroProcessoInvalido},
        {"12345678901234567890", false, Msg::SemErro},
        {"A B1", true, Msg::CaracteresInvalidosCodigoProcesso},
    };
    for (const auto& c : casos) {
        TNrProcesso processo;
        processo.Opcional = c.vazioPermitido;
        EXPECT_EQ(processo.ValidaTexto(QString::fromLatin1(c.texto)), c.codigo) << c.texto;
    }
    // Opcional is left at its default here, under which an empty number is refused.
    TNrProcesso obrigatorio;
    EXPECT_THROW(obrigatorio.SetTexto(QString()), TErro);
}

TEST(MesesTest, TextoDigitado) {
    // Decimals past the second are cut, so 12,3456 is stored as 12,34, and the display cuts again
    // to 12,3. Seven digits with no comma are not refused but become zero, while 1000 is over the
    // limit and throws.
    const struct {
        const char* texto;
        qint64 valor; // ten-thousandths; -1 = refused with 108
        const char* mostrado;
    } casos[] = {
        {"12,34", 123400, "12,3"}, {"12,3456", 123400, "12,3"}, {"999,9", 9999000, "999,9"}, {"1000", -1, ""},
        {"1234567", 0, "0,0"},     {"123,456", -1, ""},         {"12,5", 125000, "12,5"},    {"", 0, "0,0"},
        {"7", 70000, "7,0"},
    };
    for (const auto& c : casos) {
        TMeses meses;
        // A starting value of one month shows that a refused text leaves the old value alone, and
        // that an accepted "" really writes zero.
        meses.SetValor(10000);
        if (c.valor < 0) {
            try {
                meses.SetTexto(QString::fromLatin1(c.texto));
                ADD_FAILURE() << c.texto << " aceito";
            } catch (const EMesesInvalido& e) {
                EXPECT_EQ(e.Codigo(), 108) << c.texto;
            }
            EXPECT_EQ(meses.GetValor(), 10000) << c.texto;
            continue;
        }
        meses.SetTexto(QString::fromLatin1(c.texto));
        EXPECT_EQ(meses.GetValor(), c.valor) << c.texto;
        EXPECT_EQ(meses.GetTexto(), QString::fromLatin1(c.mostrado)) << c.texto;
    }
    TMeses grande;
    // The 999,9 limit belongs to typed text; SetValor takes 1234,5. Only GetTextoFormatado adds
    // the thousands point.
    grande.SetValor(12345000);
    EXPECT_EQ(grande.GetTextoFormatado(), QStringLiteral("1.234,5"));
    EXPECT_EQ(grande.GetTexto(), QStringLiteral("1234,5"));
    // A negative value becomes zero and does not leave the previous one in place.
    grande.SetValor(-50000);
    EXPECT_EQ(grande.GetValor(), 0);
}

TEST(MesesTest, TotalVivo) {
    TValoresRra valores;
    valores.GetQtdeMeses(1).SetTexto(QStringLiteral("12,5"));
    valores.GetQtdeMeses(12).SetTexto(QStringLiteral("0,5"));
    EXPECT_EQ(valores.TotalMeses().GetValor(), 130000);
    EXPECT_EQ(valores.TotalMeses().GetTextoFormatado(), QStringLiteral("13,0"));
    // The total is computed from its parts, so writing to it is ignored: 12,5 + 0,5 stays 13,0.
    // Clearing January then leaves 0,5, or 5000.
    valores.TotalMeses().SetValor(5);
    valores.TotalMeses().SetTexto(QStringLiteral("99"));
    EXPECT_EQ(valores.TotalMeses().GetValor(), 130000);
    valores.GetQtdeMeses(1).Limpa();
    EXPECT_EQ(valores.TotalMeses().GetValor(), 5000);

    // A member destroyed before its total is dropped from the sum.
    TMesesTotal total;
    {
        TMeses curto;
        curto.SetValor(20000);
        // The total refers to the part by pointer, so the part's destruction has to take it out of
        // the list before the sum is read again.
        total.AdicionaParcela(&curto);
        EXPECT_EQ(total.GetValor(), 20000);
    }
    EXPECT_EQ(total.QuantidadeParcelas(), 0);
    EXPECT_EQ(total.GetValor(), 0);
}

TEST(ValoresRraTest, VazioLimpaEModificado) {
    TValoresRra valores;
    EXPECT_TRUE(valores.EstaVazio());
    EXPECT_FALSE(valores.GetModificado());
    // Month counts stop at 12, while costs accept a 13th position.
    EXPECT_THROW(valores.GetQtdeMeses(13), std::out_of_range);
    EXPECT_NO_THROW(valores.GetCustas(13));

    valores.GetQtdeMeses(3).SetValor(10000);
    EXPECT_FALSE(valores.EstaVazio());
    EXPECT_TRUE(valores.GetModificado());
    // Clearing the mark keeps the values; the next write sets it again.
    valores.SetModificado(false);
    EXPECT_FALSE(valores.GetModificado());

    valores.GetCustas(13).SetValor(50000); // outside the months the section stores
    EXPECT_TRUE(valores.GetModificado());
    EXPECT_FALSE(valores.EstaVazio());
    valores.Limpa();
    EXPECT_TRUE(valores.EstaVazio());
    EXPECT_EQ(valores.TotalCustas().GetValor(), 0);

    valores.GetCustas(2).SetValor(10000);
    valores.GetRendimento(2).SetValor(10000);
    EXPECT_EQ(valores.TotalCustas().GetValor(), 10000);
    // Clears the costs alone; February's income remains, so the whole is still not empty.
    valores.LimpaCustas();
    EXPECT_FALSE(valores.EstaVazio());
}

} // namespace
} // namespace zorv
