// A reader for gettext MO (compiled translation) files, and applying one to the catalogue.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/i18n/translatable_text.h"

class MoFile {
 public:
  // std::nullopt unless the bytes start with an MO header of either byte order and major
  // revision 0, both string tables lie inside the bytes, and there are no more than
  // kMaxFileBytes of them. Single strings out of range are
  // not checked here: only those texts are lost, when they are looked up. A hash table that is
  // out of range, too small or names strings that do not exist is not used.
  static std::optional<MoFile> Parse(std::string bytes);

  // The translation of `original`, found through the file's hash table with `hash`, which must
  // be ElfHash(original); through a binary search of the sorted originals when the file has
  // no usable hash table or its probe sequence runs longer than any sound one can (and through
  // every original when the search meets one that lies outside the file). std::nullopt when
  // the file has no such entry, or its translation is empty, not valid UTF-8 or lies outside
  // the file.
  // Originals with a context or plural forms never match a plain text, and the empty original
  // (the header) matches nothing.
  std::optional<std::string_view> Find(std::string_view original, uint32_t hash) const;
  std::optional<std::string_view> Find(std::string_view original) const;

  uint32_t StringCount() const { return string_count_; }
  bool HasUsableHashTable() const { return hash_table_size_ != 0; }
  // Hash table slots read by all lookups so far: no lookup reads more than StringCount() + 1.
  uint64_t SlotsProbed() const { return slots_probed_; }

 private:
  MoFile() = default;
  uint32_t ReadWord(uint64_t offset) const;
  // The string described at `table_offset` + 8 * index, without its terminating NUL.
  std::optional<std::string_view> StringAt(uint32_t table_offset, uint32_t index) const;
  std::optional<uint32_t> IndexThroughHashTable(std::string_view original, uint32_t hash,
                                                bool& probe_ended) const;
  std::optional<uint32_t> IndexThroughBinarySearch(std::string_view original) const;
  std::optional<uint32_t> IndexThroughLinearSearch(std::string_view original) const;
  std::optional<std::string_view> UsableTranslation(uint32_t index) const;

  std::string bytes_;
  bool big_endian_ = false;
  uint32_t string_count_ = 0;
  uint32_t originals_offset_ = 0;
  uint32_t translations_offset_ = 0;
  uint32_t hash_table_size_ = 0;  // 0 when there is no usable hash table
  uint32_t hash_table_offset_ = 0;
  mutable uint64_t slots_probed_ = 0;
};

// Sets every entry's current text to its translation, found by its default text and stored
// hash, or to the default text where the file has none.
void ApplyMoTranslations(const MoFile& mo, std::span<const TranslatableText> catalogue);
