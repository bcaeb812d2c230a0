// The program's version record: a version-information resource (VS_VERSIONINFO) in its
// published binary layout, built at build time from plain values and read back at run time
// without trusting a single length or offset in it.
#include "core/version/version_record.h"

#include <algorithm>
#include <limits>

#include "core/project_version.h"

namespace {

// Every block starts with three 16-bit words: its length, its value's length, its type.
constexpr size_t kBlockHeaderSize = 6;
constexpr uint16_t kBinaryValue = 0;
constexpr uint16_t kTextValue = 1;
constexpr uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr uint32_t kFixedInfoStructureVersion = 0x00010000;
constexpr uint16_t kFixedInfoSize = 13 * 4;
constexpr char32_t kReplacementCharacter = 0xFFFD;

// ---- UTF-8 and UTF-16 ------------------------------------------------------------------

// Decodes one code point at `position` and advances past it. A byte that does not start a
// well-formed sequence (overlong forms and surrogates included) yields the replacement
// character and is skipped alone, so the rest of the text survives.
char32_t DecodeUtf8(std::string_view text, size_t& position) {
  const auto byte_at = [&](size_t index) { return static_cast<unsigned char>(text[index]); };
  const unsigned char lead = byte_at(position);
  size_t length = 0;
  char32_t code_point = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++position;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code_point = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code_point = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code_point = lead & 0x07, minimum = 0x10000;
  } else {
    ++position;
    return kReplacementCharacter;
  }
  if (text.size() - position < length) {
    ++position;
    return kReplacementCharacter;
  }
  for (size_t i = 1; i < length; ++i) {
    const unsigned char continuation = byte_at(position + i);
    if ((continuation & 0xC0) != 0x80) {
      ++position;
      return kReplacementCharacter;
    }
    code_point = (code_point << 6) | (continuation & 0x3F);
  }
  if (code_point < minimum || code_point > 0x10FFFF ||
      (code_point >= 0xD800 && code_point <= 0xDFFF)) {
    ++position;
    return kReplacementCharacter;
  }
  position += length;
  return code_point;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string result;
  size_t position = 0;
  while (position < text.size()) {
    const char32_t code_point = DecodeUtf8(text, position);
    if (code_point < 0x10000) {
      result.push_back(static_cast<char16_t>(code_point));
    } else {
      const char32_t offset = code_point - 0x10000;
      result.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      result.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
  }
  return result;
}

void AppendUtf8(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

// Unpaired surrogates, which a damaged record may hold, become the replacement character.
std::string Utf16ToUtf8(std::u16string_view units) {
  std::string result;
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      AppendUtf8(result, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(result, kReplacementCharacter);
    } else {
      AppendUtf8(result, unit);
    }
  }
  return result;
}

// ---- Writing ---------------------------------------------------------------------------

// Writes nested blocks into one buffer. Offsets are from the record's start, which is also
// what the 32-bit alignment of keys, values and children refers to.
class BlockWriter {
 public:
  // Writes a block's header and key and pads to the value; returns where the block starts.
  size_t Begin(std::string_view key, uint16_t value_length, uint16_t type) {
    PadTo32Bits();
    const size_t start = bytes_.size();
    Word(0);  // The length, filled in by End.
    Word(value_length);
    Word(type);
    Text(Utf8ToUtf16(key));
    PadTo32Bits();
    return start;
  }

  // The length covers the block up to its last byte, without the padding that may follow.
  void End(size_t start) {
    const size_t length = bytes_.size() - start;
    if (length > std::numeric_limits<uint16_t>::max()) {
      too_long_ = true;
      return;
    }
    bytes_[start] = static_cast<uint8_t>(length & 0xFF);
    bytes_[start + 1] = static_cast<uint8_t>(length >> 8);
  }

  void Word(uint16_t value) {
    bytes_.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes_.push_back(static_cast<uint8_t>(value >> 8));
  }

  void DoubleWord(uint32_t value) {
    Word(static_cast<uint16_t>(value & 0xFFFF));
    Word(static_cast<uint16_t>(value >> 16));
  }

  // UTF-16LE with the terminating NUL.
  void Text(std::u16string_view units) {
    for (char16_t unit : units) Word(unit);
    Word(0);
  }

  void PadTo32Bits() {
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
  }

