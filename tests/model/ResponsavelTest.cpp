/*
 * These tests cover the phone, e-mail and responsible person fields and the two ways of filling
 * them. SetTexto validates first and throws, leaving the stored value alone, while
 * SetTextoRegistrandoErro stores whatever it gets and appends an error to the attached list, if
 * there is one. A separate verification pass later writes its findings into a list given by the
 * caller, tagged with owner and object code. The person forwards its error list and its clearing
 * to the nested fields.
 */
#include <gtest/gtest.h>

#include "model/TEmail.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TFone.h"
#include "model/TResponsavel.h"
#include "RegistroObservador.h"

using namespace zorv;
using zorv::test::RegistroObservador;

namespace {

QString q(const char16_t* texto) {
    return QString::fromUtf16(texto);
}

struct Caso {
    const char16_t* texto;
    bool opcional;
    Msg codigo;
};

// Runs the callable and turns a thrown TErro, including derived types, into its code. The result 0
// means that nothing was thrown; exceptions of other types pass through.
template <class F> quint16 codigoLevantado(F&& f) {
    try {
        f();
    } catch (const TErro& erro) {
        return erro.Codigo();
    }
    return 0;
}

} // namespace

TEST(Fone, AreaCodeValidation) {
    // An area code is two digits without a leading zero. Nothing is trimmed, so " 11" fails, and
    // Opcional makes a difference only for the empty text.
    for (const Caso& c : {Caso{u"11", false, Msg::SemErro}, Caso{u"01", false, Msg::DddInvalido},
                          Caso{u"1", false, Msg::DddInvalido}, Caso{u"111", false, Msg::DddInvalido},
                          Caso{u" 11", false, Msg::DddInvalido}, Caso{u"1a", false, Msg::DddInvalido},
                          Caso{u"", false, Msg::DddInvalido}, Caso{u"", true, Msg::SemErro}}) {
        TFoneDDD ddd;
        ddd.Opcional = c.opcional;
        EXPECT_EQ(ddd.Valida(q(c.texto)), c.codigo) << q(c.texto).toStdString();
    }
}

TEST(Fone, NumberValidation) {
    // The leading zero is judged before length and characters: "0" and "0234-5678" both report it,
    // although one is too short and the other holds a hyphen. Eight or nine digits pass. Being
    // optional does not excuse bad content, as "3234567a" shows.
    for (const Caso& c :
         {Caso{u"32345678", false, Msg::SemErro}, Caso{u"323456789", false, Msg::SemErro},
          Caso{u"3234567", false, Msg::TelefoneFaxInvalido},
          Caso{u"02345678", false, Msg::TelefoneFaxIniciaComZero},
          Caso{u"0", false, Msg::TelefoneFaxIniciaComZero}, Caso{u"", false, Msg::TelefoneFaxInvalido},
          Caso{u"", true, Msg::SemErro}, Caso{u"3234-5678", false, Msg::TelefoneFaxInvalido},
          Caso{u"0234-5678", false, Msg::TelefoneFaxIniciaComZero},
          Caso{u"3234567a", true, Msg::TelefoneFaxInvalido}}) {
        TFoneNumero numero;
        numero.Opcional = c.opcional;
        EXPECT_EQ(numero.Valida(q(c.texto)), c.codigo) << q(c.texto).toStdString();
    }
}

TEST(Fone, FormattedTexts) {
    TFone fone;
    fone.DDD.SetTexto(QStringLiteral("11"));
    fone.Numero.SetTexto(QStringLiteral("32345678"));
    EXPECT_EQ(fone.DDD.GetTextoFormatado(), "(11)");
    EXPECT_EQ(fone.Numero.GetTextoFormatado(), "3234-5678");
    // The recording setter is needed here because SetTexto would refuse so short a number. The
    // hyphen goes before the last four digits, so "12345" becomes "1-2345" and four digits get
    // none.
    fone.Numero.SetTextoRegistrandoErro(QStringLiteral("1234"));
    EXPECT_EQ(fone.Numero.GetTextoFormatado(), "1234");
    fone.Numero.SetTextoRegistrandoErro(QStringLiteral("12345"));
    EXPECT_EQ(fone.Numero.GetTextoFormatado(), "1-2345");
    fone.Limpa();
    EXPECT_EQ(fone.DDD.GetTextoFormatado(), "");
    EXPECT_EQ(fone.Numero.GetTexto(), "");
}

