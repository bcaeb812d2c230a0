// The string catalogue: its 101 entries, their default texts and hashes, and the licence texts
// built from the repository's copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/globalstr.h"
#include "core/version/elf_hash.h"

namespace {

// Every break, whether CR LF, a lone CR or a lone LF, comes out as one CR LF, and all other
// characters are copied. So "a\nb\rc\r\n" becomes "a\r\nb\r\nc\r\n", and "\r\r\n" counts as two
// breaks. Text that already has only CR LF passes through unchanged.
std::string WithCrLf(const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      // Steps over the LF of a pair, which the next round would otherwise turn into a second
      // break. The size check comes first because a CR may be the last character.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      result += "\r\n";
    } else if (text[i] == '\n') {
      result += "\r\n";
    } else {
      result += text[i];
    }
  }
  return result;
}

// Looks from both sides: each CR needs an LF after it and each LF a CR before it. Text without any
// break, the empty one included, also passes, so a caller that expects breaks has to check for one
// separately.
bool HasOnlyCrLfBreaks(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return true;
}

// The path starts from this source file as the compiler was given it and climbs two directories to
// reach data/licences. A file that cannot be opened gives an empty string and no error, so the
// caller must check the size.
std::string RepositoryLicence(const char* file_name) {
  const auto path =
      std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "data" / "licences" / file_name;
  // Binary mode keeps the bytes as stored, which leaves the conversion of line breaks to WithCrLf
  // alone.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

TEST(Catalogue, HoldsOneHundredAndOneUniqueEntries) {
  const auto entries = AllCatalogueStrings();
  ASSERT_EQ(entries.size(), 101u);
  std::set<std::string_view> identifiers;
  for (TCatalogueString* entry : entries) {
    ASSERT_NE(entry, nullptr);
    // insert reports false in second when the identifier is already in the set, which is how a
    // duplicate shows up.
    EXPECT_TRUE(identifiers.insert(entry->identifier).second) << entry->identifier;
    EXPECT_TRUE(entry->identifier.starts_with("str") || entry->identifier == "stparams")
        << entry->identifier;
    for (char c : entry->identifier) {
      EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << entry->identifier;
    }
    // Compares addresses: the lookup must hand out the catalogue's own entry, since a write to a
    // copy would not reach its readers.
    EXPECT_EQ(FindCatalogueString(entry->identifier), entry);
  }
  // The lookup takes the exact identifier only. Capitals, a unit prefix and the empty string each
  // give null.
  EXPECT_EQ(FindCatalogueString("strSegmentNum"), nullptr);
  EXPECT_EQ(FindCatalogueString("globalstr.strsegmentnum"), nullptr);
  EXPECT_EQ(FindCatalogueString(""), nullptr);
}

TEST(Catalogue, NumbersAndLettersSayWhatTheirNamesSay) {
  for (int number = 0; number <= 18; ++number) {
    const std::string identifier = "str" + std::to_string(number);
    const TCatalogueString* entry = FindCatalogueString(identifier);
    ASSERT_NE(entry, nullptr) << identifier;
    EXPECT_EQ(entry->default_text, std::to_string(number));
  }
  // The identifier keeps the small letter while the text is its capital: for "strc", 'c' - 'a' +
  // 'A' gives "C".
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const std::string identifier = std::string("str") + letter;
    const TCatalogueString* entry = FindCatalogueString(identifier);
    ASSERT_NE(entry, nullptr) << identifier;
    EXPECT_EQ(entry->default_text, std::string(1, static_cast<char>(letter - 'a' + 'A')));
  }
}

