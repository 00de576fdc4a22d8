#pragma once

#include <QString>

#include "import/TLinhaStringList.h"
#include "leiaute/TTipoRegistro.h"

namespace zorv {

/// A line of the import pass: only lines the analysis accepted reach it, so
/// its tag always names a type.
class TLinhaI {
public:
    /// Throws EConversaoRegistro when the tag names no type.
    void SetTexto(const QString& texto);
    /// The line's cp1252 bytes, decoded and split in one pass: as
    /// SetTexto(cp1252::decode(bytes)).
    void SetBytes(QByteArrayView bytes);

    /// Item `indice`; the tag (item 0) upper-cased.
    QString Campo(qsizetype indice) const;
    /// Item `indice` past the tag, as it stands in the line (no copy).
    QStringView Vista(qsizetype indice) const { return m_itens.Item(indice); }
    int QtdCampos() const { return m_qtdCampos; }
    qint64 Tamanho() const { return m_tamanho; }
    TTipoRegistro Tipo() const { return m_tipo; }
    const QString& GetTexto() const { return m_itens.Texto(); }

    /// Empties every item whose position (the tag is 0) is followed by "|"
    /// in `campos`, e.g. "3|5|".
    void LimpaCampos(QStringView campos);

private:
    void dividida();

    qint64 m_tamanho = 0;
    TLinhaStringList m_itens;
    int m_qtdCampos = -2;
    TTipoRegistro m_tipo = TTipoRegistro::RZORV;
};

} // namespace zorv
