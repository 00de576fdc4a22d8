#pragma once

#include <QString>

namespace zorv::fb {

/// The user name and password every attachment passes. They come from the
/// shipped connection settings, never from the code, and are never logged.
struct Credentials {
    QString userName;
    QString password;
};

/// The shipped defaults, read once.
const Credentials& databaseCredentials();

} // namespace zorv::fb
