// How much memory a run of the program may take whatever it reads.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderSanitizers = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderSanitizers = true;
#else
inline constexpr bool kUnderSanitizers = false;
#endif
#else
inline constexpr bool kUnderSanitizers = false;
#endif

// A plain build stays within a few megabytes whatever it reads; the
// sanitizers' own bookkeeping needs a looser bound.  Under them a one-row
// batch of grains already takes some 70 MB, since the table's series are
// worked out at every composition when it loads: the bound there is above
// that floor, and what it guards is that a long batch adds nothing to it.
inline constexpr long kPeakMemoryBoundKb = kUnderSanitizers ? 96 * 1024 : 8 * 1024;
