// The translation facility: chooses the language, finds the program's translation file beside
// the executable (or in the system's locale folder) and applies it to the program's texts, to
// the class library's own texts and to the design texts of the existing windows.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/i18n/translatable_text.h"

class TForm;

// What the facility reads from the process; separate so that tests can give their own.
struct TranslationSources {
  std::vector<std::string> arguments;  // the command line after the program's own name
  std::string lang;                    // the values of LANG, LC_ALL and LC_MESSAGES
  std::string lc_all;
  std::string lc_messages;
  std::string executable_path;  // the running executable's real path
};

// The sources of the running process: the application's arguments, the environment and the
// executable's real path.
TranslationSources ProcessTranslationSources();

// Sets the default language. An empty `language_code` lets the command line and then the
// environment choose. The program's translation file is searched for (a PO file first, an MO
// file only when there is no PO file) and applied to `catalogue`, whose module name qualifies
// its identifiers in PO files; the class library's texts
// are translated from the file named after kClassLibraryTextModule found by the same search,
// begun in the folder of the program's file; then the title of every existing form is
// translated by the program's file, so that windows created before the language was known
// follow it too. Nothing that goes wrong is fatal: a file that cannot be read changes no text
// and is named in one line on stderr. Returns the language looked for.
std::string SetDefaultLanguage(std::string_view language_code, std::string_view module,
                               std::span<const TranslatableText> catalogue,
                               const TranslationSources& sources);
std::string SetDefaultLanguage(std::string_view language_code, std::string_view module,
                               std::span<const TranslatableText> catalogue);

// Says once per run, in one line on stderr, that a language value was no locale name and so
// counted as no language.
void ReportRefusedLanguage(std::string_view value);

// The name a translation file gives a form's title: its lower-case class name and ".caption"
// ("tformview.caption").
std::string FormCaptionReference(const TForm& form);
