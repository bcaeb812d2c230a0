// The companion run as a user runs it, in-process: golden tables for every format and kind,
// decoding, remapping, the walk, where the wiring comes from, and refusals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "font_run.h"

namespace {

// The gap that stands for the words missing from a short last row, so its comment lines up with
// those above. Each missing word takes "0x", its digits, a comma and a space: 6 characters for a
// byte, 8 for 16 bits and 10 for 24 bits. Ten digits in rows of four leave two places free, 2 * 6
// = 12.
std::string Spaces(int count) { return std::string(count, ' '); }

const std::string kPresets = TAVIK_PRESETS_DIR;

// Under the worked example's wiring (A1=0 F=1 B=2 G1=3 C=4 DP1=5 D1=6 E=7) a 0 lights A1 B C D1 E
// F: 1 + 4 + 16 + 64 + 128 + 2 = 215, or 0xD7. Common anode inverts the word within its width, so
// the same 0 is 0x28.
TEST(FontExport, GoldenTablesForEveryFormatAndKind) {
  struct Case {
    std::vector<std::string> arguments;  // "SETTINGS" stands for the worked example's file
    std::string out;
    std::string err;
  };
  // clang-format off
  const Case cases[] = {
      {{"export", "--settings", "SETTINGS", "--set", "hex", "--format", "arduino"},
       "const uint8_t seg_hex[16] PROGMEM = {\n"
       "  0xD7, 0x14, 0xCD, 0x5D,  // 0 1 2 3\n"
       "  0x1E, 0x5B, 0xDB, 0x15,  // 4 5 6 7\n"
       "  0xDF, 0x5F, 0x9F, 0xDA,  // 8 9 A b\n"
       "  0xC3, 0xDC, 0xCB, 0x8B,  // C d E F\n"
       "};\n",
       ""},
      {{"export", "--settings", "SETTINGS", "--polarity", "ca"},
       "const uint8_t seg_hex[16] = {\n"
       "  0x28, 0xEB, 0x32, 0xA2,  // 0 1 2 3\n"
       "  0xE1, 0xA4, 0x24, 0xEA,  // 4 5 6 7\n"
       "  0x20, 0xA0, 0x60, 0x25,  // 8 9 A b\n"
       "  0x3C, 0x23, 0x34, 0x74,  // C d E F\n"
       "};\n",
       ""},
      // A short last row keeps its comment in line.
      {{"export", "--settings", "SETTINGS", "--set", "digits", "--format", "c"},
       "const uint8_t seg_digits[10] = {\n"
       "  0xD7, 0x14, 0xCD, 0x5D,  // 0 1 2 3\n"
       "  0x1E, 0x5B, 0xDB, 0x15,  // 4 5 6 7\n"
       "  0xDF, 0x5F," + Spaces(12) + "  // 8 9\n"
       "};\n",
       ""},
      {{"export", "--settings", "SETTINGS", "--chars", "b-", "--format", "python"},
       "seg_chars = [\n"
       "    0xDA, 0x08," + Spaces(12) + "  # b -\n"
       "]\n",
       ""},
      {{"export", "--settings", "SETTINGS", "--chars", "1\u00B0", "--polarity", "ca", "--format",
        "json"},
       "{\n  \"kind\": 8,\n  \"polarity\": \"ca\",\n  \"codes\": {\n"
       "    \"1\": 235,\n    \"\u00B0\": 240\n  }\n}\n",
       ""},
      {{"export", "--settings", "SETTINGS", "--chars", "08", "--format", "bin"}, "\xD7\xDF", ""},
      // Seven segments, segment a at bit 0, common anode: the unused eighth bit reads 1.
      {{"export", "--preset", "seg7-a-bit0", "--polarity", "ca", "--chars", "0-", "--name",
        "digits7"},
       "const uint8_t digits7[2] = {\n  0xC0, 0xBF," + Spaces(12) + "  // 0 -\n};\n", ""},
      // Fifteen segments of a backpack: a backslash and a space are named in a comment, and
      // escaped as JSON keys.
      {{"export", "--preset", "seg15-backpack", "--chars", "\\ "},
       "const uint16_t seg_chars[2] = {\n  0x2100, 0x0000," + Spaces(16) +
           "  // backslash space\n};\n",
       ""},
      {{"export", "--preset", "seg15-backpack", "--chars", "\"\\\"", "--format", "json"},
       "{\n  \"kind\": 15,\n  \"polarity\": \"cc\",\n  \"codes\": {\n"
       "    \"\\\"\": 544,\n    \"\\\\\": 8448\n  }\n}\n",
       ""},
      {{"export", "--preset", "seg15-backpack", "--chars", "A", "--format", "bin"},
       std::string("\xF7\x00", 2), ""},
      // A lower-case x is the lower half of X, under the middle bar.
      {{"export", "--preset", "seg15-backpack", "--chars", "Xx", "--format", "hex"},
       "0x2D00 X\n0x28C0 x\n", ""},
      // Sixteen segments have no point: "!" keeps its bar, "." is blank and reported.
      {{"export", "--preset", "seg17-in-order", "--kind", "16", "--chars", "!T. ", "--format",
        "hex"},
       "0x000C !\n0x4803 T\n0x0000 .\n0x0000 space\n",
       "tavik-font: no shape on 16 segments for .; exported as the blank word\n"},
      {{"export", "--preset", "seg17-in-order", "--chars", "?."},
       "const uint32_t seg_chars[2] = {\n  0x014207, 0x010000," + Spaces(20) + "  // ? .\n};\n",
       ""},
      // Eighteen segments with the default pins, common anode: inverted within 24 bits and
      // written in four bytes.
      {{"export", "--kind", "18", "--polarity", "ca", "--chars", "I", "--format", "bin"},
       std::string("\x6F\x5D\xFE\x00", 4), ""},
      {{"export", "--kind", "18", "--chars", "I", "--format", "hex"}, "0x01A290 I\n", ""},
  };
  // clang-format on
  FontFolder folder;
  const std::string settings = folder.Write("example.ini", kExampleSettings);
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    for (std::string& argument : arguments) {
      if (argument == "SETTINGS") argument = settings;
    }
    const FontRun run = RunFont(arguments, folder);
    EXPECT_EQ(run.status, 0) << arguments[2];
    // The expected texts begin at the table; the lines around it are held by the next test. The
    // labels read arguments[2] and [3], so a new case needs at least four arguments.
    EXPECT_EQ(TablePart(run.out), c.out) << arguments[2] << " " << arguments[3];
    EXPECT_EQ(run.err, c.err) << arguments[2] << " " << arguments[3];
  }
}

