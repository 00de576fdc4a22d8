/*
 * Keeps one connection to a checked file and settles the file's seal when it closes. A successful
 * close reads the identity, detaches and seals the file; a close without sealing, or one whose
 * identity cannot be read, makes the seal forgotten.
 */
#include "persistence/TBancoConferido.h"

#include "persistence/TConexoesBanco.h"
#include "persistence/TIdentidadeBanco.h"
#include "persistence/TPortaArquivos.h"
#include "persistence/TSelosBanco.h"
#include "persistence/TServicoBancos.h"
#include "platform/fb/Connection.h"

namespace zorv {

TBancoConferido::TBancoConferido(const TArquivoConferido& arquivo) : m_banco(TConexoesBanco::Nova()) {
    TServicoBancos::Conecta(*m_banco, arquivo.Caminho());
}

// After an explicit Fecha the connection is already down and this does nothing; otherwise the work
// was cut short and the seal is dropped. Exceptions are caught because none may leave a
// destructor.
TBancoConferido::~TBancoConferido() {
    try {
        Fecha(false);
    } catch (const std::exception& e) {
        qWarning("Conexão não encerrada: %s", e.what());
    }
}

// The unit holds a plain pointer to the connection, so it must be gone before this object is.
std::unique_ptr<TUnidadeTrabalho> TBancoConferido::Unidade(const fb::TransactionOptions& opcoes) {
    return std::make_unique<TUnidadeTrabalho>(m_banco.get(), opcoes);
}

void TBancoConferido::Fecha(bool selar) {
    if (!m_banco->connected())
        return;
    const QString caminho = m_banco->databaseName();
    std::optional<TIdentidadeBanco> identidade;
    if (selar) {
        // The identity is read through the connection, hence before the detach. A failed read
        // costs only the seal, not the close.
        try {
            identidade = TIdentidadeBanco::Le(*m_banco);
        } catch (const std::exception&) {
            identidade.reset();
        }
    }
    m_banco->disconnect();
    if (identidade)
        TSelosBanco::SelaComoEsta(caminho, *identidade);
    else
        TSelosBanco::Esquece(caminho);
}

} // namespace zorv
