// The copy dialog's pages on the sample's field =J01: its single-line page with a bus
// wire, loaded into memory beside the cover page being edited; an area of it copied onto
// the cover page, its marker written on the single-line page and stored there; the
// release leaves the cover page current with the block and the page kind as it was.
#include "../../../modulelib/plans/tests/field_pages_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <sys/inotify.h>
#include <unistd.h>

#include "base_state.h"
#include "copyarea/area_copy.h"
#include "db_elem_group.h"
#include "frame/previews.h"
#include "frame/difference_word.h"
#include "highlight.h"
#include "stores/project_services.h"
#include "copyarea/area_copy_dialog.h"
#include "copyarea/area_page_load.h"
#include "copyarea/area_pages.h"
#include "copyarea/area_place.h"
#include "copyarea/area_refresh.h"
#include "copyarea/area_preview.h"
#include "copyarea/area_refresh_dialog.h"
#include "copyarea/area_refresh_worker.h"
#include "copyarea/area_table.h"
#include "copyarea/area_write.h"
#include "coordinates.h"
#include "moduleentry/preview_view.h"
#include "output_targets.h"
#include "record_render.h"
#include "copyarea/area_settings.h"
#include "docfiles/plan_kinds.h"
#include "iec/page_fields.h"
#include "plan_page_file.h"
#include "plandata/stamp.h"
#include "stores/catalogues.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "stores/field_records.h"
#include "platform_file_faults.h"
#include "platform_paths.h"
#include "floating_menus.h"
#include "point_input.h"
#include "undo.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class CopyAreaPagesTest : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    // The single-line plan in use, as the sample project's common part is.
    ProjectFieldTitles().flag[kCommonPart - 1] = 2;
    // Each test's project is a project opened anew: the module reads the plan's state
    // again, not the one it kept of the test before.
    ++ProjectState().openTick;
    // The module's resource library, with the position dialog of the placement help.
    char windows[4096];
    if (PlatformWindowsPath(FRONTLEAF_RC, windows, sizeof windows) > 0) resources_ = LoadLibraryA(windows);
  }
  void TearDown() override {
    PlanLeave();
    StampMemoryFree();
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    CopyAreaPagesRelease();
    MarkedArea() = MarkedCopyArea{};
    CopyAreaSettingsRecord() = CopyAreaSettings{};
    FieldTitlesDefault(ProjectFieldTitles());
    FieldPagesTest::TearDown();
  }
  // A bus-wire line of bus wire `number` (0-based) drawn on the page shown, on its active
  // layer as a drawing command writes (a record read last leaves its own layer behind).
  static void BusWire(int32_t number, double y) {
    const LineAttrib attrib{0, 3, 1};
    const double points[4] = {10.0, y, 90.0, y};
    SetLine(&attrib, 2, points);
    SetWriteLayer(ActiveLayerGet());
    const int32_t kept = SetWriteGrafikType(kBusBarTypeFirst + number);
    ASSERT_NE(record_write(REC_POLYLINE), 0);
    SetWriteGrafikType(kept);
    TitleBlockHost()->DrawingSettingsRecord->Modified = 1;
  }
  HINSTANCE resources_ = nullptr;
  // The single-line plan, the common part's field, made current as its own pages are
  // worked on: its database open for writing, its single-line pages selected; the cover
  // page's field and its first circuit kind come back with PlanLeave.
  static void PlanEnter() {
    PlanLeave();
    ASSERT_EQ(FieldDataUnitOpenWrite(kCommonPart, kPlanUnit), 0);
    g_inPlan = true;
    FieldUnit().currentField = kCommonPart;
    FieldUnit().unit = kPlanUnit;
    SelectSingleLinePlanPages();
    PageCountsLoad();
  }
  static void PlanLeave() {
    if (!g_inPlan) return;
    g_inPlan = false;
    DataBaseUnitClose(kPlanUnit);
    FieldUnit().currentField = 1;
    FieldUnit().unit = 1;
    SelectCircuitPlanPages(1);
    PageCountsLoad();
  }
  static constexpr int kPlanUnit = 127;
  static inline bool g_inPlan = false;
  // The pages loaded, the square (0,0)-(100,100) of the single-line page accepted as the
  // dialog's OK does, and the point (150, 120) entered on the cover page.
  static void AreaAcceptedAndPointEntered() {
    ASSERT_EQ(CopyAreaPagesLoad(), 1);
    ASSERT_TRUE(ShowSingleLinePageFromMemory(1));
    RectangleAreaOutline(0, 0, 100, 100, 1);
    AreaCopyAccept();
    ShowCurrentCoverPage();
    BaseState& s = *TitleBlockHost()->BaseStateRecord;
    s.PointStatus = 1;
    s.PointHistory[0] = 150;
    s.PointHistory[1] = 120;
  }
  // The first title blocks of the cover pages and of the single-line pages, as the
  // installation keeps them: each with colours of its own and no copy-area layer; the
  // cover page's one held, as the module holds it while the page is edited.
  static constexpr int32_t kSingleLineColour = 0x0A0B00, kCoverColour = 0x303030;
  static void TitleBlocksOfBothKinds() {
    const int32_t coverKind = CurrentFieldState().pageKind;
    ASSERT_EQ(StampMemoryAlloc(coverKind), 1);
    char folder[260];
    StampFolderMake(folder, sizeof folder);
    char linux[4096] = {};
    PlatformMapPath(folder, linux, sizeof linux);
    std::filesystem::create_directories(linux);
    DrawingSettings& settings = *TitleBlockHost()->DrawingSettingsRecord;
    const DrawingSettings page = settings;
    for (const int32_t kind : {static_cast<int32_t>(kPlanKindSingleLine), coverKind}) {
      const int32_t first = kind == kPlanKindSingleLine ? kSingleLineColour : kCoverColour;
      for (int32_t i = 0; i < 32; ++i) settings.Colors[i] = first + i;
      std::memset(&settings.Layers, 0, sizeof settings.Layers);
      std::snprintf(settings.Layers.Names[0], LAYER_NAME_SIZE, "%s", cp1250::FromUtf8("Pecsét").c_str());
      settings.Layers.States[0] = 1;
      char name[40];
      ASSERT_TRUE(StampFileNameMake(kind, 1, name, sizeof name));
      ASSERT_EQ(SaveVolmarkTervlap(StampFileSignature(), folder, name, 1), 0);
    }
    settings = page;
    ASSERT_NE(StampFileLoad(coverKind, 1, 1, false), 0);
  }
  // The settings title block `kind` brings when a page of it is opened again.
  static DrawingSettings TitleBlockReadAgain(int32_t kind) {
    DrawingSettings& settings = *TitleBlockHost()->DrawingSettingsRecord;
    const DrawingSettings page = settings;
    std::memset(settings.Colors, 0, sizeof settings.Colors);
    std::memset(&settings.Layers, 0, sizeof settings.Layers);
    EXPECT_NE(StampFileLoad(kind, 1, 1, false), 0);
    const DrawingSettings read = settings;
    settings = page;
    return read;
  }
  // `name` in the code page of the files.
  static bool HasLayer(const DrawingSettings& settings, const char* name) {
    for (const auto& layer : settings.Layers.Names)
      if (std::strncmp(layer, name, LAYER_NAME_SIZE) == 0) return true;
    return false;
  }
  // The pages of the copy dialog held, the single-line page shown for the area tools.
  static void PagesHeldForTheTools() {
    SingleLinePageAndEmptyCoverPage();
    ASSERT_EQ(CopyAreaPagesLoad(), 1);
    ASSERT_TRUE(ShowSingleLinePageFromMemory(1));
    CopyAreaSettingsLoad();
  }
  // A single-line page of the plan drawn and stored, the cover page 1 current again.
  static void SingleLinePageStored(int16_t page, const std::function<void()>& draw) {
    PlanEnter();
    all_grafik_layers_clear();
    CurrentFieldState().pageNumber = page;
    draw();
    ASSERT_EQ(PageNumberRegister(page), 1);
    PlanLeave();
    all_grafik_layers_clear();
    CurrentFieldState().pageNumber = 1;
  }
  // The single-line page 1 with bus wire 3, stored; then the cover page 1, empty, shown.
  static void SingleLinePageAndEmptyCoverPage() {
    SingleLinePageStored(1, [] { BusWire(2, 50); });
  }
  // The single-line plan's state file, whose page is where the copy dialogs open the plan.
  std::string PlanStateFile() const { return Linux(std::string(kAll) + "/Project/Mezo.Sta"); }
  // The plan's state file written with page `page` by a project opened since the module
  // read it last.
  void PlanStateWrite(int16_t page) const {
    FieldStateRecord plan{};
    FieldStateDefaults(plan);
    plan.pageNumber = page;
    std::ofstream(PlanStateFile(), std::ios::binary).write(reinterpret_cast<const char*>(&plan), sizeof plan);
    ++ProjectState().openTick;
  }
  bool PlanStateRead(FieldStateRecord* read) const {
    std::ifstream file(PlanStateFile(), std::ios::binary);
    return static_cast<bool>(file.read(reinterpret_cast<char*>(read), sizeof *read));
  }
  // Besides the single-line page, the field's cover pages 1 (a bus wire at 20) and 2 (one
  // at 30) stored and counted; cover page 1 shown again.
  static void SingleLinePageAndTwoCoverPages() {
    SingleLinePageAndEmptyCoverPage();
    BusWire(1, 20);
    ASSERT_EQ(PageNumberRegister(1), 1);
    all_grafik_layers_clear();
    CurrentFieldState().pageNumber = 2;
    BusWire(1, 30);
    ASSERT_EQ(PageNumberRegister(2), 1);
    PageCountsLoad();
    all_grafik_layers_clear();
    CurrentPageSet(1);
  }
  // The single-line pages 1 and 2 of the plan and the title blocks of both kinds, the plan's
  // second one too; the cover page's first one held, as the module holds it while the page is
  // edited.
  static void SingleLinePagesOfBothTitleBlocks() {
    SingleLinePageAndEmptyCoverPage();
    SingleLinePageStored(2, [] { BusWire(1, 40); });
    TitleBlocksOfBothKinds();
    if (HasFatalFailure()) return;
    char folder[260], name[40];
    StampFolderMake(folder, sizeof folder);
    ASSERT_TRUE(StampFileNameMake(kPlanKindSingleLine, 2, name, sizeof name));
    ASSERT_EQ(SaveVolmarkTervlap(StampFileSignature(), folder, name, 1), 0);
    ASSERT_NE(StampFileLoad(CurrentFieldState().pageKind, 1, 1, false), 0);
  }
};

