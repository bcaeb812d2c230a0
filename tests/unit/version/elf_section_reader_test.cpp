// Finding a named section in ELF files of both classes and byte orders, including damaged ones.
#include <glib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/version/elf_section_reader.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kProgramBits = 1;  // SHT_PROGBITS
constexpr uint32_t kStringTable = 3;  // SHT_STRTAB
constexpr uint32_t kNoBits = 8;       // SHT_NOBITS

// Test cases fill this by position, so {true, false} means 64-bit little-endian and {false, true}
// means 32-bit big-endian.
struct Format {
  bool is_64_bit;
  bool big_endian;
};

// Field positions of the ELF format, written out apart from the reader's own table.
struct HeaderFields {
  // Two of these are byte counts, the file header's size and the size of one section header. The
  // other four are offsets from the start of the file.
  size_t header_size, section_headers_offset, section_header_size, section_count, name_table_index,
      section_header_size_value;
  // Offsets within one section header, except address_width, which is the width in bytes of the
  // offset and size fields. The name, type and link fields take 4 bytes in both classes.
  size_t name, type, offset, size, link, address_width;
};
constexpr HeaderFields kElf32 = {52, 0x20, 0x2E, 0x30, 0x32, 40, 0, 4, 16, 20, 24, 4};
constexpr HeaderFields kElf64 = {64, 0x28, 0x3A, 0x3C, 0x3E, 64, 0, 4, 24, 32, 40, 8};

// For a kNoBits section only the length of contents counts: it becomes the header's size, and the
// bytes are never written.
struct FixtureSection {
  std::string name;
  uint32_t type;
  Bytes contents;
};

// A small ELF file: header, section contents, the name table, then the section headers.
class ElfFixture {
 public:
  // Lays the parts out one after another and fills in the headers last, once each offset is known.
  // With UsualSections() in 64-bit form, contents start at 64, the name table at 73 and the
  // section headers at 120, which makes 504 bytes in all.
  ElfFixture(Format format, const std::vector<FixtureSection>& sections)
      : format_(format), fields_(format.is_64_bit ? kElf64 : kElf32) {
    bytes_.assign(fields_.header_size, 0);
    // Magic, class, byte order and format version. Header fields that are not set here or by the
    // Put calls below stay zero.
    const uint8_t ident[] = {
        0x7F, 'E', 'L', 'F', uint8_t(format.is_64_bit ? 2 : 1), uint8_t(format.big_endian ? 2 : 1),
        1};
    std::copy(std::begin(ident), std::end(ident), bytes_.begin());

    // The leading NUL makes offset 0 the empty name, which the null section uses. With
    // UsualSections() the names then start at 1, 7, 14, 29 and 34.
    std::string names(1, '\0');
    struct Placed {
      size_t name, offset, size;
      uint32_t type;
    };
    std::vector<Placed> placed = {{0, 0, 0, 0}};  // Section 0 is always the null section.
    for (const FixtureSection& section : sections) {
      placed.push_back({names.size(), bytes_.size(), section.contents.size(), section.type});
      names += section.name + '\0';
      // A kNoBits section adds nothing, so whatever follows gets the same offset: .bss and the
      // name table are both at 73 in the 64-bit file.
      if (section.type != kNoBits)
        bytes_.insert(bytes_.end(), section.contents.begin(), section.contents.end());
    }
    // The table lists its own name too, so its size is known only after that name is appended.
    placed.push_back({names.size(), bytes_.size(), 0, kStringTable});
    // The std::string is needed: adding '\0' to a bare literal would be pointer arithmetic and
    // append nothing.
    names += std::string(".shstrtab") + '\0';
    placed.back().size = names.size();
    bytes_.insert(bytes_.end(), names.begin(), names.end());

    while (bytes_.size() % 8 != 0) bytes_.push_back(0);
    // Must be set before the first PutSection, which counts from it.
    section_headers_ = bytes_.size();
    bytes_.resize(bytes_.size() + placed.size() * fields_.section_header_size_value, 0);
    Put(fields_.section_headers_offset, fields_.address_width, section_headers_);
    Put(fields_.section_header_size, 2, fields_.section_header_size_value);
    Put(fields_.section_count, 2, placed.size());
    // The name table was placed last, so its index is the count less one.
    Put(fields_.name_table_index, 2, placed.size() - 1);
    for (size_t i = 0; i < placed.size(); ++i) {
      PutSection(i, fields_.name, 4, placed[i].name);
      PutSection(i, fields_.type, 4, placed[i].type);
      PutSection(i, fields_.offset, fields_.address_width, placed[i].offset);
      PutSection(i, fields_.size, fields_.address_width, placed[i].size);
    }
  }

