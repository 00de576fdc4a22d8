#include "platform/compressao/Crc32.h"

#include <limits>

#include <zlib.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZORV_CRC32_CLMUL 1
#endif

namespace zorv::compressao {

namespace {

// zlib keeps the register complemented on both ends: undo that so the
// caller sees the raw register it seeded.
quint32 crcZlib(const unsigned char* dados, qsizetype tamanho, quint32 registro) {
    uLong crc = ~registro & 0xFFFFFFFFu;
    while (tamanho > 0) {
        const uInt parte = tamanho > qsizetype(std::numeric_limits<uInt>::max())
                               ? std::numeric_limits<uInt>::max()
                               : uInt(tamanho);
        crc = crc32(crc, dados, parte);
        dados += parte;
        tamanho -= parte;
    }
    return ~quint32(crc);
}

#ifdef ZORV_CRC32_CLMUL

// One 128-bit lane folded over the next 16 bytes `b` by the constants `k`.
__attribute__((target("pclmul,sse4.1"))) inline __m128i dobra(__m128i a, __m128i b, __m128i k) {
    const __m128i baixo = _mm_clmulepi64_si128(a, k, 0x00);
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(a, k, 0x11), b), baixo);
}

// Carry-less multiplication folds 64 bytes at a time (the register of the
// reflected polynomial EDB88320 kept in four 128-bit lanes), then the lanes
// into one and a Barrett reduction to 32 bits: several times the speed of
// zlib's tables, so that the CRC costs little beside the MD5 over the same
// block. `tamanho` is a multiple of 16, at least 64.
__attribute__((target("pclmul,sse4.1"))) quint32 crcClmul(const unsigned char* p, qsizetype tamanho,
                                                          quint32 registro) {
    alignas(16) static const quint64 k1k2[] = {0x0154442bd4, 0x01c6e41596};
    alignas(16) static const quint64 k3k4[] = {0x01751997d0, 0x00ccaa009e};
    alignas(16) static const quint64 k5k0[] = {0x0163cd6124, 0x0000000000};
    alignas(16) static const quint64 poly[] = {0x01db710641, 0x01f7011641};
    const auto carrega = [](const unsigned char* q) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    };

    __m128i x1 = carrega(p), x2 = carrega(p + 16), x3 = carrega(p + 32), x4 = carrega(p + 48);
    x1 = _mm_xor_si128(x1, _mm_cvtsi32_si128(int(registro)));
    __m128i x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(k1k2));
    p += 64;
    tamanho -= 64;
    while (tamanho >= 64) {
        const __m128i x5 = _mm_clmulepi64_si128(x1, x0, 0x00);
        const __m128i x6 = _mm_clmulepi64_si128(x2, x0, 0x00);
        const __m128i x7 = _mm_clmulepi64_si128(x3, x0, 0x00);
        const __m128i x8 = _mm_clmulepi64_si128(x4, x0, 0x00);
        x1 = _mm_clmulepi64_si128(x1, x0, 0x11);
        x2 = _mm_clmulepi64_si128(x2, x0, 0x11);
        x3 = _mm_clmulepi64_si128(x3, x0, 0x11);
        x4 = _mm_clmulepi64_si128(x4, x0, 0x11);
        x1 = _mm_xor_si128(_mm_xor_si128(x1, x5), carrega(p));
        x2 = _mm_xor_si128(_mm_xor_si128(x2, x6), carrega(p + 16));
        x3 = _mm_xor_si128(_mm_xor_si128(x3, x7), carrega(p + 32));
        x4 = _mm_xor_si128(_mm_xor_si128(x4, x8), carrega(p + 48));
        p += 64;
        tamanho -= 64;
    }
    // Four lanes into one, then the 16-byte blocks left.
    x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(k3k4));
    x1 = dobra(x1, x2, x0);
    x1 = dobra(x1, x3, x0);
    x1 = dobra(x1, x4, x0);
    while (tamanho >= 16) {
        x1 = dobra(x1, carrega(p), x0);
        p += 16;
        tamanho -= 16;
    }
    // 128 bits to 64, 64 to 32, then Barrett.
    __m128i x2b = _mm_clmulepi64_si128(x1, x0, 0x10);
    const __m128i mascara = _mm_setr_epi32(~0, 0, ~0, 0);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2b);
    x0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k5k0));
    x2b = _mm_srli_si128(x1, 4);
    x1 = _mm_and_si128(x1, mascara);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, x0, 0x00), x2b);
    x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(poly));
    x2b = _mm_and_si128(x1, mascara);
    x2b = _mm_clmulepi64_si128(x2b, x0, 0x10);
    x2b = _mm_and_si128(x2b, mascara);
    x2b = _mm_clmulepi64_si128(x2b, x0, 0x00);
    x1 = _mm_xor_si128(x1, x2b);
    return quint32(_mm_extract_epi32(x1, 1));
}

bool temClmul() {
    static const bool tem = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return tem;
}

#endif

} // namespace

quint32 CalculaCRC32(QByteArrayView texto, quint32 semente) {
    const auto* dados = reinterpret_cast<const unsigned char*>(texto.data());
    qsizetype resto = texto.size();
    quint32 registro = semente;
#ifdef ZORV_CRC32_CLMUL
    if (resto >= 64 && temClmul()) {
        const qsizetype dobrados = resto & ~qsizetype(15);
        registro = crcClmul(dados, dobrados, registro);
        dados += dobrados;
        resto -= dobrados;
    }
#endif
    return crcZlib(dados, resto, registro);
}

} // namespace zorv::compressao
