// What a user holds is never lost and a hostile file never speaks to the terminal: messages
// that quote outside text escape it and cut it short, only "no such file" means "no settings
// yet", and font add edits the very font the other commands read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/base/message_text.h"
#include "font_run.h"

namespace {

namespace fs = std::filesystem;

// Nothing a terminal would act on: every byte below a space but the line end and the tab, DEL,
// and the C1 controls as UTF-8 writes them.
bool PrintsSafely(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) return false;
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0)
      return false;
  }
  return true;
}

std::size_t LongestLine(const std::string& text) {
  std::size_t longest = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    longest = std::max(longest, end - start);
    start = end + 1;
  }
  return longest;
}

TEST(HostileInput, QuotedTextIsEscapedAndCutInEveryMessage) {
  FontFolder folder;
  const std::string escape = "\x1B]0;owned\x07";
  const std::string huge(512 * 1024, 'w');
  const std::string font = folder.Write("escape.font", "kinds 8\n" + escape + " = B C\n");
  const std::string huge_font = folder.Write("huge.font", "kinds 8\n" + huge + " = B C\n");
  const std::string frames = folder.Write("frames.txt", "B|Z\xC2\x9BZ\n");
  const std::string huge_frames = folder.Write("huge.txt", huge + "\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string shown;  // what the message shows of the outside text
  };
  const Case cases[] = {
      {{"font", "check", font}, "\"\\x1B]0;owned\\x07\" is not one character"},
      {{"font", "check", huge_font}, "\"" + std::string(kQuotedCharacters, 'w') + "\"..."},
      {{"text", "--kind", "8", "--digits", "2", "--frames", frames}, "no segment \"Z\\u009BZ\""},
      {{"text", "--kind", "8", "--digits", "2", "--frames", huge_frames},
       "\"" + std::string(kQuotedCharacters, 'w') + "\"..."},
      {{"text", "--kind", "8", "--digits", "2", "12" + escape}, "\"12\\x1B]0;owned\\x07\""},
      {{"encode", "--kind", "8", "B", escape}, "\"\\x1B]0;owned\\x07\" names no segment"},
      {{"walk", "--kind", "7", "--output", folder.File("walked.ini")},
       "\"A\\x1B]0;owned\\x07A\" is no segment"},
      {{"export", "--kind", "8", "--polarity", escape}, "not \"\\x1B]0;owned\\x07\""},
      {{"decode", "--kind", "8", escape}, "\"\\x1B]0;owned\\x07\" is no code word"},
      {{"export", "--" + escape}, "unknown option --\\x1B]0;owned\\x07"},
  };
  for (const Case& c : cases) {
    std::string answers;  // for the walk, each naming no segment
    for (int i = 0; i < 10; ++i) answers += "A" + escape + "A\n";
    const FontRun run = RunFont(c.arguments, folder, answers);
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments[1]);
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(PrintsSafely(run.out + run.err)) << run.out << run.err;
    EXPECT_NE((run.out + run.err).find(c.shown), std::string::npos) << run.out << run.err;
    EXPECT_LT(LongestLine(run.out + run.err), 2 * kQuotedCharacters + 200);
  }
  // A listing repeats a file's first comment, escaped as any message is.
  folder.Write("config/tavik/modules/hostile.ini", "; " + escape + "\n");
  const FontRun listed = RunFont({"modules"}, folder);
  EXPECT_TRUE(PrintsSafely(listed.out)) << listed.out;
  EXPECT_NE(listed.out.find("\t\\x1B]0;owned\\x07\n"), std::string::npos) << listed.out;
}

// Only "no such file" means there are no settings yet; anything else in the way of Tavik's own
// settings file is a fault the user hears of, as the window reports it.
TEST(HostileInput, OnlyAMissingSettingsFileMeansTheDefaults) {
  struct Case {
    std::string setup;
    int status;
    std::string err;  // after "tavik-font: cannot read the settings file "PATH": "
  };
  const Case cases[] = {
      {"missing", 0, ""},
      {"dangling link", 0, ""},
      {"loop", 2, "Too many levels of symbolic links"},
      {"plain file for folder", 2, "Not a directory"},
      {"folder", 2, "it is a folder"},
  };
  for (const Case& c : cases) {
    FontFolder folder;
    const std::string settings = folder.File("config/tavik/config.ini");
    fs::create_directories(folder.File("config/tavik"));
    if (c.setup == "dangling link") fs::create_symlink("nowhere.ini", settings);
    if (c.setup == "loop") fs::create_symlink("config.ini", settings);
    if (c.setup == "folder") fs::create_directory(settings);
    if (c.setup == "plain file for folder") {
      fs::remove(folder.File("config/tavik"));
      folder.Write("config/tavik", "not a folder");
    }
    const FontRun run = RunFont({"export", "--set", "digits", "--format", "hex"}, folder);
    SCOPED_TRACE(c.setup);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err.empty() ? ""
                                     : "tavik-font: cannot read the settings file \"" + settings +
                                           "\": " + c.err + "\n");
  }
}

TEST(HostileInput, FontAddEditsTheFontTheOtherCommandsRead) {
  FontFolder folder;
  folder.Write("config/tavik/fonts/deg.font", "kinds 8\nx = B C\n");
  const FontRun added =
      RunFont({"font", "add", "--font", "deg", "--kind", "8", "y", "--segments", "E F"}, folder);
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(folder.Read("config/tavik/fonts/deg.font"), "kinds 8\nx = B C\ny = E F\n");
  EXPECT_FALSE(fs::exists("deg")) << "nothing made in the current folder";
  const FontRun read = RunFont(
      {"export", "--kind", "8", "--font", "deg", "--chars", "xy", "--format", "hex"}, folder);
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out, "0x60 x\n0x0C y\n");

  // A name no font has is refused with where it was looked for; a path makes a new font.
  const FontRun unknown =
      RunFont({"font", "add", "--font", "newname", "--kind", "8", "y", "--segments", "E"}, folder);
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err,
            "tavik-font: no font file or font named \"newname\" (looked for newname.font in " +
                folder.File("config") + "/tavik/fonts, " + TAVIK_FONTS_DIR +
                "); a new font is made by a path (./newname) or a name ending in .font\n");

  // A font installed with the program is not changed; the user copies it first.
  const std::string shipped = folder.Write("shipped/clock.font", "kinds 8\nx = B C\n");
  std::istringstream in;
  std::ostringstream out, err;
  FontIo io{in,
            out,
            err,
            {folder.File("config"), folder.File("home"), {}, {folder.File("shipped")}, {}},
            false};
  const std::vector<std::string> arguments = {"font", "add", "--font",     "clock", "--kind",
                                              "8",    "y",   "--segments", "E"};
  EXPECT_EQ(RunFontProgram(arguments, io), 2);
  EXPECT_EQ(err.str(), "tavik-font: cannot change \"" + shipped +
                           "\": it is a font installed with Tavik; copy it into \"" +
                           folder.File("config") + "/tavik/fonts\" and add to the copy\n");
  EXPECT_EQ(folder.Read("shipped/clock.font"), "kinds 8\nx = B C\n");
}

}  // namespace
