// The phase sequencer: which steps each choice of phases calls, in which order and on
// which pages, the expected step total, and a cancel that ends the run at once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runs/analysis_phases.h"
#include "base/analysis_state.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "runs/phase_sequencer.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

struct Call {
  int step;
  int page;
  int argument;
  bool operator==(const Call& o) const { return step == o.step && page == o.page && argument == o.argument; }
};
std::vector<Call> g_calls;
int g_cancelAt = -1;

template <int Step>
int32_t Record(int32_t page, int32_t argument) {
  g_calls.push_back({Step, page, argument});
  if (Step == g_cancelAt) WorkerKeepRunningSet(0);
  return 0;
}

template <int... Steps>
void InstallAll(std::integer_sequence<int, Steps...>) {
  (AnalysisStepInstall(static_cast<AnalysisStep>(Steps), Record<Steps>), ...);
}

std::string Show(const std::vector<Call>& calls) {
  std::string text;
  for (const Call& c : calls)
    text += std::string(AnalysisStepName(static_cast<AnalysisStep>(c.step))) + "(" + std::to_string(c.page) + "," +
            std::to_string(c.argument) + ") ";
  return text;
}

class PhaseSequencer : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_.assign(15423, 0);
    ModuleGlobalsRecord().settings = settings_.data();
    InstallAll(std::make_integer_sequence<int, kStepCount>{});
    g_calls.clear();
    g_cancelAt = -1;
    AnalysisRun& run = CurrentAnalysisRun();
    run = AnalysisRun{};
    run.pages = 2;
    run.places = 1;
    WorkerKeepRunningSet(1);
    Worker().total = 0;
  }
  void TearDown() override {
    for (int s = 0; s < kStepCount; ++s) AnalysisStepInstall(static_cast<AnalysisStep>(s), nullptr);
    ModuleGlobalsRecord().settings = nullptr;
  }
  void Word(int offset, int32_t value) { std::memcpy(settings_.data() + offset, &value, 4); }
  std::vector<uint8_t> settings_;
  // The page loads and saves of a run reach the drive: one of the test's own.
  TempDrive drive_;
};

TEST_F(PhaseSequencer, EachChoiceCallsItsStepsInTheOrderOfThePasses) {
  const struct {
    const char* what;
    int32_t phase;
    std::vector<std::pair<int, int32_t>> words;  // settings words set for the run
    std::vector<Call> expected;
    int32_t total;
  } cases[] = {
      {"phase 10 alone: pass D on logical pages, then the report", 10, {},
       {{kStepCableReferencePage, 1, 0}, {kStepCableReferencePage, 2, 0}, {kStepCableReferenceReport, 0, 0}},
       5 * 2 + 10 + 2},
      {"phase 3 alone: forward pass with direction 0, backward pass with direction 2", 3, {},
       {{kStepBusWireReferenceReset, 0, 0}, {kStepBusWireReferencePage, 1, 0}, {kStepBusWireReferencePage, 2, 0},
        {kStepBusWireReferenceReset, 0, 0}, {kStepBusWireReferencePage, 2, 2}, {kStepBusWireReferencePage, 1, 2}},
       2 * 2 + 2 + 2 + 2 * 2},
      {"phase 11 ticked without cable sign kinds does not run", -1, {{kCableSignKinds, 0}}, {}, 0},
      {"phase 11 ticked with a cable sign kind runs the cable references", -1, {{kCableSignKinds, 0x10}},
       {{kStepCableReferencePage, 1, 0}, {kStepCableReferencePage, 2, 0}}, 2 * 2 + 2 + 2},
      {"phase 7 alone: scan and junctions in pass B, numbers back in pass C", 7, {},
       {{kStepJunctionReset, 0, 0}, {kStepScanPageElements, 1, 0}, {kStepJunctionPage, 1, 0},
        {kStepScanPageElements, 2, 0}, {kStepJunctionPage, 2, 0}, {kStepJunctionOptimise, 0, 0},
        {kStepNumbersWriteBack, 1, 0}, {kStepNumbersWriteBack, 2, 0}},
       3 * 2 + 2 * 1 + 2 + 2 + 2 + 2},
      {"ticked phases 1 and 12 with -1", -1, {{14, 1}, {50, 1}},
       {{kStepCableReset, 0, 0}, {kStepCablePage, 1, 0}, {kStepCablePage, 2, 0}, {kStepPageWorkFiles, 0, 0},
        {kStepCableNumbering, 0, 0}, {kStepSequenceWriteBack, 1, 0}, {kStepSequenceWriteBack, 2, 0},
        {kStepDevicesToPlaces, 0, 0}},
       7 * 2 + 2 + 2 + 2 + 2 * 2},
  };
  for (const auto& c : cases) {
    SetUp();
    settings_[kPhase11Byte] = 1;
    for (const auto& [offset, value] : c.words) Word(offset, value);
    CurrentAnalysisRun().phase = c.phase;
    EXPECT_EQ(AnalysisStepTotal(1), c.total) << c.what;
    EXPECT_EQ(RunAnalysisPhases(1), 0) << c.what;
    EXPECT_EQ(g_calls, c.expected) << c.what << "\n" << Show(g_calls);
  }
}

