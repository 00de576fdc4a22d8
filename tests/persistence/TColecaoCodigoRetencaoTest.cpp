/*
 * Looks up withholding codes in the CODRET table of the catalogue and checks both the row chosen
 * and how its columns are decoded. The fixture adds its own rows, a test builds a key of year,
 * annex and code, and BuscaCodigo fills that same object from the row found. The search tries the
 * exact key, then the code in another annex of the year, then the code in another year, and
 * GetOrigem tells which one answered. The declaration's nature takes part in the decoding and in
 * the list filters, so it is set before a collection is built.
 */
#include "persistence/TColecaoCodigoRetencao.h"

#include "CatalogoDeTeste.h"

#include <gtest/gtest.h>

#include "model/TCodigoRetencao.h"
#include "model/TNatureza.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TUnidadeTrabalho.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// Rows of years and codes the shipped table does not use.
const char* const kLinhas = R"(
INSERT INTO CODRET VALUES ('2011', '0', '9901', 'F', 'Teste um', 'C', '1;2;3;4', 'T', 'X', 'y', '1;5;6', 'J', '0;1;2;3;4;8;9', 'T');
INSERT INTO CODRET VALUES ('2011', '0', '9902', 'J', 'Teste dois', 'E', '0', NULL, NULL, 'F', 'A', 'J', '0;1;2;3;4;8', 'F');
INSERT INTO CODRET VALUES ('2011', '0', '9903', 'A', 'Teste tres', 'C', 'T', 'F', NULL, 'T', '7;B', 'J', '0;1;2;3;4;8;9', NULL);
INSERT INTO CODRET VALUES ('2011', '1', '9904', 'F', 'So em fundos', 'F', '0', 'F', NULL, 'F', NULL, 'J', '0;3;4;8', 'F');
INSERT INTO CODRET VALUES ('2012', '0', '9905', 'F', 'So em 2012', 'C', '0', 'F', NULL, 'F', NULL, 'J', '0;8', 'F');
INSERT INTO CODRET VALUES ('2004', '2', '5928', 'A', 'Justica federal antiga', 'C', '0', 'F', NULL, 'T', NULL, 'J', '0;8', 'F');
)";

// Position carries the meaning: flagsDe, the output operator and the expected values of the cases
// follow this same order. With bools alone, two swapped entries would still compile and compare
// the wrong indicators.
struct Flags {
    bool oficial, privada, dependentes, pensao, simples;
    bool p65, diaria, rescisao, abono, outros, molestia, lucros, bolsa, copa, possui;
    bool in4, subJudice, decimo;
    bool operator==(const Flags&) const = default;
};

// The simples entry comes from GetPermiteDeducao, while possui and subJudice are plain fields of
// the code.
Flags flagsDe(const TCodigoRetencao& c) {
    return {c.GetDeducaoPrevidenciaOficial(),
            c.GetDeducaoPrevidenciaPrivada(),
            c.GetDeducaoDependentes(),
            c.GetDeducaoPensaoAlimenticia(),
            c.GetPermiteDeducao(),
            c.GetIsentoParcela65Anos(),
            c.GetIsentoDiariaAjudaCusto(),
            c.GetIsentoIndenizacaoRescisao(),
            c.GetIsentoAbonoPecuniario(),
            c.GetIsentoOutros(),
            c.GetIsentoMolestiaGrave(),
            c.GetIsentoLucrosTitularSocio(),
            c.GetIsentoBolsaMedicoResidente(),
            c.GetIsentoVoluntarioCopa(),
            c.PossuiIsentos,
            c.GetIn4(),
            c.SubJudice,
            c.GetDecimoTerceiro()};
}

