// infer and import run as a user runs them, in-process: a table pasted from elsewhere is read,
// its wiring found and written, the table re-encoded word for word as remap would, and its
// shapes kept as a font that export gives back; bad input stops with one line and nothing
// written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "font_run.h"

namespace {

const std::string kPresets = TAVIK_PRESETS_DIR;

// A seller's table: 8 segments, common anode, segment a at bit 0, the digits with an eight and
// a point, labelled in block comments; the 7 has its upper-left bar.
const std::string kSellersTable =
    "// common anode, a = bit 0\n"
    "const uint8_t SEG_CA[] PROGMEM = {\n"
    "  0xC0, /* 0 */ 0xF9, /* 1 */ 0xA4, /* 2 */ 0xB0, /* 3 */ 0x99, /* 4 */\n"
    "  0x92, /* 5 */ 0x82, /* 6 */ 0xD8, /* 7 */ 0x80, /* 8 */ 0x90, /* 9 */\n"
    "  0x7F, /* . */ 0xFF  /* space */\n"
    "};\n";

TEST(FontInfer, ReportsTheWiringAndWritesItAsSettings) {
  FontFolder folder;
  const std::string table = folder.Write("seller.h", kSellersTable);
  const FontRun run = RunFont({"infer", table, "--output", folder.File("seller.ini")}, folder);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "Layout: the labels of the entries\n"
            "Kind: 8 segments\n"
            "Polarity: common anode\n"
            "Segment  Bit\n"
            "A1       0\nB        1\nC        2\nD1       3\nE        4\nF        5\nG1       6\n"
            "DP1      7\n"
            "10 of 11 entries are the built-in shapes; drawn otherwise: 7\n"
            "1 entry lights nothing: not defined\n"
            "Wrote \"" +
                folder.File("seller.ini") + "\"\n");
  // The file is a wiring every command takes: the seller's words come back.
  const FontRun exported = RunFont(
      {"export", "--settings", folder.File("seller.ini"), "--chars", "01.", "--format", "hex"},
      folder);
  EXPECT_EQ(exported.out, "0xC0 0\n0xF9 1\n0x7F .\n");
}

TEST(FontInfer, ATieIsShownAndNothingIsWritten) {
  FontFolder folder;
  // Ones and sevens only: B and C light together in every entry.
  const std::string table = folder.Write("t.txt", "0x06, // 1\n0x07, // 7\n0x06, // 1\n");
  const FontRun run = RunFont({"infer", table, "--output", folder.File("t.ini")}, folder);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.starts_with(
      "Two wirings explain the entries equally well; nothing was written.\n\nFirst:\n"))
      << run.out;
  EXPECT_NE(run.out.find("\nSecond:\n"), std::string::npos);
  EXPECT_FALSE(g_file_test(folder.File("t.ini").c_str(), G_FILE_TEST_EXISTS));
  // import --infer cannot choose either.
  const FontRun imported = RunFont(
      {"import", table, "--infer", "--to-preset", "seg8-a-bit0", "--output", folder.File("t.h")},
      folder);
  EXPECT_EQ(imported.status, 1);
  EXPECT_EQ(imported.err,
            "tavik-font: two wirings explain the entries equally well (tavik-font infer shows "
            "both); give --from or --from-preset; nothing was written\n");
  EXPECT_FALSE(g_file_test(folder.File("t.h").c_str(), G_FILE_TEST_EXISTS));
}

