// Reading key scripts: brace tokens all on one line and one per line should cost the same,
// in proportion to the script's length.
#include <benchmark/benchmark.h>

#include <string>

#include "hosts/script/key_script.h"

namespace {

std::string esc_tokens(int count, bool one_per_line) {
  std::string script;
  for (int i = 0; i < count; ++i) script += one_per_line ? "{esc}\n" : "{esc}";
  return script;
}

void parse_tokens(benchmark::State& bench, bool one_per_line) {
  const int count = static_cast<int>(bench.range(0));
  const std::string script = esc_tokens(count, one_per_line);
  for (auto _ : bench) {
    const auto events = script::parse_key_script(script);
    benchmark::DoNotOptimize(events.data());
  }
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations()) *
                          static_cast<std::int64_t>(script.size()));
  bench.SetComplexityN(count);
}

void BM_KeyScriptTokensOnOneLine(benchmark::State& bench) {
  parse_tokens(bench, false);
}
void BM_KeyScriptTokensOnePerLine(benchmark::State& bench) {
  parse_tokens(bench, true);
}

BENCHMARK(BM_KeyScriptTokensOnOneLine)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();
BENCHMARK(BM_KeyScriptTokensOnePerLine)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

}  // namespace
