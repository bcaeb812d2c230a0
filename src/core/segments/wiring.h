// A display as the user wired it - kind, polarity and the pin of each segment, as the working
// window's controls and the settings files hold them - and code words under that wiring.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/characters/segment_font.h"
#include "core/segments/pin_mapping.h"
#include "core/segments/pin_segments.h"
#include "core/segments/segment_table.h"
#include "core/settings/ini_document.h"

struct Wiring {
  TSegModel kind = tmSeg8;
  TSegConfig polarity = tcCC;
  // The pin edits' texts in the order of kPinSegmentNames; all eighteen, whatever the kind.
  std::array<std::string, kPinSegmentNames.size()> pin_texts = DefaultPinTexts();

  static std::array<std::string, kPinSegmentNames.size()> DefaultPinTexts();
};

// "7", "8", "15", "16", "17", "18" and back; nothing for another text or value.
std::optional<TSegModel> SegModelNamed(std::string_view segment_count);
int SegmentCount(TSegModel kind);

// The number of bits of a code word of `kind`: 8, 16 or 24.
int CodeWordBits(TSegModel kind);

// The pin edits as the window has them for the wiring's kind: all eighteen, those of the
// kind enabled.
std::vector<PinEntry> PinEntriesOf(const Wiring& wiring);

// The segments whose label the window shows red for this wiring, in the order of the pin
// edits, each with why: "no pin", "\"x\" is not a pin number", "pin 9 is beyond bit 7",
// "pin 3 is also B's". Empty when the wiring is valid.
struct PinProblem {
  std::string segment;
  std::string reason;
};
std::vector<PinProblem> PinProblems(const Wiring& wiring);

// The segment names of `kind` in table order ("A1", "B", ...).
std::vector<std::string> SegmentNamesOf(TSegModel kind);

// The places of the kind's segment named `name` in any case ("A1", "dp1"), or nothing when
// the kind has no segment of that name.
std::optional<PlaceSet> PlacesOfSegment(std::string_view name, TSegModel kind);

struct WiringRead {
  Wiring wiring;
  // Keys whose values were left alone because they are not UTF-8 text, as the window leaves
  // them when it loads the file.
  std::vector<std::string> ignored_keys;
  // Pin keys whose text was longer than a pin edit holds and was cut as the edit cuts it.
  std::vector<std::string> cut_keys;
  // Which pins the document gives, in the order of kPinSegmentNames.
  std::array<bool, kPinSegmentNames.size()> pin_given{};
  // The document holds at least one key of the window's settings in the settings section.
  bool holds_settings = false;
};

// The settings key of a segment's pin edit: "Edit_A1_Text".
std::string PinSettingsKey(std::string_view segment);

// The wiring after the window loads `document` over `base`: the settings section's pin texts
// (each cut to what its edit holds) and radio states, in the order of the window's settings list, a
// missing key keeping the value of `base`. A group left with no button checked keeps the kind; for
// the polarity it means common anode, as in the window.
WiringRead ReadWiring(const IniDocument& document, const Wiring& base = {});

// Writes the kind, the polarity and the pins of the kind's segments into the settings
// section, as a save from the window writes them; other keys and sections stay.
void WriteWiring(const Wiring& wiring, IniDocument& document);

// The shape of a code word on a display.
struct DecodedWord {
  PlaceSet places = 0;      // the places of the lit segments
  uint32_t stray_bits = 0;  // set bits (lit, for a common anode) that no segment occupies,
                            // including any beyond the word's width
};

// Code words under one wiring, computed by the same table walk as the working window's. The
// wiring should be valid (no PinProblems); pins are read as the window reads them. Characters
// take their shapes from `font`, which must outlive the display.
class WiredDisplay {
 public:
  explicit WiredDisplay(const Wiring& wiring, const SegmentFont& font = SegmentFont::BuiltIn());

  TSegModel Kind() const { return seg_.CurrentSegType; }
  TSegConfig Polarity() const { return seg_.CommonAnode; }

  // The word that lights the segments covering `places`, plus the stray bits; the places no
  // segment of the kind covers are returned in `missing` (when given) and light nothing.
  uint32_t Encode(PlaceSet places, uint32_t stray_bits = 0, PlaceSet* missing = nullptr) const;

  DecodedWord Decode(uint32_t word) const;

  // The display's segment table with the segments that cover `places` lit and every other one
  // dark, as the window's picture holds it for that pattern.
  TSeg LitSegments(PlaceSet places) const;

  // The names of the kind's segments that light in `places`, in table order.
  std::vector<std::string> LitSegmentNames(PlaceSet places) const;

  // The places of the kind's segment named `name` in any case ("A1", "dp1"), or nothing when
  // the kind has no segment of that name.
  std::optional<PlaceSet> PlacesOfSegment(std::string_view name) const;

  // The word for a character of the font, or nothing when it has no shape here.
  std::optional<uint32_t> EncodeCharacter(char32_t character) const;

  // The characters of the font whose word is `word`, in code order. Looked up in a
  // table made once per display, so that decoding many words stays cheap.
  std::u32string CharactersFor(uint32_t word) const;

  // "0x" and the word in the window's 2, 4 or 6 upper-case digits.
  std::string WordText(uint32_t word) const;

 private:
  TSeg seg_;
  // Every character of the font that has a shape here, with its word, sorted by word and
  // then by character.
  std::vector<std::pair<uint32_t, char32_t>> characters_by_word_;
  const SegmentFont* font_;
};
