// The text command run as a user runs it, in-process: each format of one text and of frames,
// the driver-chip table, frames files, what cannot be shown, and refusals. Words are for the
// preset with segment a at bit 0 (a to g at bits 0 to 6, the point at bit 7), worked out by
// hand: 1 = 0x06, 2 = 0x5B, 3 = 0x4F, 4 = 0x66, - = 0x40, the point 0x80.
#include <gtest/gtest.h>

#include <filesystem>

#include "font_run.h"

namespace {

// Runs the text command in-process and compares its status, output and messages with strings
// worked out by hand. Most cases go through TextCommand, which puts the command name and the
// preset in front; a case's own options come after them, so a later --kind 7 replaces the preset's
// kind. The tests hold tables of such cases and loop over them, with the input files written
// beforehand to a FontFolder. Accepted texts are followed by what is reported but still shown,
// then by what is refused, and last by output to a file.
std::vector<std::string> TextCommand(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"text", "--preset", "seg8-a-bit0"});
  return arguments;
}

TEST(FontText, EveryFormatOfATextAndOfFrames) {
  FontFolder folder;
  // Four frames for a display of one digit: the bar marks a line as segment names, and the third
  // line is empty. With a at bit 0 they are 0x01, 0x02, 0x00 and, for c with the point, 0x04 +
  // 0x80 = 0x84; common anode inverts each, so 0x84 becomes 0x7B.
  const std::string spinner = folder.Write("spinner.txt", "A1|\nB|\n\nc dp1|\n");
  // The literal is split because a hex escape takes every hex digit that follows: \xBF12 in one
  // piece would be a single escape, too large for a char.
  const std::string marked = folder.Write("marked.txt",
                                          "\xEF\xBB\xBF"
                                          "12\n");
  struct Case {
    // A text that starts with a minus sign comes after "--", or it would be read as an option.
    std::vector<std::string> arguments;
    // For the bin format the string is built with its length, as the bytes include zeros that
    // would end a plain literal.
    std::string out;
  };
  // A point is added to its digit's word: "2." is 0x5B + 0x80 = 0xDB, and "1." is 0x86, or 134 in
  // JSON. A scroll starts with a blank frame and moves one digit a frame until the last character
  // stands at the left; the blank after it is not repeated. So "12" on two digits gives four
  // frames: blank, " 1", "12" and "2 ". Under --order reverse the words of each frame swap places,
  // so " 1" is written 0x06 0x00.
  const Case cases[] = {
      {TextCommand({"--digits", "4", "12.34"}),
       "const uint8_t seg_text[4] = {\n  0x06, 0xDB, 0x4F, 0x66,  // 1 2. 3 4\n};\n"},
      // A short row keeps its comment in line; padding is labelled blank.
      {TextCommand({"--digits", "3", "--format", "python", "--", "-1"}),
       "seg_text = [\n    0x00, 0x40, 0x06,        # blank - 1\n]\n"},
      {TextCommand({"--digits", "2", "--format", "json", "1."}), "[0, 134]\n"},
      // The digit that carries the colon shows it in its label.
      {TextCommand({"--digits", "4", "--colon", "2:DP1", "--format", "python", "12:34"}),
       "seg_text = [\n    0x06, 0xDB, 0x4F, 0x66,  # 1 2: 3 4\n]\n"},
      {TextCommand(
           {"--digits", "4", "--format", "hex", "--align", "left", "--colon", "1:DP1", "1:2"}),
       "0x86 0x5B 0x00 0x00\n"},
      {TextCommand({"--digits", "2", "--format", "bin", "1."}), std::string("\x00\x86", 2)},
      {TextCommand({"--digits", "2", "--scroll", "--format", "arduino", "--name", "hi", "1"}),
       "const uint8_t hi[3][2] PROGMEM = {\n"
       "  {0x00, 0x00},  // [  ]\n"
       "  {0x00, 0x06},  // [ 1]\n"
       "  {0x06, 0x00},  // [1 ]\n"
       "};\n"},
      {TextCommand({"--digits", "2", "--scroll", "--format", "json", "1"}),
       "[\n  [0, 0],\n  [0, 6],\n  [6, 0]\n]\n"},
      {TextCommand({"--digits", "2", "--scroll", "--format", "hex", "--order", "reverse", "12"}),
       "0x00 0x00\n0x06 0x00\n0x5B 0x06\n0x00 0x5B\n"},
      {TextCommand({"--digits", "2", "--scroll", "--format", "bin", "1"}),
       std::string("\x00\x00\x00\x06\x06\x00", 6)},
      // Segment names are the kind's, in any letter case; an empty line is a blank frame.
      {TextCommand({"--digits", "1", "--frames", spinner, "--format", "python"}),
       "seg_text = [\n    [0x01],  # [A1]\n    [0x02],  # [B]\n    [0x00],  # [ ]\n"
       "    [0x84],  # [c dp1]\n]\n"},
      {TextCommand({"--digits", "1", "--frames", spinner, "--format", "hex", "--polarity", "ca"}),
       "0xFE\n0xFD\n0xFF\n0x7B\n"},
      // A byte order mark before the first frame is no character, as in a font file.
      {TextCommand({"--digits", "2", "--frames", marked, "--format", "hex"}), "0x06 0x5B\n"},
      // Above ten digits the order's figures are separated by commas.
      {TextCommand({"--digits", "11", "--order", "10,9,8,7,6,5,4,3,2,1,0", "--format", "hex", "1"}),
       "0x06 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00\n"},
      // 17 segments: 24-bit words, G1 and G2 at bits 8 and 9, the point at bit 16.
      {{"text", "--preset", "seg17-in-order", "--digits", "2", "--format", "hex", "--", "-.-"},
       "0x010300 0x000300\n"},
  };
  for (const Case& c : cases) {
    const FontRun run = RunFont(c.arguments, folder);
    // The last argument is the text or an option's value, enough to tell which case failed.
    SCOPED_TRACE(c.arguments.back());
    EXPECT_EQ(run.status, 0);
    // Only what TablePart returns is compared here; other tests in this file compare hex output
    // whole.
    EXPECT_EQ(TablePart(run.out), c.out);
    EXPECT_EQ(run.err, "");
  }
}