TEST(FontExport, SourceFormatsAreWholeFilesThatStandAlone) {
  FontFolder folder;
  const std::string settings = folder.Write("example.ini", kExampleSettings);
  const FontRun arduino =
      RunFont({"export", "--settings", settings, "--chars", "01", "--format", "arduino"}, folder);
  // Compared to the last byte: the guard comes from the table's name, avr/pgmspace.h is there for
  // PROGMEM, and the unused attribute, where the compiler knows it, spares a sketch that includes
  // the header without reading the table a warning.
  EXPECT_EQ(arduino.out,
            "// The code words for 8 segments, common cathode, made by tavik-font.\n"
            "#ifndef SEG_CHARS_H\n"
            "#define SEG_CHARS_H\n"
            "\n"
            "#include <stdint.h>\n"
            "#include <avr/pgmspace.h>\n"
            "\n"
            "#ifdef __GNUC__\n"
            "__attribute__((unused))\n"
            "#endif\n"
            "static const uint8_t seg_chars[2] PROGMEM = {\n"
            "  0xD7, 0x14," +
                Spaces(12) +
                "  // 0 1\n"
                "};\n"
                "\n"
                "#endif\n");
  const FontRun c =
      RunFont({"export", "--settings", settings, "--chars", "0", "--name", "Digit"}, folder);
  // The name Digit gives the guard in capitals. The text runs from the guard straight through
  // stdint.h to the #ifdef, which proves that the c format adds no pgmspace include.
  EXPECT_NE(c.out.find("#ifndef DIGIT_H\n#define DIGIT_H\n\n#include <stdint.h>\n\n#ifdef"),
            std::string::npos);
  const FontRun python = RunFont(
      {"export", "--settings", settings, "--chars", "0", "--format", "python", "--polarity", "ca"},
      folder);
  EXPECT_EQ(python.out,
            "# The code words for 8 segments, common anode, made by tavik-font.\n"
            "seg_chars = [\n    0x28," +
                Spaces(18) + "  # 0\n]\n");
}

TEST(FontExport, WholeAsciiOnEveryKindAndTheStrictRefusal) {
  FontFolder folder;
  for (const char* kind : {"7", "8", "15", "16", "17", "18"}) {
    const FontRun run =
        RunFont({"export", "--kind", kind, "--set", "ascii", "--format", "hex"}, folder);
    // The default pins of 7 and 16 segments are refused before anything is written.
    if (std::string(kind) == "7" || std::string(kind) == "16") {
      // Segment A1 has pin 7 by default, beyond bit 6 of seven segments, so that kind stops at its
      // pins. These two kinds need a preset or a settings file to export.
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.out, "");
      continue;
    }
    EXPECT_EQ(run.status, 0) << kind;
    // Printable ASCII runs from the space, 0x20, to the tilde, 0x7E: 95 characters, one row each.
    // Characters without a shape still get a row, as the blank word, so the count is the same for
    // the remaining kinds.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 95) << kind;
  }
  // H has a shape on seven segments; $ and the point have none. With --strict that ends the export
  // with status 1, where a plain export writes blank words and gives 0, and the output file must
  // not have been created.
  const FontRun strict = RunFont({"export", "--preset", "seg7-a-bit0", "--chars", "H$.", "--strict",
                                  "--output", folder.File("never.h")},
                                 folder);
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(strict.err, "tavik-font: no shape on 7 segments for $ .\n");
  EXPECT_FALSE(g_file_test(folder.File("never.h").c_str(), G_FILE_TEST_EXISTS));

  const FontRun written = RunFont({"export", "--preset", "seg8-a-bit0", "--set", "digits",
                                   "--format", "hex", "--output", folder.File("digits.txt")},
                                  folder);
  EXPECT_EQ(written.status, 0);
  EXPECT_EQ(written.out, "");
  // Two rows of 7 bytes. With segment a at bit 0, a 0 lights bits 0 to 5, which is 0x3F, and a 1
  // lights b and c at bits 1 and 2, which is 0x06.
  EXPECT_EQ(folder.Read("digits.txt").substr(0, 14), "0x3F 0\n0x06 1\n");
}

