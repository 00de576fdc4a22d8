#include "import/stores/TRegistroDTPSE.h"

#include "import/TArquivoDados.h"
#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "model/CodecNi.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// The procedures it runs, with the inputs it sets and the outputs it reads,
// listed by Procedimentos().
const QString kProcedure1 = QStringLiteral("INCLUI_PS_DEPENDENTE");
const QStringList kEntradas1{QStringLiteral("TPD_TPT_ID"),   QStringLiteral("NM_NM_EMPR"),
                             QStringLiteral("TPD_VL_PAGO"),  QStringLiteral("TPD_IN_PF_PJ"),
                             QStringLiteral("TPD_NR_PF_PJ"), QStringLiteral("TPD_DT_NASC"),
                             QStringLiteral("TPD_TPRD_CD")};
const QStringList kSaidas1{};

// An input of procedure 1, one of those it lists.
fb::Param entrada1(fb::StoredProc& p, const char* nome) {
    Q_ASSERT(kEntradas1.contains(QLatin1StringView(nome)));
    return p.param(QLatin1StringView(nome));
}

} // namespace

ProcedimentosSql TRegistroDTPSE::Procedimentos() {
    return {{QStringLiteral("TRegistroDTPSE.Grava(1)"), InstrucaoSql::Banco::Declaracao, kProcedure1,
             kEntradas1, kSaidas1}};
}

TRegistroDTPSE::TRegistroDTPSE(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    CriaProcedure(1, kProcedure1);
    ReiniciaParametros();
}

bool TRegistroDTPSE::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::DTPSE)
        return false;
    ReiniciaParametros();
    fb::StoredProc& p = *Procedure(1);
    // Empty fields become NULL (a dependant need not have a CPF).
    const auto textoOuNulo = [&p](const char* parametro, const QString& valor) {
        fb::Param param = entrada1(p, parametro);
        if (valor.isEmpty())
            param.clear();
        else
            param.setString(valor);
    };
    entrada1(p, "TPD_TPT_ID").setInt(DataAccess().IdTitular);
    const QString cpf = linha.Campo(1);
    const bool comCpf = !cpf.trimmed().isEmpty();
    textoOuNulo("TPD_IN_PF_PJ", comCpf ? QStringLiteral("1") : QString());
    textoOuNulo("TPD_NR_PF_PJ", comCpf ? codecni::BaseCpf(cpf) : QString());
    textoOuNulo("TPD_DT_NASC", linha.Campo(2));
    entrada1(p, "NM_NM_EMPR").setString(linha.Campo(3).trimmed());
    textoOuNulo("TPD_TPRD_CD", linha.Campo(4));
    entrada1(p, "TPD_VL_PAGO").setMoney(ValorDoCampo(linha.Campo(5)));
    ++TArquivoDados::Instancia().DependentesAdicionados;
    return false;
}

} // namespace zorv
