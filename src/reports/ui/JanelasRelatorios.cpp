#include "reports/ui/JanelasRelatorios.h"

#include "import/TArquivoDados.h"
#include "reports/IQuadrosAssistRelatorios.h"
#include "reports/TGeradorDeclaracaoCompleta.h"
#include "reports/TRelatorioErrosImportacao.h"
#include "reports/ui/TFoAssistRelatorios.h"
#include "shell/TPontosEntrada.h"
#include "reports/TRelatorioRecibo.h"
#include "widgets/TWKZFolderDialogBox.h"

namespace zorv {

namespace {

constexpr int kRelatorioRecibo = 12;
constexpr int kDeclaracaoCompleta = 10;

// Entries that need more than the window's own function (a default argument,
// the import's data), kept apart so that each entry stays one line below.
quint8 executaAssistenteImpressao(int tipo, bool aberta, QStringList& lista, TZorv& zorv,
                                  TColecaoZorv& colecao, const QString& titulo, QString& ni) {
    return ExecutaAssistenteImpressao(tipo, aberta, lista, zorv, colecao, titulo, ni);
}

void relatorioErrosImportacao(bool visualizar) {
    RelatorioErrosImportacao(visualizar, TDadosErrosImportacao::De(TArquivoDados::Instancia()));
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
}

void RemoveJanelasRelatorios(TPontosEntrada& entradas) {
    entradas.Relatorios.erase(kDeclaracaoCompleta);
    entradas.Relatorios.erase(kRelatorioRecibo);
    entradas.ImprimeRecibo = nullptr;
    entradas.RelatorioErrosImportacao = nullptr;
    entradas.ExecutaAssistenteImpressao = nullptr;
    QuadrosAssistRelatorios().SelecionaPasta = nullptr;
}

} // namespace zorv
