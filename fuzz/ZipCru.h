// ZIP archives written byte by byte, so that any name, kind, size or checksum
// can be told: the fuzz targets of the restore build them from their inputs.
#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <sys/stat.h>
#include <zlib.h>

#include "platform/compressao/Crc32.h"

namespace zorv::fuzz {

// Builds a ZIP archive in memory from a list of members whose headers may contradict their data.
// For each member zipCru appends a local header, the name and the bytes to one buffer and a
// matching central record to another, then joins them and adds the end record. deflateCru supplies
// the compressed form and poe writes the little-endian fields.
struct MembroCru {
    QByteArray nome;
    QByteArray dados;
    quint8 sistema = 3; // 3: Unix, 0: MS-DOS
    quint16 modo = S_IFREG | 0644;
    bool deflate = false;
    bool utf8 = true;
    // The size the headers claim, when it is not the data's.
    qint64 tamanhoDeclarado = -1;
    bool crcErrado = false;

    // Ten bytes declared as 10 are no lie, declared as 11 they are; -1 declares nothing.
    bool mente() const { return crcErrado || (tamanhoDeclarado >= 0 && tamanhoDeclarado != dados.size()); }
};

inline QByteArray deflateCru(const QByteArray& dados) {
    z_stream z{};
    // Negative window bits give a raw stream without zlib's header and checksum, as ZIP method 8
    // requires.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray r(qsizetype(deflateBound(&z, uLong(dados.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(r.data());
    z.avail_out = uInt(r.size());
    // One call finishes the stream, since the buffer has deflateBound's size.
    deflate(&z, Z_FINISH);
    r.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return r;
}

// Name T at each call: a plain 20 would be deduced as int and write four bytes, shifting the
// fields after it.
template <typename T> void poe(QByteArray& b, T v) {
    char buf[sizeof(T)];
    qToLittleEndian(v, buf);
    b.append(buf, sizeof(T));
}

inline QByteArray zipCru(const QList<MembroCru>& membros) {
    QByteArray corpo, central;
    for (const MembroCru& m : membros) {
        quint32 crc = ~compressao::CalculaCRC32(m.dados, 0xFFFFFFFFu);
        if (m.crcErrado)
            crc ^= 1;
        const QByteArray gravado = m.deflate ? deflateCru(m.dados) : m.dados;
        const quint32 tamanho = quint32(m.tamanhoDeclarado >= 0 ? m.tamanhoDeclarado : m.dados.size());
        // A stored member's two sizes are one.
        const quint32 comprimido = m.deflate ? quint32(gravado.size()) : tamanho;
        // Taken before the header is written, as the central record must point at its start.
        const quint32 deslocamento = quint32(corpo.size());
        auto comum = [&](QByteArray& b) {
            poe<quint16>(b, 20);
            poe<quint16>(b, m.utf8 ? 0x0800 : 0);
            poe<quint16>(b, m.deflate ? 8 : 0);
            poe<quint16>(b, 0);    // time
            // Day 1 of month 1 in year 0 (1980): 1 << 5 | 1 = 0x21.
            poe<quint16>(b, 0x21); // date
            poe<quint32>(b, crc);
            poe<quint32>(b, comprimido);
            poe<quint32>(b, tamanho);
            poe<quint16>(b, quint16(m.nome.size()));
            poe<quint16>(b, 0); // extra
        };
        poe<quint32>(corpo, 0x04034b50);
        comum(corpo);
        corpo += m.nome;
        corpo += gravado;

        poe<quint32>(central, 0x02014b50);
        poe<quint16>(central, quint16((m.sistema << 8) | 20));
        comum(central);
        poe<quint16>(central, 0); // comment
        poe<quint16>(central, 0); // disk
        poe<quint16>(central, 0); // internal attributes
        // The Unix mode sits in the upper half: 0100644 is 0x81A4, giving 0x81A40000.
        poe<quint32>(central, quint32(m.modo) << 16);
        poe<quint32>(central, deslocamento);
        central += m.nome;
    }
    // With no members only the 22-byte end record remains.
    QByteArray r = corpo + central;
    poe<quint32>(r, 0x06054b50);
    poe<quint16>(r, 0);
    poe<quint16>(r, 0);
    poe<quint16>(r, quint16(membros.size()));
    poe<quint16>(r, quint16(membros.size()));
    poe<quint32>(r, quint32(central.size()));
    poe<quint32>(r, quint32(corpo.size()));
    poe<quint16>(r, 0);
    return r;
}

} // namespace zorv::fuzz
