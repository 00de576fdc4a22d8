/*
 * Checks how the reports resolve font families, paper codes and the current printer. The paper
 * cases take a code to its adjusted code and on to a page size, first with plain values and then
 * through a page configuration that reads the fake printer. The printer routines answer from an
 * ImpressorasInstaladas object, so that object must be alive while they are called; once its scope
 * ends they behave as if no printer existed.
 */
#include <gtest/gtest.h>

#include <QFontInfo>

#include "support/RelatorioDeTeste.h"
#include "reports/TFontesRelatorio.h"

namespace zorv::test {
namespace {

TEST(FontesRelatorio, FontesDoProjetoResolvemParaLiberation) {
    TFontesRelatorio::Verifica();
    const struct {
        const char* projeto;
        const char* livre;
    } casos[] = {{"Arial", "Liberation Sans"},
                 {"Courier New", "Liberation Mono"},
                 {"Times New Roman", "Liberation Serif"}};
    for (const auto& caso : casos) {
        // QFontInfo reports the family the system really matched, not the one asked for, so this
        // depends on the fonts installed where the test runs.
        const QFontInfo info{QFont(QString::fromLatin1(caso.projeto))};
        EXPECT_EQ(info.family(), QString::fromLatin1(caso.livre)) << caso.projeto;
        EXPECT_EQ(TFontesRelatorio::Equivalente(QString::fromLatin1(caso.projeto)),
                  QString::fromLatin1(caso.livre));
    }
}

// A code that is not accepted falls back to 1, which is Letter: 15, 23, 27, 70, 0 and -3 all do.
TEST(AjustaTamanhoPapel, TabelaDeCodigos) {
    const struct {
        int codigo;
        int ajustado;
        QPageSize::PageSizeId tamanho;
    } casos[] = {
        {9, 9, QPageSize::A4},
        {5, 5, QPageSize::Legal},
        {1, 1, QPageSize::Letter},
        {8, 8, QPageSize::A3},
        {11, 11, QPageSize::A5},
        {2, 2, QPageSize::LetterSmall},
        {14, 14, QPageSize::FanFoldGermanLegal},
        {24, 24, QPageSize::AnsiC},
        {26, 26, QPageSize::AnsiE},
        {15, 1, QPageSize::Letter},
        {23, 1, QPageSize::Letter},
        {27, 1, QPageSize::Letter},
        {70, 1, QPageSize::Letter},
        {0, 1, QPageSize::Letter},
        {-3, 1, QPageSize::Letter},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(AjustaTamanhoPapel(caso.codigo), caso.ajustado) << caso.codigo;
        EXPECT_EQ(TamanhoPapel(AjustaTamanhoPapel(caso.codigo)), caso.tamanho) << caso.codigo;
    }
    // Rows with a replaced code can't go back: 70 becomes 1 and Letter, and Letter gives 1.
    for (const auto& caso : casos) {
        if (caso.codigo == caso.ajustado) {
            EXPECT_EQ(CodigoPapel(caso.tamanho), caso.codigo) << "the code round-trips";
        }
    }
}

TEST(AjustaTamanhoPapel, PaginaRecebeOPapelDaImpressoraAtual) {
    ImpressorasInstaladas instaladas;
    for (const auto& [papel, esperado] : {std::pair{5, QPageSize::Legal}, std::pair{70, QPageSize::Letter}}) {
        instaladas.falsas.papel = papel;
        TConfiguracaoPagina pagina;
        AjustaTamanhoPapel(pagina);
        EXPECT_EQ(pagina.tamanho, esperado) << papel;
    }
}

TEST(RotinasImpressora, RespondemPeloServicoInstalado) {
    {
        ImpressorasInstaladas instaladas;
        // Unavailable differs from absent: the name, the paper and the device are still returned.
        // Emptying destinos below is what makes the name empty and the opening throw.
        instaladas.falsas.indisponivel = true;
        instaladas.falsas.papel = 9;
        EXPECT_EQ(ImpressoraPadrao(), QStringLiteral("Impressora Teste"));
        EXPECT_TRUE(ImpressoraIndisponivel());
        const TInformacaoImpressora info = LeInformacaoImpressora();
        EXPECT_EQ(info.nome, QStringLiteral("Impressora Teste"));
        EXPECT_FALSE(info.disponivel);
        EXPECT_EQ(info.papel, 9);
        EXPECT_NE(AbreImpressoraAtual(), nullptr);
        instaladas.falsas.destinos.clear();
        EXPECT_TRUE(ImpressoraPadrao().isEmpty());
        EXPECT_THROW(AbreImpressoraAtual(), std::runtime_error);
    }
    // No service installed: no printer at all.
    EXPECT_TRUE(ImpressoraPadrao().isEmpty());
    EXPECT_THROW(AbreImpressoraAtual(), std::runtime_error);
}

} // namespace
} // namespace zorv::test
