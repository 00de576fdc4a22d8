#include "platform/files/Resumo64.h"

#include <cstring>

#include <QtEndian>

namespace zorv {

namespace {

constexpr quint64 kP1 = 0x9E3779B185EBCA87ULL;
constexpr quint64 kP2 = 0xC2B2AE3D27D4EB4FULL;
constexpr quint64 kP3 = 0x165667B19E3779F9ULL;
constexpr quint64 kP4 = 0x85EBCA77C2B2AE63ULL;
constexpr quint64 kP5 = 0x27D4EB2F165667C5ULL;

inline quint64 rotl(quint64 x, int r) {
    return (x << r) | (x >> (64 - r));
}

inline quint64 le64(const unsigned char* p) {
    quint64 v;
    std::memcpy(&v, p, 8);
    return qFromLittleEndian(v);
}

inline quint32 le32(const unsigned char* p) {
    quint32 v;
    std::memcpy(&v, p, 4);
    return qFromLittleEndian(v);
}

inline quint64 rodada(quint64 acumulador, quint64 entrada) {
    return rotl(acumulador + entrada * kP2, 31) * kP1;
}

inline quint64 junta(quint64 acumulador, quint64 valor) {
    return (acumulador ^ rodada(0, valor)) * kP1 + kP4;
}

} // namespace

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
        a = rodada(a, le64(m_resto));
        b = rodada(b, le64(m_resto + 8));
        c = rodada(c, le64(m_resto + 16));
        d = rodada(d, le64(m_resto + 24));
        p += falta;
        tamanho -= falta;
        m_guardados = 0;
    }
    const unsigned char* fim = p + (tamanho & ~qint64(31));
    for (; p < fim; p += 32) {
        a = rodada(a, le64(p));
        b = rodada(b, le64(p + 8));
        c = rodada(c, le64(p + 16));
        d = rodada(d, le64(p + 24));
    }
    m_guardados = int(tamanho & 31);
    std::memcpy(m_resto, p, size_t(m_guardados));
}

quint64 TResumo64::Valor() const {
    const quint64 a = m_acumuladores[0], b = m_acumuladores[1], c = m_acumuladores[2], d = m_acumuladores[3];
    quint64 h = m_total >= 32 ? rotl(a, 1) + rotl(b, 7) + rotl(c, 12) + rotl(d, 18) : c + kP5;
    if (m_total >= 32) {
        h = junta(h, a);
        h = junta(h, b);
        h = junta(h, c);
        h = junta(h, d);
    }
    h += m_total;
    const unsigned char* p = m_resto;
    int resta = m_guardados;
    for (; resta >= 8; p += 8, resta -= 8)
        h = rotl(h ^ rodada(0, le64(p)), 27) * kP1 + kP4;
    if (resta >= 4) {
        h = rotl(h ^ (quint64(le32(p)) * kP1), 23) * kP2 + kP3;
        p += 4;
        resta -= 4;
    }
    for (; resta > 0; ++p, --resta)
        h = rotl(h ^ (*p * kP5), 11) * kP1;
    h ^= h >> 33;
    h *= kP2;
    h ^= h >> 29;
    h *= kP3;
    h ^= h >> 32;
    return h;
}

} // namespace zorv
