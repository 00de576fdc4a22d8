// The monthly totals by code over a stored declaration: its PDF read back,
// the print menu's way to its preview, the empty declaration's message.

#include <optional>

#include <QDir>
#include <QPdfWriter>
#include <QProcess>

#include "support/PrincipalFixture.h"
#include "persistence/relatorios/TLeituraTotalMensalCodigo.h"
#include "reports/ISaidaRelatorio.h"
#include "reports/LinhaEvento.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TGeradorTotalMensalCodigo.h"
#include "reports/TSaidaPaginada.h"
#include "reports/ui/JanelasRelatorios.h"
#include "reports/ui/TFoPreview.h"
#include "reports/ui/TSaidaRelatorioQt.h"
#include "reports/TServicosRelatorio.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "support/Esperas.h"
#include "support/Telas.h"
#include "support/PdfLido.h"
#include "SementeRelatorios.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {
namespace {

// Runs the monthly totals report end to end over a declaration kept in a database file. The first
// test seeds the file, opens the declaration, lays the report out, writes it as a PDF and checks
// that PDF through the pdfinfo and pdftotext tools; it then reaches the same report through the
// main window's print action and reads the pages held by the preview. The second test leaves the
// declaration without seeded rows and expects a single message. In both, the declaration is
// included first and opened afterwards, since the report takes its data from the open one.
class TotalMensalBanco : public PrincipalFixture {
protected:
    void SetUp() override {
        PrincipalFixture::SetUp();
        registraTudo();
    }
};

TEST_F(TotalMensalBanco, PdfPaisagemComAnexosEPeloMenuAtePreview) {
    inclui(kCnpjShell);
    // The seed goes into the file after the declaration is included and before it is opened, so
    // everything read below comes from stored rows.
    executaSql(QDir(folders::dataFolder())
                   .filePath(TServicoBancos::NomeArquivoDeclaracao(kCnpjShell, QStringLiteral("2012"))),
               sementeRelatorios());
    ASSERT_TRUE(abre(kCnpjShell));

    TZorv& z = principal().GetDeclaracao();
    // Le gets only the year, not the declaration, so it depends on the abre above having
    // succeeded.
    TGeradorTotalMensalCodigo gerador(TDeclaranteRelatorio::De(z), TResponsaveisRelatorio::De(z),
                                      TLeituraTotalMensalCodigo::Le(QStringLiteral("2012")));
    TDocumentoRelatorio documento(gerador);
    ASSERT_EQ(documento.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    // Own items on two pages; one fund; three processes; the RRA; the payments abroad.
    ASSERT_EQ(documento.Paginas().size(), 8u);

    const QString arquivo = QDir(m_home->path()).filePath(QStringLiteral("TotalMensal.pdf"));
    {
        // The inner block ends the writer's life before the tools run: QPdfWriter completes the
        // file when it is destroyed, and saida, declared after it, goes first.
        QPdfWriter escritor(arquivo);
        escritor.setResolution(300);
        TSaidaPaginada saida(escritor);
        for (const PaginaPtr& p : documento.Paginas())
            EXPECT_TRUE(saida.Imprime(*p));
        EXPECT_TRUE(saida.Termina());
    }
    const QString info = executaFerramentaPdf(QStringLiteral("pdfinfo"), {arquivo});
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           8"))) << info.toStdString();
    // A4 is 297 x 210 mm, that is 842 x 595 points, so width before height proves landscape. The
    // 300 dpi set above does not change this size.
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       842 x 595 pts (A4)"))) << info.toStdString();
    const auto pagina = [&](int n) {
        return executaFerramentaPdf(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(n),
                                     QStringLiteral("-l"), QString::number(n), arquivo, QStringLiteral("-")});
    };
    const QString p1 = pagina(1);
    for (const char* esperado :
         {"Total mensal por código", "Ano-calendário: 2012", "Responsável pelo preenchimento",
          "150.000.000,00", "Tributação com exigibilidade suspensa", "Declarante: 11.222.333/0001-81",
          "Versão 1.3"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(esperado))) << esperado << "\n" << p1.toStdString();
    // Both pages of own items are joined so that the order of the codes is checked across the page
    // break.
    const QString proprios = p1 + pagina(2);
    EXPECT_TRUE(proprios.contains(QStringLiteral("Rendimentos isentos")));
    EXPECT_LT(proprios.indexOf(QStringLiteral("0561 -")), proprios.indexOf(QStringLiteral("0588 -")));
    EXPECT_LT(proprios.indexOf(QStringLiteral("0588 -")), proprios.indexOf(QStringLiteral("3208 -")));
    // Pages 1 and 2 hold the own items, 3 the fund, 4 to 6 the processes, 7 the RRA and 8 the
    // payments abroad.
    const QString p4 = pagina(4);
    EXPECT_TRUE(p4.contains(QStringLiteral("00012345620128010001"))) << p4.toStdString();
    EXPECT_TRUE(p4.contains(QStringLiteral("ADVOGADO SILVA")));
    // The 20-character process keeps its judicial blocks.
    EXPECT_TRUE(p4.contains(QStringLiteral("Tributação com exigibilidade suspensa")));
    EXPECT_FALSE(pagina(2).contains(QStringLiteral("Responsável pelo preenchimento")));
    EXPECT_TRUE(pagina(3).contains(QStringLiteral("FUNDO ALFA")));
    EXPECT_TRUE(pagina(7).contains(QStringLiteral("RRA - Justiça")));
    const QString p8 = pagina(8);
    EXPECT_TRUE(p8.contains(QStringLiteral("1.500,01"))) << p8.toStdString();
    EXPECT_TRUE(p8.contains(QStringLiteral("9999 -")));

    const QString pasta = qEnvironmentVariable("ZORV_SCREENSHOTS");
    if (!pasta.isEmpty())
        executaFerramentaPdf(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                              QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                              QStringLiteral("1"), QStringLiteral("-singlefile"), arquivo,
                              QDir(pasta).filePath(QStringLiteral("TotalMensal_pagina1"))});

