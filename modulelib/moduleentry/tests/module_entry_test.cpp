// Module entry and end: the record checks, the chained window procedure, the bound
// words and an end that waits for other threads without spinning.
#include "moduleentry/module_entry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base_state.h"
#include "frame/module_root.h"
#include "frame/module_words.h"
#include "frame/worker.h"
#include "moduleframe/module_frame.h"
#include "stores/places.h"
#include "stores/project_records.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::vector<std::string> g_calls;

LRESULT HostProc(HWND, UINT message, WPARAM, LPARAM) { return 1000 + message; }

void InstallRecordingShell() {
  ModuleShellProcs& shell = ModuleShell();
  shell.messageBox = [](HWND, const char* text, const char* caption, uint32_t flags) {
    g_calls.push_back(std::string("box:") + text + "|" + caption + "|" + std::to_string(flags));
    return int32_t{1};
  };
  shell.lastCommand = [](int32_t id) { g_calls.push_back("last:" + std::to_string(id)); };
  shell.clearGrafikAreaTools = [] { g_calls.push_back("tools"); };
  shell.destroyRunningCommand = [] { g_calls.push_back("destroy"); };
  shell.logViewerClearDrawLogElem = [] { g_calls.push_back("logviewer"); };
  shell.processClear = [] {
    g_calls.push_back("process");
    return int32_t{0};
  };
  shell.checkModulRootBars = [](int32_t flag) { g_calls.push_back("bars:" + std::to_string(flag)); };
  shell.disabledAllNonFunkcionTool = [] { g_calls.push_back("disabled"); };
  shell.systemLog = [](const char* text, const char*) { g_calls.push_back(std::string("log:") + text); };
  shell.moduleRunEnded = [] { g_calls.push_back("ended"); };
}

struct Records {
  std::unique_ptr<ApplDllVezMu> host = std::make_unique<ApplDllVezMu>();
  std::unique_ptr<Ell> ell = std::make_unique<Ell>();
  std::unique_ptr<BaseState> base = std::make_unique<BaseState>();
  uint8_t settings[16] = {};
  uint8_t pageField[16] = {};

  Records() {
    host->RecordLength = 10009;
    std::strcpy(host->VersionText, "V9.11");
    host->ApplWndProcChain = HostProc;
    host->BaseStateRecord = base.get();
    std::strcpy(host->InstallationRoot, "D:\\Tarvo");
    std::strcpy(ell->VersionText, ELL_VERSION);
    ell->RecordLength = ELL_LENGTH;
    ell->MainSettings = settings;
    ell->PageFieldRecord = pageField;
  }
};

class ModuleEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    InstallRecordingShell();
    ModuleFrameProcs frame;
    frame.start = [] {
      g_calls.push_back("start");
      ModuleDataSetUp() = 1;
    };
    frame.release = [] { g_calls.push_back("release"); };
    frame.closing = [] { g_calls.push_back("closing"); };
    ModuleFrameSet(frame);
    ModuleEndAlwaysSet([] { g_calls.push_back("end"); });
  }
  void TearDown() override {
    ModuleEndAlwaysSet(nullptr);
    ModuleWordsBind(nullptr, nullptr, nullptr, nullptr);
    ModuleShellReset();
  }
};

TEST_F(ModuleEntryTest, RecordChecksRefuseWithTheSystemMessage) {
  struct Case {
    void (*damage)(Records&);
    const char* message;
  };
  const Case cases[] = {
      {[](Records& r) { std::strcpy(r.host->VersionText, "V9.11x"); },
       "System Data version error! ('ApplDllVezMu' structura)"},
      {[](Records& r) { r.host->RecordLength = 10008; },
       "System Data long error! ('ApplDllVezMu' structura)"},
      {[](Records& r) { std::strcpy(r.ell->VersionText, "V10.1"); },
       "System Data version error! ('Ell' structura)"},
      {[](Records& r) { r.ell->RecordLength = ELL_LENGTH - 1; },
       "System Data long error! ('Ell' structura)"},
  };
  for (const Case& c : cases) {
    Records records;
    records.ell->ProjectChanged = 1;
    c.damage(records);
    g_calls.clear();
    EXPECT_EQ(EllApplMain(records.host.get(), records.ell.get()), 1);
    ASSERT_EQ(g_calls.size(), 1u) << c.message;
    EXPECT_EQ(g_calls[0], std::string("box:") + c.message + "|TarvoCAD VOLMARK V10.0 system ERROR:|16");
    EXPECT_EQ(records.host->ChainedModuleCount, 0);
    EXPECT_EQ(records.host->ApplWndProcChain, &HostProc);
    EXPECT_EQ(+records.ell->ProjectChanged, 1);
    EXPECT_EQ(ModuleHost(), records.host.get());
  }
}

