#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include "reports/IImpressoras.h"
#include "reports/TArquivoPdf.h"
#include "reports/TPagina.h"
#include "reports/ui/TServicoImpressoraQt.h"
#include "reports/TServicosRelatorio.h"
#include "support/DiscoCheio.h"
#include "support/PdfLido.h"
#include "support/RecordingUiHooks.h"
#include "support/Sobras.h"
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

// Files a PDF cannot be written to, as root too, each with the words of its
// cause and of what to do; the folder and what it held before.
struct PdfRecusado {
    const char* nome;
    QString arquivo;
    QString causa;
    QString fazer;
};

QList<PdfRecusado> pdfsRecusados(const QTemporaryDir& pasta) {
    const QString arquivo = pasta.filePath(QStringLiteral("arquivo"));
    cria(arquivo);
    const QString comoPasta = pasta.filePath(QStringLiteral("Resumo.pdf"));
    QDir().mkpath(comoPasta);
    QList<PdfRecusado> casos = {
        {"under a regular file", arquivo + QStringLiteral("/Resumo.pdf"),
         QDir::toNativeSeparators(arquivo) + QStringLiteral(" é um arquivo, não uma pasta"),
         QStringLiteral("Escolha uma pasta que exista.")},
        {"a folder of that name", comoPasta, QStringLiteral("já existe uma pasta com esse nome"),
         QStringLiteral("Escolha outro nome para o arquivo.")},
        {"a folder that does not exist", pasta.filePath(QStringLiteral("nao-existe/Resumo.pdf")),
         QStringLiteral("a pasta %1 não existe")
             .arg(QDir::toNativeSeparators(pasta.filePath(QStringLiteral("nao-existe")))),
         QStringLiteral("Escolha uma pasta que exista.")},
    };
    // Root writes in any folder.
    if (::geteuid() != 0) {
        const QString fechada = pasta.filePath(QStringLiteral("fechada"));
        QDir().mkpath(fechada);
        QFile::setPermissions(fechada, QFile::ReadOwner | QFile::ExeOwner);
        casos.append(
            {"a folder without write permission", fechada + QStringLiteral("/Resumo.pdf"),
             QStringLiteral("não há permissão de gravação na pasta ") + QDir::toNativeSeparators(fechada),
             QStringLiteral("Escolha outra pasta, ou peça permissão de gravação nela.")});
    }
    return casos;
}

// The system may say "no such file" for a folder that is there but takes no
// new file (a system folder): the folder is not told as missing.
TEST(ServicoImpressoraQt, PastaQueExisteSemAceitarOArquivoNaoEDadaComoInexistente) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Resumo.pdf"));
    const QString dito = TArquivoPdf::Mensagem(arquivo, ENOENT);
    EXPECT_FALSE(dito.contains(QStringLiteral("não existe"))) << dito.toStdString();
    EXPECT_TRUE(dito.contains(QDir::toNativeSeparators(arquivo))) << dito.toStdString();
    EXPECT_TRUE(dito.contains(QStringLiteral("Escolha outra pasta"))) << dito.toStdString();
    EXPECT_TRUE(TArquivoPdf::Mensagem(pasta.filePath(QStringLiteral("nao-existe/Resumo.pdf")), ENOENT)
                    .contains(QStringLiteral("não existe")));
}

