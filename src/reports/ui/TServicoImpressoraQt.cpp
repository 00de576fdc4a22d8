/*
 * Lists the print destinations, runs the print and set-up dialogs, and opens the jobs that put
 * report pages on a printer or in a PDF file. The PDF entry is appended to the system's printers,
 * so the list is never empty and Atual has something to fall back on. State passes between calls:
 * DialogoImpressao leaves the file it was given for the next PDF job, and ProximoDocumento leaves
 * the report's name and folder, which AbreTrabalho takes and clears. Paper choices are held by
 * destination for the life of the object.
 */
#include "reports/ui/TServicoImpressoraQt.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include "platform/files/TConfiguracaoUsuario.h"
#include "platform/hooks/UiHooks.h"
#include "reports/TArquivoPdf.h"
#include "reports/TSaidaPaginada.h"
#include "ui_TDlgConfiguraImpressora.h"

namespace zorv {

namespace {

// A job on a printer it owns.
class Trabalho final : public ITrabalhoImpressao {
public:
    explicit Trabalho(std::unique_ptr<QPrinter> impressora)
        : m_impressora(std::move(impressora)), m_saida(*m_impressora) {}
    bool Imprime(const TPagina& pagina) override {
        // The job takes the report's title before its first page opens it.
        if (m_saida.Impressas() == 0)
            m_impressora->setDocName(pagina.Configuracao().titulo);
        return m_saida.Imprime(pagina);
    }
    bool Termina() override { return m_saida.Termina(); }
    QString Erro() const override { return m_saida.Erro(); }

private:
    // Declared before m_saida, which is built on it: members are destroyed in reverse, so the
    // printer is still alive when the output goes.
    std::unique_ptr<QPrinter> m_impressora;
    TSaidaPaginada m_saida;
};

// A job on a PDF file: the file's own failures are told in its words.
class TrabalhoPdf final : public ITrabalhoImpressao {
public:
    explicit TrabalhoPdf(std::unique_ptr<TArquivoPdf> arquivo)
        : m_arquivo(std::move(arquivo)), m_pdf(m_arquivo.get()), m_saida(m_pdf) {
        // Dots per inch, set before a page is drawn because the writer's device coordinates scale
        // with it.
        m_pdf.setResolution(600);
        m_pdf.setCreator(QStringLiteral("Zorv 2013"));
    }
    bool Imprime(const TPagina& pagina) override {
        if (m_saida.Impressas() == 0)
            m_pdf.setTitle(pagina.Configuracao().titulo);
        // Drawing can succeed while the file underneath has failed to take the data, so both are
        // asked.
        return m_saida.Imprime(pagina) && !m_arquivo->Falhou();
    }
    bool Termina() override {
        // The page output ends first; only its result and page count decide whether the file is
        // discarded or concluded.
        const bool paginas = m_saida.Termina();
        // No page out: the file stays as it was.
        if (!paginas || m_saida.Impressas() == 0) {
            m_arquivo->Descarta();
            // An empty job is no failure in itself: zero pages and a good end discard the file and
            // still return true.
            return paginas;
        }
        return m_arquivo->Conclui();
    }
    QString Erro() const override { return m_arquivo->Erro().isEmpty() ? m_saida.Erro() : m_arquivo->Erro(); }
    // The file's own failures (what it could not write, or put in place).
    QString ArquivoRecusado() const override {
        // When only the page output failed this stays empty, so Erro can have text while no file
        // is reported as refused.
        return m_arquivo->Erro().isEmpty() ? QString() : m_arquivo->Arquivo();
    }

private:
    std::unique_ptr<TArquivoPdf> m_arquivo; // first: the writer and its painter end before it
    QPdfWriter m_pdf;
    TSaidaPaginada m_saida;
};

// The print dialog's Print checks the output file the program's way before
// the toolkit's checks (the overwrite question, the printer's options): a
// file that cannot be written is told with its cause, and the dialog stays.
void ConfereArquivoAoImprimir(QPrintDialog& dialogo) {
    // Both widgets belong to Qt's own dialog and are found by its inner layout: the button box as
    // a direct child, the line edit by object name. Where either is missing the dialog keeps its
    // stock behaviour.
    auto* botoes = dialogo.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    auto* saida = dialogo.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!botoes || !saida)
        return;
    // Drops the toolkit's own handling of the button, which would otherwise run beside this check.
    // It must come before the connect below, whose receiver is the same dialog and which would be
    // dropped with the rest.
    QObject::disconnect(botoes, &QDialogButtonBox::accepted, &dialogo, nullptr);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dialogo, [&dialogo, saida] {
        if (saida->isEnabled()) {
            const QString problema = TArquivoPdf::Problema(saida->text());
            if (!problema.isEmpty()) {
                uiHooks().showMessage(problema, QStringLiteral("Erro"), UiHooks::IconError);
                saida->setFocus();
                saida->selectAll();
                return;
            }
        }
        // The toolkit's checks sit in a private slot, reached by name. invokeMethod returns false
        // when the dialog has no such slot, and a plain accept then closes it.
        if (!QMetaObject::invokeMethod(&dialogo, "_q_checkFields"))
            dialogo.accept();
    });
}

} // namespace

