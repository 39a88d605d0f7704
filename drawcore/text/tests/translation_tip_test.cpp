// The translation list's tooltip over a real list view: which cell explains what,
// nothing below the last row or for a missing text, and one tooltip window at a time.
#include "../../command/tests/command_fixture.h"

#include <cstring>
#include "cp1250.h"
#include <string>

#include "selection_lists.h"
#include "translation_tip.h"
#include "win32_user_commctrl.h"

namespace {

class TranslationTipTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    if (!host_->TranslationSettingsRecord)
      host_->TranslationSettingsRecord = reinterpret_cast<TranslationSettings*>(translation_);
    TranslateElemListaReset();
    TranslateElem first{};
    std::strcpy(first.Text, "Megszakító"_cp.c_str());
    first.Flags = TRANSLATE_FLAG_ON_AT_START | TRANSLATE_FLAG_TRANSLATE;
    TranslateElemListaAdd(first);
    TranslateElem second{};
    std::strcpy(second.Text, "Sorkapocs");
    std::strcpy(second.Translated, "Terminal");
    second.Flags = TRANSLATE_FLAG_ON_AT_START | TRANSLATE_FLAG_TRANSLATE | TRANSLATE_FLAG_FOUND;
    TranslateElemListaAdd(second);
    list_ = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 700, 200,
                            host_->MainWindowHandle, nullptr, nullptr, nullptr);
    ASSERT_TRUE(list_);
    for (int k = 0; k < 7; ++k) {
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH;
      column.cx = 100;
      ListView_InsertColumn(list_, k, &column);
      desc_.ColumnWidths[k] = 100;
    }
    for (int k = 0; k < 2; ++k) {
      LVITEMA item{};
      item.mask = LVIF_PARAM | LVIF_TEXT;
      item.iItem = k;
      item.lParam = k;
      item.pszText = const_cast<char*>("x");
      ListView_InsertItem(list_, &item);
    }
    desc_.RowCount = 2;
  }
  void TearDown() override {
    if (HWND tip = TranslationTipWindow()) DestroyWindow(tip);
    DestroyWindow(list_);
    TranslateElemListaReset();
    CommandTest::TearDown();
  }
  // The cursor over a cell, then the tooltip's text ("" without a tooltip).
  std::string TipAt(int32_t row, int32_t column) {
    RECT r{};
    r.left = LVIR_BOUNDS;
    SendMessageA(list_, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    const int32_t height = r.bottom - r.top;
    POINT p{column * 100 + 50, r.top + row * height + height / 2};
    ClientToScreen(list_, &p);
    SetCursorPos(p.x, p.y);
    TranslationListTip(host_->MainWindowHandle, list_, &desc_);
    HWND tip = TranslationTipWindow();
    if (!tip || !IsWindow(tip)) return "";
    char text[4097] = {};
    GetWindowTextA(tip, text, sizeof text);
    return text;
  }

  HWND list_ = nullptr;
  TranslationListDesc desc_{};
  uint8_t translation_[552] = {};
};

TEST_F(TranslationTipTest, CellsExplainThemselvesAndOnlyOneTipIsOpen) {
  EXPECT_EQ(TipAt(0, 0), std::string("Megszakító"_cp.c_str()));
  HWND first = TranslationTipWindow();
  // The state: to be translated by default, on, and not in the dictionary.
  EXPECT_EQ(TipAt(0, 1), BaseText(312) + BaseText(316));
  EXPECT_FALSE(IsWindow(first));
  // No changed text: no tooltip in the third column; the second row has one.
  EXPECT_EQ(TipAt(0, 2), "");
  EXPECT_EQ(TipAt(1, 2), "Terminal");
  // Below the last row nothing is shown.
  EXPECT_EQ(TipAt(3, 0), "");
  EXPECT_EQ(TranslationTipWindow(), nullptr);
}

}  // namespace
