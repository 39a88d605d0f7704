// The equal-work check of the redraw benchmarks: both sides of a case, drawn once
// untimed at the same view, must ink about the same share of the pixels, or the ratio
// of their times compares different work.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

// Reports both shares as counters; false (and the case stopped with an error) when they
// differ by more than 15 %: the letters' shapes (two font engines) and the ends of lines
// differ by less, a close-up, a layer left out or a view not set by far more.
inline bool InkAgrees(benchmark::State& state, double ours, double anchor) {
  state.counters["inked_percent"] = ours;
  state.counters["anchor_inked_percent"] = anchor;
  if (ours > 0.0 && anchor > 0.0 && std::abs(ours - anchor) <= 0.15 * std::max(ours, anchor)) return true;
  char text[160];
  std::snprintf(text, sizeof text, "the redraw inks %.2f %% of the pixels, its baseline %.2f %%", ours, anchor);
  state.SkipWithError(text);
  return false;
}