// With --layout segments each byte is one segment across the digits, the leftmost digit at bit 0.
// Segment c of "12.34" is lit in digits 1, 3 and 4, so its byte is 0b1101 = 0x0D.
TEST(FontText, DriverChipTableOfACommonAnodeDisplay) {
  FontFolder folder;
  // "12.34" on four digits: a lights in the second and third digit (0b0110), b in all four,
  // c in the first, third and fourth, d in the second and third, e in the second, f in the
  // fourth, g in the last three, the point in the second. The polarity does not matter.
  const std::string table =
      "const uint8_t seg_text[8] = {\n"
      "  0x06, 0x0F, 0x0D, 0x06,  // A1 B C D1\n"
      "  0x02, 0x08, 0x0E, 0x02,  // E F G1 DP1\n"
      "};\n";
  // Both polarities must give the same bytes, so common anode does not invert this table as it
  // inverts the words of the digits layout.
  for (const char* polarity : {"ca", "cc"}) {
    const FontRun run = RunFont(
        TextCommand({"--digits", "4", "--layout", "segments", "--polarity", polarity, "12.34"}),
        folder);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(TablePart(run.out), table);
  }
  // Reversed digits reverse the bits; a colon on a spare bit of a 7-segment display names its
  // own position.
  EXPECT_EQ(RunFont(TextCommand({"--digits", "4", "--layout", "segments", "--order", "reverse",
                                 "--format", "hex", "12.34"}),
                    folder)
                .out,
            "0x06 0x0F 0x0B 0x06 0x04 0x01 0x07 0x04\n");
  // With 7 segments bit 7 is free, and "2:7" puts the colon there in the second digit's word. In
  // this layout it becomes the last byte with bit 1 set, 0x02, labelled colon where 8 segments
  // have DP1. The colon takes no digit, so "12:34" fits on four.
  EXPECT_EQ(TablePart(RunFont({"text", "--preset", "seg7-a-bit0", "--digits", "4", "--layout",
                               "segments", "--colon-bit", "2:7", "12:34"},
                              folder)
                          .out),
            "const uint8_t seg_text[8] = {\n"
            "  0x06, 0x0F, 0x0D, 0x06,  // A1 B C D1\n"
            "  0x02, 0x08, 0x0E, 0x02,  // E F G1 colon\n"
            "};\n");
}

