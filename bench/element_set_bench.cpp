// Finding one object in a catalogue of 30,000 element sets, given in 64 KiB pieces as a host
// reads a file: by a name near its end, and by number.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "sky/element_set.h"

namespace {

constexpr int kCatalogueSets = 30000;
constexpr std::size_t kPiece = 64 * 1024;

// Digits count at their value, a minus sign counts 1 and any other character 0; the last digit of
// the sum is the result. "-11606-4" gives 1+1+1+6+0+6+1+4 = 20, so 0.
int checksum(const std::string& line) {
  int sum = 0;
  for (char c : line) sum += c >= '0' && c <= '9' ? c - '0' : c == '-';
  return sum % 10;
}

std::string catalogue() {
  std::string text;
  char line[80];
  for (int i = 0; i < kCatalogueSets; ++i) {
    // Numbers run from 10000 to 39999, so they are always five digits wide and every later column
    // of both lines stays in place.
    const int number = 10000 + i;
    text += "OBJECT " + std::to_string(number) + "              \n";
    std::snprintf(line, sizeof line,
                  "1 %05dU 98067A   24%03d.51782528 -.00002182  00000-0 -11606-4 0  292", number,
                  1 + i % 365);
    // The format yields 68 characters, over which the sum is taken; the check digit then becomes
    // the 69th.
    text += std::string(line) + std::to_string(checksum(line)) + "\n";
    std::snprintf(line, sizeof line,
                  "2 %05d  51.6416 %03d.4627 0006703 130.5360 325.0288 15.7212539156353", number,
                  i % 360);
    text += std::string(line) + std::to_string(checksum(line)) + "\n";
  }
  return text;
}

void pick_from_catalogue(benchmark::State& bench, const char* choice) {
  const std::string text = catalogue();
  for (auto _ : bench) {
    // A picker takes one pass over the text, so each iteration makes its own; the catalogue is
    // built once, outside the timing.
    sky::ElementSetPicker picker(choice);
    for (std::size_t at = 0; at < text.size(); at += kPiece) {
      // Pieces end wherever 64 KiB falls, often inside a line, and substr shortens the last one.
      picker.feed(std::string_view(text).substr(at, kPiece));
    }
    const sky::PickedElementSet picked = picker.finish();
    if (!picked.set) bench.SkipWithError(picked.error.c_str());
    benchmark::DoNotOptimize(picked.set);
  }
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

void BM_ElementSetByNameIn30000(benchmark::State& bench) {
  // Small letters against the catalogue's capitals; the object is the last but one.
  pick_from_catalogue(bench, "object 39998");
}
void BM_ElementSetByNumberIn30000(benchmark::State& bench) {
  pick_from_catalogue(bench, "39998");
}

BENCHMARK(BM_ElementSetByNameIn30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementSetByNumberIn30000)->Unit(benchmark::kMillisecond);

}  // namespace
