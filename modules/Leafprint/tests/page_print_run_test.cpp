// The page printed with its progress box: a document the printer refuses (its file
// cannot be made) is told about once the progress box, which names the printer of a
// print that never began, has gone.
#include "page_print_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "leafprint_records_fixture.h"
#include "output_engine.h"
#include "platform_file_faults.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

// Whether the progress box stood on the screen when the refusal was shown.
std::vector<bool> g_progressUnder;

int ProgressNoted(const char* text, const char*, UINT, void*) {
  if (!std::strstr(text, "A nyomtatás nem indítható el")) return 0;
  HWND progress = FindWindowA(nullptr, "Lap nyomtatása folyamatban"_cp.c_str());
  g_progressUnder.push_back(progress && IsWindowVisible(progress));
  return IDOK;
}

class PagePrintRunTest : public LeafprintRecordsTest {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    for (const char* file : {"Volmark/LeafprintRc.dll", "Drawcore32Rc.dll"})
      fs::copy_file(std::string(TARVO_BUILD_ROOT "/TarvoWin32/") + file, drive_.Linux(std::string("TarvoWin32/") + file),
                    fs::copy_options::overwrite_existing);
    host_ = TitleBlockHost();
    SetOutputHostRecord(host_);
    host_->BaseResourceInstance = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
    main_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    host_->MainWindowHandle = main_;
    pageField_[7] = kLeafGeneralDrawing;
    CurrentFieldState().pageKind = 0;
    BusWireDefaults(busWires_);
    TerminalTypesDefaults(terminals_);
    Take(&groups_, &terminals_, &busWires_);
    g_progressUnder.clear();
  }
  void TearDown() override {
    AutomationSetMessageBoxPolicy(nullptr, nullptr);
    PlatformFileFaultSet(nullptr, 0, 0);
    LeafContextRelease();
    SetOutputHostRecord(nullptr);
    ModuleGlobalsRecord() = ModuleGlobals{};
    host_->MainWindowHandle = nullptr;
    if (host_->BaseResourceInstance) FreeLibrary(host_->BaseResourceInstance);
    host_->BaseResourceInstance = nullptr;
    DestroyWindow(main_);
  }

  ApplDllVezMu* host_ = nullptr;
  HWND main_ = nullptr;
};

TEST_F(PagePrintRunTest, ARefusedDocumentIsToldAfterItsProgressBoxHasGone) {
  AutomationSetMessageBoxPolicy(ProgressNoted, nullptr);
  PlatformFileFaultSet("Printed", ERROR_ACCESS_DENIED, 0);
  PagePrintWithAbort();
  PlatformFileFaultSet(nullptr, 0, 0);
  const int box = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "A nyomtatás nem indítható el", 0);
  ASSERT_GE(box, 0) << "the refusal was not shown";
  ASSERT_EQ(g_progressUnder.size(), 1u);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), box) << "a box before the refusal";
  EXPECT_FALSE(g_progressUnder.front()) << "the progress box stood under the refusal";
  EXPECT_EQ(FindWindowA(nullptr, "Lap nyomtatása folyamatban"_cp.c_str()), nullptr);
}

}  // namespace
