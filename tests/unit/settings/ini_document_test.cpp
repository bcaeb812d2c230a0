// The INI document: tolerant reading, case-blind lookup and writes that leave the rest alone.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/settings/ini_document.h"

namespace {

std::string ReadFixture(const std::string& name) {
  std::ifstream file(std::string(TAVIK_TEST_DATA_DIR) + "/ini/" + name, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  EXPECT_TRUE(file.good() || file.eof()) << name;
  return content.str();
}

TEST(IniDocument, ReadsAHandWrittenFile) {
  // CR LF, a byte-order mark, comments, blank lines, a key before any section, a line without
  // "=", a duplicate key, blanks around values and a lower-case section name.
  const std::string text = ReadFixture("hand_written.ini");
  ASSERT_FALSE(text.empty());
  const IniDocument document = IniDocument::Parse(text);

  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"Params", "Edit_A1_Text", "3"},  // blanks around the value and "=", case-blind key
      {"PARAMS", "EDIT_B_TEXT", "6"},   // the first of two equal keys
      {"Params", "RadioButton_CA_Checked", ""},
      {"Params", "Edit_C_Text", std::nullopt},
      {"Params", "this line has no equals sign", std::nullopt},
      {"Params", "# pins", std::nullopt},
      {"Window", "Width", "640"},
      {"Other", "Edit_A1_Text", "42"},  // same key in another section stays apart
      {"", "orphan", "before any section"},
      {"Params", "orphan", std::nullopt},
      {"Missing", "Width", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(document.Value(c.section, c.key), c.value) << c.section << "/" << c.key;
  }
  EXPECT_TRUE(document.HasSection("pArAmS"));
  EXPECT_FALSE(document.HasSection("Param"));
}

TEST(IniDocument, SavingChangesOnlyTheKeysItWrites) {
  IniDocument document = IniDocument::Parse(ReadFixture("hand_written.ini"));
  document.SetValue("Params", "Edit_A1_Text", "7");  // in place, file's spelling kept
  document.SetValue("Params", "Edit_B_Text", "5");   // the first duplicate only
  document.SetValue("Params", "RadioButton_CA_Checked", "1");
  document.SetValue("Params", "Edit_C_Text", "4");  // new: before the blank line
  EXPECT_EQ(document.Serialize(), ReadFixture("hand_written_after_save.ini"));
  EXPECT_EQ(document.Value("Params", "Edit_B_Text"), "5");
}

TEST(IniDocument, UnchangedTextComesBackLineForLine) {
  const std::string text = "; comment\n\n  [ A ]  \nkey = value  \n=no key\n[\ntrailing";
  EXPECT_EQ(IniDocument::Parse(text).Serialize(), text + "\n");
  EXPECT_EQ(IniDocument::Parse("a=1\r\n\r\nb=2\r\n").Serialize(), "a=1\n\nb=2\n");
  EXPECT_EQ(IniDocument::Parse("").Serialize(), "");
}

TEST(IniDocument, AddsAMissingSectionAfterTheOthers) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"", "[Params]\nEdit_B_Text=6\n"},
      {"[Other]\nx=1\n", "[Other]\nx=1\n\n[Params]\nEdit_B_Text=6\n"},
      {"[Other]\nx=1\n\n", "[Other]\nx=1\n\n[Params]\nEdit_B_Text=6\n"},
      {"x=1", "x=1\n\n[Params]\nEdit_B_Text=6\n"},
  };
  for (const Case& c : cases) {
    IniDocument document = IniDocument::Parse(c.before);
    document.SetValue("Params", "Edit_B_Text", "6");
    EXPECT_EQ(document.Serialize(), c.after) << c.before;
  }
}

TEST(IniDocument, KeysWrittenToANewSectionKeepTheirOrder) {
  IniDocument document;
  document.SetValue("Params", "CheckBox_Labels_Checked", "0");
  document.SetValue("Params", "Edit_A1_Text", "7");
  document.SetValue("Params", "edit_a1_text", "8");
  EXPECT_EQ(document.Serialize(), "[Params]\nCheckBox_Labels_Checked=0\nEdit_A1_Text=8\n");
}

TEST(IniDocument, ASectionWrittenTwiceReadsAsOne) {
  IniDocument document = IniDocument::Parse("[Params]\na=1\n[Other]\nb=0\n[params]\na=2\nb=3\n");
  EXPECT_EQ(document.Value("Params", "a"), "1");
  EXPECT_EQ(document.Value("Params", "b"), "3");
  document.SetValue("Params", "b", "5");
  document.SetValue("Params", "c", "4");
  EXPECT_EQ(document.Serialize(), "[Params]\na=1\nc=4\n[Other]\nb=0\n[params]\na=2\nb=5\n");
}

TEST(IniDocument, AValueWrittenReadsBackTheSameAfterSaving) {
  // The first text once read back 3: its second byte-order mark hid the first section header
  // until the save dropped the first mark. The others vary the line ends and the one mark.
  const char* const texts[] = {
      "\xEF\xBB\xBF\xEF\xBB\xBF[Params]\nEdit_A1_Text=3\n",
      "\xEF\xBB\xBF[Params]\r\nEdit_A1_Text=3\r\n",
      "[Params]\r\r\nEdit_A1_Text=3\r\r\n",
  };
  for (const char* text : texts) {
    IniDocument document = IniDocument::Parse(text);
    document.SetValue("Params", "Edit_A1_Text", "5");
    EXPECT_EQ(document.Value("Params", "Edit_A1_Text"), "5") << text;
    EXPECT_EQ(IniDocument::Parse(document.Serialize()).Value("Params", "Edit_A1_Text"), "5")
        << text;
  }
}

