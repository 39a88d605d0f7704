// The module list control kit: columns and the widths the user keeps, the placeholder
// row of an empty list, row selection, the fitted cell texts and the row colours.
#include "frame/list_ctrl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "frame/module_root.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

class ListCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    ModuleInstallRootSet("C:\\");
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0, 380, 280, dialog_,
                    reinterpret_cast<HMENU>(2025), nullptr, nullptr);
    std::strcpy(record_.name, "FieldGroups");
    record_.controlId = 2025;
    record_.columnCount = 20;
    for (int i = 0; i < LIST_CONTROL_MAX_COLUMNS; ++i) record_.storedWidths[i] = 40 + i;
  }
  void TearDown() override { DestroyWindow(dialog_); }
  void Ini(const std::string& text) {
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/UserList.ini"), std::ios::binary) << text;
  }
  std::string IniText() {
    std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/UserList.ini"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  TempDrive drive_;
  HWND dialog_ = nullptr;
  ListControlDesc record_{};
};

TEST_F(ListCtrlTest, ColumnsTakeTheStoredWidthsOnceAndOnlyChangedWidthsAreWrittenBack) {
  const int huge = GetSystemMetrics(SM_CXMAXTRACK);
  Ini("[FieldGroups]\r\nButton0=120\r\nButton1=*\r\nButton2=" + std::to_string(huge) + "\r\n");
  HWND list = ListCtrlColumnsCreate(dialog_, nullptr, &record_, kUserList);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(record_.columnCount, LIST_CONTROL_MAX_COLUMNS) << "20 columns are cut to 18";
  EXPECT_EQ(record_.currentWidths[0], 120);
  EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0), 120);
  EXPECT_EQ(record_.currentWidths[1], 41) << "\"*\" keeps the default";
  EXPECT_EQ(record_.currentWidths[2], 42) << "a width past the screen keeps the default";
  EXPECT_EQ(record_.storedWidths[0], 40) << "the defaults stay for the reset";
  EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, 17, 0), 57);
  SendMessageA(list, LVM_SETCOLUMNWIDTH, 3, MAKELPARAM(99, 0));
  Ini("[FieldGroups]\r\nButton0=120\r\n");
  ListCtrlColumnWidthsSave(&list, &record_, kUserList);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(IniText(), "[FieldGroups]\r\nButton0=120\r\nButton3=99\r\n");
  EXPECT_EQ(record_.currentWidths[3], 99);
  EXPECT_EQ(record_.storedWidths[3], 43);
  // A list whose columns all read 0 writes nothing; a second create reads no file and
  // shows the widths the list had.
  Ini("[FieldGroups]\r\nButton0=300\r\n");
  CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0, 380, 280, dialog_,
                  reinterpret_cast<HMENU>(2025), nullptr, nullptr);
  list = ListCtrlColumnsCreate(dialog_, nullptr, &record_, kUserList);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(record_.currentWidths[0], 120);
  EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, 3, 0), 99);
  // The reset to the defaults puts the stored widths back.
  ListCtrlColumnWidthsSet(list, record_.storedWidths, LIST_CONTROL_MAX_COLUMNS);
  EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0), 40);
  int32_t zeros[LIST_CONTROL_MAX_COLUMNS] = {};
  ListCtrlColumnWidthsSet(list, zeros, LIST_CONTROL_MAX_COLUMNS);
  ListCtrlColumnWidthsSave(&list, &record_, kUserList);
  EXPECT_EQ(IniText(), "[FieldGroups]\r\nButton0=300\r\n");
}

