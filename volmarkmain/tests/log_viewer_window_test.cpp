// The log viewer window as a module opens it: the file's rows, the title, the placement
// without a saved one, the finding's position for the module and the refusal of a log
// that belongs to another project.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cp1250.h"
#include "volmark_fixture.h"

#define VM(name) Export<decltype(&name)>(#name)

namespace {

TEST_F(VolmarkTest, TheViewerShowsTheLogAndRefusesRequestsForAnotherProject) {
  Start();
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Projects"));
  std::ofstream(drive_.Linux("TarvoWin32/Projects/naplo.txt"), std::ios::binary)
      << "Ellen\xF5rz\xE9s kezdete\r\n"
      << "Hiba 12: r\xF6vidz\xE1r \x10" "1;+;12;1;3;0;5;123.4567;89.0000\r\n"
      << "Hiba 7 \x10" "2;+;7;1;3;0;6;10;10";
  int32_t shown = -1;
  auto open = VM(OpenLogFile);
  EXPECT_EQ(open("", &shown), 1);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(open("C:\\TarvoWin32\\Projects\\naplo.txt", &shown), 1);
  EXPECT_EQ(shown, 1);
  auto message = VM(LogViewerMessage);
  EXPECT_EQ(message(2051, 0), 0);
  ASSERT_EQ(message(2050, 0), 1);

  HWND viewer = FindWindowA("TarvoViewer", nullptr);
  ASSERT_NE(viewer, nullptr);
  char title[300] = {};
  GetWindowTextA(viewer, title, sizeof title);
  EXPECT_STREQ(title, "TarvoCAD Viewer:C:\\TarvoWin32\\Projects\\naplo.txt");
  // No saved placement: centred at 540 x 480.
  RECT r{};
  GetWindowRect(viewer, &r);
  EXPECT_EQ(r.right - r.left, 540);
  EXPECT_EQ(r.bottom - r.top, 480);
  HWND list = GetDlgItem(viewer, 101);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3);

  // The first line has no position: the module gets nothing.
  auto position = VM(LogViewerGetPosition);
  int32_t kind = 0, field = 0, sheet = -1, page = 0;
  double x = 0, y = 0;
  EXPECT_EQ(position(&kind, &field, &sheet, &page, &x, &y), 0);
  EXPECT_EQ(page, 0);

  // The electrical message box answered and its text kept.
  std::string text;
  AnswerBoxKeepingText(&text);
  // The second row selected: its finding's place; the last line kept its last character.
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&item));
  ASSERT_EQ(position(&kind, &field, &sheet, &page, &x, &y), 1);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(field, 3);
  EXPECT_EQ(sheet, 0);
  EXPECT_EQ(page, 5);
  EXPECT_DOUBLE_EQ(x, 123.4567);
  SendMessageA(list, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&item));
  ASSERT_EQ(position(&kind, &field, &sheet, &page, &x, &y), 1);
  EXPECT_EQ(page, 6);
  EXPECT_DOUBLE_EQ(y, 10.0);  // "10" at the file's end without CR LF, not "1"

  // No project is open, so the log cannot be one of its: message 52, nothing posted.
  text.clear();
  SendMessageA(viewer, WM_COMMAND, 32101, 0);
  EXPECT_NE(text.find("nem a most megnyitott projekthez tartozik"_cp), std::string::npos) << text;

  SendMessageA(viewer, WM_COMMAND, 101, 0);
  EXPECT_EQ(FindWindowA("TarvoViewer", nullptr), nullptr);
}

}  // namespace