QStringList TServicoImpressoraQt::Destinos() {
    QStringList destinos = QPrinterInfo::availablePrinterNames();
    destinos.append(DestinoPdf());
    return destinos;
}

QString TServicoImpressoraQt::Padrao() {
    const QString padrao = QPrinterInfo::defaultPrinterName();
    return padrao.isEmpty() ? DestinoPdf() : padrao;
}

QString TServicoImpressoraQt::Atual() {
    // The choice is checked against the present list on each call. A printer that has gone is
    // replaced by the default, and the replacement is stored, so the old choice does not return
    // with the printer.
    if (m_atual.isEmpty() || !Destinos().contains(m_atual))
        m_atual = Padrao();
    return m_atual;
}

bool TServicoImpressoraQt::Indisponivel() {
    const QString atual = Atual();
    // Answered before the lookup: the PDF entry is not a system printer, and its null info would
    // read as unavailable.
    if (atual == DestinoPdf())
        return false;
    const QPrinterInfo info = QPrinterInfo::printerInfo(atual);
    return info.isNull() || info.state() == QPrinter::Error || info.state() == QPrinter::Aborted;
}

int TServicoImpressoraQt::Papel() {
    const QString atual = Atual();
    // A size picked in the set-up dialog wins over the printer's own default; PDF has no default
    // to ask for and takes A4.
    if (m_papeis.contains(atual))
        return CodigoPapel(m_papeis.value(atual));
    if (atual == DestinoPdf())
        return CodigoPapel(QPageSize::A4);
    return CodigoPapel(QPrinterInfo::printerInfo(atual).defaultPageSize().id());
}

// Each forbidden or control character becomes one dash: " Lote 1/2: resumo " is trimmed and gives
// "Lote 1-2- resumo.pdf". Only a blank name takes the default; "/" alone gives "-.pdf".
QString TServicoImpressoraQt::ArquivoPdf(const QString& documento, const QString& pastaDeclaracao,
                                         const QString& ultimaPasta) {
    QString nome = documento.trimmed();
    // Only what every file system takes.
    static const QString proibidos = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : nome)
        if (proibidos.contains(c) || c < u' ')
            c = u'-';
    if (nome.isEmpty())
        nome = QStringLiteral("Relatório");
    QString pasta = QDir::homePath();
    // A folder that no longer exists fails isDir, and the next candidate is tried: the
    // declaration's, the last used, then home.
    if (!pastaDeclaracao.isEmpty() && QFileInfo(pastaDeclaracao).isDir())
        pasta = pastaDeclaracao;
    else if (!ultimaPasta.isEmpty() && QFileInfo(ultimaPasta).isDir())
        pasta = ultimaPasta;
    return QDir(pasta).filePath(nome + QStringLiteral(".pdf"));
}

