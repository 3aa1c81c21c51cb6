// The WGS-84 ellipsoid, on which places and the points below objects lie.
#pragma once

namespace sky {

inline constexpr double kWgs84EquatorKm = 6378.137;
inline constexpr double kWgs84Flattening = 1.0 / 298.257223563;
inline constexpr double kWgs84PoleKm = kWgs84EquatorKm * (1.0 - kWgs84Flattening);
// The square of the eccentricity of a meridian.
inline constexpr double kWgs84E2 = kWgs84Flattening * (2.0 - kWgs84Flattening);

}  // namespace sky
