#include "import/stores/TRegistroDTPSE.h"

#include "import/TArquivoDados.h"
#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "model/CodecNi.h"
#include "platform/fb/Query.h"

namespace zorv {

TRegistroDTPSE::TRegistroDTPSE(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    CriaProcedure(1, QStringLiteral("INCLUI_PS_DEPENDENTE"));
    ReiniciaParametros();
}

bool TRegistroDTPSE::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::DTPSE)
        return false;
    ReiniciaParametros();
    fb::StoredProc& p = *Procedure(1);
    // Empty fields become NULL (a dependant need not have a CPF).
    const auto textoOuNulo = [&p](const char* parametro, const QString& valor) {
        fb::Param param = p.param(QLatin1StringView(parametro));
        if (valor.isEmpty())
            param.clear();
        else
            param.setString(valor);
    };
    p.param(QStringLiteral("TPD_TPT_ID")).setInt(DataAccess().IdTitular);
    const QString cpf = linha.Campo(1);
    const bool comCpf = !cpf.trimmed().isEmpty();
    textoOuNulo("TPD_IN_PF_PJ", comCpf ? QStringLiteral("1") : QString());
    textoOuNulo("TPD_NR_PF_PJ", comCpf ? codecni::BaseCpf(cpf) : QString());
    textoOuNulo("TPD_DT_NASC", linha.Campo(2));
    p.param(QStringLiteral("NM_NM_EMPR")).setString(linha.Campo(3).trimmed());
    textoOuNulo("TPD_TPRD_CD", linha.Campo(4));
    p.param(QStringLiteral("TPD_VL_PAGO")).setMoney(ValorDoCampo(linha.Campo(5)));
    ++TArquivoDados::Instancia().DependentesAdicionados;
    return false;
}

} // namespace zorv