TEST_F(CopyAreaPagesTest, AnAreaOfTheSingleLinePageIsCopiedOntoTheCoverPageAndMarkedThere) {
  // Single-line pages of the current field itself are no part of the plan: the plan is
  // the common part's.
  SelectSingleLinePlanPages();
  PageCountsLoad();
  for (int32_t page : {1, 2}) {
    all_grafik_layers_clear();
    CurrentFieldState().pageNumber = static_cast<int16_t>(page);
    BusWire(5, 77);
    ASSERT_EQ(PageNumberRegister(page), 1);
  }
  SelectCircuitPlanPages(1);
  PageCountsLoad();
  SingleLinePageAndEmptyCoverPage();
  const uint8_t coverKind = CurrentFieldState().pageKind;

  ASSERT_EQ(CopyAreaPagesLoad(), 1);
  EXPECT_EQ(CopyAreaSingleLinePageCount(), 3) << "the sample plan's page of each field";
  EXPECT_EQ(CurrentFieldState().pageKind, coverKind) << "the cover page stays current";
  ASSERT_TRUE(ShowSingleLinePageFromMemory(1));
  EXPECT_EQ(Lines(), std::vector<double>{50.0}) << "the single-line page as stored";
  RectangleAreaOutline(0, 0, 100, 100, 1);
  AreaCopyAccept();
  ShowCurrentCoverPage();
  EXPECT_TRUE(Lines().empty()) << "the cover page again";
  NewAreaPlacement placement;
  placement.insertion = {150, 120};
  placement.coverPage = 1;
  placement.field = 1;
  ASSERT_EQ(PlaceNewAreaBlock(placement), 0);
  ASSERT_TRUE(ShowSingleLinePageFromMemory(1));
  ASSERT_EQ(WriteNewAreaMarker(placement), 0);
  ASSERT_EQ(SingleLinePageStore(1), 1);
  CopyAreaPagesRelease();

  EXPECT_EQ(CurrentFieldState().pageKind, coverKind);
  CopyAreaFound found;
  ASSERT_TRUE(AreaBlockFind(1, &found)) << "the block on the cover page";
  EXPECT_DOUBLE_EQ(found.blockReference.x, 150);
  // The marker is in the single-line page's file.
  PlanEnter();
  CurrentPageSet(1);
  ASSERT_TRUE(AreaMarkerFind(1, &found));
  EXPECT_DOUBLE_EQ(found.markerReference.x, 100) << "the marker where the area was marked";
  EXPECT_DOUBLE_EQ(found.markerReference.y, 100);
  EXPECT_EQ(found.item.coverPage, 1);
  EXPECT_DOUBLE_EQ(found.item.insertion[0], 150);
  EXPECT_EQ(found.count, 5);
}

// The pages go into memory with the page walk's bit of the difference word while the
// difference display is on, and with no bit of it while it is off.
std::vector<int32_t> g_loadWords;
void (*g_pageLoad)(int32_t) = nullptr;
TEST_F(CopyAreaPagesTest, ThePagesAreLoadedWithThePageWalkBitOnlyWhileDifferencesAreShown) {
  SingleLinePageAndEmptyCoverPage();
  CopyAreaSettingsLoad();
  CopyAreaSettingsRecord().refreshMode = 1;
  ProjectServiceProcs& services = ProjectServices();
  const ProjectServiceProcs kept = services;
  g_pageLoad = services.loadPageDrawing;
  services.loadPageDrawing = [](int32_t page) {
    g_loadWords.push_back(DifferenceWord());
    if (g_pageLoad) g_pageLoad(page);
  };
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    services.isDifferent = shown ? [](int32_t query) { return query == 4 ? 1 : 0; } : [](int32_t) { return 0; };
    DifferenceWordSet(shown ? 0x08 : 0);
    g_loadWords.clear();
    ASSERT_EQ(CopyAreaPagesLoad(), 1);
    CopyAreaPagesRelease();
    ASSERT_FALSE(g_loadWords.empty());
    for (const int32_t word : g_loadWords) EXPECT_EQ(word & 0x280, shown ? 0x80 : 0) << word;
  }
  DifferenceWordSet(0);
  services = kept;
}

// The page titles the shell shows are the cover page's field's while the plan's pages are
// held and after the release: the plan's titles are read only for its own list.
TEST_F(CopyAreaPagesTest, TheShellKeepsTheFieldsPageTitlesWhileThePlanIsHeld) {
  SingleLinePageAndEmptyCoverPage();
  const std::string title = cp1250::FromUtf8("Címlap\n");
  PageListState& list = PageList();
  std::copy(title.begin(), title.end(), list.titles.begin());
  list.titleLength = static_cast<int32_t>(title.size());
  list.titleStart[0] = 0;
  PageTitlesToShell();
  auto shown = [this] { return std::string(ell_->PageTitleText, static_cast<size_t>(ell_->PageTitleLength)); };
  ASSERT_EQ(shown(), title);
  ASSERT_EQ(CopyAreaPagesLoad(), 1);
  EXPECT_EQ(shown(), title) << "while the pages are held";
  CopyAreaPagesRelease();
  EXPECT_EQ(shown(), title) << "after the release";
}

// The release gives the host's view back as the load found it: its corners, scales and
// point mode, whatever the pages shown in between made of them.
TEST_F(CopyAreaPagesTest, TheReleaseGivesTheViewBackAsTheLoadFoundIt) {
  SingleLinePageAndEmptyCoverPage();
  BaseState& s = *TitleBlockHost()->BaseStateRecord;
  const std::vector<double> corners{-20, -10, 400, 290};
  std::copy(corners.begin(), corners.end(), s.ViewRect);
  s.XScale = 2.5;
  s.YScale = 2.5;
  s.PointMod = 4;
  ASSERT_EQ(CopyAreaPagesLoad(), 1);
  ASSERT_TRUE(ShowSingleLinePageFromMemory(1));
  const double shown[4] = {0, 0, 50, 50};
  std::copy(std::begin(shown), std::end(shown), s.ViewRect);
  s.XScale = s.YScale = 7;
  s.PointMod = 1;
  CopyAreaPagesRelease();
  EXPECT_EQ(std::vector<double>(s.ViewRect, s.ViewRect + 4), corners);
  EXPECT_DOUBLE_EQ(s.XScale, 2.5);
  EXPECT_DOUBLE_EQ(s.YScale, 2.5);
  EXPECT_EQ(s.PointMod, 4) << "the point mode the load found";
}

// A page shown from memory is shown with the title block of its kind and place: single-line
// page 2 with the plan's second one, the cover page with its own again.
TEST_F(CopyAreaPagesTest, AShownPageHoldsTheTitleBlockOfItsKindAndPlace) {
  SingleLinePagesOfBothTitleBlocks();
  if (HasFatalFailure()) return;
  const int32_t coverKind = CurrentFieldState().pageKind;
  ASSERT_EQ(CopyAreaPagesLoad(), 1);
  ASSERT_EQ(CopyAreaSingleLinePageCount(), 3);
  ASSERT_TRUE(ShowSingleLinePageFromMemory(2));
  EXPECT_TRUE(StampHeldFor(kPlanKindSingleLine, 2));
  EXPECT_FALSE(StampHeldFor(coverKind, 1));
  ASSERT_TRUE(ShowSingleLinePageFromMemory(1));
  EXPECT_TRUE(StampHeldFor(kPlanKindSingleLine, 1));
  ShowCurrentCoverPage();
  EXPECT_TRUE(StampHeldFor(coverKind, 1));
}

// The title blocks are read once, with the pages: the preview going back and forth between
// pages of both title blocks opens no title block file, and each page still shows its own.
TEST_F(CopyAreaPagesTest, APageSwitchReadsNoTitleBlockFile) {
  SingleLinePagesOfBothTitleBlocks();
  if (HasFatalFailure()) return;
  const int32_t coverKind = CurrentFieldState().pageKind;
  ASSERT_EQ(CopyAreaPagesLoad(), 1);
  char folder[260], linux[4096] = {};
  StampFolderMake(folder, sizeof folder);
  PlatformMapPath(folder, linux, sizeof linux);
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, linux, IN_OPEN), 0) << linux;
  for (int flip = 0; flip < 10; ++flip) {
    ASSERT_TRUE(ShowSingleLinePageFromMemory(1 + flip % 2));
    EXPECT_TRUE(StampHeldFor(kPlanKindSingleLine, 1 + flip % 2)) << flip;
    if (flip % 3 == 0) {
      ShowCurrentCoverPage();
      EXPECT_TRUE(StampHeldFor(coverKind, 1)) << flip;
    }
  }
  int titleBlockOpens = 0;
  alignas(inotify_event) char events[4096];
  for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;)
    for (char* at = events; at < events + got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      const std::string name = event->len ? event->name : "";
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".Emb") == 0) ++titleBlockOpens;
      at += sizeof(inotify_event) + event->len;
    }
  close(watch);
  EXPECT_EQ(titleBlockOpens, 0);
  CopyAreaPagesRelease();
  EXPECT_TRUE(StampHeldFor(coverKind, 1)) << "the edited page's own title block is back";
}

// A copy-area marker of the square (from, from)-(to, to) on the page shown.
void SquareAreaWrite(int32_t identifier, int32_t field, int32_t coverPage, double from, double to) {
  const AreaPoint square[5] = {{from, from}, {to, from}, {to, to}, {from, to}, {from, from}};
  CopyAreaGroupValues v;
  v.identifier = identifier;
  v.field = field;
  v.coverPage = coverPage;
  v.count = 5;
  v.points = square;
  ASSERT_EQ(WriteCopyAreaGroup(v), 0);
}

// The colour the area fills of the page shown leave at point (x, y) of the drawing, the
// preview's background where none lies; `fill` draws them (the module's fill by default).
COLORREF AreaFillAt(double x, double y, const std::function<void(HDC)>& fill = [](HDC) { AreaOutlinesFill(0); }) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 400);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, 400, 400};
  const double world[4] = {-10, -10, 110, 110};
  PreviewViewKept kept;
  COLORREF colour = CLR_INVALID;
  if (PreviewViewSet(dc, RGB(0, 0, 0), all, world, 1.0, &kept)) {
    ScreenON();
    set_draw_maszk(1);
    fill(dc);
    ScreenOFF();
    double px = 0, py = 0;
    UserToScreenExact(&x, &y, &px, &py);
    colour = GetPixel(dc, static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))) & 0xFFFFFF;
    PreviewViewRestore(kept);
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return colour;
}

// Overlapping areas show the colour of their kind on top whatever their order on the page:
// the areas of another field are filled first, then those of other cover pages, then the
// current cover page's. Here the other field's area is recorded after this page's.
TEST_F(CopyAreaPagesTest, OverlappingAreasShowTheCurrentCoverPagesColourOnTop) {
  SingleLinePageAndEmptyCoverPage();
  ASSERT_EQ(CopyAreaPagesLoad(), 1);
  ASSERT_TRUE(ShowSingleLinePageFromMemory(1));
  CopyAreaSettingsLoad();
  CopyAreaStoredSettings& colours = CopyAreaSettingsRecord().current;
  // Colours that read the same in either byte order of the colour slots.
  constexpr COLORREF kThis = RGB(200, 0, 200), kPage = RGB(0, 200, 0), kField = RGB(90, 90, 90);
  colours.ThisColor = kThis;
  colours.PageColor = kPage;
  colours.FieldColor = kField;
  colours.ThisColorOn = colours.PageColorOn = colours.FieldColorOn = 1;
  const CopyAreaPages& pages = AreaPages();
  const struct {
    int32_t field, coverPage;
    double from, to;
  } areas[] = {
      {pages.currentField, pages.currentCoverPage, 0, 60},
      {pages.currentField, pages.currentCoverPage + 1, 20, 80},
      {pages.currentField + 1, pages.currentCoverPage, 40, 100},
  };
  int32_t identifier = 0;
  for (const auto& a : areas) {
    SquareAreaWrite(++identifier, a.field, a.coverPage, a.from, a.to);
    if (HasFatalFailure()) return;
  }
  const struct {
    double at;
    COLORREF colour;
  } expected[] = {{10, kThis}, {30, kThis}, {50, kThis}, {70, kPage}, {90, kField}};
  for (const auto& e : expected) EXPECT_EQ(AreaFillAt(e.at, e.at), e.colour) << e.at;
}

