#include "import/TLinhaStringList.h"

namespace zorv {

namespace {

constexpr QChar kDelimitador = u'|';
constexpr QChar kAspas = u'"';

} // namespace

void TLinhaStringList::Divide(const QString& texto) {
    m_texto = texto;
    m_citados.clear();
    m_qtdItens = 0;
    const QChar* s = m_texto.constData();
    const qsizetype n = m_texto.size();
    // A line of n characters has at most n + 1 items: room for them is made
    // once, and the items are written without a check per item.
    if (m_itens.size() < std::size_t(n) + 1)
        m_itens.resize(std::size_t(n) + 1);
    TItem* itens = m_itens.data();
    qsizetype k = 0;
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
            itens[k++] = {0, citado.size(), m_citados.size()};
            m_citados.append(citado);
            p = q;
        } else {
            // Items are short: a plain scan beats the library's search and its call.
            qsizetype q = p;
            while (q < n && s[q] != kDelimitador)
                ++q;
            itens[k++] = {p, q - p, -1};
            p = q;
        }
        ++m_qtdItens;
        if (p < n && s[p] == kDelimitador) {
            if (p == n - 1)
                itens[k++] = {p, 0, -1};
            ++p;
        }
    }
    m_qtdTotal = k;
}

void TLinhaStringList::EsvaziaItem(qsizetype indice) {
    if (indice < 0 || indice >= m_qtdTotal)
        return;
    m_itens[std::size_t(indice)] = {0, 0, -1};
}

} // namespace zorv
