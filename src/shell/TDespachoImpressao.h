#pragma once

namespace zorv {

class TRegrasZorv2013;
struct TPontosEntrada;

/// The print menu's dispatcher: the report wizard for a print selection,
/// then the report its answer names, with the main form's busy flag held
/// throughout.
class TDespachoImpressao {
public:
    TDespachoImpressao(TRegrasZorv2013& principal, TPontosEntrada& entradas);

    void MiImprimirClick(int selecao);

    /// The first code of the pair an answer belongs to; 0 for the answers
    /// that run nothing (0, 9, 13 and unknown ones).
    static int Relatorio(int codigo);
    /// The report a print selection (1 to 10) leads to.
    static int RelatorioDaSelecao(int selecao);

private:
    TRegrasZorv2013& m_principal;
    TPontosEntrada& m_entradas;
};

} // namespace zorv
