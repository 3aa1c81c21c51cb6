// A single is m x 2^e with m below 2^24. Its whole part is a number of up to 128 bits; its
// fraction, f / 2^s with s at most 149, is held as a fixed-point number of 32-bit limbs
// whose point lies above the top limb, so that multiplying it by ten carries the next
// digit out of the top.
#include "platform/float_digits.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

constexpr int kMantissaBits = 23;                   // stored, below the hidden bit
constexpr int kExponentBias = 127 + kMantissaBits;  // of the whole-number mantissa
constexpr int kSubnormalExponent = 1 - kExponentBias;
constexpr std::uint32_t kMantissaMask = (std::uint32_t{1} << kMantissaBits) - 1;
constexpr std::uint32_t kHiddenBit = std::uint32_t{1} << kMantissaBits;

constexpr int kLimbBits = 32;
constexpr std::uint64_t kLimbMask = (std::uint64_t{1} << kLimbBits) - 1;
constexpr int kFractionLimbs = 5;  // 160 bits hold the 149 of the smallest single
constexpr int kFractionBits = kFractionLimbs * kLimbBits;
constexpr int kWholeLimbs = 4;                // the largest single is below 2^128
constexpr std::uint32_t kChunk = 1000000000;  // nine digits
constexpr int kChunkDigits = 9;
constexpr int kMaxWholeDigits = 39;                      // digits of the largest single
constexpr int kMaxNarrowShift = 64 - kMantissaBits - 1;  // a whole mantissa within 64 bits

// The magnitude as a whole number times a power of two, the whole number odd unless the
// power is not negative.
struct BinaryValue {
  std::uint32_t mantissa = 0;
  int exponent = 0;
};

BinaryValue binary_value(float magnitude) {
  std::uint32_t bits = 0;  // the page's library has no std::bit_cast
  std::memcpy(&bits, &magnitude, sizeof bits);
  const auto biased = static_cast<int>(bits >> kMantissaBits);
  BinaryValue value{bits & kMantissaMask, kSubnormalExponent};
  if (biased != 0) {
    value.mantissa |= kHiddenBit;
    value.exponent = biased - kExponentBias;
  }
  if (value.mantissa != 0) {
    const int zeros = std::countr_zero(value.mantissa);
    const int shift = value.exponent < 0 ? std::min(zeros, -value.exponent) : 0;
    value.mantissa >>= shift;
    value.exponent += shift;
  }
  return value;
}

