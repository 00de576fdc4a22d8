/*
 * Builds the analysis reader and the declaration object and ties both, along with the reader's
 * current line, to one run state. The declaration also gets the state's field-flag store.
 */
#include "import/TFachadaAnalise.h"

#include "import/TArquivoA.h"
#include "import/TArquivoDados.h"
#include "import/TDeclaracao.h"
#include "import/TobjectPool.h"

#include <stdexcept>

namespace zorv {

TFachadaAnalise::TFachadaAnalise(TArquivoDados& estado)
    : m_estado(estado), m_arquivo(std::make_unique<TArquivoA>(&estado)),
      m_declaracao(std::make_unique<TDeclaracao>(estado.Versao, &estado.Flags().GetFlagCampo())) {
    m_arquivo->SetEstado(&estado);
    m_arquivo->GetLinha().SetEstado(&estado);
    m_declaracao->SetEstado(&estado);
}

TFachadaAnalise::TFachadaAnalise(TArquivoDados& estado, TobjectPool& pool)
    : m_estado(estado), m_arquivo(std::make_unique<TArquivoA>(&estado)) {
    // Checked before the declaration is built from the pool; on a throw the reader, already a
    // complete member, is destroyed automatically.
    if (pool.Versao() != estado.Versao)
        throw std::invalid_argument("conjunto de registros de outra versão de leiaute");
    m_declaracao = std::make_unique<TDeclaracao>(pool, &estado.Flags().GetFlagCampo());
    m_arquivo->SetEstado(&estado);
    m_arquivo->GetLinha().SetEstado(&estado);
    m_declaracao->SetEstado(&estado);
}

TFachadaAnalise::~TFachadaAnalise() = default;

bool TFachadaAnalise::Abre(const QString& nome) {
    const bool aberto = m_arquivo->Abre(nome);
    // A failed open or a negative size is kept as 0, so callers never see a size below zero.
    m_tamanho = aberto ? qMax<qint64>(TArquivo::TamanhoArquivo(nome), 0) : 0;
    return aberto;
}

void TFachadaAnalise::Fecha() {
    m_arquivo->Fecha();
}

} // namespace zorv