TEST(Fone, InteractiveSettersRaiseAndKeepTheStoredValue) {
    QList<RegistroObservador::Evento> eventos;
    RegistroObservador observador(&eventos, QStringLiteral("o"));
    TFone fone;
    // The observer is attached to the area code only, so changes to the number and the extension
    // add no events.
    fone.DDD.AdicionaObservador(&observador);
    fone.DDD.SetTexto(QStringLiteral("11"));
    fone.Numero.SetTexto(QStringLiteral("32345678"));
    fone.Ramal.SetTexto(QStringLiteral("12"));

    try {
        fone.DDD.SetTexto(QStringLiteral("01"));
        FAIL() << "no exception";
    } catch (const EFoneInvalido& erro) {
        EXPECT_EQ(erro.Codigo(), 53);
        // The exception for the area code carries no argument, whereas the recorded error for the
        // same field keeps the rejected text.
        EXPECT_EQ(erro.Args(), "");
    }
    EXPECT_EQ(fone.DDD.GetTexto(), "11");
    // The single event comes from storing "11" at the start.
    EXPECT_EQ(eventos.size(), 1); // nothing changed, nothing told

    EXPECT_EQ(codigoLevantado([&] { fone.Numero.SetTexto(QStringLiteral("0")); }), 244);
    EXPECT_EQ(fone.Numero.GetTexto(), "32345678");

    try {
        fone.Ramal.SetTexto(QStringLiteral("1a"));
        FAIL() << "no exception";
    } catch (const EFoneInvalido& erro) {
        EXPECT_EQ(erro.Codigo(), 87);
        EXPECT_EQ(erro.GetMensagem(), "Ramal inválido. Informe com apenas dígitos numéricos: 1a.");
    }
    EXPECT_EQ(fone.Ramal.GetTexto(), "12");
    // An empty extension is accepted without setting any option.
    EXPECT_EQ(codigoLevantado([&] { fone.Ramal.SetTexto(QString()); }), 0);
}

TEST(Fone, RecordingSettersStoreAndAppendToTheAttachedList) {
    TErros erros;
    TFone fone;
    // Attaching the list to the phone passes it on to the area code, number and extension, so each
    // setter below adds one error to the same list, in call order.
    fone.SetErros(&erros);
    EXPECT_EQ(fone.GetErros(), &erros);
    fone.DDD.SetTextoRegistrandoErro(QStringLiteral("0"));
    fone.Numero.SetTextoRegistrandoErro(QStringLiteral("123"));
    fone.Ramal.SetTextoRegistrandoErro(QStringLiteral("x"));
    EXPECT_EQ(fone.DDD.GetTexto(), "0");
    EXPECT_EQ(fone.Numero.GetTexto(), "123");
    EXPECT_EQ(fone.Ramal.GetTexto(), "x");
    ASSERT_EQ(erros.Quantidade(), 3u);
    EXPECT_EQ(erros.GetItem(0).Codigo(), 53);
    EXPECT_EQ(erros.GetItem(0).Args(), "0");
    EXPECT_EQ(erros.GetItem(1).Codigo(), 85);
    EXPECT_EQ(erros.GetItem(2).Codigo(), 87);

    // An optional number of zeros only is stored as empty and passes.
    TFoneNumero fax;
    fax.SetErros(&erros);
    // The normalisation depends on Opcional: with it set, eight zeros become an empty text and no
    // error is added. Once it is cleared, the same zeros are kept as typed and recorded with code
    // 244, as the fourth entry.
    fax.Opcional = true;
    fax.SetTextoRegistrandoErro(QStringLiteral("00000000"));
    EXPECT_EQ(fax.GetTexto(), "");
    EXPECT_EQ(erros.Quantidade(), 3u);
    fax.Opcional = false;
    fax.SetTextoRegistrandoErro(QStringLiteral("00000000"));
    EXPECT_EQ(fax.GetTexto(), "00000000");
    EXPECT_EQ(erros.GetItem(3).Codigo(), 244);
}

