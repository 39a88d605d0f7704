// Plan pages of a field of the sample project: moving between pages stores and loads
// their files, a store that fails keeps the page written before, damaged page files
// give an empty page without losing the file; the page lock keeps a second program
// instance from changing the same page's differences and fails closed; marker kinds
// keep bits of their own.
#include "plans/plan_pages.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "field_pages_fixture.h"
#include "second_process.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "frame/module_root.h"
#include "grafik_record.h"
#include "plans/page_lock.h"
#include "../model/page_markers.h"
#include "plans/page_titles.h"
#include "moduleframe/module_data.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "moduleentry/project_open.h"
#include "title_blocks.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr char kChildDrive[] = "PLAN_PAGES_CHILD_DRIVE";

std::vector<std::string>& Messages() {
  static std::vector<std::string> texts;
  return texts;
}

int32_t CaptureBox(HWND, const char* text, const char*, uint32_t) {
  Messages().push_back(text ? text : "");
  return IDOK;
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The page state of field 1 of the sample project.
class PlanPagesTest : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(std::getenv(kChildDrive)); }
  void ShellSet() override {
    ModuleShell().messageBox = CaptureBox;
    Messages().clear();
  }
  // Difference mode with the differences of the page in front.
  static void DifferencesInFront() {
    ProjectServices().isDifferent = [](int32_t) -> int32_t { return 1; };
    DifferenceWordSet(kDifferenceInFront);
  }
  std::string LockFile(int page) const {
    std::string folder, lock, log;
    EXPECT_TRUE(PageLockPathMake(page, &folder, &lock, &log));
    char linux[4096] = {};
    PlatformMapPath(lock.c_str(), linux, sizeof linux);
    return linux;
  }
  static bool Shown(const std::string& part) {
    for (const std::string& m : Messages())
      if (m.find(part) != std::string::npos) return true;
    return false;
  }
};

// The overlay of a redraw: at the back the difference buffer's records are drawn, in
// front the page is drawn over the differences; either way the drawing's buffer and its
// colour slots are given back, and outside difference mode nothing is drawn.
TEST_F(PlanPagesTest, TheDifferenceOverlayDrawsTheOtherBufferAndGivesTheDrawingBack) {
  RecordBufferDesc differences{};
  ASSERT_EQ(LockPageMemoryAll(&differences, "Diff", 1, 1 << 20, 0), 0);
  PageDifference().buffer = &differences;
  RecordBufferDesc* page = DrawingDataAdress(1);
  DrawLine(10.0);
  DrawingDataAdressExt(&differences, 0);
  all_grafik_layers_clear();
  DrawLine(55.0);
  DrawingDataAdressExt(page, 0);
  const uint32_t red = RGB(200, 0, 0);
  std::memcpy(difference_.data() + 276, &red, sizeof red);
  ApplDllVezMu* host = TitleBlockHost();
  int32_t colours[32];
  std::memcpy(colours, host->DrawingSettingsRecord->Colors, sizeof colours);
  auto lastRead = [] {
    LineAttrib a{};
    int32_t count = 0;
    double points[64] = {};
    GetLine(&a, &count, points);
    return points[1];
  };
  const struct {
    int32_t different;
    int32_t word;
    double drawn;  // the line the work area holds afterwards; 0 when nothing was drawn
  } cases[] = {
      {0, 0, 0.0},
      {1, 0, 55.0},
      {1, 0x8, 55.0},
      {1, kDifferenceInFront | 0x10, 55.0},
  };
  for (const auto& c : cases) {
    static int32_t different;
    different = c.different;
    ProjectServices().isDifferent = [](int32_t) -> int32_t { return different; };
    DifferenceWordSet(c.word);
    const double none = 0.0;
    const double points[4] = {none, none, none, none};
    const LineAttrib attrib{0, 7, 1};
    SetLine(&attrib, 2, points);
    DrawDifferenceOverlay();
    EXPECT_DOUBLE_EQ(lastRead(), c.drawn) << c.word;
    EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), page) << c.word;
    EXPECT_EQ(std::memcmp(colours, host->DrawingSettingsRecord->Colors, sizeof colours), 0) << c.word;
  }
  PageDifference().buffer = nullptr;
  DifferenceWordSet(0);
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 0; };
  UnLockPageMemoryAll(&differences);
}

