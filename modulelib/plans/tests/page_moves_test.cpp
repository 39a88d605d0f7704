// Pages of a field of the sample project inserted, exchanged and deleted through the
// page list's dialogs, with their difference drawings; a store that fails stops a move
// with nothing lost; the page list shows each page's row and rebuilds the page titles
// from the page-title texts.
#include "plans/page_moves.h"
#include "plans/page_title_text.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "field_pages_fixture.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "docfiles/plan_kinds.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "grafik_record.h"
#include "marked_plans.h"
#include "platform_paths.h"
#include "plans/contents_table.h"
#include "plans/page_context.h"
#include "plans/page_list_dialog.h"
#include "plans/page_marker_jobs.h"
#include "command_sequencer.h"
#include "plans/page_lock.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "stores/places.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "moduleentry/project_open.h"
#include "stores/project_state.h"
#include "title_blocks.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

int InsertTwo(HWND dialog, const char*, void*) {
  AutomationSetText(dialog, 12006, "2");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int PickRow(HWND dialog, const char*, void* context) {
  AutomationSelect(dialog, kPageListControl, *static_cast<int*>(context));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

class PageMovesTest : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }
  void BeforeFirstPage() override {
    PageChoice() = PageChoiceState{};
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
  }
  void TearDown() override {
    if (Ell* shell = GetEllRecord(); ModuleGlobalsRecord().ell == shell) {
      shell->PageFieldRecord = nullptr;
      shell->MarkerState = nullptr;
      ModuleGlobalsRecord().ell = ell_.get();
    }
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    AutomationReset();
    FieldPagesTest::TearDown();
  }
  // The module bound to the shell's own `Ell`, as in a run, with the field's state record
  // and a marker state whose selected kind is given.
  void ShellEllBound(int8_t selectedKind) {
    Ell* shell = GetEllRecord();
    *shell = *ell_;
    shell->PageFieldRecord = reinterpret_cast<uint8_t*>(&CurrentFieldState());
    std::memset(markerState_, 0, sizeof markerState_);
    std::memcpy(markerState_, "V9.11", 6);
    markerState_[6] = static_cast<uint8_t>(selectedKind);
    shell->MarkerState = markerState_;
    ModuleGlobalsRecord().ell = shell;
  }
  uint8_t markerState_[MARKER_STATE_SIZE] = {};
  static void DrawTitle(double x, const char* text) {
    TextAttrib attrib{};
    attrib.height = 3.5;
    attrib.width = 1.0;
    const double position[2] = {x, 20.0};
    SetText(&attrib, static_cast<int32_t>(std::strlen(text)), position, text);
    SetWriteGrafikType(kPageTitleGraphicType);
    ASSERT_NE(record_write(REC_TEXT), 0);
    SetWriteGrafikType(0);
    TitleBlockHost()->DrawingSettingsRecord->Modified = 1;
  }
  // Pages 1..n, page i with one line at y = 10 i.
  static void MakePages(int n) {
    for (int i = 1; i <= n; ++i) {
      CurrentPageSet(i);
      DrawLine(10.0 * i);
      ASSERT_EQ(PageNumberRegister(i), 1);
    }
    ASSERT_EQ(PageList().currentCount, n);
  }
  // The y of the line on each page file 1..n as the page loads (0: an empty page).
  static std::vector<double> PageLines(int n) {
    std::vector<double> ys;
    for (int i = 1; i <= n; ++i) {
      LoadPageDrawing(i);
      const std::vector<double> lines = Lines();
      ys.push_back(lines.empty() ? 0.0 : lines.back());
    }
    return ys;
  }
  // Page `page`'s file held open by another program: it can be read (`share`), or not
  // even that, and not replaced.
  static HANDLE PageHeld(int page, DWORD share) {
    const std::string path = "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Aram_" + std::to_string(page) + ".Grf";
    return CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
  }
  HINSTANCE resources_ = nullptr;
};

// After a page switch, an insert, an exchange and a delete the marker buttons are made
// again from the page now shown, not left as the previous page had them.
std::vector<std::pair<int32_t, int32_t>>& MarkerButtonCalls() {
  static std::vector<std::pair<int32_t, int32_t>> calls;
  return calls;
}

TEST_F(PageMovesTest, EveryPageChangeRefreshesTheMarkerButtons) {
  const MarkerShellProcs kept = MarkerShell();
  MarkerShell().markeredDisabledToolBar = [](int32_t given, int32_t word) {
    MarkerButtonCalls().push_back({given, word});
  };
  const std::vector<std::pair<int32_t, int32_t>> refreshed = {{0, 0}};
  MakePages(4);
  CurrentPageSet(1);
  MarkerButtonCalls().clear();
  GoToPage(2);
  EXPECT_EQ(MarkerButtonCalls(), refreshed) << "page switch";
  MarkerButtonCalls().clear();
  AutomationAnswerDialog("LapBeszurBox", InsertTwo, nullptr);
  ASSERT_EQ(InsertPages(nullptr), 1);
  EXPECT_EQ(MarkerButtonCalls(), refreshed) << "insert";
  MarkerButtonCalls().clear();
  int row = 3;
  AutomationAnswerDialog("SLapKijelolBox", PickRow, &row);
  ASSERT_EQ(SwapPages(nullptr), 1);
  EXPECT_EQ(MarkerButtonCalls(), refreshed) << "exchange";
  MarkerButtonCalls().clear();
  AutomationAnswerMessageBox("", IDYES);
  ASSERT_EQ(DeleteCurrentPage(nullptr), 1);
  EXPECT_EQ(MarkerButtonCalls(), refreshed) << "delete";
  MarkerShell() = kept;
}

TEST_F(PageMovesTest, InsertingPagesMovesTheLaterPagesUpAndLeavesTheNewOnesEmpty) {
  MakePages(5);
  CurrentPageSet(3);
  AutomationAnswerDialog("LapBeszurBox", InsertTwo, nullptr);
  EXPECT_EQ(InsertPages(nullptr), 1);
  EXPECT_EQ(PageList().currentCount, 7);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 3);
  EXPECT_FALSE(fs::exists(PageFile(3)));
  EXPECT_FALSE(fs::exists(PageFile(4)));
  EXPECT_EQ(PageLines(7), (std::vector<double>{10, 20, 0, 0, 30, 40, 50}));
  // The count is stored: a new load of the counts sees seven pages.
  PageCountsLoad();
  EXPECT_EQ(PageList().currentCount, 7);
}