TEST(Catalogue, FixedDefaultTexts) {
  struct Case {
    const char* identifier;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {"stra1", "A1"}, {"stra2", "A2"}, {"strd1", "D1"}, {"strd2", "D2"},
      {"strg1", "G1"}, {"strg2", "G2"}, {"strdp1", "DP1"}, {"strdp2", "DP2"},
      {"strblank", " "}, {"strcolon", ":"}, {"strcomma", ","}, {"strdot", "."},
      {"strdoublequote", "\""}, {"strsemicolon", ";"}, {"strslash", "/"},
      {"strsinglequote", "'"}, {"strunderline", "_"},
      {"strtab", "#09"}, {"strlb", "#13#10"},  // literal texts, no tab and no line break
      {"str0x", "0x"},
      {"strabout", "About"}, {"strall", "All"}, {"strca", "CA"}, {"strcc", "CC"},
      {"strclose", "Close"}, {"strcode", "Code"}, {"strconfigure", "Configure"},
      {"strcopiedtoclipboard", "Copied to clipboard"}, {"strcopyright", "Copyright"},
      {"strdisplayall", "Display All"}, {"strerror", "Error"}, {"strexit", "Exit"},
      {"strfile", "File"}, {"strhelp", "Help"}, {"strinfomation", "Infomation"},
      {"strlabels", "Labels"}, {"strlang", "LANG"}, {"strload", "Load"},
      {"strmonospace", "Monospace"}, {"strok", "OK"}, {"stparams", "Param"},
      {"strpinmapping", "Pin Mapping"}, {"strresetsetting", "Reset Setting"},
      {"strsave", "Save"}, {"strsegmentnum", "Segment Num"}, {"strtavik", "Tavik"},
      {"strtpll", "Third Party Library Licenses"},
      {"strclasslib", TAVIK_CLASS_LIBRARY_NAME}, {"strclassliblicense", "GTK+ LGPL"},
      {"strruntimelib", "GLib"}, {"strruntimeliblicense", "GLib LGPL"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const TCatalogueString* entry = FindCatalogueString(c.identifier);
    // Has to be an ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(entry, nullptr) << c.identifier;
    EXPECT_EQ(entry->default_text, c.text) << c.identifier;
  }
  // The named globals are the entries the lookup finds.
  EXPECT_EQ(FindCatalogueString("strsegmentnum"), &strsegmentnum);
  EXPECT_EQ(FindCatalogueString("stparams"), &stparams);
  // Pins the end of the order: an entry added after this one fails here.
  EXPECT_EQ(&strruntimeliblicensetext, AllCatalogueStrings().back());
}

TEST(Catalogue, CurrentTextsAndHashesStartFromTheDefaults) {
  for (const TCatalogueString* entry : AllCatalogueStrings()) {
    EXPECT_EQ(entry->Text(), entry->default_text) << entry->identifier;
    // The hash belongs to the default text, so changing a default without its hash fails here.
    EXPECT_EQ(entry->hash, ElfHash(entry->default_text)) << entry->identifier;
  }
  EXPECT_EQ(strsegmentnum.hash, ElfHash("Segment Num"));
}

// The view runs parallel to the catalogue, index by index, and its current member points at the
// entry's own string. That pointer is what lets a write through the view reach Text(), while
// default_text stays as it was.
TEST(Catalogue, TranslatableViewReachesTheCurrentTexts) {
  const std::vector<TranslatableText> texts = CatalogueAsTranslatable();
  const auto entries = AllCatalogueStrings();
  ASSERT_EQ(texts.size(), entries.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].identifier, entries[i]->identifier);
    EXPECT_EQ(texts[i].default_text, entries[i]->default_text);
    EXPECT_EQ(texts[i].default_hash, entries[i]->hash);
    EXPECT_EQ(texts[i].current, &entries[i]->current);
  }
  // A translation written through the view is what readers then see.
  const std::string saved = strcode.current;
  for (const TranslatableText& text : texts) {
    if (text.identifier == "strcode") *text.current = "Kode";
  }
  EXPECT_EQ(strcode.Text(), "Kode");
  EXPECT_EQ(strcode.default_text, "Code");
  // The catalogue is shared by all tests in the process, and the test of the starting texts
  // expects current to equal the default. The checks before this line are EXPECTs, so a failed one
  // still gets here.
  strcode.current = saved;
}

TEST(Catalogue, LicenceTextsAreTheRepositoryCopiesWithCrLf) {
  struct Case {
    const TCatalogueString* entry;
    const char* file_name;
    const char* title;
    const char* version;
  };
  const Case cases[] = {
      {&strclassliblicensetext, "LGPL-2.txt", "GNU LIBRARY GENERAL PUBLIC LICENSE",
       "Version 2, June 1991"},
      {&strruntimeliblicensetext, "LGPL-2.1.txt", "GNU LESSER GENERAL PUBLIC LICENSE",
       "Version 2.1, February 1999"},
  };
  for (const Case& c : cases) {
    const std::string repository_text = RepositoryLicence(c.file_name);
    // Stops on a missing or truncated copy, which would otherwise be compared as if it were the
    // licence.
    ASSERT_GT(repository_text.size(), 20000u) << c.file_name;
    EXPECT_EQ(c.entry->default_text, WithCrLf(repository_text)) << c.file_name;
    EXPECT_TRUE(HasOnlyCrLfBreaks(c.entry->default_text)) << c.file_name;
    // Only the heading is searched, as a title or version could also be mentioned further down in
    // the text.
    const std::string_view head = c.entry->default_text.substr(0, 200);
    EXPECT_NE(head.find(c.title), std::string_view::npos) << c.file_name;
    EXPECT_NE(head.find(c.version), std::string_view::npos) << c.file_name;
  }
}

TEST(Catalogue, NoticesAndCopyrightStateTheLicencesPlainly) {
  for (const TCatalogueString* entry :
       {&strcopyrighttext, &strclasslibnotice, &strruntimelibnotice}) {
    EXPECT_TRUE(HasOnlyCrLfBreaks(entry->default_text)) << entry->identifier;
    // Needed beside the check above, which a text without any break would pass.
    EXPECT_NE(entry->default_text.find("\r\n"), std::string_view::npos) << entry->identifier;
    // Neither library grants an exception to its licence, so no notice may claim one.
    EXPECT_EQ(entry->default_text.find("exception"), std::string_view::npos);
    // A plain search for the letters, so "modifications" in a harmless sentence fails too.
    EXPECT_EQ(entry->default_text.find("modification"), std::string_view::npos);
  }
  EXPECT_NE(strcopyrighttext.default_text.find("The Tavik developers"), std::string_view::npos);
  EXPECT_NE(strcopyrighttext.default_text.find("MIT License"), std::string_view::npos);
  EXPECT_EQ(strcopyrighttext.default_text.find('@'), std::string_view::npos);
  EXPECT_EQ(strcopyrighttext.default_text.find("www"), std::string_view::npos);
  EXPECT_EQ(strcopyrighttext.default_text.find("://"), std::string_view::npos);

  struct Case {
    const TCatalogueString* notice;
    const char* library;
    const char* licence;
  };
  // Each phrase must stand in its notice unbroken, with single spaces: a CR LF put inside it by
  // rewrapping the notice makes the search fail.
  const Case cases[] = {
      {&strclasslibnotice, "GTK+",
       "GNU Library General Public License as published by the "
       "Free Software Foundation; either version 2 of the License"},
      {&strruntimelibnotice, "GLib",
       "GNU Lesser General Public License as published by the "
       "Free Software Foundation; either version 2.1 of the License"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(c.notice->default_text.find(c.library), std::string_view::npos) << c.library;
    EXPECT_NE(c.notice->default_text.find(c.licence), std::string_view::npos) << c.library;
  }
}

}  // namespace
