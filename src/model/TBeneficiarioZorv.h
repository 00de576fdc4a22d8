#pragma once

#include <QString>

#include "model/TContribuinte.h"

namespace zorv {

class TZorv;

/// The beneficiary number and name of an item of a declaration.
class TBeneficiarioZorv : public TContribuinte {
public:
    /// Automatic kind; takes the declaration's error list when it has one.
    explicit TBeneficiarioZorv(TZorv* zorv);
    ~TBeneficiarioZorv() override;

    /// The number's own check; then, for an item of a fund annex not exempt
    /// from the fund rule, FundoBeneficiarioDeleMesmoNaFicha for the fund's
    /// own CNPJ or a 14-character number with the fund's root.
    Msg Valida(const QString& texto) const override;
    /// ValidaContribuinte, then ValidaZorvAssociada.
    Msg ValidaBeneficiario() const;
    /// BeneficiarioNaoPossuiZorvAssociada when no declaration is bound.
    Msg ValidaZorvAssociada() const;

    TZorv* GetZorv() const { return m_zorv; }

    /// The item belongs to a fund or club annex.
    bool RegraFundo = false;
    /// The fund's unmasked CNPJ.
    QString CnpjFundo;
    /// When non-zero the fund rule does not apply.
    qint16 IsentoRegraFundo = 0;
    /// The retention code as typed in the beneficiaries editor; empty when read from the database.
    QString Codigo;

private:
    TZorv* m_zorv;
};

} // namespace zorv
