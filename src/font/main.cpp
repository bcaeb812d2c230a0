// tavik-font: character tables, decoding, remapping and wiring walks on the command line.
#include <glib.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "core/base/environment.h"
#include "core/base/glib_ownership.h"
#include "font/font_program.h"

namespace {

// The presets, fonts and modules are installed in the program's share folder; a program run from
// its build folder finds the copies made there.
std::vector<std::string> DataFolders(const char* name) {
  const std::string executable = ExecutablePath();
  if (executable.empty()) return {};
  const std::string folder = TakeGText(g_path_get_dirname(executable.c_str()));
  const std::string prefix = TakeGText(g_path_get_dirname(folder.c_str()));
  return {TakeGText(g_build_filename(prefix.c_str(), "share", "tavik", name, nullptr)),
          TakeGText(g_build_filename(folder.c_str(), name, nullptr))};
}

}  // namespace

int main(int argc, char** argv) {
  g_set_prgname("tavik-font");
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  FontIo io{std::cin,
            std::cout,
            std::cerr,
            {EnvironmentVariable("XDG_CONFIG_HOME"), EnvironmentVariable("HOME"),
             DataFolders("presets"), DataFolders("fonts"), DataFolders("modules")},
            isatty(STDIN_FILENO) == 1};
  return RunFontProgram(arguments, io);
}
