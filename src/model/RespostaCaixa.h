#pragma once

#include "platform/hooks/UiHooks.h"

namespace zorv {

/// The button a message box was closed with, numbered as the message box
/// numbers it (the numbers reach the hooks and their recordings).
enum class RespostaCaixa : int {
    Ok = UiHooks::ResultOk,
    Cancela = 2,
    Aborta = 3,
    Repete = 4,
    Ignora = 5,
    Sim = UiHooks::ResultYes,
    Nao = UiHooks::ResultNo,
};

} // namespace zorv
