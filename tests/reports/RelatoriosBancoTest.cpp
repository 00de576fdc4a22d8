// The declaration reports over a stored declaration: what their statements
// read, their PDF read back, and the print menu's way to their preview.

#include <optional>

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

#include "support/PrincipalFixture.h"
#include "reports/ISaidaRelatorio.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TGeradorListaBeneficiarios.h"
#include "reports/TGeradorResumoDeclaracao.h"
#include "reports/TGeradorTotaisPorCodigo.h"
#include "persistence/relatorios/TLeituraTotalMensalCodigo.h"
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

// One real in the readings' integer amounts, which keep four decimals: 1.500,01 is 15'000'100.
// Expected values written in centavos are therefore multiplied by 100.
constexpr qint64 kReal = 10'000;

// Shared steps for the report tests: a seeded and opened declaration, a PDF written and read back
// through external tools, and a run from the print menu to the preview window.
class RelatoriosBanco : public PrincipalFixture {
protected:
    void SetUp() override {
        PrincipalFixture::SetUp();
        registraTudo();
    }
    // The rows go straight into the declaration's file before it is opened, so the program meets
    // them as stored data. Tests that need more rows repeat these steps with a longer list instead
    // of calling this.
    void semeia() {
        inclui(kCnpjShell);
        executaSql(QDir(folders::dataFolder())
                       .filePath(TServicoBancos::NomeArquivoDeclaracao(kCnpjShell, QStringLiteral("2012"))),
                   sementeRelatorios());
        ASSERT_TRUE(abre(kCnpjShell));
    }

