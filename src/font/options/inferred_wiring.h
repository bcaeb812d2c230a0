// The wiring infer finds and import --infer uses: the kinds of the array's width (or --kind),
// both polarities, and the layout --chars, --start or the labels give, else the usual ones.
#pragma once

#include <vector>

#include "core/tables/wiring_inference.h"
#include "font/options/array_input.h"
#include "font/options/command_line.h"

struct InferenceRun {
  Inference inference;  // found, perhaps with a rival; never a problem
  std::vector<CharacterLayout> layouts;
  std::vector<uint32_t> words;
};

// Infers the wiring of the array. A FontFailure when the words are too wide for --kind, fewer
// than 3 entries are defined, or no wiring makes at least half of the entries compared the
// built-in shapes.
InferenceRun InferFromArray(const ParsedCommand& parsed, const ArrayInput& input);
