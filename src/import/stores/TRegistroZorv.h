#pragma once

#include <memory>

#include "import/stores/TRegistroTransferObject.h"

namespace zorv::fb {
class Transaction;
}

namespace zorv {

/// The store of the header records (ZORV, RESPO, DECPF, DECPJ): the header
/// row of the declaration database (procedure 1, import transaction) and the
/// declaration's row in the catalogue (procedure 2, prepared on the
/// catalogue), both through INCLUI_ATU_ZORV. The catalogue row's parameters
/// are taken at the first flush of the run only, into the run state's
/// CatalogoPendente: the import writes them once the file is replaced. Into a declaration already
/// stored, both rows keep the stored declarant's data (see the .cpp).
class TRegistroZorv : public TRegistroTransferObject {
public:
    /// Starts the import transaction, prepares both procedures.
    TRegistroZorv(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    ~TRegistroZorv() override;
    /// The statements it runs, as it prepares them.
    static InstrucoesSql Instrucoes();

    bool ArmazenaLinha(const TLinhaI& linha) override;
    /// The catalogue row's parameters (a failure of its key lookup is shown,
    /// and the header row is still written), then the header row, committed
    /// retaining.
    bool Grava() override;

private:
    void GravaCatalogo();
    /// The stored declarant's data into the header row's procedure; false
    /// when they could not be read.
    bool MantemDeclarante();
    std::unique_ptr<fb::Transaction> m_transacaoCatalogo;
    /// The catalogue row of the stored declaration was read into procedure 2.
    bool m_catalogoLido = false;
};

} // namespace zorv
