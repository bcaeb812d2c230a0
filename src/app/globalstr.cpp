// The string catalogue: the entries' definitions and the list of all of them.
#include "app/globalstr.h"

#include <array>
#include <cstddef>

#include "core/version/elf_hash.h"

// The full licence texts, generated at build time from data/licences with CR LF line breaks.
#include "licence_texts.h"

namespace {

// Computed by the compiler: the start-up never reads the long texts just to hash them.
consteval uint32_t BuiltInHash(std::string_view default_text) { return ElfHash(default_text); }

constexpr std::string_view kCopyrightText =
    "Copyright (c) 2024 The Tavik developers\r\n"
    "\r\n"
    "Tavik is free software, released under the MIT License.\r\n"
    "It is provided \"as is\", without warranty of any kind.";

// The notices name the libraries this program is built on and say how each is licensed; the
// full licence texts are the entries that follow them in the About window's list.
constexpr std::string_view kClassLibraryNotice =
    "This program uses " TAVIK_CLASS_LIBRARY_NAME
    ", the GIMP Toolkit, for its windows and "
    "controls. GTK+ is a separate library, not part of this program, and is copyrighted by its "
    "authors.\r\n"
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

// Each text without the NUL that ends its array.
constexpr std::string_view kClassLibraryLicenceText(kLicenceTexts.library_version_2,
                                                    sizeof kLicenceTexts.library_version_2 - 1);
constexpr std::string_view kRuntimeLibraryLicenceText(kLicenceTexts.lesser_version_2_1,
                                                      sizeof kLicenceTexts.lesser_version_2_1 - 1);

}  // namespace

namespace globalstr {

// The identifier is the variable's own name, spelled once, so the two can never disagree.
#define GLOBALSTR_DEFINE(name, default_text) \
  TCatalogueString name{#name, default_text, BuiltInHash(default_text), {}};
GLOBALSTR_CATALOGUE(GLOBALSTR_DEFINE, GLOBALSTR_DEFINE)
#undef GLOBALSTR_DEFINE

}  // namespace globalstr

namespace {

// Addresses are constants, so this table is ready before any entry's text is.
#define GLOBALSTR_ADDRESS(name, default_text) &globalstr::name,
constinit const std::array<TCatalogueString*, kCatalogueSize> kAllEntries = {
    GLOBALSTR_CATALOGUE(GLOBALSTR_ADDRESS, GLOBALSTR_ADDRESS)};
#undef GLOBALSTR_ADDRESS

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
    texts.push_back({entry->identifier, entry->default_text, entry->hash, &entry->current, true});
  }
  return texts;
}
