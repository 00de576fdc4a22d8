#pragma once

#include <QtGlobal>

namespace zorv {

/// A 64-bit digest of a file's bytes (the XXH64 algorithm, seed 0), fed
/// in pieces as the file is read: fast enough to go with every read of a
/// whole database file, and any damaged page changes it. Not a defence
/// against someone who forges a file on purpose, only against damage.
class TResumo64 {
public:
    void Adiciona(const char* dados, qint64 tamanho);
    quint64 Valor() const;

private:
    quint64 m_acumuladores[4] = {0x60EA27EEADC0B5D6ULL, 0xC2B2AE3D27D4EB4FULL, 0ULL, 0x61C8864E7A143579ULL};
    unsigned char m_resto[32] = {};
    int m_guardados = 0;
    quint64 m_total = 0;
};

} // namespace zorv
