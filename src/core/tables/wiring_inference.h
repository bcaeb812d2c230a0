// Finding the wiring a table of code words was written for: the kind, the polarity and the bit
// of every segment under which its entries are the characters they stand for, as the built-in
// font draws them. Each bit is a column over the entries and each segment a column over the
// same characters in the font; the wiring is the one-to-one assignment of bits to segments with
// the most agreement (core/tables/assignment.h), so that a few characters an author drew
// otherwise (a 7 with its upper-left bar, a slashed 0) do not lead it astray.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/segments/wiring.h"

// Which character each entry of a table stands for.
struct CharacterLayout {
  std::string description;  // "ASCII from the space", as the user is told which was chosen
  std::vector<std::optional<char32_t>> characters;  // per entry; nothing for none
};

// The layouts tried when nothing says which character each entry is, in turn: ASCII from code
// 0, ASCII from the space, the digits 0 to 9 then A to F.
std::vector<CharacterLayout> UsualLayouts(std::size_t entry_count);

// `count` entries from `first` on, one code point each.
CharacterLayout ConsecutiveLayout(std::string description, char32_t first, std::size_t count);

// The built-in shape of `character` on `kind`; on 7 and 8 segments, where the font has each
// letter in one case only, a letter takes the other case's shape when it has none of its own.
std::optional<PlaceSet> TableShapeOf(char32_t character, TSegModel kind);

// A wiring found, and how well it explains the entries.
struct InferredWiring {
  Wiring wiring;                      // a pin left empty where no bit could be told
  std::size_t layout = 0;             // which of the layouts given
  std::vector<std::string> segments;  // the kind's segments in table order
  std::vector<int> bits;              // each segment's bit; -1 for none
  std::vector<bool> by_elimination;   // the bit is the one left, as no entry lights the segment
  std::vector<std::string> unlit;     // segments no entry lights
  int compared = 0;                   // defined entries whose character the font draws
  int matched = 0;                    // of those, entries that are the font's shape
  std::u32string drawn_otherwise;     // characters of the others, in entry order
  std::u32string shapeless;           // defined entries' characters the font does not draw
  int64_t agreement = 0;              // entries times bits that agree with the font
};

struct Inference {
  std::optional<InferredWiring> found;
  // Another wiring that explains the entries exactly as well: then nothing can be chosen.
  std::optional<InferredWiring> rival;
  std::string problem;  // why nothing was found, one line
};

// Tries every layout, kind and polarity given, and keeps the wiring that explains the most
// entries. Entries that light nothing under a polarity are not defined there and take no part.
// `words` must fit the widest kind's word.
Inference InferWiring(const std::vector<uint32_t>& words,
                      const std::vector<CharacterLayout>& layouts,
                      const std::vector<TSegModel>& kinds,
                      const std::vector<TSegConfig>& polarities = {tcCC, tcCA});

// The layout under which the most entries, decoded under `wiring`, are the built-in shapes of
// their characters; nothing when no layout makes 3 of them so.
std::optional<std::size_t> LayoutUnder(const Wiring& wiring, const std::vector<uint32_t>& words,
                                       const std::vector<CharacterLayout>& layouts);

// How many entries of `words` light anything under either polarity of a `bits`-wide word: too
// few and nothing can be inferred.
int DefinedEntries(const std::vector<uint32_t>& words, int bits);
