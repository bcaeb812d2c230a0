// The translation facility over the translation readers of core.
#include "platform/translator.h"

#include <glib.h>

#include <optional>
#include <set>

#include "core/base/ascii_text.h"
#include "core/base/environment.h"
#include "core/base/failure_report.h"
#include "core/base/file_bytes.h"
#include "core/base/glib_ownership.h"
#include "core/base/message_text.h"
#include "core/i18n/language.h"
#include "core/i18n/translation_search.h"
#include "platform/application.h"
#include "platform/class_library_texts.h"
#include "platform/form.h"
#include "platform/screen.h"

namespace {

std::string Folder(const std::string& path) { return TakeGText(g_path_get_dirname(path.c_str())); }

std::string BaseName(const std::string& path) {
  return TakeGText(g_path_get_basename(path.c_str()));
}

bool FileExists(const std::string& path) { return RegularFileExists(path); }

// A broken translation must not stop the program, but whoever installed it should be able to
// find out why the texts stayed English; each file is named once, however often it is tried.
std::optional<LoadedTranslation> LoadOrSayWhy(const TranslationFile& file) {
  std::optional<LoadedTranslation> loaded = LoadedTranslation::Load(file);
  static std::set<std::string> reported;
  if (!loaded && reported.insert(file.path).second) {
    ReportFailure("cannot read the translation file " + Quoted(file.path) +
                  "; its texts stay as they were");
  }
  return loaded;
}

void TranslateClassLibraryTexts(const std::string& program_translation_folder,
                                const std::string& language) {
  const std::optional<TranslationFile> file =
      FindClassLibraryTranslationFile(program_translation_folder, language, FileExists);
  if (!file) return;
  const std::optional<LoadedTranslation> loaded = LoadOrSayWhy(*file);
  if (!loaded) return;
  for (const TranslatableText& text : ClassLibraryTextsAsTranslatable()) {
    SetCurrentText(text,
                   loaded->Find(ClassLibraryTextReference(text.identifier), text.default_text));
  }
}

// Titles are looked up by their current text: a title translated before keeps its translation
// when a file knows it only by the English text.
void TranslateFormTitles(const LoadedTranslation& translation) {
  for (int i = 0; i < Screen().FormCount(); ++i) {
    TForm* form = Screen().Forms(i);
    if (form->Title().empty()) continue;
    if (const std::optional<std::string_view> title =
            translation.Find(FormCaptionReference(*form), form->Title()))
      form->SetTitle(*title);
  }
}

}  // namespace

TranslationSources ProcessTranslationSources() {
  TranslationSources sources;
  if (Application() != nullptr) sources.arguments = Application()->Arguments();
  sources.lang = EnvironmentVariable("LANG");
  sources.lc_all = EnvironmentVariable("LC_ALL");
  sources.lc_messages = EnvironmentVariable("LC_MESSAGES");
  sources.executable_path = ExecutablePath();
  return sources;
}

std::string SetDefaultLanguage(std::string_view language_code, std::string_view module,
                               std::span<const TranslatableText> catalogue,
                               const TranslationSources& sources) {
  std::string refused;
  const std::string language =
      ChooseTranslationLanguage(language_code, sources.arguments, sources.lang, sources.lc_all,
                                sources.lc_messages, &refused);
  if (!refused.empty()) ReportRefusedLanguage(refused);
  // Without the executable's own path every candidate would be relative to whatever the
  // current folder happens to be.
  if (sources.executable_path.empty()) return language;

  const std::optional<TranslationFile> file = FindTranslationFile(
      Folder(sources.executable_path), BaseName(sources.executable_path), language, FileExists);
  if (!file) return language;
  const std::optional<LoadedTranslation> loaded = LoadOrSayWhy(*file);
  if (loaded) loaded->Apply(module, catalogue);
  TranslateClassLibraryTexts(Folder(file->path), language);
  if (loaded) TranslateFormTitles(*loaded);
  return language;
}

std::string SetDefaultLanguage(std::string_view language_code, std::string_view module,
                               std::span<const TranslatableText> catalogue) {
  return SetDefaultLanguage(language_code, module, catalogue, ProcessTranslationSources());
}

void ReportRefusedLanguage(std::string_view value) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  // Quoted, so that a value with line ends or control characters still makes one line.
  std::string line = "ignored the language ";
  line.append(Quoted(value)).append(": a language is a locale name such as de_DE");
  ReportFailure(line);
}

std::string FormCaptionReference(const TForm& form) {
  return AsciiLowered(form.ClassName()) + ".caption";
}