// Prints the flags as 18 digits in declaration order, so a failed comparison can be read by
// position; the first case below reads 111101000110001111.
std::ostream& operator<<(std::ostream& os, const Flags& f) {
    const bool v[] = {f.oficial, f.privada,  f.dependentes, f.pensao, f.simples,   f.p65,
                      f.diaria,  f.rescisao, f.abono,       f.outros, f.molestia,  f.lucros,
                      f.bolsa,   f.copa,     f.possui,      f.in4,    f.subJudice, f.decimo};
    for (bool b : v)
        os << (b ? '1' : '0');
    return os;
}

class CodigosRetencao : public CatalogoFixture {
protected:
    void SetUp() override {
        CatalogoFixture::SetUp();
        executa(catalogo(), QString::fromUtf8(kLinhas));
    }
    // Uses year 2011, that of most added rows. The nature is looked up in the declaration's own
    // table of natures by its code.
    TZorv& comNatureza(quint8 natureza) {
        TZorv& z = declaracao(kCnpj, QStringLiteral("2011"));
        z.SetNatureza(z.GetNaturezas().BuscaPorCodigo(natureza));
        return z;
    }
    // Builds a key with year, annex and code and nothing else, so other values seen after a search
    // were brought by the row.
    static TCodigoRetencao codigo(const QString& ano, const QString& anexo, const QString& cod) {
        TCodigoRetencao c;
        c.Ano = ano;
        c.SetAnexo(anexo);
        c.SetCodigo(cod);
        return c;
    }
};

struct CasoDecodificacao {
    const char* nome;
    const char* codigo;
    quint8 natureza;
    Flags esperado;
};
void PrintTo(const CasoDecodificacao& caso, std::ostream* os) {
    *os << caso.nome;
}

class Decodificacao : public CodigosRetencao, public ::testing::WithParamInterface<CasoDecodificacao> {};

// In 9901 the deductions 1;2;3;4 raise the first four flags and the exemptions 1;5;6 raise p65,
// outros and molestia; a lower-case y counts as true. Some exemptions also depend on the
// declaration's nature: A in 9902 gives bolsa under nature 8 but not under 3, and 7;B in 9903
// gives lucros and copa under 0 but not under 9. The possui flag follows what is left after that,
// so it is 0 when the nature rules out the only exemptions listed.
TEST_P(Decodificacao, CadaColunaViraSeuIndicador) {
    const CasoDecodificacao& caso = GetParam();
    TColecaoCodigoRetencao codigos(comNatureza(caso.natureza));
    TCodigoRetencao c = codigo("2011", "0", QString::fromLatin1(caso.codigo));
    ASSERT_TRUE(codigos.BuscaCodigo(c));
    // Principal means the exact key matched; a fallback search would test another row than the
    // case intends.
    EXPECT_EQ(codigos.GetOrigem(), TColecaoCodigoRetencao::Principal);
    EXPECT_EQ(flagsDe(c), caso.esperado);
}

