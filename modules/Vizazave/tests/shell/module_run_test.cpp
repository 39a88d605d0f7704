// The fitting plan module from a fresh installation with the sample project open: started
// by the electrical shell from its menu command, its commands of later work telling the
// user so, its end; and its two entries of total generation loaded by path and called as
// the plan analysis calls them: the record checks, the prepare, one field's generation
// with its findings counted in the run, and the release.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "volmark_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kStartCommand = 32109;

// The place record of a field as the analysis hands it over (4722 bytes): element,
// field, defined word, order number, kind, name; byte 2296 marks it for generation.
std::vector<uint8_t> PlaceRecordBytes(int32_t element, uint8_t field, int32_t order, const char* name, uint8_t mark) {
  std::vector<uint8_t> r(4722, 0);
  std::memcpy(r.data(), &element, 4);
  r[4] = field;
  const int32_t defined = 1;
  std::memcpy(r.data() + 5, &defined, 4);
  std::memcpy(r.data() + 9, &order, 4);
  std::memcpy(r.data() + 14, name, std::strlen(name));
  r[2296] = mark;
  return r;
}

using GenMain = int32_t (*)(int32_t, ApplDllVezMu*, Ell*, HWND, HWND, HWND, const uint8_t*);
using FieldGeneration = int32_t (*)(const void*, int32_t, const uint8_t*, const void*, const uint8_t*);

class FittingModuleTest : public VolmarkTest {
 protected:
  void SetUp() override {
    VolmarkTest::SetUp();
    const std::string built = TARVO_BUILD_ROOT "/TarvoWin32/";
    for (const char* name : {"Volmark/Vizazave.Dll", "Volmark/VizazaveRc.dll"})
      fs::copy_file(built + name, drive_.Linux(std::string("TarvoWin32/") + name), fs::copy_options::skip_existing);
    fs::copy(built + "Volmark/config", drive_.Linux("TarvoWin32/Volmark/config"),
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    // The installation's catalogues: the circuit and logical symbol databases the
    // module's start opens.
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    for (const auto& entry : fs::directory_iterator(built + "Data"))
      if (entry.is_regular_file())
        fs::copy_file(entry.path(), drive_.Linux("TarvoWin32/Data/" + entry.path().filename().string()),
                      fs::copy_options::skip_existing);
  }
  LRESULT Command(int id) { return host_->ApplWndProcChain(window_, WM_COMMAND, static_cast<WPARAM>(id), 0); }
};

TEST_F(FittingModuleTest, TheShellStartsTheModuleAndItsCommandsAnswer) {
  Start();
  SampleProjectOpened();
  SubSystemFukctionCall(kStartCommand);
  ASSERT_EQ(host_->ApplFunctionId, kStartCommand);
  ASSERT_NE(host_->ApplWndProcChain, nullptr);
  DeliverPostedCommands();
  ASSERT_NE(host_->ApplWndProcChain, nullptr) << "the module's start failed";
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "LoadLibrary ERROR", 0), -1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "ERROR", 0), -1);
  // The generation dialog is later work: the module says so.
  int logged = 0;
  for (AutomationEvent e{}; AutomationLogGet(logged, &e);) ++logged;
  EXPECT_EQ(Command(13401), 0);
  const int shown = AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", logged);
  EXPECT_NE(shown, -1) << "the module's message box of message 901";
  // The junction points of the current place open in their dialog.
  for (AutomationEvent e{}; AutomationLogGet(logged, &e);) ++logged;
  EXPECT_EQ(Command(13404), 0);
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "AtkotespontBox", logged), -1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", logged), -1) << "no refusal";
  EXPECT_EQ(Command(101), 0);
  DeliverPostedCommands();
}

// The entries as the analysis reaches them: loaded by path, asked for by name.
TEST_F(FittingModuleTest, TotalGenerationEntriesAreCalledAsTheAnalysisCallsThem) {
  Start();
  SampleProjectOpened();
  HMODULE module = LoadLibraryA("C:\\TarvoWin32\\Volmark\\Vizazave.Dll");
  ASSERT_NE(module, nullptr);
  auto genMain = reinterpret_cast<GenMain>(GetProcAddress(module, "VizazaveGenMain"));
  auto perField = reinterpret_cast<FieldGeneration>(GetProcAddress(module, "TotalisGeneralasVegrehajtas"));
  ASSERT_NE(genMain, nullptr);
  ASSERT_NE(perField, nullptr);

  // The records are checked before anything is kept: the host's length first.
  auto host = std::make_unique<ApplDllVezMu>(*host_);
  host->RecordLength = 10008;
  EXPECT_EQ(genMain(1, host.get(), nullptr, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_NE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "System Data long error! ('ApplDllVezMu' structura)", 0), -1);
  auto shortEll = std::make_unique<Ell>(*ell());
  shortEll->RecordLength = 1;
  EXPECT_EQ(genMain(1, host_.get(), shortEll.get(), nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_NE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "System Data long error! ('Ell' structura)", 0), -1);
  // A release after a refused prepare gives back what there is.
  EXPECT_EQ(genMain(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);

  const std::vector<uint8_t> options(420, 0);
  ASSERT_EQ(genMain(1, host_.get(), ell(), nullptr, nullptr, nullptr, options.data()), 0);
  // No place marked for generation and the check on: nothing generated, no finding.
  const std::vector<uint8_t> unmarked = PlaceRecordBytes(40, 1, 1, "P1", 0);
  // The driver hands the whole field name table: its 6-byte version, then the 255
  // fields' 17-byte designations.
  std::vector<uint8_t> table(6 + 255 * 17, 0);
  std::memcpy(table.data() + 6, "H01", 3);
  const uint8_t* fieldNames = table.data();
  ell()->KeepRunning = 1;
  const int32_t errorsBefore = ell()->RunErrorCount;
  perField(unmarked.data(), 1, fieldNames, nullptr, nullptr);
  EXPECT_EQ(ell()->RunErrorCount, errorsBefore);
  // A marked place without the analysis's work files: its findings go to the run's count.
  const std::vector<uint8_t> marked = PlaceRecordBytes(40, 1, 1, "P1", 1);
  const int32_t devicesStep = 1;
  std::memcpy(ell()->MainSettings + 234, &devicesStep, sizeof devicesStep);
  perField(marked.data(), 1, fieldNames, nullptr, nullptr);
  EXPECT_GT(ell()->RunErrorCount, errorsBefore);
  EXPECT_EQ(genMain(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  FreeLibrary(module);
}

}  // namespace
