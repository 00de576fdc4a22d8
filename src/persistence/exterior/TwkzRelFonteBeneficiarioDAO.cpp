#include "persistence/exterior/TwkzRelFonteBeneficiarioDAO.h"

#include "platform/fb/Query.h"

namespace zorv {

namespace {
const QString kProcExisteRelFonte = QStringLiteral("CONSULT_TRFB_POR_CD");
} // namespace

bool TwkzRelFonteBeneficiarioDAO::ExisteCodigo(const QString& codigo) {
    auto proc = CriaProcedimento(kProcExisteRelFonte);
    proc->param(QStringLiteral("TRFB_CD_I")).setString(codigo);
    Executa(*proc);
    const bool existe = proc->output(QStringLiteral("COUNT_O")).asInt() > 0;
    Confirma(proc);
    return existe;
}

ProcedimentosSql TwkzRelFonteBeneficiarioDAO::Procedimentos() {
    return {{QStringLiteral("TwkzRelFonteBeneficiarioDAO.ExisteCodigo"),
             InstrucaoSql::Banco::Declaracao,
             kProcExisteRelFonte,
             {QStringLiteral("TRFB_CD_I")},
             {QStringLiteral("COUNT_O")}}};
}

} // namespace zorv
