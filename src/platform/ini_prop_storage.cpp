// The settings store over our INI document: reads and writes control values by name.
#include "platform/ini_prop_storage.h"

#include <glib.h>

#include <optional>
#include <string>

#include "core/base/ascii_text.h"
#include "core/base/failure_report.h"
#include "core/settings/property_store_rules.h"
#include "core/settings/settings_file.h"
#include "platform/form.h"
#include "platform/std_controls.h"

namespace {

// The control's value in its stored form, or nullopt for a property we do not keep.
std::optional<std::string> StoredValueOf(TComponent* component, const std::string& property) {
  if (auto* button = dynamic_cast<TButtonControl*>(component);
      button != nullptr && EqualIgnoringAsciiCase(property, "Checked"))
    return StoredState(button->Checked());
  if (auto* edit = dynamic_cast<TEdit*>(component);
      edit != nullptr && EqualIgnoringAsciiCase(property, "Text"))
    return TrimBlanksAndControls(edit->Text());
  return std::nullopt;
}

// False when the value cannot be applied: a text that is not UTF-8. A control shows UTF-8 only;
// anything else would reach the screen as garbage, with the toolkit's warnings. (A state is
// never refused: what is not a number counts as 0.)
bool ApplyStoredValue(TComponent* component, const std::string& property,
                      const std::string& value) {
  if (auto* button = dynamic_cast<TButtonControl*>(component);
      button != nullptr && EqualIgnoringAsciiCase(property, "Checked")) {
    if (std::optional<bool> checked = StateFromStoredValue(value)) button->SetChecked(*checked);
  } else if (auto* edit = dynamic_cast<TEdit*>(component);
             edit != nullptr && EqualIgnoringAsciiCase(property, "Text")) {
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
  for (const SettingsEntry& entry :
       ResolveSettingsList(form.SessionProperties(), form.Name(), lookup)) {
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
  const std::optional<IniDocument> read = ReadSettingsFile(ini_file_name_, problem);
  if (!read) ReportFailure(problem);
  const IniDocument document = read.value_or(IniDocument());
  std::string not_text;  // the keys whose values could not be shown
  for (const ResolvedSetting& setting : ResolveSettings(*form_)) {
    const std::optional<std::string> current = StoredValueOf(setting.component, setting.property);
    if (!current) continue;
    const std::string value =
        TrimBlanksAndControls(document.Value(section_, setting.key).value_or(*current));
    // A value that cannot be applied is skipped; the others still are.
    if (!ApplyStoredValue(setting.component, setting.property, value)) {
      not_text += not_text.empty() ? "" : ", ";
      not_text += setting.key;
    }
  }
  if (!not_text.empty())
    ReportFailure(
        SettingsFileProblem("ignored values that are not UTF-8 text in", ini_file_name_, not_text));
}

void TIniPropStorage::Save() {
  if (!active_) return;
  std::string problem;
  const bool saved = UpdateSettingsFile(
      ini_file_name_,
      [this](IniDocument& document) {
        for (const ResolvedSetting& setting : ResolveSettings(*form_))
          if (std::optional<std::string> value = StoredValueOf(setting.component, setting.property))
            document.SetValue(section_, setting.key, *value);
      },
      problem);
  if (!saved) ReportFailure(problem);
}
