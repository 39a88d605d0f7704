// The page list of a field: titles indexed by their line feeds, counts with their
// minimum, registration of a page up to the 512 a field holds, and page file names.
#include "stores/page_lists.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "drawing_host.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "stores/field_database.h"
#include "stores/field_page_offsets.h"
#include "stores/field_unit.h"
#include "stores/project_services.h"
#include "record_buffer_layout.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class PageListsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ModuleSystemLogSet([](const char*, const char*) {});
    // The module library gives the kit's lists VolmarkMain's services, as a module does.
    ShellServicesFromVolmarkMain();
    ProjectServicesReset();
    PageList() = PageListState{};
    FieldUnit() = FieldUnitState{};
    FieldProject() = FieldProjectState{};
    FieldStateDefaults(CurrentFieldState());
    Create(1, "Mezo.Dat", {12, 0, 0, 0, 0});
    ASSERT_EQ(DataBaseSetSegmens(1, 0, 5, 4), 0);
    FieldUnit().fieldOpen = 1;
  }
  void TearDown() override {
    DataBaseUnitClose(1);
    ModuleGlobalsRecord().host = nullptr;
    ModuleSystemLogSet(nullptr);
    SegbaseTest::TearDown();
  }
  void Titles(const std::string& text, int32_t length) {
    ASSERT_EQ(DataBaseSegmensWrite(1, 0, 5, 3, &length, 4), 0);
    ASSERT_EQ(DataBaseSegmensWrite(1, 0, 5, 4, text.data(), static_cast<int>(text.size())), 0);
  }
  std::vector<int16_t> StoredCounts() {
    std::vector<int16_t> counts(5);
    int length = 0;
    EXPECT_EQ(DataBaseSegmensRead(1, 0, 5, 2, counts.data(), 10, &length), 0);
    counts.resize(length / 2);
    return counts;
  }
};

TEST_F(PageListsTest, TitlesAreIndexedByTheirLineFeeds) {
  // The titles loaded are the page tool's too, in the electrical record.
  auto ell = std::make_unique<Ell>();
  std::memset(ell.get(), 0, sizeof(Ell));
  ModuleGlobalsRecord().ell = ell.get();
  Titles("P1\nP2\nP3\n", 9);
  PageTitlesLoad();
  ModuleGlobalsRecord().ell = nullptr;
  EXPECT_EQ(ell->PageTitleLength, 9);
  EXPECT_EQ(std::string(ell->PageTitleText, 9), "P1\nP2\nP3\n");
  EXPECT_EQ(ell->PageTitleStart[2], 6);
  const PageListState& list = PageList();
  EXPECT_EQ(list.titleLength, 9);
  EXPECT_EQ(list.titleStart[0], 0);
  EXPECT_EQ(list.titleStart[1], 3);
  EXPECT_EQ(list.titleStart[2], 6);
  EXPECT_EQ(list.titleStart[3], 9);
  EXPECT_EQ(list.titleStart[511], 9);

  // A stored length beyond the stored titles reaches only as far as they do.
  Titles("Egy\nKet", 100000);
  PageTitlesLoad();
  EXPECT_EQ(list.titleLength, 7);
  EXPECT_EQ(list.titleStart[1], 4);
  EXPECT_EQ(list.titleStart[2], 7);
}

TEST_F(PageListsTest, CountsHaveTheirFirstPageAndRegistrationStopsAt512) {
  CurrentFieldState().pageKind = 2;
  PageCountsLoad();
  EXPECT_EQ(PageList().currentCount, 1);  // no counts stored: the one page of kind 2

  auto host = std::make_unique<ApplDllVezMu>();
  std::memset(host.get(), 0, sizeof *host);
  DrawingSettings drawing{};
  drawing.Modified = 1;
  host->DrawingSettingsRecord = &drawing;
  ModuleGlobalsRecord().host = host.get();

  EXPECT_EQ(PageNumberRegister(5), 0);  // a field not writable registers nothing
  EXPECT_EQ(PageList().currentCount, 1);
  FieldUnit().fieldWritable = 1;
  PageNumberRegister(600);
  EXPECT_EQ(PageList().currentCount, 1);
  PageNumberRegister(512);
  EXPECT_EQ(PageList().currentCount, 512);
  EXPECT_EQ(StoredCounts(), (std::vector<int16_t>{512, 0, 0, 0, 0}));

  // Counts stored out of range are held to what a field can have.
  const int16_t stored[5] = {-3, 9000, 2, 0, 0};
  ASSERT_EQ(DataBaseSegmensWrite(1, 0, 5, 2, stored, 10), 0);
  PageList().kindIndex = 2;
  CurrentFieldState().pageKind = 7;
  PageCountsLoad();
  EXPECT_EQ(PageList().currentCount, 2);
  EXPECT_EQ(PageList().firstPage, 512);
  EXPECT_EQ(PageList().total, 514);
}

