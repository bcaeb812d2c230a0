// The pin check and pin reading over a plain list of pin entries, one per pin edit.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/segments/segment_table.h"

// One pin edit as the check and the reader see it.
struct PinEntry {
  std::string name;  // the segment name, i.e. the edit's name without "Edit_", e.g. "A1"
  bool enabled = false;
  std::string text;  // the edit's text
};

// A pin edit holds at most this many characters: a typed pin is 0 to 99.
inline constexpr int kPinEditMaxLength = 2;

// What a pin edit shows when given `text`, as a restored setting gives it: its first
// kPinEditMaxLength characters (UTF-8 characters, not bytes), the rest cut off as the edit
// cuts it. `text` must be UTF-8.
std::string PinEditText(std::string_view text);

// The pin a text stands for: an optional '+' or '-' followed by decimal digits (leading zeros
// allowed, so "03" is 3) whose value fits a signed 32-bit integer. Anything else, including
// surrounding spaces and an empty text, is no pin number.
std::optional<int32_t> ParsePinText(std::string_view text);

// One error flag per entry, in the order given. Only enabled entries can be in error: one
// that is empty, that is no integer, whose value is greater than `kind` (a signed compare, so
// negative values pass) or whose value another enabled entry also holds. The order of the
// entries does not change the result.
std::vector<bool> CheckPins(std::span<const PinEntry> entries, TSegModel kind);

// Why each entry is in error, one text per entry in the order given, empty for an entry the
// check passes: "no pin", "\"x\" is not a pin number", "pin 9 is beyond bit 7", "pin 3 is also
// B's".
std::vector<std::string> PinErrorReasons(std::span<const PinEntry> entries, TSegModel kind);

// Copies the enabled entries into the pins of the records of the current kind with the same
// name (exact, case-sensitive): empty gives -1, an integer gives its value even when the check
// flags it, anything else leaves the pin as it was. Records of other kinds keep their pins.
void ReadPins(std::span<const PinEntry> entries, TSeg& seg);