TEST(Email, Validation) {
    // The limit includes the domain: 38 letters plus the 12 characters of "@exemplo.com" give 50,
    // which passes, and one more letter in front makes 51, which fails.
    const QString cinquenta = QString(38, u'a') + QStringLiteral("@exemplo.com"); // 50 characters
    ASSERT_EQ(cinquenta.size(), 50);
    struct CasoEmail {
        QString texto;
        bool opcional;
        Msg codigo;
    };
    // The cases cover the local part and the domain separately. Domain labels may hold hyphens
    // inside, even doubled, but may not start with a digit or end with a hyphen. Spaces are
    // accepted only within a quoted local part, which must be followed directly by the at sign. A
    // single space is not the same as empty, so it fails even when the field is optional.
    const CasoEmail casos[] = {
        {QStringLiteral("a@b.c"), false, Msg::SemErro},
        {QStringLiteral("a@b"), false, Msg::EmailInvalido}, // no domain dot
        {QStringLiteral("a@1b.c"), false, Msg::EmailInvalido},
        {QStringLiteral("a..b@c.d"), false, Msg::EmailInvalido},
        {QStringLiteral("a@b-c.d"), false, Msg::SemErro},
        {QStringLiteral("a@b--c.d"), false, Msg::SemErro},
        {QStringLiteral("a@b-.c"), false, Msg::EmailInvalido},
        {QStringLiteral("a@b.c-"), false, Msg::EmailInvalido},
        {QStringLiteral("a@b.c."), false, Msg::EmailInvalido},
        {QStringLiteral(".a@b.c"), false, Msg::EmailInvalido},
        {QStringLiteral("jo.silva+x@mail.exemplo.com.br"), false, Msg::SemErro},
        {QStringLiteral("ação@b.c"), false, Msg::SemErro}, // codes 128 to 255 are atom characters
        // ...of code page 1252: euro, right quote and en dash are 0x80, 0x92, 0x96
        {QStringLiteral("a\u20AC\u2019\u2013@b.c"), false, Msg::SemErro},
        // U+0080 and the rest have no cp1252 byte, so they are no atom
        {QStringLiteral("a\u0080@b.c"), false, Msg::EmailInvalido},
        {QStringLiteral("a\u0100@b.c"), false, Msg::EmailInvalido},
        {QStringLiteral("a\u4E2D@b.c"), false, Msg::EmailInvalido},
        {QStringLiteral("\"a b\\\"c\"@b.c"), false, Msg::SemErro},
        {QStringLiteral("\"a\"x@b.c"), false, Msg::EmailInvalido},
        {QStringLiteral("\"a\rb\"@b.c"), false, Msg::EmailInvalido},
        {QStringLiteral("a b@c.d"), false, Msg::EmailInvalido},
        {cinquenta, false, Msg::SemErro},
        {QStringLiteral("a") + cinquenta, false, Msg::EmailInvalido},
        {QString(), true, Msg::SemErro},
        {QString(), false, Msg::EmailInvalido},
        {QStringLiteral(" "), true, Msg::EmailInvalido},
    };
    for (const CasoEmail& c : casos) {
        TEmail email;
        email.Opcional = c.opcional;
        EXPECT_EQ(email.Valida(c.texto), c.codigo) << c.texto.toStdString();
    }
}

TEST(Email, SettersAndVerification) {
    TEmail email;
    email.SetTexto(QStringLiteral("a@b.c"));
    try {
        email.SetTexto(QStringLiteral("a@b"));
        FAIL() << "no exception";
    } catch (const EEmailInvalido& erro) {
        EXPECT_EQ(erro.GetMensagem(), "Correio eletrônico(e-mail) inválido: a@b.");
    }
    // The rejected text was never stored, so the earlier address is still there.
    EXPECT_EQ(email.GetTexto(), "a@b.c");

    TErros erros;
    email.SetErros(&erros);
    email.SetTextoRegistrandoErro(QStringLiteral("x@"));
    EXPECT_EQ(email.GetTexto(), "x@");
    ASSERT_EQ(erros.Quantidade(), 1u);
    EXPECT_EQ(erros.GetItem(0).Codigo(), 51);

    TErros verificacao;
    // Findings go to the list passed in, not to the one attached with SetErros. The stored "x@"
    // gives error 51. After clearing, the same call on the empty, optional field gives 52, which
    // is a warning rather than an error.
    email.ValidaRegistrandoErro(verificacao, QStringLiteral("p"), QStringLiteral("q"), Obj::RespEmail);
    email.Limpa();
    email.Opcional = true;
    email.ValidaRegistrandoErro(verificacao, QStringLiteral("p"), QStringLiteral("q"), Obj::RespEmail);
    ASSERT_EQ(verificacao.Quantidade(), 2u);
    EXPECT_EQ(verificacao.GetItem(0).Codigo(), 51);
    EXPECT_EQ(verificacao.GetItem(0).Tipo(), TErro::Erro);
    EXPECT_EQ(verificacao.GetItem(1).Codigo(), 52);
    EXPECT_EQ(verificacao.GetItem(1).Tipo(), TErro::Aviso);
    EXPECT_EQ(verificacao.GetItem(1).GetMensagem(), "Correio eletrônico(e-mail) não informado.");
    EXPECT_TRUE(verificacao.GetItem(1).Pertence() == "p" &&
                NumeroObjeto(verificacao.GetItem(1).Objeto()) == 21);
}

