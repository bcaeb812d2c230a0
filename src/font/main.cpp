// tavik-font: character tables, decoding, remapping and wiring walks on the command line.
#include <glib.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "font/font_program.h"

namespace {

std::string Environment(const char* name) {
  const char* value = g_getenv(name);
  return value != nullptr ? value : "";
}

// The presets are installed beside the program's share folder; a program run from its build
// folder finds the copies made there.
std::vector<std::string> PresetFolders() {
  gchar* executable = g_file_read_link("/proc/self/exe", nullptr);
  if (executable == nullptr) return {};
  gchar* folder = g_path_get_dirname(executable);
  gchar* installed = g_build_filename(folder, "..", "share", "tavik", "presets", nullptr);
  gchar* built = g_build_filename(folder, "presets", nullptr);
  std::vector<std::string> folders = {installed, built};
  g_free(built);
  g_free(installed);
  g_free(folder);
  g_free(executable);
  return folders;
}

}  // namespace

int main(int argc, char** argv) {
  g_set_prgname("tavik-font");
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  FontIo io{std::cin, std::cout, std::cerr,
            {Environment("XDG_CONFIG_HOME"), Environment("HOME"), PresetFolders()},
            isatty(STDIN_FILENO) == 1};
  const int status = RunFontProgram(arguments, io);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "tavik-font: cannot write to standard output\n";
    return 2;
  }
  return status;
}
