// The rules of the settings store that need no window: which entries of the settings list
// take part, how their keys are formed, and the stored forms of states and texts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One resolved entry of the settings list.
struct SettingsEntry {
  std::string component;   // the component's own spelling, or the window's name
  std::string property;    // as written in the list, trimmed
  bool is_window = false;  // the entry names a property of the window itself
};

// Finds a component of the window by name ignoring case; returns the component's own spelling.
using ComponentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Splits the ";"-separated list of "component.property" entries. A piece without "." is a
// property of the window. Pieces with an empty part and components the window does not have
// are dropped silently; the survivors keep the list order.
std::vector<SettingsEntry> ResolveSettingsList(std::string_view session_properties,
                                               std::string_view window_name,
                                               const ComponentLookup& find_component);

// The INI key of a setting: "Edit_A1" and "Text" give "Edit_A1_Text".
std::string SettingsKey(std::string_view component, std::string_view property);

// Removes every character whose code is below 33 (blanks and control characters) at both ends.
std::string TrimBlanksAndControls(std::string_view text);

// A check box or radio button state as stored: "1" or "0".
std::string StoredState(bool checked);

// What a stored state does to a control. The value (trimmed) is read as a decimal integer,
// anything that is not one counting as 0. Only 0 and 1 have a meaning: 0 clears, 1 sets.
// Any other number (2, -1, ...) leaves the control as it is, since no value this program
// writes looks like that and guessing would flip a setting the user never chose.
std::optional<bool> StateFromStoredValue(std::string_view value);
