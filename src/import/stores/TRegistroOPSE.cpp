#include "import/stores/TRegistroOPSE.h"

#include "import/TArquivoDados.h"
#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "model/CodecNi.h"
#include "platform/fb/Query.h"

namespace zorv {

TRegistroOPSE::TRegistroOPSE(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    CriaProcedure(1, QStringLiteral("INCLUI_PS_OPERADORA"));
    CriaProcedure(2, QStringLiteral("CONSULT_PS_OPERADORA_JA_EXISTE"));
    ReiniciaParametros();
}

bool TRegistroOPSE::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::OPSE)
        return false;
    ReiniciaParametros();
    const QString cnpj = codecni::BaseCnpj(linha.Campo(1));
    fb::StoredProc& inclui = *Procedure(1);
    inclui.param(QStringLiteral("TPO_IN_PF_PJ")).setString(QStringLiteral("2"));
    inclui.param(QStringLiteral("TPO_NR_PF_PJ")).setString(cnpj);
    inclui.param(QStringLiteral("TPO_REGISTRO_ANS")).setString(linha.Campo(3));
    inclui.param(QStringLiteral("NM_NM_EMPR")).setString(linha.Campo(2).trimmed());
    ++TArquivoDados::Instancia().Operadoras;
    fb::StoredProc& consulta = *Procedure(2);
    consulta.param(QStringLiteral("TPO_IN_PF_PJ")).setString(QStringLiteral("2"));
    consulta.param(QStringLiteral("TPO_NR_PF_PJ")).setString(cnpj);
    return false;
}

bool TRegistroOPSE::Grava() {
    fb::StoredProc& consulta = *Procedure(2);
    if (!TColecao::ExecutaProcedure(consulta))
        return false;
    TDataAccess& dados = DataAccess();
    if (const qint32 existente = qint32(consulta.output(QStringLiteral("TPO_ID_R")).asInt())) {
        dados.IdOperadora = existente;
        return true;
    }
    fb::StoredProc& inclui = *Procedure(1);
    if (!TColecao::ExecutaProcedure(inclui))
        return false;
    // Committed with the run's next periodic commit (see the holder's store).
    dados.IdOperadora = qint32(inclui.output(QStringLiteral("TPO_ID_R")).asInt());
    return true;
}

} // namespace zorv
