// The list pages of a data source through the module's page commands: stored in the
// source's list folder with their count in the list group's element of the list unit,
// stepped through, appended, inserted and exchanged, the limits of 2,048 pages and the
// parked page 2,049; the project's field folder gets none of them.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "list_module_fixture.h"
#include "appl_dll_vez_mu.h"
#include "frame/rowlister_commands.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "drawn/drawn_device_cells.h"
#include "frame/ell.h"
#include "message_box.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/module_words.h"
#include "grafik_record.h"
#include "pages/list_page_moves.h"
#include "pages/list_page_store.h"
#include "pages/rowlister_list_pages.h"
#include "pages/list_print.h"
#include "base/list_settings.h"
#include "pages/list_unit.h"
#include "jobs/list_worker.h"
#include "lists/catalogue_walks.h"
#include "drawn/drawn_list_pages.h"
#include "dialogs/lists_dialog.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "plandata/stamp.h"
#include "platform_file_faults.h"
#include "platform_paths.h"
#include "plans/all_page_text.h"
#include "plans/contents_table.h"
#include "command_sequencer.h"
#include "plans/page_context.h"
#include "plans/page_list_dialog.h"
#include "plans/page_lock.h"
#include "plans/page_moves.h"
#include "plandata/stamp.h"
#include "plans/plan_pages.h"
#include "qualified_db.h"
#include "record_api.h"
#include "frame/rowlister_frame.h"
#include "segbase.h"
#include "selection_lists.h"
#include "stores/catalogue_records.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/symbol_data_record.h"
#include "system_paths_fixture.h"
#include "title_blocks.h"
#include "volmarkmain.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

constexpr char kSignature[] = "TarvoCAD VOLMARK Grafikai Tervlap: V 8.00.----";

class ListPagesTest : public ListModuleTest {
 protected:
  static void Command(int32_t id, LPARAM lParam = 0) {
    const ModuleCommand* c = RowlisterCommandOf(id);
    ASSERT_NE(c, nullptr) << id;
    ModuleCommandRun(*c, nullptr, id, lParam);
  }
  static void DrawLine(double y) {
    const LineAttrib attrib{0, 7, 1};
    const double points[4] = {10.0, y, 80.0, y};
    SetLine(&attrib, 2, points);
    ASSERT_NE(record_write(REC_POLYLINE), 0);
  }
  static void DrawTitle(const char* text) { DrawTitleAt(text, 20.0); }
  static void DrawTitleAt(const char* text, double x) {
    TextAttrib attrib{};
    attrib.height = 3.5;
    attrib.width = 1.0;
    const double position[2] = {x, 20.0};
    SetText(&attrib, static_cast<int32_t>(std::strlen(text)), position, text);
    SetWriteGrafikType(kPageTitleGraphicType);
    ASSERT_NE(record_write(REC_TEXT), 0);
    SetWriteGrafikType(0);
  }
  // The y of every line of the page shown.
  static std::vector<double> Lines() {
    std::vector<double> ys;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
      if (type != REC_POLYLINE) continue;
      record_data_read(type);
      LineAttrib a{};
      int32_t count = 0;
      double points[64];
      GetLine(&a, &count, points);
      ys.push_back(points[1]);
    }
    return ys;
  }
  static int Group() { return CurrentFieldState().subNumber; }
  static int Page() { return CurrentFieldState().pageNumber; }
  std::string PageFile(int page) const {
    return drive_.Linux("Munka/List/AdatLista_" + std::to_string(Group()) + "_" + std::to_string(page) + ".Grf");
  }
  // The count the list unit holds for the group.
  static int StoredCount() {
    int16_t counts[5] = {};
    int read = 0;
    if (DataBaseSegmensRead(kListUnit, 1, Group(), kListCountSegment, counts, sizeof counts, &read) != 0) return -1;
    return read >= 2 ? counts[0] : -1;
  }
  // The group's page titles as the page list stores them, one line a page.
  static void TitlesStore(const std::string& titles) {
    const int32_t length = static_cast<int32_t>(titles.size());
    ASSERT_EQ(DataBaseSegmensWrite(kListUnit, 1, Group(), kListTitleLengthSegment, &length, 4), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kListUnit, 1, Group(), kListTitleSegment, titles.data(), length), 0);
  }
  // Page `page`'s file with its signature spoilt: what it holds now.
  std::string Damage(int page) const {
    std::string bytes;
    {
      std::ifstream in(PageFile(page), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (!bytes.empty()) bytes[0] = 'X';
    std::ofstream(PageFile(page), std::ios::binary) << bytes;
    return bytes;
  }
  bool FieldFolderEmpty() const { return fs::is_empty(Linux("Mintaprojekt.All/MEZO__1")); }
  static int Beeps() {
    int n = 0;
    for (int at = AutomationLogFind(AUTOMATION_BEEP, "", 0); at >= 0; at = AutomationLogFind(AUTOMATION_BEEP, "", at + 1))
      ++n;
    return n;
  }
  // Pages 1..n, page i with one line at y = 10 i, each saved before the next is
  // appended (the new-page button waits for that); page 1 shown at the end.
  void MakePages(int n) {
    for (int i = 1; i <= n; ++i) {
      ASSERT_EQ(Page(), i);
      DrawLine(10.0 * i);
      Command(1003);
      if (i < n) Command(1001);
    }
    CurrentPageSet(1);
    ASSERT_EQ(ListPageCount(), n);
  }
  // Pages 1 "Keretek" and 2 "Szekrenyek", each saved.
  static void TwoTitledPages() {
    for (const char* title : {"Keretek", "Szekrenyek"}) {
      DrawTitle(title);
      Command(1003);
      if (ListPageCount() < 2) Command(1001);
    }
  }
  std::vector<std::vector<double>> AllLines(int n) {
    std::vector<std::vector<double>> pages;
    for (int i = 1; i <= n; ++i) {
      CurrentPageSet(i);
      pages.push_back(Lines());
    }
    return pages;
  }

};

TEST_F(ListPagesTest, PagesAreStoredInTheListFolderAndSteppedThrough) {
  ASSERT_EQ(Page(), 1);
  DrawLine(10.0);
  Command(1003);
  // The page file is the drawing with the page signature; the group counts one page.
  std::ifstream in(PageFile(1), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GE(bytes.size(), sizeof kSignature - 1) << PageFile(1);
  EXPECT_EQ(bytes.substr(0, sizeof kSignature - 1), kSignature);
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_EQ(ListPageCount(), 1);

  // A new page after the last, drawn on; back stores it, forwards shows it again.
  Command(1001);
  EXPECT_EQ(Page(), 2);
  EXPECT_TRUE(Lines().empty());
  DrawLine(20.0);
  Command(13004);
  EXPECT_EQ(Page(), 1);
  EXPECT_EQ(Lines(), std::vector<double>{10.0});
  EXPECT_EQ(StoredCount(), 2);
  Command(13005);
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(Lines(), std::vector<double>{20.0});
  // Beyond the last page lies one empty page, and no step further; an empty page leaves
  // no file.
  Command(13005);
  EXPECT_EQ(Page(), 3);
  EXPECT_EQ(Beeps(), 0);
  Command(13005);
  EXPECT_EQ(Page(), 3);
  EXPECT_EQ(Beeps(), 1);
  Command(13004);
  EXPECT_FALSE(fs::exists(PageFile(3)));
  EXPECT_EQ(StoredCount(), 2);
  // The page tool's jump goes to the page in the high word.
  Command(8805, MAKELPARAM(0, 1));
  EXPECT_EQ(Page(), 1);
  EXPECT_EQ(Lines(), std::vector<double>{10.0});

  // The count and the page come back with the list unit.
  Command(13005);
  ListUnitClose();
  CurrentFieldState().pageNumber = 1;
  ASSERT_EQ(ListUnitOpen(), 0);
  EXPECT_EQ(ListPageCount(), 2);
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(Lines(), std::vector<double>{20.0});
  // Not one page file went into the project's field folder.
  EXPECT_TRUE(FieldFolderEmpty());
}

TEST_F(ListPagesTest, TheGroupRunsToPage2048AndThePageAfterOnlyParks) {
  DrawLine(10.0);
  Command(1003);
  ASSERT_EQ(ListPageCount(), 1);
  // The parked page is written but never counted (a move stores it as changed).
  DrawingDataAdress(1)->position->changed = 1;
  rowlister::PageNumberRegister(kListPageParked);
  EXPECT_TRUE(fs::exists(PageFile(kListPageParked)));
  EXPECT_EQ(ListPageCount(), 1);
  EXPECT_EQ(StoredCount(), 1);
  // Page 2,048 beyond 2,047 pages raises the count to the last one; no page is
  // appended then.
  PageList().currentCount = 2047;
  CurrentFieldState().pageNumber = 2048;
  DrawLine(30.0);
  rowlister::PageNumberRegister(2048);
  EXPECT_EQ(ListPageCount(), 2048);
  EXPECT_EQ(StoredCount(), 2048);
  EXPECT_EQ(PageList().freeCount, 0);
  Command(1001);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(Page(), 2048);
  // An emptied page is deleted, not written.
  all_grafik_layers_clear();
  DrawingDataAdress(1)->position->changed = 1;
  rowlister::PageNumberRegister(2048);
  EXPECT_FALSE(fs::exists(PageFile(2048)));
  // Nothing is stored while the drawing may not be edited.
  TitleBlockHost()->EditAllowed = 0;
  DrawLine(40.0);
  EXPECT_EQ(rowlister::PageNumberRegister(2048), 0);
  EXPECT_FALSE(fs::exists(PageFile(2048)));
  EXPECT_TRUE(FieldFolderEmpty());
}

// The insert dialog answered with the count its context names.
int TypeCount(HWND dialog, const char*, void* count) {
  AutomationSetText(dialog, 12006, static_cast<const char*>(count));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}
void* CountText(const char* count) { return const_cast<char*>(count); }

// The page list's row `*row` chosen with OK.
int ChooseRow(HWND dialog, const char*, void* row) {
  AutomationSelect(dialog, 1652, *static_cast<const int*>(row));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}
int ThirdRow(HWND dialog, const char* name, void*) {
  static int third = 2;
  return ChooseRow(dialog, name, &third);
}

// The insert dialog counts against the list's own 2048 pages, not a plan's 512: a
// count beyond the plan's bound is taken, one beyond the list's free pages is cut to them.
TEST_F(ListPagesTest, TheInsertCountIsBoundByTheListsOwnPages) {
  MakePages(3);
  CurrentPageSet(2);
  AutomationAnswerDialog("LapBeszurBox", TypeCount, CountText("600"));
  ASSERT_EQ(rowlister::ShowPageInsertDialog(nullptr), 1);
  EXPECT_EQ(ListPageCount(), 603);
  CurrentPageSet(1);
  AutomationAnswerDialog("LapBeszurBox", TypeCount, CountText("3000"));
  ASSERT_EQ(rowlister::ShowPageInsertDialog(nullptr), 1);
  EXPECT_EQ(ListPageCount(), kListPageLast);
}

TEST_F(ListPagesTest, PagesAreInsertedBeforeTheCurrentOneAndExchangedThroughTheParkedPage) {
  MakePages(3);
  CurrentPageSet(2);
  AutomationAnswerDialog("LapBeszurBox", TypeCount, CountText("2"));
  ASSERT_EQ(rowlister::ShowPageInsertDialog(nullptr), 1);
  EXPECT_EQ(ListPageCount(), 5);
  EXPECT_EQ(StoredCount(), 5);
  EXPECT_EQ(Page(), 2);
  using Pages = std::vector<std::vector<double>>;
  EXPECT_EQ(AllLines(5), (Pages{{10.0}, {}, {}, {20.0}, {30.0}}));
  EXPECT_FALSE(fs::exists(PageFile(2)));
  EXPECT_FALSE(fs::exists(PageFile(3)));
  EXPECT_EQ(ListPageMoves().listChanged, 1);

  // Page 1 exchanged with page 3 (the list's third row).
  CurrentPageSet(1);
  AutomationAnswerDialog("SLapKijelolBox", ThirdRow, nullptr);
  ASSERT_EQ(rowlister::ShowPageSelectDialog(nullptr), 1);
  EXPECT_EQ(Page(), 3);
  EXPECT_EQ(AllLines(5), (Pages{{}, {}, {10.0}, {20.0}, {30.0}}));
  EXPECT_FALSE(fs::exists(PageFile(kListPageParked)));
  EXPECT_EQ(ListPageCount(), 5);
  EXPECT_TRUE(FieldFolderEmpty());
}

// In difference mode the deviation drawings and their flags go with their pages through
// an insert and an exchange (none left on the emptied pages, none on the parked page),
// and the pages only walked over are not locked: the open log names no page the user
// did not open.
TEST_F(ListPagesTest, DeviationDrawingsMoveWithTheirPagesWhichAreNotLockedOnTheWay) {
  MakePages(3);
  std::vector<uint8_t> difference(ELL_DIFFERENCE_BLOCK_SIZE, 0);
  std::strcpy(reinterpret_cast<char*>(difference.data()), "C:\\Elteres\\");
  ell_->DifferenceBlock = difference.data();
  std::strcpy(ell_->Identification.UserName, "Kovács Péter"_cp);
  PageDifference() = PageDifferenceState{};
  RecordBufferDesc differences{};
  ASSERT_EQ(LockPageMemoryAll(&differences, "Diff", 1, 1 << 20, 0), 0);
  PageDifference().buffer = &differences;
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 1; };
  const auto deviation = [&](int page) {
    return drive_.Linux("Munka/List/E-AdatLista_" + std::to_string(Group()) + "_" + std::to_string(page) + ".Grf");
  };
  const auto openLog = [&](int page) {
    return drive_.Linux("Munka/List/E-AdatLista_" + std::to_string(Group()) + "_" + std::to_string(page) + ".Log");
  };
  // Pages 2 and 3 have deviation drawings (copies of the pages themselves).
  for (int page : {2, 3}) {
    fs::copy_file(PageFile(page), deviation(page));
    difference[ELL_DIFFERENCE_PAGE_FLAGS + page] = 1;
  }
  CurrentPageSet(2);
  AutomationAnswerDialog("LapBeszurBox", TypeCount, CountText("2"));
  ASSERT_EQ(rowlister::ShowPageInsertDialog(nullptr), 1);
  for (int page : {2, 3}) {
    EXPECT_FALSE(fs::exists(deviation(page))) << page;
    EXPECT_EQ(difference[ELL_DIFFERENCE_PAGE_FLAGS + page], 0) << page;
  }
  for (int page : {4, 5}) {
    EXPECT_TRUE(fs::exists(deviation(page))) << page;
    EXPECT_EQ(difference[ELL_DIFFERENCE_PAGE_FLAGS + page], 1) << page;
  }
  for (int page : {1, 3, 4, 5}) EXPECT_FALSE(fs::exists(openLog(page))) << page;

  // Page 1 (no deviations) exchanged with page 4.
  CurrentPageSet(1);
  int fourth = 3;
  AutomationAnswerDialog("SLapKijelolBox", ChooseRow, &fourth);
  ASSERT_EQ(rowlister::ShowPageSelectDialog(nullptr), 1);
  EXPECT_EQ(Page(), 4);
  EXPECT_TRUE(fs::exists(deviation(1)));
  EXPECT_EQ(difference[ELL_DIFFERENCE_PAGE_FLAGS + 1], 1);
  EXPECT_FALSE(fs::exists(deviation(4)));
  EXPECT_EQ(difference[ELL_DIFFERENCE_PAGE_FLAGS + 4], 0);
  EXPECT_FALSE(fs::exists(deviation(kListPageParked)));
  for (int page : {3, 5}) EXPECT_FALSE(fs::exists(openLog(page))) << page;

  ReleasePageLock();
  PageDifference().buffer = nullptr;
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 0; };
  UnLockPageMemoryAll(&differences);
  EXPECT_EQ(AllLines(5), (std::vector<std::vector<double>>{{20.0}, {}, {}, {10.0}, {30.0}}));
  ell_->DifferenceBlock = nullptr;
}

