// SPDX-License-Identifier: MIT
#pragma once
// Runs a piece of work and its baseline alternately inside one benchmark, so both see the same
// caches, the same memory state and the same load from whatever else runs on the machine, and
// publishes their ratio as the counter "ratio" (below 1: the work is faster than the baseline).
//
// Each iteration times the work and the baseline once each, in alternating order so that
// neither always finds the caches as the other left them. Times are the thread's CPU time:
// being preempted by another process does not count, page faults (the kernel's work on this
// thread's behalf) do. The benchmark's own time is the work's time alone.
//
// A memcpy baseline copies between buffers of CopyBaseline.h, placed so that the copy runs at
// the same speed whatever its size.
//
// Register with ->Apply(tesmo::bench::Paired), which asks for repetitions and adds min and max to
// the usual mean, median and spread, so every figure comes with the range it moved in.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/CopyBaseline.h"

namespace tesmo::bench {

inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct NoReset {
  void operator()() const {}
};

// reset, when given, runs untimed after every run of the work: to undo what the work did, so
// that the next run starts from the same state.
// Page faults this process has taken so far: a first write to fresh memory costs one per page,
// and that can outweigh the work itself.
inline long PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

template <class Work, class Baseline, class Reset = NoReset>
void RunPaired(benchmark::State& state, Work&& work, Baseline&& baseline, Reset&& reset = {}) {
  double workSeconds = 0;
  double baselineSeconds = 0;
  long workFaults = 0;
  long baselineFaults = 0;
  bool workFirst = true;
  const auto timeWork = [&] {
    const long f0 = PageFaults();
    const double t0 = ThreadSeconds();
    work();
    const double t = ThreadSeconds() - t0;
    workFaults += PageFaults() - f0;
    reset();
    return t;
  };
  const auto timeBaseline = [&] {
    const long f0 = PageFaults();
    const double t0 = ThreadSeconds();
    baseline();
    const double t = ThreadSeconds() - t0;
    baselineFaults += PageFaults() - f0;
    return t;
  };
  for (auto _ : state) {
    double w = 0;
    double b = 0;
    if (workFirst) {
      w = timeWork();
      b = timeBaseline();
    } else {
      b = timeBaseline();
      w = timeWork();
    }
    workFirst = !workFirst;
    workSeconds += w;
    baselineSeconds += b;
    state.SetIterationTime(w);
  }
  const double runs = state.iterations() > 0 ? double(state.iterations()) : 1.0;
  state.counters["ratio"] = baselineSeconds > 0 ? workSeconds / baselineSeconds : 0.0;
  state.counters["baseline_ms"] = 1e3 * baselineSeconds / runs;
  // Per run: shows whether the work and the baseline both wrote to fresh memory or neither did.
  state.counters["faults"] = double(workFaults) / runs;
  state.counters["baseline_faults"] = double(baselineFaults) / runs;
}

inline constexpr int kRepetitions = 9;

// Repeats a benchmark and reports min and max besides the usual mean, median and spread.
inline benchmark::internal::Benchmark* RepeatedWithRange(benchmark::internal::Benchmark* b,
                                                         int repetitions) {
  return b->Repetitions(repetitions)
      ->ReportAggregatesOnly(true)
      ->ComputeStatistics("min",
                          [](const std::vector<double>& v) {
                            return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
                          })
      ->ComputeStatistics("max", [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
      });
}

template <int Repetitions>
void Ranged(benchmark::internal::Benchmark* b) {
  RepeatedWithRange(b, Repetitions);
}

inline void Paired(benchmark::internal::Benchmark* b) {
  Ranged<kRepetitions>(b->UseManualTime());
}

}  // namespace tesmo::bench
