#pragma once

#include "model/TContribuinte.h"
#include "model/TDadoBasico.h"
#include "model/TMonetario.h"

namespace zorv {

class TwkzPlanoSaude;

/// A holder of a health plan: key TPT_ID (0 before it is stored), CPF and
/// name, and the amount paid in the year. The operator is a link only.
class TwkzTitularPlanoSaude : public TDadoBasico {
public:
    explicit TwkzTitularPlanoSaude(TwkzPlanoSaude* operadora = nullptr);

    TwkzPlanoSaude* GetOperadora() const { return m_operadora; }
    void SetOperadora(TwkzPlanoSaude* operadora) { m_operadora = operadora; }
    TContribuinte& GetContribuinte() { return m_contribuinte; }
    const TContribuinte& GetContribuinte() const { return m_contribuinte; }
    TMonetario& GetValorPago() { return m_valorPago; }
    const TMonetario& GetValorPago() const { return m_valorPago; }
    void SetId(qint32 id) { m_id = id; }
    qint32 GetId() const { return m_id; }
    /// Key 0, amount 0, taxpayer emptied.
    void Limpa();

private:
    qint32 m_id = 0;
    TMonetario m_valorPago;
    TContribuinte m_contribuinte{TNiContribuinte::CreateCpf};
    TwkzPlanoSaude* m_operadora = nullptr;
};

} // namespace zorv
