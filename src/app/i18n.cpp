// Translatable windows: language steps, text direction and mirroring.
#include "app/i18n.h"

#include <vector>

#include "app/globalstr.h"
#include "core/base/environment.h"
#include "core/i18n/language.h"
#include "platform/application.h"
#include "platform/screen.h"
#include "platform/translator.h"

std::string CurrentLang;

// The base design: an empty window, which the derived windows' designs override.
TFormi18n::TFormi18n(TComponent* owner, std::string_view name) : TForm(owner, name) {
  SetDesignBounds(240, 177, 320, 240);
}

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
  Application()->SetBiDiMode(IsRightToLeftLanguage(language_code) ? bdRightToLeft : bdLeftToRight);
}

void TFormi18n::ApplyStartupLanguage() {
  std::string refused;
  const std::string language_code =
      LanguageCodeFromLang(EnvironmentVariable(strlang.Text()), &refused);
  if (!refused.empty()) ReportRefusedLanguage(refused);
  // The language found is of no further use here: direction and mirroring follow the code.
  const std::vector<TranslatableText> catalogue = CatalogueAsTranslatable();
  SetDefaultLanguage(language_code, kCatalogueModule, catalogue);
  ApplyBiDiMode(language_code);
  UpdateTranslation(language_code);
  CurrentLang = language_code;
}