// An insert whose store fails part way puts back what it had moved: with page 3's file
// held (it can be read, not replaced), pages 4 and 3 have moved up when page 2 cannot
// take page 3's place; page 4 comes back from page 5, page 5 goes, the count stays.
TEST_F(PageMovesTest, AnInsertWhoseStoreFailsPartWayPutsThePagesBack) {
  MakePages(4);
  CurrentPageSet(2);
  const HANDLE held = PageHeld(3, FILE_SHARE_READ);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  AutomationAnswerDialog("LapBeszurBox", [](HWND dialog, const char*, void*) {
    AutomationSetText(dialog, 12006, "1");
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationLogClear();
  EXPECT_EQ(InsertPages(nullptr), 0);
  CloseHandle(held);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "3. lap nem tárolható", 0), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "beszúrás elmaradt", 0), 0);
  EXPECT_EQ(PageList().currentCount, 4);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 2);
  EXPECT_FALSE(fs::exists(PageFile(5)));
  EXPECT_EQ(PageLines(4), (std::vector<double>{10, 20, 30, 40}));
  PageCountsLoad();
  EXPECT_EQ(PageList().currentCount, 4);
}

TEST_F(PageMovesTest, TheInsertCountIsCutToTheFreePagesAndTheDialogCanBeCancelled) {
  MakePages(2);
  CurrentPageSet(1);
  PageList().currentCount = 511;   // one page left free
  AutomationAnswerDialog("LapBeszurBox", [](HWND dialog, const char*, void*) {
    AutomationSetText(dialog, 12006, "40");
    char text[64] = {};
    AutomationGetText(dialog, 12006, text, sizeof text);
    EXPECT_STREQ(text, "  1 lap...");
    AutomationClick(dialog, 12007);   // no room for more: a beep only
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(InsertPages(nullptr), 0);
  EXPECT_EQ(PageChoice().insertCount, 1);
  EXPECT_EQ(PageList().currentCount, 511);
}

TEST_F(PageMovesTest, ExchangingPagesSwapsTheirFilesAndLeavesNoParkedPage) {
  MakePages(5);
  CurrentPageSet(1);
  int row = 4;
  AutomationAnswerDialog("SLapKijelolBox", PickRow, &row);
  EXPECT_EQ(SwapPages(nullptr), 1);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 5);
  EXPECT_FALSE(fs::exists(PageFile(kPlanPageParked)));
  EXPECT_EQ(PageLines(5), (std::vector<double>{50, 20, 30, 40, 10}));
  // A row beyond the pages leaves the target as it was; the same page is no exchange.
  CurrentPageSet(2);
  row = 7;
  EXPECT_EQ(SwapPages(nullptr), 0);
  EXPECT_EQ(PageLines(5), (std::vector<double>{50, 20, 30, 40, 10}));
}

TEST_F(PageMovesTest, AnExchangeWhoseLastStoreFailsPutsThePageBack) {
  MakePages(3);
  CurrentPageSet(1);
  // The target's file is held open by another program: it can be read, not replaced.
  const HANDLE held = PageHeld(3, FILE_SHARE_READ);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  int row = 2;
  AutomationAnswerDialog("SLapKijelolBox", PickRow, &row);
  AutomationLogClear();
  SwapPages(nullptr);
  CloseHandle(held);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "3. lap nem tárolható", 0), 0);
  EXPECT_FALSE(fs::exists(PageFile(kPlanPageParked)));
  EXPECT_EQ(PageLines(3), (std::vector<double>{10, 20, 30}));
}

TEST_F(PageMovesTest, DeletingPagesMovesTheLaterPagesDown) {
  MakePages(3);
  CurrentPageSet(2);
  AutomationAnswerMessageBox("", IDNO);
  EXPECT_EQ(DeleteCurrentPage(nullptr), 0);
  EXPECT_EQ(PageList().currentCount, 3);
  AutomationAnswerMessageBox("", IDYES);
  EXPECT_EQ(DeleteCurrentPage(nullptr), 1);
  EXPECT_EQ(PageList().currentCount, 2);
  EXPECT_FALSE(fs::exists(PageFile(3)));
  EXPECT_EQ(PageLines(2), (std::vector<double>{10, 30}));

  // A new page that was never stored deletes no file and keeps the count.
  CurrentPageSet(3);
  AutomationAnswerMessageBox("", IDYES);
  EXPECT_EQ(DeleteCurrentPage(nullptr), 1);
  EXPECT_EQ(PageList().currentCount, 2);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 2);
  EXPECT_TRUE(fs::exists(PageFile(2)));
}

TEST_F(PageMovesTest, DeletingTheOnlyPageLeavesAnEmptyFirstPage) {
  MakePages(1);
  AutomationAnswerMessageBox("", IDYES);
  EXPECT_EQ(DeleteCurrentPage(nullptr), 1);
  EXPECT_EQ(PageList().currentCount, 0);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 1);
  EXPECT_FALSE(fs::exists(PageFile(1)));
}

TEST_F(PageMovesTest, ADeleteWhoseStoreFailsLosesNoPage) {
  MakePages(3);
  CurrentPageSet(1);
  const HANDLE held = PageHeld(2, 0);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  AutomationAnswerMessageBox("", IDYES);
  DeleteCurrentPage(nullptr);
  CloseHandle(held);
  EXPECT_EQ(PageList().currentCount, 3);
  // The held page could not be read: nothing moved and nothing was deleted.
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "2. lap nem olvasható be", 0), 0);
  EXPECT_EQ(PageLines(3), (std::vector<double>{10, 20, 30}));

  // A page that can be read but not replaced stops the delete before anything is lost.
  CurrentPageSet(1);
  const HANDLE shared = PageHeld(1, FILE_SHARE_READ);
  ASSERT_NE(shared, INVALID_HANDLE_VALUE);
  AutomationLogClear();
  DeleteCurrentPage(nullptr);
  CloseHandle(shared);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "1. lap nem tárolható", 0), 0);
  EXPECT_EQ(PageList().currentCount, 3);
  EXPECT_EQ(PageLines(3), (std::vector<double>{10, 20, 30}));
}

