#include "import/stores/TRegistroInf.h"

#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "model/CodecNi.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// The procedures it runs, with the inputs it sets and the outputs it reads,
// listed by Procedimentos().
const QString kProcedure1 = QStringLiteral("INCLUI_ATU_COMPROV_PF");
const QStringList kEntradas1{QStringLiteral("NR_PF"), QStringLiteral("INFO_COMPL")};
const QStringList kSaidas1{};

// An input of procedure 1, one of those it lists.
fb::Param entrada1(fb::StoredProc& p, const char* nome) {
    Q_ASSERT(kEntradas1.contains(QLatin1StringView(nome)));
    return p.param(QLatin1StringView(nome));
}

} // namespace

ProcedimentosSql TRegistroInf::Procedimentos() {
    return {{QStringLiteral("TRegistroInf.Grava(1)"), InstrucaoSql::Banco::Declaracao, kProcedure1,
             kEntradas1, kSaidas1}};
}

TRegistroInf::TRegistroInf(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    dataAccess.IniciaTransacao();
    CriaProcedure(1, kProcedure1);
}

bool TRegistroInf::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::INF)
        return false;
    ReiniciaParametros();
    m_cpf = linha.Campo(1);
    fb::StoredProc& p = *Procedure(1);
    entrada1(p, "NR_PF").setString(codecni::BaseCpf(m_cpf));
    entrada1(p, "INFO_COMPL").setString(linha.Campo(2));
    m_pendente = true;
    return false;
}

bool TRegistroInf::Grava() {
    if (!m_pendente)
        return false;
    m_pendente = false;
    // The information belongs to a statement of a beneficiary of this
    // declaration; for anyone else it would make a statement of nobody.
    TDataAccess& dados = DataAccess();
    if (!dados.BeneficiarioExiste(QStringLiteral("1"), m_cpf) && !dados.ExisteItemRra(m_cpf))
        return false;
    // Committed with the run's next periodic commit (see the holder's store).
    return TRegistroTransferObject::Grava();
}

} // namespace zorv
