/*
 * Formats one pass as the text of a CSV row, with no state kept between calls. pass_utc_texts is
 * called first, with the moment the pass's minutes count from; pass_csv_row then sets its three
 * texts among the numbers it formats itself. A rise or set that is missing leaves empty fields, so
 * the row keeps its number of columns.
 */
#include "hosts/pass_csv/pass_csv.h"

#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

#include "control/pass_times.h"
#include "platform/clock.h"
#include "platform/number_text.h"

namespace pass_csv {

namespace {

constexpr int kCsvDecimals = 2;

std::string degrees_text(double value_deg) {
  std::string text = platform::exact_fixed_text(value_deg, kCsvDecimals);
  if (text == "-0.00") text = "0.00";  // a value a little below zero
  return text;
}

std::string azimuth_text(double azimuth_deg) {
  // Compared after rounding, as text: 359.996 becomes "360.00" and is written "0.00", while 359.99
  // stays as it is.
  std::string text = degrees_text(azimuth_deg);
  return text == "360.00" ? "0.00" : text;
}

std::string azimuth_text(const std::optional<sky::SkyPoint>& point) {
  return point ? azimuth_text(point->azimuth_deg) : std::string{};
}

std::string utc_text(sky::UtcMoment from, const std::optional<sky::SkyPoint>& point) {
  if (!point) return std::string{};
  const sky::UtcMoment at{from.serial_days + point->minute / platform::kMinutesPerDay};
  return control::iso_utc_text(control::whole_seconds(at));
}

}  // namespace

std::string csv_field(std::string_view text) {
  // Line breaks need quotes too, or a reader would end the row there. A "B" comes out as "A
  // ""B""".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

PassUtcTexts pass_utc_texts(sky::UtcMoment from, const sky::Pass& pass) {
  return {utc_text(from, pass.rise), utc_text(from, pass.highest), utc_text(from, pass.set)};
}

std::string pass_csv_row(const sky::PassQuery& query, const sky::Pass& pass,
                         const PassUtcTexts& utc, const PassSource& source) {
  const sky::ElementSet* set = source.elements;
  // The order must match the names in kPassCsvHeader, fourteen of each.
  const std::string fields[] = {
      degrees_text(query.observer.lat_deg),
      degrees_text(query.observer.lon_deg),
      degrees_text(query.min_elevation_deg),
      utc.rise,
      azimuth_text(pass.rise),
      utc.highest,
      degrees_text(pass.highest.elevation_deg),
      azimuth_text(pass.highest.azimuth_deg),
      utc.set,
      azimuth_text(pass.set),
      std::string{pass.visible ? "1" : "0"},
      std::string{set != nullptr ? "elements" : "model"},
      set != nullptr ? csv_field(set->name) : std::string{},
      set != nullptr ? std::to_string(set->catalogue_number) : std::string{}};
  // The row has no line end; the caller adds it.
  std::string row = fields[0];
  for (std::size_t i = 1; i < std::size(fields); ++i) row += "," + fields[i];
  return row;
}

}  // namespace pass_csv
