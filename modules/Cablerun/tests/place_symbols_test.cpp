// A mounting place's catalogue symbol: which catalogue, level and element its number and
// kind read (place symbols above 5000 shifted, the device catalogue's 5000 and 10000, a
// cabinet never from the device catalogues), the planned symbol restored with its name
// and sizes, its drawing for the preview, and the texts the place dialogs show for it.
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cablerun_frame.h"
#include "cp1250.h"
#include "drawing_fixture.h"
#include "frame/module_root.h"
#include "places/place_attrib_dialog.h"
#include "places/place_list_window.h"
#include "places/place_symbols.h"
#include "segbase.h"
#include "stores/place_symbol_record.h"

using namespace modulekit;

namespace {

constexpr int kScratch = 20;

struct Symbol {
  int level;
  int element;
  int dataSegment;
  int drawingSegment;
  const char* name;
  float size;  // size X; Y and Z follow by 100 each
};

class PlaceSymbolTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ModuleInstallRootSet("C:\\");
    std::memcpy(keptRoot_, ModuleGlobalsRecord().host->InstallationRoot, sizeof keptRoot_);
    std::strcpy(ModuleGlobalsRecord().host->InstallationRoot, "C:\\");
    namespace fs = std::filesystem;
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    // A real place symbol's drawing from the shipped catalogue.
    fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Duvezido.Msf",
                  drive_.Linux("TarvoWin32/Data/Shipped.Msf"));
    ASSERT_GE(DataBaseUnitOpen(kScratch, "C:\\TarvoWin32\\Data\\Shipped.Msf", 0), 0);
    drawing_.resize(128000);
    int read = 0;
    ASSERT_EQ(DataBaseSegmensRead(kScratch, 1, 1, 1, drawing_.data(), 128000, &read), 0);
    drawing_.resize(static_cast<size_t>(read));
    DataBaseUnitClose(kScratch);
    const int16_t symbols[5] = {2, 8000, 0, 0, 0};
    Catalogue("Duvezido", "PlaceSymbolData for TarvoCAD VOLMARK V8.4", symbols,
              {{1, 2048, 2, 1, "Hely 2048", 100}, {1, 7049, 2, 1, "Hely 7049", 110}});
    Catalogue("Szekreny", "FieldSymbolData for TarvoCAD VOLMARK V9.3", symbols,
              {{1, 7049, 2, 1, "Szekrény 7049", 120}});
    const int16_t devices[5] = {2, 1, 1, 8, 8};
    Catalogue("Keszulek", "AparatDataBase for TarvoCAD VOLMARK V9.3", devices,
              {{3, 3, 9, 10, "Készülék 3", 130}, {4, 5, 7, 8, "Névleges 5", 140}});
    PlaceEdit() = PlaceAttribEditState{};
  }
  void TearDown() override {
    PlaceEdit() = PlaceAttribEditState{};
    std::memcpy(ModuleGlobalsRecord().host->InstallationRoot, keptRoot_, sizeof keptRoot_);
    DrawingTest::TearDown();
  }

  void Catalogue(const char* base, const char* identification, const int16_t* levels,
                 const std::vector<Symbol>& symbols) {
    const std::string path = std::string("C:\\TarvoWin32\\Data\\") + base + ".Msf";
    ASSERT_EQ(DataBaseUnitNewOpen(kScratch, path.c_str(), levels), 0);
    ASSERT_EQ(DataBaseSetSegmens(kScratch, 0, 1, 1), 0);
    ASSERT_EQ(DataBaseNameWrite(kScratch, 0, 1, identification), 0);
    for (const Symbol& s : symbols) {
      ASSERT_EQ(DataBaseSetSegmens(kScratch, s.level, s.element, 10), 0);
      ASSERT_EQ(DataBaseNameWrite(kScratch, s.level, s.element, cp1250::FromUtf8(s.name).c_str()), 0);
      PlaceSymbolRecord record{};
      record.sizeX = s.size;
      record.sizeY = s.size + 100;
      record.sizeZ = s.size + 200;
      ASSERT_EQ(DataBaseSegmensWrite(kScratch, s.level, s.element, s.dataSegment, &record, sizeof record), 0);
      ASSERT_EQ(DataBaseSegmensWrite(kScratch, s.level, s.element, s.drawingSegment, drawing_.data(),
                                     static_cast<int>(drawing_.size())),
                0);
    }
    DataBaseUnitClose(kScratch);
  }

  static void PlaceSet(int16_t device, int16_t planned, int16_t deviceType = 0, double allowance = 0) {
    PlaceData& d = PlaceEdit().place.data;
    d.device = device;
    d.symbolPlanned = planned;
    d.symbolShown = 1;
    d.deviceType = deviceType;
    d.cableAllowance = allowance;
    std::strcpy(d.symbolName, "régi");
    d.sizeX = d.sizeY = d.sizeZ = 999;
  }

  static int PasteRecords() {
    DrawingDataAdress(0);
    rewind_record();
    int n = 0;
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) ++n;
    DrawingDataAdress(1);
    return n;
  }

  char keptRoot_[sizeof(ApplDllVezMu::InstallationRoot)] = {};
  std::vector<uint8_t> drawing_;
};

