/*
 * Tells whether a relation code exists by running a stored procedure with it and taking a returned
 * count above zero as yes.
 */
#include "editor/exterior/TwkzRelFonteBeneficiarioDAO.h"

#include "platform/fb/Query.h"

namespace zorv {

bool TwkzRelFonteBeneficiarioDAO::ExisteCodigo(const QString& codigo) {
    auto proc = CriaProcedimento(QStringLiteral("CONSULT_TRFB_POR_CD"));
    proc->param(QStringLiteral("TRFB_CD_I")).setString(codigo);
    Executa(*proc);
    const bool existe = proc->output(QStringLiteral("COUNT_O")).asInt() > 0;
    Salva();
    return existe;
}

} // namespace zorv
