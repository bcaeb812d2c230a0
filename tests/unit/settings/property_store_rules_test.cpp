// The settings list resolution and the stored forms of states and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/property_store_rules.h"

namespace {

// A window with a few of the working window's components, found ignoring case.
std::optional<std::string> FindInWindow(std::string_view name) {
  static const std::vector<std::string> components = {"CheckBox_Labels", "Edit_A1",
                                                      "RadioButton_CA", "RadioButton_CC"};
  for (const std::string& component : components) {
    if (std::equal(component.begin(), component.end(), name.begin(), name.end(),
                   [](char a, char b) { return tolower(a) == tolower(b); })) {
      return component;
    }
  }
  return std::nullopt;
}

std::vector<std::string> Resolved(std::string_view list) {
  std::vector<std::string> result;
  for (const SettingsEntry& entry : ResolveSettingsList(list, "FormView", FindInWindow)) {
    result.push_back((entry.is_window ? "window " : "") + entry.component + "." + entry.property);
  }
  return result;
}

using Entries = std::vector<std::string>;

TEST(ResolveSettingsList, KeepsTheComponentsOfTheWindowInListOrder) {
  EXPECT_EQ(Resolved("CheckBox_Labels.Checked;Edit_A1.Text;RadioButton_CA.Checked;"
                     "RadioButton_CC.Checked;TimesCount.Value"),
            (Entries{"CheckBox_Labels.Checked", "Edit_A1.Text", "RadioButton_CA.Checked",
                     "RadioButton_CC.Checked"}));
}

TEST(ResolveSettingsList, AppliesTheSplittingAndDroppingRules) {
  struct Case {
    const char* list;
    Entries entries;
  };
  const Case cases[] = {
      {"", {}},
      {";;", {}},
      {"edit_a1.Text", {"Edit_A1.Text"}},               // the component's own spelling
      {" Edit_A1 \t. Text\n", {"Edit_A1.Text"}},        // blanks and controls trimmed
      {"Width", {"window FormView.Width"}},             // no "." is the window's own property
      {"formview.Height", {"window FormView.Height"}},  // the window named ignoring case
      {"Edit_A1.Font.Size", {"Edit_A1.Font.Size"}},     // split at the first "." only
      {".Text;Edit_A1.;Edit_A1. ; .", {}},              // an empty part drops the piece
      {"   ", {}},                                      // the window with an empty property
      {"Nothing.Text;Edit_A1.Text", {"Edit_A1.Text"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Resolved(c.list), c.entries) << c.list;
}

TEST(ResolveSettingsList, WithoutALookupOnlyTheWindowRemains) {
  const auto entries = ResolveSettingsList("Edit_A1.Text;Caption", "FormView", nullptr);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].is_window);
  EXPECT_EQ(entries[0].component, "FormView");
  EXPECT_EQ(entries[0].property, "Caption");
}

TEST(StoredForms, KeysStatesAndTexts) {
  EXPECT_EQ(SettingsKey("Edit_A1", "Text"), "Edit_A1_Text");
  EXPECT_EQ(SettingsKey("RadioButton_Seg15", "Checked"), "RadioButton_Seg15_Checked");
  EXPECT_EQ(StoredState(true), "1");
  EXPECT_EQ(StoredState(false), "0");
  EXPECT_EQ(TrimBlanksAndControls(" \t 3\r\n "), "3");
  EXPECT_EQ(TrimBlanksAndControls("\x01"
                                  "1 2\x1f"),
            "1 2");
  EXPECT_EQ(TrimBlanksAndControls("\x7f!"), "\x7f!");  // 127 and up are not trimmed
  EXPECT_EQ(TrimBlanksAndControls(" \t"), "");
}

TEST(StoredForms, OnlyZeroClearsAndOnlyOneSets) {
  struct Case {
    const char* value;
    std::optional<bool> state;
  };
  const Case cases[] = {
      {"1", true},
      {" 1\r", true},
      {"+1", true},
      {"01", true},
      {"0", false},
      {"-0", false},
      {"", false},
      {"yes", false},
      {"true", false},
      {"1x", false},
      {"0x1", false},
      {"1.0", false},
      {"99999999999", false},  // beyond a 32-bit integer: not a number here
      {"2", std::nullopt},
      {"-1", std::nullopt},
      {"+-1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(StateFromStoredValue(c.value), c.state) << c.value;
}

}  // namespace
