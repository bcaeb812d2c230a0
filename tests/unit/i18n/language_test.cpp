// The language code from LANG, the right-to-left test and how the translation language is
// chosen when the code is empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/i18n/language.h"

namespace {

TEST(LanguageCode, IsTheTextBeforeTheFirstDot) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"de_DE.UTF-8", "de_DE"},
      {"ar_EG.UTF-8", "ar_EG"},
      {"C.UTF-8", "C"},
      {"de_DE", ""},
      {"C", ""},
      {"", ""},
      {"sr_RS.UTF-8@latin", "sr_RS"},
      {"a.b.c", "a"},
      {".UTF-8", ""},
  };
  for (auto [lang, code] : cases) EXPECT_EQ(LanguageCodeFromLang(lang), code) << lang;
}

TEST(RightToLeft, EveryListedSubtagInAnyCaseAndRegion) {
  for (std::string subtag :
       {"ar", "he", "yi", "dv", "ps", "az", "fa", "ks", "ku", "pa", "sd", "tk", "ug", "ur"}) {
    EXPECT_TRUE(IsRightToLeftLanguage(subtag)) << subtag;
    EXPECT_TRUE(IsRightToLeftLanguage(subtag + "_XX")) << subtag;
    EXPECT_TRUE(IsRightToLeftLanguage(subtag + "-xx")) << subtag;
    std::string upper = subtag;
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    EXPECT_TRUE(IsRightToLeftLanguage(upper)) << upper;
  }
}

TEST(RightToLeft, OtherCodes) {
  const std::pair<std::string_view, bool> cases[] = {
      {"ar_EG", true},
      {"AR", true},
      {"he-IL", true},
      {"fa", true},
      {"", false},
      {"de_DE", false},
      {"C", false},
      {"en", false},
      {"ara", false},
      {"a", false},
      {"_ar", false},
      {"de_ar", false},
      // A hyphen takes precedence over an underscore: the subtag here is "ar_eg".
      {"ar_EG-x", false},
      {"ar-EG_x", true},
      // Only ASCII letters fold: the Kelvin sign lower-cases to "k" under Unicode rules.
      {"\xE2\x84\xAAs", false},
  };
  for (auto [code, right_to_left] : cases)
    EXPECT_EQ(IsRightToLeftLanguage(code), right_to_left) << code;
}

TEST(TranslationLanguage, ANonEmptyCodeWinsOverEverything) {
  EXPECT_EQ(ChooseTranslationLanguage("de_DE", {"--lang", "fr"}, "de_DE.UTF-8", "it", "es"),
            "de_DE");
}

TEST(TranslationLanguage, CommandLineOptions) {
  struct Case {
    std::vector<std::string> arguments;
    std::string expected;
  };
  const Case cases[] = {
      {{"-l", "fr"}, "fr"},
      {{"--lang", "fr"}, "fr"},
      {{"--LANG", "fr"}, "fr"},
      {{"--Lang", "fr"}, "fr"},
      {{"--lang=fr"}, "fr"},
      {{"--LANG=pt_BR"}, "pt_BR"},
      {{"--lang=fr", "-l", "it", "--lang", "es"}, "es"},
      {{"-l", "it", "--lang=fr"}, "fr"},
      {{"other", "-l", "fr", "more"}, "fr"},
      // "-l" is lower case only; these fall through to LANG.
      {{"-L", "fr"}, "de_DE"},
      // A missing or empty value gives nothing.
      {{"-l"}, "de_DE"},
      {{"--lang="}, "de_DE"},
      {{"--lang=fr", "--lang="}, "de_DE"},
      // An option's value is taken as it is, even when it looks like an option.
      {{"-l", "--lang-fr"}, "--lang-fr"},
      {{"--language", "fr", "--lang-fr", "-lfr"}, "de_DE"},
      {{}, "de_DE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseTranslationLanguage("", c.arguments, "de_DE", "it_IT", "es_ES"), c.expected)
        << testing::PrintToString(c.arguments);
  }
}

TEST(TranslationLanguage, EnvironmentFallbacksInOrder) {
  EXPECT_EQ(ChooseTranslationLanguage("", {}, "ar_EG", "it", "es"), "ar_EG");
  EXPECT_EQ(ChooseTranslationLanguage("", {}, "", "pt_BR.UTF-8", "es"), "pt_BR.UTF-8");
  EXPECT_EQ(ChooseTranslationLanguage("", {}, "", "", "es_ES"), "es_ES");
  EXPECT_EQ(ChooseTranslationLanguage("", {}, "", "", ""), "");
}

}  // namespace

namespace {

// Language names become parts of translation file paths: only locale names are taken, and
// anything else counts as no language, from whichever source it came.
TEST(LanguageCode, OnlyLocaleNamesCount) {
  const std::pair<std::string_view, bool> names[] = {
      {"de_DE", true},       {"sr_RS@latin", true},
      {"pt-BR", true},       {"C", true},
      {"en_US.UTF-8", true}, {"", true},
      {"de/DE", false},      {"..", false},
      {"de_DE..x", false},   {"../../srv/x", false},
      {"de DE", false},      {"de\nDE", false},
      {"d\xC3\xA9", false},  {"de_DE=1", false},
  };
  for (auto [name, locale_name] : names) EXPECT_EQ(IsLocaleName(name), locale_name) << name;

  struct Case {
    std::string_view lang;
    std::vector<std::string> arguments;
    std::string_view code;      // from LANG
    std::string_view language;  // looked for
    std::string_view refused;   // the last value refused
  };
  const Case cases[] = {
      {"../../../srv/x", {}, "", "", "../../../srv/x"},
      {"de/x.UTF-8", {}, "", "", "de/x.UTF-8"},
      {"de_DE.UTF-8/../x", {}, "de_DE", "de_DE", ""},
      {"", {"--lang=../x"}, "", "", "../x"},
      {"", {"-l", "fr/..", "--lang", "it"}, "", "it", ""},
      {"de/x.UTF-8", {"--lang", "fr"}, "", "fr", "de/x"},
  };
  for (const Case& c : cases) {
    std::string refused;
    const std::string code = LanguageCodeFromLang(c.lang, &refused);
    EXPECT_EQ(code, c.code) << c.lang;
    EXPECT_EQ(ChooseTranslationLanguage(code, c.arguments, c.lang, "", "", &refused), c.language)
        << c.lang;
    EXPECT_EQ(refused, c.refused) << c.lang;
  }
}

}  // namespace
