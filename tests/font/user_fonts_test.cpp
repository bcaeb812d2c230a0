// Fonts of one's own as a user works with them: the built-in font printed and read back, a
// clicked pattern made a character, a file checked, fonts found by name, bad font files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "font_run.h"

namespace {

// Takes font files through the commands that use them, each run in-process with a FontFolder as
// its surroundings. A font is printed, added to or written by hand, then read back by export,
// text, decode or check, so what one command writes is tested by what another makes of it. Shapes
// are kept as named places and not as words, which is why one font gives different words under
// different wirings. The kinds listed here are the ones AsciiTables exports, in this order.
const char* const kKinds[] = {"7", "8", "15", "16", "17", "18"};

// Every kind's ascii table, with pins every kind accepts.
std::string AsciiTables(const FontFolder& folder, const std::vector<std::string>& font_option) {
  std::string tables;
  for (const char* kind : kKinds) {
    // The --kind after the preset replaces the preset's own kind and keeps its pins.
    std::vector<std::string> arguments = {"export", "--preset", "seg17-in-order", "--kind", kind,
                                          "--set",  "ascii",    "--format",       "hex"};
    arguments.insert(arguments.end(), font_option.begin(), font_option.end());
    const FontRun run = RunFont(arguments, folder);
    // Messages are joined to the tables, so a warning given with one font and not with the other
    // counts as a difference.
    tables += run.out + run.err;
  }
  return tables;
}

TEST(FontFiles, TheBuiltInFontPrintedAndReadBackGivesTheSameTables) {
  FontFolder folder;
  const FontRun shown = RunFont({"font", "show"}, folder);
  // Everything below works on the printed font, so the test stops if there is none.
  ASSERT_EQ(shown.status, 0) << shown.err;
  const std::string path = folder.Write("all.font", shown.out);
  EXPECT_EQ(AsciiTables(folder, {"--font", path}), AsciiTables(folder, {}));
  // A file's shapes are drawn as the built-in ones are: whole bars named by their left half
  // stay whole, so showing the saved font shows it again as it was.
  const FontRun shown_again = RunFont({"font", "show", "--font", path}, folder);
  EXPECT_EQ(shown_again.out, shown.out);
  // It is a clean font: checking it finds no problem.
  const FontRun checked = RunFont({"font", "check", path}, folder);
  EXPECT_NE(checked.out.find(path + ": "), std::string::npos) << checked.out;
  // Status 1 is let through because it means look-alikes, not errors: on 8 segments the built-in H
  // and X already share a shape.
  EXPECT_NE(checked.status, 2) << checked.out;

  // One kind alone, with each shape drawn above its line.
  const FontRun eight = RunFont({"font", "show", "--kind", "8"}, folder);
  // The newlines around it make this match a whole line and not part of a longer kinds line.
  EXPECT_NE(eight.out.find("\nkinds 8\n"), std::string::npos);
  // The drawing has to stand directly above the line it belongs to; here the point is its only lit
  // part, marked o.
  EXPECT_NE(eight.out.find("#\n#\n#\n#\n#\n#\n#          o\n. = DP1\n"), std::string::npos);
  EXPECT_EQ(eight.out.find("kinds 7"), std::string::npos);
}

TEST(FontFiles, AClickedPatternBecomesACharacterAndExportsToTheSameWord) {
  FontFolder folder;
  const std::string settings = folder.Write("example.ini", kExampleSettings);
  const std::string font = folder.File("mine.font");
  // The window showed 0x0F for A1 F B G1 (the upper square, a degree sign) under this wiring.
  const FontRun added = RunFont(
      {"font", "add", "--font", font, "--settings", settings, "U+00B0", "--word", "0x0F"}, folder);
  ASSERT_EQ(added.status, 0) << added.err;
  // The line is for both kinds of its section, and the message names both.
  EXPECT_EQ(added.out, font + ": U+00B0 = A1 B F G1 on 7 and 8 segments\n");
  EXPECT_EQ(folder.Read("mine.font"), "kinds 7 8\nU+00B0 = A1 B F G1\n");
  const FontRun exported = RunFont(
      {"export", "--settings", settings, "--font", font, "--chars", "\u00B0", "--format", "hex"},
      folder);
  // Under the same settings the places lead back to the word that was clicked.
  EXPECT_EQ(exported.out, "0x0F \u00B0\n");
  // The same word under another wiring is another shape: the places are what is kept.
  const FontRun other = RunFont(
      {"export", "--font", font, "--chars", "\u00B0", "--format", "hex", "--kind", "8"}, folder);
  // 0x0F and 0xC6 both have four bits set, one for each of the four places; only the pins differ.
  EXPECT_EQ(other.out, "0xC6 \u00B0\n");
}

TEST(FontFiles, AddingKeepsEveryOtherLineAndTheFileItself) {
  FontFolder folder;
  const std::string original =
      "# my font\r\n"
      "kinds 7 8\r\n"
      "7 = A1 B C F   # with a hook\r\n"
      "\r\n"
      "kinds 16 17 18\r\n"
      "# nothing yet\r\n";
  // Lines end in CR LF, and the comments and the blank line are there to be kept.
  folder.Write("target.font", original);
  // The target is relative, so it is resolved from the link's own folder.
  ASSERT_EQ(symlink("target.font", folder.File("link.font").c_str()), 0);
  // A mode set on purpose, so that the check at the end can tell whether saving kept it.
  ASSERT_EQ(chmod(folder.File("target.font").c_str(), 0640), 0);
  const std::string link = folder.File("link.font");

  // The section already has a line for 7, so that line is replaced, its trailing comment included.
  // The section serves both kinds, so --kind 8 changes the shape for 7 segments as well.
  ASSERT_EQ(
      RunFont({"font", "add", "--font", link, "--kind", "8", "7", "--segments", "A1 B C"}, folder)
          .status,
      0);
  // Kind 17 belongs to a section that has no characters yet: the line goes straight under its
  // kinds line, before the comment.
  const FontRun into_section = RunFont(
      {"font", "add", "--font", link, "--kind", "17", "x", "--segments", "H K L N"}, folder);
  ASSERT_EQ(into_section.status, 0);
  EXPECT_EQ(into_section.out, link + ": x = H K L N on 16, 17 and 18 segments\n");
  // No section covers kind 15, so a new one is added at the end after a blank line, though x has
  // the same places above.
  ASSERT_EQ(
      RunFont({"font", "add", "--font", link, "--kind", "15", "x", "--segments", "H K L N"}, folder)
          .status,
      0);
  EXPECT_EQ(folder.Read("target.font"),
            "# my font\r\n"
            "kinds 7 8\r\n"
            "7 = A1 B C\r\n"
            "\r\n"
            "kinds 16 17 18\r\n"
            "x = H K L N\r\n"
            "# nothing yet\r\n"
            "\r\n"
            "kinds 15\r\n"
            "x = H K L N\r\n")
      << "new lines end as the file's own lines do";
  struct stat link_status;
  // lstat looks at the link itself where stat would follow it; a save that put a new file in the
  // link's place would show here.
  ASSERT_EQ(lstat(link.c_str(), &link_status), 0);
  EXPECT_TRUE(S_ISLNK(link_status.st_mode)) << "the link stays a link";
  struct stat target_status;
  ASSERT_EQ(stat(folder.File("target.font").c_str(), &target_status), 0);
  // The mask drops the file type bits and leaves the permissions.
  EXPECT_EQ(target_status.st_mode & 0777, 0640u);

  // A file that is no font is left as it was.
  const std::string notes = folder.Write("notes.font", "shopping list\n");
  const FontRun refused =
      RunFont({"font", "add", "--font", notes, "x", "--segments", "B C"}, folder);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "tavik-font: " + notes +
                             ":1: \"shopping\" is not one character (write any character as U+ "
                             "and its code)\n");
  EXPECT_EQ(folder.Read("notes.font"), "shopping list\n");
}

