// The terminal search on a field's connection-points file: the strip list tells each
// strip's count and change marks, a terminal chosen with its connection point is shown
// on its page and marked, and the dialog opens again where the user left it; the page's
// terminals are marked by priority, or a note says there is none.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cp1250.h"
#include "strip_field_fixture.h"
#include "stores/page_lists.h"
#include "strips/drawing/strip_rows.h"
#include "terminals/terminal_data_search.h"
#include "terminals/terminal_search.h"
#include "win32_automation.h"
#include "raster/wires/marks.h"
#include "wirograph_resources.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class TerminalSearchTest : public StripFieldTest {
 protected:
  void SetUp() override {
    StripFieldTest::SetUp();
    resources_ = std::make_unique<WirographResources>(drive_);
    host_.MainWindowHandle = resources_->owner();
    std::strcpy(Places().records[0].stripName[1], "X2");
    StripWrite(2, 2, {3});
    ConnectionPointTable& table = ConnectionPoints();
    table.entries[1].sub[0].values17[0] = 12;  // the second terminal at (12, 7) of page 3
    table.entries[1].sub[0].values21[0] = 7;
    ASSERT_EQ(WriteFieldConnectionPoints(1, 2, 1), 0);
    ASSERT_EQ(WriteStripChangeMarks(1, 4, 0, 1, 0, 0), 0);
    PageStore(3, {{{12, 7, 2, 2}}, {{20, 7, 2, 1}}});
    ASSERT_EQ(logical::LogicalPageRead(3), -1);
    for (int unit : {10, 13}) DataBaseUnitClose(unit);
    raster::ClearMarkList();
  }
  void TearDown() override {
    host_.MainWindowHandle = nullptr;
    resources_.reset();
    StripFieldTest::TearDown();
  }
  static std::vector<int> Marked() {
    std::vector<int> cells;
    raster::MarkListRewind();
    int32_t kind = 0, page = 0, column = 0, row = 0;
    raster::MarkRectangle rectangle{};
    while (raster::NextMark(&kind, &page, &column, &row, &rectangle))
      if (kind == 5) cells.push_back(row * 80 + column);
    return cells;
  }
  std::unique_ptr<WirographResources> resources_;
};