TEST_F(PageMovesTest, DifferenceDrawingsMoveWithTheirPages) {
  MakePages(5);
  RecordBufferDesc differences{};
  ASSERT_EQ(LockPageMemoryAll(&differences, "Diff", 1, 1 << 20, 0), 0);
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 1; };
  PageDifference().buffer = &differences;
  // Differences on pages 3, 4 and 5.
  for (int page : {3, 4, 5}) {
    fs::create_directories(fs::path(DifferenceFile(page)).parent_path());
    fs::copy_file(PageFile(page), DifferenceFile(page), fs::copy_options::overwrite_existing);
  }
  CurrentPageSet(3);
  AutomationAnswerDialog("LapBeszurBox", InsertTwo, nullptr);
  EXPECT_EQ(InsertPages(nullptr), 1);
  ReleasePageLock();
  PageDifference().buffer = nullptr;
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 0; };
  UnLockPageMemoryAll(&differences);
  EXPECT_EQ(PageLines(7), (std::vector<double>{10, 20, 0, 0, 30, 40, 50}));
  EXPECT_FALSE(fs::exists(DifferenceFile(3)));
  EXPECT_FALSE(fs::exists(DifferenceFile(4)));
  for (int page : {5, 6, 7}) EXPECT_TRUE(fs::exists(DifferenceFile(page))) << page;
  EXPECT_EQ(difference_[284 + 3], 0);
  EXPECT_EQ(difference_[284 + 7], 1);
}

TEST_F(PageMovesTest, PageTitlesAreCollectedFromLeftToRightAndShownInTheRows) {
  CurrentPageSet(1);
  DrawTitle(50.0, "Motorvezérlés"_cp);
  DrawTitle(10.0, "Főáramkör"_cp);
  ASSERT_EQ(PageNumberRegister(1), 1);
  CurrentPageSet(2);
  DrawLine(10.0);
  ASSERT_EQ(PageNumberRegister(2), 1);
  CurrentPageSet(2);
  CollectPageTitles(nullptr, 0);
  char page[64], title[256];
  PageRowTexts(0, page, sizeof page, title, sizeof title);
  EXPECT_STREQ(page, "  1. lap...");
  EXPECT_STREQ(title, "Főáramkör  /Motorvezérlés"_cp.c_str());
  PageRowTexts(1, page, sizeof page, title, sizeof title);
  EXPECT_STREQ(page, "  2. aktív lap..."_cp.c_str());
  EXPECT_STREQ(title, "");
  // The list is stored: a new load reads the same titles.
  PageTitlesLoad();
  PageRowTexts(0, page, sizeof page, title, sizeof title);
  EXPECT_STREQ(title, "Főáramkör  /Motorvezérlés"_cp.c_str());
  // The titles were taken out of the walk only in memory: the page file keeps them.
  CurrentPageSet(1);
  EXPECT_EQ(PageTitleCollect(nullptr), "Főáramkör  /Motorvezérlés"_cp.c_str());
  // A layout page's title starts with its scale.
  DrawingSettings* header = TitleBlockHost()->DrawingSettingsRecord;
  std::memset(header->ScaleText, 0, sizeof header->ScaleText);
  std::memcpy(header->ScaleText, "M=1:50", 6);
  CurrentFieldState().pageKind = 10;
  EXPECT_EQ(PageTitleCollect(nullptr), "M=1:50  /Főáramkör  /Motorvezérlés"_cp.c_str());
  CurrentFieldState().pageKind = 2;
}

TEST_F(PageMovesTest, RowColoursFollowThePageStateAndTheMarks) {
  MakePages(2);
  CurrentPageSet(3);   // a new page
  COLORREF back = 0, text = 0;
  PageRowColours(2, 0, 1, &back, &text);
  EXPECT_EQ(back, 0xD6FFD6u);
  char page[64], title[256];
  PageRowTexts(2, page, sizeof page, title, sizeof title);
  EXPECT_STREQ(page, "  3. Új lap..."_cp.c_str());
  PageRowTexts(LIST_MODULE_PLACEHOLDER_ROW, page, sizeof page, title, sizeof title);
  EXPECT_STREQ(page, "Nincsenek tervlapok...");
  PageRowColours(LIST_MODULE_PLACEHOLDER_ROW, 0, 1, &back, &text);
  EXPECT_EQ(back, 0xC0C0C0u);
  EXPECT_EQ(text, 0xFFu);
  PageRowColours(0, ODS_SELECTED, 1, &back, &text);
  EXPECT_EQ(back, 0x7F0000u);
  EXPECT_EQ(text, 0xFFFFFFu);
  // Construction-state marks: demolition before construction, then the marker kinds.
  ProjectServices().isDifferent = [](int32_t query) -> int32_t { return (query & 0x10000) ? 1 : 0; };
  CurrentPageSet(2);
  struct Case { int32_t word; COLORREF current, other; };
  const Case cases[] = {{1 | 2, 0xA4A4FF, 0xDCDCFF}, {8, 0xA4FFA4, 0xDCFFDC}, {1 << 5, 0x5EFFFF, 0xA8FFFF}};
  for (const Case& c : cases) {
    PageMarkerWordSet(1, c.word);
    PageMarkerWordSet(2, c.word);
    PageRowColours(1, 0, 1, &back, &text);
    EXPECT_EQ(back, c.current);
    PageRowColours(0, 0, 1, &back, &text);
    EXPECT_EQ(back, c.other);
  }
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 0; };
}

TEST_F(PageMovesTest, MarkerWordsAreStoredOnlyWhenThereAreAny) {
  ProjectServices().isDifferent = [](int32_t query) -> int32_t { return (query & 0x10000) ? 1 : 0; };
  const PageListState& list = PageList();
  int have = 0, lengths[16];
  ASSERT_EQ(DataBaseGetSegmens(list.unit, list.level, list.element, &have, lengths, 16), 0);
  ClearMarkerContextList();
  EXPECT_EQ(SaveMarkerWords(), 0);
  int after = 0;
  DataBaseGetSegmens(list.unit, list.level, list.element, &after, lengths, 16);
  if (have < 13) {
    EXPECT_EQ(after, have);
  }
  PageMarkerWordSet(3, 0x24);
  EXPECT_EQ(SaveMarkerWords(), 0);
  std::vector<uint8_t> stored(6 + 12);
  int read = 0;
  ASSERT_EQ(DataBaseSegmensRead(list.unit, list.level, list.element, 13, stored.data(),
                                static_cast<int>(stored.size()), &read), 0);
  EXPECT_EQ(read, 18);
  EXPECT_EQ(std::memcmp(stored.data(), "V9.10", 6), 0);
  int32_t third = 0;
  std::memcpy(&third, stored.data() + 6 + 8, 4);
  EXPECT_EQ(third, 0x24);
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 0; };
}