TEST(FontDecode, NamesDrawingAndCharacters) {
  FontFolder folder;
  const std::string settings = folder.Write("example.ini", kExampleSettings);
  // Two words in one run, one hexadecimal and one binary: each gets its own block, with an empty
  // line between them. 0b1 comes back as 0x01, padded to the width of the display.
  const FontRun eight = RunFont({"decode", "--settings", settings, "0xD7", "0b1"}, folder);
  EXPECT_EQ(eight.status, 0);
  // 0xD7 is the pattern of both 0 and O, so the last line names the two. A drawing keeps its full
  // height of seven rows even when a lone top bar leaves the others empty.
  EXPECT_EQ(eight.out,
            "0xD7: A1 B C D1 E F\n"
            " ------\n"
            "|      |\n"
            "|      |\n"
            "\n"
            "|      |\n"
            "|      |\n"
            " ------\n"
            "characters: 0 O\n"
            "\n"
            "0x01: A1\n"
            " ------\n\n\n\n\n\n\n"
            "characters: (none)\n");
  EXPECT_EQ(eight.err, "");

  // The word is given in decimal: 65536 + 32768 + 8192 + 512 + 128 + 16 = 107152, six bits for six
  // segments.
  const FontRun eighteen = RunFont({"decode", "--kind", "18", "107152"}, folder);  // 0x01A290
  EXPECT_EQ(eighteen.out,
            "0x01A290: A1 A2 D1 D2 J M\n"
            "   -----------\n"
            "        |\n"
            "        |\n"
            "        |\n"
            "\n"
            "        |\n"
            "        |\n"
            "        |\n"
            "   -----------\n"
            "characters: I\n");

  // Half bars and the point of a seventeen-segment display; bits of no segment are reported.
  const FontRun halves = RunFont({"decode", "--preset", "seg17-in-order", "0x1B0011"}, folder);
  // In order, A1 is bit 0, D1 bit 4 and DP1 bit 16, which make 0x010011. The rest of the word,
  // 0x1A0000, is bits 17, 19 and 20, and these go to standard error.
  EXPECT_EQ(halves.out,
            "0x1B0011: A1 D1 DP1\n"
            " -----\n\n\n\n\n\n\n\n"
            " -----        o\n"
            "characters: (none)\n");
  EXPECT_EQ(halves.err, "tavik-font: 0x1B0011: bits 17, 19, 20 light no segment of 17 segments\n");

  const FontRun stray = RunFont({"decode", "--settings", settings, "0x1FF"}, folder);
  EXPECT_EQ(stray.status, 0);
  EXPECT_EQ(stray.out.substr(0, stray.out.find('\n')), "0x1FF: A1 B C D1 E F G1 DP1");
  EXPECT_EQ(stray.err, "tavik-font: 0x1FF: bit 8 lights no segment of 8 segments\n");
}

