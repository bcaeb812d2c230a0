// Infers a wiring: per layout, kind and polarity an exact assignment of bits to segments, then
// the best of them, and a second assignment as good as the best when there is one.
#include "core/tables/wiring_inference.h"

#include <glib.h>

#include <algorithm>
#include <tuple>

#include "core/tables/assignment.h"

namespace {

// The entries a candidate compares, as bit masks: the lit bits of the word and the segments
// (by index into the kind's segment list) the font's shape lights.
struct ComparedEntry {
  uint32_t lit_bits;
  uint32_t lit_segments;
  char32_t character;
};

struct Candidate {
  InferredWiring wiring;
  int empty_pins = 0;
  std::optional<InferredWiring> rival;  // another assignment as good, when there is one
};

uint32_t WordMask(int bits) { return bits >= 32 ? ~uint32_t{0} : (uint32_t{1} << bits) - 1; }

// The segments a shape lights, bit s for the kind's segment s.
uint32_t SegmentsLit(PlaceSet shape, const std::vector<PlaceSet>& segment_places) {
  uint32_t lit = 0;
  for (std::size_t s = 0; s < segment_places.size(); ++s) {
    if ((shape & segment_places[s]) != 0) lit |= uint32_t{1} << s;
  }
  return lit;
}

class CandidateSolver {
 public:
  CandidateSolver(std::vector<ComparedEntry> entries, int bits, std::size_t segment_count)
      : entries_(std::move(entries)), bits_(bits), segment_count_(segment_count) {
    for (const ComparedEntry& entry : entries_) {
      lit_anywhere_ |= entry.lit_segments;
      bits_lit_anywhere_ |= entry.lit_bits;
    }
    for (std::size_t s = 0; s < segment_count_; ++s) {
      if ((lit_anywhere_ >> s) & 1u) active_.push_back(static_cast<int>(s));
    }
    // Rows are bits; columns the segments some entry lights, then "no segment" columns, which
    // agree with a bit where it is dark.
    scores_.assign(bits_, std::vector<int64_t>(bits_, 0));
    for (int bit = 0; bit < bits_; ++bit) {
      for (int column = 0; column < bits_; ++column) {
        int64_t agree = 0;
        for (const ComparedEntry& entry : entries_) {
          const bool bit_lit = (entry.lit_bits >> bit) & 1u;
          const bool segment_lit = column < static_cast<int>(active_.size()) &&
                                   ((entry.lit_segments >> active_[column]) & 1u);
          agree += bit_lit == segment_lit ? 1 : 0;
        }
        scores_[bit][column] = agree;
      }
    }
  }

  bool Solvable() const { return static_cast<int>(active_.size()) <= bits_; }

  // The bit of each segment (-1 for none) under the best assignment of `scores`, its total. A
  // segment the font lights somewhere but whose bit no entry lights has no evidence for any
  // bit: it is left without one, as a segment no entry lights.
  std::pair<std::vector<int>, int64_t> Solve(const ScoreMatrix& scores) const {
    const Assignment best = BestAssignment(scores);
    std::vector<int> bit_of(segment_count_, -1);
    for (int bit = 0; bit < bits_; ++bit) {
      const int column = best.column_of_row[bit];
      if (column < static_cast<int>(active_.size()) && ((bits_lit_anywhere_ >> bit) & 1u))
        bit_of[active_[column]] = bit;
    }
    return {bit_of, best.total};
  }

  // The best wiring; with `rival`, also one as good that differs, when there is one.
  std::pair<std::vector<int>, int64_t> Best() const { return Solve(scores_); }

  std::optional<std::vector<int>> Rival(const std::vector<int>& bit_of, int64_t total,
                                        int matched) const {
    for (std::size_t a = 0; a < active_.size(); ++a) {
      if (bit_of[active_[a]] < 0) continue;
      ScoreMatrix scores = scores_;
      scores[bit_of[active_[a]]][a] = kForbiddenScore;
      const auto [other, other_total] = Solve(scores);
      if (other_total == total && other != bit_of && Matched(other) == matched) return other;
    }
    return std::nullopt;
  }

  int Matched(const std::vector<int>& bit_of) const {
    int matched = 0;
    for (const ComparedEntry& entry : entries_) matched += Predicted(entry, bit_of) ? 1 : 0;
    return matched;
  }

  bool Predicted(const ComparedEntry& entry, const std::vector<int>& bit_of) const {
    uint32_t word = 0;
    for (std::size_t s = 0; s < segment_count_; ++s) {
      if (((entry.lit_segments >> s) & 1u) && bit_of[s] >= 0) word |= uint32_t{1} << bit_of[s];
    }
    return word == entry.lit_bits;
  }

