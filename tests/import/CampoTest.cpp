/*
 * Checks the fields that TCampoFactory builds from the layout tables, across layout versions 1 to
 * 3. Tests that look at one field get it from a helper by version, record type and position, then
 * give it a value or read its attributes. The structural checks act on the value last set and stop
 * at the first failure, so each table case names one expected check. Other cases compare name,
 * warning flag, rule list and maximum length between versions, and a final sweep covers the field
 * names of the record types. The fields carry state, and a failed format check can clear the
 * value, so a value has to be set again before it is tested again.
 */
#include "import/TCampo.h"
#include "import/TCampoFactory.h"
#include "leiaute/TTabelaCampos.h"
#include "platform/text/Cp1252.h"

#include <gtest/gtest.h>

using namespace zorv;

namespace {

// Runs the five structural checks in their order, as the field's rule list
// does; returns the name of the first that fails, or "" when all pass.
QString primeiraFalha(TCampo& campo, const QString& valor) {
    // The checks take no argument and read the stored value, so it must be set before the first of
    // them.
    campo.SetValor(valor);
    if (!campo.ER_TamanhoMaximo())
        return "ER_TamanhoMaximo";
    // An empty value in a mandatory field ends here. DECPJ field 4 with "" therefore reports
    // ER_Obrigatorio and not a failure of the allowed contents, which comes next.
    if (!campo.ER_Obrigatorio())
        return "ER_Obrigatorio";
    if (!campo.ER_ConteudoObrigatorio())
        return "ER_ConteudoObrigatorio";
    // This check may empty the value it refuses, so returning at once matters: a later check would
    // judge an empty text instead of the one that was given.
    if (!campo.ER_Formato())
        return "ER_Formato";
    // Exact length comes last and tells a short value from a long one. For the version 2 phone,
    // "912345678" already stops at the maximum length, while "1234567" gets this far and fails
    // here.
    if (!campo.ER_Preenchimento())
        return "ER_Preenchimento";
    return {};
}

// Positions start at 1, the record tag, so position 4 is element 3 of the list. A position outside
// the layout gives null, which callers must test before use; one test relies on that null to show
// that a field is absent from a version.
std::unique_ptr<TCampo> campo(int versao, TTipoRegistro tipo, int posicao) {
    auto campos = TCampoFactory::CriaCampos(versao, tipo);
    if (posicao < 1 || posicao > int(campos.size()))
        return nullptr;
    // The chosen field is moved out because the list and its other fields are destroyed on return.
    // The caller becomes the sole owner.
    return std::move(campos[std::size_t(posicao - 1)]);
}

} // namespace

