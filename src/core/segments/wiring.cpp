// A wired display: its settings, its pin check, and code words through the window's own walk.
#include "core/segments/wiring.h"

#include <glib.h>

#include <algorithm>

#include "core/base/ascii_text.h"
#include "core/segments/code_word.h"
#include "core/segments/display_kinds.h"
#include "core/settings/property_store_rules.h"

namespace {

constexpr std::string_view kSettingsSection = "Params";

// Keeps a button's name together with its kind, so that sorting by name cannot separate them.
struct KindButton {
  TSegModel kind;
  std::string_view component;
};

// In the order of the window's settings list, which decides between two checked buttons: the
// store keeps its entries in name order.
constexpr std::array<KindButton, kDisplayKinds.size()> kKindButtons = [] {
  std::array<KindButton, kDisplayKinds.size()> buttons{};
  for (std::size_t i = 0; i < buttons.size(); ++i)
    buttons[i] = {kDisplayKinds[i].model, kDisplayKinds[i].radio_button};
  // Names compare as text, not as numbers, so a name ending in 15 comes before the same name
  // ending in 7. ReadWiring lets the last checked button win, so this order affects the result.
  std::sort(buttons.begin(), buttons.end(),
            [](const KindButton& a, const KindButton& b) { return a.component < b.component; });
  return buttons;
}();
constexpr std::string_view kCommonAnodeButton = "RadioButton_CA";
constexpr std::string_view kCommonCathodeButton = "RadioButton_CC";
constexpr std::string_view kLabelsCheckBox = "CheckBox_Labels";

std::string CheckedKey(std::string_view component) { return SettingsKey(component, "Checked"); }

// Compares the untranslated name exactly, case included. The kind has to be tested as well,
// because the rows tpA and tpA1 are both named "A1" and may belong to different kinds.
bool IsSegmentOf(std::string_view name, TSegModel kind) {
  bool found = false;
  for (const SegmentDefinition& definition : BuiltInSegments()) {
    if (BelongsTo(definition, kind) && BuiltInSegmentName(definition.name_identifier) == name)
      found = true;
  }
  return found;
}

}  // namespace

std::string PinSettingsKey(std::string_view segment) {
  return SettingsKey(std::string("Edit_") + std::string(segment), "Text");
}

std::array<std::string, kPinSegmentNames.size()> Wiring::DefaultPinTexts() {
  std::array<std::string, kPinSegmentNames.size()> texts;
  std::copy(kDefaultPinTexts.begin(), kDefaultPinTexts.end(), texts.begin());
  return texts;
}

// Matches the text as it stands and parses no number, so "08" does not name the 8-segment kind.
std::optional<TSegModel> SegModelNamed(std::string_view segment_count) {
  for (const DisplayKind& kind : kDisplayKinds) {
    if (kind.name == segment_count) return kind.model;
  }
  return std::nullopt;
}

int SegmentCount(TSegModel kind) { return static_cast<int>(kind) + 1; }

// A hexadecimal digit carries four bits, so 6 digits make 24 bits. Encode and Decode shift a
// 32-bit one by this width, so it must stay below 32.
int CodeWordBits(TSegModel kind) { return CodeWordDigitCount(kind) * 4; }

// Entry i belongs to kPinSegmentNames[i] and pin_texts[i]. Segments of other kinds stay in the
// list as disabled entries, which keeps the indexes aligned; the check and ReadPins skip them.
std::vector<PinEntry> PinEntriesOf(const Wiring& wiring) {
  std::vector<PinEntry> entries;
  for (std::size_t i = 0; i < kPinSegmentNames.size(); ++i) {
    entries.push_back({std::string(kPinSegmentNames[i]),
                       IsSegmentOf(kPinSegmentNames[i], wiring.kind), wiring.pin_texts[i]});
  }
  return entries;
}

