// The installation as shipped: the application-module lists of both sub-systems put
// the DXF modules into the Applications menu and each menu item starts its module's
// dialog; the print, picture and dimensioning add-ons lie where the base loads them,
// with the entries it calls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "addon_modules.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "sample_drawing.h"
#include "shell_startup.h"
#include "system_memory.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

namespace {

const std::string kInstalled = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/";

class InstalledModulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    // The libraries are linked, not copied: a module loaded by its menu item is then
    // the one the installation holds.
    for (const auto& e : std::filesystem::directory_iterator(kInstalled))
      if (e.is_regular_file()) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() == ".dll")
          std::filesystem::create_symlink(e.path(), drive_.Linux("TarvoWin32/" + name));
        else
          std::filesystem::copy_file(e.path(), drive_.Linux("TarvoWin32/" + name));
      }
    std::filesystem::copy_file(kInstalled + "Volmark/VolmarkSubsys.dat",
                               drive_.Linux("TarvoWin32/Volmark/VolmarkSubsys.dat"));
    host_ = std::make_unique<ApplDllVezMu>();
    ASSERT_TRUE(SampleBaseStart(host_.get()));
    // A main window whose menu bar has the Applications popup at its eighth place.
    window_ = CreateWindowExA(0, "STATIC", "TarvoCAD", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    HMENU menu = CreateMenu();
    for (int i = 0; i < 8; ++i) {
      HMENU popup = CreatePopupMenu();
      AppendMenuA(popup, MF_STRING, 29100, "(nincs alkalmazás)");
      AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "x");
    }
    SetMenu(window_, menu);
    host_->MainWindowHandle = window_;
  }
  void TearDown() override {
    FreeAppl();
    if (window_) DestroyWindow(window_);
    SystemShutdown();
  }

  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
  HWND window_ = nullptr;
};

int Cancel(HWND dialog, const char*, void*) {
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The print dialog's copies, offsets, rates and black print as one print shows them.
struct PrintFields {
  char copies[32], offsetX[32], offsetY[32], rateX[32];
  bool black;
};

int ChangePrintValuesAndCancel(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 29031);  // one copy more
  AutomationClick(dialog, 29031);
  AutomationSetText(dialog, 32007, "15mm");
  AutomationSetText(dialog, 32008, "-7mm");
  AutomationSetText(dialog, 29036, "1.5");
  AutomationClick(dialog, 2229);   // black print
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

int ReadPrintValuesAndCancel(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<PrintFields*>(context);
  AutomationGetText(dialog, 29030, seen->copies, sizeof seen->copies);
  AutomationGetText(dialog, 32007, seen->offsetX, sizeof seen->offsetX);
  AutomationGetText(dialog, 32008, seen->offsetY, sizeof seen->offsetY);
  AutomationGetText(dialog, 29036, seen->rateX, sizeof seen->rateX);
  seen->black = IsDlgButtonChecked(dialog, 2229) == BST_CHECKED;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// Each sub-system's list offers both DXF modules; the item `start` of it shows its
// module's dialog.
void OffersBothAndStarts(HWND window, const ApplDllVezMu& host, const char* list, int32_t start,
                         const char* dialog) {
  SCOPED_TRACE(list);
  ApplMenuIni(list);
  ASSERT_EQ(host.ApplMenuCount, 2);
  HMENU popup = GetSubMenu(GetMenu(window), 7);
  char text[64] = {};
  GetMenuStringA(popup, 29100, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, cp1250::FromUtf8("DXF &beolvasás...").c_str());
  GetMenuStringA(popup, 29101, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, cp1250::FromUtf8("DXF &kiírás...").c_str());
  AutomationAnswerDialog(dialog, Cancel, nullptr);
  ApplModulStart(start);
  // No library was missing, and the item showed its module's dialog.
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, dialog, 0), 0);
}

