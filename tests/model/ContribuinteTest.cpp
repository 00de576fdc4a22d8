/*
 * Checks the rules for Brazilian taxpayer numbers (CPF, CNPJ and process numbers), for the names
 * that go with them, and for the contributor that joins a number to a name. Class routines come
 * first, called on plain text; the object tests then show how those answers surface. An
 * interactive setter raises an exception and leaves the stored value alone, while a recording
 * setter stores the value anyway and appends an error to an attached TErros list. Tables of cases
 * pin the limits, and loops over generated input hold two routes to the same answer against each
 * other. Error codes appear as Msg values in the class routines and as bare numbers in the object
 * tests, so renumbering a message breaks the latter.
 */
#include <gtest/gtest.h>

#include "model/TCnpj.h"
#include "model/TContribuinte.h"
#include "model/TCpf.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TNiContribuinte.h"
#include "model/TNiProcesso.h"
#include "model/TNomeContribuinte.h"
#include "model/TRespCnpj.h"
#include "RegistroObservador.h"

using namespace zorv;
using zorv::test::RegistroObservador;

namespace local_ContribuinteTest {

// Reads up to the terminating zero, so a text with an embedded zero would be cut short there.
QString q(const char16_t* texto) {
    return QString::fromUtf16(texto);
}

// One row for a validation routine that takes a text and one boolean. The tests pass the flag on
// by position, so its meaning depends on the routine called.
struct CasoCodigo {
    const char16_t* texto;
    bool flag; // PermiteVazio, or ExigeMatriz for CNPJ
    Msg codigo;
};

/// The code an interactive setter raised, or 0.
template <class F> quint16 codigoLevantado(F&& f) {
    // Catches TErro and what derives from it; any other exception leaves this helper and fails the
    // calling test. A result of 0 means that the setter returned normally.
    try {
        f();
    } catch (const TErro& erro) {
        return erro.Codigo();
    }
    return 0;
}

} // namespace local_ContribuinteTest
using namespace local_ContribuinteTest;

// ---- Check digits and class routines --------------------------------------------

TEST(Cpf, CheckDigitsAndValidation) {
    // By the modulus 11 rule, weights 10 down to 2 over 111444777 add up to 162, remainder 8, so
    // the first digit is 11 - 8 = 3. Weights 11 down to 2 over 1114447773 add up to 204, remainder
    // 6, so the second is 5.
    EXPECT_EQ(TCpf::CalculaDigitosCpf(QStringLiteral("111444777")), "35");
    EXPECT_EQ(TCpf::CalculaDigitosCpf(QStringLiteral("529982247")), "25");
    // A base that is not exactly nine digits gives an empty text rather than an error: here one
    // digit is missing, and below a letter stands last.
    EXPECT_EQ(TCpf::CalculaDigitosCpf(QStringLiteral("11144477")), "");
    EXPECT_EQ(TCpf::CalculaDigitosCpf(QStringLiteral("11144477a")), "");

    // 00000000191 and the repeated-digit numbers are refused although their check digits are
    // arithmetically right, so a correct checksum is not enough. The masked text is refused too:
    // this routine expects the bare digits, and removing the mask is left to its caller.
    for (const CasoCodigo& c :
         {CasoCodigo{u"11144477735", false, Msg::SemErro}, CasoCodigo{u"52998224725", false, Msg::SemErro},
          CasoCodigo{u"11144477736", false, Msg::CpfInvalido},
          CasoCodigo{u"1114447773", false, Msg::CpfInvalido},
          CasoCodigo{u"111444777355", false, Msg::CpfInvalido}, CasoCodigo{u"", true, Msg::SemErro},
          CasoCodigo{u"", false, Msg::CpfNaoInformado}, CasoCodigo{u"00000000191", false, Msg::CpfInvalido},
          CasoCodigo{u"11111111111", false, Msg::CpfInvalido},
          CasoCodigo{u"99999999999", false, Msg::CpfInvalido},
          CasoCodigo{u"00000000000", false, Msg::CpfInvalido},
          CasoCodigo{u"1114447773X", false, Msg::CpfInvalido},
          CasoCodigo{u"11144477A35", false, Msg::CpfInvalido},
          CasoCodigo{u"111.444.777", false, Msg::CpfInvalido}})
        EXPECT_EQ(TCpf::ValidaCpf(q(c.texto), c.flag), c.codigo) << q(c.texto).toStdString();
}

TEST(Cpf, ValidationAgreesWithTheCheckDigitsForEveryPair) {
    // The validation compares the digits in place; the digits' own function
    // is the reference: of the hundred endings of a base exactly its own passes.
    for (int i = 0; i < 300; ++i) {
        // Padding to nine places matters because small products would otherwise lose their leading
        // zeros. For i = 0 the base is 000000000, with digits 00, so all its hundred endings must
        // be refused.
        const QString base =
            QStringLiteral("%1").arg(qint64(i) * 3331333 % 1000000000, 9, 10, QLatin1Char('0'));
        const QString certos = TCpf::CalculaDigitosCpf(base);
        const QString certo = base + certos;
        // The two exceptions to the checksum rule: eleven equal digits, and 00000000191. They are
        // worked out from the complete number, because a repeated base counts only when its check
        // digits repeat the same digit.
        const bool recusado = certo.count(certo.front()) == 11 || certo == u"00000000191";
        for (int d = 0; d < 100; ++d) {
            const QString fim = QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
            const Msg esperado = fim == certos && !recusado ? Msg::SemErro : Msg::CpfInvalido;
            // ASSERT ends the test at the first disagreement; with 30000 combinations, one broken
            // rule would otherwise flood the output.
            ASSERT_EQ(TCpf::ValidaCpf(base + fim, false), esperado) << QString(base + fim).toStdString();
        }
    }
}