void TServicoImpressoraQt::AlargaArquivoSaida(QPrintDialog& dialogo, const QString& arquivo) {
    // The toolkit's box fits a short name only: the path shows whole, as far
    // as the screen allows; the one proposed and one picked later through
    // its "..." (the dialog then grows, kept on the screen).
    auto* saida = dialogo.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!saida)
        return;
    const auto alarga = [&dialogo, saida](const QString& texto) {
        const QFontMetrics medida = saida->fontMetrics();
        // Room for the text or for 50 average characters, whichever is wider, plus 4 to spare. At
        // 8 pixels a character, a short path gets 400 + 32 = 432 and one 700 pixels long gets 732,
        // which a screen 1000 wide cuts to 666.
        int largura = qMax(medida.horizontalAdvance(texto), medida.averageCharWidth() * 50) +
                      medida.averageCharWidth() * 4;
        const QScreen* tela = dialogo.screen();
        if (tela)
            largura = qMin(largura, tela->availableGeometry().width() * 2 / 3);
        // The box only grows: a shorter name typed later leaves the width alone, so the dialog
        // does not jump while the user edits.
        if (largura <= saida->minimumWidth())
            return;
        saida->setMinimumWidth(largura);
        // Before the dialog shows, the minimum width is enough, as its first layout will use it.
        // Only a visible dialog has to be laid out again and moved.
        if (!dialogo.isVisible() || !tela)
            return;
        // The layout grows the dialog to its new minimum now, not at the next event.
        if (QLayout* layout = dialogo.layout())
            layout->activate();
        const QRect area = tela->availableGeometry();
        QRect moldura = dialogo.frameGeometry();
        // Right edge first, left edge last: a dialog wider than the screen ends flush with the
        // left side, where its contents begin. The vertical position is not touched.
        if (moldura.right() > area.right())
            moldura.moveRight(area.right());
        if (moldura.left() < area.left())
            moldura.moveLeft(area.left());
        dialogo.move(moldura.topLeft());
    };
    alarga(arquivo);
    QObject::connect(saida, &QLineEdit::textChanged, &dialogo, alarga);
}

// The request carries the proposal in and the user's choices out. It is written only after the
// dialog is accepted, so cancelling leaves it as it was.
bool TServicoImpressoraQt::DialogoImpressao(TPedidoImpressao& pedido, int paginaAtual, int paginas) {
    QPrinter printer;
    const QString destino = pedido.impressora.isEmpty() ? Atual() : pedido.impressora;
    // The job and a file it goes to are named after the report.
    printer.setDocName(pedido.documento.isEmpty() ? QStringLiteral("Relatório") : pedido.documento);
    // A file already named in the request is proposed again; otherwise the name is built from the
    // report and its folder.
    if (destino == DestinoPdf()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(!pedido.arquivo.isEmpty() ? pedido.arquivo
                                                            : ArquivoPdf(pedido.documento, pedido.pasta,
                                                                         TConfiguracaoUsuario().PastaPdf()));
    } else {
        printer.setPrinterName(destino);
    }
    printer.setFromTo(1, paginas);
    QPrintDialog dialogo(&printer, QApplication::activeWindow());
    AlargaArquivoSaida(dialogo, printer.outputFileName());
    ConfereArquivoAoImprimir(dialogo);
    dialogo.setMinMax(1, paginas);
    // This replaces the whole option set, so a choice left out here is not offered.
    dialogo.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection |
                       QAbstractPrintDialog::PrintCurrentPage | QAbstractPrintDialog::PrintToFile);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    switch (dialogo.printRange()) {
    case QAbstractPrintDialog::AllPages:
        // The bounds de and ate keep their earlier values here; only the other two ranges set
        // them.
        pedido.faixa = TPedidoImpressao::Faixa::Tudo;
        break;
    case QAbstractPrintDialog::Selection:
    case QAbstractPrintDialog::CurrentPage:
        pedido.faixa = TPedidoImpressao::Faixa::Selecao;
        // Both choices mean the page on view: with paginaAtual 3, de and ate are both 3.
        pedido.de = pedido.ate = paginaAtual;
        break;
    case QAbstractPrintDialog::PageRange:
        pedido.faixa = TPedidoImpressao::Faixa::Paginas;
        pedido.de = printer.fromPage();
        pedido.ate = printer.toPage();
        break;
    }
    // Asked of the printer and not of destino, since the user can switch between paper and PDF
    // inside the dialog.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        pedido.impressora = DestinoPdf();
        m_arquivoPdf = pedido.arquivo = printer.outputFileName();
        // The next report is offered this folder when its declaration has none.
        if (!m_arquivoPdf.isEmpty())
            static_cast<void>(TConfiguracaoUsuario().SetPastaPdf(QFileInfo(m_arquivoPdf).absolutePath()));
    } else {
        pedido.impressora = printer.printerName();
    }
    return true;
}

