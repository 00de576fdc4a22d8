#include "shell/ui/JanelasShell.h"

#include "editor/ui/TFrDeclaracao.h"
#include "import/TArquivoDados.h"
#include "import/ui/TFoAssistImportacao.h"
#include "import/ui/TFoAssistImportacao2010.h"
#include "import/ui/TFoImportaComprovante.h"
#include "model/ui/TFoCalculaResumo.h"
#include "model/ui/TFoPendencias.h"
#include "reports/TRelatorioErrosImportacao.h"
#include "reports/IQuadrosAssistRelatorios.h"
#include "reports/ui/TFoAssistRelatorios.h"
#include "shell/TAvisoCopiaSeguranca.h"
#include "shell/TBancosOrfaos.h"
#include "shell/TPontosEntrada.h"
#include "shell/ui/TFoAbreDeclaracao.h"
#include "shell/ui/TFoAssistAlteracao.h"
#include "shell/ui/TFoRepararBanco.h"
#include "shell/ui/TFormAssistCopSeg.h"
#include "shell/ui/TFormAssistRestCopSeg.h"
#include "shell/ui/TFoCalcula.h"
#include "shell/ui/TFoExcluiDeclaracao.h"
#include "shell/ui/TFoInicial.h"
#include "shell/ui/TFoNovaDeclaracao.h"
#include "shell/ui/TFoNovidade.h"
#include "shell/ui/TFoPesquisar.h"
#include "shell/ui/TFrPesquisarZorv.h"
#include "shell/ui/TFormCopSegAuto.h"
#include "shell/ui/TfmSobre.h"
#include "reports/TRelatorioRecibo.h"
#include "submission/ui/TFoAssistGeracao.h"
#include "submission/ui/TFoAssistTransmissao.h"
#include "submission/ui/TFrPesquisaDeclaracoes.h"
#include "widgets/TWKZFolderDialogBox.h"

