#pragma once

#include <QString>

namespace zorv {

class TCodigoRetencao;
class TZorv;
class TZorvAnexo;

/// What the items and annexes of a declaration ask of the database while
/// they check themselves: the retention-code lookup of an annex and the
/// fund-root test of the annex collection. The program's services own the
/// database one and put it in use (`TUsoServicos`); tests may put in their own.
class TConsultasZorvItem {
public:
    virtual ~TConsultasZorvItem() = default;

    /// Fills the code from the retention-code table through the annex's code
    /// collection, looked up by the code's own year, annex and number (a code
    /// of another annex or year is also found); true when found.
    virtual bool BuscaCodigo(TZorvAnexo& anexo, TCodigoRetencao& codigo) = 0;
    /// SemErro when no fund or club of the declaration has the first eight
    /// characters of the CNPJ; otherwise the name of the fund that has them.
    virtual QString VerificaRaizFundo(TZorv& zorv, const QString& cnpj) = 0;

    /// The answer of VerificaRaizFundo when no fund has the root.
    static QString SemErro() { return QStringLiteral("SemErro"); }

    /// The queries in use; throws std::logic_error when there are none.
    static TConsultasZorvItem& Atual();
};

} // namespace zorv
