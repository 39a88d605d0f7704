// The layout pages of the table dialog: the number fields take what is typed without
// rewriting it and bring it into range when the field is left, and each takes only as
// many characters as its value needs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "drawing_fixture.h"
#include "base/analysis_settings.h"
#include "places/place_table_dialog.h"
#include "win32_automation.h"
#include "win32_commctrl.h"

namespace {

class PlaceTablePages : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    AutomationReset();
    kept_ = TableDialog();
    keptStep_ = ChannelPlanningSettingsRecord().spinSteps[0];
    TableGrafikDefaults(TableDialog().current);
    TableDialog().collected = true;
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
    tab_ = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 0, 0, 580, 380, owner_, nullptr, nullptr,
                           nullptr);
  }
  void TearDown() override {
    if (page_) DestroyWindow(page_);
    DestroyWindow(owner_);
    ChannelPlanningSettingsRecord().spinSteps[0] = keptStep_;
    TableDialog() = kept_;
    AutomationReset();
    DrawingTest::TearDown();
  }
  HWND Open(int n) {
    if (page_) DestroyWindow(page_);
    page_ = PlaceTablePageCreate(tab_, n);
    return page_;
  }
  std::string Text(int id) {
    char text[64] = "";
    GetDlgItemTextA(page_, id, text, sizeof text);
    return text;
  }
  void Leave(int id) {
    SendMessageA(page_, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(page_, id)));
  }
  static int Beeps() {
    int beeps = 0;
    for (int i = 0; i < AutomationLogCount(); ++i) {
      AutomationEvent e{};
      if (AutomationLogGet(i, &e) && e.kind == AUTOMATION_BEEP) ++beeps;
    }
    return beeps;
  }
  TableDialogState kept_;
  double keptStep_ = 0.5;
  HWND owner_ = nullptr, tab_ = nullptr, page_ = nullptr;
};

TEST_F(PlaceTablePages, ANumberIsBroughtIntoRangeWhenTheFieldIsLeftNotWhileItIsTyped) {
  TableGrafikRecord& l = TableDialog().current;
  const struct {
    int page, id;
    const char* typed;
    const char* left;  // the text once the field is left
    bool beeps;
    double (*value)(const TableGrafikRecord&);
  } cases[] = {
      {2, 32102, "1", "2.0mm", true, [](const TableGrafikRecord& r) -> double { return r.columnWidths[0]; }},
      {2, 32104, "15", "15.0mm", false, [](const TableGrafikRecord& r) -> double { return r.columnWidths[1]; }},
      {2, 32106, "950", "900.0mm", true, [](const TableGrafikRecord& r) -> double { return r.columnWidths[2]; }},
      {3, 12024, "1", "2.0mm", true, [](const TableGrafikRecord& r) -> double { return r.titleRowHeight; }},
      {3, 12027, "7.5", "7.5mm", false, [](const TableGrafikRecord& r) -> double { return r.rowHeight; }},
      {4, 32102, "0", "0.50", true,
       [](const TableGrafikRecord&) -> double { return ChannelPlanningSettingsRecord().spinSteps[0]; }},
  };
  for (const auto& c : cases) {
    ASSERT_NE(Open(c.page), nullptr) << c.page;
    AutomationLogClear();
    SetDlgItemTextA(page_, c.id, c.typed);
    EXPECT_EQ(Text(c.id), c.typed) << c.id << ": what is typed stays while the field has the focus";
    EXPECT_EQ(Beeps(), 0) << c.id;
    Leave(c.id);
    EXPECT_EQ(Text(c.id), c.left) << c.id;
    EXPECT_EQ(Beeps() > 0, c.beeps) << c.id;
    char shown[32];
    std::snprintf(shown, sizeof shown, c.page == 4 ? "%-.2f" : "%.1fmm", c.value(l));
    EXPECT_EQ(std::string(shown), c.left) << c.id << ": the layout holds what the field shows";
  }
}

TEST_F(PlaceTablePages, EachNumberFieldTakesOnlyTheCharactersItsValueNeeds) {
  const struct {
    int page, id, characters;
  } cases[] = {{1, 12011, 3},  {2, 32102, 10}, {2, 32108, 10}, {2, 32114, 10},
               {3, 12024, 10}, {3, 12027, 10}, {4, 32102, 6}};
  for (const auto& c : cases) {
    ASSERT_NE(Open(c.page), nullptr) << c.page;
    EXPECT_EQ(SendDlgItemMessageA(page_, c.id, EM_GETLIMITTEXT, 0, 0), c.characters) << c.page << " " << c.id;
  }
}

}  // namespace
