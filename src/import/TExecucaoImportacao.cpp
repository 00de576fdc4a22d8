/*
 * Drives one import run over a single state object borrowed from the service in use. PreAnalisa
 * builds the analysis facade, Analisa reads through it, and PreparaImportacao replaces it with the
 * import facade that AbreImportacao and Importa use. The layout version must be set before
 * PreAnalisa, since the analysis facade picks its record prototypes by it.
 */
#include "import/TExecucaoImportacao.h"

#include "import/AnaliseArquivo.h"
#include "import/ImportacaoArquivo.h"
#include "import/TArquivoDados.h"
#include "import/TDecisaoBeneficiario.h"
#include "import/TFachadaAnalise.h"
#include "import/TFachadaImportacao.h"
#include "import/TServicoImportacao.h"
#include "import/stores/TConsultasAnaliseBanco.h"

namespace zorv {

TExecucaoImportacao::TExecucaoImportacao() : m_estado(TServicoImportacao::EmUso().Inicia()) {}

// The state belongs to the service and can outlive this object, so the conflict callback and the
// borrowed progress are taken out of it. Members are still alive in this body, so m_decisao tells
// whether PreAnalisa ran here.
TExecucaoImportacao::~TExecucaoImportacao() {
    if (m_estado.DecideAcao && m_decisao)
        m_estado.DecideAcao = nullptr;
    m_estado.DefineGauge(nullptr);
}

const TResultadoImportacao& TExecucaoImportacao::Resultado() const {
    return m_estado;
}

TResultadoImportacao& TExecucaoImportacao::Resultado() {
    return m_estado;
}

const TDeclaranteImportacao& TExecucaoImportacao::Declarante() const {
    return m_estado;
}

TDeclaranteImportacao& TExecucaoImportacao::Declarante() {
    return m_estado;
}

TFimImportacao TExecucaoImportacao::Fim() const {
    return {Resultado(), Declarante()};
}

void TExecucaoImportacao::DefineVersao(quint8 versao) {
    m_estado.Versao = versao;
}

void TExecucaoImportacao::ReiniciaLog() {
    m_estado.ReiniciaLog();
}

void TExecucaoImportacao::Interrompe() {
    m_estado.Interrompe();
}

void TExecucaoImportacao::ZeraContadoresImportacao() {
    m_estado.ZeraContadoresImportacao();
}

TZorv* TExecucaoImportacao::ZorvImportado() const {
    return m_estado.ZorvImportado();
}

const TResultadoImportacao& TExecucaoImportacao::PreAnalisa(const QString& arquivo, IProgresso* progresso,
                                                            IConflitoBeneficiario& conflito) {
    TConsultasAnaliseBanco::Instala(m_estado);
    m_estado.AbreBancoModelo();
    // Frees the old facade first; the assignment alone would build the new one while the old still
    // existed.
    m_analise.reset();
    m_analise = std::make_unique<TFachadaAnalise>(m_estado);
    m_estado.DefineGauge(progresso);
    m_decisao = std::make_unique<TDecisaoBeneficiario>(m_estado, conflito);
    m_decisao->Instala();
    if (m_analise->Abre(arquivo))
        PreAnalisaCabecalho(*m_analise);
    return m_estado;
}

const TResultadoImportacao& TExecucaoImportacao::Analisa() {
    AnalisaArquivo(*m_analise);
    return m_estado;
}

void TExecucaoImportacao::FechaArquivoAnalise() {
    if (m_analise)
        m_analise->Fecha();
}

void TExecucaoImportacao::EncerraAnalise() {
    FechaArquivoAnalise();
    m_analise.reset();
}

// Needs a live analysis: call it before EncerraAnalise, not after. The analysis is released last,
// so it still exists, closed, if building the import facade throws.
void TExecucaoImportacao::PreparaImportacao() {
    m_analise->Fecha();
    m_importacao = std::make_unique<TFachadaImportacao>(m_estado);
    m_analise.reset();
}

bool TExecucaoImportacao::AbreImportacao(const QString& arquivo, IProgresso* progresso) {
    m_estado.DefineGauge(progresso);
    return m_importacao->Abre(arquivo);
}

const TResultadoImportacao& TExecucaoImportacao::Importa() {
    ImportaArquivo(*m_importacao);
    return m_estado;
}

// With `fecha` false the facade is destroyed without calling Fecha; when there is none, nothing
// happens.
void TExecucaoImportacao::EncerraImportacao(bool fecha) {
    if (fecha && m_importacao)
        m_importacao->Fecha();
    m_importacao.reset();
}

void TExecucaoImportacao::Encerra() {
    m_estado.FechaLog();
    m_estado.DecideAcao = nullptr;
}

void LiberaArquivoDados() {
    TServicoImportacao::EmUso().Libera();
}

} // namespace zorv