TEST_F(InstalledModulesTest, GenericListStartsTheImport) {
  OffersBothAndStarts(window_, *host_, "\\TarvoWin32\\TarvoSubSys.dat", 29100, "ApplDialogBox");
}

TEST_F(InstalledModulesTest, ElectricalListStartsTheExport) {
  OffersBothAndStarts(window_, *host_, "\\TarvoWin32\\Volmark\\VolmarkSubsys.dat", 29101, "DxfNevBeall");
}

TEST_F(InstalledModulesTest, PrintAndPictureAddOnsHaveTheEntriesTheBaseCalls) {
  const struct {
    const char* library;
    const char* entry;
  } entries[] = {{"Qv_Print.dll", "PrintDraw"},
                 {"Qv_Print.dll", "SetTarvoPrinter"},
                 {"Qv_Picture.dll", "BitPictureApplMain"},
                 {"Qv_DxfImport.dll", "ApplMain"},
                 {"Qv_DxfExport.dll", "ApplMain"},
                 {"Qv_DxfExport.dll", "ApplWndProc"},
                 {"Qv_Dimens.dll", "DimensionMain"}};
  for (const auto& e : entries) {
    HMODULE module = LoadLibraryA((std::string("C:\\TarvoWin32\\") + e.library).c_str());
    ASSERT_NE(module, nullptr) << e.library;
    EXPECT_NE(GetProcAddress(module, e.entry), nullptr) << e.library << " " << e.entry;
    FreeLibrary(module);
  }
}

// The dimensioning add-on is loaded for its command and freed when the command posts
// 19100, here at once: the id is one the base routes to it but its table does not hold.
TEST_F(InstalledModulesTest, TheDimensioningAddOnIsFreedWhenItsCommandEnds) {
  DimensModulCommand(19049);
  ASSERT_NE(GetModuleHandleA("Qv_Dimens.dll"), nullptr);
  MSG m{};
  ASSERT_TRUE(PeekMessageA(&m, window_, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(m.wParam, 19100u);
  DimensModulCommand(static_cast<int32_t>(m.wParam));
  // Freed once nothing of it runs any more: on the base's timer after the command.
  for (int i = 0; i < 100 && GetModuleHandleA("Qv_Dimens.dll"); ++i) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    Sleep(5);
  }
  EXPECT_EQ(GetModuleHandleA("Qv_Dimens.dll"), nullptr);
}

// The print add-on lives for one command; what its dialog changed is the base's and
// comes back in the next print command, after the add-on was unloaded.
TEST_F(InstalledModulesTest, PrintSettingsOutliveThePrintAddOn) {
  AutomationAnswerDialog("PrintDialogBox", ChangePrintValuesAndCancel, nullptr);
  PrintModulCommand(1010);
  ASSERT_GE(AutomationLogFind(AUTOMATION_DIALOG, "PrintDialogBox", 0), 0);
  EXPECT_EQ(GetModuleHandleA("Qv_Print.dll"), nullptr);
  const PrintViewValues& v = host_->BaseStateRecord->PrintView;
  EXPECT_EQ(v.copies, 3);
  EXPECT_EQ(v.paperX, 15);
  EXPECT_EQ(v.paperY, -7);
  EXPECT_DOUBLE_EQ(v.rateX, 1.5);
  EXPECT_EQ(v.blackText, 1);
  PrintFields seen{};
  AutomationAnswerDialog("PrintDialogBox", ReadPrintValuesAndCancel, &seen);
  PrintModulCommand(1010);
  EXPECT_EQ(GetModuleHandleA("Qv_Print.dll"), nullptr);
  EXPECT_EQ(std::string(seen.copies).substr(0, 1), "3") << seen.copies;
  EXPECT_STREQ(seen.offsetX, "15mm");
  EXPECT_STREQ(seen.offsetY, "-7mm");
  EXPECT_DOUBLE_EQ(std::atof(seen.rateX), 1.5) << seen.rateX;
  EXPECT_TRUE(seen.black);
}

}  // namespace
