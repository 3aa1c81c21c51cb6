// What every key does while the track is plotted, as both programs' --help tell it.
#pragma once

#include <string_view>

namespace cli {

// Adjacent literals joined into one string, each line with its own "\n", so that a program can
// print the whole as it stands; a longer text goes on in a further literal, indented to where the
// descriptions begin. It is a view of static text, which nobody has to own or free.
inline constexpr std::string_view kTrackingKeysUsage =
    "  Q  Quick: compressed time          S  Slow: one step a minute of clock time\n"
    "  C  clears the map and the track    L  a locate circle at the object\n"
    "  R  rerun: help pages, exit prompt  E  end: the credits, then a key\n"
    "  M  MODIFIED mode: 10 km steps      Up/Down  raise/lower the orbit\n"
    "  Right/Left  inclination +0.1/-0.1 degree\n"
    "  F  footprint on/off: where the object is above the horizon, an inner ring\n"
    "     where above the minimum elevation (10 degrees, or P's answer), the share\n"
    "     of the Earth covered\n"
    "  N  night on/off: the night and civil twilight shaded, the Sun's point marked\n"
    "  P  the passes over an observer in the next 24 hours; any key goes back\n"
    "  T  with --elements: the object's real track on/off, and REAL, how far the\n"
    "     model's point is from its real point\n";

}  // namespace cli
