// The version record: its bytes against the published VS_VERSIONINFO layout, reading back what
// the builder wrote, and reading damaged records without faults.
#include <glib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/project_version.h"
#include "core/version/version_record.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads little-endian fields and marks the bytes it has looked at, so that a test can finally
// demand that every byte it did not explain is padding.
class LayoutChecker {
 public:
  explicit LayoutChecker(const Bytes& bytes) : bytes_(bytes), seen_(bytes.size(), false) {}

  uint32_t Field(size_t offset, size_t width) {
    EXPECT_LE(offset + width, bytes_.size()) << "field at " << offset;
    if (offset + width > bytes_.size()) return 0;
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) {
      value |= uint32_t{bytes_[offset + i]} << (8 * i);
      seen_[offset + i] = true;
    }
    return value;
  }
  uint32_t Word(size_t offset) { return Field(offset, 2); }
  uint32_t DoubleWord(size_t offset) { return Field(offset, 4); }

  // A NUL-terminated UTF-16LE text of ASCII characters; returns the offset after the NUL.
  size_t ExpectText(size_t offset, const std::string& text) {
    for (size_t i = 0; i <= text.size(); ++i) {
      const uint32_t expected = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
      EXPECT_EQ(Word(offset + 2 * i), expected) << "character " << i << " of \"" << text << '"';
    }
    return offset + 2 * (text.size() + 1);
  }

  // A block header and key; returns the offset of the value, which is 32-bit aligned.
  size_t ExpectBlock(size_t offset, uint32_t length, uint32_t value_length, uint32_t type,
                     const std::string& key) {
    EXPECT_EQ(offset % 4, 0u) << key;
    EXPECT_EQ(Word(offset), length) << key;
    EXPECT_EQ(Word(offset + 2), value_length) << key;
    EXPECT_EQ(Word(offset + 4), type) << key;
    const size_t key_end = ExpectText(offset + 6, key);
    return (key_end + 3) & ~size_t{3};
  }

  void ExpectUnseenBytesAreZero() {
    for (size_t i = 0; i < bytes_.size(); ++i) {
      if (seen_[i]) continue;
      EXPECT_EQ(bytes_[i], 0) << "padding byte at " << i;
    }
  }

 private:
  const Bytes& bytes_;
  std::vector<bool> seen_;
};