// In the refresh, this cover page is the one it shows: while a single-line page is shown
// after cover page 2, the areas of page 2 take ThisColor, those of the edited page 1
// PageColor.
TEST_F(CopyAreaPagesTest, TheRefreshFillsTheAreasOfTheCoverPageItShowedInThisColour) {
  SingleLinePageAndTwoCoverPages();
  if (HasFatalFailure()) return;
  CopyAreaSettingsLoad();
  CopyAreaSettingsRecord().refreshMode = 1;
  ASSERT_EQ(CopyAreaPagesLoad(), 1);
  ASSERT_TRUE(ShowCoverPageFromMemory(2));
  ASSERT_TRUE(ShowSingleLinePageFromMemory(1));
  CopyAreaStoredSettings& colours = CopyAreaSettingsRecord().current;
  constexpr COLORREF kThis = RGB(200, 0, 200), kPage = RGB(0, 200, 0);
  colours.ThisColor = kThis;
  colours.PageColor = kPage;
  colours.ThisColorOn = colours.PageColorOn = colours.FieldColorOn = 1;
  const int32_t field = AreaPages().currentField;
  SquareAreaWrite(1, field, 2, 0, 60);
  SquareAreaWrite(2, field, 1, 40, 100);
  if (HasFatalFailure()) return;
  EXPECT_EQ(AreaFillAt(20, 20), kThis);
  EXPECT_EQ(AreaFillAt(50, 50), kThis) << "over the other page's area";
  EXPECT_EQ(AreaFillAt(80, 80), kPage);
}

// A project whose single-line plan is not in use holds no page, and the dialog has
// nothing to show; message 601 names the project.
TEST_F(CopyAreaPagesTest, WithoutTheSingleLinePlanInUseNoPageIsHeld) {
  ASSERT_NE(resources_, nullptr);
  char message[256] = {};
  ASSERT_GT(LoadStringA(resources_, 601, message, sizeof message), 0);
  EXPECT_NE(std::string(message).find("%s"), std::string::npos) << message;
  SingleLinePageAndEmptyCoverPage();
  ProjectFieldTitles().flag[kCommonPart - 1] = 1;
  EXPECT_EQ(CopyAreaPagesLoad(), 0);
  EXPECT_FALSE(ShowSingleLinePageFromMemory(1));
  EXPECT_EQ(CopyAreaSingleLinePageCount(), 0);
}

// A page shown from memory is the current page with the drawing-page record its load
// left in its block (the host's record reset first); the cover page takes its own number
// back.
TEST_F(CopyAreaPagesTest, AShownSingleLinePageIsTheCurrentPageWithItsOwnPageRecord) {
  SingleLinePageAndEmptyCoverPage();
  CurrentFieldState().pageNumber = 2;
  ASSERT_EQ(CopyAreaPagesLoad(), 1);
  auto* record = static_cast<DrawingDataPage*>(TitleBlockHost()->DrawingDataPage);
  ASSERT_NE(record, nullptr);
  AreaPageBlock& block = AreaPages().singleLine[0];
  block.page.PageDataFlag = 1;
  block.page.PaperWidth = 297;
  block.page.DrawingScale = TitleBlockHost()->DrawingSettingsRecord->DrawingScale;
  record->PaperWidth = 1;
  ASSERT_TRUE(ShowSingleLinePageFromMemory(1));
  EXPECT_EQ(CurrentFieldState().pageNumber, 1);
  EXPECT_EQ(std::memcmp(record, &block.page, sizeof block.page), 0) << "the page's own record";
  block.page.PageDataFlag = 0;
  record->PaperWidth = 1;
  ASSERT_TRUE(ShowSingleLinePageFromMemory(1));
  DrawingDataPage defaults{};
  SetOriginalDrawingVOLMARKDataPage(&defaults);
  EXPECT_EQ(std::memcmp(record, &defaults, sizeof defaults), 0) << "a block without one gives the defaults";
  ShowCurrentCoverPage();
  EXPECT_EQ(CurrentFieldState().pageNumber, 2);
}

// The refresh holds the field's other cover pages with the settings of their title
// blocks: page 2 those of the second title block, not the edited first page's.
TEST_F(CopyAreaPagesTest, TheRefreshShowsAnotherCoverPageWithItsOwnTitleBlocksSettings) {
  SingleLinePageAndTwoCoverPages();
  if (HasFatalFailure()) return;
  const int32_t coverKind = CurrentFieldState().pageKind;
  ASSERT_EQ(PageList().currentCount, 2);
  TitleBlocksOfBothKinds();
  if (HasFatalFailure()) return;
  constexpr int32_t kSecondColour = 0x505050;
  DrawingSettings& settings = *TitleBlockHost()->DrawingSettingsRecord;
  const DrawingSettings edited = settings;
  for (int32_t i = 0; i < 32; ++i) settings.Colors[i] = kSecondColour + i;
  char folder[260], name[40];
  StampFolderMake(folder, sizeof folder);
  ASSERT_TRUE(StampFileNameMake(coverKind, 2, name, sizeof name));
  ASSERT_EQ(SaveVolmarkTervlap(StampFileSignature(), folder, name, 1), 0);
  settings = edited;
  ASSERT_NE(StampFileLoad(coverKind, 1, 1, false), 0);

  CopyAreaSettingsLoad();
  CopyAreaSettingsRecord().refreshMode = 1;
  ASSERT_EQ(CopyAreaPagesLoad(), 1);
  EXPECT_EQ(CopyAreaCoverPageCount(), 2);
  ASSERT_TRUE(ShowCoverPageFromMemory(2));
  EXPECT_EQ(settings.Colors[0], kSecondColour);
  EXPECT_EQ(CurrentFieldState().pageNumber, 2);
  ShowCurrentCoverPage();
  EXPECT_EQ(settings.Colors[0], kCoverColour) << "the edited page's own";
  EXPECT_EQ(CurrentFieldState().pageNumber, 1);
}

// The single-line page worked on last (the page of the plan's field state) comes first,
// limited to the plan's pages; the one shown last is written into the plan's state file,
// with its changed mark, for the next opening. The current field's state is not touched.
TEST_F(CopyAreaPagesTest, TheSingleLinePageShownLastIsWhereTheNextOpeningStarts) {
  SingleLinePageAndEmptyCoverPage();
  PlanStateWrite(9);
  FieldStateRecord& state = CurrentFieldState();
  const FieldStateRecord before = state;
  ASSERT_EQ(CopyAreaPagesLoad(), 1);
  EXPECT_EQ(ShownSingleLinePage(), 3) << "the last of the plan's three pages";
  CopyAreaPagesRelease();
  auto stored = [&] {
    FieldStateRecord read{};
    EXPECT_TRUE(PlanStateRead(&read));
    return read;
  };
  EXPECT_EQ(stored().pageNumber, 9) << "no other page shown: nothing stored";

  SingleLinePageStored(2, [] { BusWire(4, 60); });
  PlanStateWrite(2);
  ASSERT_EQ(CopyAreaPagesLoad(), 1);
  EXPECT_EQ(ShownSingleLinePage(), 2);
  ASSERT_TRUE(ShowSingleLinePageFromMemory(1));
  ShowCurrentCoverPage();
  CopyAreaPagesRelease();
  EXPECT_EQ(state.pageNumber, 1) << "the cover page's own number";
  const auto keptBytes = [](const FieldStateRecord& r) {
    const char* bytes = reinterpret_cast<const char*>(&r) + offsetof(FieldStateRecord, kept);
    return std::string(bytes, sizeof r.kept);
  };
  EXPECT_EQ(keptBytes(state), keptBytes(before)) << "the field's own state untouched";
  EXPECT_EQ(stored().pageNumber, 1);
  EXPECT_EQ(stored().changed, 255) << "written: marked saved";
}

// The plan's state file cannot be written (the disk is full): the designer is told which
// file, and the one written before stays.
TEST_F(CopyAreaPagesTest, APlanStateThatCannotBeWrittenIsNamedAndKept) {
  SingleLinePageAndEmptyCoverPage();
  SingleLinePageStored(2, [] { BusWire(4, 60); });
  PlanStateWrite(2);
  ASSERT_EQ(CopyAreaPagesLoad(), 1);
  ASSERT_TRUE(ShowSingleLinePageFromMemory(1));
  ShowCurrentCoverPage();
  AutomationLogClear();
  PlatformFileFaultSet("Mezo.Sta", ERROR_DISK_FULL, 0);
  CopyAreaPagesRelease();
  PlatformFileFaultSet(nullptr, 0, 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Mezo.Sta állapotfájl nem írható", 0), 0) << "the file named";
  FieldStateRecord read{};
  ASSERT_TRUE(PlanStateRead(&read));
  EXPECT_EQ(read.pageNumber, 2) << "the state written before";
}

// The placement step of the copy command at the point entered: the block is written on
// the cover page and the marker stored with the single-line page, the pages given back;
// no point ends the command with nothing written.
TEST_F(CopyAreaPagesTest, ThePlacementStepWritesTheBlockAndStoresTheMarker) {
  SingleLinePageAndEmptyCoverPage();
  BaseState& s = *TitleBlockHost()->BaseStateRecord;

  // Escape at the point: nothing is placed and the pages are given back.
  ASSERT_EQ(CopyAreaPagesLoad(), 1);
  s.PointStatus = 0;
  AreaPlacementStep();
  EXPECT_EQ(CopyAreaSingleLinePageCount(), 0) << "released";
  CopyAreaFound found;
  EXPECT_FALSE(AreaBlockFind(1, &found));

  AreaAcceptedAndPointEntered();
  AreaPlacementStep();
  EXPECT_EQ(CopyAreaSingleLinePageCount(), 0) << "released";
  ASSERT_TRUE(AreaBlockFind(1, &found)) << "the block on the cover page";
  EXPECT_DOUBLE_EQ(found.blockReference.x, 150);
  EXPECT_DOUBLE_EQ(found.blockReference.y, 120);
  PlanEnter();
  CurrentPageSet(1);
  ASSERT_TRUE(AreaMarkerFind(1, &found)) << "the marker stored with the single-line page";
  EXPECT_DOUBLE_EQ(found.markerReference.x, 100);
  EXPECT_DOUBLE_EQ(found.item.insertion[1], 120);
}

// The new block is an undo step of its own: undone, it goes as a whole and what the
// designer drew on the cover page before it stays.
TEST_F(CopyAreaPagesTest, ThePlacedBlockIsUndoneOnItsOwn) {
  SingleLinePageAndEmptyCoverPage();
  CommandTypeChange();
  const LineAttrib attrib{0, 3, 1};
  const double points[4] = {200.0, 30.0, 260.0, 30.0};
  SetLine(&attrib, 2, points);
  ASSERT_NE(record_write(REC_POLYLINE), 0);
  AreaAcceptedAndPointEntered();
  NewAreaPlacement placement;
  placement.insertion = {150, 120};
  placement.coverPage = 1;
  placement.field = 1;
  ASSERT_EQ(PlaceNewAreaBlock(placement), 0);
  CopyAreaFound found;
  ASSERT_TRUE(AreaBlockFind(1, &found));
  CommandUndo(1);
  EXPECT_FALSE(AreaBlockFind(1, &found)) << "the block undone";
  EXPECT_EQ(Lines(), std::vector<double>{30.0}) << "the line drawn before stays";
}

// The cover page's drawing cannot take the block (its records reach the highest
// address): the designer is told, nothing of the block stays and its marker is not
// written on the single-line page, whose file stays as it was.
TEST_F(CopyAreaPagesTest, ABlockTheDrawingRefusesGetsNoMarkerAndIsTold) {
  SingleLinePageAndEmptyCoverPage();
  // The pages' own colours: the block would take the single-line page's.
  TitleBlocksOfBothKinds();
  DrawingSettings& settings = *TitleBlockHost()->DrawingSettingsRecord;
  const std::vector<int32_t> colours(settings.Colors, settings.Colors + 32);
  // A cover page fuller than the single-line page: the bound it reaches leaves room for
  // the marker there.
  for (int i = 0; i < 30; ++i) DrawLine(200.0 + i);
  const std::vector<double> drawn = Lines();
  AreaAcceptedAndPointEntered();
  DrawingDataAdress(1);
  BaseState& s = *TitleBlockHost()->BaseStateRecord;
  const int32_t bound = s.MaximumAddress;
  s.MaximumAddress = DrawingDataAdressExt(nullptr, 0)->position->end + 40;
  AutomationLogClear();
  AreaPlacementStep();
  s.MaximumAddress = bound;
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "A másolat nem került a címlapra", 0), 0) << "told";
  CopyAreaFound found;
  EXPECT_FALSE(AreaBlockFind(1, &found));
  EXPECT_EQ(Lines(), drawn) << "nothing of the block";
  EXPECT_EQ(std::vector<int32_t>(settings.Colors, settings.Colors + 32), colours) << "the cover page's colours kept";
  PlanEnter();
  all_grafik_layers_clear();
  CurrentPageSet(1);
  EXPECT_FALSE(AreaMarkerFind(1, &found)) << "no marker for a block that is not there";
}

