#pragma once

#include <bitset>

#include "leiaute/TTipoRegistro.h"

namespace zorv {

class TLinhaI;

/// A set of record types: bits 0 to 55, one per TTipoRegistro value.
using TTiposRegistro = std::bitset<56>;

/// The contract of a store of the import: it takes the lines of one logical
/// record into the parameters of its procedures and writes them at the flush.
/// The routing object holds stores by plain reference.
class IRegistroTransferObject {
public:
    virtual ~IRegistroTransferObject() = default;

    /// The flush: runs the pending procedures; the result of the last one run.
    virtual bool Grava() = 0;
    virtual void SetTiposPermitidos(const TTiposRegistro& tipos) = 0;
    /// Every input parameter of every procedure back to its empty value.
    virtual void ReiniciaParametros() = 0;
    /// Clears the seen flag of every record type.
    virtual void LimpaVistos() = 0;
    /// Copies the line's fields into the parameters; false unless the store
    /// says otherwise.
    virtual bool ArmazenaLinha(const TLinhaI& linha) = 0;
    /// Whether a line of this type starts a new logical record (the pending
    /// one must be flushed first); marks the type as seen when it does not.
    virtual bool EhNovoRegistro(TTipoRegistro tipo) = 0;
    /// The type is in the accepted set; a value above 55 never is.
    virtual bool TipoPermitido(TTipoRegistro tipo) const = 0;
};

} // namespace zorv
