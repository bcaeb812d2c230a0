// Where the per-user settings file lives.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The user's home folder as the password database records it, or empty when it records none.
std::string HomeFromPasswordDatabase();

// The program's own folder under the user's configuration folder, then "config.ini".
// `xdg_config_home` and `home` are the environment values, empty when unset; the folder is
// named after the executable's file name cut before its first ".".
//
// Only absolute folders count, as the base-directory rules require: a relative
// XDG_CONFIG_HOME is ignored, and without an absolute HOME the home folder recorded in the
// password database is used (asked of `password_home` only then), so the file never depends
// on the folder the program was started in. When no absolute home can be found at all, the
// path is relative to the root folder.
std::string SettingsFilePath(
    std::string_view xdg_config_home, std::string_view home, std::string_view executable_path,
    const std::function<std::string()>& password_home = HomeFromPasswordDatabase);
