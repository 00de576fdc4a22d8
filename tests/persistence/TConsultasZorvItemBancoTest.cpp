/*
 * Checks the search for a withholding code and the check of a fund's root against a stored
 * declaration. Setup stores the declaration and adds one fund row to its database by SQL; the
 * tests then query through the declaration, or through a fund object that shares its key with that
 * row.
 */
#include "persistence/TConsultasZorvItemBanco.h"

#include "CatalogoDeTeste.h"

#include <gtest/gtest.h>

#include "model/TAnexoFC.h"
#include "model/TCodigoRetencao.h"
#include "persistence/TColecaoZorv.h"

using namespace zorv;
using namespace zorv::test;

namespace {

class ConsultasItemBanco : public CatalogoFixture {
protected:
    void SetUp() override {
        CatalogoFixture::SetUp();
        TZorv& z = declaracao(kCnpj);
        z.SetCodigoNaturezaRegistrandoErro(0);
        {
            TColecaoZorv zorvs;
            zorvs.Inclui(z);
        }
        // Points at the fixture's own object, not at the local collection, which is already
        // destroyed here.
        m_zorv = &z;
        // The number has twelve digits, root 77888999 and branch 0001, with no check digits.
        executa(caminho(QStringLiteral("ZORV2013") + kCnpj + QStringLiteral("2012.FDB")),
                QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) "
                               "VALUES (3, '2', '778889990001', 'FUNDO A', 0);"));
    }
    void TearDown() override {
        // The declaration's collections go before the factory that made them.
        m_zorv->LiberaColecoes();
        CatalogoFixture::TearDown();
    }
    TZorv* m_zorv = nullptr;
    TConsultasZorvItemBanco m_consultas;
};

// `anoLido` and `pfPj` are read only when `achado` is true, so the misses leave them empty.
struct CasoCodigo {
    const char* nome;
    bool doFundo;
    const char* ano;
    const char* anexo;
    const char* codigo;
    bool achado;
    const char* anoLido;
    const char* pfPj;
};
// GoogleTest finds this by argument type, so it must stay in the namespace of `CasoCodigo`;
// failures then show the case name instead of raw bytes.
void PrintTo(const CasoCodigo& caso, std::ostream* os) {
    *os << caso.nome;
}

class BuscaCodigoBanco : public ConsultasItemBanco, public ::testing::WithParamInterface<CasoCodigo> {};

TEST_P(BuscaCodigoBanco, PeloAnoAnexoENumeroDoProprioCodigo) {
    const CasoCodigo& caso = GetParam();
    TAnexoFC fundo(m_zorv);
    // Must equal the FONTE_DK inserted by `SetUp`.
    fundo.SetFonteDk(QStringLiteral("3"));
    // The cast gives both branches one base type, so the reference binds to the fund or the
    // declaration itself.
    TZorvAnexo& anexo = caso.doFundo ? static_cast<TZorvAnexo&>(fundo) : *m_zorv;
    TCodigoRetencao codigo;
    codigo.Ano = QString::fromLatin1(caso.ano);
    codigo.SetAnexo(QString::fromLatin1(caso.anexo));
    codigo.SetCodigo(QString::fromLatin1(caso.codigo));
    // The search key and the result share `codigo`: a hit fills in the object that carried the
    // year, annex and number.
    EXPECT_EQ(m_consultas.BuscaCodigo(anexo, codigo), caso.achado);
    if (caso.achado) {
        EXPECT_EQ(codigo.Ano, QString::fromLatin1(caso.anoLido));
        EXPECT_EQ(codigo.GetPfPjAmbos(), QString::fromLatin1(caso.pfPj));
        EXPECT_FALSE(codigo.GetResumo().isEmpty());
    }
    fundo.LiberaItens();
    EXPECT_TRUE(m_fins.isEmpty());
}

// In `aspas` the quote is part of the code sought, so the search must end as a plain miss, not an
// SQL error.
INSTANTIATE_TEST_SUITE_P(
    Casos, BuscaCodigoBanco,
    ::testing::Values(CasoCodigo{"daDeclaracao", false, "2012", "0", "0561", true, "2012", "F"},
                      CasoCodigo{"doFundo", true, "2012", "1", "3426", true, "2012", "J"},
                      CasoCodigo{"inexistente", false, "2012", "0", "0001", false, "", ""},
                      CasoCodigo{"aspas", true, "2012", "1", "' OR", false, "", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ConsultasItemBanco, RaizDeFundoPelaColecaoDeAnexos) {
    // Branch 0002 differs from the stored 0001, yet root 77888999 matches and yields the fund's
    // name; root 12121212 has no fund and yields `SemErro()`.
    EXPECT_EQ(m_consultas.VerificaRaizFundo(*m_zorv, QStringLiteral("77888999000262")), "FUNDO A");
    EXPECT_EQ(m_consultas.VerificaRaizFundo(*m_zorv, QStringLiteral("12121212000106")),
              TConsultasZorvItem::SemErro());
    EXPECT_TRUE(m_fins.isEmpty());
}

} // namespace
