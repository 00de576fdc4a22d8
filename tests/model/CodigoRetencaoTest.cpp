/*
 * Checks how one row of text columns becomes the flags of a withholding code, and how those flags
 * are then copied, cleared and compared. Two helpers turn a code into a short text, one covering
 * fields and flags together and one with a letter per raised flag, so a whole object is compared
 * in a single assertion. The decoding tests feed rows through CarregaLinha, whose result also
 * depends on the declarant's nature and the deduction mode. The last test sets flags directly and
 * asks which codes may take over the fields of another.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "model/TCodigoRetencao.h"

using namespace zorv;

namespace {

// Every field as one text, so a copy or a clear is checked field by field.
QString assinatura(const TCodigoRetencao& c) {
    // A field missing from this list is invisible to the copy and clear test, so a new member of
    // the class has to be added here or to the flags below.
    QStringList partes{c.GetCodigo(), c.Ano,           c.GetPfPjAmbos(),
                       c.GetResumo(), c.GetRegime(),   c.GetComprovante(),
                       c.GetAnexo(),  c.NatDeclarante, QString::number(c.TipoDepositoJudicial)};
    const bool flags[] = {c.GetPermiteDeducao(),
                          c.GetDeducaoPrevidenciaOficial(),
                          c.GetDeducaoPrevidenciaPrivada(),
                          c.GetDeducaoDependentes(),
                          c.GetDeducaoPensaoAlimenticia(),
                          c.GetIsentoParcela65Anos(),
                          c.GetIsentoDiariaAjudaCusto(),
                          c.GetIsentoBolsaMedicoResidente(),
                          c.GetIsentoIndenizacaoRescisao(),
                          c.GetIsentoAbonoPecuniario(),
                          c.GetIsentoVoluntarioCopa(),
                          c.GetIsentoOutros(),
                          c.GetIsentoMolestiaGrave(),
                          c.GetIsentoLucrosTitularSocio(),
                          c.GetIn4(),
                          c.SubJudice,
                          c.PossuiIsentos,
                          c.GetDecimoTerceiro()};
    QString bits;
    for (const bool f : flags)
        bits += f ? u'1' : u'0';
    partes << bits;
    return partes.join(u'|');
}

TCodigoRetencao::Linha linhaCompleta() {
    TCodigoRetencao::Linha l;
    l.Ano = QStringLiteral("2012");
    l.Anexo = QStringLiteral("0");
    l.CodRetencao = QStringLiteral("5928");
    l.PfPjAmbos = QStringLiteral("A");
    l.Resumo = QStringLiteral("Rendimentos decorrentes de decisão da Justiça Federal");
    l.Regime = QStringLiteral("C");
    l.Comprovante = QStringLiteral("1");
    l.Deducao = QStringLiteral("1;2;3;4");
    l.In4 = QStringLiteral("T");
    l.SubJudice = QStringLiteral("T");
    l.RendimentosIsentos = QStringLiteral("1;2;3;4;5;6;7;A;B");
    l.NatDeclarante = QStringLiteral("0;1;2;3;4;8;9");
    l.DecimoTerceiro = QStringLiteral("T");
    return l;
}

// Flag letters: O P D A official/private pension, dependants, alimony; T plain
// deduction; 6 over-65; R medical-resident; V daily; I indemnity; C cash;
// W world cup; X other; M illness; L profits; E exempt lines.
QString letras(const TCodigoRetencao& c) {
    QString s;
    // The order of this table fixes the order of the letters, whatever the order in the column.
    // Expected strings must follow it: "1;6;A" reads "6RME", with R before M.
    const std::pair<bool, char16_t> mapa[] = {
        {c.GetDeducaoPrevidenciaOficial(), u'O'},
        {c.GetDeducaoPrevidenciaPrivada(), u'P'},
        {c.GetDeducaoDependentes(), u'D'},
        {c.GetDeducaoPensaoAlimenticia(), u'A'},
        {c.GetPermiteDeducao(), u'T'},
        {c.GetIsentoParcela65Anos(), u'6'},
        {c.GetIsentoBolsaMedicoResidente(), u'R'},
        {c.GetIsentoDiariaAjudaCusto(), u'V'},
        {c.GetIsentoIndenizacaoRescisao(), u'I'},
        {c.GetIsentoAbonoPecuniario(), u'C'},
        {c.GetIsentoVoluntarioCopa(), u'W'},
        {c.GetIsentoOutros(), u'X'},
        {c.GetIsentoMolestiaGrave(), u'M'},
        {c.GetIsentoLucrosTitularSocio(), u'L'},
        {c.PossuiIsentos, u'E'},
    };
    for (const auto& [ligado, letra] : mapa) {
        if (ligado)
            s += QChar(letra);
    }
    return s;
}

} // namespace

TEST(CodigoRetencao, RuleColumnsDecodeIntoFlagsByNatureAndDeductionMode) {
    // The deduction mode picks which marks count: specialised reads the numbers and ignores T, so
    // "T;1" gives O, while plain reads T and ignores "1;2". Nature can drop an exempt mark, as A
    // does under 3 but not under 0, 2 or 8. E needs a surviving mark other than 6: "6" alone gives
    // M, and a lone A under 3 gives nothing.
    struct Caso {
        const char* deducao;
        const char* isentos;
        quint8 natureza;
        bool especializada;
        const char* esperado;
    } casos[] = {
        {"1;2;3;4", "1;6;A", 0, true, "OPDA6RME"},
        {"1;2;3;4", "1;6;A", 3, true, "OPDA6ME"},
        {"", "1;5;6", 9, true, "6XME"},
        {"", "A", 3, true, ""},
        {"", "A", 8, true, "RE"},
        {"0", "", 0, true, ""},
        {"T", "", 0, false, "T"},
        {"T;1", "", 0, true, "O"},
        {"1;2", "", 0, false, ""},
        {"", "6", 0, true, "M"},
        {"", "7", 9, true, ""},
        {"", "8", 4, true, "LE"},
        {"", "7", 1, true, ""},
        {"", "B", 0, true, "WE"},
        {"", "B", 3, true, ""},
        {"", "A", 2, true, "RE"},
        {"", "2;3;4", 9, true, "VICE"},
    };
    for (const Caso& caso : casos) {
        TCodigoRetencao::Linha linha;
        linha.Deducao = QString::fromLatin1(caso.deducao);
        linha.RendimentosIsentos = QString::fromLatin1(caso.isentos);
        TCodigoRetencao codigo;
        codigo.SetPermiteDeducao(true); // a previous load must not leak into this one
        codigo.SetIsentoOutros(true);
        codigo.CarregaLinha(linha, caso.especializada, caso.natureza);
        EXPECT_EQ(letras(codigo), QString::fromLatin1(caso.esperado))
            << caso.deducao << " / " << caso.isentos << " nature " << int(caso.natureza);
    }
}

TEST(CodigoRetencao, TextColumnsBooleansAndJudicialDepositKind) {
    // The deposit kind needs both the code and the year to match. Code 5928 gives 1 in 2012 but 0
    // in 2004 or with an empty year, and 0561 gives 0 although 2012 is late enough for 5928.
    struct Caso {
        const char* ano;
        const char* codigo;
        qint16 deposito;
    } depositos[] = {
        {"2004", "5928", 0}, {"2012", "5928", 1}, {"2005", "5936", 2},
        {"2013", "1895", 3}, {"2012", "0561", 0}, {"", "5928", 0},
    };
    for (const Caso& caso : depositos) {
        TCodigoRetencao::Linha linha;
        linha.Ano = QString::fromLatin1(caso.ano);
        linha.CodRetencao = QString::fromLatin1(caso.codigo);
        TCodigoRetencao codigo;
        codigo.CarregaLinha(linha, true, 0);
        EXPECT_EQ(codigo.TipoDepositoJudicial, caso.deposito) << caso.ano << " " << caso.codigo;
    }

    TCodigoRetencao codigo;
    codigo.CarregaLinha(linhaCompleta(), true, 0);
    EXPECT_EQ(codigo.Ano, "2012");
    EXPECT_EQ(codigo.GetCodigo(), "5928");
    EXPECT_EQ(codigo.GetPfPjAmbos(), "A");
    EXPECT_EQ(codigo.GetRegime(), "C");
    EXPECT_EQ(codigo.GetComprovante(), "1");
    EXPECT_EQ(codigo.GetAnexo(), "0");
    EXPECT_EQ(codigo.NatDeclarante, "0;1;2;3;4;8;9");
    EXPECT_TRUE(codigo.GetIn4());
    EXPECT_TRUE(codigo.SubJudice);
    EXPECT_TRUE(codigo.GetDecimoTerceiro());

    // Case does not matter and whole words are accepted, but the text is not trimmed: " T" with
    // its leading space is false.
    const std::pair<const char*, bool> booleanos[] = {{"T", true},  {"t", true}, {"Y", true},  {"yes", true},
                                                      {"F", false}, {"", false}, {"N", false}, {" T", false}};
    for (const auto& [texto, esperado] : booleanos)
        EXPECT_EQ(TCodigoRetencao::TextoVerdadeiro(QString::fromLatin1(texto)), esperado) << texto;

    // Only an exact "T" allows the thirteenth salary.
    TCodigoRetencao::Linha linha = linhaCompleta();
    linha.DecimoTerceiro = QStringLiteral("t");
    codigo.CarregaLinha(linha, true, 0);
    EXPECT_FALSE(codigo.GetDecimoTerceiro());
}

TEST(CodigoRetencao, CopyCarriesEveryFieldAndClearKeepsAnnexAndDepositKind) {
    TCodigoRetencao origem;
    origem.CarregaLinha(linhaCompleta(), true, 0);
    // Set by hand because a row loaded in specialised mode leaves this flag down, and a copy that
    // forgot it would then go unnoticed.
    origem.SetPermiteDeducao(true);
    TCodigoRetencao destino;
    origem.CopiaPara(destino);
    EXPECT_EQ(assinatura(destino), assinatura(origem));

    // The annex is changed from the loaded "0" to "2" so that the value seen after Limpa is
    // clearly the one that was there before it, not a default or a reloaded one.
    destino.SetAnexo(QStringLiteral("2"));
    destino.Limpa();
    // The expected result is a new object given just the two fields that survive. Comparing full
    // signatures proves both halves at once: these two are kept and the other listed fields are
    // back to their initial state.
    TCodigoRetencao vazio;
    vazio.SetAnexo(QStringLiteral("2"));
    vazio.TipoDepositoJudicial = TCodigoRetencao::JusticaFederal;
    EXPECT_EQ(assinatura(destino), assinatura(vazio));
    EXPECT_EQ(destino.GetAnexo(), "2");
    EXPECT_EQ(destino.TipoDepositoJudicial, 1);
}

TEST(CodigoRetencao, AcceptsFieldsOnlyWhenEverySeriesOfTheOtherCodeIsAllowedHere) {
    using Setter = void (TCodigoRetencao::*)(bool);
    // A flag that restricts the exchange but is missing from this list would go untested. The
    // setters are held as member pointers so the same three checks can run for each.
    const Setter restritivos[] = {
        &TCodigoRetencao::SetDeducaoPrevidenciaOficial,  &TCodigoRetencao::SetDeducaoPrevidenciaPrivada,
        &TCodigoRetencao::SetDeducaoPensaoAlimenticia,   &TCodigoRetencao::SetDeducaoDependentes,
        &TCodigoRetencao::SetIsentoBolsaMedicoResidente, &TCodigoRetencao::SetIsentoParcela65Anos,
        &TCodigoRetencao::SetIsentoDiariaAjudaCusto,     &TCodigoRetencao::SetIsentoIndenizacaoRescisao,
        &TCodigoRetencao::SetIsentoAbonoPecuniario,      &TCodigoRetencao::SetIsentoOutros,
        &TCodigoRetencao::SetIsentoMolestiaGrave,        &TCodigoRetencao::SetIsentoVoluntarioCopa,
    };
    TCodigoRetencao tudo;
    for (const Setter s : restritivos)
        (tudo.*s)(true);
    const TCodigoRetencao nada;
    int indice = 0;
    for (const Setter s : restritivos) {
        TCodigoRetencao outro;
        (outro.*s)(true);
        EXPECT_FALSE(nada.AceitaCamposDe(outro)) << "flag " << indice;
        EXPECT_TRUE(tudo.AceitaCamposDe(outro)) << "flag " << indice;
        // Every other flag set here is not enough.
        TCodigoRetencao quaseTudo;
        // Raises the whole list except the flag under test. A check that merely counted flags, or
        // accepted any overlap, would pass the two assertions above and fail this one.
        for (const Setter t : restritivos)
            (quaseTudo.*t)(t != s);
        EXPECT_FALSE(quaseTudo.AceitaCamposDe(outro)) << "flag " << indice;
        ++indice;
    }

    TCodigoRetencao semSeries;
    // Neither flag stands for a series that has to be allowed here, so even a code with nothing
    // raised accepts them.
    semSeries.SetPermiteDeducao(true);
    semSeries.SetIsentoLucrosTitularSocio(true);
    EXPECT_TRUE(nada.AceitaCamposDe(semSeries));
    EXPECT_TRUE(nada.AceitaCamposDe(nada));
}
