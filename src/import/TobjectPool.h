#pragma once

#include <array>
#include <memory>

#include "leiaute/TTipoRegistro.h"

namespace zorv {

class TRegistro;
class TTFlagCampo;

/// The record prototypes of one analysis: one per record type, of the
/// record class of the run's layout version, built once and reused for
/// every line of that type.
class TobjectPool {
public:
    /// `marcas` (not owned, may be null) takes the fields to store empty.
    /// Throws std::invalid_argument for a version the factory does not build.
    TobjectPool(int versao, TTFlagCampo* marcas);
    ~TobjectPool();

    TobjectPool(const TobjectPool&) = delete;
    TobjectPool& operator=(const TobjectPool&) = delete;

    TRegistro& Prototipo(TTipoRegistro tipo) const { return *m_prototipos[std::size_t(indice(tipo))]; }
    /// Points every prototype at another run's `marcas`, so that a pool
    /// built once serves runs one after the other.
    void SetMarcas(TTFlagCampo* marcas);
    int Versao() const { return m_versao; }

private:
    int m_versao;
    std::array<std::unique_ptr<TRegistro>, kQtdTiposRegistro> m_prototipos;
};

} // namespace zorv