// The single-line page's file cannot take the marker (the disk is full): the box of the
// page's writer names the file, once; the copy tells that it is not done, and the block,
// which no refresh could find without its marker, does not stay on the cover page.
TEST_F(CopyAreaPagesTest, ABlockWhoseMarkerCannotBeStoredIsTakenBackAndTold) {
  PlanEnter();
  char folder[kFieldPathSize] = "", name[kFieldPathSize] = "";
  ASSERT_TRUE(PageFileNameMake(1, folder, name));
  EXPECT_NE(std::string(folder).find("\\Project\\"), std::string::npos) << "the plan's folder: " << folder;
  PlanLeave();
  SingleLinePageAndEmptyCoverPage();
  TitleBlocksOfBothKinds();
  DrawingSettings& settings = *TitleBlockHost()->DrawingSettingsRecord;
  const std::vector<int32_t> colours(settings.Colors, settings.Colors + 32);
  AreaAcceptedAndPointEntered();
  AutomationLogClear();
  PlatformFileFaultSet(name, ERROR_DISK_FULL, 0);
  AreaPlacementStep();
  PlatformFileFaultSet(nullptr, 0, 0);
  const int named = AutomationLogFind(AUTOMATION_MESSAGE_BOX, name, 0);
  ASSERT_GE(named, 0) << "the file named";
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, name, named + 1), 0) << "named once";
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "A másolat nem készült el", 0), 0) << "the copy told as done";
  EXPECT_EQ(CopyAreaSingleLinePageCount(), 0) << "released";
  CopyAreaFound found;
  EXPECT_FALSE(AreaBlockFind(1, &found)) << "no block without its marker";
  EXPECT_EQ(std::vector<int32_t>(settings.Colors, settings.Colors + 32), colours) << "the cover page's colours kept";
  PlanEnter();
  all_grafik_layers_clear();
  CurrentPageSet(1);
  EXPECT_FALSE(AreaMarkerFind(1, &found));
  EXPECT_EQ(Lines(), std::vector<double>{50.0}) << "the page as stored before";
}

// What a copy changes of the pages' settings lives in their title blocks and is there
// when the project is opened again: the recolour slot and both copy-area layers of the
// cover page, the areas' layer of the single-line page, whose own colours stay.
TEST_F(CopyAreaPagesTest, TheCopysColoursAndLayersAreThereWhenTheProjectIsOpenedAgain) {
  SingleLinePageAndEmptyCoverPage();
  const int32_t coverKind = CurrentFieldState().pageKind;
  TitleBlocksOfBothKinds();
  AreaAcceptedAndPointEntered();
  CopyAreaSettings& s = CopyAreaSettingsRecord();
  s.current.KeepColor = 1;
  s.current.ChangeColor = 0x4080C0;
  AreaPlacementStep();
  CopyAreaFound found;
  ASSERT_TRUE(AreaBlockFind(1, &found)) << "placed";

  const DrawingSettings cover = TitleBlockReadAgain(coverKind);
  EXPECT_EQ(cover.Colors[31], 0x4080C0) << "the recolour slot";
  EXPECT_TRUE(HasLayer(cover, cp1250::FromUtf8("Másolt területek...").c_str()));
  EXPECT_TRUE(HasLayer(cover, kCopiedGraphicsLayerName));
  const DrawingSettings single = TitleBlockReadAgain(kPlanKindSingleLine);
  EXPECT_TRUE(HasLayer(single, cp1250::FromUtf8("Másolt területek...").c_str())) << "the marker's layer";
  EXPECT_TRUE(HasLayer(single, cp1250::FromUtf8("Pecsét").c_str())) << "its own layers kept";
  EXPECT_EQ(single.Colors[0], kSingleLineColour) << "its own colours";
  EXPECT_EQ(single.Colors[31], kSingleLineColour + 31);
}

// With the title blocks kept in the fields' folders, the single-line title block is read
// from the plan's folder and the layer a copy appends to it is written back there, not
// into the folder of the cover page's field.
TEST_F(CopyAreaPagesTest, TheSingleLineTitleBlockIsWrittenBackIntoThePlansFolder) {
  SingleLinePageAndEmptyCoverPage();
  CatalogueState& catalogues = Catalogues();
  const int mode = catalogues.dataLocationMode;
  catalogues.dataLocationMode = 2;
  FieldNameTable& names = ProjectFieldNames();
  names.titleBlockField[kCommonPart - 1] = kCommonPart;
  names.titleBlockField[0] = 1;
  const auto titleFolder = [](int field) {
    const int current = FieldUnit().currentField;
    FieldUnit().currentField = field;
    char folder[260], linux[4096] = {};
    StampFolderMake(folder, sizeof folder);
    FieldUnit().currentField = current;
    PlatformMapPath(folder, linux, sizeof linux);
    return std::filesystem::path(linux);
  };
  const std::filesystem::path plan = titleFolder(kCommonPart), cover = titleFolder(1);
  ASSERT_NE(plan, cover);
  // Both title blocks are made in the cover page's folder; the plan's goes to its own.
  TitleBlocksOfBothKinds();
  char name[40];
  ASSERT_TRUE(StampFileNameMake(kPlanKindSingleLine, 1, name, sizeof name));
  std::filesystem::create_directories(plan);
  std::filesystem::rename(cover / name, plan / name);

  AreaAcceptedAndPointEntered();
  AreaPlacementStep();
  CopyAreaFound found;
  EXPECT_TRUE(AreaBlockFind(1, &found)) << "placed";
  EXPECT_FALSE(std::filesystem::exists(cover / name)) << "nothing of the plan's title block in " << cover;
  FieldUnit().currentField = kCommonPart;
  const DrawingSettings single = TitleBlockReadAgain(kPlanKindSingleLine);
  FieldUnit().currentField = 1;
  EXPECT_TRUE(HasLayer(single, cp1250::FromUtf8("Másolt területek...").c_str())) << "the marker's layer in " << plan;
  EXPECT_EQ(single.Colors[0], kSingleLineColour) << "the plan's own title block";
  names.titleBlockField[kCommonPart - 1] = 0;
  names.titleBlockField[0] = 0;
  catalogues.dataLocationMode = mode;
}

// While the difference display is on it puts the drawing's colours back from its copy
// before every overlay: the colours a block takes go into that copy as well, else the
// block is drawn in the page's old colours.
TEST_F(CopyAreaPagesTest, TheColoursABlockTakesGoIntoTheDifferenceCopy) {
  const auto before = ProjectServices().isDifferent;
  ProjectServices().isDifferent = [](int32_t query) -> int32_t { return query == 4 ? 1 : 0; };
  DrawingSettings source{};
  for (int32_t i = 0; i < 32; ++i) source.Colors[i] = kSingleLineColour + i;
  const auto copied = [&](int32_t slot) {
    int32_t colour = 0;
    std::memcpy(&colour, difference_.data() + ELL_DIFFERENCE_COLOUR_E - 32 * 4 + 4 * slot, sizeof colour);
    return colour;
  };
  AreaColoursTake(&source, 0, 0);
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(copied(22 + i), kSingleLineColour + i) << i;
  for (int32_t i = 8; i <= 21; ++i) EXPECT_EQ(copied(i), kSingleLineColour + i) << i;
  AreaColoursTake(&source, 1, 0x4080C0);
  EXPECT_EQ(copied(31), 0x4080C0) << "the recolour slot";
  EXPECT_EQ(TitleBlockHost()->DrawingSettingsRecord->Colors[31], 0x4080C0);
  ProjectServices().isDifferent = before;
}

// With the placement help on, the position dialog comes after the point: its angle
// list turns the block, OK places it; Cancel places nothing.
TEST_F(CopyAreaPagesTest, WithThePlacementHelpTheBlockIsTurnedInThePositionDialog) {
  ASSERT_NE(resources_, nullptr);
  ModuleResourceInstance() = resources_;
  SingleLinePageAndEmptyCoverPage();
  const auto place = [&](AutomationDialogHandler answer) {
    AreaAcceptedAndPointEntered();
    CopyAreaSettingsRecord().current.Support = 1;
    AutomationAnswerDialog("SzimbolPozicioBox", answer, nullptr);
    AreaPlacementStep();
    AutomationAnswerDialog("SzimbolPozicioBox", nullptr, nullptr);
  };
  place([](HWND d, const char*, void*) {
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  });
  CopyAreaFound found;
  EXPECT_FALSE(AreaBlockFind(1, &found)) << "cancelled";
  place([](HWND d, const char*, void*) {
    AutomationSelect(d, 10324, 0);  // 180 degrees
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  });
  ASSERT_TRUE(AreaBlockFind(1, &found));
  EXPECT_DOUBLE_EQ(found.blockReference.x, 150);
  EXPECT_NEAR(found.blockAngle, 180, 1e-9);
}