TEST_F(PageMovesTest, TheDeletionJobTakesEveryMarkerOffEveryPageAndStoresTheTitles) {
  // The marker settings command chose the selected kind 2 for the deletion.
  ShellEllBound(2);
  for (int i = 1; i <= 3; ++i) {
    CurrentPageSet(i);
    DrawLine(10.0 * i);
    DrawTitle(5.0, ("Lap " + std::to_string(i)).c_str());
    TextAttrib attrib{};
    attrib.height = 2.5;
    attrib.width = 1.0;
    const double position[2] = {60.0, 60.0};
    SetText(&attrib, 1, position, "1");
    SetWriteGrafikType(10121);
    ASSERT_NE(record_write(REC_TEXT), 0);
    SetWriteGrafikType(0);
    ASSERT_EQ(PageNumberRegister(i), 1);
  }
  CurrentPageSet(2);
  // A job already running refuses a second one.
  MarkerJob().running = 1;
  EXPECT_EQ(MarkerDeleteCommandDone(4), 1);
  MarkerJob().running = 0;
  AutomationAnswerDialog("MarkerGeneralDeleteBox", [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; },
                         nullptr);
  EXPECT_EQ(MarkerDeleteCommandDone(4), 0);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 2);
  for (int i = 1; i <= 3; ++i) {
    LoadPageDrawing(i);
    int markers = 0, lines = 0;
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
      if (GetGrafikType() == 10121) ++markers;
      if (type == REC_POLYLINE) ++lines;
    }
    EXPECT_EQ(markers, 0) << i;
    EXPECT_EQ(lines, 1) << i;
  }
  PageTitlesLoad();
  char page[64], title[256];
  PageRowTexts(2, page, sizeof page, title, sizeof title);
  EXPECT_STREQ(title, "Lap 3");
}

TEST(ContentsLayoutTest, ColumnsAndRowsFollowTheCountOrTheRowsThatFit) {
  struct Case { int n, automatic, count, fit, columns, rows; };
  const Case cases[] = {{3, 0, 5, 40, 5, 1}, {11, 1, 1, 4, 3, 4}, {30, 1, 1, 5, 5, 6}, {7, 1, 1, 40, 1, 7},
                        {0, 1, 1, 40, 1, 1}};
  for (const Case& c : cases) {
    int columns = 0, rows = 0;
    ContentsLayout(c.n, c.automatic, c.count, c.fit, &columns, &rows);
    EXPECT_EQ(columns, c.columns) << c.n;
    EXPECT_EQ(rows, c.rows) << c.n;
  }
}

TEST_F(PageMovesTest, TheContentsTableListsThePageTitlesInThePasteBuffer) {
  PageList().kindIndex = 1;
  CurrentPageSet(1);
  DrawTitle(50.0, "Motorvezérlés"_cp);
  DrawTitle(10.0, "Betáp"_cp);
  ASSERT_EQ(PageNumberRegister(1), 1);
  CurrentPageSet(2);
  DrawTitle(10.0, "Mérés"_cp);
  ASSERT_EQ(PageNumberRegister(2), 1);
  PageList().counts[0] = 1;
  PageList().counts[1] = 2;
  ContentsSettings& settings = ContentsSettingsStored();
  settings.allSections = 0;
  settings.sections[1] = 1;
  AutomationAnswerDialog("TartalomBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  ContentsTablePlaceCommand();
  std::vector<std::string> texts;
  DrawingDataAdress(0);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type != REC_TEXT) continue;
    record_data_read(type);
    TextAttrib a{};
    int32_t count = 0;
    double position[2];
    char characters[MAX_TEXT_CHARS + 1] = {};
    GetText(&a, &count, position, characters);
    texts.emplace_back(characters, static_cast<size_t>(count));
  }
  DrawingDataAdress(1);
  ProcessClear();
  // The page number stands once for the two titles of page 2 (shown after the one page
  // of kind 1), the titles from left to right.
  // The title is the plan texts' string 1 (empty here, where no shell loaded the plan
  // texts, so no title is written), not a module string.
  char title[40] = {};
  PlanString(1, title, sizeof title);
  std::vector<std::string> expected = {"2  .", "Betáp"_cp.c_str(), "Motorvezérlés"_cp.c_str(), "3  .",
                                       "Mérés"_cp.c_str()};
  if (title[0]) expected.insert(expected.begin(), title);
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(CurrentFieldState().pageKind, 2);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 2);

  // The build of the cable-laying utilities lists the current plan only, without its
  // section boxes.
  ContentsCurrentPlanOnly() = 1;
  PageList().firstPage = 0;
  AutomationAnswerDialog("TartalomBox", [](HWND dialog, const char*, void*) {
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 12030)));
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  ContentsTablePlaceCommand();
  ProcessClear();
  ContentsCurrentPlanOnly() = 0;
  DrawingDataAdress(0);
  int pageNumbers = 0;
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type != REC_TEXT) continue;
    record_data_read(type);
    char characters[MAX_TEXT_CHARS + 1] = {};
    int32_t count = 0;
    GetText(nullptr, &count, nullptr, characters);
    if (std::string(characters, static_cast<size_t>(count)) == "1  .") ++pageNumbers;
  }
  DrawingDataAdress(1);
  EXPECT_EQ(pageNumbers, 1);
}

