/*
 * Filters what Google Benchmark reports down to single iterations and medians, prints those, and
 * keeps their figures under the benchmark's name for Find. A median replaces the figures of the
 * repetitions before it, and a later repetition cannot replace a median.
 */
#include "collecting_reporter.h"

#include <unistd.h>

namespace bench {

namespace {

// The adjusted time comes in the run's own unit: 2,500,000 in nanoseconds and 2,500 in
// microseconds both give 2.5.
double Milliseconds(const benchmark::BenchmarkReporter::Run& run) {
  const double perIteration = run.GetAdjustedCPUTime();
  switch (run.time_unit) {
    case benchmark::kNanosecond:
      return perIteration / 1.0e6;
    case benchmark::kMicrosecond:
      return perIteration / 1.0e3;
    case benchmark::kMillisecond:
      return perIteration;
    case benchmark::kSecond:
      return perIteration * 1.0e3;
  }
  return perIteration;
}

}  // namespace

CollectingReporter::CollectingReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
  std::vector<Run> shown;
  for (const Run& run : runs) {
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (median || run.run_type == Run::RT_Iteration) shown.push_back(run);
  }
  ConsoleReporter::ReportRuns(shown);
  for (const Run& run : shown) {
    if (run.error_occurred) continue;
    const bool median = run.run_type == Run::RT_Aggregate;
    // function_name carries no repetition or aggregate suffix, so the repetitions and their median
    // share one entry.
    Figures& figures = figures_[run.run_name.function_name];
    // With repetitions the median stands for them all.
    if (figures.fromMedian && !median) continue;
    figures.fromMedian = median;
    figures.cpuMilliseconds = Milliseconds(run);
    for (const auto& [name, counter] : run.counters) figures.counters[name] = counter.value;
  }
}

const CollectingReporter::Figures* CollectingReporter::Find(const std::string& name) const {
  auto found = figures_.find(name);
  return found == figures_.end() ? nullptr : &found->second;
}

}  // namespace bench
