// The settings store over our INI document: reads and writes control values by name.
#include "platform/ini_prop_storage.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

#include "core/file_bytes.h"
#include "core/ini_document.h"
#include "core/property_store_rules.h"
#include "platform/form.h"
#include "platform/std_controls.h"

namespace {

// One line per failure: the program carries on, and the user learns why settings went missing.
void ReportProblem(const char* what, const std::string& path, const std::string& reason) {
  std::fprintf(stderr, "tavik: %s \"%s\": %s\n", what, path.c_str(), reason.c_str());
}

// Enough for any sane chain of links; the kernel stops at the same depth.
constexpr int kMaxSymbolicLinks = 40;

std::string KindProblem(const GStatBuf& status) {
  return S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
}

// The text of the settings file, links followed; an absent file (or a link to none) reads as
// empty. nullopt with the reason in `problem` when something is there that cannot be read.
std::optional<std::string> ReadSettingsText(const std::string& path, std::string& problem) {
  GStatBuf status;
  if (g_stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::string();
    problem = g_strerror(errno);
    return std::nullopt;
  }
  // Only regular files are read: a folder has no text, and a FIFO or a device may block the
  // start-up or never end.
  if (!S_ISREG(status.st_mode)) {
    problem = KindProblem(status);
    return std::nullopt;
  }
  std::optional<std::string> text = ReadFileBytes(path);
  if (!text) {
    if (static_cast<std::size_t>(status.st_size) > kMaxFileBytes)
      problem = "it is larger than any settings file can be";
    else if (g_access(path.c_str(), R_OK) != 0)
      problem = g_strerror(errno);
    else
      problem = "it could not be read";
  }
  return text;
}

// The file a save replaces: `path` itself, or the file its chain of symbolic links ends in, so
// that a link stays a link and only its target is replaced. A name with nothing behind it yet
// is fine (the save creates the file); a folder, a device or an endless chain is not.
std::optional<std::string> FileToReplace(const std::string& path, std::string& problem) {
  std::string current = path;
  for (int links = 0; links <= kMaxSymbolicLinks; ++links) {
    GStatBuf status;
    if (g_lstat(current.c_str(), &status) != 0) {
      if (errno == ENOENT) return current;
      problem = g_strerror(errno);
      return std::nullopt;
    }
    if (S_ISREG(status.st_mode)) return current;
    if (!S_ISLNK(status.st_mode)) {
      problem = KindProblem(status);
      return std::nullopt;
    }
    GError* error = nullptr;
    gchar* target = g_file_read_link(current.c_str(), &error);
    if (target == nullptr) {
      problem = error->message;
      g_error_free(error);
      return std::nullopt;
    }
    if (g_path_is_absolute(target)) {
      current = target;
    } else {
      gchar* folder = g_path_get_dirname(current.c_str());
      gchar* joined = g_build_filename(folder, target, nullptr);
      current = joined;
      g_free(joined);
      g_free(folder);
    }
    g_free(target);
  }
  problem = g_strerror(ELOOP);
  return std::nullopt;
}

// The permissions a replaced file keeps; a new file gets the usual ones, less the umask.
int ModeToKeep(const std::string& path) {
  GStatBuf status;
  if (g_stat(path.c_str(), &status) == 0) return static_cast<int>(status.st_mode & 0777);
  return 0666;
}

// The control's value in its stored form, or nullopt for a property we do not keep.
std::optional<std::string> StoredValueOf(TComponent* component, const std::string& property) {
  if (auto* button = dynamic_cast<TButtonControl*>(component);
      button != nullptr && SameTextIgnoringCase(property, "Checked"))
    return StoredState(button->Checked());
  if (auto* edit = dynamic_cast<TEdit*>(component);
      edit != nullptr && SameTextIgnoringCase(property, "Text"))
    return TrimBlanksAndControls(edit->Text());
  return std::nullopt;
}

// False when the value cannot be applied: a text that is not UTF-8. A control shows UTF-8 only;
// anything else would reach the screen as garbage, with the toolkit's warnings. (A state is
// never refused: what is not a number counts as 0.)
bool ApplyStoredValue(TComponent* component, const std::string& property,
                      const std::string& value) {
  if (auto* button = dynamic_cast<TButtonControl*>(component);
      button != nullptr && SameTextIgnoringCase(property, "Checked")) {
    if (std::optional<bool> checked = StateFromStoredValue(value)) button->SetChecked(*checked);
  } else if (auto* edit = dynamic_cast<TEdit*>(component);
             edit != nullptr && SameTextIgnoringCase(property, "Text")) {
    // NUL bytes count as invalid too: the control would cut the text at the first one.
    if (!g_utf8_validate_len(value.data(), value.size(), nullptr)) return false;
    edit->SetText(value);
  }
  return true;
}

}  // namespace