// A page that cannot be stored (a folder holds its file's name) or read (its file is
// damaged) stops an insert, an exchange or a deletion with the module's message, and the
// pages, their count and the parked page are as they were: nothing is moved half-way.
TEST_F(ListPagesTest, APageThatCannotBeStoredOrReadLeavesTheMoveUndone) {
  using Pages = std::vector<std::vector<double>>;
  const Pages pages{{10.0}, {20.0}, {30.0}};
  MakePages(3);
  const auto untouched = [&](const char* message, const char* what) {
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, message, 0), 0) << what;
    EXPECT_EQ(ListPageCount(), 3) << what;
    EXPECT_EQ(StoredCount(), 3) << what;
    EXPECT_EQ(Page(), 2) << what;
    EXPECT_EQ(ListPageMoves().listChanged, 0) << what;
    EXPECT_FALSE(fs::exists(PageFile(5))) << what;
    EXPECT_FALSE(fs::is_regular_file(PageFile(kListPageParked))) << what;
    EXPECT_EQ(AllLines(3), pages) << what;
  };
  // Two pages before page 2: page 3 goes to 5, then page 2 cannot go to 4.
  fs::create_directories(PageFile(4));
  CurrentPageSet(2);
  AutomationAnswerDialog("LapBeszurBox", TypeCount, CountText("2"));
  EXPECT_EQ(rowlister::ShowPageInsertDialog(nullptr), 0);
  untouched("beszúrása elmaradt", "insert, page 4 not stored");
  fs::remove(PageFile(4));

  // Page 2 cannot be parked for its exchange with page 3.
  AutomationReset();
  fs::create_directories(PageFile(kListPageParked));
  CurrentPageSet(2);
  AutomationAnswerDialog("SLapKijelolBox", ThirdRow, nullptr);
  // The question about what is parked has No as its default: the user lets it go on.
  AutomationAnswerMessageBox("félretett", IDYES);
  EXPECT_EQ(rowlister::ShowPageSelectDialog(nullptr), 0);
  untouched("cseréje elmaradt", "exchange, page 2 not parked");
  fs::remove(PageFile(kListPageParked));

  // A damaged page 3 is neither moved up, nor exchanged, nor moved down over page 2:
  // its file stays as it was.
  const std::string damaged = Damage(3);
  for (const char* move : {"beszúrása elmaradt", "cseréje elmaradt", "törlése elmaradt"}) {
    AutomationReset();
    CurrentPageSet(2);
    AutomationAnswerDialog("LapBeszurBox", TypeCount, CountText("2"));
    AutomationAnswerDialog("SLapKijelolBox", ThirdRow, nullptr);
    AutomationAnswerMessageBox("Valóban törli", IDYES);
    const int done = move[0] == 'b'   ? rowlister::ShowPageInsertDialog(nullptr)
                     : move[0] == 'c' ? rowlister::ShowPageSelectDialog(nullptr)
                                      : DeleteCurrentPage(nullptr);
    EXPECT_EQ(done, 0) << move;
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, move, 0), 0) << move;
    EXPECT_EQ(ListPageCount(), 3) << move;
    EXPECT_EQ(StoredCount(), 3) << move;
    EXPECT_EQ(Page(), 2) << move;
    EXPECT_EQ(Lines(), std::vector<double>{20.0}) << move;
    std::ifstream in(PageFile(3), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged) << move;
    EXPECT_FALSE(fs::exists(PageFile(5))) << move;
    EXPECT_FALSE(fs::exists(PageFile(kListPageParked))) << move;
  }
  EXPECT_TRUE(FieldFolderEmpty());
}

// A page switch that cannot store the page it leaves, or the title block it would give
// up for the other one, stays on the page with its changes and says so; the switch
// goes once the store can be made.
TEST_F(ListPagesTest, ASwitchThatCannotStoreWhatItLeavesStaysOnThePage) {
  MakePages(2);
  DrawLine(15.0);
  const std::vector<double> changed{10.0, 15.0};
  std::string folder, name;
  ASSERT_TRUE(rowlister::PageFileNameMake(1, &folder, &name));
  HANDLE held = CreateFileA((folder + name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  for (const auto& [id, lParam] : std::vector<std::pair<int32_t, LPARAM>>{{13005, 0}, {8805, MAKELPARAM(0, 2)}, {1001, 0}}) {
    AutomationLogClear();
    Command(id, lParam);
    EXPECT_EQ(Page(), 1) << id;
    EXPECT_EQ(Lines(), changed) << id;
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "1. lap nem tárolható, ezért a lapváltás elmaradt", 0), 0) << id;
  }
  CloseHandle(held);
  Command(13005);
  ASSERT_EQ(Page(), 2);
  Command(13004);
  EXPECT_EQ(Lines(), changed);

  // Page 1's title block changed and cannot be written: leaving for page 2, which has a
  // title block of its own, would lose it.
  const int kind = CurrentFieldState().pageKind;
  ASSERT_NE(StampMemoryAlloc(kind), 0);
  StampFileLoad(kind, 1, 1, false);
  char stamp[40];
  ASSERT_TRUE(StampFileNameMake(kind, 1, stamp, sizeof stamp));
  char linux[4096] = {};
  ASSERT_GT(PlatformMapPath((std::string(Stamp().folder) + stamp).c_str(), linux, sizeof linux), 0u);
  const bool existed = fs::exists(linux);
  held = existed ? CreateFileA((std::string(Stamp().folder) + stamp).c_str(), GENERIC_READ, 0, nullptr,
                               OPEN_EXISTING, 0, nullptr)
                 : INVALID_HANDLE_VALUE;
  if (!existed) fs::create_directories(linux);
  TitleBlockHost()->DrawingSettingsRecord->Modified = 1;
  AutomationLogClear();
  Command(13005);
  EXPECT_EQ(Page(), 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "1. lap pecsétje nem tárolható", 0), 0);
  if (existed) CloseHandle(held);
  else fs::remove(linux);
  Command(13005);
  EXPECT_EQ(Page(), 2);
  EXPECT_TRUE(fs::is_regular_file(linux)) << "the title block is stored once it can be";
  StampMemoryFree();
}

