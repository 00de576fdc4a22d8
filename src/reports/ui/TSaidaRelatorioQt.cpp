/*
 * Shows a report in the modal preview, or prints it at once behind a progress window whose cancel
 * button stops the run, with error text from opening or printing shown in one message at the end.
 */
#include "reports/ui/TSaidaRelatorioQt.h"

#include <QApplication>
#include <QProgressDialog>

#include "platform/hooks/UiHooks.h"
#include "reports/IImpressoras.h"
#include "reports/TExecutorRelatorio.h"
#include "reports/TGeradorRelatorio.h"
#include "reports/ui/TFoPreview.h"

namespace zorv {

void TSaidaRelatorioQt::Visualiza(TGeradorRelatorio& gerador) {
    TFoPreview::ExibePreview(gerador);
}

QString TSaidaRelatorioQt::Imprime(TGeradorRelatorio& gerador, const QString& oferecido) {
    QString erro;
    std::unique_ptr<ITrabalhoImpressao> trabalho = TExecutorRelatorio::AbreTrabalho(gerador, oferecido, erro);
    if (trabalho) {
        QProgressDialog progresso(QStringLiteral("Imprimindo..."), QStringLiteral("Cancelar"), 0, 100,
                                  QApplication::activeWindow());
        progresso.setWindowTitle(QStringLiteral("Imprimindo"));
        progresso.setWindowModality(Qt::WindowModal);
        // Zero shows the window at once; Qt's default would hold it back for four seconds.
        progresso.setMinimumDuration(0);
        TExecutorRelatorio::ImprimeDireto(
            gerador, *trabalho,
            [&progresso](int valor) {
                // Events run between the new value and the test, so a click on cancel that was
                // waiting counts in this same call.
                progresso.setValue(valor);
                QCoreApplication::processEvents();
                return !progresso.wasCanceled();
            },
            erro);
    }
    if (!erro.isEmpty())
        uiHooks().showMessage(erro, QStringLiteral("Erro"), UiHooks::IconError);
    // Without a job there is no file to ask about, so the answer is empty.
    return trabalho ? trabalho->ArquivoRecusado() : QString();
}

} // namespace zorv
