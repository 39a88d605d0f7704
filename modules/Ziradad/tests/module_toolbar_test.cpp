// The stamp editor's toolbar: the stamp's save and print, then the drawing's texts, on
// the module bar of the electrical toolbar library, each button with its picture of the
// module's resource library and its tooltip; the drawing translation stays greyed while
// the drawing's translation is switched off, the texts of all pages always. The host's
// menu bar greys the drawing and coordinate settings while the stamp dialog is open.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "moduleframe/page_module.h"
#include "platform_paths.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "toolbar_state.h"
#include "volmark_toolbars.h"
#include "win32.h"
#include "win32_commctrl.h"
#include "ziradad_commands.h"
#include "moduleentry/module_entry.h"
#include "win32_user_menus.h"
#include "ziradad_frame.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class ZiradadToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    host_ = TitleBlockHost();
    keptHost_ = ModuleGlobalsRecord().host;
    ModuleGlobalsRecord().host = host_;
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(ZIRADAD_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    main_ = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPEDWINDOW, 0, 0, 1200, 800, nullptr, nullptr, nullptr,
                            nullptr);
    ASSERT_NE(main_, nullptr);
    keptMain_ = host_->MainWindowHandle;
    host_->MainWindowHandle = main_;
    char tips[4096];
    ASSERT_GT(PlatformWindowsPath(ZIRADAD_TOOLTIPS, tips, sizeof tips), 0u);
    ASSERT_EQ(ToolBarsMain(host_, tips, nullptr), 1);
    LoadAllToolBars();
  }
  void TearDown() override {
    CloseAllToolBars();
    host_->MainWindowHandle = keptMain_;
    if (main_) DestroyWindow(main_);
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    ModuleGlobalsRecord().host = keptHost_;
  }

  // The commands of the module bar, 0 for a gap.
  static std::vector<int32_t> Commands(HWND bar) {
    std::vector<int32_t> commands;
    const LRESULT count = SendMessageA(bar, TB_BUTTONCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      TBBUTTON button{};
      SendMessageA(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
      commands.push_back(button.fsStyle & BTNS_SEP ? 0 : button.idCommand);
    }
    return commands;
  }
  static std::string Tip(HWND bar, int32_t command) {
    HWND tip = reinterpret_cast<HWND>(SendMessageA(bar, TB_GETTOOLTIPS, 0, 0));
    char text[256] = "";
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = bar;
    info.uId = static_cast<UINT_PTR>(command);
    info.lpszText = text;
    if (tip) SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    return cp1250::ToUtf8(text);
  }

  TempDrive drive_;
  ApplDllVezMu* host_ = nullptr;
  ApplDllVezMu* keptHost_ = nullptr;
  HINSTANCE resources_ = nullptr;
  HWND main_ = nullptr;
  HWND keptMain_ = nullptr;
};

TEST_F(ZiradadToolbarTest, TheStampAndTextBarsShowTheirButtonsPicturesAndTips) {
  ZiradadToolbarsAdd();
  HWND bar = VolmarkToolbarWindow(0);
  ASSERT_NE(bar, nullptr) << "the module bar is made";
  EXPECT_EQ(Commands(bar), (std::vector<int32_t>{1003, 1010, 0, 654, 655, 656, 657}));
  const struct {
    int32_t command;
    const char* tip;
  } kTips[] = {{1003, "Lap tárolása"},
               {1010, "Nyomtatás"},
               {654, "A lap fordítása"},
               {655, "Szövegcsere minden lapon"},
               {656, "Szövegkeresés minden lapon"},
               {657, "Fordítás minden lapon"}};
  for (const auto& t : kTips) EXPECT_EQ(Tip(bar, t.command), t.tip) << t.command;
  for (const ZiradadToolButton& b : ZiradadToolbarButtons()) {
    if (b.command == 0) continue;
    HBITMAP picture = LoadBitmapA(resources_, MAKEINTRESOURCEA(b.bitmap));
    ASSERT_NE(picture, nullptr) << b.command;
    BITMAP look{};
    ASSERT_NE(GetObjectA(picture, sizeof look, &look), 0) << b.command;
    EXPECT_EQ(look.bmWidth, 16) << b.command;
    EXPECT_EQ(look.bmHeight, 15) << b.command;
    DeleteObject(picture);
  }
}

