// What the real working window costs per refresh tick and per pointer motion, with the program
// created in-process on a live display (run it under xvfb-run). The core pieces are timed
// without a display by tavik_tick_bench; this adds the controls, the copy onto the window and
// the toolkit's own work around them.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <filesystem>
#include <utility>

#include "app/main.h"
#include "app/view.h"
#include "core/segments/hit_test.h"
#include "platform/application.h"
#include "platform/std_controls.h"
#include "platform/timer.h"

namespace {

TFormView* view = nullptr;

void DrainEvents() {
  while (gtk_events_pending()) gtk_main_iteration();
}

// Where a picture pixel shows on the window, which is scaled to the display's resolution.
int32_t OnWindow(int32_t picture) { return view->Scale96ToForm(picture); }

// Arguments of the tick benchmarks: display kind, names shown, hidden text on. The default
// start-up state is 8 segments without names; 18 segments with names and the hidden text is
// the dearest picture there is.
void SetUpPicture(const benchmark::State& state) {
  const std::pair<int, TRadioButton*> kinds[] = {
      {7, view->RadioButton_Seg7},   {8, view->RadioButton_Seg8},   {15, view->RadioButton_Seg15},
      {16, view->RadioButton_Seg16}, {17, view->RadioButton_Seg17}, {18, view->RadioButton_Seg18}};
  for (const auto& [segments, button] : kinds)
    if (segments == state.range(0)) button->SetChecked(true);
  view->CheckBox_Labels->SetChecked(state.range(1) != 0);
  HiddenTextOn = state.range(2) != 0;
  // A few ticks first, so that fonts, glyph caches and the window's picture exist.
  for (int i = 0; i < 5; ++i) {
    view->Timer_PinMappingTimer(view);
    DrainEvents();
  }
  gdk_flush();
}

// One measured tick, out of line so that an instruction count (callgrind) can report exactly
// what one iteration costs: optionally a press on segment A1 first, then the timer handler,
// and, when `redraw`, the redraw it queued and a round trip to the X server.
[[gnu::noinline]] void MeasuredTick(bool press, bool redraw) {
  if (press) view->Image1MouseDown(view->Image1, mbLeft, 0, OnWindow(100), OnWindow(40));
  view->Timer_PinMappingTimer(view);
  if (!redraw) return;
  DrainEvents();
  gdk_flush();
}

// The start-up picture and the dearest one, each unchanged and changed by a press every tick.
void TickCases(benchmark::internal::Benchmark* cases) {
  cases->Args({8, 0, 0, 0})
      ->Args({8, 0, 0, 1})
      ->Args({18, 1, 1, 0})
      ->Args({18, 1, 1, 1})
      ->Unit(benchmark::kMicrosecond);
}

bool PressEachTick(benchmark::State& state) {
  const bool press_each_tick = state.range(3) != 0;
  if (press_each_tick && FindSegmentAt(Seg, 100, 40) < 0)
    state.SkipWithError("(100,40) is on no segment of this kind; the press would change nothing");
  return press_each_tick;
}

// The timer handler alone: pin check, pin read, paint, copy into the picture control, code word.
// Fourth argument 1: a press on segment A1 before each tick, so the picture and the code word
// change every time; 0: nothing changes, as while the window sits idle.
void BM_TickHandler(benchmark::State& state) {
  SetUpPicture(state);
  const bool press_each_tick = PressEachTick(state);
  if (state.error_occurred()) return;
  for (auto _ : state) MeasuredTick(press_each_tick, false);
  DrainEvents();
}
BENCHMARK(BM_TickHandler)->Apply(TickCases);

// One tick as the event loop lives it: the handler, then the redraw it queued (the picture
// onto the window, the code label) and a round trip so the X server has taken the requests.
// Arguments as for BM_TickHandler.
void BM_TickWithRedraw(benchmark::State& state) {
  SetUpPicture(state);
  const bool press_each_tick = PressEachTick(state);
  if (state.error_occurred()) return;
  for (auto _ : state) MeasuredTick(press_each_tick, true);
}
BENCHMARK(BM_TickWithRedraw)->Apply(TickCases);

// One pointer motion over the picture as the window handles it: the hit test, then the
// pointer shape, which only reaches the toolkit when it changes. Arguments: position in picture
// pixels; a position off every segment walks all of them.
void BM_PointerMotion(benchmark::State& state) {
  view->RadioButton_Seg18->SetChecked(true);
  const int32_t x = static_cast<int32_t>(state.range(0));
  const int32_t y = static_cast<int32_t>(state.range(1));
  state.SetLabel(FindSegmentAt(Seg, x, y) >= 0 ? "on a segment" : "on the ground");
  for (auto _ : state) view->Image1MouseMove(view->Image1, 0, OnWindow(x), OnWindow(y));
}
BENCHMARK(BM_PointerMotion)->Args({5, 270})->Args({100, 40});

// Moving on and off a segment by turns: every event changes the pointer shape.
void BM_PointerMotionShapeChange(benchmark::State& state) {
  view->RadioButton_Seg18->SetChecked(true);
  if (FindSegmentAt(Seg, 100, 40) < 0 || FindSegmentAt(Seg, 5, 270) >= 0) {
    state.SkipWithError("the two positions no longer lie on and off a segment");
    return;
  }
  bool on_segment = false;
  for (auto _ : state) {
    on_segment = !on_segment;
    view->Image1MouseMove(view->Image1, 0, OnWindow(on_segment ? 100 : 5),
                          OnWindow(on_segment ? 40 : 270));
  }
  gdk_flush();
}
BENCHMARK(BM_PointerMotionShapeChange);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // Settings go to a private folder, so the run neither reads nor writes the user's.
  gchar* config_home = g_dir_make_tmp("tavik-bench-XXXXXX", nullptr);
  g_setenv("XDG_CONFIG_HOME", config_home, TRUE);

  int status = 0;
  {
    TApplication application;
    application.SetScaled(true);  // as the entry does
    if (!application.Initialize(&argc, &argv)) return 1;
    TForm* main_form = application.CreateForm<TFormMain>();
    view = dynamic_cast<TFormView*>(main_form->FindComponent("FormView"));
    if (view == nullptr) {
      std::fprintf(stderr, "window_tick_bench: the working window was not created\n");
      status = 1;
    } else {
      // The benchmarks call the handler themselves; the window's own timer would add ticks.
      view->Timer_PinMapping->SetEnabled(false);
      DrainEvents();
      benchmark::RunSpecifiedBenchmarks();
    }
  }
  DrainEvents();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(config_home, ignored);
  g_free(config_home);
  return status;
}
