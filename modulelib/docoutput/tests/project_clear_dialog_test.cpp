#include "docoutput/project_clear_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "volmarkmain.h"

namespace {

docoutput::ProjectFileEntry Entry(int flags) {
  docoutput::ProjectFileEntry entry{};
  entry.flags = static_cast<int16_t>(flags);
  return entry;
}

// The icon of a row is the first state of the table that applies; the views show what
// their names say, the delete view exactly what the run deletes.
TEST(ProjectClearDialogTest, TheStateCellAndTheViewsFollowTheFlagsAndTheSettings) {
  constexpr int32_t kDefaults = 0x9F9;
  constexpr int32_t kNoPlanOn = kDefaults | docoutput::kClearNoPlan;
  const struct {
    int flags;
    int32_t settings;
    int cell;
    bool noPlanView, deleteView;
  } cases[] = {
      {docoutput::PfProject | docoutput::PfDatabase | docoutput::PfCompressed, kDefaults, 11, false, false},
      {docoutput::PfProject | docoutput::PfMarked, kDefaults, 5, false, false},
      {docoutput::PfDeletable | docoutput::PfDeleted, kDefaults, 10, false, false},
      {docoutput::PfDeletable | docoutput::PfMarked, kDefaults, 9, false, true},
      {docoutput::PfDeletable | docoutput::PfNoPlanPart, kNoPlanOn, 2, false, true},
      {docoutput::PfDeletable | docoutput::PfNoPlanPart, kDefaults, 3, false, false},
      {docoutput::PfDeletable | static_cast<uint16_t>(docoutput::PfRemade), kDefaults, 3, false, false},
      {docoutput::PfMarked, kDefaults, 8, true, true},
      {docoutput::PfListTxt, kDefaults, 7, true, true},
      {docoutput::PfListTxt, kDefaults & ~docoutput::kClearTxt, 6, true, false},
      {0, kDefaults, 6, true, false},
  };
  for (const auto& c : cases) {
    const docoutput::ProjectFileEntry entry = Entry(c.flags);
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(docoutput::ProjectClearStateCell(entry, c.settings), c.cell);
    EXPECT_TRUE(docoutput::ProjectClearViewShows(entry, docoutput::kClearViewAll, c.settings));
    EXPECT_EQ(docoutput::ProjectClearViewShows(entry, docoutput::kClearViewNoPlanParts, c.settings), c.noPlanView);
    EXPECT_EQ(docoutput::ProjectClearViewShows(entry, docoutput::kClearViewDelete, c.settings), c.deleteView);
  }
}

TEST(ProjectClearDialogTest, TheFieldColumnNamesTheRootTheListsTheProjectAndTheFields) {
  const struct {
    int32_t field;
    const char* text;
  } cases[] = {{0, "<Root>"}, {-1, "<Lists>"}, {255, "<Project>"}, {1, "<1.Field>"}, {254, "<254.Field>"},
               {256, "<\?\?\?>"}, {-2, "<\?\?\?>"}};
  for (const auto& c : cases) {
    char text[32];
    docoutput::ProjectClearFieldText(c.field, "Lists", "Field", text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.field;
  }
}

// The confirmation tells what goes and where: the warnings only for the settings that
// delete more than list files, and the recycle bin or a deletion for good.
TEST(ProjectClearDialogTest, TheConfirmationShowsTheTotalsTheWarningsAndWhereTheFilesGo) {
  docoutput::InventoryCounters counters{};
  counters.totalBytes = 1234567;
  counters.totalCount = 40;
  counters.selectedBytes = 2048;
  counters.selectedCount = 3;
  char text[2048];
  docoutput::ProjectClearQuestionText(counters, 0x9F9, text, sizeof text);
  const std::string recycled = text;
  EXPECT_NE(recycled.find("1 234 567 byte"), std::string::npos) << recycled;
  EXPECT_NE(recycled.find("2 048 byte,   3"), std::string::npos) << recycled;
  EXPECT_NE(recycled.find("Lomt\xE1r"), std::string::npos) << recycled;
  EXPECT_EQ(recycled.find("Figyelem"), std::string::npos) << recycled;
  docoutput::ProjectClearQuestionText(counters, (0x9F9 & ~docoutput::kClearToRecycle) | docoutput::kClearNoPlan | docoutput::kClearRemade, text, sizeof text);
  const std::string forGood = text;
  EXPECT_NE(forGood.find("V\xE9gleges"), std::string::npos) << forGood;
  EXPECT_EQ(forGood.find("Lomt\xE1r"), std::string::npos) << forGood;
  size_t warnings = 0;
  for (size_t at = forGood.find("Figyelem"); at != std::string::npos; at = forGood.find("Figyelem", at + 1)) ++warnings;
  EXPECT_EQ(warnings, 2u) << forGood;
}


// A row's colours by its state; selection and focus come first, a failure before the
// plain states.
TEST(ProjectClearDialogTest, TheRowsColoursFollowTheirState) {
  const docoutput::ProjectFileEntry project = Entry(docoutput::PfProject), deletable = Entry(docoutput::PfDeletable), deleted = Entry(docoutput::PfDeleted),
                         failed = Entry(docoutput::PfDeletable | docoutput::PfFailed), foreign = Entry(0);
  const struct {
    const docoutput::ProjectFileEntry* entry;
    UINT state;
    COLORREF text, back;
  } cases[] = {
      {&project, 0, RGB(0, 0, 0), RGB(228, 255, 228)},
      {&deletable, 0, RGB(0, 0, 0), RGB(228, 255, 228)},
      {&deleted, 0, RGB(0, 0, 0), RGB(255, 212, 212)},
      {&failed, 0, RGB(128, 0, 0), RGB(255, 128, 128)},
      {&foreign, 0, RGB(0, 0, 0), GetSysColor(COLOR_WINDOW)},
      {nullptr, 0, RGB(255, 0, 0), RGB(192, 192, 192)},
      {&failed, ODS_SELECTED, RGB(255, 255, 255), RGB(0, 0, 127)},
      {&project, ODS_FOCUS, RGB(0, 0, 0), RGB(127, 127, 127)},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    COLORREF text = 1, back = 1;
    docoutput::ProjectClearRowColours(cases[i].entry, cases[i].state, &text, &back);
    EXPECT_EQ(text, cases[i].text) << i;
    EXPECT_EQ(back, cases[i].back) << i;
  }
}

// A drawn row: the icon cell of the entry's state from the strip, centred in the first
// column, on the row's background; the date as the system writes it.
TEST(ProjectClearDialogTest, ARowIsDrawnWithItsStateIconOnItsColour) {
  constexpr int kSide = 8, kCells = 12;
  HDC screen = GetDC(nullptr);
  HBITMAP strip = CreateCompatibleBitmap(screen, kSide * kCells, kSide);
  HDC stripDc = CreateCompatibleDC(screen);
  HGDIOBJ oldStrip = SelectObject(stripDc, strip);
  for (int cell = 0; cell < kCells; ++cell) {
    HBRUSH brush = CreateSolidBrush(RGB(10 * cell, 0, 200));
    const RECT r{cell * kSide, 0, (cell + 1) * kSide, kSide};
    FillRect(stripDc, &r, brush);
    DeleteObject(brush);
  }
  SelectObject(stripDc, oldStrip);
  DeleteDC(stripDc);

  HBITMAP rowBitmap = CreateCompatibleBitmap(screen, 600, 18);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ oldRow = SelectObject(dc, rowBitmap);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTVIEW;
  item.hDC = dc;
  item.rcItem = RECT{0, 0, 600, 18};
  const int32_t widths[6] = {54, 70, 202, 254, 100, 66};
  docoutput::ProjectFileEntry entry = Entry(docoutput::PfProject);
  std::strcpy(entry.name, "Mezo.Dat");
  entry.time.wYear = 2024, entry.time.wMonth = 3, entry.time.wDay = 9, entry.time.wHour = 7, entry.time.wMinute = 5;
  const int cell = docoutput::ProjectClearStateCell(entry, 0);
  docoutput::ProjectClearRowDraw(&item, strip, &entry, 0, widths, 6);
  EXPECT_EQ(GetPixel(dc, 27, 9), RGB(10 * cell, 0, 200)) << cell;
  EXPECT_EQ(GetPixel(dc, 27 - kSide / 2 - 2, 9), RGB(228, 255, 228));
  EXPECT_EQ(GetPixel(dc, 598, 1), RGB(228, 255, 228));
  // The empty list's row: silver, no icon.
  docoutput::ProjectClearRowDraw(&item, strip, nullptr, 0, widths, 6);
  EXPECT_EQ(GetPixel(dc, 590, 1), RGB(192, 192, 192));
  SelectObject(dc, oldRow);
  DeleteDC(dc);
  DeleteObject(rowBitmap);
  DeleteObject(strip);
  ReleaseDC(nullptr, screen);
}

// The painted confirmation: the warning icon with the columns' titles, a rule, the three
// totals in black, blue and red, a stop icon per warning, the recycle bin or its
// crossed-out picture, and the question.
TEST(ProjectClearDialogTest, TheConfirmationsRowsCarryTheirIconsColoursAndColumns) {
  docoutput::InventoryCounters counters{};
  counters.totalBytes = 9000, counters.totalCount = 9;
  counters.candidateBytes = 800, counters.candidateCount = 8;
  counters.selectedBytes = 70, counters.selectedCount = 7;
  const auto icons = [](const std::vector<docoutput::ClearQuestionRow>& rows) {
    std::vector<std::string> out;
    for (const docoutput::ClearQuestionRow& r : rows) out.push_back(r.rule ? "-" : r.icon ? r.icon : "");
    return out;
  };
  const std::vector<docoutput::ClearQuestionRow> recycled = docoutput::ClearQuestionRows(counters, docoutput::kClearToRecycle);
  EXPECT_EQ(icons(recycled), (std::vector<std::string>{"IconHand", "-", "", "", "", "IsRecycle", "IconQuest"}));
  EXPECT_TRUE(recycled[0].header);
  EXPECT_EQ(recycled[2].bytes, 9000);
  EXPECT_EQ(recycled[3].count, 8);
  EXPECT_EQ(recycled[3].colour, RGB(0, 0, 192));
  EXPECT_EQ(recycled[4].colour, RGB(192, 0, 0));
  EXPECT_EQ(recycled[5].colour, RGB(0, 0, 192));
  const std::vector<docoutput::ClearQuestionRow> forGood = docoutput::ClearQuestionRows(counters, docoutput::kClearNoPlan | docoutput::kClearRemade);
  EXPECT_EQ(icons(forGood),
            (std::vector<std::string>{"IconHand", "-", "", "", "", "IconStop", "IconStop", "NoRecycle", "IconQuest"}));
  EXPECT_EQ(forGood[7].colour, RGB(192, 0, 0));
  EXPECT_NE(forGood[7].text.find("V\xE9gleges"), std::string::npos) << forGood[7].text;
}

}  // namespace