// An insert stopped part way moves back what it had moved: one page before the damaged
// page 2 of four has moved pages 4 and 3 up, page 4 over page 3's place, when page 2
// cannot be read; pages 3 and 4 come back, page 5 goes, the count stays 4.
TEST_F(ListPagesTest, AnInsertStoppedPartWayMovesThePagesBack) {
  MakePages(4);
  const std::string damaged = Damage(2);
  CurrentPageSet(2);
  AutomationAnswerDialog("LapBeszurBox", TypeCount, CountText("1"));
  EXPECT_EQ(rowlister::ShowPageInsertDialog(nullptr), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "2. lap nem tárolható vagy nem olvasható be: a lapok beszúrása elmaradt", 0), 0);
  EXPECT_EQ(ListPageCount(), 4);
  EXPECT_EQ(StoredCount(), 4);
  EXPECT_FALSE(fs::exists(PageFile(5)));
  using Pages = std::vector<std::vector<double>>;
  EXPECT_EQ(AllLines(4), (Pages{{10.0}, {}, {30.0}, {40.0}}));
  std::ifstream in(PageFile(2), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
}

// With a page record of each page's own, a damaged page is not taken for an empty one
// either: it is not moved up over another page's place.
TEST_F(ListPagesTest, WithPageRecordsOfTheirOwnADamagedPageIsNotMovedAsAnEmptyOne) {
  Stamp().perPageSettings = 1;
  MakePages(3);
  const std::string damaged = Damage(3);
  CurrentPageSet(2);
  AutomationAnswerDialog("LapBeszurBox", TypeCount, CountText("1"));
  const int done = rowlister::ShowPageInsertDialog(nullptr);
  Stamp().perPageSettings = 0;
  EXPECT_EQ(done, 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "3. lap nem tárolható vagy nem olvasható be: a lapok beszúrása elmaradt", 0), 0);
  EXPECT_EQ(ListPageCount(), 3);
  EXPECT_FALSE(fs::exists(PageFile(4)));
  std::ifstream in(PageFile(3), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
}

// An insert before the new page shown: that page is stored first, and it is counted and
// moved up with the rest. With no room left after it for the pages asked, it stays stored
// and nothing moves.
TEST_F(ListPagesTest, AnInsertBeforeTheNewPageShownMovesItsDrawingUp) {
  MakePages(2);
  Command(1001);
  ASSERT_EQ(Page(), 3);
  DrawLine(30.0);
  AutomationAnswerDialog("LapBeszurBox", TypeCount, CountText("1"));
  ASSERT_EQ(rowlister::ShowPageInsertDialog(nullptr), 1);
  using Pages = std::vector<std::vector<double>>;
  EXPECT_EQ(ListPageCount(), 4);
  EXPECT_EQ(StoredCount(), 4);
  EXPECT_EQ(Page(), 3);
  EXPECT_EQ(AllLines(4), (Pages{{10.0}, {20.0}, {}, {30.0}}));
  EXPECT_FALSE(fs::exists(PageFile(3)));

  // 2,046 pages and the new page 2,047 shown: two more would run past page 2,048.
  AutomationReset();
  PageList().currentCount = 2046;
  rowlister::PageCountsSave();
  CurrentPageSet(2047);
  DrawLine(50.0);
  AutomationAnswerDialog("LapBeszurBox", TypeCount, CountText("2"));
  EXPECT_EQ(rowlister::ShowPageInsertDialog(nullptr), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem fér el", 0), 0);
  EXPECT_EQ(ListPageCount(), 2047);
  EXPECT_EQ(StoredCount(), 2047);
  EXPECT_FALSE(fs::exists(PageFile(kListPageParked)));
  EXPECT_FALSE(fs::exists(PageFile(2048)));
  EXPECT_EQ(Page(), 2047);
  EXPECT_EQ(Lines(), std::vector<double>{50.0});
  CurrentPageSet(1);
  CurrentPageSet(2047);
  EXPECT_EQ(Lines(), std::vector<double>{50.0});
}

// The page the shell's page tool was last told of; the parked file spoilt once, as the
// exchange loads the target's title block for the last store.
int g_pageToolPage = 0;
std::string g_parkedFile;
void (*g_stampFileLoad)(int32_t, int32_t, int32_t) = nullptr;
void ParkedSpoiltAtTheLastStore(int32_t kind, int32_t page, int32_t flag) {
  if (page == 3 && fs::is_regular_file(g_parkedFile)) {
    std::fstream file(g_parkedFile, std::ios::in | std::ios::out | std::ios::binary);
    file.put('X');
  }
  g_stampFileLoad(kind, page, flag);
}

// A stopped exchange leaves page c in the window, and the page tool is told so. A parked
// drawing that cannot be read back is not taken for page c's: it stays parked, and the
// next exchange asks before it overwrites it.
TEST_F(ListPagesTest, AStoppedExchangeShowsItsPageAndKeepsAParkedDrawingItCouldNotReadBack) {
  using Pages = std::vector<std::vector<double>>;
  MakePages(3);
  ShellServices shell{};
  shell.applPageToolSet = [](int32_t, int32_t page, int32_t) { g_pageToolPage = page; };
  ShellServicesInstall(shell);
  std::string third;
  {
    std::ifstream in(PageFile(3), std::ios::binary);
    third.assign(std::istreambuf_iterator<char>(in), {});
  }
  Damage(3);
  CurrentPageSet(2);
  AutomationAnswerDialog("SLapKijelolBox", ThirdRow, nullptr);
  EXPECT_EQ(rowlister::ShowPageSelectDialog(nullptr), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "cseréje elmaradt", 0), 0);
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(g_pageToolPage, 2);
  EXPECT_EQ(Lines(), std::vector<double>{20.0});
  EXPECT_FALSE(fs::exists(PageFile(kListPageParked)));
  std::ofstream(PageFile(3), std::ios::binary) << third;

  // Page 2 parked, page 3 stored as 2, then the parked file cannot be read.
  AutomationReset();
  g_parkedFile = PageFile(kListPageParked);
  g_stampFileLoad = ProjectServices().stampFileLoad;
  ProjectServices().stampFileLoad = ParkedSpoiltAtTheLastStore;
  CurrentPageSet(2);
  AutomationAnswerDialog("SLapKijelolBox", ThirdRow, nullptr);
  EXPECT_EQ(rowlister::ShowPageSelectDialog(nullptr), 1);
  ProjectServices().stampFileLoad = g_stampFileLoad;
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "2. lap rajza nem olvasható vissza a 2049.", 0), 0);
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(g_pageToolPage, 2);
  EXPECT_EQ(Lines(), std::vector<double>{30.0}) << "page 2's file as it is now";
  EXPECT_EQ(DrawingDataAdress(1)->position->changed, 0) << "nothing unread is stored as page 2";
  ASSERT_TRUE(fs::is_regular_file(PageFile(kListPageParked)));
  const auto parked = fs::file_size(PageFile(kListPageParked));

  // The next exchange asks first; a no keeps the parked drawing.
  AutomationReset();
  AutomationAnswerDialog("SLapKijelolBox", ThirdRow, nullptr);
  AutomationAnswerMessageBox("korábbi, félbemaradt lapcsere", IDNO);
  EXPECT_EQ(rowlister::ShowPageSelectDialog(nullptr), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "korábbi, félbemaradt lapcsere", 0), 0);
  EXPECT_EQ(fs::file_size(PageFile(kListPageParked)), parked);
  EXPECT_EQ(AllLines(3), (Pages{{10.0}, {30.0}, {30.0}}));
  // Let go, it is overwritten by the exchange asked for.
  AutomationReset();
  CurrentPageSet(2);
  AutomationAnswerDialog("SLapKijelolBox", ThirdRow, nullptr);
  AutomationAnswerMessageBox("korábbi, félbemaradt lapcsere", IDYES);
  EXPECT_EQ(rowlister::ShowPageSelectDialog(nullptr), 1);
  EXPECT_FALSE(fs::exists(PageFile(kListPageParked)));
  EXPECT_EQ(AllLines(3), (Pages{{10.0}, {30.0}, {30.0}}));
  ShellServicesInstall(ShellServices{});
}

// The module's graphic set-up reads the settings record again but keeps the field it
// stands on and its view option; the restore leaves the fixed title of no page.
TEST_F(ListPagesTest, TheGraphicSetUpReloadsTheSettingsAndTheRestoreLeavesTheBareTitle) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  settings.currentField = 7;
  settings.viewOption = 3;
  settings.cableCores = 5;
  ASSERT_EQ(ListGraphicSetUp(), 0);
  EXPECT_EQ(settings.currentField, 7);
  EXPECT_EQ(settings.viewOption, 3);
  EXPECT_EQ(settings.cableCores, 48);
  HWND main = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND kept = TitleBlockHost()->MainWindowHandle;
  TitleBlockHost()->MainWindowHandle = main;
  ListGraphicRestore();
  char title[128] = {};
  GetWindowTextA(main, title, sizeof title);
  EXPECT_STREQ(title, "TarvoCAD VOLMARK V10.1 -  - - - ");
  TitleBlockHost()->MainWindowHandle = kept;
  DestroyWindow(main);
}

// The longest titles on every page of a full group overrun the title text: the line that
// reaches its limit is cut there, not left out.
TEST_F(ListPagesTest, TheTitleTextOfAFullGroupEndsWithTheLineThatReachesItsLimit) {
  // Two title texts, joined and cut to the longest title.
  DrawTitle(std::string(100, 'a').c_str());
  DrawTitleAt(std::string(100, 'b').c_str(), 30.0);
  Command(1003);
  for (int page = 2; page <= kListPageLast; ++page) fs::copy_file(PageFile(1), PageFile(page));
  PageList().currentCount = kListPageLast;
  ASSERT_EQ(rowlister::PageCountsSave(), 0);
  CollectPageTitles(nullptr, 0);
  const std::string title = PageTitleOf(1, 255);
  ASSERT_EQ(title.substr(0, 103), std::string(100, 'a') + "  /");
  // The longest lines of all 2,048 pages are one byte over: the last line loses its line
  // feed, and keeps its title.
  ASSERT_EQ(static_cast<int>(title.size() + 1) * kListPageLast, kPageContextTextLimit + 1);
  EXPECT_EQ(PageList().titleLength, kPageContextTextLimit);
  EXPECT_EQ(PageTitleOf(kListPageLast - 1, 255), title);
  EXPECT_EQ(PageTitleOf(kListPageLast, 255), title);
  EXPECT_EQ(PageList().titles[kPageContextTextLimit - 1], title.back());
}

int DeleteFromTheList(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 12003);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// A group of more pages than a field may have: deleting page 1 from the page list moves
// every later page one place down, the last ones past the field's limit too.
TEST_F(ListPagesTest, DeletingAPageMovesTheLaterOnesDownBeyondTheFieldsLimit) {
  for (int page : {1, 2, 515, 516}) {
    CurrentPageSet(page);
    DrawLine(page);
    rowlister::PageNumberRegister(page);
  }
  ASSERT_EQ(ListPageCount(), 516);
  CurrentPageSet(1);
  AutomationAnswerDialog("LapKijelolBox", DeleteFromTheList, nullptr);
  // A "no" to the question deletes nothing.
  AutomationAnswerMessageBox("Valóban törli", IDNO);
  Command(13003);
  EXPECT_EQ(ListPageCount(), 516);
  EXPECT_TRUE(fs::exists(PageFile(516)));
  AutomationReset();
  AutomationAnswerDialog("LapKijelolBox", DeleteFromTheList, nullptr);
  Command(13003);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem tárolható", 0), -1);
  EXPECT_EQ(ListPageCount(), 515);
  EXPECT_EQ(StoredCount(), 515);
  EXPECT_EQ(Page(), 1);
  using Lines_ = std::vector<double>;
  for (auto [page, lines] : {std::pair{1, Lines_{2.0}}, {2, Lines_{}}, {513, Lines_{}}, {514, Lines_{515.0}},
                             {515, Lines_{516.0}}}) {
    CurrentPageSet(page);
    EXPECT_EQ(Lines(), lines) << page;
  }
  EXPECT_FALSE(fs::exists(PageFile(2)));
  EXPECT_FALSE(fs::exists(PageFile(516)));
  EXPECT_TRUE(FieldFolderEmpty());
}

