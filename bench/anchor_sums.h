// The times of a benchmark's own side and of its anchor, taken in the same iterations,
// and the counters that report them beside the benchmark's time.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>

// Wall-clock and process CPU time, in milliseconds since a fixed moment.
struct Clock {
  double wall, cpu;
  static Clock Now() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    const auto wall = std::chrono::steady_clock::now().time_since_epoch();
    return {std::chrono::duration<double, std::milli>(wall).count(), t.tv_sec * 1e3 + t.tv_nsec / 1e6};
  }
};

// Our times and the anchor's, each summed over the iterations of a case.
struct Sums {
  Clock ours{0, 0}, anchor{0, 0};
  static void Add(Clock* sum, const Clock& from) {
    const Clock to = Clock::Now();
    sum->wall += to.wall - from.wall;
    sum->cpu += to.cpu - from.cpu;
  }
};

// The counters of a case beside its time: ms and anchor_ms (wall clock per iteration)
// and their ratio (our time / the anchor's), cpu_ms, anchor_cpu_ms and cpu_ratio the
// same in process CPU time, which a busy machine disturbs less.
inline void AnchorReport(benchmark::State& state, const Sums& s) {
  using benchmark::Counter;
  state.counters["ms"] = Counter(s.ours.wall, Counter::kAvgIterations);
  state.counters["anchor_ms"] = Counter(s.anchor.wall, Counter::kAvgIterations);
  state.counters["ratio"] = s.anchor.wall > 0 ? s.ours.wall / s.anchor.wall : 0;
  state.counters["cpu_ms"] = Counter(s.ours.cpu, Counter::kAvgIterations);
  state.counters["anchor_cpu_ms"] = Counter(s.anchor.cpu, Counter::kAvgIterations);
  state.counters["cpu_ratio"] = s.anchor.cpu > 0 ? s.ours.cpu / s.anchor.cpu : 0;
}
