#pragma once

#include <array>
#include <memory>

#include <QDate>
#include <QString>

#include "import/stores/IRegistroTransferObject.h"
#include "persistence/InstrucaoSql.h"

namespace zorv::fb {
class Connection;
class StoredProc;
} // namespace zorv::fb

namespace zorv {

class TDataAccess;

/// Base of the stores of the import. A store owns up to three prepared
/// procedures (the first always run at the flush, the second and third only
/// when `ExecutarSegundo` / `ExecutarTerceiro` is set), its accepted record
/// types and one seen flag per record type. The data-access object is shared
/// and must outlive the store; so must the connection the procedures are on.
class TRegistroTransferObject : public IRegistroTransferObject {
public:
    TRegistroTransferObject(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    ~TRegistroTransferObject() override;
    TRegistroTransferObject(const TRegistroTransferObject&) = delete;
    TRegistroTransferObject& operator=(const TRegistroTransferObject&) = delete;

    /// Runs procedure 1; when it succeeded, procedure 2 when `ExecutarSegundo`
    /// (clearing it on success), then procedure 3 likewise. The result is that
    /// of the last procedure run; true when there is none.
    bool Grava() override;
    void SetTiposPermitidos(const TTiposRegistro& tipos) override;
    /// Per input parameter, by its declared type: text and blob empty,
    /// integers and amounts 0, dates and timestamps 30/12/1899. A procedure
    /// with a parameter of another type keeps that value, and the message
    /// "Erro na reinicializacao de parâmetros na SP" is shown once for it.
    void ReiniciaParametros() override;
    void LimpaVistos() override;
    bool ArmazenaLinha(const TLinhaI& linha) override = 0;
    /// A type already seen, or a beneficiary line whose opposite kind in the
    /// same block was seen (BPFDEC/BPJDEC, BPFFCI/BPJFCI, BPFPROC/BPJPROC):
    /// clears every flag and answers true. Otherwise marks the type seen.
    bool EhNovoRegistro(TTipoRegistro tipo) override;
    bool TipoPermitido(TTipoRegistro tipo) const override;

    const TTiposRegistro& TiposPermitidos() const { return m_tiposPermitidos; }
    bool Visto(TTipoRegistro tipo) const;
    TDataAccess& DataAccess() const { return m_dataAccess; }
    /// Procedure 1, 2 or 3, prepared (a declared one on this first use:
    /// its preparation fails as CriaProcedure's would); null when the store
    /// has none in that place.
    fb::StoredProc* Procedure(int numero);
    /// Whether procedure `numero` is prepared; never prepares it.
    bool Preparada(int numero) const;

    // ---- Conversions of the file's fields, shared by the stores ----------------

    /// An amount field in whole cents without separator ("" is 0) as
    /// ten-thousandths of a real; anything but digits reads as 0.
    static qint64 ValorDoCampo(QStringView campo);
    /// A date field of eight digits, year, month and day; invalid otherwise.
    static QDate DataDoCampo(const QString& campo);
    /// The field of the line named `nome` in the record layout of the run's
    /// version (TArquivoDados::Versao; version 3 when none), names compared
    /// without regard to case and with "_" as " "; empty when the layout
    /// has no such field or the line is shorter.
    static QString CampoPorNome(const TLinhaI& linha, QStringView nome);
    /// The position CampoPorNome reads for a line of that type; -1 for none.
    static qsizetype PosicaoPorNome(TTipoRegistro tipo, QStringView nome);
    /// The date the reset gives a date parameter.
    static QDate DataVazia() { return QDate(1899, 12, 30); }

    /// The pending flags of procedures 2 and 3.
    bool ExecutarSegundo = false;
    bool ExecutarTerceiro = false;

protected:
    /// Creates procedure `numero` (1 to 3) with that name, prepares it on the
    /// import unit of the data-access object (on its database) and reads the declared types of its inputs for
    /// the reset. A procedure already in that place is replaced.
    fb::StoredProc& CriaProcedure(int numero, const QString& nome);
    /// As CriaProcedure, but prepared on its first use through Procedure:
    /// a run that never needs it never pays for it. Until then the resets
    /// pass it by, and its preparation leaves every input reset.
    void DeclaraProcedure(int numero, const QString& nome);
    /// Called once a declared procedure was prepared and reset, for the
    /// store to read its input positions.
    virtual void ProcedurePreparada(int numero);

    /// Frees the procedures (before a transaction of the store's own goes).
    void LiberaProcedures();
    /// Resets one input of procedure `numero` as ReiniciaParametros does.
    void ReiniciaEntrada(int numero, int posicao);

private:
    struct Slot;
    void ReiniciaProcedure(Slot& slot);
    void Prepara(Slot& slot);

    TDataAccess& m_dataAccess;
    TTiposRegistro m_tiposPermitidos;
    std::array<bool, kQtdTiposRegistro> m_vistos{};
    std::array<std::unique_ptr<Slot>, 3> m_procedures;
};

} // namespace zorv
