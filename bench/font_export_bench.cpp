// What the companion's bulk commands cost, from the command line's arguments to the finished
// text: an export of the whole ASCII set on 18 segments in each format (wiring, pin check, 95
// encodings and the formatting), and a decode of 100,000 words (names, drawing and characters
// of each), which should take well under a second of CPU.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "font/font_program.h"

namespace {

const char* const kFormats[] = {"c", "arduino", "python", "json", "hex", "bin"};

// Runs the command line once per pass, with no settings file: the defaults, which are valid
// for 18 segments.
void RunEachPass(benchmark::State& state, const std::vector<std::string>& arguments) {
  for (auto _ : state) {
    std::istringstream in;
    std::ostringstream out, err;
    FontIo io{in, out, err, {"/nonexistent", "/nonexistent", {}, {}}, false};
    if (RunFontProgram(arguments, io) != 0) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str().size());
  }
}

// Argument: the format's index in kFormats.
void BM_ExportAscii18(benchmark::State& state) {
  RunEachPass(state,
              {"export", "--kind", "18", "--set", "ascii", "--format", kFormats[state.range(0)]});
  state.SetLabel(kFormats[state.range(0)]);
}
BENCHMARK(BM_ExportAscii18)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// 100,000 words of 18 segments spread over all 18 bits, each decoded in full.
void BM_Decode100000Words18(benchmark::State& state) {
  std::vector<std::string> arguments = {"decode", "--kind", "18"};
  for (uint32_t i = 0; i < 100000; ++i)
    arguments.push_back(std::to_string((i * 2654435761u) & 0x3FFFFu));
  RunEachPass(state, arguments);
}
BENCHMARK(BM_Decode100000Words18)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