// A point given to the area tool's running input, as a click in the preview gives it.
void ToolPoint(double x, double y, int32_t result = POINT_RESULT_POINT) {
  PointInputState* input = PointInputStateRecord();
  input->ComputedPoint[0] = x;
  input->ComputedPoint[1] = y;
  input->ComputedPending = 1;
  input->PointResult = result;
  PointInputFinish();
}

size_t Beeps() {
  size_t beeps = 0;
  for (int at = AutomationLogFind(AUTOMATION_BEEP, "", 0); at >= 0; at = AutomationLogFind(AUTOMATION_BEEP, "", at + 1))
    ++beeps;
  return beeps;
}

// The area tools of the copy dialog's tool bar on the single-line page shown: the polygon
// takes the outline's line for its points and gives the user's back at its end, a double
// click closes it, and the area is cut out at once; the rectangle gives five points; the
// reference point cuts the area again from the new point; the discard drops the area,
// and without one it and the reference point only beep.
TEST_F(CopyAreaPagesTest, TheAreaToolsMarkCutAndDropTheArea) {
  PagesHeldForTheTools();
  ApplDllVezMu* host = TitleBlockHost();
  BaseState& state = *host->BaseStateRecord;
  const LineAttrib users{0, 5, 2};
  state.LineAttribSetting = users;
  CopyAreaSettingsRecord().current.Outline = LineAttrib{1, 7, 3};
  host->CommandMenuBits = 0;
  AutomationLogClear();

  PolygonAreaToolStart();
  EXPECT_EQ(state.LineAttribSetting.color, 7) << "the outline's line while the points are given";
  EXPECT_EQ(static_cast<uint32_t>(host->CommandMenuBits) & 0x80000001u, 0x80000001u);
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}, {0.0, 100.0}, {0.0, 100.0}})
    ToolPoint(x, y);
  EXPECT_EQ(MarkedArea().page, 1);
  EXPECT_EQ(MarkedArea().count, 5) << "closed by its first point";
  EXPECT_EQ(state.LineAttribSetting.color, users.color) << "the user's line back";
  EXPECT_EQ(static_cast<uint32_t>(host->CommandMenuBits) & 0x80000001u, 0u);
  EXPECT_EQ(Lines(0), std::vector<double>{50.0}) << "the bus wire inside the area cut out";

  RectangleAreaToolStart();
  ToolPoint(20, 20);
  ToolPoint(60, 40);
  EXPECT_EQ(MarkedArea().count, 5);
  EXPECT_DOUBLE_EQ(MarkedArea().reference.x, 60);
  EXPECT_TRUE(Lines(0).empty()) << "no wire between 20 and 40";

  RectangleAreaToolStart();
  ToolPoint(0, 0);
  ToolPoint(100, 100);
  EXPECT_EQ(Lines(0), std::vector<double>{-50.0}) << "from the corner (100, 100)";
  ReferencePointToolStart();
  ToolPoint(10, 10);
  EXPECT_DOUBLE_EQ(MarkedArea().reference.x, 10);
  EXPECT_EQ(Lines(0), std::vector<double>{40.0}) << "cut again from the new point";

  EXPECT_EQ(Beeps(), 0u);
  DiscardMarkedArea();
  EXPECT_EQ(MarkedArea().page, 0);
  EXPECT_EQ(MarkedArea().count, 0);
  DiscardMarkedArea();
  ReferencePointToolStart();
  EXPECT_EQ(Beeps(), 2u) << "nothing to discard, no area for a reference point";
}

// The preview's Home key and its menu entry "Eldob + Új vonal" reach the polygon through
// the base's point-input menu: the points given so far are dropped and the input goes on,
// so that the outline can be clicked again from its first point.
TEST_F(CopyAreaPagesTest, HomeDropsThePolygonsPointsAndTheToolGoesOn) {
  PagesHeldForTheTools();
  ApplDllVezMu* host = TitleBlockHost();
  BaseState& state = *host->BaseStateRecord;
  host->CommandMenuBits = 0;

  PolygonAreaToolStart();
  ToolPoint(500, 500);
  ToolPoint(600, 500);
  ASSERT_EQ(state.InputPointCount, 2);
  EXPECT_EQ(PointInputMenuCommand(1107, 1), 0) << "not passed on as a command";
  EXPECT_EQ(state.InputPointCount, 0) << "the points dropped";
  EXPECT_EQ(static_cast<uint32_t>(host->CommandMenuBits) & 0x80000001u, 0x80000001u) << "the tool goes on";
  EXPECT_EQ(IsPointInputFlag(), 1) << "waiting for the first point again";
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}, {0.0, 100.0}, {0.0, 0.0}})
    ToolPoint(x, y);
  EXPECT_EQ(MarkedArea().page, 1);
  EXPECT_EQ(MarkedArea().count, 5);
  EXPECT_DOUBLE_EQ(MarkedArea().reference.x, 0) << "the outline begins at the point given after Home";
}

// The preview closed gives the host its view back as the host holds it, set for its own
// window: the preview's zoomed view rectangle is the preview's alone.
TEST_F(CopyAreaPagesTest, ClosingThePreviewLeavesTheHostsViewAsItIs) {
  ASSERT_NE(resources_, nullptr);
  ModuleResourceInstance() = resources_;
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 200, 10, 580, 520, dialog,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(kAreaPreviewFrame)), nullptr, nullptr);
  CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE, 700, 560, 80, 24, dialog,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(IDOK)), nullptr, nullptr);
  PreviewWindowsCreate(dialog, kAreaPreviewFrame);
  ASSERT_NE(AreaPreview().preview, nullptr);
  BaseState& s = *TitleBlockHost()->BaseStateRecord;
  ZoomPanPreviewView(29004);
  ApplyPreviewView();
  const std::vector<double> preview(s.ViewRect, s.ViewRect + 4);
  const std::vector<double> host{-20, -10, 400, 290};
  std::copy(host.begin(), host.end(), s.ViewRect);
  ClosePreviewWindows();
  EXPECT_EQ(std::vector<double>(s.ViewRect, s.ViewRect + 4), host) << "not the preview's " << preview[0];
  EXPECT_EQ(AreaPreview().preview, nullptr);
  DestroyWindow(dialog);
  AreaPreview() = AreaPreviewState{};
}

// A new reference point given while another single-line page is shown cuts the area
// again from the page it was marked on, not from the page shown.
TEST_F(CopyAreaPagesTest, ANewReferencePointCutsTheAreaFromItsOwnPage) {
  SingleLinePageAndEmptyCoverPage();
  SingleLinePageStored(2, [] { DrawLine(300); });
  ASSERT_EQ(CopyAreaPagesLoad(), 1);
  ASSERT_EQ(CopyAreaSingleLinePageCount(), 3);
  CopyAreaSettingsLoad();
  ASSERT_TRUE(ShowSingleLinePageFromMemory(1));
  RectangleAreaToolStart();
  ToolPoint(0, 0);
  ToolPoint(100, 100);
  ASSERT_EQ(MarkedArea().page, 1);
  ASSERT_TRUE(ShowSingleLinePageFromMemory(2));
  ReferencePointToolStart();
  ToolPoint(10, 10);
  EXPECT_DOUBLE_EQ(MarkedArea().reference.x, 10);
  EXPECT_EQ(Lines(0), std::vector<double>{40.0}) << "the bus wire of page 1, from the new point";
  EXPECT_EQ(ShownSingleLinePage(), 2) << "the page shown stays";
}

// The colour the preview's last drawing left at drawing point (x, y), `dx`, `dy` pixels
// beside it; the preview's view is the host's after its drawing.
COLORREF PreviewPixel(double x, double y, int dx = 0, int dy = 0) {
  double px = 0, py = 0;
  UserToScreenExact(&x, &y, &px, &py);
  return GetPixel(TitleBlockHost()->ModuleDrawDC, static_cast<int>(std::lround(px)) + dx,
                  static_cast<int>(std::lround(py)) + dy) &
         0xFFFFFF;
}

// The pixels at (x, y) and above and below it: a line of one pixel lies on one of them.
std::vector<COLORREF> PreviewColumn(double x, double y) {
  return {PreviewPixel(x, y, 0, -1), PreviewPixel(x, y), PreviewPixel(x, y, 0, 1)};
}

bool LineShownAt(double x, double y, COLORREF colour) {
  const std::vector<COLORREF> column = PreviewColumn(x, y);
  return std::find(column.begin(), column.end(), colour) != column.end();
}

// The copy dialog open on the pages while `inside` runs, then cancelled.
void WhileTheCopyDialogIsOpen(const std::function<void(HWND)>& inside) {
  AutomationAnswerDialog("IEC_61850_Blokk_Box", [](HWND d, const char*, void* context) {
    (*static_cast<const std::function<void(HWND)>*>(context))(d);
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, const_cast<std::function<void(HWND)>*>(&inside));
  AreaCopyCommand(nullptr);
  AutomationAnswerDialog("IEC_61850_Blokk_Box", nullptr, nullptr);
}

// Colours that read the same in either byte order of the colour slots.
constexpr COLORREF kBlokk = RGB(200, 0, 200), kRefres = RGB(0, 160, 0), kRefresChosen = RGB(40, 40, 40);

// A colour chosen in the copy dialog shows in the page list's area squares as well as in
// the preview: the list is painted again.
TEST_F(CopyAreaPagesTest, AColourChosenInTheCopyDialogRedrawsThePageList) {
  ASSERT_NE(resources_, nullptr);
  ModuleResourceInstance() = resources_;
  SingleLinePageAndEmptyCoverPage();
  bool listed = false;
  BOOL repainted = FALSE;
  WhileTheCopyDialogIsOpen([&](HWND d) {
    HWND list = AreaPreview().pageList;
    listed = list != nullptr;
    if (list) {
      UpdateWindow(list);
      ValidateRect(list, nullptr);
    }
    AutomationAnswerChooseColor(RGB(10, 200, 30));
    AutomationClick(d, 32302);
    if (list) repainted = GetUpdateRect(list, nullptr, FALSE);
  });
  ASSERT_TRUE(listed) << "the pages loaded";
  EXPECT_EQ(CopyAreaSettingsRecord().current.ThisColor, static_cast<int32_t>(RGB(10, 200, 30)));
  EXPECT_TRUE(repainted);
}

// The copy dialog's preview of the area marked on the page shown: its outline filled in
// BlokkColor under the page, the clipped copy over the page in RefresColor (so the bus
// wire it takes shows in it), a point at the outline's vertices and at the reference
// point; a new RefresColor chosen with its button shows at once. The colours in use are
// the page's again afterwards.
TEST_F(CopyAreaPagesTest, TheCopyDialogShowsTheMarkedAreaAndItsCopyInTheirColours) {
  ASSERT_NE(resources_, nullptr);
  ModuleResourceInstance() = resources_;
  SingleLinePageAndEmptyCoverPage();
  bool shown = false;
  WhileTheCopyDialogIsOpen([&](HWND d) {
    ASSERT_NE(AreaPreview().show, nullptr);
    CopyAreaStoredSettings& c = CopyAreaSettingsRecord().current;
    c.BlokkColor = kBlokk;
    c.RefresColor = kRefres;
    c.ThisColorOn = c.PageColorOn = c.FieldColorOn = 0;
    // The area (0,0)-(100,100) over the bus wire at 50, its reference point inside it.
    RectangleAreaOutline(0, 0, 100, 100, 1);
    MarkedArea().reference = {20, 80};
    MarkedAreaClip();
    BaseState& s = *TitleBlockHost()->BaseStateRecord;
    AreaPreview().show();
    shown = true;
    const std::vector<uint32_t> inUse(s.ColorsInUse, s.ColorsInUse + 32);
    SetDrawLight();
    EXPECT_EQ(std::vector<uint32_t>(s.ColorsInUse, s.ColorsInUse + 32), inUse) << "the page's colours in use again";
    EXPECT_EQ(PreviewPixel(70, 30), kBlokk) << "the outline filled";
    EXPECT_TRUE(LineShownAt(50, 50, kRefres)) << "the copy of the bus wire over it";
    const COLORREF outside = PreviewPixel(-5, -5, 0, 30);
    EXPECT_NE(outside, kBlokk);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}})
      EXPECT_NE(PreviewPixel(x, y, 3, 3), outside) << "the vertex (" << x << ", " << y << ") marked";
    EXPECT_NE(PreviewPixel(20, 80, 3, 3), PreviewPixel(30, 70)) << "the reference point marked over the fill";
    AutomationAnswerChooseColor(kRefresChosen);
    AutomationClick(d, 32306);
    EXPECT_EQ(c.RefresColor, static_cast<int32_t>(kRefresChosen));
    AreaPreview().show();
    EXPECT_TRUE(LineShownAt(50, 50, kRefresChosen)) << "the new colour shown";
  });
  EXPECT_TRUE(shown) << "the pages loaded";
}

