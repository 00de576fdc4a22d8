#include "import/stores/TRegistroInf.h"

#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "model/CodecNi.h"
#include "platform/fb/Query.h"

namespace zorv {

TRegistroInf::TRegistroInf(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    dataAccess.IniciaTransacao();
    CriaProcedure(1, QStringLiteral("INCLUI_ATU_COMPROV_PF"));
}

bool TRegistroInf::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::INF)
        return false;
    ReiniciaParametros();
    m_cpf = linha.Campo(1);
    fb::StoredProc& p = *Procedure(1);
    p.param(QStringLiteral("NR_PF")).setString(codecni::BaseCpf(m_cpf));
    p.param(QStringLiteral("INFO_COMPL")).setString(linha.Campo(2));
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
