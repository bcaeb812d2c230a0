// The string catalogue: every text the translatable windows show, by identifier, with its
// built-in English default and the current (possibly translated) text that readers use.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/translatable_text.h"

struct TCatalogueString {
  std::string_view identifier;
  std::string_view default_text;
  uint32_t hash;        // ElfHash(default_text), for the MO lookup table
  std::string current;  // equals default_text until a translation replaces it

  const std::string& Text() const { return current; }
};

// The entries live in the module's namespace, which also gives them their qualified names
// ("globalstr.strsegmentnum" in translation files). `strerror` cannot be a global name: the C
// library already has one, so it is reached as globalstr::strerror only.
namespace globalstr {

// Numbers: default pins and the display-type captions.
extern TCatalogueString str0, str1, str2, str3, str4, str5, str6, str7, str8, str9, str10, str11,
    str12, str13, str14, str15, str16, str17, str18;
// Letters: segment names and pin labels.
extern TCatalogueString stra, strb, strc, strd, stre, strf, strg, strh, stri, strj, strk, strl,
    strm, strn, stro, strp, strq, strr, strs, strt, stru, strv, strw, strx, stry, strz;
// Indexed segment names.
extern TCatalogueString stra1, stra2, strd1, strd2, strg1, strg2, strdp1, strdp2;
// Punctuation; strtab and strlb are the literal texts "#09" and "#13#10".
extern TCatalogueString strblank, strcolon, strcomma, strdot, strdoublequote, strsemicolon,
    strslash, strsinglequote, strunderline, strtab, strlb;
extern TCatalogueString str0x;
// Words and texts.
extern TCatalogueString strabout, strall, strca, strcc, strclose, strcode, strconfigure,
    strcopiedtoclipboard, strcopyright, strcopyrighttext, strdisplayall, strerror, strexit,
    strfile, strhelp, strinfomation, strlabels, strlang, strload, strmonospace, strok, stparams,
    strpinmapping, strresetsetting, strsave, strsegmentnum, strtavik, strtpll, strclasslib,
    strclassliblicense, strruntimelib, strruntimeliblicense, strclasslibnotice,
    strclassliblicensetext, strruntimelibnotice, strruntimeliblicensetext;

}  // namespace globalstr

using globalstr::str0, globalstr::str1, globalstr::str2, globalstr::str3, globalstr::str4,
    globalstr::str5, globalstr::str6, globalstr::str7, globalstr::str8, globalstr::str9,
    globalstr::str10, globalstr::str11, globalstr::str12, globalstr::str13, globalstr::str14,
    globalstr::str15, globalstr::str16, globalstr::str17, globalstr::str18, globalstr::stra,
    globalstr::strb, globalstr::strc, globalstr::strd, globalstr::stre, globalstr::strf,
    globalstr::strg, globalstr::strh, globalstr::stri, globalstr::strj, globalstr::strk,
    globalstr::strl, globalstr::strm, globalstr::strn, globalstr::stro, globalstr::strp,
    globalstr::strq, globalstr::strr, globalstr::strs, globalstr::strt, globalstr::stru,
    globalstr::strv, globalstr::strw, globalstr::strx, globalstr::stry, globalstr::strz,
    globalstr::stra1, globalstr::stra2, globalstr::strd1, globalstr::strd2, globalstr::strg1,
    globalstr::strg2, globalstr::strdp1, globalstr::strdp2, globalstr::strblank,
    globalstr::strcolon, globalstr::strcomma, globalstr::strdot, globalstr::strdoublequote,
    globalstr::strsemicolon, globalstr::strslash, globalstr::strsinglequote,
    globalstr::strunderline, globalstr::strtab, globalstr::strlb, globalstr::str0x,
    globalstr::strabout, globalstr::strall, globalstr::strca, globalstr::strcc, globalstr::strclose,
    globalstr::strcode, globalstr::strconfigure, globalstr::strcopiedtoclipboard,
    globalstr::strcopyright, globalstr::strcopyrighttext, globalstr::strdisplayall,
    globalstr::strexit, globalstr::strfile, globalstr::strhelp, globalstr::strinfomation,
    globalstr::strlabels, globalstr::strlang, globalstr::strload, globalstr::strmonospace,
    globalstr::strok, globalstr::stparams, globalstr::strpinmapping, globalstr::strresetsetting,
    globalstr::strsave, globalstr::strsegmentnum, globalstr::strtavik, globalstr::strtpll,
    globalstr::strclasslib, globalstr::strclassliblicense, globalstr::strruntimelib,
    globalstr::strruntimeliblicense, globalstr::strclasslibnotice,
    globalstr::strclassliblicensetext, globalstr::strruntimelibnotice,
    globalstr::strruntimeliblicensetext;

inline constexpr std::size_t kCatalogueSize = 101;

// All entries in a fixed order (the order of the families above), for translation and tests.
std::span<TCatalogueString* const> AllCatalogueStrings();

// The entry whose identifier is exactly `identifier`, or nullptr.
TCatalogueString* FindCatalogueString(std::string_view identifier);

// Views of all entries for the translation readers; `current` points into the catalogue.
std::vector<TranslatableText> CatalogueAsTranslatable();
