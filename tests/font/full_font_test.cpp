// The shipped full font and the letters shown in their other case: what a word typed in any
// case shows on seven and eight segments.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/project_version.h"
#include "core/version/version_text.h"
#include "font_run.h"

namespace {

std::string ShippedFont(const std::string& name) {
  std::ifstream file(std::string(TAVIK_FONTS_DIR) + "/" + name + ".font");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every shape line of the shipped file reads back through font show as it was written, and
// with it every printable ASCII character has a shape on 8 segments, and on 7 all but the
// point, which needs one.
TEST(FullFont, EveryPrintableCharacterOnSevenAndEightSegments) {
  FontFolder folder;
  const FontRun shown = RunFont({"font", "show", "--font", "full"}, folder);
  ASSERT_EQ(shown.status, 0) << shown.err;
  std::istringstream lines(ShippedFont("full"));
  int shapes = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line.starts_with("#") || line.starts_with("kinds")) continue;
    ++shapes;
    EXPECT_NE(shown.out.find("\n" + line + "\n"), std::string::npos) << line;
  }
  EXPECT_EQ(shapes, 95);

  const FontRun eight = RunFont(
      {"export", "--font", "full", "--kind", "8", "--set", "ascii", "--strict", "--format", "hex"},
      folder);
  EXPECT_EQ(eight.status, 0);
  EXPECT_EQ(eight.err, "");
  const FontRun seven = RunFont({"export", "--font", "full", "--preset", "seg7-a-bit0", "--set",
                                 "ascii", "--strict", "--format", "hex"},
                                folder);
  EXPECT_EQ(seven.status, 1);
  EXPECT_EQ(seven.err, "tavik-font: no shape on 7 segments for .\n");
  // The built-in font is not changed by it: "$" has no shape there.
  const FontRun built_in = RunFont(
      {"export", "--preset", "seg7-a-bit0", "--chars", "$", "--strict", "--format", "hex"}, folder);
  EXPECT_EQ(built_in.status, 1);
}

// A letter the font has only in the other case is shown in that case, with one note, which
// --strict does not turn into a refusal; decode names only the font's own characters.
TEST(OtherCase, ALetterWithoutAShapeOfItsOwnShowsTheOtherCaseWithANote) {
  FontFolder folder;
  const std::string note =
      "tavik-font: note: on 8 segments, e p have a shape in the other case only: shown as E P\n";
  for (bool strict : {false, true}) {
    std::vector<std::string> text = {"text", "--preset", "seg8-a-bit0", "--digits",
                                     "4",    "--format", "hex",         "help"};
    if (strict) text.emplace_back("--strict");
    const FontRun help = RunFont(text, folder);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, "0x74 0x79 0x30 0x73\n");
    EXPECT_EQ(help.err, note);
  }
  const FontRun exported = RunFont(
      {"export", "--preset", "seg8-a-bit0", "--chars", "pePE", "--format", "hex", "--strict"},
      folder);
  EXPECT_EQ(exported.status, 0);
  EXPECT_EQ(exported.out, "0x73 p\n0x79 e\n0x73 P\n0x79 E\n");
  EXPECT_EQ(exported.err,
            "tavik-font: note: on 8 segments, p e have a shape in the other case "
            "only: shown as P E\n");
  const FontRun sheet = RunFont({"sheet", "--preset", "seg8-a-bit0", "--chars", "Bb", "--strict",
                                 "--output", folder.File("sheet.svg")},
                                folder);
  EXPECT_EQ(sheet.status, 0);
  EXPECT_EQ(sheet.err,
            "tavik-font: note: on 8 segments, B have a shape in the other case only: "
            "shown as b\n");
  // A character with a shape in neither case is still reported.
  const FontRun neither = RunFont(
      {"text", "--preset", "seg8-a-bit0", "--digits", "2", "--format", "hex", "e\u00B5"}, folder);
  EXPECT_EQ(neither.err.find("tavik-font: note: on 8 segments, e have"), 0u) << neither.err;
  EXPECT_NE(neither.err.find("tavik-font: no shape on 8 segments for \u00B5"), std::string::npos);

  const FontRun decoded = RunFont({"decode", "--preset", "seg8-a-bit0", "0x79"}, folder);
  EXPECT_NE(decoded.out.find("characters: E\n"), std::string::npos) << decoded.out;
}

TEST(FontProgram, VersionIsTheOneTheAboutWindowShows) {
  FontFolder folder;
  const FontRun version = RunFont({"--version"}, folder);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tavik-font " + VersionText(kProjectVersionText) + "\n");
  EXPECT_EQ(RunFont({"--version", "export"}, folder).status, 2);
}

}  // namespace
