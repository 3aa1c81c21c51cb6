// Element text from anywhere, two-line sets and OMM's CSV, JSON and XML alike: the picker
// answers with a set or a one-line message, never both or neither, and the same however the
// text is split into pieces (a piece may end inside any token); a message holds no control
// character; a set's values lie in their ranges, its epoch the moment of its year and day;
// SGP4 from it, near and far from its epoch, gives a finite position whenever it reports no
// fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sky/element_set.h"
#include "sky/element_text.h"
#include "sky/sgp4.h"
#include "sky/sub_satellite.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

// No C0 control, DEL, nor C1's lead byte with a control after it.
bool printable(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      return false;
    }
  }
  return true;
}

sky::PickedElementSet picked_in_pieces(std::string_view choice, std::string_view text,
                                       std::size_t piece) {
  sky::ElementSetPicker picker(choice);
  for (std::size_t at = 0; at < text.size(); at += piece) picker.feed(text.substr(at, piece));
  return picker.finish();
}

bool finite(const sky::TemeState& s) {
  return std::isfinite(s.x_km) && std::isfinite(s.y_km) && std::isfinite(s.z_km) &&
         std::isfinite(s.vx_km_s) && std::isfinite(s.vy_km_s) && std::isfinite(s.vz_km_s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first line chooses; the rest is the text, fed in two pieces split at its middle.
  const std::size_t newline = input.find('\n');
  const std::string_view choice = newline == std::string_view::npos ? "" : input.substr(0, newline);
  const std::string_view text =
      newline == std::string_view::npos ? input : input.substr(newline + 1);
  sky::ElementSetPicker picker(choice);
  picker.feed(text.substr(0, text.size() / 2));
  picker.feed(text.substr(text.size() / 2));
  const sky::PickedElementSet picked = picker.finish();
  require(picked.set.has_value() == picked.error.empty());
  // A line end, a CR LF among them, a byte-order mark and a token of any format may fall
  // anywhere between pieces.
  for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{70}}) {
    const sky::PickedElementSet again = picked_in_pieces(choice, text, piece);
    require(again.error == picked.error);
    require(!again.set ||
            (again.set->first_line == picked.set->first_line &&
             again.set->name == picked.set->name &&
             again.set->epoch.serial_days == picked.set->epoch.serial_days &&
             again.set->mean_motion_rev_per_day == picked.set->mean_motion_rev_per_day));
  }
  require(printable(picked.error));
  const std::string shown = sky::printable_text(text);
  require(printable(shown) && sky::printable_text(shown) == shown);
  if (!picked.set) return 0;
  const sky::ElementSet& set = *picked.set;
  require(set.inclination_deg >= 0.0 && set.inclination_deg <= 180.0);
  for (double angle : {set.ascending_node_deg, set.argument_of_perigee_deg, set.mean_anomaly_deg}) {
    require(angle >= 0.0 && angle <= 360.0);
  }
  require(set.eccentricity >= 0.0 && set.eccentricity < 1.0);
  require(set.mean_motion_rev_per_day > 0.0 && std::isfinite(set.mean_motion_rev_per_day));
  require(std::isfinite(set.bstar_per_earth_radius));
  require(set.catalogue_number >= 0 && set.first_line >= 1);
  require(set.epoch_year >= 1957 && set.epoch_year <= 2056);
  require(set.epoch_day_of_year >= 1.0 && set.epoch_day_of_year < 367.0);
  require(set.epoch.serial_days ==
          sky::epoch_moment(set.epoch_year, set.epoch_day_of_year).serial_days);
  const sky::Sgp4 model(set);
  for (double minutes : {0.0, -4320.0, 90.0, 4320.0, 525600.0}) {
    const sky::Sgp4Position at = model.at_minutes_since_epoch(minutes);
    if (at.fault == sky::Sgp4Fault::none) require(finite(at.state));
    const sky::OnOrbitStart start =
        sky::on_orbit_start(set, {set.epoch.serial_days + minutes / 1440.0});
    if (start.fault == sky::Sgp4Fault::none) {
      require(std::isfinite(start.below.lat_deg) && std::isfinite(start.below.lon_deg));
      (void)sky::on_orbit_answer_text(start);
    }
  }
  return 0;
}