TEST_F(PageListsTest, APageIsCountedWhenItsRecordsOrItsHeaderChanged) {
  CurrentFieldState().pageKind = 2;
  PageCountsLoad();
  FieldUnit().fieldWritable = 1;
  DrawingHost page;
  DrawingSettings& drawing = page.drawing;
  RecordPosition& records = page.records;

  PageNumberRegister(2);  // nothing drawn on it
  EXPECT_EQ(PageList().currentCount, 1);
  records.changed = 1;    // a line drawn on the new page
  PageNumberRegister(2);
  EXPECT_EQ(PageList().currentCount, 2);
  records.changed = 0;
  drawing.Modified = 1;   // the page's drawing settings changed
  PageNumberRegister(3);
  EXPECT_EQ(PageList().currentCount, 3);
  EXPECT_EQ(StoredCounts(), (std::vector<int16_t>{3, 0, 0, 0, 0}));
}

TEST_F(PageListsTest, UnderTheGostStandardTheCablePlansNumberTheirOwnPages) {
  const int16_t stored[5] = {3, 4, 2, 5, 0};
  ASSERT_EQ(DataBaseSegmensWrite(1, 0, 5, 2, stored, 10), 0);
  auto host = std::make_unique<ApplDllVezMu>();
  std::memset(host.get(), 0, sizeof *host);
  ModuleGlobalsRecord().host = host.get();
  struct Case { int32_t option, kind, index; bool construction; int total, first; };
  const Case cases[] = {
      {0, 3, 2, false, 14, 7},              // one numbering over every kind
      {0, 3, 2, true, 14, 7},               // construction-state mode changes nothing here
      {0x10000, 3, 2, false, 2, 0},         // GOST: kind 3 is a document of its own
      {0x10000, 4, 3, false, 5, 0},
      {0x10000, 2, 1, false, 7, 3},         // kinds 1 and 2 make one document
  };
  for (const Case& c : cases) {
    host->SystemOptionBits = c.option;
    ProjectServices().isDifferent = c.construction ? +[](int32_t) -> int32_t { return 1; }
                                                   : +[](int32_t) -> int32_t { return 0; };
    CurrentFieldState().pageKind = static_cast<uint8_t>(c.kind);
    PageList().kindIndex = c.index;
    PageCountsLoad();
    EXPECT_EQ(PageList().total, c.total) << c.option << "/" << c.kind << "/" << c.construction;
    EXPECT_EQ(PageList().firstPage, c.first) << c.option << "/" << c.kind << "/" << c.construction;
  }
  ProjectServicesReset();
}

// Each field's pages of the plan kind are numbered after its earlier kinds, read from
// that field's own page counts; a field the project does not hold, or whose data file
// is gone, adds nothing.
TEST_F(PageListsTest, EveryNamedFieldsPagesAreNumberedAfterItsEarlierKinds) {
  std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
  std::strcpy(FieldProject().projectName, "Minta");
  FieldProject().versionCode = 39;
  FieldTitlesDefault(ProjectFieldTitles());
  const struct {
    int field;
    uint8_t state;   // of the project's title table: 2 the field exists
    bool file;
    int16_t counts[5];
    int16_t offset;
  } fields[] = {
      {3, 2, true, {2, 3, 7, 0, 0}, 5},
      {4, 0, true, {9, 9, 9, 0, 0}, 0},
      {5, 2, false, {}, 0},
      {6, 2, true, {0, 600, 0, 0, 0}, 512},
  };
  for (const auto& f : fields) {
    ProjectFieldTitles().flag[f.field - 1] = f.state;
    if (!f.file) continue;
    FieldUnit().currentField = f.field;
    char path[kFieldPathSize];
    FieldFilePathMake("Mezo", ".Dat", path);
    std::string folder(path + 3, std::strrchr(path, '\\'));
    for (char& c : folder) c = c == '\\' ? '/' : c;
    std::filesystem::create_directories(drive_.Linux(folder));
    const int16_t levels[5] = {12, 0, 0, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(20, path, levels), 0) << path;
    ASSERT_EQ(DataBaseSetSegmens(20, 0, 5, 4), 0);
    ASSERT_EQ(DataBaseSegmensWrite(20, 0, 5, 2, f.counts, 10), 0);
    ASSERT_EQ(DataBaseUnitClose(20), 0);
  }
  FieldUnit().currentField = 2;
  ProjectFieldTitles().flag[1] = 2;
  AutomationLogClear();
  const int16_t own[5] = {1, 4, 3, 0, 0};
  ASSERT_EQ(DataBaseSegmensWrite(1, 0, 5, 2, own, 10), 0);
  PageList().kindIndex = 2;
  CurrentFieldState().pageKind = 7;
  PageCountsLoad();
  FieldPageNumberOffsetsLoad();
  EXPECT_EQ(FieldPageNumberOffsets[2], 5);
  for (const auto& f : fields) EXPECT_EQ(FieldPageNumberOffsets[f.field], f.offset) << f.field;
  EXPECT_EQ(FieldUnit().currentField, 2);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1) << "no box for the field whose file is gone";
}

