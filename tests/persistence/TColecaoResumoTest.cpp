/*
 * Checks how an annex's totals move between a TResumo in memory and its row in the RESUMOS table.
 * The tests store a declaration with TColecaoZorv::Inclui, which leaves one RESUMOS row under key
 * '1', and then write or load totals through the declaration's own GetResumos(). Results are read
 * back either as column text with plain SQL, or by locating the declaration again, which also
 * fills the grand total.
 */
#include "persistence/TColecaoResumo.h"

#include "CatalogoDeTeste.h"

#include <gtest/gtest.h>

#include "model/TResumo.h"
#include "persistence/TColecaoZorv.h"

using namespace zorv;
using namespace zorv::test;

namespace {

class ColecaoResumo : public CatalogoFixture {
protected:
    QString arquivo() const {
        return caminho(QStringLiteral("ZORV2013") + kCnpj + QStringLiteral("2012.FDB"));
    }
    // Returns the column as text, so a test sees the decimals as stored. Both arguments are pasted
    // into the SQL, so they must be a plain column name and key.
    QString coluna(const QString& nome, const QString& fonte = QStringLiteral("1")) {
        return valor(arquivo(),
                     QStringLiteral("SELECT %1 FROM RESUMOS WHERE E_FONTE_DK = '%2'").arg(nome, fonte))
            .toString();
    }
    // A stored declaration, opened again from the catalogue.
    TZorv& reaberta() {
        TColecaoZorv zorvs;
        TZorv& z = declaracao(kCnpj);
        // EXPECT rather than ASSERT, because ASSERT_TRUE needs a function returning void; after a
        // failed lookup the caller still gets z.
        EXPECT_TRUE(zorvs.Localiza(z));
        return z;
    }
};

TEST_F(ColecaoResumo, ValoresVoltamExatosENegativoViraZero) {
    TZorv& z = declaracao(kCnpj);
    {
        TColecaoZorv zorvs;
        zorvs.Inclui(z);
    }
    TResumo& r = *z.GetResumo();
    r.Rendimento.SetValor(12345678);  // 1234,5678
    // Amounts are integers scaled by 10000, so -50000 is -5.00. The column already reads 0.0000
    // below, so the negative is dropped on storing, not on loading.
    r.ImpostoRetido.SetValor(-50000); // -5,00
    r.DepositoJudicial.SetValor(1);   // 0,0001
    r.Beneficiarios.SetValor(3 * TMonetario::Escala);
    r.ValorOk = 0;
    z.GetResumos()->GravaResumo(r);
    EXPECT_EQ(coluna("TOT_REND"), "1234.5678");
    EXPECT_EQ(coluna("TOT_IRRF"), "0.0000");
    EXPECT_EQ(coluna("TOT_BENEF"), "3.0000");
    EXPECT_EQ(coluna("OK"), "0");

    TZorv& lida = reaberta();
    const TResumo& l = *lida.GetResumo();
    EXPECT_EQ(l.Rendimento.GetValorBruto(), 12345678);
    EXPECT_EQ(l.ImpostoRetido.GetValorBruto(), 0);
    EXPECT_EQ(l.DepositoJudicial.GetValorBruto(), 1);
    EXPECT_EQ(l.Beneficiarios.GetValorBruto(), 3 * TMonetario::Escala);
    EXPECT_EQ(l.ValorOk, 0);
    EXPECT_TRUE(m_fins.isEmpty());
}

struct CasoTotal {
    const char* nome;
    bool fundos;
    bool depositario;
    qint64 total;
};
// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const CasoTotal& caso, std::ostream* os) {
    *os << caso.nome;
}

class TotalGeral : public ColecaoResumo, public ::testing::WithParamInterface<CasoTotal> {};

// With either flag set the total adds both rows: 1000 + 100.5 = 1100.5, or 11005000 scaled. With
// neither, it is the declarant's 1000 alone, or 10000000.
TEST_P(TotalGeral, TotalDaDeclaracaoComFundosOuProcessosSomaTodosOsAnexos) {
    TZorv& z = declaracao(kCnpj);
    z.SetAdministradoraFundos(GetParam().fundos ? 1 : 0);
    z.SetDepositarioJudicial(GetParam().depositario ? 1 : 0);
    {
        TColecaoZorv zorvs;
        zorvs.Inclui(z);
    }
    z.GetResumo()->Rendimento.SetValor(1000 * TMonetario::Escala);
    z.GetResumos()->GravaResumo(*z.GetResumo());
    // The second annex goes in by SQL, so its amounts reach the total through the table alone.
    executa(arquivo(), QStringLiteral("INSERT INTO RESUMOS (E_FONTE_DK, TOT_REND, TOT_IRRF, OK) "
                                      "VALUES ('7', 100.5, 2.25, 1)"));

    TZorv& lida = reaberta();
    EXPECT_EQ(lida.GetResumo()->Rendimento.GetValor(), 1000 * TMonetario::Escala);
    EXPECT_EQ(lida.GetResumoTotal()->Rendimento.GetValor(), GetParam().total);
}

