// A reader for gettext PO translation files, and applying one to the string catalogue.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/i18n/translatable_text.h"

struct PoEntry {
  std::vector<std::string> references;         // the words of the "#:" comments
  std::vector<std::string> flags;              // the "#," comments, e.g. "fuzzy"
  std::optional<std::string> context;          // msgctxt
  std::string original;                        // msgid
  std::optional<std::string> original_plural;  // msgid_plural
  // msgstr, or msgstr[0], msgstr[1], ... of a plural entry in that order.
  std::vector<std::string> translations;

  bool HasFlag(std::string_view flag) const;
  // An entry that may stand for a catalogue text: no context, no plural forms, not marked
  // "fuzzy" or "badformat", and a non-empty translation.
  bool IsUsable() const;
};

struct PoFile {
  std::vector<PoEntry> entries;
};

// Parses PO text. Never fails: the header (the entry with an empty msgid and no reference),
// obsolete "#~" entries, entries broken by a syntax error or cut off at the end of the text,
// and entries whose translation is not valid UTF-8 are left out; the rest is kept. Lines may
// end in LF or CR LF, and a leading UTF-8 byte order mark is skipped.
PoFile ParsePo(std::string_view text);

// The translation of the first usable entry listing `reference` among its references, which
// are compared without regard to ASCII letter case: tools differ in how they spell a qualified
// identifier, and the identifiers differ in more than case.
std::optional<std::string_view> FindPoTranslationByReference(const PoFile& po,
                                                             std::string_view reference);

// The translation of the first usable entry whose msgid is exactly `original`.
std::optional<std::string_view> FindPoTranslationByOriginal(const PoFile& po,
                                                            std::string_view original);

// The qualified name a PO file uses for an entry of the program's catalogue: the catalogue's
// module name, ".", the identifier ("module.strfile").
std::string CatalogueReference(std::string_view module, std::string_view identifier);

// Sets every entry's current text to the translation found by its qualified name in `module`,
// else by its default text as msgid, else to the default text.
// Entries with a context or plural forms never match: the catalogue has neither.
void ApplyPoTranslations(const PoFile& po, std::string_view module,
                         std::span<const TranslatableText> catalogue);
