#pragma once
// The mean, the 99th percentile and the worst of a run's times.

#include <algorithm>
#include <vector>

namespace pianino::bench {

struct Spread {
  double mean = 0, p99 = 0, worst = 0;
};

inline Spread SpreadOf(std::vector<double> values) {
  Spread spread;
  if (values.empty()) return spread;
  std::sort(values.begin(), values.end());
  for (double v : values) spread.mean += v;
  spread.mean /= values.size();
  spread.p99 = values[std::min(values.size() - 1, static_cast<std::size_t>(values.size() * 0.99))];
  spread.worst = values.back();
  return spread;
}

}  // namespace pianino::bench
