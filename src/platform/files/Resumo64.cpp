/*
 * Computes the XXH64 digest piece by piece: blocks of 32 bytes feed four accumulators, eight bytes
 * each, and the remainder waits in m_resto for the next call. How the input is cut into calls does
 * not change the result. Valor mixes the accumulators, the total length and the waiting bytes into
 * a local value, so it may be read midway and more bytes added afterwards.
 */
#include "platform/files/Resumo64.h"

#include <cstring>

#include <QtEndian>

namespace zorv {

namespace {

constexpr quint64 kPrimo1 = 0x9E3779B185EBCA87ULL;
constexpr quint64 kPrimo2 = 0xC2B2AE3D27D4EB4FULL;
constexpr quint64 kPrimo3 = 0x165667B19E3779F9ULL;
constexpr quint64 kPrimo4 = 0x85EBCA77C2B2AE63ULL;
constexpr quint64 kPrimo5 = 0x27D4EB2F165667C5ULL;

// r must be from 1 to 63: with 0 the right shift would be by 64, which is undefined.
inline quint64 rotacionaResumo(quint64 x, int r) {
    return (x << r) | (x >> (64 - r));
}

// Copied with memcpy because p may be unaligned; the fixed byte order gives the same digest on any
// processor.
inline quint64 le64Resumo(const unsigned char* p) {
    quint64 v;
    std::memcpy(&v, p, 8);
    return qFromLittleEndian(v);
}

inline quint32 le32Resumo(const unsigned char* p) {
    quint32 v;
    std::memcpy(&v, p, 4);
    return qFromLittleEndian(v);
}

inline quint64 rodadaResumo(quint64 acumulador, quint64 entrada) {
    return rotacionaResumo(acumulador + entrada * kPrimo2, 31) * kPrimo1;
}

inline quint64 juntaResumo(quint64 acumulador, quint64 valor) {
    return (acumulador ^ rodadaResumo(0, valor)) * kPrimo1 + kPrimo4;
}

} // namespace

// Between calls m_guardados is m_total modulo 32. With 20 bytes waiting, 50 more complete that
// block with 12, run one whole block and leave 6.
void TResumo64::Adiciona(const char* dados, qint64 tamanho) {
    auto p = reinterpret_cast<const unsigned char*>(dados);
    m_total += quint64(tamanho);
    if (m_guardados + tamanho < 32) {
        std::memcpy(m_resto + m_guardados, p, size_t(tamanho));
        m_guardados += int(tamanho);
        return;
    }
    quint64& a = m_acumuladores[0];
    quint64& b = m_acumuladores[1];
    quint64& c = m_acumuladores[2];
    quint64& d = m_acumuladores[3];
    if (m_guardados > 0) {
        const int falta = 32 - m_guardados;
        std::memcpy(m_resto + m_guardados, p, size_t(falta));
        a = rodadaResumo(a, le64Resumo(m_resto));
        b = rodadaResumo(b, le64Resumo(m_resto + 8));
        c = rodadaResumo(c, le64Resumo(m_resto + 16));
        d = rodadaResumo(d, le64Resumo(m_resto + 24));
        p += falta;
        tamanho -= falta;
        m_guardados = 0;
    }
    const unsigned char* fim = p + (tamanho & ~qint64(31));
    for (; p < fim; p += 32) {
        a = rodadaResumo(a, le64Resumo(p));
        b = rodadaResumo(b, le64Resumo(p + 8));
        c = rodadaResumo(c, le64Resumo(p + 16));
        d = rodadaResumo(d, le64Resumo(p + 24));
    }
    m_guardados = int(tamanho & 31);
    std::memcpy(m_resto, p, size_t(m_guardados));
}

quint64 TResumo64::Valor() const {
    const quint64 a = m_acumuladores[0], b = m_acumuladores[1], c = m_acumuladores[2], d = m_acumuladores[3];
    // Below 32 bytes no block has run, so c still holds its initial 0, the seed.
    quint64 h = m_total >= 32 ? rotacionaResumo(a, 1) + rotacionaResumo(b, 7) + rotacionaResumo(c, 12) +
                                    rotacionaResumo(d, 18)
                              : c + kPrimo5;
    if (m_total >= 32) {
        h = juntaResumo(h, a);
        h = juntaResumo(h, b);
        h = juntaResumo(h, c);
        h = juntaResumo(h, d);
    }
    h += m_total;
    const unsigned char* p = m_resto;
    int resta = m_guardados;
    // A tail of 15 bytes goes as one group of 8, one of 4 and three single bytes.
    for (; resta >= 8; p += 8, resta -= 8)
        h = rotacionaResumo(h ^ rodadaResumo(0, le64Resumo(p)), 27) * kPrimo1 + kPrimo4;
    if (resta >= 4) {
        h = rotacionaResumo(h ^ (quint64(le32Resumo(p)) * kPrimo1), 23) * kPrimo2 + kPrimo3;
        p += 4;
        resta -= 4;
    }
    for (; resta > 0; ++p, --resta)
        h = rotacionaResumo(h ^ (*p * kPrimo5), 11) * kPrimo1;
    h ^= h >> 33;
    h *= kPrimo2;
    h ^= h >> 29;
    h *= kPrimo3;
    h ^= h >> 32;
    return h;
}

} // namespace zorv
