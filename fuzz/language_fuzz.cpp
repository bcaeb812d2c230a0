// Fuzz target: the language taken from the environment and the command line, and the promise
// that no value sends the translation search outside its folders.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/i18n/language.h"
#include "core/i18n/translation_search.h"
#include "fuzz_check.h"

namespace {

constexpr std::string_view kProgramFolder = "/opt/tavik/";
constexpr std::string_view kSystemFolder = "/usr/share/locale/";

// The input's pieces between NULs: LANG, LC_ALL, LC_MESSAGES, then the arguments.
std::vector<std::string> PiecesOf(std::string_view bytes) {
  std::vector<std::string> pieces;
  while (pieces.size() < 16) {
    const std::size_t end = bytes.find('\0');
    pieces.emplace_back(bytes.substr(0, end));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  while (pieces.size() < 3) pieces.emplace_back();
  return pieces;
}

// Inside one of the search folders, with no step back out of it.
bool StaysInSearchFolders(std::string_view path) {
  if (!path.starts_with(kProgramFolder) && !path.starts_with(kSystemFolder)) return false;
  std::size_t begin = 0;
  while (begin <= path.size()) {
    const std::size_t end = std::min(path.find('/', begin), path.size());
    if (path.substr(begin, end - begin) == "..") return false;
    begin = end + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> pieces =
      PiecesOf(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<std::string> arguments(pieces.begin() + 3, pieces.end());

  std::string refused;
  const std::string code = LanguageCodeFromLang(pieces[0], &refused);
  FUZZ_CHECK(IsLocaleName(code));
  FUZZ_CHECK(refused.empty() || !IsLocaleName(refused));
  IsRightToLeftLanguage(code);

  const std::string language =
      ChooseTranslationLanguage(code, arguments, pieces[0], pieces[1], pieces[2], &refused);
  FUZZ_CHECK(IsLocaleName(language));
  for (const char* extension : {".po", ".mo"}) {
    for (const std::string& candidate :
         TranslationCandidates("/opt/tavik", "tavik", language, extension, ".pot"))
      FUZZ_CHECK(StaysInSearchFolders(candidate));
  }
  return 0;
}