TEST(Cnpj, InPlaceValidationAgreesWithTheDigitsFunction) {
    // Of the hundred endings of a base exactly its own passes, unless the
    // branch is 0000 or the root one repeated digit from 2 to 9.
    for (int i = 0; i < 200; ++i) {
        // The product needs 64 bits: from i = 28 on it exceeds the range of a 32-bit int, and the
        // overflow would be undefined.
        QString base = QStringLiteral("%1").arg(qint64(i) * 77713331 % 100000000, 8, 10, QLatin1Char('0'));
        // Every twentieth root is one repeated digit: i = 0, 20, ... 180 give the digits 0 to 9,
        // so both the refused roots and the accepted ones of zeros and ones come up.
        if (i % 20 == 0)
            base = QString(8, QChar(u'0' + i / 20));
        // Multiples of 7 get branch 0000 and are refused, other multiples of 3 get the head office
        // 0001, and the rest an ordinary branch. The order matters: i = 21 divides by both and
        // takes 0000.
        base += i % 7 == 0   ? QStringLiteral("0000")
                : i % 3 == 0 ? QStringLiteral("0001")
                             : QStringLiteral("0372");
        const QString certos = TCnpj::CalculaDigitosCnpj(base);
        const bool recusado =
            base.mid(8, 4) == u"0000" || (base.left(8).count(base.front()) == 8 && base.front() >= u'2');
        for (int d = 0; d < 100; ++d) {
            const QString fim = QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
            const Msg esperado = fim == certos && !recusado ? Msg::SemErro : Msg::CnpjInvalido;
            ASSERT_EQ(TCnpj::ValidaCnpj(base + fim, false, false), esperado)
                << QString(base + fim).toStdString();
            // The head office rule is applied last. A number with wrong digits keeps CnpjInvalido
            // even when its branch is not 0001; only an otherwise valid number gets the head
            // office code.
            const Msg matriz = esperado == Msg::SemErro && base.mid(8, 4) != u"0001"
                                   ? Msg::CnpjFundoClubeInvestimentoSempre
                                   : esperado;
            ASSERT_EQ(TCnpj::ValidaCnpj(base + fim, true, false), matriz)
                << QString(base + fim).toStdString();
        }
    }
    // Letters are refused both among the check digits and inside the root.
    EXPECT_EQ(TCnpj::ValidaCnpj(QStringLiteral("1122233300018A"), false, false), Msg::CnpjInvalido);
    EXPECT_EQ(TCnpj::ValidaCnpj(QStringLiteral("11222A33000181"), false, false), Msg::CnpjInvalido);
}

TEST(Cnpj, CheckDigitsAndValidation) {
    // Weights 5 to 2 and then 9 to 2 over 112223330001 add up to 102, remainder 3, so the first
    // digit is 8. With that 8 appended and the weights starting at 6, the sum is 120, remainder
    // 10, so the second is 1.
    EXPECT_EQ(TCnpj::CalculaDigitosCnpj(QStringLiteral("112223330001")), "81");
    EXPECT_EQ(TCnpj::CalculaDigitosCnpj(QStringLiteral("11222333000")), "");

    // flag = ExigeMatriz; PermiteVazio false except where said.
    for (const CasoCodigo& c :
         {CasoCodigo{u"11222333000181", false, Msg::SemErro},
          CasoCodigo{u"11222333000181", true, Msg::SemErro},
          CasoCodigo{u"11222333000262", false, Msg::SemErro},
          CasoCodigo{u"11222333000262", true, Msg::CnpjFundoClubeInvestimentoSempre},
          CasoCodigo{u"11222333000182", false, Msg::CnpjInvalido},
          CasoCodigo{u"1122233300018", false, Msg::CnpjInvalido},
          CasoCodigo{u"11111111000191", true, Msg::SemErro}, // root of eight ones
          CasoCodigo{u"00000000000191", true, Msg::SemErro}, // root of eight zeros
          CasoCodigo{u"22222222000191", false, Msg::CnpjInvalido},
          CasoCodigo{u"99999999000191", false, Msg::CnpjInvalido},
          CasoCodigo{u"11222333000009", false, Msg::CnpjInvalido}, // branch 0000, right digits
          CasoCodigo{u"", false, Msg::CnpjNaoInformado}})
        EXPECT_EQ(TCnpj::ValidaCnpj(q(c.texto), c.flag, false), c.codigo) << q(c.texto).toStdString();
    // An allowed empty text passes before the head office rule can object to it.
    EXPECT_EQ(TCnpj::ValidaCnpj(QString(), true, true), Msg::SemErro);
}

TEST(NiProcesso, Validation) {
    // Letters are accepted after leading digits, but ABC12 is refused although it ends in digits.
    // Twenty zeros fail for their value and not for their length, while the 21 characters further
    // down fail although they are all digits. Separators such as a hyphen or a blank have their
    // own code.
    for (const CasoCodigo& c :
         {CasoCodigo{u"12345", false, Msg::SemErro}, CasoCodigo{u"12345ABCDE12345", false, Msg::SemErro},
          CasoCodigo{u"ABC12", false, Msg::ProcessoSoComCaracteres},
          CasoCodigo{u"00000000000000000000", false, Msg::NumeroProcessoInvalido},
          CasoCodigo{u"000", false, Msg::NumeroProcessoInvalido},
          CasoCodigo{u"123-45", false, Msg::CaracteresInvalidosCodigoProcesso},
          CasoCodigo{u"12 45", false, Msg::CaracteresInvalidosCodigoProcesso},
          CasoCodigo{u"123456789012345678901", false, Msg::NumeroProcessoInvalido},
          CasoCodigo{u"", false, Msg::NumeroProcessoObrigatorio}, CasoCodigo{u"", true, Msg::SemErro}})
        EXPECT_EQ(TNiProcesso::ValidaProcesso(q(c.texto), c.flag), c.codigo) << q(c.texto).toStdString();
}