// The area fills lie under the page: a line inside a filled area is drawn over the fill
// in its own colour, in the copy dialog's preview as in the refresh dialog's.
TEST_F(CopyAreaPagesTest, ThePagesLinesStayVisibleOverTheAreaFills) {
  ASSERT_NE(resources_, nullptr);
  ModuleResourceInstance() = resources_;
  SingleLinePageAndEmptyCoverPage();
  bool shown = false;
  WhileTheCopyDialogIsOpen([&](HWND) {
    CopyAreaStoredSettings& c = CopyAreaSettingsRecord().current;
    c.ThisColorOn = c.PageColorOn = c.FieldColorOn = 0;
    SquareAreaWrite(1, AreaPages().currentField, AreaPages().currentCoverPage, 0, 100);
    AreaPreview().show();
    const COLORREF background = PreviewPixel(50, 20);
    const std::vector<COLORREF> column = PreviewColumn(50, 50);
    const auto wire = std::find_if(column.begin(), column.end(), [&](COLORREF c) { return c != background; });
    ASSERT_NE(wire, column.end()) << "the bus wire drawn";
    const COLORREF line = *wire;
    ASSERT_NE(line, kBlokk);
    c.ThisColor = kBlokk;
    c.ThisColorOn = 1;
    AreaPreview().show();
    shown = true;
    EXPECT_EQ(PreviewPixel(50, 20), kBlokk) << "the area filled";
    EXPECT_TRUE(LineShownAt(50, 50, line)) << "the bus wire over the fill";
  });
  EXPECT_TRUE(shown) << "the pages loaded";
}

