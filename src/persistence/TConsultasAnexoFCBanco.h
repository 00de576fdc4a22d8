#pragma once

#include "model/TConsultasAnexoFC.h"

namespace zorv {

/// The annex verification's reads over the declaration's database: a
/// read-only item collection in the verification's order, the annex
/// collection's process-items query with an item collection of the work
/// annex to load its rows, and the annex collection's operator lookup. The
/// program installs it at start-up.
class TConsultasAnexoFCBanco : public TConsultasAnexoFC {
public:
    std::unique_ptr<TItens> Itens(TZorv& zorv, TZorvAnexo& anexo) override;
    std::unique_ptr<TItensProcesso> ItensProcesso(TZorv& zorv, TAnexoFC& receptor) override;
    bool ExisteOperadoraPlanoSaude(TZorv& zorv, const QString& cnpj) override;
};

} // namespace zorv
