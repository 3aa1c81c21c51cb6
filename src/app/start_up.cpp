/*
 * Fills the state before the first menu; run_closing later writes the saved lock byte back.
 */
#include "app/start_up.h"

#include "app/identity.h"
#include "orbit/orbit_constants.h"

namespace app {

void start_up(mission::MissionState& state, platform::Console& console) {
  state.saved_keyboard_status = console.read_lock_byte();
  state.orbit_number = 1;
  state.id_text = kIdText;
  state.reference_altitude_km = orbit::kReferenceAltitudeKm;
  state.model_earth_radius_km = orbit::kModelEarthRadiusKm;
}

}  // namespace app
