#pragma once

// A file's bytes, and the members of a compressed archive read or made here
// (backup, restore and compression tests).

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>

namespace zorv::test {

/// The file's bytes (empty when it cannot be read).
inline QByteArray bytesDe(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// Member names and bytes of an archive, in its order.
inline QList<QPair<QString, QByteArray>> membrosArquivo(const QString& arquivo) {
    QList<QPair<QString, QByteArray>> r;
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z)
        return r;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        QByteArray dados(qsizetype(st.size), Qt::Uninitialized);
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        zip_fread(f, dados.data(), st.size);
        zip_fclose(f);
        r.append({QString::fromUtf8(st.name), dados});
    }
    zip_discard(z);
    return r;
}

/// An archive of the given members (name → bytes), made here.
inline void criaArquivo(const QString& arquivo, const QList<QPair<QString, QByteArray>>& membros) {
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_TRUE(z);
    for (const auto& [nome, dados] : membros) {
        void* copia = std::malloc(size_t(dados.size()));
        std::memcpy(copia, dados.constData(), size_t(dados.size()));
        zip_source_t* s = zip_source_buffer(z, copia, zip_uint64_t(dados.size()), 1);
        ASSERT_GE(zip_file_add(z, nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

} // namespace zorv::test
