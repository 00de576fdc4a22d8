#pragma once

// What the benchmarks share: the process's memory as the kernel reports it,
// the folder the generated files go to and the lookups the generated
// declarations are analysed with.

#include <malloc.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include "import/AnaliseHarness.h"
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

/// A temporary folder for the run; $ZORV_BENCH_PASTA keeps the generated
/// files and the last log for a look.
inline QDir pasta() {
    static QTemporaryDir temporaria;
    const QString fixa = qEnvironmentVariable("ZORV_BENCH_PASTA");
    return QDir(fixa.isEmpty() ? temporaria.path() : fixa);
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

} // namespace zorv::bench
