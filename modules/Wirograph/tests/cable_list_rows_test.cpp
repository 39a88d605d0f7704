// The rows of the cable list editor painted into a picture and checked against their
// reviewed golden image: a field's header, the current cable selected, a changed
// designation, a changed state with the comparison window open, a changed core order,
// an optical cable whose optical data the edit removed, the row an interrupted load
// leaves and the row of an empty list; and the texts and change masks of the columns.
#include "cablelist/cable_list_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cablelist/cable_list_dialog.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "row_picture.h"
#include "stores/places.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace {

using namespace circuit;

class CableListRows : public ::testing::Test {
 protected:
  void SetUp() override {
    std::strcpy(ProjectFieldNames().designation[0], "=A1");
    ProjectFieldNames().indent[0] = 100;
    CableEditTable& table = CableEdits();
    table = CableEditTable{};
    table.loaded = true;
    table.entries.resize(7);
    table.entries[0].entryState = kEntryHeader;
    for (int i = 1; i <= 5; ++i) {
      CableEditEntry& e = table.entries[static_cast<size_t>(i)];
      e.entryState = kEntryCable;
      e.cableIndex = static_cast<int16_t>(i - 1);
      e.firstPlace = 1;
      e.secondPlace = 2;
      e.sign = static_cast<uint8_t>(i);
      e.signFixed = 1;
      CableRecord& r = e.current;
      std::snprintf(r.fieldText, sizeof r.fieldText, "W%i", i);
      std::strcpy(r.groupName, "NYY-J");
      std::strcpy(r.typeName, "4x2,5");
      std::strcpy(r.name, "Táp"_cp.c_str());
      r.coreCount = 4;
      r.spareCores = 1;
      r.length = 12.5 * i;
      e.asRead = r;
    }
    table.entries[1].listMark = 1;
    std::strcpy(table.entries[2].current.fieldText, "K2");
    table.entries[2].changeFlags = 1;
    table.entries[3].current.zero78 = 3;
    table.entries[3].changeFlags = 0x100 | kComparisonOpenBit;
    table.entries[4].changeFlags = kCoreOrderChangedBit;
    table.entries[5].asRead.flags = 1;
    table.entries[5].changeFlags = 0x1000;
    table.entries[5].current.lengthSource = 1;
    table.entries[5].current.measuredLength = 61.25;
    CableListDialog().current = 1;
    CableListDialog().filter = CableListFilter{};
  }
  void TearDown() override {
    CableEditTableFree();
    CableListDialog().current = -1;
  }
};

TEST_F(CableListRows, EveryChangedCellIsMarkedInItsRow) {
  const int32_t widths[kCableEditColumns] = {40, 14, 46, 60, 60, 30, 30, 50, 46, 40, 76, 70, 60, 40, 40, 20, 40};
  ListControlDesc record = ListCtrlRecordMake("KabelSet", kCableEditColumns, 36300, kCableList, widths);
  record.alignment[11] = record.alignment[12] = 1;
  auto paint = [](const DRAWITEMSTRUCT* item, HWND, ListControlDesc* r) {
    DRAWITEMSTRUCT row = *item;
    if (row.itemID == 7) row.itemData = kCableEditNoData;
    CableEditRowPaint(&row, r);
  };
  ExpectRowsPicture(nullptr, record, paint, 762, 16, {0, ODS_SELECTED, 0, 0, 0, 0, 0, 0}, "cable_list_rows.png");
}

TEST_F(CableListRows, TheColumnsShowTheEditedValuesAndAnswerTheirChanges) {
  std::string texts[kCableEditColumns];
  CableEditRowTexts(CableEdits().entries[5], CableListDialog().filter, texts);
  EXPECT_EQ(texts[0], "104.");
  EXPECT_EQ(texts[2], "W5");
  EXPECT_EQ(texts[5], "E");
  EXPECT_EQ(texts[11], "*   61.25 m") << "the measured length in force";
  EXPECT_EQ(texts[13], "") << "no longer optical";
  CableEditRowTexts(CableEdits().entries[4], CableListDialog().filter, texts);
  EXPECT_EQ(texts[16], " * !!!");
  EXPECT_EQ(texts[1], "");
  // The end columns swap their masks with the ends.
  EXPECT_EQ(CableEditColumnMask(3, false), 4u);
  EXPECT_EQ(CableEditColumnMask(3, true), 8u);
  EXPECT_EQ(CableEditColumnMask(2, false), 3u);
  EXPECT_EQ(CableEditColumnMask(10, false), 256u);
  EXPECT_EQ(CableEditColumnMask(0, false), 0u);
}

TEST(CableListRowColours, TheTableOfRowKinds) {
  const COLORREF window = RGB(255, 255, 255);
  struct Case {
    CableRowKind kind;
    bool selected, open, changed, disabled;
    COLORREF background, text;
  } const cases[] = {
      {CableRowKind::NoData, false, false, false, false, RGB(192, 192, 192), RGB(255, 0, 0)},
      {CableRowKind::Header, true, false, false, false, RGB(44, 52, 56), RGB(255, 255, 255)},
      {CableRowKind::Current, true, true, false, false, RGB(0, 86, 14), RGB(255, 255, 255)},
      {CableRowKind::Current, true, false, false, false, RGB(0, 0, 86), RGB(255, 255, 255)},
      {CableRowKind::Cable, true, true, false, false, RGB(0, 127, 60), RGB(255, 255, 255)},
      {CableRowKind::Cable, false, true, true, false, RGB(255, 200, 200), RGB(0, 0, 0)},
      {CableRowKind::Cable, false, true, false, false, RGB(180, 250, 180), RGB(0, 0, 0)},
      {CableRowKind::Cable, false, false, true, false, RGB(255, 230, 230), RGB(0, 0, 0)},
      {CableRowKind::Cable, false, false, false, false, window, RGB(0, 0, 0)},
      {CableRowKind::Cable, true, true, false, true, RGB(164, 164, 164), RGB(0, 0, 0)},
  };
  for (const Case& c : cases) {
    const CableRowColours colours = CableEditRowColours(c.kind, c.selected, c.open, c.changed, c.disabled, window);
    EXPECT_EQ(colours.background, c.background) << static_cast<int>(c.kind) << c.selected << c.open << c.changed;
    EXPECT_EQ(colours.text, c.text);
  }
}

}  // namespace
