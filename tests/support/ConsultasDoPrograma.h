#pragma once

// The database query services the program installs at start-up (items,
// annexes, verification), installed for the object's lifetime and the
// earlier ones put back after.

#include "persistence/TConsultasVerificacaoBanco.h"
#include "model/TConsultasAnexoFC.h"
#include "model/TConsultasVerificacao.h"
#include "model/TConsultasZorvItem.h"
#include "persistence/TConsultasAnexoFCBanco.h"
#include "persistence/TConsultasZorvItemBanco.h"

namespace zorv::test {

class ConsultasDoPrograma {
public:
    ConsultasDoPrograma()
        : m_itensAntes(TConsultasZorvItem::Instala(&m_itens)),
          m_anexoAntes(TConsultasAnexoFC::Instala(&m_anexo)),
          m_verificacaoAntes(TConsultasVerificacao::Instala(&m_verificacao)) {}
    ~ConsultasDoPrograma() {
        TConsultasVerificacao::Instala(m_verificacaoAntes);
        TConsultasAnexoFC::Instala(m_anexoAntes);
        TConsultasZorvItem::Instala(m_itensAntes);
    }
    ConsultasDoPrograma(const ConsultasDoPrograma&) = delete;
    ConsultasDoPrograma& operator=(const ConsultasDoPrograma&) = delete;

private:
    TConsultasZorvItemBanco m_itens;
    TConsultasAnexoFCBanco m_anexo;
    TConsultasVerificacaoBanco m_verificacao;
    TConsultasZorvItem* m_itensAntes;
    TConsultasAnexoFC* m_anexoAntes;
    TConsultasVerificacao* m_verificacaoAntes;
};

} // namespace zorv::test