// The names become part of the test names, so they must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, TotalGeral,
                         ::testing::Values(CasoTotal{"administradora", true, false, 11005000},
                                           CasoTotal{"depositario", false, true, 11005000},
                                           CasoTotal{"so_o_declarante", false, false, 10000000}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ColecaoResumo, AnexoSemChaveNaoEGravadoNemLocalizado) {
    TZorv& z = declaracao(kCnpj);
    {
        TColecaoZorv zorvs;
        zorvs.Inclui(z);
    }
    // The empty key is set on the declaration, not on the TResumo. The row left by Inclui must
    // stay the sole one and keep its zero.
    z.SetFonteDk(QString());
    z.GetResumo()->Rendimento.SetValor(5 * TMonetario::Escala);
    z.GetResumos()->GravaResumo(*z.GetResumo());
    EXPECT_FALSE(z.GetResumos()->LocalizaResumo(*z.GetResumo()));
    EXPECT_EQ(valor(arquivo(), QStringLiteral("SELECT COUNT(*) FROM RESUMOS")).toInt(), 1);
    EXPECT_EQ(coluna("TOT_REND"), "0.0000");
}

// An annex loaded again after its totals were stored reads what was stored,
// not the values of an earlier read: the next item's store adds onto them.
TEST_F(ColecaoResumo, CargaAposGravacaoLeOsValoresGravados) {
    TZorv& z = declaracao(kCnpj);
    {
        TColecaoZorv zorvs;
        zorvs.Inclui(z);
    }
    TColecaoResumo& resumos = *z.GetResumos();
    TResumo& r = *z.GetResumo();
    for (int beneficiarios = 1; beneficiarios <= 3; ++beneficiarios) {
        // Zeroing first means the value checked can come from the load alone: 0 in the first
        // round, 1 in the second, 2 in the third.
        r.Zera();
        resumos.CarregaResumo(r);
        EXPECT_EQ(r.Beneficiarios.GetValor(), (beneficiarios - 1) * TMonetario::Escala);
        r.Beneficiarios.SetValor(beneficiarios * TMonetario::Escala);
        r.Rendimento.SetValor(beneficiarios * 1000 * TMonetario::Escala);
        resumos.GravaResumo(r);
    }
    r.Zera();
    resumos.CarregaResumo(r);
    EXPECT_EQ(r.Beneficiarios.GetValor(), 3 * TMonetario::Escala);
    EXPECT_EQ(r.Rendimento.GetValor(), 3000 * TMonetario::Escala);
    EXPECT_EQ(coluna("TOT_BENEF"), "3.0000");
}

TEST_F(ColecaoResumo, LinhaAusenteMantemOsValores) {
    TZorv& z = declaracao(kCnpj);
    {
        TColecaoZorv zorvs;
        zorvs.Inclui(z);
    }
    executa(arquivo(), QStringLiteral("INSERT INTO RESUMOS (E_FONTE_DK, TOT_REND) VALUES ('2', 1)"));
    // Rows '1' and '2' exist but '9' does not, so the load must neither zero the object nor take
    // another row.
    z.SetFonteDk(QStringLiteral("9"));
    z.GetResumo()->Rendimento.SetValor(77);
    z.GetResumos()->CarregaResumo(*z.GetResumo());
    EXPECT_EQ(z.GetResumo()->Rendimento.GetValor(), 77);
}

TEST_F(ColecaoResumo, RecalculoRefazAsLinhasAPartirDosItens) {
    TZorv& z = declaracao(kCnpj);
    {
        TColecaoZorv zorvs;
        zorvs.Inclui(z);
    }
    // No item backs this total, so rebuilding the row from the items must bring it down to zero.
    z.GetResumo()->Rendimento.SetValor(12345678);
    z.GetResumos()->GravaResumo(*z.GetResumo());
    ASSERT_EQ(coluna("TOT_REND"), "1234.5678");
    z.GetResumos()->RecalculaResumos();
    EXPECT_EQ(coluna("TOT_REND"), "0.0000") << "sem itens, o total do declarante é zero";
    EXPECT_TRUE(m_fins.isEmpty());
}

} // namespace
