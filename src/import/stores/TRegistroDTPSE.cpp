#include "import/stores/TRegistroDTPSE.h"

#include "import/TArquivoDados.h"
#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "import/stores/TInsercaoPlana.h"
#include "persistence/TInsercaoDireta.h"
#include "model/CodecNi.h"
#include "platform/fb/DirectInput.h"

namespace zorv {

namespace {

// The row and the name as INCLUI_PS_DEPENDENTE stores them (its key from the
// same sequence, the row's trigger as ever, the name of a dependant with a
// CPF through the same procedure), written without the call; failures keep
// its name.
const QString kProcDependente = QStringLiteral("INCLUI_PS_DEPENDENTE");
const QString kSqlDependentePlano = QStringLiteral(
    "INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_IN_PF_PJ, TPD_NR_PF_PJ, TPD_DT_NASC, "
    "TPD_TPRD_CD, TPD_NOME, TPD_VL_PAGO) "
    "VALUES (NEXT VALUE FOR GEN_TB_PS_DEPENDENTE, :TPD_TPT_ID, :TPD_IN_PF_PJ, :TPD_NR_PF_PJ, "
    ":TPD_DT_NASC, :TPD_TPRD_CD, :TPD_NOME, :TPD_VL_PAGO)");
const QString kSqlNomeDependente =
    QStringLiteral("EXECUTE PROCEDURE GUARDA_BENEFICIARIO('1', :NR_PF_PJ, :NM_NM_EMPR)");

enum PosicaoDependentePlano {
    TitularDoDependente,
    TipoDependente,
    NumeroDependente,
    NascimentoDependente,
    RelacaoDependente,
    NomeDependente,
    PagoDependente
};
enum PosicaoNomeDependente { NumeroDoDependente, NomeDoDependente };

// A text trimmed as the engine trims, NULL when nothing is left.
void textoOuNuloDependente(fb::DirectInput& c, int posicao, QStringView texto) {
    const QStringView t = TInsercaoDireta::SemBrancos(texto);
    if (t.isEmpty())
        c.setNull(posicao);
    else
        c.setText(posicao, t);
}

} // namespace

InstrucoesSql TRegistroDTPSE::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TRegistroDTPSE.Grava(dependente)"), D, kSqlDependentePlano},
            {QStringLiteral("TRegistroDTPSE.Grava(nome)"), D, kSqlNomeDependente}};
}

TRegistroDTPSE::TRegistroDTPSE(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos),
      m_dependente(
          std::make_unique<TInsercaoPlana>(dataAccess.Unidade(), kSqlDependentePlano, kProcDependente)),
      m_nome(std::make_unique<TInsercaoPlana>(dataAccess.Unidade(), kSqlNomeDependente, kProcDependente)) {}

TRegistroDTPSE::~TRegistroDTPSE() = default;

bool TRegistroDTPSE::ArmazenaLinha(const TLinhaI& linha) {
    if (linha.Tipo() != TTipoRegistro::DTPSE)
        return false;
    fb::DirectInput& d = m_dependente->Campos();
    d.setInt(TitularDoDependente, DataAccess().IdTitular);
    // A dependant need not have a CPF: then neither kind nor number, and the
    // name stays in the row.
    const QStringView cpf = linha.Vista(1);
    const QString base = cpf.trimmed().isEmpty() ? QString() : codecni::BaseCpf(cpf);
    const QStringView numero = TInsercaoDireta::SemBrancos(base);
    m_comNumero = !numero.isEmpty();
    if (m_comNumero) {
        d.setText(TipoDependente, u"1");
        d.setText(NumeroDependente, numero);
    } else {
        d.setNull(TipoDependente);
        d.setNull(NumeroDependente);
    }
    textoOuNuloDependente(d, NascimentoDependente, linha.Vista(2));
    textoOuNuloDependente(d, RelacaoDependente, linha.Vista(4));
    const QStringView nome = linha.Vista(3).trimmed();
    d.setText(NomeDependente, nome);
    d.setMoney(PagoDependente, ValorDoCampo(linha.Vista(5)));
    if (m_comNumero) {
        fb::DirectInput& n = m_nome->Campos();
        n.setText(NumeroDoDependente, numero);
        n.setText(NomeDoDependente, nome);
    }
    ++TArquivoDados::EmUso().DependentesAdicionados;
    return false;
}

bool TRegistroDTPSE::Grava() {
    if (!m_dependente->Executa())
        return false;
    return !m_comNumero || m_nome->Executa();
}

} // namespace zorv
