// Runs the companion in-process on strings, with a folder of its own for settings files.
#pragma once

#include <glib.h>
#include <glib/gstdio.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/temporary_folder.h"
#include "core/base/glib_ownership.h"
#include "core/segments/pin_segments.h"
#include "font/font_program.h"

struct FontRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The companion's settings, font and output files live in a folder of the test's own.
using FontFolder = TemporaryFolder;

// Every pin key with its default text, as a file the window saved holds them.
inline std::string DefaultPinLines() {
  std::string lines;
  for (std::size_t i = 0; i < kPinSegmentNames.size(); ++i)
    lines.append("Edit_")
        .append(kPinSegmentNames[i])
        .append("_Text=")
        .append(kDefaultPinTexts[i])
        .append("\n");
  return lines;
}

// The settings text of a wiring given as "Edit_..." lines over the defaults, every pin
// present as in a file the window saved (the first of two lines for a key is the one read).
inline std::string Settings(const std::string& lines) {
  return "[Params]\n" + lines + DefaultPinLines();
}

// The 8-segment wiring of the worked example: A1=0 F=1 B=2 G1=3 C=4 DP1=5 D1=6 E=7.
inline const std::string kExampleSettings = Settings(
    "Edit_A1_Text=0\nEdit_F_Text=1\nEdit_B_Text=2\nEdit_G1_Text=3\nEdit_C_Text=4\n"
    "Edit_DP1_Text=5\nEdit_D1_Text=6\nEdit_E_Text=7\n");

// The table itself: a C array from its declaration to its end, a Python list from its name on
// (the whole files are checked on their own); other formats whole.
inline std::string TablePart(const std::string& out) {
  const std::size_t array = out.find("static const ");
  if (array != std::string::npos)
    return out.substr(array + 7, out.find("};\n", array) + 3 - array - 7);
  if (out.starts_with("# ")) return out.substr(out.find('\n') + 1);
  return out;
}

// Runs with the shipped presets and fonts and a configuration folder that holds nothing unless a
// test puts Tavik's config.ini there.
inline FontRun RunFont(const std::vector<std::string>& arguments, const FontFolder& folder,
                       const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  FontIo io{in,
            out,
            err,
            {folder.File("config"),
             folder.File("home"),
             {TAVIK_PRESETS_DIR},
             {TAVIK_FONTS_DIR},
             {TAVIK_MODULES_DIR}},
            false};
  FontRun run;
  run.status = RunFontProgram(arguments, io);
  run.out = out.str();
  run.err = err.str();
  return run;
}
