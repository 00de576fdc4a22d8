/*
 * Runs the import's existence checks against the declaration database, all on the unit of work
 * that the constructors set up. A lookup passes through Lookup, which gives null when the lookups
 * are off, then Prepara, which fills the method's slot on first use; the method then binds its
 * inputs, executes and reads the output. ConsultaOperadora goes straight to Prepara and
 * ExisteItemRra keeps a query of its own, so these two do not depend on m_lookups. Apart from
 * ConsultaOperadora, a check that could not run gives the same answer as one that found nothing.
 */
#include "import/stores/TDataAccess.h"

#include <QDir>

#include "model/CodecNi.h"
#include "model/TErro.h"
#include "model/Util.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/files/Folders.h"

namespace zorv {

namespace {

// The statements and lookups of the import, listed by Instrucoes() and
// Procedimentos().
// The CPF read from the file is bound.
const QString kSqlItemRra =
    QStringLiteral("select 1 from rra_item where rra_item.in_pf_pj = '1' and rra_item.nr_pf_pj = :NR_PF_PJ");
const QString kProcOperadora = QStringLiteral("CONSULT_PS_OPERADORA_JA_EXISTE");
// The order of these lists matters: the lookups address the names by position, so swapping two
// entries would bind a value to the wrong input with no compile error.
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

// Lists the same constant that ExisteItemRra sets as its SQL, so the listed text and the executed
// one cannot drift apart.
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
    DefineUnidade(std::make_unique<TUnidadeTrabalho>(nullptr, TUnidadeTrabalho::Instantaneo()));
    // The unit is bound only when there is a declaration connection. m_lookups keeps its default
    // of false on this path, whatever the state of that connection.
    if (fb::Connection* banco = BancoDeclaracao())
        m_unidade->Liga(banco);
}

TDataAccess::TDataAccess(const QString& nomeArquivo) {
    DefineUnidade(std::make_unique<TUnidadeTrabalho>(nullptr, TUnidadeTrabalho::Instantaneo()));
    // A declaration not yet stored gets its file from the template.
    const bool existe = !folders::findCaseInsensitive(DiretorioDados(), nomeArquivo).isEmpty();
    // The search ignores letter case, so a file whose name differs only in case counts as stored
    // and the flag is false.
    AbreBanco(nomeArquivo, !existe);
    // Read after AbreBanco, which may leave no open connection; the lookups then stay off and
    // answer 0 or false without preparing anything.
    m_lookups = m_bancoDeclaracao && m_bancoDeclaracao->connected();
}

TDataAccess::TDataAccess(fb::Connection& banco) {
    DefineUnidade(std::make_unique<TUnidadeTrabalho>(nullptr, TUnidadeTrabalho::Instantaneo()));
    m_unidade->Liga(&banco);
    m_lookups = banco.connected();
}

TDataAccess::~TDataAccess() {
    // Statements before the transaction the base ends and frees.
    m_itemRra.reset();
    m_operadora.reset();
    m_titular.reset();
    m_beneficiario.reset();
    m_remessa.reset();
    m_entradas.reset();
}

// Created at the first preparation and kept, so the procedures prepared later share it.
fb::ProcedureInputs& TDataAccess::EntradasProcedimentos() {
    if (!m_entradas)
        m_entradas = m_unidade->EntradasProcedimentos();
    return *m_entradas;
}

// Most runs use few of the lookups or none, so none is prepared before its
// first use.
fb::StoredProc* TDataAccess::Lookup(std::unique_ptr<fb::StoredProc>& slot, const QString& nome) {
    return m_lookups ? Prepara(slot, nome) : nullptr;
}

fb::StoredProc* TDataAccess::Prepara(std::unique_ptr<fb::StoredProc>& slot, const QString& nome) {
    // The slot is filled only after prepare succeeded. A failure leaves it empty, so the next call
    // tries again and never gets a half-prepared procedure.
    if (!slot) {
        auto proc = TUnidadeTrabalho::ProcedimentoEm(m_unidade, nome);
        if (!ExecutaComo(nome, [this, &proc] { proc->prepare(EntradasProcedimentos()); }))
            return nullptr;
        slot = std::move(proc);
    }
    return slot.get();
}

fb::Connection* TDataAccess::Banco() const {
    fb::Connection* banco = m_unidade->Banco();
    // A connection that exists but is closed counts as none, so callers need only a null test.
    return banco && banco->connected() ? banco : nullptr;
}

QString TDataAccess::CaminhoBanco() const {
    const fb::Connection* banco = Banco();
    return banco ? banco->databaseName() : QString();
}

qint32 TDataAccess::OperadoraJaExiste(const QString& cnpjBase) {
    // Tested here because ConsultaOperadora does not look at m_lookups. Past this point a failed
    // look-up and an unknown operator both become 0; a caller that must tell them apart uses
    // ConsultaOperadora.
    if (!m_lookups)
        return 0;
    return ConsultaOperadora(cnpjBase).value_or(0);
}

std::optional<qint32> TDataAccess::ConsultaOperadora(const QString& cnpjBase) {
    fb::StoredProc* p = Prepara(m_operadora, kProcOperadora);
    if (!p)
        return std::nullopt;
    p->param(kEntradasOperadora.at(0)).setString(cnpjBase);
    // The kind is fixed at "2" because the number is a CNPJ base; TitularJaExiste passes "1" for a
    // CPF base.
    p->param(kEntradasOperadora.at(1)).setString(QStringLiteral("2"));
    if (!ExecutaProcedure(*p))
        return std::nullopt;
    return qint32(p->output(kSaidasOperadora.at(0)).asInt());
}

qint32 TDataAccess::TitularJaExiste(qint32 idOperadora, const QString& cpfBase) {
    fb::StoredProc* p = Lookup(m_titular, kProcTitular);
    // Null covers both lookups that are off and a failed preparation, and either one reads as no
    // holder.
    if (!p)
        return 0;
    p->param(kEntradasTitular.at(0)).setInt(idOperadora);
    p->param(kEntradasTitular.at(1)).setString(cpfBase);
    p->param(kEntradasTitular.at(2)).setString(QStringLiteral("1"));
    if (!ExecutaProcedure(*p))
        return 0;
    return qint32(p->output(kSaidasTitular.at(0)).asInt());
}

bool TDataAccess::BeneficiarioExiste(const QString& tipo, const QString& ni) {
    fb::StoredProc* p = Lookup(m_beneficiario, kProcBeneficiario);
    if (!p)
        return false;
    // The kind selects how the number is cut: "1" gives Base(ni, 1). The same base is bound below
    // and compared with the answer, so both sides have one form.
    const QString base = codecni::Base(ni, tipo.toInt());
    p->param(kEntradasBeneficiario.at(0)).setString(tipo);
    p->param(kEntradasBeneficiario.at(1)).setString(base);
    p->param(kEntradasBeneficiario.at(2)).setInt(0);
    if (!ExecutaProcedure(*p))
        return false;
    const fb::Field nr = p->output(kSaidasBeneficiario.at(0));
    // A returned row is not enough: the number must be present and, once trimmed, equal to the
    // base asked for. A null or a different number gives false.
    return !nr.isNull() && nr.asTrimmed() == base;
}

qint32 TDataAccess::RemessaExiste(const QString& tipoPessoa, const QString& nif, qint32 pais) {
    fb::StoredProc* p = Lookup(m_remessa, kProcRemessa);
    if (!p)
        return 0;
    // The inputs run type, country, tax number, while the arguments run type, tax number, country;
    // hence index 1 takes pais and index 2 takes nif.
    p->param(kEntradasRemessa.at(0)).setString(tipoPessoa);
    p->param(kEntradasRemessa.at(1)).setInt(pais);
    p->param(kEntradasRemessa.at(2)).setString(nif);
    if (!ExecutaProcedure(*p))
        return 0;
    return qint32(p->output(kSaidasRemessa.at(0)).asInt());
}

bool TDataAccess::ExisteItemRra(const QString& cpf) {
    if (!Banco())
        return false;
    // Built once and reused with a new parameter value on later calls.
    if (!m_itemRra) {
        m_itemRra = TUnidadeTrabalho::ConsultaEm(m_unidade);
        m_itemRra->setMode(fb::Query::Mode::Unidirectional);
        m_itemRra->setSql(kSqlItemRra);
    }
    // Closed before the parameter changes, whatever state the previous call left the cursor in.
    m_itemRra->close();
    m_itemRra->param(QStringLiteral("NR_PF_PJ")).setString(codecni::BaseCpf(cpf));
    bool achou = false;
    if (AbreConsulta(*m_itemRra)) {
        // The select yields a constant, so only the presence of a row counts: not being at the end
        // right after opening means a match. A failed open leaves achou false.
        achou = !m_itemRra->eof();
        m_itemRra->close();
    }
    return achou;
}

} // namespace zorv
