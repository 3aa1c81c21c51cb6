// The Earth's models, each in one place: WGS-72, the gravity the element sets are fitted
// with and SGP4 computes with; WGS-84, the ellipsoid on which places and the points below
// objects lie; the mean sphere distances are measured on. (The program's own sphere of
// 6359 km is its model's: orbit::kModelEarthRadiusKm.)
#pragma once

namespace sky {

// WGS-72.
inline constexpr double kWgs72EquatorKm = 6378.135;
inline constexpr double kWgs72MuKm3PerS2 = 398600.8;
inline constexpr double kWgs72J2 = 0.001082616;
inline constexpr double kWgs72J3 = -0.00000253881;
inline constexpr double kWgs72J4 = -0.00000165597;

// WGS-84.
inline constexpr double kWgs84EquatorKm = 6378.137;
inline constexpr double kWgs84Flattening = 1.0 / 298.257223563;
inline constexpr double kWgs84PoleKm = kWgs84EquatorKm * (1.0 - kWgs84Flattening);
// The square of the eccentricity of a meridian.
inline constexpr double kWgs84E2 = kWgs84Flattening * (2.0 - kWgs84Flattening);

// The mean radius, of the sphere of the same volume.
inline constexpr double kMeanEarthRadiusKm = 6371.0;

}  // namespace sky
