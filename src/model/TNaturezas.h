#pragma once

#include <memory>
#include <vector>

#include <QList>

#include "model/TNatureza.h"

namespace zorv {

/// The ten legal natures (index = code) and those the current declarant may
/// choose.
class TNaturezas {
public:
    static constexpr int Quantidade = 10;

    TNaturezas();
    ~TNaturezas();
    TNaturezas(const TNaturezas&) = delete;
    TNaturezas& operator=(const TNaturezas&) = delete;

    /// The first nature with the code, or nullptr.
    TNatureza* BuscaPorCodigo(quint8 codigo) const;
    const std::vector<std::unique_ptr<TNatureza>>& GetItens() const { return Itens; }
    const QList<TNatureza*>& GetDisponiveis() const { return Disponiveis; }
    void AdicionaDisponivel(TNatureza* natureza);
    void LimpaDisponiveis();

private:
    std::vector<std::unique_ptr<TNatureza>> Itens;
    QList<TNatureza*> Disponiveis;
};

} // namespace zorv
