// The string catalogue: the 101 entries with their English defaults.
#include "app/globalstr.h"

#include <array>
#include <cstddef>

#include "core/elf_hash.h"

// The full licence texts, generated at build time from data/licences with CR LF line breaks.
extern const char kLibraryGeneralPublicLicenceVersion2Text[];
extern const std::size_t kLibraryGeneralPublicLicenceVersion2TextLength;
extern const char kLesserGeneralPublicLicenceVersion21Text[];
extern const std::size_t kLesserGeneralPublicLicenceVersion21TextLength;

namespace {

TCatalogueString MakeEntry(std::string_view identifier, std::string_view default_text) {
  return TCatalogueString{identifier, default_text, ElfHash(default_text),
                          std::string(default_text)};
}

constexpr std::string_view kCopyrightText =
    "Copyright (c) 2024 The Tavik developers\r\n"
    "\r\n"
    "Tavik is free software, released under the MIT License.\r\n"
    "It is provided \"as is\", without warranty of any kind.";

// The notices name the libraries this program is built on and say how each is licensed; the
// full licence texts are the entries that follow them in the About window's list.
constexpr std::string_view kClassLibraryNotice =
    "This program uses GTK+ 2, the GIMP Toolkit, for its windows and controls. GTK+ is a "
    "separate library, not part of this program, and is copyrighted by its authors.\r\n"
    "\r\n"
    "GTK+ is free software; you can redistribute it and/or modify it under the terms of the "
    "GNU Library General Public License as published by the Free Software Foundation; either "
    "version 2 of the License, or (at your option) any later version.\r\n"
    "\r\n"
    "GTK+ is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without "
    "even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the "
    "GNU Library General Public License for more details.\r\n"
    "\r\n"
    "The full text of the GNU Library General Public License, version 2, is the next entry of "
    "this list. You can also obtain it from the Free Software Foundation, Inc., 51 Franklin "
    "Street, Fifth Floor, Boston, MA 02110-1301, USA.";

constexpr std::string_view kRuntimeLibraryNotice =
    "This program uses GLib, the low-level core library of GTK+, for its data structures, "
    "files and event loop. GLib is a separate library, not part of this program, and is "
    "copyrighted by its authors.\r\n"
    "\r\n"
    "GLib is free software; you can redistribute it and/or modify it under the terms of the "
    "GNU Lesser General Public License as published by the Free Software Foundation; either "
    "version 2.1 of the License, or (at your option) any later version.\r\n"
    "\r\n"
    "GLib is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without "
    "even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the "
    "GNU Lesser General Public License for more details.\r\n"
    "\r\n"
    "The full text of the GNU Lesser General Public License, version 2.1, is the next entry of "
    "this list. You can also obtain it from the Free Software Foundation, Inc., 51 Franklin "
    "Street, Fifth Floor, Boston, MA 02110-1301, USA.";

}  // namespace

