// Open and save dialogs for settings files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class TForm;

// Filter choices as "name|patterns|name|patterns..."; patterns separated by ";".
inline constexpr std::string_view kIniFileFilter = ".ini|*.ini|*|*";

// The chosen existing file, or nullopt when the user cancels.
std::optional<std::string> ChooseFileToOpen(TForm* owner, std::string_view filter);
// The chosen file in an existing folder, or nullopt when the user cancels. Choosing an existing
// file asks no question.
std::optional<std::string> ChooseFileToSave(TForm* owner, std::string_view filter,
                                            std::string_view proposed_name);
