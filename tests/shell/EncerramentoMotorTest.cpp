#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "persistence/TPassosReparoProcesso.h"
#include "support/BancosEmCache.h"

using namespace zorv;

namespace {

// The engine's shutdown after a service used to crash now and then (about one
// run in five) while unloading the engine. Many children each run a backup and
// end as the program does; none may end on a signal. A crash is a matter of
// timing, so a broken shutdown fails here most runs, not every run.
TEST(EncerramentoMotorSlow, BackupSeguidoDoFimNuncaTerminaEmQueda) {
    constexpr int kFilhos = 9;
    constexpr int kSimultaneos = 3;
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    int terminados = 0;
    for (int lote = 0; lote < kFilhos / kSimultaneos; ++lote) {
        std::vector<std::unique_ptr<QProcess>> filhos;
        for (int i = 0; i < kSimultaneos; ++i) {
            const QString nome = QStringLiteral("b%1-%2").arg(lote).arg(i);
            const QString banco = pasta.filePath(nome + QStringLiteral(".FDB"));
            ASSERT_TRUE(QFile::copy(test::bancosEmCache().catalogo, banco));
            QFile(banco).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            const QString travas = pasta.filePath(nome + QStringLiteral(".travas"));
            ASSERT_TRUE(QDir().mkpath(travas));
            auto filho = std::make_unique<QProcess>();
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
            filho->setProcessEnvironment(ambiente);
            filho->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            filho->start(QStringLiteral(ZORV2013_PROGRAMA),
                         {QString::fromLatin1(TPassosReparoProcesso::kArgumento), QStringLiteral("Backup"),
                          banco, pasta.filePath(nome + QStringLiteral(".GBK"))});
            filhos.push_back(std::move(filho));
        }
        for (auto& filho : filhos) {
            ASSERT_TRUE(filho->waitForFinished(60000));
            const QByteArray saida = filho->readAllStandardOutput();
            EXPECT_EQ(filho->exitStatus(), QProcess::NormalExit)
                << "o filho terminou por um sinal; últimas linhas: " << saida.right(300).toStdString();
            EXPECT_EQ(filho->exitCode(), 0) << saida.right(300).toStdString();
            EXPECT_TRUE(saida.contains("\nF ")) << "a cópia não terminou";
            ++terminados;
        }
    }
    EXPECT_EQ(terminados, kFilhos);
}

} // namespace