void PutWord(Bytes& bytes, size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// The program's values with the version the offsets below were worked out for: a release
// changes the version, and with the length of its text the offsets.
const VersionRecordValues& FixedVersionValues() {
  static const VersionRecordValues values = [] {
    VersionRecordValues fixed = TavikVersionRecordValues();
    fixed.FileVersion = {2024, 7, 22, 1};
    for (auto& [key, value] : fixed.Strings)
      if (key == "FileVersion") value = "2024.7.22.1";
    return fixed;
  }();
  return values;
}

// Offsets in the record built from the program's own values, as the layout puts them.
constexpr size_t kStringFileInfoOffset = 92;
constexpr size_t kStringTableOffset = 128;
constexpr size_t kVarFileInfoOffset = 572;
constexpr size_t kProductNameOffset = 488;

TEST(VersionRecord, ProgramRecordFollowsThePublishedLayout) {
  const Bytes record = BuildVersionRecord(FixedVersionValues());
  ASSERT_EQ(record.size(), 640u);
  LayoutChecker check(record);

  // Root block: the fixed part is 52 bytes of binary value.
  EXPECT_EQ(check.ExpectBlock(0, 640, 52, 0, "VS_VERSION_INFO"), 40u);
  const uint32_t fixed_info[13] = {
      0xFEEF04BD,  // signature
      0x00010000,  // structure version 1.0
      (2024u << 16) | 7,
      (22u << 16) | 1,  // file version
      0,
      0,  // product version
      0x3F,
      0,  // flags mask, flags
      0x40004,
      1,
      0,  // operating system, type, subtype
      0,
      0,  // date
  };
  for (size_t i = 0; i < 13; ++i)
    EXPECT_EQ(check.DoubleWord(40 + 4 * i), fixed_info[i]) << "fixed part field " << i;

  EXPECT_EQ(check.ExpectBlock(kStringFileInfoOffset, 478, 0, 1, "StringFileInfo"),
            kStringTableOffset);
  EXPECT_EQ(check.ExpectBlock(kStringTableOffset, 442, 0, 1, "040904E4"), 152u);

  // Each string: length without trailing padding, value length in characters with the NUL
  // (an empty value is one NUL), key and value each starting on a 32-bit boundary.
  struct Entry {
    std::string key;
    std::string value;
    size_t offset;
    uint32_t length;
  };
  const Entry entries[] = {
      {"Comments", "Tavik", 152, 36},
      {"CompanyName", "", 188, 34},
      {"FileDescription", "", 224, 42},
      {"FileVersion", "2024.7.22.1", 268, 56},
      {"InternalName", "", 324, 34},
      {"LegalCopyright", "", 360, 38},
      {"LegalTrademarks", "", 400, 42},
      {"OriginalFilename", "", 444, 42},
      {"ProductName", "Tavik", kProductNameOffset, 44},
      {"ProductVersion", "", 532, 38},
  };
  for (const Entry& entry : entries) {
    const size_t value_offset = check.ExpectBlock(
        entry.offset, entry.length, static_cast<uint32_t>(entry.value.size() + 1), 1, entry.key);
    EXPECT_EQ(check.ExpectText(value_offset, entry.value), entry.offset + entry.length)
        << entry.key;
  }

  EXPECT_EQ(check.ExpectBlock(kVarFileInfoOffset, 68, 0, 1, "VarFileInfo"), 604u);
  EXPECT_EQ(check.ExpectBlock(604, 36, 4, 0, "Translation"), 636u);
  EXPECT_EQ(check.Word(636), 0x0409u);
  EXPECT_EQ(check.Word(638), 0x04E4u);

  check.ExpectUnseenBytesAreZero();
}

TEST(VersionRecord, ReadsBackTheProgramValues) {
  const VersionRecordValues& values = TavikVersionRecordValues();
  const Bytes record = BuildVersionRecord(values);
  const auto table = ReadFirstStringTable(record);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->Name, "040904E4");
  EXPECT_EQ(table->Strings, values.Strings);
  EXPECT_EQ(VersionRecordValue(record, "ProductName"), "Tavik");
  // The project's version, as typed in one place, in both of the record's forms.
  EXPECT_EQ(VersionRecordValue(record, "FileVersion"), kProjectVersionText);
  LayoutChecker check(record);
  EXPECT_EQ(check.DoubleWord(48),
            uint32_t{kProjectVersionNumbers[0]} << 16 | kProjectVersionNumbers[1]);
  EXPECT_EQ(check.DoubleWord(52),
            uint32_t{kProjectVersionNumbers[2]} << 16 | kProjectVersionNumbers[3]);
  EXPECT_EQ(VersionRecordValue(record, "CompanyName"), "");
  EXPECT_EQ(VersionRecordValue(record, "PrivateBuild"), std::nullopt);
  EXPECT_EQ(VersionRecordValue(record, "productname"), std::nullopt);
}

TEST(VersionRecord, ReadsBackTextsOfEveryLengthAndScript) {
  VersionRecordValues values;
  values.StringTableName = "041904E3";
  // Odd and even lengths move the padding; non-ASCII texts need UTF-16 with surrogate pairs.
  values.Strings = {
      {"A", ""},
      {"AB", "x"},
      {"ABC", "xy"},
      {"Name", "\xD0\x9A\xD0\xBE\xD0\xB4 \xE2\x80\x94 \xF0\x9F\x98\x80"},
      {"\xC3\x9C"
       "ber",
       "\xE6\x97\xA5\xE6\x9C\xAC"},
  };
  const Bytes record = BuildVersionRecord(values);
  ASSERT_EQ(record.size() % 4, 0u);
  const auto table = ReadFirstStringTable(record);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->Name, "041904E3");
  EXPECT_EQ(table->Strings, values.Strings);
}

