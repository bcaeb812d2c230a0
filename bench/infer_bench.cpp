// What finding a table's wiring costs: a 128-entry table of 16-bit words (ASCII from code 0 on
// 16 segments under a scrambled wiring) read from its C source and inferred, every layout,
// kind of the width and polarity tried, each with an exact assignment and the search for a
// second one as good. The target is well under a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>

#include "core/segments/code_word.h"
#include "core/tables/pasted_array.h"
#include "core/tables/wiring_inference.h"

namespace {

// The C source of the table, as a library would ship it.
std::string ScrambledAsciiTable(TSegModel kind) {
  Wiring wiring;
  wiring.kind = kind;
  std::vector<int> bits(CodeWordBits(kind));
  std::iota(bits.begin(), bits.end(), 0);
  std::shuffle(bits.begin(), bits.end(), std::mt19937(16));
  const std::vector<std::string> names = SegmentNamesOf(kind);
  for (std::size_t s = 0; s < names.size(); ++s) {
    const auto slot = std::find(kPinSegmentNames.begin(), kPinSegmentNames.end(), names[s]);
    wiring.pin_texts[slot - kPinSegmentNames.begin()] = std::to_string(bits[s]);
  }
  const WiredDisplay display(wiring);
  std::string source = "static const uint16_t font[128] = {\n";
  for (char32_t c = 0; c < 128; ++c)
    source += "  " + display.WordText(display.EncodeCharacter(c).value_or(0)) + ",\n";
  return source + "};\n";
}

std::vector<uint32_t> WordsOf(const std::string& source) {
  std::vector<uint32_t> words;
  for (const PastedEntry& entry : ReadPastedArrays(source).arrays.front().entries)
    words.push_back(static_cast<uint32_t>(entry.value));
  return words;
}

void BM_Infer128Of16Bits(benchmark::State& state) {
  const std::string source = ScrambledAsciiTable(tmSeg16);
  for (auto _ : state) {
    const std::vector<uint32_t> words = WordsOf(source);
    const Inference inference = InferWiring(words, UsualLayouts(words.size()), {tmSeg15, tmSeg16});
    if (!inference.found || inference.rival) state.SkipWithError("no single wiring found");
    benchmark::DoNotOptimize(inference.found->agreement);
  }
}
BENCHMARK(BM_Infer128Of16Bits)->Unit(benchmark::kMillisecond);

// The widest words: 24 bits, 18 segments, the largest assignments.
void BM_Infer128Of24Bits(benchmark::State& state) {
  const std::string source = ScrambledAsciiTable(tmSeg18);
  for (auto _ : state) {
    const std::vector<uint32_t> words = WordsOf(source);
    const Inference inference = InferWiring(words, UsualLayouts(words.size()), {tmSeg17, tmSeg18});
    benchmark::DoNotOptimize(inference.found.has_value());
  }
}
BENCHMARK(BM_Infer128Of24Bits)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
