#pragma once

#include <initializer_list>
#include <utility>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zorv::test {

// A child process a test kills on purpose: this test executable running one
// of its disabled tests, its engine keeping its lock tables in a folder of
// its own. The engine's shared lock segments do not recover from an owner
// killed while it holds one, so a child killed at the wrong instant would
// otherwise hang every later attachment of this user on the machine (other
// tests, the parent). The parent must hold no attachment on the child's
// files while it runs.
class FilhoIsolado {
public:
    /// Starts the disabled test `teste` ("Suite.DISABLED_Name") in `filho`,
    /// with `variaveis` added to the environment; false when it did not start.
    bool Inicia(QProcess& filho, const char* teste,
                std::initializer_list<std::pair<const char*, QString>> variaveis) const {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), m_travas.path());
        for (const auto& [nome, valor] : variaveis)
            ambiente.insert(QString::fromLatin1(nome), valor);
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        filho.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=") + QString::fromLatin1(teste),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        return filho.waitForStarted();
    }

    /// The child's output until it holds `marca` or the child ends.
    static QByteArray LeAte(QProcess& filho, const char* marca) {
        QByteArray saida;
        while (!saida.contains(marca) && filho.state() == QProcess::Running) {
            filho.waitForReadyRead(1000);
            saida += filho.readAllStandardOutput();
        }
        return saida;
    }

private:
    QTemporaryDir m_travas; // made private (0700) by QTemporaryDir
};

} // namespace zorv::test
