// What the readers of element text share: how a piece of a user's text is quoted in a
// message, and an epoch from its year and day.
#pragma once

#include <string>
#include <string_view>

#include "sky/utc_moment.h"

namespace sky {

// The piece, printable and cut between characters to a short length, in quotes.
std::string quoted_text(std::string_view text);

// The first epoch year a set may give (the first object's), and the last the two-line
// format's two digits reach: every format takes the same span.
inline constexpr int kFirstEpochYear = 1957;
inline constexpr int kLastEpochYear = 2056;

// Day 1.0 of `year` is 1 January 00:00 UTC. Every format's epoch comes through here, so the
// same day of the same year is the same moment to the bit.
UtcMoment epoch_moment(int year, double day_of_year);

}  // namespace sky
