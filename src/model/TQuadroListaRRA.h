#pragma once

#include <memory>
#include <vector>

#include "model/TQuadroRRA.h"

namespace zorv {

/// The accumulated-income boxes of a person's statement, in the order added.
/// The list owns its boxes.
class TQuadroListaRRA {
public:
    TQuadroListaRRA() = default;
    TQuadroListaRRA(const TQuadroListaRRA&) = delete;
    TQuadroListaRRA& operator=(const TQuadroListaRRA&) = delete;

    void Adiciona(std::unique_ptr<TQuadroRRA> quadro);
    /// 0-based; throws std::out_of_range outside the list.
    TQuadroRRA& GetItem(int indice) const;
    /// Frees every box.
    void Limpa();
    int Quantidade() const { return int(m_quadros.size()); }

private:
    std::vector<std::unique_ptr<TQuadroRRA>> m_quadros;
};

} // namespace zorv
