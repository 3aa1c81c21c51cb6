// One pass as a row of the passes CSV the runner's --passes file and znq41-passes write, and
// its moments as UTC text.
#pragma once

#include <string>
#include <string_view>

#include "sky/element_set.h"
#include "sky/passes.h"
#include "sky/utc_moment.h"

namespace pass_csv {

inline constexpr std::string_view kPassCsvHeader =
    "observer_lat_deg,observer_lon_deg,min_elevation_deg,rise_utc,rise_azimuth_deg,highest_utc,"
    "highest_elevation_deg,highest_azimuth_deg,set_utc,set_azimuth_deg,visible,source,object,"
    "catalogue_number";

// Where a list's passes come from: an element set's object (its name, which may be empty,
// and its catalogue number), or the program's model of a typed orbit (neither).
struct PassSource {
  const sky::ElementSet* elements = nullptr;
};

// ISO 8601 texts of the pass's moments; empty where the pass has no rise or set.
struct PassUtcTexts {
  std::string rise;
  std::string highest;
  std::string set;
};

// The pass's moments, minutes from `from`, rounded to the second.
PassUtcTexts pass_utc_texts(sky::UtcMoment from, const sky::Pass& pass);

// A field as CSV keeps it: quoted, its quotes doubled, where it holds a separator.
std::string csv_field(std::string_view text);

// Degrees with two decimals, an azimuth that rounds to 360 as 0, visible as 0 or 1; the
// azimuth of a missing rise or set is empty as its time.
// The source's columns: "elements" or "model", the object's name (quoted where it holds a
// comma or a quote) and its catalogue number, both empty for the model.
std::string pass_csv_row(const sky::PassQuery& query, const sky::Pass& pass,
                         const PassUtcTexts& utc, const PassSource& source);

}  // namespace pass_csv