namespace globalstr {

// The identifier is the variable's own name, spelled once, so the two can never disagree.
#define CATALOGUE_ENTRY(name, default_text) \
  TCatalogueString name = MakeEntry(#name, default_text)

CATALOGUE_ENTRY(str0, "0");
CATALOGUE_ENTRY(str1, "1");
CATALOGUE_ENTRY(str2, "2");
CATALOGUE_ENTRY(str3, "3");
CATALOGUE_ENTRY(str4, "4");
CATALOGUE_ENTRY(str5, "5");
CATALOGUE_ENTRY(str6, "6");
CATALOGUE_ENTRY(str7, "7");
CATALOGUE_ENTRY(str8, "8");
CATALOGUE_ENTRY(str9, "9");
CATALOGUE_ENTRY(str10, "10");
CATALOGUE_ENTRY(str11, "11");
CATALOGUE_ENTRY(str12, "12");
CATALOGUE_ENTRY(str13, "13");
CATALOGUE_ENTRY(str14, "14");
CATALOGUE_ENTRY(str15, "15");
CATALOGUE_ENTRY(str16, "16");
CATALOGUE_ENTRY(str17, "17");
CATALOGUE_ENTRY(str18, "18");

CATALOGUE_ENTRY(stra, "A");
CATALOGUE_ENTRY(strb, "B");
CATALOGUE_ENTRY(strc, "C");
CATALOGUE_ENTRY(strd, "D");
CATALOGUE_ENTRY(stre, "E");
CATALOGUE_ENTRY(strf, "F");
CATALOGUE_ENTRY(strg, "G");
CATALOGUE_ENTRY(strh, "H");
CATALOGUE_ENTRY(stri, "I");
CATALOGUE_ENTRY(strj, "J");
CATALOGUE_ENTRY(strk, "K");
CATALOGUE_ENTRY(strl, "L");
CATALOGUE_ENTRY(strm, "M");
CATALOGUE_ENTRY(strn, "N");
CATALOGUE_ENTRY(stro, "O");
CATALOGUE_ENTRY(strp, "P");
CATALOGUE_ENTRY(strq, "Q");
CATALOGUE_ENTRY(strr, "R");
CATALOGUE_ENTRY(strs, "S");
CATALOGUE_ENTRY(strt, "T");
CATALOGUE_ENTRY(stru, "U");
CATALOGUE_ENTRY(strv, "V");
CATALOGUE_ENTRY(strw, "W");
CATALOGUE_ENTRY(strx, "X");
CATALOGUE_ENTRY(stry, "Y");
CATALOGUE_ENTRY(strz, "Z");

CATALOGUE_ENTRY(stra1, "A1");
CATALOGUE_ENTRY(stra2, "A2");
CATALOGUE_ENTRY(strd1, "D1");
CATALOGUE_ENTRY(strd2, "D2");
CATALOGUE_ENTRY(strg1, "G1");
CATALOGUE_ENTRY(strg2, "G2");
CATALOGUE_ENTRY(strdp1, "DP1");
CATALOGUE_ENTRY(strdp2, "DP2");

CATALOGUE_ENTRY(strblank, " ");
CATALOGUE_ENTRY(strcolon, ":");
CATALOGUE_ENTRY(strcomma, ",");
CATALOGUE_ENTRY(strdot, ".");
CATALOGUE_ENTRY(strdoublequote, "\"");
CATALOGUE_ENTRY(strsemicolon, ";");
CATALOGUE_ENTRY(strslash, "/");
CATALOGUE_ENTRY(strsinglequote, "'");
CATALOGUE_ENTRY(strunderline, "_");
// Literal texts, not a tab or a line break: translators see them exactly like this.
CATALOGUE_ENTRY(strtab, "#09");
CATALOGUE_ENTRY(strlb, "#13#10");

CATALOGUE_ENTRY(str0x, "0x");

CATALOGUE_ENTRY(strabout, "About");
CATALOGUE_ENTRY(strall, "All");
CATALOGUE_ENTRY(strca, "CA");
CATALOGUE_ENTRY(strcc, "CC");
CATALOGUE_ENTRY(strclose, "Close");
CATALOGUE_ENTRY(strcode, "Code");
CATALOGUE_ENTRY(strconfigure, "Configure");
CATALOGUE_ENTRY(strcopiedtoclipboard, "Copied to clipboard");
CATALOGUE_ENTRY(strcopyright, "Copyright");
CATALOGUE_ENTRY(strcopyrighttext, kCopyrightText);
CATALOGUE_ENTRY(strdisplayall, "Display All");
CATALOGUE_ENTRY(strerror, "Error");
CATALOGUE_ENTRY(strexit, "Exit");
CATALOGUE_ENTRY(strfile, "File");
CATALOGUE_ENTRY(strhelp, "Help");
// The spelling is the catalogue's and existing translations match on it.
CATALOGUE_ENTRY(strinfomation, "Infomation");
CATALOGUE_ENTRY(strlabels, "Labels");
CATALOGUE_ENTRY(strlang, "LANG");
CATALOGUE_ENTRY(strload, "Load");
CATALOGUE_ENTRY(strmonospace, "Monospace");
CATALOGUE_ENTRY(strok, "OK");
CATALOGUE_ENTRY(stparams, "Param");
CATALOGUE_ENTRY(strpinmapping, "Pin Mapping");
CATALOGUE_ENTRY(strresetsetting, "Reset Setting");
CATALOGUE_ENTRY(strsave, "Save");
CATALOGUE_ENTRY(strsegmentnum, "Segment Num");
CATALOGUE_ENTRY(strtavik, "Tavik");
CATALOGUE_ENTRY(strtpll, "Third Party Library Licenses");
CATALOGUE_ENTRY(strclasslib, "GTK+ 2");
CATALOGUE_ENTRY(strclassliblicense, "GTK+ LGPL");
CATALOGUE_ENTRY(strruntimelib, "GLib");
CATALOGUE_ENTRY(strruntimeliblicense, "GLib LGPL");
CATALOGUE_ENTRY(strclasslibnotice, kClassLibraryNotice);
CATALOGUE_ENTRY(strclassliblicensetext,
                std::string_view(kLibraryGeneralPublicLicenceVersion2Text,
                                 kLibraryGeneralPublicLicenceVersion2TextLength));
CATALOGUE_ENTRY(strruntimelibnotice, kRuntimeLibraryNotice);
CATALOGUE_ENTRY(strruntimeliblicensetext,
                std::string_view(kLesserGeneralPublicLicenceVersion21Text,
                                 kLesserGeneralPublicLicenceVersion21TextLength));

#undef CATALOGUE_ENTRY

}  // namespace globalstr

namespace {

// Addresses are constants, so this table is ready before any entry's text is.
constinit const std::array<TCatalogueString*, kCatalogueSize> kAllEntries = {
    &str0, &str1, &str2, &str3, &str4, &str5, &str6, &str7, &str8, &str9, &str10, &str11,
    &str12, &str13, &str14, &str15, &str16, &str17, &str18,
    &stra, &strb, &strc, &strd, &stre, &strf, &strg, &strh, &stri, &strj, &strk, &strl, &strm,
    &strn, &stro, &strp, &strq, &strr, &strs, &strt, &stru, &strv, &strw, &strx, &stry, &strz,
    &stra1, &stra2, &strd1, &strd2, &strg1, &strg2, &strdp1, &strdp2,
    &strblank, &strcolon, &strcomma, &strdot, &strdoublequote, &strsemicolon, &strslash,
    &strsinglequote, &strunderline, &strtab, &strlb,
    &str0x,
    &strabout, &strall, &strca, &strcc, &strclose, &strcode, &strconfigure,
    &strcopiedtoclipboard, &strcopyright, &strcopyrighttext, &strdisplayall, &globalstr::strerror,
    &strexit, &strfile, &strhelp, &strinfomation, &strlabels, &strlang, &strload,
    &strmonospace, &strok, &stparams, &strpinmapping, &strresetsetting, &strsave,
    &strsegmentnum, &strtavik, &strtpll, &strclasslib, &strclassliblicense, &strruntimelib,
    &strruntimeliblicense, &strclasslibnotice, &strclassliblicensetext, &strruntimelibnotice,
    &strruntimeliblicensetext,
};

}  // namespace

std::span<TCatalogueString* const> AllCatalogueStrings() { return kAllEntries; }

TCatalogueString* FindCatalogueString(std::string_view identifier) {
  for (TCatalogueString* entry : kAllEntries) {
    if (entry->identifier == identifier) return entry;
  }
  return nullptr;
}

std::vector<TranslatableText> CatalogueAsTranslatable() {
  std::vector<TranslatableText> texts;
  texts.reserve(kAllEntries.size());
  for (TCatalogueString* entry : kAllEntries) {
    texts.push_back({entry->identifier, entry->default_text, entry->hash, &entry->current});
  }
  return texts;
}