TEST(Campo, StructuralChecksOfLayoutFields) {
    struct Caso {
        int versao;
        TTipoRegistro tipo;
        int posicao; // counting the tag as 1
        QString valor;
        QString falha; // first failing check, "" when all pass
    };
    // One character more than the 200 that INF field 3 accepts; the case with exactly 200 passes,
    // so the pair fixes the limit.
    const QString mes201(201, u'x');
    // Many cases come in pairs that change only the version or one character, to pin a boundary.
    // RTRT field 2 takes 13 digits in version 3 and refuses 14, yet takes 15 in version 1. The
    // value "100,50" is short enough to pass the length check, so the comma is what stops it, at
    // the format check.
    const Caso casos[] = {
        // DECPJ "Natureza_do_Declarante": allowed "012348".
        {3, TTipoRegistro::DECPJ, 4, "5", "ER_ConteudoObrigatorio"},
        {3, TTipoRegistro::DECPJ, 4, "8", ""},
        {3, TTipoRegistro::DECPJ, 4, "", "ER_Obrigatorio"},
        // Allowed texts are searched, upper-cased: "s" passes "S|N".
        {3, TTipoRegistro::RZORV, 4, "s", ""},
        {3, TTipoRegistro::RZORV, 4, "X", "ER_ConteudoObrigatorio"},
        {3, TTipoRegistro::RZORV, 3, "2012", ""},
        {3, TTipoRegistro::RZORV, 3, "2011", "ER_ConteudoObrigatorio"},
        {2, TTipoRegistro::RZORV, 3, "2011", ""},
        {2, TTipoRegistro::RZORV, 2, "2012", ""},
        {2, TTipoRegistro::RZORV, 6, "1A4MA1R", ""},
        {3, TTipoRegistro::RZORV, 6, "1A4MA1R", "ER_ConteudoObrigatorio"},
        // A month written with a decimal comma.
        {3, TTipoRegistro::RTRT, 2, "100,50", "ER_Formato"},
        {3, TTipoRegistro::RTRT, 14, "", ""},
        {3, TTipoRegistro::RTRT, 2, "1234567890123", ""},
        {3, TTipoRegistro::RTRT, 2, "12345678901234", "ER_TamanhoMaximo"},
        {1, TTipoRegistro::RTRT, 2, "123456789012345", ""},
        // The value-record tag field admits every value-record tag of the version.
        {3, TTipoRegistro::RTRT, 1, "RIVC", ""},
        {2, TTipoRegistro::RTRT, 1, "RIVC", "ER_ConteudoObrigatorio"},
        {2, TTipoRegistro::DAJUD, 1, "DAJUD", ""},
        {1, TTipoRegistro::RTRT, 1, "DAJUD", "ER_ConteudoObrigatorio"},
        // Fixed length: a date of seven characters; an empty optional date.
        {3, TTipoRegistro::DECPF, 8, "2012061", "ER_Preenchimento"},
        {3, TTipoRegistro::DECPF, 8, "", ""},
        {3, TTipoRegistro::DECPF, 8, "2012AB01", ""}, // dates are left to their rules
        {3, TTipoRegistro::INF, 3, mes201, "ER_TamanhoMaximo"},
        {3, TTipoRegistro::INF, 3, QString(200, u'x'), ""},
        // Version 2 phone: exactly eight digits.
        {2, TTipoRegistro::RESPO, 5, "912345678", "ER_TamanhoMaximo"},
        {2, TTipoRegistro::RESPO, 5, "1234567", "ER_Preenchimento"},
        {3, TTipoRegistro::RESPO, 5, "1234567", ""},
        // BPJDEC: the CNPJ may be empty as far as these checks go.
        {3, TTipoRegistro::BPJDEC, 2, "", ""},
        {3, TTipoRegistro::BPJDEC, 1, "QUALQUER", "ER_TamanhoMaximo"},
        {3, TTipoRegistro::BPJDEC, 1, "XYZXYZ", ""},
        // The holder's CPF is text: letters are for its rule to refuse.
        {3, TTipoRegistro::TPSE, 2, "1234567890A", ""},
        {3, TTipoRegistro::DTPSE, 2, "1234567890A", "ER_Formato"},
        // Version 1 BRPDE: "CPF/CNPJ" is field 5.
        {1, TTipoRegistro::BRPDE, 5, "12345678901", ""},
        {3, TTipoRegistro::BRPDE, 5, "12345678901", "ER_TamanhoMaximo"}, // the NIF indicator there
        {3, TTipoRegistro::BRPDE, 5, "X", "ER_ConteudoObrigatorio"},
        {3, TTipoRegistro::BRPDE, 5, "n", ""},
        {3, TTipoRegistro::BRPDE, 4, "AB|C", "ER_Formato"},
    };
    for (const Caso& c : casos) {
        auto f = campo(c.versao, c.tipo, c.posicao);
        // A null field ends the test here, before it is dereferenced below. The type and position
        // are printed because there is no name to show yet.
        ASSERT_TRUE(f) << int(c.tipo) << " field " << c.posicao;
        EXPECT_EQ(primeiraFalha(*f, c.valor).toStdString(), c.falha.toStdString())
            << f->Nome().toStdString() << " v" << c.versao << " value '" << c.valor.toStdString() << "'";
    }
}

