#pragma once

// AVX2 and FMA for the engine's samples where the processor has them: the same build runs
// on every x86-64 processor, which all have SSE2, and takes the wider instructions only
// after asking the processor itself.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
 #define TOLM_WIDE_LANES 1
#else
 #define TOLM_WIDE_LANES 0
#endif

namespace tolm::vorlanix
{

// Whether this processor (and its operating system) runs AVX2 and FMA. Asked once, when
// the program loads.
bool wideLanesAvailable() noexcept;

// Whether Engine::process renders in AVX2 and FMA: where they are available, unless
// turned off, as the tests do to hear both paths. Read on the audio thread without a
// lock.
bool wideLanesInUse() noexcept;
void useWideLanes (bool use) noexcept;

} // namespace tolm::vorlanix
