// The table standards box "KabelTableStandardBox" over the dialog's standards: a stored
// layout chosen for the edited one, the edited layout stored through the new-entry row,
// Insert refused on a full list and a row dragged out of the list deleted.
#include <gtest/gtest.h>

#include <cstring>

#include "drawing_fixture.h"
#include "places/place_table_dialog.h"
#include "win32_automation.h"
#include "win32_commctrl.h"

namespace {

constexpr int kList = 1651;

TableGrafikRecord Layout(uint8_t groups) {
  TableGrafikRecord r{};
  TableGrafikDefaults(r);
  r.standardLink = 0;
  r.layoutFlags = 0;
  r.groupCount = groups;
  return r;
}

int Rows(HWND box) { return static_cast<int>(SendMessageA(GetDlgItem(box, kList), LVM_GETITEMCOUNT, 0, 0)); }

int Beeps() {
  int beeps = 0;
  for (int i = 0; i < AutomationLogCount(); ++i) {
    AutomationEvent e{};
    if (AutomationLogGet(i, &e) && e.kind == AUTOMATION_BEEP) ++beeps;
  }
  return beeps;
}

// A notification of the list sent to the box, as the list sends it.
template <typename Notice>
void Notify(HWND box, Notice& notice, UINT code) {
  notice.hdr.hwndFrom = GetDlgItem(box, kList);
  notice.hdr.idFrom = kList;
  notice.hdr.code = code;
  SendMessageA(box, WM_NOTIFY, kList, reinterpret_cast<LPARAM>(&notice));
}

void Key(HWND box, WORD key) {
  NMLVKEYDOWN down{};
  down.wVKey = key;
  Notify(box, down, LVN_KEYDOWN);
}

// The row taken with the mouse and let go far outside the list.
void DragOut(HWND box, int row) {
  NMLISTVIEW drag{};
  drag.iItem = row;
  Notify(box, drag, LVN_BEGINDRAG);
  const LPARAM outside = MAKELPARAM(static_cast<WORD>(-3000), static_cast<WORD>(-3000));
  SendMessageA(box, WM_MOUSEMOVE, MK_LBUTTON, outside);
  SendMessageA(box, WM_LBUTTONUP, 0, outside);
}

struct BoxRun {
  void (*act)(HWND box, BoxRun& run) = nullptr;
  int end = IDOK;
  int rowsBefore = -1, rowsAfter = -1, beeps = -1;
  bool okAtStart = false, okAfter = false;
};

int Answer(HWND box, const char*, void* context) {
  auto* r = static_cast<BoxRun*>(context);
  r->rowsBefore = Rows(box);
  r->okAtStart = IsWindowEnabled(GetDlgItem(box, IDOK)) != FALSE;
  r->act(box, *r);
  r->rowsAfter = Rows(box);
  r->okAfter = IsWindowEnabled(GetDlgItem(box, IDOK)) != FALSE;
  AutomationClick(box, r->end);
  return AUTOMATION_DIALOG_DONE;
}

class TableStandardBoxTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    AutomationReset();
    kept_ = TableDialog();
    TableDialog() = TableDialogState{};
    entries_ = TableEntries();
    TableEntries().count = 0;
  }
  void TearDown() override {
    AutomationReset();
    TableDialog() = kept_;
    TableEntries() = entries_;
    DrawingTest::TearDown();
  }
  static void Stored(int count) {
    TableTemplateTable& s = TableDialog().standards;
    s.count = count;
    s.selected = -1;
    for (int i = 0; i < count; ++i) s.entries[i] = Layout(static_cast<uint8_t>(1 + i % 10));
    for (int i = 0; i < count; ++i) s.entries[i].rowHeight = 4 + i;  // each its own
  }
  int32_t Open(BoxRun& run, int32_t mode) {
    AutomationAnswerDialog("KabelTableStandardBox", Answer, &run);
    const int32_t result = TableStandardBox(nullptr, mode);
    EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "KabelTableStandardBox", 0), 0);
    return result;
  }
  TableDialogState kept_;
  TableEntryArray entries_;
};