TEST(NiContribuinte, KindByLengthMasksAndBranch) {
    // The index is the length of the text: 9 and 11 give kind 1 (CPF), 12 to 14 give kind 2
    // (CNPJ), 15 to 20 give kind 3 (process), and the rest give 0. Lengths 9 and 12 are bases
    // without check digits, which lets a base be classed before its digits are calculated.
    const int esperado[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3, 0};
    for (int n = 0; n <= 21; ++n)
        EXPECT_EQ(TNiContribuinte::TipoNi(QString(n, u'1')), esperado[n]) << n;

    QString cpf = QStringLiteral("11144477735");
    TNiContribuinte::FormataNi(cpf);
    EXPECT_EQ(cpf, "111.444.777-35");
    QString cnpj = QStringLiteral("11222333000181");
    TNiContribuinte::FormataNi(cnpj);
    EXPECT_EQ(cnpj, "11.222.333/0001-81");
    // A nine-digit base has kind 1 by its length, yet it is left unmasked because the check digits
    // are not there.
    QString curto = QStringLiteral("123456789");
    TNiContribuinte::FormataNi(curto);
    EXPECT_EQ(curto, "123456789");

    QString mascarado = QStringLiteral("11.222.333/0001-81");
    // The bare number is both returned and written back into the argument, so a caller that still
    // needs the masked text must keep a copy.
    EXPECT_EQ(TNi::RetiraMascara(mascarado), "11222333000181");
    EXPECT_EQ(mascarado, "11222333000181");

    // The branch is given only for a valid CNPJ. With 63 in place of the right digits 62 the
    // result is empty, as it is for a CPF, so empty means that there is no usable branch.
    EXPECT_EQ(TNi::ObtemFilial(QStringLiteral("11.222.333/0002-62"), false), "0002");
    EXPECT_EQ(TNi::ObtemFilial(QStringLiteral("11.222.333/0002-63"), false), "");
    EXPECT_EQ(TNi::ObtemFilial(QStringLiteral("111.444.777-35"), false), "");

    EXPECT_EQ(TNiContribuinte::CalculaDigitosNi(QStringLiteral("111444777")), "35");
    EXPECT_EQ(TNiContribuinte::CalculaDigitosNi(QStringLiteral("112223330001")), "81");
    // Fifteen digits are classed as a process number, for which there are no check digits to
    // calculate.
    EXPECT_EQ(TNiContribuinte::CalculaDigitosNi(QStringLiteral("123456789012345")), "");

    // Kind 0 asks for the kind to be worked out from the length; the third argument is the head
    // office rule and the last one allows an empty text.
    EXPECT_EQ(TNiContribuinte::ValidaNi(QStringLiteral("11144477735"), 0, false, false), Msg::SemErro);
    EXPECT_EQ(TNiContribuinte::ValidaNi(QStringLiteral("11222333000262"), 0, true, false),
              Msg::CnpjFundoClubeInvestimentoSempre);
    // The explicit kind 3 sends this text to the process rules; by its five characters alone it
    // would have no kind at all.
    EXPECT_EQ(TNiContribuinte::ValidaNi(QStringLiteral("ABC12"), 3, false, false),
              Msg::ProcessoSoComCaracteres);
    EXPECT_EQ(TNiContribuinte::ValidaNi(QStringLiteral("1234567890"), 0, false, false), Msg::CpfCnpjInvalido);
    EXPECT_EQ(TNiContribuinte::ValidaNi(QString(), 0, false, true), Msg::CpfCnpjInvalido);
}

// ---- Number objects -----------------------------------------------------------------

TEST(Cpf, InteractiveSetterStoresBothFacesOrRaisesWithTheMaskedNumber) {
    // The event list and the observer are declared before the number, so they are destroyed after
    // it and stay valid for as long as it can notify them.
    QList<RegistroObservador::Evento> eventos;
    RegistroObservador observador(&eventos, QStringLiteral("o"));
    TCpf cpf;
    cpf.AdicionaObservador(&observador);
    cpf.AtribuiNi(QStringLiteral("111.444.777-35"));
    EXPECT_EQ(cpf.GetNi(), "11144477735");
    EXPECT_EQ(cpf.GetNiFormatado(), "111.444.777-35");
    EXPECT_EQ(cpf.GetTexto(), "11144477735");
    EXPECT_EQ(cpf.GetTextoFormatado(), "111.444.777-35");
    EXPECT_EQ(cpf.GetNiBase(), "111444777");
    // One assignment gives one notification, although the bare and the formatted number both
    // changed.
    EXPECT_EQ(eventos.size(), 1);

    try {
        cpf.SetTexto(QStringLiteral("11144477736"));
        // FAIL returns from the test, so a setter that does not raise is reported here and the
        // checks below are skipped.
        FAIL() << "no exception";
    } catch (const EContribuinteInvalido& erro) {
        EXPECT_EQ(erro.Codigo(), 35);
        // The message shows the number with its mask even though the text was given without one.
        EXPECT_EQ(erro.GetMensagem(), "CPF inválido: 111.444.777-36.");
    }
    // A refused number leaves the previous value in place and notifies nobody.
    EXPECT_EQ(cpf.GetNi(), "11144477735");
    EXPECT_EQ(eventos.size(), 1);

    cpf.Limpa();
    EXPECT_EQ(cpf.GetNi(), "");
    EXPECT_EQ(cpf.GetNiFormatado(), "");
    EXPECT_EQ(eventos.size(), 2);

    // The mask is stripped from the base before its digits are calculated and appended; otherwise
    // the dots would make it an invalid base.
    cpf.AtribuiBase(QStringLiteral("111.444.777"));
    EXPECT_EQ(cpf.GetNiFormatado(), "111.444.777-35");
}