TEST_F(PlanPagesTest, MovingBetweenPagesStoresAndLoadsTheirFiles) {
  // A field without pages shows page 1 as a new page; storing it makes the first page.
  StepPage(1);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 1);
  DrawLine(10.0);
  ASSERT_EQ(PageNumberRegister(1), 1);
  AppendNewPage();
  EXPECT_EQ(+CurrentFieldState().pageNumber, 2);
  EXPECT_EQ(PageList().currentCount, 1);
  EXPECT_TRUE(fs::exists(PageFile(1)));
  EXPECT_TRUE(Lines().empty());
  DrawLine(20.0);
  DrawLine(30.0);
  StepPage(0);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 1);
  EXPECT_EQ(PageList().currentCount, 2);
  EXPECT_EQ(Lines(), std::vector<double>{10.0});
  GoToPage(2);
  EXPECT_EQ(Lines(), (std::vector<double>{20.0, 30.0}));
  char path[512];
  BuildPageFilePath(2, path);
  EXPECT_STREQ(path, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Aram_2.Grf");

  // Out of range: nothing moves.
  GoToPage(3);
  GoToPage(0);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 2);
  StepPage(1);   // the new page after the last
  EXPECT_EQ(+CurrentFieldState().pageNumber, 3);
  StepPage(1);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 3);
  // Leaving an unchanged new page leaves neither a file nor a page.
  GoToPage(1);
  EXPECT_EQ(PageList().currentCount, 2);
  EXPECT_FALSE(fs::exists(PageFile(3)));
}

// A page with drawing settings of its own whose paper was changed (without a change of
// its records) is stored; an unchanged one is not.
TEST_F(PlanPagesTest, APageWithItsOwnSettingsIsStoredWhenItsPaperChanged) {
  Stamp().perPageSettings = 1;
  DrawLine(10.0);
  ASSERT_EQ(PageNumberRegister(1), 1);
  LoadPageDrawing(1);
  EXPECT_EQ(SavePageDrawing(1), 0) << "nothing changed";
  DrawingSettings* d = TitleBlockHost()->DrawingSettingsRecord;
  d->PaperWidth = static_cast<int16_t>(d->PaperWidth + 100);
  EXPECT_EQ(SavePageDrawing(1), 1) << "the new paper is stored";
  EXPECT_EQ(SavePageDrawing(1), 0) << "and only once";

  // The paper is compared for the page it was shown with only: a page this module never
  // loaded is not stored from what the drawing holds.
  DrawLine(20.0);
  ASSERT_EQ(PageNumberRegister(2), 1);
  const auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string second = bytes(PageFile(2));
  LoadPageDrawing(1);
  d = TitleBlockHost()->DrawingSettingsRecord;
  d->PaperWidth = static_cast<int16_t>(d->PaperWidth + 100);
  EXPECT_EQ(SavePageDrawing(2), 0) << "page 2 was not shown";
  EXPECT_TRUE(bytes(PageFile(2)) == second) << "page 2 kept";
  Stamp().perPageSettings = 0;
}

// A new page of a kind with settings per page takes its title block's sheet and scale,
// stands at the title block's offsets and counts as unchanged.
TEST_F(PlanPagesTest, ANewPageWithItsOwnSettingsTakesItsTitleBlocksSheet) {
  ASSERT_EQ(StampMemoryAlloc(10), 1);
  ASSERT_NE(Stamp().header, nullptr);
  DrawingSettings& block = *Stamp().header;
  block.PaperWidth = 594;
  block.PaperHeight = 420;
  block.DrawingScale = 2.0;
  block.ScaleFactor = 2.0;
  std::memcpy(block.ScaleText, "M=1:2   ", 8);
  block.OriginSpare = 3.0;
  ASSERT_FALSE(fs::exists(PageFile(2)));
  DrawingSettings* d = TitleBlockHost()->DrawingSettingsRecord;
  d->Modified = 1;
  EXPECT_EQ(LoadPageDrawing(2), 0);
  EXPECT_EQ(d->PaperWidth, 594);
  EXPECT_EQ(d->PaperHeight, 420);
  EXPECT_DOUBLE_EQ(d->DrawingScale, 2.0);
  EXPECT_EQ(std::string(d->ScaleText, 5), "M=1:2");
  EXPECT_DOUBLE_EQ(d->OriginX, -6.5);
  EXPECT_DOUBLE_EQ(d->OriginY, -18.5);
  EXPECT_DOUBLE_EQ(d->OriginSpare, 0.0) << "the third origin value starts at 0";
  EXPECT_EQ(d->OriginType, 2);
  EXPECT_EQ(d->Modified, 0);
  StampMemoryFree();
  ASSERT_EQ(StampMemoryAlloc(1), 1);
}