  std::vector<uint8_t> Finish() { return too_long_ ? std::vector<uint8_t>{} : std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
  bool too_long_ = false;
};

uint32_t HighAndLow(uint16_t high, uint16_t low) { return (uint32_t{high} << 16) | low; }

// ---- Reading ---------------------------------------------------------------------------

struct Block {
  size_t end = 0;
  std::string key;
  uint16_t value_length = 0;
  uint16_t type = 0;
  size_t value_start = 0;     // Never beyond `end`.
  size_t children_start = 0;  // Never beyond `end`.
};

constexpr size_t AlignTo32Bits(size_t offset) { return (offset + 3) & ~size_t{3}; }

uint16_t ReadWord(std::span<const uint8_t> bytes, size_t offset) {
  return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Reads UTF-16LE units from `offset` up to a NUL before `limit`; sets `after` past the NUL.
// Without a NUL before the limit the text is incomplete and nullopt is returned.
std::optional<std::u16string> ReadTerminatedText(std::span<const uint8_t> bytes, size_t offset,
                                                 size_t limit, size_t& after) {
  std::u16string units;
  for (size_t at = offset; at + 2 <= limit; at += 2) {
    const char16_t unit = ReadWord(bytes, at);
    if (unit == 0) {
      after = at + 2;
      return units;
    }
    units.push_back(unit);
  }
  return std::nullopt;
}

// How a block whose length runs past `limit` (its parent's end) is read.
enum class Overrun {
  kRefused,  // it is damaged: nothing of it is read
  // It is read up to the limit: a block that holds others may have a wrong length while the
  // blocks inside it are whole, and those are still read, each checked on its own.
  kCutAtLimit,
};

// The block at `offset`, which must lie wholly before `limit` (its parent's end) unless
// `overrun` says otherwise.
std::optional<Block> ReadBlock(std::span<const uint8_t> record, size_t offset, size_t limit,
                               Overrun overrun = Overrun::kRefused) {
  if (limit > record.size() || offset > limit || limit - offset < kBlockHeaderSize)
    return std::nullopt;
  Block block;
  size_t length = ReadWord(record, offset);
  if (length < kBlockHeaderSize) return std::nullopt;
  if (length > limit - offset) {
    if (overrun == Overrun::kRefused) return std::nullopt;
    length = limit - offset;
  }
  block.end = offset + length;
  block.value_length = ReadWord(record, offset + 2);
  block.type = ReadWord(record, offset + 4);
  size_t key_end = 0;
  const auto key = ReadTerminatedText(record, offset + kBlockHeaderSize, block.end, key_end);
  if (!key) return std::nullopt;
  block.key = Utf16ToUtf8(*key);
  // A value-less last block may end right after its key, before the padding would.
  block.value_start = std::min(AlignTo32Bits(key_end), block.end);
  // A text value's length counts 16-bit characters, a binary one's bytes. A value that runs
  // past the block leaves no room for children.
  const size_t value_size =
      block.type == kTextValue ? size_t{block.value_length} * 2 : block.value_length;
  block.children_start =
      value_size <= block.end - block.value_start ? block.value_start + value_size : block.end;
  return block;
}

// Children follow the value, each on a 32-bit boundary; the walk stops at the first one
// whose lengths do not fit, keeping the ones before it.
template <typename Visit>
void ForEachChild(std::span<const uint8_t> record, const Block& parent, Overrun overrun,
                  Visit&& visit) {
  size_t offset = AlignTo32Bits(parent.children_start);
  while (offset < parent.end) {
    const auto child = ReadBlock(record, offset, parent.end, overrun);
    if (!child) return;
    if (!visit(*child)) return;
    offset = AlignTo32Bits(child->end);
  }
}

// A string's value runs to its NUL. Its declared length is not relied on: writers disagree
// on whether it counts characters or bytes, and the block's own end bounds it anyway.
std::string StringValue(std::span<const uint8_t> record, const Block& block) {
  std::u16string units;
  for (size_t at = block.value_start; at + 2 <= block.end; at += 2) {
    const char16_t unit = ReadWord(record, at);
    if (unit == 0) break;
    units.push_back(unit);
  }
  return Utf16ToUtf8(units);
}

// The "StringFileInfo" block at the first 32-bit boundary of the root's value or children
// where one starts. Only the key's bytes are compared before a block is read, so the search
// costs a few bytes per position however long the record is.
std::optional<Block> FindStringFileInfo(std::span<const uint8_t> record, const Block& root) {
  constexpr std::u16string_view kKey = u"StringFileInfo";
  const auto key_at = [&](size_t at) {
    if (root.end - at < kBlockHeaderSize + 2 * (kKey.size() + 1)) return false;
    for (size_t i = 0; i <= kKey.size(); ++i) {
      const char16_t expected = i < kKey.size() ? kKey[i] : u'\0';
      if (ReadWord(record, at + kBlockHeaderSize + 2 * i) != expected) return false;
    }
    return true;
  };
  for (size_t at = AlignTo32Bits(root.value_start); at < root.end; at += 4) {
    if (!key_at(at)) continue;
    if (auto block = ReadBlock(record, at, root.end, Overrun::kCutAtLimit)) return block;
  }
  return std::nullopt;
}

}  // namespace

const VersionRecordValues& TavikVersionRecordValues() {
  static const VersionRecordValues values = {
      .FileVersion = {kProjectVersionNumbers[0], kProjectVersionNumbers[1],
                      kProjectVersionNumbers[2], kProjectVersionNumbers[3]},
      .ProductVersion = {0, 0, 0, 0},
      .FileFlagsMask = 0x3F,
      .FileFlags = 0,
      .FileOperatingSystem = 0x40004,
      .FileType = 1,
      .FileSubtype = 0,
      .StringTableName = "040904E4",
      .Strings =
          {
              {"Comments", "Tavik"},
              {"CompanyName", ""},
              {"FileDescription", ""},
              {"FileVersion", kProjectVersionText},
              {"InternalName", ""},
              {"LegalCopyright", ""},
              {"LegalTrademarks", ""},
              {"OriginalFilename", ""},
              {"ProductName", "Tavik"},
              {"ProductVersion", ""},
          },
      .TranslationLanguage = 0x0409,
      .TranslationCodePage = 0x04E4,
  };
  return values;
}

std::vector<uint8_t> BuildVersionRecord(const VersionRecordValues& values) {
  BlockWriter writer;
  const size_t root = writer.Begin("VS_VERSION_INFO", kFixedInfoSize, kBinaryValue);
  writer.DoubleWord(kFixedInfoSignature);
  writer.DoubleWord(kFixedInfoStructureVersion);
  writer.DoubleWord(HighAndLow(values.FileVersion[0], values.FileVersion[1]));
  writer.DoubleWord(HighAndLow(values.FileVersion[2], values.FileVersion[3]));
  writer.DoubleWord(HighAndLow(values.ProductVersion[0], values.ProductVersion[1]));
  writer.DoubleWord(HighAndLow(values.ProductVersion[2], values.ProductVersion[3]));
  writer.DoubleWord(values.FileFlagsMask);
  writer.DoubleWord(values.FileFlags);
  writer.DoubleWord(values.FileOperatingSystem);
  writer.DoubleWord(values.FileType);
  writer.DoubleWord(values.FileSubtype);
  writer.DoubleWord(0);  // File date, high and low: unused.
  writer.DoubleWord(0);

  const size_t string_file_info = writer.Begin("StringFileInfo", 0, kTextValue);
  const size_t string_table = writer.Begin(values.StringTableName, 0, kTextValue);
  for (const auto& [key, value] : values.Strings) {
    const std::u16string units = Utf8ToUtf16(value);
    // Counted in characters with the NUL; more than the format can say makes the record fail.
    const size_t value_length = units.size() + 1;
    if (value_length > std::numeric_limits<uint16_t>::max()) return {};
    const size_t entry = writer.Begin(key, static_cast<uint16_t>(value_length), kTextValue);
    writer.Text(units);
    writer.End(entry);
  }
  writer.End(string_table);
  writer.End(string_file_info);

  const size_t var_file_info = writer.Begin("VarFileInfo", 0, kTextValue);
  const size_t translation = writer.Begin("Translation", 4, kBinaryValue);
  writer.Word(values.TranslationLanguage);
  writer.Word(values.TranslationCodePage);
  writer.End(translation);
  writer.End(var_file_info);

  writer.End(root);
  return writer.Finish();
}

std::optional<VersionStringTable> ReadFirstStringTable(std::span<const uint8_t> record) {
  const auto root = ReadBlock(record, 0, record.size(), Overrun::kCutAtLimit);
  if (!root || root->key != "VS_VERSION_INFO") return std::nullopt;

  // The fixed part is skipped by its declared size, so a record whose fixed part is shorter
  // or longer than ours is still walked correctly.
  std::optional<Block> string_file_info;
  ForEachChild(record, *root, Overrun::kCutAtLimit, [&](const Block& child) {
    if (child.key != "StringFileInfo") return true;
    string_file_info = child;
    return false;
  });
  // A wrong size of the fixed part hides where the children start: then the string tables'
  // block is looked for at every 32-bit boundary after the root's key.
  if (!string_file_info) string_file_info = FindStringFileInfo(record, *root);
  if (!string_file_info) return std::nullopt;

  std::optional<Block> table_block;
  ForEachChild(record, *string_file_info, Overrun::kCutAtLimit, [&](const Block& child) {
    table_block = child;
    return false;
  });
  if (!table_block) return std::nullopt;

  // Entries must be whole: the first one that is not ends the table.
  VersionStringTable table;
  table.Name = table_block->key;
  ForEachChild(record, *table_block, Overrun::kRefused, [&](const Block& entry) {
    table.Strings.emplace_back(entry.key, StringValue(record, entry));
    return true;
  });
  return table;
}

std::optional<std::string> VersionRecordValue(std::span<const uint8_t> record,
                                              std::string_view key) {
  const auto table = ReadFirstStringTable(record);
  if (!table) return std::nullopt;
  for (const auto& [entry_key, value] : table->Strings)
    if (entry_key == key) return value;
  return std::nullopt;
}
