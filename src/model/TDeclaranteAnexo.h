#pragma once

#include <QString>

#include "model/TContribuinte.h"

namespace zorv {

class TZorv;

/// The identification of a fund, club or judicial-process annex: a
/// head-office CNPJ for a fund or club, a number of kind chosen by its
/// length (process numbers admitted) for a process. Marca holds the annex
/// kind as stored (0 fund or club, 1 judicial process).
class TDeclaranteAnexo : public TContribuinte {
public:
    /// A fund or club: head-office CNPJ.
    explicit TDeclaranteAnexo(TZorv* zorv);
    /// Tipo 1 (judicial process) automatic kind; any other a head-office CNPJ.
    TDeclaranteAnexo(TZorv* zorv, qint16 tipo);

    /// The inherited setter; then raises EAnexoInvalido 16 (fund) or 137
    /// (process) for the declarant's own number and, for a process, 138 for
    /// a number of the declarant's root and kind.
    void AtribuiNi(const QString& texto) override;
    /// The inherited setter (always stores); appends 16 or 137 for the
    /// declarant's own number.
    void AtribuiNiRegistrandoErro(const QString& texto) override;

    TZorv* GetZorv() const { return m_zorv; }

private:
    /// The declarant, when the declaration has one.
    const TContribuinte* Declarante() const;

    TZorv* m_zorv;
};

} // namespace zorv