// A PDF that cannot be written: the message names the file, the cause and
// what to do, the save box opens again on it, and the next file is written;
// nothing is left where the file was refused.
TEST(ServicoImpressoraQt, PdfQueNaoPodeSerGravadoEhDitoEAEscolhaVolta) {
    QTemporaryDir pasta;
    const QList<PdfRecusado> casos = pdfsRecusados(pasta);
    const QStringList antes = conteudo(pasta.path());
    TServicoImpressoraQt servico;
    TConfiguracaoPagina configuracao;
    configuracao.titulo = QStringLiteral("Resumo");
    const TPagina pagina(configuracao, 1);
    for (const PdfRecusado& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString aceito = pasta.filePath(QStringLiteral("Aceito.pdf"));
        hooks().reset();
        hooks().chosenPaths = {c.arquivo, aceito};
        servico.ProximoDocumento(QStringLiteral("Resumo"), pasta.path());
        QString erro;
        auto trabalho = servico.AbreTrabalho(TServicoImpressoraQt::DestinoPdf(), erro);
        ASSERT_NE(trabalho, nullptr) << erro.toStdString();
        ASSERT_EQ(hooks().messages.size(), 1);
        EXPECT_EQ(hooks().messages[0].text, QStringLiteral("Não foi possível gravar o arquivo ") +
                                                QDir::toNativeSeparators(c.arquivo) + QStringLiteral(": ") +
                                                c.causa + QStringLiteral(". ") + c.fazer);
        EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
        EXPECT_EQ(hooks().saveProposals,
                  QStringList({pasta.filePath(QStringLiteral("Resumo.pdf")), c.arquivo}));
        EXPECT_TRUE(trabalho->Imprime(pagina));
        EXPECT_TRUE(trabalho->Termina()) << trabalho->Erro().toStdString();
        trabalho.reset();
        EXPECT_TRUE(infoPdf(aceito).contains(QRegularExpression(QStringLiteral("Title: +Resumo\n"))))
            << infoPdf(aceito).toStdString();
        QFile::remove(aceito);
        EXPECT_EQ(conteudo(pasta.path()), antes);
        EXPECT_TRUE(conteudo(pasta.filePath(QStringLiteral("Resumo.pdf"))).isEmpty());
    }
    // Cancelled at the box opened again: no job, and nothing more said.
    hooks().reset();
    hooks().chosenPaths = {casos[0].arquivo};
    QString erro;
    EXPECT_EQ(servico.AbreTrabalho(TServicoImpressoraQt::DestinoPdf(), erro), nullptr);
    EXPECT_TRUE(erro.isEmpty());
    EXPECT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().saveProposals.size(), 2);
}

// A PDF the disk cannot take while its pages are written: the job says it
// with the file, and answers the file for another to be chosen; a printer's
// job or a PDF written answers none.
TEST(ServicoImpressoraQt, PdfQueOEnchimentoDoDiscoInterrompeEhOArquivoRecusado) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Resumo.pdf"));
    TServicoImpressoraQt servico;
    TConfiguracaoPagina configuracao;
    configuracao.titulo = QStringLiteral("Resumo");
    const TPagina pagina(configuracao, 1);
    hooks().reset();
    hooks().chosenPaths = {arquivo, arquivo};
    QString erro;
    {
        auto trabalho = servico.AbreTrabalho(TServicoImpressoraQt::DestinoPdf(), erro);
        ASSERT_NE(trabalho, nullptr);
        const DiscoCheio cheio(pasta.path(), 1024);
        const bool impresso = trabalho->Imprime(pagina) && trabalho->Termina();
        EXPECT_FALSE(impresso);
        EXPECT_EQ(trabalho->ArquivoRecusado(), arquivo);
        EXPECT_TRUE(trabalho->Erro().contains(QStringLiteral("não há espaço livre suficiente no disco")))
            << trabalho->Erro().toStdString();
    }
    EXPECT_TRUE(conteudo(pasta.path()).isEmpty());
    auto trabalho = servico.AbreTrabalho(TServicoImpressoraQt::DestinoPdf(), erro);
    ASSERT_NE(trabalho, nullptr);
    EXPECT_TRUE(trabalho->Imprime(pagina) && trabalho->Termina());
    EXPECT_TRUE(trabalho->ArquivoRecusado().isEmpty());
}

