// The per-user settings file's path from the environment and the executable's name.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/settings_path.h"

namespace {

TEST(SettingsFilePath, FollowsTheEnvironmentAndTheProgramName) {
  struct Case {
    const char* xdg_config_home;
    const char* home;
    const char* executable;
    const char* path;
  };
  const Case cases[] = {
      {"", "/home/someone", "/usr/bin/tavik", "/home/someone/.config/tavik/config.ini"},
      {"", "/home/someone/", "/usr/bin/tavik", "/home/someone/.config/tavik/config.ini"},
      {"/tmp/cfg", "/home/someone", "/usr/bin/tavik", "/tmp/cfg/tavik/config.ini"},
      {"/tmp/cfg/", "/home/someone", "/usr/bin/tavik", "/tmp/cfg/tavik/config.ini"},
      {"", "/home/someone", "/opt/x.y/tavik.old.bin", "/home/someone/.config/tavik/config.ini"},
      {"", "/home/someone", "tavik", "/home/someone/.config/tavik/config.ini"},
      {"", "/home/someone", "/usr/bin/segment-tool",
       "/home/someone/.config/segment-tool/config.ini"},
      // No usable name: the program's own folder still, not the configuration folder's root.
      {"", "/home/someone", "/usr/bin/.hidden", "/home/someone/.config/tavik/config.ini"},
      {"", "/home/someone", "", "/home/someone/.config/tavik/config.ini"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsFilePath(c.xdg_config_home, c.home, c.executable, nullptr), c.path)
        << "XDG_CONFIG_HOME=" << c.xdg_config_home << " HOME=" << c.home << " " << c.executable;
  }
}

// The path never depends on the folder the program was started in: a relative configuration
// folder is ignored, and without an absolute HOME the password database's home is taken.
TEST(SettingsFilePath, OnlyAbsoluteFoldersCount) {
  struct Case {
    const char* xdg_config_home;
    const char* home;
    const char* password_home;
    const char* path;
  };
  const Case cases[] = {
      {"", "", "/home/db", "/home/db/.config/tavik/config.ini"},
      {"", "here", "/home/db", "/home/db/.config/tavik/config.ini"},
      {"cfg", "/home/someone", "/home/db", "/home/someone/.config/tavik/config.ini"},
      {"./cfg", "", "/home/db/", "/home/db/.config/tavik/config.ini"},
      {"/tmp/cfg", "", "", "/tmp/cfg/tavik/config.ini"},
      // Nothing absolute anywhere: rooted, never relative to the current folder.
      {"cfg", "", "", "/.config/tavik/config.ini"},
      {"", "", "relative", "/.config/tavik/config.ini"},
  };
  for (const Case& c : cases) {
    int asked = 0;
    const auto password_home = [&] {
      ++asked;
      return std::string(c.password_home);
    };
    EXPECT_EQ(SettingsFilePath(c.xdg_config_home, c.home, "/usr/bin/tavik", password_home), c.path)
        << "XDG_CONFIG_HOME=" << c.xdg_config_home << " HOME=" << c.home;
    // The database is only asked when the environment gives no home.
    EXPECT_EQ(asked, c.home[0] == '/' || c.xdg_config_home[0] == '/' ? 0 : 1) << c.home;
  }
}

}  // namespace