std::unique_ptr<ITrabalhoImpressao> TServicoImpressoraQt::AbreTrabalho(const QString& destino,
                                                                       QString& erro) {
    erro.clear();
    // Taken and cleared before anything can fail, so a refused or abandoned job does not hand its
    // name and folder to the next one.
    const QString documento = std::exchange(m_documento, {});
    const QString pastaDocumento = std::exchange(m_pastaDocumento, {});
    if (destino == DestinoPdf()) {
        // The file the print dialog named, else the save box's; the file
        // offered is named after the report, as the print dialog's.
        std::unique_ptr<TArquivoPdf> arquivo = TArquivoPdf::Escolhe(
            std::exchange(m_arquivoPdf, {}),
            ArquivoPdf(documento, pastaDocumento, TConfiguracaoUsuario().PastaPdf()),
            [](const QString& proposto) {
                return uiHooks().chooseSaveFile(QStringLiteral("Salvar como PDF"), proposto,
                                                QStringLiteral("Arquivos PDF (*.pdf)"));
            });
        // The job is null and erro is still empty: no file was settled on, and there is no message
        // to show.
        if (!arquivo)
            return nullptr;
        // The result is dropped, so a folder that could not be remembered does not stop the job.
        static_cast<void>(TConfiguracaoUsuario().SetPastaPdf(QFileInfo(arquivo->Arquivo()).absolutePath()));
        return std::make_unique<TrabalhoPdf>(std::move(arquivo));
    }
    // Qt falls back to another printer for a name it does not know: refuse it here.
    if (QPrinterInfo::printerInfo(destino).isNull()) {
        erro = QStringLiteral("A impressora \"%1\" não está disponível.").arg(destino);
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(destino);
    // Puts the origin at the paper's corner instead of the printable area's, so positions count
    // from the sheet's edge.
    printer->setFullPage(true);
    // A name the system knows can still give a printer that cannot be set up, so it is asked again
    // once built.
    if (!printer->isValid()) {
        erro = QStringLiteral("A impressora \"%1\" não está disponível.").arg(destino);
        return nullptr;
    }
    return std::make_unique<Trabalho>(std::move(printer));
}

// Serves one AbreTrabalho and must come before it; otherwise the PDF save box proposes the default
// name.
void TServicoImpressoraQt::ProximoDocumento(const QString& documento, const QString& pasta) {
    m_documento = documento;
    m_pastaDocumento = pasta;
}

QList<QPageSize::PageSizeId> TServicoImpressoraQt::PapeisDe(const QString& destino) {
    const QList<QPageSize::PageSizeId> mantidos = PapeisMantidos();
    if (destino == DestinoPdf())
        return mantidos;
    // Keeps the printer's order and drops sizes it lists twice. A printer with none of the kept
    // sizes, or one that has gone and so lists nothing, gets the full set.
    QList<QPageSize::PageSizeId> lista;
    for (const QPageSize& tamanho : QPrinterInfo::printerInfo(destino).supportedPageSizes())
        if (mantidos.contains(tamanho.id()) && !lista.contains(tamanho.id()))
            lista.append(tamanho.id());
    return lista.isEmpty() ? mantidos : lista;
}

void TServicoImpressoraQt::ConfiguraImpressora(QWidget* parent) {
    QDialog dialogo(parent);
    Ui::TDlgConfiguraImpressora ui;
    ui.setupUi(&dialogo);
    QComboBox* destinos = ui.CbImpressora;
    QComboBox* papeis = ui.CbPapel;
    destinos->addItems(Destinos());
    destinos->setCurrentText(Atual());
    const auto listaPapeis = [this, papeis](const QString& destino) {
        // Read before clear, which would empty it. The current destination leaves it blank so that
        // its stored paper is chosen below; another destination tries to keep the paper on view.
        const QString anterior = destino == Atual() ? QString() : papeis->currentText();
        papeis->clear();
        for (QPageSize::PageSizeId id : PapeisDe(destino))
            papeis->addItem(QPageSize::name(id), int(id));
        const int escolhido =
            anterior.isEmpty() ? papeis->findData(int(TamanhoPapel(Papel()))) : papeis->findText(anterior);
        // A search that finds nothing gives -1, raised to the first entry. With A4 on view, a
        // printer offering Letter and A4 selects index 1; one without A4 selects index 0.
        papeis->setCurrentIndex(std::max(escolhido, 0));
    };
    // The destination was set before the signal is connected, so the first list needs this direct
    // call.
    listaPapeis(destinos->currentText());
    QObject::connect(destinos, &QComboBox::currentTextChanged, papeis, listaPapeis);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // Nothing is stored until the dialog is accepted; the paper is then filed under the
    // destination it was picked for.
    SetAtual(destinos->currentText());
    if (papeis->currentIndex() >= 0)
        m_papeis.insert(destinos->currentText(), QPageSize::PageSizeId(papeis->currentData().toInt()));
}

} // namespace zorv