TEST_F(PlaceSymbolTest, ThePlannedSymbolIsReadFromTheCatalogueItsNumberAndKindSelect) {
  struct Case {
    int16_t device, symbol, deviceType;
    const char* name;
    double sizeX;
  } cases[] = {
      {1, 7048, 0, "Hely 2048", 100},          // a place symbol above 5000 is shifted down by 5000
      {1, 7049, 0, "Hely 7049", 110},          // beyond 7048 it is not
      {0, 7049, 0, "Szekrény 7049", 120},      // a cabinet place reads the cabinets whatever its number
      {3, 5000, 0, "Készülék 3", 130},         // the device's own catalogue element
      {1, 10000, 5, "Névleges 5", 140},        // the device type's nominal element
      {1, 10000, -2, "?", 0},                  // a converted old place: no type, nothing read
      {1, 0, 0, "?", 0},                       // no symbol
      {1, 7500, 0, "?", 0},                    // an element the catalogue lacks
  };
  for (const Case& c : cases) {
    PlaceSet(c.device, c.symbol, c.deviceType);
    ResetPlaceSymbolToPlanned();
    const PlaceData& d = PlaceEdit().place.data;
    EXPECT_EQ(d.symbolShown, c.symbol);
    EXPECT_EQ(cp1250::ToUtf8(std::string(d.symbolName, strnlen(d.symbolName, sizeof d.symbolName))), c.name)
        << c.symbol;
    EXPECT_DOUBLE_EQ(d.sizeX, c.sizeX) << c.symbol;
    EXPECT_DOUBLE_EQ(d.sizeY, c.sizeX > 0 ? c.sizeX + 100 : 0) << c.symbol;
    EXPECT_DOUBLE_EQ(d.cableAllowance, c.sizeX > 0 ? c.sizeX + 200 : 0) << "an allowance of 0 becomes size Z";
  }
  // A given allowance stays; the catalogue's unit is free again for the next read.
  PlaceSet(1, 7048, 0, 55);
  ResetPlaceSymbolToPlanned();
  EXPECT_DOUBLE_EQ(PlaceEdit().place.data.cableAllowance, 55);
  PlaceSet(1, 7049, 0, 55);
  ResetPlaceSymbolToPlanned();
  EXPECT_DOUBLE_EQ(PlaceEdit().place.data.sizeX, 110);
}

TEST_F(PlaceSymbolTest, ThePreviewHoldsTheSymbolsDrawingOrNothing) {
  PlaceSet(1, 7048);
  ResetPlaceSymbolToPlanned();
  LoadPlaceSymbolGraphics();
  EXPECT_GT(PasteRecords(), 1);
  PlaceSet(1, 10000, -2);
  ResetPlaceSymbolToPlanned();
  LoadPlaceSymbolGraphics();
  EXPECT_EQ(PasteRecords(), 0) << "an unreadable symbol leaves the preview empty";
}

INT_PTR CALLBACK NoProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

// Shown on its page, whether or not the page itself is on the screen.
bool Shown(HWND page, int id) { return (GetWindowLongA(GetDlgItem(page, id), GWL_STYLE) & WS_VISIBLE) != 0; }

TEST_F(PlaceSymbolTest, TheSymbolPageSaysWhereTheSymbolComesFrom) {
  struct Case {
    int16_t device, planned, shown;
    bool sample;
    const char* kind;
    const char* state;
    bool backShown;
  } cases[] = {
      {1, 0, 0, false, "Készülék...", "Nincs megadva!...", false},
      {1, 7048, 7048, false, "Készülék...", "Adathoz rendelve.", false},
      {1, 9, 9, false, "Készülék...", "Típushoz rendelve.", false},
      {3, 5000, 5000, false, "Készülék...", "", false},
      {1, 7048, 7049, false, "Készülék...", "* Eltér a tervtől", true},
      {0, 7049, 7049, false, "Szekrény...", "", false},
  };
  HWND owner = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
  for (const Case& c : cases) {
    HWND page = CreateDialogParamA(ModuleGlobalsRecord().resource, "PlaceTypeBox", owner, NoProc, 0);
    ASSERT_NE(page, nullptr);
    PlaceSet(c.device, c.planned);
    PlaceEdit().place.data.symbolShown = c.shown;
    ShowPlaceSymbolStatus(page);
    char text[64] = "";
    GetDlgItemTextA(page, 32122, text, sizeof text);
    EXPECT_EQ(cp1250::ToUtf8(text), c.kind) << c.shown;
    GetDlgItemTextA(page, 32125, text, sizeof text);
    EXPECT_EQ(cp1250::ToUtf8(text), c.state) << c.shown;
    EXPECT_EQ(Shown(page, 1615), c.backShown) << c.shown;
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, 1616)));
    DestroyWindow(page);
  }
  // The defaults of new places have no catalogue symbol.
  HWND page = CreateDialogParamA(ModuleGlobalsRecord().resource, "PlaceTypeBox", owner, NoProc, 0);
  ASSERT_NE(page, nullptr);
  PlaceEdit().sample = true;
  ShowPlaceSymbolStatus(page);
  char text[64] = "";
  GetDlgItemTextA(page, 32124, text, sizeof text);
  EXPECT_STREQ(text, "<?>");
  EXPECT_FALSE(Shown(page, 32125));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1616)));
  EXPECT_FALSE(Shown(page, 4103));
  EXPECT_FALSE(Shown(page, 4104));
  DestroyWindow(page);
  DestroyWindow(owner);
}

