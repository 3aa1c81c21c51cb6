// A number is m x 2^e with m a whole number of the format's mantissa bits. Its whole part
// is held in 32-bit limbs when it passes 64 bits; its fraction, f / 2^s, is a fixed-point
// number of 32-bit limbs whose point lies above the top limb, so that multiplying it by ten
// carries the next digit out of the top.
#include "platform/float_digits.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

constexpr int kLimbBits = 32;
constexpr std::uint64_t kLimbMask = (std::uint64_t{1} << kLimbBits) - 1;
constexpr int kNarrowBits = 64;               // whole parts below 2^64 need no limbs
constexpr std::uint32_t kChunk = 1000000000;  // nine digits
constexpr int kChunkDigits = 9;
constexpr int kMinExponentDigits = 2;

// The layout of a binary format and the room its exact digits take.
template <class Binary>
struct Format;

template <>
struct Format<float> {
  using Bits = std::uint32_t;
  static constexpr int kMantissaBits = 23;                   // stored, below the hidden bit
  static constexpr int kExponentBias = 127 + kMantissaBits;  // of the whole-number mantissa
  static constexpr std::size_t kWholeLimbs = 4;              // the largest is below 2^128
  static constexpr std::size_t kFractionLimbs = 5;           // 160 bits hold the 149 of 2^-149
  static constexpr std::size_t kMaxWholeDigits = 39;
};

template <>
struct Format<double> {
  using Bits = std::uint64_t;
  static constexpr int kMantissaBits = 52;
  static constexpr int kExponentBias = 1023 + kMantissaBits;
  static constexpr std::size_t kWholeLimbs = 32;     // below 2^1024
  static constexpr std::size_t kFractionLimbs = 34;  // 1088 bits hold the 1074 of 2^-1074
  static constexpr std::size_t kMaxWholeDigits = 309;
};

// The magnitude as a whole number times a power of two, the whole number odd unless the
// power is not negative.
struct BinaryValue {
  std::uint64_t mantissa = 0;
  int exponent = 0;
};

template <class Binary>
BinaryValue binary_value(Binary magnitude) {
  using F = Format<Binary>;
  constexpr auto kMantissaMask = (typename F::Bits{1} << F::kMantissaBits) - 1;
  typename F::Bits bits = 0;  // the page's library has no std::bit_cast
  std::memcpy(&bits, &magnitude, sizeof bits);
  const auto biased = static_cast<int>(bits >> F::kMantissaBits);
  BinaryValue value{bits & kMantissaMask, 1 - F::kExponentBias};
  if (biased != 0) {
    value.mantissa |= std::uint64_t{1} << F::kMantissaBits;
    value.exponent = biased - F::kExponentBias;
  }
  if (value.mantissa != 0) {
    const int zeros = std::countr_zero(value.mantissa);
    const int shift = value.exponent < 0 ? std::min(zeros, -value.exponent) : 0;
    value.mantissa >>= shift;
    value.exponent += shift;
  }
  return value;
}

// Sets the limbs from `value` times 2^shift; they are zero there.
template <std::size_t N>
void place_bits(std::array<std::uint32_t, N>& limbs, std::uint64_t value, int shift) {
  auto at = static_cast<std::size_t>(shift / kLimbBits);
  const int bit = shift % kLimbBits;
  limbs[at] = static_cast<std::uint32_t>((value << bit) & kLimbMask);
  for (value = bit == 0 ? value >> kLimbBits : value >> (kLimbBits - bit); value != 0;
       value >>= kLimbBits) {
    assert(at + 1 < N);
    limbs[++at] = static_cast<std::uint32_t>(value & kLimbMask);
  }
}

// Writes the decimal digits of a whole number (limbs least significant first) ending at
// `end`; returns where they start.
template <std::size_t N>
char* whole_digits(std::array<std::uint32_t, N> limbs, char* end) {
  char* start = end;
  std::size_t top = N;
  while (top > 0 && limbs[top - 1] == 0) --top;
  while (top > 0) {
    std::uint64_t remainder = 0;
    for (std::size_t i = top; i-- > 0;) {
      const std::uint64_t part = (remainder << kLimbBits) | limbs[i];
      limbs[i] = static_cast<std::uint32_t>(part / kChunk);
      remainder = part % kChunk;
    }
    while (top > 0 && limbs[top - 1] == 0) --top;
    // Every chunk but the leading one keeps its leading zeros.
    for (int i = 0; i < kChunkDigits && (top > 0 || remainder != 0); ++i) {
      *--start = static_cast<char>('0' + remainder % 10);
      remainder /= 10;
    }
  }
  return start;
}

// The binary fraction f / 2^places_in_binary, multiplied by ten a digit at a time.
template <std::size_t Limbs>
class Fraction {
 public:
  Fraction(std::uint64_t numerator, int binary_places) {
    assert(binary_places > 0 && binary_places <= kBits);
    const int shift = kBits - binary_places;
    low_ = static_cast<std::size_t>(shift / kLimbBits);
    place_bits(limbs_, numerator, shift);
  }

  char next_digit() { return static_cast<char>('0' + multiply(10)); }

  // Below 2^-32, so below 10^-9: the next nine digits are zeros.
  bool below_chunk() const { return limbs_.back() == 0; }
  void skip_zero_chunk() {
    [[maybe_unused]] const std::uint32_t carried = multiply(kChunk);
    assert(carried == 0);
  }

  bool is_zero() const {
    std::uint32_t bits = 0;
    for (std::size_t i = low_; i < Limbs; ++i) bits |= limbs_[i];
    return bits == 0;
  }

 private:
  static constexpr int kBits = static_cast<int>(Limbs) * kLimbBits;

