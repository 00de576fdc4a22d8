/*
 * Ties the import reader to the run state and forwards opening and closing to it.
 */
#include "import/TFachadaImportacao.h"

#include "import/TArquivoDados.h"
#include "import/TArquivoI.h"

namespace zorv {

TFachadaImportacao::TFachadaImportacao(TArquivoDados& estado)
    : m_estado(estado), m_arquivo(std::make_unique<TArquivoI>(&estado)) {
    m_arquivo->SetEstado(&estado);
}

// Defined here because unique_ptr needs the complete TArquivoI to delete it.
TFachadaImportacao::~TFachadaImportacao() = default;

bool TFachadaImportacao::Abre(const QString& nome) {
    return m_arquivo->Abre(nome);
}

void TFachadaImportacao::Fecha() {
    m_arquivo->Fecha();
}

} // namespace zorv