// The place list's cells and row colours.
class PlaceListRows : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    std::memcpy(keptPage_, CablerunModule().pageText, sizeof keptPage_);
    std::strcpy(CablerunModule().pageText, "lap..");
    PlaceTableFree();
  }
  void TearDown() override {
    PlaceTableFree();
    std::memcpy(CablerunModule().pageText, keptPage_, sizeof keptPage_);
    DrawingTest::TearDown();
  }
  static PlaceEntry& Add(uint8_t flags) {
    PlaceEntry* e = PlaceEntryAppend();
    e->data.data.flags = flags;
    ++PlaceTable().count;
    return *e;
  }
  static std::string Cell(int entry, int column) {
    char text[128];
    PlaceListCellText(entry, column, text, sizeof text);
    return cp1250::ToUtf8(text);
  }
  char keptPage_[sizeof CablerunModule().pageText] = {};
};

TEST_F(PlaceListRows, TheCellsShowThePlaceAsItIsDrawnOrNot) {
  PlaceEntry& drawn = Add(kPlaceCabinet);
  std::strcpy(drawn.data.data.installation, "=J01");
  std::strcpy(drawn.data.data.location, "+H01");
  std::strcpy(drawn.data.data.description, "Szekrény"_cp.c_str());
  drawn.page = 3;
  drawn.x = 1200.4;
  drawn.y = -80;
  drawn.angle = -90;
  drawn.data.data.mountingHeight = 1500;
  drawn.data.data.symbolShown = drawn.data.data.symbolPlanned = 12;
  std::strcpy(drawn.data.data.symbolName, "AE 1060");
  drawn.data.data.sizeX = 600;
  drawn.data.data.sizeY = 0.5;
  drawn.data.data.sizeZ = 2000;
  drawn.data.graphics.labelFlags = kLabelBadge;
  std::memcpy(drawn.data.graphics.labelText, "12", 3);
  PlaceEntry& named = Add(kPlaceDevice);
  std::strcpy(named.data.data.location, "+K1");
  named.data.data.symbolShown = 7049;
  named.data.data.symbolPlanned = 7048;
  std::strcpy(named.data.data.symbolName, "Relé"_cp.c_str());

  const struct {
    int entry, column;
    const char* text;
  } cells[] = {
      {0, 0, "=J01"},  {0, 1, "+H01 (12)"}, {0, 2, "Szekrény"}, {0, 3, "3.lap.."}, {0, 4, "1200"}, {0, 5, "-80"},
      {0, 6, "1500"},  {0, 7, "90"},        {0, 9, "AE 1060"},  {0, 10, "600"},    {0, 11, "0"},   {0, 12, "2000"},
      {1, 1, "+K1"},   {1, 3, "-"},         {1, 4, "-"},        {1, 5, "-"},       {1, 9, "Relé*"},
  };
  for (const auto& c : cells) EXPECT_EQ(Cell(c.entry, c.column), c.text) << c.entry << "/" << c.column;
  named.data.data.symbolShown = 0;
  for (int column : {8, 9}) EXPECT_EQ(Cell(1, column), "?") << column;
  for (int column : {10, 11, 12}) EXPECT_EQ(Cell(1, column), "-") << column;
}

TEST_F(PlaceListRows, TheRowColourFollowsThePlaceKindAndTheDuplicateMark) {
  const struct {
    uint8_t flags;
    uint32_t colour;
  } rows[] = {
      {kPlaceDevice, 0xFFDCDC},  {kPlaceDevice | kPlaceDuplicate, 0xF0E1FF},
      {kPlaceFree, 0xDCDCDC},    {kPlaceFree | kPlaceDuplicate, 0xE1E1FF},
      {kPlaceCabinet, GetSysColor(COLOR_WINDOW)}, {kPlaceCabinet | kPlaceDuplicate, 0xF0F0FF},
      {0, 0xDCFFDC},             {kPlaceDuplicate, 0xE1F0FF},
  };
  for (const auto& r : rows) Add(r.flags);
  for (int i = 0; i < static_cast<int>(std::size(rows)); ++i)
    EXPECT_EQ(PlaceListRowColour(i), rows[i].colour) << i;
}

}  // namespace
