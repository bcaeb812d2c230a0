// Where translation files are looked for, and finding, reading and applying one on disk.
#include <glib.h>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "../../support/temporary_folder.h"
#include "core/base/file_bytes.h"
#include "core/i18n/translation_search.h"
#include "core/version/elf_hash.h"

namespace {

TEST(TranslationCandidates, AllNineteenStepsInOrder) {
  // The full language is tried first as a folder name (steps 1 to 5), then its short form (6 to
  // 9). File names with a language suffix follow, and the system folder for the short form comes
  // between the two suffix groups, as step 13. Only the last three steps use the second extension
  // and no language.
  const std::vector<std::string> expected = {
      "/opt/tavik/de_DE/tavik.po",
      "/opt/tavik/languages/de_DE/tavik.po",
      "/opt/tavik/locale/de_DE/tavik.po",
      "/opt/tavik/locale/de_DE/LC_MESSAGES/tavik.po",
      "/usr/share/locale/de_DE/LC_MESSAGES/tavik.po",
      "/opt/tavik/de/tavik.po",
      "/opt/tavik/languages/de/tavik.po",
      "/opt/tavik/locale/de/tavik.po",
      "/opt/tavik/locale/de/LC_MESSAGES/tavik.po",
      "/opt/tavik/tavik.de_DE.po",
      "/opt/tavik/locale/tavik.de_DE.po",
      "/opt/tavik/languages/tavik.de_DE.po",
      "/usr/share/locale/de/LC_MESSAGES/tavik.po",
      "/opt/tavik/tavik.de.po",
      "/opt/tavik/locale/tavik.de.po",
      "/opt/tavik/languages/tavik.de.po",
      "/opt/tavik/tavik.pot",
      "/opt/tavik/locale/tavik.pot",
      "/opt/tavik/languages/tavik.pot",
  };
  EXPECT_EQ(TranslationCandidates("/opt/tavik", "tavik", "de_DE", ".po", ".pot"), expected);
  // A trailing slash on the directory changes nothing.
  EXPECT_EQ(TranslationCandidates("/opt/tavik/", "tavik", "de_DE", ".po", ".pot"), expected);
}

TEST(TranslationCandidates, WithoutALanguageOnlyTheLastThree) {
  // Passing the same extension twice shows that the language-free names take the last argument,
  // which is ".pot" in the PO search and ".mo" here.
  EXPECT_EQ(TranslationCandidates("/opt/tavik", "tavik", "", ".mo", ".mo"),
            (std::vector<std::string>{"/opt/tavik/tavik.mo", "/opt/tavik/locale/tavik.mo",
                                      "/opt/tavik/languages/tavik.mo"}));
}

TEST(TranslationCandidates, NamesAndLanguagesOfOtherShapes) {
  struct Case {
    std::string_view file_name, language;
    std::size_t step;  // 1-based
    std::string_view expected;
  };
  // The language "ñéx" has two characters of two bytes each before the x, so its short form is
  // four bytes long; cutting after two bytes would leave only "ñ". For "C" the short form is the
  // full language.
  const Case cases[] = {
      // The executable's own extension is replaced.
      {"tavik.bin", "de_DE", 1, "/a/de_DE/tavik.po"},
      {"tavik.bin", "de_DE", 10, "/a/tavik.de_DE.po"},
      {"tavik.bin", "de_DE", 17, "/a/tavik.pot"},
      // A leading dot is part of the name.
      {".tavik", "de", 1, "/a/de/.tavik.po"},
      // A whole LC_ALL value as the language: its short form is still the first two letters.
      {"tavik", "pt_BR.UTF-8", 1, "/a/pt_BR.UTF-8/tavik.po"},
      {"tavik", "pt_BR.UTF-8", 6, "/a/pt/tavik.po"},
      {"tavik", "pt_BR.UTF-8", 10, "/a/tavik.pt_BR.UTF-8.po"},
      {"tavik", "pt_BR.UTF-8", 14, "/a/tavik.pt.po"},
      // Short forms never cut a character in half, and may be the whole language.
      {"tavik", "\xC3\xB1\xC3\xA9x", 6, "/a/\xC3\xB1\xC3\xA9/tavik.po"},
      {"tavik", "C", 14, "/a/tavik.C.po"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> candidates =
        TranslationCandidates("/a", c.file_name, c.language, ".po", ".pot");
    // Stops before the indexing below could run past the end. The count stays 19 even when the
    // short and the full language are the same, as for "de" and "C", so repeated paths are kept
    // and step numbers do not shift.
    ASSERT_EQ(candidates.size(), 19u);
    EXPECT_EQ(candidates[c.step - 1], c.expected) << c.file_name << " " << c.language;
  }
}

// Stands in for the disk: a path exists only if it is in the set, letter for letter. The set is
// moved into the lambda, so the returned function does not depend on the argument's lifetime.
FileExistsTest ExistingAmong(std::set<std::string> paths) {
  return [paths = std::move(paths)](const std::string& path) { return paths.contains(path); };
}

TEST(FindTranslationFile, FirstExistingCandidatePoBeforeMo) {
  struct Case {
    std::set<std::string> existing;
    std::optional<TranslationFile> expected;
  };
  // The winners follow the step numbers of the candidate list: locale/de/tavik.po is step 8 and
  // beats languages/tavik.de.po at 16, and among MO files the system folder at 13 beats
  // languages/tavik.mo at 19. The last case holds only near misses: another language, another base
  // name and an extension too many.
  const Case cases[] = {
      {{"/opt/tavik/languages/tavik.de.po"},
       TranslationFile{"/opt/tavik/languages/tavik.de.po", TranslationFileKind::Po}},
      {{"/opt/tavik/languages/tavik.de.po", "/opt/tavik/locale/de/tavik.po"},
       TranslationFile{"/opt/tavik/locale/de/tavik.po", TranslationFileKind::Po}},
      // A PO file anywhere, even only the template, wins over an MO file found earlier.
      {{"/opt/tavik/de_DE/tavik.mo", "/opt/tavik/languages/tavik.pot"},
       TranslationFile{"/opt/tavik/languages/tavik.pot", TranslationFileKind::Po}},
      {{"/opt/tavik/languages/tavik.mo", "/usr/share/locale/de/LC_MESSAGES/tavik.mo"},
       TranslationFile{"/usr/share/locale/de/LC_MESSAGES/tavik.mo", TranslationFileKind::Mo}},
      {{"/opt/tavik/tavik.fr.po", "/opt/tavik/de_DE/other.po", "/opt/tavik/tavik.de.mo.po"},
       std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindTranslationFile("/opt/tavik", "tavik", "de_DE", ExistingAmong(c.existing)),
              c.expected)
        << testing::PrintToString(c.existing);
  }
}

TEST(FindTranslationFile, ClassLibraryFileBesideTheProgramsOwn) {
  // The same two files serve both lookups, so only the folder passed in decides. From languages
  // the PO file one level up must not be picked, although PO normally goes before MO.
  const FileExistsTest exists =
      ExistingAmong({"/opt/tavik/lclstrconsts.de.po", "/opt/tavik/languages/lclstrconsts.de.mo"});
  EXPECT_EQ(FindClassLibraryTranslationFile("/opt/tavik/languages", "de_DE", exists),
            (TranslationFile{"/opt/tavik/languages/lclstrconsts.de.mo", TranslationFileKind::Mo}));
  EXPECT_EQ(FindClassLibraryTranslationFile("/opt/tavik", "de_DE", exists),
            (TranslationFile{"/opt/tavik/lclstrconsts.de.po", TranslationFileKind::Po}));
}

// GoogleTest builds a new fixture object for each test, so each has its own folder and fresh
// texts. Members are initialised in the order declared: directory_ needs temporary_, and
// catalogue_ takes the addresses of the strings in currents_, so neither pair may be swapped.
class TranslationFilesOnDisk : public testing::Test {
 protected:
  std::string Write(const std::string& relative_path, const std::string& bytes) {
    return temporary_.Write(relative_path, bytes);
  }
  // A missing data file gives an empty string and no failure at this point; the test then fails
  // later, where it compares texts.
  std::string Fixture(const char* name) {
    return ReadFileBytes(std::string(TAVIK_TEST_DATA_DIR) + "/i18n/" + name).value_or("");
  }

  const TemporaryFolder temporary_{"tavik-i18n"};
  const std::string directory_ = temporary_.Path();
  // These texts differ from the defaults as well as the translations, so a test can tell "left
  // alone" from "reset to the default".
  std::deque<std::string> currents_{"(file)", "(about)"};
  const std::vector<TranslatableText> catalogue_ = {
      {"strfile", "File", ElfHash("File"), &currents_[0]},
      {"strabout", "About", ElfHash("About"), &currents_[1]},
  };
};

TEST_F(TranslationFilesOnDisk, PoFileIsFoundReadAndApplied) {
  const std::string path = Write("languages/tavik.de.po", Fixture("tavik.de.po"));
  // As a candidate this MO file is step 14 and the PO file above is step 16, so the test passes
  // only if all PO names are tried before any MO name.
  Write("tavik.de.mo", Fixture("tavik.de.mo"));
  EXPECT_EQ(
      TranslateCatalogue(directory_, "tavik", "de_DE", "globalstr", catalogue_, RegularFileExists),
      (TranslationFile{path, TranslationFileKind::Po}));
  EXPECT_EQ(currents_, (std::deque<std::string>{"Datei", "Über"}));
}

TEST_F(TranslationFilesOnDisk, MoFileIsUsedWhenThereIsNoPoFile) {
  const std::string path = Write("locale/de/LC_MESSAGES/tavik.mo", Fixture("tavik.de.mo"));
  EXPECT_EQ(
      TranslateCatalogue(directory_, "tavik", "de_DE", "globalstr", catalogue_, RegularFileExists),
      (TranslationFile{path, TranslationFileKind::Mo}));
  EXPECT_EQ(currents_, (std::deque<std::string>{"Datei", "Über"}));
}

TEST_F(TranslationFilesOnDisk, AFoundFileThatCannotBeReadChangesNothing) {
  // A directory where the PO file should be: found by a test that accepts any existing path,
  // unreadable as a file; the sound MO file beside it must not be used instead.
  std::filesystem::create_directories(std::filesystem::path(directory_) / "tavik.de.po");
  Write("tavik.de.mo", Fixture("tavik.de.mo"));
  // Accepts folders too, which RegularFileExists does not; without it the folder would never be
  // chosen and the failed read never reached.
  const FileExistsTest any_path = [](const std::string& path) {
    return std::filesystem::exists(path);
  };
  const std::optional<TranslationFile> found =
      TranslateCatalogue(directory_, "tavik", "de_DE", "globalstr", catalogue_, any_path);
  ASSERT_TRUE(found);
  // The file is reported although reading it failed, so a result from TranslateCatalogue means
  // "found" and not "applied". The texts are not even set to their defaults.
  EXPECT_EQ(found->kind, TranslationFileKind::Po);
  EXPECT_EQ(currents_, (std::deque<std::string>{"(file)", "(about)"}));

  // An MO file whose header is damaged cannot be read either.
  std::filesystem::remove_all(std::filesystem::path(directory_) / "tavik.de.po");
  // At 47 bytes this is longer than the 28-byte header, so it has to be refused for its content
  // and not for its length.
  Write("tavik.de.mo", "not an MO file, though long enough for a header");
  EXPECT_TRUE(
      TranslateCatalogue(directory_, "tavik", "de_DE", "globalstr", catalogue_, RegularFileExists));
  EXPECT_EQ(currents_, (std::deque<std::string>{"(file)", "(about)"}));
}

TEST_F(TranslationFilesOnDisk, NoFileChangesNothing) {
  // The folder is one that is searched and the content is a good PO file; only the base name is
  // wrong.
  Write("de_DE/other.po", Fixture("tavik.de.po"));
  EXPECT_EQ(
      TranslateCatalogue(directory_, "tavik", "de_DE", "globalstr", catalogue_, RegularFileExists),
      std::nullopt);
  EXPECT_EQ(currents_, (std::deque<std::string>{"(file)", "(about)"}));
}

TEST_F(TranslationFilesOnDisk, ClassLibraryTextsFromEitherKind) {
  Write("lclstrconsts.de.po",
        "#: lclstrconsts.rsmbok\nmsgid \"&OK\"\nmsgstr \"&OK (de)\"\n\n"
        "msgid \"Cancel\"\nmsgstr \"Abbrechen\"\n");
  const std::optional<TranslationFile> po_file =
      FindClassLibraryTranslationFile(directory_, "de_DE", RegularFileExists);
  ASSERT_TRUE(po_file);
  const std::optional<LoadedTranslation> po = LoadedTranslation::Load(*po_file);
  ASSERT_TRUE(po);
  // The msgid in the file is "&OK", so "OK" matches no original and the reference alone must find
  // it. "Cancel" is the reverse: its entry has no reference and is found by its original.
  EXPECT_EQ(po->Find("lclstrconsts.rsmbok", "OK"), "&OK (de)");
  EXPECT_EQ(po->Find("lclstrconsts.rsmbcancel", "Cancel"), "Abbrechen");
  EXPECT_EQ(po->Find("lclstrconsts.rsmbno", "No"), std::nullopt);

  // The kind comes from the struct, and Load is given the path directly, so a name that no search
  // would produce still loads. An MO file stores no references, so the made-up one must not
  // prevent a match by original.
  const std::optional<LoadedTranslation> mo =
      LoadedTranslation::Load({Write("x.mo", Fixture("tavik.de.mo")), TranslationFileKind::Mo});
  ASSERT_TRUE(mo);
  EXPECT_EQ(mo->Find("any.reference", "File"), "Datei");
}

TEST_F(TranslationFilesOnDisk, ReadFileBytesKeepsToItsCap) {
  const std::string path = Write("ten", "0123456789");
  // The cap is inclusive: ten bytes fit a cap of 10, while a cap of 9 gives nothing and not the
  // first nine bytes. An empty file gives an empty string, which callers can tell from the nullopt
  // of a missing file or a folder.
  EXPECT_EQ(ReadFileBytes(path, 10), "0123456789");
  EXPECT_EQ(ReadFileBytes(path, 9), std::nullopt);
  EXPECT_EQ(ReadFileBytes(Write("empty", ""), 0), "");
  EXPECT_EQ(ReadFileBytes(directory_ + "/missing"), std::nullopt);
  EXPECT_EQ(ReadFileBytes(directory_), std::nullopt);
  EXPECT_TRUE(RegularFileExists(path));
  EXPECT_FALSE(RegularFileExists(directory_));
  EXPECT_FALSE(RegularFileExists(directory_ + "/missing"));
}

}  // namespace
