// From the print request to a PDF file through the real windows: the report
// wizard picks a stored declaration of 30 beneficiaries, a report lists its
// items in the preview, and two of its pages go to the PDF destination.

#include "support/CatalogoListaFixture.h"

#include <optional>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>

#include "model/TFabricaColecoes.h"
#include "model/TServicosModelo.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TColecaoZorvItem.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "reports/IImpressoras.h"
#include "reports/ISaidaRelatorio.h"
#include "reports/TRegrasAssistRelatorios.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/TCopiaDeclaracao.h"
#include "reports/TExecutorRelatorio.h"
#include "reports/TGeradorRelatorio.h"
#include "reports/ui/TFoAssistRelatorios.h"
#include "reports/ui/TFoPreview.h"
#include "reports/ui/TSaidaRelatorioQt.h"
#include "reports/ui/TServicoImpressoraQt.h"
#include "reports/TServicosRelatorio.h"
#include "support/DeclaracoesDeTeste.h"
#include "support/DiscoCheio.h"
#include "support/Esperas.h"
#include "support/Telas.h"
#include "persistence/TServicoBancos.h"

using namespace zorv;
using namespace zorv::test;

namespace {

constexpr qint64 R = 100; // cents

// Names take no digits: AA, AB, ... for the items 0, 1, ...
QString nome(int k) {
    // Two letters count in base 26: item 0 gives AA, 25 gives AZ, 26 gives BA and 29 gives BD. All
    // names have the same length and differ, so a search for one in the PDF text cannot match
    // another. The scheme holds up to k = 675.
    return QStringLiteral("BENEFICIARIO ") + QChar(u'A' + k / 26) + QChar(u'A' + k % 26);
}

// Nine digits, the CPF without its two check digits: a 2 and then i padded to eight places, so 7
// gives 200000007. Different items get different bases, and the bases rise with i.
QString cpfBase(int i) {
    return QStringLiteral("2%1").arg(i, 8, 10, QLatin1Char('0'));
}

/// The system's service with its print dialog answered: pages 2 to 3 into the PDF file.
class ServicoComDialogoRespondido final : public IImpressoras {
public:
    // Everything except the dialog is forwarded to the real service, so destinations, jobs and the
    // PDF writing are the ones the application uses.
    QStringList Destinos() override { return m_real.Destinos(); }
    QString Padrao() override { return m_real.Padrao(); }
    QString Atual() override { return m_real.Atual(); }
    void SetAtual(const QString& d) override { m_real.SetAtual(d); }
    bool Indisponivel() override { return m_real.Indisponivel(); }
    int Papel() override { return m_real.Papel(); }
    // Records the offered file before answering, then accepts by returning true. The path itself
    // is not set here; the tests supply it through hooks().chosenPaths.
    bool DialogoImpressao(TPedidoImpressao& pedido, int, int) override {
        oferecidos << pedido.arquivo;
        pedido.faixa = TPedidoImpressao::Faixa::Paginas;
        pedido.de = 2;
        pedido.ate = 3;
        pedido.impressora = TServicoImpressoraQt::DestinoPdf();
        return true;
    }
    QStringList oferecidos; // the file the dialog offered, each time it opened
    std::unique_ptr<ITrabalhoImpressao> AbreTrabalho(const QString& destino, QString& erro) override {
        return m_real.AbreTrabalho(destino, erro);
    }
    void ProximoDocumento(const QString& documento, const QString& pasta) override {
        m_real.ProximoDocumento(documento, pasta);
    }

private:
    TServicoImpressoraQt m_real;
};

/// One line per item of the copy, ten to a page.
class GeradorItens final : public TGeradorRelatorio {
public:
    // Keeps a reference to the copy and builds its working item on the copy's declaration, so the
    // copy must outlive the generator.
    explicit GeradorItens(TCopiaDeclaracao& copia) : m_copia(copia), m_item(&copia.Zorv(), &copia.Zorv()) {}