TEST_F(PlanPagesTest, AFailedStoreIsReportedAndKeepsThePageWrittenBefore) {
  DrawLine(10.0);
  ASSERT_EQ(PageNumberRegister(1), 1);
  const std::vector<uint8_t> before = FileBytes(PageFile(1));
  ASSERT_FALSE(before.empty());
  DrawLine(20.0);
  // Another program has the page open without sharing deletion: it cannot be replaced.
  const HANDLE held = CreateFileA("C:\\Data\\Mintaprojekt.All\\MEZO__1\\Aram_1.Grf", GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  AutomationLogClear();
  EXPECT_EQ(SavePageDrawing(1), 0);
  CloseHandle(held);
  EXPECT_EQ(FileBytes(PageFile(1)), before);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), 0);
  // The page is still in the buffer and is stored once it can be.
  EXPECT_EQ(Lines().size(), 2u);
  EXPECT_EQ(SavePageDrawing(1), 1);
  EXPECT_NE(FileBytes(PageFile(1)), before);
}

// A page switch that cannot store the page it leaves stays on it with its changes and
// says so, however the switch is asked for; once the page can be stored it goes.
TEST_F(PlanPagesTest, ASwitchThatCannotStoreThePageStaysOnItWithItsChanges) {
  DrawLine(10.0);
  ASSERT_EQ(PageNumberRegister(1), 1);
  AppendNewPage();
  DrawLine(20.0);
  StepPage(0);
  ASSERT_EQ(PageList().currentCount, 2);
  const std::vector<uint8_t> before = FileBytes(PageFile(1));
  DrawLine(15.0);
  const HANDLE held = CreateFileA("C:\\Data\\Mintaprojekt.All\\MEZO__1\\Aram_1.Grf", GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::vector<std::pair<const char*, void (*)()>> switches = {
      {"go to", [] { GoToPage(2); }}, {"step", [] { StepPage(1); }}, {"new page", [] { AppendNewPage(); }}};
  for (const auto& [what, go] : switches) {
    Messages().clear();
    go();
    EXPECT_EQ(+CurrentFieldState().pageNumber, 1) << what;
    EXPECT_EQ(Lines(), (std::vector<double>{10.0, 15.0})) << what;
    EXPECT_TRUE(Shown(cp1250::FromUtf8("1. lap nem tárolható"))) << what;
  }
  CloseHandle(held);
  EXPECT_EQ(FileBytes(PageFile(1)), before);
  Messages().clear();
  GoToPage(2);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Lines(), std::vector<double>{20.0});
  GoToPage(1);
  EXPECT_EQ(Lines(), (std::vector<double>{10.0, 15.0}));
}

TEST_F(PlanPagesTest, ShortOrDamagedPageFilesGiveAnEmptyPageAndStayOnDisk) {
  const std::vector<std::string> damaged = {
      "", "Tarvo", std::string("TarvoCAD VOLMARK Grafikai Tervlap: V 8.00.----") + std::string(40, '\xff')};
  for (const std::string& bytes : damaged) {
    std::ofstream(PageFile(1), std::ios::binary) << bytes;
    PageList().currentCount = 2;
    GoToPage(2);
    GoToPage(1);
    EXPECT_TRUE(Lines().empty());
    GoToPage(2);
    EXPECT_EQ(FileBytes(PageFile(1)).size(), bytes.size());
  }
}

