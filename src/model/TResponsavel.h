#pragma once

#include "model/TContribuinte.h"
#include "model/TEmail.h"
#include "model/TFone.h"

namespace zorv {

class TErros;

/// The person responsible for filling in the declaration: CPF and name, phone,
/// fax and e-mail.
class TResponsavel : public TContribuinte {
public:
    TResponsavel();
    ~TResponsavel() override;

    /// The inherited attachment, then phone, fax and e-mail.
    void SetErros(TErros* erros) override;
    /// Clears number and name, phone, fax and e-mail.
    void LimpaDados() override;
    /// CPF and name.
    Msg ValidaIdentificacao() const;
    /// The verification of the responsible person: CPF (15), name (16), phone
    /// area code (17) and number (18) required, fax number (20) and e-mail (21)
    /// optional; owner key and identifier are the masked CPF.
    void ValidaRegistrandoErros(TErros& erros);

    TFone Telefone;
    TFone Fax;
    TEmail Email;
};

} // namespace zorv
