#include "platform/compressao/Crc32.h"

#include <limits>

#include <zlib.h>

namespace zorv::compressao {

quint32 CalculaCRC32(QByteArrayView texto, quint32 semente) {
    // zlib keeps the register complemented on both ends: undo that so the
    // caller sees the raw register it seeded.
    uLong crc = ~semente & 0xFFFFFFFFu;
    const auto* dados = reinterpret_cast<const Bytef*>(texto.data());
    qsizetype resto = texto.size();
    while (resto > 0) {
        const uInt parte = resto > qsizetype(std::numeric_limits<uInt>::max())
                               ? std::numeric_limits<uInt>::max()
                               : uInt(resto);
        crc = crc32(crc, dados, parte);
        dados += parte;
        resto -= parte;
    }
    return ~quint32(crc);
}

} // namespace zorv::compressao