  // Multiplies by `factor`, returning what carries out of the top; the limbs below the
  // lowest set one stay zero.
  std::uint32_t multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = low_; i < Limbs; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product & kLimbMask);
      carry = product >> kLimbBits;
    }
    return static_cast<std::uint32_t>(carry);
  }

  std::array<std::uint32_t, Limbs> limbs_{};
  std::size_t low_ = 0;
};

template <class Binary>
FloatDigits exact_leading_digits(Binary magnitude, DigitLimit limit) {
  using F = Format<Binary>;
  assert(!std::signbit(magnitude) && std::isfinite(magnitude));
  assert(limit.significant >= 0 && limit.significant <= FloatDigits::kCapacity);
  FloatDigits out;
  const BinaryValue value = binary_value(magnitude);
  if (value.mantissa == 0) return out;

  // The whole part; below 2^64 without the limbs.
  const int binary_places = std::max(0, -value.exponent);
  std::array<char, F::kMaxWholeDigits> whole_text;  // written from the end, read where written
  char* const whole_end = whole_text.data() + whole_text.size();
  const char* whole_start = whole_end;
  if (value.exponent > std::countl_zero(value.mantissa)) {
    std::array<std::uint32_t, F::kWholeLimbs> limbs{};
    place_bits(limbs, value.mantissa, value.exponent);
    whole_start = whole_digits(limbs, whole_end);
  } else if (binary_places < kNarrowBits) {
    whole_start = whole_number_digits(
        value.exponent >= 0 ? value.mantissa << value.exponent : value.mantissa >> binary_places,
        whole_end);
  }
  const auto whole_count = static_cast<std::size_t>(whole_end - whole_start);
  const std::size_t kept = std::min(whole_count, static_cast<std::size_t>(limit.significant));
  std::copy_n(whole_start, kept, out.digits.begin());
  out.point = static_cast<int>(whole_count);
  out.count = static_cast<int>(kept);
  for (const char* rest = whole_start + kept; rest != whole_end && !out.more; ++rest) {
    out.more = *rest != '0';
  }

  // The fraction: as many decimal places as binary ones, the last of them a 5.
  const std::uint64_t numerator = binary_places >= kNarrowBits
                                      ? value.mantissa
                                      : value.mantissa & ((std::uint64_t{1} << binary_places) - 1);
  if (numerator != 0) {
    Fraction<F::kFractionLimbs> fraction(numerator, binary_places);
    const int places = std::min(binary_places, limit.places);
    int place = 0;
    if (whole_count == 0 && limit.significant > 0) {
      for (; place + kChunkDigits <= places && fraction.below_chunk(); place += kChunkDigits) {
        fraction.skip_zero_chunk();
        out.point -= kChunkDigits;
      }
    }
    for (; place < places && out.count < limit.significant; ++place) {
      const char digit = fraction.next_digit();
      if (out.count == 0 && digit == '0') {
        --out.point;
      } else {
        out.digits[static_cast<std::size_t>(out.count++)] = digit;
      }
    }
    out.more = out.more || !fraction.is_zero();
  }
  while (out.count > 0 && out.digits[static_cast<std::size_t>(out.count - 1)] == '0') --out.count;
  if (out.count == 0) out.point = 0;
  return out;
}

}  // namespace

char* whole_number_digits(std::uint64_t whole, char* end) {
  char* start = end;
  for (; whole != 0; whole /= 10) *--start = static_cast<char>('0' + whole % 10);
  return start;
}

FloatDigits leading_digits(float magnitude, DigitLimit limit) {
  return exact_leading_digits(magnitude, limit);
}

FloatDigits leading_digits(double magnitude, DigitLimit limit) {
  return exact_leading_digits(magnitude, limit);
}

void round_to_digits(FloatDigits& decimal, int keep, Ties ties) {
  if (decimal.count <= keep) return;
  if (keep < 0) {
    decimal = {};
    return;
  }
  const auto at = static_cast<std::size_t>(keep);
  bool round_up = decimal.digits[at] >= '5';
  if (ties == Ties::to_even && decimal.digits[at] == '5' && decimal.count == keep + 1 &&
      !decimal.more) {
    const char last_kept = keep > 0 ? decimal.digits[at - 1] : '0';
    round_up = (last_kept - '0') % 2 != 0;
  }
  decimal.count = keep;
  decimal.more = false;
  if (round_up) {
    int i = keep - 1;
    for (; i >= 0 && decimal.digits[static_cast<std::size_t>(i)] == '9'; --i) {
      decimal.digits[static_cast<std::size_t>(i)] = '0';
    }
    if (i < 0) {
      // All nines: a one and zeros, one place further up.
      decimal.digits[0] = '1';
      decimal.count = 1;
      ++decimal.point;
    } else {
      ++decimal.digits[static_cast<std::size_t>(i)];
    }
  }
  while (decimal.count > 0 && decimal.digits[static_cast<std::size_t>(decimal.count - 1)] == '0') {
    --decimal.count;
  }
  if (decimal.count == 0) decimal.point = 0;
}

void append_exponent_form(std::string& out, const FloatDigits& decimal, char letter) {
  assert(decimal.count > 0);
  out += decimal.digits[0];
  if (decimal.count > 1) {
    out += '.';
    out.append(decimal.digits.data() + 1, static_cast<std::size_t>(decimal.count - 1));
  }
  const int exponent = decimal.point - 1;
  out += letter;
  out += exponent < 0 ? '-' : '+';
  std::array<char, kChunkDigits> text{};
  char* const end = text.data() + text.size();
  char* start = whole_number_digits(static_cast<std::uint64_t>(std::abs(exponent)), end);
  while (end - start < kMinExponentDigits) *--start = '0';
  out.append(start, end);
}

}  // namespace platform