// Each refusal is one line on standard error with status 2, and no file is written.
TEST(FontInfer, BadInputIsRefusedInOneLine) {
  FontFolder folder;
  const std::string fifo = folder.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  folder.Write("big.h", std::string(1024 * 1024 + 1, ' '));
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    std::string err;
  };
  const std::string f = folder.Path() + "/";
  const Case cases[] = {
      {{"infer", folder.Write("none.c", "int main() { return 0; }")},
       "",
       "\"" + f + "none.c\" holds no array of numbers"},
      {{"infer", folder.Write("two.c", "0x3F, 0x06")},
       "",
       "the array on line 1 has 2 entries that light anything; a wiring is inferred from 3 or "
       "more"},
      {{"infer", "--kind", "8", folder.Write("wide.c", "{0x3F, 0x06,\n 0x15B}")},
       "",
       "\"" + f +
           "wide.c\": the entry at index 2 (line 2), 0x15B, is wider than the 8 bits of "
           "8 segments"},
      {{"infer", folder.Write("open.c", "{0x3F, /* 0")},
       "",
       "\"" + f + "open.c\", the comment opened on line 1 never ends"},
      {{"infer", folder.Write("brace.c", "x[] = {0x3F, 0x06")},
       "",
       "\"" + f + "brace.c\", the \"{\" opened on line 1 is never closed"},
      {{"infer", folder.Write("binary", std::string("\x7F"
                                                    "ELF\0\0\x3F",
                                                    7))},
       "",
       "\"" + f + "binary\" holds binary data (a NUL byte), not source text"},
      {{"infer", f + "big.h"},
       "",
       "\"" + f +
           "big.h\" is larger than 1 MiB; pasted source that "
           "holds an array is smaller"},
      {{"infer", "-"},
       std::string(1024 * 1024 + 1, '1'),
       "standard input is larger than 1 MiB; pasted source that holds an array is smaller"},
      {{"infer", fifo},
       "",
       "\"" + fifo + "\" is not a regular file; give a file, or - and the text on standard input"},
      {{"infer", "/dev/zero"},
       "",
       "\"/dev/zero\" is not a regular file; give a file, or - and the text on standard input"},
      {{"infer", folder.Write("several.c", "a = [1, 2, 3]\nb = [4, 5, 6]\n")},
       "",
       "\"" + f + "several.c\" holds several arrays (\"a\", \"b\"); choose one with --array NAME"},
      {{"infer", "--array", "c", f + "several.c"},
       "",
       "\"" + f + "several.c\" holds no array \"c\"; it holds \"a\", \"b\""},
      {{"infer", "--chars", "01", folder.Write("three.c", "0x3F, 0x06, 0x5B")},
       "",
       "--chars gives 2 characters for the 3 entries of the array on line 1; give one for each"},
      {{"infer", "--output", f + "three.c", f + "three.c"},
       "",
       "cannot write \"" + f + "three.c\": it is the array this command reads"},
  };
  for (const Case& c : cases) {
    const FontRun run = RunFont(c.arguments, folder, c.input);
    EXPECT_EQ(run.err, "tavik-font: " + c.err + "\n") << c.arguments.back();
    EXPECT_EQ(run.status, 2) << c.arguments.back();
    EXPECT_EQ(run.out, "") << c.arguments.back();
  }
  // Two arrays, one picked by name.
  const FontRun picked = RunFont(
      {"infer", "--array", "digits", "-"}, folder,
      "pins = [2, 3, 4]\ndigits = [0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F]\n");
  EXPECT_EQ(picked.status, 0) << picked.err;
  EXPECT_NE(picked.out.find("Layout: the digits 0-9 then A-F\n"), std::string::npos);
}

// import --from A --to B gives exactly the words remap gives, each entry's label kept.
TEST(FontImport, ReencodesAsRemapDoesKeepingLabels) {
  FontFolder folder;
  const std::string mine = folder.Write("mine.ini", kExampleSettings);
  const std::string table = folder.Write("seller.h", kSellersTable);
  // The seller's table is common anode: a settings file says so.
  const std::string seller =
      folder.Write("seller.ini",
                   "[Params]\nRadioButton_CA_Checked=1\nRadioButton_CC_Checked=0\n"
                   "Edit_A1_Text=0\nEdit_B_Text=1\nEdit_C_Text=2\nEdit_D1_Text=3\n"
                   "Edit_E_Text=4\nEdit_F_Text=5\nEdit_G1_Text=6\nEdit_DP1_Text=7\n");
  const FontRun run =
      RunFont({"import", table, "--from", seller, "--to", mine, "--format", "python"}, folder);
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> words = {"0xC0", "0xF9", "0xA4", "0xB0", "0x99", "0x92",
                                          "0x82", "0xD8", "0x80", "0x90", "0x7F", "0xFF"};
  std::vector<std::string> arguments = {"remap", "--from", seller, "--to", mine};
  arguments.insert(arguments.end(), words.begin(), words.end());
  const FontRun remapped = RunFont(arguments, folder);
  std::istringstream lines(remapped.out);
  std::vector<std::string> expected;
  for (std::string line; std::getline(lines, line);) expected.push_back(line);
  ASSERT_EQ(expected.size(), 12u);
  EXPECT_EQ(TablePart(run.out),
            "SEG_CA = [\n"
            "    " +
                expected[0] + ", " + expected[1] + ", " + expected[2] + ", " + expected[3] +
                ",  # 0 1 2 3\n"
                "    " +
                expected[4] + ", " + expected[5] + ", " + expected[6] + ", " + expected[7] +
                ",  # 4 5 6 7\n"
                "    " +
                expected[8] + ", " + expected[9] + ", " + expected[10] + ", " + expected[11] +
                ",  # 8 9 . space\n"
                "]\n");
  // The entry that lit nothing stays dark: the target is common cathode.
  EXPECT_EQ(expected[11], "0x00");
  // --infer finds the same source wiring.
  const FontRun inferred =
      RunFont({"import", table, "--infer", "--to", mine, "--format", "python"}, folder);
  EXPECT_EQ(inferred.out, run.out);
}