  const std::vector<ComparedEntry>& Entries() const { return entries_; }

 private:
  std::vector<ComparedEntry> entries_;
  int bits_;
  std::size_t segment_count_;
  uint32_t lit_anywhere_ = 0;       // segments some entry's character lights in the font
  uint32_t bits_lit_anywhere_ = 0;  // bits some entry lights
  std::vector<int> active_;
  ScoreMatrix scores_;
};

// Fills in the wiring, the unlit segments and the one bit left by elimination.
void Describe(InferredWiring& found, const CandidateSolver& solver, const std::vector<int>& bit_of,
              int bits, int& empty_pins) {
  found.bits = bit_of;
  found.by_elimination.assign(bit_of.size(), false);
  std::vector<bool> used(bits, false);
  for (int bit : bit_of) {
    if (bit >= 0) used[bit] = true;
  }
  std::vector<std::size_t> unlit;
  for (std::size_t s = 0; s < found.segments.size(); ++s) {
    if (bit_of[s] < 0) unlit.push_back(s);
  }
  const int left = static_cast<int>(std::count(used.begin(), used.end(), false));
  if (unlit.size() == 1 && left == 1) {
    found.bits[unlit.front()] =
        static_cast<int>(std::find(used.begin(), used.end(), false) - used.begin());
    found.by_elimination[unlit.front()] = true;
  }
  found.unlit.clear();
  empty_pins = 0;
  for (std::size_t s : unlit) {
    found.unlit.push_back(found.segments[s]);
    if (found.bits[s] < 0) ++empty_pins;
  }
  for (std::size_t s = 0; s < found.segments.size(); ++s) {
    const auto slot =
        std::find(kPinSegmentNames.begin(), kPinSegmentNames.end(), found.segments[s]);
    found.wiring.pin_texts[slot - kPinSegmentNames.begin()] =
        found.bits[s] >= 0 ? std::to_string(found.bits[s]) : "";
  }
  found.matched = 0;
  found.drawn_otherwise.clear();
  for (const ComparedEntry& entry : solver.Entries()) {
    if (solver.Predicted(entry, bit_of)) {
      ++found.matched;
    } else {
      found.drawn_otherwise += entry.character;
    }
  }
}

// Quality for choosing among candidates: more entries the font's shapes, then more agreement,
// then fewer pins left empty, then the larger display of the same width.
auto Rank(const Candidate& candidate) {
  return std::make_tuple(candidate.wiring.matched, candidate.wiring.agreement,
                         -candidate.empty_pins, static_cast<int>(candidate.wiring.wiring.kind));
}

}  // namespace

std::optional<PlaceSet> TableShapeOf(char32_t character, TSegModel kind) {
  if (const std::optional<PlaceSet> shape = ShapeOf(character, kind)) return shape;
  if (FamilyOf(kind) != DisplayFamily::SevenSegment || character > 0x7F) return std::nullopt;
  const char c = static_cast<char>(character);
  const char other = g_ascii_isupper(c) ? g_ascii_tolower(c) : g_ascii_toupper(c);
  if (other == c) return std::nullopt;
  return ShapeOf(static_cast<char32_t>(other), kind);
}

CharacterLayout ConsecutiveLayout(std::string description, char32_t first, std::size_t count) {
  CharacterLayout layout{std::move(description), {}};
  for (std::size_t i = 0; i < count; ++i) layout.characters.push_back(first + i);
  return layout;
}

std::vector<CharacterLayout> UsualLayouts(std::size_t entry_count) {
  std::vector<CharacterLayout> layouts;
  layouts.push_back(
      ConsecutiveLayout("ASCII from code 0", 0, std::min<std::size_t>(entry_count, 128)));
  layouts.push_back(
      ConsecutiveLayout("ASCII from the space", U' ', std::min<std::size_t>(entry_count, 96)));
  CharacterLayout hex{"the digits 0-9 then A-F", {}};
  for (char c :
       std::string_view("0123456789ABCDEF").substr(0, std::min<std::size_t>(entry_count, 16)))
    hex.characters.push_back(static_cast<char32_t>(c));
  layouts.push_back(std::move(hex));
  return layouts;
}

int DefinedEntries(const std::vector<uint32_t>& words, int bits) {
  const uint32_t mask = WordMask(bits);
  int defined = 0;
  for (uint32_t word : words) defined += (word & mask) != 0 && (word & mask) != mask ? 1 : 0;
  return defined;
}