// Without a lock tree nobody can hold the page: the user is told, the differences stay
// changeable and nothing is locked; a lock another user holds makes the page read-only.
TEST_F(PlanPagesTest, AMissingLockTreeKeepsTheDifferencesChangeableAForeignLockDoesNot) {
  DifferencesInFront();
  // A file where the lock tree's folder belongs.
  fs::create_directories(drive_.Linux("Elteres"));
  std::ofstream(drive_.Linux("Elteres/Tmp")) << "x";
  PageDifference().savedEditWord = 1;
  AcquirePageLock();
  EXPECT_EQ(PageDifference().lockFlag, 1);
  EXPECT_EQ(TitleBlockHost()->EditAllowed, 1);
  EXPECT_EQ(DifferenceWord() & kDifferenceLockedByOther, 0);
  EXPECT_EQ(PageDifference().lockedPage, -1);
  EXPECT_TRUE(Shown("nem hozható létre"_cp.c_str()));
  fs::remove(drive_.Linux("Elteres/Tmp"));

  // Lock files left behind short, without a name, with more than the name and its zero,
  // or with one too long to read back.
  struct Case { std::string bytes; const char* shown; };
  const Case cases[] = {{"", "más felhasználó"_cp},
                        {"Nagy", "más felhasználó"_cp},
                        {std::string("ab\0cd", 5), "más felhasználó"_cp},
                        {std::string(40, 'N') + '\0', "más felhasználó"_cp},
                        {std::string("Szabó Anna"_cp.c_str()) + '\0', "A lapot 'Szabó Anna' megnyitotta!"_cp}};
  for (const Case& c : cases) {
    Messages().clear();
    PageDifference().savedEditWord = 1;
    AcquirePageLock();   // makes the folders and takes the page
    ASSERT_EQ(PageDifference().lockFlag, 1);
    ReleasePageLock();
    std::ofstream(LockFile(1), std::ios::binary) << c.bytes;
    AcquirePageLock();
    EXPECT_EQ(PageDifference().lockFlag, 0) << c.bytes;
    EXPECT_EQ(TitleBlockHost()->EditAllowed, 0);
    EXPECT_TRUE(DifferenceWord() & kDifferenceLockedByOther);
    EXPECT_TRUE(Shown(c.shown)) << c.bytes;
    fs::remove(LockFile(1));
  }
}

// Shown at the back, the comparison drawing comes into an area of its own that the title
// block memory takes in difference mode: a page with a comparison and a page without one
// both keep their own records, and without that area the page is not touched at all.
TEST_F(PlanPagesTest, APageShownWithItsDifferencesAtTheBackKeepsItsOwnRecords) {
  DrawLine(10.0);
  ASSERT_EQ(PageNumberRegister(1), 1);
  ASSERT_TRUE(fs::exists(PageFile(1)));
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 1; };
  ASSERT_EQ(StampMemoryAlloc(1), 1);
  ASSERT_EQ(Stamp().differenceAllocated, 1);
  auto comparisonLines = [] {
    RecordBufferDesc* previous = DrawingDataAdressExt(&Stamp().difference, 0);
    int count = 0;
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) count += type == REC_POLYLINE;
    DrawingDataAdressExt(previous, 0);
    return count;
  };

  CurrentPageSet(1);  // no comparison drawing
  EXPECT_EQ(Lines(), std::vector<double>{10.0});
  EXPECT_EQ(comparisonLines(), 0);
  const fs::path comparison = drive_.Linux("Elteres/Mintaprojekt.All/MEZO__1/E-Aram_1.Grf");
  fs::create_directories(comparison.parent_path());
  fs::copy_file(PageFile(1), comparison);
  CurrentPageSet(1);
  EXPECT_EQ(Lines(), std::vector<double>{10.0});
  EXPECT_EQ(comparisonLines(), 1);

  StampMemoryFree();
  CurrentPageSet(1);
  EXPECT_EQ(Lines(), std::vector<double>{10.0});
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 0; };
}

