// Local civil time from the system clock, with hundredths of a second.
#include "hosts/sdl/local_clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/basic_date.h"

namespace sdl {
namespace {

constexpr int kTmBaseYear = 1900;
constexpr int kLastSecond = 59;  // a leap second reads as the second before it
constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;
constexpr int kCentisecondsPerSecond = 100;

}  // namespace

platform::ClockReading local_clock_now() {
  using std::chrono::system_clock;
  const system_clock::time_point now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto fraction = now - system_clock::from_time_t(seconds);
  const auto hundredths = std::clamp<long long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(fraction).count() / 10, 0,
      kCentisecondsPerSecond - 1);
  std::tm local{};
  localtime_r(&seconds, &local);
  const int second = std::min(local.tm_sec, kLastSecond);
  return platform::ClockReading{
      platform::serial_from_date(local.tm_year + kTmBaseYear, local.tm_mon + 1, local.tm_mday),
      static_cast<std::int32_t>(
          ((local.tm_hour * kMinutesPerHour + local.tm_min) * kSecondsPerMinute + second) *
              kCentisecondsPerSecond +
          hundredths)};
}

}  // namespace sdl