// Uses one field for three values in a row, which shows that a refusal leaves nothing behind that
// would spoil the next value.
TEST(Campo, DigitsFormatEmptiesABadValue) {
    auto f = campo(3, TTipoRegistro::RESPO, 2);
    ASSERT_TRUE(f);
    f->SetValor("1234567890x");
    EXPECT_FALSE(f->ER_Formato());
    // The check is not a pure query: on failure it replaces the stored value with an empty one.
    // Code that needs the refused text must keep its own copy.
    EXPECT_TRUE(f->Valor().isEmpty());
    f->SetValor("12345678909");
    EXPECT_TRUE(f->ER_Formato());
    EXPECT_EQ(f->Valor(), "12345678909");
    // Only ASCII digits are digits.
    f->SetValor(QString::fromUtf16(u"1234567890\u0661"));
    // U+0661 is the Arabic-Indic digit one, which QChar::isDigit accepts. A check built on that
    // function would let this value through.
    EXPECT_FALSE(f->ER_Formato());
}

TEST(Campo, UpperCasingIsAsciiOnly) {
    // "ſ" (long s) folds to "S" in Unicode; it must not pass for "S".
    auto f = campo(3, TTipoRegistro::DECPF, 4);
    ASSERT_TRUE(f);
    f->SetValor(QString::fromUtf16(u"\u017F"));
    // QString::toUpper would turn U+017F into a plain "S", so the comparison with the allowed
    // texts cannot rest on it.
    EXPECT_FALSE(f->ER_ConteudoObrigatorio());
}

TEST(Campo, AttributesAndRulesComeFromTheTable) {
    struct Caso {
        int versao;
        TTipoRegistro tipo;
        int posicao;
        const char* nome;
        bool somenteAviso;
        // Only the rules that follow the structural checks; an empty list means the field has no
        // others.
        QStringList regras;
    };
    // The same position can hold different fields in different versions. DECPJ field 11 is one
    // indicator in version 2 and another in version 3, and the BRPDE relationship field sits at 7
    // in version 1 but at 9 in version 3.
    const Caso casos[] = {
        {3, TTipoRegistro::RESPO, 8, "E-mail", true, {"RN_Correio_eletronico_valido"}},
        {2, TTipoRegistro::RESPO, 5, "Telefone", true, {}},
        {3,
         TTipoRegistro::DECPJ,
         11,
         "Indicador_de_copa_das_confederações_fifa_2013_e_copa_do_mundo_fifa_2014",
         false,
         {}},
        {2,
         TTipoRegistro::DECPJ,
         11,
         "Indicador_de_situação_da_declaração",
         false,
         {"RN_Declaracao_situacao_especial_valida", "RN_Declaracao_situacao_normal_valida"}},
        {2, TTipoRegistro::DECPJ, 12, "Data_de_evento", true, {"ER_Data_Valida", "RN_Data_de_Evento_Valida"}},
        {3,
         TTipoRegistro::BPFDEC,
         4,
         "Data do laudo da moléstia grave",
         true,
         {"ER_Data_Valida", "RN_Data_do_Laudo_Valida", "ER_Data_Inferior_do_Laudo_Valida",
          "ER_Data_do_Laudo_indevido"}},
        {1, TTipoRegistro::BPFDEC, 2, "CPF", false, {"RN_CPF_VALIDO", "ER_OrdemBenefDec"}},
        {2, TTipoRegistro::BPFDEC, 2, "CPF", false, {"RN_CPF_VALIDO"}},
        {1, TTipoRegistro::IDREC, 2, "Código_de_receita", false, {}},
        {3, TTipoRegistro::IDREC, 2, "Código_de_receita", false, {"RN_IDREC_RRA"}},
        {1,
         TTipoRegistro::PROC,
         6,
         "Nome_do_advogado/_Nome_empresarial_do_escritório_de_advocacia",
         true,
         {"RN_Nome_AdvogadoValido", "RN_Tamanho_Nome_advogado"}},
        {3,
         TTipoRegistro::RRA,
         6,
         "Nome_do_advogado/_Nome_empresarial_do_escritório_de_advocacia",
         true,
         {"RN_Nome_AdvogadoValido", "RN_Tamanho_Nome_advogado", "ER_NI_Nome_Obrigatorio"}},
        {3,
         TTipoRegistro::BRPDE,
         9,
         "Relação_fonte_pagadora_pessoa_jurídica_e_beneficiário_pessoa_jurídica",
         true,
         {"RN_Fonte_Pagadora_valida", "RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida",
          "RN_Declarante_PJ_Beneficiario_PJ_Valida"}},
        {1,
         TTipoRegistro::BRPDE,
         7,
         "Relação_fonte_pagadora_pessoa_jurídica_e_beneficiário_pessoa_jurídica",
         true,
         {"RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida"}},
        {1, TTipoRegistro::BRPDE, 15, "Telefone", true, {}},
        {3,
         TTipoRegistro::BRPDE,
         6,
         "Indicador de que o país não exige Número de Identificação Fiscal – NIF.",
         true,
         {}},
        {3, TTipoRegistro::QTMESES, 13, "Dezembro", false, {}},
        {3, TTipoRegistro::RTRT, 14, "Décimo Terceiro", false, {}},
        {3,
         TTipoRegistro::DTPSE,
         3,
         "Data de nascimento",
         false,
         {"ER_Data_Nascimento_Valida", "ER_Data_Nascimento_Valida_Intervalo"}},
    };
    for (const Caso& c : casos) {
        auto f = campo(c.versao, c.tipo, c.posicao);
        ASSERT_TRUE(f) << c.nome;
        EXPECT_EQ(f->Nome(), QString::fromUtf8(c.nome));
        EXPECT_EQ(f->SomenteAviso(), c.somenteAviso) << c.nome;
        // List equality also compares order, so the structural checks must come first and the
        // field's own rules must follow in the order written in the case.
        EXPECT_EQ(f->Validadores(), TTabelaCampos::ChecagensEstruturais() + c.regras) << c.nome;
    }
}

