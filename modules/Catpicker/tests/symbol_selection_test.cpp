// Symbol picks from the project's circuit and single-line symbol databases through the
// matrix dialog, answered as a user would: a cell clicked, the dialog cancelled. What
// the caller gets back, the state file and the paste buffer are checked.
#include "catpicker_fixture.h"

#include <filesystem>
#include <set>
#include <tuple>

#include "symbolchoice/cabinet_views.h"
#include "plate_cutout.h"
#include "dialogs/catpicker_binding.h"
#include "base_state.h"
#include "record_api.h"
#include "shape_builders.h"
#include "shell_startup.h"
#include "dialogs/symbol_preview.h"
#include "symbolchoice/symbol_selection.h"
#include "symbolchoice/symbol_groups.h"
#include "symbolchoice/symbol_list.h"
#include "symbolchoice/symbol_modes.h"
#include "moduleentry/example_windows.h"
#include "qualified_db.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

using namespace catpicker_test;

namespace {

constexpr char kProject[] = "C:\\Projektek\\Minta.All\\";
constexpr char kCircuit[] = "LogikalSymbolData for TarvoCAD VOLMARK V8.4";
constexpr char kSingleLine[] = "SingleSymbolData for TarvoCAD VOLMARK V8.4";

struct Answer {
  int cell = -1;        // clicked, -1: "Eldob", -2: "Rendben", -3: nothing more
  std::vector<std::string> names;  // of the name combo
  void (*act)(HWND dialog) = nullptr;  // what the user does before the click
};
Answer g_answer_;

class SymbolSelectionTest : public CatpickerTest {
 protected:
  void SetUp() override {
    CatpickerTest::SetUp();
    ResourcesInstall();
    BaseBuffersInstall();
    records_.Path(kPathsProjectName, "Minta");
    g_answer_ = Answer{};
    AutomationAnswerDialog("SzimbolSelectBox", [](HWND dialog, const char*, void*) {
      const LRESULT count = SendDlgItemMessageA(dialog, 31102, CB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < count; ++i) {
        char name[64] = {};
        SendDlgItemMessageA(dialog, 31102, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
        g_answer_.names.push_back(name);
      }
      if (g_answer_.act) g_answer_.act(dialog);
      if (g_answer_.cell != -3)
        AutomationClick(dialog, g_answer_.cell >= 0 ? 31000 + g_answer_.cell : (g_answer_.cell == -2 ? IDOK : IDCANCEL));
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
  }
  void TearDown() override {
    AutomationAnswerDialog("SzimbolSelectBox", nullptr, nullptr);
    for (int unit : {4, 5}) DataBaseUnitCloseQuiet(unit);
    ResourcesRelease();
    SetSubMainAdress(nullptr);
    CatpickerTest::TearDown();
  }

  // A drawing made by the base: one rectangle as wide as asked.
  static std::vector<uint8_t> Drawing(double width) {
    DrawingDataAdress(0);
    grafik_layers_clear();
    const double x0 = 0, y0 = 0, height = 5;
    RectangleLineFromCorners(&x0, &y0, &width, &height, 0, 1, 0);
    record_write(REC_POLYLINE);
    const RecordBufferDesc* paste = GetPasteDataAdress();
    std::vector<uint8_t> bytes(paste->data, paste->data + paste->position->end + 13);
    DrawingDataAdress(1);
    return bytes;
  }
  // The cabinets 5 "K1", 7 "K2", 9 "K3", of which 7 has two views, "Oldal" and the one
  // named, each with its drawing, and the plate cut-out plan on the given row + 1; the
  // base's resources, which hold the views window, loaded (null when they are not).
  HMODULE CabinetsWithViews(const char* secondView, uint8_t plateView) {
    constexpr char kCabinets[] = "FieldSymbolData for TarvoCAD VOLMARK V9.3";
    Database(7, "Szekreny", kCabinets, kCataloguePlaceSymbols, 3);
    if (MsfDataBaseOpen(7, kProject, kCataloguePlaceSymbols, "Szekreny", kCabinets, 1) < 0) return nullptr;
    CabinetViewsRecord views{};
    std::memcpy(views.version, "V10.0", 6);
    views.count = 2;
    std::snprintf(views.views[0].name, sizeof views.views[0].name, "Oldal");
    std::snprintf(views.views[1].name, sizeof views.views[1].name, "%s", secondView);
    views.plateView = plateView;
    views.left = views.right = 20;
    bool written = DataBaseSetSegmens(7, 1, 7, 12) == 0 && DataBaseSegmensWrite(7, 1, 7, 10, &views, sizeof views) == 0;
    for (int segment : {11, 12}) {
      const std::vector<uint8_t> drawing = Drawing(segment);
      written = written && DataBaseSegmensWrite(7, 1, 7, segment, drawing.data(), static_cast<int>(drawing.size())) == 0;
    }
    DataBaseUnitClose(7);
    if (!written) return nullptr;
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll",
                               drive_.Linux("TarvoWin32/Drawcore32Rc.dll"));
    HMODULE base = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
    records_.host->BaseResourceInstance = base;
    return base;
  }
  static std::vector<uint8_t> PasteBytes() {
    const RecordBufferDesc* paste = GetPasteDataAdress();
    return std::vector<uint8_t>(paste->data, paste->data + paste->position->end + 13);
  }

  // Symbols 5 "K1", 7 "K2", 9 "K3" in the index; segment 1 of the index given whole.
  void Database(int unit, const char* base, const char* identification, int kind, int32_t count,
                int indexBytes = -1, const char* folder = kProject) {
    const int16_t levels[5] = {2, 12, 0, 0, 0};
    Catalogues().requestKind = kind;
    ASSERT_EQ(MsfDataBaseCreate(unit, folder, base, levels, identification), 0);
    const int16_t values[1] = {static_cast<int16_t>(count)};
    ASSERT_EQ(DataBaseJellemzoWrite(unit, 0, 1, values, 1), 0);
    std::vector<SymbolIndexEntry> index;
    for (int16_t n : {5, 7, 9}) {
      SymbolIndexEntry entry{};
      entry.number = n;
      std::snprintf(entry.name, sizeof entry.name, "K%i", (n - 3) / 2);
      index.push_back(entry);
      ASSERT_EQ(DataBaseSetSegmens(unit, 1, n, 1), 0);
      ASSERT_EQ(DataBaseNameWrite(unit, 1, n, entry.name), 0);
      const std::vector<uint8_t> drawing = Drawing(n);
      ASSERT_EQ(DataBaseSegmensWrite(unit, 1, n, 1, drawing.data(), static_cast<int>(drawing.size())), 0);
    }
    ASSERT_EQ(DataBaseSetSegmens(unit, 0, 1, 4), 0);
    const int bytes = indexBytes >= 0 ? indexBytes : static_cast<int>(index.size() * sizeof(SymbolIndexEntry));
    ASSERT_EQ(DataBaseSegmensWrite(unit, 0, 1, 1, index.data(), bytes), 0);
    DataBaseUnitClose(unit);
  }
  void Circuit(int32_t count = 3, int indexBytes = -1) {
    Database(4, "Rezevovo", kCircuit, kCatalogueCircuitSymbols, count, indexBytes);
  }
  // The circuit symbols with the groups "Relék" and "Kapcsolók" and the links of K1, K2
  // and K3 (low and high word each).
  void CircuitWithGroups(const uint32_t (&links)[3][2]) {
    Circuit();
    ASSERT_GE(MsfDataBaseOpen(4, kProject, kCatalogueCircuitSymbols, "Rezevovo", kCircuit, 1), 0);
    char names[64][36] = {};
    std::strcpy(names[0], "Relék");
    std::strcpy(names[1], "Kapcsolók");
    ASSERT_EQ(DataBaseSegmensWrite(4, 0, 1, 3, names, sizeof names), 0);
    ASSERT_EQ(DataBaseSegmensWrite(4, 0, 1, 4, links, sizeof links), 0);
    DataBaseUnitClose(4);
  }
  int32_t Select(int32_t kind, int32_t* symbol, char* name, int32_t* view) {
    EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
    return SymbolSelect(nullptr, kind, symbol, name, 0, view, kFlagProject, 0);
  }
  int32_t Numbers(int32_t* symbol, char* name, const int32_t* numbers) {
    EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
    return SymbolNumbersSelect(nullptr, symbol, name, numbers, kFlagProject, 0);
  }
  std::string StateFile(const char* word) {
    return drive_.Linux((std::string("Projektek/Minta.All/") + word + ".Sta").c_str());
  }
};

TEST_F(SymbolSelectionTest, ClickedCellIsReturnedWithItsNameStateAndDrawing) {
  Circuit();
  g_answer_.cell = 1;
  int32_t symbol = 0, view = 77;
  char name[36] = "old";
  ASSERT_EQ(Select(4, &symbol, name, &view), 1);
  EXPECT_EQ(symbol, 7) << "the plain number in the chosen database";
  EXPECT_STREQ(name, "K2");
  EXPECT_EQ(view, 0);
  EXPECT_EQ(g_answer_.names, (std::vector<std::string>{"K1", "K2", "K3"}));
  EXPECT_EQ(PasteBytes(), Drawing(7)) << "the pick's drawing waits in the paste buffer";
  SymbolSelectState state{};
  ASSERT_EQ(LoadDataState((std::string(kProject) + "Rezevovo.Sta").c_str(), &state, sizeof state), 1);
  EXPECT_EQ(+state.last, 7);
  EXPECT_STREQ(state.lastName, "K2");
  EXPECT_LT(DataBaseNameRead(4, 1, 7, name, 36), 0) << "the unit the entry opened is closed again";
}

// The matrix's switch to the list form arms its tip under the mouse; a cell does not.
TEST_F(SymbolSelectionTest, TheSwitchToTheListHasItsTip) {
  Circuit();
  const int32_t tipsWere = GetToolTipState();
  SetToolTipState(1);
  static std::vector<int> armed;
  armed.clear();
  g_answer_.act = [](HWND dialog) {
    for (int id : {32115, 31000}) {
      SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      if (AutomationTimerInterval(dialog, TOOLTIP_TIMER) > 0) armed.push_back(id);
      SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
  };
  int32_t symbol = 0, view = 0;
  char name[36] = "";
  Select(4, &symbol, name, &view);
  SetToolTipState(tipsWere);
  EXPECT_EQ(armed, std::vector<int>{32115});
}

// A symbol database holds drawings in two layouts, with the buffer's empty head record
// before the records or without it. Symbol 9 stores the two rectangles of symbol 7
// without the head: its cell shows the same picture, both rectangles, and a pick lays
// its records behind the paste buffer's own head, where every walk of the buffer finds
// the first of them.
TEST_F(SymbolSelectionTest, ASymbolStoredWithoutTheHeadRecordShowsAllItsRecords) {
  Circuit();
  DrawingDataAdress(0);
  grafik_layers_clear();
  const LineAttrib line{0, 0, 3};
  const double left[10] = {0, 0, 4, 0, 4, 4, 0, 4, 0, 0}, right[4] = {8, 2, 12, 8};
  SetLine(&line, 5, left);
  record_write(REC_POLYLINE);
  SetLine(&line, 2, right);
  record_write(REC_POLYLINE);
  const std::vector<uint8_t> headed = PasteBytes();
  DrawingDataAdress(1);
  ASSERT_EQ(headed[3], REC_EMPTY);
  ASSERT_GT(headed.size(), 26u + 2 * GRAFIK_RECORD_OVERHEAD);
  ASSERT_GE(MsfDataBaseOpen(4, kProject, kCatalogueCircuitSymbols, "Rezevovo", kCircuit, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(4, 1, 7, 1, headed.data(), static_cast<int>(headed.size())), 0);
  ASSERT_EQ(DataBaseSegmensWrite(4, 1, 9, 1, headed.data() + GRAFIK_RECORD_OVERHEAD,
                                 static_cast<int>(headed.size()) - GRAFIK_RECORD_OVERHEAD), 0);
  DataBaseUnitClose(4);

  static std::vector<COLORREF> cells[2];
  g_answer_.cell = 2;
  g_answer_.act = [](HWND dialog) {
    for (int i : {0, 1}) {
      const int id = 31001 + i;
      HWND control = GetDlgItem(dialog, id);
      HDC dc = GetDC(control);
      DRAWITEMSTRUCT item{ODT_BUTTON, static_cast<UINT>(id), 0, ODA_DRAWENTIRE, 0, control, dc, {}, 0};
      GetClientRect(control, &item.rcItem);
      SendMessageA(dialog, WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&item));
      cells[i].clear();
      for (int y = 0; y < item.rcItem.bottom; ++y)
        for (int x = 0; x < item.rcItem.right; ++x) cells[i].push_back(GetPixel(dc, x, y) & 0xFFFFFF);
      ReleaseDC(control, dc);
    }
  };
  int32_t symbol = 0;
  char name[36] = {};
  ASSERT_EQ(Select(4, &symbol, name, nullptr), 1);
  EXPECT_EQ(symbol, 9);
  ASSERT_FALSE(cells[0].empty());
  EXPECT_GT(std::set<COLORREF>(cells[0].begin(), cells[0].end()).size(), 1u) << "symbol 7 paints";
  EXPECT_TRUE(cells[1] == cells[0]) << "the cell of the symbol stored without its head shows the same picture";
  EXPECT_EQ(PasteBytes(), headed) << "the records lie behind the paste buffer's head";
}

// A cell is painted by pointing the base's view at its button: the view the main window
// is drawn with (its window, its world rectangle and its scales) is the same after the
// cell as before it.
TEST_F(SymbolSelectionTest, PaintingACellGivesTheBaseItsViewBack) {
  Circuit();
  struct View {
    int32_t window[4];
    double world[4];
    double xScale, yScale;
    bool operator==(const View&) const = default;
  };
  // The base's state as its start-up publishes it to the host.
  static BaseState* base;
  base = static_cast<BaseState*>(SystemInicialization());
  ASSERT_NE(base, nullptr);
  records_.host->BaseStateRecord = base;
  static const auto viewOf = [] {
    View v{};
    std::memcpy(v.window, base->WindowRect, sizeof v.window);
    std::memcpy(v.world, base->ViewRect, sizeof v.world);
    v.xScale = base->XScale;
    v.yScale = base->YScale;
    return v;
  };
  const int32_t window[4] = {10, 20, 610, 420};
  const double world[4] = {-50, -40, 250, 160};
  std::memcpy(base->WindowRect, window, sizeof window);
  std::memcpy(base->ViewRect, world, sizeof world);
  base->XScale = base->YScale = 0.5;
  static View before, after;
  static size_t colours;
  before = after = View{};
  colours = 0;
  g_answer_.cell = -1;
  g_answer_.act = [](HWND dialog) {
    const int id = 31000;  // symbol 5
    HWND control = GetDlgItem(dialog, id);
    HDC dc = GetDC(control);
    DRAWITEMSTRUCT item{ODT_BUTTON, static_cast<UINT>(id), 0, ODA_DRAWENTIRE, 0, control, dc, {}, 0};
    GetClientRect(control, &item.rcItem);
    before = viewOf();
    SendMessageA(dialog, WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&item));
    after = viewOf();
    std::set<COLORREF> seen;
    for (int y = 0; y < item.rcItem.bottom; ++y)
      for (int x = 0; x < item.rcItem.right; ++x) seen.insert(GetPixel(dc, x, y) & 0xFFFFFF);
    colours = seen.size();
    ReleaseDC(control, dc);
  };
  int32_t symbol = 0;
  char name[36] = {};
  Select(4, &symbol, name, nullptr);
  EXPECT_GT(colours, 1u) << "the cell shows its symbol";
  EXPECT_GT(before.xScale, 0.0);
  EXPECT_TRUE(after == before) << "window " << after.window[0] << "," << after.window[1] << "," << after.window[2]
                               << "," << after.window[3] << " world " << after.world[0] << "," << after.world[1]
                               << "," << after.world[2] << "," << after.world[3] << " scale " << after.xScale;
  records_.host->BaseStateRecord = nullptr;
}

TEST_F(SymbolSelectionTest, CancelLeavesNoResultNoStateFileAndTheLastSymbolInThePasteBuffer) {
  Circuit();
  int32_t symbol = 0;
  char name[36] = "old";
  EXPECT_EQ(Select(4, &symbol, name, nullptr), 0);
  EXPECT_EQ(symbol, -1);
  EXPECT_STREQ(name, "");
  EXPECT_FALSE(std::filesystem::exists(StateFile("Rezevovo")));
  EXPECT_EQ(PasteBytes(), Drawing(5)) << "without a state the first index entry stands as the last chosen";
}

TEST_F(SymbolSelectionTest, UntrustedIndexOrWrongKindSelectsNothing) {
  struct Case {
    int32_t count;
    int indexBytes;
  };
  for (const Case& c : {Case{3, 2 * 38}, Case{2049, 3 * 38}, Case{-1, 3 * 38}}) {
    Circuit(c.count, c.indexBytes);
    g_answer_ = Answer{};
    g_answer_.cell = 0;
    int32_t symbol = 0;
    char name[36] = {};
    EXPECT_EQ(Select(4, &symbol, name, nullptr), 0) << c.count;
    EXPECT_TRUE(g_answer_.names.empty()) << "an index that does not add up lists nothing";
    EXPECT_EQ(symbol, -1);
    std::filesystem::remove(drive_.Linux("Projektek/Minta.All/Rezevovo.Msf"));
  }
  g_boxes.clear();
  int32_t symbol = 0;
  EXPECT_EQ(Select(8, &symbol, nullptr, nullptr), 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "Rendszer hiba: [1002]\nAdatbázis jelleg megadása hibás!");
}

TEST_F(SymbolSelectionTest, NumbersListNarrowsTheSingleLineSymbols) {
  Database(5, "Monoline", kSingleLine, kCatalogueSingleLineSymbols, 3);
  g_answer_.cell = 1;
  int32_t numbers[] = {9, 4, 5, 0, 7};
  int32_t symbol = 0;
  char name[36] = {};
  // The second cell holds a number the index lacks: the click is ignored and the
  // dialog is then left without a pick.
  EXPECT_EQ(Numbers(&symbol, name, numbers), 0);
  EXPECT_EQ(g_answer_.names, (std::vector<std::string>{"K3", "", "K1"}));
  g_answer_ = Answer{};
  g_answer_.cell = 2;
  ASSERT_EQ(Numbers(&symbol, name, numbers), 1);
  EXPECT_EQ(symbol, 5);
  EXPECT_STREQ(name, "K1");
}

// The circuit entry works on the units its caller keeps open: from the qualified
// standard set it answers with the number plus 2048 and keeps that source's state file.
TEST_F(SymbolSelectionTest, QualifiedCircuitPickComesBackAbove2048) {
  Circuit();
  ASSERT_GE(MsfDataBaseOpen(17, kProject, kCatalogueCircuitSymbols, "Rezevovo", kCircuit, 0), 0);
  records_.table->Symbol[0].Unit = 17;
  records_.table->Symbol[0].InUse = 1;
  records_.table->Kind[kKindCircuitSymbols].Qualified = 1;
  g_answer_.cell = 2;
  int32_t symbol = 0;
  EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
  ASSERT_EQ(CircuitSymbolSelect(nullptr, &symbol), 1);
  EXPECT_EQ(symbol, 9 + 2048);
  EXPECT_GE(DataBaseCheck(17, 1, 9), 0) << "the caller's unit stays open";
  SymbolSelectState state{};
  EXPECT_EQ(LoadDataState("C:\\Gyartoi\\Tarvo-Standard-Rezevovo.Sta", &state, sizeof state), 1);
  EXPECT_EQ(+state.last, 9);
  DataBaseUnitCloseQuiet(17);
}

// A layout symbol brings its place record: a record with an extent sets the preview

// The circuit entry draws a number above 2048 from the qualified circuit symbol
// database; while that database has no valid unit, the picture stays empty and the
// shell's system log says why.
TEST_F(SymbolSelectionTest, QualifiedCircuitDrawingNeedsAValidUnitAndLogsWhenItHasNone) {
  Circuit();
  const std::vector<uint8_t> seven = Drawing(7);
  ASSERT_GT(seven.size(), 2u * GRAFIK_RECORD_OVERHEAD);
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark/Config"));
  ASSERT_GE(MsfDataBaseOpen(4, kProject, kCatalogueCircuitSymbols, "Rezevovo", kCircuit, 0), 0);
  ASSERT_GE(MsfDataBaseOpen(17, kProject, kCatalogueCircuitSymbols, "Rezevovo", kCircuit, 0), 0);
  static int32_t loaded;
  static std::vector<uint8_t> paste;
  for (const int32_t unit : {17, 0}) {
    SCOPED_TRACE(unit);
    records_.table->Symbol[0].Unit = unit;
    loaded = -1;
    g_answer_ = Answer{};
    g_answer_.act = [](HWND) {
      loaded = SymbolPasteLoad(2048 + 7, 0);
      paste = PasteBytes();
    };
    int32_t symbol = 0;
    EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
    EXPECT_EQ(CircuitSymbolSelect(nullptr, &symbol), 0);
    std::ifstream in(drive_.Linux("TarvoWin32/Volmark/Config/System.Map"), std::ios::binary);
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (unit == 17) {
      EXPECT_GT(loaded, 0);
      EXPECT_EQ(paste, seven) << "symbol 7 of the qualified database";
      EXPECT_EQ(log.find("[2001]"), std::string::npos);
    } else {
      EXPECT_EQ(loaded, 0);
      // Only empty records before the closing one: an empty picture.
      size_t at = 0;
      for (; at + GRAFIK_RECORD_OVERHEAD < paste.size() && paste[at + 3] == REC_EMPTY; at += I16(paste, at)) {}
      EXPECT_EQ(at + GRAFIK_RECORD_OVERHEAD, paste.size());
      EXPECT_NE(log.find("[2001]"), std::string::npos) << log;
    }
  }
  DataBaseUnitCloseQuiet(17);
}
// extent, one without leaves the kind's.
TEST_F(SymbolSelectionTest, LayoutSymbolsCarryTheirPlaceRecordAndItsExtent) {
  Database(6, "Duvezido", "PlaceSymbolData for TarvoCAD VOLMARK V8.4", kCataloguePlaceSymbols, 3);
  ASSERT_GE(MsfDataBaseOpen(6, kProject, kCataloguePlaceSymbols, "Duvezido", "PlaceSymbolData for TarvoCAD VOLMARK V8.4",
                            1),
            0);
  std::vector<uint8_t> place(kPlaceSymbolRecordSize, 0);
  const float extent[4] = {-10, 90, -5, 45};  // x from, x to, y from, y to
  std::memcpy(place.data(), extent, sizeof extent);
  ASSERT_EQ(DataBaseSetSegmens(6, 1, 7, 2), 0);
  ASSERT_EQ(DataBaseSegmensWrite(6, 1, 7, 2, place.data(), static_cast<int>(place.size())), 0);
  DataBaseUnitClose(6);
  BaseState state{};
  records_.host->BaseStateRecord = &state;
  for (int cell : {1, 0}) {
    g_answer_ = Answer{};
    g_answer_.cell = cell;
    int32_t symbol = 0;
    char name[36] = {};
    ASSERT_EQ(Select(6, &symbol, name, nullptr), 1);
    const std::vector<double> frame(state.PasteFrame, state.PasteFrame + 4);
    if (cell == 1) {
      EXPECT_EQ(frame, (std::vector<double>{-10, -5, 90, 45})) << "the record's extent";
      const auto* kept = reinterpret_cast<const uint8_t*>(&PlaceRecord());
      EXPECT_EQ(std::vector<uint8_t>(kept, kept + kPlaceSymbolRecordSize), place);
    } else {
      EXPECT_EQ(frame, (std::vector<double>{-25, -25, 300, 600})) << "the layout kind's extent stays";
    }
  }
  records_.host->BaseStateRecord = nullptr;
}

TEST(SymbolDrawing, RecordsMustChainToTheirEnd) {
  std::vector<uint8_t> bytes(26, 0);
  const int16_t length = 13;
  for (int at : {0, 13}) {
    std::memcpy(bytes.data() + at, &length, 2);
    std::memcpy(bytes.data() + at + 11, &length, 2);
  }
  EXPECT_TRUE(DrawingRecordsSound(bytes.data(), 26));
  EXPECT_FALSE(DrawingRecordsSound(bytes.data(), 20)) << "a record reaching past the end";
  bytes[24] = 9;
  EXPECT_FALSE(DrawingRecordsSound(bytes.data(), 26)) << "a trailer that does not repeat the length";
  const int16_t huge = 30000;
  std::memcpy(bytes.data(), &huge, 2);
  EXPECT_FALSE(DrawingRecordsSound(bytes.data(), 26));
}

// The name mode finds the symbols whose name holds the typed text, the case folded while
// "ABC=abc" is ticked; the matches fill the cells from the first, and the search text
// is kept with the pick.
TEST_F(SymbolSelectionTest, NameModeNarrowsTheMatrixToTheMatchingNames) {
  Circuit();
  g_answer_.cell = 0;
  g_answer_.act = [](HWND dialog) {
    AutomationClick(dialog, 32113);
    AutomationSetText(dialog, 20108, "k3");
    EXPECT_EQ(SendDlgItemMessageA(dialog, 32104, LVM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 32104)));
    AutomationClick(dialog, 32135);  // exact case now: "k3" matches nothing
    EXPECT_TRUE(Symbols().working.empty());
    EXPECT_EQ(SendDlgItemMessageA(dialog, 32104, LVM_GETITEMCOUNT, 0, 0), 1) << "the list's empty row";
    EXPECT_EQ(ListView_GetItemState(GetDlgItem(dialog, 32104), 0, LVIS_SELECTED), 0u);
    AutomationClick(dialog, 32135);
  };
  int32_t symbol = 0;
  char name[36] = {};
  ASSERT_EQ(Select(4, &symbol, name, nullptr), 1);
  EXPECT_EQ(symbol, 9);
  EXPECT_STREQ(name, "K3");
  SymbolSelectState state{};
  ASSERT_EQ(LoadDataState((std::string(kProject) + "Rezevovo.Sta").c_str(), &state, sizeof state), 1);
  EXPECT_STREQ(state.search, "k3");
  EXPECT_EQ(state.mode, kModeName) << "the mode is remembered";
  EXPECT_EQ(+records_.table->Kind[kKindCircuitSymbols].ABCabc, 0);
}

// A typed number selects its symbol only when the list holds it; the spin buttons stop
// at the ends of 1-2048.
TEST_F(SymbolSelectionTest, NumberModeSelectsListedNumbersOnly) {
  Circuit();
  g_answer_.cell = -2;
  g_answer_.act = [](HWND dialog) {
    AutomationClick(dialog, 32114);
    AutomationSetText(dialog, 1828, "12");
    EXPECT_EQ(Symbols().current, 5) << "12 is not in the list";
    AutomationSetText(dialog, 1828, "9");
    EXPECT_EQ(Symbols().current, 9);
    AutomationClick(dialog, 1850);
    char text[8] = {};
    AutomationGetText(dialog, 1828, text, sizeof text);
    EXPECT_STREQ(text, "8");
    EXPECT_EQ(Symbols().current, 9) << "8 is not in the list either";
    AutomationSetText(dialog, 1828, "7");
  };
  int32_t symbol = 0;
  char name[36] = {};
  ASSERT_EQ(Select(4, &symbol, name, nullptr), 1);
  EXPECT_EQ(symbol, 7);
  for (const auto& [number, up, next] : std::vector<std::tuple<int, int, int>>{
           {1, 0, -1}, {2, 0, 1}, {2047, 1, 2048}, {2048, 1, -1}, {0, 1, 1}})
    EXPECT_EQ(SymbolNumberStep(number, up), next) << number;
  EXPECT_EQ(LeadingNumber("  12. K1"), 12);
  EXPECT_EQ(LeadingNumber("K1"), -1);
}

// Resting on a cell shows its name and arms the magnifier with the base's hover delay;
// a click in the magnifier picks the symbol. Where the dialog was moved to is kept in
// the kind's Matrix keys and the next matrix opens there.
TEST_F(SymbolSelectionTest, HoverMagnifierPicksAndTheMatrixKeepsItsPlace) {
  Circuit();
  records_.host->FindToolDelay = 700;
  g_answer_.cell = -3;  // the magnifier's click ends the dialog
  g_answer_.act = [](HWND dialog) {
    SendMessageA(GetDlgItem(dialog, 31001), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    char text[40] = {};
    AutomationGetText(dialog, 31101, text, sizeof text);
    EXPECT_STREQ(text, "K2");
    EXPECT_EQ(AutomationTimerInterval(dialog, 10000), 700u);
    SetWindowPos(dialog, nullptr, 123, 45, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageA(dialog, WM_TIMER, 10000, 0);
    HWND magnifier = ZoomExample().window;
    ASSERT_NE(magnifier, nullptr);
    SendMessageA(magnifier, WM_LBUTTONDOWN, 0, 0);
  };
  int32_t symbol = 0;
  char name[36] = {};
  ASSERT_EQ(Select(4, &symbol, name, nullptr), 1);
  EXPECT_EQ(symbol, 7);
  int32_t x = 0, current = 0;
  LoadQualifiedDataBaseState_Property_Int(nullptr, kKindCircuitSymbols, "Matrix-X", &x, &current, -16384, 100000);
  EXPECT_EQ(x, 123);
  static RECT opened;
  g_answer_ = Answer{};
  g_answer_.act = [](HWND dialog) { GetWindowRect(dialog, &opened); };
  EXPECT_EQ(Select(4, &symbol, name, nullptr), 0);
  EXPECT_EQ(opened.left, 123);
  EXPECT_EQ(opened.top, 45);
}

void GroupNotify(HWND dialog, UINT code, int row, int x) {
  NMITEMACTIVATE n{};
  n.hdr.hwndFrom = GetDlgItem(dialog, 32102);
  n.hdr.idFrom = 32102;
  n.hdr.code = code;
  n.iItem = row;
  n.ptAction.x = x;
  SendMessageA(dialog, WM_NOTIFY, 32102, reinterpret_cast<LPARAM>(&n));
}

// The groups mode lists every slot up to the highest one in use and a row for the
// symbols in no group; a double click shows one group alone, a click on a row's check
// image adds or removes its symbols. The group kept is the one before the row of the
// symbols in no group.
TEST_F(SymbolSelectionTest, GroupsModeShowsTheSymbolsOfTheDisplayedGroups) {
  CircuitWithGroups({{1u, 1u << 8}, {2u, 0}, {0, 0}});  // K1: groups 0 and 40, K2: 1, K3: none
  g_answer_.cell = 1;
  g_answer_.act = [](HWND dialog) {
    AutomationClick(dialog, 32112);
    EXPECT_EQ(SendDlgItemMessageA(dialog, 32102, LVM_GETITEMCOUNT, 0, 0), 42) << "41 slots and the row of no group";
    EXPECT_TRUE(Symbols().working.empty()) << "no group displayed yet";
    GroupNotify(dialog, NM_DBLCLK, 40, 200);
    ASSERT_EQ(Symbols().working.size(), 1u);
    EXPECT_EQ(Symbols().working[0].number, 5);
    GroupNotify(dialog, NM_CLICK, 41, 1);  // the check image of the row of no group
    ASSERT_EQ(Symbols().working.size(), 2u);
    EXPECT_EQ(Symbols().working[1].number, 9);
    GroupNotify(dialog, NM_CLICK, 1, 200);  // beside the image: only chosen
    EXPECT_EQ(Symbols().working.size(), 2u);
    GroupNotify(dialog, NM_CLICK, 41, 1);
    GroupNotify(dialog, NM_CLICK, 41, 1);
    ListView_SetColumnWidth(GetDlgItem(dialog, 32102), 1, 250);
  };
  int32_t symbol = 0;
  char name[36] = {};
  ASSERT_EQ(Select(4, &symbol, name, nullptr), 1);
  EXPECT_EQ(symbol, 9);
  SymbolSelectState state{};
  ASSERT_EQ(LoadDataState((std::string(kProject) + "Rezevovo.Sta").c_str(), &state, sizeof state), 1);
  EXPECT_EQ(state.mode, kModeGroups | kModeUngrouped);
  EXPECT_EQ(state.groupsLow, 0u);
  EXPECT_EQ(state.groupsHigh, 1u << 8);
  EXPECT_EQ(state.group, 40) << "the row of no group is kept as the group before it";
  char width[16] = {};
  GetPrivateProfileStringA("SzimbolGroupS", "Button1", "", width, sizeof width,
                           "C:\\TarvoWin32\\UserSettings\\UserList.ini");
  EXPECT_STREQ(width, "250") << "the group list's column widths are kept";
}

// The current group comes back as it was after a cancel: only a pick keeps the row the
// user moved to.
TEST_F(SymbolSelectionTest, ACancelledSelectionKeepsTheCurrentGroupItOpenedWith) {
  CircuitWithGroups({{1u, 0}, {2u, 0}, {0, 0}});  // K1: group 0, K2: group 1, K3: none
  static int32_t g_opened = -1;
  const auto groupAtOpen = [](HWND dialog) {
    g_opened = Symbols().state.group;
    AutomationClick(dialog, 32112);
  };
  g_answer_.cell = 0;
  g_answer_.act = [](HWND dialog) {
    AutomationClick(dialog, 32112);
    GroupNotify(dialog, NM_DBLCLK, 1, 200);  // group 1 alone: K2 in the first cell
  };
  int32_t symbol = 0;
  char name[36] = {};
  ASSERT_EQ(Select(4, &symbol, name, nullptr), 1);
  EXPECT_EQ(symbol, 7);
  g_answer_.cell = -1;
  g_answer_.act = [](HWND dialog) {
    AutomationClick(dialog, 32112);
    GroupNotify(dialog, NM_CLICK, 0, 200);  // beside the image: row 0 becomes current
    EXPECT_EQ(Symbols().state.group, 0);
  };
  EXPECT_EQ(Select(4, &symbol, name, nullptr), 0);
  g_answer_.act = groupAtOpen;
  EXPECT_EQ(Select(4, &symbol, name, nullptr), 0);
  EXPECT_EQ(g_opened, 1);
  SymbolSelectState state{};
  ASSERT_EQ(LoadDataState((std::string(kProject) + "Rezevovo.Sta").c_str(), &state, sizeof state), 1);
  EXPECT_EQ(state.group, 1);
}

// A change of the source stores the source left with its current group, the row of the
// symbols in no group as the group before it.
TEST_F(SymbolSelectionTest, TheSourceLeftKeepsItsCurrentGroupAndTheRowOfNoGroupAsTheOneBefore) {
  CircuitWithGroups({{1u, 0}, {2u, 0}, {0, 0}});  // K1: group 0, K2: group 1, K3: none
  std::filesystem::create_directories(drive_.Linux("Munkahely"));
  Database(4, "Rezevovo", kCircuit, kCatalogueCircuitSymbols, 3, -1, "C:\\Munkahely\\");
  g_answer_.cell = -1;
  g_answer_.act = [](HWND dialog) {
    AutomationClick(dialog, 32112);
    GroupNotify(dialog, NM_CLICK, 2, 200);  // the row of the symbols in no group
    EXPECT_EQ(Symbols().state.group, 2);
    AutomationSelect(dialog, kIdSourceCombo, 1);  // the workplace
  };
  EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
  int32_t symbol = 0;
  char name[36] = {};
  EXPECT_EQ(SymbolSelect(nullptr, 4, &symbol, name, 0, nullptr, kFlagProject | kFlagWorkplace, 0), 0);
  SymbolSelectState state{};
  ASSERT_EQ(LoadDataState((std::string(kProject) + "Rezevovo.Sta").c_str(), &state, sizeof state), 1);
  EXPECT_EQ(state.mode & kModeGroups, kModeGroups);
  EXPECT_EQ(state.group, 1);
}

// A caller's preset group shows that group alone, refuses every change of the display
// and leaves the saved display settings as they were.
TEST_F(SymbolSelectionTest, PresetGroupIsLocked) {
  Circuit();
  ASSERT_GE(MsfDataBaseOpen(4, kProject, kCatalogueCircuitSymbols, "Rezevovo", kCircuit, 1), 0);
  const uint32_t links[3][2] = {{1u, 0}, {2u, 0}, {0, 0}};
  ASSERT_EQ(DataBaseSegmensWrite(4, 0, 1, 4, links, sizeof links), 0);
  DataBaseUnitClose(4);
  g_answer_.cell = 0;
  g_answer_.act = [](HWND dialog) {
    ASSERT_EQ(Symbols().working.size(), 1u);
    EXPECT_EQ(Symbols().working[0].number, 7);
    GroupNotify(dialog, NM_DBLCLK, 0, 200);
    GroupNotify(dialog, NM_CLICK, 2, 1);
    ASSERT_EQ(Symbols().working.size(), 1u) << "locked";
    // Every other mode works on the group's members only.
    AutomationClick(dialog, 32111);
    EXPECT_EQ(Symbols().working.size(), 1u);
    AutomationClick(dialog, 32113);
    AutomationSetText(dialog, 20108, "K");
    ASSERT_EQ(Symbols().working.size(), 1u);
    EXPECT_EQ(Symbols().working[0].number, 7);
    // The system menu's command puts the dialog back where it opened.
    RECT first;
    GetWindowRect(dialog, &first);
    SetWindowPos(dialog, nullptr, first.left + 50, first.top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageA(dialog, WM_SYSCOMMAND, 397, 0);
    RECT back;
    GetWindowRect(dialog, &back);
    EXPECT_EQ(back.left, first.left);
    EXPECT_EQ(back.top, first.top);
    EXPECT_EQ(+Symbols().state.windowX, -16384);
  };
  EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
  int32_t symbol = 0;
  char name[36] = {};
  ASSERT_EQ(SymbolSelect(nullptr, 4, &symbol, name, 2, nullptr, kFlagProject, 0), 1);
  EXPECT_EQ(symbol, 7);
  SymbolSelectState state{};
  ASSERT_EQ(LoadDataState((std::string(kProject) + "Rezevovo.Sta").c_str(), &state, sizeof state), 1);
  EXPECT_EQ(state.mode, kModeAll);
  EXPECT_EQ(state.groupsLow, 0u);
}



// The list form: ">" in the matrix turns the kind to its list, where a row chosen and
// "Rendben" pick that row's symbol; ">" in the list turns it back to the matrix.
struct ListAnswer {
  int row = -1;               // chosen before the click
  int click = IDOK;
  int rows = 0;               // as the list showed them
  std::vector<int> numbers;   // the rows' item data
  std::vector<std::string> titles;
};
ListAnswer g_list_;

TEST_F(SymbolSelectionTest, ListFormPicksTheChosenRowAndSwitchesBackToTheMatrix) {
  Circuit();
  AutomationAnswerDialog("SymbolSelectList_Box", [](HWND dialog, const char*, void*) {
    HWND list = GetDlgItem(dialog, 1651);
    g_list_.rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < g_list_.rows; ++i) {
      LVITEMA item{};
      item.mask = LVIF_PARAM;
      item.iItem = i;
      SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
      g_list_.numbers.push_back(static_cast<int>(item.lParam));
    }
    for (int i = 0; i < 3; ++i) {
      char title[64] = {};
      LVCOLUMNA column{};
      column.mask = LVCF_TEXT;
      column.pszText = title;
      column.cchTextMax = sizeof title;
      SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
      g_list_.titles.push_back(title);
    }
    if (g_list_.row >= 0) AutomationSelect(dialog, 1651, g_list_.row);
    AutomationClick(dialog, g_list_.click);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  g_answer_.act = [](HWND dialog) { AutomationClick(dialog, 32115); };
  g_answer_.cell = -3;
  g_list_ = ListAnswer{};
  g_list_.row = 2;
  int32_t symbol = 0;
  char name[36] = {};
  ASSERT_EQ(Select(4, &symbol, name, nullptr), 1);
  EXPECT_EQ(symbol, 9);
  EXPECT_STREQ(name, "K3");
  EXPECT_EQ(g_list_.numbers, (std::vector<int>{5, 7, 9})) << "one row per symbol, its number as item data";
  EXPECT_EQ(g_list_.titles, (std::vector<std::string>{"Szimbólum:"_cp.c_str(), "Adat:", "Kép:"_cp.c_str()}));
  EXPECT_EQ(PasteBytes(), Drawing(9));
  EXPECT_EQ(records_.table->Kind[kKindCircuitSymbols].Select, 1) << "the kind stays in its list form";

  // Next time the list opens first; its ">" shows the matrix, whose cell is then taken.
  g_answer_ = Answer{};
  g_answer_.cell = 0;
  g_list_ = ListAnswer{};
  g_list_.click = 32115;
  ASSERT_EQ(Select(4, &symbol, name, nullptr), 1);
  EXPECT_EQ(g_list_.rows, 3);
  EXPECT_EQ(symbol, 5);
  EXPECT_EQ(records_.table->Kind[kKindCircuitSymbols].Select, 0);

  // Cancelled in the list: nothing picked, the matrix not shown again.
  records_.table->Kind[kKindCircuitSymbols].Select = 1;
  g_answer_ = Answer{};
  g_answer_.names = {"unseen"};
  g_list_ = ListAnswer{};
  g_list_.click = IDCANCEL;
  EXPECT_EQ(Select(4, &symbol, name, nullptr), 0);
  EXPECT_EQ(g_answer_.names, (std::vector<std::string>{"unseen"}));
  AutomationAnswerDialog("SymbolSelectList_Box", nullptr, nullptr);
}

// The list form's groups mode works as the matrix's: a click beside a row's check image
// only chooses the row, a double click shows one group alone, Insert shows the marked
// rows too, the row of no group is kept as the group before it, and the group list
// keeps its columns under the list's own section.
TEST_F(SymbolSelectionTest, TheListFormsGroupListTogglesOnItsImagesAndKeepsItsOwnColumns) {
  CircuitWithGroups({{1u, 0}, {2u, 0}, {0, 0}});  // K1: group 0, K2: group 1, K3: none
  records_.table->Kind[kKindCircuitSymbols].Select = 1;
  static std::vector<std::vector<int32_t>> seen;
  static int checkPixels;
  seen.clear();
  checkPixels = 0;
  AutomationAnswerDialog("SymbolSelectList_Box", [](HWND dialog, const char*, void*) {
    const auto shown = [] {
      std::vector<int32_t> numbers;
      for (const SymbolIndexEntry& e : Symbols().working) numbers.push_back(e.number);
      seen.push_back(numbers);
    };
    AutomationClick(dialog, 32112);
    shown();  // nothing displayed yet
    GroupNotify(dialog, NM_CLICK, 1, 200);  // beside the image: only chosen
    shown();
    GroupNotify(dialog, NM_DBLCLK, 0, 200);
    shown();
    AutomationSelect(dialog, 32102, 1);
    NMLVKEYDOWN key{};
    key.hdr.hwndFrom = GetDlgItem(dialog, 32102);
    key.hdr.idFrom = 32102;
    key.hdr.code = LVN_KEYDOWN;
    key.wVKey = VK_INSERT;
    SendMessageA(dialog, WM_NOTIFY, 32102, reinterpret_cast<LPARAM>(&key));
    shown();
    // The row's check image comes from the library's "Select" pictures.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP picture = CreateCompatibleBitmap(screen, 200, 20);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, picture);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTVIEW;
    item.CtlID = 32102;
    item.hwndItem = GetDlgItem(dialog, 32102);
    item.hDC = dc;
    item.rcItem = {0, 0, 200, 20};
    item.itemData = 1;
    SendMessageA(dialog, WM_DRAWITEM, 32102, reinterpret_cast<LPARAM>(&item));
    const COLORREF back = GetPixel(dc, 60, 1);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) checkPixels += GetPixel(dc, x, y) != back;
    SelectObject(dc, old);
    DeleteObject(picture);
    DeleteDC(dc);
    ListView_SetColumnWidth(GetDlgItem(dialog, 32102), 1, 250);
    GroupNotify(dialog, NM_CLICK, 2, 200);  // the row of the symbols in no group
    AutomationSelect(dialog, 1651, 1);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  int32_t symbol = 0;
  char name[36] = {};
  EXPECT_EQ(Select(4, &symbol, name, nullptr), 1);
  EXPECT_EQ(symbol, 7);
  AutomationAnswerDialog("SymbolSelectList_Box", nullptr, nullptr);
  SymbolSelectState state{};
  ASSERT_EQ(LoadDataState((std::string(kProject) + "Rezevovo.Sta").c_str(), &state, sizeof state), 1);
  EXPECT_EQ(state.group, 1) << "the row of no group is kept as the group before it";
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen[0].empty());
  EXPECT_TRUE(seen[1].empty()) << "a click beside the image changes nothing";
  EXPECT_EQ(seen[2], (std::vector<int32_t>{5})) << "the double-clicked group alone";
  EXPECT_EQ(seen[3], (std::vector<int32_t>{5, 7})) << "Insert shows the marked group too";
  EXPECT_GT(checkPixels, 0) << "the check image is drawn";
  char width[16] = {};
  GetPrivateProfileStringA("SzimbolGroup-C", "Button1", "", width, sizeof width,
                           "C:\\TarvoWin32\\UserSettings\\UserList.ini");
  EXPECT_STREQ(width, "250") << "the list keeps its group columns under its own section";
  GetPrivateProfileStringA("SzimbolGroupS", "Button1", "", width, sizeof width,
                           "C:\\TarvoWin32\\UserSettings\\UserList.ini");
  EXPECT_STREQ(width, "") << "the matrix's section is not the list's";
}

// The text lines of a row in its height: a circuit row has eight lines and a blank one
// after the frame lines; the blank goes first when the row is short, lines that do not
// fit are dropped, and high rows centre the block.
TEST(SymbolListLines, PlacesFollowTheRowHeight) {
  const std::vector<bool> circuit = {false, false, false, false, true, false, false, false, false};
  struct Case {
    int32_t hight;
    std::vector<int32_t> places;
  };
  for (const Case& c : {Case{4, {0, 1, 2, 3, -1, -1, -1, -1, -1}},
                        Case{8, {0, 1, 2, 3, -1, 4, 5, 6, 7}},
                        Case{10, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
                        Case{28, {9, 10, 11, 12, 13, 14, 15, 16, 17}}})
    EXPECT_EQ(SymbolListLinePlaces(circuit, c.hight), c.places) << c.hight;
  int32_t hight = 3;
  EXPECT_FALSE(SymbolListHightClamp(&hight));
  EXPECT_EQ(hight, 4);
  hight = 40;
  EXPECT_FALSE(SymbolListHightClamp(&hight));
  EXPECT_EQ(hight, 28);
  hight = 12;
  EXPECT_TRUE(SymbolListHightClamp(&hight));
}

// The list's column section names the kind, and the two symbol entries keep theirs
// apart from the numbers entry.
TEST(SymbolListLines, SectionsNameTheKindAndTheEntry) {
  EXPECT_EQ(SymbolListSection("SymbolSelected", 4, false), "SymbolSelected-C-S");
  EXPECT_EQ(SymbolListSection("SymbolSelected", 5, true), "SymbolSelected-S");
  EXPECT_EQ(SymbolListSection("SzimbolGroup", 6, false), "SzimbolGroup-D-S");
  EXPECT_EQ(SymbolListSection("SymbolSelected", 7, false), "SymbolSelected-P-S");
}

// A cabinet picked by a caller that wants a view: its views window asks for one, the
// chosen row's view comes back with the symbol and its drawing waits in the paste
// buffer; cancelling the window keeps the matrix open, and a cabinet without views
// needs none.
struct ViewsAnswer {
  int row = -1;  // chosen, -1: "Eldob"
  int rows = 0;
};
ViewsAnswer g_views_;

TEST_F(SymbolSelectionTest, CabinetViewsWindowGivesTheChosenViewWithItsDrawing) {
  HMODULE base = CabinetsWithViews("Szerelőlap"_cp.c_str(), 3);
  ASSERT_NE(base, nullptr);
  AutomationAnswerDialog("ElemToolDlg", [](HWND window, const char*, void*) {
    g_views_.rows = static_cast<int>(SendDlgItemMessageA(window, 14001, LVM_GETITEMCOUNT, 0, 0));
    if (g_views_.row >= 0) AutomationSelect(window, 14001, g_views_.row);
    AutomationClick(window, g_views_.row >= 0 ? IDOK : IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  auto pick = [&](int32_t* view) {
    EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
    int32_t symbol = 0;
    char name[36] = {};
    return SymbolSelect(nullptr, 7, &symbol, name, 0, view, kFlagProject, 1) == 1 ? symbol : -1;
  };

  g_answer_ = Answer{};
  g_answer_.cell = 1;
  g_views_ = ViewsAnswer{};
  g_views_.row = 2;
  int32_t view = 0;
  EXPECT_EQ(pick(&view), 7);
  EXPECT_EQ(g_views_.rows, 3) << "the front view and the two views";
  EXPECT_EQ(view, 3) << "the plate view's row 2";
  EXPECT_EQ(PasteBytes(), Drawing(12));

  // Cancelled: the matrix stays open and is left with "Eldob".
  g_answer_ = Answer{};
  g_answer_.act = [](HWND dialog) {
    AutomationClick(dialog, 31001);
    g_answer_.names.push_back("still open");
  };
  g_views_ = ViewsAnswer{};
  EXPECT_EQ(pick(&view), -1);
  EXPECT_EQ(g_answer_.names.back(), "still open");

  // Symbol 5 has no views: no window, view 0.
  g_answer_ = Answer{};
  g_answer_.cell = 0;
  g_views_ = ViewsAnswer{};
  EXPECT_EQ(pick(&view), 5);
  EXPECT_EQ(g_views_.rows, 0);
  EXPECT_EQ(view, 0);
  AutomationAnswerDialog("ElemToolDlg", nullptr, nullptr);
  records_.host->BaseResourceInstance = nullptr;
  FreeLibrary(base);
}

// Resting on a cabinet in the matrix opens its views popup beside the cell, the cursor
// moved onto it; a cabinet without views shows its front view alone; moving over the
// matrix closes the popup, and leaving the popup closes it too. Taking a view in the
// popup picks the cabinet with that view.
struct HoverSeen {
  bool opened = false, closedByMove = false, closedByLeaving = false;
  int rows = 0, frontRows = 0, cellWidth = 0;
  bool movedOntoPopup = false;
  POINT rested{}, moved{};
};
HoverSeen g_hover_;

TEST_F(SymbolSelectionTest, RestingOnACabinetInTheMatrixOpensItsViewsBesideTheCell) {
  HMODULE base = CabinetsWithViews("Hátul"_cp.c_str(), 0);
  ASSERT_NE(base, nullptr);

  g_answer_ = Answer{};
  g_answer_.cell = -3;
  g_hover_ = HoverSeen{};
  g_answer_.act = [](HWND dialog) {
    const auto rest = [dialog](int cell) {
      HWND item = GetDlgItem(dialog, 31000 + cell);
      RECT r{};
      GetWindowRect(item, &r);
      g_hover_.cellWidth = r.right - r.left;
      SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      GetCursorPos(&g_hover_.rested);
      SendMessageA(item, WM_MOUSEMOVE, 0, 0);
      SendMessageA(dialog, WM_TIMER, 10000, 0);
      HWND popup = CabinetViewsWindow();
      return popup ? static_cast<int>(SendDlgItemMessageA(popup, 14001, LVM_GETITEMCOUNT, 0, 0)) : 0;
    };
    // Symbol 5 in cell 0 has no views: its front view alone; a move over the matrix
    // closes it.
    g_hover_.frontRows = rest(0);
    SendMessageA(dialog, WM_MOUSEMOVE, 0, 0);
    g_hover_.closedByMove = !CabinetViewsOpen();
    // Symbol 7: its front view and two views; the cursor went over onto the popup, and
    // once it has been there, leaving the popup closes it.
    g_hover_.rows = rest(1);
    GetCursorPos(&g_hover_.moved);
    HWND popup = CabinetViewsWindow();
    g_hover_.opened = popup != nullptr;
    if (!popup) return;
    RECT area{};
    GetWindowRect(popup, &area);
    g_hover_.movedOntoPopup = g_hover_.moved.x >= area.left && g_hover_.moved.x < area.right &&
                              g_hover_.moved.y >= area.top && g_hover_.moved.y < area.bottom;
    SendMessageA(popup, WM_TIMER, 1, 0);
    SetCursorPos(area.right + 5, area.bottom + 5);
    SendMessageA(popup, WM_TIMER, 1, 0);
    g_hover_.closedByLeaving = !CabinetViewsOpen();
    // Rested on again, the second view is taken: the popup confirms the matrix.
    rest(1);
    popup = CabinetViewsWindow();
    if (!popup) return;
    AutomationSelect(popup, 14001, 2);
    AutomationClick(popup, IDOK);
  };
  EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
  int32_t symbol = 0, view = 0;
  char name[36] = {};
  EXPECT_EQ(SymbolSelect(nullptr, 7, &symbol, name, 0, &view, kFlagProject, 0), 1);
  EXPECT_EQ(g_hover_.frontRows, 1);
  EXPECT_TRUE(g_hover_.closedByMove);
  EXPECT_TRUE(g_hover_.opened);
  EXPECT_EQ(g_hover_.rows, 3);
  EXPECT_EQ(std::abs(g_hover_.moved.x - g_hover_.rested.x), g_hover_.cellWidth) << "sideways by the cell's width";
  EXPECT_EQ(g_hover_.moved.y, g_hover_.rested.y);
  EXPECT_TRUE(g_hover_.movedOntoPopup);
  EXPECT_TRUE(g_hover_.closedByLeaving);
  EXPECT_EQ(symbol, 7);
  EXPECT_EQ(view, 3);
  EXPECT_EQ(PasteBytes(), Drawing(12));
  EXPECT_FALSE(CabinetViewsOpen());
  records_.host->BaseResourceInstance = nullptr;
  FreeLibrary(base);
}

// The plan of a plate shows as many cut-outs as it has room for.
TEST(CabinetPlate, CutoutCountFollowsThePlatesRoom) {
  struct Case {
    double width, height, side, margin;
    int32_t count;
  };
  for (const Case& c : {Case{800, 600, 20, 5, 28}, Case{400, 500, 20, 5, 31}, Case{100, 600, 20, 5, 1},
                        Case{400, 100, 20, 10, 4}}) {
    PlateCutoutAttrib plate{};
    plate.width = c.width;
    plate.height = c.height;
    plate.left = plate.right = plate.top = plate.bottom = c.side;
    plate.gap = c.margin;
    EXPECT_EQ(CabinetPlateCutoutCount(plate), c.count) << c.width << " x " << c.height;
  }
}

}  // namespace
