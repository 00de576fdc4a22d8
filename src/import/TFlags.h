#pragma once

#include <vector>

#include <QString>

#include "import/TTFlagCampo.h"

namespace zorv {

/// What the analysis leaves for the import: one bit per line (set: the line
/// may be imported; lines count from 1), the fields to store empty, and the
/// number of the line being read.
class TFlags {
public:
    /// `caminhoCampos`: file of the field-blanking store (empty: the default).
    explicit TFlags(const QString& caminhoCampos = {});

    void ContaLinha() { ++m_linha; }
    qint64 LinhaAtual() const { return m_linha; }
    /// False for a line beyond the set: the analysis never marked it.
    bool Importavel(qint64 linha) const;
    /// Sets the line's bit (the set grows when needed), then appends the
    /// line's pending blank fields to the store.
    void Marca(qint64 linha, bool importavel);
    void SetTamanho(qint64 bits);
    qint64 Tamanho() const { return qint64(m_bits.size()); }
    /// The fields to store empty in the current line; the store is read
    /// forward once, in line order.
    QString CamposALimpar();
    /// Before each pass: line number 0, the store back at its first row.
    void Reinicia();
    TTFlagCampo& GetFlagCampo() { return m_campos; }

private:
    std::vector<bool> m_bits;
    TTFlagCampo m_campos;
    qint64 m_linha = 0;
};

} // namespace zorv