// A module whose pages go past the shared register's limit installs its own register:
// the collection stores the page shown through it, or that page's edits are lost when
// the collection reloads it.
int g_registered = 0;
TEST_F(PageMovesTest, TheContentsCollectionStoresThePageShownThroughTheInstalledRegister) {
  PageList().kindIndex = 1;
  CurrentPageSet(1);
  PageList().counts[0] = 1;
  ContentsSettingsStored().allSections = 1;
  ProjectServiceProcs& services = ProjectServices();
  int (*const shared)(int) = services.pageNumberRegister;
  g_registered = 0;
  services.pageNumberRegister = [](int page) { g_registered = page; return 1; };
  AutomationAnswerDialog("TartalomBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  ContentsTablePlaceCommand();
  ProcessClear();
  services.pageNumberRegister = shared;
  EXPECT_EQ(g_registered, 1);
}

int PageListAnswer(HWND dialog, const char*, void*) {
  // Three pages: every page button is there; the titles are rebuilt on request.
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 12004)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 13004)));
  EXPECT_EQ(SendDlgItemMessageA(dialog, kPageListControl, LVM_GETITEMCOUNT, 0, 0), 3);
  // The rows are painted by the dialog: the current page selected, the others plain.
  HWND list = GetDlgItem(dialog, kPageListControl);
  UpdateWindow(list);
  HDC dc = GetDC(list);
  for (int row : {0, 1}) {
    RECT r{};
    r.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    RECT client{};
    GetClientRect(list, &client);
    const int x = std::min(r.right, client.right) - 3;
    EXPECT_EQ(GetPixel(dc, x, (r.top + r.bottom) / 2), row == 0 ? 0x7F0000u : GetSysColor(COLOR_WINDOW)) << row;
  }
  ReleaseDC(list, dc);
  AutomationClick(dialog, 12001);
  char status[128] = {};
  AutomationGetText(dialog, 12005, status, sizeof status);
  EXPECT_STREQ(status, "A laptartalmak összegyűjtése befejeződött.");
  AutomationSelect(dialog, kPageListControl, 2);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PageMovesTest, ThePageListGoesToTheChosenPageOrANewOne) {
  MakePages(3);
  CurrentPageSet(1);
  AutomationAnswerDialog("LapKijelolBox", PageListAnswer, nullptr);
  SelectPageDlg();
  EXPECT_EQ(+CurrentFieldState().pageNumber, 3);
  // The new page button chooses the page after the last.
  AutomationAnswerDialog("LapKijelolBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 1614);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SelectPageDlg();
  EXPECT_EQ(+CurrentFieldState().pageNumber, 4);
  EXPECT_EQ(PageList().currentCount, 3);
  // While the new page is current its row is listed and the button is off.
  AutomationAnswerDialog("LapKijelolBox", [](HWND dialog, const char*, void*) {
    EXPECT_EQ(SendDlgItemMessageA(dialog, kPageListControl, LVM_GETITEMCOUNT, 0, 0), 4);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1614)));
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SelectPageDlg();
  EXPECT_EQ(+CurrentFieldState().pageNumber, 4);
}

// A choice beyond the last page number the list can give goes to the last page; a
// cancelled list or the current page keeps the page and gives the argument back.
TEST_F(PageMovesTest, APageChoiceAbove512GoesToTheLastPage) {
  MakePages(3);
  CurrentPageSet(1);
  AutomationAnswerDialog("LapKijelolBox", [](HWND dialog, const char*, void*) {
    PageChoice().chosenPage = 600;
    EndDialog(dialog, 1);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(SelectPageDlg(7), 3);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 3);
  AutomationAnswerDialog("LapKijelolBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(SelectPageDlg(7), 7);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 3);
}

// A module with pages of its own runs the page list over its routines and its page
// range: the refresh and step buttons call them, the next button reaches beyond a
// plan's 512 pages, and the moves may be offered while the edit word is off.
TEST_F(PageMovesTest, ThePageListRunsAModulesOwnRoutinesOverItsPageRange) {
  static int collected, stepped;
  collected = stepped = 0;
  const PageListActions kept = PageListModuleActions();
  PageListActions& actions = PageListModuleActions();
  actions.titlesCollect = [](HWND, int fill) { collected += fill; };
  actions.step = [](int direction) { stepped += direction ? 10 : 1; };
  actions.pageLast = 2048;
  actions.movesNeedEditWord = false;
  MakePages(2);
  CurrentPageSet(2);
  PageList().currentCount = 600;
  CurrentFieldState().pageNumber = 512;
  const int32_t edit = TitleBlockHost()->EditAllowed;
  TitleBlockHost()->EditAllowed = 0;
  AutomationAnswerDialog("LapKijelolBox", [](HWND dialog, const char*, void*) {
    for (int id : {12001, 12002, 12003, 12004, 13005}) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, id))) << id;
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1614)));
    AutomationClick(dialog, 12001);
    AutomationClick(dialog, 13005);
    AutomationClick(dialog, 13004);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SelectPageDlg();
  EXPECT_EQ(collected, 1);
  EXPECT_EQ(stepped, 11);
  TitleBlockHost()->EditAllowed = edit;
  PageList().currentCount = 2;
  PageListModuleActions() = kept;
}

TEST(PageTitleBoxTest, TheBoxStandsWhereTheAlignmentPutsTheText) {
  TextAttrib a{};
  const double position[2] = {100.0, 50.0};
  double c[8];
  a.alignment = 4;   // centre-middle: centred on the position
  PageTitleHighlightBox(a, 40.0, 10.0, position, c);
  EXPECT_EQ(std::vector<double>(c, c + 8), (std::vector<double>{80, 45, 80, 55, 120, 55, 120, 45}));
  a.alignment = 8;   // right-top: left of and below the position
  PageTitleHighlightBox(a, 40.0, 10.0, position, c);
  EXPECT_EQ(std::vector<double>(c, c + 8), (std::vector<double>{60, 40, 60, 50, 100, 50, 100, 40}));
}

