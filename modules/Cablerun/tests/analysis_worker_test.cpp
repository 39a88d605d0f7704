// The cable laying analysis worker: which steps a run takes, the defaults of its two
// settings records, and a run started by the module's own command 13853 under its
// progress dialog "TervGeneralas".
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "commands.h"
#include "drawing_fixture.h"
#include "frame/worker.h"
#include "moduleframe/module_commands.h"
#include "network/analysis_settings.h"
#include "network/analysis_worker.h"
#include "win32_automation.h"

namespace {

TEST(AnalysisSteps, TheModeWordAndThePhaseFlagsChooseTheSteps) {
  const struct {
    int32_t mode, phases;
    bool channels, lengths, page, combs;
  } cases[] = {
      {3, 511, true, true, false, false},   {5, 511, true, false, true, false},
      {1, 511, true, false, false, false},  {511, 0x001, true, false, false, false},
      {511, 0x00F, true, true, true, true}, {8, 511, false, false, false, true},
  };
  const int32_t kept = ChannelPlanningSettingsRecord().PhaseFlags;
  for (const auto& c : cases) {
    AnalysisWorker().mode = c.mode;
    ChannelPlanningSettingsRecord().PhaseFlags = c.phases;
    EXPECT_EQ(AnalysisStepOn(kPhaseChannels), c.channels) << c.mode << "/" << c.phases;
    EXPECT_EQ(AnalysisStepOn(kPhaseCableLengths), c.lengths) << c.mode << "/" << c.phases;
    EXPECT_EQ(AnalysisStepOn(kPhaseNetworkPage), c.page) << c.mode << "/" << c.phases;
    EXPECT_EQ(AnalysisStepOn(kPhaseCombs), c.combs) << c.mode << "/" << c.phases;
  }
  ChannelPlanningSettingsRecord().PhaseFlags = kept;
  AnalysisWorker().mode = kModeAllPhases;
}

TEST(AnalysisSettings, TheDefaultsStandAtTheirOffsets) {
  ChanelPlanningSettings p;
  ChannelPlaningDefaults(p);
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&p);
  auto word = [&](size_t at) {
    int32_t v;
    std::memcpy(&v, b + at, 4);
    return v;
  };
  auto real = [&](size_t at) {
    double v;
    std::memcpy(&v, b + at, 8);
    return v;
  };
  EXPECT_EQ(std::memcmp(b, "TarvoCAD V9.10", 15), 0);
  for (size_t at : {36u, 44u, 56u, 64u, 76u, 84u, 92u, 100u, 229u}) {
    EXPECT_EQ(word(at), 76) << at;
    EXPECT_EQ(word(at + 4), 82) << at;
  }
  EXPECT_EQ(word(52), 1);
  EXPECT_EQ(word(72), 0);
  EXPECT_EQ(word(152), 511);
  EXPECT_EQ(real(156), 0.5);
  EXPECT_EQ(real(164), 0.5);
  EXPECT_EQ(real(172), 5.0);
  EXPECT_EQ(real(180), 5.0);
  EXPECT_EQ(real(188), 0.5);
  EXPECT_EQ(word(237), 306);
  EXPECT_EQ(word(241), -22);

  ChanelAnalyzeSettings a;
  ChannelAnalyzeDefaults(a);
  EXPECT_EQ(std::memcmp(a.version, "TarvoCAD V9.11", 15), 0);
  EXPECT_EQ(a.MinChannelPages, 2);
  EXPECT_EQ(a.PageTitleTexts, 1);
  EXPECT_EQ(a.PageTitleList, 1);
  EXPECT_EQ(a.ContentsThirdOption, 1);
  const uint8_t* r = reinterpret_cast<const uint8_t*>(&a);
  EXPECT_EQ(r[23], 0);
  for (int k = 0; k < 5; ++k) {
    int32_t line[3];
    std::memcpy(line, r + 24 + 29 * k, sizeof line);
    EXPECT_EQ(line[1], k);
    EXPECT_EQ(line[2], 2);
  }
}

std::atomic<int> g_dialogs{0};

// The dialog stays when a run ends normally; the user closes it once the worker is done.
int CloseWhenDone(HWND dialog, const char*, void*) {
  ++g_dialogs;
  std::thread([dialog] {
    for (int i = 0; i < 20000 && !(AnalysisWorker().finished && !AnalysisWorker().running); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }).detach();
  return AUTOMATION_DIALOG_WAIT;
}

using AnalysisCommand = DrawingTest;

TEST_F(AnalysisCommand, Command13853RunsTheAnalysisUnderItsProgressDialog) {
  AutomationAnswerDialog("TervGeneralas", CloseWhenDone, nullptr);
  AnalysisWorker().soundsOn = 0;
  const ModuleCommand* c = CableCommandOf(13853);
  ASSERT_NE(c, nullptr);
  ModuleCommandRun(*c, nullptr, 13853, 0);
  EXPECT_EQ(g_dialogs.load(), 1);
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "TervGeneralas", 0), -1);
  EXPECT_EQ(AnalysisWorker().finished, 1);
  EXPECT_EQ(AnalysisWorker().running, 0);
  EXPECT_EQ(Worker().busy, 0);
  AutomationAnswerDialog("TervGeneralas", nullptr, nullptr);
}

}  // namespace
