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

constexpr int kRelatorioRecibo = 12;
constexpr int kDeclaracaoCompleta = 10;
constexpr int kListaBeneficiarios = 5;
constexpr int kResumoDeclaracao = 22;
constexpr int kTotaisSintetico = 1;
constexpr int kTotaisAnalitico = 3;
constexpr int kGerencial = 7;
constexpr int kComprovantes = 14;
constexpr int kComprovanteUm = 18;
constexpr int kTotalMensalPorCodigo = 20;

// Entries that need more than the window's own function (a default argument,
// the import's data), kept apart so that each entry stays one line below.
quint8 executaAssistenteImpressao(int tipo, bool aberta, QStringList& lista, TZorv& zorv,
                                  TColecaoZorv& colecao, const QString& titulo, QString& ni) {
    return ExecutaAssistenteImpressao(tipo, aberta, lista, zorv, colecao, titulo, ni);
}

void relatorioErrosImportacao(bool visualizar, const TFimImportacao& fim) {
    RelatorioErrosImportacao(visualizar, TDadosErrosImportacao::De(fim.Resultado, fim.Declarante));
}

} // namespace

void RegistraJanelasRelatorios(TPontosEntrada& entradas) {
    QuadrosAssistRelatorios().SelecionaPasta = TWKZFolderDialogBox::SelecionaPasta;
    entradas.ExecutaAssistenteImpressao = executaAssistenteImpressao;
    entradas.RelatorioErrosImportacao = relatorioErrosImportacao;
    entradas.ImprimeRecibo = ImprimeRecibo;
    entradas.Relatorios[kRelatorioRecibo] = [](const TPedidoRelatorio& pedido) {
        ImprimeRecibo(pedido.arquivos, false, {});
    };
    entradas.Relatorios[kDeclaracaoCompleta] = [](const TPedidoRelatorio& pedido) {
        ImprimeDeclaracaoCompleta(pedido.copia, pedido.colecao, pedido.visualizar);
    };
    entradas.Relatorios[kListaBeneficiarios] = [](const TPedidoRelatorio& pedido) {
        if (pedido.copia && pedido.colecao)
            ImprimeListaBeneficiarios(*pedido.copia, *pedido.colecao, pedido.visualizar);
    };
    for (int codigo : {kTotaisSintetico, kTotaisAnalitico})
        entradas.Relatorios[codigo] = [](const TPedidoRelatorio& pedido) {
            if (pedido.copia && pedido.colecao)
                ImprimeTotaisPorCodigo(*pedido.copia, *pedido.colecao, pedido.visualizar, pedido.analitico);
        };
    entradas.Relatorios[kResumoDeclaracao] = [](const TPedidoRelatorio& pedido) {
        if (pedido.copia && pedido.colecao)
            ImprimeResumoDeclaracao(*pedido.copia, *pedido.colecao, pedido.visualizar);
    };
    entradas.Relatorios[kGerencial] = [](const TPedidoRelatorio& pedido) {
        ImprimeRelatorioGerencial(*pedido.colecao, pedido.visualizar);
    };
    entradas.Relatorios[kComprovantes] = [](const TPedidoRelatorio& pedido) {
        TFoImprComprovante::ImprimeComprovantes(*pedido.copia, QString(), pedido.visualizar);
    };
    entradas.Relatorios[kComprovanteUm] = [](const TPedidoRelatorio& pedido) {
        TFoImprComprovante::ImprimeComprovantes(*pedido.copia, pedido.ni, pedido.visualizar);
    };
    entradas.Relatorios[kTotalMensalPorCodigo] = [](const TPedidoRelatorio& pedido) {
        if (pedido.copia && pedido.colecao)
            ImprimeTotalMensalPorCodigo(*pedido.copia, *pedido.colecao, pedido.visualizar);
    };
}

void RemoveJanelasRelatorios(TPontosEntrada& entradas) {
    entradas.Relatorios.erase(kDeclaracaoCompleta);
    entradas.Relatorios.erase(kComprovanteUm);
    entradas.Relatorios.erase(kComprovantes);
    entradas.Relatorios.erase(kGerencial);
    entradas.Relatorios.erase(kRelatorioRecibo);
    entradas.Relatorios.erase(kListaBeneficiarios);
    entradas.Relatorios.erase(kResumoDeclaracao);
    entradas.Relatorios.erase(kTotaisSintetico);
    entradas.Relatorios.erase(kTotaisAnalitico);
    entradas.Relatorios.erase(kTotalMensalPorCodigo);
    entradas.ImprimeRecibo = nullptr;
    entradas.RelatorioErrosImportacao = nullptr;
    entradas.ExecutaAssistenteImpressao = nullptr;
    QuadrosAssistRelatorios().SelecionaPasta = nullptr;
}

} // namespace zorv