    // From the print menu (monthly totals) to the preview.
    RegistraJanelasRelatorios(m_entradas);
    // Stands in for the print assistant and answers at once with the monthly totals preview. It is
    // set after the registration, which receives the same m_entradas.
    m_entradas.ExecutaAssistenteImpressao = [](int, bool, QStringList&, TZorv&, TColecaoZorv&, const QString&,
                                               QString&) -> Rel { return Rel::TotalMensalCodigoVisualiza; };
    TSaidaRelatorioQt saida;
    std::optional<TUsoRelatorios> uso(std::in_place, TServicosRelatorio{.Saida = &saida});
    // Stays at -1 if the preview never opens, which makes the page count check below fail.
    int paginas = -1;
    QString primeira;
    // Installed before Imprime so that it is ready when the window opens. An ASSERT in here leaves
    // only the lambda, so the results travel out through paginas and primeira and are checked
    // after Imprime returns.
    aoAbrirModal([&](QWidget* w) {
        auto* janela = qobject_cast<TFoPreview*>(w);
        ASSERT_TRUE(janela);
        ASSERT_TRUE(test::esperaPreview(*janela));
        paginas = janela->PaginasDisponiveis();
        primeira = janela->Documento().Paginas().front()->Textos().join(u'|');
        salvaTela(janela, QStringLiteral("TotalMensal_preview"));
        janela->close();
    });
    principal().Imprime(8);
    uso.reset();
    RemoveJanelasRelatorios(m_entradas);
    EXPECT_EQ(paginas, 8);
    EXPECT_TRUE(primeira.startsWith(QStringLiteral("Total mensal por código"))) << primeira.toStdString();
    EXPECT_TRUE(hooks().messages.isEmpty());
}

TEST_F(TotalMensalBanco, DeclaracaoVaziaAvisaSemDados) {
    inclui(kCnpjShell);
    ASSERT_TRUE(abre(kCnpjShell));
    // Drops whatever including and opening reported, so that the count below covers the print call
    // alone.
    hooks().reset();
    ImprimeTotalMensalPorCodigo(principal().GetDeclaracao(), principal().GetColecaoZorv(), true);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text, QStringLiteral("Não existem dados a serem impressos."));
}

} // namespace
} // namespace zorv::test
