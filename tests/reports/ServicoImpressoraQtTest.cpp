#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>

#include "reports/IImpressoras.h"
#include "reports/TPagina.h"
#include "reports/ui/TServicoImpressoraQt.h"
#include "reports/TServicosRelatorio.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"

namespace zorv::test {
namespace {

TEST(ServicoImpressoraQt, SemImpressoraDoSistemaODestinoPdfEhOPadrao) {
    if (!QPrinterInfo::defaultPrinterName().isEmpty())
        GTEST_SKIP() << "this machine has a default printer";
    TServicoImpressoraQt servico;
    EXPECT_EQ(servico.Padrao(), TServicoImpressoraQt::DestinoPdf());
    EXPECT_EQ(servico.Atual(), TServicoImpressoraQt::DestinoPdf());
    EXPECT_TRUE(servico.Destinos().contains(TServicoImpressoraQt::DestinoPdf()));
    EXPECT_TRUE(servico.ExisteImpressora());
    EXPECT_FALSE(servico.Indisponivel());
    EXPECT_EQ(servico.Papel(), 9) << "the PDF destination's sheet is A4";
}

// The set-up dialog answered: destination and paper chosen, then OK or Cancel.
void configura(TServicoImpressoraQt& servico, const QString& destino, const QString& papel, bool aceita,
               QStringList* papeisOferecidos = nullptr) {
    aoAbrirModal([&](QWidget* w) {
        auto* dialogo = qobject_cast<QDialog*>(w);
        ASSERT_TRUE(dialogo);
        EXPECT_EQ(dialogo->objectName(), QStringLiteral("PrinterSetupDialog1"));
        auto* destinos = controle<QComboBox>(dialogo, QStringLiteral("CbImpressora"));
        auto* papeis = controle<QComboBox>(dialogo, QStringLiteral("CbPapel"));
        ASSERT_TRUE(destinos && papeis);
        destinos->setCurrentText(destino);
        if (papeisOferecidos)
            for (int i = 0; i < papeis->count(); ++i)
                papeisOferecidos->append(papeis->itemText(i));
        papeis->setCurrentText(papel);
        salvaTela(dialogo, QStringLiteral("PrinterSetupDialog1"));
        aceita ? dialogo->accept() : dialogo->reject();
    });
    servico.ConfiguraImpressora(nullptr);
}

TEST(ServicoImpressoraQt, ConfiguracaoEscolheDestinoEPapelDosRelatorios) {
    TServicoImpressoraQt servico;
    std::optional<TUsoRelatorios> uso(std::in_place, TServicosRelatorio{.Impressoras = &servico});
    QStringList oferecidos;
    configura(servico, TServicoImpressoraQt::DestinoPdf(), QStringLiteral("A5"), true, &oferecidos);
    EXPECT_EQ(servico.Atual(), TServicoImpressoraQt::DestinoPdf());
    EXPECT_EQ(servico.Papel(), 11);
    TConfiguracaoPagina pagina;
    AjustaTamanhoPapel(pagina);
    EXPECT_EQ(pagina.tamanho, QPageSize::A5);
    // Only sheets a report keeps are offered.
    EXPECT_TRUE(oferecidos.contains(QStringLiteral("A4")));
    EXPECT_TRUE(oferecidos.contains(QPageSize::name(QPageSize::Legal))); // in Portuguese
    for (const QString& nome : oferecidos) {
        bool conhecido = false;
        for (QPageSize::PageSizeId id : PapeisMantidos())
            conhecido = conhecido || QPageSize::name(id) == nome;
        EXPECT_TRUE(conhecido) << nome.toStdString();
    }

    // Cancel changes nothing.
    configura(servico, TServicoImpressoraQt::DestinoPdf(), QPageSize::name(QPageSize::Legal), false);
    EXPECT_EQ(servico.Papel(), 11);
    uso.reset();
}

TEST(ServicoImpressoraQt, TrabalhoPdfVaiParaOArquivoEscolhido) {
    QTemporaryDir pasta;
    TServicoImpressoraQt servico;
    hooks().reset();
    QString erro;
    // No file chosen: no job, and nothing to report.
    EXPECT_EQ(servico.AbreTrabalho(TServicoImpressoraQt::DestinoPdf(), erro), nullptr);
    EXPECT_TRUE(erro.isEmpty());

    const QString arquivo = pasta.filePath(QStringLiteral("saida.pdf"));
    hooks().chosenPaths = {arquivo};
    auto trabalho = servico.AbreTrabalho(TServicoImpressoraQt::DestinoPdf(), erro);
    ASSERT_NE(trabalho, nullptr);
    TConfiguracaoPagina configuracao;
    configuracao.titulo = QStringLiteral("Verificação de Pendências");
    TPagina pagina(configuracao, 1);
    EXPECT_TRUE(trabalho->Imprime(pagina));
    EXPECT_TRUE(trabalho->Termina());
    trabalho.reset();
    EXPECT_GT(QFileInfo(arquivo).size(), 0);
    // The report's title names the document.
    QFile pdf(arquivo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    const qsizetype titulo = bytes.indexOf("/Title");
    ASSERT_GE(titulo, 0);
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : configuracao.titulo)
        utf16 += char(c.unicode() >> 8), utf16 += char(c.unicode() & 0xFF);
    EXPECT_TRUE(bytes.mid(titulo, 200).contains(utf16)) << bytes.mid(titulo, 80).toHex().toStdString();
    EXPECT_EQ(hooks().chooserCaptions,
              QStringList({QStringLiteral("Salvar como PDF"), QStringLiteral("Salvar como PDF")}));

    // A named report is offered its own file, in its declaration's folder;
    // the name serves one job only.
    hooks().reset();
    servico.ProximoDocumento(QStringLiteral("Recibo de Entrega Zorv"), pasta.path());
    EXPECT_EQ(servico.AbreTrabalho(TServicoImpressoraQt::DestinoPdf(), erro), nullptr);
    EXPECT_EQ(servico.AbreTrabalho(TServicoImpressoraQt::DestinoPdf(), erro), nullptr);
    ASSERT_EQ(hooks().saveProposals.size(), 2);
    EXPECT_EQ(hooks().saveProposals[0], pasta.filePath(QStringLiteral("Recibo de Entrega Zorv.pdf")));
    EXPECT_EQ(QFileInfo(hooks().saveProposals[1]).fileName(), QStringLiteral("Relatório.pdf"));

    // A printer the system does not know is refused with its name.
    EXPECT_EQ(servico.AbreTrabalho(QStringLiteral("Impressora Inexistente"), erro), nullptr);
    EXPECT_TRUE(erro.contains(QStringLiteral("Impressora Inexistente")));
}

// The PDF a report is offered: its own name, in its declaration's folder,
// else the folder last used, else home; the dialog shows it.
TEST(ServicoImpressoraQt, PdfComONomeDoRelatorioNaPastaDaDeclaracao) {
    QTemporaryDir declaracao;
    QTemporaryDir ultima;
    const QString nome = QStringLiteral("Totais por código - analítico");
    const struct {
        QString documento, pasta, ultima, esperado;
    } casos[] = {
        {nome, declaracao.path(), ultima.path(), declaracao.filePath(nome + QStringLiteral(".pdf"))},
        {nome, QStringLiteral("/nao/existe"), ultima.path(), ultima.filePath(nome + QStringLiteral(".pdf"))},
        {nome, {}, QStringLiteral("/nao/existe"), QDir::home().filePath(nome + QStringLiteral(".pdf"))},
        {QStringLiteral("a/b:c"), declaracao.path(), {}, declaracao.filePath(QStringLiteral("a-b-c.pdf"))},
        {{}, declaracao.path(), {}, declaracao.filePath(QStringLiteral("Relatório.pdf"))},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TServicoImpressoraQt::ArquivoPdf(c.documento, c.pasta, c.ultima), c.esperado)
            << c.documento.toStdString() << " " << c.pasta.toStdString();

    TServicoImpressoraQt servico;
    TPedidoImpressao pedido;
    pedido.impressora = TServicoImpressoraQt::DestinoPdf();
    pedido.documento = nome;
    pedido.pasta = declaracao.path();
    QString mostrado;
    aoAbrirModal([&](QWidget* w) {
        if (auto* arquivo = w->findChild<QLineEdit*>(QStringLiteral("filename"))) {
            mostrado = arquivo->text();
            // The whole path in sight, as far as the screen allows (a long
            // temporary folder may not fit two thirds of the test screen).
            const int inteiro = arquivo->fontMetrics().horizontalAdvance(mostrado) + 8;
            const int tela = w->screen()->availableGeometry().width() * 2 / 3;
            EXPECT_GE(arquivo->width(), std::min(inteiro, tela));
        }
        salvaTela(w, QStringLiteral("DialogoImpressao_pdf"));
        qobject_cast<QDialog*>(w)->reject();
    });
    EXPECT_FALSE(servico.DialogoImpressao(pedido, 1, 3));
    EXPECT_EQ(mostrado, declaracao.filePath(nome + QStringLiteral(".pdf")));
}

// A long path picked through the dialog's "..." shows whole too, as far as
// the screen allows, and the dialog grown for it stays on the screen.
TEST(ServicoImpressoraQt, CaminhoLongoEscolhidoNoBotaoApareceInteiro) {
    QTemporaryDir declaracao;
    QString pasta = declaracao.path();
    for (const char* nome : {"Declarações gravadas do ano-calendário de 2012",
                             "Empresa de Teste Ltda - matriz", "Relatórios conferidos pela contabilidade"})
        pasta = QDir(pasta).filePath(QString::fromUtf8(nome));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString longo = QDir(pasta).filePath(QStringLiteral("Total mensal por código - conferido.pdf"));

    TServicoImpressoraQt servico;
    TPedidoImpressao pedido;
    pedido.impressora = TServicoImpressoraQt::DestinoPdf();
    pedido.documento = QStringLiteral("Resumo");
    pedido.pasta = declaracao.path();
    QString mostrado;
    aoAbrirModal([&](QWidget* w) {
        auto* dialogo = qobject_cast<QDialog*>(w);
        ASSERT_TRUE(dialogo);
        const auto fecha = qScopeGuard([dialogo] { dialogo->reject(); });
        auto* arquivo = w->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* procurar = w->findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
        ASSERT_TRUE(arquivo && procurar);
        const int antes = arquivo->width();
        naModal("QFileDialog", [&](QWidget* f) {
            auto* escolha = qobject_cast<QFileDialog*>(f);
            ASSERT_TRUE(escolha);
            escolha->selectFile(longo);
            static_cast<QDialog*>(escolha)->accept();
        });
        procurar->click();
        QApplication::processEvents();
        mostrado = arquivo->text();
        const QRect tela = w->screen()->availableGeometry();
        const int inteiro = arquivo->fontMetrics().horizontalAdvance(mostrado) + 8;
        EXPECT_GE(arquivo->width(), std::min(inteiro, tela.width() * 2 / 3)) << "was " << antes;
        EXPECT_GT(arquivo->width(), antes);
        EXPECT_TRUE(tela.contains(w->frameGeometry())) << "dialog off the screen";
        salvaTela(w, QStringLiteral("DialogoImpressao_caminho_escolhido"));
    });
    EXPECT_FALSE(servico.DialogoImpressao(pedido, 1, 3));
    EXPECT_EQ(QDir::cleanPath(mostrado), QDir::cleanPath(longo));
}

} // namespace
} // namespace zorv::test
