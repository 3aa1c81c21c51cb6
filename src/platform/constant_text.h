// Texts put together at compile time from named constants, so that a message quoting a
// limit is built from the limit itself: kJoinedText<kA, kB> is kA's text then kB's, and
// kDecimalText<N> the decimal digits of N. Each text lives as long as the program.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace platform {
namespace constant_text_detail {

template <const std::string_view&... Parts>
struct Joined {
  static constexpr std::size_t kSize = (Parts.size() + ...);
  static constexpr std::array<char, kSize> kChars = [] {
    std::array<char, kSize> chars{};
    std::size_t at = 0;
    for (const std::string_view part : {Parts...}) {
      for (const char c : part) chars[at++] = c;
    }
    return chars;
  }();
};

template <unsigned long long N>
struct Decimal {
  static constexpr std::size_t kSize = [] {
    std::size_t digits = 1;
    for (unsigned long long rest = N / 10; rest != 0; rest /= 10) ++digits;
    return digits;
  }();
  static constexpr std::array<char, kSize> kChars = [] {
    std::array<char, kSize> chars{};
    unsigned long long rest = N;
    for (std::size_t at = kSize; at-- > 0; rest /= 10)
      chars[at] = static_cast<char>('0' + rest % 10);
    return chars;
  }();
};

}  // namespace constant_text_detail

template <const std::string_view&... Parts>
inline constexpr std::string_view kJoinedText{constant_text_detail::Joined<Parts...>::kChars.data(),
                                              constant_text_detail::Joined<Parts...>::kSize};

template <unsigned long long N>
inline constexpr std::string_view kDecimalText{constant_text_detail::Decimal<N>::kChars.data(),
                                               constant_text_detail::Decimal<N>::kSize};

}  // namespace platform