Inference InferWiring(const std::vector<uint32_t>& words,
                      const std::vector<CharacterLayout>& layouts,
                      const std::vector<TSegModel>& kinds,
                      const std::vector<TSegConfig>& polarities) {
  std::vector<Candidate> candidates;
  int most_compared = 0;
  for (TSegModel kind : kinds) {
    const int bits = CodeWordBits(kind);
    const uint32_t mask = WordMask(bits);
    const std::vector<std::string> segments = SegmentNamesOf(kind);
    std::vector<PlaceSet> segment_places;
    for (const std::string& name : segments)
      segment_places.push_back(PlacesOfSegment(name, kind).value_or(0));
    for (TSegConfig polarity : polarities) {
      for (std::size_t l = 0; l < layouts.size(); ++l) {
        const CharacterLayout& layout = layouts[l];
        std::vector<ComparedEntry> compared;
        std::u32string shapeless;
        for (std::size_t i = 0; i < words.size() && i < layout.characters.size(); ++i) {
          const uint32_t lit = (polarity == tcCC ? words[i] : ~words[i]) & mask;
          if (lit == 0 || !layout.characters[i]) continue;
          const char32_t character = *layout.characters[i];
          const std::optional<PlaceSet> shape = TableShapeOf(character, kind);
          if (!shape) {
            shapeless += character;
            continue;
          }
          compared.push_back({lit, SegmentsLit(*shape, segment_places), character});
        }
        most_compared = std::max(most_compared, static_cast<int>(compared.size()));
        if (compared.size() < 3) continue;
        const CandidateSolver solver(std::move(compared), bits, segments.size());
        if (!solver.Solvable()) continue;
        const auto [bit_of, total] = solver.Best();
        Candidate candidate;
        candidate.wiring.wiring.kind = kind;
        candidate.wiring.wiring.polarity = polarity;
        candidate.wiring.layout = l;
        candidate.wiring.segments = segments;
        candidate.wiring.compared = static_cast<int>(solver.Entries().size());
        candidate.wiring.shapeless = shapeless;
        candidate.wiring.agreement = total;
        Describe(candidate.wiring, solver, bit_of, bits, candidate.empty_pins);
        if (const std::optional<std::vector<int>> rival =
                solver.Rival(bit_of, total, candidate.wiring.matched)) {
          candidate.rival = candidate.wiring;
          int ignored = 0;
          Describe(*candidate.rival, solver, *rival, bits, ignored);
        }
        candidates.push_back(std::move(candidate));
      }
    }
  }
  Inference inference;
  if (candidates.empty()) {
    inference.problem = most_compared < 3
                            ? "fewer than 3 entries light a character the built-in font draws "
                              "under any layout tried, so nothing can be inferred"
                            : "no wiring of the kinds tried has a bit for every segment";
    return inference;
  }
  std::size_t best = 0;
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    if (Rank(candidates[i]) > Rank(candidates[best])) best = i;
  }
  inference.found = candidates[best].wiring;
  inference.rival = candidates[best].rival;
  if (!inference.rival) {
    // Another polarity or layout of the same kind that explains the entries as well, by other
    // pins, is as good a wiring.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (i == best || Rank(candidates[i]) != Rank(candidates[best])) continue;
      const InferredWiring& other = candidates[i].wiring;
      if (other.wiring.polarity != inference.found->wiring.polarity ||
          other.bits != inference.found->bits) {
        inference.rival = other;
        break;
      }
    }
  }
  return inference;
}

std::optional<std::size_t> LayoutUnder(const Wiring& wiring, const std::vector<uint32_t>& words,
                                       const std::vector<CharacterLayout>& layouts) {
  const WiredDisplay display(wiring);
  std::optional<std::size_t> best;
  int best_matched = 2;
  for (std::size_t l = 0; l < layouts.size(); ++l) {
    int matched = 0;
    for (std::size_t i = 0; i < words.size() && i < layouts[l].characters.size(); ++i) {
      const PlaceSet places = display.Decode(words[i]).places;
      if (places == 0 || !layouts[l].characters[i]) continue;
      const std::optional<PlaceSet> shape = TableShapeOf(*layouts[l].characters[i], wiring.kind);
      if (shape && RecordsLit(*shape, wiring.kind) == RecordsLit(places, wiring.kind)) ++matched;
    }
    if (matched > best_matched) {
      best = l;
      best_matched = matched;
    }
  }
  return best;
}