std::vector<PinProblem> PinProblems(const Wiring& wiring) {
  const std::vector<PinEntry> entries = PinEntriesOf(wiring);
  const std::vector<std::string> reasons = PinErrorReasons(entries, wiring.kind);
  std::vector<PinProblem> problems;
  // Reasons run parallel to the entries, and an empty one means the entry passed, as disabled
  // entries do.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!reasons[i].empty()) problems.push_back({entries[i].name, reasons[i]});
  }
  return problems;
}

std::vector<std::string> SegmentNamesOf(TSegModel kind) {
  std::vector<std::string> names;
  for (const SegmentDefinition& definition : BuiltInSegments()) {
    if (BelongsTo(definition, kind))
      names.push_back(BuiltInSegmentName(definition.name_identifier));
  }
  return names;
}

// The kind is tested before the name because two rows can share a name; the id of the matching row
// then decides which places are returned.
std::optional<PlaceSet> PlacesOfSegment(std::string_view name, TSegModel kind) {
  for (const SegmentDefinition& definition : BuiltInSegments()) {
    if (BelongsTo(definition, kind) &&
        EqualIgnoringAsciiCase(BuiltInSegmentName(definition.name_identifier), name))
      return PlacesOfRecord(definition.id);
  }
  return std::nullopt;
}

WiringRead ReadWiring(const IniDocument& document, const Wiring& base) {
  WiringRead read;
  // Starts from a copy of `base`, so whatever the document does not give keeps its value there.
  read.wiring = base;
  Wiring& wiring = read.wiring;
  for (std::size_t i = 0; i < kPinSegmentNames.size(); ++i) {
    const std::string key = PinSettingsKey(kPinSegmentNames[i]);
    const std::optional<std::string> value = document.Value(kSettingsSection, key);
    if (!value) continue;
    // Set before the value is examined, so a key with an unusable value still counts as a setting.
    read.holds_settings = true;
    // An edit shows UTF-8 only; the window leaves such a value out, and so does this reading.
    if (!g_utf8_validate_len(value->data(), value->size(), nullptr)) {
      // The text from `base` stays and pin_given remains false. PinEditText steps by UTF-8 lead
      // bytes, so such a value must not reach it.
      read.ignored_keys.push_back(key);
      continue;
    }
    read.pin_given[i] = true;
    // Trimming comes before the cut, since blanks would use up the two characters: " 12" would be
    // cut to " 1", which is no pin number. The comparison below uses the trimmed text, so "123" is
    // reported as cut to "12" while " 12" is not reported.
    const std::string text = TrimBlanksAndControls(*value);
    wiring.pin_texts[i] = PinEditText(text);
    if (wiring.pin_texts[i] != text) read.cut_keys.push_back(key);
  }

  // Each group as the window's radio buttons hold it: setting one clears the others, a stored
  // 0 clears just that one, and any other value leaves the button alone.
  const auto apply = [&document, &read](std::string_view component, bool& checked) {
    const std::optional<std::string> value =
        document.Value(kSettingsSection, CheckedKey(component));
    if (!value) return false;
    read.holds_settings = true;
    const std::optional<bool> state = StateFromStoredValue(*value);
    if (!state) return false;
    checked = *state;
    // True only when the document checks this button, which tells the caller to clear the others.
    // A stored 0 also returns false but has changed `checked`; a missing or unreadable value
    // returns false and changes nothing.
    return *state;
  };

  bool common_anode = base.polarity == tcCA;
  bool common_cathode = !common_anode;
  // The later button wins: with both stored as checked, the second line clears the anode and the
  // result is common cathode. A lone 0 for the cathode over a common-cathode base leaves both
  // clear, which reads as common anode.
  if (apply(kCommonAnodeButton, common_anode)) common_cathode = false;
  if (apply(kCommonCathodeButton, common_cathode)) common_anode = false;
  // The window's polarity follows the common-cathode button alone.
  wiring.polarity = common_cathode ? tcCC : tcCA;

  // The kind's button is the one checked at first; -1 when a stored 0 cleared it.
  int checked_kind = -1;
  for (int i = 0; i < static_cast<int>(std::size(kKindButtons)); ++i) {
    if (kKindButtons[i].kind == base.kind) checked_kind = i;
  }
  for (int i = 0; i < static_cast<int>(std::size(kKindButtons)); ++i) {
    // Starts from the group's present state, so a button without a stored value changes nothing. A
    // stored 0 clears the group only if this button holds it, so it cannot undo a button checked
    // earlier in the walk.
    bool checked = checked_kind == i;
    if (apply(kKindButtons[i].component, checked)) {
      checked_kind = i;
    } else if (!checked && checked_kind == i) {
      checked_kind = -1;
    }
  }
  // Wiring has no field for the labels switch, so only the presence of the key matters here.
  if (document.Value(kSettingsSection, CheckedKey(kLabelsCheckBox))) read.holds_settings = true;
  // With no kind button checked the window keeps the kind it had.
  if (checked_kind >= 0) wiring.kind = kKindButtons[checked_kind].kind;
  return read;
}