// The reports' print dialog, printing to a file that cannot be written: the
// program's message (file, cause, what to do) and the dialog stays with the
// name to change; a good name then prints there without another box.
TEST(ServicoImpressoraQt, DialogoDeImpressaoRecusaOArquivoQueNaoPodeSerGravado) {
    QTemporaryDir pasta;
    const QList<PdfRecusado> casos = pdfsRecusados(pasta);
    const QString aceito = pasta.filePath(QStringLiteral("Aceito.pdf"));
    TServicoImpressoraQt servico;
    TPedidoImpressao pedido;
    pedido.impressora = TServicoImpressoraQt::DestinoPdf();
    pedido.documento = QStringLiteral("Resumo");
    pedido.pasta = pasta.path();
    hooks().reset();
    QStringList caixasDoToolkit;
    QTimer vigia; // a box of the toolkit's own would stop the test: it is noted and closed
    QObject::connect(&vigia, &QTimer::timeout, [&caixasDoToolkit] {
        if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            caixasDoToolkit.append(caixa->text());
            caixa->reject();
        }
    });
    vigia.start(10);
    aoAbrirModal([&](QWidget* w) {
        auto* dialogo = qobject_cast<QDialog*>(w);
        ASSERT_TRUE(dialogo);
        const auto fecha = qScopeGuard([dialogo] {
            if (dialogo->isVisible())
                dialogo->reject();
        });
        auto* arquivo = w->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* botoes = w->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(arquivo && botoes && arquivo->isEnabled());
        for (const PdfRecusado& c : casos) {
            SCOPED_TRACE(c.nome);
            arquivo->setText(c.arquivo);
            botoes->button(QDialogButtonBox::Ok)->click();
            EXPECT_TRUE(dialogo->isVisible());
            ASSERT_FALSE(hooks().messages.isEmpty());
            EXPECT_EQ(hooks().messages.last().text, QStringLiteral("Não foi possível gravar o arquivo ") +
                                                        QDir::toNativeSeparators(c.arquivo) +
                                                        QStringLiteral(": ") + c.causa +
                                                        QStringLiteral(". ") + c.fazer);
            EXPECT_EQ(arquivo->selectedText(), c.arquivo);
        }
        salvaTela(w, QStringLiteral("DialogoImpressao_pdf_recusado"));
        arquivo->setText(aceito);
        botoes->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(servico.DialogoImpressao(pedido, 1, 1));
    EXPECT_TRUE(caixasDoToolkit.isEmpty()) << caixasDoToolkit.join(u'|').toStdString();
    EXPECT_EQ(hooks().messages.size(), casos.size());
    EXPECT_EQ(pedido.impressora, TServicoImpressoraQt::DestinoPdf());
    EXPECT_FALSE(QFile::exists(aceito)) << "the check leaves nothing behind";

    QString erro;
    auto trabalho = servico.AbreTrabalho(pedido.impressora, erro);
    ASSERT_NE(trabalho, nullptr);
    TConfiguracaoPagina configuracao;
    EXPECT_TRUE(trabalho->Imprime(TPagina(configuracao, 1)));
    EXPECT_TRUE(trabalho->Termina());
    EXPECT_TRUE(hooks().chooserCaptions.isEmpty());
    EXPECT_TRUE(infoPdf(aceito).contains(QRegularExpression(QStringLiteral("Pages: +1\n"))))
        << infoPdf(aceito).toStdString();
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

    // Asked again after a file that could not be written: that file.
    pedido.arquivo = ultima.filePath(QStringLiteral("Cheio.pdf"));
    aoAbrirModal([&](QWidget* w) {
        if (auto* arquivo = w->findChild<QLineEdit*>(QStringLiteral("filename")))
            mostrado = arquivo->text();
        qobject_cast<QDialog*>(w)->reject();
    });
    EXPECT_FALSE(servico.DialogoImpressao(pedido, 1, 3));
    EXPECT_EQ(mostrado, pedido.arquivo);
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
            // The box takes a picked file only while it has not the focus.
            if (auto* nome = escolha->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                nome->clearFocus();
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