// Writes the decimal digits of a whole number below 2^128 (limbs least significant
// first) ending at `end`; returns where they start.
char* whole_digits(std::array<std::uint32_t, kWholeLimbs> limbs, char* end) {
  char* start = end;
  auto top = static_cast<int>(kWholeLimbs);
  while (top > 0 && limbs[static_cast<std::size_t>(top - 1)] == 0) --top;
  while (top > 0) {
    std::uint64_t remainder = 0;
    for (int i = top - 1; i >= 0; --i) {
      const std::uint64_t part = (remainder << kLimbBits) | limbs[static_cast<std::size_t>(i)];
      limbs[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(part / kChunk);
      remainder = part % kChunk;
    }
    while (top > 0 && limbs[static_cast<std::size_t>(top - 1)] == 0) --top;
    // Every chunk but the leading one keeps its leading zeros.
    for (int i = 0; i < kChunkDigits && (top > 0 || remainder != 0); ++i) {
      *--start = static_cast<char>('0' + remainder % 10);
      remainder /= 10;
    }
  }
  return start;
}

char* narrow_whole_digits(std::uint64_t whole, char* end) {
  char* start = end;
  for (; whole != 0; whole /= 10) *--start = static_cast<char>('0' + whole % 10);
  return start;
}

std::array<std::uint32_t, kWholeLimbs> shifted_limbs(std::uint32_t mantissa, int shift) {
  std::array<std::uint32_t, kWholeLimbs> limbs{};
  const auto wide = std::uint64_t{mantissa} << (shift % kLimbBits);
  const auto at = static_cast<std::size_t>(shift / kLimbBits);
  limbs[at] = static_cast<std::uint32_t>(wide & kLimbMask);
  const auto high = static_cast<std::uint32_t>(wide >> kLimbBits);
  if (at + 1 < limbs.size()) {
    limbs[at + 1] = high;
  } else {
    assert(high == 0);
  }
  return limbs;
}

// The binary fraction f / 2^places_in_binary, multiplied by ten a digit at a time.
class Fraction {
 public:
  Fraction(std::uint32_t numerator, int binary_places) {
    assert(binary_places > 0 && binary_places <= kFractionBits);
    const int shift = kFractionBits - binary_places;
    const auto wide = std::uint64_t{numerator} << (shift % kLimbBits);
    low_ = shift / kLimbBits;
    limbs_[static_cast<std::size_t>(low_)] = static_cast<std::uint32_t>(wide & kLimbMask);
    const auto high = static_cast<std::uint32_t>(wide >> kLimbBits);
    if (low_ + 1 < kFractionLimbs) {
      limbs_[static_cast<std::size_t>(low_ + 1)] = high;
    } else {
      assert(high == 0);
    }
  }

  // The next decimal digit; the limbs below the lowest set one stay zero.
  char next_digit() {
    std::uint64_t carry = 0;
    for (int i = low_; i < kFractionLimbs; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[static_cast<std::size_t>(i)]} * 10 + carry;
      limbs_[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(product & kLimbMask);
      carry = product >> kLimbBits;
    }
    return static_cast<char>('0' + carry);
  }

 private:
  std::array<std::uint32_t, kFractionLimbs> limbs_{};
  int low_ = 0;
};

}  // namespace

FloatDigits leading_digits(float magnitude, DigitLimit limit) {
  assert(magnitude >= 0 && std::isfinite(magnitude));
  assert(limit.significant >= 0 && limit.significant <= FloatDigits::kCapacity);
  FloatDigits out;
  const BinaryValue value = binary_value(magnitude);
  if (value.mantissa == 0) return out;

  // The whole part; below 2^64 without the limbs.
  const int binary_places = std::max(0, -value.exponent);
  std::array<char, kMaxWholeDigits> whole_text{};
  char* const whole_end = whole_text.data() + whole_text.size();
  const char* whole_start = whole_end;
  if (value.exponent > kMaxNarrowShift) {
    whole_start = whole_digits(shifted_limbs(value.mantissa, value.exponent), whole_end);
  } else if (binary_places <= kMantissaBits) {
    whole_start =
        narrow_whole_digits(value.exponent >= 0 ? std::uint64_t{value.mantissa} << value.exponent
                                                : std::uint64_t{value.mantissa >> binary_places},
                            whole_end);
  }
  const auto whole_count = static_cast<std::size_t>(whole_end - whole_start);
  const std::size_t kept = std::min(whole_count, static_cast<std::size_t>(limit.significant));
  std::copy_n(whole_start, kept, out.digits.begin());
  out.point = static_cast<int>(whole_count);
  out.count = static_cast<int>(kept);

  // The fraction: as many decimal places as binary ones, the last of them a 5.
  if (binary_places > 0) {
    const std::uint32_t numerator =
        binary_places >= kLimbBits ? value.mantissa
                                   : value.mantissa & ((std::uint32_t{1} << binary_places) - 1);
    Fraction fraction(numerator, binary_places);
    const int places = std::min(binary_places, limit.places);
    for (int place = 1; place <= places && out.count < limit.significant; ++place) {
      const char digit = fraction.next_digit();
      if (out.count == 0 && digit == '0') {
        --out.point;
      } else {
        out.digits[static_cast<std::size_t>(out.count++)] = digit;
      }
    }
  }
  while (out.count > 0 && out.digits[static_cast<std::size_t>(out.count - 1)] == '0') --out.count;
  if (out.count == 0) out.point = 0;
  return out;
}

}  // namespace platform