TEST(VersionRecord, MalformedTextBecomesReplacementCharacters) {
  VersionRecordValues values;
  values.StringTableName = "040904E4";
  // A stray continuation byte, a truncated sequence, an overlong form and a surrogate.
  values.Strings = {{"Key",
                     "a\x80"
                     "b\xE2\x82"
                     "c\xC0\xAF"
                     "d\xED\xA0\x80"
                     "e"}};
  const Bytes record = BuildVersionRecord(values);
  const std::string replacement = "\xEF\xBF\xBD";
  EXPECT_EQ(VersionRecordValue(record, "Key"), "a" + replacement + "b" + replacement + replacement +
                                                   "c" + replacement + replacement + "d" +
                                                   replacement + replacement + replacement + "e");

  // An unpaired surrogate in a stored record reads as one replacement character.
  Bytes damaged = BuildVersionRecord(FixedVersionValues());
  const size_t product_name_value = kProductNameOffset + 32;  // "Tavik" after the key
  ASSERT_EQ(damaged[product_name_value], 'T');
  PutWord(damaged, product_name_value, 0xD800);
  EXPECT_EQ(VersionRecordValue(damaged, "ProductName"), replacement + "avik");
}

TEST(VersionRecord, BuilderRefusesBlocksBeyondSixteenBitLengths) {
  VersionRecordValues values;
  values.StringTableName = "040904E4";
  values.Strings = {{"Comments", std::string(40000, 'x')}};
  EXPECT_TRUE(BuildVersionRecord(values).empty());
  values.Strings = {{"Comments", std::string(30000, 'x')}};
  EXPECT_FALSE(BuildVersionRecord(values).empty());
}

TEST(VersionRecord, FindsStringsAfterAnotherBlockFirst) {
  // Other writers may put VarFileInfo first; the string table is looked for by name.
  const Bytes built = BuildVersionRecord(FixedVersionValues());
  Bytes record(built.begin(), built.begin() + kStringFileInfoOffset);
  record.insert(record.end(), built.begin() + kVarFileInfoOffset, built.end());
  record.insert(record.end(), built.begin() + kStringFileInfoOffset,
                built.begin() + kStringFileInfoOffset + 478);
  PutWord(record, 0, static_cast<uint16_t>(record.size()));
  EXPECT_EQ(VersionRecordValue(record, "ProductName"), "Tavik");
}

// One 16-bit word of a good record overwritten.
struct DamagedWord {
  const char* what;
  size_t offset;
  uint16_t word;
};

TEST(VersionRecord, DamagedRecordsGiveNoValue) {
  const Bytes good = BuildVersionRecord(FixedVersionValues());
  const DamagedWord cases[] = {
      {"root shorter than its header", 0, 5},
      {"root ends inside its key", 0, 20},
      {"root key is another", 6, 'W'},
      {"string file info key is another", kStringFileInfoOffset + 6, 'X'},
      {"string table shorter than a header", kStringTableOffset, 4},
  };
  for (const DamagedWord& c : cases) {
    Bytes record = good;
    PutWord(record, c.offset, c.word);
    EXPECT_EQ(ReadFirstStringTable(record), std::nullopt) << c.what;
    EXPECT_EQ(VersionRecordValue(record, "ProductName"), std::nullopt) << c.what;
  }
  EXPECT_EQ(ReadFirstStringTable({}), std::nullopt);
}