// The title blocks of page 1 and of the other pages show layer 5 differently.
void LayerFiveByTitleBlock(int32_t, int32_t page, int32_t) {
  TitleBlockHost()->DrawingSettingsRecord->Layers.States[4] = static_cast<int16_t>(page == 1 ? 1 : 2);
}

// An exchange with page 1 asks about the layers of both pages: here only the other page
// draws on a layer the two title blocks show differently. The question about page 3 is
// not confirmed, so the exchange is refused and both pages stay.
TEST_F(ListPagesTest, AnExchangeWithTheFirstPageAsksAboutTheLayersOfTheOtherPageToo) {
  MakePages(2);
  CurrentPageSet(3);
  const int32_t layer = GetWriteLayer();
  LayerTable& layers = TitleBlockHost()->DrawingSettingsRecord->Layers;
  const int16_t kept = layers.States[4];
  SetWriteLayer(5);
  DrawLine(30.0);
  SetWriteLayer(layer);
  rowlister::PageNumberRegister(3);
  ProjectServices().stampFileLoad = LayerFiveByTitleBlock;
  HWND owner = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  CurrentPageSet(1);
  LayerFiveByTitleBlock(0, 1, 1);
  AutomationAnswerDialog("SLapKijelolBox", ThirdRow, nullptr);
  AutomationAnswerMessageBox("rétegeket", IDCANCEL);
  EXPECT_EQ(rowlister::ShowPageSelectDialog(owner), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "3. lap olyan rétegeket", 0), 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "1. lap olyan rétegeket", 0), -1);
  EXPECT_EQ(Page(), 1);
  EXPECT_EQ(TitleBlockHost()->DrawingSettingsRecord->Layers.States[4], 1) << "page 1's title block stays loaded";
  using Pages = std::vector<std::vector<double>>;
  EXPECT_EQ(AllLines(3), (Pages{{10.0}, {20.0}, {30.0}}));
  // The pages keep their drawing's current layer: page 3 left layer 5 current.
  layers.States[4] = kept;
  SetWriteLayer(layer);
  DestroyWindow(owner);
}

int WaitForTheWalk(HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }

// The texts of the page shown (else of the buffer current) with the x of each.
std::vector<std::pair<std::string, double>> PagePlacedTexts(bool page = true) {
  std::vector<std::pair<std::string, double>> texts;
  if (page) DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type != REC_TEXT) continue;
    record_data_read(type);
    TextAttrib a{};
    int32_t count = 0;
    double position[2];
    char characters[MAX_TEXT_CHARS + 1] = {};
    GetText(&a, &count, position, characters);
    texts.emplace_back(std::string(characters, static_cast<size_t>(count)), position[0]);
  }
  return texts;
}

// The texts of the page shown.
std::vector<std::string> PageTexts() {
  std::vector<std::string> texts;
  for (const auto& placed : PagePlacedTexts()) texts.push_back(placed.first);
  return texts;
}

// The all-pages text jobs walk the list pages in the list folder: the texts of both
// pages are found, and a replacement is written into the other page's file.
TEST_F(ListPagesTest, TheAllPagesTextJobsWalkTheListPages) {
  TwoTitledPages();
  CurrentPageSet(1);
  uint8_t settings[128] = {};
  ModuleGlobalsRecord().settings = settings;
  HWND owner = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  Worker().busy = 0;
  WorkerKeepRunningSet(1);
  AllPageText() = AllPageTextState{};
  TextsElemListaReset();
  AutomationAnswerDialog("AllPageTextResearch", WaitForTheWalk, nullptr);
  ASSERT_EQ(TextJobRun(owner, kTextJobCollectAll) & 0xFF, 1);
  ASSERT_EQ(GetTextsElemNumber(), 2);
  static TextsElem e;
  SetNextTextsElem(1);
  GetNextTextsElem(&e.Address, &e.Kind, &e.Layer, &e.FontSlot, e.Text, e.NewText, nullptr, nullptr, nullptr, nullptr,
                   nullptr, &e.SortKey, nullptr, e.Position, &e.Angle, &e.Color, &e.ReplaceMark);
  EXPECT_EQ(std::string(e.Text), "Szekrenyek");
  SetTextsElemText("Szekrenyek es lapok", 2);
  EXPECT_EQ(TextJobRun(owner, kTextJobReplace) & 0xFF, 1);
  EXPECT_EQ(Page(), 1);
  CurrentPageSet(2);
  EXPECT_EQ(PageTexts(), std::vector<std::string>{"Szekrenyek es lapok"});
  EXPECT_TRUE(FieldFolderEmpty());
  DestroyWindow(owner);
  ModuleGlobalsRecord().settings = nullptr;
}

// The contents table of a list group holds the titles of the group's own pages, whatever
// sections the project's settings tick (the group has none), and the edits of the page
// shown are stored before the collection reloads it.
TEST_F(ListPagesTest, TheContentsTableCollectsTheGroupsPagesAndKeepsTheEditsOfThePageShown) {
  TwoTitledPages();
  CurrentPageSet(2);
  DrawTitleAt("Lapok", 60.0);
  ContentsSettings& settings = ContentsSettingsStored();
  settings.allSections = 0;
  std::memset(settings.sections, 0, sizeof settings.sections);
  AutomationAnswerDialog("TartalomBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  Command(13010);
  // The table waits in the paste buffer for its place.
  DrawingDataAdress(0);
  std::vector<std::string> table;
  for (const auto& placed : PagePlacedTexts(false)) table.push_back(placed.first);
  DrawingDataAdress(1);
  ProcessClear();
  for (const char* title : {"Keretek", "Szekrenyek", "Lapok"})
    EXPECT_NE(std::find(table.begin(), table.end(), title), table.end()) << title;
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(PageTexts(), (std::vector<std::string>{"Szekrenyek", "Lapok"}));
  EXPECT_TRUE(FieldFolderEmpty());
}

// A device's layout picture that cannot be loaded (no layout database for a qualified
// source, a number of no source, a catalogue without the drawing) is not pasted: the
// symbol row drawn before it must not show up in its place.
TEST_F(ListPagesTest, ALayoutPictureThatCannotBeLoadedLeavesNothingToPaste) {
  RowlisterModule().source.sourceKind = kSourceQualified;
  for (int number : {7, 5007, 3000, 5000, 10000}) {
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawLine(5.0);
    ASSERT_GT(GetPasteDataAdress()->position->end, GRAFIK_RECORD_OVERHEAD);
    DrawingDataAdress(1);
    EXPECT_FALSE(PictureDrawingToPaste(99, 1, number, 1)) << number;
    EXPECT_EQ(GetPasteDataAdress()->position->end, GRAFIK_RECORD_OVERHEAD) << number;
  }
}

// A layout picture's texts: the labels in the column beside the picture, every value, and
// a source text without a label, 22 right of them; the depth is "Mélység:".
TEST_F(ListPagesTest, TheTextsOfALayoutPictureStand22RightOfTheirLabels) {
  ListSettingsRecord& s = ListSettings();
  s.pictureOptions = ListCellOptions{};
  s.pictureOptions.identifierText = 1;
  s.pictureOptions.sizeTexts = 1;
  PictureSource p;
  p.number = 3000;
  p.place.sizeX = 10;
  p.place.sizeY = 20;
  p.place.sizeZ = 30;
  LayoutPictureCell(true, 20, 200, -1, p, nullptr);
  const std::vector<std::pair<std::string, double>> texts = PagePlacedTexts();
  auto x = [&](const std::string& text) {
    for (const auto& [t, at] : texts)
      if (t == text) return at;
    ADD_FAILURE() << text;
    return -1.0;
  };
  const double label = x(cp1250::FromUtf8("Szélesség:"));
  for (const char* l : {"Magasság:", "Mélység:", "IP védettség:"}) EXPECT_DOUBLE_EQ(x(cp1250::FromUtf8(l)), label) << l;
  EXPECT_DOUBLE_EQ(x("<--- Hiba!!! --->"), label + 22);
  EXPECT_DOUBLE_EQ(x("3000"), label + 22);
  for (const char* v : {"  10.0 [mm]", "  20.0 [mm]", "  30.0 [mm]"}) EXPECT_DOUBLE_EQ(x(v), label + 22) << v;
}

// The progress text of the device contents and the manufacturer button's tool tip are
// the module's own strings.
TEST_F(ListPagesTest, TheDeviceContentsTextAndTheManufacturerTipAreInTheResources) {
  for (UINT id : {187u, 1674u}) {
    char text[256] = {};
    EXPECT_GT(LoadStringA(resources_, id, text, sizeof text), 0) << id;
  }
}

TEST_F(ListPagesTest, AnInsertTakesNoMorePagesThanTheGroupHasRoomFor) {
  MakePages(1);
  PageList().currentCount = 2046;
  AutomationAnswerDialog("LapBeszurBox", TypeCount, CountText("5"));
  PageChoice().insertCount = 1;
  CurrentPageSet(2046);
  ASSERT_EQ(rowlister::ShowPageInsertDialog(nullptr), 1);
  EXPECT_EQ(PageChoice().insertCount, 2);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(ListPageCount(), 2048);
}

int RefreshAndPickThird(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 12001);
  AutomationSelect(dialog, 1652, 2);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int PickFirst(HWND dialog, const char*, void*) {
  AutomationSelect(dialog, 1652, 0);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ListPagesTest, ThePageListCollectsTheTitlesIntoTheGroupAndGoesToThePageChosen) {
  const char* titles[] = {"Keretek", "Szimbolumok", "Szekrenyek"};
  for (int i = 1; i <= 3; ++i) {
    DrawTitle(titles[i - 1]);
    Command(1003);
    if (i < 3) Command(1001);
  }
  CurrentPageSet(1);
  AutomationAnswerDialog("LapKijelolBox", RefreshAndPickThird, nullptr);
  Command(13003);
  EXPECT_EQ(Page(), 3);
  // The titles, one line a page, with their length in the group's element.
  int32_t length = 0;
  int read = 0;
  ASSERT_EQ(DataBaseSegmensRead(kListUnit, 1, Group(), kListTitleLengthSegment, &length, 4, &read), 0);
  const std::string expected = "Keretek\nSzimbolumok\nSzekrenyek\n";
  ASSERT_EQ(length, static_cast<int32_t>(expected.size()));
  std::string text(static_cast<size_t>(length), '\0');
  ASSERT_EQ(DataBaseSegmensRead(kListUnit, 1, Group(), kListTitleSegment, text.data(), length, &read), 0);
  EXPECT_EQ(text, expected);
  EXPECT_EQ(PageList().titleStart[1], 8);
  // The current page chosen switches nothing and gives the value back.
  AutomationAnswerDialog("LapKijelolBox", PickFirst, nullptr);
  CurrentPageSet(1);
  EXPECT_EQ(rowlister::SelectPageDlg(77), 77);
  EXPECT_EQ(Page(), 1);
  EXPECT_TRUE(FieldFolderEmpty());
}

int RefreshAndCancel(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 12001);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The titles collected again reach the electrical record the page tool reads, also when
// the page list is left without going to another page.
TEST_F(ListPagesTest, TheTitlesCollectedAgainReachThePageToolsRecord) {
  const char* titles[] = {"Keretek", "Szimbolumok"};
  for (int i = 1; i <= 2; ++i) {
    DrawTitle(titles[i - 1]);
    Command(1003);
    if (i < 2) Command(1001);
  }
  CurrentPageSet(1);
  std::memset(ell_->PageTitleText, 0, sizeof ell_->PageTitleText);
  ell_->PageTitleLength = 0;
  AutomationAnswerDialog("LapKijelolBox", RefreshAndCancel, nullptr);
  Command(13003);
  EXPECT_EQ(Page(), 1);
  const std::string expected = "Keretek\nSzimbolumok\n";
  ASSERT_EQ(ell_->PageTitleLength, static_cast<int32_t>(expected.size()));
  EXPECT_EQ(std::string(ell_->PageTitleText, expected.size()), expected);
  EXPECT_EQ(ell_->PageTitleStart[0], 0);
  EXPECT_EQ(ell_->PageTitleStart[1], 8);
}

// In construction-state mode the page list takes the marker words of the group whose
// titles it loads from the group's element, not those left in memory by another group:
// they would be stored into this group with its next titles.
TEST_F(ListPagesTest, ThePageListLoadsTheGroupsOwnConstructionMarks) {
  ProjectServices().isDifferent = [](int32_t bit) -> int32_t { return bit == 0x10000 ? 1 : 0; };
  TitlesStore("Keretek\nSzekrenyek\n");
  std::string block("V9.10", 6);
  for (int32_t word : {0x5, 0, 0x20}) block.append(reinterpret_cast<const char*>(&word), sizeof word);
  ASSERT_GE(DataBaseSetSegmens(kListUnit, 1, Group(), kListMarkerSegment), 0);
  ASSERT_EQ(DataBaseSegmensWrite(kListUnit, 1, Group(), kListMarkerSegment, block.data(),
                                 static_cast<int>(block.size())),
            0);
  // Another group's marks in memory; the page list opened and left.
  PageMarkerWordSet(1, 0x40);
  PageMarkerWordSet(2, 0x40);
  PageMarkerWordSet(4, 0x40);
  EXPECT_EQ(rowlister::SelectPageDlg(77), 77);
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 0; };
  EXPECT_EQ(PageTitleOf(2, 255), "Szekrenyek");
  EXPECT_EQ(PageMarkerWord(1), 0x5);
  EXPECT_EQ(PageMarkerWord(2), 0);
  EXPECT_EQ(PageMarkerWord(3), 0x20);
  EXPECT_EQ(PageMarkerWord(4), 0);
}

