// P during tracking: the passes of the next 24 hours over an observer the user names, on a
// text page in the program's style; any key then goes back to the track.
#pragma once

#include <string>
#include <vector>

#include "control/track_observer.h"
#include "mission/mission_state.h"
#include "platform/console.h"
#include "sky/utc_moment.h"

namespace control {

// Asks the page's questions, lists the passes from `now`, the moment of the state's
// current point, tells the host the list as CSV rows, and waits for a key (which it takes).
// The host hears of the passes phase first and of the tracking phase at the end.
// Changes nothing of the state but the questions' answers; the caller puts the track's
// screen back.
// The passes are the track's real object's when there is one, else the model's; the
// track's observer sees the list.
void show_passes_page(mission::MissionState& state, platform::Console& console, sky::UtcMoment now,
                      const TrackContext& track = {});

// How a page that more follows may be left.
enum class MorePages {
  any_key_next,   // every key shows the next page
  escape_leaves,  // Esc goes back to the track at once, any other key shows the next page
};

// The body under the head on as many text pages as it takes, each ended by a key: "MORE"
// while more follows, then the way back to the track.
void show_list_pages(platform::Console& console, const std::vector<std::string>& head,
                     const std::vector<std::string>& body,
                     MorePages more = MorePages::any_key_next);

}  // namespace control
