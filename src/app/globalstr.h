// The string catalogue: every text the translatable windows show, by identifier, with its
// built-in English default and the current (possibly translated) text that readers use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/i18n/translatable_text.h"

struct TCatalogueString {
  std::string_view identifier;
  std::string_view default_text;  // lies in the program's read-only data
  uint32_t hash;                  // ElfHash(default_text), for the MO lookup table
  // The translation that replaces the default; empty while the default applies, so that no
  // default (the licence texts run to 25 KB each) is copied unless a translation replaces it.
  std::string current;

  std::string_view Text() const {
    return current.empty() ? default_text : std::string_view(current);
  }
};

// Every entry of the catalogue, once, in its fixed order: the identifier, which is also the
// entry's variable name, and its built-in English default. The declarations, the definitions,
// the list of all entries and its size all come from here. ENTRY marks an entry that is also
// reachable by its plain name; MODULE_ENTRY one reached only qualified (`strerror`: the C
// library already has that global name). The longer defaults are named in globalstr.cpp.
#define GLOBALSTR_CATALOGUE(ENTRY, MODULE_ENTRY)                                         \
  /* numbers: default pins and display-type captions */                                  \
  ENTRY(str0, "0")                                                                       \
  ENTRY(str1, "1")                                                                       \
  ENTRY(str2, "2")                                                                       \
  ENTRY(str3, "3")                                                                       \
  ENTRY(str4, "4")                                                                       \
  ENTRY(str5, "5")                                                                       \
  ENTRY(str6, "6")                                                                       \
  ENTRY(str7, "7")                                                                       \
  ENTRY(str8, "8")                                                                       \
  ENTRY(str9, "9")                                                                       \
  ENTRY(str10, "10")                                                                     \
  ENTRY(str11, "11")                                                                     \
  ENTRY(str12, "12")                                                                     \
  ENTRY(str13, "13")                                                                     \
  ENTRY(str14, "14")                                                                     \
  ENTRY(str15, "15")                                                                     \
  ENTRY(str16, "16")                                                                     \
  ENTRY(str17, "17")                                                                     \
  ENTRY(str18, "18")                                                                     \
  /* letters: segment names and pin labels */                                            \
  ENTRY(stra, "A")                                                                       \
  ENTRY(strb, "B")                                                                       \
  ENTRY(strc, "C")                                                                       \
  ENTRY(strd, "D")                                                                       \
  ENTRY(stre, "E")                                                                       \
  ENTRY(strf, "F")                                                                       \
  ENTRY(strg, "G")                                                                       \
  ENTRY(strh, "H")                                                                       \
  ENTRY(stri, "I")                                                                       \
  ENTRY(strj, "J")                                                                       \
  ENTRY(strk, "K")                                                                       \
  ENTRY(strl, "L")                                                                       \
  ENTRY(strm, "M")                                                                       \
  ENTRY(strn, "N")                                                                       \
  ENTRY(stro, "O")                                                                       \
  ENTRY(strp, "P")                                                                       \
  ENTRY(strq, "Q")                                                                       \
  ENTRY(strr, "R")                                                                       \
  ENTRY(strs, "S")                                                                       \
  ENTRY(strt, "T")                                                                       \
  ENTRY(stru, "U")                                                                       \
  ENTRY(strv, "V")                                                                       \
  ENTRY(strw, "W")                                                                       \
  ENTRY(strx, "X")                                                                       \
  ENTRY(stry, "Y")                                                                       \
  ENTRY(strz, "Z")                                                                       \
  /* indexed segment names */                                                            \
  ENTRY(stra1, "A1")                                                                     \
  ENTRY(stra2, "A2")                                                                     \
  ENTRY(strd1, "D1")                                                                     \
  ENTRY(strd2, "D2")                                                                     \
  ENTRY(strg1, "G1")                                                                     \
  ENTRY(strg2, "G2")                                                                     \
  ENTRY(strdp1, "DP1")                                                                   \
  ENTRY(strdp2, "DP2")                                                                   \
  /* punctuation; strtab and strlb are the literal texts "#09" and "#13#10" */           \
  ENTRY(strblank, " ")                                                                   \
  ENTRY(strcolon, ":")                                                                   \
  ENTRY(strcomma, ",")                                                                   \
  ENTRY(strdot, ".")                                                                     \
  ENTRY(strdoublequote, "\"")                                                            \
  ENTRY(strsemicolon, ";")                                                               \
  ENTRY(strslash, "/")                                                                   \
  ENTRY(strsinglequote, "'")                                                             \
  ENTRY(strunderline, "_")                                                               \
  ENTRY(strtab, "#09")                                                                   \
  ENTRY(strlb, "#13#10")                                                                 \
  ENTRY(str0x, "0x")                                                                     \
  /* words and texts; strinfomation keeps the spelling existing translations match on */ \
  ENTRY(strabout, "About")                                                               \
  ENTRY(strall, "All")                                                                   \
  ENTRY(strca, "CA")                                                                     \
  ENTRY(strcc, "CC")                                                                     \
  ENTRY(strclose, "Close")                                                               \
  ENTRY(strcode, "Code")                                                                 \
  ENTRY(strconfigure, "Configure")                                                       \
  ENTRY(strcopiedtoclipboard, "Copied to clipboard")                                     \
  ENTRY(strcopyright, "Copyright")                                                       \
  ENTRY(strcopyrighttext, kCopyrightText)                                                \
  ENTRY(strdisplayall, "Display All")                                                    \
  MODULE_ENTRY(strerror, "Error")                                                        \
  ENTRY(strexit, "Exit")                                                                 \
  ENTRY(strfile, "File")                                                                 \
  ENTRY(strhelp, "Help")                                                                 \
  ENTRY(strinfomation, "Infomation")                                                     \
  ENTRY(strlabels, "Labels")                                                             \
  ENTRY(strlang, "LANG")                                                                 \
  ENTRY(strload, "Load")                                                                 \
  ENTRY(strmonospace, "Monospace")                                                       \
  ENTRY(strok, "OK")                                                                     \
  ENTRY(stparams, "Param")                                                               \
  ENTRY(strpinmapping, "Pin Mapping")                                                    \
  ENTRY(strresetsetting, "Reset Setting")                                                \
  ENTRY(strsave, "Save")                                                                 \
  ENTRY(strsegmentnum, "Segment Num")                                                    \
  ENTRY(strtavik, "Tavik")                                                               \
  ENTRY(strtpll, "Third Party Library Licenses")                                         \
  ENTRY(strclasslib, TAVIK_CLASS_LIBRARY_NAME)                                           \
  ENTRY(strclassliblicense, "GTK+ LGPL")                                                 \
  ENTRY(strruntimelib, "GLib")                                                           \
  ENTRY(strruntimeliblicense, "GLib LGPL")                                               \
  ENTRY(strclasslibnotice, kClassLibraryNotice)                                          \
  ENTRY(strclassliblicensetext, kClassLibraryLicenceText)                                \
  ENTRY(strruntimelibnotice, kRuntimeLibraryNotice)                                      \
  ENTRY(strruntimeliblicensetext, kRuntimeLibraryLicenceText)

