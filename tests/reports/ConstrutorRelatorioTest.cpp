/*
 * Checks how a report builder splits bands into pages: the header and footer around each body, the
 * breaks forced by height, reservations and kept groups, the growth of wrapped text and the data a
 * footer sees. The page-break cases read the free height with EspacoRestante before adding a band
 * and size their bands as fractions of it, so the expected page counts follow from the fractions
 * alone. Pages are taken with RetiraConcluidas after Finaliza, so the page still being filled is
 * among them.
 */
#include <gtest/gtest.h>

#include "support/RelatorioDeTeste.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TPintorPagina.h"
#include "reports/TServicosRelatorio.h"

namespace zorv::test {
namespace {

QFont arial(qreal pontos = 8) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pontos);
    return f;
}

// The text box is 12 units high, less than the heights used here, so the height passed in decides
// how much of a page the band takes.
TBanda bandaDe(qreal altura, const QString& texto) {
    TBanda b(altura);
    b.Texto(QRectF(0, 0, 200, 12), texto, arial());
    return b;
}

// A builder with a header and the common footer; the body is 1000 units
// high whatever the paper, so the cases below read in round numbers.
struct Construtor {
    Construtor() : c(configuracao()) {
        c.SetCabecalho([](const TContextoPagina& ctx) {
            return bandaDe(40, QStringLiteral("Cabeçalho %1").arg(ctx.pagina));
        });
        // The width is computed once and copied into the lambda, so the footer needs no reference
        // back to the builder.
        c.SetRodape([largura = c.Largura()](const TContextoPagina& ctx) {
            return TExecutorRelatorio::Rodape(kDeclarante, ctx, largura);
        });
    }
    // Static, so it can serve the initialiser of c as well as the tests that make a builder of
    // their own.
    static TConfiguracaoPagina configuracao() {
        TConfiguracaoPagina cfg;
        cfg.margensMm = QMarginsF(10, 10, 10, 10);
        return cfg;
    }
    // For the end of a test: Finaliza comes first so that the page still being filled is handed
    // over with the others.
    std::vector<std::shared_ptr<TPagina>> paginas() {
        c.Finaliza();
        return c.RetiraConcluidas();
    }
    TConstrutorRelatorio c;
};

TEST(ConstrutorRelatorio, CabecalhoERodapeEmCadaPaginaComNumeroImpresso) {
    // Held to the end of the test, so the header prints a fixed date and not one that changes from
    // day to day.
    const TUsoRelatorios data{TServicosRelatorio{.DataImpressao = QDate(2013, 4, 30)}};
    TConstrutorRelatorio c(Construtor::configuracao(), 500);
    c.SetCabecalho([](const TContextoPagina& ctx) {
        return bandaDe(20, ctx.dataImpressao.toString(QStringLiteral("dd/MM/yyyy")));
    });
    c.SetRodape([largura = c.Largura()](const TContextoPagina& ctx) {
        return TExecutorRelatorio::Rodape(kDeclarante, ctx, largura);
    });
    // Read before the first band, with header and footer already set. Seven bands of a third then
    // fill the pages as 3, 3 and 1, and counting on from 500 numbers them 501 to 503.
    const qreal corpo = c.EspacoRestante();
    for (int i = 0; i < 7; ++i)
        c.Adiciona(bandaDe(corpo / 3, QStringLiteral("Linha %1").arg(i)));
    c.Finaliza();
    const auto paginas = c.RetiraConcluidas();
    ASSERT_EQ(paginas.size(), 3u);
    for (std::size_t i = 0; i < paginas.size(); ++i) {
        const QStringList textos = paginas[i]->Textos();
        const QString numero = QStringLiteral("Página %1").arg(501 + int(i));
        EXPECT_EQ(textos.first(), QStringLiteral("30/04/2013"));
        // The footer's three texts are the last ones on a page however many lines lie above, so
        // one check serves the two full pages and the last one with a single line.
        EXPECT_EQ(textos.mid(textos.size() - 3),
                  (QStringList{kDeclarante, TExecutorRelatorio::Versao(), numero}));
        EXPECT_EQ(paginas[i]->NumeroImpresso(), 501 + int(i));
    }
}

TEST(ConstrutorRelatorio, BandaQueNaoCabeIniciaNovaPagina) {
    Construtor k;
    const qreal corpo = k.c.EspacoRestante();
    k.c.Adiciona(bandaDe(corpo * 0.6, QStringLiteral("A")));
    k.c.Adiciona(bandaDe(corpo * 0.3, QStringLiteral("B")));
    EXPECT_EQ(k.c.PaginasIniciadas(), 1);
    // 0.6 and 0.3 fill 0.9 of the body; another 0.2 would make 1.1, so C opens page 2.
    k.c.Adiciona(bandaDe(corpo * 0.2, QStringLiteral("C")));
    EXPECT_EQ(k.c.PaginasIniciadas(), 2);
    const auto paginas = k.paginas();
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_TRUE(paginas[0]->Textos().contains(QStringLiteral("B")));
    EXPECT_TRUE(paginas[1]->Textos().contains(QStringLiteral("C")));
    EXPECT_EQ(paginas[1]->Textos().first(), QStringLiteral("Cabeçalho 2"));
}