TEST(Cpf, RecordingSetterStoresAndAppends) {
    TErros erros;
    TCpf cpf;
    cpf.AtribuiNiRegistrandoErro(QStringLiteral("111.444.777-36")); // no list: stores, nothing else
    EXPECT_EQ(cpf.GetNi(), "11144477736");
    cpf.SetErros(&erros);
    cpf.AtribuiNiRegistrandoErro(QStringLiteral("111.444.777-37"));
    EXPECT_EQ(cpf.GetNiFormatado(), "111.444.777-37");
    // The first wrong number was stored before a list was attached, so it is not reported
    // afterwards; only the second one counts.
    ASSERT_EQ(erros.Quantidade(), 1u);
    EXPECT_EQ(erros.GetItem(0).Codigo(), 35);
    // The recorded argument is the bare number, unlike the text of the interactive message, which
    // carries the mask.
    EXPECT_EQ(erros.GetItem(0).Args(), "11144477737");
    // The list keeps the concrete error class, so code that reads it can still tell contributor
    // errors from others.
    EXPECT_NE(dynamic_cast<const EContribuinteInvalido*>(&erros.GetItem(0)), nullptr);
    EXPECT_FALSE(erros.SemErro());

    cpf.AtribuiBaseRegistrandoErro(QStringLiteral("111444777"));
    EXPECT_EQ(cpf.GetNi(), "11144477735");
    // A base gets its digits calculated, so the result is valid and the list stays at one entry.
    EXPECT_EQ(erros.Quantidade(), 1u);
}

TEST(Cpf, EmptyNumberFollowsOpcional) {
    TCpf cpf;
    // Opcional starts out false, so an empty CPF is an error of its own, with a different code
    // from an invalid one.
    EXPECT_EQ(codigoLevantado([&] { cpf.AtribuiNi(QString()); }), 38);
    cpf.Opcional = true;
    EXPECT_EQ(codigoLevantado([&] { cpf.AtribuiNi(QString()); }), 0);
}

TEST(Cnpj, HeadOfficeRuleAndResponsibleCpf) {
    TCnpj cnpj;
    cnpj.AtribuiNi(QStringLiteral("11222333000262"));
    EXPECT_EQ(cnpj.GetNiFormatado(), "11.222.333/0002-62");
    // The base is the root together with the branch, twelve digits without the check digits;
    // GetRaiz gives the first eight.
    EXPECT_EQ(cnpj.GetNiBase(), "112223330002");
    EXPECT_EQ(cnpj.GetRaiz(), "11222333");
    cnpj.ExigeMatriz = true;
    // The same number was accepted a few lines above; the flag alone turns it into an error, since
    // its branch is 0002.
    EXPECT_EQ(codigoLevantado([&] { cnpj.AtribuiNi(QStringLiteral("11222333000262")); }), 20);
    EXPECT_EQ(codigoLevantado([&] { cnpj.AtribuiNi(QStringLiteral("11.222.333/0001-81")); }), 0);

    // The CPF rules apply unchanged, but the error is reported under this class's own code and
    // wording. Wrong and empty numbers share code 194, where TCpf tells them apart as 35 and 38.
    TRespCnpj responsavel;
    try {
        responsavel.AtribuiNi(QStringLiteral("11144477736"));
        FAIL() << "no exception";
    } catch (const EContribuinteInvalido& erro) {
        EXPECT_EQ(erro.Codigo(), 194);
        EXPECT_EQ(erro.GetMensagem(), "CPF do responsável perante o CNPJ inválido: 111.444.777-36.");
    }
    EXPECT_EQ(codigoLevantado([&] { responsavel.AtribuiNi(QString()); }), 194);
}

TEST(NiContribuinte, ConstructorsFixKindAndRules) {
    // An automatic object works out its kind again at each assignment, so a single object can hold
    // a CPF, then a CNPJ, then a process number.
    TNiContribuinte automatico(TNiContribuinte::CreateAutomatico);
    automatico.AtribuiNi(QStringLiteral("11144477735"));
    EXPECT_EQ(automatico.GetTipo(), 1);
    EXPECT_EQ(automatico.GetNiBase(), "111444777");
    automatico.AtribuiNi(QStringLiteral("11222333000181"));
    EXPECT_EQ(automatico.GetTipo(), 2);
    EXPECT_EQ(automatico.GetNiFormatado(), "11.222.333/0001-81");
    automatico.AtribuiNi(QStringLiteral("12345ABCDE12345"));
    EXPECT_EQ(automatico.GetTipo(), 3);
    EXPECT_EQ(automatico.GetNiFormatado(), "12345ABCDE12345");
    // A process number has no check digits to remove and no mask, so its base and its formatted
    // text are the number itself.
    EXPECT_EQ(automatico.GetNiBase(), "12345ABCDE12345");
    // The twelve characters class this base as a CNPJ although the object last held a process
    // number; the digits 81 are then appended.
    automatico.AtribuiBase(QStringLiteral("112223330001"));
    EXPECT_EQ(automatico.GetNi(), "11222333000181");

    // An empty number of automatic kind is refused whatever Opcional says.
    automatico.Opcional = true;
    EXPECT_EQ(codigoLevantado([&] { automatico.AtribuiNi(QString()); }), 41);
    EXPECT_EQ(codigoLevantado([&] { automatico.AtribuiNi(QStringLiteral("1234567890")); }), 34);

    TNiContribuinte cpf(TNiContribuinte::CreateCpf);
    cpf.Opcional = true;
    EXPECT_EQ(codigoLevantado([&] { cpf.AtribuiNi(QString()); }), 0);
    // The kind is fixed by the constructor: fourteen digits are judged as a wrong CPF and are not
    // classed again as a CNPJ.
    EXPECT_EQ(codigoLevantado([&] { cpf.AtribuiNi(QStringLiteral("11222333000181")); }), 35);

    TNiContribuinte cnpj(TNiContribuinte::CreateCnpj);
    EXPECT_TRUE(cnpj.SomenteCnpj);
    EXPECT_FALSE(cnpj.ExigeMatriz);
    // With SomenteCnpj set, a valid CPF is refused as a wrong CNPJ.
    EXPECT_EQ(codigoLevantado([&] { cnpj.AtribuiNi(QStringLiteral("11144477735")); }), 36);
    EXPECT_EQ(codigoLevantado([&] { cnpj.AtribuiNi(QStringLiteral("11222333000262")); }), 0);

    TNiContribuinte matriz(TNiContribuinte::CreateCnpjMatriz);
    EXPECT_EQ(codigoLevantado([&] { matriz.AtribuiNi(QStringLiteral("11222333000262")); }), 20);
    matriz.SetTipo(3); // a process number is not taken as a CNPJ
    EXPECT_EQ(codigoLevantado([&] { matriz.AtribuiNi(QStringLiteral("12345")); }), 0);
}

