/*
 * Plugs the report windows into the table of entry points, so that callers can run them through
 * `TPontosEntrada`. `RegistraJanelasRelatorios` assigns the entries and `RemoveJanelasRelatorios`
 * takes the same ones out again, so an entry added to one must be added to the other. Each
 * `Relatorios` entry unpacks a `TPedidoRelatorio` into the arguments of its report function and
 * keeps no state of its own. The folder dialog goes into the shared `QuadrosAssistRelatorios()`,
 * where the wizard looks it up.
 */
#include "reports/ui/JanelasRelatorios.h"

#include "import/TResultadoImportacao.h"
#include "reports/IQuadrosAssistRelatorios.h"
#include "reports/TGeradorDeclaracaoCompleta.h"
#include "reports/TImprComprovante.h"
#include "reports/TRelatorioErrosImportacao.h"
#include "reports/TRelatorioGerencial.h"
#include "reports/ui/TFoAssistRelatorios.h"
#include "shell/TPontosEntrada.h"
#include "reports/TRelatorioRecibo.h"
#include "reports/TGeradorListaBeneficiarios.h"
#include "reports/TGeradorResumoDeclaracao.h"
#include "reports/TGeradorTotaisPorCodigo.h"
#include "reports/TGeradorTotalMensalCodigo.h"
#include "widgets/TWKZFolderDialogBox.h"

namespace zorv {

namespace {

// Entries that need more than the window's own function (a default argument,
// the import's data), kept apart so that each entry stays one line below.
Rel executaAssistenteImpressao(int tipo, bool aberta, QStringList& lista, TZorv& zorv, TColecaoZorv& colecao,
                               const QString& titulo, QString& ni) {
    // `dono` stays at its default, null, so a wizard opened through this entry has no parent
    // window.
    return ExecutaAssistenteImpressao(tipo, aberta, lista, zorv, colecao, titulo, ni);
}

void relatorioErrosImportacao(bool visualizar, const TFimImportacao& fim) {
    RelatorioErrosImportacao(visualizar, TDadosErrosImportacao::De(fim.Resultado, fim.Declarante));
}

} // namespace

// Assignments replace whatever an entry held, so running this twice leaves the same table.
void RegistraJanelasRelatorios(TPontosEntrada& entradas) {
    QuadrosAssistRelatorios().SelecionaPasta = TWKZFolderDialogBox::SelecionaPasta;
    entradas.ExecutaAssistenteImpressao = executaAssistenteImpressao;
    entradas.RelatorioErrosImportacao = relatorioErrosImportacao;
    entradas.ImprimeRecibo = ImprimeRecibo;
    // The second argument is fixed at false: the request's `visualizar` has no effect on the
    // receipt.
    entradas.Relatorios[Rel::Recibo] = [](const TPedidoRelatorio& pedido) {
        ImprimeRecibo(pedido.arquivos, false, {});
    };
    entradas.Relatorios[Rel::DeclaracaoCompletaVisualiza] = [](const TPedidoRelatorio& pedido) {
        ImprimeDeclaracaoCompleta(pedido.copia, pedido.colecao, pedido.visualizar);
    };
    // The report takes references, so a request without a copy or without a collection ends here
    // silently.
    entradas.Relatorios[Rel::ListaBeneficiariosVisualiza] = [](const TPedidoRelatorio& pedido) {
        if (pedido.copia && pedido.colecao)
            ImprimeListaBeneficiarios(*pedido.copia, *pedido.colecao, pedido.visualizar);
    };
    // Both codes share one handler. The variant comes from `pedido.analitico` and not from the
    // code, so the caller must set that flag to match the code it looks up.
    for (Rel codigo : {Rel::TotaisSinteticoVisualiza, Rel::TotaisAnaliticoVisualiza})
        entradas.Relatorios[codigo] = [](const TPedidoRelatorio& pedido) {
            if (pedido.copia && pedido.colecao)
                ImprimeTotaisPorCodigo(*pedido.copia, *pedido.colecao, pedido.visualizar, pedido.analitico);
        };
    entradas.Relatorios[Rel::ResumoDeclaracaoVisualiza] = [](const TPedidoRelatorio& pedido) {
        if (pedido.copia && pedido.colecao)
            ImprimeResumoDeclaracao(*pedido.copia, *pedido.colecao, pedido.visualizar);
    };
    entradas.Relatorios[Rel::GerencialVisualiza] = [](const TPedidoRelatorio& pedido) {
        ImprimeRelatorioGerencial(*pedido.colecao, pedido.visualizar);
    };
    entradas.Relatorios[Rel::ComprovantesVisualiza] = [](const TPedidoRelatorio& pedido) {
        TFoImprComprovante::ImprimeComprovantes(*pedido.copia, QString(), pedido.visualizar);
    };
    // Differs from the entry above just in the second argument: the request's `ni` in place of an
    // empty string.
    entradas.Relatorios[Rel::ComprovanteUmVisualiza] = [](const TPedidoRelatorio& pedido) {
        TFoImprComprovante::ImprimeComprovantes(*pedido.copia, pedido.ni, pedido.visualizar);
    };
    entradas.Relatorios[Rel::TotalMensalCodigoVisualiza] = [](const TPedidoRelatorio& pedido) {
        if (pedido.copia && pedido.colecao)
            ImprimeTotalMensalPorCodigo(*pedido.copia, *pedido.colecao, pedido.visualizar);
    };
}

// Erasing a code that has no entry does nothing, so this may also run after a partial
// registration.
void RemoveJanelasRelatorios(TPontosEntrada& entradas) {
    entradas.Relatorios.erase(Rel::DeclaracaoCompletaVisualiza);
    entradas.Relatorios.erase(Rel::ComprovanteUmVisualiza);
    entradas.Relatorios.erase(Rel::ComprovantesVisualiza);
    entradas.Relatorios.erase(Rel::GerencialVisualiza);
    entradas.Relatorios.erase(Rel::Recibo);
    entradas.Relatorios.erase(Rel::ListaBeneficiariosVisualiza);
    entradas.Relatorios.erase(Rel::ResumoDeclaracaoVisualiza);
    entradas.Relatorios.erase(Rel::TotaisSinteticoVisualiza);
    entradas.Relatorios.erase(Rel::TotaisAnaliticoVisualiza);
    entradas.Relatorios.erase(Rel::TotalMensalCodigoVisualiza);
    entradas.ImprimeRecibo = nullptr;
    entradas.RelatorioErrosImportacao = nullptr;
    entradas.ExecutaAssistenteImpressao = nullptr;
    // The wizard tests this function before calling it and falls back to `uiHooks().chooseFolder`,
    // so its folder button still works afterwards.
    QuadrosAssistRelatorios().SelecionaPasta = nullptr;
}

} // namespace zorv
