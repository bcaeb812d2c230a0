// Runs the inference over the array the command read, with the choices of its command line.
#include "font/options/inferred_wiring.h"

#include "core/segments/display_kinds.h"
#include "font/font_failure.h"
#include "font/options/wiring_choice.h"

// Settles the words, the candidate display kinds and the candidate layouts in that order, then
// hands all three to InferWiring. With --kind, that one kind fixes the word width; without it, the
// width found in the array picks the kinds, namely those whose code word is exactly that wide.
// Each step relies on the one before, since the entry count and the layouts need the words and
// their width. The last test doubles the matches rather than halving the count, so 5 of 10 passes
// while 4 of 9 is refused, 8 being less than 9.
InferenceRun InferFromArray(const ParsedCommand& parsed, const ArrayInput& input) {
  InferenceRun run;
  std::vector<TSegModel> kinds;
  int bits = 0;
  if (const std::string* kind = parsed.Value("kind")) {
    const std::optional<TSegModel> model = SegModelNamed(*kind);
    if (!model) throw FontFailure(KindChoiceProblem(*kind));
    kinds.assign(1, *model);
    bits = CodeWordBits(*model);
    run.words = WordsWithin(input, bits, DisplayName(*model));
  } else {
    bits = WordBits(input);
    run.words = WordsWithin(input, bits, "the widest display");
    for (TSegModel model : kAllSegModels) {
      if (CodeWordBits(model) == bits) kinds.push_back(model);
    }
  }
  const int defined = DefinedEntries(run.words, bits);
  if (defined < 3)
    throw FontFailure(ArrayTitle(input.array) + " has " + std::to_string(defined) +
                      (defined == 1 ? " entry" : " entries") +
                      " that light anything; a wiring is inferred from 3 or more");

  if (std::optional<CharacterLayout> given = GivenLayout(parsed, input, bits)) {
    run.layouts.push_back(std::move(*given));
  } else {
    run.layouts = UsualLayouts(run.words.size());
  }
  run.inference = InferWiring(run.words, run.layouts, kinds);
  if (!run.inference.problem.empty()) throw FontFailure(run.inference.problem);
  const InferredWiring& found = *run.inference.found;
  if (found.matched * 2 < found.compared)
    throw FontFailure("no wiring makes the entries the built-in shapes: at best " +
                      std::to_string(found.matched) + " of " + std::to_string(found.compared) +
                      " are, as " + run.layouts[found.layout].description + " on " +
                      DisplayName(found.wiring.kind) + ", " + PolarityName(found.wiring.polarity) +
                      "; say which character each entry is with --chars or --start");
  return run;
}
