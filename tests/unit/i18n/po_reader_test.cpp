// The PO reader: syntax, damaged input, and which entry gives a catalogue text.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/base/file_bytes.h"
#include "core/i18n/po_reader.h"
#include "core/version/elf_hash.h"

namespace {

std::string Fixture(const char* name) {
  std::optional<std::string> text =
      ReadFileBytes(std::string(TAVIK_TEST_DATA_DIR) + "/i18n/" + name);
  EXPECT_TRUE(text.has_value()) << name;
  return text.value_or("");
}

// A few catalogue entries, with current texts that start out unlike their defaults so a test
// sees every text the reader sets.
class SmallCatalogue {
 public:
  void Add(std::string_view identifier, std::string_view default_text) {
    currents_.push_back("(not set)");
    texts_.push_back({identifier, default_text, ElfHash(default_text), &currents_.back()});
  }
  const std::vector<TranslatableText>& Texts() const { return texts_; }
  std::string Current(std::string_view identifier) const {
    for (const TranslatableText& text : texts_)
      if (text.identifier == identifier) return *text.current;
    ADD_FAILURE() << "no entry " << identifier;
    return {};
  }

 private:
  std::deque<std::string> currents_;  // stable addresses as entries are added
  std::vector<TranslatableText> texts_;
};

TEST(PoApply, EachCatalogueTextFromTheGermanFixture) {
  const PoFile po = ParsePo(Fixture("tavik.de.po"));
  struct Case {
    std::string_view identifier, default_text, expected;
  };
  const Case cases[] = {
      {"strfile", "File", "Datei"},
      {"strload", "Load", "Load"},      // fuzzy
      {"strsave", "Save", "Save"},      // badformat
      {"strexit", "Exit", "Exit"},      // empty translation
      {"strhelp", "Help", "Hilfe"},     // by reference though the msgid differs
      {"strabout", "About", "Über"},    // by msgid: the entry has no reference
      {"strcode", "Code", "Codewort"},  // the reference beats an entry whose msgid matches
      {"strcopyright", "Line one\r\nLine two", "Zeile eins\r\nZeile zwei"},
      {"strlabels", "Labels", "Labels"},                  // only an entry with a context has it
      {"strsegment", "segment", "segment"},               // only a plural entry has it
      {"strconfigure", "Configure", "Configure"},         // obsolete
      {"strdisplayall", "Display All", "Alle anzeigen"},  // after the obsolete entry's flags
      {"strmissing", "Missing", "Missing"},
  };
  SmallCatalogue catalogue;
  for (const Case& c : cases) catalogue.Add(c.identifier, c.default_text);
  ApplyPoTranslations(po, "globalstr", catalogue.Texts());
  for (const Case& c : cases)
    EXPECT_EQ(catalogue.Current(c.identifier), c.expected) << c.identifier;
}

TEST(PoApply, AnUnusableReferencedEntryLetsTheMsgidMatchDecide) {
  const PoFile po = ParsePo(
      "#: globalstr.strfile\n#, fuzzy\nmsgid \"File\"\nmsgstr \"Fuzzy\"\n\n"
      "msgid \"File\"\nmsgstr \"Datei\"\n\n"
      "#: GlobalStr.StrSave\nmsgid \"Old save\"\nmsgstr \"Speichern\"\n");
  SmallCatalogue catalogue;
  catalogue.Add("strfile", "File");
  catalogue.Add("strsave", "Save");
  ApplyPoTranslations(po, "globalstr", catalogue.Texts());
  EXPECT_EQ(catalogue.Current("strfile"), "Datei");
  EXPECT_EQ(catalogue.Current("strsave"), "Speichern");  // references ignore letter case
}

TEST(PoApply, ATemplateLeavesEveryDefault) {
  const PoFile po = ParsePo(
      "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
      "#: globalstr.strfile\nmsgid \"File\"\nmsgstr \"\"\n");
  SmallCatalogue catalogue;
  catalogue.Add("strfile", "File");
  catalogue.Add("strempty", "");
  ApplyPoTranslations(po, "globalstr", catalogue.Texts());
  EXPECT_EQ(catalogue.Current("strfile"), "File");
  EXPECT_EQ(catalogue.Current("strempty"), "");  // the header is not a translation of ""
}

TEST(PoApply, ATranslationThatIsNotUtf8IsIgnoredAndItsNeighbourKept) {
  const PoFile po = ParsePo(Fixture("latin1.de.po"));
  SmallCatalogue catalogue;
  catalogue.Add("strabout", "About");
  catalogue.Add("strfile", "File");
  ApplyPoTranslations(po, "globalstr", catalogue.Texts());
  EXPECT_EQ(catalogue.Current("strabout"), "About");
  EXPECT_EQ(catalogue.Current("strfile"), "Datei");
}

TEST(PoLookup, ClassLibraryTextsByReferenceAndByMsgid) {
  const PoFile po = ParsePo(
      "#: lclstrconsts.rsmbok\nmsgid \"&OK\"\nmsgstr \"&OK (de)\"\n\n"
      "#: lclstrconsts.rsmbcancel\nmsgid \"Cancel\"\nmsgstr \"Abbrechen\"\n");
  EXPECT_EQ(FindPoTranslationByReference(po, "lclstrconsts.rsmbok"), "&OK (de)");
  EXPECT_EQ(FindPoTranslationByReference(po, "lclstrconsts.rsmbno"), std::nullopt);
  EXPECT_EQ(FindPoTranslationByOriginal(po, "Cancel"), "Abbrechen");
  EXPECT_EQ(FindPoTranslationByOriginal(po, "cancel"), std::nullopt);
}

// The translation of msgid "k" in `po_text`, if the reader kept one.
std::optional<std::string> TranslationOfK(const std::string& po_text) {
  const PoFile po = ParsePo(po_text);
  std::optional<std::string_view> found = FindPoTranslationByOriginal(po, "k");
  return found ? std::optional<std::string>(*found) : std::nullopt;
}

TEST(PoSyntax, EscapesAndConcatenatedStrings) {
  const std::pair<std::string, std::string> cases[] = {
      {R"("a\nb\tc\"d\\e\rf")", "a\nb\tc\"d\\e\rf"},
      {R"("\a\b\f\v\'\?")", "\a\b\f\v'?"},
      {R"("\101\102C\60\0601")", "ABC001"},
      {R"("\x41\x4a\x4Bz\x41BC")", "AJKzABC"},
      {R"("\303\234ber")", "Über"},
      {"\"one \" \"line\"", "one line"},
      {"\"\"\n\"first, \"\n  \"second\"\n", "first, second"},
      {"\"trailing blanks\"   \t", "trailing blanks"},
  };
  for (const auto& [literal, expected] : cases)
    EXPECT_EQ(TranslationOfK("msgid \"k\"\nmsgstr " + literal + "\n"), expected) << literal;
}

TEST(PoSyntax, ABrokenEntryIsDroppedAndTheNextOneKept) {
  const std::string broken_entries[] = {
      "msgid \"k\"\nmsgstr \"\\q\"\n",           // unknown escape
      "msgid \"k\"\nmsgstr \"\\x\"\n",           // hex escape without digits
      "msgid \"k\"\nmsgstr \"\\400\"\n",         // octal value beyond a byte
      "msgid \"k\"\nmsgstr \"open\n",            // unterminated
      "msgid \"k\"\nmsgstr \"x\" y\n",           // text after the string
      "msgid \"k\"\nmsgstr x\n",                 // no string at all
      "msgid \"k\"\nmsgstr \"a\\0b\"\n",         // a NUL inside the text
      "msgid \"k\"\nmsgfoo \"x\"\n",             // unknown keyword
      "msgid \"k\"\n# comment\nmsgstr \"x\"\n",  // comment inside the entry
      "msgid \"k\"\nmsgstr \"x\"\nmsgstr \"y\"\n",
      "msgid \"k\"\nmsgstr[0] \"x\"\n",  // plural form without msgid_plural
      "msgid \"k\"\nmsgid_plural \"ks\"\nmsgstr \"x\"\n",
      "msgid \"k\"\nmsgid_plural \"ks\"\nmsgstr[1] \"x\"\n",  // forms out of order
      "\"loose\"\nmsgid \"k\"\n",  // continuation without keyword, then no msgstr
      "msgstr \"x\"\n",            // no msgid
      "msgid \"k\"\n",             // cut off before msgstr
  };
  for (const std::string& broken : broken_entries) {
    EXPECT_EQ(TranslationOfK(broken), std::nullopt) << broken;
    const PoFile po = ParsePo(broken + "msgid \"next\"\nmsgstr \"kept\"\n");
    EXPECT_EQ(FindPoTranslationByOriginal(po, "next"), "kept") << broken;
  }
}

TEST(PoSyntax, EntryStructure) {
  const PoFile po = ParsePo(
      "\xEF\xBB\xBFmsgid \"\"\r\nmsgstr \"header\"\r\n\r\n"
      "# translator\r\n#. extracted\r\n#| msgid \"before\"\r\n"
      "#: globalstr.a  globalstr.b\r\n#:\tfile.c:12\r\n#, fuzzy,c-format , badformat\r\n"
      "msgid \"one\"\r\nmsgstr \"eins\"\r\n"
      "msgctxt \"menu\"\r\nmsgid \"two\"\r\nmsgstr \"zwei\"\r\n"
      "msgid \"tree\"\r\nmsgid_plural \"trees\"\r\nmsgstr[0] \"Baum\"\r\nmsgstr[1] \"Bäume\"\r\n");
  ASSERT_EQ(po.entries.size(), 3u);  // the header is not an entry
  const PoEntry& one = po.entries[0];
  EXPECT_EQ(one.references, (std::vector<std::string>{"globalstr.a", "globalstr.b", "file.c:12"}));
  EXPECT_EQ(one.flags, (std::vector<std::string>{"fuzzy", "c-format", "badformat"}));
  EXPECT_EQ(one.original, "one");
  EXPECT_EQ(one.translations, std::vector<std::string>{"eins"});
  EXPECT_FALSE(one.IsUsable());
  EXPECT_EQ(po.entries[1].context, "menu");
  EXPECT_TRUE(po.entries[1].flags.empty());
  EXPECT_EQ(po.entries[2].original_plural, "trees");
  EXPECT_EQ(po.entries[2].translations, (std::vector<std::string>{"Baum", "Bäume"}));
}

TEST(PoSyntax, ObsoleteEntriesTakeTheirCommentsWithThem) {
  const PoFile po = ParsePo(
      "#: globalstr.old\n#, fuzzy\n#~ msgid \"old\"\n#~ msgstr \"alt\"\n"
      "msgid \"new\"\nmsgstr \"neu\"\n");
  ASSERT_EQ(po.entries.size(), 1u);
  EXPECT_TRUE(po.entries[0].references.empty());
  EXPECT_TRUE(po.entries[0].flags.empty());
  EXPECT_EQ(FindPoTranslationByOriginal(po, "new"), "neu");
  EXPECT_EQ(FindPoTranslationByOriginal(po, "old"), std::nullopt);
}

TEST(PoSyntax, AFileCutAnywhereKeepsTheEntriesBeforeTheCut) {
  const std::string text = Fixture("tavik.de.po");
  // Just past the closing quote of the first entry's translation.
  const std::size_t file_entry_end = text.find("msgstr \"Datei\"") + 14;
  ASSERT_NE(file_entry_end, std::string::npos + 14);
  for (std::size_t length = 0; length <= text.size(); ++length) {
    const PoFile po = ParsePo(std::string_view(text).substr(0, length));
    const std::optional<std::string_view> file = FindPoTranslationByOriginal(po, "File");
    if (length >= file_entry_end) {
      EXPECT_EQ(file, "Datei") << length;
    } else {
      EXPECT_EQ(file, std::nullopt) << length;
    }
  }
}

}  // namespace
