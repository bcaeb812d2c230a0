// The manual page names exactly the choices the program takes: a format or kind added to the
// code and not to the page (or the other way round) fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/message_text.h"
#include "core/characters/segment_font.h"
#include "core/modules/display_module.h"
#include "core/segments/display_kinds.h"
#include "font/output/table_formats.h"

namespace {

std::vector<std::string> ManualLines() {
  std::ifstream file(TAVIK_MANUAL_PAGE);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// The line that starts an option's paragraph (".BR \-\-format ..."), and its index.
std::size_t OptionLine(const std::vector<std::string>& lines, const std::string& start) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(start, 0) == 0) return i;
  }
  return lines.size();
}

TEST(ManualPage, ListsExactlyTheFormats) {
  const std::vector<std::string> lines = ManualLines();
  ASSERT_FALSE(lines.empty()) << TAVIK_MANUAL_PAGE;
  const std::size_t option = OptionLine(lines, R"(.BR \-\-format ")");
  ASSERT_LT(option, lines.size()) << "no --format paragraph";
  EXPECT_EQ(lines[option], R"(.BR \-\-format " )" + ChoiceBars(TableFormatNames()) + '"');
  // Each format of the paragraph is set in bold at the start of its description.
  std::vector<std::string_view> described;
  std::vector<std::string> words;
  for (std::size_t i = option + 1; i < lines.size() && lines[i] != ".TP"; ++i) {
    std::istringstream line(lines[i]);
    std::string macro, name;
    line >> macro >> name;
    if (macro == ".B" || macro == ".BR") words.push_back(name);
  }
  for (const std::string& word : words) described.push_back(word);
  EXPECT_EQ(described, TableFormatNames());
}

TEST(ManualPage, ListsExactlyTheKinds) {
  const std::vector<std::string> lines = ManualLines();
  const std::size_t option = OptionLine(lines, R"(.BR \-\-kind ")");
  ASSERT_LT(option, lines.size()) << "no --kind paragraph";
  EXPECT_EQ(lines[option], R"(.BR \-\-kind " )" + ChoiceBars(DisplayKindNames()) + '"');
  // The description names them in a sentence too.
  const std::string sentence = ChoiceSentence(DisplayKindNames(), "and") + " segments";
  std::string page;
  for (const std::string& line : lines) page += line + ' ';
  EXPECT_NE(page.find(sentence), std::string::npos) << sentence;
}

// The manual tells font authors which look-alikes font check lets pass: it must name the
// groups the program allows, as they are, for every kind.
TEST(ManualPage, ListsTheLookAlikesFontCheckAllows) {
  const std::vector<std::string> lines = ManualLines();
  const std::size_t section = OptionLine(lines, ".SH LOOK-ALIKES");
  ASSERT_LT(section, lines.size()) << "no LOOK-ALIKES section";
  for (TSegModel kind : kAllSegModels) {
    std::string line;
    for (std::u32string_view group : UnavoidableLookAlikes(kind)) {
      if (!line.empty()) line += "; ";
      for (std::size_t i = 0; i < group.size(); ++i) {
        if (i > 0) line += ' ';
        line += static_cast<char>(group[i]);
      }
    }
    EXPECT_NE(std::find(lines.begin() + section, lines.end(), line + "."), lines.end())
        << "kind " << kind << ": " << line;
  }
}

// A module file's keys are the program's: each has its paragraph in the MODULES section, and
// the section has no paragraph for a key the program does not read.
TEST(ManualPage, ListsExactlyTheModuleKeys) {
  const std::vector<std::string> lines = ManualLines();
  const std::size_t section = OptionLine(lines, ".SH MODULES");
  ASSERT_LT(section, lines.size()) << "no MODULES section";
  std::vector<std::string> documented;
  for (std::size_t i = section + 1; i + 1 < lines.size() && !lines[i].starts_with(".SH"); ++i) {
    if (lines[i] != ".TP") continue;
    const std::string& key_line = lines[i + 1];
    const std::size_t start = key_line.find(' ') + 1;
    documented.push_back(key_line.substr(start, key_line.find(' ', start) - start));
  }
  std::vector<std::string> keys(std::begin(kModuleKeys), std::end(kModuleKeys));
  keys.emplace_back(kModuleMapKey);
  EXPECT_EQ(documented, keys);
}

}  // namespace
