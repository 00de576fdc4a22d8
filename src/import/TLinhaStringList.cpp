#include "import/TLinhaStringList.h"

namespace zorv {

namespace {

constexpr QChar kDelimitador = u'|';
constexpr QChar kAspas = u'"';

} // namespace

void TLinhaStringList::Divide(const QString& texto) {
    m_texto = texto;
    m_itens.clear();
    m_citados.clear();
    m_qtdItens = 0;
    const QChar* s = m_texto.constData();
    const qsizetype n = m_texto.size();
    qsizetype p = 0;
    while (p < n) {
        if (s[p] == kAspas) {
            // Up to the closing quote; without one, the rest of the text.
            QString citado;
            qsizetype q = p + 1;
            while (q < n) {
                if (s[q] == kAspas) {
                    if (q + 1 < n && s[q + 1] == kAspas) {
                        citado.append(kAspas);
                        q += 2;
                        continue;
                    }
                    ++q;
                    break;
                }
                citado.append(s[q]);
                ++q;
            }
            m_itens.append({0, citado.size(), m_citados.size()});
            m_citados.append(citado);
            p = q;
        } else {
            // Items are short: a plain scan beats the library's search and its call.
            qsizetype q = p;
            while (q < n && s[q] != kDelimitador)
                ++q;
            m_itens.append({p, q - p, -1});
            p = q;
        }
        ++m_qtdItens;
        if (p < n && s[p] == kDelimitador) {
            if (p == n - 1)
                m_itens.append({p, 0, -1});
            ++p;
        }
    }
}

QStringView TLinhaStringList::Item(qsizetype indice) const {
    if (indice < 0 || indice >= m_itens.size())
        return {};
    const TItem& item = m_itens.at(indice);
    if (item.citado >= 0)
        return QStringView(m_citados.at(item.citado));
    return QStringView(m_texto).mid(item.inicio, item.tamanho);
}

void TLinhaStringList::EsvaziaItem(qsizetype indice) {
    if (indice < 0 || indice >= m_itens.size())
        return;
    m_itens[indice] = {0, 0, -1};
}

} // namespace zorv
