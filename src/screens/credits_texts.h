// The lines of the credits screen, one per row from the top.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/constant_text.h"
#include "screens/program_version.h"

namespace screens {

inline constexpr std::string_view kCreditsVersionLead = "                        ZNQ41 version ";

// clang-format off
inline constexpr std::array<std::string_view, 23> kCreditsLines{
    "",
    "                  Thank you for tracking with us today!",
    "         We hope the ground tracks showed you how altitude, period,",
    "         velocity and inclination work together in a circular orbit.",
    "                     Come back for the next mission.",
    "",
    "                    =========================",
    platform::kJoinedText<kCreditsVersionLead, kProgramVersion>,
    "                    =========================",
    "          A ground track tutor for objects in circular Earth orbit",
    "                 C++ port, faithful to the PC program:",
    "          its screens, questions and arithmetic are kept as they were.",
    "     The orbit model is simple: learn from it, never track by it.",
    "     It scales one reference orbit and flies a fixed launch profile.",
    "     World map: Natural Earth (public domain).",
    "     Screen fonts: the Linux console fonts.",
    "",
    "     This program is offered as it is, for learning and for fun, without",
    "     any warranty for the positions it shows.",
    "     Keep looking up - on a clear night you may see one pass over!",
    "     Your keyboard lock keys are set back as you found them.",
    "     The program ends in 15 seconds, or at once when you press a key.",
    "                             Goodbye!",
};
// clang-format on

// The row that tells of the lock keys set back, left empty where the host cannot set them.
inline constexpr std::size_t kCreditsLockKeysRow = 20;

}  // namespace screens
