// The class library's own texts with their English defaults.
#include "platform/class_library_texts.h"

#include <array>

#include "core/i18n/po_reader.h"
#include "core/version/elf_hash.h"

namespace {

// `default_text` stays as built in; `current` starts as a copy of it and is the part a translation
// replaces.
struct ClassLibraryTextEntry {
  std::string_view identifier;
  std::string_view default_text;
  std::string current;
};

// The table is built on the first call and lives until the program ends, so references and
// pointers into it stay valid between calls.
std::array<ClassLibraryTextEntry, kClassLibraryTextCount>& Entries() {
  // Same order as ClassLibraryTextId.
  static std::array<ClassLibraryTextEntry, kClassLibraryTextCount> entries = {{
      {"rsmbok", "OK", "OK"},
      {"rsmbcancel", "Cancel", "Cancel"},
      {"rsopenfiletitle", "Open existing file", "Open existing file"},
      {"rssavefiletitle", "Save file as", "Save file as"},
      {"rsfilenotfound", "File \"%s\" not found.", "File \"%s\" not found."},
      {"rsfoldernotfound", "Folder \"%s\" not found.", "Folder \"%s\" not found."},
  }};
  return entries;
}

}  // namespace

const std::string& ClassLibraryText(ClassLibraryTextId id) { return Entries().at(id).current; }

std::string ClassLibraryTextReference(std::string_view identifier) {
  return CatalogueReference(kClassLibraryTextModule, identifier);
}

std::vector<TranslatableText> ClassLibraryTextsAsTranslatable() {
  std::vector<TranslatableText> texts;
  // The loop needs a reference: the address of `current` handed out must lie in the table, not in
  // a copy that ends with the iteration. The hash is taken from the default, so it is the same
  // after a translation.
  for (ClassLibraryTextEntry& entry : Entries())
    texts.push_back(
        {entry.identifier, entry.default_text, ElfHash(entry.default_text), &entry.current});
  return texts;
}
