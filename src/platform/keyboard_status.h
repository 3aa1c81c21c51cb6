// The PC keyboard status byte as the BIOS keeps it, which every host reads and writes for
// the program: the shift keys held, the three locks and the insert state.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr std::uint8_t kRightShiftBit = 0x01;
inline constexpr std::uint8_t kLeftShiftBit = 0x02;
inline constexpr std::uint8_t kCtrlBit = 0x04;
inline constexpr std::uint8_t kAltBit = 0x08;
inline constexpr std::uint8_t kScrollLockBit = 0x10;
inline constexpr std::uint8_t kNumLockBit = 0x20;
inline constexpr std::uint8_t kCapsLockBit = 0x40;
inline constexpr std::uint8_t kInsertBit = 0x80;
inline constexpr std::uint8_t kLockBits = kScrollLockBit | kNumLockBit | kCapsLockBit;

}  // namespace platform
