// The assignment problem: rows to columns one to one, with the largest total score. Solved
// exactly in polynomial time by the Hungarian method (with potentials, O(n^3)), so that a
// wiring of 24 bits is found at once where trying every permutation never ends.
#pragma once

#include <cstdint>
#include <vector>

// A square matrix of scores, scores[row][column].
using ScoreMatrix = std::vector<std::vector<int64_t>>;

// A score low enough that no best assignment uses the pair, for pairs that are ruled out.
inline constexpr int64_t kForbiddenScore = -(int64_t{1} << 40);

struct Assignment {
  std::vector<int> column_of_row;
  int64_t total = 0;
};

// The assignment of the largest total over a square matrix; rows to columns, each once.
Assignment BestAssignment(const ScoreMatrix& scores);