  // Writes the low width bytes of value in the file's byte order: 6 in two bytes becomes 06 00 or,
  // big-endian, 00 06. The field must already lie inside bytes_, as nothing is grown or checked
  // here.
  void Put(size_t offset, size_t width, uint64_t value) {
    for (size_t i = 0; i < width; ++i)
      bytes_[offset + (format_.big_endian ? width - 1 - i : i)] =
          static_cast<uint8_t>(value >> (8 * i));
  }
  // Index counts the null section as 0. In the usual 64-bit file, the size field of section 3 is
  // at 120 + 3 * 64 + 32 = 344.
  void PutSection(size_t index, size_t field, size_t width, uint64_t value) {
    Put(section_headers_ + index * fields_.section_header_size_value + field, width, value);
  }

  Bytes& bytes() { return bytes_; }
  const HeaderFields& fields() const { return fields_; }

 private:
  Format format_;
  HeaderFields fields_;
  Bytes bytes_;
  size_t section_headers_ = 0;
};

const Bytes kPayload = {'r', 'e', 'c', 'o', 'r', 'd'};

// The order matters: tests address .tavik.version as section 3 and the name table as section 5, of
// 6 in all. The name .tavik is a prefix of .tavik.version, so a match on the beginning alone would
// confuse them.
std::vector<FixtureSection> UsualSections() {
  return {{".text", kProgramBits, {0xC3}},
          {".tavik", kProgramBits, {1, 2}},
          {".tavik.version", kProgramBits, kPayload},
          {".bss", kNoBits, Bytes(16)}};
}

// A missing section and an empty one both give empty bytes, so tests for absence call
// FindElfSection directly.
Bytes Found(std::span<const uint8_t> file, std::string_view name) {
  const auto section = FindElfSection(file, name);
  return section ? Bytes(section->begin(), section->end()) : Bytes{};
}

TEST(ElfSectionReader, FindsSectionsByExactNameInEveryFormat) {
  const Format formats[] = {{true, false}, {false, false}, {true, true}, {false, true}};
  for (const Format& format : formats) {
    SCOPED_TRACE(testing::Message() << (format.is_64_bit ? "64" : "32") << "-bit "
                                    << (format.big_endian ? "big" : "little") << "-endian");
    ElfFixture elf(format, UsualSections());
    EXPECT_EQ(Found(elf.bytes(), ".tavik.version"), kPayload);
    EXPECT_EQ(Found(elf.bytes(), ".tavik"), (Bytes{1, 2}));
    EXPECT_EQ(Found(elf.bytes(), ".text"), (Bytes{0xC3}));
    EXPECT_FALSE(FindElfSection(elf.bytes(), ".tavik.ver").has_value());
    EXPECT_FALSE(FindElfSection(elf.bytes(), ".data").has_value());
    // A section that occupies no file bytes has nothing to read.
    EXPECT_FALSE(FindElfSection(elf.bytes(), ".bss").has_value());
  }
}

TEST(ElfSectionReader, ReadsExtendedSectionNumbering) {
  // Section 0 holds the count in its size and the name-table index in its link.
  ElfFixture elf({true, false}, UsualSections());
  // The null section, the four usual ones and the name table.
  const size_t count = 6;
  elf.Put(elf.fields().section_count, 2, 0);
  // 0xFFFF is the ELF escape value saying that the real index is in section 0.
  elf.Put(elf.fields().name_table_index, 2, 0xFFFF);
  elf.PutSection(0, elf.fields().size, 8, count);
  elf.PutSection(0, elf.fields().link, 4, count - 1);
  EXPECT_EQ(Found(elf.bytes(), ".tavik.version"), kPayload);
}

