// The user profile box of Qv_Settings, loaded by path as the graphic base loads it, on a
// started base: its pages' fields, spins and switches, OK following the changes, what
// is written back to the host record and the user state, and the notices it gives.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "../../testing/base_on_drive.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "shell_startup.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "win32_ini.h"

namespace {

namespace fs = std::filesystem;
using Profile = int32_t (*)(HWND, ApplDllVezMu*);
using Answer = std::function<void(HWND)>;

int RunAnswer(HWND dialog, const char*, void* context) {
  (*static_cast<Answer*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

std::string Text(HWND dialog, int id) {
  char text[300] = "";
  AutomationGetText(dialog, id, text, sizeof text);
  return text;
}
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(AutomationControl(dialog, id)) != FALSE; }
bool Shown(HWND dialog, int id) { return IsWindowVisible(AutomationControl(dialog, id)) != FALSE; }

// Letters A..J are the pages 0..9 of the tab control.
void Page(HWND dialog, char letter) { AutomationSelect(dialog, 4100, letter - 'A'); }

// A field loses the focus as a user leaves it.
void Leave(HWND dialog, int id) {
  HWND field = AutomationControl(dialog, id);
  SendMessageA(GetParent(field), WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(field));
}

class UserProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    fs::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    for (const char* name : {"Qv_Settings.dll", "Qv_SettingsRc.dll"})
      fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + name, drive_.Linux(std::string("TarvoWin32/") + name));
    main_ = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(StartBaseOnDrive(drive_, host_, main_));
    library_ = LoadLibraryA("C:\\TarvoWin32\\Qv_Settings.dll");
    ASSERT_NE(library_, nullptr);
    entry_ = reinterpret_cast<Profile>(GetProcAddress(library_, "SetUserProfile"));
  }
  void TearDown() override {
    FreeLibrary(library_);
    SystemShutdown();
    DestroyWindow(main_);
  }
  int32_t Run(Answer answer) {
    AutomationAnswerDialog("UserProfileBox", RunAnswer, &answer);
    return entry_(main_, host_.get());
  }
  std::string Ini(const char* group, const char* key) {
    char value[64] = "";
    GetPrivateProfileStringA(group, key, "", value, sizeof value, "C:\\TarvoWin32\\Q_win.ini");
    return value;
  }
  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
  HWND main_ = nullptr;
  HMODULE library_ = nullptr;
  Profile entry_ = nullptr;
};

TEST_F(UserProfileTest, OkFollowsTheChangesAndOnlyTheChangedKeysAreWritten) {
  const int32_t snap = host_->SnapSize, track = host_->CursorTrack;
  bool okAtStart = true, okChanged = false, okBack = true;
  EXPECT_EQ(Run([&](HWND d) {
              okAtStart = Enabled(d, IDOK);
              Page(d, 'F');
              AutomationSetText(d, 2028, "12");
              okChanged = Enabled(d, IDOK);
              AutomationSetText(d, 2028, std::to_string(snap).c_str());
              okBack = Enabled(d, IDOK);
              AutomationSetText(d, 2028, "12");
              Page(d, 'D');
              AutomationSetText(d, 2029, "9");
              AutomationClick(d, IDOK);
            }),
            0);  // nothing the drawing shows changed
  EXPECT_FALSE(okAtStart);
  EXPECT_TRUE(okChanged);
  EXPECT_FALSE(okBack);
  EXPECT_EQ(host_->SnapSize, 12);
  EXPECT_EQ(host_->CursorTrack, 9);
  EXPECT_NE(track, 9);
  EXPECT_EQ(Ini("Snap", "SnapSize"), "12");
  EXPECT_EQ(Ini("Cursor", "CursorTrack"), "9");
  EXPECT_EQ(Ini("Cursor", "CursorSize"), "");
  // The box opens again on the page it was closed on.
  int shownPage = -1;
  EXPECT_EQ(Run([&](HWND d) { shownPage = TabCtrl_GetCurSel(GetDlgItem(d, 4100)); }), 0);
  EXPECT_EQ(shownPage, 3);
}

TEST_F(UserProfileTest, TypedTimesAreTakenInRangeAndClampedWithABeepWhenLeft) {
  EXPECT_EQ(Run([&](HWND d) {
              Page(d, 'D');
              AutomationSetText(d, 4008, "5");
              EXPECT_EQ(host_->PointToolTime, 120);
              Leave(d, 4008);
              EXPECT_EQ(Text(d, 4008), "10");
              AutomationSetText(d, 4008, "12");
              EXPECT_TRUE(Enabled(d, 4010) == false);  // 12 - 5 lies below 10
              AutomationClick(d, IDOK);
            }),
            0);
  EXPECT_EQ(host_->PointToolTime, 12);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
}

TEST_F(UserProfileTest, WheelZoomOffTakesTheFloatingMenuItsBitmapAndTheDesignationToolAlong) {
  host_->GorgetoKerekZoom = 1;
  host_->MouseModeBits |= 0x1 | 0x4 | 0x80;
  bool warning = false;
  EXPECT_EQ(Run([&](HWND d) {
              Page(d, 'C');
              AutomationClick(d, 514);
              EXPECT_FALSE(Enabled(d, 515));
              Page(d, 'D');
              warning = Shown(d, 4023) && !Enabled(d, 2028);
              AutomationClick(d, IDOK);
            }),
            0);
  EXPECT_TRUE(warning);
  EXPECT_EQ(host_->GorgetoKerekZoom, 0);
  EXPECT_EQ(host_->MouseModeBits & (0x1 | 0x4 | 0x80), 0);
}

