// The run of a bench program that ends with a non-zero status when a case ended with an
// error: a case whose two sides did not do the same work stops with SkipWithError, and
// the program's status is what a script running the benches looks at.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

// Passes every report on to the display the flags chose (--benchmark_format), noting
// whether a case ended with an error. A failed repetition is reported as it ends, with
// --benchmark_report_aggregates_only too, so every failure passes through here.
class ErrorNotingReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.error_occurred) failed_ = true;
    shown_->ReportRuns(runs);
  }
  void Finalize() override { shown_->Finalize(); }
  bool failed() const { return failed_; }

 private:
  // The library's own reporter of the flags, kept by the library for the program's life.
  BenchmarkReporter* shown_ = benchmark::CreateDefaultDisplayReporter();
  bool failed_ = false;
};

// The cases run; 1 when one of them ended with an error, 0 otherwise.
inline int RunCheckedBenchmarks() {
  ErrorNotingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return reporter.failed() ? 1 : 0;
}

// The whole main of a bench without its own start or end.
inline int CheckedBenchMain(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int status = RunCheckedBenchmarks();
  benchmark::Shutdown();
  return status;
}
