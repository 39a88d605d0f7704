// The cable lists module's in-place combo over a list cell: the entry chosen, the keys
// that close it with the row move the list is told, a close without a choice, and the
// drop-down's place over the cell.
#include "cell_combo_edit.h"

#include <gtest/gtest.h>

#include "win32_automation.h"

namespace {

WPARAM g_key = 0;
int g_choose = -1;
RECT g_frame{};

// The user in the combo's own loop: its frame's place noted, an entry chosen or a key.
void CALLBACK Act(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  HWND focus = GetFocus();
  GetWindowRect(GetParent(focus), &g_frame);
  if (g_choose >= 0) {
    AutomationSelect(GetParent(focus), GetDlgCtrlID(focus), g_choose);
    return;
  }
  PostMessageA(focus, WM_KEYDOWN, g_key, 0);
}

class CellComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                              nullptr);
    list_ = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 380, 280, dialog_,
                            reinterpret_cast<HMENU>(1651), nullptr, nullptr);
    for (int i = 0; i < 3; ++i) {
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH;
      column.cx = i == 0 ? 60 : 120;
      SendMessageA(list_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
      record_.currentWidths[i] = column.cx;
    }
    for (int i = 0; i < 3; ++i) {
      LVITEMA item{};
      item.mask = LVIF_TEXT;
      item.iItem = i;
      item.pszText = const_cast<char*>("sor");
      SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    record_.columnCount = 3;
    record_.rowCount = 3;
    record_.currentRow = 1;
  }
  void TearDown() override { DestroyWindow(dialog_); }
  uint8_t Run(int32_t column, WPARAM key, int choose, const char* fifth = "ot") {
    g_key = key;
    g_choose = choose;
    SetTimer(dialog_, 91, 10, Act);
    return ListCellComboEdit(dialog_, list_, &record_, column, 1, "egy", "ketto", "harom", "negy", fifth, &key_);
  }
  HWND dialog_ = nullptr, list_ = nullptr;
  ListControlDesc record_{};
  int32_t key_ = -1;
};

TEST_F(CellComboTest, TheChosenEntryComesBackAndTheKeysTellTheRowMove) {
  EXPECT_EQ(Run(2, 0, 4), 4) << "the fifth entry";
  EXPECT_EQ(key_, 0);
  EXPECT_EQ(Run(2, 0, 3, nullptr), 3) << "without a fifth entry";
  EXPECT_EQ(Run(2, VK_DOWN, -1), 255);
  EXPECT_EQ(key_, 40);
  EXPECT_EQ(Run(2, VK_UP, -1), 255);
  EXPECT_EQ(key_, 38);
  // The first row has none above it, the last none below.
  record_.currentRow = 0;
  EXPECT_EQ(Run(2, VK_UP, -1), 255);
  EXPECT_EQ(key_, 0);
  record_.currentRow = 2;
  EXPECT_EQ(Run(2, VK_DOWN, -1), 255);
  EXPECT_EQ(key_, 0);
  EXPECT_EQ(Run(2, VK_ESCAPE, -1), 255) << "closed without a choice";
}

TEST_F(CellComboTest, TheDropDownLiesOverTheCellAtLeastNinetyPixelsWide) {
  Run(0, VK_ESCAPE, -1);
  const int32_t firstLeft = g_frame.left;
  EXPECT_EQ(g_frame.right - g_frame.left, 90 + 2) << "a 60-pixel column gets a 90-pixel drop-down";
  Run(1, VK_ESCAPE, -1);
  EXPECT_EQ(g_frame.left - firstLeft, 60) << "the second column begins after the first";
  EXPECT_EQ(g_frame.right - g_frame.left, 120 + 2);
}

}  // namespace