// A font made from the table gives the table back under the same wiring.
TEST(FontImport, AsFontThenExportGivesTheWordsBack) {
  FontFolder folder;
  const std::string table = folder.Write("seller.h", kSellersTable);
  const std::string font = folder.File("seller.font");
  const FontRun run = RunFont({"import", table, "--infer", "--as-font", font}, folder);
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Wrote \"" + font +
                         "\": 1 character, 7; the 10 that are the built-in "
                         "shapes are left out (--all keeps them)\n");
  EXPECT_NE(folder.Read("seller.font").find("\nkinds 8\n7 = A1 B C F\n"), std::string::npos)
      << folder.Read("seller.font");
  const FontRun all = RunFont({"import", table, "--infer", "--as-font", font, "--all"}, folder);
  ASSERT_EQ(all.status, 0) << all.err;
  const std::string seller =
      folder.Write("seller.ini",
                   "[Params]\nRadioButton_CA_Checked=1\nRadioButton_CC_Checked=0\n"
                   "Edit_A1_Text=0\nEdit_B_Text=1\nEdit_C_Text=2\nEdit_D1_Text=3\n"
                   "Edit_E_Text=4\nEdit_F_Text=5\nEdit_G1_Text=6\nEdit_DP1_Text=7\n");
  const FontRun words = RunFont({"export", "--settings", seller, "--font", font, "--chars",
                                 "0123456789. ", "--format", "hex"},
                                folder);
  ASSERT_EQ(words.status, 0) << words.err;
  std::string first_words;
  std::istringstream lines(words.out);
  for (std::string line; std::getline(lines, line);) first_words += line.substr(0, 4) + " ";
  EXPECT_EQ(first_words, "0xC0 0xF9 0xA4 0xB0 0x99 0x92 0x82 0xD8 0x80 0x90 0x7F 0xFF ");
}

// What export writes as a hex listing is read back with its characters: infer finds the wiring
// that made it, whatever the kind.
TEST(FontInfer, ReadsBackTheHexListingExportWrites) {
  FontFolder folder;
  for (const char* preset : {"seg8-a-bit0", "seg15-backpack", "seg17-in-order"}) {
    SCOPED_TRACE(preset);
    const std::vector<std::string> listing_of = {"export", "--set", "ascii", "--format", "hex"};
    std::vector<std::string> exported = listing_of;
    exported.insert(exported.end(), {"--preset", preset});
    const FontRun listing = RunFont(exported, folder);
    ASSERT_EQ(listing.status, 0) << listing.err;
    const std::string table = folder.Write("listing.txt", listing.out);
    const FontRun inferred =
        RunFont({"infer", table, "--output", folder.File("found.ini")}, folder);
    ASSERT_EQ(inferred.status, 0) << inferred.err;
    EXPECT_TRUE(inferred.out.starts_with("Layout: the labels of the entries\n")) << inferred.out;
    std::vector<std::string> again = listing_of;
    again.insert(again.end(), {"--settings", folder.File("found.ini")});
    EXPECT_EQ(RunFont(again, folder).out, listing.out);
  }
}

// Without labels the characters come from --start, or from the layout under which the source
// wiring makes the entries the font's shapes; what the command reads is never written over.
TEST(FontImport, CharactersFromStartOrTheLayoutThatFits) {
  FontFolder folder;
  // Segment a at bit 0, the digits from 0 without comments; the 7 has its upper-left bar.
  const std::string table =
      folder.Write("digits.py", "DIGITS = [0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x27]\n");
  const FontRun started = RunFont({"infer", table, "--start", "0"}, folder);
  EXPECT_EQ(started.status, 0) << started.err;
  EXPECT_TRUE(started.out.starts_with("Layout: consecutive characters from 0\n")) << started.out;
  EXPECT_NE(started.out.find("7 of 8 entries are the built-in shapes; drawn otherwise: 7\n"),
            std::string::npos);

  const std::string font = folder.File("digits.font");
  const FontRun made =
      RunFont({"import", table, "--from-preset", "seg8-a-bit0", "--as-font", font}, folder);
  EXPECT_EQ(made.err, "");
  EXPECT_EQ(made.out, "Wrote \"" + font +
                          "\": 1 character, 7; the 7 that are the built-in "
                          "shapes are left out (--all keeps them)\n");
  EXPECT_NE(folder.Read("digits.font").find("the digits 0-9 then A-F"), std::string::npos);

  for (const std::vector<std::string>& onto :
       {std::vector<std::string>{"import", table, "--from-preset", "seg8-a-bit0", "--as-font",
                                 table},
        {"import", table, "--infer", "--to-preset", "seg8-a-bit0", "--output", table}}) {
    const FontRun refused = RunFont(onto, folder);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "tavik-font: cannot write \"" + table + "\": it is the array this command reads\n");
  }
  EXPECT_EQ(folder.Read("digits.py"),
            "DIGITS = [0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x27]\n");
}

}  // namespace
