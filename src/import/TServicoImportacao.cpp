#include "import/TServicoImportacao.h"

#include <stdexcept>

#include "import/TArquivoDados.h"
#include "import/stores/TConsultasAnaliseBanco.h"

namespace zorv {

namespace {
// Process-wide because the validators and stores are made in many places with
// no owner at hand; only a TUsoImportacao changes it.
TServicoImportacao* g_importacaoEmUso = nullptr;
} // namespace

TServicoImportacao::TServicoImportacao() = default;
TServicoImportacao::~TServicoImportacao() = default;

TServicoImportacao& TServicoImportacao::EmUso() {
    Q_ASSERT_X(g_importacaoEmUso, "TServicoImportacao::EmUso", "nenhum serviço de importação em uso");
    if (!g_importacaoEmUso)
        throw std::logic_error("nenhum serviço de importação em uso");
    return *g_importacaoEmUso;
}

bool TServicoImportacao::HaEmUso() {
    return g_importacaoEmUso != nullptr;
}

TArquivoDados& TServicoImportacao::Inicia() {
    if (!m_estado) {
        m_estado = std::make_unique<TArquivoDados>();
        m_estado->AbreLog();
        // The program's run looks up in its databases unless given lookups.
        TConsultasAnaliseBanco::Instala(*m_estado);
    }
    return *m_estado;
}

void TServicoImportacao::Libera() {
    m_estado.reset();
}

TUsoImportacao::TUsoImportacao(TServicoImportacao& servico) : m_anterior(g_importacaoEmUso) {
    g_importacaoEmUso = &servico;
}

TUsoImportacao::~TUsoImportacao() {
    g_importacaoEmUso = m_anterior;
}

// The run state's own reads of the service, here so that the state's file
// does not include its owner's.

TArquivoDados& TArquivoDados::EmUso() {
    TArquivoDados* estado = TServicoImportacao::EmUso().Atual();
    Q_ASSERT_X(estado, "TArquivoDados::EmUso", "nenhuma importação em curso");
    if (!estado)
        throw std::logic_error("nenhuma importação em curso");
    return *estado;
}

bool TArquivoDados::HaEmUso() {
    return g_importacaoEmUso && g_importacaoEmUso->Atual();
}

} // namespace zorv
