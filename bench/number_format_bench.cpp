// The panel's and the trace's number formats, by the program's digit arithmetic and by the
// C library's exact expansion they replaced (the tests' reference), over values the panel
// shows.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/basic_format.h"
#include "platform/basic_format_reference.h"
#include "platform/printf_format.h"

namespace {

// Altitude, velocity, degrees, minutes, period: none of them whole.
constexpr std::array<float, 6> kShownValues = {296.32f, 26098.4f, 28.4567f,
                                               37.25f,  90.3675f, 159.9f};

constexpr reference::NumberField kDegreesField{3, 1, true, false, 5};  // "###.#"

void BM_FreeFormat(benchmark::State& bench) {
  std::size_t at = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(platform::free_format(kShownValues[at]));
    at = (at + 1) % kShownValues.size();
  }
}

void BM_FreeFormatCLibrary(benchmark::State& bench) {
  std::size_t at = 0;
  for (auto _ : bench) {
    const float value = kShownValues[at];
    benchmark::DoNotOptimize(
        reference::free_format(value < 0, reference::exact_decimal(std::fabs(value))));
    at = (at + 1) % kShownValues.size();
  }
}

void BM_DegreesField(benchmark::State& bench) {
  std::size_t at = 0;
  for (auto _ : bench) {
    const platform::UsingItem items[] = {kShownValues[at]};
    benchmark::DoNotOptimize(platform::format_using("###.#", items));
    at = (at + 1) % kShownValues.size();
  }
}

void BM_DegreesFieldCLibrary(benchmark::State& bench) {
  std::size_t at = 0;
  for (auto _ : bench) {
    const float value = kShownValues[at];
    benchmark::DoNotOptimize(reference::using_number(kDegreesField, value < 0,
                                                     reference::exact_decimal(std::fabs(value))));
    at = (at + 1) % kShownValues.size();
  }
}

// The trace's "%.9g" of the same singles, widened, by the program and by the C library.
constexpr int kTraceDigits = 9;

void BM_TraceNumber(benchmark::State& bench) {
  std::size_t at = 0;
  std::string out;
  for (auto _ : bench) {
    out.clear();
    platform::append_general_format(out, static_cast<double>(kShownValues[at]), kTraceDigits);
    benchmark::DoNotOptimize(out.data());
    at = (at + 1) % kShownValues.size();
  }
}

void BM_TraceNumberCLibrary(benchmark::State& bench) {
  std::size_t at = 0;
  char text[40];
  for (auto _ : bench) {
    std::snprintf(text, sizeof text, "%.*g", kTraceDigits, static_cast<double>(kShownValues[at]));
    benchmark::DoNotOptimize(text);
    at = (at + 1) % kShownValues.size();
  }
}

BENCHMARK(BM_FreeFormat);
BENCHMARK(BM_FreeFormatCLibrary);
BENCHMARK(BM_DegreesField);
BENCHMARK(BM_DegreesFieldCLibrary);
BENCHMARK(BM_TraceNumber);
BENCHMARK(BM_TraceNumberCLibrary);

}  // namespace