// Page D: without the floating menu the cursor's controls are disabled under the
// warning, while the point tool keeps its switch, its time and its colours; page F's
// trackbar sets the snap size from its position above the minimum.
TEST_F(UserProfileTest, ThePointToolFollowsItsOwnSwitchAndTheTrackbarSetsTheSize) {
  host_->MouseModeBits = (host_->MouseModeBits & ~0x1) | 0x10;
  EXPECT_EQ(Run([&](HWND d) {
              Page(d, 'D');
              EXPECT_TRUE(Shown(d, 4023));
              for (int id : {2028, 2029, 4005, 4006, 4002, 4003}) EXPECT_FALSE(Enabled(d, id)) << id;
              for (int id : {4007, 4008, 4012, 2001, 2002}) EXPECT_TRUE(Enabled(d, id)) << id;
              AutomationClick(d, 4007);
              EXPECT_FALSE(Enabled(d, 4008));
              Page(d, 'F');
              HWND trackbar = AutomationControl(d, 4003);
              SendMessageA(trackbar, TBM_SETPOS, TRUE, 8);
              SendMessageA(GetParent(trackbar), WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(trackbar));
              EXPECT_EQ(Text(d, 2028), "10");
              AutomationClick(d, IDOK);
            }),
            0);
  EXPECT_EQ(host_->SnapSize, 10);
  EXPECT_EQ(host_->MouseModeBits & 0x10, 0);
}

// Page E marks the track pair its sample shows: the pair under the mouse, and after a
// page change the first pair again.
TEST_F(UserProfileTest, TheTrackSampleFollowsThePairUnderTheMouse) {
  host_->MouseModeBits |= 0x1;
  std::string marks, again;
  EXPECT_EQ(Run([&](HWND d) {
              Page(d, 'E');
              SendMessageA(AutomationControl(d, 2005), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
              for (int id = 4014; id <= 4017; ++id) marks += Text(d, id) + "|";
              SendMessageA(AutomationControl(d, 2022), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
              Page(d, 'F');
              Page(d, 'E');
              for (int id = 4014; id <= 4017; ++id) again += Text(d, id) + "|";
              AutomationClick(d, IDCANCEL);
            }),
            0);
  EXPECT_EQ(marks, " | |*| |");
  EXPECT_EQ(again, "*| | | |");
}

// The text box samples of pages C, D and I stand on the drawing's background, framed in
// the text colour of their window: the element tool window writes in the tool window's.
TEST_F(UserProfileTest, TextBoxSamplesStandOnTheDrawingBackgroundInTheirWindowsColours) {
  const COLORREF background = RGB(10, 20, 30), toolText = RGB(156, 0, 0), pointText = RGB(0, 0, 200);
  host_->BaseStateRecord->BackgroundColor = background;
  host_->ToolWindowTextColor = toolText;
  host_->PointToolTextColor = pointText;
  host_->MouseModeBits |= 0x1 | 0x10 | 0x20;  // floating menu, point tool, tool window
  struct Case {
    char page;
    COLORREF frame;
  } const cases[] = {{'C', toolText}, {'D', pointText}, {'I', toolText}};
  std::string failures;
  Run([&](HWND d) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 80, 50);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (const Case& c : cases) {
      Page(d, c.page);
      HWND sample = AutomationControl(d, 4011);
      DRAWITEMSTRUCT item{};
      item.CtlType = ODT_STATIC;
      item.CtlID = 4011;
      item.hwndItem = sample;
      item.hDC = dc;
      item.rcItem = RECT{0, 0, 80, 50};
      SendMessageA(GetParent(sample), WM_DRAWITEM, 4011, reinterpret_cast<LPARAM>(&item));
      if ((GetPixel(dc, 1, 1) & 0xFFFFFF) != background) failures += std::string(1, c.page) + " background; ";
      bool framed = false;
      for (int x = 4; x < 10; ++x) framed |= (GetPixel(dc, x, 25) & 0xFFFFFF) == c.frame;
      if (!framed) failures += std::string(1, c.page) + " frame; ";
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    AutomationClick(d, IDCANCEL);
  });
  EXPECT_EQ(failures, "");
}

TEST_F(UserProfileTest, ColoursNeedARedrawAndMemorySizesTheNextStart) {
  AutomationAnswerChooseColor(RGB(1, 2, 3));
  EXPECT_EQ(Run([](HWND d) {
              Page(d, 'A');
              EXPECT_TRUE(AutomationClick(d, 2001));
              AutomationClick(d, IDOK);
            }),
            1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "következő indítás", 0), -1);
  EXPECT_EQ(Run([](HWND d) {
              Page(d, 'H');
              AutomationSetText(d, 2078, "1000000");
              Leave(d, 2078);
              AutomationClick(d, IDOK);
            }),
            0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "következő indítás", 0), 0);
  EXPECT_EQ(GetPrivateProfileIntA("mem", "RajzMem", 0, "C:\\TarvoWin32\\Q_win.ini"), 1000000u);
  // Cancel writes nothing back.
  EXPECT_EQ(Run([](HWND d) {
              Page(d, 'F');
              AutomationSetText(d, 2028, "15");
            }),
            0);
  EXPECT_NE(host_->SnapSize, 15);
}

}  // namespace
