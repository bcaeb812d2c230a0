// Where the per-user settings file lives.
#include "core/settings/settings_path.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

// Builds the path of the settings file from environment values, the executable's path and, when
// needed, the password database. SettingsFilePath first settles the configuration folder, then
// appends a folder named after the program and the file name. It only composes text and creates
// nothing on disk.
constexpr std::string_view kFallbackProgramName = "tavik";

std::string WithTrailingSlash(std::string_view folder) {
  std::string result(folder);
  if (!result.ends_with('/')) result += '/';
  return result;
}

bool IsAbsolute(std::string_view folder) { return folder.starts_with('/'); }

}  // namespace

std::string HomeFromPasswordDatabase() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when it has no size to suggest, hence the fixed size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without a record yields 0 with `found` null, so both are tested.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr)
    return {};
  // pw_dir points into `buffer`; the returned string copies it before the buffer goes.
  return found->pw_dir;
}

std::string SettingsFilePath(std::string_view xdg_config_home, std::string_view home,
                             std::string_view executable_path,
                             const std::function<std::string()>& password_home) {
  std::string path;
  if (IsAbsolute(xdg_config_home)) {
    path = WithTrailingSlash(xdg_config_home);
  } else {
    std::string home_folder(home);
    if (!IsAbsolute(home_folder) && password_home) home_folder = password_home();
    path = IsAbsolute(home_folder) ? WithTrailingSlash(home_folder) : "/";
    path += ".config/";
  }

  std::string_view name = executable_path;
  if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  // Without a dot, find gives npos and the whole name stays; "/opt/app.v2.bin" gives "app".
  name = name.substr(0, name.find('.'));
  // An executable named ".something" (or an unknown path) would otherwise put config.ini
  // straight into the configuration folder, where it belongs to no program in particular.
  if (name.empty()) name = kFallbackProgramName;

  path += name;
  path += "/config.ini";
  return path;
}