TEST_F(ModuleEntryTest, StartHooksBindsTheWordsAndTheEndRestoresTheChain) {
  Records records;
  records.ell->ProjectChanged = 1;
  records.ell->ProjectWritable = records.ell->FieldDataWritable = records.ell->ReservedWord = 1;
  records.host->EditAllowed = 1;
  ASSERT_EQ(EllApplMain(records.host.get(), records.ell.get()), 0);
  EXPECT_EQ((std::vector<std::string>{"last:105", "start"}), g_calls);
  EXPECT_EQ(ModuleEll(), records.ell.get());
  EXPECT_EQ(ModuleSettingsRecord(), records.settings);
  EXPECT_EQ(ModulePageFieldRecord(), records.pageField);
  EXPECT_EQ(+records.ell->ProjectChanged, 0);
  EXPECT_EQ(records.ell->ProjectWritable + records.ell->FieldDataWritable + records.ell->ReservedWord, 0);
  EXPECT_EQ(records.host->EditAllowed, 0);
  EXPECT_EQ(records.host->ChainedModuleCount, 1);
  EXPECT_NE(records.host->ApplWndProcChain, &HostProc);
  EXPECT_STREQ(ModuleInstallRoot(), "D:\\Tarvo\\");

  // The library's words are the records' words now.
  ModuleWord fieldWritable{kModuleFieldWritable};
  ModuleWord projectChanged{kModuleProjectChanged};
  fieldWritable = 1;
  projectChanged = 1;
  EXPECT_EQ(+records.ell->FieldDataWritable, 1);
  EXPECT_EQ(records.host->EditAllowed, 1);
  EXPECT_EQ(+records.ell->ProjectChanged, 1);
  records.ell->FieldDataWritable = 0;
  EXPECT_EQ(fieldWritable, 0);

  // A second hook changes nothing; messages the module does not take reach the host.
  HookApplWndProc();
  EXPECT_EQ(records.host->ChainedModuleCount, 1);
  EXPECT_EQ(records.host->ApplWndProcChain(nullptr, 7, 0, 0), 1007);

  g_calls.clear();
  records.base->InputPointCount = 3;
  ModuleShutdown();
  ModuleShutdown();  // the data is released once
  ModuleClose();
  // The module's own end (its dialogs) comes before the running command is ended; the
  // end that does not wait for the data runs at each; the shell hears of the end once
  // the module is out of the procedure chain.
  EXPECT_EQ((std::vector<std::string>{"tools", "closing", "destroy", "release", "end", "tools", "destroy", "end",
                                      "process", "bars:1", "disabled", "logviewer", "ended"}),
            g_calls);
  EXPECT_TRUE(records.host->MouseModeBits & 0x100);
  EXPECT_EQ(+records.base->InputPointCount, 0);
  EXPECT_EQ(records.host->ApplWndProcChain, &HostProc);
  EXPECT_EQ(records.host->ChainedModuleCount, 0);
  EXPECT_EQ(records.host->UnchainedFlag, 1);
  EXPECT_EQ(records.host->ModuleEndedFlag, 1);
}

// The previous procedure of the other thread is still running: the end waits for it,
// and an end reached from inside a call of its own thread does not wait for itself.
std::promise<void>* g_entered;
std::shared_future<void>* g_release;

LRESULT BlockingHostProc(HWND, UINT message, WPARAM, LPARAM) {
  if (message == 1) {
    g_entered->set_value();
    g_release->wait();
  }
  if (message == 2) ModuleClose();
  return 0;
}