TEST(Campo, VersionOneAmountsTakeFifteenDigits) {
    struct Caso {
        TTipoRegistro tipo;
        int posicao;
        int v3;
        // Zero means that version 1 has no field at this position, not that its length is zero.
        int v1;
    };
    const Caso casos[] = {
        {TTipoRegistro::RIL96, 2, 13, 15}, {TTipoRegistro::RIPTS, 2, 13, 15},
        {TTipoRegistro::RIO, 2, 13, 15},   {TTipoRegistro::TPSE, 4, 13, 15},
        {TTipoRegistro::DTPSE, 6, 13, 15}, {TTipoRegistro::VRPDE, 5, 13, 15},
        {TTipoRegistro::VRPDE, 6, 13, 15}, {TTipoRegistro::ESIR, 8, 13, 15},
        {TTipoRegistro::QTMESES, 2, 4, 0},
    };
    for (const Caso& c : casos) {
        auto f3 = campo(3, c.tipo, c.posicao);
        ASSERT_TRUE(f3);
        EXPECT_EQ(f3->TamanhoMaximo(), c.v3);
        auto f1 = campo(1, c.tipo, c.posicao);
        if (c.v1 == 0) {
            // QTMESES field 2 is the case that comes here: version 3 gives it a length of 4, while
            // version 1 must yield null.
            EXPECT_FALSE(f1);
        } else {
            ASSERT_TRUE(f1);
            EXPECT_EQ(f1->TamanhoMaximo(), c.v1);
            // Equal names show that both lengths belong to the same field, and not to two fields
            // that happen to share a position.
            EXPECT_EQ(f1->Nome(), f3->Nome());
        }
    }
}

TEST(Campo, NamesAreCp1252Text) {
    for (int versao = 1; versao <= 3; ++versao) {
        // Record types are walked by number, so a new type is covered once the count includes it.
        // A type that yields no fields in a version simply adds no checks; a new layout version
        // needs the outer limit raised.
        for (int t = 0; t < kQtdTiposRegistro; ++t) {
            for (const auto& f : TCampoFactory::CriaCampos(versao, static_cast<TTipoRegistro>(t))) {
                EXPECT_FALSE(f->Nome().isEmpty());
                // Qt puts this character where it decodes malformed bytes, so finding it in a name
                // means the text was read with the wrong encoding.
                EXPECT_FALSE(f->Nome().contains(QChar::ReplacementCharacter)) << f->Nome().toStdString();
                EXPECT_TRUE(cp1252::canEncode(f->Nome())) << f->Nome().toStdString();
            }
        }
    }
}
