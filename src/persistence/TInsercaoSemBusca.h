#pragma once

#include <set>
#include <utility>

#include <QString>
#include <QStringList>

namespace zorv {

/// Helper of the item stores in batch: tells when the duplicate look-up of
/// INCLUI_ATU_ZORV_ITEM cannot find anything, so that the store may insert
/// without it. That holds while the items come into annexes that held none
/// when the batch began, each (annex, code) block met once, and within a
/// block the beneficiary keys rise strictly. The first item that breaks the
/// order or comes back to an earlier block ends it for the rest of the batch.
class TInsercaoSemBusca {
public:
    /// A new batch; `semItens`: no item of the annexes it stores is stored.
    void Inicia(bool semItens);
    /// Stops vouching for the rest of the batch.
    void Encerra();
    bool Ativa() const { return m_ativa; }
    /// Whether the item of this natural key cannot be stored yet; noted as
    /// stored. The parts are compared as the unique index compares them
    /// (trimmed).
    bool Nova(qint64 fonte, const QString& codigo, const QString& tipo, const QString& numero,
              const QString& processo = {}, const QString& vara = {}, const QString& municipio = {});

private:
    bool m_ativa = false;
    bool m_temBloco = false;
    qint64 m_fonte = 0;
    QString m_codigo;
    QStringList m_ultima;
    std::set<std::pair<qint64, QString>> m_blocosFechados;
};

} // namespace zorv
