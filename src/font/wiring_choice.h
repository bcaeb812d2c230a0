// The wiring a command works with, from the wiring options.
#pragma once

#include <ostream>

#include "core/wiring.h"
#include "font/command_line.h"
#include "font/settings_files.h"

// The options every wiring-reading command takes.
inline constexpr std::string_view kWiringOptionNames[] = {"settings", "preset", "kind", "polarity"};

// From --settings or --preset, else Tavik's config.ini, else the defaults, with --kind and
// --polarity over it. Notes on the file go to `err`. With `check_pins`, pins the window would
// show red end the command: one line per segment on `err`, then a FontFailure.
Wiring ChooseWiring(const ParsedCommand& parsed, const FontPlaces& places, std::ostream& err,
                    bool check_pins);

// Reads a settings file and checks its pins, naming the file in every line.
Wiring ReadCheckedWiring(const std::string& path, std::ostream& err);

// A display's name in messages: "8 segments".
std::string DisplayName(TSegModel kind);
