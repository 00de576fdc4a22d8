#include "import/stores/TRegistroVRPDE.h"

#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "persistence/ColunasRemessa.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// The procedures it runs, with the inputs it sets and the outputs it reads,
// listed by Procedimentos().
const QString kProcedure1 = QStringLiteral("INCLUI_VL_REMESSA");
const QStringList kSaidas1{};

// An input of procedure 1, one of those it lists.
fb::Param entrada1(fb::StoredProc& p, const char* nome) {
    Q_ASSERT(ColunasValorRemessa().contains(QLatin1StringView(nome)));
    return p.param(QLatin1StringView(nome));
}

} // namespace

ProcedimentosSql TRegistroVRPDE::Procedimentos() {
    return {{QStringLiteral("TRegistroVRPDE.Grava(1)"), InstrucaoSql::Banco::Declaracao, kProcedure1,
             ColunasValorRemessa(), kSaidas1}};
}

TRegistroVRPDE::TRegistroVRPDE(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    CriaProcedure(1, kProcedure1);
    ReiniciaParametros();
}

bool TRegistroVRPDE::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::VRPDE)
        return false;
    ReiniciaParametros();
    fb::StoredProc& p = *Procedure(1);
    entrada1(p, "TVRE_DATA").setDate(DataDoCampo(linha.Campo(1)));
    entrada1(p, "TVRE_CD_RETENCAO").setString(linha.Campo(2));
    entrada1(p, "TVRE_CD_TIPO_RENDIMENTO").setInt(linha.Campo(3).toInt());
    const QString forma = linha.Campo(6);
    if (forma.isEmpty())
        entrada1(p, "TVRE_CD_FORMA_TRIBUTACAO").clear();
    else
        entrada1(p, "TVRE_CD_FORMA_TRIBUTACAO").setInt(forma.toInt());
    entrada1(p, "TVRE_VL_RENDIMENTO_PAGO").setMoney(ValorDoCampo(linha.Campo(4)));
    entrada1(p, "TVRE_VL_IRRF").setMoney(ValorDoCampo(linha.Campo(5)));
    entrada1(p, "TREM_ID").setInt(DataAccess().FonteAtual);
    return false;
}

} // namespace zorv
