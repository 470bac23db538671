#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// Google Benchmark's console output, and every run's figures kept by name for a summary: the
// median of the repetitions when there are several, which alone is printed.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal.
  CollectingReporter();

  struct Figures {
    double cpuMilliseconds = 0.0;  // per iteration
    std::map<std::string, double> counters;
    bool fromMedian = false;
  };

  void ReportRuns(const std::vector<Run>& runs) override;

  // Null when no run of that name finished.
  const Figures* Find(const std::string& name) const;

 private:
  std::map<std::string, Figures> figures_;
};

}  // namespace bench
