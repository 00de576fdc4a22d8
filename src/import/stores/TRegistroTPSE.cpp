#include "import/stores/TRegistroTPSE.h"

#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "model/CodecNi.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// The procedures it runs, with the inputs it sets and the outputs it reads,
// listed by Procedimentos().
const QString kProcedure1 = QStringLiteral("INCLUI_PS_TITULAR");
const QStringList kEntradas1{QStringLiteral("TPT_TPO_ID"), QStringLiteral("TPT_IN_PF_PJ"),
                             QStringLiteral("TPT_NR_PF_PJ"), QStringLiteral("TPT_VL_PAGO"),
                             QStringLiteral("NM_NM_EMPR")};
const QStringList kSaidas1{QStringLiteral("TPT_ID_R")};

// An input of procedure 1, one of those it lists.
fb::Param entrada1(fb::StoredProc& p, const char* nome) {
    Q_ASSERT(kEntradas1.contains(QLatin1StringView(nome)));
    return p.param(QLatin1StringView(nome));
}

} // namespace

ProcedimentosSql TRegistroTPSE::Procedimentos() {
    return {{QStringLiteral("TRegistroTPSE.Grava(1)"), InstrucaoSql::Banco::Declaracao, kProcedure1,
             kEntradas1, kSaidas1}};
}

TRegistroTPSE::TRegistroTPSE(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    CriaProcedure(1, kProcedure1);
    ReiniciaParametros();
}

bool TRegistroTPSE::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::TPSE)
        return false;
    ReiniciaParametros();
    fb::StoredProc& p = *Procedure(1);
    entrada1(p, "TPT_TPO_ID").setInt(DataAccess().IdOperadora);
    entrada1(p, "TPT_IN_PF_PJ").setString(QStringLiteral("1"));
    entrada1(p, "TPT_NR_PF_PJ").setString(codecni::BaseCpf(linha.Campo(1)));
    entrada1(p, "TPT_VL_PAGO").setMoney(ValorDoCampo(linha.Campo(3)));
    entrada1(p, "NM_NM_EMPR").setString(linha.Campo(2).trimmed());
    return false;
}

bool TRegistroTPSE::Grava() {
    if (!TRegistroTransferObject::Grava())
        return false;
    // Committed with the run's next periodic commit, as every unit is: the
    // file keeps forced writes, so a commit per holder would be a
    // synchronous flush each, and a stop would keep holders whose
    // dependants it rolls back.
    DataAccess().IdTitular = qint32(Procedure(1)->output(kSaidas1.at(0)).asInt());
    return true;
}

} // namespace zorv