// The titles the page list shows in some of its rows, after its refresh when asked.
struct RowTitles {
  std::vector<LPARAM> rows;
  bool refresh = false;
  std::vector<std::string> seen;
};

int ReadRowTitles(HWND dialog, const char*, void* context) {
  auto* read = static_cast<RowTitles*>(context);
  if (read->refresh) AutomationClick(dialog, 12001);
  for (LPARAM row : read->rows) {
    char page[64], title[256];
    PageRowTexts(row, page, sizeof page, title, sizeof title);
    read->seen.push_back(title);
  }
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The group's titles as the unit reads them from its file.
std::string StoredTitles(int unit, int group) {
  int32_t length = 0;
  int read = 0;
  std::string text;
  if (DataBaseSegmensRead(unit, 1, group, kListTitleLengthSegment, &length, 4, &read) == 0 && length > 0) {
    text.resize(static_cast<size_t>(length));
    if (DataBaseSegmensRead(unit, 1, group, kListTitleSegment, text.data(), length, &read) != 0) text = "(not read)";
  }
  return text;
}

// The same through another open of the list unit's file.
std::string TitlesInTheFile(int group) {
  const int unit = GetFirstFreeUnit();
  if (DataBaseUnitOpen(unit, "C:\\Munka\\List\\DataList.Dat", 0) != 0) return "(not opened)";
  const std::string text = StoredTitles(unit, group);
  DataBaseUnitClose(unit);
  return text;
}

// Each store into the group's element reaches the list unit's file at once: the titles,
// the page counts as the module library and as the list module save them, and the marker
// words saved on their own after a marker command. The unit they went to is made whole
// on disk (closed and opened again), not the field's unit, which holds none of them. The
// file opening for reading only from the store on, the list unit opened again holds it
// for reading only and lets another open read it.
TEST_F(ListPagesTest, EachStoreOfTheGroupReachesTheListUnitsFileThroughTheUnitItWentTo) {
  ProjectServices().isDifferent = [](int32_t bit) -> int32_t { return bit == 0x10000 ? 1 : 0; };
  const std::string titles = "Keretek\nSzekrenyek\n";
  struct Store {
    const char* name;
    int (*save)();
  } stores[] = {
      {"titles", [] { return SaveMarkerContextList(); }},
      {"page counts of the library", [] { return (modulekit::PageCountsSave(), 0); }},
      {"page counts of the list module", [] { return rowlister::PageCountsSave(); }},
      {"marker words of a marker command", [] { return MarkerCommandDone(2); }},
  };
  for (const Store& store : stores) {
    SCOPED_TRACE(store.name);
    const bool first = &store == stores;
    rowlister::PageStoreSelect();
    ASSERT_EQ(PageList().unit, kListUnit);
    ClearMarkerContextList();
    std::memcpy(PageList().titles.data(), titles.data(), titles.size());
    PageList().currentCount = 7;
    PageMarkerWordSet(2, 0x24);
    ASSERT_EQ(IsDataBaseWrite(kListUnit), 1);
    PlatformFileFaultSet("DataList.Dat", ERROR_ACCESS_DENIED, 0);
    const int stored = store.save();
    const int writable = IsDataBaseWrite(kListUnit);
    PlatformFileFaultSet(nullptr, 0, 0);
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(writable, 0) << "the list unit was not made whole after the store";
    if (first) {
      EXPECT_EQ(TitlesInTheFile(Group()), titles);
    }
    // The list unit as the module opens it again.
    DataBaseUnitClose(kListUnit);
    ASSERT_EQ(ListUnitOpen(), 0);
  }
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 0; };
  EXPECT_EQ(StoredCount(), 7);
  std::string words(6 + 8, '\0');
  int read = 0;
  ASSERT_EQ(DataBaseSegmensRead(kListUnit, 1, Group(), kListMarkerSegment, words.data(), 14, &read), 0);
  const int32_t second = 0x24;
  EXPECT_EQ(words, std::string("V9.10", 6) + std::string(4, '\0') +
                       std::string(reinterpret_cast<const char*>(&second), sizeof second));
}

// The page list's refresh over a source whose lists may not be written: the rows show the
// titles collected, the list unit's file keeps the titles it had and the designer is told
// why the new ones are not in it.
TEST_F(ListPagesTest, TheRefreshOfAReadOnlySourceShowsTheTitlesAndSaysTheyAreNotStored) {
  DrawTitle("Keretek");
  Command(1003);
  TitlesStore("Regi\n");
  // The source's write switch off, as a source the designer may not change opens.
  FieldUnit().fieldWritable = 0;
  SetDataBaseOnlyReadAble(kListUnit);
  AutomationLogClear();
  RowTitles shown{{0}, true, {}};
  AutomationAnswerDialog("LapKijelolBox", ReadRowTitles, &shown);
  Command(13003);
  FieldUnit().fieldWritable = 1;
  EXPECT_EQ(shown.seen, (std::vector<std::string>{"Keretek"}));
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "címei nem tárolhatók", 0), 0);
  EXPECT_EQ(StoredTitles(kListUnit, Group()), "Regi\n");
}

// A group of more pages than a field's page kind may have: the page list shows the title
// of every one of them.
TEST_F(ListPagesTest, ThePageListShowsTheTitlesOfPagesBeyondTheFieldsLimit) {
  constexpr int kPages = 600;
  const int16_t counts[5] = {kPages};
  ASSERT_EQ(DataBaseSegmensWrite(kListUnit, 1, Group(), kListCountSegment, counts, sizeof counts), 0);
  std::string titles;
  for (int page = 1; page <= kPages; ++page) titles += "Lista " + std::to_string(page) + "\n";
  TitlesStore(titles);
  rowlister::PageCountsLoad();
  ASSERT_EQ(ListPageCount(), kPages);
  RowTitles shown{{0, 511, 512, 599}, false, {}};
  AutomationAnswerDialog("LapKijelolBox", ReadRowTitles, &shown);
  Command(13003);
  EXPECT_EQ(shown.seen, (std::vector<std::string>{"Lista 1", "Lista 512", "Lista 513", "Lista 600"}));
  EXPECT_EQ(PageTitleOf(kPages + 1, 255), "");
}

// The page list's refresh collects the titles of the group as the plans' pages are
// collected, over the group's store: a title whose texts run past 128 characters is cut
// as the library cuts it, stored whole on its own line, and every row of a group beyond
// a field's 512 pages still shows its own title.
TEST_F(ListPagesTest, TheRefreshedPageListShowsALongTitleCutAndTheRowsBeyondTheFieldsLimit) {
  DrawTitle(std::string(100, 'a').c_str());
  DrawTitleAt(std::string(100, 'b').c_str(), 30.0);
  Command(1003);
  Command(1001);
  DrawTitle("Keretek");
  Command(1003);
  constexpr int kPages = 600;
  for (int page = 3; page <= kPages; ++page) fs::copy_file(PageFile(2), PageFile(page));
  PageList().currentCount = kPages;
  ASSERT_EQ(rowlister::PageCountsSave(), 0);
  CurrentPageSet(1);
  RowTitles shown{{0, 1, 599}, true, {}};
  AutomationAnswerDialog("LapKijelolBox", ReadRowTitles, &shown);
  Command(13003);
  const std::string cut = (std::string(100, 'a') + "  /" + std::string(22, 'b') + "...").substr(0, 127);
  EXPECT_EQ(shown.seen, (std::vector<std::string>{cut, "Keretek", "Keretek"}));
  int32_t length = 0;
  int read = 0;
  ASSERT_EQ(DataBaseSegmensRead(kListUnit, 1, Group(), kListTitleLengthSegment, &length, 4, &read), 0);
  std::string expected = cut + "\n";
  for (int page = 2; page <= kPages; ++page) expected += "Keretek\n";
  ASSERT_EQ(length, static_cast<int32_t>(expected.size()));
  std::string text(static_cast<size_t>(length), '\0');
  ASSERT_EQ(DataBaseSegmensRead(kListUnit, 1, Group(), kListTitleSegment, text.data(), length, &read), 0);
  EXPECT_EQ(text, expected);
}

