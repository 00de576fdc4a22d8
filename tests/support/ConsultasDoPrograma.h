#pragma once

// The database query services the program installs at start-up (items,
// annexes, verification, payments-abroad tables), installed for the object's lifetime and the
// earlier ones put back after.

#include "persistence/TConsultasVerificacaoBanco.h"
#include "model/TConsultasAnexoFC.h"
#include "model/TConsultasVerificacao.h"
#include "model/TConsultasZorvItem.h"
#include "model/exterior/TTabelasRemessa.h"
#include "persistence/TConsultasAnexoFCBanco.h"
#include "persistence/TConsultasZorvItemBanco.h"
#include "persistence/exterior/TTabelasRemessaBanco.h"
#include "submission/TfoGravacao.h"

namespace zorv::test {

class ConsultasDoPrograma {
public:
    ConsultasDoPrograma()
        : m_itensAntes(TConsultasZorvItem::Instala(&m_itens)),
          m_anexoAntes(TConsultasAnexoFC::Instala(&m_anexo)),
          m_verificacaoAntes(TConsultasVerificacao::Instala(&m_verificacao)),
          m_tabelasAntes(TTabelasRemessa::Instala(&m_tabelas)) {}
    ~ConsultasDoPrograma() {
        TTabelasRemessa::Instala(m_tabelasAntes);
        TConsultasVerificacao::Instala(m_verificacaoAntes);
        TConsultasAnexoFC::Instala(m_anexoAntes);
        TConsultasZorvItem::Instala(m_itensAntes);
    }
    ConsultasDoPrograma(const ConsultasDoPrograma&) = delete;
    ConsultasDoPrograma& operator=(const ConsultasDoPrograma&) = delete;

private:
    TConsultasZorvItemBanco m_itens;
    TConsultasAnexoFCBanco m_anexo;
    TConsultasVerificacaoBanco m_verificacao{TfoGravacao::RecusasDeclaracao};
    TTabelasRemessaBanco m_tabelas;
    TConsultasZorvItem* m_itensAntes;
    TConsultasAnexoFC* m_anexoAntes;
    TConsultasVerificacao* m_verificacaoAntes;
    TTabelasRemessa* m_tabelasAntes;
};

} // namespace zorv::test
