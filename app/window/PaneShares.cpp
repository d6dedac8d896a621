#include "window/PaneShares.h"

#include <algorithm>
#include <numeric>

namespace {

// Parts of total in proportion to the weights (equal parts when they add
// up to nothing), the first taking the rounding.
std::vector<int> proportional(int total, const std::vector<int>& weights) {
  const long sum = std::accumulate(weights.begin(), weights.end(), 0L);
  std::vector<int> parts(weights.size());
  int given = 0;
  for (size_t k = 0; k < weights.size(); ++k) {
    parts[k] = sum > 0 ? static_cast<int>(static_cast<long>(total) * weights[k] / sum)
                       : total / static_cast<int>(weights.size());
    given += parts[k];
  }
  if (!parts.empty()) parts[0] += total - given;
  return parts;
}

}

// A pane whose share falls below its least height is held there; the rest
// is shared again among the others, until every share is enough.
std::vector<int> PaneShares::fit(int total, const std::vector<int>& weights, const std::vector<int>& least) {
  total = std::max(total, 0);
  const long leastSum = std::accumulate(least.begin(), least.end(), 0L);
  if (total <= leastSum) return proportional(total, least);
  std::vector<bool> held(weights.size(), false);
  for (;;) {
    int free = total;
    std::vector<int> freeWeights;
    for (size_t k = 0; k < weights.size(); ++k) {
      if (held[k])
        free -= least[k];
      else
        freeWeights.push_back(std::max(weights[k], 0));
    }
    const std::vector<int> parts = proportional(free, freeWeights);
    std::vector<int> heights(weights.size());
    bool settled = true;
    for (size_t k = 0, f = 0; k < weights.size(); ++k) {
      if (held[k]) {
        heights[k] = least[k];
        continue;
      }
      heights[k] = parts[f++];
      if (heights[k] < least[k]) {
        held[k] = true;
        settled = false;
      }
    }
    if (settled) return heights;
  }
}