// A list run first stores the page on screen, also one beyond a field's page limit; a
// stopped run reads the group's page titles back, a run with a drawn list shows the page
// it started from again.
TEST_F(ListPagesTest, AListRunStoresThePageShownAndShowsItAgainAtItsEnd) {
  TitlesStore("Keretek\n");
  PageList().currentCount = 599;
  CurrentFieldState().pageNumber = 600;
  DrawLine(60.0);
  WorkerKeepRunningSet(0);
  ListRun().kind = kListTerminalCosts;
  DataListThread(nullptr);
  EXPECT_TRUE(fs::exists(PageFile(600)));
  EXPECT_EQ(StoredCount(), 600);
  EXPECT_EQ(PageTitleOf(1, 255), "Keretek");
  EXPECT_EQ(RowlisterBusy(), 0);

  // The frame list (a list of pages) on its own, while page 2 of the group is drawn on.
  ListSettings().shownDrawnList = static_cast<uint8_t>(Group());
  CurrentFieldState().pageNumber = 2;
  all_grafik_layers_clear();
  DrawLine(20.0);
  WorkerKeepRunningSet(1);
  ListRun().kind = kListFrames;
  DataListThread(nullptr);
  EXPECT_TRUE(fs::exists(PageFile(2)));
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(CurrentFieldState().pageKind, kListPageKind);
  EXPECT_EQ(Lines(), std::vector<double>{20.0});
  EXPECT_EQ(RowlisterModule().pageDisplay, 1);
  EXPECT_TRUE(FieldFolderEmpty());
}

// A run whose drawn lists would replace the page shown waits when that page cannot be
// stored: the drawing stays in the window and no list is made. A run of text lists
// alone leaves the page in the window anyway and goes on.
TEST_F(ListPagesTest, ARunOfDrawnListsWaitsForThePageShownThatCannotBeStored) {
  ListSettings().shownDrawnList = static_cast<uint8_t>(Group());
  DrawLine(10.0);
  fs::create_directories(PageFile(1));
  for (const int32_t kind : {kListFrames, kListDeviceCosts}) {
    AutomationLogClear();
    WorkerKeepRunningSet(1);
    ListRun().kind = kind;
    DataListThread(nullptr);
    const bool drawn = kind == kListFrames;
    EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "listák készítése elmaradt", 0) >= 0, drawn) << kind;
    EXPECT_EQ(Page(), 1) << kind;
    EXPECT_EQ(Lines(), std::vector<double>{10.0}) << kind;
    EXPECT_EQ(RowlisterBusy(), 0) << kind;
  }
  fs::remove(PageFile(1));
}

// Each due cabinet list (drawn, cost and dBASE) advances the bar once per cabinet, so
// the cabinets count towards the run's total once for every one of them.
// A finished run tells the designer, in the status line, where its lists went.
TEST_F(ListPagesTest, AFinishedRunNamesTheFolderOfItsListsInTheStatusLine) {
  ApplDllVezMu* host = ModuleGlobalsRecord().host;
  ASSERT_NE(host, nullptr);
  HWND mainWindow = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
  const auto statusLine = host->StatusLineMode;
  host->MainWindowHandle = mainWindow;
  host->StatusLineMode = 2;
  WorkerKeepRunningSet(1);
  ListRun().kind = kListDeviceCosts;
  DataListThread(nullptr);
  host->StatusLineMode = statusLine;
  host->MainWindowHandle = nullptr;
  DestroyWindow(mainWindow);
  const std::string folder = ListFolder(ListUnit().dataFolder);
  EXPECT_EQ(cp1250::ToUtf8(MessageLineShown()),
            "Az adatbázis-listák helye: " +
                PlatformShownPath(PlatformMapPathStr(folder.c_str())));
  EXPECT_TRUE(fs::exists(drive_.Linux("Munka/List/KeszulekKoltseg.Txt")));
}

TEST_F(ListPagesTest, TheCabinetsCountOncePerDueList) {
  const int16_t levels[5] = {8, 64, 256, 0, 0};
  constexpr int kCabinetUnit = 7;
  ASSERT_EQ(DataBaseUnitNewOpen(kCabinetUnit, "C:\\Munka\\Szekreny.Msf", levels), 0);
  ASSERT_EQ(DataBaseSetSegmens(kCabinetUnit, 0, 1, 1), 0);
  ASSERT_EQ(DataBaseNameWrite(kCabinetUnit, 0, 1, "FieldSymbolData for TarvoCAD VOLMARK V9.3"), 0);
  SymbolIndexEntry index[3] = {{1, "SZ-1"}, {2, "SZ-2"}, {3, "SZ-3"}};
  const int16_t count = 3;
  ASSERT_EQ(DataBaseJellemzoWrite(kCabinetUnit, 0, 1, &count, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(kCabinetUnit, 0, 1, 1, index, sizeof index), 0);
  DataBaseUnitClose(kCabinetUnit);
  ListSettingsRecord& settings = ListSettings();
  auto* bytes = reinterpret_cast<uint8_t*>(&settings);
  for (size_t choice : {26, 30, 34, 38, 42, 46, 50, 54, 58, 62, 66, 70, 74, 78, 663, 667, 671, 675, 679, 691}) {
    const int32_t chosen = choice == 42 || choice == 679 || choice == 691 ? 1 : 0;
    std::memcpy(bytes + choice, &chosen, sizeof chosen);
  }
  WorkerKeepRunningSet(1);
  ListRun().kind = kListRunAll;
  DataListThread(nullptr);
  EXPECT_EQ(Worker().total, 9);
  EXPECT_TRUE(fs::exists(drive_.Linux("Munka/List/SzekrenyKoltseg.Txt")));
}

}  // namespace