TEST(NiContribuinte, CnpjKindGivenAShortTextFallsBackToLength) {
    TNiContribuinte ni(TNiContribuinte::CreateAutomatico);
    // Setting kind 2 on an automatic object is weaker than building it with CreateCnpj: the same
    // CPF that the latter refuses with code 36 is accepted here and changes the kind to 1.
    ni.SetTipo(2);
    EXPECT_EQ(codigoLevantado([&] { ni.AtribuiNi(QStringLiteral("11144477735")); }), 0);
    EXPECT_EQ(ni.GetTipo(), 1);
    EXPECT_EQ(ni.GetNiFormatado(), "111.444.777-35");
    EXPECT_EQ(codigoLevantado([&] { ni.AtribuiNi(QStringLiteral("11222333000181")); }), 0);
    EXPECT_EQ(ni.GetTipo(), 2);
    // Classed by length for good: a process number now passes too.
    EXPECT_EQ(codigoLevantado([&] { ni.AtribuiNi(QStringLiteral("12345ABCDE12345")); }), 0);
    EXPECT_EQ(ni.GetTipo(), 3);
}

// ---- Names ----------------------------------------------------------------------------

namespace local_ContribuinteTest {

// One name case. The last field is the text expected after the check, because ValidaNome rewrites
// its argument. Kind 1 applies the rules for persons, kinds 0 and 2 those for business names, and
// kind 3 accepts the text as it stands.
struct CasoNome {
    const char16_t* nome;
    quint8 tipo;
    Msg codigo;
    const char16_t* normalizado;
};

// The empty fixture only carries the parameter. Its cases run under the prefix Nomes/, apart from
// the plain tests that use the same suite name.
class NomeContribuinte : public ::testing::TestWithParam<CasoNome> {};

} // namespace local_ContribuinteTest

TEST_P(NomeContribuinte, ChecksAndNormalises) {
    const CasoNome& caso = GetParam();
    // A local copy is needed because the check normalises the text in place, on failure as well as
    // on success.
    QString nome = q(caso.nome);
    EXPECT_EQ(TNomeContribuinte::ValidaNome(nome, caso.tipo, false), caso.codigo);
    EXPECT_EQ(nome, q(caso.normalizado));
    // The in-place reading gives the same answer, the text untouched.
    const QString original = q(caso.nome);
    EXPECT_EQ(TNomeContribuinte::CodigoNome(original, caso.tipo, false), caso.codigo);
    EXPECT_EQ(original, q(caso.nome));
}

TEST(NomeContribuinte, InPlaceReadingAnswersAsTheNormalisingCheck) {
    // Texts drawn from the characters that decide the answers: blanks of two
    // kinds, letters repeated, digits, an accented letter, signs of either
    // kind of name, a character no name takes.
    const QString alfabeto = QStringLiteral("  aaAAb1\tÁ&;#.Z");
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    quint32 semente = 12345;
    const auto sorteia = [&semente](quint32 n) {
        // The unsigned product wraps modulo 2 to the 32nd, which is well defined. The upper half
        // is used because the low bits of such a generator repeat quickly. The first draw gives
        // 54236, and 54236 % 60 = 56, so the first text has 56 characters.
        semente = semente * 1103515245u + 12345u;
        return (semente >> 16) % n;
    };
    for (int i = 0; i < 4000; ++i) {
        QString texto;
        // Most texts have 0 to 13 characters; each tenth one may reach 59, room enough for more
        // than fifteen words or a part of over twenty letters.
        const int tamanho = int(sorteia(i % 10 == 0 ? 60 : 14));
        // The blank, a and A stand twice in the alphabet, which makes runs of blanks and repeated
        // letters more frequent.
        for (int k = 0; k < tamanho; ++k)
            texto += alfabeto[qsizetype(sorteia(quint32(alfabeto.size())))];
        for (const quint8 tipo : {0, 1, 2, 3}) {
            for (const bool vazio : {false, true}) {
                // A new copy for each combination: reusing one would hand later checks a text that
                // is already normalised and hide differences in the handling of blanks.
                QString copia = texto;
                ASSERT_EQ(TNomeContribuinte::CodigoNome(texto, tipo, vazio),
                          TNomeContribuinte::ValidaNome(copia, tipo, vazio))
                    << texto.toStdString() << " tipo " << int(tipo) << " vazio " << vazio;
            }
        }
    }
}

