#pragma once

namespace zorv {

/// The beneficiary panel shown last (205, 305 or 405), set by the beneficiary
/// frames when they show it.
class TPainelVisivel {
public:
    TPainelVisivel() = delete;

    static void SetPainel(int Codigo);
    static int Painel();
};

} // namespace zorv