    /// The pages into a PDF file: pdfinfo's answer in `info`, pdftotext's text;
    /// the pages asked saved as pictures under ZORV_SCREENSHOTS.
    QString pdf(const std::vector<PaginaPtr>& paginas, const QString& nome, QString& info,
                const QList<int>& telas = {1}) {
        const QString arquivo = QDir(m_home->path()).filePath(nome + QStringLiteral(".pdf"));
        {
            // The writer lives in its own block so that it is destroyed, and the file complete,
            // before the tools below read it.
            QPdfWriter escritor(arquivo);
            escritor.setResolution(300);
            TSaidaPaginada saida(escritor);
            for (const PaginaPtr& p : paginas)
                EXPECT_TRUE(saida.Imprime(*p));
            EXPECT_TRUE(saida.Termina());
        }
        info = executaFerramentaPdf(QStringLiteral("pdfinfo"), {arquivo});
        // Pictures are made only when the variable is set; without it `telas` has no effect and
        // the checks stay the same.
        const QString pasta = qEnvironmentVariable("ZORV_SCREENSHOTS");
        if (!pasta.isEmpty())
            for (int p : telas)
                executaFerramentaPdf(QStringLiteral("pdftoppm"),
                                     {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                                      QStringLiteral("-f"), QString::number(p), QStringLiteral("-l"),
                                      QString::number(p), QStringLiteral("-singlefile"), arquivo,
                                      QDir(pasta).filePath(nome + QStringLiteral("_pagina%1").arg(p))});
        // `-layout` keeps a label and its value on one line, and `-` sends the text to standard
        // output. Each page ends in a form feed, which lets a caller split the text into pages.
        return executaFerramentaPdf(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    }

    /// The print menu's selection with the wizard answering `codigo`: the
    /// preview's page count and the texts of its first page.
    int previewDoMenu(int selecao, quint8 codigo, const QString& nome, QString& pagina1) {
        // Only the wizard's answer is replaced; the menu entry, the report and the preview window
        // are the real ones.
        RegistraJanelasRelatorios(m_entradas);
        // The out parameters stay untouched, so the report runs on what the menu itself passed in.
        // `codigo` is captured by value because the function is stored in the entries.
        m_entradas.ExecutaAssistenteImpressao = [codigo](int, bool, QStringList&, TZorv&, TColecaoZorv&,
                                                         const QString&,
                                                         QString&) -> Rel { return Rel(codigo); };
        TSaidaRelatorioQt saida;
        // Held in an optional so that the services can be dropped at a chosen point: they point to
        // `saida`, a local of this method.
        std::optional<TUsoRelatorios> uso(std::in_place, TServicosRelatorio{.Saida = &saida});
        // Stays -1 if no preview opens or if a check in the callback stops it early, so the
        // caller's page count comparison fails too.
        int paginas = -1;
        // Must be set before Imprime, which returns only after the modal window has closed; all
        // reading of the preview therefore happens in this callback.
        aoAbrirModal([&](QWidget* w) {
            auto* janela = qobject_cast<TFoPreview*>(w);
            ASSERT_TRUE(janela);
            // The page count and the first page are read only once the preview is ready; `front()`
            // needs at least one page.
            ASSERT_TRUE(test::esperaPreview(*janela));
            paginas = janela->PaginasDisponiveis();
            pagina1 = janela->Documento().Paginas().front()->Textos().join(u'|');
            salvaTela(janela, nome);
            // Closing the window ends the modal run and lets Imprime return.
            janela->close();
        });
        principal().Imprime(selecao);
        // The services go before the window entries are removed and before `saida` is destroyed.
        uso.reset();
        RemoveJanelasRelatorios(m_entradas);
        return paginas;
    }
};

// The sort key is the annex kind (-1 for the declarant's own items, 0 for funds, 1 to 3 for the
// courts), then the code, then the number. Code before number is why fund 334445550001 appears
// twice, with 556667770001 between its rows.
TEST_F(RelatoriosBanco, ListaLeSomasDoAnoEmOrdemDeAnexoCodigoENumero) {
    semeia();
    TLeituraListaBeneficiarios leitura;
    std::vector<TLinhaItemLista> itens;
    // ProximoItem fills `l` and returns false at the end. Items, RRA rows and remittances are then
    // drained in turn from the same reading.
    for (TLinhaItemLista l; leitura.ProximoItem(l);)
        itens.push_back(l);
    // The 12-digit numbers are CNPJs without their two check digits: 112223330001 is the
    // declarant's 11.222.333/0001-81.
    QStringList ordem;
    for (const auto& i : itens)
        ordem << QStringLiteral("%1 %2 %3 %4")
                     .arg(i.ordenacao)
                     .arg(i.codigo, i.numeroFundo, i.nomeBeneficiario);
    EXPECT_EQ(ordem, (QStringList{"-1 0561 112223330001 ANA SOUZA", "-1 0588 112223330001 BRUNO LIMA",
                                  "-1 3208 112223330001 FORNECEDORA LTDA", "0 3208 334445550001 BRUNO LIMA",
                                  "0 3208 556667770001 ANA SOUZA", "0 3223 334445550001 ANA SOUZA",
                                  "1 5928 00012345620128010001 ANA SOUZA", "2 5936 0002222 FORNECEDORA LTDA",
                                  "3 1895 0003333 BRUNO LIMA"}));
    // Fatal, because the checks below index up to `itens[7]`.
    ASSERT_EQ(itens.size(), 9u);
    const TLinhaItemLista& ana = itens[0];
    // Each amount is the year's sum in ten-thousandths, so 150 million reais is 1'500'000'000'000
    // and needs 64 bits.
    EXPECT_EQ(ana.rendimento, 150'000'000 * kReal);
    EXPECT_EQ(ana.po, 100 * kReal);
    EXPECT_EQ(ana.molestia, 200 * kReal);
    EXPECT_EQ(ana.tipoMolestia, QStringLiteral("S"));
    EXPECT_EQ(ana.rendimentoEs, 300 * kReal);
    EXPECT_EQ(ana.depositoEs, 30 * kReal);
    EXPECT_EQ(ana.anoAtual, 10 * kReal);
    EXPECT_EQ(ana.rip65, 100 * kReal);
    EXPECT_EQ(ana.outros, 70 * kReal);
    EXPECT_EQ(ana.descricao, QStringLiteral("Auxílio"));
    EXPECT_EQ(itens[1].rendimento, 1'500 * kReal); // the 13th counts
    EXPECT_EQ(itens[1].rendimentoEs, 0);           // no suspended row
    EXPECT_EQ(itens[7].tipoAdvogado, QStringLiteral("2"));

    std::vector<TLinhaRraLista> rra;
    for (TLinhaRraLista l; leitura.ProximoRra(l);)
        rra.push_back(l);
    ASSERT_EQ(rra.size(), 2u);
    // Two months at the largest amount accepted: no overflow.
    EXPECT_EQ(rra[0].rendimento, 19'999'999'999'998 * 100);
    EXPECT_EQ(rra[0].meses, 125'000);
    // The second RRA row is the one from the courts, so it carries a process number and a lawyer.
    EXPECT_EQ(rra[1].processo, QStringLiteral("00099988820128010001"));
    EXPECT_EQ(rra[1].nomeAdvogado, QStringLiteral("ADVOGADO SILVA"));

    std::vector<TLinhaRemessaLista> remessas;
    for (TLinhaRemessaLista l; leitura.ProximaRemessa(l);)
        remessas.push_back(l);
    ASSERT_EQ(remessas.size(), 2u);
    EXPECT_EQ(remessas[0].nome, QStringLiteral("JOHN SMITH"));
    // 150'001 centavos at four decimals, which the PDF shows as 1.500,01. The summary counts three
    // payments abroad where this list has two rows: payments are summed per beneficiary.
    EXPECT_EQ(remessas[0].valor, 150'001 * 100);
    EXPECT_EQ(remessas[0].irrf, 150 * kReal);
    EXPECT_FALSE(remessas[0].pais.isEmpty());
    EXPECT_EQ(remessas[1].nome, QStringLiteral("FOREIGN CO")); // its country is not in the list
    EXPECT_TRUE(remessas[1].pais.isEmpty());
}

// The page count below follows from the reading's order: one page for the declarant, three for the
// funds as ALFA comes back under a second code, three for the courts, two for RRA and one for
// abroad, 10 in all.
TEST_F(RelatoriosBanco, ListaEmPdfPaisagemComOsValoresLidosDeVolta) {
    semeia();
    // The last argument equals the number of items in the seed, 9; the test that adds two items
    // passes 11.
    TGeradorListaBeneficiarios gerador(TDeclaranteRelatorio::De(principal().GetDeclaracao()),
                                       std::make_unique<TLeituraListaBeneficiarios>(), 9);
    TDocumentoRelatorio documento(gerador);
    // One call produces the whole set; `Fim` is required before the pages are counted or printed.
    ASSERT_EQ(documento.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    // Own items; fund ALFA, BETA, ALFA again; the three courts; RRA of two kinds; abroad.
    ASSERT_EQ(documento.Paginas().size(), 10u);
    QString info;
    const QString texto = pdf(documento.Paginas(), QStringLiteral("ListaBeneficiarios"), info, {1, 2, 8, 10});
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           10"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       842 x 595 pts (A4)"))) << info.toStdString();
    for (const char* esperado :
         {"Lista de beneficiários", "Ano-calendário: 2012", "111.444.777-35 - ANA SOUZA", "150.000.000,00",
          "Fundo ou Clube de Investimento:", "FUNDO BETA",
          "Justiça do trabalho/federal/estadual e do Distrito Federal:", "Escritório de Advocacia",
          "RRA - Declarante", "199.999.999.999,98", "RRA - Justiça", "1.500,01", "FOREIGN CO",
          "44.555.666/0001-81", "Declarante: 11.222.333/0001-81"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    // The form feed after the last page can leave an extra empty piece, hence at least 10 and not
    // exactly 10.
    const QStringList paginas = texto.split(u'\f');
    ASSERT_GE(paginas.size(), 10);
    // 13 is the nine items plus the two RRA rows and the two remittance rows. The layout option
    // pads the gap with spaces, so the pattern accepts any run of them.
    EXPECT_TRUE(paginas[9].contains(QRegularExpression(QStringLiteral("Quantidade de beneficiários:\\s+13"))))
        << paginas[9].toStdString();
}

// The same seed gives 10 pages through the menu as it does in the direct PDF test.
TEST_F(RelatoriosBanco, ListaPeloMenuImprimirAtePreview) {
    semeia();
    QString pagina1;
    EXPECT_EQ(previewDoMenu(5, 5, QStringLiteral("ListaBeneficiarios_preview"), pagina1), 10);
    EXPECT_TRUE(pagina1.contains(QStringLiteral("Lista de beneficiários"))) << pagina1.toStdString();
    EXPECT_TRUE(pagina1.contains(QStringLiteral("111.444.777-35 - ANA SOUZA")));
    // Any message box on the way would be recorded here, so an empty list shows that the report
    // ran without a warning or an error.
    EXPECT_TRUE(hooks().messages.isEmpty());
}

// All figures come from one call to Le, which returns a plain structure; there is no reading to
// drain as in the list.
TEST_F(RelatoriosBanco, ResumoLeContagensCodigosEValores) {
    semeia();
    const TDadosResumoDeclaracao d = TLeituraResumoDeclaracao::Le();
    // The counts by section, 3 own, 1 and 1 RRA, 3 in funds, 3 in processes and 2 abroad, add up
    // to the 13 that the list prints on its last page.
    EXPECT_EQ(d.beneficiariosProprios, 3);
    EXPECT_EQ(d.rraDeclarante, 1);
    EXPECT_EQ(d.rraJustica, 1);
    EXPECT_EQ(d.fundos, 2);
    EXPECT_EQ(d.beneficiariosFundos, 3);
    EXPECT_EQ(d.processos, (std::array<qint64, 3>{1, 1, 1}));
    EXPECT_EQ(d.beneficiariosProcessos, (std::array<qint64, 3>{1, 1, 1}));
    EXPECT_EQ(d.pagamentosExterior, 3);
    EXPECT_EQ(d.beneficiariosExterior, 2);
    // Codes of items, RRA and remittances together, ascending and without repeats: 3208 is used by
    // the declarant and by both funds but stands once.
    EXPECT_EQ(d.codigos,
              (QStringList{"0473", "0561", "0588", "1889", "1895", "3208", "3223", "5928", "5936", "9999"}));
    // Own items only: 150.000.000 of ANA SOUZA, 500 and a 13th of 1.000 of BRUNO LIMA, and 1.000
    // of FORNECEDORA LTDA. The PDF test expects the same sum as 150.002.500,00.
    EXPECT_EQ(d.rendimento, (150'000'000 + 500 + 1'000 + 1'000) * kReal);
    EXPECT_EQ(d.retido, 65 * kReal);
    EXPECT_EQ(d.rendimentoEs, 300 * kReal);
    EXPECT_EQ(d.outros, 70 * kReal);
    EXPECT_EQ(d.totaisFundos.quantidade, 2);
    // Fund ALFA has 20 under 3208 and 40 under 3223, and BETA has the other 30.
    EXPECT_EQ(d.totaisFundos.rendimento, 90 * kReal);
    ASSERT_EQ(d.totaisProcessos.size(), 3u);
    EXPECT_EQ(d.totaisProcessos[0].tipo, 1);
    EXPECT_EQ(d.totaisProcessos[0].depositoEs, 50 * kReal);
    EXPECT_EQ(d.totaisProcessos[0].molestia, 5 * kReal);
    EXPECT_EQ(d.totaisProcessos[1].depositoEs, 0);
    ASSERT_EQ(d.totaisRra.size(), 2u);
    EXPECT_EQ(d.totaisRra[0].rendimento, 1'999'999'999'999'800);
    EXPECT_EQ(d.totaisRra[1].retido, 10 * kReal);
    ASSERT_EQ(d.totaisRemessa.size(), 2u);
    // Two payments are counted under the first code, and their values are summed into one total of
    // 1.500,01.
    EXPECT_EQ(d.totaisRemessa[0].quantidade, 2);
    EXPECT_EQ(d.totaisRemessa[0].valor, 15'000'100);
}

// Portrait, unlike the other two reports, whose pages are 842 points wide by 595 high.
TEST_F(RelatoriosBanco, ResumoEmPdfRetratoEPeloMenu) {
    semeia();
    TGeradorResumoDeclaracao gerador(TDeclaranteRelatorio::De(principal().GetDeclaracao()),
                                     TLeituraResumoDeclaracao::Le());
    TDocumentoRelatorio documento(gerador);
    ASSERT_EQ(documento.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    QString info;
    const QString texto = pdf(documento.Paginas(), QStringLiteral("ResumoDeclaracao"), info);
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       595 x 842 pts (A4)"))) << info.toStdString();
    for (const char* esperado : {"Resumo da declaração", "0473 0561 0588 1889 1895 3208 3223 5928 5936 9999",
                                 "150.002.500,00", "Justiça do Trabalho", "RRA - Justiça", "Pessoa Jurídica",
                                 "Quantidade de operadoras:", "Declarante: 11.222.333/0001-81"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;

    QString pagina1;
    // The page count is compared with the document produced above, not with a fixed number, so
    // both ways must lay out the same pages.
    EXPECT_EQ(previewDoMenu(10, 22, QStringLiteral("ResumoDeclaracao_preview"), pagina1),
              int(documento.Paginas().size()));
    // The texts keep their drawing order, so this also fixes the title as the first text and the
    // year as the second.
    EXPECT_TRUE(pagina1.startsWith(QStringLiteral("Resumo da declaração|Ano-calendário: 2012")))
        << pagina1.toStdString();
    EXPECT_TRUE(hooks().messages.isEmpty());
}

TEST_F(RelatoriosBanco, TotaisPorCodigoLeGruposEmPdfEPeloMenu) {
    semeia();
    // The second argument asks for the analytic form, with a row for each beneficiary, and must
    // agree with the flag given to the generator.
    TLeituraTotaisPorCodigo leitura(QStringLiteral("2012"), true);
    EXPECT_FALSE(leitura.Vazia());
    QStringList ordem;
    // `fonte` is the key of the owner: 1 is the declarant, 2 and 3 the funds, 4 to 6 the
    // processes. Here a fund's codes stay together (2 3208, 2 3223, 3 3208), whereas the
    // beneficiary list sorts by code first.
    for (TItemTotais i; leitura.ProximoItem(i);)
        ordem << QStringLiteral("%1 %2 %3").arg(i.fonte).arg(i.codigo, i.nomeBeneficiario);
    // Own items in key order (by code), then funds, then processes by court.
    EXPECT_EQ(ordem, (QStringList{"1 0561 ANA SOUZA", "1 0588 BRUNO LIMA", "1 3208 FORNECEDORA LTDA",
                                  "2 3208 BRUNO LIMA", "2 3223 ANA SOUZA", "3 3208 ANA SOUZA",
                                  "4 5928 ANA SOUZA", "5 5936 FORNECEDORA LTDA", "6 1895 BRUNO LIMA"}));
    TCodigoExterior codigo;
    QStringList codigos;
    // Comes after the items on the same reading. Payments are grouped by code: 0473 has two that
    // total 1.500,01, and 9999 has one of 20,00.
    while (leitura.ProximoCodigoExterior(codigo))
        codigos
            << QStringLiteral("%1 %2 %3").arg(codigo.codigo).arg(codigo.quantidade).arg(codigo.rendimento);
    // A code missing from the codes' table still comes, with no description.
    EXPECT_EQ(codigos, (QStringList{"0473 2 15000100", "9999 1 200000"}));

    // The generator takes ownership of a new reading, since the one above has already been read to
    // its end.
    TGeradorTotaisPorCodigo gerador(TDeclaranteRelatorio::De(principal().GetDeclaracao()),
                                    std::make_unique<TLeituraTotaisPorCodigo>(QStringLiteral("2012"), true),
                                    true, 9);
    TDocumentoRelatorio documento(gerador);
    ASSERT_EQ(documento.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    QString info;
    const QString texto = pdf(documento.Paginas(), QStringLiteral("TotaisPorCodigo"), info, {1, 2});
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       842 x 595 pts (A4)"))) << info.toStdString();
    for (const char* esperado :
         {"Totais por código - analítico", "Código de receita:", "150.000.000,00",
          "Os valores incluem o Décimo Terceiro Salário", "Fundo ou clube de investimentos:", "RRA - Justiça",
          "199.999.999.999,98", "1.500,01", "9999"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;

    QString pagina1;
    EXPECT_EQ(previewDoMenu(1, 3, QStringLiteral("TotaisPorCodigo_preview"), pagina1),
              int(documento.Paginas().size()));
    EXPECT_TRUE(pagina1.startsWith(QStringLiteral("Totais por código - analítico"))) << pagina1.toStdString();
    EXPECT_TRUE(hooks().messages.isEmpty());
}

// Items typed out of code order still make one group per code of each section.
TEST_F(RelatoriosBanco, TotaisPorCodigoUmGrupoPorCodigoEmQualquerOrdemDigitada) {
    // Done without `semeia`, because the additional items must be in the file before the
    // declaration is opened.
    inclui(kCnpjShell);
    QStringList linhas = sementeRelatorios();
    // After the 3208 of the declarant, another 0561; after the fund's 3208, another 3223.
    linhas << itemRelatorio(10, 1, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("222333444"),
                            QStringLiteral("VL_RENDIME_FEV"), QStringLiteral("100"))
           << itemRelatorio(11, 2, QStringLiteral("3223"), QStringLiteral("1"), QStringLiteral("222333444"),
                            QStringLiteral("VL_RENDIME_JUN"), QStringLiteral("60"));
    executaSql(QDir(folders::dataFolder())
                   .filePath(TServicoBancos::NomeArquivoDeclaracao(kCnpjShell, QStringLiteral("2012"))),
               linhas);
    ASSERT_TRUE(abre(kCnpjShell));
    // The analytic and synthetic forms must group alike, so each runs over the same data with its
    // own reading.
    for (const bool analitico : {true, false}) {
        SCOPED_TRACE(analitico ? "analytic" : "synthetic");
        TGeradorTotaisPorCodigo gerador(
            TDeclaranteRelatorio::De(principal().GetDeclaracao()),
            std::make_unique<TLeituraTotaisPorCodigo>(QStringLiteral("2012"), analitico), analitico, 11);
        TDocumentoRelatorio documento(gerador);
        ASSERT_EQ(documento.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
        // The texts of each section: the declarant's pages, each fund's.
        QString declarante, alfa, beta;
        // Sorts the pages by section from their texts: a fund's name marks its pages, and what
        // names no fund, court, RRA or payment abroad belongs to the declarant.
        for (const PaginaPtr& p : documento.Paginas()) {
            // The closing separator lets a search for a text followed by `|` also match the last
            // text of a page.
            const QString texto = p->Textos().join(u'|') + u'|';
            if (texto.contains(QStringLiteral("FUNDO ALFA")))
                alfa += texto;
            else if (texto.contains(QStringLiteral("FUNDO BETA")))
                beta += texto;
            else if (!texto.contains(QStringLiteral("Justiça")) && !texto.contains(QStringLiteral("RRA")) &&
                     !texto.contains(QStringLiteral("exterior")))
                declarante += texto;
        }
        // Counts group headings: the label followed at once by the code. Two groups for one code
        // would give 2.
        const auto grupos = [](const QString& secao, const char* codigo) {
            return secao.count(QStringLiteral("Código de receita:|") + QString::fromLatin1(codigo) + u'|');
        };
        EXPECT_EQ(grupos(declarante, "0561"), 1);
        EXPECT_EQ(grupos(declarante, "0588"), 1);
        EXPECT_EQ(grupos(declarante, "3208"), 1);
        EXPECT_EQ(grupos(alfa, "3208"), 1);
        EXPECT_EQ(grupos(alfa, "3223"), 1);
        EXPECT_EQ(grupos(beta, "3208"), 1);
        // Builds the pattern of a total line. The analytic form names the code between the count
        // and the taxable amount; the synthetic form does not, so there only the count and the
        // amount are matched.
        const auto soma = [&](const char* codigo, int quantidade, const char* valor) {
            const QString totais =
                analitico
                    ? QStringLiteral("Totais do código\\|%1\\|[^|]*\\|").arg(QString::fromLatin1(codigo))
                    : QStringLiteral("Rendimentos\\|");
            // The amount is escaped because its dots would otherwise match any character.
            return QRegularExpression(QStringLiteral("Quantidade de beneficiários\\|%1\\|").arg(quantidade) +
                                      totais + QStringLiteral("Tributáveis\\|") +
                                      QRegularExpression::escape(QString::fromLatin1(valor)) + u'|');
        };
        // The seed's 150.000.000,00 and the added 100,00 fall into one group of two beneficiaries.
        EXPECT_TRUE(declarante.contains(soma("0561", 2, "150.000.100,00"))) << declarante.toStdString();
        // 40,00 from the seed plus the added 60,00.
        EXPECT_TRUE(alfa.contains(soma("3223", 2, "100,00"))) << alfa.toStdString();
        // The fund's 3208 comes first now, one beneficiary of 20,00.
        EXPECT_LT(alfa.indexOf(QStringLiteral("Código de receita:|3208")),
                  alfa.indexOf(QStringLiteral("Código de receita:|3223")));
        EXPECT_TRUE(alfa.contains(soma("3208", 1, "20,00")));
    }
    EXPECT_TRUE(hooks().messages.isEmpty());
}

// A fund and a process without items are read in their places and each gets
// its page; the process's lawyer without number or name has the generic titles.
TEST_F(RelatoriosBanco, TotaisPorCodigoDaPaginaAosAnexosSemItens) {
    inclui(kCnpjShell);
    QStringList linhas = sementeRelatorios();
    // Owner 7 is a fund and owner 8 a process of the third court, and neither gets a row in the
    // items table. The process names a kind of lawyer but no number or name.
    linhas << QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, "
                             "TIPO_PROCESSO) VALUES (7, '2', '667778880001', 'FUNDO GAMA', 0, '0')")
           << QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO, IN_PF_PJ_ADVOGADO, "
                             "TIPO_PROCESSO) VALUES (8, '3', '0004444', 1, '1', '3')");
    executaSql(QDir(folders::dataFolder())
                   .filePath(TServicoBancos::NomeArquivoDeclaracao(kCnpjShell, QStringLiteral("2012"))),
               linhas);
    ASSERT_TRUE(abre(kCnpjShell));
    {
        TLeituraTotaisPorCodigo leitura(QStringLiteral("2012"), true);
        QStringList ordem;
        // For an owner without items the reading still returns one row, with `temItem` false, so
        // the code is left out of the text.
        for (TItemTotais i; leitura.ProximoItem(i);)
            ordem << (i.temItem ? QStringLiteral("%1 %2").arg(i.fonte).arg(i.codigo)
                                : QStringLiteral("%1 -").arg(i.fonte));
        // The section comes before the key: fund 7 follows fund 3 and precedes process 4, and
        // process 8 closes the third court after 6.
        EXPECT_EQ(ordem, (QStringList{"1 0561", "1 0588", "1 3208", "2 3208", "2 3223", "3 3208", "7 -",
                                      "4 5928", "5 5936", "6 1895", "8 -"}));
    }
    TGeradorTotaisPorCodigo gerador(TDeclaranteRelatorio::De(principal().GetDeclaracao()),
                                    std::make_unique<TLeituraTotaisPorCodigo>(QStringLiteral("2012"), true),
                                    true, 9);
    TDocumentoRelatorio documento(gerador);
    ASSERT_EQ(documento.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    int gama = 0, processo = 0;
    for (const PaginaPtr& p : documento.Paginas()) {
        const QString texto = p->Textos().join(u'|');
        if (texto.contains(QStringLiteral("FUNDO GAMA"))) {
            ++gama;
            EXPECT_FALSE(texto.contains(QStringLiteral("Código de receita:")));
        }
        // The separators on both sides make this match the number only as a whole text.
        if (texto.contains(QStringLiteral("|0004444|"))) {
            ++processo;
            // Three headings come first, then the values: the number, followed by an empty text
            // where the lawyer's number would be.
            EXPECT_TRUE(texto.contains(
                QStringLiteral("Número do processo|CPF/CNPJ|Advogado/Escritório de advocacia|0004444||")))
                << texto.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("Código de receita:")));
        }
    }
    // Exactly one page each: an owner without items is neither skipped nor repeated.
    EXPECT_EQ(gama, 1);
    EXPECT_EQ(processo, 1);
}

// The declaration is created and opened without any seed, so it has no items to total.
TEST_F(RelatoriosBanco, TotaisPorCodigoDeDeclaracaoVaziaAvisaSemDados) {
    inclui(kCnpjShell);
    ASSERT_TRUE(abre(kCnpjShell));
    {
        // The block ends the reading before the report opens its own.
        TLeituraTotaisPorCodigo leitura(QStringLiteral("2012"), false);
        EXPECT_TRUE(leitura.Vazia());
    }
    hooks().reset();
    ImprimeTotaisPorCodigo(principal().GetDeclaracao(), principal().GetColecaoZorv(), true, false);
    // The only result is the notice; no window callback is set because no preview is expected.
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text, QStringLiteral("Não existem dados a serem impressos."));
}

TEST_F(RelatoriosBanco, TotalMensalLeUmaLinhaPorAnexoECodigoDoAno) {
    semeia();
    const QString arquivo =
        QDir(folders::dataFolder())
            .filePath(TServicoBancos::NomeArquivoDeclaracao(kCnpjShell, QStringLiteral("2012")));
    // `semeia` leaves the declaration open, so it is closed before more rows are written to its
    // file and opened again afterwards.
    TServicoBancos::EmUso().FechaBancoDeclaracao();
    executaSql(arquivo,
               {// A year before in the codes' table: amounts still count once.
                QStringLiteral("INSERT INTO CODRET (ANO, ANEXO, COD_RETENCAO, PF_PJ_AMBOS, RESUMO) "
                               "VALUES ('2011', '0', '0561', 'F', 'ANTIGO')"),
                // A code of the funds' kind only, among the declarant's items, has no row.
                QStringLiteral("INSERT INTO CODRET (ANO, ANEXO, COD_RETENCAO, PF_PJ_AMBOS, RESUMO) "
                               "VALUES ('2012', '1', '9998', 'A', 'SO DE FUNDO')"),
                itemRelatorio(10, 1, QStringLiteral("9998"), QStringLiteral("1"), QStringLiteral("222333444"),
                              QStringLiteral("VL_RENDIME_JAN"), QStringLiteral("7"))});
    ASSERT_TRUE(abre(kCnpjShell));
    const TDadosTotalMensal d = TLeituraTotalMensalCodigo::Le(QStringLiteral("2012"));
    QStringList linhas;
    for (const auto& l : d.linhas)
        linhas << QStringLiteral("%1 %2 %3").arg(l.tipo).arg(l.identificacao, l.codigo);
    // Both restrictions of the codes' table show here: 9998 is registered for funds only and is
    // missing from the declarant's rows, and the funds keep only 3223.
    EXPECT_EQ(linhas, (QStringList{"0 112223330001 0561", "0 112223330001 0588", "0 112223330001 3208",
                                   // 3208 has no row of the funds' kind in the year's codes.
                                   "1 334445550001 3223", "2 00012345620128010001 5928", "2 0002222 5936",
                                   "2 0003333 1895", "3 RRA 1889", "4 REMESSA 0473", "4 REMESSA 9999"}));
    ASSERT_FALSE(d.linhas.empty());
    // The first index is the kind of amount and the second the month from 0, with 12 for the 13th
    // salary. BRUNO LIMA's 1.000 at index 12 is the part that the list adds to his 500.
    EXPECT_EQ(d.linhas[0].valores[TLinhaTotalMensal::Rendimento][0], 150'000'000 * kReal);
    EXPECT_EQ(d.linhas[1].valores[TLinhaTotalMensal::Rendimento][12], 1'000 * kReal);
    // The process of 20 characters keeps its judicial values.
    const auto j = d.judiciais.find({2, QStringLiteral("5928"), QStringLiteral("00012345620128010001")});
    // Fatal, because the iterator is dereferenced on the next line.
    ASSERT_NE(j, d.judiciais.end());
    EXPECT_EQ(j->second.valores[TJudicialMensal::Deposito][4], 50 * kReal);
    // Two payments of one code and month summed; a code without description kept.
    ASSERT_EQ(d.remessas.size(), 2u);
    // `at` throws if the code is missing, so a lost group fails the test and is not quietly
    // created empty.
    const TRemessaMensal& r = d.remessas.at(QStringLiteral("0473"));
    EXPECT_EQ(r.rendimento[6], 15'000'100);
    // Both payments fall in the same month, so the year's total equals that month's amount.
    EXPECT_EQ(r.total, 15'000'100);
    EXPECT_EQ(r.irTotal, 150 * kReal);
    EXPECT_TRUE(d.remessas.at(QStringLiteral("9999")).descricao.isEmpty());
    ASSERT_EQ(d.rra.size(), 2u);
    EXPECT_EQ(d.rra[0].total[TRraMensal::Rendimento], 1'999'999'999'999'800);
    // Lawyers are keyed by the full process number, whereas descriptions and exempt amounts are
    // keyed by code.
    EXPECT_EQ(d.advogados.at(QStringLiteral("00012345620128010001")).numero, QStringLiteral("555666777"));
    EXPECT_FALSE(d.descricoes.at(QStringLiteral("0561")).isEmpty());
    // The same 70 that the list reads as ANA SOUZA's other amounts, here totalled under her code.
    EXPECT_EQ(d.isentos.at(QStringLiteral("0561")).outro, 70 * kReal);
}

} // namespace
} // namespace zorv::test
