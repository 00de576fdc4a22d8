#pragma once

namespace zorv {

/// What the beneficiary search looks through.
enum class TEscopoPesquisa {
    /// Fund and club annexes.
    Fundos = 0,
    /// Judicial process annexes.
    Processos = 1,
    /// The declarant's own items.
    Declarante = 2,
    /// The whole declaration with its RRA items.
    Declaracao = 3,
};

} // namespace zorv
