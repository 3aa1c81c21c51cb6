// What the probe programs of the Python checks share: an element file read whole, and a
// pass list's pieces written as the scripts read them.
#pragma once

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "sky/passes.h"

namespace test_support {

inline std::string whole_file(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

inline const char* outlook_name(sky::PassOutlook outlook) {
  switch (outlook) {
    case sky::PassOutlook::passes:
      return "passes";
    case sky::PassOutlook::no_pass:
      return "no_pass";
    case sky::PassOutlook::always_up:
      return "always_up";
    case sky::PassOutlook::no_orbit:
      return "no_orbit";
  }
  return "?";
}

// " minute elevation azimuth", or " - - -" for a rise or set that is missing.
inline void print_point(const std::optional<sky::SkyPoint>& point) {
  if (point) {
    std::printf(" %.12f %.9f %.9f", point->minute, point->elevation_deg, point->azimuth_deg);
  } else {
    std::printf(" - - -");
  }
}

}  // namespace test_support
