#pragma once

#include <functional>

class QTimer;

namespace zorv {
class TFoPreview;
}

namespace zorv::test {

/// A deadline for waits on work that ends by itself: long enough for a busy
/// machine, and a wait ends as soon as its condition holds.
inline constexpr int kPrazoMs = 120000;

/// Lets events run until `condicao` holds. A condition still false after
/// `prazoMs` fails the test (saying `oQue`) and answers false.
[[nodiscard]] bool esperaAte(const std::function<bool()>& condicao, const char* oQue, int prazoMs = kPrazoMs);

/// Lets the preview produce its pages; fails the test and answers false when
/// it is still producing after `prazoMs`.
[[nodiscard]] bool esperaPreview(const TFoPreview& janela, int prazoMs = kPrazoMs);

/// One tick of a window's timer, as if its interval had passed.
void dispara(QTimer* timer);

} // namespace zorv::test
