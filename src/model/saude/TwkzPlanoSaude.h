#pragma once

#include "model/saude/TRegistroAns.h"
#include "model/TContribuinte.h"
#include "model/TDadoBasico.h"

namespace zorv {

class TZorv;

/// A health-plan operator: its key TPO_ID (0 before it is stored), its ANS
/// registration and its CNPJ with the company name. The declaration is a
/// link only (null for objects of lists and of the verification).
class TwkzPlanoSaude : public TDadoBasico {
public:
    /// `Create` with a declaration, `CreateSemDeclaracao` without one.
    explicit TwkzPlanoSaude(TZorv* zorv = nullptr);

    TContribuinte& GetContribuinte() { return m_contribuinte; }
    const TContribuinte& GetContribuinte() const { return m_contribuinte; }
    void SetId(qint32 id) { m_id = id; }
    qint32 GetId() const { return m_id; }
    void SetZorv(TZorv* zorv) { m_zorv = zorv; }
    TZorv* GetZorv() const { return m_zorv; }
    /// Key 0, registration and taxpayer emptied.
    void Limpa();

    TRegistroAns Registro;

private:
    qint32 m_id = 0;
    TContribuinte m_contribuinte{TNiContribuinte::CreateCnpj};
    TZorv* m_zorv = nullptr;
};

} // namespace zorv