TEST(ElfSectionReader, RejectsDamagedFiles) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to this plain function pointer.
    void (*damage)(ElfFixture&);
  };
  // The field widths of 8 and the section indices 3 and 5 hold only for the 64-bit fixture built
  // in the loop below. The all-ones values test wrapping sums: offset 2^64 - 1 plus the payload's
  // 6 bytes wraps to 5, which looks as if it were inside the file.
  const Case cases[] = {
      {"not ELF", [](ElfFixture& elf) { elf.bytes()[1] = 'X'; }},
      {"unknown class", [](ElfFixture& elf) { elf.bytes()[4] = 3; }},
      {"unknown byte order", [](ElfFixture& elf) { elf.bytes()[5] = 0; }},
      {"no section headers",
       [](ElfFixture& elf) { elf.Put(elf.fields().section_headers_offset, 8, 0); }},
      {"section headers beyond the file",
       [](ElfFixture& elf) { elf.Put(elf.fields().section_headers_offset, 8, 1u << 20); }},
      {"section headers offset overflowing",
       [](ElfFixture& elf) { elf.Put(elf.fields().section_headers_offset, 8, ~uint64_t{0}); }},
      {"section header too small",
       [](ElfFixture& elf) { elf.Put(elf.fields().section_header_size, 2, 32); }},
      {"more sections than the file holds",
       [](ElfFixture& elf) { elf.Put(elf.fields().section_count, 2, 0xFF00); }},
      {"name table index out of range",
       [](ElfFixture& elf) { elf.Put(elf.fields().name_table_index, 2, 6); }},
      {"name table beyond the file",
       [](ElfFixture& elf) { elf.PutSection(5, elf.fields().offset, 8, 1u << 20); }},
      {"name table size overflowing",
       [](ElfFixture& elf) { elf.PutSection(5, elf.fields().size, 8, ~uint64_t{0}); }},
      {"name table without bytes",
       [](ElfFixture& elf) { elf.PutSection(5, elf.fields().type, 4, kNoBits); }},
      {"section contents beyond the file",
       [](ElfFixture& elf) { elf.PutSection(3, elf.fields().size, 8, 1u << 20); }},
      {"section offset overflowing",
       [](ElfFixture& elf) { elf.PutSection(3, elf.fields().offset, 8, ~uint64_t{0}); }},
      {"section name beyond the name table",
       [](ElfFixture& elf) { elf.PutSection(3, elf.fields().name, 4, 0xFFFFFFFF); }},
      {"extended count too large",
       [](ElfFixture& elf) {
         // The zero count is what makes section 0's size the count, so both writes are needed.
         elf.Put(elf.fields().section_count, 2, 0);
         elf.PutSection(0, elf.fields().size, 8, uint64_t{1} << 40);
       }},
  };
  for (const Case& c : cases) {
    ElfFixture elf({true, false}, UsualSections());
    // Shows that the undamaged file is readable, so the failure below comes from the damage alone.
    ASSERT_TRUE(FindElfSection(elf.bytes(), ".tavik.version").has_value()) << c.what;
    c.damage(elf);
    EXPECT_FALSE(FindElfSection(elf.bytes(), ".tavik.version").has_value()) << c.what;
  }
}

TEST(ElfSectionReader, NameMustEndInsideTheNameTable) {
  ElfFixture elf({true, false}, UsualSections());
  // Cut the name table just before the NUL of ".tavik.version"; the next name follows it.
  const std::string names(reinterpret_cast<const char*>(elf.bytes().data()), elf.bytes().size());
  // The search includes the table's leading NUL, so it finds the start of the table rather than
  // its first name.
  const size_t table_start = names.find(std::string(1, '\0') + ".text");
  // 14 is the length of the name without its NUL. The table is cut to 28 bytes: the name fills 14
  // to 27, and its NUL at 28 falls outside.
  const size_t name_end = names.find(std::string(".tavik.version") + '\0') + 14;
  ASSERT_NE(table_start, std::string::npos);
  elf.PutSection(5, elf.fields().size, 8, name_end - table_start);
  EXPECT_FALSE(FindElfSection(elf.bytes(), ".tavik.version").has_value());
  EXPECT_EQ(Found(elf.bytes(), ".tavik"), (Bytes{1, 2}));
}

TEST(ElfSectionReader, EveryTruncationIsRejected) {
  // These two formats cover both classes and both byte orders.
  for (const Format format : {Format{true, false}, Format{false, true}}) {
    ElfFixture elf(format, UsualSections());
    const Bytes& whole = elf.bytes();
    // The section headers come last, so any shorter file lacks some of them.
    for (size_t size = 0; size < whole.size(); ++size)
      EXPECT_FALSE(FindElfSection(std::span(whole.data(), size), ".tavik.version").has_value())
          << size;
  }
}

TEST(ElfSectionReader, FindsSectionsOfALinkedProgram) {
  // This test program itself, as the linker wrote it.
  gchar* contents = nullptr;
  gsize length = 0;
  // On Linux this path leads to the running executable. GLib allocates the buffer, and file below
  // only views it, so g_free comes last.
  ASSERT_TRUE(g_file_get_contents("/proc/self/exe", &contents, &length, nullptr));
  const std::span<const uint8_t> file(reinterpret_cast<const uint8_t*>(contents), length);
  const auto text = FindElfSection(file, ".text");
  const auto names = FindElfSection(file, ".shstrtab");
  EXPECT_TRUE(text.has_value() && text->size() > 0);
  ASSERT_TRUE(names.has_value());
  // The view carries its length, so the search runs on past the NULs between names.
  EXPECT_NE(
      std::string_view(reinterpret_cast<const char*>(names->data()), names->size()).find(".text"),
      std::string_view::npos);
  g_free(contents);
}

}  // namespace
