// The passes page's text for a pass list: one line per pass in the columns of its header,
// or the line that says why there is none.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sky/passes.h"

namespace control {

// Local civil time, in whole seconds since 30 December 1899, of a minute of the list.
using LocalSecondsAt = std::function<std::int64_t(double minute)>;

// The nearest of the 16 points of the compass: N, NNE, NE, ... NNW.
std::string compass_point(double azimuth_deg);

std::string pass_columns_header();

// " 21-Dec-2026  14:03:22  NNW  14:08:40   45.2  14:13:58  SE   VISIBLE": the date of the
// rise (of the highest point for a pass that rose before the list's reach), a missing
// rise or set as dashes.
std::string pass_line(const sky::Pass& pass, const LocalSecondsAt& local_at);

// Whether the list has passes to show under the columns' header.
bool has_pass_lines(const sky::PassList& list);

// The lines under the header: a line per pass (and, for an object that never sets, the
// line that says so), or the one line that tells why none is listed; then where the list
// ends early, if it does: the object's decay, or where a list was cut short.
std::vector<std::string> pass_list_lines(const sky::PassList& list, const LocalSecondsAt& local_at);

}  // namespace control
