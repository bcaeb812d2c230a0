// The rules of the settings store that need no window.
#include "core/settings/property_store_rules.h"

#include <charconv>
#include <cstdint>

#include "core/base/ascii_text.h"

namespace {

// Turns the text list of settings into resolved entries and supplies the key and value forms used
// to store them. ResolveSettingsList cuts the list into pieces, trims both halves of each and
// matches the component against the window name first, then through the caller's lookup.
// SettingsKey can join the two names of an entry, while StoredState and StateFromStoredValue
// translate check states to and from text. Nothing is kept between calls.
std::string_view TrimView(std::string_view text) { return TrimmedOfBlanksAndControls(text); }

}  // namespace

std::vector<SettingsEntry> ResolveSettingsList(std::string_view session_properties,
                                               std::string_view window_name,
                                               const ComponentLookup& find_component) {
  std::vector<SettingsEntry> entries;
  while (!session_properties.empty()) {
    const std::size_t separator = session_properties.find(';');
    const std::string_view piece = session_properties.substr(0, separator);
    // The last piece has no separator, and npos + 1 wraps to 0, which would remove nothing and
    // loop for ever.
    session_properties.remove_prefix(separator == std::string_view::npos ? session_properties.size()
                                                                         : separator + 1);
    if (piece.empty()) continue;

    std::string_view component;
    std::string_view property;
    // Only the first dot splits, so "A.B.C" gives component "A" and property "B.C".
    if (const std::size_t dot = piece.find('.'); dot == std::string_view::npos) {
      component = window_name;
      property = piece;
    } else {
      component = piece.substr(0, dot);
      property = piece.substr(dot + 1);
    }
    component = TrimView(component);
    property = TrimView(property);
    // Tested after trimming, so a half made only of blanks, as in " .Text", is dropped too.
    if (component.empty() || property.empty()) continue;

    SettingsEntry entry;
    entry.property = std::string(property);
    // The window name wins over a component spelled the same, which is then not looked up.
    if (EqualIgnoringAsciiCase(component, window_name)) {
      entry.component = std::string(window_name);
      entry.is_window = true;
    } else {
      std::optional<std::string> own_name;
      // Calling an empty std::function would throw; without a lookup only window entries survive.
      if (find_component) own_name = find_component(component);
      if (!own_name) continue;
      entry.component = std::move(*own_name);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string SettingsKey(std::string_view component, std::string_view property) {
  std::string key(component);
  key += '_';
  key += property;
  return key;
}

std::string TrimBlanksAndControls(std::string_view text) { return std::string(TrimView(text)); }

std::string StoredState(bool checked) { return checked ? "1" : "0"; }

// For example, " +1 " is trimmed, loses its plus and gives true. "+-1" keeps its plus, which
// from_chars rejects, so it counts as 0 and gives false rather than nullopt.
std::optional<bool> StateFromStoredValue(std::string_view value) {
  value = TrimView(value);
  // from_chars takes no "+"; a written "+1" is still the decimal integer 1.
  if (value.size() > 1 && value[0] == '+' && value[1] != '-') value.remove_prefix(1);
  int32_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // Not a number at all, trailing rubbish, or too large for a 32-bit integer: counts as 0.
  if (value.empty() || error != std::errc() || end != value.data() + value.size()) number = 0;
  if (number == 0) return false;
  if (number == 1) return true;
  return std::nullopt;
}
