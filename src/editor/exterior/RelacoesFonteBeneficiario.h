#pragma once

#include <QString>
#include <QStringList>

namespace zorv {

/// One relation between the paying source and a company beneficiary abroad.
struct TRelacaoFonteBeneficiario {
    const char* Codigo;
    const char* Texto; // UTF-8
};

/// The nine relations, in the order the picker lists them.
const TRelacaoFonteBeneficiario* RelacoesFonteBeneficiario(int& quantidade);
/// The legal text of a code; empty for a code not in the table.
QString TextoRelacaoFonteBeneficiario(const QString& codigo);

} // namespace zorv