TEST(FontText, WhatCannotBeShownIsReportedOrUnderStrictRefused) {
  FontFolder folder;
  struct Case {
    std::vector<std::string> arguments;
    // The message up to where the two modes part: a plain run goes on with "; " and more text, a
    // strict one ends here.
    std::string err;
  };
  // The last case gives --kind after the preset, which leaves a display of 7 segments and no point
  // to light.
  const Case cases[] = {
      {TextCommand({"--digits", "2", "--format", "hex", "1\u00B5"}),
       "tavik-font: no shape on 8 segments for \u00B5"},
      {TextCommand({"--digits", "3", "--format", "hex", "1:2"}),
       "tavik-font: no shape on 8 segments for : (--colon wires a colon)"},
      {TextCommand({"--digits", "2", "--format", "hex", "--kind", "7", "1.2"}),
       "tavik-font: 7 segments have no point"},
  };
  // Matched to the cases by index, so both arrays must keep the same order and length. A character
  // without a shape leaves a blank digit, as does an unwired colon: "1:2" fills three digits. A
  // point that 7 segments lack takes no digit and is dropped, so "1.2" gives two words.
  const std::string outs[] = {"0x06 0x00\n", "0x06 0x00 0x5B\n", "0x06 0x5B\n"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const FontRun reported = RunFont(c.arguments, folder);
    EXPECT_EQ(reported.status, 0);
    EXPECT_EQ(reported.out, outs[i]);
    // Finding the text at position 0 tests that the message starts with it; what follows the
    // semicolon is left open.
    EXPECT_EQ(reported.err.rfind(c.err + "; ", 0), 0u) << reported.err;

    std::vector<std::string> strict = c.arguments;
    // The option comes after the text here, so this also shows that options are accepted there.
    strict.push_back("--strict");
    const FontRun refused = RunFont(strict, folder);
    EXPECT_EQ(refused.status, 1);
    // Under --strict the table is withheld altogether, not printed with blanks.
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, c.err + "\n");
  }
}