TEST_F(ModuleEntryTest, EndWaitsForOtherThreadsButNotForItsOwnCall) {
  Records records;
  records.host->ApplWndProcChain = BlockingHostProc;
  ASSERT_EQ(EllApplMain(records.host.get(), records.ell.get()), 0);

  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  g_entered = &entered;
  g_release = &released;
  std::thread worker([] { CallPreviousWndProc(nullptr, 1, 0, 0); });
  entered.get_future().wait();
  auto closing = std::async(std::launch::async, [] { ModuleClose(); });
  EXPECT_EQ(closing.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  EXPECT_EQ(records.host->ChainedModuleCount, 1);
  release.set_value();
  ASSERT_EQ(closing.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  worker.join();
  EXPECT_EQ(records.host->ChainedModuleCount, 0);

  ASSERT_EQ(EllApplMain(records.host.get(), records.ell.get()), 0);
  auto own = std::async(std::launch::async, [] { CallPreviousWndProc(nullptr, 2, 0, 0); });
  ASSERT_EQ(own.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(records.host->ApplWndProcChain, &BlockingHostProc);
}

// A worker whose dialog went on without waiting is still in the module's code: either
// end of a module waits for every kept worker before its first step.
std::atomic<int> g_endBegun{0}, g_jobsThatSawTheEnd{0}, g_jobsReturned{0};
DWORD WINAPI LingeringJob(void*) {
  bool seen = false;
  for (int i = 0; i < 300 && !seen; ++i) {
    seen = g_endBegun != 0;
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (seen) ++g_jobsThatSawTheEnd;
  ++g_jobsReturned;
  return 0;
}

TEST_F(ModuleEntryTest, EitherEndWaitsForTheWorkersStillKeptBeforeItsFirstStep) {
  static const ModuleFrameTable table = {32100, "", "", nullptr, nullptr, [] { g_endBegun = 1; }, nullptr, ""};
  const ModuleFrameTable* kept = ModuleFrameTableGet();
  ModuleFrameTableSet(&table);
  ModuleShell().clearGrafikAreaTools = [] { g_endBegun = 1; };
  struct End {
    const char* name;
    void (*run)();
  };
  const End ends[] = {{"entry", ModuleShutdown},
                      {"document frame", [] {
                         ModuleFrame().started = 1;
                         StopDocumentModule();
                       }}};
  for (const End& end : ends) {
    SCOPED_TRACE(end.name);
    g_endBegun = g_jobsThatSawTheEnd = g_jobsReturned = 0;
    ASSERT_EQ(WorkerThreadStart(LingeringJob), 0);
    Worker().entry = LingeringJob;
    ASSERT_EQ(LoadSaveThreadMake(), 0);
    end.run();
    EXPECT_EQ(g_endBegun, 1);
    EXPECT_EQ(g_jobsReturned, 2) << "the end returned before its workers had";
    EXPECT_EQ(g_jobsThatSawTheEnd, 0) << "the end's steps ran while a worker was still in the module";
    EXPECT_TRUE(Worker().started.empty());
    EXPECT_EQ(Worker().thread, nullptr);
  }
  Worker().entry = nullptr;
  ModuleFrameTableSet(kept);
}

// The field name table comes from its start: field f's designation at 6 + 17 (f - 1).
TEST_F(ModuleEntryTest, AFieldCallTakesTheFieldNamesFromTheTablesStart) {
  auto table = std::make_unique<FieldNameTable>();
  std::memset(table.get(), 0, sizeof *table);
  std::memcpy(table->version, "V10.0", 6);
  std::strcpy(table->designation[0], "M1");
  std::strcpy(table->designation[1], "M2");
  ProjectFieldNames() = FieldNameTable{};
  GenerationFieldTakeOver(nullptr, 0, reinterpret_cast<const char*>(table.get()));
  EXPECT_STREQ(ProjectFieldNames().designation[0], "M1");
  EXPECT_STREQ(ProjectFieldNames().designation[1], "M2");
}

}  // namespace
