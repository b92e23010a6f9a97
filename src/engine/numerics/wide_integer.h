// 128-bit integers for the fixed-point arithmetic of the correctly rounded
// elementary functions: 64 x 64 -> 128-bit products are exact and cheap on
// x86-64, so the functions carry about 120 bits where they need them.
#pragma once

#include <cstdint>

namespace vexilor {

__extension__ typedef unsigned __int128 u128;
__extension__ typedef __int128 i128;

//! The 128-bit value hi * 2^64 + lo.
constexpr u128 U128(std::uint64_t hi, std::uint64_t lo) {
  return (static_cast<u128>(hi) << 64) | lo;
}

//! The signed 128-bit value of the two's complement words hi, lo.
constexpr i128 I128(std::uint64_t hi, std::uint64_t lo) {
  return static_cast<i128>(U128(hi, lo));
}

//! The exact product of two 64-bit numbers.
inline u128 Product(std::uint64_t a, std::uint64_t b) {
  return static_cast<u128>(a) * b;
}

//! floor(a * b / 2^64), exactly.
inline u128 ProductHigh(u128 a, std::uint64_t b) {
  const u128 high = Product(static_cast<std::uint64_t>(a >> 64), b);
  const u128 low = Product(static_cast<std::uint64_t>(a), b);
  return high + (low >> 64);
}

//! floor(a * b / 2^128) or one less: the product of the low words is left
//! out, so a carry of at most one is lost.
inline u128 ProductHigh(u128 a, u128 b) {
  const auto aHigh = static_cast<std::uint64_t>(a >> 64);
  const auto aLow = static_cast<std::uint64_t>(a);
  const auto bHigh = static_cast<std::uint64_t>(b >> 64);
  const auto bLow = static_cast<std::uint64_t>(b);
  const u128 cross1 = Product(aHigh, bLow);
  const u128 cross2 = Product(aLow, bHigh);
  const u128 middle =
      static_cast<std::uint64_t>(cross1) + static_cast<u128>(static_cast<std::uint64_t>(cross2));
  return Product(aHigh, bHigh) + (cross1 >> 64) + (cross2 >> 64) + (middle >> 64);
}

//! Number of leading zero bits of a non-zero value.
inline int LeadingZeros(u128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  return high != 0 ? __builtin_clzll(high)
                   : 64 + __builtin_clzll(static_cast<std::uint64_t>(value));
}

//! Magnitude of a signed value.
inline u128 Magnitude(i128 value) {
  return value < 0 ? -static_cast<u128>(value) : static_cast<u128>(value);
}

}  // namespace vexilor
