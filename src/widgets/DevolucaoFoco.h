#pragma once

namespace zorv {

/// True while a refused exit gives the focus back to its field: other fields
/// skip their checks then, and a list does not take that move as a choice.
bool DevolvendoFoco();

/// Refusals told so far, by a field's exit or by a page on the way: a move
/// compares the count before and after to learn whether it was refused.
unsigned long long RecusasDitas();
/// Counts one refusal told.
void ContaRecusa();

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
