// Where the per-user settings file lives.
#pragma once

#include <string>
#include <string_view>

// The program's own folder under the user's configuration folder, then "config.ini".
// `xdg_config_home` and `home` are the environment values, empty when unset; the folder is
// named after the executable's file name cut before its first ".".
std::string SettingsFilePath(std::string_view xdg_config_home, std::string_view home,
                             std::string_view executable_path);