// The difference word is the host record's, where the shell puts its ini's choices and the
// deviation box the user's: an "in front" set there stores the differences, a turn made
// here is seen there, and the low-colour switch set there reaches the overlay.
TEST_F(PlanPagesTest, TheShellsDifferenceWordDecidesAndSeesTheTurn) {
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 1; };
  ApplDllVezMu* host = TitleBlockHost();
  host->ModuleOptionBits = kDifferenceInFront;
  CurrentPageSet(1);
  DrawLine(5.0);
  EXPECT_EQ(StoreDifferenceDrawing(1), 1);
  EXPECT_TRUE(fs::exists(drive_.Linux("Elteres/Mintaprojekt.All/MEZO__1/E-Aram_1.Grf")));
  EXPECT_EQ(DifferenceCommand(32702), 0);  // to the back
  EXPECT_EQ(host->ModuleOptionBits & kDifferenceInFront, 0);
  EXPECT_EQ(DifferenceCommand(32701), 0);  // to the front again
  EXPECT_NE(host->ModuleOptionBits & kDifferenceInFront, 0);
  host->ModuleOptionBits = 0;
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 0; };
}

TEST_F(PlanPagesTest, DifferencesInFrontAreStoredBesideTheProjectAndDeletedOnlyWhenConfirmed) {
  DifferencesInFront();
  CurrentPageSet(1);
  ASSERT_EQ(PageDifference().lockFlag, 1);
  DrawLine(5.0);
  ASSERT_EQ(StoreDifferenceDrawing(1), 1);
  const std::string file = drive_.Linux("Elteres/Mintaprojekt.All/MEZO__1/E-Aram_1.Grf");
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(difference_[284 + 1], 1);
  // At the back the command would empty the page itself: refused.
  DifferenceWordSet(DifferenceWord() & ~kDifferenceInFront);
  EXPECT_EQ(DifferenceCommand(32703), 0);
  EXPECT_TRUE(Messages().empty());
  DifferenceWordSet(DifferenceWord() | kDifferenceInFront);

  ModuleShell().messageBox = [](HWND, const char* text, const char*, uint32_t) -> int32_t {
    Messages().push_back(text);
    return IDNO;
  };
  EXPECT_EQ(DifferenceCommand(32703), 0);
  EXPECT_TRUE(Shown("Valóban törli"_cp.c_str()));
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(Lines(), std::vector<double>{5.0});

  ModuleShell().messageBox = [](HWND, const char*, const char*, uint32_t) -> int32_t { return IDYES; };
  EXPECT_EQ(DifferenceCommand(32703), 0);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(difference_[284 + 1], 0);
  EXPECT_TRUE(Lines().empty());
  // Outside difference mode the delete commands belong to the graphic base.
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 0; };
  EXPECT_EQ(DifferenceCommand(8008), 1);
}

TEST_F(PlanPagesTest, TheDifferenceMenuEntriesStandBeforeTheCloseEntryAndFollowTheMode) {
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 21002, "Bezárás"_cp);
  InsertDifferenceMenuItems(menu);
  ASSERT_EQ(GetMenuItemCount(menu), 6);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(GetMenuItemID(menu, i), 32701u + i);
  EXPECT_EQ(GetMenuItemID(menu, 4), 0u);
  EXPECT_EQ(GetMenuItemID(menu, 5), 21002u);
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 1; };
  EnableDifferenceMenuItems(menu);   // at the back only the way to the front is open
  EXPECT_FALSE(GetMenuState(menu, 32701, MF_BYCOMMAND) & MF_GRAYED);
  for (UINT id : {32702u, 32703u, 32704u}) EXPECT_TRUE(GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) << id;
  DestroyMenu(menu);
}

// Run by the lock test as a second program: takes the lock of page 1 of the parent's
// drive, says so, and keeps it until the parent lets it go.
TEST_F(PlanPagesTest, SecondInstanceHoldsThePage) {
  const char* drive = std::getenv(kChildDrive);
  if (!drive) GTEST_SKIP() << "run by the lock test";
  UserNameSet("Második Gép"_cp);
  DifferencesInFront();
  AcquirePageLock();
  ASSERT_EQ(PageDifference().lockFlag, 1);
  std::ofstream(std::string(drive) + "/held") << "1";
  SecondProcessSignalAwait(std::string(drive) + "/release");
  ReleasePageLock();
}

