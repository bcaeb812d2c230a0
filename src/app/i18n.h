// Translatable windows: the base class that applies the chosen language at creation, the
// language last applied, and the application's text direction.
#pragma once

#include <string>
#include <string_view>

#include "platform/form.h"

class TFormi18n : public TForm {
 public:
  const char* ClassName() const override { return "TFormi18n"; }
  // Applies a newly chosen language to this window (and, on the main window, to the others).
  virtual void UpdateTranslation(const std::string& language_code);

 protected:
  TFormi18n(TComponent* owner, std::string_view name);
  // The language steps every translatable window runs first in its creation handler.
  void ApplyStartupLanguage();
};

// The language code most recently applied by a translatable window's creation.
extern std::string CurrentLang;

// Sets the application's text direction from the language code.
void ApplyBiDiMode(const std::string& language_code);