void WriteWiring(const Wiring& wiring, IniDocument& document) {
  // The keys in the order of the window's settings list, so that a new file reads like one
  // the window saved.
  std::vector<std::pair<std::string, std::string>> values;
  // Pins of segments outside the kind are not written, so values the document already has for them
  // survive.
  for (std::size_t i = 0; i < kPinSegmentNames.size(); ++i) {
    if (IsSegmentOf(kPinSegmentNames[i], wiring.kind))
      values.emplace_back(PinSettingsKey(kPinSegmentNames[i]), wiring.pin_texts[i]);
  }
  // Only the pin keys are in the list yet, so the buttons appended below stay behind them. Sorting
  // moves DP1 from near the end of the pin list to between D2 and E.
  std::sort(values.begin(), values.end());
  // Both polarity buttons and all kind buttons are written, the unchecked ones too. Otherwise a
  // checked state left from an earlier save could win when ReadWiring walks the group.
  values.emplace_back(CheckedKey(kCommonAnodeButton), StoredState(wiring.polarity == tcCA));
  values.emplace_back(CheckedKey(kCommonCathodeButton), StoredState(wiring.polarity == tcCC));
  for (const KindButton& button : kKindButtons)
    values.emplace_back(CheckedKey(button.component), StoredState(wiring.kind == button.kind));
  for (const auto& [key, value] : values) document.SetValue(kSettingsSection, key, value);
}

// ---- code words ----------------------------------------------------------------------------

WiredDisplay::WiredDisplay(const Wiring& wiring, const SegmentFont& font) : font_(&font) {
  // The order matters: ReadPins looks up records by name and visits only those of the current
  // kind, so names and kind must be set first. The untranslated names are used because
  // PinEntriesOf gives those. Pin text that is no number leaves the record at its initial pin 0.
  FillSegmentTable(seg_, BuiltInSegmentName);
  seg_.CurrentSegType = wiring.kind;
  seg_.CommonAnode = wiring.polarity;
  ReadPins(PinEntriesOf(wiring), seg_);
  // Runs last, because encoding a character needs the finished kind, polarity and pins.
  for (char32_t character : font_->CharactersOf(Kind())) {
    if (const std::optional<uint32_t> word = EncodeCharacter(character))
      characters_by_word_.emplace_back(*word, character);
  }
  // CharactersFor searches this list by halves and relies on the order by word.
  std::sort(characters_by_word_.begin(), characters_by_word_.end());
}

