// The built-in segment table as the window fills it with the catalogue's English names, for
// tests and benchmarks that need a real table without the catalogue.
#pragma once

#include <string>
#include <string_view>

#include "core/segments/display_kinds.h"  // kAllSegModels
#include "core/segments/segment_table.h"
#include "core/segments/wiring.h"  // kPinSegmentNames and kDefaultPinTexts

inline TSeg BuiltInTable(TSegModel kind) {
  TSeg seg;
  FillSegmentTable(seg, BuiltInSegmentName);
  seg.CurrentSegType = kind;
  return seg;
}
