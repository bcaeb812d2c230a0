// Fuzz target: the PO reader over any text, and the promises made of what it keeps.
#include <glib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/i18n/po_reader.h"
#include "core/i18n/translatable_text.h"
#include "core/version/elf_hash.h"
#include "fuzz_check.h"

namespace {

bool IsValidUtf8(std::string_view text) {
  return g_utf8_validate_len(text.data(), text.size(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const PoFile po = ParsePo(text);

  for (const PoEntry& entry : po.entries) {
    // The header and entries with a broken translation are left out.
    FUZZ_CHECK(!entry.translations.empty());
    FUZZ_CHECK(!(entry.original.empty() && entry.references.empty()));
    for (const std::string& translation : entry.translations) FUZZ_CHECK(IsValidUtf8(translation));

    for (const std::string& reference : entry.references) {
      if (const auto found = FindPoTranslationByReference(po, reference)) {
        FUZZ_CHECK(!found->empty() && IsValidUtf8(*found));
      }
    }
    if (const auto found = FindPoTranslationByOriginal(po, entry.original)) {
      FUZZ_CHECK(!found->empty() && IsValidUtf8(*found));
    }
    // A usable entry is always found by its own msgid, if not first by an earlier one.
    if (entry.IsUsable() && !entry.original.empty())
      FUZZ_CHECK(FindPoTranslationByOriginal(po, entry.original).has_value());
  }

  // A few catalogue entries the way the program applies a file: every current text ends as
  // valid UTF-8, translated or not.
  static constexpr std::array<std::string_view, 3> kIdentifiers = {"strsegmentnum", "strfile",
                                                                   "strcopiedtoclipboard"};
  static constexpr std::array<std::string_view, 3> kDefaults = {"Segments", "&File",
                                                                "Copied to clipboard"};
  std::array<std::string, 3> current;
  std::array<TranslatableText, 3> catalogue;
  for (std::size_t i = 0; i < catalogue.size(); ++i)
    catalogue[i] = {kIdentifiers[i], kDefaults[i], ElfHash(kDefaults[i]), &current[i]};
  ApplyPoTranslations(po, "globalstr", catalogue);
  for (const std::string& translated : current) FUZZ_CHECK(IsValidUtf8(translated));
  return 0;
}