TEST(FontEncode, IsTheInverseOfDecodeOnEveryKindAndPolarity) {
  FontFolder folder;
  // Each kind's segments in the order decode names them.
  const std::string seven = "A1 B C D1 E F G1", sixteen = "A1 A2 B C D1 D2 E F G1 G2 H J K L M N";
  // The default pins reach beyond 7 and 16 segments: those take a preset's.
  const std::string in_order = kPresets + "/seg17-in-order.ini";
  const std::string seven_in_order = kPresets + "/seg7-a-bit0.ini";
  // The kind, the settings file that gives its pins, and its segments. An empty path leaves
  // --settings out, so the default pins hold.
  const std::tuple<const char*, std::string, std::string> kinds[] = {
      {"7", seven_in_order, seven},
      {"8", "", seven + " DP1"},
      {"15", "", "A1 B C D1 E F G1 G2 H J K L M N DP1"},
      {"16", in_order, sixteen},
      {"17", "", sixteen + " DP1"},
      {"18", "", sixteen + " DP1 DP2"},
  };
  for (const auto& [kind, settings, segments] : kinds) {
    for (const char* polarity : {"cc", "ca"}) {
      // Runs one command with this kind and polarity and returns its first line without the line
      // end. --kind and --polarity override what the file says, which lets the seventeen-segment
      // preset serve kind 16 as well. The operands go last, after the options.
      const auto first_line = [&](const std::string& command, std::vector<std::string> operands) {
        std::vector<std::string> arguments = {command, "--kind", kind, "--polarity", polarity};
        if (!settings.empty()) arguments.insert(arguments.end(), {"--settings", settings});
        arguments.insert(arguments.end(), operands.begin(), operands.end());
        const FontRun result = RunFont(arguments, folder);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        return result.out.substr(0, result.out.find('\n'));
      };
      std::vector<std::string> names;
      for (std::size_t start = 0; start < segments.size();) {
        // After the last name find() gives npos; min() turns that into the length, so end + 1
        // passes the size and the loop stops.
        const std::size_t end = std::min(segments.find(' ', start), segments.size());
        names.push_back(segments.substr(start, end - start));
        start = end + 1;
      }
      // The segments one at a time, then all together: decoding the word names them again.
      std::set<std::string> words;
      for (const std::string& name : names) {
        // Under common anode the word for one segment is inverted, with that one bit at 0, so
        // decode has to undo this before it can name the segment.
        const std::string word = first_line("encode", {name});
        words.insert(word);
        EXPECT_EQ(first_line("decode", {word}), word + ": " + name) << kind << " " << polarity;
      }
      // The set drops equal words, so equal sizes mean that no two segments share one.
      EXPECT_EQ(words.size(), names.size()) << kind << " " << polarity;
      const std::string every = first_line("encode", names);
      EXPECT_EQ(first_line("decode", {every}), every + ": " + segments) << kind << " " << polarity;
    }
  }
}

TEST(FontEncode, GivesTheWindowsWordForAPattern) {
  FontFolder folder;
  const std::string settings = folder.Write("example.ini", kExampleSettings);
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  // Bits are joined by OR, not added. The third case lights 1 + 2 + 4 + 16 + 64 + 128 = 215, 0xD7;
  // adding the second B again would give 0xDB. In the fourth, A2 is bit 16 and DP2 bit 17 by
  // default: 0x010000 | 0x020000 = 0x030000.
  const Case cases[] = {
      // Segment B has pin 6 by default: the worked example of the window.
      {{"encode", "B"}, "0x40\n"},
      {{"encode", "--polarity", "ca", "B"}, "0xBF\n"},
      // Any case, any order; a segment named twice is lit once.
      {{"encode", "--settings", settings, "f", "E", "D1", "C", "b", "A1", "B"}, "0xD7\n"},
      {{"encode", "--kind", "18", "DP2", "A2"}, "0x030000\n"},
      {{"encode", "--preset", "seg15-backpack", "A1"}, "0x0001\n"},
  };
  for (const Case& c : cases) {
    const FontRun run = RunFont(c.arguments, folder);
    EXPECT_EQ(run.status, 0) << c.arguments.back();
    EXPECT_EQ(run.out, c.out) << c.arguments.back();
    EXPECT_EQ(run.err, "");
  }
}

// Remapping turns a word into its segments under one wiring and back into bits under the other.
// 0x5B has bits 0, 1, 3, 4 and 6, which are A1 B D1 E G1 in the first preset; the example puts
// those at 0, 2, 6, 7 and 3: 1 + 4 + 64 + 128 + 8 = 205, 0xCD.
TEST(FontRemap, WordsFollowTheirPlacesToAnotherWiring) {
  FontFolder folder;
  const std::string example = folder.Write("example.ini", kExampleSettings);
  const std::string a_at_0 = kPresets + "/seg8-a-bit0.ini";
  const FontRun there =
      RunFont({"remap", "--from", a_at_0, "--to", example, "0x3F", "0x06", "0x5B"}, folder);
  EXPECT_EQ(there.status, 0);
  EXPECT_EQ(there.out, "0xD7\n0x14\n0xCD\n");
  const FontRun back =
      RunFont({"remap", "--from", example, "--to", a_at_0, "0xD7", "0x14", "0xCD"}, folder);
  EXPECT_EQ(back.out, "0x3F\n0x06\n0x5B\n");

  // From eight segments to seven the point has no place; on fifteen the whole top bar is the
  // same place.
  const std::string seven = kPresets + "/seg7-a-bit0.ini";
  // 0x81 is A1 at bit 0 and DP1 at bit 7. Without --strict the point is dropped with a warning and
  // status 0; with it, the same loss gives status 1 and no word at all.
  const FontRun dropped = RunFont({"remap", "--from", a_at_0, "--to", seven, "0x81"}, folder);
  EXPECT_EQ(dropped.status, 0);
  EXPECT_EQ(dropped.out, "0x01\n");
  EXPECT_EQ(dropped.err, "tavik-font: 0x81: DP1 has no place on 7 segments; dropped\n");
  const FontRun refused =
      RunFont({"remap", "--strict", "--from", a_at_0, "--to", seven, "0x81"}, folder);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  // A1 of eight segments is the whole top bar, which seventeen split into A1 and A2 at bits 0 and
  // 1: 1 + 2 = 3, written in six digits for the 17 bits.
  const FontRun wider = RunFont(
      {"remap", "--from", a_at_0, "--to", kPresets + "/seg17-in-order.ini", "0x01"}, folder);
  EXPECT_EQ(wider.out, "0x000003\n");  // a whole bar lights both halves
}

