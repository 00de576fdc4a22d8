#include <gtest/gtest.h>

#include "support/RelatorioDeTeste.h"
#include "reports/TDocumentoRelatorio.h"

namespace zorv::test {
namespace {

using Estado = TDocumentoRelatorio::Estado;

TEST(ConjuntosPaginas, TresMilRegistrosEmConjuntosDeQuinhentasPaginas) {
    // 3,000 records of 0.4 page (four bands of a tenth each).
    GeradorSintetico gerador(3000, 0.1, 4);
    TDocumentoRelatorio documento(gerador);
    const int vivasAntes = TPagina::PaginasVivas();
    QList<int> registros;
    QList<int> numeros;
    QList<Estado> fins;
    for (;;) {
        const Estado estado = documento.ProduzConjunto();
        fins.append(estado);
        const auto& paginas = documento.Paginas();
        EXPECT_EQ(TPagina::PaginasVivas() - vivasAntes, int(paginas.size()))
            << "the pages of the sets before are released";
        ASSERT_FALSE(paginas.empty());
        EXPECT_EQ(paginas.front()->NumeroImpresso(), documento.Deslocamento() + 1);
        for (const PaginaPtr& p : paginas)
            numeros.append(p->NumeroImpresso());
        registros += registrosDasPaginas(paginas);
        if (estado != Estado::FimConjunto)
            break;
        EXPECT_EQ(paginas.size(), 500u);
        // The set ends at the first record boundary once page 500 began:
        // the record that reached page 500 put two of its bands there.
        EXPECT_EQ(paginas.back()->Textos().size(), 2 + 3) << "two bands and the footer";
        documento.ProximoConjunto();
    }
    EXPECT_EQ(fins, (QList<Estado>{Estado::FimConjunto, Estado::FimConjunto, Estado::Fim}));
    // Each set ends on a part-filled page, so the last set holds the rest.
    EXPECT_LT(numeros.size() - 1000, 500);
    for (int i = 0; i < numeros.size(); ++i)
        ASSERT_EQ(numeros[i], i + 1) << "printed numbers run on across sets";
    ASSERT_EQ(registros.size(), 3000);
    for (int i = 0; i < registros.size(); ++i)
        ASSERT_EQ(registros[i], i + 1) << "no record repeated or skipped";
    EXPECT_EQ(gerador.chamadas, 3001);
    EXPECT_EQ(documento.Progresso(), 100);
}

TEST(ConjuntosPaginas, SegundoConjuntoComecaNaPagina501) {
    GeradorSintetico gerador(3000, 0.1, 4);
    TDocumentoRelatorio documento(gerador);
    ASSERT_EQ(documento.ProduzConjunto(), Estado::FimConjunto);
    const int progresso = documento.Progresso();
    EXPECT_GT(progresso, 0);
    EXPECT_LT(progresso, 100);
    documento.ProximoConjunto();
    EXPECT_TRUE(documento.Paginas().empty());
    ASSERT_EQ(documento.ProduzPagina(), Estado::Producao);
    EXPECT_EQ(documento.Paginas().front()->NumeroImpresso(), 501);
}

TEST(ConjuntosPaginas, CancelarParaNaProximaPaginaEGuardaAsFeitas) {
    GeradorSintetico gerador(100, 0.25);
    TDocumentoRelatorio documento(gerador);
    ASSERT_EQ(documento.ProduzPagina(), Estado::Producao);
    ASSERT_EQ(documento.ProduzPagina(), Estado::Producao);
    const int chamadas = gerador.chamadas;
    documento.Cancela();
    EXPECT_EQ(documento.ProduzPagina(), Estado::Cancelado);
    EXPECT_EQ(gerador.chamadas, chamadas);
    // The page open when production stopped is closed and kept.
    EXPECT_EQ(documento.Paginas().size(), 3u);
    EXPECT_EQ(documento.ProduzPagina(), Estado::Cancelado);
}

} // namespace
} // namespace zorv::test
