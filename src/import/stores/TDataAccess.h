#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "persistence/InstrucaoSql.h"
#include "persistence/TColecao.h"
#include "persistence/TInsercaoSemBusca.h"
#include "import/stores/TResumosImportacao.h"

namespace zorv::fb {
class Connection;
class ProcedureInputs;
class Query;
class StoredProc;
} // namespace zorv::fb

namespace zorv {

/// The import's database access: the import transaction every store and
/// lookup runs in, the keys one stored line hands to the lines after it, and
/// the lookups of the analysis and the import driver. Shared by the stores;
/// the driver owns it. The shared declaration connection outlives it.
/// The import itself runs on the working copy's attachment of its own
/// (TCopiaTrabalho), never on the shared declaration connection.
class TDataAccess : public TColecao {
public:
    /// No database file: the import transaction on the shared declaration
    /// database as it stands (the template during the analysis of a new
    /// declaration); no lookups.
    TDataAccess();
    /// Opens the declaration file of the data folder through AbreBanco (no
    /// re-creation); the four lookups run in the import transaction, each
    /// prepared on its first use.
    explicit TDataAccess(const QString& nomeArquivo);
    /// The import transaction on an attachment of the caller's (the working
    /// copy), which must outlive this object; the four lookups as above.
    explicit TDataAccess(fb::Connection& banco);
    ~TDataAccess() override;
    /// The statements it runs, as it prepares them.
    static InstrucoesSql Instrucoes();
    /// The lookup procedures it runs, with the inputs and outputs it names.
    static ProcedimentosSql Procedimentos();

    /// The import unit of work (started by IniciaTransacao).
    TUnidadeTrabalho& Unidade() const { return *m_unidade; }
    /// The database the import transaction runs on; null when none is open.
    fb::Connection* Banco() const;
    /// Full path of that database's file; empty when none is open.
    QString CaminhoBanco() const;

    /// Reads procedure inputs for preparations on the import transaction,
    /// through one statement for them all.
    fb::ProcedureInputs& EntradasProcedimentos();

    /// TPO_ID of the health-plan operator of a CNPJ base; 0 when none.
    qint32 OperadoraJaExiste(const QString& cnpjBase);
    /// As OperadoraJaExiste, for the operator store: no value when the
    /// look-up failed (reported), so that a failure never reads as "none".
    /// Runs also without the other lookups (no database file).
    std::optional<qint32> ConsultaOperadora(const QString& cnpjBase);
    /// TPT_ID of the holder of a CPF base under the operator; 0 when none.
    qint32 TitularJaExiste(qint32 idOperadora, const QString& cpfBase);
    /// The declaration holds the beneficiary of that kind ("1" or "2") whose
    /// number starts with the first 9 characters of `ni`.
    bool BeneficiarioExiste(const QString& tipo, const QString& ni);
    /// TREM_ID of the beneficiary abroad of that person type ("1" person,
    /// "2" company, as the payments-abroad store writes it), foreign tax
    /// number and country; 0 when none.
    qint32 RemessaExiste(const QString& tipoPessoa, const QString& nif, qint32 pais);
    /// An RRA item of the person whose CPF starts with these 9 characters is
    /// stored.
    bool ExisteItemRra(const QString& cpf);

    /// Annex (FONTE_DK) under which items are stored; during the
    /// payments-abroad block, the key of the last beneficiary abroad.
    qint32 FonteAtual = 1;
    /// Retention code of the last IDREC line.
    QString CodigoAtual;
    qint32 IdOperadora = 0;
    qint32 IdTitular = 0;
    qint32 IdRemessa = 0;
    /// Items of a declaration that held none when the run began are stored
    /// without the duplicate look-up while their keys allow it (the run
    /// starts it).
    TInsercaoSemBusca ItensSemBusca;
    /// The annex totals summed as the items are stored, while they are exact
    /// (the run starts it).
    TResumosImportacao Resumos;

private:
    /// The lookup in `slot`, prepared on first use; null when the lookups are
    /// off or it could not be prepared (reported).
    fb::StoredProc* Lookup(std::unique_ptr<fb::StoredProc>& slot, const QString& nome);
    fb::StoredProc* Prepara(std::unique_ptr<fb::StoredProc>& slot, const QString& nome);
    bool m_lookups = false;
    std::unique_ptr<fb::ProcedureInputs> m_entradas;
    std::unique_ptr<fb::StoredProc> m_operadora;
    std::unique_ptr<fb::StoredProc> m_titular;
    std::unique_ptr<fb::StoredProc> m_beneficiario;
    std::unique_ptr<fb::StoredProc> m_remessa;
    std::unique_ptr<fb::Query> m_itemRra;
};

} // namespace zorv
