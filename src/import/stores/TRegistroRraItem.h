#pragma once

#include <array>
#include <memory>
#include <optional>

#include <QDate>
#include <QSet>
#include <QString>

#include "import/stores/TRegistroTransferObject.h"

namespace zorv::fb {
class Query;
} // namespace zorv::fb

namespace zorv {

class TInsercaoPlana;

/// The RRA block: the process data of the last RRA line, then one RRA_ITEM
/// row per BPFRRA beneficiary with its monthly lines (as INCLUI_ATU_RRA_ITEM
/// stores it). An item whose key and values are already stored, as on a
/// second import of the same file, is not written again. When the
/// declaration held no item as the run began, items go in by a plain insert
/// and the items already written are known in memory; otherwise through the
/// procedure, after a look-up in the table.
class TRegistroRraItem : public TRegistroTransferObject {
public:
    TRegistroRraItem(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    ~TRegistroRraItem() override;
    /// The statements it runs, as it prepares them.
    static InstrucoesSql Instrucoes();

    /// Writes the pending beneficiary, if any, and then resets the parameters.
    bool Grava() override;
    bool ArmazenaLinha(const TLinhaI& linha) override;
    void ReiniciaParametros() override;

private:
    // The inputs of the pending item, kept as the procedure's would be.
    struct Item {
        qint32 acao = 0;
        QString tipoRra;
        QString processo;
        // Null: no lawyer (the procedure's inputs cleared).
        std::optional<QString> tipoAdvogado, nrAdvogado, nomeAdvogado;
        QString nrPfPj;
        QString nome;
        QString natureza;
        QString molestia;
        QDate laudo = DataVazia();
        std::array<std::array<qint64, 12>, 7> valores{};
    };

    void ArmazenaRra(const TLinhaI& linha);
    void ArmazenaBeneficiario(const TLinhaI& linha);
    void ArmazenaMensal(const TLinhaI& linha);
    /// An item of the same key and values is stored already.
    bool JaGravado();
    bool GravaPeloProcedimento();
    bool GravaPlano();
    /// The pending item's key and values in the form they are stored.
    QString Chave() const;

    // From the last RRA line.
    qint32 m_acao = 0;
    QString m_tipoRra;
    QString m_processo;
    QString m_nrAdvogado;
    QString m_tipoAdvogado;
    QString m_baseAdvogado;
    QString m_nomeAdvogado;

    Item m_item;
    bool m_pendente = false;
    std::unique_ptr<fb::Query> m_gravado;
    // Decided at the first item of the run: the declaration held none.
    std::optional<bool> m_plano;
    std::unique_ptr<fb::Query> m_algum;
    std::unique_ptr<TInsercaoPlana> m_insercao;
    std::unique_ptr<TInsercaoPlana> m_beneficiario;
    QSet<QString> m_gravados;
};

} // namespace zorv