TEST(FontFiles, CheckReportsEveryProblemAndTheLookAlikes) {
  FontFolder folder;
  // One problem on each line after the first, and all three must be reported. The second y counts
  // as a repeat although the line of the first y is itself faulty.
  const std::string bad = folder.Write("bad.font",
                                       "kinds 7 8\n"
                                       "x = Q\n"
                                       "y = A1 H\n"
                                       "y = B\n");
  const FontRun problems = RunFont({"font", "check", bad}, folder);
  EXPECT_EQ(problems.status, 2);
  // The findings are the command's result, so they are on standard output and without the
  // program's name in front.
  EXPECT_EQ(problems.out,
            bad +
                ":2: unknown place \"Q\" (places are A1 A2 B C D1 D2 E F G1 G2 H J K L M N DP1 "
                "DP2)\n" +
                bad + ":3: 7 or 8 segments have no place H\n" + bad + ":4: \"y\" is given twice " +
                "for 7 segments (first on line 3)\n" + bad + ": 3 problems\n");

  // A shape of its own that another character has already.
  const std::string alike = folder.Write("alike.font", "kinds 8\nk = B C E F G1\n");
  const FontRun look_alikes = RunFont({"font", "check", alike}, folder);
  // Look-alikes give status 1 and errors 2, so a script can tell them apart.
  EXPECT_EQ(look_alikes.status, 1);
  // The group includes the built-in H and X, while the count covers only the one character in the
  // file.
  EXPECT_EQ(look_alikes.out, alike + ": on 8 segments these look the same: H X k\n" + alike +
                                 ": 1 character, 1 look-alike\n");

  const std::string fine = folder.Write("fine.font", "kinds 15\nU+00B0 = A1 B F G1 G2\n");
  const FontRun clean = RunFont({"font", "check", fine}, folder);
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, fine + ": 1 character, no problem\n");
}

