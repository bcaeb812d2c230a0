// Validates and reads the pin edits; both run on every refresh tick.
#include "core/segments/pin_mapping.h"
#include "core/base/message_text.h"

#include <glib.h>

#include <charconv>

std::string PinEditText(std::string_view text) {
  const char* end = text.data();
  const char* const text_end = text.data() + text.size();
  for (int kept = 0; kept < kPinEditMaxLength && end < text_end; ++kept)
    end = g_utf8_next_char(end);
  // Never past the end, even for bytes that are not UTF-8.
  if (end > text_end) end = text_end;
  return std::string(text.data(), end);
}

std::optional<int32_t> ParsePinText(std::string_view text) {
  // from_chars takes a leading '-' but not '+'; a '+' is skipped unless a sign follows it.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  int32_t value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::vector<bool> CheckPins(std::span<const PinEntry> entries, TSegModel kind) {
  std::vector<bool> in_error(entries.size(), false);
  // Each text read once: the check runs on every refresh tick.
  std::vector<std::optional<int32_t>> values(entries.size());
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].enabled) values[i] = ParsePinText(entries[i].text);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].enabled) continue;
    const std::optional<int32_t>& value = values[i];
    // Text that is no number can only come from a hand-edited settings file; it cannot drive
    // a pin, so the user is shown it like an empty edit.
    if (!value || *value > static_cast<int32_t>(kind)) {
      in_error[i] = true;
      continue;
    }
    // Compare against every other enabled number, so that all holders of a shared value are
    // flagged whatever their order; at most 18 entries make the quadratic walk the cheap one.
    for (size_t j = 0; j < entries.size(); ++j) {
      if (j == i || !entries[j].enabled) continue;
      if (values[j] && *values[j] == *value) {
        in_error[i] = true;
        break;
      }
    }
  }
  return in_error;
}

std::vector<std::string> PinErrorReasons(std::span<const PinEntry> entries, TSegModel kind) {
  const std::vector<bool> in_error = CheckPins(entries, kind);
  std::vector<std::string> reasons(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!in_error[i]) continue;
    const PinEntry& entry = entries[i];
    const std::optional<int32_t> pin = ParsePinText(entry.text);
    std::string& reason = reasons[i];
    if (entry.text.empty()) {
      reason = "no pin";
    } else if (!pin) {
      reason = Quoted(entry.text) + " is not a pin number";
    } else if (*pin > static_cast<int32_t>(kind)) {
      reason = "pin " + std::to_string(*pin) + " is beyond bit " +
               std::to_string(static_cast<int>(kind));
    } else {
      reason = "pin " + std::to_string(*pin) + " is also";
      for (std::size_t j = 0; j < entries.size(); ++j) {
        if (j != i && entries[j].enabled && ParsePinText(entries[j].text) == pin)
          reason += " " + entries[j].name + "'s";
      }
    }
  }
  return reasons;
}

void ReadPins(std::span<const PinEntry> entries, TSeg& seg) {
  for (const PinEntry& entry : entries) {
    if (!entry.enabled) continue;
    std::optional<int32_t> pin;
    if (entry.text.empty()) {
      pin = -1;
    } else {
      pin = ParsePinText(entry.text);
      if (!pin) continue;
    }
    ForEachSegmentOf(seg.SegmentTable, seg.CurrentSegType, [&](TSegStroke& stroke) {
      if (stroke.Txt.Text == entry.name) stroke.Pin = *pin;
    });
  }
}
