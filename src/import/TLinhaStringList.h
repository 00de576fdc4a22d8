#pragma once

#include <array>
#include <vector>

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace zorv {

/// The items of one line cut at the delimiter "|". An item that starts with
/// a double quote is read as a quoted string (two quotes inside stand for
/// one), so it may hold the delimiter. Blanks and control characters stay in
/// their items. A text that ends with the delimiter gets a final empty item
/// that QtdItens does not count: "TAG|a||b|" gives TAG, a, "", b and "" with
/// QtdItens 4.
class TLinhaStringList {
public:
    void Divide(const QString& texto);
    /// The cp1252 bytes of a line decoded and split in one pass: the same
    /// items as Divide(cp1252::decode(bytes)), without a text made per line.
    void DivideBytes(QByteArrayView bytes);

    /// Items found, not counting the final empty item.
    int QtdItens() const { return m_qtdItens; }
    /// Every item, the final empty one included.
    qsizetype Count() const { return m_qtdTotal; }
    /// The item; empty when out of range. Valid until the next Divide.
    QStringView Item(qsizetype indice) const {
        if (indice < 0 || indice >= m_qtdTotal)
            return {};
        const TItem& item = m_itens[std::size_t(indice)];
        if (item.citado >= 0)
            return QStringView(m_citados.at(item.citado));
        // Items lie inside the text by construction: no checked mid() per field.
        return QStringView(m_texto.constData() + item.inicio, item.tamanho);
    }
    /// The texts every item views: the line and the unquoted texts of its
    /// quoted items. A copy of both keeps the views valid past the next Divide.
    const QString& Texto() const { return m_texto; }
    const QStringList& Citados() const { return m_citados; }
    /// Stores the item empty.
    void EsvaziaItem(qsizetype indice);

private:
    /// Splits m_texto, quoted items included.
    void divideTexto();
    /// m_texto made `n` characters long in a buffer nobody else holds.
    void preparaTexto(qsizetype n);

    struct TItem {
        qsizetype inicio;
        qsizetype tamanho;
        qsizetype citado; // >= 0: index of the unquoted text in m_citados
    };

    QString m_texto;
    /// The first m_qtdTotal hold the line's items; the rest is room kept
    /// for the next lines.
    std::vector<TItem> m_itens;
    qsizetype m_qtdTotal = 0;
    QStringList m_citados;
    int m_qtdItens = 0;
    /// Texts of earlier lines: a reader of a line (a record keeping its
    /// fields' texts) may still hold one; those it let go are written again.
    std::array<QString, 64> m_anteriores;
    std::size_t m_proximoAnterior = 0;
};

} // namespace zorv
