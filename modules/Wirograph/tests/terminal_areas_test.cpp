// Terminal areas on a page's raster: what an area tells of its terminals' places and
// strips, the numbering grids (a multi-level terminal drawn as three cells is one number
// row by row and three column by column), the numbering written through the area
// dialog with the next start number remembered, and the start number that would run
// past the strip's end refused with its message; the field's type list editor opened
// from the dialog on the area's type.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../modulelib/logical/tests/logical_page_fixture.h"
#include "cp1250.h"
#include "stores/field_records.h"
#include "settings/terminal_select.h"
#include "stores/places.h"
#include "terminals/terminal_areas.h"
#include "terminals/terminal_cell_words.h"
#include "win32_automation.h"
#include "wirograph_resources.h"

using namespace modulekit;

namespace {

class TerminalAreasTest : public LogicalPageFieldTest {
 protected:
  void SetUp() override {
    LogicalPageFieldTest::SetUp();
    resources_ = std::make_unique<WirographResources>(drive_);
    host_.MainWindowHandle = resources_->owner();
    PlaceStore& places = Places();
    places.count = 2;
    places.records.assign(2, PlaceRecord{});
    places.currentPlace = 1;
    TerminalTypesRecord& types = FieldRecords().terminalTypes;
    types = TerminalTypesRecord{};
    types.typeNumber[0] = 1;
    types.typeNumber[1] = 2;
    types.values9[1][0] = 3;  // type 1 has three levels
    TerminalArea() = TerminalAreaState{};
    TerminalArea().read = true;  // the settings file is not the test's
  }
  void TearDown() override {
    host_.MainWindowHandle = nullptr;
    resources_.reset();
    LogicalPageFieldTest::TearDown();
  }
  static void Cell(int c, int r, int strip, int type = 2, int level = 0, int place = 1) {
    CellWordSet(kFlagPlane, c, r,
                kFlagConnectionPoint | (static_cast<uint32_t>(place) << 2) |
                    (static_cast<uint32_t>(level) << kFlagLevelShift));
    CellWordSet(kContentPlane, c, r,
                (static_cast<uint32_t>(type) << kContentTypeShift) |
                    (static_cast<uint32_t>(strip - 1) << kContentStripShift));
  }
  static int Number(int c, int r) {
    return static_cast<int>((CellWord(kContentPlane, c, r) & kContentNumber) >> kContentNumberShift);
  }
  static int RowGrid(int c, int r) { return TerminalArea().rowGrid[static_cast<size_t>(r * 80 + c)]; }
  static int ColumnGrid(int c, int r) { return TerminalArea().columnGrid[static_cast<size_t>(r * 80 + c)]; }
  std::unique_ptr<WirographResources> resources_;
};

TEST_F(TerminalAreasTest, AnAreaTellsWhetherItsTerminalsShareAPlaceAndAStrip) {
  Cell(10, 10, 3);
  Cell(11, 10, 3);
  TerminalAreaCollect(10, 10, 11, 10);
  EXPECT_EQ(TerminalArea().placeIndex, 0);
  EXPECT_EQ(TerminalArea().stripNumber, 3);
  Cell(12, 10, 4);
  TerminalAreaCollect(10, 10, 12, 10);
  EXPECT_EQ(TerminalArea().placeIndex, 0);
  EXPECT_EQ(TerminalArea().stripNumber, 0);
  Cell(12, 10, 3, 2, 0, 2);
  TerminalAreaCollect(10, 10, 12, 10);
  EXPECT_EQ(TerminalArea().placeIndex, -1);
  EXPECT_EQ(TerminalArea().stripNumber, 0);
  TerminalAreaCollect(40, 40, 45, 45);
  EXPECT_EQ(TerminalArea().terminals, 0);
  AutomationReset();
  EXPECT_EQ(TerminalAreaModify(40, 40, 45, 45), 1) << "no terminal: the command starts again";
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0);
}

TEST_F(TerminalAreasTest, AMultiLevelTerminalIsOneNumberRowByRowAndOneALevelColumnByColumn) {
  for (int level = 0; level < 3; ++level) Cell(20 + level, 5, 1, 3, level);
  Cell(20, 6, 1);
  TerminalAreaGridsBuild(20, 5, 22, 6);
  EXPECT_EQ(TerminalArea().rowCount, 2);
  for (int c = 20; c <= 22; ++c) EXPECT_EQ(RowGrid(c, 5), 1) << c;
  EXPECT_EQ(RowGrid(20, 6), 2);
  EXPECT_EQ(TerminalArea().columnCount, 4);
  EXPECT_EQ(ColumnGrid(20, 5), 1);
  EXPECT_EQ(ColumnGrid(20, 6), 2);
  EXPECT_EQ(ColumnGrid(21, 5), 3);
  EXPECT_EQ(ColumnGrid(22, 5), 4);
}

