/*
 * Lays out a three-page report, writes it to a PDF and reads the file back with outside programs
 * to check what really landed on the sheet. The generator feeds the document, whose finished pages
 * go through a paginated output into the PDF writer. pdfinfo then gives the page count and size,
 * pdftotext the words and their positions, and pdftoppm a picture. These programs must be on the
 * path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/RelatorioDeTeste.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TSaidaPaginada.h"

namespace zorv::test {
namespace {

// Returns the standard output of a program. On failure, or after 30 seconds, it returns a message
// with the error output instead, so the text checks of the caller fail and show the cause.
QString executa(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(programa, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Three A4 landscape pages; page 2 carries a title, an accented text and an
// amount, with a grey section band and a boxed memo.
class GeradorTresPaginas final : public TGeradorRelatorio {
public:
    // Changes only the orientation; the paper and the margins stay at the defaults, which the test
    // expects to be A4 and 10 mm.
    TConfiguracaoPagina Configuracao() const override {
        TConfiguracaoPagina c;
        c.orientacao = QPageLayout::Landscape;
        return c;
    }
    void Prepara(TConstrutorRelatorio& c) override {
        // The width is copied into the lambda here, so the footer doesn't need the builder when it
        // is drawn later.
        c.SetRodape([largura = c.Largura()](const TContextoPagina& ctx) {
            return TExecutorRelatorio::Rodape(kDeclarante, ctx, largura);
        });
    }
    // Each call produces one page and the fourth returns false, which ends the report. The counter
    // goes up before the title is built, so the titles run from 1 to 3.
    bool ProduzRegistro(TConstrutorRelatorio& c) override {
        if (m_pagina == 3)
            return false;
        ++m_pagina;
        c.NovaPagina();
        QFont titulo(QStringLiteral("Arial"), 14, QFont::Bold);
        QFont texto(QStringLiteral("Arial"), 10);
        const qreal w = c.Largura();
        // The band is 30 high and its grey box 26, which leaves 4 units before the next band.
        TBanda faixa(30);
        faixa.Retangulo(QRectF(0, 0, w, 26), Qt::NoPen, QColor(0xE9, 0xE9, 0xE9))
            .Texto(QRectF(6, 0, w - 12, 26), QStringLiteral("Declaração %1").arg(m_pagina), titulo);
        c.Adiciona(faixa);
        TBanda linha(24);
        // The amount's box ends at the full width and is aligned right, so its last digit should
        // touch the right margin; the position check in the test relies on this.
        linha.Texto(QRectF(0, 0, 400, 20), QStringLiteral("Ação de graças"), texto)
            .Texto(QRectF(w - 200, 0, 200, 20), QStringLiteral("1.234,56"), texto,
                   Qt::AlignRight | Qt::AlignVCenter);
        c.Adiciona(linha);
        TBanda memo(80);
        memo.Retangulo(QRectF(0, 0, TConfiguracaoPagina::MmParaUnidades(180),
                              TConfiguracaoPagina::MmParaUnidades(18)),
                       QPen(Qt::black, 1))
            .Texto(QRectF(2, 2, TConfiguracaoPagina::MmParaUnidades(180) - 4,
                          TConfiguracaoPagina::MmParaUnidades(18) - 4),
                   QStringLiteral("Informações complementares ").repeated(30), texto,
                   Qt::AlignLeft | Qt::AlignTop, TBanda::Ajuste::QuebraFixa);
        c.Adiciona(memo);
        return true;
    }
    // Ends at 99 after the third page.
    int Progresso() const override { return m_pagina * 33; }

private:
    int m_pagina = 0;
};

TEST(RelatorioPdf, TresPaginasA4PaisagemLidasDeVolta) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("relatorio.pdf"));
    GeradorTresPaginas gerador;
    TDocumentoRelatorio documento(gerador);
    ASSERT_EQ(documento.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    {
        // The block destroys the output and then the writer before the file is read, so the PDF is
        // complete on disk when pdfinfo opens it.
        QPdfWriter pdf(arquivo);
        pdf.setResolution(600);
        TSaidaPaginada saida(pdf);
        for (const PaginaPtr& p : documento.Paginas())
            ASSERT_TRUE(saida.Imprime(*p));
        ASSERT_TRUE(saida.Termina());
    }
    const QString info = executa(QStringLiteral("pdfinfo"), {arquivo});
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           3"))) << info.toStdString();
    // Qt writes the media box in whole points.
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       842 x 595 pts (A4)"))) << info.toStdString();

    // The first and last page are both 2, and the final dash sends the text to standard output.
    const QString texto = executa(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-layout"), QStringLiteral("-f"), QStringLiteral("2"),
                                   QStringLiteral("-l"), QStringLiteral("2"), arquivo, QStringLiteral("-")});
    const qsizetype titulo = texto.indexOf(QStringLiteral("Declaração 2"));
    const qsizetype acao = texto.indexOf(QStringLiteral("Ação de graças"));
    const qsizetype valor = texto.indexOf(QStringLiteral("1.234,56"));
    EXPECT_GE(titulo, 0) << texto.toStdString();
    // With the layout kept, a greater index means further on in reading order: title, then text,
    // then amount on the same line.
    EXPECT_GT(acao, titulo);
    EXPECT_GT(valor, acao);
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 2")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Declaração 1")));

    // The words on the sheet take their real size (not a tiny corner):
    // the amount sits near the right margin of a 297 mm page.
    const QString bbox = executa(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("2"),
                                  QStringLiteral("-l"), QStringLiteral("2"), arquivo, QStringLiteral("-")});
    // Captures the left and right edges, in points, of the word that holds the amount.
    const QRegularExpression palavra(
        QStringLiteral("xMin=\"([0-9.]+)\"[^>]*xMax=\"([0-9.]+)\"[^>]*>1.234,56<"));
    const auto m = palavra.match(bbox);
    ASSERT_TRUE(m.hasMatch()) << bbox.toStdString();
    // A 10 mm margin is 10 / 25.4 * 72, about 28.3 points, so the right edge should be near 842 -
    // 28.3 = 813.7, give or take 6 points.
    EXPECT_NEAR(m.captured(2).toDouble(), 842 - 10 / 25.4 * 72, 6);

    // Without the variable the picture goes to the temporary folder and disappears with it.
    const QString pasta_telas = qEnvironmentVariable("ZORV_SCREENSHOTS");
    const QString destino = pasta_telas.isEmpty()
                                ? pasta.filePath(QStringLiteral("pagina"))
                                : QDir(pasta_telas).filePath(QStringLiteral("RelatorioPdf_pagina"));
    // The singlefile option keeps the page number out of the name, so the file is destino plus
    // .png, as checked below.
    executa(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
             QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"), QStringLiteral("-singlefile"),
             arquivo, destino});
    EXPECT_TRUE(QFileInfo::exists(destino + QStringLiteral(".png")));
}

} // namespace
} // namespace zorv::test
