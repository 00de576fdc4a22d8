#include "import/stores/TRegistroOPSE.h"

#include "import/TArquivoDados.h"
#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "model/CodecNi.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// The procedures it runs, with the inputs it sets and the outputs it reads,
// listed by Procedimentos().
const QString kProcedure1 = QStringLiteral("INCLUI_PS_OPERADORA");
const QStringList kEntradas1{QStringLiteral("TPO_IN_PF_PJ"), QStringLiteral("TPO_NR_PF_PJ"),
                             QStringLiteral("TPO_REGISTRO_ANS"), QStringLiteral("NM_NM_EMPR")};
const QStringList kSaidas1{QStringLiteral("TPO_ID_R")};

// An input of procedure 1, one of those it lists.
fb::Param entrada1(fb::StoredProc& p, const char* nome) {
    Q_ASSERT(kEntradas1.contains(QLatin1StringView(nome)));
    return p.param(QLatin1StringView(nome));
}

} // namespace

ProcedimentosSql TRegistroOPSE::Procedimentos() {
    return {{QStringLiteral("TRegistroOPSE.Grava(1)"), InstrucaoSql::Banco::Declaracao, kProcedure1,
             kEntradas1, kSaidas1}};
}

TRegistroOPSE::TRegistroOPSE(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    CriaProcedure(1, kProcedure1);
    ReiniciaParametros();
}

bool TRegistroOPSE::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::OPSE)
        return false;
    ReiniciaParametros();
    const QString cnpj = codecni::BaseCnpj(linha.Campo(1));
    m_cnpjBase = cnpj;
    fb::StoredProc& inclui = *Procedure(1);
    entrada1(inclui, "TPO_IN_PF_PJ").setString(QStringLiteral("2"));
    entrada1(inclui, "TPO_NR_PF_PJ").setString(cnpj);
    entrada1(inclui, "TPO_REGISTRO_ANS").setString(linha.Campo(3));
    entrada1(inclui, "NM_NM_EMPR").setString(linha.Campo(2).trimmed());
    ++TArquivoDados::EmUso().Operadoras;
    return false;
}

bool TRegistroOPSE::Grava() {
    // The run's own lookup of the operator, shared.
    TDataAccess& dados = DataAccess();
    const std::optional<qint32> existente = dados.ConsultaOperadora(m_cnpjBase);
    if (!existente)
        return false;
    if (*existente) {
        dados.IdOperadora = *existente;
        return true;
    }
    fb::StoredProc& inclui = *Procedure(1);
    if (!DataAccess().Bancos().ExecutaProcedure(inclui))
        return false;
    // Committed with the run's next periodic commit (see the holder's store).
    dados.IdOperadora = qint32(inclui.output(kSaidas1.at(0)).asInt());
    return true;
}

} // namespace zorv
