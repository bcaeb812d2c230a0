// The per-user settings file's path from the environment and the executable's name.
#include <gtest/gtest.h>

#include "core/settings_path.h"

namespace {

TEST(SettingsFilePath, FollowsTheEnvironmentAndTheProgramName) {
  struct Case {
    const char* xdg_config_home;
    const char* home;
    const char* executable;
    const char* path;
  };
  const Case cases[] = {
      {"", "/home/ann", "/usr/bin/tavik", "/home/ann/.config/tavik/config.ini"},
      {"", "/home/ann/", "/usr/bin/tavik", "/home/ann/.config/tavik/config.ini"},
      {"/tmp/cfg", "/home/ann", "/usr/bin/tavik", "/tmp/cfg/tavik/config.ini"},
      {"/tmp/cfg/", "/home/ann", "/usr/bin/tavik", "/tmp/cfg/tavik/config.ini"},
      {"", "", "/usr/bin/tavik", ".config/tavik/config.ini"},
      {"", "/home/ann", "/opt/x.y/tavik.old.bin", "/home/ann/.config/tavik/config.ini"},
      {"", "/home/ann", "tavik", "/home/ann/.config/tavik/config.ini"},
      {"", "/home/ann", "/usr/bin/segment-tool", "/home/ann/.config/segment-tool/config.ini"},
      // No usable name: the program's own folder still, not the configuration folder's root.
      {"", "/home/ann", "/usr/bin/.hidden", "/home/ann/.config/tavik/config.ini"},
      {"", "/home/ann", "", "/home/ann/.config/tavik/config.ini"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsFilePath(c.xdg_config_home, c.home, c.executable), c.path)
        << "XDG_CONFIG_HOME=" << c.xdg_config_home << " HOME=" << c.home << " " << c.executable;
  }
}

}  // namespace