// Most cases come in pairs on the two sides of a limit. When a rule is changed, both the code and
// the normalised text of its rows need a look.
INSTANTIATE_TEST_SUITE_P(
    Nomes, NomeContribuinte,
    ::testing::Values(
        CasoNome{u"Ana Maria", 1, Msg::SemErro, u"Ana Maria"},
        CasoNome{u"  João   da  Silva ", 1, Msg::SemErro, u"João da Silva"},
        CasoNome{u"Jo", 1, Msg::SemErro, u"Jo"}, CasoNome{u"J", 1, Msg::NomeTerMinimoDuasLetras, u"J"},
        CasoNome{u"J  ", 1, Msg::NomeTerMinimoDuasLetras, u"J"},
        CasoNome{u"Ana1 #", 1, Msg::AlgarismosNoNome, u"Ana1 #"},
        CasoNome{u"Ana# 1", 1, Msg::CaracteresInvalidosNomeNomeEmpresarial, u"Ana# 1"},
        CasoNome{u"Ana  #  x", 1, Msg::CaracteresInvalidosNomeNomeEmpresarial,
                 u"Ana #  x"}, // blanks shrink only up to the failure
        CasoNome{u"Ana D'Ávila", 1, Msg::CaracteresInvalidosNomeNomeEmpresarial, u"Ana D'Ávila"},
        CasoNome{u"A B C D E F G H I J K L M N O P", 1, Msg::NomeTerMaximoQuinzePartes,
                 u"A B C D E F G H I J K L M N O P"},
        CasoNome{u"A B C D E F G H I J K L M N O", 1, Msg::SemErro, u"A B C D E F G H I J K L M N O"},
        CasoNome{u"Ana Abcdefghijabcdefghijk", 1, Msg::CadaParteNomeTerMaximo, u"Ana Abcdefghijabcdefghijk"},
        CasoNome{u"Ana Abcdefghijabcdefghij", 1, Msg::SemErro, u"Ana Abcdefghijabcdefghij"},
        CasoNome{u"Annnna Silva", 1, Msg::NaoHaverRepeticao4Mais, u"Annnna Silva"},
        CasoNome{u"Silva Paulooooo", 1, Msg::NaoHaverRepeticao4Mais, u"Silva Paulooooo"},
        CasoNome{u"Annna AAAa", 1, Msg::SemErro, u"Annna AAAa"}, // three in a row, and case counts
        // The word count answers before a long word; the first bad word decides.
        CasoNome{u"A B C D E F G H I J K L M N O Abcdefghijabcdefghijk", 1, Msg::NomeTerMaximoQuinzePartes,
                 u"A B C D E F G H I J K L M N O Abcdefghijabcdefghijk"},
        CasoNome{u"Ab  Cdddd Abcdefghijabcdefghijk", 1, Msg::NaoHaverRepeticao4Mais,
                 u"Ab Cdddd Abcdefghijabcdefghijk"},
        CasoNome{u"Ab Abcdefghijabcdefghijk Cdddd", 1, Msg::CadaParteNomeTerMaximo,
                 u"Ab Abcdefghijabcdefghijk Cdddd"},
        CasoNome{u"ABC", 0, Msg::NomeEmpresarialIncompletoInvalido, u"ABC"},
        CasoNome{u"ABCD", 2, Msg::SemErro, u"ABCD"},
        CasoNome{u"A  B", 2, Msg::NomeEmpresarialIncompletoInvalido, u"A B"},
        CasoNome{u"1234", 2, Msg::NomeEmpresarialIncompletoInvalido, u"1234"},
        CasoNome{u"Loja & Cia. (Filial) 2 <x>@`_", 2, Msg::SemErro, u"Loja & Cia. (Filial) 2 <x>@`_"},
        CasoNome{u"Loja; Ltda", 2, Msg::CaracteresInvalidosNomeNomeEmpresarial, u"Loja; Ltda"},
        CasoNome{u"Loja\\Ltda", 0, Msg::CaracteresInvalidosNomeNomeEmpresarial, u"Loja\\Ltda"},
        CasoNome{u"Loja\"", 2, Msg::CaracteresInvalidosNomeNomeEmpresarial, u"Loja\""},
        CasoNome{u"Ação Ltda", 2, Msg::SemErro, u"Ação Ltda"},
        CasoNome{u" x#;  ", 3, Msg::SemErro, u" x#;  "}, CasoNome{u"", 1, Msg::NomeTerMinimoDuasLetras, u""},
        CasoNome{u"", 2, Msg::NomeEmpresarialIncompletoInvalido, u""}));

TEST(NomeContribuinte, EmptyPassesWhenAllowedAndBlanksAreCounted) {
    QString vazio;
    EXPECT_EQ(TNomeContribuinte::ValidaNome(vazio, 1, true), Msg::SemErro);
    EXPECT_EQ(TNomeContribuinte::ContaCaracteres(QStringLiteral(" a b  c ")), 3);
}

