#pragma once

#include <cstdint>

namespace core {

/// Points and counters are plain 32-bit values that are never clamped: past
/// the limits they wrap as two's complement instead of overflowing a signed
/// int (which C++ leaves undefined).
inline int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace core