TEST_F(TableStandardBoxTest, ChoosingTakesTheStoredLayoutAndKeepsTheLink) {
  Stored(2);
  TableDialog().current = TableDialog().standards.entries[0];
  TableDialog().current.standardLink = 0x81;
  BoxRun run;
  run.act = [](HWND box, BoxRun&) { AutomationSelect(box, kList, 1); };
  ASSERT_EQ(Open(run, 1), 1);
  EXPECT_EQ(run.rowsBefore, 2) << "choosing offers no new-entry row";
  EXPECT_TRUE(run.okAtStart);
  const TableGrafikRecord& now = TableDialog().current;
  EXPECT_EQ(now.groupCount, 2);
  EXPECT_DOUBLE_EQ(now.rowHeight, 5);
  EXPECT_EQ(now.standardLink, 0x82) << "still linked, now to B";
  EXPECT_EQ(TableDialog().standards.selected, 1);
}

TEST_F(TableStandardBoxTest, TheNewEntryRowStoresTheEditedLayout) {
  Stored(1);
  TableDialog().current = Layout(7);
  BoxRun run;
  run.act = [](HWND box, BoxRun&) { AutomationSelect(box, kList, 1); };
  ASSERT_EQ(Open(run, 0), 1);
  EXPECT_EQ(run.rowsBefore, 2);
  EXPECT_FALSE(run.okAtStart) << "nothing chosen to store into yet";
  EXPECT_EQ(run.rowsAfter, 2) << "stored: the new-entry row is gone";
  EXPECT_TRUE(run.okAfter);
  const TableTemplateTable& s = TableDialog().standards;
  ASSERT_EQ(s.count, 2);
  EXPECT_EQ(s.entries[1].groupCount, 7);
  EXPECT_EQ(s.selected, 1);
}

TEST_F(TableStandardBoxTest, InsertOnAFullListBeepsAndCancelKeepsTheList) {
  Stored(16);
  TableDialog().current = Layout(3);
  TableDialog().current.rowHeight = 99;  // stored nowhere
  const TableTemplateTable before = TableDialog().standards;
  BoxRun run;
  run.end = IDCANCEL;
  run.act = [](HWND box, BoxRun& r) {
    AutomationSelect(box, kList, 3);
    const int beeps = Beeps();
    Key(box, VK_INSERT);
    r.beeps = Beeps() - beeps;
  };
  EXPECT_EQ(Open(run, 0), 0);
  EXPECT_EQ(run.rowsBefore, 16) << "no new-entry row on a full list";
  EXPECT_EQ(run.beeps, 1);
  EXPECT_EQ(run.rowsAfter, 16);
  EXPECT_EQ(std::memcmp(&TableDialog().standards, &before, sizeof before), 0);
}

TEST_F(TableStandardBoxTest, ARowDraggedOutOfTheListIsDeleted) {
  Stored(3);
  TableDialog().current = TableDialog().standards.entries[2];
  BoxRun run;
  run.act = [](HWND box, BoxRun&) { DragOut(box, 0); };
  ASSERT_EQ(Open(run, 1), 1);
  EXPECT_EQ(run.rowsBefore, 3);
  EXPECT_EQ(run.rowsAfter, 2);
  const TableTemplateTable& s = TableDialog().standards;
  ASSERT_EQ(s.count, 2);
  EXPECT_DOUBLE_EQ(s.entries[0].rowHeight, 5);
  EXPECT_DOUBLE_EQ(s.entries[1].rowHeight, 6);
}

// Unlike the place box, the table box compares the link byte too.
TEST_F(TableStandardBoxTest, ALayoutOfAnotherLinkIsNotTheStoredOne) {
  Stored(1);
  TableDialog().current = TableDialog().standards.entries[0];
  TableDialog().current.standardLink = 0x81;
  BoxRun store;
  store.end = IDCANCEL;
  store.act = [](HWND, BoxRun&) {};
  Open(store, 0);
  EXPECT_EQ(store.rowsBefore, 2) << "a layout of another link is not the stored one";
}

}  // namespace
