#pragma once

// Wall-clock bounds in the tests are set for a plain build; under the
// sanitizers every step runs several times slower, so bounds are multiplied.

namespace zorv::test {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORV_TESTE_SANITIZADO 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define ZORV_TESTE_SANITIZADO 1
#endif

#ifdef ZORV_TESTE_SANITIZADO
inline constexpr int kFatorLentidao = 5;
#else
inline constexpr int kFatorLentidao = 1;
#endif

} // namespace zorv::test
