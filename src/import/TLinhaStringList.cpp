#include "import/TLinhaStringList.h"

#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/text/Cp1252.h"

namespace zorv {

namespace {

constexpr QChar kDelimitador = u'|';
constexpr QChar kAspas = u'"';
// Room a reused line text starts with: most records are shorter.
constexpr qsizetype kTextoInicial = 256;

} // namespace

void TLinhaStringList::Divide(const QString& texto) {
    m_texto = texto;
    divideTexto();
}

void TLinhaStringList::preparaTexto(qsizetype n) {
    if (!m_texto.isDetached()) {
        // The last line's text is still held: it waits with the earlier
        // ones, and the oldest of them is taken back.
        std::swap(m_texto, m_anteriores[m_proximoAnterior]);
        m_proximoAnterior = (m_proximoAnterior + 1) % m_anteriores.size();
    }
    if (m_texto.isDetached() && m_texto.capacity() >= n) {
        m_texto.resize(n);
        return;
    }
    m_texto = QString();
    m_texto.reserve(qMax(n, kTextoInicial));
    m_texto.resize(n);
}

void TLinhaStringList::DivideBytes(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    preparaTexto(n);
    if (!m_citados.isEmpty())
        m_citados.clear();
    if (m_itens.size() < std::size_t(n) + 1)
        m_itens.resize(std::size_t(n) + 1);
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    auto* dst = reinterpret_cast<char16_t*>(m_texto.data());
    TItem* itens = m_itens.data();
    qsizetype k = 0;
    qsizetype inicio = 0;
    bool aspas = false;
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: widened to characters, and the delimiters,
    // quotes and bytes above ASCII found as bit masks.
    const __m128i barra = _mm_set1_epi8('|');
    const __m128i aspas16 = _mm_set1_epi8('"');
    const __m128i zero = _mm_setzero_si128();
    // The last step ends at the text's end, over bytes already seen: their
    // delimiters are left out, their characters written again alike.
    for (qsizetype fim = n - 16; i < n && n >= 16; i += 16) {
        const qsizetype j0 = qMin(i, fim);
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + j0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + j0), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + j0 + 8), _mm_unpackhi_epi8(v, zero));
        unsigned alto = unsigned(_mm_movemask_epi8(v));
        unsigned barras = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, barra))) & (0xFFFFu << (i - j0));
        aspas = aspas || _mm_movemask_epi8(_mm_cmpeq_epi8(v, aspas16)) != 0;
        while (alto) {
            const qsizetype j = j0 + __builtin_ctz(alto);
            alto &= alto - 1;
            dst[j] = cp1252::decodeByte(src[j]);
        }
        while (barras) {
            const qsizetype j = j0 + __builtin_ctz(barras);
            barras &= barras - 1;
            itens[k++] = {inicio, j - inicio, -1};
            inicio = j + 1;
        }
    }
#endif
    for (; i < n; ++i) {
        const unsigned char b = src[i];
        dst[i] = cp1252::decodeByte(b);
        if (b == '|') {
            itens[k++] = {inicio, i - inicio, -1};
            inicio = i + 1;
        } else if (b == '"') {
            aspas = true;
        }
    }
    // A quote may open a quoted item: the text is split again the general way.
    if (aspas) {
        divideTexto();
        return;
    }
    if (n == 0) {
        m_qtdItens = 0;
        m_qtdTotal = 0;
        return;
    }
    if (inicio < n) {
        itens[k++] = {inicio, n - inicio, -1};
        m_qtdItens = int(k);
    } else {
        // The text ends with the delimiter: a final empty item, not counted.
        itens[k++] = {n - 1, 0, -1};
        m_qtdItens = int(k - 1);
    }
    m_qtdTotal = k;
}

void TLinhaStringList::divideTexto() {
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
