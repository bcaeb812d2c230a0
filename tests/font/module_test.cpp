// Modules as a user names them: each shipped module's memory image worked out by hand from the
// chip's and the board's facts, a module file of the user's own and each way it can be wrong,
// and displays mounted upside down or read through a mirror.
#include <gtest/gtest.h>

#include <algorithm>

#include "font_run.h"

namespace {

const std::string kModules = TAVIK_MODULES_DIR;
const std::string kPresets = TAVIK_PRESETS_DIR;

// 8 segments, a to g at bits 0 to 6 and the point at bit 7: what a line of a module file
// adds to makes a user's module.
const std::string kDigitWiring =
    "[Params]\nEdit_A1_Text=0\nEdit_B_Text=1\nEdit_C_Text=2\nEdit_D1_Text=3\nEdit_E_Text=4\n"
    "Edit_F_Text=5\nEdit_G1_Text=6\nEdit_DP1_Text=7\nRadioButton_Seg8_Checked=1\n"
    "RadioButton_Seg7_Checked=0\n";

TEST(FontModules, EachShippedModuleTakesTheImageItsChipNeeds) {
  // Worked from the facts each file cites. Segment a at bit 0 gives 1 = 0x06, 2 = 0x5B,
  // 3 = 0x4F, 4 = 0x66, 8. = 0xFF, H = 0x76, E = 0x79, L = 0x38, P = 0x73. The MAX7219 holds
  // DP A B C D E F G from bit 7: H = 0x37, E = 0x4F, L = 0x0E, P = 0x67, its register 1 the
  // rightmost digit. The common-anode board inverts each word and follows it with the digit's
  // select bit. The 14-segment backpack holds A B C D E F G1 G2 H J K L M N from bit 0, the
  // point at bit 14: W = B C E F L N, O = A to F, R = A B E F G1 G2 N, D = A B C D J M.
  struct Case {
    std::string module;
    std::string text;
    std::string image;
  };
  const Case cases[] = {
      {"max7219", "8.8.8.8.",
       "0x01: 0xFF\n0x02: 0xFF\n0x03: 0xFF\n0x04: 0xFF\n"
       "0x05: 0x00\n0x06: 0x00\n0x07: 0x00\n0x08: 0x00\n"},
      {"max7219", "HELP",
       "0x01: 0x67\n0x02: 0x0E\n0x03: 0x4F\n0x04: 0x37\n"
       "0x05: 0x00\n0x06: 0x00\n0x07: 0x00\n0x08: 0x00\n"},
      // The colon is the second digit's bit 7.
      {"tm1637-4", "12:34", "0xC0: 0x06\n0xC1: 0xDB\n0xC2: 0x4F\n0xC3: 0x66\n"},
      {"tm1637-4", "HELP", "0xC0: 0x76\n0xC1: 0x79\n0xC2: 0x38\n0xC3: 0x73\n"},
      // Grids 2, 1, 0, 5, 4, 3 from the left: the right-aligned text starts at grid 0.
      {"tm1637-6", "8.8.8.8.",
       "0xC0: 0xFF\n0xC1: 0x00\n0xC2: 0x00\n0xC3: 0xFF\n0xC4: 0xFF\n0xC5: 0xFF\n"},
      {"tm1637-6", "HELP",
       "0xC0: 0x76\n0xC1: 0x00\n0xC2: 0x00\n0xC3: 0x73\n0xC4: 0x38\n0xC5: 0x79\n"},
      {"tm1638-led-key", "8.8.8.8.",
       "0x00: 0x00\n0x02: 0x00\n0x04: 0x00\n0x06: 0x00\n"
       "0x08: 0xFF\n0x0A: 0xFF\n0x0C: 0xFF\n0x0E: 0xFF\n"},
      {"tm1638-led-key", "HELP",
       "0x00: 0x00\n0x02: 0x00\n0x04: 0x00\n0x06: 0x00\n"
       "0x08: 0x76\n0x0A: 0x79\n0x0C: 0x38\n0x0E: 0x73\n"},
      // The colon has its own position, 04H bit 1.
      {"ht16k33-7seg", "12:34", "0x00: 0x06\n0x02: 0x5B\n0x04: 0x02\n0x06: 0x4F\n0x08: 0x66\n"},
      {"ht16k33-7seg", "HELP", "0x00: 0x76\n0x02: 0x79\n0x04: 0x00\n0x06: 0x38\n0x08: 0x73\n"},
      {"ht16k33-14seg", "8.8.8.8.", "0x00: 0x40FF\n0x02: 0x40FF\n0x04: 0x40FF\n0x06: 0x40FF\n"},
      {"ht16k33-14seg", "WORD", "0x00: 0x2836\n0x02: 0x003F\n0x04: 0x20F3\n0x06: 0x120F\n"},
      {"tm1650", "8.8.8.8.", "0x68: 0xFF\n0x6A: 0xFF\n0x6C: 0xFF\n0x6E: 0xFF\n"},
      {"tm1650", "HELP", "0x68: 0x76\n0x6A: 0x79\n0x6C: 0x38\n0x6E: 0x73\n"},
      {"hc595-4digit-ca", "8.8.8.8.", "0x00: 0x0001\n0x02: 0x0002\n0x04: 0x0004\n0x06: 0x0008\n"},
      {"hc595-4digit-ca", "HELP", "0x00: 0x8901\n0x02: 0x8602\n0x04: 0xC704\n0x06: 0x8C08\n"},
  };
  FontFolder folder;
  for (const Case& c : cases) {
    const FontRun run = RunFont({"text", "--module", c.module, "--format", "hex", c.text}, folder);
    EXPECT_EQ(run.status, 0) << c.module << " " << c.text;
    EXPECT_EQ(run.out, c.image) << c.module << " " << c.text;
    EXPECT_EQ(run.err, "") << c.module << " " << c.text;
  }
}

TEST(FontModules, AClockOnATm1637IsOneArrayOfItsFourPositions) {
  FontFolder folder;
  const FontRun run = RunFont({"text", "--module", "tm1637-4", "12:34"}, folder);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(TablePart(run.out),
            "const uint8_t seg_text[4] = {\n"
            "  0x06,  // 0xC0 digit 1 (1)\n"
            "  0xDB,  // 0xC1 digit 2 (2:)\n"
            "  0x4F,  // 0xC2 digit 3 (3)\n"
            "  0x66,  // 0xC3 digit 4 (4)\n"
            "};\n");
  // Over the whole address range: the unused odd addresses of the LED-and-key board are 0.
  const FontRun json =
      RunFont({"text", "--module", "tm1638-led-key", "--format", "json", "1"}, folder);
  EXPECT_EQ(json.out, "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6]\n");
  const FontRun scroll =
      RunFont({"text", "--module", "tm1637-4", "--scroll", "--format", "python", "1"}, folder);
  EXPECT_EQ(TablePart(scroll.out),
            "seg_text = [\n"
            "    [0x00, 0x00, 0x00, 0x00],  # [    ]\n"
            "    [0x00, 0x00, 0x00, 0x06],  # [   1]\n"
            "    [0x00, 0x00, 0x06, 0x00],  # [  1 ]\n"
            "    [0x00, 0x06, 0x00, 0x00],  # [ 1  ]\n"
            "    [0x06, 0x00, 0x00, 0x00],  # [1   ]\n"
            "]\n");
}

TEST(FontModules, TheUsersModulesComeFirstAndEveryCommandTakesOne) {
  FontFolder folder;
  folder.Write("config/tavik/modules/my-clock.ini",
               "; my clock\n" + kDigitWiring + "[Module]\ndigits = 2\ncolon = 1:DP1\n");
  folder.Write("config/tavik/modules/tm1650.ini", "; mine\n" + kDigitWiring);
  const FontRun listed = RunFont({"modules"}, folder);
  EXPECT_EQ(listed.status, 0);
  EXPECT_NE(listed.out.find("my-clock\t" + folder.File("config/tavik/modules/my-clock.ini") +
                            "\tmy clock\n"),
            std::string::npos);
  EXPECT_NE(
      listed.out.find("tm1650\t" + folder.File("config/tavik/modules/tm1650.ini") + "\tmine\n"),
      std::string::npos);
  EXPECT_NE(listed.out.find("max7219\t" + kModules + "/max7219.ini\tMAX7219"), std::string::npos);

  EXPECT_EQ(RunFont({"text", "--module", "my-clock", "--format", "hex", "1:2"}, folder).out,
            "0x00: 0x86\n0x01: 0x5B\n");
  // The digit's wiring, for the commands of one digit.
  EXPECT_EQ(RunFont({"encode", "--module", "max7219", "A1", "DP1"}, folder).out, "0xC0\n");
  EXPECT_EQ(
      RunFont({"export", "--module", "tm1637-4", "--chars", "1", "--format", "hex"}, folder).out,
      "0x06 1\n");
  EXPECT_EQ(
      RunFont({"remap", "--from-module", "max7219", "--to-module", "tm1637-4", "0x30"}, folder).out,
      "0x06\n");
  // A preset is a module of one digit at address 0, its position as wide as its word.
  const FontRun preset = RunFont(
      {"text", "--module", kPresets + "/seg17-in-order.ini", "--format", "hex", "A"}, folder);
  const FontRun word = RunFont(
      {"text", "--preset", "seg17-in-order", "--digits", "1", "--format", "hex", "A"}, folder);
  EXPECT_EQ(preset.out, "0x00: " + word.out);
  // A file given by its path.
  const std::string file = folder.Write("clock.ini", kDigitWiring + "[Module]\ndigits = 1\n");
  EXPECT_EQ(RunFont({"decode", "--module", file, "0x06"}, folder).status, 0);
}

TEST(FontModules, ABadModuleIsOneLineWithItsLineNumberAndNothingWritten) {
  struct Case {
    std::string module;  // the [Module] section's lines
    std::string err;     // after the file's name, the line counted from the [Module] line as 1
  };
  const Case cases[] = {
      {"digits = 4\nspeed = 9\n", ":3: unknown key \"speed\""},
      {"digits = 0\n", ":2: digits takes 1 to 64, not \"0\""},
      {"digits = 65\n", ":2: digits takes 1 to 64, not \"65\""},
      {"digits = 2\naddresses = 0x00 0x10000\n", ":3: address 0x10000 is out of range"},
      {"digits = 2\ncolon-bit = 0x04:8\n", ":3: bit 8 is out of range"},
      {"digits = 2\naddresses = 0 0\n",
       ":3: address 0x00 bit 0 holds both digit 1 A1 and digit 2 A1"},
      {"digits = 2\ncolon-bit = 0x01:3\n",
       ":3: address 0x01 bit 3 holds both digit 2 D1 and the colon"},
      {"digits = 2\ndigit1 = A1@0:0 B@0:0\ndigit2 = A1@1:0\n",
       ":3: address 0x00 bit 0 holds both digit 1 A1 and digit 1 B"},
      {"digits = 4\ncolon = 5:DP1\n", ":3: the colon is on digit 5; the module has 4"},
      {"digits = 2\ndigit3 = A1@0:0\n", ":3: \"digit3\" maps a digit the module lacks"},
      {"digits = 1\ndigit1 = A1@0:0\ncolon = 1:DP1\n",
       ":4: the colon's segment has no bit in the map of digit 1"},
  };
  FontFolder folder;
  for (const Case& c : cases) {
    const std::string path =
        folder.Write("bad.ini", "; a module\n" + kDigitWiring + "[Module]\n" + c.module);
    const FontRun run =
        RunFont({"text", "--module", path, "--output", folder.File("out.h"), "1"}, folder);
    EXPECT_EQ(run.status, 2) << c.module;
    EXPECT_EQ(run.out, "");
    const std::size_t at = run.err.find(path);
    ASSERT_NE(at, std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // The comment and the wiring take the 12 lines above the [Module] line.
    const std::size_t colon = c.err.find(':', 1);
    const std::string expected =
        ":" + std::to_string(std::stoi(c.err.substr(1)) + 12) + c.err.substr(colon);
    EXPECT_EQ(run.err.substr(at + path.size()).rfind(expected, 0), 0u)
        << run.err << " wanted " << expected;
    EXPECT_FALSE(g_file_test(folder.File("out.h").c_str(), G_FILE_TEST_EXISTS));
  }
  const FontRun unknown = RunFont({"text", "--module", "tm1673-4", "1"}, folder);
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err,
            "tavik-font: no module file or module named \"tm1673-4\"; there are "
            "hc595-4digit-ca, ht16k33-14seg, ht16k33-7seg, max7219, tm1637-4, tm1637-6, "
            "tm1638-led-key, tm1650\n");
  for (const char* other : {"--settings", "--preset"}) {
    const FontRun both =
        RunFont({"text", "--module", "tm1637-4", other, "seg8-a-bit0", "1"}, folder);
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.out, "");
    EXPECT_NE(both.err.find("give --module or " + std::string(other) + ", not both"),
              std::string::npos)
        << both.err;
  }
  const FontRun digits = RunFont({"text", "--module", "tm1637-4", "--digits", "4", "1"}, folder);
  EXPECT_EQ(digits.status, 2);
  // A map gives no word of pins: only text takes it.
  const std::string lcd = folder.Write("lcd.ini", kDigitWiring + "[Module]\ndigit1 = A1@0:0\n");
  EXPECT_EQ(RunFont({"export", "--module", lcd}, folder).status, 2);
}