// Only bit 31 of the device check word turns the check on: its option bits alone add no
// pass A, no check step and no summary.
TEST_F(PhaseSequencer, TheDeviceCheckRunsOnItsOwnBitOnly) {
  for (const auto& [flags, checked] : {std::pair<uint32_t, bool>{0x2000u | 0x20u, false}, {0x80002000u, true}}) {
    SetUp();
    CurrentAnalysisRun().phase = 10;
    CurrentAnalysisRun().deviceCheck = static_cast<int32_t>(flags);
    EXPECT_EQ(RunAnalysisPhases(1), 0);
    int pages = 0, summaries = 0;
    for (const Call& c : g_calls) {
      pages += c.step == kStepDeviceCheckPage;
      summaries += c.step == kStepDeviceCheckSummary;
    }
    EXPECT_EQ(pages, checked ? 2 : 0) << flags << "\n" << Show(g_calls);
    EXPECT_EQ(summaries, checked ? 1 : 0) << flags;
  }
}

TEST_F(PhaseSequencer, ACancelEndsTheRunAfterTheStepItIsIn) {
  const struct {
    const char* what;
    int32_t phase;
    int cancelAt;
    std::vector<Call> expected;
  } cases[] = {
      {"during the optical report end", 13, kStepOpticalReportEnd,
       {{kStepOpticalReportStart, 0, 0}, {kStepOpticalReportPage, 1, 0}, {kStepOpticalReportPage, 2, 0},
        {kStepOpticalReportEnd, 0, 0}}},
      {"on the first page of pass D", 9, kStepDeviceReferencePage,
       {{kStepDeviceReferenceReset, 0, 0}, {kStepScanPageElements, 1, 0}, {kStepDeviceReferencePage, 1, 0}}},
      {"in the junction reset", 7, kStepJunctionReset, {{kStepJunctionReset, 0, 0}}},
  };
  for (const auto& c : cases) {
    SetUp();
    g_cancelAt = c.cancelAt;
    CurrentAnalysisRun().phase = c.phase;
    EXPECT_EQ(RunAnalysisPhases(1), 1) << c.what;
    EXPECT_EQ(g_calls, c.expected) << c.what << "\n" << Show(g_calls);
  }
}

TEST_F(PhaseSequencer, WithoutPageWorkThePageConnectionsOfPhase2AreLeftOut) {
  CurrentAnalysisRun().phase = 2;
  EXPECT_EQ(RunAnalysisPhases(0), 0);
  EXPECT_TRUE(g_calls.empty()) << Show(g_calls);
  CurrentAnalysisRun().phase = 2;
  Word(14, 1);
  CurrentAnalysisRun().phase = -1;
  Word(18, 1);
  EXPECT_EQ(RunAnalysisPhases(1), 0);
  ASSERT_FALSE(g_calls.empty());
  EXPECT_EQ(g_calls.back().step, kStepPageWireWrite) << Show(g_calls);
}

}  // namespace