TEST_F(PlanPagesTest, ThePageLockKeepsASecondInstanceFromTheSamePage) {
  const pid_t child = SecondProcessStart("PlanPagesTest.SecondInstanceHoldsThePage", kChildDrive, drive_.folder());
  ASSERT_NE(child, 0);
  ASSERT_TRUE(SecondProcessSignalAwait(drive_.folder() + "/held"));

  // The lock and the log name the host's logged-on user, not the electrical record's.
  std::strcpy(ell_->Identification.UserName, "Azonosító"_cp);
  DifferencesInFront();
  CurrentPageSet(1);   // the page load takes the lock
  EXPECT_EQ(PageDifference().lockFlag, 0);
  EXPECT_EQ(TitleBlockHost()->EditAllowed, 0);
  EXPECT_TRUE(Shown("A lapot 'Második Gép' megnyitotta!"_cp.c_str()));
  EXPECT_EQ(StoreDifferenceDrawing(1), 0);

  std::ofstream(drive_.folder() + "/release") << "1";
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // Free again: the reload takes it, and the lock names this user until released.
  Messages().clear();
  CurrentPageSet(1);
  EXPECT_EQ(PageDifference().lockFlag, 1);
  EXPECT_EQ(TitleBlockHost()->EditAllowed, 1);
  EXPECT_TRUE(Messages().empty());
  const std::vector<uint8_t> name = FileBytes(LockFile(1));
  EXPECT_EQ(std::string(name.begin(), name.end()), std::string("Kovács Péter"_cp) + '\0');
  ReleasePageLock();
  EXPECT_FALSE(fs::exists(LockFile(1)));
  // Each opening in front was logged: user, time and CR LF.
  std::string folder, lock, log;
  ASSERT_TRUE(PageLockPathMake(1, &folder, &lock, &log));
  char linux[4096] = {};
  PlatformMapPath(log.c_str(), linux, sizeof linux);
  const std::vector<uint8_t> entries = FileBytes(linux);
  const std::string text(entries.begin(), entries.end());
  const std::string own = std::string("Kovács Péter"_cp.c_str()) + '\0';
  const std::string other = std::string("Második Gép"_cp.c_str()) + '\0';
  EXPECT_EQ(entries.size(), 2 * (own.size() + 10) + other.size() + 10);
  EXPECT_EQ(text.find(other), 0u);
  EXPECT_EQ(text.substr(other.size() + 8, 2), "\r\n");
  EXPECT_EQ(text.rfind(own), entries.size() - own.size() - 10);
}

TEST_F(PlanPagesTest, ARefusedStartLeavesNoUnitOpenAndAModuleStartTakesThePages) {
  DataBaseUnitClose(1);
  FieldUnit().fieldOpen = 0;
  ProjectServicesDefaultsExtend(nullptr);
  ProjectServicesReset();
  ModuleGlobalsRecord().ell = nullptr;
  ModuleInstallRootSet("C:\\");
  ProjectSettingsRecord settings;
  ProjectSettingsDefaults(settings);
  settings.currentField = 1;
  settings.changed = 1;
  SaveDataState("C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Sta", &settings, sizeof settings);
  const char* field = "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat";
  char accepted[65] = {};
  ASSERT_EQ(DataBaseUnitOpen(1, field, 1), 0);
  ASSERT_EQ(DataBaseNameRead(1, 0, 1, accepted, 64), 0);
  ASSERT_EQ(DataBaseNameWrite(1, 0, 1, "Valami egészen más"_cp), 0);
  DataBaseUnitClose(1);
  const auto open = [](int unit) {
    char name[65] = {};
    DataBaseSetNoError(12);
    return DataBaseNameRead(unit, 0, 1, name, 64) == 0;
  };

  EXPECT_EQ(ModuleDataOpen(), 1);
  EXPECT_FALSE(open(0));
  EXPECT_FALSE(open(1));
  EXPECT_EQ(ProjectServices().savePageDrawing, &SavePageDrawing);

  ASSERT_EQ(DataBaseUnitOpen(1, field, 1), 0);
  ASSERT_EQ(DataBaseNameWrite(1, 0, 1, accepted), 0);
  DataBaseUnitClose(1);
  ASSERT_EQ(ModuleDataOpen(), 0);
  EXPECT_TRUE(open(0));
  EXPECT_TRUE(open(1));
  ASSERT_NE(ModuleHost(), nullptr);
  EXPECT_EQ(ModuleHost()->PreRedrawHook, &ModulePreRedraw);
  // The title block is fitted to the page's own sheet, which the host's page record holds.
  ASSERT_NE(ModuleHost()->DrawingDataPage, nullptr);
  EXPECT_EQ(StampSourcesGet().page, ModuleHost()->DrawingDataPage);
  ModuleDataClose();
  EXPECT_FALSE(open(0));
  EXPECT_FALSE(open(1));
  EXPECT_EQ(ModuleHost()->PreRedrawHook, nullptr);
}

