#pragma once

#include <array>
#include <memory>

#include "import/stores/IRegistroTransferObject.h"

namespace zorv {

class TDataAccess;
class TLinhaI;
class TRegistroTransferObject;

/// Routes the lines of the import pass to the stores: 21 numbered group
/// slots, each empty or holding the store of one group. A line is not
/// written when it is read: the current group's pending data is flushed when
/// a line of another group, or a type already seen in the current record,
/// arrives. The data-access object outlives the router.
class TobjectPersistencia {
public:
    static constexpr int QtdGrupos = 21;

    /// Creates the stores in group order, each with its accepted set.
    explicit TobjectPersistencia(TDataAccess& dataAccess);
    ~TobjectPersistencia();
    TobjectPersistencia(const TobjectPersistencia&) = delete;
    TobjectPersistencia& operator=(const TobjectPersistencia&) = delete;

    quint8 Grupo() const { return m_grupo; }
    void SetGrupo(quint8 grupo);
    /// True when the current group does not accept the line's type (an empty
    /// slot accepts none), else whether the type starts a new record.
    bool PrecisaGravar(const TLinhaI& linha);
    bool PrecisaGravar(TTipoRegistro tipo);
    /// The current group's flush, then the seen flags of the groups that
    /// depend on it are cleared. An empty slot flushes nothing.
    void GravaGrupo();
    /// Hands the line to the current group's store; group 11 stores nothing.
    void ArmazenaLinha(const TLinhaI& linha);

    /// The store of a group; null for an empty slot.
    IRegistroTransferObject* Objeto(int grupo) const;
    /// The record types group `grupo` accepts.
    static TTiposRegistro TiposDoGrupo(int grupo);

private:
    std::array<std::unique_ptr<TRegistroTransferObject>, QtdGrupos> m_grupos;
    quint8 m_grupo = 0;
};

} // namespace zorv