uint32_t WiredDisplay::Encode(PlaceSet places, uint32_t stray_bits, PlaceSet* missing) const {
  if (missing != nullptr) *missing = places & ~PlacesOfKind(Kind());
  uint32_t word = CodeWordValue(LitSegments(places));
  // For 8 bits this is 0xFF. Stray bits have the meaning Decode gives them: within the width a 1
  // means lit in either polarity, so a common anode clears that bit in the word; beyond the width
  // it is the raw bit.
  const uint32_t mask = (uint32_t{1} << CodeWordBits(Kind())) - 1;
  // A stray bit within the width is lit like a segment's; one beyond it is kept as it was.
  word = Polarity() == tcCC ? word | (stray_bits & mask) : word & ~(stray_bits & mask);
  return word | (stray_bits & ~mask);
}

TSeg WiredDisplay::LitSegments(PlaceSet places) const {
  // Works on a copy, so the display's own table stays dark and can serve any number of patterns.
  TSeg lit = seg_;
  ForEachSegmentOf(lit.SegmentTable, lit.CurrentSegType, [&](TSegStroke& stroke) {
    // One shared place is enough, so a segment that covers several places lights whole when just
    // one of them is asked for.
    stroke.Lit = (PlacesOfRecord(stroke.Id) & places) != 0;
  });
  return lit;
}

DecodedWord WiredDisplay::Decode(uint32_t word) const {
  const uint32_t mask = (uint32_t{1} << CodeWordBits(Kind())) - 1;
  // After this a 1 means lit in either polarity. For a common anode of 8 bits, 0xF9 inverts to
  // 0x06 once the mask drops the high bits, so pins 1 and 2 are lit.
  uint32_t lit_bits = (Polarity() == tcCC ? word : ~word) & mask;
  DecodedWord decoded;
  decoded.stray_bits = word & ~mask;
  ForEachSegmentOf(seg_.SegmentTable, seg_.CurrentSegType, [&](const TSegStroke& stroke) {
    // An empty edit gives pin -1 and a typed pin can be as high as 99; shifting by such a number
    // would be undefined. A segment with a pin outside the word counts as dark.
    if (stroke.Pin < 0 || stroke.Pin >= CodeWordBits(Kind())) return;
    const uint32_t bit = uint32_t{1} << stroke.Pin;
    if ((lit_bits & bit) != 0) decoded.places |= PlacesOfRecord(stroke.Id);
    // Claimed bits are removed, so what remains after the walk belongs to no segment. If two
    // segments shared a pin, the first in table order would take the bit and the second would read
    // as dark, hence the need for a valid wiring.
    lit_bits &= ~bit;
  });
  decoded.stray_bits |= lit_bits;
  return decoded;
}

std::vector<std::string> WiredDisplay::LitSegmentNames(PlaceSet places) const {
  std::vector<std::string> names;
  // Uses the same test as LitSegments, so the names match the segments lit there.
  ForEachSegmentOf(seg_.SegmentTable, seg_.CurrentSegType, [&](const TSegStroke& stroke) {
    if ((PlacesOfRecord(stroke.Id) & places) != 0) names.push_back(stroke.Txt.Text);
  });
  return names;
}

std::optional<uint32_t> WiredDisplay::EncodeCharacter(char32_t character) const {
  const std::optional<PlaceSet> shape = font_->ShapeOf(character, Kind());
  // A character without a shape gives no word rather than a dark one, which keeps it out of the
  // lookup table.
  if (!shape) return std::nullopt;
  return Encode(*shape);
}

std::u32string WiredDisplay::CharactersFor(uint32_t word) const {
  std::u32string characters;
  // Character 0 is the lowest value, so the search lands on the first entry for `word` if there is
  // one. Characters with the same word lie side by side, and the loop stops at the next word; an
  // unknown word gives an empty string.
  auto entry = std::lower_bound(characters_by_word_.begin(), characters_by_word_.end(),
                                std::pair<uint32_t, char32_t>{word, 0});
  for (; entry != characters_by_word_.end() && entry->first == word; ++entry)
    characters += entry->second;
  return characters;
}

std::string WiredDisplay::WordText(uint32_t word) const {
  return HexWordText(word, CodeWordDigitCount(Kind()));
}