// Ten answers for eight bits: q at bit 2 and the second F at bit 3 are refused, and the same bit
// is asked again. Case and blanks around an answer do not count, and a, g, d and dp stand for A1,
// G1, D1 and DP1.
TEST(FontWalk, AnswersBecomeASettingsFileThatExportsTheExample) {
  FontFolder folder;
  const std::string walked = folder.File("walked.ini");
  // Bit by bit the example wiring, with a wrong name and a segment named twice re-asked.
  const FontRun walk =
      RunFont({"walk", "--output", walked}, folder, "a\nf\nq\nb\nF\ng\nC\n dp \nd\ne\n");
  EXPECT_EQ(walk.status, 0) << walk.err;
  EXPECT_EQ(walk.err,
            "tavik-font: \"q\" is no segment of 8 segments; one of A1 B C D1 E F G1 DP1, or an "
            "empty line\n"
            "tavik-font: F lit at bit 1 already; type the segment this bit lights\n");
  EXPECT_NE(walk.out.find("bit 0: 0x01> a\nbit 1: 0x02> f\nbit 2: 0x04> q\nbit 2: 0x04> b\n"),
            std::string::npos);
  EXPECT_NE(walk.out.find("Wrote \"" + walked + "\": A1=0 B=2 C=4 D1=6 E=7 F=1 G1=3 DP1=5\n"),
            std::string::npos);
  const FontRun exported =
      RunFont({"export", "--settings", walked, "--set", "hex", "--format", "hex"}, folder);
  // Three rows of 7 bytes, the words the worked example gives for 0, 1 and 2, so the walked file
  // carries the same wiring.
  EXPECT_EQ(exported.out.substr(0, 21), "0xD7 0\n0x14 1\n0xCD 2\n");
}

TEST(FontWalk, UnfoundSegmentsAreLeftEmptyAndOtherSettingsStay) {
  FontFolder folder;
  const std::string walked =
      folder.Write("walked.ini", "; mine\n[Params]\nCheckBox_Labels_Checked=1\n[Other]\nx=1\n");
  // The empty second line says that bit 1 lights nothing, so the next answers move on: b is bit 2,
  // c 3, d 4, e 5 and f 6. No answer names G1.
  const FontRun walk = RunFont({"walk", "--kind", "7", "--polarity", "ca", "--output", walked},
                               folder, "a\n\nb\nc\nD\ne\nf\n\n");
  // A segment without a pin gives status 1, yet the file is written, as the check of its content
  // shows.
  EXPECT_EQ(walk.status, 1);
  // Common anode lights a segment with a 0: bit 0 alone is 0x01 inverted, 0xFE, and bit 1 alone is
  // 0xFD.
  EXPECT_NE(walk.out.find("bit 0: 0xFE> a\nbit 1: 0xFD> \n"), std::string::npos);
  EXPECT_EQ(walk.err, "tavik-font: segment G1: no pin on 7 segments; Tavik shows its label red\n");
  // The walk's keys follow the one already in [Params] and stay ahead of [Other]. G1 gets an empty
  // text rather than no key. The radio buttons are written as whole groups with a single 1 in
  // each, so an earlier kind or polarity could not stay checked beside the new one.
  EXPECT_EQ(folder.Read("walked.ini"),
            "; mine\n[Params]\nCheckBox_Labels_Checked=1\nEdit_A1_Text=0\nEdit_B_Text=2\n"
            "Edit_C_Text=3\nEdit_D1_Text=4\nEdit_E_Text=5\nEdit_F_Text=6\nEdit_G1_Text=\n"
            "RadioButton_CA_Checked=1\nRadioButton_CC_Checked=0\n"
            "RadioButton_Seg15_Checked=0\nRadioButton_Seg16_Checked=0\n"
            "RadioButton_Seg17_Checked=0\nRadioButton_Seg18_Checked=0\n"
            "RadioButton_Seg7_Checked=1\nRadioButton_Seg8_Checked=0\n[Other]\nx=1\n");

  // Answers that end early write nothing.
  const FontRun cut = RunFont({"walk", "--output", folder.File("cut.ini")}, folder, "a\nb\n");
  // Two answers settle bits 0 and 1, and the input ends at the third question. Status 2 goes with
  // nothing written, unlike the 1 above.
  EXPECT_EQ(cut.status, 2);
  EXPECT_EQ(cut.err, "tavik-font: the answers ended before bit 2; nothing was written\n");
  EXPECT_FALSE(g_file_test(folder.File("cut.ini").c_str(), G_FILE_TEST_EXISTS));
}

