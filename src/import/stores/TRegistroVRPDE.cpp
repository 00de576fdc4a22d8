#include "import/stores/TRegistroVRPDE.h"

#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "import/stores/TInsercaoPlana.h"
#include "persistence/TInsercaoDireta.h"
#include "platform/fb/DirectInput.h"

namespace zorv {

namespace {

// The row as INCLUI_VL_REMESSA inserts it (its key from the same sequence),
// written without the procedure's call; its failures keep its name.
const QString kProcValorRemessa = QStringLiteral("INCLUI_VL_REMESSA");
const QString kSqlValorRemessa = QStringLiteral(
    "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_CD_TIPO_RENDIMENTO, "
    "TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
    "VALUES (NEXT VALUE FOR GEN_TB_VALOR_REMESSA, :TREM_ID, :TVRE_DATA, :TVRE_CD_RETENCAO, "
    ":TVRE_CD_TIPO_RENDIMENTO, :TVRE_CD_FORMA_TRIBUTACAO, :TVRE_VL_RENDIMENTO_PAGO, :TVRE_VL_IRRF)");

enum PosicaoValorRemessa {
    VrRemessa,
    VrData,
    VrRetencao,
    VrTipoRendimento,
    VrFormaTributacao,
    VrRendimento,
    VrIrrf
};

} // namespace

InstrucoesSql TRegistroVRPDE::Instrucoes() {
    return {{QStringLiteral("TRegistroVRPDE.Grava"), InstrucaoSql::Banco::Declaracao, kSqlValorRemessa}};
}

TRegistroVRPDE::TRegistroVRPDE(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos),
      m_insercao(
          std::make_unique<TInsercaoPlana>(dataAccess.Unidade(), kSqlValorRemessa, kProcValorRemessa)) {}

TRegistroVRPDE::~TRegistroVRPDE() = default;

bool TRegistroVRPDE::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::VRPDE)
        return false;
    fb::DirectInput& c = m_insercao->Campos();
    c.setDate(VrData, DataDoCampo(linha.Campo(1)));
    c.setText(VrRetencao, TInsercaoDireta::SemBrancos(linha.Vista(2)));
    c.setInt(VrTipoRendimento, linha.Vista(3).toInt());
    const QStringView forma = linha.Vista(6);
    if (forma.isEmpty())
        c.setNull(VrFormaTributacao);
    else
        c.setInt(VrFormaTributacao, forma.toInt());
    c.setMoney(VrRendimento, ValorDoCampo(linha.Vista(4)));
    c.setMoney(VrIrrf, ValorDoCampo(linha.Vista(5)));
    c.setInt(VrRemessa, DataAccess().FonteAtual);
    return false;
}

bool TRegistroVRPDE::Grava() {
    return m_insercao->Executa();
}

} // namespace zorv