// ---- Responsible person -------------------------------------------------------------

TEST(Responsavel, VerificationReportsEachFieldWithItsObjectCode) {
    TResponsavel responsavel;
    EXPECT_EQ(responsavel.GetTipo(), 1);
    EXPECT_EQ(responsavel.Nome.GetTipo(), 1);
    // A CPF that passes is needed here, so that no identification error precedes the field errors.
    // Its masked form then names the owner in every entry.
    responsavel.AtribuiNi(QStringLiteral("11144477735"));
    // No error list is attached yet, so these setters only store the bad values for the
    // verification to find.
    responsavel.Nome.SetTextoRegistrandoErro(QStringLiteral("A"));
    responsavel.Telefone.DDD.SetTextoRegistrandoErro(QStringLiteral("01"));
    responsavel.Telefone.Numero.SetTextoRegistrandoErro(QStringLiteral("123"));
    responsavel.Fax.DDD.SetTextoRegistrandoErro(QStringLiteral("0")); // the fax area code is not verified
    responsavel.Fax.Numero.SetTextoRegistrandoErro(QStringLiteral("0123"));
    responsavel.Email.SetTextoRegistrandoErro(QString());

    TErros erros;
    responsavel.ValidaRegistrandoErros(erros);
    QList<int> objetos;
    QList<int> codigos;
    for (const auto& erro : erros) {
        objetos.append(NumeroObjeto(erro->Objeto()));
        codigos.append(erro->Codigo());
        EXPECT_EQ(erro->Pertence(), "111.444.777-35");
        EXPECT_EQ(erro->QuemEh(), "111.444.777-35");
    }
    // The errors come out in field order, and the two lists match by position: name 16 with 75,
    // phone area code 17 with 53, phone number 18 with 85, fax number 20 with 244 and e-mail 21
    // with 52.
    EXPECT_EQ(objetos, (QList<int>{16, 17, 18, 20, 21}));
    EXPECT_EQ(codigos, (QList<int>{75, 53, 85, 244, 52}));
    // The argument joins the rejected name and the masked CPF with a space.
    EXPECT_EQ(erros.GetItem(0).Args(), "A 111.444.777-35");
    EXPECT_FALSE(responsavel.Opcional);
    // This is why an empty fax number causes no error, while a filled one is still checked.
    EXPECT_TRUE(responsavel.Fax.Numero.Opcional);
}

TEST(Responsavel, EmptyPersonFailsEveryRequiredField) {
    TResponsavel responsavel;
    responsavel.Opcional = true; // the verification makes the CPF required again
    TErros erros;
    responsavel.ValidaRegistrandoErros(erros);
    QList<int> codigos;
    for (const auto& erro : erros)
        codigos.append(erro->Codigo());
    // The missing CPF comes first with 38, followed by name, area code, number and e-mail. The fax
    // adds nothing because its number is optional.
    EXPECT_EQ(codigos, (QList<int>{38, 75, 53, 85, 52}));
    EXPECT_EQ(responsavel.ValidaIdentificacao(), Msg::CpfNaoInformado);
}

TEST(Responsavel, ErrorListReachesEveryPartAndClearingEmptiesAll) {
    TResponsavel responsavel;
    TErros erros;
    responsavel.SetErros(&erros);
    // Each of the five calls stores a bad value in a different part and must add exactly one
    // error, which proves that the list reached the nested phone, fax and e-mail as well.
    responsavel.AtribuiNiRegistrandoErro(QStringLiteral("1"));
    responsavel.Nome.SetTextoRegistrandoErro(QStringLiteral("1"));
    responsavel.Telefone.Ramal.SetTextoRegistrandoErro(QStringLiteral("x"));
    responsavel.Fax.DDD.SetTextoRegistrandoErro(QStringLiteral("x"));
    responsavel.Email.SetTextoRegistrandoErro(QStringLiteral("x"));
    EXPECT_EQ(erros.Quantidade(), 5u);

    responsavel.LimpaDados();
    EXPECT_EQ(responsavel.GetNi(), "");
    EXPECT_EQ(responsavel.Nome.GetTexto(), "");
    EXPECT_EQ(responsavel.Telefone.Ramal.GetTexto(), "");
    EXPECT_EQ(responsavel.Fax.DDD.GetTexto(), "");
    EXPECT_EQ(responsavel.Email.GetTexto(), "");
}