TEST_F(TerminalSearchTest, AChosenTerminalIsShownOnItsPageAndMarked) {
  static std::string second, fifth;
  AutomationAnswerDialog("SorkapocsKeresBox", [](HWND dialog, const char*, void*) {
    second = TerminalSearchStripText(1);
    fifth = TerminalSearchStripText(4);
    AutomationSelect(dialog, 1652, 1);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  TerminalSearchCommand();
  EXPECT_NE(second.find("-X2 (2 db.......)"), std::string::npos) << second;
  EXPECT_NE(fifth.find(" - .!.."), std::string::npos) << fifth;
  EXPECT_EQ(Marked(), (std::vector<int>{7 * 80 + 12}));
}

// The strip chosen in the search tells its change marks as the strip editors do, and the
// terminal last shown keeps a light grey row.
TEST_F(TerminalSearchTest, TheChosenStripsChangeMarksAreShownAndTheShownTerminalStaysGrey) {
  static std::string marked;
  static bool markedShown = true, plainShown = true;
  static COLORREF shownRow = 0, otherRow = 0;
  AutomationAnswerDialog("SorkapocsKeresBox", [](HWND dialog, const char*, void*) {
    AutomationSelect(dialog, 10207, 1);
    plainShown = IsWindowVisible(GetDlgItem(dialog, 10214)) != FALSE;
    AutomationSelect(dialog, 1652, 1);
    AutomationClick(dialog, 10414);
    shownRow = TerminalSearchRow(ConnectionPoints(), 1, false).background;
    otherRow = TerminalSearchRow(ConnectionPoints(), 0, false).background;
    AutomationSelect(dialog, 10207, 4);
    char text[256] = {};
    GetDlgItemTextA(dialog, 10214, text, sizeof text);
    marked = text;
    markedShown = IsWindowVisible(GetDlgItem(dialog, 10214)) != FALSE;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  TerminalSearchCommand();
  EXPECT_FALSE(plainShown);
  EXPECT_TRUE(markedShown);
  EXPECT_FALSE(marked.empty());
  EXPECT_EQ(shownRow, RGB(192, 192, 192));
  EXPECT_EQ(otherRow, RGB(255, 255, 255));
}

TEST_F(TerminalSearchTest, TheSearchOpensAgainWhereItWasLeft) {
  static RECT second{};
  AutomationAnswerDialog("SorkapocsKeresBox", [](HWND dialog, const char*, void*) {
    RECT r{};
    GetWindowRect(dialog, &r);
    MoveWindow(dialog, 40, 60, r.right - r.left, r.bottom - r.top, TRUE);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  TerminalSearchCommand();
  AutomationAnswerDialog("SorkapocsKeresBox", [](HWND dialog, const char*, void*) {
    GetWindowRect(dialog, &second);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  TerminalSearchCommand();
  EXPECT_EQ(second.left, 40);
  EXPECT_EQ(second.top, 60);
}

TEST_F(TerminalSearchTest, ThePagesPriorityTerminalsAreMarkedOrANoteSaysThereIsNone) {
  AutomationReset();
  ModuleGlobalsRecord().ell = nullptr;  // the note as the module's own box
  PageTerminalSearchCommand(22103);
  ModuleGlobalsRecord().ell = &ell_;
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "prioritásos", 0), 0) << "the note";
  EXPECT_TRUE(Marked().empty());
  CellBits(kContentPlane, 20, 7, kContentPriority, true);
  PageTerminalSearchCommand(22103);
  EXPECT_EQ(Marked(), (std::vector<int>{7 * 80 + 20}));
  EXPECT_EQ(MarkTerminalsOnPage(3, 0, 1), 2) << "both of strip 2";
}

TEST_F(TerminalSearchTest, TheStripSearchEndsWithTheChosenStripAndItsTerminalsAreMarked) {
  static std::string first, second;
  AutomationAnswerDialog("SorkapLecKeresesBox", [](HWND dialog, const char*, void*) {
    first = DataStripLine(0);
    second = DataStripLine(1);
    AutomationSelect(dialog, 10207, 1);
    AutomationClick(dialog, 22101);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  PageTerminalSearchCommand(22101);
  EXPECT_EQ(first.find("Van"), std::string::npos) << first;
  EXPECT_NE(second.find("\tVan......"), std::string::npos) << second;
  EXPECT_EQ(Marked(), (std::vector<int>{7 * 80 + 12, 7 * 80 + 20}));
}

TEST_F(TerminalSearchTest, ADatumThePageHasNotIsAskedAboutAndTheDialogKept) {
  static bool priorityMarkable = true, fixedMarkable = false;
  AutomationAnswerMessageBox("prioritásos", IDNO);
  AutomationAnswerDialog("SorkapAdatKeresesBox", [](HWND dialog, const char*, void*) {
    priorityMarkable = IsWindowEnabled(GetDlgItem(dialog, 29013)) != FALSE;
    fixedMarkable = IsWindowEnabled(GetDlgItem(dialog, 29014)) != FALSE;
    AutomationClick(dialog, 22103);  // priority: asked, No keeps the dialog
    AutomationClick(dialog, 26014);  // fixed: present, ends with it
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  ModuleGlobalsRecord().ell = nullptr;  // the question as the module's own box
  PageTerminalSearchCommand(22106);
  ModuleGlobalsRecord().ell = &ell_;
  EXPECT_FALSE(priorityMarkable);
  EXPECT_TRUE(fixedMarkable);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "prioritásos", 0), 0);
  EXPECT_EQ(TerminalDataSearch().criterion, 5);
  EXPECT_EQ(Marked().size(), 2u) << "both terminals are fixed";
}

TEST_F(TerminalSearchTest, ATypeIsCountedOnEveryPage) {
  PageList().currentCount = 4;
  int16_t counts[513] = {};
  TypePageCount(0, counts);
  EXPECT_EQ(counts[3], 2);
  EXPECT_EQ(counts[1] + counts[2] + counts[4], 0);
  TypePageCount(1, counts);
  EXPECT_EQ(counts[3], 0) << "another type";
  EXPECT_EQ(TypePageCountText(7), "(7)");
  EXPECT_EQ(TypePageCountText(253), "(>252)");
}

TEST_F(TerminalSearchTest, TheTerminalPictureShowsAJumperPassingOnOrEndingAtTheTerminal) {
  auto table = std::make_unique<ConnectionPointTable>();
  std::memset(table.get(), 0, sizeof *table);
  table->count = 3;
  for (int slot = 0; slot < 3; ++slot) {
    ConnectionPointEntry& e = table->entries[slot];
    e.inUse = 1;
    uint8_t* level = reinterpret_cast<uint8_t*>(&e.sub[0]);
    level[2] = slot < 2 ? 2 : 0;  // jumper 2 on the first two terminals
    level[127] = 1;               // in lane 1
  }
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 90, 16);
  HGDIOBJ kept = SelectObject(dc, bitmap);
  HDC glyphs = CreateCompatibleDC(screen);
  HGDIOBJ keptGlyphs = SelectObject(glyphs, StripGlyphs());
  const RECT cell = {0, 0, 90, 16};
  auto paint = [&](int slot) {
    PatBlt(dc, 0, 0, 90, 16, WHITENESS);
    TerminalPictureCellPaint(*table, slot, cell, dc, glyphs);
  };
  const int lane = 31 + 4;
  paint(0);
  EXPECT_NE(GetPixel(dc, lane, 14), RGB(255, 255, 255)) << "the jumper goes on to the next terminal";
  paint(1);
  EXPECT_EQ(GetPixel(dc, lane, 14), RGB(255, 255, 255)) << "it ends at this one";
  EXPECT_NE(GetPixel(dc, lane, 2), RGB(255, 255, 255));
  paint(2);
  EXPECT_EQ(GetPixel(dc, lane, 2), RGB(255, 255, 255)) << "no jumper";
  SelectObject(glyphs, keptGlyphs);
  DeleteDC(glyphs);
  SelectObject(dc, kept);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  StripGlyphsFree();
}

}  // namespace
