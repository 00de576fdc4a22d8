// The folders test processes keep in the temp folder: what one that is gone
// left behind goes at the next start or at the run's last check; a running
// process's folder and any other name stay.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "support/Sobras.h"

namespace zorv {
namespace {

TEST(PastasDeTeste, AsDeUmProcessoTerminadoSaemAsOutrasFicam) {
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const QString morto = QString::number(test::pidTerminado());
    const QString vivo = QString::number(::getpid());
    const QString sobra = QStringLiteral("zorv2013-teste-%1-aB3dE9").arg(morto);
    const QStringList ficam{QStringLiteral("zorv2013-teste-%1-Qq12Ww").arg(vivo),
                            QStringLiteral("zorv2013-teste-%1-aB3d").arg(morto),
                            QStringLiteral("zorv2013-test-dbcache-0"), QStringLiteral("outra")};
    for (const QString& nome : ficam + QStringList{sobra}) {
        ASSERT_TRUE(QDir(raiz.path()).mkpath(nome + QStringLiteral("/home/DADOS")));
        test::cria(QDir(raiz.path()).filePath(nome + QStringLiteral("/home/DADOS/Zorv.FDB")));
    }

    QProcess limpeza;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TMPDIR"), raiz.path());
    limpeza.setProcessEnvironment(ambiente);
    limpeza.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--zorv-remove-sobras")});
    ASSERT_TRUE(limpeza.waitForFinished(-1));
    EXPECT_EQ(limpeza.exitCode(), 0);

    QStringList esperado = ficam;
    esperado.sort();
    EXPECT_EQ(test::conteudo(raiz.path()), esperado);
}

} // namespace
} // namespace zorv
