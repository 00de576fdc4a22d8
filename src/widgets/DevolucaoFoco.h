#pragma once

namespace zorv {

/// True while a refused exit gives the focus back to its field: other fields
/// skip their checks then, and a list does not take that move as a choice.
bool DevolvendoFoco();

/// While alive, the focus is being given back to a field that refused:
/// `DevolvendoFoco` is true.
class DevolucaoFoco {
public:
    DevolucaoFoco();
    ~DevolucaoFoco();
    DevolucaoFoco(const DevolucaoFoco&) = delete;
    DevolucaoFoco& operator=(const DevolucaoFoco&) = delete;

private:
    bool m_antes;
};

} // namespace zorv
