// The language code taken from the environment, the translation language and the
// right-to-left test.
#include "core/i18n/language.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/base/ascii_text.h"

namespace {

// Primary subtags of the languages written right to left.
constexpr std::array<std::string_view, 14> kRightToLeftSubtags = {
    "ar", "he", "yi", "dv", "ps", "az", "fa", "ks", "ku", "pa", "sd", "tk", "ug", "ur"};

// Language codes are ASCII and fold as ASCII only (core/base/ascii_text.h): a non-ASCII letter that
// lower-cases to an ASCII one under Unicode rules must not turn a foreign code into a subtag.

// The value of the last language option on the command line, if there is one.
std::optional<std::string> LanguageFromArguments(const std::vector<std::string>& arguments) {
  constexpr std::string_view kLongOption = "--lang";
  constexpr std::string_view kLongOptionWithValue = "--lang=";
  std::optional<std::string> chosen;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "-l" || EqualIgnoringAsciiCase(argument, kLongOption)) {
      if (i + 1 < arguments.size()) chosen = arguments[++i];
    } else if (StartsWithIgnoringAsciiCase(argument, kLongOptionWithValue)) {
      chosen = argument.substr(kLongOptionWithValue.size());
    }
  }
  return chosen;
}

// The name itself when it is a locale name; otherwise nothing, with the name in `refused`.
std::string LocaleNameOrNothing(std::string_view name, std::string* refused) {
  if (IsLocaleName(name)) return std::string(name);
  if (refused != nullptr) *refused = std::string(name);
  return {};
}

}  // namespace

bool IsLocaleName(std::string_view name) {
  const bool allowed_characters = std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '@' || c == '.';
  });
  return allowed_characters && name.find("..") == std::string_view::npos;
}

std::string LanguageCodeFromLang(std::string_view lang_value, std::string* refused) {
  const std::size_t dot = lang_value.find('.');
  if (dot == std::string_view::npos) return {};
  return LocaleNameOrNothing(lang_value.substr(0, dot), refused);
}

bool IsRightToLeftLanguage(std::string_view code) {
  std::string subtag = AsciiLowered(code);
  if (const std::size_t hyphen = subtag.find('-'); hyphen != std::string::npos) {
    subtag.resize(hyphen);
  } else if (const std::size_t underscore = subtag.find('_'); underscore != std::string::npos) {
    subtag.resize(underscore);
  }
  return std::find(kRightToLeftSubtags.begin(), kRightToLeftSubtags.end(), subtag) !=
         kRightToLeftSubtags.end();
}

std::string ChooseTranslationLanguage(std::string_view code,
                                      const std::vector<std::string>& arguments,
                                      std::string_view lang, std::string_view lc_all,
                                      std::string_view lc_messages, std::string* refused) {
  if (!code.empty()) return LocaleNameOrNothing(code, refused);
  if (std::optional<std::string> from_arguments = LanguageFromArguments(arguments);
      from_arguments && !from_arguments->empty()) {
    return LocaleNameOrNothing(*from_arguments, refused);
  }
  for (std::string_view variable : {lang, lc_all, lc_messages}) {
    if (!variable.empty()) return LocaleNameOrNothing(variable, refused);
  }
  return {};
}
