// The Hungarian method with row and column potentials, on costs that are the scores negated.
#include "core/tables/assignment.h"

#include <limits>

// Adds one row per round: a shortest-path search over reduced costs grows from the new row until
// it reaches a free column, then the matches along that path shift to make room. Earlier rows may
// change column but stay matched. The matrix must be square; an empty one gives an empty
// assignment with total 0.
Assignment BestAssignment(const ScoreMatrix& scores) {
  const int n = static_cast<int>(scores.size());
  const auto cost = [&scores](int row, int column) { return -scores[row - 1][column - 1]; };
  constexpr int64_t kInfinity = std::numeric_limits<int64_t>::max() / 4;
  // One-based, with row 0 and column 0 as the free vertex the augmenting paths start from.
  std::vector<int64_t> row_potential(n + 1, 0), column_potential(n + 1, 0);
  // way[j] is the column whose row last lowered least[j], the trail the shift below walks back.
  std::vector<int> row_of_column(n + 1, 0), way(n + 1, 0);
  for (int row = 1; row <= n; ++row) {
    row_of_column[0] = row;
    int column = 0;
    std::vector<int64_t> least(n + 1, kInfinity);
    std::vector<bool> used(n + 1, false);
    do {
      used[column] = true;
      const int current_row = row_of_column[column];
      int64_t delta = kInfinity;
      int next = 0;
      for (int j = 1; j <= n; ++j) {
        if (used[j]) continue;
        const int64_t reduced =
            cost(current_row, j) - row_potential[current_row] - column_potential[j];
        if (reduced < least[j]) {
          least[j] = reduced;
          way[j] = column;
        }
        if (least[j] < delta) {
          delta = least[j];
          next = j;
        }
      }
      // Moving both potentials by delta keeps matched pairs at reduced cost zero and the others
      // non-negative.
      for (int j = 0; j <= n; ++j) {
        if (used[j]) {
          row_potential[row_of_column[j]] += delta;
          column_potential[j] -= delta;
        } else {
          least[j] -= delta;
        }
      }
      column = next;
    } while (row_of_column[column] != 0);
    // With scores {5,4},{4,1}, row 2 takes column 1 and pushes row 1 to column 2: total 8, not 6.
    do {
      const int previous = way[column];
      row_of_column[column] = row_of_column[previous];
      column = previous;
    } while (column != 0);
  }
  Assignment best;
  best.column_of_row.assign(n, -1);
  for (int column = 1; column <= n; ++column) {
    // Never 0 here, since n rounds have filled all n columns.
    const int row = row_of_column[column];
    best.column_of_row[row - 1] = column - 1;
    best.total += scores[row - 1][column - 1];
  }
  return best;
}
