#pragma once

// Pages written to a PDF and read back with the poppler tools, as a reader
// of the printed file would see them.

#include <QDir>
#include <QPdfWriter>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "reports/TPagina.h"
#include "reports/TSaidaPaginada.h"

namespace zorv::test {

inline QString executaFerramentaPdf(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(programa);
    return QString::fromUtf8(p.readAllStandardOutput());
}

/// Writes the pages to `arquivo`; false when a page or the end fails.
template <typename Paginas> bool escrevePdf(const Paginas& paginas, const QString& arquivo) {
    QPdfWriter escritor(arquivo);
    escritor.setResolution(300);
    TSaidaPaginada saida(escritor);
    bool ok = true;
    for (const auto& p : paginas)
        ok = saida.Imprime(*p) && ok;
    return saida.Termina() && ok;
}

inline QString infoPdf(const QString& arquivo) {
    return executaFerramentaPdf(QStringLiteral("pdfinfo"), {arquivo});
}

/// The text of page `n` (1-based), laid out.
inline QString textoPaginaPdf(const QString& arquivo, int n) {
    return executaFerramentaPdf(QStringLiteral("pdftotext"),
                                {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(n),
                                 QStringLiteral("-l"), QString::number(n), arquivo, QStringLiteral("-")});
}

/// Page 1 rendered under ZORV_SCREENSHOTS, when set.
inline void salvaPrimeiraPaginaPdf(const QString& arquivo, const QString& nome) {
    const QString pasta = qEnvironmentVariable("ZORV_SCREENSHOTS");
    if (pasta.isEmpty())
        return;
    executaFerramentaPdf(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                          QStringLiteral("1"), QStringLiteral("-singlefile"), arquivo,
                          QDir(pasta).filePath(nome)});
}

} // namespace zorv::test