// A wrong length of a block that holds others does not hide the whole entries inside it.
TEST(VersionRecord, WholeEntriesBehindWrongOuterLengthsAreRead) {
  const Bytes good = BuildVersionRecord(FixedVersionValues());
  const DamagedWord cases[] = {
      {"root longer than the record", 0, 642},
      {"root length at its largest", 0, 0xFFFF},
      {"fixed part overruns the root", 2, 0xFFFF},
      {"fixed part shorter than it is", 2, 0x20},
      {"string file info overruns the root", kStringFileInfoOffset, 560},
      {"string file info length at its largest", kStringFileInfoOffset, 0xFFFF},
      {"string table overruns its parent", kStringTableOffset, 460},
  };
  for (const DamagedWord& c : cases) {
    Bytes record = good;
    PutWord(record, c.offset, c.word);
    EXPECT_EQ(VersionRecordValue(record, "ProductName"), "Tavik") << c.what;
    EXPECT_EQ(VersionRecordValue(record, "FileVersion"), "2024.7.22.1") << c.what;
  }
}

// A record cut anywhere gives exactly the entries that lie wholly before the cut, and reads
// nothing after it (the bytes are copied, so a read past the cut is caught by the sanitizers).
TEST(VersionRecord, CutRecordGivesTheEntriesBeforeTheCut) {
  const Bytes good = BuildVersionRecord(FixedVersionValues());
  const auto whole = ReadFirstStringTable(good);
  ASSERT_TRUE(whole.has_value());
  size_t entries_before = 0;
  for (size_t size = 0; size < good.size(); ++size) {
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    const auto table = ReadFirstStringTable(cut);
    if (!table) {
      EXPECT_LT(size, kStringTableOffset + 24) << size;  // not even the table's key is there
      continue;
    }
    ASSERT_LE(table->Strings.size(), whole->Strings.size()) << size;
    EXPECT_GE(table->Strings.size(), entries_before) << size;
    entries_before = table->Strings.size();
    for (size_t i = 0; i < table->Strings.size(); ++i)
      EXPECT_EQ(table->Strings[i], whole->Strings[i]) << size;
  }
  // Cut right after FileVersion's entry: the version is there, the name is not.
  const size_t after_file_version = 324;
  const Bytes cut(good.begin(), good.begin() + after_file_version);
  EXPECT_EQ(VersionRecordValue(cut, "FileVersion"), "2024.7.22.1");
  EXPECT_EQ(VersionRecordValue(cut, "ProductName"), std::nullopt);
}

TEST(VersionRecord, DamagedEntryEndsTheTableButKeepsEarlierEntries) {
  Bytes record = BuildVersionRecord(FixedVersionValues());
  PutWord(record, kProductNameOffset, 0x200);  // Runs past the string table.
  const auto table = ReadFirstStringTable(record);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->Strings.size(), 8u);
  EXPECT_EQ(VersionRecordValue(record, "FileVersion"), "2024.7.22.1");
  EXPECT_EQ(VersionRecordValue(record, "ProductName"), std::nullopt);

  // A value without its NUL ends with its block.
  record = BuildVersionRecord(FixedVersionValues());
  PutWord(record, kProductNameOffset + 42, 'S');  // The NUL after "Tavik", the entry's last word.
  EXPECT_EQ(VersionRecordValue(record, "ProductName"), "TavikS");
}

TEST(VersionRecord, AnySingleDamagedByteReadsSafely) {
  // Whatever one byte holds, reading stays inside the record and yields valid UTF-8.
  const Bytes good = BuildVersionRecord(FixedVersionValues());
  for (size_t offset = 0; offset < good.size(); ++offset) {
    for (uint8_t byte :
         {uint8_t{0x00}, uint8_t{0x01}, uint8_t{0x7F}, uint8_t{0xD8}, uint8_t{0xFF}}) {
      Bytes record = good;
      record[offset] = byte;
      const auto table = ReadFirstStringTable(record);
      if (!table) continue;
      EXPECT_TRUE(g_utf8_validate(table->Name.data(), table->Name.size(), nullptr));
      for (const auto& [key, value] : table->Strings) {
        EXPECT_TRUE(g_utf8_validate(key.data(), key.size(), nullptr)) << offset;
        EXPECT_TRUE(g_utf8_validate(value.data(), value.size(), nullptr)) << offset;
      }
    }
  }
}

}  // namespace