TIniPropStorage::TIniPropStorage(TForm* owner, std::string_view name, std::string_view section)
    : TComponent(owner, name), form_(owner), section_(section) {
  owner->AddDestructionHook([this] { Save(); });
}

namespace {

struct ResolvedSetting {
  TComponent* component;
  std::string key;
  std::string property;
};

std::vector<ResolvedSetting> ResolveSettings(TForm& form) {
  auto lookup = [&form](std::string_view name) -> std::optional<std::string> {
    if (TComponent* component = form.FindComponent(name)) return component->Name();
    return std::nullopt;
  };
  std::vector<ResolvedSetting> settings;
  for (const SettingsEntry& entry : ResolveSettingsList(form.SessionProperties(), form.Name(), lookup)) {
    TComponent* component = entry.is_window ? &form : form.FindComponent(entry.component);
    if (component == nullptr) continue;
    settings.push_back({component, SettingsKey(component->Name(), entry.property), entry.property});
  }
  return settings;
}

}  // namespace

void TIniPropStorage::Restore() {
  if (!active_) return;
  std::string problem;
  const std::optional<std::string> text = ReadSettingsText(ini_file_name_, problem);
  if (!text) ReportProblem("cannot read the settings file", ini_file_name_, problem);
  const IniDocument document = IniDocument::Parse(text.value_or(std::string()));
  std::string not_text;  // the keys whose values could not be shown
  for (const ResolvedSetting& setting : ResolveSettings(*form_)) {
    const std::optional<std::string> current = StoredValueOf(setting.component, setting.property);
    if (!current) continue;
    const std::string value = TrimBlanksAndControls(
        document.Value(section_, setting.key).value_or(*current));
    // A value that cannot be applied is skipped; the others still are.
    if (!ApplyStoredValue(setting.component, setting.property, value)) {
      not_text += not_text.empty() ? "" : ", ";
      not_text += setting.key;
    }
  }
  if (!not_text.empty())
    ReportProblem("ignored values that are not UTF-8 text in", ini_file_name_, not_text);
}

void TIniPropStorage::Save() {
  if (!active_) return;
  std::string problem;
  const std::optional<std::string> file = FileToReplace(ini_file_name_, problem);
  if (!file) {
    ReportProblem("settings not saved to", ini_file_name_, problem);
    return;
  }
  const std::optional<std::string> text = ReadSettingsText(*file, problem);
  // Writing over a file we could not read would lose whatever else it holds.
  if (!text) {
    ReportProblem("settings not saved to", ini_file_name_, "cannot read what it holds: " + problem);
    return;
  }
  IniDocument document = IniDocument::Parse(*text);
  for (const ResolvedSetting& setting : ResolveSettings(*form_))
    if (std::optional<std::string> value = StoredValueOf(setting.component, setting.property))
      document.SetValue(section_, setting.key, *value);

  // A folder removed while the program ran is made again, as on the first save.
  gchar* folder = g_path_get_dirname(file->c_str());
  const bool folder_ready = g_mkdir_with_parents(folder, 0700) == 0;
  const int folder_errno = errno;
  g_free(folder);
  if (!folder_ready) {
    ReportProblem("settings not saved to", ini_file_name_,
                  std::string("cannot create its folder: ") + g_strerror(folder_errno));
    return;
  }
  const std::string contents = document.Serialize();
  GError* error = nullptr;
  // Written to a temporary file beside it and renamed over the old one: a failed write (a full
  // disk, a read-only folder) leaves the old file whole and removes the temporary one.
  if (!g_file_set_contents_full(file->c_str(), contents.data(),
                                static_cast<gssize>(contents.size()),
                                static_cast<GFileSetContentsFlags>(
                                    G_FILE_SET_CONTENTS_CONSISTENT |
                                    G_FILE_SET_CONTENTS_ONLY_EXISTING),
                                ModeToKeep(*file), &error)) {
    ReportProblem("settings not saved to", ini_file_name_, error->message);
    g_error_free(error);
  }
}