TEST_F(PageListsTest, PageFileNames) {
  std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
  std::strcpy(FieldProject().projectName, "Minta");
  FieldProject().versionCode = 39;
  FieldUnit().currentField = 7;
  FieldStateRecord& state = CurrentFieldState();
  struct Case {
    int kind, place, sub, page;
    const char* name;
  };
  const Case cases[] = {{8, 3, 0, 4, "Szerel_3_4.Grf"},
                        {2, 3, 0, 12, "Aram_12.Grf"},
                        {12, 0, 5, 1, "Vuderav_5_1.Grf"},
                        {19, 0, 0, 2, "Material_2.Grf"}};
  for (const Case& c : cases) {
    state.pageKind = static_cast<uint8_t>(c.kind);
    state.placeNumber = static_cast<int16_t>(c.place);
    state.subNumber = static_cast<int16_t>(c.sub);
    char folder[256], name[256];
    EXPECT_TRUE(PageFileNameMake(c.page, folder, name));
    EXPECT_STREQ(name, c.name);
    EXPECT_STREQ(folder, "C:\\Data\\Minta.All\\MEZO__7\\");
  }
  state.pageKind = 0;
  char folder[256], name[256];
  EXPECT_FALSE(PageFileNameMake(1, folder, name));
}

// The change-state text of a list row: each built-in marker kind with its states, the
// own kinds only as "Egyedi", and the closing word, from the electrical text block.
TEST(MarkedListStatus, TheTextNamesTheMarkedKindsAndTheirStates) {
  auto ell = std::make_unique<Ell>();
  std::vector<uint8_t> texts(6231, 0);
  const struct {
    int offset;
    const char* text;
  } slots[] = {{5960, "Mező"}, {5977, "Lap"}, {5994, "bontás"}, {6009, "építés"}, {6024, "jelölés"}};
  for (const auto& t : slots) std::strcpy(reinterpret_cast<char*>(texts.data() + t.offset), cp1250::FromUtf8(t.text).c_str());
  ell->TextBlock = texts.data();
  ModuleGlobalsRecord().ell = ell.get();
  const struct {
    int32_t flags;
    const char* text;
  } cases[] = {
      {0x1, "'Mező' [bontás] jelölés"},
      {0x5, "'Mező' [bontás, építés] jelölés"},
      {0x8, "'Lap' [építés] jelölés"},
      {0x3, "'Mező' [bontás] 'Lap' [bontás] jelölés"},
      {0x10, "Egyedi jelölés"},
      {0x14, "'Mező' [építés] jelölés"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MarkedListStatusText(c.flags), cp1250::FromUtf8(c.text)) << c.flags;
  // Without the shell's text the difference mark reads as the built-in one.
  EXPECT_STREQ(DifferenceMarkText(), cp1250::FromUtf8("-Eltérés van!.....").c_str());
  ModuleGlobalsRecord().ell = nullptr;
}

TEST_F(PageListsTest, DifferenceDrawingsOfTheComparisonProjectMarkTheirPages) {
  std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
  std::strcpy(FieldProject().projectName, "Minta");
  FieldProject().versionCode = 39;
  FieldUnit().currentField = 2;
  CurrentFieldState().pageKind = 2;
  PageList().currentCount = 3;
  auto ell = std::make_unique<Ell>();
  std::vector<uint8_t> block(2333, 0x55);
  std::strcpy(reinterpret_cast<char*>(block.data()), "C:\\Regi\\");
  ell->DifferenceBlock = block.data();
  ModuleGlobalsRecord().ell = ell.get();
  std::filesystem::create_directories(drive_.Linux("Regi/Minta.All/MEZO__2"));
  std::ofstream(drive_.Linux("Regi/Minta.All/MEZO__2/E-Aram_2.Grf")) << "x";
  std::ofstream(drive_.Linux("Regi/Minta.All/MEZO__2/E-Aram_4.Grf")) << "x";

  static int32_t shown;
  shown = 0;
  ProjectServices().isDifferent = [](int32_t) { return shown; };
  EXPECT_EQ(DifferencePagesScan(), 0);
  EXPECT_EQ(block[285], 0x55);
  shown = 1;
  EXPECT_EQ(DifferencePagesScan(), 1);
  EXPECT_EQ(block[284 + 1], 0);
  EXPECT_EQ(block[284 + 2], 1);
  EXPECT_EQ(block[284 + 3], 0);
  EXPECT_EQ(block[284 + 4], 0);  // beyond the field's pages
  EXPECT_EQ(block[283], 0x55);
  EXPECT_EQ(block[284 + 2048], 0x55);
  EXPECT_STREQ(FieldProject().projectFolder, "C:\\Data\\");
  ModuleGlobalsRecord().ell = nullptr;
}

// What the viewer and the view were asked, in order.
std::vector<std::string> g_calls;

void Called(const std::string& what) { g_calls.push_back(what); }

TEST_F(PageListsTest, TheViewerNamesAPositionAndThePageFollows) {
  FieldUnit().currentField = 1;
  CurrentFieldState().pageKind = 2;
  CurrentFieldState().pageNumber = 1;
  CurrentFieldState().changed = 255;
  ProjectServiceProcs& s = ProjectServices();
  static int32_t position;
  s.logViewerGetPosition = [](int32_t* field, int32_t* sheet, int32_t* page) {
    Called("position");
    if (!position) return 0;
    *field = 1;
    *sheet = 2;
    *page = position;
    return 1;
  };
  s.viewerAddSerchElem = [](int32_t code, int32_t kind, int32_t field, int32_t sheet, int32_t page) {
    Called("mark " + std::to_string(code) + " " + std::to_string(kind) + ":" + std::to_string(field) + "/" +
           std::to_string(sheet) + "/" + std::to_string(page));
    return 1;
  };
  s.stampFileLoad = [](int32_t, int32_t page, int32_t) { Called("stamp " + std::to_string(page)); };
  s.loadPageDrawing = [](int32_t page) { Called("load " + std::to_string(page)); };
  s.setDrawingSize = [] { Called("size"); };
  s.viewSet = [] {};
  s.scrollBarsSet = [] {};
  s.setPageToolbarButtons = [] { Called("buttons"); };
  s.windowRedraw = [] { Called("redraw"); };

  g_calls.clear();
  ViewerPositionRequest("Explorer", 'A');
  EXPECT_TRUE(g_calls.empty());

  position = 0;
  ViewerPositionRequest("Viewer A", 'A');
  EXPECT_EQ(g_calls, std::vector<std::string>{"position"});
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);

  g_calls.clear();
  position = 3;
  ViewerPositionRequest("Viewer B", 'B');
  EXPECT_EQ(g_calls, (std::vector<std::string>{"position", "stamp 3", "load 3", "size", "buttons",
                                               "mark 66 0:1/0/3", "size", "redraw"}));
  EXPECT_EQ(+CurrentFieldState().pageNumber, 3);
  EXPECT_EQ(CurrentFieldState().changed, 1);

  g_calls.clear();
  ViewerPositionGo('Z');
  EXPECT_EQ(g_calls, (std::vector<std::string>{"mark 90 0:1/0/3", "size", "redraw"}));
}

