#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace zorv::compressao {

/// The CRC-32 register (reflected polynomial EDB88320) after the bytes of
/// `texto`, started from `semente`, before the final complement. A caller that
/// starts from the seed 0xFFFFFFFF (-1) and complements the result gets the
/// standard CRC-32 (check value of "123456789": 0xCBF43926); feeding the
/// result back as the seed continues the same computation over more bytes.
quint32 CalculaCRC32(QByteArrayView texto, quint32 semente);

} // namespace zorv::compressao
