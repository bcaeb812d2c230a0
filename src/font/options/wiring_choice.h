// The wiring a command works with, from the wiring options.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/segments/wiring.h"
#include "font/options/command_line.h"
#include "font/options/settings_files.h"

// The values of --polarity: common cathode, common anode.
inline constexpr std::string_view kPolarityNames[] = {"cc", "ca"};

// The options every wiring-reading command takes.
inline constexpr std::string_view kWiringOptionNames[] = {"settings", "preset", "module", "kind",
                                                          "polarity"};

// `names` and the wiring options.
std::vector<std::string_view> WithWiringOptions(std::vector<std::string_view> names);

// The file named by the option `file_option`, by the preset of `preset_option` or by the module
// of `module_option` (checked whole: a module file holds a digit's wiring as a settings file
// does), or nothing when none is; a FontFailure when two are given or the preset or module is
// unknown.
std::optional<std::string> SettingsFileOrPreset(const ParsedCommand& parsed,
                                                std::string_view file_option,
                                                std::string_view preset_option,
                                                const SearchFolders& folders,
                                                std::string_view module_option = {});

// The settings file a wiring-reading command reads: --settings, --preset, --module, else
// Tavik's config.ini when there is one; nothing for the defaults.
std::optional<std::string> ChosenSettingsFile(const ParsedCommand& parsed,
                                              const SearchFolders& folders);

// From the file ChosenSettingsFile names, else the defaults, with --kind and --polarity over
// it. Notes on the file go to `err`. With `check_pins`, pins that would not drive the display
// as given end the command: one line per segment on `err`, then a FontFailure; so does a
// module whose digits are maps of bits rather than words of pins.
Wiring ChooseWiring(const ParsedCommand& parsed, const SearchFolders& folders, std::ostream& err,
                    bool check_pins);

// Reads a settings file and checks its pins, naming the file in every line.
Wiring ReadCheckedWiring(const std::string& path, std::ostream& err);

// A display's name in messages: "8 segments".
std::string DisplayName(TSegModel kind);

// The message for a --kind that names no display kind: "--kind takes 7, 8, ... or 18, not "9"".
std::string KindChoiceProblem(std::string_view given);

// "common cathode", "common anode".
std::string PolarityName(TSegConfig polarity);