TEST(PageMarkerTest, EveryMarkerKindHasABitOfItsOwn) {
  EXPECT_EQ(PageMarkerBit(10101), 1u);
  EXPECT_EQ(PageMarkerBit(10105), 4u);
  EXPECT_EQ(PageMarkerBit(10111), 2u);
  EXPECT_EQ(PageMarkerBit(10118), 8u);
  EXPECT_EQ(PageMarkerBit(10121), 16u);
  EXPECT_EQ(PageMarkerBit(10121 + 5 * 28), uint64_t{1} << 32);
  EXPECT_EQ(PageMarkerBit(10125 + 5 * 29), uint64_t{1} << 33);
  EXPECT_EQ(PageMarkerBit(10121 + 5 * 30), 0u);
  EXPECT_EQ(PageMarkerBit(10001), 0u);
  EXPECT_TRUE(PageMarkerHasKind(PageMarkerBit(10270)));
  EXPECT_FALSE(PageMarkerHasKind(1 | 2 | 4 | 8));
}

}  // namespace

namespace {

TEST(PageTitleTest, TextsAreJoinedAndCutBelow128Characters) {
  struct Case { std::string title; bool added, always; std::string text, result; };
  const std::string long120(120, 'a');
  const Case cases[] = {
      {"", false, false, "Betáp", "Betáp"},
      {"Betáp", true, false, "Mérés", "Betáp  /Mérés"},
      {"M=1:50", false, true, "Elrendezés", "M=1:50  /Elrendezés"},
      {long120, true, false, "Hosszú szöveg", long120 + "  /Ho.."},
      {std::string(124, 'b'), true, false, "x", std::string(124, 'b')},
      {std::string(123, 'c'), true, false, "xxxxxxxx", std::string(123, 'c') + "  /"},
  };
  for (const Case& c : cases) {
    std::string title = c.title;
    PageTitleAppend(title, c.added, c.always, c.text);
    EXPECT_EQ(title, c.result) << c.text;
    EXPECT_LT(title.size(), 128u);
  }
}

TEST(PageTitleTest, TheAutomaticTitleFillsTwoLinesAndCutsTheLastName) {
  AutoTitle() = AutoTitleState{};
  AppendAutoTitleName("Betáp");
  AppendAutoTitleName("Mérés");
  EXPECT_EQ(AutoTitle().first, "Betáp /Mérés");
  EXPECT_FALSE(AutoTitle().overflow);
  const std::string big(120, 'k');
  AppendAutoTitleName(big.c_str());   // does not fit the first line any more
  EXPECT_TRUE(AutoTitle().overflow);
  EXPECT_EQ(AutoTitle().first, "Betáp /Mérés");
  EXPECT_EQ(AutoTitle().second, "/" + big);
  AppendAutoTitleName("Harmadik");     // room 5: cut to "Ha..." of which the last dot falls away
  EXPECT_EQ(AutoTitle().second, "/" + big + " /Ha..");
  EXPECT_EQ(AutoTitle().second.size(), 127u);
  AppendAutoTitleName(std::string(400, 'z').c_str());
  EXPECT_EQ(AutoTitle().second.size(), 127u);
  EXPECT_EQ(AutoTitle().first, "Betáp /Mérés");
}

}  // namespace
