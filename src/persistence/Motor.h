#pragma once

#include <functional>

#include <QString>

namespace zorv::motor {

/// Runs `corpo` between the engine's start and its shutdown, then ends the
/// process with its result: for processes that only do one database job.
[[noreturn]] void ExecutaETermina(const std::function<int()>& corpo);

/// The engine's lock folder, and why it cannot be used (empty when it can).
struct TTravasMotor {
    QString pasta;
    QString problema;
};

/// Checks the engine's lock folder before its first call: exists or can be
/// made, is a folder, takes a new file.
TTravasMotor ConfereTravas();

} // namespace zorv::motor
