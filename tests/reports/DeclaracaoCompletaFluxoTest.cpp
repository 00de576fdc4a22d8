// The complete declaration of a large declaration through the real windows:
// a declaration of 6,000 items made by the import engine, opened in the main
// form, "Declaração completa" from the print menu, the preview's first set
// of 500 pages, "next pages", and its pages 1 to 2 printed to a PDF file
// that reads back with their items and the printed numbers 501 and 502.

#include <optional>

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include "GeradorDeclaracao.h"
#include "app/JanelasPrograma.h"
#include "import/ImportacaoHarness.h"
#include "reports/IImpressoras.h"
#include "reports/ISaidaRelatorio.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/ui/TFoPreview.h"
#include "reports/ui/TSaidaRelatorioQt.h"
#include "reports/ui/TServicoImpressoraQt.h"
#include "reports/TServicosRelatorio.h"
#include "shell/TPontosEntrada.h"
#include "shell/ui/TZorv2013.h"
#include "support/ConsultasDoPrograma.h"
#include "support/Esperas.h"
#include "support/Telas.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {
namespace {

// Five hundred pages of a large declaration, on a busy machine.
constexpr int kPrazoLongoMs = 600000;

/// The system's printers with the print dialog answered: pages 1 to 2 into the PDF file.
class PaginasUmADoisEmPdf final : public IImpressoras {
public:
    QStringList Destinos() override { return m_real.Destinos(); }
    QString Padrao() override { return m_real.Padrao(); }
    QString Atual() override { return m_real.Atual(); }
    void SetAtual(const QString& d) override { m_real.SetAtual(d); }
    // Says that a printer is available whatever the machine has, so the flow also runs where none
    // is installed.
    bool Indisponivel() override { return false; }
    int Papel() override { return m_real.Papel(); }
    // The range counts pages within the set on show, not printed numbers: in the second set, pages
    // 1 to 2 are those printed as 501 and 502.
    bool DialogoImpressao(TPedidoImpressao& pedido, int, int) override {
        pedido = {TPedidoImpressao::Faixa::Paginas, 1, 2, TServicoImpressoraQt::DestinoPdf()};
        return true;
    }
    std::unique_ptr<ITrabalhoImpressao> AbreTrabalho(const QString& destino, QString& erro) override {
        return m_real.AbreTrabalho(destino, erro);
    }

private:
    TServicoImpressoraQt m_real;
};

// Reports a printer as present and ready, and opens no setup dialog that would wait for a user.
struct ImpressoraPresente final : IServicoImpressora {
    bool ExisteImpressora() override { return true; }
    bool ImpressoraIndisponivel() override { return false; }
    void ConfiguraImpressora(QWidget*) override {}
};

// Returns the program's standard output, or an empty text when it cannot be started or does not
// end within 30 seconds. The callers then fail on the text they look for.
QString executa(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class FluxoDeclaracaoCompletaSlow : public ImportacaoFixture {
protected:
    void SetUp() override {
        ImportacaoFixture::SetUp();
        // PontosEntrada gives access to a shared table that the next lines change, so a copy is
        // kept for TearDown to put back.
        m_entradasAntes = PontosEntrada();
        m_consultasPrograma.emplace();
        RegistraJanelasPrograma(PontosEntrada());
        PontosEntrada().Impressora = std::make_shared<ImpressoraPresente>();
        // The services receive the addresses of fixture members, so TearDown drops them while
        // those members still exist.
        m_usoRelatorios.emplace(TServicosRelatorio{.Impressoras = &m_impressoras, .Saida = &m_saida});
    }
    void TearDown() override {
        // As the program's own exit does: the declaration closes before its frames go.
        if (m_form && m_form->Principal().DeclaracaoAberta())
            m_form->Acao(Cmd::MiFecharDeclaracao)->trigger();
        // The form goes first, while the services, entry points and queries it was opened with are
        // still in place.
        m_form.reset();
        m_usoRelatorios.reset();
        PontosEntrada() = m_entradasAntes;
        m_consultasPrograma.reset();
        TServicoBancos::EmUso().FechaBancos();
        ImportacaoFixture::TearDown();
    }

    TPontosEntrada m_entradasAntes;
    std::optional<ConsultasDoPrograma> m_consultasPrograma;
    PaginasUmADoisEmPdf m_impressoras;
    TSaidaRelatorioQt m_saida;
    std::optional<TUsoRelatorios> m_usoRelatorios;
    std::unique_ptr<TZorv2013> m_form;
};

TEST_F(FluxoDeclaracaoCompletaSlow, SeisMilItensDoMenuAoPdfDoSegundoConjunto) {
    const QString arquivo = caminho(QStringLiteral("seis_mil.txt"));
    // About five items in six beneficiaries: 7,100 beneficiaries give over 6,000 items.
    GeradorDeclaracao::Gera(arquivo, 7100, false);
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    ASSERT_TRUE(importaNova(arquivo, estado));
    // The import lets go of its state and the databases are closed before the file is queried
    // directly and then opened by the main form.
    TServicoImportacao::EmUso().Libera();
    TServicoBancos::EmUso().FechaBancos();
    const QString banco = arquivoDeclaracao(QStringLiteral("11222333000181"));
    const int itens = valor(banco, QStringLiteral("select count(*) from ZORV_ITENS")).toInt();
    // Enough items for the report to run past its first 500 pages; with fewer, there would be no
    // second set to print.
    ASSERT_GE(itens, 6000);

    m_form = std::make_unique<TZorv2013>();
    m_form->resize(1200, 860);
    m_form->show();
    TZorv& z = m_form->Principal().GetDeclaracao();
    // Localiza is given this same object, so the number and the year that identify the declaration
    // are filled in first.
    z.GetContribuinte().AtribuiNi(QStringLiteral("11222333000181"));
    z.SetAnoCalendario(QStringLiteral("2012"));
    ASSERT_TRUE(m_form->Principal().GetColecaoZorv().Localiza(z));
    ASSERT_TRUE(m_form->Principal().AbrirDeclaracao());
    QAction* item = m_form->Acao(Cmd::actImpDecComp);
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());

    const QString pdf = caminho(QStringLiteral("segundo_conjunto.pdf"));
    // Set before the menu action, because the PDF is written while the preview is still open.
    hooks().chosenPaths = {pdf};
    int primeiroConjunto = 0, segundoConjunto = 0;
    bool maisPaginas = false;
    QStringList esperadas[2];
    // Registered before the trigger, which does not return until the preview closes; the callback
    // runs in between. It may capture the locals by reference because they outlive that call.
    aoAbrirModal(
        [&](QWidget* w) {
            auto* janela = qobject_cast<TFoPreview*>(w);
            // A failed ASSERT leaves only this callback, not the test. The counts and the flag
            // then keep their starting values and the checks after the trigger fail too.
            ASSERT_TRUE(janela);
            ASSERT_TRUE(esperaPreview(*janela, kPrazoLongoMs));
            primeiroConjunto = janela->PaginasDisponiveis();
            auto* proximas = controle<QToolButton>(janela, QStringLiteral("ProximasPaginas"));
            maisPaginas = proximas && proximas->isEnabled();
            salvaTela(janela, QStringLiteral("DeclaracaoCompleta_preview_conjunto1"));
            janela->ProximasPaginasClick();
            ASSERT_TRUE(
                esperaAte([janela] { return janela->PaginasDisponiveis() >= 2; }, "the second set's pages"));
            // The wait before this one ends at two pages, enough for the print range; this one
            // lets the set finish before its pages are counted.
            ASSERT_TRUE(esperaPreview(*janela, kPrazoLongoMs));
            segundoConjunto = janela->PaginasDisponiveis();
            // The texts are copied now, since the pages belong to the document of a window that is
            // about to close.
            const auto& paginas = janela->Documento().Paginas();
            for (int k = 0; k < 2 && k < int(paginas.size()); ++k)
                esperadas[k] = paginas[std::size_t(k)]->Textos();
            salvaTela(janela, QStringLiteral("DeclaracaoCompleta_preview_conjunto2"));
            janela->PrintClick();
            janela->close();
        },
        60000);
    item->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(primeiroConjunto, TDocumentoRelatorio::PaginasPorConjunto);
    EXPECT_TRUE(maisPaginas);
    // More than two pages, so that a PDF of exactly two shows that the range was respected.
    EXPECT_GT(segundoConjunto, 2);
    QStringList mensagens;
    for (const auto& m : hooks().messages)
        mensagens << m.text;
    EXPECT_EQ(mensagens, QStringList{});

    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(executa(QStringLiteral("pdfinfo"), {pdf})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    for (int k = 0; k < 2; ++k) {
        // The same number for first and last page extracts one page at a time, and the final dash
        // sends the text to standard output.
        const QString texto = executa(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-f"), QString::number(k + 1), QStringLiteral("-l"),
                                       QString::number(k + 1), pdf, QStringLiteral("-")});
        EXPECT_TRUE(texto.contains(QStringLiteral("Página %1").arg(501 + k))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("Responsável pelo preenchimento")));
        // The items of the page: their codes, numbers and names as the preview laid them out.
        int vistos = 0;
        // Matches the start of a formatted CPF, as in 123.456.789-, and of a CNPJ, as in
        // 11.222.333/.
        static const QRegularExpression ni(QStringLiteral("^\\d{2,3}\\.\\d{3}\\.\\d{3}[-/]"));
        const QStringList& e = esperadas[k];
        // Stops one short of the end because each match is read together with the text that
        // follows it.
        for (qsizetype i = 0; i + 1 < e.size(); ++i) {
            if (!ni.match(e[i]).hasMatch())
                continue;
            // The beneficiary's number and, after it, the name.
            EXPECT_TRUE(texto.contains(e[i])) << e[i].toStdString();
            EXPECT_TRUE(texto.contains(e[i + 1])) << e[i + 1].toStdString();
            ++vistos;
        }
        // Without this, a page where no text matches the pattern would pass with nothing compared.
        EXPECT_GE(vistos, 1) << esperadas[k].join(u'|').toStdString();
    }
    std::printf("[ info ] %d items\n", itens);
}

} // namespace
} // namespace zorv::test
