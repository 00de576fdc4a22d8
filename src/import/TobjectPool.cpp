/*
 * Builds one record prototype per type value up front and can later point them all at another
 * marks object.
 */
#include "import/TobjectPool.h"

#include <stdexcept>

#include "import/TRegistro.h"
#include "import/TRegistroFactory.h"

namespace zorv {

TobjectPool::TobjectPool(int versao, TTFlagCampo* marcas) : m_versao(versao) {
    for (int i = 0; i < kQtdTiposRegistro; ++i) {
        m_prototipos[std::size_t(i)] = TRegistroFactory::Cria(versao, static_cast<TTipoRegistro>(i), marcas);
        // A null ends construction here, so SetMarcas and Prototipo can dereference every slot
        // unchecked.
        if (!m_prototipos[std::size_t(i)])
            throw std::invalid_argument("versão de leiaute sem registros");
    }
}

TobjectPool::~TobjectPool() = default;

void TobjectPool::SetMarcas(TTFlagCampo* marcas) {
    for (const auto& prototipo : m_prototipos)
        prototipo->SetMarcas(marcas);
}

} // namespace zorv
