#include "model/CodecNi.h"
#include "model/TCnpj.h"
#include "model/TCpf.h"

#include <gtest/gtest.h>

using namespace zorv;

TEST(CodecNi, EveryFormOfANumber) {
    struct Caso {
        const char* ni;      // full number as kept by the model
        int tipo;            // 1 CPF, 2 CNPJ, 3 process
        const char* base;    // stored form
        const char* raiz;    // first 8
        const char* mascara; // as shown
    } casos[] = {
        {"11144477735", 1, "111444777", "11144477", "111.444.777-35"},
        {"00000000191", 1, "000000001", "00000000", "000.000.001-91"},
        {"11222333000181", 2, "112223330001", "11222333", "11.222.333/0001-81"},
        {"11222333000262", 2, "112223330002", "11222333", "11.222.333/0002-62"},
        {"00123456789012345678", 3, "00123456789012345678", "00123456", "00123456789012345678"},
        {"", 1, "", "", ""},
        {"", 2, "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ni);
        const QString ni = QString::fromLatin1(c.ni);
        const QString base = codecni::Base(ni, c.tipo);
        EXPECT_EQ(base, QString::fromLatin1(c.base));
        EXPECT_EQ(codecni::Raiz(ni), QString::fromLatin1(c.raiz));
        EXPECT_EQ(codecni::Mascara(ni), QString::fromLatin1(c.mascara));
        // The stored form and the check digits give the number back.
        EXPECT_EQ(codecni::ComDigitos(base, c.tipo), ni);
        if (c.tipo != 3) {
            EXPECT_EQ(codecni::ComDigitos(base), ni);
        }
    }
}

TEST(CodecNi, ShortAndPaddedBases) {
    // A short base is padded before its digits are computed; padding an
    // already full base changes nothing.
    EXPECT_EQ(codecni::Preenche(QStringLiteral("123"), 1), QStringLiteral("000000123"));
    EXPECT_EQ(codecni::Preenche(QStringLiteral("123"), 2), QStringLiteral("000000000123"));
    EXPECT_EQ(codecni::Preenche(QStringLiteral("111444777"), 1), QStringLiteral("111444777"));
    EXPECT_EQ(codecni::Preenche(QStringLiteral("123"), 3), QStringLiteral("123"));
    const QString cpf = codecni::ComDigitosCpf(codecni::Preenche(QStringLiteral("123"), 1));
    EXPECT_EQ(cpf.size(), 11);
    EXPECT_EQ(TCpf::ValidaCpf(cpf, false), Msg::SemErro);
    const QString cnpj = codecni::ComDigitosCnpj(codecni::Preenche(QStringLiteral("1230001"), 2));
    EXPECT_EQ(cnpj, QStringLiteral("00000123000122"));
    EXPECT_EQ(TCnpj::ValidaCnpj(cnpj, false, false), Msg::SemErro);
    // A base of a length no kind has gets no digits rather than wrong ones.
    EXPECT_EQ(codecni::ComDigitos(QStringLiteral("1234567890")), QStringLiteral("1234567890"));
    EXPECT_EQ(codecni::ComDigitosCpf(QStringLiteral("12345")), QStringLiteral("12345"));
    // Two branches of one company share a root; a CPF's first 8 digits are compared alike.
    EXPECT_TRUE(codecni::MesmaRaiz(u"11222333000181", u"11222333000262"));
    EXPECT_FALSE(codecni::MesmaRaiz(u"11222333000181", u"11222334000181"));
}

TEST(CodecNi, TheGroupsOfACnpj) {
    const QString cnpj = QStringLiteral("11222333000181");
    EXPECT_EQ(codecni::Filial(cnpj), QStringLiteral("0001"));
    EXPECT_EQ(codecni::DigitosCnpj(cnpj), QStringLiteral("81"));
    EXPECT_EQ(codecni::PartesCnpj(cnpj),
              (QStringList{QStringLiteral("11"), QStringLiteral("222"), QStringLiteral("333"),
                           QStringLiteral("0001"), QStringLiteral("81")}));
    EXPECT_EQ(codecni::PartesCnpj(cnpj).join(QString()), cnpj);
    // A number cut short leaves its last groups empty, never reads past it.
    EXPECT_EQ(codecni::PartesCnpj(u"1122233"), (QStringList{QStringLiteral("11"), QStringLiteral("222"),
                                                            QStringLiteral("33"), QString(), QString()}));
    EXPECT_TRUE(codecni::Filial(u"").isEmpty());
    EXPECT_TRUE(codecni::DigitosCnpj(u"112223330001").isEmpty());
}
