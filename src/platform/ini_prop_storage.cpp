// The settings store over our INI document: reads and writes control values by name.
#include "platform/ini_prop_storage.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cstdio>
#include <optional>
#include <string>

#include "core/file_bytes.h"
#include "core/ini_document.h"
#include "core/property_store_rules.h"
#include "platform/form.h"
#include "platform/std_controls.h"

namespace {

void ReportProblem(const char* what, const std::string& path, const char* reason) {
  std::fprintf(stderr, "tavik: %s \"%s\": %s\n", what, path.c_str(), reason);
}

// The file's text; an absent file reads as empty. nullopt when it exists but cannot be read.
std::optional<std::string> ReadSettingsText(const std::string& path) {
  if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) return std::string();
  std::optional<std::string> text = ReadFileBytes(path);
  if (!text) ReportProblem("cannot read the settings file", path, "not a readable file");
  return text;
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

void ApplyStoredValue(TComponent* component, const std::string& property,
                      const std::string& value) {
  if (auto* button = dynamic_cast<TButtonControl*>(component);
      button != nullptr && SameTextIgnoringCase(property, "Checked")) {
    if (std::optional<bool> checked = StateFromStoredValue(value)) button->SetChecked(*checked);
  } else if (auto* edit = dynamic_cast<TEdit*>(component);
             edit != nullptr && SameTextIgnoringCase(property, "Text")) {
    edit->SetText(value);
  }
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
  const std::optional<std::string> text = ReadSettingsText(ini_file_name_);
  const IniDocument document = IniDocument::Parse(text.value_or(std::string()));
  for (const ResolvedSetting& setting : ResolveSettings(*form_)) {
    const std::optional<std::string> current = StoredValueOf(setting.component, setting.property);
    if (!current) continue;
    const std::string value = TrimBlanksAndControls(
        document.Value(section_, setting.key).value_or(*current));
    ApplyStoredValue(setting.component, setting.property, value);
  }
}

void TIniPropStorage::Save() {
  if (!active_) return;
  const std::optional<std::string> text = ReadSettingsText(ini_file_name_);
  // Writing over a file we could not read would lose whatever else it holds.
  if (!text) return;
  IniDocument document = IniDocument::Parse(*text);
  for (const ResolvedSetting& setting : ResolveSettings(*form_))
    if (std::optional<std::string> value = StoredValueOf(setting.component, setting.property))
      document.SetValue(section_, setting.key, *value);

  gchar* folder = g_path_get_dirname(ini_file_name_.c_str());
  const bool folder_ready = g_mkdir_with_parents(folder, 0700) == 0;
  g_free(folder);
  if (!folder_ready) {
    ReportProblem("cannot create the folder of the settings file", ini_file_name_,
                  g_strerror(errno));
    return;
  }
  const std::string contents = document.Serialize();
  GError* error = nullptr;
  // Written to a temporary file and renamed over the old one: never a truncated settings file.
  if (!g_file_set_contents(ini_file_name_.c_str(), contents.data(),
                           static_cast<gssize>(contents.size()), &error)) {
    ReportProblem("cannot write the settings file", ini_file_name_, error->message);
    g_error_free(error);
  }
}