TEST(FontModules, TurnedDisplaysShowTheirShapesTurnedAndTheirTextReversed) {
  FontFolder folder;
  // 7 is a b c: upside down it lights d e f, in a mirror a f e.
  EXPECT_EQ(RunFont({"export", "--preset", "seg7-a-bit0", "--chars", "7", "--format", "hex",
                     "--rotate", "180"},
                    folder)
                .out,
            "0x38 7\n");
  EXPECT_EQ(
      RunFont({"export", "--preset", "seg7-a-bit0", "--chars", "7", "--format", "hex", "--mirror"},
              folder)
          .out,
      "0x31 7\n");
  // 12:34 upside down: 4 3 2 1 turned, the colon where it is wired.
  const FontRun clock = RunFont(
      {"text", "--module", "tm1637-4", "--rotate", "180", "--format", "hex", "12:34"}, folder);
  EXPECT_EQ(clock.out, "0xC0: 0x74\n0xC1: 0xF9\n0xC2: 0x5B\n0xC3: 0x30\n");
  // A point lands top left, which 8 segments lack: left out and said so.
  const FontRun point = RunFont({"text", "--preset", "seg8-a-bit0", "--digits", "2", "--rotate",
                                 "180", "--format", "hex", "1."},
                                folder);
  EXPECT_EQ(point.out, "0x30 0x00\n");
  EXPECT_EQ(point.err,
            "tavik-font: turned, the points land top left where 8 segments have no point; left "
            "out\n");
  EXPECT_EQ(RunFont({"text", "--preset", "seg8-a-bit0", "--digits", "2", "--rotate", "180",
                     "--strict", "1."},
                    folder)
                .status,
            1);
  const FontRun quarter = RunFont({"export", "--rotate", "90"}, folder);
  EXPECT_EQ(quarter.err, "tavik-font: --rotate takes 180, not \"90\"\n");

  // font show turned twice is the font shown: a turned font file read back and turned again.
  const FontRun shown = RunFont({"font", "show", "--kind", "18"}, folder);
  const std::string turned = folder.Write(
      "turned.font", RunFont({"font", "show", "--kind", "18", "--rotate", "180"}, folder).out);
  const FontRun back =
      RunFont({"font", "show", "--kind", "18", "--font", turned, "--rotate", "180"}, folder);
  EXPECT_EQ(back.out, shown.out);
  EXPECT_NE(back.out, RunFont({"font", "show", "--kind", "18", "--font", turned}, folder).out);
}

}  // namespace