TEST_F(PageMovesTest, TheTitleDialogKeepsTheTypedTitleForTheModule) {
  ell_->ModuleNumber = 3;
  AutomationAnswerDialog("SetTextStringBox", [](HWND dialog, const char*, void*) {
    // A position never stored opens the dialog near the top left of the screen.
    RECT r{};
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.left, GetSystemMetrics(SM_XVIRTUALSCREEN) + 80);
    AutomationSetText(dialog, 305, "Elosztó");
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(DialogBoxParamA(resources_, "SetTextStringBox", nullptr, PageTitleTextDlgProc, 0), 1);
  EXPECT_STREQ(ell_->ContextTexts[3], "Elosztó"_cp.c_str());
  char characters[MAX_TEXT_CHARS + 1] = {};
  int32_t count = 0;
  GetText(nullptr, &count, nullptr, characters);
  EXPECT_EQ(std::string(characters, static_cast<size_t>(count)), "Elosztó"_cp.c_str());
}

// A tip armed over a history button goes when the designer clicks into the dialog, as
// in every dialog with tips.
TEST_F(PageMovesTest, AClickIntoTheTitleDialogDisarmsItsTip) {
  struct Timers {
    UINT armed = 0, afterClick = 0;
  } timers;
  AutomationAnswerDialog("SetTextStringBox", [](HWND dialog, const char*, void* context) {
    auto* t = static_cast<Timers*>(context);
    SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 2071)),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    t->armed = AutomationTimerInterval(dialog, TOOLTIP_TIMER);
    SendMessageA(dialog, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(dialog), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    t->afterClick = AutomationTimerInterval(dialog, TOOLTIP_TIMER);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &timers);
  EXPECT_EQ(DialogBoxParamA(resources_, "SetTextStringBox", nullptr, PageTitleTextDlgProc, 0), 0);
  EXPECT_GT(timers.armed, 0u);
  EXPECT_EQ(timers.afterClick, 0u);
}

TEST_F(PageMovesTest, APlacedTitleLetsItsTextAttributesChangeWhileItFollowsTheCursor) {
  AutomationAnswerDialog("SetTextStringBox", [](HWND dialog, const char*, void*) {
    AutomationSetText(dialog, 305, "Betáp");
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  TitleBlockHost()->CommandMenuBits = 0;
  PlacePageTitleText();
  EXPECT_EQ(TitleBlockHost()->CommandMenuBits & 2, 2);
  // Ending the command takes the bit away again.
  ProcessClear();
  EXPECT_EQ(TitleBlockHost()->CommandMenuBits & 2, 0);
}

TEST_F(PageMovesTest, APageLeavingTheFirstPlaceAsksWhenItsLayersWouldShowOtherwise) {
  // The first page's title block shows layer 5, the other pages' one hides it.
  ASSERT_EQ(StampMemoryAlloc(1), 1);
  char folder[260];
  StampFolderMake(folder, sizeof folder);
  char linux[4096] = {};
  PlatformMapPath(folder, linux, sizeof linux);
  fs::create_directories(linux);
  DrawingSettings* header = TitleBlockHost()->DrawingSettingsRecord;
  // A title block keeps the states of its named layers.
  for (int k = 0; k < 5; ++k) std::snprintf(header->Layers.Names[k], LAYER_NAME_SIZE, "Réteg %i", k + 1);
  for (int variant : {1, 2}) {
    all_grafik_layers_clear();
    DrawLine(5.0);
    header->Layers.States[4] = variant == 1 ? 1 : 0;
    char name[40];
    ASSERT_TRUE(StampFileNameMake(1, variant, name, sizeof name));
    ASSERT_EQ(SaveVolmarkTervlap(StampFileSignature(), folder, name, 1), 0);
  }
  all_grafik_layers_clear();
  CurrentFieldState().pageKind = 1;
  PageList().currentCount = 0;
  StampFileLoad(1, 1, 1);
  CurrentPageSet(1);
  SetWriteLayer(5);
  DrawLine(10.0);
  SetWriteLayer(1);
  ASSERT_EQ(PageNumberRegister(1), 1);
  CurrentPageSet(2);
  DrawLine(20.0);
  ASSERT_EQ(PageNumberRegister(2), 1);
  StampFileLoad(1, 1, 1);
  CurrentPageSet(1);
  AutomationAnswerDialog("LapBeszurBox", InsertTwo, nullptr);
  AutomationAnswerMessageBox("rétegeket", IDCANCEL);
  AutomationLogClear();
  EXPECT_EQ(InsertPages(nullptr), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "1. lap olyan rétegeket", 0), 0);
  EXPECT_EQ(PageList().currentCount, 2);
  EXPECT_EQ(PageLines(2), (std::vector<double>{10, 20}));
  // Confirmed, the pages move.
  CurrentPageSet(1);
  AutomationAnswerMessageBox("rétegeket", IDYES);
  EXPECT_EQ(InsertPages(nullptr), 1);
  EXPECT_EQ(PageList().currentCount, 4);
  EXPECT_EQ(PageLines(4), (std::vector<double>{0, 0, 10, 20}));
  StampMemoryFree();
}

std::vector<int>& HookCalls() {
  static std::vector<int> calls;
  return calls;
}

TEST_F(PageMovesTest, ModulesRefuseProtectedPagesAndFollowTheMovedPages) {
  MakePages(4);
  CurrentPageSet(3);
  PageMoveHooks& hooks = PageMoveModuleHooks();
  // A protected page: no dialog opens and nothing moves.
  hooks.protectionCheck = [](int page) { return page == 3 ? 1 : 0; };
  AutomationLogClear();
  EXPECT_EQ(InsertPages(nullptr), 0);
  EXPECT_EQ(SwapPages(nullptr), 0);
  EXPECT_EQ(DeleteCurrentPage(nullptr), 0);
  EXPECT_EQ(AutomationLogCount(), 0);
  hooks.protectionCheck = nullptr;
  // The cover page's elements learn the page each moved page now has.
  HookCalls().clear();
  hooks.renumberForInsert = [](int first, int count) { HookCalls().insert(HookCalls().end(), {-first, -count}); };
  hooks.elementsPageSet = [](int page) { HookCalls().push_back(page); };
  AutomationAnswerDialog("LapBeszurBox", InsertTwo, nullptr);
  EXPECT_EQ(InsertPages(nullptr), 1);
  EXPECT_EQ(HookCalls(), (std::vector<int>{-3, -2, 6, 5}));
  hooks = PageMoveHooks{};
}

TEST_F(PageMovesTest, TheMarkerWordsOfThePagesAreCollectedStoredAndReadBack) {
  ProjectServices().isDifferent = [](int32_t query) -> int32_t { return (query & 0x10000) ? 1 : 0; };
  const int32_t types[2] = {10103, 10121 + 5 * 2};   // a demolition mark, marker kind 2
  for (int i = 1; i <= 2; ++i) {
    CurrentPageSet(i);
    DrawLine(10.0);
    TextAttrib attrib{};
    attrib.height = 2.5;
    attrib.width = 1.0;
    const double position[2] = {60.0, 60.0};
    SetText(&attrib, 1, position, "1");
    SetWriteGrafikType(types[i - 1]);
    ASSERT_NE(record_write(REC_TEXT), 0);
    SetWriteGrafikType(0);
    ASSERT_EQ(PageNumberRegister(i), 1);
  }
  CollectPageTitles(nullptr, 0);
  ClearMarkerContextList();
  PageTitlesLoad();
  EXPECT_EQ(PageMarkerWord(1), 1);
  EXPECT_EQ(PageMarkerWord(2), 1 << 6);
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 0; };
}

TEST_F(PageMovesTest, AContextListAtTheLimitIsStoredAndOneBeyondItIsStoredEmpty) {
  PageListState& list = PageList();
  struct Case { size_t filled; int32_t stored; };
  for (const Case& c : {Case{0x3FFFF, 0x3FFFF}, Case{0x40000, 0}}) {
    std::fill(list.titles.begin(), list.titles.end(), 0);
    std::fill(list.titles.begin(), list.titles.begin() + static_cast<long>(c.filled), 'a');
    EXPECT_EQ(SaveMarkerContextList(), 0);
    int32_t length = -1;
    int read = 0;
    ASSERT_EQ(DataBaseSegmensRead(list.unit, list.level, list.element, 3, &length, 4, &read), 0);
    EXPECT_EQ(length, c.stored);
  }
  // A page-list element the database refuses (beyond its level): the list stays in memory.
  list.element = 9999;
  const std::string text = std::string("Betáp\nMérés\n"_cp.c_str());
  std::fill(list.titles.begin(), list.titles.end(), 0);
  std::memcpy(list.titles.data(), text.data(), text.size());
  EXPECT_NE(SaveMarkerContextList(), 0);
  list.element = 5;
  EXPECT_EQ(list.titleLength, static_cast<int32_t>(text.size()));
  char page[64], title[256];
  PageRowTexts(1, page, sizeof page, title, sizeof title);
  EXPECT_STREQ(title, "Mérés"_cp.c_str());
}

// One page's entry replaced in the context list: a page beyond the store's last page, a
// title that is not one line of at most 255 characters and one that would take the list
// past its limit are refused with a word and leave the list as it was; a list group's
// store takes pages beyond a plan kind's 512, and a list that ends at its limit is kept
// whole.
TEST_F(PageMovesTest, AnEntryBeyondTheContextListsBoundsIsRefusedAndTheListKeptWhole) {
  PageListState& list = PageList();
  const auto listed = [&](int pages, size_t length) {
    ClearMarkerContextList();
    std::string text;
    for (int page = 1; page <= pages; ++page) text += std::string(page < pages ? length : length - 1, 'a') + "\n";
    std::memcpy(list.titles.data(), text.data(), text.size());
    PageContextLengthAndIndex();
    return text;
  };
  struct Case {
    int pageLast, pages, page;
    std::string title;
    const char* told;   // null: taken
  };
  const std::string line(255, 'x');
  const Case cases[] = {
      {kPlanPageLast, 2, kPlanPageLast + 1, "Mérés", "legfeljebb 512 lap címét"},
      {kPlanPageLast, 2, 2, line + "x", "legfeljebb 255 karakter"},
      {kPlanPageLast, 2, 2, "Betáp\nMérés", "legfeljebb 255 karakter"},
      {kPlanPageLast, 2, 2, line, nullptr},
      {kPageTitleStarts, 2, 600, "Lista 600", nullptr},
      // 2,047 entries of 127 characters and one of 126 fill the list to its limit.
      {kPageTitleStarts, kPageTitleStarts, kPageTitleStarts, std::string(126, 'b'), nullptr},
      {kPageTitleStarts, kPageTitleStarts, kPageTitleStarts, std::string(127, 'b'), "legfeljebb 262143 karaktert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + ": " + c.title.substr(0, 20));
    list.pageLast = c.pageLast;
    const std::string before = listed(c.pages, 127);
    AutomationLogClear();
    const int changed = PageContextEntryReplace(c.page, std::string(cp1250::FromUtf8(c.title)));
    const int told = AutomationLogFind(AUTOMATION_MESSAGE_BOX, c.told ? c.told : "címlistájába", 0);
    if (c.told) {
      EXPECT_EQ(changed, 0);
      EXPECT_GE(told, 0);
      EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, (std::to_string(list.firstPage + c.page) + ". lap címe").c_str(), 0), 0);
      EXPECT_EQ(std::string(list.titles.data(), static_cast<size_t>(list.titleLength)), before);
    } else {
      EXPECT_EQ(changed, 1);
      EXPECT_LT(told, 0);
      EXPECT_EQ(PageTitleOf(c.page, 255), c.title);
      EXPECT_EQ(PageTitleOf(1, 255), std::string(127, 'a'));
      if (c.page < c.pages) {
        EXPECT_EQ(PageTitleOf(c.page + 1, 255), std::string(127, 'a'));
      }
      EXPECT_LE(list.titleLength, kPageContextTextLimit);
      EXPECT_EQ(list.titles[static_cast<size_t>(list.titleLength) - 1], '\n');
    }
  }
  list.pageLast = kPlanPageLast;
}

