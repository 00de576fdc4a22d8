#pragma once

#include <functional>

namespace zorv::motor {

/// Runs `corpo` between the engine's start and its shutdown, then ends the
/// process with its result: for processes that only do one database job.
[[noreturn]] void ExecutaETermina(const std::function<int()>& corpo);

} // namespace zorv::motor
