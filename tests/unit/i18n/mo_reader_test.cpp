// The MO reader: both byte orders, lookup through the hash table and the sorted table, and
// damaged files that must only lose texts, never crash.
#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/base/file_bytes.h"
#include "core/i18n/mo_reader.h"
#include "core/version/elf_hash.h"

namespace {

// One entry of the file to build. Either text may hold NUL bytes of its own, as the plural entry
// in kGerman does, so both are handled by length and not as C strings.
struct MoMessage {
  std::string original;
  std::string translation;
};

// Options that tests set by designated initializer; whatever a test leaves out keeps its default,
// so {.hash_table_size = 13} means a sorted little-endian file. A hash table needs at least three
// slots, because BuildMo takes a remainder by the size less two.
struct MoLayout {
  bool big_endian = false;
  bool sorted = true;
  uint32_t hash_table_size = 0;  // 0: none
};

constexpr uint32_t kHeaderSize = 28;

// Overwrites four bytes in place and never grows the string, so offset + 4 must not exceed its
// size. For 0x950412DE the shifts 24, 16, 8, 0 store 95 04 12 DE, and the little-endian shifts 0,
// 8, 16, 24 store DE 12 04 95. Tests also use it to damage a finished file.
void PutWord(std::string& bytes, uint32_t offset, uint32_t value, bool big_endian) {
  for (int i = 0; i < 4; ++i) {
    const int shift = big_endian ? 24 - 8 * i : 8 * i;
    bytes[offset + i] = static_cast<char>((value >> shift) & 0xFF);
  }
}

// Lays a file out as header, originals table, translations table, hash table, then the
// strings, each followed by a NUL; the tests below rely on these positions.
std::string BuildMo(std::vector<MoMessage> messages, const MoLayout& layout) {
  // The list is taken by value, so sorting leaves the caller's copy alone. std::string compares by
  // unsigned bytes and full length, so capitals come before small letters and "About" becomes
  // entry 0 of kGerman.
  if (layout.sorted) {
    std::sort(messages.begin(), messages.end(),
              [](const MoMessage& a, const MoMessage& b) { return a.original < b.original; });
  }
  const uint32_t count = static_cast<uint32_t>(messages.size());
  const uint32_t originals = kHeaderSize;
  // Both string tables take 8 bytes an entry, a length and an offset. For the nine entries of
  // kGerman the translations start at 28 + 72 = 100 and the hash table at 172; with 13 slots the
  // strings begin at 224.
  const uint32_t translations = originals + 8 * count;
  const uint32_t hash_table = translations + 8 * count;
  // The zero fill matters twice: the revision word at offset 4 is never written and stays 0, and a
  // hash slot of 0 counts as empty.
  std::string bytes(hash_table + 4 * layout.hash_table_size, '\0');
  const bool big = layout.big_endian;
  PutWord(bytes, 0, 0x950412DEu, big);
  PutWord(bytes, 8, count, big);
  PutWord(bytes, 12, originals, big);
  PutWord(bytes, 16, translations, big);
  PutWord(bytes, 20, layout.hash_table_size, big);
  PutWord(bytes, 24, hash_table, big);
  const auto add_string = [&](uint32_t table, uint32_t index, const std::string& text) {
    // Both words must be written before the text is appended, since the current size of the file
    // is the offset at which the text will start. The stored length leaves out the closing NUL.
    PutWord(bytes, table + 8 * index, static_cast<uint32_t>(text.size()), big);
    PutWord(bytes, table + 8 * index + 4, static_cast<uint32_t>(bytes.size()), big);
    bytes += text;
    bytes += '\0';
  };
  for (uint32_t i = 0; i < count; ++i) {
    add_string(originals, i, messages[i].original);
    add_string(translations, i, messages[i].translation);
  }
  const uint32_t size = layout.hash_table_size;
  for (uint32_t i = 0; size != 0 && i < count; ++i) {
    const std::string& original = messages[i].original;
    // Only the part before the first NUL is hashed, so "tree\0trees" is filed under "tree".
    // Without a NUL, find gives npos and substr keeps the whole text; a context and its \x04 are
    // hashed along with the rest.
    const uint32_t hash = ElfHash(std::string_view(original).substr(0, original.find('\0')));
    uint32_t slot = hash % size;
    // The step lies between 1 and size - 2, so it is never a multiple of the size. With the prime
    // sizes used here, the probe sequence visits every slot before it repeats.
    const uint32_t step = 1 + hash % (size - 2);
    // Looks at all four bytes, so the answer does not depend on the byte order of the slot. The
    // loop below ends only if a slot is free, so the table must have at least as many slots as
    // there are messages.
    auto occupied = [&] {
      const uint32_t at = hash_table + 4 * slot;
      return bytes[at] || bytes[at + 1] || bytes[at + 2] || bytes[at + 3];
    };
    while (occupied()) slot = (slot + step) % size;
    // Slots hold the index plus one, because a plain 0 for the first message would read as an
    // empty slot.
    PutWord(bytes, hash_table + 4 * slot, i + 1, big);
  }
  return bytes;
}

// Deliberately out of order ("File" before "About"), so that building it with sorted = false gives
// a table that is really unsorted. The explicit lengths keep the inner NULs: 4 + 1 + 5 bytes for
// the original, and 4 + 1 + 6 for the translation, where "ä" takes two bytes.
const std::vector<MoMessage> kGerman = {
    {"File", "Datei"},
    {"About", "Über"},
    {"Line one\r\nLine two", "Zeile eins\r\nZeile zwei"},
    {"Save", "Speichern"},
    {"Exit", ""},
    {"Load", "Lad\xFF"},  // not UTF-8
    {"menu\x04Labels", "Beschriftungen"},
    {"segment", "Segment"},
    {std::string("tree\0trees", 10), std::string("Baum\0Bäume", 11)},
};

// What a lookup of one text must give; nullopt means that no usable translation may be returned.
struct Expectation {
  std::string_view original;
  std::optional<std::string_view> translation;
};

const Expectation kGermanExpected[] = {
    {"File", "Datei"},
    {"About", "Über"},
    {"Line one\r\nLine two", "Zeile eins\r\nZeile zwei"},
    {"Save", "Speichern"},
    {"Exit", std::nullopt},    // empty translation
    {"Load", std::nullopt},    // not UTF-8
    {"Labels", std::nullopt},  // only with a context
    {"tree", std::nullopt},    // only with plural forms
    {"segment", "Segment"},
    {"Missing", std::nullopt},
    {"", std::nullopt},
};

// Uses EXPECT and not ASSERT, so one wrong text does not hide the others. The label tells which
// file variant failed when a test calls this in a loop.
void ExpectGerman(const MoFile& mo, const std::string& label) {
  for (const Expectation& e : kGermanExpected)
    EXPECT_EQ(mo.Find(e.original), e.translation) << label << ": " << e.original;
}

TEST(MoReader, BothByteOrdersWithAndWithoutHashTable) {
  for (bool big_endian : {false, true}) {
    // Size 0 leaves out the hash table, so lookups must go through the sorted one. Eleven slots
    // for nine entries make collisions likely, while 31 leave most slots empty.
    for (uint32_t hash_size : {0u, 11u, 31u}) {
      const std::string label =
          (big_endian ? "big endian, hash " : "little endian, hash ") + std::to_string(hash_size);
      const std::optional<MoFile> mo =
          MoFile::Parse(BuildMo(kGerman, {.big_endian = big_endian, .hash_table_size = hash_size}));
      ASSERT_TRUE(mo) << label;
      EXPECT_EQ(mo->HasUsableHashTable(), hash_size != 0) << label;
      ExpectGerman(*mo, label);
    }
  }
}

TEST(MoReader, TheHashTableFindsEntriesOfAnUnsortedFile) {
  const std::optional<MoFile> mo =
      MoFile::Parse(BuildMo(kGerman, {.sorted = false, .hash_table_size = 13}));
  ASSERT_TRUE(mo);
  ExpectGerman(*mo, "unsorted");
  // A chain that ends is final, even where the sorted table would find the text: a hash whose
  // first slot is empty finds nothing.
  const std::string bytes = BuildMo(kGerman, {.hash_table_size = 13});
  const uint32_t hash_table = kHeaderSize + 16 * static_cast<uint32_t>(kGerman.size());
  // Nine entries leave four of the 13 slots empty, so counting up from 0 meets one by 12 at the
  // latest. The number found is below 13, so it is its own first slot and can be passed to Find as
  // a hash.
  uint32_t empty_slot_hash = 0;
  while (bytes.substr(hash_table + 4 * (empty_slot_hash % 13), 4) != std::string(4, '\0'))
    ++empty_slot_hash;
  const std::optional<MoFile> sorted = MoFile::Parse(bytes);
  ASSERT_TRUE(sorted);
  EXPECT_EQ(sorted->Find("File", ElfHash("File")), "Datei");
  EXPECT_EQ(sorted->Find("File", empty_slot_hash), std::nullopt);
}

TEST(MoReader, TheCompiledFixture) {
  // Made with: msgfmt -o tavik.de.mo msgfmt_source.po (GNU gettext 0.21, in tests/data/i18n).
  std::optional<std::string> bytes =
      ReadFileBytes(std::string(TAVIK_TEST_DATA_DIR) + "/i18n/tavik.de.mo");
  ASSERT_TRUE(bytes);
  const std::optional<MoFile> mo = MoFile::Parse(std::move(*bytes));
  ASSERT_TRUE(mo);
  EXPECT_TRUE(mo->HasUsableHashTable());
  const Expectation cases[] = {
      {"File", "Datei"},
      {"About", "Über"},
      {"Display All", "Alle anzeigen"},
      {"Line one\r\nLine two", "Zeile eins\r\nZeile zwei"},
      {"Load", std::nullopt},  // fuzzy, left out by msgfmt
      {"Exit", std::nullopt},
      {"Labels", std::nullopt},
      {"segment", std::nullopt},
      {"", std::nullopt},  // the header
  };
  for (const Expectation& e : cases) EXPECT_EQ(mo->Find(e.original), e.translation) << e.original;
}

TEST(MoReader, ApplySetsTranslationsAndDefaults) {
  const std::optional<MoFile> mo = MoFile::Parse(BuildMo(kGerman, {.hash_table_size = 13}));
  ASSERT_TRUE(mo);
  // The starting text is neither a default nor a translation, so the comparison at the end shows
  // that all four were written: two with translations and two, "Exit" and "Missing", with their
  // defaults. The "About" entry has a translation but no target, and must be passed over.
  std::deque<std::string> currents(4, "(not set)");
  const TranslatableText catalogue[] = {
      {"strfile", "File", ElfHash("File"), &currents[0]},
      {"strcopyright", "Line one\r\nLine two", ElfHash("Line one\r\nLine two"), &currents[1]},
      {"strexit", "Exit", ElfHash("Exit"), &currents[2]},
      {"strmissing", "Missing", ElfHash("Missing"), &currents[3]},
      {"strunbound", "About", ElfHash("About"), nullptr},
  };
  ApplyMoTranslations(*mo, catalogue);
  EXPECT_EQ(currents,
            (std::deque<std::string>{"Datei", "Zeile eins\r\nZeile zwei", "Exit", "Missing"}));
}

TEST(MoReader, DamagedHeadersAreRejected) {
  const std::string good = BuildMo(kGerman, {.hash_table_size = 13});
  const uint32_t count = static_cast<uint32_t>(kGerman.size());
  struct Case {
    const char* what;
    uint32_t offset;
    uint32_t value;
  };
  // Several values would pass a check done in 32 bits. A count of 0xFFFFFFFF times 8 wraps to
  // 0xFFFFFFF8, and 0xFFFFFFF0 plus the 72 bytes of the translations table wraps to 56, inside the
  // file. The originals case is the tightest: its table would end exactly one byte past the end.
  const Case cases[] = {
      {"magic", 0, 0x12345678u},
      {"major revision", 4, 0x00010000u},
      {"count beyond the file", 8, 0x10000000u},
      {"count overflowing the table size", 8, 0xFFFFFFFFu},
      {"originals table beyond the file", 12, static_cast<uint32_t>(good.size()) - 8 * count + 1},
      {"translations table beyond the file", 16, 0xFFFFFFF0u},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    PutWord(bytes, c.offset, c.value, false);
    EXPECT_FALSE(MoFile::Parse(bytes)) << c.what;
  }
  EXPECT_FALSE(MoFile::Parse(good.substr(0, kHeaderSize - 1)));
  EXPECT_FALSE(MoFile::Parse(""));
  // Minor revisions add sections this reader does not need.
  std::string minor = good;
  // The revision word holds the major number in its upper 16 bits and the minor in its lower ones,
  // so 1 is revision 0.1 and 0x00010000 above is 1.0.
  PutWord(minor, 4, 1, false);
  EXPECT_TRUE(MoFile::Parse(minor));
}

TEST(MoReader, AStringOutsideTheFileLosesOnlyThatText) {
  const std::vector<MoMessage> messages = {{"a", "A"}, {"b", "B"}, {"c", "C"}};
  // Each case damages entry 1, "b": its length word is at table + 8 and its offset word at table +
  // 8 + 4. Entries 0 and 2 lie on either side, so lookups of "a" and "c" must cope with a damaged
  // neighbour.
  const uint32_t translations = kHeaderSize + 8 * 3;
  struct Case {
    const char* what;
    uint32_t offset;
    uint32_t value;
  };
  // Length 2 for "B" takes in its NUL, so the byte that should end the text is the "c" of the next
  // original. The offset 0xFFFFFFFF plus the length 1 would wrap to 0 in 32 bits.
  const Case cases[] = {
      {"translation offset beyond the end", translations + 8 + 4, 0xFFFFFFF0u},
      {"translation length beyond the end", translations + 8, 0x7FFFFFFFu},
      {"translation without its NUL", translations + 8, 2},
      {"original offset beyond the end", kHeaderSize + 8 + 4, 0xFFFFFFFFu},
  };
  for (bool hashed : {false, true}) {
    for (const Case& c : cases) {
      std::string bytes = BuildMo(messages, {.hash_table_size = hashed ? 5u : 0u});
      PutWord(bytes, c.offset, c.value, false);
      const std::optional<MoFile> mo = MoFile::Parse(bytes);
      ASSERT_TRUE(mo) << c.what;
      EXPECT_EQ(mo->Find("a"), "A") << c.what;
      EXPECT_EQ(mo->Find("b"), std::nullopt) << c.what;
      EXPECT_EQ(mo->Find("c"), "C") << c.what;
    }
  }
}

TEST(MoReader, AnUnusableHashTableFallsBackToTheSortedTable) {
  const uint32_t count = static_cast<uint32_t>(kGerman.size());
  const uint32_t hash_table = kHeaderSize + 16 * count;
  struct Case {
    const char* what;
    uint32_t offset;
    uint32_t value;
  };
  // 0x40000000 slots of 4 bytes come to 2^32, which is 0 in 32 bits. Two slots would make the step
  // a remainder by zero. Slots count from 1, so with nine strings the value 10 is the first that
  // names none, and this one slot makes the whole table unusable.
  const Case cases[] = {
      {"table beyond the file", 24, 0xFFFFFF00u},
      {"size beyond the file", 20, 0x40000000u},
      {"too small to probe", 20, 2},
      {"a slot naming a string that does not exist", hash_table + 4, count + 1},
  };
  for (const Case& c : cases) {
    std::string bytes = BuildMo(kGerman, {.hash_table_size = 13});
    PutWord(bytes, c.offset, c.value, false);
    const std::optional<MoFile> mo = MoFile::Parse(bytes);
    ASSERT_TRUE(mo) << c.what;
    EXPECT_FALSE(mo->HasUsableHashTable()) << c.what;
    ExpectGerman(*mo, c.what);
  }
}

TEST(MoReader, AFullHashTableWithoutTheTextEndsAndFallsBack) {
  const uint32_t count = static_cast<uint32_t>(kGerman.size());
  const uint32_t hash_size = 13;
  std::string bytes = BuildMo(kGerman, {.hash_table_size = hash_size});
  // Every slot names the first string, so no probe sequence meets an empty slot.
  for (uint32_t slot = 0; slot < hash_size; ++slot)
    PutWord(bytes, kHeaderSize + 16 * count + 4 * slot, 1, false);
  const std::optional<MoFile> mo = MoFile::Parse(bytes);
  ASSERT_TRUE(mo);
  // Each slot names a string that exists, so the table passes as usable and the trouble shows only
  // during a lookup. Unlike a chain that ends at an empty slot, one that never ends must lead on
  // to the sorted table.
  EXPECT_TRUE(mo->HasUsableHashTable());
  ExpectGerman(*mo, "full table");
}

// A lookup reads no more slots than a sound table could make it: one for each string and the
// empty one that ends the chain. Sound tables of every size stay within that and find every
// text; a table much larger than its strings whose slots all name one string (no chain ends)
// gives up there and still finds its texts through the sorted table.
TEST(MoReader, NoLookupProbesMoreSlotsThanThereAreStrings) {
  const uint32_t count = static_cast<uint32_t>(kGerman.size());
  for (uint32_t hash_size : {11u, 13u, 31u, 1009u}) {
    const std::optional<MoFile> mo =
        MoFile::Parse(BuildMo(kGerman, {.hash_table_size = hash_size}));
    ASSERT_TRUE(mo);
    for (const Expectation& e : kGermanExpected) {
      // The counter keeps running across lookups, so the cost of one is the difference before and
      // after it, here at most 9 + 1 = 10 slots.
      const uint64_t before = mo->SlotsProbed();
      EXPECT_EQ(mo->Find(e.original), e.translation) << hash_size << ": " << e.original;
      EXPECT_LE(mo->SlotsProbed() - before, count + 1u) << hash_size << ": " << e.original;
    }
  }
  // With 100003 slots and no empty one, a lookup that stopped only after a full round would read
  // them all; the limit of 10 must hold regardless of the table size.
  for (uint32_t hash_size : {13u, 100003u}) {
    std::string bytes = BuildMo(kGerman, {.hash_table_size = hash_size});
    for (uint32_t slot = 0; slot < hash_size; ++slot)
      PutWord(bytes, kHeaderSize + 16 * count + 4 * slot, 1, false);
    const std::optional<MoFile> mo = MoFile::Parse(bytes);
    ASSERT_TRUE(mo);
    for (const Expectation& e : kGermanExpected) {
      const uint64_t before = mo->SlotsProbed();
      EXPECT_EQ(mo->Find(e.original), e.translation) << hash_size << ": " << e.original;
      EXPECT_LE(mo->SlotsProbed() - before, count + 1u) << hash_size << ": " << e.original;
    }
  }
}

TEST(MoReader, EveryTruncationIsSafe) {
  const std::string good = BuildMo(kGerman, {.hash_table_size = 13});
  for (std::size_t length = 0; length < good.size(); ++length) {
    const std::optional<MoFile> mo = MoFile::Parse(good.substr(0, length));
    // A cut that leaves the header or a table incomplete may be refused outright; only files that
    // still parse have lookups to check.
    if (!mo) continue;
    // Whatever survives the cut is right; what did not is simply missing.
    for (const Expectation& e : kGermanExpected) {
      const std::optional<std::string_view> found = mo->Find(e.original);
      if (found) {
        EXPECT_EQ(found, e.translation) << length << ": " << e.original;
      }
    }
  }
  // The tables end where the strings begin; from there on the file parses.
  EXPECT_TRUE(MoFile::Parse(good.substr(0, kHeaderSize + 16 * kGerman.size() + 4 * 13)));
}

TEST(MoReader, EveryDamagedByteLeavesLookupsSafe) {
  const std::string good = BuildMo(kGerman, {.hash_table_size = 13});
  for (std::size_t at = 0; at < good.size(); ++at) {
    // Where the byte already has the value written, the file stays whole, and the checks below
    // hold for that too.
    for (char damage : {'\xFF', '\x00', '\x80'}) {
      std::string bytes = good;
      bytes[at] = damage;
      const std::optional<MoFile> mo = MoFile::Parse(bytes);
      if (!mo) continue;
      for (const Expectation& e : kGermanExpected) {
        const std::optional<std::string_view> found = mo->Find(e.original);
        // A damaged file may give another entry's text, but only a usable one.
        if (found) {
          EXPECT_FALSE(found->empty()) << at;
          // The view is checked by its length, and g_utf8_validate_len also refuses a NUL within
          // it, so a result that runs plural forms together would fail here.
          EXPECT_TRUE(g_utf8_validate_len(found->data(), found->size(), nullptr)) << at;
        }
      }
    }
  }
}

}  // namespace