// oficial privada dependentes pensao simples | 65 diaria rescisao abono outros molestia lucros bolsa copa
// possui | in4 subjudice decimo
INSTANTIATE_TEST_SUITE_P(
    Casos, Decodificacao,
    ::testing::Values(CasoDecodificacao{"deducoes_e_isentos_1_5_6_pessoa_fisica",
                                        "9901",
                                        9,
                                        {1, 1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1}},
                      CasoDecodificacao{"deducao_0_e_bolsa_fora_da_natureza_3",
                                        "9902",
                                        3,
                                        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                      CasoDecodificacao{"bolsa_na_natureza_8",
                                        "9902",
                                        8,
                                        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
                      CasoDecodificacao{"lucros_e_copa_fora_da_natureza_9",
                                        "9903",
                                        9,
                                        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
                      CasoDecodificacao{"lucros_e_copa_na_natureza_0",
                                        "9903",
                                        0,
                                        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CodigosRetencao, TextosDaLinhaSaoCopiados) {
    TColecaoCodigoRetencao codigos(comNatureza(8));
    TCodigoRetencao c = codigo("2011", "0", "9901");
    ASSERT_TRUE(codigos.BuscaCodigo(c));
    EXPECT_EQ(c.Ano, "2011");
    EXPECT_EQ(c.GetPfPjAmbos(), "F");
    EXPECT_EQ(c.GetResumo(), "Teste um");
    EXPECT_EQ(c.GetRegime(), "C");
    EXPECT_EQ(c.GetComprovante(), "X");
    // The list of natures is copied whole and not reduced to the declaration's own nature.
    EXPECT_EQ(c.NatDeclarante, "0;1;2;3;4;8;9");
}

TEST_F(CodigosRetencao, BuscaRepetidaNaoConsultaOBanco) {
    TColecaoCodigoRetencao codigos(comNatureza(9));
    TCodigoRetencao primeira = codigo("2011", "0", "9901");
    ASSERT_TRUE(codigos.BuscaCodigo(primeira));
    // With the catalogue refused, only the cache can answer.
    TServicoBancos::EmUso().SetFalhaCatalogo(true);
    // A fresh object is used, so its summary and flags can only have come from the cache.
    TCodigoRetencao repetida = codigo("2011", "0", "9901");
    EXPECT_TRUE(codigos.BuscaCodigo(repetida));
    EXPECT_EQ(repetida.GetResumo(), "Teste um");
    EXPECT_EQ(flagsDe(repetida), flagsDe(primeira));
    TCodigoRetencao outra = codigo("2011", "0", "9902");
    EXPECT_FALSE(codigos.BuscaCodigo(outra));
    // The code is the cached one and only the annex differs, so a match on the code alone would
    // wrongly answer here.
    TCodigoRetencao outroAnexo = codigo("2011", "1", "9901");
    EXPECT_FALSE(codigos.BuscaCodigo(outroAnexo));
}

TEST_F(CodigosRetencao, CacheVazioNaoRespondePorUmCodigoVazio) {
    TColecaoCodigoRetencao codigos(comNatureza(8));
    // The key has no year, annex or code, just like a cache that was never filled; equality of
    // blanks must not count as a find.
    TCodigoRetencao vazio;
    EXPECT_FALSE(codigos.BuscaCodigo(vazio));
}

TEST_F(CodigosRetencao, CodigoSoEmOutroAnexoDoAnoVemDaConsultaPorCodigo) {
    TColecaoCodigoRetencao codigos(comNatureza(8));
    TCodigoRetencao c = codigo("2011", "0", "9904");
    ASSERT_TRUE(codigos.BuscaCodigo(c));
    EXPECT_EQ(codigos.GetOrigem(), TColecaoCodigoRetencao::PorCodigo);
    // The annex asked for was 0. The object takes the annex of the row found, so after a fallback
    // the key no longer holds what the caller asked.
    EXPECT_EQ(c.GetAnexo(), "1");
    EXPECT_EQ(c.Ano, "2011");
}

TEST_F(CodigosRetencao, CodigoSoEmOutroAnoVemDaConsultaDeQualquerAno) {
    TColecaoCodigoRetencao codigos(comNatureza(8));
    TCodigoRetencao c = codigo("2011", "0", "9905");
    ASSERT_TRUE(codigos.BuscaCodigo(c));
    EXPECT_EQ(codigos.GetOrigem(), TColecaoCodigoRetencao::QualquerAno);
    // The year is overwritten in the same way, 2011 becoming 2012. Code 9999 is in no added row
    // and fails in all three searches.
    EXPECT_EQ(c.Ano, "2012");
    EXPECT_EQ(c.GetResumo(), "So em 2012");
    TCodigoRetencao inexistente = codigo("2011", "0", "9999");
    EXPECT_FALSE(codigos.BuscaCodigo(inexistente));
}

TEST_F(CodigosRetencao, TipoDeDepositoSegueOAnoEOCodigo) {
    TZorv& z = declaracao(kCnpj, QStringLiteral("2004"));
    TColecaoCodigoRetencao codigos(z);
    // Both keys have annex 2 and code 5928 and differ only in the year, so the kind of judicial
    // deposit cannot be derived from the code alone.
    TCodigoRetencao antigo = codigo("2004", "2", "5928");
    ASSERT_TRUE(codigos.BuscaCodigo(antigo));
    EXPECT_EQ(antigo.TipoDepositoJudicial, TCodigoRetencao::SemDeposito);
    TCodigoRetencao atual = codigo("2013", "2", "5928");
    ASSERT_TRUE(codigos.BuscaCodigo(atual));
    EXPECT_EQ(atual.TipoDepositoJudicial, TCodigoRetencao::JusticaFederal);
}

TEST_F(CodigosRetencao, ColecaoDeAnexoFiltraPeloAnexo) {
    TZorv& z = comNatureza(8);
    // The cast selects the constructor for an annex. Code 9904 is stored in annex 1, and asking
    // for that annex makes it an exact match instead of the fallback seen with annex 0.
    TColecaoCodigoRetencao codigos(static_cast<TZorvAnexo&>(z), 8);
    TCodigoRetencao c = codigo("2011", "1", "9904");
    ASSERT_TRUE(codigos.BuscaCodigo(c));
    EXPECT_EQ(codigos.GetOrigem(), TColecaoCodigoRetencao::Principal);
}

TEST_F(CodigosRetencao, FiltrosDasListasDeCodigos) {
    TZorv& z = comNatureza(9);
    TColecaoCodigoRetencao codigos(z); // connects the catalogue
    const auto unidade = TServicoBancos::EmUso().UnidadeCatalogo(fb::TransactionOptions{});
    fb::Query q;
    // The query runs inside this unit of work, so it is bound before a filter uses it.
    unidade->Vincula(q);
    // Reads the query to its end and leaves it there, so a filter call must come before each use
    // to open a new result.
    auto lidos = [&q] {
        QStringList out;
        while (!q.eof()) {
            out.append(q.field(QStringLiteral("COD_RETENCAO")).asTrimmed());
            q.next();
        }
        return out;
    };
    TColecaoCodigoRetencao::FiltraCodigos(z, q, QStringLiteral("0"), 0);
    // 9902 is missing because its natures do not include 9, 9904 because it belongs to annex 1 and
    // 9905 because its year is 2012.
    EXPECT_EQ(lidos(), (QStringList{"9901", "9903"}));
    TColecaoCodigoRetencao::FiltraCodigosPorTipo(z, q, QStringLiteral("0"), 0, QStringLiteral("J"));
    // Type J also accepts rows marked A, which is how 9903 stays; 9901 is marked F, and 9902 is J
    // but fails on the nature.
    EXPECT_EQ(lidos(), QStringList{"9903"});
    TColecaoCodigoRetencao::FiltraCodigosFaixa(z, q, QStringLiteral("0"), 0, QStringLiteral("9902"),
                                               QStringLiteral("9909"));
    // 9902 lies on the lower limit and 9904 and 9905 inside the range, yet the filters on nature,
    // annex and year still remove them.
    EXPECT_EQ(lidos(), QStringList{"9903"});
    // The process annex kind always reads annex "2".
    TColecaoCodigoRetencao::FiltraCodigos(z, q, QStringLiteral("0"), 1);
    // The annex 0 passed in is ignored, and no added row of 2011 is in annex 2.
    EXPECT_EQ(lidos(), QStringList{});
    // True keeps only codes open to the declaration's nature. False drops that filter, and as the
    // annex does not count here, 9904 of annex 1 appears too.
    TColecaoCodigoRetencao::ListaCodigosDistintos(z, q, true);
    EXPECT_EQ(lidos(), (QStringList{"9901", "9903"}));
    TColecaoCodigoRetencao::ListaCodigosDistintos(z, q, false);
    EXPECT_EQ(lidos(), (QStringList{"9901", "9902", "9903", "9904"}));
}

} // namespace