TEST(FontWalk, SketchIsOneArrayOfTestWords) {
  FontFolder folder;
  const FontRun sketch = RunFont({"walk", "--sketch", "--polarity", "ca"}, folder);
  EXPECT_EQ(sketch.status, 0);
  EXPECT_EQ(sketch.out.substr(0, sketch.out.find('\n') + 1),
            "// The test words for 8 segments, common anode: one bit each, bit 0 first; each "
            "row's comment gives its bits.\n");
  // Each word is 1 << n inverted within 8 bits: bit 0 gives 0xFE and bit 7 gives 0x7F.
  EXPECT_EQ(TablePart(sketch.out),
            "const uint8_t walk_words[8] = {\n"
            "  0xFE, 0xFD, 0xFB, 0xF7,  // 0 1 2 3\n"
            "  0xEF, 0xDF, 0xBF, 0x7F,  // 4 5 6 7\n"
            "};\n");
  // The pins are not what a walk reads: a kind whose default pins are bad still walks.
  EXPECT_EQ(RunFont({"walk", "--sketch", "--kind", "16"}, folder).status, 0);
}

// The same command runs with one more source each time: the defaults, then the user's settings
// file, then a preset, then single options. Each later source wins over the earlier ones.
TEST(FontWiring, TaviksOwnSettingsFileUnlessAnotherIsGiven) {
  FontFolder folder;
  const std::vector<std::string> digit_one = {"export", "--chars", "1", "--format", "hex"};
  EXPECT_EQ(RunFont(digit_one, folder).out, "0x60 1\n");  // the defaults: B at 6, C at 5
  folder.Write(
      "config/tavik/config.ini",
      "[Params]\nRadioButton_Seg15_Checked=1\nRadioButton_CA_Checked=1\n" + DefaultPinLines());
  EXPECT_EQ(RunFont(digit_one, folder).out, "0xEF9F 1\n");  // B C K at 6 5 12, inverted
  std::vector<std::string> with_preset = digit_one;
  with_preset.insert(with_preset.end(), {"--preset", "seg8-no-decode.ini"});
  // The preset brings its own kind and polarity too: the answer is a plain eight-bit word, not the
  // inverted sixteen-bit one of the settings file. 0x30 is bits 4 and 5.
  EXPECT_EQ(RunFont(with_preset, folder).out, "0x30 1\n");
  with_preset.insert(with_preset.end(), {"--kind", "7", "--polarity", "ca"});
  // --kind and --polarity win over the preset while its pins stay. 0x30 inverted is 0xCF: the
  // inversion covers the whole byte, so bit 7, which seven segments do not use, reads 1.
  EXPECT_EQ(RunFont(with_preset, folder).out, "0xCF 1\n");
}