// The titles go to the segments of the current plan kind's store: on +J01's fitting
// plan, whose plan data lie where the cover pages keep their title length, and on the
// circuit pages, whose titles lie beside the cover's, every other segment of the element
// stays as it was and the page list reads the titles back.
TEST_F(PageMovesTest, TheContextListIsStoredInItsOwnPlanKindsSegments) {
  for (const bool fitting : {true, false}) {
    SCOPED_TRACE(fitting ? "fitting plan" : "circuit pages");
    if (fitting) {
      ASSERT_EQ(PlacesRead(1, 0), 2);
      ASSERT_NE(SelectFittingPlanPages(1), 0);
    } else {
      SelectCircuitPlanPages(2);
    }
    PageListState& list = PageList();
    const auto segments = [&] {
      std::vector<std::vector<char>> all;
      int have = 0, lengths[32];
      EXPECT_GE(DataBaseGetSegmens(list.unit, list.level, list.element, &have, lengths, 32), 0);
      for (int s = 1; s <= have; ++s) {
        std::vector<char> bytes(1 << 18);
        int read = 0;
        if (s == list.titleLengthSegment || s == list.titleSegment || s == list.titleIndexSegment ||
            DataBaseSegmensRead(list.unit, list.level, list.element, s, bytes.data(), static_cast<int>(bytes.size()),
                                &read) != 0)
          read = 0;
        bytes.resize(static_cast<size_t>(read));
        all.push_back(bytes);
      }
      return all;
    };
    const auto before = segments();
    if (fitting) {
      ASSERT_GT(before.size(), 2u);
      EXPECT_NE(std::string(before[2].begin(), before[2].end()).find("MP-J01-S"), std::string::npos);
    }
    ClearMarkerContextList();
    const std::string text = std::string("Szerelőlap\nSorkapcsok\n"_cp.c_str());
    std::memcpy(list.titles.data(), text.data(), text.size());
    EXPECT_EQ(SaveMarkerContextList(), 0);
    EXPECT_EQ(segments(), before);
    ClearMarkerContextList();
    PageTitlesLoad();
    EXPECT_EQ(std::string(list.titles.data()), text);
  }
}

TEST_F(PageMovesTest, WhatTheShellsMarkerCommandsChangedReachesTheFieldsData) {
  ShellEllBound(3);
  MakePages(2);
  CurrentPageSet(2);
  ClearMarkerContextList();
  std::memcpy(PageList().titles.data(), "régi\nrégi\n", 12);
  PageContextLengthAndIndex();
  // The shell renewed page 2's line and flag word in `Ell`.
  Ell* shell = GetEllRecord();
  const char* renewed = "régi\nMérés\n";
  std::memcpy(shell->PageTitleText, renewed, std::strlen(renewed));
  shell->PageMarkerWords[1] = 1 << 5;
  MarkerCommandChanges(1 | 2);
  EXPECT_EQ(PageMarkerWord(2), 1 << 5);
  PageTitlesLoad();
  char page[64], title[256];
  PageRowTexts(1, page, sizeof page, title, sizeof title);
  EXPECT_STREQ(title, "Mérés");
}

