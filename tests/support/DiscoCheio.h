#pragma once

#include <QString>

namespace zorv::test {

/// While it lives, this process's writes into files of `pasta` (the
/// writer's, the envelope library's, Qt's) take `livre` bytes more and then
/// fail as on a full disk (ENOSPC). One at a time.
class DiscoCheio {
public:
    DiscoCheio(const QString& pasta, qint64 livre);
    ~DiscoCheio();
    DiscoCheio(const DiscoCheio&) = delete;
    DiscoCheio& operator=(const DiscoCheio&) = delete;
};

} // namespace zorv::test