    TConfiguracaoPagina Configuracao() const override { return {}; }
    bool Vazio() override { return m_copia.TotalBeneficiarios() == 0; }
    void Prepara(TConstrutorRelatorio& c) override {
        const QString declarante = m_copia.TextoDeclarante();
        // The footer function is kept by the builder and called with a page context, so it
        // captures the text and the width by value instead of referring to locals of Prepara.
        c.SetRodape([declarante, largura = c.Largura()](const TContextoPagina& ctx) {
            return TExecutorRelatorio::Rodape(declarante, ctx, largura);
        });
        // A tenth of the free height, rounded down to hundredths and less 0.01, so that ten bands
        // fit despite rounding and an eleventh does not. With 755.37 free: 7553.7 becomes 7553,
        // then 75.53, then 75.52; ten bands take 755.20. The page counts in the tests rest on
        // this.
        m_altura = std::floor(c.EspacoRestante() * 10) / 100 - 0.01;
        // Loads the first item ahead of time, because ProduzRegistro prints what m_item already
        // holds and only then moves on.
        m_copia.Itens().Primeiro(&m_item);
    }
    bool ProduzRegistro(TConstrutorRelatorio& c) override {
        TColecaoZorvItem& itens = m_copia.Itens();
        // The end is tested before printing, not after Proximo, so the last item is still printed
        // and the following call reports that nothing is left.
        if (itens.NoFim())
            return false;
        TBanda banda(m_altura);
        banda.Texto(QRectF(0, 0, 500, 14),
                    m_item.GetBeneficiario().GetNiFormatado() + QStringLiteral("  ") +
                        m_item.GetBeneficiario().Nome.GetTexto(),
                    QFont(QStringLiteral("Arial"), 8));
        c.Adiciona(banda);
        ++m_feitos;
        itens.Proximo(&m_item);
        return true;
    }
    // The 30 is the number of items declaracaoCom30Itens stores: 15 done gives 50 and 30 gives
    // 100. Change both together.
    int Progresso() const override { return m_feitos * 100 / 30; }

private:
    TCopiaDeclaracao& m_copia;
    TZorvItem m_item;
    qreal m_altura = 10;
    int m_feitos = 0;
};

// Joins the real collections, output window and printer service, with only the print dialog
// answered by the test. The tests fill m_colecao and m_aberta themselves; the fixture releases
// them.
class FluxoImpressao : public CatalogoListaFixture {
protected:
    void SetUp() override {
        CatalogoListaFixture::SetUp();
        // The service settings are held in optionals so that they start after the base fixture's
        // SetUp and end at a chosen point of TearDown. They point at members of this fixture,
        // which must therefore outlive them.
        m_usoServicos.emplace(TServicosModelo{.Fabrica = &m_fabrica});
        m_usoRelatorios.emplace(TServicosRelatorio{.Impressoras = &m_impressoras, .Saida = &m_saida});
    }
    // Undoes the setup in reverse: the report services go first, then the collection and the
    // declaration, so that neither is still alive when the declaration database is closed. The
    // model services and the base fixture go last.
    void TearDown() override {
        m_usoRelatorios.reset();
        m_colecao.reset();
        m_aberta.reset();
        TServicoBancos::EmUso().FechaBancoDeclaracao();
        m_usoServicos.reset();
        CatalogoListaFixture::TearDown();
    }
    // A company declaration of 2012 with 30 beneficiaries under 0561, stored;
    // its catalogue key.
    QString declaracaoCom30Itens() {
        DeclaracoesDeTeste declaracoes;
        TZorv& z = declaracoes.Nova(QStringLiteral("11222333000181"));
        {
            // Storing the declaration gives it its key, checked just below; the items are written
            // under that declaration, so this has to come first.
            TColecaoZorv inclusao;
            inclusao.Inclui(z);
        }
        EXPECT_FALSE(z.GetZorvDk().isEmpty());
        {
            TColecaoZorvItem itens(z, z);
            itens.SetInterativo(false);
            for (int k = 0; k < 30; ++k) {
                TZorvItem i(&z, &z);
                i.GetCodigoRetencao().SetCodigo(QStringLiteral("0561"));
                i.GetCodigoRetencao().Ano = z.GetAnoCalendario();
                i.GetCodigoRetencao().SetAnexo(QStringLiteral("0"));
                i.GetBeneficiario().AtribuiBase(cpfBase(k));
                i.GetBeneficiario().Nome.SetTexto(nome(k));
                // Amounts rise with the item, from 100 cents for the first to 3000 for the
                // thirtieth.
                i.GetTributaveis().GetRendimento(1).SetValor((k + 1) * R);
                // Incluido, as each item has its own CPF and counts as new; any other result would
                // leave fewer than 30 items and upset the page counts.
                EXPECT_EQ(itens.Grava(i), TResultadoGravacao::Incluido);
            }
        }
        // Closed after the item collection has left its scope, so the tests start with no
        // declaration open and read the stored data back.
        TServicoBancos::EmUso().FechaBancoDeclaracao();
        return z.GetZorvDk();
    }

