// Dialog placement on the monitor's work area and the combo text histories.
#include "dialog_place.h"
#include "shell_fixture.h"

namespace {

RECT PrimaryWorkArea() {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

TEST_F(ShellTest, WindowsLargerThanTheWorkAreaKeepTheirLeftEdgeInside) {
  const RECT w = PrimaryWorkArea();
  const int fx = GetSystemMetrics(SM_CXDLGFRAME), fy = GetSystemMetrics(SM_CYDLGFRAME);
  int32_t x = 100, y = 100;
  MoveDialogBoxToPoint(&x, &y, w.right - w.left + 50, w.bottom - w.top + 50);
  EXPECT_EQ(x, w.left + fx);
  EXPECT_EQ(y, w.top - fy);
  x = w.right - 10, y = w.bottom - 10;
  MoveDialogBoxToPoint(&x, &y, 200, 100);
  EXPECT_EQ(x, w.right - fx - 200);
  EXPECT_EQ(y, w.bottom - fy - 100);
}

TEST_F(ShellTest, PlacementRecordsAreWidenedByTheSizingFrameOnlyWhenAsLargeAsTheArea) {
  const RECT w = PrimaryWorkArea();
  int32_t exact[4] = {w.left, w.top, w.right - w.left, 100};
  EXPECT_EQ(MoveDialogBoxToPoint_EX(exact), 0);
  int32_t off[4] = {w.right - 50, w.top + 10, w.right - w.left, 100};
  EXPECT_EQ(MoveDialogBoxToPoint_EX(off), 1);
  EXPECT_EQ(off[2], w.right - w.left);   // size unchanged
  EXPECT_EQ(off[0], w.right + 2 * GetSystemMetrics(SM_CXFRAME) - off[2]);
  int32_t x = 10, y = 10, width = 300, height = 200;
  EXPECT_EQ(MoveDialogBoxToPoint_EXtend(&x, &y, &width, &height), 0);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(height, 200);
}

TEST_F(ShellTest, PlacementTrackReportsAChangeOnceAndTheMinimumSize) {
  MoveWindow(window_, 40, 50, 120, 90, FALSE);
  RECT last{};
  POINT position{};
  SIZE size{};
  EXPECT_EQ(DlgPlacementTrack(window_, &last, 200, 80, &position, &size), 1);
  EXPECT_EQ(position.x, 40);
  EXPECT_EQ(size.cx, 200);
  EXPECT_EQ(size.cy, 90);
  EXPECT_EQ(DlgPlacementTrack(window_, &last, 200, 80, &position, &size), 0);
}

class ComboHistory : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    combo_ = CreateWindowExA(0, "combobox", "", WS_CHILD | CBS_DROPDOWN, 0, 0, 200, 100, window_,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(77)), nullptr, nullptr);
    ASSERT_TRUE(combo_);
  }
  std::string Key(int i) {
    char text[200] = {};
    GetPrivateProfileStringA("Keres", ("Modul" + std::to_string(i)).c_str(), "<none>", text,
                             sizeof text, "C:\\TarvoWin32\\UserSettings\\User.ini");
    return text;
  }
  HWND combo_ = nullptr;
};

TEST_F(ComboHistory, TextsAreAddedOnceAndComeBackCutTo71Characters) {
  int32_t changed = 0;
  SetWindowTextA(combo_, "");
  ComboTextHistoryAdd(window_, 77, "Keres", "User.ini", 127, &changed);
  EXPECT_EQ(changed, 0);
  const std::string longText(80, 'k');
  SetWindowTextA(combo_, longText.c_str());
  ComboTextHistoryAdd(window_, 77, "Keres", "User.ini", 127, &changed);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(Key(0), longText);
  changed = 0;
  ComboTextHistoryAdd(window_, 77, "Keres", "User.ini", 127, &changed);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(Key(1), "<none>");
  EXPECT_EQ(ComboTextHistoryLoad(window_, 77, "Keres", "User.ini"), 1);
  char item[128] = {};
  SendMessageA(combo_, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item));
  EXPECT_EQ(std::string(item), longText.substr(0, 71));
}

TEST_F(ComboHistory, RemovingTheOnlyEntryLeavesAnEmptyHistory) {
  int32_t changed = 0;
  SetWindowTextA(combo_, "egyetlen");
  ComboTextHistoryAdd(window_, 77, "Keres", "User.ini", 127, &changed);
  changed = 0;
  ComboTextHistoryStore(window_, 77, "Keres", "User.ini", 127, &changed);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(Key(0), "<none>");
  EXPECT_EQ(SendMessageA(combo_, CB_GETCOUNT, 0, 0), 0);
}

}  // namespace
