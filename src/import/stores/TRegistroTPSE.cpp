#include "import/stores/TRegistroTPSE.h"

#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "import/stores/TInsercaoPlana.h"
#include "persistence/TInsercaoDireta.h"
#include "model/CodecNi.h"
#include "platform/fb/DirectInput.h"

namespace zorv {

namespace {

// The row and the name as INCLUI_PS_TITULAR stores them (its key from the
// same sequence, the name through the same procedure), written without the
// call; failures keep its name.
const QString kProcTitular = QStringLiteral("INCLUI_PS_TITULAR");
const QString kSqlTitularPlano =
    QStringLiteral("INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) "
                   "VALUES (NEXT VALUE FOR GEN_TB_PS_TITULAR, :TPT_TPO_ID, '1', :TPT_NR_PF_PJ, :TPT_VL_PAGO) "
                   "RETURNING TPT_ID");
const QString kSqlNomeTitular =
    QStringLiteral("EXECUTE PROCEDURE GUARDA_BENEFICIARIO('1', :NR_PF_PJ, :NM_NM_EMPR)");

enum PosicaoTitularPlano { OperadoraDoTitular, NumeroTitular, PagoTitular };
enum PosicaoNomeTitular { NumeroDoTitular, NomeDoTitular };

} // namespace

InstrucoesSql TRegistroTPSE::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TRegistroTPSE.Grava(titular)"), D, kSqlTitularPlano},
            {QStringLiteral("TRegistroTPSE.Grava(nome)"), D, kSqlNomeTitular}};
}

TRegistroTPSE::TRegistroTPSE(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos),
      m_titular(std::make_unique<TInsercaoPlana>(dataAccess.Unidade(), kSqlTitularPlano, kProcTitular)),
      m_nome(std::make_unique<TInsercaoPlana>(dataAccess.Unidade(), kSqlNomeTitular, kProcTitular)) {}

TRegistroTPSE::~TRegistroTPSE() = default;

bool TRegistroTPSE::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::TPSE)
        return false;
    const QString cpf = codecni::BaseCpf(linha.Vista(1));
    const QStringView numero = TInsercaoDireta::SemBrancos(cpf);
    fb::DirectInput& t = m_titular->Campos();
    t.setInt(OperadoraDoTitular, DataAccess().IdOperadora);
    t.setText(NumeroTitular, numero);
    t.setMoney(PagoTitular, ValorDoCampo(linha.Vista(3)));
    fb::DirectInput& n = m_nome->Campos();
    n.setText(NumeroDoTitular, numero);
    n.setText(NomeDoTitular, linha.Vista(2).trimmed());
    return false;
}

bool TRegistroTPSE::Grava() {
    if (!m_titular->Executa())
        return false;
    // Committed with the run's next periodic commit, as every unit is: the
    // file keeps forced writes, so a commit per holder would be a
    // synchronous flush each, and a stop would keep holders whose
    // dependants it rolls back.
    DataAccess().IdTitular = qint32(m_titular->Retorno());
    return m_nome->Executa();
}

} // namespace zorv
