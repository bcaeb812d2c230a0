// The pin check (empty, range, duplicates by value, disabled edits, non-integers) and reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "built_in_table.h"
#include "core/segments/pin_mapping.h"

namespace {

// The eighteen edits as the window has them for `kind`: default texts, and enabled exactly
// where the kind has a segment of that name.
std::vector<PinEntry> DefaultEntries(TSegModel kind) {
  const TSeg seg = BuiltInTable(kind);
  std::vector<PinEntry> entries;
  for (size_t i = 0; i < kPinSegmentNames.size(); ++i) {
    const std::string name(kPinSegmentNames[i]);
    bool enabled = false;
    ForEachSegmentOf(seg.SegmentTable, kind, [&](const TSegStroke& stroke) {
      // The callback runs for each segment of the kind, so the "or" keeps an earlier hit. Plain
      // assignment would leave only the answer of the last segment visited.
      enabled = enabled || stroke.Txt.Text == name;
    });
    entries.push_back({name, enabled, std::string(kDefaultPinTexts[i])});
  }
  return entries;
}

// Returns a reference into the vector, so writing to its text changes the entry itself. The name
// must be one of the entries, because the search result is dereferenced directly.
PinEntry& Entry(std::vector<PinEntry>& entries, std::string_view name) {
  return *std::find_if(entries.begin(), entries.end(),
                       [&](const PinEntry& entry) { return entry.name == name; });
}

// Turns the flags, which CheckPins gives by position, into a set of names, so that results compare
// equal whatever the order of the entries. The second bound in the loop keeps a result of the
// wrong length from being read past its end; the size expectation reports it.
std::set<std::string> NamesInError(const std::vector<PinEntry>& entries, TSegModel kind) {
  const std::vector<bool> in_error = CheckPins(entries, kind);
  EXPECT_EQ(in_error.size(), entries.size());
  std::set<std::string> names;
  for (size_t i = 0; i < entries.size() && i < in_error.size(); ++i)
    if (in_error[i]) names.insert(entries[i].name);
  return names;
}

TEST(PinMapping, ParsePinText) {
  struct Case {
    const char* text;
    std::optional<int32_t> expected;
  };
  // An empty optional means no number. The whole text must be one decimal int32_t with at most one
  // sign: "03" gives 3, while a blank, a trailing letter or 2147483648, one above INT32_MAX, gives
  // nothing.
  const Case cases[] = {
      {"0", 0},
      {"7", 7},
      {"03", 3},
      {"0017", 17},
      {"+5", 5},
      {"-1", -1},
      {"-0", 0},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"2147483648", {}},
      {"-2147483649", {}},
      {"", {}},
      {" 3", {}},
      {"3 ", {}},
      {"3a", {}},
      {"0x10", {}},
      {"+", {}},
      {"-", {}},
      {"+-3", {}},
      {"++3", {}},
      {"1.0", {}},
      {"\xD9\xA3", {}},
      {"1e2", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePinText(c.text), c.expected) << '"' << c.text << '"';
}

TEST(PinMapping, PinEditKeepsTwoCharactersAsTheWindowsEditDoes) {
  // A sign takes one of the two places, so "-32" shows as "-3", another number and not an error.
  // The last literals are split because a hex escape would otherwise swallow the digits after it.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"7", "7"},
      {"17", "17"},
      {"0007", "00"},
      {"-32", "-3"},
      {"+5x", "+5"},
      {"\xC3\xA9"
       "12",
       "\xC3\xA9"
       "1"},  // characters, not bytes
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(PinEditText(text), shown) << text;
}

TEST(PinMapping, DefaultPinsAreValidExceptWhereAKindIsTooSmall) {
  struct Case {
    TSegModel kind;
    std::set<std::string> in_error;
  };
  // A kind's value is its highest valid pin, one less than its segment count. A1 defaults to 7,
  // above the 6 of seven segments, and A2 to 16, above the 15 of sixteen. Seventeen segments allow
  // 16, so the same A2 passes there.
  const Case cases[] = {
      {tmSeg7, {"A1"}},  {tmSeg8, {}},  {tmSeg15, {}},
      {tmSeg16, {"A2"}}, {tmSeg17, {}}, {tmSeg18, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(NamesInError(DefaultEntries(c.kind), c.kind), c.in_error);
}

TEST(PinMapping, CheckFlagsEmptyOutOfRangeDuplicateAndNonIntegerEntries) {
  struct Edit {
    const char* name;
    const char* text;
  };
  struct Case {
    const char* what;
    TSegModel kind;
    std::vector<Edit> edits;
    std::set<std::string> in_error;
  };
  // Edits are laid over the defaults, where B holds 6 and E holds 3. Giving B a 3 flags both
  // holders, and moving E to the freed 6 clears both. Only enabled entries count: A2 and N may
  // repeat B's 6 in eight segments. There is no lower limit, so -1 passes until a second entry
  // holds it.
  const Case cases[] = {
      {"same number twice", tmSeg8, {{"B", "3"}}, {"B", "E"}},
      {"same value, other text", tmSeg8, {{"B", "03"}}, {"B", "E"}},
      {"same value with a plus", tmSeg8, {{"B", "+3"}}, {"B", "E"}},
      {"three holders", tmSeg8, {{"B", "3"}, {"C", "3"}}, {"B", "C", "E"}},
      {"moved to a free number", tmSeg8, {{"B", "3"}, {"E", "6"}}, {}},
      {"one empty", tmSeg8, {{"C", ""}}, {"C"}},
      {"greater than the kind", tmSeg8, {{"A1", "8"}}, {"A1"}},
      {"equal to the kind", tmSeg15, {{"A1", "14"}, {"H", "7"}}, {}},
      {"two-digit maximum", tmSeg18, {{"N", "99"}}, {"N"}},
      {"negative passes the range", tmSeg8, {{"DP1", "-1"}}, {}},
      {"negatives are duplicates too", tmSeg8, {{"DP1", "-1"}, {"A1", "-1"}}, {"DP1", "A1"}},
      {"not an integer", tmSeg8, {{"F", "x"}}, {"F"}},
      {"not an integer, twice", tmSeg8, {{"F", "x"}, {"G1", "x"}}, {"F", "G1"}},
      {"too big for 32 bits", tmSeg8, {{"F", "99999999999"}}, {"F"}},
      {"disabled edit shares a number", tmSeg8, {{"A2", "6"}, {"N", "6"}}, {}},
      {"disabled edit is empty or junk", tmSeg7, {{"DP1", ""}, {"DP2", "x"}, {"A1", "0"}}, {}},
      {"disabled DP1 in 16 segments", tmSeg16, {{"A2", "0"}, {"DP1", "0"}}, {}},
  };
  for (const Case& c : cases) {
    std::vector<PinEntry> entries = DefaultEntries(c.kind);
    for (const Edit& edit : c.edits) Entry(entries, edit.name).text = edit.text;
    EXPECT_EQ(NamesInError(entries, c.kind), c.in_error) << c.what;
    // The verdict must not depend on the order in which the edits are visited.
    std::reverse(entries.begin(), entries.end());
    EXPECT_EQ(NamesInError(entries, c.kind), c.in_error) << c.what << ", reversed";
  }
}

TEST(PinMapping, AllEnabledEntriesEmptyAreAllInError) {
  for (TSegModel kind : kAllSegModels) {
    std::vector<PinEntry> entries = DefaultEntries(kind);
    std::set<std::string> enabled;
    for (PinEntry& entry : entries) {
      entry.text.clear();
      if (entry.enabled) enabled.insert(entry.name);
    }
    EXPECT_EQ(static_cast<int>(enabled.size()), kind + 1);
    EXPECT_EQ(NamesInError(entries, kind), enabled) << "kind " << kind;
  }
}

TEST(PinMapping, ReadCopiesEnabledEntriesIntoTheCurrentKind) {
  TSeg seg = BuiltInTable(tmSeg8);
  // 42 is no default pin and lies beyond the kind's range, so a segment that still holds it
  // afterwards was not written.
  for (TSegStroke& stroke : seg.SegmentTable) stroke.Pin = 42;
  std::vector<PinEntry> entries = DefaultEntries(tmSeg8);
  // What was typed into the edits, as a table: one assignment in a loop rather than six of
  // constant texts, which GCC 12 at -O3 misreads as overlapping copies (-Wrestrict).
  struct Typed {
    std::string_view name, text;
  };
  const Typed typed[] = {
      {"B", ""},     // no pin
      {"C", "03"},   // value, not text
      {"D1", "99"},  // flagged by the check but stored all the same
      {"E", "6"},    // a duplicate, stored too
      {"F", "x"},    // no number: pin stays
      {"A2", "5"},   // disabled: not read
  };
  for (const Typed& edit : typed) Entry(entries, edit.name).text = edit.text;
  ReadPins(entries, seg);

  struct Expected {
    TSegPin id;
    int32_t pin;
  };
  // A, G and DP1 take their default texts 7, 1 and 0. An empty text becomes -1, whereas "x" leaves
  // the old 42. tpA1 keeps 42 although the entry A1 has its name, because that entry feeds tpA in
  // this kind.
  const Expected expected[] = {
      {tpA, 7},
      {tpB, -1},
      {tpC, 3},
      {tpD, 99},
      {tpE, 6},
      {tpF, 42},
      {tpG, 1},
      {tpDP1, 0},
      // Not in the 8-segment kind, although some share a name with an entry.
      {tpA1, 42},
      {tpA2, 42},
      {tpD1, 42},
      {tpG1, 42},
      {tpH, 42},
      {tpDP2, 42},
  };
  for (const Expected& e : expected)
    EXPECT_EQ(seg.SegmentTable[e.id].Pin, e.pin) << seg.SegmentTable[e.id].Txt.Text << " " << e.id;
}

TEST(PinMapping, ReadFeedsTheBarOrHalfOfTheCurrentKindOnly) {
  struct Case {
    TSegModel kind;
    TSegPin fed;
    TSegPin untouched;
  };
  const Case cases[] = {{tmSeg7, tpA, tpA1},  {tmSeg16, tpA1, tpA}, {tmSeg8, tpD, tpD1},
                        {tmSeg18, tpD1, tpD}, {tmSeg8, tpG, tpG1},  {tmSeg15, tpG1, tpG}};
  for (const Case& c : cases) {
    TSeg seg = BuiltInTable(c.kind);
    std::vector<PinEntry> entries = DefaultEntries(c.kind);
    // The whole bar and its half carry the same name, so the entry alone cannot tell them apart;
    // the current kind decides. For seven segments "A1" goes to tpA, for sixteen to tpA1. The 12
    // typed below exceeds the range of the smaller kinds, which reading does not check.
    const std::string name = seg.SegmentTable[c.fed].Txt.Text;
    Entry(entries, name).text = "12";
    seg.SegmentTable[c.untouched].Pin = 30;
    ReadPins(entries, seg);
    EXPECT_EQ(seg.SegmentTable[c.fed].Pin, 12) << name << " kind " << c.kind;
    EXPECT_EQ(seg.SegmentTable[c.untouched].Pin, 30) << name << " kind " << c.kind;
  }
}

TEST(PinMapping, ReadMatchesNamesExactly) {
  TSeg seg = BuiltInTable(tmSeg8);
  for (TSegStroke& stroke : seg.SegmentTable) stroke.Pin = 42;
  // All are enabled, so only the name can keep them out: other case, a trailing blank and a prefix
  // are no match.
  const PinEntry entries[] = {
      {"a1", true, "1"}, {"A1 ", true, "2"}, {"Edit_B", true, "3"}, {"", true, "4"}};
  ReadPins(entries, seg);
  for (const TSegStroke& stroke : seg.SegmentTable) EXPECT_EQ(stroke.Pin, 42) << stroke.Txt.Text;
}

TEST(PinMapping, EveryKindsSegmentNamesHaveAnEdit) {
  const std::set<std::string_view> edit_names(kPinSegmentNames.begin(), kPinSegmentNames.end());
  EXPECT_EQ(edit_names.size(), kPinSegmentNames.size());
  // Holds copies of the names, because the table they come from ends with each pass of the loop.
  std::set<std::string> used;
  for (TSegModel kind : kAllSegModels) {
    const TSeg seg = BuiltInTable(kind);
    ForEachSegmentOf(seg.SegmentTable, kind, [&](const TSegStroke& stroke) {
      EXPECT_TRUE(edit_names.count(stroke.Txt.Text)) << stroke.Txt.Text;
      used.insert(stroke.Txt.Text);
    });
  }
  EXPECT_EQ(used.size(), kPinSegmentNames.size());  // and no edit is left without a segment
}

}  // namespace
