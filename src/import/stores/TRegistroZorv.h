#pragma once

#include <memory>

#include "import/stores/TRegistroTransferObject.h"
#include "persistence/TCatalogoPendente.h"

namespace zorv {

class TUnidadeTrabalho;

/// The store of the header records (ZORV, RESPO, DECPF, DECPJ): the header
/// row of the declaration database (procedure 1, import transaction) and the
/// declaration's row in the catalogue, both through INCLUI_ATU_ZORV (the
/// catalogue's is prepared where it runs, once the file is replaced). The catalogue row's parameters
/// are taken at the first flush of the run only, into the run state's
/// CatalogoPendente: the import writes them once the file is replaced. Into a declaration already
/// stored, both rows keep the stored declarant's data (see the .cpp).
class TRegistroZorv : public TRegistroTransferObject {
public:
    /// Starts the import transaction, prepares the header row's procedure.
    TRegistroZorv(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    ~TRegistroZorv() override;
    /// The statements it runs, as it prepares them.
    static InstrucoesSql Instrucoes();
    /// The catalogue row's parameters as a new header starts them: the
    /// procedure's inputs in its order, each reset for its type.
    static TCatalogoPendente::Parametros ParametrosCatalogoIniciais();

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
    std::unique_ptr<TUnidadeTrabalho> m_unidadeCatalogo;
    /// The catalogue row's parameters, written once the file is replaced.
    TCatalogoPendente::Parametros m_catalogo;
    /// The catalogue row of the stored declaration was read into m_catalogo.
    bool m_catalogoLido = false;
};

} // namespace zorv