TEST(FontRefusals, OneLineEachAndNothingOnStandardOutput) {
  FontFolder folder;
  // B has no text, C takes the pin 4 that D1 has by default, and E is no number.
  const std::string bad =
      folder.Write("bad.ini", Settings("Edit_B_Text=\nEdit_C_Text=4\nEdit_E_Text=x\n"));
  // One line for each bad segment of that file, whichever command reads it.
  std::string bad_pin_lines;
  // A clash is reported for both of its segments, so two wrong texts and one clash give four
  // lines, in the display's order of segments.
  for (const char* problem :
       {"segment B: no pin", "segment C: pin 4 is also D1's", "segment D1: pin 4 is also C's",
        "segment E: \"x\" is not a pin number"})
    bad_pin_lines.append("tavik-font: \"")
        .append(bad)
        .append("\": ")
        .append(problem)
        .append(" on 8 segments\n");
  // Read as the window reads them (a pin edit holds two characters), then held to more than
  // the window can show: a negative pin, a pin the file leaves out, a file of no settings.
  const std::string long_pin = folder.Write("long.ini", Settings("Edit_A1_Text=0007\n"));
  // The edit holds two characters, so -32 is read as -3, reported as cut and refused as negative;
  // -1 fits and is just refused.
  const std::string negative =
      folder.Write("negative.ini", Settings("Edit_B_Text=-32\nEdit_DP1_Text=-1\n"));
  // Seven segments with pins for A1 and B alone: the other five, C D1 E F G1, get a line each
  // instead of falling back to the default pins.
  const std::string partial = folder.Write(
      "partial.ini", "[Params]\nEdit_A1_Text=0\nEdit_B_Text=1\nRadioButton_Seg7_Checked=1\n");
  using namespace std::string_literals;
  const std::string png = folder.Write("image.png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0"s);
  // A NUL after each character, as UTF-16 stores plain letters, so the bytes of "[Params]" do not
  // stand together anywhere. The 3 is written as \x33 because a 3 right after \0 would be read as
  // part of an octal escape.
  const std::string utf16 = folder.Write(
      "utf16.ini", "[\0P\0a\0r\0a\0m\0s\0]\0\n\0E\0d\0i\0t\0_\0B\0_\0T\0e\0x\0t\0=\0\x33\0"s);
  ASSERT_EQ(symlink("loop-b.ini", folder.File("loop-a.ini").c_str()), 0);
  ASSERT_EQ(symlink("loop-a.ini", folder.File("loop-b.ini").c_str()), 0);
  const std::string loop = folder.File("loop-a.ini");
  // Shared by the image, the UTF-16 text and /proc/self/status: they can be read but have no
  // [Params] section with known keys, so a single message fits them.
  const auto no_settings = [](const std::string& path) {
    return "tavik-font: cannot read the settings file \"" + path +
           "\": it holds no Tavik settings (no [Params] section with Tavik's keys)\n";
  };
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  // Some rows also fix what is left unsaid. A remap without its --to is refused without the pin
  // lines of the bad file in --from, and a bad file given as both --from and --to is reported
  // once, not twice. 4294967296 is 2 to the power 32, the first number that no longer fits in 32
  // bits.
  const Case cases[] = {
      {{"export", "--kind", "7"},
       2,
       "tavik-font: segment A1: pin 7 is beyond bit 6 on 7 segments\n"},
      {{"decode", "--settings", bad, "0"}, 2, bad_pin_lines},
      {{"encode", "--settings", bad, "A1"}, 2, bad_pin_lines},
      {{"remap", "--from", bad, "--to", bad, "1"}, 2, bad_pin_lines},
      {{"export", "--settings", folder.File("none.ini")},
       2,
       "tavik-font: cannot read the settings file \"" + folder.File("none.ini") +
           "\": No such file or directory\n"},
      {{"export", "--settings", folder.Path()},
       2,
       "tavik-font: cannot read the settings file \"" + folder.Path() + "\": it is a folder\n"},
      {{"export", "--preset", "nine"},
       2,
       "tavik-font: no preset named \"nine\"; there are seg15-backpack, seg17-in-order, "
       "seg7-a-bit0, seg8-a-bit0, seg8-no-decode\n"},
      {{"export", "--format", "xml"},
       2,
       "tavik-font: --format takes c, arduino, python, json, hex or bin, not \"xml\"\n"},
      {{"export", "--set", "greek"},
       2,
       "tavik-font: --set takes digits, hex, letters or ascii, not \"greek\"\n"},
      {{"export", "--name", "9lives"},
       2,
       "tavik-font: --name \"9lives\" cannot name the c table: it is no identifier (letters, "
       "digits and _, not starting with a digit)\n"},
      {{"export", "--chars", "\xC3"}, 2, "tavik-font: --chars is not UTF-8 text\n"},
      {{"export", "--set", "hex", "--chars", "1"},
       2,
       "tavik-font: give --set or --chars, not both\n"},
      {{"export", "--kind", "9"},
       2,
       "tavik-font: --kind takes 7, 8, 15, 16, 17 or 18, not \"9\"\n"},
      {{"export", "--polarity=anode"}, 2, "tavik-font: --polarity takes cc or ca, not \"anode\"\n"},
      {{"export", "--bogus"},
       2,
       "tavik-font: export: unknown option --bogus (see tavik-font export --help)\n"},
      {{"export", "--format"},
       2,
       "tavik-font: export: --format needs a value (see tavik-font export --help)\n"},
      {{"export", "extra"},
       2,
       "tavik-font: export takes no operand \"extra\" (see tavik-font export --help)\n"},
      {{"decode"},
       2,
       "tavik-font: decode needs at least one WORD (see tavik-font decode --help)\n"},
      {{"decode", "0x1G"},
       2,
       "tavik-font: \"0x1G\" is no code word (0x hexadecimal, 0b binary or decimal, at most 32 "
       "bits)\n"},
      {{"decode", "4294967296"},
       2,
       "tavik-font: \"4294967296\" is no code word (0x hexadecimal, 0b binary or decimal, at "
       "most 32 bits)\n"},
      {{"encode"},
       2,
       "tavik-font: encode needs at least one SEGMENT (see tavik-font encode --help)\n"},
      // Every segment that is not on the display gets its line.
      {{"encode", "--preset", "seg7-a-bit0", "A1", "DP1", "Z", ""},
       2,
       "tavik-font: \"DP1\" names no segment of 7 segments (A1 B C D1 E F G1)\n"
       "tavik-font: \"Z\" names no segment of 7 segments (A1 B C D1 E F G1)\n"
       "tavik-font: \"\" names no segment of 7 segments (A1 B C D1 E F G1)\n"},
      {{"remap", "--from", bad, "1"},
       2,
       "tavik-font: remap needs --from FILE, --from-preset NAME or --from-module NAME, and --to "
       "FILE, --to-preset NAME or --to-module NAME (see tavik-font remap --help)\n"},
      {{"remap", "--from", bad, "--from-preset", "seg8-a-bit0", "--to", bad, "1"},
       2,
       "tavik-font: give --from or --from-preset, not both\n"},
      {{"export", "--settings", long_pin},
       2,
       "tavik-font: pin texts cut to the 2 characters of Tavik's pin edits, as Tavik cuts "
       "them, in \"" +
           long_pin +
           "\": Edit_A1_Text\n"
           "tavik-font: \"" +
           long_pin +
           "\": segment A1: pin 0 is also DP1's on 8 segments\n"
           "tavik-font: \"" +
           long_pin + "\": segment DP1: pin 0 is also A1's on 8 segments\n"},
      {{"remap", "--strict", "--from", negative, "--to-preset", "seg8-a-bit0", "0x3F"},
       2,
       "tavik-font: pin texts cut to the 2 characters of Tavik's pin edits, as Tavik cuts "
       "them, in \"" +
           negative +
           "\": Edit_B_Text\n"
           "tavik-font: \"" +
           negative +
           "\": segment B: Edit_B_Text=-3 is a negative pin on 8 "
           "segments\n"
           "tavik-font: \"" +
           negative +
           "\": segment DP1: Edit_DP1_Text=-1 is a negative pin on 8 "
           "segments\n"},
      {{"decode", "--settings", partial, "0x3F"},
       2,
       "tavik-font: \"" + partial +
           "\": segment C: no Edit_C_Text in the file on 7 segments\n"
           "tavik-font: \"" +
           partial +
           "\": segment D1: no Edit_D1_Text in the file on 7 segments\n"
           "tavik-font: \"" +
           partial +
           "\": segment E: no Edit_E_Text in the file on 7 segments\n"
           "tavik-font: \"" +
           partial +
           "\": segment F: no Edit_F_Text in the file on 7 segments\n"
           "tavik-font: \"" +
           partial + "\": segment G1: no Edit_G1_Text in the file on 7 segments\n"},
      {{"export", "--settings", png}, 2, no_settings(png)},
      {{"decode", "--settings", utf16, "0"}, 2, no_settings(utf16)},
      {{"export", "--settings", "/proc/self/status"}, 2, no_settings("/proc/self/status")},
      {{"walk", "--settings", png, "--sketch"}, 2, no_settings(png)},
      {{"export", "--settings", loop},
       2,
       "tavik-font: cannot read the settings file \"" + loop + "\": " + g_strerror(ELOOP) + "\n"},
      {{"export", "--name", "int"},
       2,
       "tavik-font: --name \"int\" cannot name the c table: it is a C or C++ keyword or a name "
       "the header uses\n"},
      {{"export", "--name", "uint8_t", "--format", "arduino"},
       2,
       "tavik-font: --name \"uint8_t\" cannot name the arduino table: it is a C or C++ keyword "
       "or a name the header uses\n"},
      {{"export", "--name", "class", "--format", "python"},
       2,
       "tavik-font: --name \"class\" cannot name the python table: it is a Python keyword\n"},
      {{"walk"},
       2,
       "tavik-font: walk needs --output FILE or --sketch (see tavik-font walk --help)\n"},
      {{"frobnicate"}, 2, "tavik-font: no command \"frobnicate\" (see tavik-font --help)\n"},
  };
  for (const Case& c : cases) {
    const FontRun run = RunFont(c.arguments, folder);
    EXPECT_EQ(run.status, c.status) << c.arguments[0] << " " << c.arguments.back();
    EXPECT_EQ(run.out, "") << c.arguments[0] << " " << c.arguments.back();
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(FontHelp, EveryCommandHasItsOwn) {
  FontFolder folder;
  for (const char* command :
       {"export", "decode", "encode", "remap", "text", "walk", "presets", "font"}) {
    const FontRun run = RunFont({command, "--help"}, folder);
    EXPECT_EQ(run.status, 0);
    // rfind() with position 0 can match at the start alone, so 0 here means that the help begins
    // with this text.
    EXPECT_EQ(run.out.rfind(std::string("Usage: tavik-font ") + command, 0), 0u) << run.out;
  }
  EXPECT_EQ(RunFont({"--help"}, folder).out.rfind("Usage: tavik-font COMMAND", 0), 0u);
  // Help after a second word still gives the page of font as a whole, which begins with font show.
  const FontRun add_help = RunFont({"font", "add", "--help"}, folder);
  EXPECT_EQ(add_help.out.rfind("Usage: tavik-font font show", 0), 0u);
  EXPECT_NE(add_help.out.find("--settings FILE"), std::string::npos);
  EXPECT_NE(RunFont({"export", "--help"}, folder).out.find("--font FILE|NAME"), std::string::npos);
  // With no command the list of commands is an error message: it goes to standard error with
  // status 2, unlike --help, which prints to standard output.
  const FontRun bare = RunFont({}, folder);
  EXPECT_EQ(bare.status, 2);
  EXPECT_EQ(bare.out, "");
  EXPECT_NE(bare.err.find("Commands:"), std::string::npos);

  const FontRun presets = RunFont({"presets"}, folder);
  EXPECT_EQ(presets.status, 0);
  // Name, file and description are parted by tabs. The text stops after the segment count, so the
  // rest of the description is free to change.
  EXPECT_NE(presets.out.find("seg8-a-bit0\t" + kPresets + "/seg8-a-bit0.ini\t8 segments, "),
            std::string::npos);
}

}  // namespace
