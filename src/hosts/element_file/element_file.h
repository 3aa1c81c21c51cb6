// The element file the window and the runner are given (--elements FILE [--object WHAT]):
// read in pieces through the picker, so a whole catalogue costs a piece's memory.
#pragma once

#include <filesystem>
#include <string_view>

#include "hosts/elements/object_start.h"
#include "sky/utc_moment.h"

namespace element_file {

// The start of the set chosen at `moment`, or the message, which names the file: a missing
// or unreadable file, a fault the picker found in it, or a set refused.
elements::ObjectStart object_start_from_file(const std::filesystem::path& path,
                                             std::string_view choice, sky::UtcMoment moment);

}  // namespace element_file