TEST_F(TerminalAreasTest, TheAreaDialogNumbersTheTerminalsFromTheStartGiven) {
  for (int c = 30; c <= 32; ++c) Cell(c, 8, 2);
  AutomationAnswerDialog("SorkapocsTerModBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 10211);
    AutomationSetText(dialog, 10308, "5");
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(TerminalAreaModify(30, 8, 32, 8), IDOK);
  for (int c = 30; c <= 32; ++c) {
    EXPECT_EQ(Number(c, 8), c - 25) << c;
    EXPECT_NE(CellWord(kContentPlane, c, 8) & kContentPriority, 0u);
  }
  EXPECT_EQ(TerminalArea().remembered.numberingStart, 8) << "the next area goes on from here";
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
}

TEST_F(TerminalAreasTest, TheCostStatesListReadsInCodePage1250) {
  for (int c = 30; c <= 32; ++c) Cell(c, 8, 2);
  std::vector<std::string> states;
  AutomationAnswerDialog("SorkapocsTerModBox", [](HWND dialog, const char*, void* seen) {
    auto& out = *static_cast<std::vector<std::string>*>(seen);
    const LRESULT count = SendDlgItemMessageA(dialog, 10410, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[64] = "";
      SendDlgItemMessageA(dialog, 10410, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      out.push_back(text);
    }
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &states);
  TerminalAreaModify(30, 8, 32, 8);
  const std::vector<std::string> expected = {"Új........"_cp.c_str(), "Meglévő......."_cp.c_str(),
                                             "Felhasznált......."_cp.c_str(), "Bontandó........"_cp.c_str(),
                                             "Cserélendő........"_cp.c_str()};
  EXPECT_EQ(states, expected);
}

TEST_F(TerminalAreasTest, TheDirectionPicturesFollowTheNumberingChoice) {
  for (int c = 30; c <= 32; ++c) Cell(c, 8, 2);
  AutomationAnswerDialog("SorkapocsTerModBox", [](HWND dialog, const char*, void*) {
    auto picture = [dialog](int id) { return SendDlgItemMessageA(dialog, id, BM_GETIMAGE, IMAGE_BITMAP, 0); };
    AutomationClick(dialog, 10211);
    const LRESULT rows = picture(10327), columns = picture(10329);
    EXPECT_NE(rows, 0);
    EXPECT_NE(columns, 0);
    AutomationClick(dialog, 32111);
    EXPECT_NE(picture(10329), columns) << "column-wise chosen: its picture pressed";
    EXPECT_NE(picture(10327), rows) << "and the row-wise one released";
    EXPECT_NE(picture(10327), 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 10329), BST_CHECKED);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(TerminalAreaModify(30, 8, 32, 8), 0);
}

TEST_F(TerminalAreasTest, AStartNumberThatRunsPastTheStripsEndIsRefused) {
  for (int c = 30; c <= 34; ++c) Cell(c, 8, 2);
  AutomationAnswerMessageBox("Az utolsó számozandó", IDOK);
  AutomationAnswerDialog("SorkapocsTerModBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 10211);
    AutomationSetText(dialog, 10308, "1020");
    AutomationClick(dialog, IDOK);
    char shown[16] = "";
    AutomationGetText(dialog, 10308, shown, sizeof shown);
    EXPECT_STREQ(shown, "1022");
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(TerminalAreaModify(30, 8, 34, 8), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "A számozandó sorkapcsok száma: [5.]", 0), 0);
  EXPECT_EQ(Number(30, 8), 0) << "nothing numbered";
}

TEST_F(TerminalAreasTest, TheListButtonEditsTheFieldsTypesWithTheAreasTypeCurrent) {
  Cell(30, 8, 2, 3);
  TerminalArea().remembered.type = 2;
  TerminalArea().remembered.typeIndex = 1;
  static int editorCurrent = -1;
  editorCurrent = -1;
  AutomationAnswerDialog("SorkapocsListaModBox", [](HWND dialog, const char*, void*) {
    editorCurrent = settings::TerminalSelect().current;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("SorkapocsTerModBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 1616);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(TerminalAreaModify(30, 8, 30, 8), 0);
  EXPECT_EQ(editorCurrent, 1) << "the editor opened on the area's catalogue type";
}

}  // namespace
