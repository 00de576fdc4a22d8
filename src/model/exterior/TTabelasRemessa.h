#pragma once

#include <QString>

namespace zorv {

class TCodigoRetencao;

/// The lookup tables the checks of a beneficiary abroad and of its payments
/// read: countries, source-beneficiary relations, retention codes, forms of
/// taxation and kinds of income, and the declaration's funds and clubs. The
/// program's services own the database one and put it in use
/// (`TUsoServicos`); tests may put in their own.
class TTabelasRemessa {
public:
    virtual ~TTabelasRemessa() = default;

    /// The country code in the open declaration's table.
    virtual bool PaisExiste(qint32 codigo) = 0;
    /// The same answer from the table read once from the template.
    virtual bool PaisValido(qint32 codigo) = 0;
    /// The source-beneficiary relation code in the open declaration's table.
    virtual bool RelacaoFonteBeneficiarioExiste(const QString& codigo) = 0;
    /// Whether a fund or club of the declaration has the CNPJ's root.
    virtual bool FundoOuClube(const QString& cnpj) = 0;
    /// Completes a retention code of payments abroad whose code is set; a
    /// code not in the table is cleared.
    virtual void CarregaCodigoRetencao(TCodigoRetencao& codigo) = 0;
    /// Whether the form of taxation may be used with that IRRF.
    virtual bool FormaPermitida(const QString& forma, const QString& irrf) = 0;
    /// The kind of income in the open declaration's table.
    virtual bool TipoRendimentoExiste(const QString& codigo) = 0;
    /// The same answer from the table read once from the template.
    virtual bool TipoRendimentoValido(const QString& codigo) = 0;

    /// The tables in use; throws std::logic_error when there are none.
    static TTabelasRemessa& Atual();
};

} // namespace zorv