TEST(NomeContribuinte, InteractiveSetterRaisesWithTheInvalidCharacters) {
    QList<RegistroObservador::Evento> eventos;
    RegistroObservador observador(&eventos, QStringLiteral("o"));
    TNomeContribuinte pessoa;
    pessoa.SetTipo(1);
    try {
        // The argument of the error lists the offending characters, with a blank before the first
        // and one after each. Together with the blank in the message itself this explains the two
        // blanks after the colon.
        pessoa.SetTexto(QStringLiteral(" Ana #$ "));
        FAIL() << "no exception";
    } catch (const EContribuinteInvalido& erro) {
        EXPECT_EQ(erro.Codigo(), 82);
        EXPECT_EQ(erro.GetMensagem(), "Caracteres inválidos no nome:  # $ .");
    }
    // No kind is set here, so the business rules apply and invalid characters are reported as 83
    // instead of 82.
    TNomeContribuinte empresa;
    try {
        empresa.SetTexto(QStringLiteral("Loja;\\ Ltda"));
        FAIL() << "no exception";
    } catch (const EContribuinteInvalido& erro) {
        EXPECT_EQ(erro.Codigo(), 83);
        EXPECT_EQ(erro.Args(), " ; \\ ");
    }
    try {
        pessoa.SetTexto(QStringLiteral("  J  "));
        FAIL() << "no exception";
    } catch (const EContribuinteInvalido& erro) {
        EXPECT_EQ(erro.Codigo(), 75);
        // The error carries the normalised text, not the text as given.
        EXPECT_EQ(erro.Args(), "J");
    }
    EXPECT_EQ(pessoa.GetTexto(), "");

    // The observer is attached after the refused names, so the two events counted at the end
    // belong to the two accepted ones.
    pessoa.AdicionaObservador(&observador);
    pessoa.SetTexto(QStringLiteral("  Ana   Maria "));
    EXPECT_EQ(pessoa.GetTexto(), "Ana Maria");
    pessoa.SetTexto(QString()); // an empty name is always accepted here
    EXPECT_EQ(pessoa.GetTexto(), "");
    // The test never sets this flag, and the recording test below relies on it being false in an
    // object that has not been through SetTexto.
    EXPECT_TRUE(pessoa.Opcional);
    EXPECT_EQ(eventos.size(), 2);
}

TEST(NomeContribuinte, RecordingSetterStoresTheNormalisedNameAndAppends) {
    TErros erros;
    TNomeContribuinte nome;
    nome.SetTipo(1);
    nome.SetErros(&erros);
    nome.SetTextoRegistrandoErro(QStringLiteral(" Ana  1 "));
    // The name is stored in its normalised form even though its digit is an error.
    EXPECT_EQ(nome.GetTexto(), "Ana 1");
    nome.SetTextoRegistrandoErro(QStringLiteral("Ana  Silva"));
    EXPECT_EQ(nome.GetTexto(), "Ana Silva");
    nome.SetTextoRegistrandoErro(QString()); // required: Opcional is false
    // Three assignments leave two entries, because the valid name in the middle adds none.
    ASSERT_EQ(erros.Quantidade(), 2u);
    EXPECT_EQ(erros.GetItem(0).Codigo(), 80);
    EXPECT_EQ(erros.GetItem(0).Args(), "Ana 1");
    EXPECT_EQ(erros.GetItem(1).Codigo(), 75);
}

// ---- Contributor ----------------------------------------------------------------------

