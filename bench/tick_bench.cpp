// What one refresh tick and one pointer event cost: painting, code word, pins, hit test.
#include <benchmark/benchmark.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/code_word.h"
#include "core/hit_test.h"
#include "core/pin_mapping.h"
#include "core/segment_painter.h"

namespace {

const char* const kPinSegmentNames[] = {"A1", "A2", "B", "C", "D1", "D2", "E",   "F",  "G1",
                                        "G2", "H",  "J", "K", "L",  "M",  "N", "DP1", "DP2"};
const char* const kDefaultTexts[] = {"7",  "16", "6",  "5",  "4",  "15", "3", "2",  "1",
                                     "10", "14", "13", "12", "11", "9",  "8", "0", "17"};

TSeg BuiltInTable(TSegModel kind) {
  TSeg seg;
  FillSegmentTable(seg, [](std::string_view identifier) {
    std::string name(identifier.substr(3));
    for (char& c : name) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return name;
  });
  seg.CurrentSegType = kind;
  for (int i = 0; i < kSegmentCount; i += 3) seg.SegmentTable[i].Lit = true;
  return seg;
}

std::vector<PinEntry> AllEnabledEntries() {
  std::vector<PinEntry> entries;
  for (size_t i = 0; i < std::size(kPinSegmentNames); ++i)
    entries.push_back({std::string(kPinSegmentNames[i]), true, kDefaultTexts[i]});
  return entries;
}

// Arguments: display kind, names shown, hidden text on.
void BM_PaintPass(benchmark::State& state) {
  TSeg seg = BuiltInTable(static_cast<TSegModel>(state.range(0)));
  seg.ShowLabels = state.range(1) != 0;
  const bool hidden_text_on = state.range(2) != 0;
  SegmentPainter painter;
  for (auto _ : state) {
    painter.DrawSegments(seg, hidden_text_on);
    benchmark::DoNotOptimize(painter.Surface());
  }
}
BENCHMARK(BM_PaintPass)
    ->Args({tmSeg7, 0, 0})
    ->Args({tmSeg18, 0, 0})
    ->Args({tmSeg18, 1, 0})
    ->Args({tmSeg18, 1, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_CodeWord(benchmark::State& state) {
  const TSeg seg = BuiltInTable(tmSeg18);
  for (auto _ : state) benchmark::DoNotOptimize(CodeWordText(seg));
}
BENCHMARK(BM_CodeWord);

void BM_PinCheckAndRead(benchmark::State& state) {
  TSeg seg = BuiltInTable(tmSeg18);
  const std::vector<PinEntry> entries = AllEnabledEntries();
  for (auto _ : state) {
    benchmark::DoNotOptimize(CheckPins(entries, seg.CurrentSegType));
    ReadPins(entries, seg);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PinCheckAndRead);

// A miss walks every segment of the kind, the dearest case of a motion event.
void BM_HitTest(benchmark::State& state) {
  const TSeg seg = BuiltInTable(tmSeg18);
  const int32_t x = static_cast<int32_t>(state.range(0));
  const int32_t y = static_cast<int32_t>(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(FindSegmentAt(seg, x, y));
}
BENCHMARK(BM_HitTest)->Args({5, 270})->Args({175, 239});

}  // namespace

BENCHMARK_MAIN();