TEST_F(PageMovesTest, TheRefreshWithoutKeysRenewsOnlyTheCurrentPagesEntry) {
  ShellEllBound(-1);
  MakePages(2);
  CurrentPageSet(1);
  DrawTitle(10.0, "Betáp"_cp);
  ASSERT_EQ(PageNumberRegister(1), 1);
  CurrentPageSet(2);
  DrawTitle(10.0, "Mérés"_cp);
  ClearMarkerContextList();
  std::memcpy(PageList().titles.data(), "régi\nrégi\n", 12);
  PageContextLengthAndIndex();
  MarkerRefreshCommand();
  PageTitlesLoad();
  char page[64], title[256];
  PageRowTexts(0, page, sizeof page, title, sizeof title);
  EXPECT_STREQ(title, "régi");
  PageRowTexts(1, page, sizeof page, title, sizeof title);
  EXPECT_STREQ(title, "Mérés"_cp.c_str());
  // The page shown keeps its title: only the list was read from it.
  EXPECT_EQ(PageTitleCollect(nullptr), "Mérés"_cp.c_str());
}

}  // namespace

namespace {

// The contents table's rules: the rows that fit a column with and without a GOST frame,
// the rise of titles whose translations are shown below them, and the state words of a
// page with the names of its marker kinds.

TEST(ContentsRulesTest, RowsThatFitFollowThePageAndTheGostFrame) {
  struct Case { double title, pitch; int page, gost; double height, stamp; int rows; };
  const Case cases[] = {
      {10, 5, 1, 0, 297, 0, 46},    // (240 - 10) / 5
      {10, 5, 2, 0, 297, 0, 51},    // 27 more after the first page
      {10, 5, 1, 1, 297, 55, 42},   // 297 - 20 - 10 - 55 under the first-page block
      {10, 5, 2, 1, 297, 15, 50},   // the following pages' lower block
      {10, 5, 3, 1, 420, 15, 75},   // a taller drawing gives more rows
      {20, 20, 1, 1, 60, 55, 1},    // no room: still one row
  };
  for (const Case& c : cases)
    EXPECT_EQ(ContentsRowsFit(c.title, c.pitch, c.page, c.gost, c.height, c.stamp), c.rows)
        << c.page << "/" << c.gost << "/" << c.height;
}

TEST(ContentsRulesTest, MarkedTitlesRiseByTheirTranslationLines) {
  // E = 0.9 * 5 / 2 + 1 = 3.25
  struct Case { int32_t display; int marked; double height, expected; };
  const Case cases[] = {
      {0x1 | 0x4, 1, 5, 3.25 / 2},              // one translation below
      {0x1 | 0x8 | 0x10, 1, 5, 3.25 / 2},       // the second language alone
      {0x1 | 0x4 | 0x8 | 0x10, 1, 5, 3.25},     // both below the source
      {0x1 | 0x2 | 0x4 | 0x8 | 0x10, 1, 5, 3.25 / 2},   // the source replaced
      {0x1 | 0x2 | 0x4, 1, 5, 0},
      {0x1 | 0x8, 1, 5, 0},                     // bit 3 without bit 4 shows nothing
      {0x4 | 0x8 | 0x10, 1, 5, 0},              // display off
      {0x1 | 0x4, 0, 5, 0},                     // text not marked
      {0x1 | 0x4 | 0x8 | 0x10, 1, 0, 1.0},      // no height: the gap alone
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ContentsBaselineRaise(c.display, c.marked, c.height, 2.0, 1.0), c.expected) << c.display;
}

class ContentsStateTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ell_ = std::make_unique<Ell>();
    std::memset(ell_.get(), 0, sizeof(Ell));
    std::memset(markers_, 0, sizeof markers_);
    std::memcpy(markers_, "V9.11", 6);
    Kind(0, std::string("Bontás"_cp.c_str()), 1);
    Kind(1, std::string("Építés"_cp.c_str()), 2);
    ell_->MarkerState = markers_;
    before_ = ModuleGlobalsRecord().ell;
    ModuleGlobalsRecord().ell = ell_.get();
  }
  void TearDown() override { ModuleGlobalsRecord().ell = before_; }
  void Kind(int kind, const std::string& name, int position) {
    uint8_t* entry = markers_ + 7 + 161 * kind;
    std::memcpy(entry, name.c_str(), std::min<size_t>(name.size(), 63));
    entry[64] = static_cast<uint8_t>(position);
  }
  static int32_t Bit(int kind) { return static_cast<int32_t>(1u << (kind + 2)); }

  std::unique_ptr<Ell> ell_;
  Ell* before_ = nullptr;
  uint8_t markers_[4837];
};

TEST_F(ContentsStateTextTest, MarkerKindsAreNamedInTheirListOrder) {
  Kind(2, std::string("Áthelyezés"_cp.c_str()), 4);
  Kind(3, std::string("Ideiglenes"_cp.c_str()), 3);
  Kind(29, std::string("Utolsó"_cp.c_str()), 5);   // the highest kind, on the word's top bit
  Kind(4, std::string("Nem jelölt"_cp.c_str()), 6);
  EXPECT_EQ(ContentsStateText(1 | 2), std::string("Bontás/Építés"_cp.c_str()));
  EXPECT_EQ(ContentsStateText(Bit(2) | Bit(3) | Bit(29)), std::string("/Ideiglenes/Áthelyezés/Utolsó"_cp.c_str()));
  EXPECT_EQ(ContentsStateText(4 | Bit(2)), std::string("Bontás/Áthelyezés"_cp.c_str()));
  // A freed kind has no name to show.
  Kind(2, "", 0);
  EXPECT_EQ(ContentsStateText(Bit(2)), "");
}

TEST_F(ContentsStateTextTest, ALongStateTextEndsWithAnEllipsis) {
  const std::string name(60, 'M');
  for (int kind = 2; kind < 10; ++kind) Kind(kind, name, kind + 1);
  int32_t flags = 0;
  for (int kind = 2; kind < 10; ++kind) flags |= Bit(kind);
  const std::string text = ContentsStateText(flags);
  // Four names take it past 189 characters; the fifth gives way to the ellipsis.
  EXPECT_EQ(text, "/" + name + "/" + name + "/" + name + "/" + name + ", ...");
}

}  // namespace
