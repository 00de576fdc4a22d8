#pragma once

#include <QString>

#include "import/stores/TRegistroTransferObject.h"

namespace zorv {

/// An OPSE line: a collective health-plan operator (INCLUI_PS_OPERADORA, after
/// the run's CONSULT_PS_OPERADORA_JA_EXISTE, `TDataAccess::ConsultaOperadora`). The flush reuses an operator
/// of the same CNPJ base already in the declaration, inserts it otherwise (and commits), and hands its id to
/// the holders after it
/// (`TDataAccess::IdOperadora`).
class TRegistroOPSE : public TRegistroTransferObject {
public:
    TRegistroOPSE(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    /// The procedures it runs, with the inputs and outputs it names.
    static ProcedimentosSql Procedimentos();

    bool Grava() override;
    bool ArmazenaLinha(const TLinhaI& linha) override;

private:
    QString m_cnpjBase;
};

} // namespace zorv
