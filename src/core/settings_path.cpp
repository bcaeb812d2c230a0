// Where the per-user settings file lives.
#include "core/settings_path.h"

namespace {

constexpr std::string_view kFallbackProgramName = "tavik";

std::string WithTrailingSlash(std::string_view folder) {
  std::string result(folder);
  if (!result.ends_with('/')) result += '/';
  return result;
}

}  // namespace

std::string SettingsFilePath(std::string_view xdg_config_home, std::string_view home,
                             std::string_view executable_path) {
  std::string path;
  if (!xdg_config_home.empty()) {
    path = WithTrailingSlash(xdg_config_home);
  } else {
    if (!home.empty()) path = WithTrailingSlash(home);
    path += ".config/";
  }

  std::string_view name = executable_path;
  if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  name = name.substr(0, name.find('.'));
  // An executable named ".something" (or an unknown path) would otherwise put config.ini
  // straight into the configuration folder, where it belongs to no program in particular.
  if (name.empty()) name = kFallbackProgramName;

  path += name;
  path += "/config.ini";
  return path;
}
