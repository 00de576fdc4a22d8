#include "import/stores/TDataAccess.h"

#include <QDir>

#include "model/CodecNi.h"
#include "model/TErro.h"
#include "model/Util.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "platform/files/Folders.h"

namespace zorv {

namespace {

// The statements and lookups of the import, listed by Instrucoes() and
// Procedimentos().
// The CPF read from the file is bound.
const QString kSqlItemRra =
    QStringLiteral("select 1 from rra_item where rra_item.in_pf_pj = '1' and rra_item.nr_pf_pj = :NR_PF_PJ");
const QString kProcOperadora = QStringLiteral("CONSULT_PS_OPERADORA_JA_EXISTE");
const QStringList kEntradasOperadora{QStringLiteral("TPO_NR_PF_PJ"), QStringLiteral("TPO_IN_PF_PJ")};
const QStringList kSaidasOperadora{QStringLiteral("TPO_ID_R")};
const QString kProcTitular = QStringLiteral("CONSULT_PS_TITULAR_JA_EXISTE");
const QStringList kEntradasTitular{QStringLiteral("TPT_TPO_ID"), QStringLiteral("TPT_NR_PF_PJ"),
                                   QStringLiteral("TPT_IN_PF_PJ")};
const QStringList kSaidasTitular{QStringLiteral("TPT_ID_R")};
const QString kProcBeneficiario = QStringLiteral("BUSCA_BENEFICIARIO");
const QStringList kEntradasBeneficiario{QStringLiteral("IN_PF_PJ_IN"), QStringLiteral("NR_PF_PJ_IN"),
                                        QStringLiteral("QUANTIDADE")};
const QStringList kSaidasBeneficiario{QStringLiteral("NR_PF_PJ")};
const QString kProcRemessa = QStringLiteral("BUSCA_REMESSA");
const QStringList kEntradasRemessa{QStringLiteral("TREM_IN_PF_PJ"), QStringLiteral("TREM_CD_PAIS"),
                                   QStringLiteral("TREM_NIF")};
const QStringList kSaidasRemessa{QStringLiteral("TREM_IDO")};

} // namespace

InstrucoesSql TDataAccess::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TDataAccess.ExisteItemRra"), D, kSqlItemRra}};
}

ProcedimentosSql TDataAccess::Procedimentos() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {
        {QStringLiteral("TDataAccess.OperadoraJaExiste"), D, kProcOperadora, kEntradasOperadora,
         kSaidasOperadora},
        {QStringLiteral("TDataAccess.TitularJaExiste"), D, kProcTitular, kEntradasTitular, kSaidasTitular},
        {QStringLiteral("TDataAccess.BeneficiarioExiste"), D, kProcBeneficiario, kEntradasBeneficiario,
         kSaidasBeneficiario},
        {QStringLiteral("TDataAccess.RemessaExiste"), D, kProcRemessa, kEntradasRemessa, kSaidasRemessa}};
}

TDataAccess::TDataAccess() {
    DefineUnidade(std::make_unique<TUnidadeTrabalho>(nullptr, QStringList{}));
    if (fb::Connection* banco = BancoDeclaracao())
        m_unidade->Liga(banco);
}

TDataAccess::TDataAccess(const QString& nomeArquivo) {
    DefineUnidade(std::make_unique<TUnidadeTrabalho>(nullptr, QStringList{}));
    // A declaration not yet stored gets its file from the template.
    const bool existe = !folders::findCaseInsensitive(DiretorioDados(), nomeArquivo).isEmpty();
    AbreBanco(nomeArquivo, !existe);
    if (m_bancoDeclaracao && m_bancoDeclaracao->connected())
        CriaLookups();
}

TDataAccess::TDataAccess(fb::Connection& banco) {
    DefineUnidade(std::make_unique<TUnidadeTrabalho>(nullptr, QStringList{}));
    m_unidade->Liga(&banco);
    if (banco.connected())
        CriaLookups();
}

