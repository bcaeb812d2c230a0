// Translatable windows: language steps, text direction and mirroring.
#include "app/i18n.h"

#include "app/globalstr.h"
#include "core/language.h"
#include "platform/application.h"
#include "platform/environment.h"

std::string CurrentLang;

TFormi18n::TFormi18n(TComponent* owner, std::string_view name) : TForm(owner, name) {}

void TFormi18n::UpdateTranslation(const std::string& language_code) {
  if (Application() != nullptr && Application()->MainForm() == this) {
    const int count = Screen().FormCount();
    for (int i = 0; i < count; ++i) {
      auto* form = dynamic_cast<TFormi18n*>(Screen().Forms(i));
      if (form != nullptr && form != this) form->UpdateTranslation(language_code);
    }
  }
  if (IsRightToLeftLanguage(language_code) != IsRightToLeftLanguage(CurrentLang))
    FlipChildren(true);
}

void ApplyBiDiMode(const std::string& language_code) {
  if (Application() == nullptr) return;
  Application()->SetBiDiMode(IsRightToLeftLanguage(language_code) ? bdRightToLeft
                                                                  : bdLeftToRight);
}

void TFormi18n::ApplyStartupLanguage() {
  const std::string language_code = LanguageCodeFromLang(EnvironmentVariable(strlang.Text()));
  ApplyBiDiMode(language_code);
  UpdateTranslation(language_code);
  CurrentLang = language_code;
}