// After OK the placement waits for its point on the main window. The dialog's end has
// given the module's redraw hooks back, so a redraw before the click fills no copy area of
// the cover page; only the pages wait for the placement's end.
TEST_F(CopyAreaPagesTest, WhileThePlacementWaitsTheMainWindowShowsNoAreaFills) {
  ASSERT_NE(resources_, nullptr);
  ModuleResourceInstance() = resources_;
  SingleLinePageAndEmptyCoverPage();
  // The block of an area copied before, on cover page 1.
  SquareAreaWrite(1, 1, 1, 0, 100);
  if (HasFatalFailure()) return;
  ApplDllVezMu& host = *TitleBlockHost();
  const auto hostPre = host.PreRedrawHook;
  const auto hostPost = host.PostRedrawHook;
  BaseState& s = *host.BaseStateRecord;
  const uint8_t pointMode = s.PointMod;
  bool accepted = false;
  AutomationAnswerDialog("IEC_61850_Blokk_Box", [](HWND d, const char*, void* context) {
    CopyAreaStoredSettings& c = CopyAreaSettingsRecord().current;
    c.ThisColor = c.PageColor = c.FieldColor = kBlokk;
    c.ThisColorOn = c.PageColorOn = c.FieldColorOn = 1;
    c.Support = 0;
    // The area marked with the rectangle tool, as the designer marks it.
    RectangleAreaToolStart();
    ToolPoint(0, 0);
    ToolPoint(100, 100);
    *static_cast<bool*>(context) = MarkedArea().page == 1 && IsWindowEnabled(GetDlgItem(d, IDOK));
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &accepted);
  AreaCopyCommand(nullptr);
  AutomationAnswerDialog("IEC_61850_Blokk_Box", nullptr, nullptr);
  ASSERT_TRUE(accepted);
  ASSERT_EQ(CopyAreaSettingsRecord().pointInputAsked, 1) << "the placement waits for its point";
  EXPECT_GT(CopyAreaSingleLinePageCount(), 0) << "the pages held for the placement";
  EXPECT_EQ(host.PreRedrawHook, hostPre);
  EXPECT_EQ(host.PostRedrawHook, hostPost);
  EXPECT_EQ(s.PointMod, pointMode);
  const COLORREF background = AreaFillAt(-5, -5, [](HDC) {});
  const COLORREF inside = AreaFillAt(50, 50, [&](HDC dc) {
    if (host.PreRedrawHook) host.PreRedrawHook(dc);
  });
  EXPECT_NE(inside, kBlokk) << "the cover page's block filled on the main window";
  EXPECT_EQ(inside, background);
  // Escape at the point: the placement ends and the pages go.
  s.PointStatus = 0;
  AreaPlacementStep();
  EXPECT_EQ(CopyAreaSingleLinePageCount(), 0) << "released";
  EXPECT_EQ(host.PreRedrawHook, hostPre);
}

// What the copy dialog's cut of the marked area held after each cut setting.
struct CutsSeen {
  std::vector<double> marked, insideOnly, cutAtBorder;
  bool opened = false;
  // The host's mark of a dialog that takes the point input, while the dialog is open.
  bool pointInputMark = false;
};

// The cut settings chosen in the copy dialog cut the marked area again at once: a line
// that leaves the area is cut at its border, or left out when only what lies wholly
// inside is taken.
TEST_F(CopyAreaPagesTest, NewCutSettingsCutTheMarkedAreaAgain) {
  ASSERT_NE(resources_, nullptr);
  ModuleResourceInstance() = resources_;
  SingleLinePageAndEmptyCoverPage();
  CutsSeen seen;
  AutomationAnswerDialog("IEC_61850_Blokk_Box", [](HWND d, const char*, void* context) {
    auto& seen = *static_cast<CutsSeen*>(context);
    seen.opened = true;
    seen.pointInputMark = (TitleBlockHost()->MouseModeBits & 2) != 0;
    // The bus wire runs from x 10 to 90: the area takes its right half.
    RectangleAreaOutline(50, 0, 100, 100, 1);
    MarkedAreaClip();
    seen.marked = CopyAreaPagesTest::Lines(0);
    for (const int radio : {32101, 32102}) {
      AutomationAnswerDialog("TeruletBeallDlgBox", [](HWND c, const char*, void* button) {
        AutomationClick(c, *static_cast<const int*>(button));
        AutomationClick(c, IDOK);
        return AUTOMATION_DIALOG_DONE;
      }, const_cast<int*>(&radio));
      AutomationClick(d, 32110);
      AutomationAnswerDialog("TeruletBeallDlgBox", nullptr, nullptr);
      (radio == 32102 ? seen.cutAtBorder : seen.insideOnly) = CopyAreaPagesTest::Lines(0);
    }
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  // The designer's zoom on the cover page.
  BaseState& state = *TitleBlockHost()->BaseStateRecord;
  const double zoomed[4] = {20, 30, 120, 100};
  std::copy(std::begin(zoomed), std::end(zoomed), state.ViewRect);
  const std::vector<double> view(state.ViewRect, state.ViewRect + 4);
  AreaCopyCommand(nullptr);
  EXPECT_EQ(std::vector<double>(state.ViewRect, state.ViewRect + 4), view) << "the main window's view back";
  AutomationAnswerDialog("IEC_61850_Blokk_Box", nullptr, nullptr);
  ASSERT_TRUE(seen.opened);
  EXPECT_TRUE(seen.pointInputMark);
  EXPECT_EQ(TitleBlockHost()->MouseModeBits & 2, 0) << "taken back with the dialog";
  EXPECT_EQ(seen.marked.size(), 1u) << "cut at the border, as the settings start";
  EXPECT_TRUE(seen.insideOnly.empty()) << "the wire is not wholly inside";
  EXPECT_EQ(seen.cutAtBorder.size(), 1u) << "the wire's part inside the area again";
}

// The y of each line of area 1's block on the page shown, in the order drawn.
std::vector<double> BlockLines() {
  std::vector<double> ys;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(254, 1); type != 0; type = next_record(254, 1)) {
    if (type != REC_POLYLINE) continue;
    record_data_read(type);
    if ((GetGrafikType() >> 20) != 1) continue;
    LineAttrib a{};
    int32_t count = 0;
    double points[64];
    GetLine(&a, &count, points);
    ys.push_back(points[1]);
  }
  std::sort(ys.begin(), ys.end());
  return ys;
}

// What the refresh dialog showed when it opened, and the button the test pressed.
struct RefreshAnswer {
  int32_t button = IDOK;
  int32_t rows = -1;
  int32_t flags = 0;
  bool okAtStart = false;
  bool okWithoutMarks = true;
  LRESULT toolButtons = -1;
  LRESULT rectangleTool = 0;
  // The page information dialog of the tool bar's button 1007.
  std::string paperWidth, sizeName;
  LRESULT layerRows = -1;
  // The fresh graphics of the first area made too long for its block before OK.
  bool freshTooLong = false;
  // After a zoom of the tool bar: the preview the host's drawing window, in the example
  // mode; and the page kind current after the page lists were painted.
  bool previewDraws = false, exampleMode = false;
  int32_t kindAfterPaint = -1;
  // The single-line rows' page data: their kind and page count.
  int32_t singleLineKind = -1, singleLinePages = -1;
  // The single-line page's buffer lost before the button is pressed.
  bool singleLineLost = false;
  // What the load wrote into the dialog's log.
  std::string log;
  // Button 32110: the cut settings dialog accepted with the line cut as it was, or with
  // the other one; the dialog then cancelled.
  bool cutChanged = false;
  // A double click on the area list's row (button kDoubleClickAnswer): past its last column, or
  // in the deletion mark column with the list scrolled sideways by the first column's
  // width; the popup menu it showed, and the dialog then cancelled.
  bool scrolledClick = false, menuShown = false;
  std::string deleteEntry;  // the popup's deletion entry
  // The fresh graphics of the first area, empty or not, after the button.
  bool freshEmpty = true;
};

int PageInformationAnswer(HWND d, const char*, void* context) {
  auto& a = *static_cast<RefreshAnswer*>(context);
  char text[64] = "";
  GetDlgItemTextA(d, 32001, text, sizeof text);
  a.paperWidth = text;
  GetDlgItemTextA(d, 32021, text, sizeof text);
  a.sizeName = text;
  a.layerRows = SendDlgItemMessageA(d, 32030, LVM_GETITEMCOUNT, 0, 0);
  AutomationClick(d, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

constexpr int32_t kDoubleClickAnswer = -3;

int RefreshDialogAnswer(HWND d, const char*, void* context) {
  auto& a = *static_cast<RefreshAnswer*>(context);
  a.rows = static_cast<int32_t>(SendDlgItemMessageA(d, 1823, LVM_GETITEMCOUNT, 0, 0));
  char log[4096] = {};
  GetDlgItemTextA(d, 2049, log, sizeof log);
  a.log = log;
  if (!AreaTable().records.empty()) a.flags = AreaTable().records[0].flags;
  a.okAtStart = IsWindowEnabled(GetDlgItem(d, IDOK)) != 0;
  a.toolButtons = SendMessageA(AreaPreview().toolbar, TB_BUTTONCOUNT, 0, 0);
  SendMessageA(AreaPreview().toolWindow, WM_COMMAND, 29004, 0);
  const ApplDllVezMu* host = TitleBlockHost();
  a.previewDraws = ExampleWindowCurrent() == AreaPreview().preview && host->ModuleDrawDC != nullptr;
  a.exampleMode = (host->MouseModeBits & 0x100) != 0;
  UpdateWindow(AreaPreview().pageList);
  UpdateWindow(AreaPreview().coverList);
  a.kindAfterPaint = CurrentFieldState().pageKind;
  {
    const SingleLinePageData pages;
    a.singleLineKind = CurrentFieldState().pageKind;
    a.singleLinePages = PageList().currentCount;
  }
  a.rectangleTool = SendMessageA(AreaPreview().toolbar, TB_GETSTATE, 23651, 0);
  AutomationAnswerDialog("BoxSetDrawing", PageInformationAnswer, &a);
  SendMessageA(AreaPreview().toolWindow, WM_COMMAND, 1007, 0);
  AutomationAnswerDialog("BoxSetDrawing", nullptr, nullptr);
  AutomationClick(d, 2063);  // unmark all
  a.okWithoutMarks = IsWindowEnabled(GetDlgItem(d, IDOK)) != 0;
  if (a.singleLineLost) AreaPageBlockFree(&AreaPages().singleLine[0]);
  if (a.button == 1615) {
    SendMessageA(d, WM_COMMAND, 1615, 0);  // the popup menu's deletion mark
    a.button = IDOK;
  } else if (a.button == 32110) {
    AutomationAnswerDialog("TeruletBeallDlgBox", [](HWND c, const char*, void* context) {
      // Unchanged, the dialog's OK is off: the dialog is told OK as its owner could.
      if (*static_cast<const bool*>(context)) {
        AutomationClick(c, AreaTable().records[0].item.lineCut ? 32101 : 32102);
        AutomationClick(c, IDOK);
      } else {
        SendMessageA(c, WM_COMMAND, IDOK, 0);
      }
      return AUTOMATION_DIALOG_DONE;
    }, &a.cutChanged);
    AutomationClick(d, 32110);
    AutomationAnswerDialog("TeruletBeallDlgBox", nullptr, nullptr);
    a.flags = AreaTable().records[0].flags;
    a.freshEmpty = AreaGraphicsEmpty(AreaTable().records[0].singleBlokk);
    a.button = IDCANCEL;
  } else if (a.button == kDoubleClickAnswer) {
    HWND list = GetDlgItem(d, 1823);
    const auto width = [&](int c) { return static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, c, 0)); };
    int32_t x = 5;
    if (a.scrolledClick) {
      SetScrollRange(list, SB_HORZ, 0, 2000, FALSE);
      SetScrollPos(list, SB_HORZ, width(0), FALSE);
      x = 2;
    } else {
      for (int c = 0; c < 12; ++c) x += width(c);
    }
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = list;
    click.hdr.idFrom = 1823;
    click.hdr.code = NM_DBLCLK;
    click.iItem = 0;
    click.ptAction = POINT{x, 4};
    const int logged = AutomationLogCount();
    // The popup's deletion entry chosen, for its text; the dialog is cancelled before
    // the command it posts.
    AutomationAnswerPopupMenu(1615);
    SendMessageA(d, WM_NOTIFY, 1823, reinterpret_cast<LPARAM>(&click));
    const int menu = AutomationLogFind(AUTOMATION_MENU, nullptr, logged);
    a.menuShown = menu >= 0;
    AutomationEvent event{};
    if (a.menuShown && AutomationLogGet(menu, &event) && event.text) a.deleteEntry = event.text;
    a.flags = AreaTable().records[0].flags;
    a.button = IDCANCEL;
  } else if (a.button == 32120) {
    // The recolour dialog: the source page's colours in place of the single colour.
    AutomationAnswerDialog("IEC_61850_Blokk_Color_Dlg", [](HWND c, const char*, void*) {
      AutomationClick(c, 32105);
      AutomationClick(c, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    AutomationClick(d, 32120);
    AutomationAnswerDialog("IEC_61850_Blokk_Color_Dlg", nullptr, nullptr);
    if (!AreaTable().records.empty()) a.flags = AreaTable().records[0].flags;
    a.button = IDOK;
  } else {
    AutomationClick(d, 2061);  // mark all
  }
  if (a.freshTooLong && !AreaTable().records.empty()) AreaTable().records[0].singleBlokk.buffer.memoryCapacity = 16;
  AutomationClick(d, a.button);
  return AUTOMATION_DIALOG_DONE;
}

class CopyAreaRefreshTest : public CopyAreaPagesTest {
 protected:
  // Area (0,0)-(100,100) of the single-line page with bus wire 3 at 50, copied to (150,
  // 120) of the cover page and marked there; then a second bus wire drawn at 70 in the
  // area and the single-line page stored; the cover page current again.
  void CopiedAreaAndChangedSingleLinePage(bool titleBlocks = false) {
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    // The drawing library's write layer outlives a test: the one a page starts with.
    SetWriteLayer(1);
    SingleLinePageAndEmptyCoverPage();
    if (titleBlocks) TitleBlocksOfBothKinds();
    AreaAcceptedAndPointEntered();
    AreaPlacementStep();
    ASSERT_EQ(PageNumberRegister(1), 1) << "the cover page with the block stored";
    ASSERT_EQ(BlockLines(), std::vector<double>{70.0});
    PlanEnter();
    all_grafik_layers_clear();
    CurrentPageSet(1);
    BusWire(3, 70);
    ASSERT_EQ(PageNumberRegister(1), 1);
    PlanLeave();
    all_grafik_layers_clear();
    CurrentPageSet(1);
  }
  RefreshAnswer Refresh(int32_t button, bool freshTooLong = false) {
    RefreshAnswer answer;
    answer.button = button;
    answer.freshTooLong = freshTooLong;
    return Refresh(answer);
  }
  RefreshAnswer Refresh(RefreshAnswer answer) {
    AutomationAnswerDialog("IEC_61850_Blokk_Refresh_Box", RefreshDialogAnswer, &answer);
    AutomationAnswerDialog("IEC_61850_Blokk_Refresh_process_Box",
                           [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }, nullptr);
    RecordBufferDesc* paste = GetPasteDataAdress();
    DrawingDataAdress(1);
    RecordBufferDesc* drawing = DrawingDataAdressExt(nullptr, 0);
    AreaRefreshCommand(nullptr);
    EXPECT_EQ(GetPasteDataAdress(), paste) << "the paste buffer as before";
    DrawingDataAdress(1);
    EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), drawing) << "the cover page's drawing as before";
    AutomationAnswerDialog("IEC_61850_Blokk_Refresh_Box", nullptr, nullptr);
    AutomationAnswerDialog("IEC_61850_Blokk_Refresh_process_Box", nullptr, nullptr);
    return answer;
  }
  // The area copied and its page changed, then the dialog's button pressed with the
  // single-line page's buffer lost (the cut settings changed for 32110): the designer is
  // told that the page cannot be shown.
  RefreshAnswer RefreshWithoutTheSingleLinePage(int32_t button) {
    CopiedAreaAndChangedSingleLinePage();
    AutomationLogClear();
    RefreshAnswer answer;
    answer.button = button;
    answer.cutChanged = true;
    answer.singleLineLost = true;
    answer = Refresh(answer);
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "1. egyvonalas lap nem jeleníthető meg", 0), 0)
        << "the page named";
    return answer;
  }
  // The pages as their files hold them now: the cover page current.
  static bool MarkerStored(CopyAreaFound* found) {
    PlanEnter();
    all_grafik_layers_clear();
    CurrentPageSet(1);
    const bool marker = AreaMarkerFind(1, found);
    PlanLeave();
    all_grafik_layers_clear();
    CurrentPageSet(1);
    return marker;
  }
};

// The block of an area whose single-line page got a second bus wire: listed as changed
// and marked for refresh at once; OK with nothing marked is off; refreshed, the block
// shows both wires where it stood and the cover page is stored so, the marker stays.
TEST_F(CopyAreaRefreshTest, AChangedAreaIsRefreshedOnTheStoredCoverPage) {
  CopiedAreaAndChangedSingleLinePage();
  const RefreshAnswer answer = Refresh(IDOK);
  EXPECT_EQ(answer.rows, 1);
  for (const char* line : {"Inicial Memory Blocks...", "Inicial Singleline Plan Pages...", "Loading Singleline Plan Data...",
                           "Loading 1. Singleline Plan Page...", "All operation is succesfull..."})
    EXPECT_NE(answer.log.find(line), std::string::npos) << line << ": " << answer.log;
  EXPECT_EQ(answer.flags & (kAreaGraphicsChanged | kAreaRefresh), kAreaGraphicsChanged | kAreaRefresh);
  EXPECT_EQ(answer.flags & (kAreaNotRefreshable | kAreaBlockMoved | kAreaMarkerMoved), 0);
  EXPECT_TRUE(answer.okAtStart);
  EXPECT_FALSE(answer.okWithoutMarks);
  EXPECT_EQ(answer.toolButtons, 14) << "the page and view buttons only";
  EXPECT_EQ(answer.rectangleTool, -1) << "no area tool";
  EXPECT_TRUE(answer.previewDraws) << "the view steps draw into the preview";
  EXPECT_TRUE(answer.exampleMode);
  EXPECT_EQ(TitleBlockHost()->MouseModeBits & 0x100, 0) << "the example mode ends with the preview";
  EXPECT_EQ(answer.kindAfterPaint, CurrentFieldState().pageKind) << "the cover page's kind back after painting";
  EXPECT_EQ(answer.singleLineKind, kPlanKindSingleLine) << "the single-line rows painted with their own pages";
  EXPECT_EQ(answer.singleLinePages, 3) << "the sample plan's three pages";
  const DrawingSettings& page = *TitleBlockHost()->DrawingSettingsRecord;
  EXPECT_EQ(answer.paperWidth, std::to_string(page.PaperWidth) + " mm") << "the cover page's paper";
  EXPECT_FALSE(answer.sizeName.empty());
  EXPECT_GT(answer.layerRows, 0) << "its layers listed";
  EXPECT_EQ(BlockLines(), (std::vector<double>{70.0, 90.0})) << "the drawing in memory";
  all_grafik_layers_clear();
  CurrentPageSet(1);
  EXPECT_EQ(BlockLines(), (std::vector<double>{70.0, 90.0})) << "the stored cover page";
  CopyAreaFound found;
  ASSERT_TRUE(AreaBlockFind(1, &found));
  EXPECT_DOUBLE_EQ(found.blockReference.x, 150);
  EXPECT_DOUBLE_EQ(found.blockReference.y, 120);
  EXPECT_TRUE(MarkerStored(&found));
  EXPECT_DOUBLE_EQ(found.markerReference.x, 100);
}

// Only its colour changed, the area is marked for refresh by that alone, and both its
// block's group and its marker are written with the source page's colours.
TEST_F(CopyAreaRefreshTest, ARecolouredAreaIsRefreshedAndItsMarkerRewritten) {
  CopiedAreaAndChangedSingleLinePage();
  const RefreshAnswer answer = Refresh(32120);
  EXPECT_EQ(answer.flags & kAreaRefresh, kAreaRefresh) << "marked by the new colour";
  EXPECT_EQ(BlockLines(), (std::vector<double>{70.0, 90.0}));
  CopyAreaFound found;
  ASSERT_TRUE(MarkerStored(&found));
  EXPECT_EQ(found.item.recolour, 0) << "the marker rewritten";
  EXPECT_DOUBLE_EQ(found.markerReference.x, 100);
  EXPECT_DOUBLE_EQ(found.item.insertion[0], 150);
  CopyAreaData item{};
  bool block = false;
  CopyAreasOfDrawing([&](const CopyAreaData& d, int32_t) {
    item = d;
    block = true;
  });
  ASSERT_TRUE(block);
  EXPECT_EQ(item.recolour, 0) << "the block's group";
}

// A refresh that gives the block its source page's colours again stores them with the
// cover page's title block: the single-line title block's first colours in slots 22 to
// 29 and its slots 8 to 21 as they are, there when the project is opened again.
TEST_F(CopyAreaRefreshTest, TheSourceColoursARefreshTakesAreThereWhenTheProjectIsOpenedAgain) {
  CopiedAreaAndChangedSingleLinePage(true);
  const int32_t coverKind = CurrentFieldState().pageKind;
  const RefreshAnswer answer = Refresh(32120);
  EXPECT_EQ(answer.flags & kAreaRefresh, kAreaRefresh);
  const DrawingSettings cover = TitleBlockReadAgain(coverKind);
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(cover.Colors[22 + i], kSingleLineColour + i) << i;
  EXPECT_EQ(cover.Colors[8], kSingleLineColour + 8);
  EXPECT_EQ(cover.Colors[21], kSingleLineColour + 21);
  EXPECT_EQ(cover.Colors[0], kCoverColour) << "the cover page's own";
  EXPECT_TRUE(HasLayer(cover, kCopiedGraphicsLayerName));
}

// Fresh graphics too long for the area's block are named to the designer, and the block
// keeps its old graphics and its marker, in memory and stored.
TEST_F(CopyAreaRefreshTest, FreshGraphicsThatDoNotFitKeepTheOldBlock) {
  CopiedAreaAndChangedSingleLinePage();
  AutomationLogClear();
  Refresh(IDOK, true);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Too Long Graphics Size!", 0), 0);
  EXPECT_EQ(BlockLines(), std::vector<double>{70.0}) << "the old block";
  CopyAreaFound found;
  EXPECT_TRUE(AreaBlockFind(1, &found)) << "its group";
  all_grafik_layers_clear();
  CurrentPageSet(1);
  EXPECT_EQ(BlockLines(), std::vector<double>{70.0}) << "stored as it was";
  EXPECT_TRUE(AreaBlockFind(1, &found));
  EXPECT_TRUE(MarkerStored(&found));
}

// The refreshed cover page's file cannot be written (the disk is full): the designer is
// told that the refresh is not done and which file kept the page as it was before, the
// file holds the old block, and the run is not counted as done.
TEST_F(CopyAreaRefreshTest, ACoverPageThatCannotBeStoredIsNamedAndItsFileKept) {
  CopiedAreaAndChangedSingleLinePage();
  char folder[kFieldPathSize] = "", name[kFieldPathSize] = "";
  ASSERT_TRUE(PageFileNameMake(1, folder, name));
  char linux[4096] = {};
  ASSERT_GT(PlatformMapPath((std::string(folder) + name).c_str(), linux, sizeof linux), 0);
  const auto bytes = [&] {
    std::ifstream in(linux, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = bytes();
  ASSERT_FALSE(before.empty());
  AutomationLogClear();
  PlatformFileFaultSet(name, ERROR_DISK_FULL, 0);
  Refresh(IDOK);
  PlatformFileFaultSet(nullptr, 0, 0);
  const int told = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "A területek frissítése nem fejeződött be", 0);
  ASSERT_GE(told, 0) << "the refresh told as done";
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, name, told), 0) << "the file named";
  EXPECT_TRUE(AreaRefreshRun().notStored);
  EXPECT_EQ(bytes(), before) << "the page stored before";
  all_grafik_layers_clear();
  CurrentPageSet(1);
  EXPECT_EQ(BlockLines(), std::vector<double>{70.0}) << "the old block in the file";
}