TDataAccess::~TDataAccess() {
    // Statements before the transaction the base ends and frees.
    m_itemRra.reset();
    m_operadora.reset();
    m_titular.reset();
    m_beneficiario.reset();
    m_remessa.reset();
}

void TDataAccess::CriaLookups() {
    auto cria = [this](const QString& nome) {
        auto proc = std::make_unique<fb::StoredProc>(TransacaoPropria(), nome);
        proc->prepare();
        return proc;
    };
    m_operadora = cria(kProcOperadora);
    m_titular = cria(kProcTitular);
    m_beneficiario = cria(kProcBeneficiario);
    m_remessa = cria(kProcRemessa);
}

fb::Connection* TDataAccess::Banco() const {
    fb::Connection* banco = m_unidade->Banco();
    return banco && banco->connected() ? banco : nullptr;
}

QString TDataAccess::CaminhoBanco() const {
    const fb::Connection* banco = Banco();
    return banco ? banco->databaseName() : QString();
}

qint32 TDataAccess::OperadoraJaExiste(const QString& cnpjBase) {
    if (!m_operadora)
        return 0;
    m_operadora->param(kEntradasOperadora.at(0)).setString(cnpjBase);
    m_operadora->param(kEntradasOperadora.at(1)).setString(QStringLiteral("2"));
    if (!ExecutaProcedure(*m_operadora))
        return 0;
    return qint32(m_operadora->output(kSaidasOperadora.at(0)).asInt());
}

qint32 TDataAccess::TitularJaExiste(qint32 idOperadora, const QString& cpfBase) {
    if (!m_titular)
        return 0;
    m_titular->param(kEntradasTitular.at(0)).setInt(idOperadora);
    m_titular->param(kEntradasTitular.at(1)).setString(cpfBase);
    m_titular->param(kEntradasTitular.at(2)).setString(QStringLiteral("1"));
    if (!ExecutaProcedure(*m_titular))
        return 0;
    return qint32(m_titular->output(kSaidasTitular.at(0)).asInt());
}

bool TDataAccess::BeneficiarioExiste(const QString& tipo, const QString& ni) {
    if (!m_beneficiario)
        return false;
    const QString base = codecni::Base(ni, tipo.toInt());
    m_beneficiario->param(kEntradasBeneficiario.at(0)).setString(tipo);
    m_beneficiario->param(kEntradasBeneficiario.at(1)).setString(base);
    m_beneficiario->param(kEntradasBeneficiario.at(2)).setInt(0);
    if (!ExecutaProcedure(*m_beneficiario))
        return false;
    const fb::Field nr = m_beneficiario->output(kSaidasBeneficiario.at(0));
    return !nr.isNull() && nr.asTrimmed() == base;
}

qint32 TDataAccess::RemessaExiste(const QString& tipoPessoa, const QString& nif, qint32 pais) {
    if (!m_remessa)
        return 0;
    m_remessa->param(kEntradasRemessa.at(0)).setString(tipoPessoa);
    m_remessa->param(kEntradasRemessa.at(1)).setInt(pais);
    m_remessa->param(kEntradasRemessa.at(2)).setString(nif);
    if (!ExecutaProcedure(*m_remessa))
        return 0;
    return qint32(m_remessa->output(kSaidasRemessa.at(0)).asInt());
}

bool TDataAccess::ExisteItemRra(const QString& cpf) {
    if (!Banco())
        return false;
    if (!m_itemRra) {
        m_itemRra = std::make_unique<fb::Query>(TransacaoPropria());
        m_itemRra->setMode(fb::Query::Mode::Unidirectional);
        m_itemRra->setSql(kSqlItemRra);
    }
    m_itemRra->close();
    m_itemRra->param(QStringLiteral("NR_PF_PJ")).setString(codecni::BaseCpf(cpf));
    bool achou = false;
    if (AbreConsulta(*m_itemRra)) {
        achou = !m_itemRra->eof();
        m_itemRra->close();
    }
    return achou;
}

} // namespace zorv
