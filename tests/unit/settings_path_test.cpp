// The per-user settings file's path from the environment and the executable's name.
#include <gtest/gtest.h>

#include "core/settings_path.h"

namespace {

// Compares the path built from two environment values and the executable's name with a table of
// expected paths. A filled XDG_CONFIG_HOME wins over HOME, to which .config is added, and a slash
// at the end of either is not doubled. The folder is named after the executable's last path part
// up to its first dot, so /opt/x.y/tavik.old.bin gives tavik.
TEST(SettingsFilePath, FollowsTheEnvironmentAndTheProgramName) {
  struct Case {
    const char* xdg_config_home;
    const char* home;
    const char* executable;
    const char* path;
  };
  // With both variables empty the expected path starts at .config, relative to the current folder.
  const Case cases[] = {
      {"", "/home/someone", "/usr/bin/tavik", "/home/someone/.config/tavik/config.ini"},
      {"", "/home/someone/", "/usr/bin/tavik", "/home/someone/.config/tavik/config.ini"},
      {"/tmp/cfg", "/home/someone", "/usr/bin/tavik", "/tmp/cfg/tavik/config.ini"},
      {"/tmp/cfg/", "/home/someone", "/usr/bin/tavik", "/tmp/cfg/tavik/config.ini"},
      {"", "", "/usr/bin/tavik", ".config/tavik/config.ini"},
      {"", "/home/someone", "/opt/x.y/tavik.old.bin", "/home/someone/.config/tavik/config.ini"},
      {"", "/home/someone", "tavik", "/home/someone/.config/tavik/config.ini"},
      {"", "/home/someone", "/usr/bin/segment-tool", "/home/someone/.config/segment-tool/config.ini"},
      // No usable name: the program's own folder still, not the configuration folder's root.
      {"", "/home/someone", "/usr/bin/.hidden", "/home/someone/.config/tavik/config.ini"},
      {"", "/home/someone", "", "/home/someone/.config/tavik/config.ini"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsFilePath(c.xdg_config_home, c.home, c.executable), c.path)
        << "XDG_CONFIG_HOME=" << c.xdg_config_home << " HOME=" << c.home << " " << c.executable;
  }
}

}  // namespace