// The printing dialog's choices: a group's stored choice takes the group's page count
// (all chosen stays all chosen, a page beyond the count is dropped), a group's pages are
// chosen row by row in its page list, and what changed is written back into the group's
// element when the dialog closes.
TEST_F(ListPagesTest, ThePrintChoiceFollowsThePageCountsAndIsKeptInTheGroups) {
  const auto countStore = [](int group, int16_t count) {
    const int16_t counts[5] = {count};
    ASSERT_EQ(DataBaseSegmensWrite(kListUnit, 1, group, kListCountSegment, counts, sizeof counts), 0);
  };
  const auto choiceStore = [](int group, uint8_t state, int32_t pages, std::initializer_list<int> chosen) {
    ListPageSelection s{};
    s.state = state;
    s.pageCount = pages;
    s.selectedCount = static_cast<int32_t>(chosen.size());
    for (int n : chosen) s.bits[(n - 1) / 8] |= static_cast<uint8_t>(1u << ((n - 1) % 8));
    ASSERT_EQ(DataBaseSegmensWrite(kListUnit, 1, group, kListSelectionSegment, &s, sizeof s), 0);
  };
  // Group 1 had 3 pages, all chosen, and has 5 now; group 2 had 6 with pages 2 and 6
  // chosen, and has 4 now; group 3 has none.
  countStore(1, 5);
  choiceStore(1, 3, 3, {1, 2, 3});
  countStore(2, 4);
  choiceStore(2, 2, 6, {2, 6});
  struct Seen {
    int pages[3], chosen[3];
    int totalPages, totalChosen, afterChoice;
    bool group3Buttons;
  } seen{};
  AutomationAnswerDialog(
      "LapListKijelolBox",
      [](HWND d, const char*, void*) {
        // Page 1 of group 1 toggled off, page 3 off, page 1 on again.
        EXPECT_EQ(GetDlgItemInt(d, 29070, nullptr, TRUE), 5u);
        for (int row : {0, 2, 0}) AutomationSelect(d, 1652, row);
        EXPECT_EQ(GetDlgItemInt(d, 29071, nullptr, TRUE), 4u);
        AutomationClick(d, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  AutomationAnswerDialog(
      "ListaNyomtatSet",
      [](HWND d, const char*, void* context) {
        Seen& s = *static_cast<Seen*>(context);
        UpdateWindow(d);
        for (int k = 0; k < 3; ++k) {
          s.pages[k] = static_cast<int>(GetDlgItemInt(d, 16408 + 8 * k, nullptr, TRUE));
          s.chosen[k] = static_cast<int>(GetDlgItemInt(d, 16409 + 8 * k, nullptr, TRUE));
        }
        s.totalPages = static_cast<int>(GetDlgItemInt(d, 29070, nullptr, TRUE));
        s.totalChosen = static_cast<int>(GetDlgItemInt(d, 29071, nullptr, TRUE));
        s.group3Buttons = IsWindowEnabled(GetDlgItem(d, 16413 + 16)) != 0;
        AutomationClick(d, 16412);
        UpdateWindow(d);
        s.afterChoice = static_cast<int>(GetDlgItemInt(d, 16409, nullptr, TRUE));
        AutomationClick(d, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      &seen);
  Command(13753);
  EXPECT_EQ(seen.pages[0], 5);
  EXPECT_EQ(seen.chosen[0], 5);
  EXPECT_EQ(seen.pages[1], 4);
  EXPECT_EQ(seen.chosen[1], 1);
  EXPECT_EQ(seen.pages[2], 0);
  EXPECT_FALSE(seen.group3Buttons);
  EXPECT_EQ(seen.totalPages, 9);
  EXPECT_EQ(seen.totalChosen, 6);
  EXPECT_EQ(seen.afterChoice, 4);
  // Only the group the user changed is written back.
  const auto stored = [](int group) {
    ListPageSelection s{};
    int read = 0;
    EXPECT_EQ(DataBaseSegmensRead(kListUnit, 1, group, kListSelectionSegment, &s, sizeof s, &read), 0);
    return s;
  };
  const ListPageSelection one = stored(1), two = stored(2);
  EXPECT_EQ(one.state, 2);
  EXPECT_EQ(one.pageCount, 5);
  EXPECT_EQ(one.selectedCount, 4);
  EXPECT_EQ(one.bits[0] & 0x1F, 0x1B);  // pages 1, 2, 4 and 5
  EXPECT_EQ(one.changed, 0);
  EXPECT_EQ(two.pageCount, 6);
  EXPECT_EQ(two.selectedCount, 2);
  // The group shown before is the current one again.
  EXPECT_EQ(Group(), ListSettings().shownDrawnList);
}

namespace {

std::string MappedPath(const std::string& windows) {
  char linux[4096] = {};
  PlatformMapPath(windows.c_str(), linux, sizeof linux);
  return linux;
}

// A list page beyond the plan pages' limit keeps its deviation drawing, its lock and its
// open log: the differences drawn over page 600 are stored with the page's flag, the
// user's lock is held until released and the opening is logged; an empty deviation
// drawing deletes its file and the flag. The deviation tree's project folders are made
// first although the list page's files lie in the list folder, and the lock and the log
// name the host's logged-on user.
TEST_F(ListPagesTest, AListPageBeyondThePlanPagesKeepsItsDeviationDrawingLockAndOpenLog) {
  std::vector<uint8_t> difference(ELL_DIFFERENCE_BLOCK_SIZE, 0);
  std::strcpy(reinterpret_cast<char*>(difference.data()), "C:\\Elteres\\");
  ell_->DifferenceBlock = difference.data();
  std::strcpy(ell_->Identification.UserName, "Azonosító"_cp);
  uint8_t userRecord[40] = {};
  std::strcpy(reinterpret_cast<char*>(userRecord + 4), "Kovács Péter"_cp);
  TitleBlockHost()->RecordWriteBlock = userRecord;
  PageDifference() = PageDifferenceState{};
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 1; };
  DifferenceWordSet(kDifferenceInFront);
  CurrentFieldState().pageNumber = 600;

  AcquirePageLock();
  std::string folder, lock, log;
  ASSERT_TRUE(PageLockPathMake(600, &folder, &lock, &log));
  EXPECT_EQ(PageDifference().lockedPage, 600);
  EXPECT_EQ(PageDifference().lockFlag, 1);
  EXPECT_TRUE(fs::exists(MappedPath(lock))) << lock;
  // Beside the page in the list folder.
  EXPECT_EQ(lock, "C:\\Munka\\List\\~E-AdatLista_1_600.Log");
  EXPECT_EQ(log, "C:\\Munka\\List\\E-AdatLista_1_600.Log");
  EXPECT_TRUE(fs::is_directory(drive_.Linux("Elteres/Tmp/Mintaprojekt.All")));
  std::ifstream in(MappedPath(log), std::ios::binary);
  const std::string record{std::istreambuf_iterator<char>(in), {}};
  const std::string user = "Kovács Péter"_cp.c_str();
  ASSERT_EQ(record.size(), user.size() + 1 + 8 + 2) << log;
  EXPECT_EQ(record.substr(0, user.size() + 1), user + '\0');
  EXPECT_EQ(record.substr(record.size() - 2), "\r\n");

  DrawLine(25.0);
  EXPECT_EQ(StoreDifferenceDrawing(600), 1);
  char pageFolder[kFieldPathSize], name[kFieldPathSize];
  ASSERT_TRUE(DifferencePathMake(DifferenceRoot(), 600, pageFolder, name));
  EXPECT_EQ(std::string(pageFolder) + "E-" + name, "C:\\Munka\\List\\E-AdatLista_1_600.Grf");
  const std::string drawing = MappedPath(std::string(pageFolder) + "E-" + name);
  EXPECT_TRUE(fs::exists(drawing)) << drawing;
  EXPECT_TRUE(fs::is_directory(drive_.Linux("Elteres/Mintaprojekt.All")));
  EXPECT_EQ(difference[ELL_DIFFERENCE_PAGE_FLAGS + 600], 1);
  all_grafik_layers_clear();
  DrawingDataAdress(1)->position->changed = 1;
  EXPECT_EQ(StoreDifferenceDrawing(600), 1);
  EXPECT_FALSE(fs::exists(drawing));
  EXPECT_EQ(difference[ELL_DIFFERENCE_PAGE_FLAGS + 600], 0);

  ReleasePageLock();
  EXPECT_FALSE(fs::exists(MappedPath(lock)));
  DifferenceWordSet(0);
  TitleBlockHost()->RecordWriteBlock = nullptr;
  ell_->DifferenceBlock = nullptr;
}

// The function diagram reads each symbol of the type's list with its frame from the
// project's circuit symbols, and writes back into the list what the catalogue keeps of
// the diagram: each entry's connection count, each connection's place along the row and
// the row's width with its spare slots.
// A circuit symbol database as `unit` whose symbol 2 has frame 7 with `connections`
// connections and an outline 20 wide.
void CircuitSymbolsWrite(int unit, int connections) {
  ASSERT_EQ(DataBaseSetSegmens(unit, 1, 2, 1), 0);
  const int16_t frame = 7;
  ASSERT_EQ(DataBaseJellemzoWrite(unit, 1, 2, &frame, 1), 0);
  ASSERT_EQ(DataBaseNameWrite(unit, 1, 2, "Kontaktus"), 0);
  SymbolDataRecord layout{};
  layout.terminalCount = static_cast<int16_t>(connections);
  layout.x1[0] = 0;
  layout.x2[0] = 20;
  layout.y1[0] = -10;
  layout.y2[0] = 10;
  ASSERT_EQ(DataBaseSetSegmens(unit, 2, frame, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(unit, 2, frame, 1, &layout, sizeof layout), 0);
}

// The drawing of symbol `number` of `unit`: a line from x0 to x1.
void SymbolLineWrite(int unit, int number, double x0, double x1) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  const LineAttrib line{0, 7, 1};
  const double points[4] = {x0, 0.0, x1, 0.0};
  SetLine(&line, 2, points);
  ASSERT_NE(record_write(REC_POLYLINE), 0);
  const RecordBufferDesc* paste = GetPasteDataAdress();
  ASSERT_EQ(DataBaseSegmensWrite(unit, 1, number, 1, paste->data, paste->position->end), 0);
  grafik_layers_clear();
  DrawingDataAdress(1);
}

TEST_F(ListPagesTest, TheFunctionDiagramWritesTheConnectionsAndTheRowWidthIntoTheTypesList) {
  Create(4, "Aramut.Sdb", {1, 100, 100});
  CircuitSymbolsWrite(4, 2);
  DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  std::memset(&list, 0, sizeof list);
  list.count = 2;
  list.entry[0].value = 2;
  list.entry[1].value = 2;
  FunctionSymbolTableBuild();
  EXPECT_EQ(list.entry[0].terminalCount, 2);
  EXPECT_EQ(list.entry[1].terminalCount, 2);
  // Two symbols 20 wide: 8 slots, one spare in the row, two more in the list.
  EXPECT_EQ(FunctionSymbolPositions(0, 1), 9);
  EXPECT_EQ(list.value, 11);
  const int16_t expected[2][2] = {{5, 10}, {25, 30}};
  for (int e = 0; e < 2; ++e)
    for (int k = 0; k < 2; ++k) {
      int16_t offset = 0;
      std::memcpy(&offset, &list.entry[e].terminal[k][9], sizeof offset);
      EXPECT_EQ(offset, expected[e][k]) << e << " " << k;
    }
  // A row of one symbol.
  EXPECT_EQ(FunctionSymbolPositions(1, 1), 5);
  EXPECT_EQ(list.value, 7);
  DataBaseUnitClose(4);
}

// A symbol number above 2048, and every symbol of the qualified source, is a symbol of
// the qualified circuit symbol database, numbered there less 2048.
TEST_F(ListPagesTest, TheFunctionDiagramReadsQualifiedSymbolsFromTheQualifiedDatabase) {
  Create(4, "Aramut.Sdb", {1, 100, 100});
  CircuitSymbolsWrite(4, 2);
  constexpr int kQualified = 20;
  Create(kQualified, "Minositett.Msf", {1, 100, 100});
  CircuitSymbolsWrite(kQualified, 3);
  auto table = std::make_unique<QualifiedDatabaseTable>();
  table->Symbol[0].InUse = 1;
  table->Symbol[0].Unit = kQualified;
  Ell* shell = GetEllRecord();
  uint8_t* kept = shell->QualifiedTable;
  shell->QualifiedTable = reinterpret_cast<uint8_t*>(table.get());
  ell_->QualifiedTable = shell->QualifiedTable;
  DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  std::memset(&list, 0, sizeof list);
  list.count = 2;
  list.entry[0].value = 2050;
  list.entry[1].value = 2;
  FunctionSymbolTableBuild();
  EXPECT_EQ(list.entry[0].terminalCount, 3) << "symbol 2 of the qualified database";
  EXPECT_EQ(list.entry[1].terminalCount, 2) << "symbol 2 of the project";
  RowlisterModule().source.sourceKind = kSourceQualified;
  FunctionSymbolTableBuild();
  EXPECT_EQ(list.entry[1].terminalCount, 3) << "the qualified source's symbol 2";
  shell->QualifiedTable = kept;
  ell_->QualifiedTable = nullptr;
  DataBaseUnitClose(kQualified);
  DataBaseUnitClose(4);
}

// A symbol's third text and its connection labels belong to its drawing: the row's room
// for the symbol reaches over them, here a label 30 left of a drawing 10 wide and the
// third text 30 right of it.
TEST_F(ListPagesTest, TheFunctionDiagramMeasuresASymbolWithItsTexts) {
  Create(4, "Aramut.Sdb", {1, 100, 100});
  CircuitSymbolsWrite(4, 1);
  SymbolDataRecord layout{};
  layout.terminalCount = 1;
  layout.x2[0] = 10;
  layout.y1[0] = -10;
  layout.y2[0] = 10;
  layout.terminal[0].label[0] = SymbolTextPlace{-30, 0, 0, 0};
  layout.typeText[0] = SymbolTextPlace{40, 0, 0, 0};
  ASSERT_EQ(DataBaseSegmensWrite(4, 2, 7, 1, &layout, sizeof layout), 0);
  SymbolLineWrite(4, 2, 0, 10);
  TextAttrib text{};
  text.height = 2.5;
  text.width = 1.0;
  std::memcpy(ListUnit().databaseState + 41, &text, sizeof text);
  std::memcpy(ListUnit().databaseState + 413, &text, sizeof text);
  DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  std::memset(&list, 0, sizeof list);
  list.count = 1;
  list.entry[0].value = 2;
  std::strcpy(list.entry[0].terminal[0], "X1");
  std::strcpy(list.entry[0].text, "Harmadik");
  FunctionSymbolTableBuild();
  // From the label at -30 to the third text at 40: 14 slots and the spare one; the drawing
  // alone would take 2 and the spare.
  EXPECT_GE(FunctionSymbolPositions(0, 0), 15);
  DataBaseUnitClose(4);
}

// A later symbol whose drawing reaches left of its outline gets room for it, so that it
// does not run into the symbol before it.
TEST_F(ListPagesTest, TheFunctionDiagramKeepsADrawingOutOfThePreviousSymbol) {
  Create(4, "Aramut.Sdb", {1, 100, 100});
  CircuitSymbolsWrite(4, 0);  // symbol 2, frame 7: outline 0 to 20
  ASSERT_EQ(DataBaseSetSegmens(4, 1, 3, 1), 0);
  const int16_t frame = 7;
  ASSERT_EQ(DataBaseJellemzoWrite(4, 1, 3, &frame, 1), 0);
  SymbolLineWrite(4, 2, 0, 20);
  SymbolLineWrite(4, 3, -5, 20);
  DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  std::memset(&list, 0, sizeof list);
  list.count = 2;
  list.entry[0].value = 2;
  list.entry[1].value = 3;
  FunctionSymbolTableBuild();
  // 20 and 25 wide: 9 slots and the spare one; by the outlines alone 8 and the spare.
  EXPECT_EQ(FunctionSymbolPositions(0, 1), 10);
  DataBaseUnitClose(4);
}

// Type 1 of catalogue unit 3 for the device list's function diagram: its terminals (mark
// and description each), its symbol list (circuit symbol numbers of unit 4 with their
// connection texts) and the terminal marker flag of its item 12.
struct DiagramType {
  std::vector<std::pair<std::string, std::string>> terminals;
  std::vector<std::pair<int16_t, std::vector<std::string>>> symbols;
  bool marker = false;
};

void DiagramTypeWrite(const DiagramType& t) {
  ASSERT_EQ(DataBaseSetSegmens(3, 3, 1, 12), 0);
  std::vector<uint8_t> terminals(8 + 123 * t.terminals.size(), 0);
  const int16_t count = static_cast<int16_t>(t.terminals.size());
  std::memcpy(terminals.data(), &count, 2);
  std::memcpy(terminals.data() + 2, "V10.0", 6);
  for (size_t k = 0; k < t.terminals.size(); ++k) {
    std::memcpy(terminals.data() + 8 + 123 * k, t.terminals[k].first.data(), t.terminals[k].first.size());
    std::memcpy(terminals.data() + 8 + 123 * k + 9, t.terminals[k].second.data(), t.terminals[k].second.size());
  }
  ASSERT_EQ(DataBaseSegmensWrite(3, 3, 1, 3, terminals.data(), static_cast<int>(terminals.size())), 0);
  auto list = std::make_unique<DeviceTypeSymbolList>();
  std::memset(list.get(), 0, sizeof *list);
  list->count = static_cast<int16_t>(t.symbols.size());
  std::memcpy(list->version, "V9.00", 6);
  for (size_t i = 0; i < t.symbols.size(); ++i) {
    list->entry[i].value = t.symbols[i].first;
    for (size_t k = 0; k < t.symbols[i].second.size(); ++k)
      std::strncpy(list->entry[i].terminal[k], t.symbols[i].second[k].c_str(), 10);
  }
  ASSERT_EQ(DataBaseSegmensWrite(3, 3, 1, 4, list.get(), sizeof *list), 0);
  uint8_t item[16] = {};
  item[6] = t.marker ? 1 : 0;
  ASSERT_EQ(DataBaseSegmensWrite(3, 3, 1, 12, item, sizeof item), 0);
}

struct PlacedText {
  std::string text;
  double x, y;
};
struct DrawnDiagram {
  std::vector<PlacedText> texts;
  std::vector<std::vector<double>> filled;  // the points of each filled polygon
  double rightX = 0, rightEdge = 0;
  const PlacedText* Text(const std::string& text) const {
    for (const PlacedText& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }
};

// The device list's cell of type 1 on its first page, with the function diagram alone in
// the right area; what the page then holds.
DrawnDiagram DiagramCellDraw() {
  ListSettingsRecord& s = ListSettings();
  s.deviceFunctionDiagram = 1;
  s.deviceSymbolRows = s.deviceLayoutPictures = s.deviceContents = 0;
  s.deviceIdentifierLine = s.terminalPropertyLine = s.oneDevicePerPage = 0;
  s.terminalDescriptions = 1;
  CatalogueWalkState& w = CatalogueWalk();
  w = CatalogueWalkState{};
  w.unit = 3;
  w.element[3] = 1;
  std::strcpy(w.name[3], "Tipus");
  WorkerKeepRunningSet(1);
  StartDrawnList(kDrawnDevices);
  DeviceTypeCell(0);
  DrawnDiagram d;
  d.rightX = ListPageAreaOf().firstCellX + 5 + 110 + 3;
  d.rightEdge = d.rightX + (ListPageAreaOf().usableWidth - 5 - 110 - 3);
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    record_data_read(type);
    if (type == REC_TEXT) {
      TextAttrib a{};
      int32_t count = 0;
      double position[2];
      char characters[MAX_TEXT_CHARS + 1] = {};
      GetText(&a, &count, position, characters);
      d.texts.push_back({std::string(characters, static_cast<size_t>(count)), position[0], position[1]});
    } else if (type == REC_FILLED_POLYLINE) {
      LineAttrib a{};
      int32_t count = 0;
      double points[64];
      GetLine(&a, &count, points);
      d.filled.emplace_back(points, points + 2 * std::min(count, 32));
    }
  }
  return d;
}

// A type with the terminal marker and terminals but no symbols: the marker takes the first
// slot of a row of its own under the head, and the terminals follow it on that row.
TEST_F(ListPagesTest, TheFunctionDiagramOfTerminalsWithTheMarkerAloneDrawsInTheCellUnderTheHead) {
  Create(3, "Katalog.Sdb", {10, 10, 10, 10, 10});
  DiagramTypeWrite({{{"X1", ""}, {"X2", ""}, {"X3", ""}}, {}, true});
  const DrawnDiagram d = DiagramCellDraw();
  const double top = kListTopOrigin;
  for (int k = 0; k < 3; ++k) {
    const PlacedText* mark = d.Text("X" + std::to_string(k + 1));
    ASSERT_NE(mark, nullptr) << k;
    EXPECT_DOUBLE_EQ(mark->y, top - 50 + 1.5) << k;
    EXPECT_DOUBLE_EQ(mark->x, d.rightX + 5 * (k + 2) - 2.5) << k;
  }
  ASSERT_EQ(d.filled.size(), 1u);
  double low = 1e9, high = -1e9;
  for (size_t i = 1; i < d.filled[0].size(); i += 2) {
    low = std::min(low, d.filled[0][i]);
    high = std::max(high, d.filled[0][i]);
  }
  EXPECT_DOUBLE_EQ((low + high) / 2, top - 42.5);
  // A double arrow in the marker's slot: 10 points, each mirrored across both axes.
  const std::vector<double>& marker = d.filled[0];
  ASSERT_EQ(marker.size(), 20u);
  const double cx = d.rightX + 2.5, cy = top - 42.5;
  auto has = [&](double x, double y) {
    for (size_t i = 0; i + 1 < marker.size(); i += 2)
      if (std::abs(marker[i] - x) < 1e-9 && std::abs(marker[i + 1] - y) < 1e-9) return true;
    return false;
  };
  for (size_t i = 0; i + 1 < marker.size(); i += 2) {
    const double x = marker[i], y = marker[i + 1];
    EXPECT_TRUE(has(2 * cx - x, y) && has(x, 2 * cy - y)) << x - cx << " " << y - cy;
    EXPECT_LE(std::abs(x - cx), 1.8 + 1e-9);
  }
  EXPECT_TRUE(has(cx - 1.8, cy) && has(cx + 1.8, cy));
  DataBaseUnitClose(3);
}

// The right area's slots of a cell, as the device list takes them without identifiers.
int DiagramSlots() { return static_cast<int>((ListPageAreaOf().usableWidth - 5 - 110 - 3) / 5); }

// A symbol row that leaves no room beside it: the terminals (and the marker, which keeps
// a terminal beside it) start the next row at its left edge, never past the right one.
TEST_F(ListPagesTest, TheTerminalsOfTheFunctionDiagramStartANewRowAfterAFullSymbolRow) {
  Create(3, "Katalog.Sdb", {10, 10, 10, 10, 10});
  Create(4, "Aramut.Sdb", {1, 100, 100});
  CircuitSymbolsWrite(4, 2);
  ListSettingsRecord& s = ListSettings();
  s.functionFirstText = s.functionSecondText = s.functionFirstNumber = s.functionSecondNumber = 0;
  const struct {
    bool marker;
    int symbolSlots;  // the symbol row's width with its spare slot
  } cases[] = {{false, DiagramSlots()}, {true, DiagramSlots() - 1}};
  for (const auto& c : cases) {
    SymbolDataRecord layout{};
    layout.terminalCount = 2;
    layout.x2[0] = static_cast<float>(5 * (c.symbolSlots - 1));
    layout.y1[0] = -10;
    layout.y2[0] = 10;
    ASSERT_EQ(DataBaseSegmensWrite(4, 2, 7, 1, &layout, sizeof layout), 0);
    DiagramTypeWrite({{{"X1", ""}, {"X2", ""}, {"X3", ""}}, {{2, {"A1", "A2"}}}, c.marker});
    const DrawnDiagram d = DiagramCellDraw();
    const double second = kListTopOrigin - 50;  // the top of the row under the symbols
    for (int k = 0; k < 3; ++k) {
      const PlacedText* mark = d.Text("X" + std::to_string(k + 1));
      ASSERT_NE(mark, nullptr) << c.marker << " " << k;
      EXPECT_DOUBLE_EQ(mark->x, d.rightX + 5 * (k + (c.marker ? 2 : 1)) - 2.5) << c.marker << " " << k;
      EXPECT_DOUBLE_EQ(mark->y, second - 50 + 1.5) << c.marker << " " << k;
      EXPECT_LT(mark->x, d.rightEdge) << c.marker << " " << k;
    }
  }
  DataBaseUnitClose(4);
  DataBaseUnitClose(3);
}

// Only a terminal's description beginning with "?" is left out of the diagram; a mark and
// a connection text beginning with it are written.
TEST_F(ListPagesTest, TheFunctionDiagramDropsOnlyDescriptionsBeginningWithAQuestionMark) {
  Create(3, "Katalog.Sdb", {10, 10, 10, 10, 10});
  Create(4, "Aramut.Sdb", {1, 100, 100});
  CircuitSymbolsWrite(4, 2);
  DiagramTypeWrite({{{"?1", "?Tartalek"}, {"X2", "Vezerles"}}, {{2, {"?A", "A2"}}}, false});
  const DrawnDiagram d = DiagramCellDraw();
  for (const char* written : {"?1", "X2", "?A", "A2", "Vezerles"}) EXPECT_NE(d.Text(written), nullptr) << written;
  EXPECT_EQ(d.Text("?Tartalek"), nullptr);
  // The description stands in the row's upper band, 35 - 1.5 below the row top, where the
  // terminal's name stands 1.5 above the row bottom, 50 below the top.
  ASSERT_NE(d.Text("X2"), nullptr);
  EXPECT_NEAR(d.Text("Vezerles")->y, d.Text("X2")->y + 50 - 1.5 - (35 - 1.5), 1e-9);
  DataBaseUnitClose(4);
  DataBaseUnitClose(3);
}

// Under a symbol its name stands at its centre, 1.5 left of it beside a frame name; the
// frame name, shown alone too, 1.5 right of it; the numbers the same way.
TEST_F(ListPagesTest, TheFrameNameAndNumberStand1_5RightOfTheSymbolsCentre) {
  Create(3, "Katalog.Sdb", {10, 10, 10, 10, 10});
  Create(4, "Aramut.Sdb", {1, 100, 100});
  CircuitSymbolsWrite(4, 2);  // symbol 2 "Kontaktus" in frame 7, 20 wide: its centre 12.5 in
  ASSERT_EQ(DataBaseNameWrite(4, 2, 7, "Keret"), 0);
  DiagramTypeWrite({{}, {{2, {}}}, false});
  const struct {
    bool symbol, frame;
  } cases[] = {{false, true}, {true, true}, {true, false}};
  for (const auto& c : cases) {
    ListSettingsRecord& s = ListSettings();
    s.functionFirstText = s.functionFirstNumber = c.symbol;
    s.functionSecondText = s.functionSecondNumber = c.frame;
    s.functionFirstTextSize = s.functionSecondTextSize = 20;
    const DrawnDiagram d = DiagramCellDraw();
    const double centre = d.rightX + 12.5;
    auto at = [&](const char* text, double x) {
      for (const PlacedText& t : d.texts)
        if (t.text == text && std::abs(t.x - x) < 1e-9) return true;
      return false;
    };
    const double symbolX = centre - (c.frame ? 1.5 : 0);
    EXPECT_EQ(at("Kontaktus", symbolX), c.symbol) << c.symbol << c.frame;
    EXPECT_EQ(at("2", symbolX), c.symbol) << c.symbol << c.frame;
    EXPECT_EQ(at("Keret", centre + 1.5), c.frame) << c.symbol << c.frame;
    EXPECT_EQ(at("7", centre + 1.5), c.frame) << c.symbol << c.frame;
  }
  DataBaseUnitClose(4);
  DataBaseUnitClose(3);
}

}  // namespace
