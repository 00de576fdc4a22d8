#pragma once

// The database query services the program's services own (items, annexes,
// verification, payments-abroad tables), in use for the object's lifetime and
// the earlier ones put back after.

#include "persistence/TConsultasVerificacaoBanco.h"
#include "model/TConsultasAnexoFC.h"
#include "model/TConsultasVerificacao.h"
#include "model/TConsultasZorvItem.h"
#include "model/TServicosModelo.h"
#include "model/exterior/TTabelasRemessa.h"
#include "persistence/TConsultasAnexoFCBanco.h"
#include "persistence/TConsultasZorvItemBanco.h"
#include "persistence/exterior/TTabelasRemessaBanco.h"
#include "submission/TfoGravacao.h"

namespace zorv::test {

class ConsultasDoPrograma {
public:
    ConsultasDoPrograma() = default;
    ConsultasDoPrograma(const ConsultasDoPrograma&) = delete;
    ConsultasDoPrograma& operator=(const ConsultasDoPrograma&) = delete;

private:
    TConsultasZorvItemBanco m_itens;
    TConsultasAnexoFCBanco m_anexo;
    TConsultasVerificacaoBanco m_verificacao{TfoGravacao::RecusasDeclaracao};
    TTabelasRemessaBanco m_tabelas;
    TUsoServicos m_uso{TServicosModelo{.ConsultasItem = &m_itens,
                                       .ConsultasAnexo = &m_anexo,
                                       .ConsultasVerificacao = &m_verificacao,
                                       .TabelasRemessa = &m_tabelas}};
};

} // namespace zorv::test
