// Wirings built in tests: pins given by segment name over the defaults.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/segments/wiring.h"

// Pins by segment name over the defaults.
inline Wiring Wired(TSegModel kind, TSegConfig polarity,
                    std::initializer_list<std::pair<std::string_view, int>> pins) {
  Wiring wiring;
  wiring.kind = kind;
  wiring.polarity = polarity;
  for (const auto& [name, pin] : pins) {
    const auto slot = std::find(kPinSegmentNames.begin(), kPinSegmentNames.end(), name);
    wiring.pin_texts[slot - kPinSegmentNames.begin()] = std::to_string(pin);
  }
  return wiring;
}

// Segment a at bit 0: a to g at bits 0 to 6, the point at bit 7.
inline Wiring SegmentAAtBitZero(TSegModel kind, TSegConfig polarity) {
  return Wired(
      kind, polarity,
      {{"A1", 0}, {"B", 1}, {"C", 2}, {"D1", 3}, {"E", 4}, {"F", 5}, {"G1", 6}, {"DP1", 7}});
}