TEST(FontFiles, FontsByNameFromTheUsersFolder) {
  FontFolder folder;
  // The folder where fonts are looked up by name; the commands below give the name without folder
  // or ending.
  folder.Write("config/tavik/fonts/degrees.font", "kinds 8\nU+00B0 = A1 B F G1\n");
  const FontRun named = RunFont(
      {"export", "--kind", "8", "--font", "degrees", "--chars", "\u00B0", "--format", "hex"},
      folder);
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.out, "0xC6 \u00B0\n");
  const FontRun text = RunFont(
      {"text", "--kind", "8", "--digits", "2", "--font", "degrees", "--format", "hex", "1\u00B0"},
      folder);
  // Without a preset or settings the default wiring applies: 1 is 0x60, and the degree sign is the
  // same 0xC6 as in the export.
  EXPECT_EQ(text.out, "0x60 0xC6\n") << text.err;
  // The way back: decoding the word must find the character that only the named font defines.
  const FontRun decoded = RunFont({"decode", "--kind", "8", "--font", "degrees", "0xC6"}, folder);
  EXPECT_NE(decoded.out.find("characters: \u00B0\n"), std::string::npos) << decoded.out;
  const FontRun missing = RunFont({"export", "--font", "nowhere"}, folder);
  EXPECT_EQ(missing.status, 2);
  // The message lists the places searched, the user's folder before the installed one.
  EXPECT_EQ(missing.err,
            "tavik-font: no font file or font named \"nowhere\" (looked for "
            "nowhere.font in " +
                folder.File("config") + "/tavik/fonts, " + TAVIK_FONTS_DIR + ")\n");
}

TEST(FontFiles, BadFontFilesStopTheCommandWithOneLine) {
  FontFolder folder;
  const std::string path = folder.File("bad.font");
  struct Case {
    std::string contents;  // empty: the file is not written
    std::string message;
  };
  // The case without contents must stay first: all cases share one path, and it needs the file not
  // to exist yet. The third is built with its length of 6 to keep the NUL bytes; it starts like
  // UTF-16 text with a byte order mark.
  const Case cases[] = {
      {"", "cannot use the font \"" + path + "\": No such file or directory"},
      {"# nothing\n", "cannot use the font \"" + path +
                          "\": it holds no font: a font starts with a kinds line such as "
                          "\"kinds 7 8\""},
      {std::string("\xFF\xFEk\0i\0", 6),
       "cannot use the font \"" + path + "\": it is not UTF-8 text (it holds NUL bytes)"},
      {"kinds 8\nA = A1 B\nB = Z9\n",
       path + ":3: unknown place \"Z9\" (places are A1 A2 B C D1 D2 E F G1 G2 H J K L M N DP1 "
              "DP2)"},
  };
  for (const Case& c : cases) {
    if (!c.contents.empty()) folder.Write("bad.font", c.contents);
    const FontRun run =
        RunFont({"export", "--font", path, "--output", folder.File("table.h")}, folder);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tavik-font: " + c.message + "\n");
    // The font is read before the output is touched, so no table file may appear.
    EXPECT_FALSE(g_file_test(folder.File("table.h").c_str(), G_FILE_TEST_EXISTS));
  }
  // A path that exists but is a folder gets a message of its own.
  const FontRun folder_font = RunFont({"font", "check", folder.Path()}, folder);
  EXPECT_EQ(folder_font.status, 2);
  EXPECT_EQ(folder_font.err,
            "tavik-font: cannot use the font \"" + folder.Path() + "\": it is a folder\n");
}

}  // namespace