// The letters that take a whole plan (G-J) are asked for the running module's plan
// kind and place: circuit pages without a sheet, the others with their sheet.
TEST_F(PageListsTest, TheViewersPageLettersNameTheModulesOwnPlan) {
  auto host = std::make_unique<ApplDllVezMu>();
  ModuleGlobalsRecord().host = host.get();
  FieldUnit().currentField = 7;
  CurrentFieldState().pageKind = 2;
  CurrentFieldState().pageNumber = 4;
  ProjectServiceProcs& s = ProjectServices();
  s.viewerAddSerchElem = [](int32_t code, int32_t kind, int32_t field, int32_t sheet, int32_t page) {
    Called("mark " + std::string(1, static_cast<char>(code)) + " " + std::to_string(kind) + ":" +
           std::to_string(field) + "/" + std::to_string(sheet) + "/" + std::to_string(page));
    return 0;
  };
  s.windowRedraw = [] {};
  s.logViewerDrawLogElem = [](HDC, int32_t field, int32_t sheet, int32_t page) {
    Called("marks " + std::to_string(field) + " " + std::to_string(sheet) + " " + std::to_string(page));
  };
  s.coverPagePreDraw = [] {};
  s.fillStampVariables = [] {};
  s.stampFieldsDraw = [](HDC) {};
  s.setBaseCheckMouseSkip = [](int32_t) { return 0; };
  s.drawDifferenceOverlay = [] {};
  struct Case {
    int32_t module;
    const char* mark;
    const char* marks;
  } cases[] = {{32106, "mark G 1:7/0/4", "marks 7 0 4"}, {32105, "mark G 2:7/0/4", "marks 7 0 4"},
               {32110, "mark G 3:7/0/4", "marks 7 0 4"}, {32119, "mark G 4:7/2/4", "marks 7 2 4"},
               {32120, "mark G 5:7/2/4", "marks 7 2 4"}, {32111, "mark G 6:7/2/4", "marks 7 2 4"},
               {32115, "mark G 0:7/0/4", "marks 7 0 4"}};
  for (const Case& c : cases) {
    host->ApplFunctionId = c.module;
    g_calls.clear();
    ViewerPositionGo('G');
    ProjectRedrawHook(nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{c.mark, c.marks})) << c.module;
  }
}