// A CR alone ends a line as LF and CR LF do, so a file saved with old Mac line ends reads
// like any other, and the text written back has LF line ends only.
TEST(IniDocument, EveryKindOfLineEndEndsALine) {
  struct Case {
    const char* text;
    const char* after_save;
  };
  const Case cases[] = {
      {"[Params]\rEdit_A1_Text=3\r", "[Params]\nEdit_A1_Text=5\nEdit_B_Text=6\n"},
      {"[Params]\rEdit_A1_Text=3", "[Params]\nEdit_A1_Text=5\nEdit_B_Text=6\n"},
      {"[Params]\rEdit_A1_Text=3\r;end", "[Params]\nEdit_A1_Text=5\n;end\nEdit_B_Text=6\n"},
      {"[Params]\r\nEdit_A1_Text=3\n", "[Params]\nEdit_A1_Text=5\nEdit_B_Text=6\n"},
      {"[Params]\r\rEdit_A1_Text=3\r\r[X]\ry=1",
       "[Params]\n\nEdit_A1_Text=5\nEdit_B_Text=6\n\n[X]\ny=1\n"},
      {"[X]\ry=1\n\r\n[Params]\rEdit_A1_Text=3\r\n",
       "[X]\ny=1\n\n[Params]\nEdit_A1_Text=5\nEdit_B_Text=6\n"},
  };
  for (const Case& c : cases) {
    IniDocument document = IniDocument::Parse(c.text);
    EXPECT_EQ(document.Value("Params", "Edit_A1_Text"), "3") << c.text;
    document.SetValue("Params", "Edit_A1_Text", "5");
    document.SetValue("Params", "Edit_B_Text", "6");
    EXPECT_EQ(document.Serialize(), c.after_save) << c.text;
  }
}

// Only UTF-16 text is refused before reading; anything else is read as bytes.
TEST(IniDocument, Utf16TextIsNoSettingsText) {
  const std::pair<std::string, bool> cases[] = {
      {std::string("\xFF\xFE[\0P\0", 6), true},
      {std::string("\xFE\xFF\0[\0P", 6), true},
      {"\xFF\xFE", true},
      {"\xEF\xBB\xBF[Params]\n", false},
      {"[Params]\n", false},
      {"\xFF[Params]\n", false},
      {"", false},
  };
  for (const auto& [bytes, refused] : cases)
    EXPECT_EQ(IniTextProblem(bytes).has_value(), refused) << testing::PrintToString(bytes);
}

// The largest files there can be hold millions of lines, sections or keys; reading, looking up
// and writing them must still give the same answers as for a small file.
TEST(IniDocument, ManyLinesSectionsAndKeysReadAndWriteAsFewDo) {
  std::string many_sections;
  for (int i = 0; i < 100000; ++i) many_sections += i % 2 == 0 ? "[Params]\n" : "[params]\r";
  many_sections += "Edit_A1_Text=3\n";
  IniDocument document = IniDocument::Parse(many_sections);
  EXPECT_EQ(document.Value("Params", "Edit_A1_Text"), "3");
  document.SetValue("Params", "Edit_A1_Text", "5");
  document.SetValue("Params", "Edit_B_Text", "6");  // into the first occurrence
  std::string expected = "[Params]\nEdit_B_Text=6\n";
  for (int i = 1; i < 100000; ++i) expected += i % 2 == 0 ? "[Params]\n" : "[params]\n";
  expected += "Edit_A1_Text=5\n";
  EXPECT_EQ(document.Serialize(), expected);

  std::string many_keys = "[Params]\n";
  for (int i = 0; i < 100000; ++i)
    many_keys += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  many_keys += std::string(100000, '\n');
  document = IniDocument::Parse(many_keys);
  for (int i : {0, 1, 4711, 99999})
    EXPECT_EQ(document.Value("Params", "KEY" + std::to_string(i)), std::to_string(i)) << i;
  EXPECT_EQ(document.Value("Params", "key100000"), std::nullopt);
  document.SetValue("Params", "key100000", "new");  // after the last key, before the blanks
  const std::string written = document.Serialize();
  EXPECT_NE(written.find("key99999=99999\nkey100000=new\n\n"), std::string::npos);
  EXPECT_EQ(written.size(), many_keys.size() + std::string("key100000=new\n").size());
}

// Keys no line can read back as are written, as before, but never found again.
TEST(IniDocument, KeysThatCannotBeReadBackAreNeverFound) {
  for (const char* key : {";x", "#x", "[x]", "a=b", " x", ""}) {
    IniDocument document;
    document.SetValue("Params", key, "1");
    document.SetValue("Params", key, "2");
    document.SetValue("Params", "y", "3");
    EXPECT_EQ(document.Value("Params", "y"), "3") << key;
    const std::string written = document.Serialize();
    EXPECT_EQ(written, "[Params]\n" + std::string(key) + "=1\n" + key + "=2\ny=3\n") << key;
  }
}

TEST(IniDocument, BinaryRubbishReadsWithoutFailing) {
  std::string rubbish;
  for (int i = 0; i < 512; ++i) rubbish += static_cast<char>((i * 37) % 256);
  rubbish += "\n[Params]\nEdit_A1_Text=5\n";
  IniDocument document = IniDocument::Parse(rubbish);
  EXPECT_EQ(document.Value("Params", "Edit_A1_Text"), "5");
  document.SetValue("Params", "Edit_A1_Text", "6");
  EXPECT_EQ(document.Value("Params", "Edit_A1_Text"), "6");
}

}  // namespace