// Marked for deletion, the area loses its block on the cover page and its marker on the
// single-line page, both stored.
TEST_F(CopyAreaRefreshTest, ADeletedAreaLosesItsBlockAndItsMarker) {
  CopiedAreaAndChangedSingleLinePage();
  Refresh(1615);
  CopyAreaFound found;
  EXPECT_FALSE(AreaBlockFind(1, &found));
  all_grafik_layers_clear();
  CurrentPageSet(1);
  EXPECT_FALSE(AreaBlockFind(1, &found)) << "stored without the block";
  EXPECT_FALSE(MarkerStored(&found));
}

// The single-line page cannot be shown when the marker is to be rewritten: the designer
// is told which page, the refreshed block and its group stay on the cover page (the
// marker's step does not run on it), and the single-line page's file keeps its marker.
TEST_F(CopyAreaRefreshTest, AMarkerOnASingleLinePageThatCannotBeShownLeavesTheBlock) {
  RefreshWithoutTheSingleLinePage(32120);
  EXPECT_EQ(BlockLines(), (std::vector<double>{70.0, 90.0}));
  CopyAreaFound found;
  ASSERT_TRUE(AreaBlockFind(1, &found)) << "the block's group";
  EXPECT_DOUBLE_EQ(found.blockReference.x, 150);
  int32_t groups = 0;
  CopyAreasOfDrawing([&](const CopyAreaData&, int32_t) { ++groups; });
  EXPECT_EQ(groups, 1) << "no marker written on the cover page";
  all_grafik_layers_clear();
  CurrentPageSet(1);
  ASSERT_TRUE(AreaBlockFind(1, &found)) << "stored with the block's group";
  EXPECT_DOUBLE_EQ(found.blockReference.x, 150);
  EXPECT_TRUE(MarkerStored(&found)) << "the old marker kept";
}

// New cut settings when the single-line page cannot be shown: the designer is told, and
// the fresh graphics are not cut from the cover page shown in its place.
TEST_F(CopyAreaRefreshTest, NewCutSettingsOnASingleLinePageThatCannotBeShownKeepTheFreshGraphics) {
  const RefreshAnswer answer = RefreshWithoutTheSingleLinePage(32110);
  EXPECT_FALSE(answer.freshEmpty) << "the fresh graphics as they were";
  EXPECT_EQ(BlockLines(), std::vector<double>{70.0}) << "cancelled: the block as it was";
}

// The refresh fills the areas of whatever page it shows, a cover page too: the block of
// the area it works on in SelectedColor, without one the block of this cover page in
// ThisColor.
TEST_F(CopyAreaRefreshTest, TheRefreshFillsTheBlocksOfTheCoverPageItShows) {
  CopiedAreaAndChangedSingleLinePage();
  struct Seen {
    bool shown = false;
    int32_t cover = 0;
    COLORREF selected = CLR_INVALID, ofThisPage = CLR_INVALID;
  } seen;
  AutomationAnswerDialog("IEC_61850_Blokk_Refresh_Box", [](HWND d, const char*, void* context) {
    auto& seen = *static_cast<Seen*>(context);
    CopyAreaStoredSettings& c = CopyAreaSettingsRecord().current;
    c.SelectedColor = kRefres;
    c.ThisColor = kBlokk;
    c.ThisColorOn = 1;
    c.PageColorOn = c.FieldColorOn = 0;
    seen.cover = ShownCoverPage();
    if (AreaPreview().show) {
      // The block's outline runs from (50, 20) to (150, 120); its lines lie at 70 and 90.
      AreaPreview().show();
      seen.selected = PreviewPixel(100, 40);
      AreaTable().current = -1;
      AreaPreview().show();
      seen.ofThisPage = PreviewPixel(100, 40);
      seen.shown = true;
    }
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  AreaRefreshCommand(nullptr);
  AutomationAnswerDialog("IEC_61850_Blokk_Refresh_Box", nullptr, nullptr);
  ASSERT_TRUE(seen.shown) << "the pages loaded";
  EXPECT_EQ(seen.cover, 1) << "the cover page shown";
  EXPECT_EQ(seen.selected, kRefres);
  EXPECT_EQ(seen.ofThisPage, kBlokk);
}

class CopyAreaRefreshCaseTest : public CopyAreaRefreshTest, public testing::WithParamInterface<bool> {};

// The cut settings dialog accepted: only changed values mark the area for refresh.
TEST_P(CopyAreaRefreshCaseTest, OnlyChangedCutSettingsMarkTheAreaForRefresh) {
  CopiedAreaAndChangedSingleLinePage();
  RefreshAnswer answer;
  answer.button = 32110;
  answer.cutChanged = GetParam();
  answer = Refresh(answer);
  EXPECT_EQ((answer.flags & kAreaRefresh) != 0, GetParam());
  EXPECT_FALSE(answer.freshEmpty);
}

// A double click past the last column opens the popup menu and marks nothing; one in the
// deletion mark column of a list scrolled sideways marks the area for deletion.
TEST_P(CopyAreaRefreshCaseTest, ADoubleClickFindsItsColumnPastTheLastAndWhenScrolled) {
  const bool scrolled = GetParam();
  CopiedAreaAndChangedSingleLinePage();
  RefreshAnswer answer;
  answer.button = kDoubleClickAnswer;
  answer.scrolledClick = scrolled;
  answer = Refresh(answer);
  EXPECT_EQ(answer.menuShown, !scrolled);
  if (!scrolled) {
    EXPECT_NE(answer.deleteEntry.find(" /Delete ,Dupla... ('Törlés....' hasábban"), std::string::npos)
        << answer.deleteEntry;
  }
  EXPECT_EQ(answer.flags & (kAreaRefresh | kAreaDelete), scrolled ? kAreaDelete : 0);
}

INSTANTIATE_TEST_SUITE_P(BothWays, CopyAreaRefreshCaseTest, testing::Bool());

}  // namespace