TEST_F(ListCtrlTest, AnEmptyListShowsItsDisabledPlaceholderAndRowsAreSelectedOneAtATime) {
  record_.columnCount = 2;
  HWND list = ListCtrlColumnsCreate(dialog_, nullptr, &record_, kUserList);
  ListCtrlRowsReset(list, &record_, 0, -1);
  EXPECT_EQ(ListView_GetItemCount(list), 1);
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(item.lParam, LIST_MODULE_PLACEHOLDER_ROW);
  EXPECT_FALSE(IsWindowEnabled(list));
  ListCtrlRowsReset(list, &record_, 5, 3);
  EXPECT_EQ(ListView_GetItemCount(list), 5);
  EXPECT_TRUE(IsWindowEnabled(list));
  EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 3);
  ListCtrlSelectRow(list, &record_, 1, 1);
  EXPECT_EQ(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
  ListCtrlSelectEveryRow(list, &record_);
  EXPECT_EQ(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0), 5);
  ListCtrlRowAppend(list, &record_, 77);
  EXPECT_EQ(record_.rowCount, 6);
  // Ctrl+A is a key-down of the record's list with the Control key held.
  NMLVKEYDOWN key{};
  key.hdr.code = LVN_KEYDOWN;
  key.wVKey = 65;
  key.flags = 30;
  EXPECT_EQ(ListCtrlIsSelectAllKey(2025, &key, &record_), 0);
  AutomationSetKeyState(VK_CONTROL, TRUE);
  EXPECT_EQ(ListCtrlIsSelectAllKey(2025, &key, &record_), 1);
  EXPECT_EQ(ListCtrlIsSelectAllKey(2026, &key, &record_), 0);
  AutomationSetKeyState(VK_CONTROL, FALSE);
}

TEST_F(ListCtrlTest, ThePlaceholderRowCarriesTheGivenText) {
  record_.columnCount = 2;
  HWND list = ListCtrlColumnsCreate(dialog_, nullptr, &record_, kUserList);
  ListCtrlPlaceholderTextSet("Nincs adat");
  ListCtrlRowsReset(list, &record_, 0, -1);
  char text[64] = {};
  LVITEMA item{};
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(list, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "Nincs adat");
  ListCtrlPlaceholderTextSet(nullptr);
}

TEST_F(ListCtrlTest, ATooLongTextLosesOneCharacterAtATimeBeforeItsDots) {
  HDC dc = GetDC(dialog_);
  char text[32];
  // A cell wide enough for six characters and the dots.
  std::strcpy(text, "ABCDEFGHIJ");
  SIZE six{};
  GetTextExtentPoint32A(dc, "ABCDEF...", 9, &six);
  RECT r{0, 0, six.cx + 1, 20};
  TextDrawFitted(dc, text, 10, sizeof text, &r, DT_LEFT);
  EXPECT_STREQ(text, "ABCDEF...");
  // Nothing fits: two characters remain; a one-character text is left alone.
  std::strcpy(text, "ABCDEFGHIJ");
  r.right = 3;
  TextDrawFitted(dc, text, 10, sizeof text, &r, DT_LEFT);
  EXPECT_STREQ(text, "..");
  std::strcpy(text, "W");
  TextDrawFitted(dc, text, 1, sizeof text, &r, DT_LEFT);
  EXPECT_STREQ(text, "W");
  ReleaseDC(dialog_, dc);
}

TEST_F(ListCtrlTest, RowsArePaintedInTheColoursOfTheirState) {
  record_.columnCount = 2;
  HWND list = ListCtrlColumnsCreate(dialog_, nullptr, &record_, kUserList);
  ListCtrlRowsReset(list, &record_, 0, -1);
  HDC screen = GetDC(dialog_);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 20);
  SelectObject(dc, bitmap);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTVIEW;
  item.CtlID = 2025;
  item.hDC = dc;
  item.rcItem = {0, 0, 200, 20};
  struct Case {
    UINT state;
    ULONG_PTR data;
    int32_t focus;
    COLORREF back;
  } cases[] = {{ODS_SELECTED, 0, 1, 0x7F0000}, {ODS_SELECTED, 0, 0, 0x808080}, {ODS_FOCUS, 0, 1, 0x7F7F7F},
               {0, LIST_MODULE_PLACEHOLDER_ROW, 1, 0xC0C0C0}, {0, 0, 0, 0xC0C0C0}, {0, 0, 1, GetSysColor(COLOR_WINDOW)}};
  for (const Case& c : cases) {
    item.itemState = c.state;
    item.itemData = c.data;
    ListCtrlRowDraw(&item, list, &record_, c.focus);
    EXPECT_EQ(GetPixel(dc, 199, 19), c.back) << c.state << " " << c.data << " " << c.focus;
  }
  DeleteDC(dc);
  DeleteObject(bitmap);
  ReleaseDC(dialog_, screen);
}

}  // namespace