TEST_F(PageListsTest, TheRedrawHookDrawsTheMarksOfTheCurrentPage) {
  FieldUnit().currentField = 4;
  CurrentFieldState().pageKind = 1;
  CurrentFieldState().pageNumber = 2;
  ProjectServiceProcs& s = ProjectServices();
  s.coverPagePreDraw = [] { Called("cover"); };
  s.logViewerDrawLogElem = [](HDC, int32_t field, int32_t sheet, int32_t page) {
    Called("marks " + std::to_string(field) + " " + std::to_string(sheet) + " " + std::to_string(page));
  };
  s.fillStampVariables = [] { Called("fill"); };
  s.stampFieldsDraw = [](HDC) { Called("stamp"); };
  s.setBaseCheckMouseSkip = [](int32_t count) {
    Called("skip " + std::to_string(count));
    return 0;
  };
  s.drawDifferenceOverlay = [] { Called("overlay"); };
  g_calls.clear();
  ProjectRedrawHook(nullptr);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"cover", "marks 4 0 2", "fill", "stamp", "skip 20", "overlay"}));
  g_calls.clear();
  PageList().logViewerMarking = 0;
  ProjectRedrawHook(nullptr);
  EXPECT_TRUE(g_calls.empty());
}

// The kit has no page drawings, title blocks or page toolbar of its own: until a module's
// start installs them a page change, a store and a redraw leave those steps out, name
// each in the system log, and a store that could not run is no store.
std::vector<std::string> g_logged;

TEST_F(PageListsTest, AStepNoModuleInstalledIsLoggedAndAStoreWithoutItIsNone) {
  ModuleSystemLogSet([](const char* text, const char* detail) { g_logged.push_back(std::string(text) + ": " + detail); });
  ProjectServicesDefaultsExtend(nullptr);
  ProjectServicesReset();
  CurrentFieldState().pageKind = 2;
  PageCountsLoad();
  FieldUnit().fieldWritable = 1;
  DrawingHost page;
  page.records.changed = 1;
  ProjectServiceProcs& s = ProjectServices();
  s.logViewerDrawLogElem = [](HDC, int32_t, int32_t, int32_t) {};
  s.setBaseCheckMouseSkip = [](int32_t) { return 0; };

  g_logged.clear();
  EXPECT_EQ(PageNumberRegister(2), 0);
  CurrentPageSet(3);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 3);
  ProjectRedrawHook(nullptr);
  EXPECT_EQ(g_logged, (std::vector<std::string>{
                          "Project step not installed: SavePageDrawing", "Project step not installed: LoadPageDrawing",
                          "Project step not installed: FillStampVariables", "Project step not installed: StampFieldsDraw",
                          "Project step not installed: DrawDifferenceOverlay"}));

  // Installed, the same store is one.
  s.savePageDrawing = [](int32_t) { return 1; };
  g_logged.clear();
  EXPECT_EQ(PageNumberRegister(2), 1);
  EXPECT_TRUE(g_logged.empty());
}

}  // namespace