    TFabricaColecoesBanco m_fabrica;
    std::optional<TUsoServicos> m_usoServicos;
    ServicoComDialogoRespondido m_impressoras;
    TSaidaRelatorioQt m_saida;
    std::optional<TUsoRelatorios> m_usoRelatorios;
    std::unique_ptr<TColecaoZorv> m_colecao;
    std::unique_ptr<TZorv> m_aberta;
};

// Returns what the program wrote to standard output. A program that cannot start or runs past 30
// seconds yields an empty string, so a caller looking for expected text fails instead of hanging.
QString executa(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(FluxoImpressao, DeclaracaoEscolhidaNoAssistenteVaiDoPreviewAoPdf) {
    declaracaoCom30Itens();
    m_colecao = std::make_unique<TColecaoZorv>();
    m_aberta = std::make_unique<TZorv>();

    // The complete-declaration request with no declaration open: the grid page.
    int pagina = 0;
    // The handler is registered before the wizard is started, since the modal call returns only
    // once the window has closed. The page number is copied out for the same reason: the form
    // cannot be asked afterwards.
    aoAbrirModal([&](QWidget* w) {
        auto* form = qobject_cast<TFoAssistRelatorios*>(w);
        ASSERT_TRUE(form);
        pagina = form->PaginaAtual;
        auto* grade = controle<QTableView>(form, QStringLiteral("DBGrDeclaracao"));
        ASSERT_TRUE(grade);
        ASSERT_EQ(grade->model()->rowCount(), 1);
        const QRect r = grade->visualRect(grade->model()->index(0, 1));
        // Selects the only row with a click and then accepts it with a double click on the same
        // cell, as a user would.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
        // If the double click did not accept the row, the wizard is cancelled so that the modal
        // loop ends and the test fails rather than waits forever.
        if (form->isVisible()) {
            ADD_FAILURE() << "wizard still open";
            form->CancelBtnClick();
        }
    });
    QStringList lista;
    QString ni;
    const int codigo = NumeroRelatorio(ExecutaAssistenteImpressao(1, false, lista, *m_aberta, *m_colecao,
                                                                  TRegrasAssistRelatorios::Titulo(1), ni));
    ASSERT_EQ(codigo, 10);
    EXPECT_EQ(pagina, 2);
    EXPECT_EQ(m_aberta->GetContribuinte().GetNi(), QStringLiteral("11222333000181"));

    // The report of code 10 over the chosen declaration, printed from its preview.
    const QString pdf = QDir(m_home->path()).filePath(QStringLiteral("itens.pdf"));
    // The path the save box will answer with once the PDF destination is chosen in the print
    // dialog.
    hooks().chosenPaths = {pdf};
    int paginasNoPreview = 0;
    aoAbrirModal([&](QWidget* w) {
        auto* janela = qobject_cast<TFoPreview*>(w);
        ASSERT_TRUE(janela);
        // Pages are counted and printed only after the preview wait succeeds; earlier,
        // PaginasDisponiveis could still be short of the full report.
        ASSERT_TRUE(test::esperaPreview(*janela));
        paginasNoPreview = janela->PaginasDisponiveis();
        salvaTela(janela, QStringLiteral("FluxoImpressao_preview"));
        janela->PrintClick();
        // Closing the window is what lets the Executa call below return.
        janela->close();
    });
    // A declaration and a collection are passed, so the factory gets a real copy and may
    // dereference it, unlike the calls with null for both.
    TExecutorRelatorio::Executa(
        QStringLiteral("FoRelItensTeste"), m_aberta.get(), m_colecao.get(), true,
        [](TCopiaDeclaracao* copia) { return std::make_unique<GeradorItens>(*copia); });
    // Thirty items at ten to a page.
    EXPECT_EQ(paginasNoPreview, 3);
    EXPECT_EQ(mensagens(), QStringList{});

    ASSERT_TRUE(QFileInfo::exists(pdf));
    // The newline in the pattern keeps a count such as 20 from passing as 2.
    EXPECT_TRUE(executa(QStringLiteral("pdfinfo"), {pdf})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    // The final dash makes pdftotext write to standard output, which is where executa reads;
    // -layout keeps the text placed as on the page.
    const QString texto =
        executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Pages 2 and 3 hold the items 11 to 30, in order; page 1's are not there.
    qsizetype anterior = -1;
    // A missing name gives position -1, which is never greater than anterior, so one comparison
    // checks both presence and order.
    for (int k = 10; k < 30; ++k) {
        const qsizetype pos = texto.indexOf(nome(k));
        EXPECT_GT(pos, anterior) << k;
        anterior = pos;
    }
    for (int k = 0; k < 10; ++k)
        EXPECT_FALSE(texto.contains(nome(k))) << k;
    // Comes from the footer set in GeradorItens::Prepara, with the number shown in its formatted
    // form.
    EXPECT_TRUE(texto.contains(QStringLiteral("Declarante: 11.222.333/0001-81")));
}

// A PDF that fills the disk while being written: said, with what to do; the
// dialog opens again offering that file, and the pages go to the next one;
// the full folder keeps nothing of it.
TEST_F(FluxoImpressao, PdfQueEncheODiscoVoltaAoDialogoComOArquivo) {
    const QString chave = declaracaoCom30Itens();
    m_colecao = std::make_unique<TColecaoZorv>();
    m_aberta = std::make_unique<TZorv>();
    // Only the key is set, which names the stored declaration without going through the wizard.
    m_aberta->SetZorvDk(chave);
    QTemporaryDir pastaCheia;
    QTemporaryDir outra;
    const QString cheio = pastaCheia.filePath(QStringLiteral("itens.pdf"));
    const QString aceito = outra.filePath(QStringLiteral("itens.pdf"));
    // Answers are used in order: the first save goes to the folder that will fill up, the second
    // to the one with room. Both files share a name, so only the folder tells them apart.
    hooks().chosenPaths = {cheio, aceito};
    aoAbrirModal([&](QWidget* w) {
        auto* janela = qobject_cast<TFoPreview*>(w);
        ASSERT_TRUE(janela);
        ASSERT_TRUE(test::esperaPreview(*janela));
        {
            // The limit covers just the print, including the retry, and applies to this folder
            // alone, so the second file can be written while it is still in force.
            const DiscoCheio disco(pastaCheia.path(), 4096);
            janela->PrintClick();
        }
        janela->close();
    });
    TExecutorRelatorio::Executa(
        QStringLiteral("FoRelItensTeste"), m_aberta.get(), m_colecao.get(), true,
        [](TCopiaDeclaracao* copia) { return std::make_unique<GeradorItens>(*copia); });
    ASSERT_EQ(hooks().messages.size(), 1) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(hooks().messages[0].text,
              QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(cheio) +
                  QStringLiteral(": não há espaço livre suficiente no disco. Libere "
                                 "espaço em disco ou escolha uma pasta em outro disco "
                                 "e imprima novamente."));
    // The dialog opened twice: first with no file to offer, then with the one that had failed.
    EXPECT_EQ(m_impressoras.oferecidos, QStringList({QString(), cheio}));
    // Hidden entries are listed too, so a leftover temporary file would also be noticed.
    EXPECT_TRUE(QDir(pastaCheia.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_TRUE(executa(QStringLiteral("pdfinfo"), {aceito})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));

    // Printed at once: the pages went as they were made, so the report is
    // made again for the file the save box gives next, offered the full one.
    hooks().reset();
    // The first half of the test left a PDF here; without removing it, the page count at the end
    // could be read from the old file.
    QFile::remove(aceito);
    hooks().chosenPaths = {cheio, aceito};
    {
        // Here the limit has to span the whole Executa call, because pages are written while the
        // report is being produced and not from a finished preview.
        const DiscoCheio disco(pastaCheia.path(), 4096);
        TExecutorRelatorio::Executa(
            QStringLiteral("FoRelItensTeste"), m_aberta.get(), m_colecao.get(), false,
            [](TCopiaDeclaracao* copia) { return std::make_unique<GeradorItens>(*copia); });
    }
    ASSERT_EQ(hooks().messages.size(), 1) << mensagens().join(u'|').toStdString();
    EXPECT_TRUE(hooks().messages[0].text.contains(QDir::toNativeSeparators(cheio)));
    // One proposal for the first attempt and one for the retry; the second must be the file that
    // filled the disk.
    ASSERT_EQ(hooks().saveProposals.size(), 2) << hooks().saveProposals.join(u'|').toStdString();
    EXPECT_EQ(hooks().saveProposals[1], cheio) << hooks().saveProposals.join(u'|').toStdString();
    EXPECT_TRUE(QDir(pastaCheia.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    // Three pages this time: the whole report is printed, without the range of 2 to 3 that the
    // answered dialog sets.
    EXPECT_TRUE(executa(QStringLiteral("pdfinfo"), {aceito})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
}

} // namespace
