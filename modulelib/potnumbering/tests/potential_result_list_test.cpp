// The lists of placed signs: which rows a record's prefix lets through, the record's own
// sign marked, the texts of a row, and the jump target a row or a double click gives.
#include "potnumbering/potential_result_list.h"

#include <cstring>
#include <string>

#include "potential_fixture.h"
#include "potnumbering/potential_listing.h"
#include "stores/page_lists.h"
#include "win32_automation.h"
#include "raster/wires/marks.h"

using namespace modulekit;

namespace {

using namespace potnumbering;

class PotentialResultListTest : public PotentialDbTest {
 protected:
  void SetUp() override {
    PotentialDbTest::SetUp();
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 600, 300, nullptr, nullptr, nullptr, nullptr);
    list_ = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 580, 280, dialog_,
                            reinterpret_cast<HMENU>(kPotentialListControl), nullptr, nullptr);
    for (const char* id : {"1", "10414"}) {
      HWND b = CreateWindowExA(0, "Button", "", WS_CHILD, 0, 0, 10, 10, dialog_,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(std::atoi(id))), nullptr, nullptr);
      (void)b;
    }
    PotentialResults().clear();
    PotentialJumpClear();
    savedFirstPage_ = PageList().firstPage;
  }
  void TearDown() override {
    PageList().firstPage = savedFirstPage_;
    PotentialResults().clear();
    DestroyWindow(dialog_);
    PotentialDbTest::TearDown();
  }
  static logical::Potencial Sign(int32_t id, const char* name, int32_t prefixCode, const char* prefix, int32_t field,
                        int32_t page) {
    logical::Potencial p;
    p.ID = id;
    p.SetName(name);
    p.MAIN_GROUP_ID = 1;
    p.PREFIX_CODE = prefixCode;
    p.SetPrefix(prefix);
    p.POS_FIELD = field;
    p.POS_PAGE = page;
    p.POS_X = 50;
    p.POS_Y = 200;
    return p;
  }
  std::vector<LPARAM> Rows() const {
    std::vector<LPARAM> rows;
    const int count = static_cast<int>(SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      LVITEMA item{};
      item.mask = LVIF_PARAM;
      item.iItem = i;
      SendMessageA(list_, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
      rows.push_back(item.lParam);
    }
    return rows;
  }
  int Beeps() const {
    int count = 0;
    for (int at = AutomationLogFind(AUTOMATION_BEEP, "", 0); at >= 0; at = AutomationLogFind(AUTOMATION_BEEP, "", at + 1))
      ++count;
    return count;
  }
  HWND dialog_ = nullptr, list_ = nullptr;
  ListControlDesc record_ = PotentialSearchListRecord();
  int savedFirstPage_ = 0;
};

TEST_F(PotentialResultListTest, PrefixDecidesTheRowsAndTheOwnSignIsMarkedOnce) {
  PotentialResults() = {Sign(4, "L1", 0, "", 3, 1), Sign(5, "L1", 1 | 8, "X", 3, 2), Sign(5, "L1", 1 | 8, "X", 3, 4),
                        Sign(6, "L1", 1 | 8, "Y", 3, 3)};
  logical::PotentialDisplayRecord own{};
  own.id = 5;
  own.prefixCode = 1 | 8;
  std::strcpy(own.prefix, "X");
  FillPotentialList(list_, &record_, own, false);
  EXPECT_EQ(Rows(), (std::vector<LPARAM>{1, 2}));  // no prefix and another own text left out
  EXPECT_EQ(record_.rowCount, 2);
  EXPECT_EQ(record_.currentRow, 0);
  EXPECT_TRUE(PotentialResults()[1].STATE & kListedOwn);
  EXPECT_FALSE(PotentialResults()[2].STATE & kListedOwn);  // only the first of the same ID
  EXPECT_EQ(SendMessageA(list_, LVM_GETITEMSTATE, 0, LVIS_SELECTED), LVIS_SELECTED);

  FillPotentialList(list_, &record_, own, true);
  EXPECT_EQ(Rows(), (std::vector<LPARAM>{0, 1, 2, 3}));
  EXPECT_EQ(record_.currentRow, 1);
  FillPotentialList(nullptr, &record_, own, true);  // no window: nothing
  EXPECT_EQ(record_.rowCount, 4);
}

TEST_F(PotentialResultListTest, RowTextsShowKindFieldAndShownPage) {
  PageList().firstPage = 10;
  logical::Potencial odd = Sign(7, "L1", 0, "", 3, 3);
  odd.MAIN_GROUP_ID = 0;
  odd.POT_EQUAL_ID = 0;
  PotentialResults() = {odd, Sign(8, "207", 0, "", 300, 3)};
  char texts[5][64];
  PotentialRowTexts(0, texts);
  EXPECT_STREQ(texts[0], "L1");
  EXPECT_STREQ(texts[1], "- ? -");
  EXPECT_STREQ(texts[2], " -");
  EXPECT_EQ(std::string(texts[3]).substr(0, 1), "=");
  EXPECT_EQ(std::string(texts[4]).substr(0, 3), " 13");  // page 3 of a field whose pages start after 10
  PotentialRowTexts(1, texts);
  EXPECT_STREQ(texts[3], "=");  // a field outside 1-255: no name and no offset
  EXPECT_EQ(std::string(texts[4]).substr(0, 3), "  3");
  PotentialRowTexts(5, texts);
  EXPECT_STREQ(texts[0], "");
}

TEST_F(PotentialResultListTest, ARowWithoutValidPositionOnlyBeepsAndTheCurrentPageIsOnlyMarked) {
  logical::Potencial lost = Sign(9, "L1", 0, "", 0, 0);
  PotentialResults() = {lost, Sign(0, "L2", 0, "", 3, 7), Sign(10, "L3", 0, "", 3, 7)};
  PotentialSearchListRecord().rowCount = 3;
  PotentialSearchListRecord().currentRow = 0;
  PotentialListSelect(dialog_, 0);  // found, but nowhere: the target is no jump
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog_, IDOK)));
  const int before = Beeps();
  PotentialListDoubleClick(dialog_);
  EXPECT_EQ(Beeps(), before + 1);
  PotentialListSelect(dialog_, 1);  // no ID: cleared
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog_, kPotentialShowButton)));
  EXPECT_EQ(PotentialJump().field, -1);
  EXPECT_EQ(PotentialListTargetSet(1, &record_), 0);
  record_.rowCount = 3;
  ASSERT_EQ(PotentialListTargetSet(2, &record_), 1);
  EXPECT_TRUE(PotentialJumpValid());
  PotentialListDoubleClick(dialog_);
  EXPECT_EQ(Beeps(), before + 1);
  MSG message{};
  EXPECT_TRUE(PeekMessageA(&message, dialog_, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(message.wParam, static_cast<WPARAM>(IDOK));

  raster::ClearMarkList();
  PotentialTargetShow();  // field 3, page 7: the current page, only the cell is marked
  int32_t kind = 0, page = 0, column = 0, row = 0;
  raster::MarkRectangle rectangle{};
  ASSERT_GE(raster::MarkListRewind(), 1);
  bool marked = false;
  while (raster::NextMark(&kind, &page, &column, &row, &rectangle))
    if (kind == 11) marked = column == 10 && row == 9;
  EXPECT_TRUE(marked);
  EXPECT_EQ(CurrentFieldState().pageNumber, 7);
  EXPECT_EQ(PotentialJump().page, 7);  // the target stays
  raster::ClearMarkList();
}

}  // namespace