TEST(ConstrutorRelatorio, NovaPaginaSeNaoCouberEMantemJuntas) {
    struct Caso {
        const char* nome;
        double ocupado;    // fraction of the body already used
        double pedido;     // what the call asks for
        bool mantemJuntas; // MantemJuntas of two halves, else NovaPaginaSeNaoCouber
        int paginasEsperadas;
    };
    const Caso casos[] = {
        {"room left: same page", 0.5, 0.4, false, 1},
        {"no room: new page", 0.7, 0.4, false, 2},
        {"group fits: same page", 0.5, 0.4, true, 1},
        {"group does not fit: moves whole", 0.7, 0.4, true, 2},
        {"group taller than a page: flows", 0.1, 1.2, true, 2},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Construtor k;
        const qreal corpo = k.c.EspacoRestante();
        k.c.Adiciona(bandaDe(corpo * caso.ocupado, QStringLiteral("antes")));
        if (caso.mantemJuntas) {
            // For the group of 1.2, each half is 0.6: the first still fits after the 0.1 already
            // used, the second does not, which gives two pages. Moving the group to a new page
            // first would give three.
            k.c.MantemJuntas({bandaDe(corpo * caso.pedido / 2, QStringLiteral("um")),
                              bandaDe(corpo * caso.pedido / 2, QStringLiteral("dois"))});
        } else {
            // The band alone would fit: only the reservation can move it.
            k.c.NovaPaginaSeNaoCouber(corpo * caso.pedido);
            // With 0.7 used and 0.4 reserved the sum is 1.1, so the page changes, although this
            // band of 0.2 would have ended at 0.9.
            k.c.Adiciona(bandaDe(corpo * caso.pedido / 2, QStringLiteral("um")));
        }
        const auto paginas = k.paginas();
        ASSERT_EQ(int(paginas.size()), caso.paginasEsperadas);
        // The group of 1.2 is left out, as its halves end on different pages.
        if (caso.mantemJuntas && caso.pedido <= 1) {
            // Both halves are on the same page.
            const QStringList ultima = paginas.back()->Textos();
            EXPECT_TRUE(ultima.contains(QStringLiteral("um")) && ultima.contains(QStringLiteral("dois")));
        }
    }
}

TEST(ConstrutorRelatorio, TextoQuebradoCresceMemoRecortadoNao) {
    const QString longo = QStringLiteral("Ação de graças ").repeated(40);
    const QRectF area(0, 0, 180, 18);
    TBanda cresce;
    cresce.Texto(area, longo, arial(), Qt::AlignLeft | Qt::AlignTop, TBanda::Ajuste::QuebraCresce);
    TBanda memo;
    memo.Texto(area, longo, arial(), Qt::AlignLeft | Qt::AlignTop, TBanda::Ajuste::QuebraFixa);
    const qreal linhas = TPintorPagina::AlturaTexto(longo, arial(), 180, true);
    // Makes sure the sample really wraps to more than four lines; with a short text the two modes
    // could give the same height.
    EXPECT_GT(linhas, 4 * TPintorPagina::AlturaTexto(QStringLiteral("A"), arial(), 180, false));
    EXPECT_DOUBLE_EQ(cresce.Altura(), linhas);
    EXPECT_DOUBLE_EQ(memo.Altura(), 18);

    TPagina pagina(TConfiguracaoPagina{}, 1);
    memo.Coloca(pagina, QPointF(10, 20));
    cresce.Coloca(pagina, QPointF(10, 20));
    // Coloca shifts the band's own coordinates by the given point, so (0, 0) lands on (10, 20).
    // The operations keep the order of the calls: the fixed one is 0, the grown one 1.
    EXPECT_EQ(pagina.Operacoes()[0].retangulo, QRectF(10, 20, 180, 18));
    EXPECT_DOUBLE_EQ(pagina.Operacoes()[1].retangulo.height(), linhas);
}

TEST(ConstrutorRelatorio, RodapePertenceAosDadosDaSuaPagina) {
    TConstrutorRelatorio c(Construtor::configuracao());
    c.SetRodape([](const TContextoPagina& ctx) { return bandaDe(14, ctx.dados.toString()); });
    const qreal corpo = c.EspacoRestante();
    for (const char* comprovante : {"Beneficiário A", "Beneficiário B"}) {
        // The page changes before the data do, so the page being left keeps the footer of its own
        // receipt. Two bands of 0.7 need two pages, hence four in all; the first call must not
        // leave a blank page in front.
        c.NovaPagina();
        c.SetDadosPagina(QString::fromUtf8(comprovante));
        c.Adiciona(bandaDe(corpo * 0.7, QStringLiteral("corpo")));
        c.Adiciona(bandaDe(corpo * 0.7, QStringLiteral("continua")));
    }
    c.Finaliza();
    const auto paginas = c.RetiraConcluidas();
    ASSERT_EQ(paginas.size(), 4u);
    const QStringList esperados{"Beneficiário A", "Beneficiário A", "Beneficiário B", "Beneficiário B"};
    for (std::size_t i = 0; i < paginas.size(); ++i)
        EXPECT_EQ(paginas[i]->Textos().last(), esperados[int(i)]) << "page " << i + 1;
}

} // namespace
} // namespace zorv::test
