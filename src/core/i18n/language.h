// The language code taken from the environment, the language the translation files are
// looked up for, and the right-to-left test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// True for a name a locale can have: ASCII letters, digits, "_", "-", "@" and "." only, and
// never "..". Language names become parts of the paths of translation files, so anything else
// (a "/", a "..", a control character) could send the search out of its folders. The empty
// name, no language, is one too.
bool IsLocaleName(std::string_view name);

// The characters before the first "." of a LANG-style value ("de_DE.UTF-8" gives "de_DE").
// A value without any "." gives the empty code, not the whole value. A code that is no locale
// name counts as no code: the result is empty, and the code is put in `refused` when given.
std::string LanguageCodeFromLang(std::string_view lang_value, std::string* refused = nullptr);

// True when the code's primary subtag is one of the right-to-left languages. The subtag is the
// ASCII-lower-cased code up to its first "-", or, when there is no "-", up to its first "_".
bool IsRightToLeftLanguage(std::string_view code);

// The language whose translation files are looked for. A non-empty `code` is used as it is.
// Otherwise the command line decides: "--lang" (any letter case) and "-l" take the following
// argument, "--lang=" (any letter case) the rest of its own argument, and the last such
// option wins. "-l" is matched in lower case only, because "-L" is commonly another option
// (a library or link path) and must not be mistaken for a language. An option's value is
// taken verbatim, so it is never read as an option itself; "-l" or "--lang" as the final
// argument gives nothing. If the command line gives nothing (or the winning option's value
// is empty), the whole `lang` value is used, then `lc_all`, then `lc_messages`; if all are
// empty, so is the result. A chosen value that is no locale name counts as no language: the
// result is empty, and the value is put in `refused` when given.
// `arguments` are the command-line arguments after the program's own name (argv[1] onward).
std::string ChooseTranslationLanguage(std::string_view code,
                                      const std::vector<std::string>& arguments,
                                      std::string_view lang, std::string_view lc_all,
                                      std::string_view lc_messages, std::string* refused = nullptr);