namespace zorv {

namespace {

// Entries that need more than the window's own function (a default argument,
// a maker, the import's data), kept apart so that each entry stays one line
// in the lists below.
std::unique_ptr<IPesquisaDeclaracoes> criaPesquisaDeclaracoes(QWidget* pai) {
    return std::make_unique<TFrPesquisaDeclaracoes>(pai);
}

std::unique_ptr<IPesquisaBeneficiario> criaPesquisaBeneficiario(QWidget* pai) {
    return std::make_unique<TFrPesquisarZorv>(pai);
}

quint8 executaAssistenteImpressao(int tipo, bool aberta, QStringList& lista, TZorv& zorv,
                                  TColecaoZorv& colecao, const QString& titulo, QString& ni) {
    return ExecutaAssistenteImpressao(tipo, aberta, lista, zorv, colecao, titulo, ni);
}

void relatorioErrosImportacao(bool visualizar) {
    RelatorioErrosImportacao(visualizar, TDadosErrosImportacao::De(TArquivoDados::Instancia()));
}

} // namespace

void RegistraJanelasShell(TPontosEntrada& entradas) {
    entradas.VerificaExistenciaBancos = [](TColecaoZorv& colecao) { TBancosOrfaos(colecao).Verifica(); };
    entradas.VerificaCopiaDeSeguranca = [] { TAvisoCopiaSeguranca().Verifica(); };
    entradas.ExibeInicial = ExibeInicial;
    entradas.ExibeAbreDeclaracao = ExibeAbreDeclaracao;
    entradas.ExibeExcluiDeclaracao = ExibeExcluiDeclaracao;
    entradas.ExibeAlteracaoCnpj = &ExibeAlteracaoCnpj;
    entradas.ExibeNovaDeclaracao = ExibeNovaDeclaracao;
    entradas.ExibeNovidades = ExibeNovidades;
    entradas.ExibeSobre = ExibeSobre;
    entradas.ExecutaCopiaAutomatica = ExecutaCopiaAutomatica;
    entradas.ExibeCopiaSeguranca = ExibeCopiaSeguranca;
    entradas.ExibeCalculaResumo = TFoCalculaResumo::ExibeCalculaResumo;
    QuadrosAssistRelatorios().CriaPesquisaDeclaracoes = criaPesquisaDeclaracoes;
    QuadrosAssistRelatorios().CriaPesquisaBeneficiario = criaPesquisaBeneficiario;
    QuadrosAssistRelatorios().SelecionaPasta = TWKZFolderDialogBox::SelecionaPasta;
    entradas.ExecutaAssistenteImpressao = executaAssistenteImpressao;
    entradas.ExecutaAssistenteImportacao = ExecutaAssistenteImportacao;
    entradas.RelatorioErrosImportacao = relatorioErrosImportacao;
    entradas.ExecutaAssistenteImportacaoAntigo = ExecutaAssistenteImportacaoAntigo;
    entradas.ExibeImportaComprovante = ExibeImportaComprovante;
    entradas.ExibePendencias = ExibePendencias;
    entradas.FechaPendencias = FechaPendencias;
    entradas.Relatorios[16] = [](const TPedidoRelatorio& pedido) { RelatorioPendencias(pedido.visualizar); };
    entradas.ImprimeRecibo = ImprimeRecibo;
    entradas.Relatorios[12] = [](const TPedidoRelatorio& pedido) {
        ImprimeRecibo(pedido.arquivos, false, {});
    };
    entradas.ExibeRestauraCopia = ExibeRestauraCopia;
    entradas.ExibeReparaBanco = [](TColecaoZorv& colecao) { ExibeReparaBanco(colecao); };
    entradas.ExecutaAssistenteGeracao = ExecutaAssistenteGeracao;
    entradas.ExibeTransmissao = ExibeTransmissao;
    entradas.ExibePesquisa = ExibePesquisa;
    entradas.FechaPesquisa = FechaPesquisa;
    entradas.ExibeCalculadora = ExibeCalculadora;
    entradas.CriaEditor = [](QWidget* pai) { return std::make_unique<TFrDeclaracao>(pai); };
}

void RemoveJanelasShell(TPontosEntrada& entradas) {
    entradas.CriaEditor = nullptr;
    entradas.ExibeCalculadora = nullptr;
    entradas.FechaPesquisa = nullptr;
    entradas.ExibePesquisa = nullptr;
    entradas.ExibeTransmissao = nullptr;
    entradas.ExecutaAssistenteGeracao = nullptr;
    entradas.ExibeReparaBanco = nullptr;
    entradas.ExibeRestauraCopia = nullptr;
    entradas.Relatorios.erase(16);
    entradas.Relatorios.erase(12);
    entradas.ImprimeRecibo = nullptr;
    entradas.FechaPendencias = nullptr;
    entradas.ExibePendencias = nullptr;
    entradas.RelatorioErrosImportacao = nullptr;
    entradas.ExibeImportaComprovante = nullptr;
    entradas.ExecutaAssistenteImportacaoAntigo = nullptr;
    entradas.ExecutaAssistenteImportacao = nullptr;
    entradas.ExecutaAssistenteImpressao = nullptr;
    entradas.ExibeCalculaResumo = nullptr;
    QuadrosAssistRelatorios().CriaPesquisaDeclaracoes = nullptr;
    QuadrosAssistRelatorios().CriaPesquisaBeneficiario = nullptr;
    QuadrosAssistRelatorios().SelecionaPasta = nullptr;
    entradas.ExibeCopiaSeguranca = nullptr;
    entradas.ExecutaCopiaAutomatica = nullptr;
    entradas.ExibeSobre = nullptr;
    entradas.ExibeNovidades = nullptr;
    entradas.ExibeNovaDeclaracao = nullptr;
    entradas.ExibeAlteracaoCnpj = nullptr;
    entradas.ExibeExcluiDeclaracao = nullptr;
    entradas.ExibeAbreDeclaracao = nullptr;
    entradas.ExibeInicial = nullptr;
    entradas.VerificaCopiaDeSeguranca = nullptr;
    entradas.VerificaExistenciaBancos = nullptr;
}

} // namespace zorv
