// The segments that have a pin edit, once: their order, the catalogue name of each one's
// caption and its default pin. The window's pin rows, the settings keys, the wiring of the
// companion program and the tests all take them from here.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// PIN(segment, caption, default pin), in the order the window lays the edits out and resets
// them: the edit is Edit_<segment>, its caption the catalogue entry str<caption>, its default
// pin the catalogue entry str<default pin>, whose English text is that number.
#define TAVIK_PIN_SEGMENTS(PIN) \
  PIN(A1, a1, 7)                \
  PIN(A2, a2, 16)               \
  PIN(B, b, 6)                  \
  PIN(C, c, 5)                  \
  PIN(D1, d1, 4)                \
  PIN(D2, d2, 15)               \
  PIN(E, e, 3)                  \
  PIN(F, f, 2)                  \
  PIN(G1, g1, 1)                \
  PIN(G2, g2, 10)               \
  PIN(H, h, 14)                 \
  PIN(J, j, 13)                 \
  PIN(K, k, 12)                 \
  PIN(L, l, 11)                 \
  PIN(M, m, 9)                  \
  PIN(N, n, 8)                  \
  PIN(DP1, dp1, 0)              \
  PIN(DP2, dp2, 17)

#define TAVIK_PIN_NAME(segment, caption, default_pin) #segment,
#define TAVIK_PIN_DEFAULT(segment, caption, default_pin) #default_pin,
#define TAVIK_PIN_COUNT(segment, caption, default_pin) +1

inline constexpr std::size_t kPinSegmentCount = 0 TAVIK_PIN_SEGMENTS(TAVIK_PIN_COUNT);
// The segment names, in the order of the list.
inline constexpr std::array<std::string_view, kPinSegmentCount> kPinSegmentNames = {
    TAVIK_PIN_SEGMENTS(TAVIK_PIN_NAME)};
// The pin texts a reset puts into the edits, in the same order.
inline constexpr std::array<std::string_view, kPinSegmentCount> kDefaultPinTexts = {
    TAVIK_PIN_SEGMENTS(TAVIK_PIN_DEFAULT)};

#undef TAVIK_PIN_NAME
#undef TAVIK_PIN_DEFAULT
#undef TAVIK_PIN_COUNT