// The start's rule for the drawing translation acts on the module's own button 654 alone;
// the texts of all pages (655-657) are greyed whatever it is, as their menu entries are,
// and stay so when the buttons are enabled again after a command.
TEST_F(ZiradadToolbarTest, TheDrawingTranslationIsGreyedWhileTranslationIsOff) {
  ZiradadToolbarsAdd();
  HWND bar = VolmarkToolbarWindow(0);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(host_->TranslationSettingsRecord, nullptr);
  for (const int32_t on : {0, 1}) {
    host_->TranslationSettingsRecord->On = on;
    ZiradadToolbarStatesSet();
    EnabledToolBarAll();
    EXPECT_EQ(SendMessageA(bar, TB_ISBUTTONENABLED, 654, 0) != 0, on != 0) << "translation " << on;
    EXPECT_NE(SendMessageA(bar, TB_ISBUTTONENABLED, 1010, 0), 0) << "translation " << on;
    for (const int32_t allPages : {655, 656, 657})
      EXPECT_EQ(SendMessageA(bar, TB_ISBUTTONENABLED, static_cast<WPARAM>(allPages), 0), 0)
          << allPages << " translation " << on;
  }
}

// The menu the designer sees is the host's bar with the module's menu in it: a pull-down
// opened greys the drawing settings (in the host's pull-down and in the module's) and the
// coordinate settings while the stamp dialog is open, and the texts of all pages always.
TEST_F(ZiradadToolbarTest, TheHostsBarGreysTheSettingsWhileTheStampDialogIsOpen) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(SUBSYSTEM_RC, windows, sizeof windows), 0u);
  HINSTANCE base = LoadLibraryA(windows);
  ASSERT_NE(base, nullptr);
  HMENU hostBar = LoadMenuA(base, "TarvoWin");
  ASSERT_NE(hostBar, nullptr);
  // A pull-down of the texts of all pages, as the electrical bars carry them.
  HMENU texts = CreatePopupMenu();
  for (const UINT id : {655u, 656u, 657u}) AppendMenuA(texts, MF_STRING, id, "Szöveg"_cp.c_str());
  AppendMenuA(hostBar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(texts), "Szövegek"_cp.c_str());
  SetMenu(main_, hostBar);
  ZiradadMenuInsert();
  ASSERT_NE(ModuleMenu(), nullptr);
  ASSERT_EQ(ModuleHostMenuBar(), hostBar);
  // The host's pull-down that holds the coordinate settings (and its drawing settings).
  HMENU settings = nullptr;
  int settingsAt = -1;
  for (int i = 0; i < GetMenuItemCount(hostBar) && !settings; ++i)
    if (HMENU popup = GetSubMenu(hostBar, i); popup && popup != ModuleMenu() && GetMenuState(popup, 1008, MF_BYCOMMAND) != 0xFFFFFFFFu) {
      settings = popup;
      settingsAt = i;
    }
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(GetMenuState(settings, 1007, MF_BYCOMMAND), 0xFFFFFFFFu);
  const auto greyed = [](HMENU menu, UINT id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
  HWND dialog = CreateWindowExA(0, "STATIC", "dialog", WS_POPUP, 0, 0, 10, 10, main_, nullptr, nullptr, nullptr);
  for (const bool open : {true, false}) {
    ZiradadModule().dialog = open ? dialog : nullptr;
    ZiradadWndProc(main_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(settings), MAKELPARAM(settingsAt, 0));
    EXPECT_EQ(greyed(settings, 1008), open) << "the coordinate settings, dialog open " << open;
    EXPECT_EQ(greyed(settings, 1007), open) << "the host's drawing settings, dialog open " << open;
    EXPECT_EQ(greyed(ModuleMenu(), 1007), open) << "the module's drawing settings, dialog open " << open;
    for (const UINT id : {655u, 656u, 657u}) EXPECT_TRUE(greyed(texts, id)) << id << " dialog open " << open;
  }
  ZiradadModule().dialog = nullptr;
  DestroyWindow(dialog);
  RemoveModuleMenu();
  SetMenu(main_, nullptr);
  DestroyMenu(hostBar);
  FreeLibrary(base);
}

}  // namespace
