// Runs the companion in-process on strings, with a folder of its own for settings files.
#pragma once

#include <glib.h>
#include <glib/gstdio.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/glib_ownership.h"
#include "core/pin_segments.h"
#include "font/font_program.h"

struct FontRun {
  int status = -1;
  std::string out;
  std::string err;
};

class FontFolder {
 public:
  FontFolder() { path_ = TakeGText(g_dir_make_tmp("tavik-font-XXXXXX", nullptr)); }
  ~FontFolder() { Remove(path_); }
  FontFolder(const FontFolder&) = delete;
  FontFolder& operator=(const FontFolder&) = delete;

  std::string File(const std::string& name) const { return path_ + "/" + name; }

  std::string Write(const std::string& name, const std::string& text) const {
    g_mkdir_with_parents(TakeGText(g_path_get_dirname(File(name).c_str())).c_str(), 0700);
    std::ofstream(File(name), std::ios::binary) << text;
    return File(name);
  }

  std::string Read(const std::string& name) const {
    std::ifstream file(File(name), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  const std::string& Path() const { return path_; }

 private:
  static void Remove(const std::string& path) {
    if (GDir* dir = g_dir_open(path.c_str(), 0, nullptr)) {
      while (const char* name = g_dir_read_name(dir)) Remove(path + "/" + name);
      g_dir_close(dir);
    }
    g_remove(path.c_str());
  }

  std::string path_;
};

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

// Runs with the shipped presets and a configuration folder that holds nothing unless a test
// puts Tavik's config.ini there.
inline FontRun RunFont(const std::vector<std::string>& arguments, const FontFolder& folder,
                       const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  FontIo io{in, out, err, {folder.File("config"), folder.File("home"), {TAVIK_PRESETS_DIR}}, false};
  FontRun run;
  run.status = RunFontProgram(arguments, io);
  run.out = out.str();
  run.err = err.str();
  return run;
}