// The entries live in the module's namespace, which also gives them their qualified names
// ("globalstr.strsegmentnum" in translation files).
namespace globalstr {
#define GLOBALSTR_DECLARE(name, default_text) extern TCatalogueString name;
GLOBALSTR_CATALOGUE(GLOBALSTR_DECLARE, GLOBALSTR_DECLARE)
#undef GLOBALSTR_DECLARE
}  // namespace globalstr

#define GLOBALSTR_USE(name, default_text) using globalstr::name;
#define GLOBALSTR_KEEP_QUALIFIED(name, default_text)
GLOBALSTR_CATALOGUE(GLOBALSTR_USE, GLOBALSTR_KEEP_QUALIFIED)
#undef GLOBALSTR_USE
#undef GLOBALSTR_KEEP_QUALIFIED

#define GLOBALSTR_COUNT(name, default_text) +1
inline constexpr std::size_t kCatalogueSize =
    0 GLOBALSTR_CATALOGUE(GLOBALSTR_COUNT, GLOBALSTR_COUNT);
#undef GLOBALSTR_COUNT

// The module the entries belong to, which qualifies their identifiers in translation files.
inline constexpr std::string_view kCatalogueModule = "globalstr";

// All entries in the catalogue's order, for translation and tests.
std::span<TCatalogueString* const> AllCatalogueStrings();

// The entry whose identifier is exactly `identifier`, or nullptr.
TCatalogueString* FindCatalogueString(std::string_view identifier);

// Views of all entries for the translation readers; `current` points into the catalogue and stays
// empty while the default applies.
std::vector<TranslatableText> CatalogueAsTranslatable();