TEST(Contribuinte, NameFollowsTheKindOfTheNumber) {
    TContribuinte contribuinte(TNiContribuinte::CreateAutomatico);
    EXPECT_EQ(contribuinte.Nome.GetTipo(), 0);
    contribuinte.AtribuiNi(QStringLiteral("111.444.777-35"));
    EXPECT_EQ(contribuinte.Nome.GetTipo(), 1);
    // The recording setter has to update the kind of the name just as the interactive one does;
    // otherwise a company would be judged by the rules for persons.
    contribuinte.AtribuiNiRegistrandoErro(QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(contribuinte.Nome.GetTipo(), 2);
    contribuinte.SetTipo(3);
    EXPECT_EQ(contribuinte.Nome.GetTipo(), 3);
    EXPECT_EQ(contribuinte.GetTipo(), 3);

    TContribuinte cpf(TNiContribuinte::CreateCpf);
    EXPECT_EQ(cpf.Nome.GetTipo(), 1);
}

TEST(Contribuinte, ValidationChecksNumberFirstThenName) {
    TContribuinte contribuinte(TNiContribuinte::CreateCpf);
    TErros erros;
    contribuinte.SetErros(&erros);
    // Recording setters are used so that the wrong values are really stored; the interactive ones
    // would raise and leave nothing to validate.
    contribuinte.AtribuiNiRegistrandoErro(QStringLiteral("11144477736"));
    contribuinte.Nome.SetTextoRegistrandoErro(QStringLiteral("Ana1"));
    EXPECT_EQ(erros.Quantidade(), 2u); // both recording setters used the attached list
    EXPECT_EQ(contribuinte.ValidaContribuinte(), Msg::CpfInvalido);
    EXPECT_EQ(contribuinte.ValidaNumero(), Msg::CpfInvalido);
    contribuinte.AtribuiNi(QStringLiteral("11144477735"));
    // The name's error shows once the number is right: the stored name has been wrong all along,
    // but the number's code hid it.
    EXPECT_EQ(contribuinte.ValidaContribuinte(), Msg::AlgarismosNoNome);
    EXPECT_EQ(contribuinte.ValidaNumero(), Msg::SemErro);

    // A separate list for the checks, so that entries from the attached one do not enter the
    // counts below.
    TErros verificacao;
    contribuinte.ValidaNumeroRegistrandoErro(verificacao, QStringLiteral("chave"), QStringLiteral("quem"),
                                             ObjetoDoNumero(7));
    EXPECT_EQ(verificacao.Quantidade(), 0u);
    contribuinte.ValidaNomeRegistrandoErro(verificacao, QStringLiteral("chave"), QStringLiteral("quem"),
                                           ObjetoDoNumero(7));
    ASSERT_EQ(verificacao.Quantidade(), 1u);
    const TErro& erro = verificacao.GetItem(0);
    EXPECT_EQ(erro.Codigo(), 80);
    // For a name error the argument is the name followed by the masked number, so that the entry
    // tells whose name it is.
    EXPECT_EQ(erro.Args(), "Ana1 111.444.777-35");
    EXPECT_EQ(erro.Tipo(), TErro::Erro);
    EXPECT_EQ(erro.Flags(), 4);
    EXPECT_EQ(erro.Pertence(), "chave");
    EXPECT_EQ(erro.QuemEh(), "quem");
    EXPECT_EQ(NumeroObjeto(erro.Objeto()), 7);

    contribuinte.AtribuiNiRegistrandoErro(QStringLiteral("123"));
    contribuinte.ValidaNumeroRegistrandoErro(verificacao, QStringLiteral("k"), QStringLiteral("q"),
                                             ObjetoDoNumero(9));
    // The checks append to the list they are given and never clear it, so the name error is still
    // at index 0.
    ASSERT_EQ(verificacao.Quantidade(), 2u);
    EXPECT_EQ(verificacao.GetItem(1).Codigo(), 35);
    // A number of three digits has no mask to apply and is reported as it was typed.
    EXPECT_EQ(verificacao.GetItem(1).Args(), "123");
}

TEST(Contribuinte, CopyClearAndModifiedFlags) {
    TContribuinte origem(TNiContribuinte::CreateAutomatico);
    origem.AtribuiNi(QStringLiteral("11222333000181"));
    origem.Nome.SetTexto(QStringLiteral("Empresa  Ltda"));
    TContribuinte destino(TNiContribuinte::CreateAutomatico);
    TErros erros;
    // An attached list would show it if copying recorded an error; the list is expected to stay
    // empty.
    destino.SetErros(&erros);
    origem.CopiaPara(destino);
    EXPECT_EQ(destino.GetNi(), "11222333000181");
    EXPECT_EQ(destino.Nome.GetTexto(), "Empresa Ltda");
    EXPECT_EQ(destino.Nome.GetTipo(), 2);
    EXPECT_TRUE(erros.Vazia());

    destino.SetModificado(false);
    EXPECT_FALSE(destino.GetModificado());
    destino.Nome.SetTexto(QStringLiteral("Outra Ltda"));
    // A change to the name alone marks the whole contributor as modified, and clearing the
    // contributor's flag clears the name's as well.
    EXPECT_TRUE(destino.GetModificado());
    destino.SetModificado(false);
    EXPECT_FALSE(destino.Nome.GetModificado());

    TContribuinte vazio(TNiContribuinte::CreateAutomatico);
    vazio.CopiaPara(destino); // empty parts clear the destination
    EXPECT_EQ(destino.GetNi(), "");
    EXPECT_EQ(destino.Nome.GetTexto(), "");
    // The flag was cleared before the copy, so emptying the destination is what counts as a
    // modification here.
    EXPECT_TRUE(destino.GetModificado());

    origem.LimpaDados();
    EXPECT_EQ(origem.GetNiFormatado(), "");
    EXPECT_EQ(origem.Nome.GetTexto(), "");
}

TEST(Contribuinte, SpecialEventChecks) {
    // One row for the check of a special event; the expected codes are listed in the order in
    // which they are appended.
    struct Caso {
        const char16_t* ni;
        const char16_t* data;
        qint16 tipoEvento;
        bool especial;
        QList<int> codigos;
        const char16_t* mensagem; // of the first entry, when any
    };
    // 30/12/1899, an empty text and a date mask without digits all count as a missing date. A CNPJ
    // then gets 127; a CPF gets 129, with wording by event type 1 or 2, or 128 for other types.
    // For a CPF a type of 0 or below adds 130, after the date's error, whereas a CNPJ with a date
    // and type 0 passes. With the special flag off nothing is checked.
    const Caso casos[] = {
        {u"11222333000181", u"30/12/1899", 1, true, {127}, u"A data do evento deve ser informada."},
        {u"11222333000181", u"15/03/2012", 0, true, {}, u""},
        {u"11144477735",
         u"30/12/1899",
         1,
         true,
         {129},
         u"Para declaração de encerramento de espólio a data deve ser informada."},
        {u"11144477735",
         u"30/12/1899",
         2,
         true,
         {129},
         u"Para declaração de saída definitiva do país a data deve ser informada."},
        {u"11144477735",
         u"30/12/1899",
         5,
         true,
         {128},
         u"Para declaração de situação especial a data do evento deve ser preenchida."},
        {u"11144477735",
         u"30/12/1899",
         0,
         true,
         {128, 130},
         u"Para declaração de situação especial a data do evento deve ser preenchida."},
        {u"11144477735", u"15/03/2012", -1, true, {130}, u"O tipo do evento deve ser informado."},
        {u"11144477735",
         u"",
         1,
         true,
         {129},
         u"Para declaração de encerramento de espólio a data deve ser informada."},
        {u"11144477735",
         u"  /  /    ",
         2,
         true,
         {129},
         u"Para declaração de saída definitiva do país a data deve ser informada."},
        {u"11144477735", u"30/12/1899", 0, false, {}, u""},
    };
    for (const Caso& caso : casos) {
        // A new contributor and a new list for each row, so that no entry carries over into the
        // next comparison.
        TContribuinte declarante(TNiContribuinte::CreateAutomatico);
        declarante.AtribuiNi(q(caso.ni));
        TErros erros;
        declarante.ValidaEventoRegistrandoErro(erros, QStringLiteral("1"), QStringLiteral("q"),
                                               ObjetoDoNumero(3), q(caso.data), caso.tipoEvento,
                                               caso.especial);
        QList<int> codigos;
        for (const auto& erro : erros) {
            codigos.append(erro->Codigo());
            EXPECT_NE(dynamic_cast<const ETipoDataEventoInvalida*>(erro.get()), nullptr);
            EXPECT_EQ(erro->Tipo(), TErro::Erro);
            EXPECT_EQ(NumeroObjeto(erro->Objeto()), 3);
        }
        // The whole list is compared, so an extra, missing or reordered error fails the row.
        EXPECT_EQ(codigos, caso.codigos) << q(caso.ni).toStdString() << " " << q(caso.data).toStdString();
        // Rows that expect no error have no first entry to read a message from.
        if (!codigos.isEmpty()) {
            EXPECT_EQ(erros.GetItem(0).GetMensagem(), q(caso.mensagem));
        }
    }
}
