// The multi-field worker's two ends: whatever the mode and however the run ends, the
// phase words, the multi options and the generation bits of the settings record are as
// they were, and a generation whose module is not installed breaks the run off.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "runs/analysis_phases.h"
#include "base/analysis_state.h"
#include "appl_dll_vez_mu.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "runs/multi_field_run.h"
#include "runs/phase_sequencer.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

std::vector<int> g_steps;
template <int Step>
int32_t Record(int32_t, int32_t) {
  g_steps.push_back(Step);
  return 0;
}
template <int... Steps>
void InstallAll(std::integer_sequence<int, Steps...>) {
  (AnalysisStepInstall(static_cast<AnalysisStep>(Steps), Record<Steps>), ...);
}

class MultiFieldRun : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<ApplDllVezMu>();
    std::memset(host_.get(), 0, sizeof(ApplDllVezMu));
    std::strcpy(host_->InstallationRoot, "C:\\");
    ModuleGlobalsRecord().host = host_.get();
    settings_.assign(15423, 0);
    ModuleGlobalsRecord().settings = settings_.data();
    InstallAll(std::make_integer_sequence<int, kStepCount>{});
    g_steps.clear();
  }
  void TearDown() override {
    for (int s = 0; s < kStepCount; ++s) AnalysisStepInstall(static_cast<AnalysisStep>(s), nullptr);
    ModuleGlobalsRecord().settings = nullptr;
    ModuleGlobalsRecord().host = nullptr;
  }
  void Word(int offset, int32_t value) { std::memcpy(settings_.data() + offset, &value, 4); }
  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
  std::vector<uint8_t> settings_;
};

TEST_F(MultiFieldRun, EveryModeGivesTheSettingsBackAsTheyWere) {
  const struct {
    const char* what;
    int32_t mode;
    bool brokenOff;
  } cases[] = {{"charts only with no table kind: nothing runs", 18, false},
               {"analysis phases only, no field marked", 15, false},
               {"everything ticked, no field marked", 14, false},
               {"fitting plans only, the module is not installed", 19, true},
               {"dBASE lists only, the module is not installed", 20, true}};
  for (const auto& c : cases) {
    SetUp();
    for (int w : {14, 18, 22, 26, 30, 34, 38, 42, 46, 50, 3933, 9250, 3830, 3834, 3838, 8992}) Word(w, 1);
    Word(6642, 7);
    settings_[kPhase11Byte] = 1;
    const std::vector<uint8_t> before = settings_;
    Worker().busy = 1;
    CurrentAnalysisRun().mode = c.mode;
    WorkerKeepRunningSet(1);
    MultiFieldAnalysisWorker(nullptr);
    EXPECT_EQ(settings_, before) << c.what;
    EXPECT_EQ(Diradar().runGoing, 0) << c.what;
    EXPECT_EQ(Worker().busy, 0) << c.what;
    if (c.mode == 18) {
      EXPECT_TRUE(g_steps.empty()) << c.what;
    }
  }
}

}  // namespace
