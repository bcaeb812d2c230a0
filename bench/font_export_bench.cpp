// What an export of the whole ASCII set costs on 18 segments, in each format, from the command
// line's arguments to the finished text: wiring, pin check, 95 encodings and the formatting.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "font/font_program.h"

namespace {

const char* const kFormats[] = {"c", "arduino", "python", "json", "hex", "bin"};

// Argument: the format's index in kFormats.
void BM_ExportAscii18(benchmark::State& state) {
  const std::vector<std::string> arguments = {
      "export", "--kind", "18", "--set", "ascii", "--format", kFormats[state.range(0)]};
  // No settings file: the defaults, which are valid for 18 segments.
  for (auto _ : state) {
    std::istringstream in;
    std::ostringstream out, err;
    FontIo io{in, out, err, {"/nonexistent", "/nonexistent", {}}, false};
    if (RunFontProgram(arguments, io) != 0) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str().size());
  }
  state.SetLabel(kFormats[state.range(0)]);
}
BENCHMARK(BM_ExportAscii18)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