TEST(FontText, BadInputIsOneLineAndWritesNothing) {
  FontFolder folder;
  const std::string long_line = folder.Write("long.txt", "1\n12345\n");
  // Two bars part three digits, one short of the display's four.
  const std::string short_line = folder.Write("short.txt", "A1||\n");
  // Three bars make the four digits the display has, so the count passes and the unknown segment
  // is what gets refused.
  const std::string unknown = folder.Write("unknown.txt", "A1|||Q\n");
  const std::string empty = folder.Write("empty.txt", "");
  // Built with its length to keep the NUL byte; 0xFF never occurs in UTF-8.
  const std::string binary = folder.Write("binary.txt", std::string("1\0\xFF", 3));
  // One byte over the limit of 1 MiB.
  const std::string huge = folder.Write("huge.txt", std::string(1024 * 1024 + 1, '1'));
  const std::string loop = folder.File("loop.txt");
  // The link names itself, so following it fails with the system's error for too many links.
  std::filesystem::create_symlink("loop.txt", loop);
  // One frame over the limit of 1024, yet only 2050 bytes, so the size limit is not what stops it.
  // The lambda is called at once, which lets the path be const.
  const std::string many = [&] {
    std::string lines;
    for (int i = 0; i < 1025; ++i) lines += "1\n";
    return folder.Write("many.txt", lines);
  }();
  // Far above the 1024 characters a text may have; the scrolling case uses 1025, just one too
  // many.
  const std::string megabyte(1024 * 1024, '8');
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  // The segments layout needs a bit of the word for every digit: 8 segments allow 8 digits and 15
  // segments allow 16, so 9 and 17 are the first values refused. The three bad orders repeat a
  // digit, leave one out and name one beyond the display. /dev/zero has no end, so it has to be
  // refused for its type and not after reading it.
  const Case cases[] = {
      {TextCommand({"--digits", "9", "--layout", "segments", "1"}),
       "--digits takes 1 to 8 with --layout segments on 8 segments (one bit of a word per "
       "digit), not \"9\""},
      {{"text", "--preset", "seg15-backpack", "--digits", "17", "--layout", "segments", "1"},
       "--digits takes 1 to 16 with --layout segments on 15 segments (one bit of a word per "
       "digit), not \"17\""},
      {TextCommand({"--digits", "65", "1"}), "--digits takes 1 to 64, not \"65\""},
      {TextCommand({"--digits", "0", "1"}), "--digits takes 1 to 64, not \"0\""},
      {TextCommand({"1"}), "text needs --digits N (see tavik-font text --help)"},
      {TextCommand({"--digits", "4", "--order", "0012", "1"}),
       "--order takes each of 0 to 3 once or reverse, not \"0012\""},
      {TextCommand({"--digits", "4", "--order", "012", "1"}),
       "--order takes each of 0 to 3 once or reverse, not \"012\""},
      {TextCommand({"--digits", "4", "--order", "0124", "1"}),
       "--order takes each of 0 to 3 once or reverse, not \"0124\""},
      {TextCommand({"--digits", "4", "--colon", "5:DP1", "1"}),
       "--colon takes D:SEGMENT, D a digit from the left, 1 to 4; not \"5:DP1\""},
      {TextCommand({"--digits", "4", "--colon", "0:DP1", "1"}),
       "--colon takes D:SEGMENT, D a digit from the left, 1 to 4; not \"0:DP1\""},
      {TextCommand({"--digits", "4", "--colon", "2:DP2", "1"}),
       "--colon: 8 segments have no segment \"DP2\""},
      {TextCommand({"--digits", "4", "--colon-bit", "2:7", "1"}),
       "--colon-bit: bit 7 is segment DP1's pin; --colon 2:DP1 lights it"},
      {TextCommand({"--digits", "4", "--colon-bit", "2:8", "1"}),
       "--colon-bit: the bit is 0 to 7 on 8 segments, not \"8\""},
      {TextCommand({"--digits", "4", "--colon", "2:DP1", "--colon-bit", "2:7", "1"}),
       "give --colon or --colon-bit, not both"},
      {TextCommand({"--digits", "4", ""}), "the text is empty"},
      {TextCommand({"--digits", "4", megabyte}), "the text is longer than 1024 characters"},
      {TextCommand({"--digits", "4", "--scroll", std::string(1025, '1')}),
       "the text is longer than 1024 characters"},
      {TextCommand({"--digits", "4", "\xC3"}), "the text is not UTF-8 text"},
      {TextCommand({"--digits", "4", "12345"}),
       "\"12345\" takes 5 digits; the display has 4 (--scroll moves it through)"},
      {TextCommand({"--digits", "4", "12:34"}),
       "\"12:34\" takes 5 digits; the display has 4 (with --colon a colon takes none)"},
      {TextCommand({"--digits", "4", "1", "2"}),
       "text needs one TEXT (in quotes when it has blanks; see tavik-font text --help)"},
      {TextCommand({"--digits", "4", "--scroll", "--align", "left", "1"}),
       "a scrolling text takes no --align"},
      {TextCommand({"--digits", "4", "--align", "centre", "1"}),
       "--align takes left or right, not \"centre\""},
      {TextCommand({"--digits", "4", "--layout", "rows", "1"}),
       "--layout takes digits or segments, not \"rows\""},
      {TextCommand({"--digits", "4", "--frames", long_line, "--scroll"}),
       "give --scroll or --frames, not both"},
      {TextCommand({"--digits", "4", "--frames", long_line, "1"}),
       "text takes no TEXT with --frames"},
      {TextCommand({"--digits", "4", "--frames", long_line}),
       "the frames file \"" + long_line +
           "\", line 2: \"12345\" takes 5 digits; the display has 4"},
      {TextCommand({"--digits", "4", "--frames", short_line}),
       "the frames file \"" + short_line + "\", line 1: 3 digits for a display of 4"},
      {TextCommand({"--digits", "4", "--frames", unknown}),
       "the frames file \"" + unknown + "\", line 1: 8 segments have no segment \"Q\""},
      {TextCommand({"--digits", "4", "--frames", empty}),
       "the frames file \"" + empty + "\" holds no frame"},
      {TextCommand({"--digits", "4", "--frames", binary}),
       "the frames file \"" + binary + "\" is not UTF-8 text"},
      {TextCommand({"--digits", "4", "--frames", huge}),
       "cannot read the frames file \"" + huge +
           "\": it is larger than a frames file can be (1 MiB)"},
      {TextCommand({"--digits", "4", "--frames", many}),
       "the frames file \"" + many + "\" holds more than 1024 frames"},
      {TextCommand({"--digits", "4", "--frames", folder.File("none.txt")}),
       "cannot read the frames file \"" + folder.File("none.txt") +
           "\": No such file or directory"},
      {TextCommand({"--digits", "4", "--frames", folder.Path()}),
       "cannot read the frames file \"" + folder.Path() + "\": it is a folder"},
      {TextCommand({"--digits", "4", "--frames", "/dev/zero"}),
       "cannot read the frames file \"/dev/zero\": it is not a regular file"},
      {TextCommand({"--digits", "4", "--frames", loop}),
       "cannot read the frames file \"" + loop + "\": Too many levels of symbolic links"},
  };
  // All cases share this path and none may create it; a file left by one would fail the later ones
  // too.
  const std::string output = folder.File("out.h");
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    // Put right after the command name, which has to stay first, and before any "--" or text.
    arguments.insert(arguments.begin() + 1, {"--output", output});
    const FontRun run = RunFont(arguments, folder);
    // The message names the case, as the last argument may be empty or a megabyte long.
    SCOPED_TRACE(c.err);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The whole error output is compared, so a second line or a usage text would fail.
    EXPECT_EQ(run.err, "tavik-font: " + c.err + "\n");
    EXPECT_FALSE(g_file_test(output.c_str(), G_FILE_TEST_EXISTS));
  }
}

// With --output the table goes to the file alone and standard output stays empty.
TEST(FontText, OutputGoesToTheFileWhole) {
  FontFolder folder;
  const FontRun run = RunFont(
      TextCommand({"--digits", "2", "--format", "hex", "--output", folder.File("clock.hex"), "12"}),
      folder);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(folder.Read("clock.hex"), "0x06 0x5B\n");
}

}  // namespace
