#include "import/stores/TRegistroVRPDE.h"

#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "platform/fb/Query.h"

namespace zorv {

TRegistroVRPDE::TRegistroVRPDE(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    CriaProcedure(1, QStringLiteral("INCLUI_VL_REMESSA"));
    ReiniciaParametros();
}

bool TRegistroVRPDE::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::VRPDE)
        return false;
    ReiniciaParametros();
    fb::StoredProc& p = *Procedure(1);
    p.param(QStringLiteral("TVRE_DATA")).setDate(DataDoCampo(linha.Campo(1)));
    p.param(QStringLiteral("TVRE_CD_RETENCAO")).setString(linha.Campo(2));
    p.param(QStringLiteral("TVRE_CD_TIPO_RENDIMENTO")).setInt(linha.Campo(3).toInt());
    const QString forma = linha.Campo(6);
    if (forma.isEmpty())
        p.param(QStringLiteral("TVRE_CD_FORMA_TRIBUTACAO")).clear();
    else
        p.param(QStringLiteral("TVRE_CD_FORMA_TRIBUTACAO")).setInt(forma.toInt());
    p.param(QStringLiteral("TVRE_VL_RENDIMENTO_PAGO")).setMoney(ValorDoCampo(linha.Campo(4)));
    p.param(QStringLiteral("TVRE_VL_IRRF")).setMoney(ValorDoCampo(linha.Campo(5)));
    p.param(QStringLiteral("TREM_ID")).setInt(DataAccess().FonteAtual);
    return false;
}

} // namespace zorv
