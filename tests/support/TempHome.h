#pragma once

#include <QByteArray>
#include <QTemporaryDir>

namespace zorv::test {

/// Points $ZORV2013_HOME at a fresh folder for the lifetime of the object.
class TempHome {
public:
    TempHome() : m_old(qgetenv("ZORV2013_HOME")) { qputenv("ZORV2013_HOME", m_dir.path().toLocal8Bit()); }
    ~TempHome() { qputenv("ZORV2013_HOME", m_old); }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;
    QString path() const { return m_dir.path(); }

private:
    QByteArray m_old;
    QTemporaryDir m_dir;
};

} // namespace zorv::test
