#pragma once

// What the benchmarks share: the process's memory as the kernel reports it,
// the folder the generated files go to and the lookups the generated
// declarations are analysed with.

#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include "support/AnaliseHarness.h"
#include "model/TCodigoRetencao.h"

namespace zorv::bench {

/// Kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM"); 0 elsewhere.
inline qint64 memoriaKb(const char* campo) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray chave = QByteArray(campo) + ':';
    for (const QByteArray& l : f.readAll().split('\n')) {
        if (l.startsWith(chave))
            return l.mid(chave.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

/// Memory the allocator keeps after frees goes back to the system (glibc).
inline void devolveMemoriaLivre() {
    malloc_trim(0);
}

/// The peak resident size starts again from the current one (Linux).
inline void reiniciaPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

/// The size a benchmark works on: its own, or a thousandth of it (at least
/// one) when $ZORV_BENCH_ENSAIO is set: CI runs every benchmark that way, to
/// see that each still runs to its end, not to measure.
inline qint64 tamanho(qint64 proprio) {
    if (qEnvironmentVariableIsEmpty("ZORV_BENCH_ENSAIO"))
        return proprio;
    return qMax<qint64>(1, proprio / 1000);
}

/// A temporary folder for the run; $ZORV_BENCH_PASTA keeps the generated
/// files and the last log for a look.
inline QTemporaryDir& pastaTemporaria() {
    static QTemporaryDir temporaria;
    return temporaria;
}

inline QDir pasta() {
    const QString fixa = qEnvironmentVariable("ZORV_BENCH_PASTA");
    return QDir(fixa.isEmpty() ? pastaTemporaria().path() : fixa);
}

/// CI's run ($ZORV_BENCH_ENSAIO) keeps everything it writes (the engine's
/// lock folder too) in a folder named as a test process's, which the tests'
/// runs remove once its process is gone, however it ended; TMPDIR points
/// there from the start. Empty otherwise.
inline QString& pastaEnsaio() {
    static QString pasta;
    return pasta;
}

inline bool abrePastaEnsaio() {
    if (qEnvironmentVariableIsEmpty("ZORV_BENCH_ENSAIO"))
        return true;
    const QString modelo =
        QDir(QDir::tempPath()).filePath(QStringLiteral("zorv2013-teste-%1-XXXXXX").arg(getpid()));
    QByteArray nome = QFile::encodeName(modelo);
    if (!mkdtemp(nome.data()))
        return false;
    pastaEnsaio() = QFile::decodeName(nome);
    qputenv("TMPDIR", nome);
    return true;
}

/// The run ends without static destructors (the engine's shutdown may hang),
/// so the temporary folder is removed here; a folder given by
/// $ZORV_BENCH_PASTA is kept.
inline void removePasta() {
    if (qEnvironmentVariable("ZORV_BENCH_PASTA").isEmpty())
        pastaTemporaria().remove();
    if (!pastaEnsaio().isEmpty())
        QDir(pastaEnsaio()).removeRecursively();
}

/// The test lookups with what the generated files need besides: code 0561
/// admitting suspended enforceability, and the services code 5952 for both
/// kinds of beneficiary.
inline void preencheConsultasGeradas(zorv::test::ConsultasFake& consultas) {
    zorv::test::PreencheConsultas(consultas);
    consultas.codigos["0561"].SubJudice = true;
    zorv::TCodigoRetencao servicos;
    servicos.SetCodigo(QStringLiteral("5952"));
    servicos.SetPfPjAmbos(QStringLiteral("A"));
    consultas.codigos.insert(QStringLiteral("5952"), servicos);
}

/// The cheapest plain reading of a declaration file, using nothing of the
/// program's reader: large blocks, line ends and separators found with
/// memchr, each line decoded from cp1252 into one reused buffer. Answers the
/// line count and adds the fields to `campos`.
inline qint64 divisaoCrua(const QString& caminho, qint64& campos) {
    static const char16_t kAlto[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::FILE* f = std::fopen(QFile::encodeName(caminho).constData(), "rb");
    if (!f)
        return 0;
    std::vector<char> bloco(std::size_t(1) << 22);
    std::vector<char16_t> linha;
    std::size_t guardados = 0;
    qint64 linhas = 0;
    auto trata = [&](const char* p, std::size_t n) {
        if (n && p[n - 1] == '\r')
            --n;
        linha.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const auto b = static_cast<unsigned char>(p[i]);
            linha[i] = (b >= 0x80 && b < 0xA0) ? kAlto[b - 0x80] : char16_t(b);
        }
        qint64 c = 1;
        for (const char* q = p; (q = static_cast<const char*>(std::memchr(q, '|', std::size_t(p + n - q))));
             ++q)
            ++c;
        campos += c;
        ++linhas;
    };
    for (;;) {
        const std::size_t lidos = std::fread(bloco.data() + guardados, 1, bloco.size() - guardados, f);
        const std::size_t total = guardados + lidos;
        const char* inicio = bloco.data();
        const char* fim = inicio + total;
        for (const char* nl;
             (nl = static_cast<const char*>(std::memchr(inicio, '\n', std::size_t(fim - inicio))));
             inicio = nl + 1)
            trata(inicio, std::size_t(nl - inicio));
        guardados = std::size_t(fim - inicio);
        if (lidos == 0) {
            if (guardados)
                trata(inicio, guardados);
            break;
        }
        std::memmove(bloco.data(), inicio, guardados);
        if (guardados == bloco.size())
            bloco.resize(bloco.size() * 2);
    }
    std::fclose(f);
    return linhas;
}

} // namespace zorv::bench
