#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace zorv::test {

// The environment of a child process a test kills on purpose: the child's
// engine keeps its lock tables in a folder of its own. The engine's shared
// lock segments do not recover from an owner killed while it holds one, so a
// child killed at the wrong instant would otherwise hang every later
// attachment of this user on the machine (other tests, the parent). The
// parent must hold no attachment on the child's files while it runs.
class FilhoIsolado {
public:
    QProcessEnvironment Ambiente() const {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), m_travas.path());
        return ambiente;
    }

private:
    QTemporaryDir m_travas; // made private (0700) by QTemporaryDir
};

} // namespace zorv::test
