#pragma once

#include <memory>

#include <QString>

#include "import/stores/TRegistroTransferObject.h"

namespace zorv::fb {
class Query;
} // namespace zorv::fb

namespace zorv {

/// The RRA block: the process data of the last RRA line, then one RRA_ITEM
/// row per BPFRRA beneficiary with its monthly lines (INCLUI_ATU_RRA_ITEM).
/// An item whose key and values are already stored, as on a second import of
/// the same file, is not written again.
class TRegistroRraItem : public TRegistroTransferObject {
public:
    TRegistroRraItem(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    ~TRegistroRraItem() override;
    /// The statements it runs, as it prepares them.
    static InstrucoesSql Instrucoes();

    /// Writes the pending beneficiary, if any, and then resets the parameters.
    bool Grava() override;
    bool ArmazenaLinha(const TLinhaI& linha) override;

private:
    void ArmazenaRra(const TLinhaI& linha);
    void ArmazenaBeneficiario(const TLinhaI& linha);
    void ArmazenaMensal(const TLinhaI& linha);
    /// An item of the same key and values is stored already.
    bool JaGravado();

    // From the last RRA line.
    qint32 m_acao = 0;
    QString m_tipoRra;
    QString m_processo;
    QString m_nrAdvogado;
    QString m_tipoAdvogado;
    QString m_baseAdvogado;
    QString m_nomeAdvogado;

    bool m_pendente = false;
    std::unique_ptr<fb::Query> m_gravado;
};

} // namespace zorv
