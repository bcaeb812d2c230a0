// A reader for gettext MO (compiled translation) files, and applying one to the catalogue.
#include "core/i18n/mo_reader.h"

#include <glib.h>

#include <algorithm>

#include "core/base/file_bytes.h"
#include "core/version/elf_hash.h"

namespace {

constexpr uint32_t kMagic = 0x950412DEu;
constexpr uint64_t kHeaderSize = 28;
constexpr uint64_t kTableEntrySize = 8;  // length and offset of one string
constexpr uint64_t kHashEntrySize = 4;

// The lookup keys of an MO file are its originals up to the first NUL, which separates a
// singular from its plural; the order of the sorted table is that of these keys.
std::string_view KeyOf(std::string_view original) {
  return original.substr(0, original.find('\0'));
}

}  // namespace

std::optional<MoFile> MoFile::Parse(std::string bytes) {
  if (bytes.size() < kHeaderSize || bytes.size() > kMaxFileBytes) return std::nullopt;
  MoFile file;
  file.bytes_ = std::move(bytes);
  const uint64_t size = file.bytes_.size();
  if (file.ReadWord(0) != kMagic) {
    file.big_endian_ = true;
    if (file.ReadWord(0) != kMagic) return std::nullopt;
  }
  // Minor revisions only add sections this reader does not need.
  if ((file.ReadWord(4) >> 16) != 0) return std::nullopt;
  file.string_count_ = file.ReadWord(8);
  file.originals_offset_ = file.ReadWord(12);
  file.translations_offset_ = file.ReadWord(16);
  const uint64_t tables_size = file.string_count_ * kTableEntrySize;
  if (file.originals_offset_ + tables_size > size || file.translations_offset_ + tables_size > size)
    return std::nullopt;

  // The probe step divides by size - 2, so a usable table has at least three slots.
  const uint32_t hash_size = file.ReadWord(20);
  const uint32_t hash_offset = file.ReadWord(24);
  bool hash_usable = hash_size >= 3 && hash_offset + hash_size * kHashEntrySize <= size;
  for (uint32_t slot = 0; hash_usable && slot < hash_size; ++slot) {
    if (file.ReadWord(hash_offset + slot * kHashEntrySize) > file.string_count_)
      hash_usable = false;
  }
  if (hash_usable) {
    file.hash_table_size_ = hash_size;
    file.hash_table_offset_ = hash_offset;
  }
  return file;
}

uint32_t MoFile::ReadWord(uint64_t offset) const {
  const auto byte = [this, offset](int i) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes_[offset + i]));
  };
  if (big_endian_) return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
  return byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
}

std::optional<std::string_view> MoFile::StringAt(uint32_t table_offset, uint32_t index) const {
  const uint64_t entry = table_offset + index * kTableEntrySize;
  const uint64_t length = ReadWord(entry);
  const uint64_t offset = ReadWord(entry + 4);
  // The terminating NUL must lie inside the file too.
  if (offset + length >= bytes_.size() || bytes_[offset + length] != '\0') return std::nullopt;
  return std::string_view(bytes_).substr(offset, length);
}

std::optional<uint32_t> MoFile::IndexThroughHashTable(std::string_view original, uint32_t hash,
                                                      bool& probe_ended) const {
  uint64_t slot = hash % hash_table_size_;
  const uint64_t step = 1 + hash % (hash_table_size_ - 2);
  // In a sound table a chain passes at most every string once before it meets an empty
  // slot. A longer one can only come from a damaged table (one full of string numbers never
  // ends at all), so the walk stops there and the sorted table is asked instead.
  const uint64_t longest_sound_chain = std::min<uint64_t>(hash_table_size_, string_count_ + 1u);
  for (uint64_t probe = 0; probe < longest_sound_chain; ++probe) {
    ++slots_probed_;
    const uint32_t string_number = ReadWord(hash_table_offset_ + slot * kHashEntrySize);
    if (string_number == 0) {
      probe_ended = true;
      return std::nullopt;
    }
    const uint32_t index = string_number - 1;
    if (StringAt(originals_offset_, index) == original) return index;
    slot = (slot + step) % hash_table_size_;
  }
  probe_ended = false;
  return std::nullopt;
}

std::optional<uint32_t> MoFile::IndexThroughBinarySearch(std::string_view original) const {
  uint32_t low = 0;
  uint32_t high = string_count_;
  while (low < high) {
    const uint32_t middle = low + (high - low) / 2;
    const std::optional<std::string_view> candidate = StringAt(originals_offset_, middle);
    // A damaged entry gives no direction; looking at every entry still finds the sound ones.
    if (!candidate) return IndexThroughLinearSearch(original);
    const int order = original.compare(KeyOf(*candidate));
    if (order == 0) {
      if (*candidate != original) return std::nullopt;  // an entry with plural forms
      return middle;
    }
    if (order < 0) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return std::nullopt;
}

std::optional<uint32_t> MoFile::IndexThroughLinearSearch(std::string_view original) const {
  for (uint32_t index = 0; index < string_count_; ++index) {
    if (StringAt(originals_offset_, index) == original) return index;
  }
  return std::nullopt;
}

std::optional<std::string_view> MoFile::UsableTranslation(uint32_t index) const {
  const std::optional<std::string_view> translation = StringAt(translations_offset_, index);
  if (!translation || translation->empty() ||
      !g_utf8_validate_len(translation->data(), translation->size(), nullptr))
    return std::nullopt;
  return translation;
}

std::optional<std::string_view> MoFile::Find(std::string_view original, uint32_t hash) const {
  // The empty original is the file's header, never a translation of an empty text.
  if (original.empty()) return std::nullopt;
  std::optional<uint32_t> index;
  bool probe_ended = false;
  if (hash_table_size_ != 0) index = IndexThroughHashTable(original, hash, probe_ended);
  if (!index && !probe_ended) index = IndexThroughBinarySearch(original);
  if (!index) return std::nullopt;
  return UsableTranslation(*index);
}

std::optional<std::string_view> MoFile::Find(std::string_view original) const {
  return Find(original, ElfHash(original));
}

void ApplyMoTranslations(const MoFile& mo, std::span<const TranslatableText> catalogue) {
  for (const TranslatableText& text : catalogue) {
    if (text.current == nullptr) continue;
    SetCurrentText(text, mo.Find(text.default_text, text.default_hash));
  }
}
