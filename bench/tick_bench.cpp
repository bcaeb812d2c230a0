// What one refresh tick and one pointer event cost: painting, code word, pins, hit test.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/layout/design_scale.h"
#include "core/picture/segment_painter.h"
#include "core/segments/code_word.h"
#include "core/segments/hit_test.h"
#include "core/segments/pin_mapping.h"
#include "core/segments/wiring.h"

namespace {

TSeg BuiltInTable(TSegModel kind) {
  TSeg seg;
  FillSegmentTable(seg, BuiltInSegmentName);
  seg.CurrentSegType = kind;
  for (int i = 0; i < kSegmentCount; i += 3) seg.SegmentTable[i].Lit = true;
  return seg;
}

std::vector<PinEntry> AllEnabledEntries() {
  std::vector<PinEntry> entries;
  for (size_t i = 0; i < kPinSegmentNames.size(); ++i)
    entries.push_back({std::string(kPinSegmentNames[i]), true, std::string(kDefaultPinTexts[i])});
  return entries;
}

// Arguments: display kind, names shown, hidden text on, screen resolution.
void BM_PaintPass(benchmark::State& state) {
  TSeg seg = BuiltInTable(static_cast<TSegModel>(state.range(0)));
  seg.ShowLabels = state.range(1) != 0;
  const bool hidden_text_on = state.range(2) != 0;
  // The picture at the screen's resolution: 96 dpi is the design's size, 192 twice that.
  const int pixels_per_inch = static_cast<int>(state.range(3));
  SegmentPainter painter(MulDiv(SegmentPainter::kDefaultWidth, pixels_per_inch, 96),
                         MulDiv(SegmentPainter::kDefaultHeight, pixels_per_inch, 96),
                         pixels_per_inch);
  // The painter skips a repaint that would give the same picture, so each pass lights or
  // darkens one segment, as a click does.
  TSegStroke* clicked = nullptr;
  ForEachSegmentOf(seg.SegmentTable, seg.CurrentSegType, [&](TSegStroke& stroke) {
    if (clicked == nullptr) clicked = &stroke;
  });
  for (auto _ : state) {
    clicked->Lit = !clicked->Lit;
    painter.DrawSegments(seg, hidden_text_on);
    benchmark::DoNotOptimize(painter.Surface());
  }
}
BENCHMARK(BM_PaintPass)
    ->Args({tmSeg7, 0, 0, 96})
    ->Args({tmSeg18, 0, 0, 96})
    ->Args({tmSeg18, 1, 0, 96})
    ->Args({tmSeg18, 1, 1, 96})
    ->Args({tmSeg7, 0, 0, 192})
    ->Args({tmSeg18, 0, 0, 192})
    ->Args({tmSeg18, 1, 1, 192})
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
