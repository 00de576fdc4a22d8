#include "import/stores/TRegistroTPSE.h"

#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "model/CodecNi.h"
#include "platform/fb/Query.h"

namespace zorv {

TRegistroTPSE::TRegistroTPSE(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    CriaProcedure(1, QStringLiteral("INCLUI_PS_TITULAR"));
    ReiniciaParametros();
}

bool TRegistroTPSE::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::TPSE)
        return false;
    ReiniciaParametros();
    fb::StoredProc& p = *Procedure(1);
    p.param(QStringLiteral("TPT_TPO_ID")).setInt(DataAccess().IdOperadora);
    p.param(QStringLiteral("TPT_IN_PF_PJ")).setString(QStringLiteral("1"));
    p.param(QStringLiteral("TPT_NR_PF_PJ")).setString(codecni::BaseCpf(linha.Campo(1)));
    p.param(QStringLiteral("TPT_VL_PAGO")).setMoney(ValorDoCampo(linha.Campo(3)));
    p.param(QStringLiteral("NM_NM_EMPR")).setString(linha.Campo(2).trimmed());
    return false;
}

bool TRegistroTPSE::Grava() {
    if (!TRegistroTransferObject::Grava())
        return false;
    // Committed with the run's next periodic commit, as every unit is: the
    // file keeps forced writes, so a commit per holder would be a
    // synchronous flush each, and a stop would keep holders whose
    // dependants it rolls back.
    DataAccess().IdTitular = qint32(Procedure(1)->output(QStringLiteral("TPT_ID_R")).asInt());
    return true;
}

} // namespace zorv
