#include "control/passes_page.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "control/pass_lines.h"
#include "control/pass_times.h"
#include "control/passes_questions.h"
#include "orbit/orbit_guards.h"
#include "orbit/orbit_relations.h"
#include "platform/basic_date.h"
#include "platform/basic_format.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/key.h"
#include "platform/number_text.h"
#include "sky/passes.h"
#include "sky/real_object.h"
#include "sky/real_passes.h"
#include "sky/sgp4.h"
#include "sky/sun.h"
#include "sky/track_model.h"

namespace control {
namespace {

constexpr std::string_view kTitle = " PASSES OVERHEAD";
constexpr std::string_view kModelNote =
    " TIMES FROM THE PROGRAM'S CIRCULAR-ORBIT MODEL - NOT FOR PRECISE USE";
constexpr std::string_view kMorePrompt = " MORE - HIT ANY KEY";
constexpr std::string_view kMoreOrEscapePrompt = " MORE - HIT ANY KEY, ESC TO RETURN TO THE TRACK";
constexpr std::string_view kLastPrompt = " HIT ANY KEY TO RETURN TO THE TRACK";
constexpr std::string_view kElementsLead = " FROM THE ELEMENTS OF ";
constexpr std::string_view kVisibleMark = "VISIBLE";
constexpr std::string_view kObjectHeading = "OBJECT";
// The column of VISIBLE, and of the name in a list of every object's passes.
constexpr std::size_t kObjectColumn = 61;
constexpr std::string_view kAllObjectsNote = " VISIBLE PASSES OF EVERY OBJECT OF THE FILE";
constexpr std::string_view kNoVisiblePass = " NO VISIBLE PASS OF ANY OBJECT IN THE NEXT 24 HOURS";
constexpr int kAgeDecimals = 1;
// The longest line the page writes: one short of the text screen's 80 columns, so that it
// never wraps.
constexpr std::size_t kLineWidth = 79;

// The track the list follows. During a launch's ascent the track climbs at its stages'
// rates for a while yet: the list follows the orbit it climbs to, from where it is now,
// rather than a stage's low orbit for a whole day.
sky::TrackModel track_to_follow(const mission::MissionState& state) {
  // The model starts as the state's present track; in a climb the rates and the altitude are
  // replaced together, since the rates are those of that altitude. If the target altitude has no
  // defined orbit, the present track is kept.
  sky::TrackModel model = sky::track_model_of(state);
  const bool climbing = !state.on_orbit && state.step_count < state.ascent_steps;
  if (climbing && orbit::orbit_defined(state.altitude_km)) {
    const orbit::OrbitRelations orbit = orbit::orbit_relations_for(state.altitude_km);
    model.orbit_rate_deg = orbit.orbit_rate_deg;
    model.ground_rate_deg = orbit.ground_rate_deg;
    model.altitude_km = state.altitude_km;
  }
  return model;
}

sky::UtcMoment moment_at(sky::UtcMoment now, double minute) {
  return {now.serial_days + minute / platform::kMinutesPerDay};
}

// The two tests are whether it is night for the observer and whether the object is in sunlight.
// Both hold copies of what they need, because they are called after this function has returned.
sky::Sunlight sunlight_for(const sky::Observer& observer, sky::UtcMoment now) {
  return {[observer, now](double minute) {
            return sky::daylight(moment_at(now, minute), observer.lat_deg, observer.lon_deg) ==
                   sky::Daylight::night;
          },
          [now](double minute, const sky::EarthFixedKm& object) {
            return sky::sunlit(moment_at(now, minute), object);
          }};
}

std::string observer_line(const mission::MissionState& state) {
  return " OBSERVER LATITUDE " + default_answer_text(state.observer_lat_deg) + ", LONGITUDE " +
         default_answer_text(state.observer_lon_deg) + ", MINIMUM ELEVATION " +
         default_answer_text(state.min_elevation_deg);
}

// " NEXT 24 HOURS FROM 20-Dec-2026 21:03:00, LOCAL TIME UTC+01:00"
std::string span_line(platform::Host& host, sky::UtcMoment now) {
  const std::int64_t utc_s = whole_seconds(now);
  const std::int64_t local_s = local_seconds(host, utc_s);
  const platform::ClockReading local = clock_reading_of(local_s);
  // The offset is the difference of the two times and so holds for the start of the span. The pass
  // lines look up their own, and may differ from it if the clocks change within the 24 hours.
  return " NEXT 24 HOURS FROM " + platform::format_date(local.day_serial) + " " +
         platform::time_text(local) + ", LOCAL TIME " + utc_offset_text(local_s - utc_s);
}

// " FROM THE ELEMENTS OF ISS (ZARYA), 1.3 DAYS OLD": where the times come from, the name
// cut to keep the line within the screen's width.
std::string elements_line(const sky::ElementSet& set, sky::UtcMoment now) {
  const double age_days = now.serial_days - set.epoch.serial_days;
  const std::string age = platform::rounded_product_fixed_text(std::fabs(age_days), kAgeDecimals);
  const bool later = age_days < 0 && age != platform::rounded_product_fixed_text(0, kAgeDecimals);
  const std::string tail =
      later ? ", DATED " + age + " DAYS AFTER THE LIST'S START" : ", " + age + " DAYS OLD";
  std::string name = platform::upper_case(sky::object_name(set));
  const std::size_t room = kLineWidth - std::min(kLineWidth, kElementsLead.size() + tail.size());
  if (name.size() > room) name.resize(room);
  return std::string(kElementsLead) + name + tail;
}

// The page's head, repeated on every page of the list.
std::vector<std::string> head_lines(const mission::MissionState& state, platform::Host& host,
                                    sky::UtcMoment now, const sky::RealObject* object,
                                    bool with_columns) {
  std::vector<std::string> head{
      std::string(kTitle), observer_line(state), span_line(host, now),
      object != nullptr ? elements_line(object->set, now) : std::string(kModelNote), std::string()};
  if (with_columns) head.push_back(pass_columns_header());
  return head;
}

// Every object's visible passes, in the order of their rises (of the highest point for a
// pass under way at the list's start), each beside the set it belongs to.
struct FilePasses {
  sky::PassList list;
  std::vector<const sky::ElementSet*> sets;  // each pass's own, in the list's order
};

double pass_start_minute(const sky::Pass& pass) {
  return pass.rise ? pass.rise->minute : pass.highest.minute;
}

FilePasses file_visible_passes(const std::vector<sky::ElementSet>& file_sets, sky::UtcMoment now,
                               const sky::PassQuery& query) {
  struct Found {
    sky::Pass pass;
    const sky::ElementSet* set;
  };
  std::vector<Found> found;
  for (const sky::ElementSet& set : file_sets) {
    const sky::Sgp4 model(set);
    for (const sky::Pass& pass : sky::find_real_passes(model, now, query).passes) {
      if (pass.visible) found.push_back({pass, &set});
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return pass_start_minute(a.pass) < pass_start_minute(b.pass);
  });
  FilePasses passes;
  passes.list.outlook = found.empty() ? sky::PassOutlook::no_pass : sky::PassOutlook::passes;
  for (const Found& one : found) {
    passes.list.passes.push_back(one.pass);
    passes.sets.push_back(one.set);
  }
  return passes;
}

// A visible pass's line with its object's name where VISIBLE would stand (the head says that
// every pass of this list is), the name cut to keep the line within the screen's width.
std::string named_pass_line(const sky::Pass& pass, const sky::ElementSet& set,
                            const LocalSecondsAt& local_at) {
  sky::Pass visible = pass;
  visible.visible = true;  // the columns up to VISIBLE, at their full width
  std::string line = pass_line(visible, local_at);
  line.resize(line.size() - kVisibleMark.size());
  std::string name = platform::upper_case(sky::object_name(set));
  const std::size_t room = kLineWidth - std::min(kLineWidth, line.size());
  if (name.size() > room) name.resize(room);
  return line + name;
}

// The columns' header with OBJECT over the names, where VISIBLE stands in a single list.
std::string named_columns_header() {
  std::string header = pass_columns_header();
  header.resize(kObjectColumn, ' ');
  return header + std::string(kObjectHeading);
}

}  // namespace

void show_list_pages(platform::Console& console, const std::vector<std::string>& head,
                     const std::vector<std::string>& body, MorePages more) {
  // The head, the body, an empty row and the prompt on the last row.
  const int rows = console.screen().info().text_rows;
  assert(static_cast<std::size_t>(rows) > head.size() + 2);
  const std::size_t per_page = static_cast<std::size_t>(rows) - head.size() - 2;
  std::size_t shown = 0;
  do {
    console.clear();
    for (const std::string& line : head) console.print_line(line);
    const std::size_t end = std::min(body.size(), shown + per_page);
    for (; shown < end; ++shown) console.print_line(body[shown]);
    console.locate(rows, 1);
    const bool more_follows = shown < body.size();
    const bool escape_leaves = more == MorePages::escape_leaves;
    console.print(!more_follows ? kLastPrompt : escape_leaves ? kMoreOrEscapePrompt : kMorePrompt);
    const platform::Key key = console.host().read_key(console.screen());
    if (escape_leaves && key.ascii == platform::kAsciiEscape) return;
  } while (shown < body.size());
}

void show_passes_page(mission::MissionState& state, platform::Console& console, sky::UtcMoment now,
                      const TrackContext& track) {
  const sky::RealObject* object = track.object;
  platform::Host& host = console.host();
  host.phase_changed(platform::ProgramPhase::passes);
  console.text_mode();
  console.print_line(kTitle);
  console.print_line();
  ask_pass_questions(state, console);
  const bool all_objects =
      object != nullptr && object->file_sets.size() > 1 && ask_all_objects(console);

  const sky::PassQuery query{
      {state.observer_lat_deg, state.observer_lon_deg}, state.min_elevation_deg, sky::kPassSpanMin};
  const LocalSecondsAt local_at = [&host, now](double minute) {
    return local_seconds(host, whole_seconds(moment_at(now, minute)));
  };
  if (all_objects) {
    const FilePasses passes = file_visible_passes(object->file_sets, now, query);
    if (track.observer != nullptr) {
      track.observer->passes_listed({query, now, passes.list, nullptr, passes.sets});
    }
    const bool any = !passes.list.passes.empty();
    std::vector<std::string> head{std::string(kTitle), observer_line(state), span_line(host, now),
                                  std::string(kAllObjectsNote), std::string()};
    if (any) head.push_back(named_columns_header());
    std::vector<std::string> body;
    for (std::size_t i = 0; i < passes.list.passes.size(); ++i) {
      body.push_back(named_pass_line(passes.list.passes[i], *passes.sets[i], local_at));
    }
    if (!any) body.emplace_back(kNoVisiblePass);
    show_list_pages(console, head, body, MorePages::escape_leaves);
    host.phase_changed(platform::ProgramPhase::tracking);
    return;
  }
  // The real object's own passes; the model's orbit, which the keys may have changed, is
  // then only its picture.
  const sky::PassList list =
      object != nullptr
          ? sky::find_real_passes(object->model, now, query)
          : sky::find_passes(track_to_follow(state), query, sunlight_for(query.observer, now));
  if (track.observer != nullptr) {
    track.observer->passes_listed({query, now, list, object != nullptr ? &object->set : nullptr});
  }

  show_list_pages(console, head_lines(state, host, now, object, has_pass_lines(list)),
                  pass_list_lines(list, local_at));
  host.phase_changed(platform::ProgramPhase::tracking);
}

}  // namespace control
