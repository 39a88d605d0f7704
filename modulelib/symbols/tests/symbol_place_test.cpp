// Symbol placement: the mirror routines, the angle rules of the position dialog, the
// block build of a single-line symbol in its own line colour, the symbol drawing read
// from its database (a damaged tail left out), the missing catalogue selection library,
// and the position dialog placing a symbol at a typed angle.
#include "symbols/symbol_place.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "db_elem.h"
#include "db_elem_group.h"
#include "frame/module_globals.h"
#include "platform_paths.h"
#include "record_api.h"
#include "stores/catalogues.h"
#include "symbols/symbol_position_box.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

struct Seen {
  uint8_t type;
  int32_t colour;
  std::vector<double> values;
};

class SymbolPlaceTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    host_ = TitleBlockHost();
    std::strcpy(host_->InstallationRoot, "C:\\");
    main_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    host_->MainWindowHandle = main_;
    ModuleGlobalsRecord().host = host_;
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    ModuleGlobalsRecord().resource = LoadLibraryA(windows);
    ASSERT_NE(ModuleGlobalsRecord().resource, nullptr);
    std::memset(ell_.get(), 0, sizeof(Ell));
    ModuleGlobalsRecord().ell = ell_.get();
    SymbolPlace() = SymbolPlaceState{};
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
  }
  void TearDown() override {
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    DestroyWindow(main_);
    ModuleGlobalsRecord() = ModuleGlobals{};
    SegbaseTest::TearDown();
  }
  static void PolylineWrite(int32_t colour, std::vector<double> points) {
    const LineAttrib attrib{0, colour, 1};
    SetLine(&attrib, static_cast<int32_t>(points.size() / 2), points.data());
    ASSERT_EQ(record_write(REC_POLYLINE), 1);
  }
  static std::vector<Seen> PasteRecords() {
    std::vector<Seen> out;
    DrawingDataAdress(0);
    rewind_record();
    for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
      if (t == REC_EMPTY) continue;
      Seen s{t, -1, {}};
      if (t == REC_POLYLINE) {
        record_data_read(t);
        LineAttrib a{};
        int32_t count = 0;
        double points[2 * MAX_WORK_POINTS];
        GetLine(&a, &count, points);
        s.colour = a.color;
        s.values.assign(points, points + 2 * count);
      }
      out.push_back(s);
    }
    DrawingDataAdress(1);
    return out;
  }
  // The frame of the group that begins the paste drawing; empty without a group.
  static std::vector<double> GroupFrame() {
    double frame[4], reference[3];
    DrawingDataAdress(0);
    rewind_record();
    const bool group = next_record(254, 1) == REC_GROUP_START;
    if (group) DbElemFrameGet(frame, reference);
    DrawingDataAdress(1);
    return group ? std::vector<double>(frame, frame + 4) : std::vector<double>{};
  }
  ApplDllVezMu* host_ = nullptr;
  HWND main_ = nullptr;
  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
};

TEST_F(SymbolPlaceTest, MirroringKeepsArcsTurningTheirWayAndTextsReadable) {
  const LineAttrib line{0, 1, 1};
  const double arc[8] = {0, 0, 10, 10, 10, 5, 5, 10};
  double out[8];
  LineAttrib a{};
  SetArc(&line, arc);
  ElementExtentMirror(kMirrorLeftRight);
  GetArc(&a, out);
  EXPECT_EQ(std::vector<double>(out, out + 8), (std::vector<double>{0, 0, -10, 10, -5, 10, -10, 5}))
      << "one reflection swaps start and end";
  SetArc(&line, arc);
  ElementExtentMirror(kMirrorLeftRight | kMirrorUpDown);
  GetArc(&a, out);
  EXPECT_EQ(std::vector<double>(out, out + 8), (std::vector<double>{0, 0, -10, -10, -10, -5, -5, -10}));

  TextAttrib text{};
  text.alignment = 2;
  text.angle = 30;
  text.height = 3;
  text.width = 2;
  const double position[2] = {4, 6};
  SetText(&text, 2, position, "K1");
  TextAttribMirror(kMirrorLeftRight);
  TextAttrib got{};
  int32_t count = 0;
  double where[2];
  char chars[MAX_TEXT_CHARS + 1] = {};
  GetText(&got, &count, where, chars);
  EXPECT_EQ(got.alignment, 8);
  EXPECT_EQ(+got.angle, 150);
  EXPECT_EQ(where[0], -4);
  EXPECT_EQ(where[1], 6);
  const int32_t table[9] = {6, 7, 8, 3, 4, 5, 0, 1, 2};
  for (int32_t code = 0; code < 9; ++code) EXPECT_EQ(TextPositionMirrored(code), table[code]);
}

TEST_F(SymbolPlaceTest, AnglesFollowTheDialogsRules) {
  EXPECT_EQ(AngleFromNumber(90), 270);
  EXPECT_EQ(AngleFromNumber(-30), 30);
  EXPECT_EQ(AngleFromNumber(400), 320);
  struct Case { double angle; int32_t code; };
  for (const Case c : {Case{0, 0}, Case{270, 1}, Case{180, 2}, Case{90, 3}, Case{45, -1}, Case{-0.5, -1}})
    EXPECT_EQ(RotationCodeOf(c.angle), c.code) << c.angle;
  for (int id = 20010; id <= 20013; ++id) EXPECT_EQ(RotationCodeOf(RotationButtonAngle(id)), id - 20010);

  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  HWND combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | CBS_DROPDOWN, 0, 0, 100, 100, dialog,
                               reinterpret_cast<HMENU>(10324), nullptr, nullptr);
  char text[32] = {};
  AngleTextShow(dialog, -0.5);
  GetDlgItemTextA(dialog, 10324, text, sizeof text);
  EXPECT_EQ(std::string(text), std::string("0.5") + AngleUnitText());
  AngleTextShow(dialog, 270);
  GetDlgItemTextA(dialog, 10324, text, sizeof text);
  EXPECT_EQ(std::string(text), std::string("90.0") + AngleUnitText());
  AngleComboFill(combo);
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 25);
  SendMessageA(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(std::string(text), std::string("180 ") + AngleUnitText() + " ");
  SendMessageA(combo, CB_GETLBTEXT, 24, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(std::string(text), std::string("-180 ") + AngleUnitText() + " ");
  DestroyWindow(dialog);
}

TEST_F(SymbolPlaceTest, ASingleLineSymbolIsBuiltIntoOneGroupInItsLineColour) {
  DrawingDataAdress(0);
  PolylineWrite(1, {0, 0, 10, 0, 10, 4});
  PolylineWrite(2, {-3, -2, 5, 6});
  DrawingDataAdress(1);
  SymbolPlaceState& s = SymbolPlace();
  s.kind = kSymbolSingleLine;
  s.number = 12;
  std::strcpy(s.name, "Megszakito");
  s.lineSet = 1;
  s.line = LineAttrib{3, 6, 1};
  SymbolBlockBuild(kMirrorLeftRight);
  const std::vector<Seen> r = PasteRecords();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].type, REC_GROUP_START);
  EXPECT_EQ(r[3].type, REC_GROUP_END);
  EXPECT_EQ(r[1].colour, 6);
  EXPECT_EQ(r[2].colour, 6);
  EXPECT_EQ(r[1].values, (std::vector<double>{0, 0, -10, 0, -10, 4}));
  EXPECT_EQ(GroupFrame(), (std::vector<double>{-10, -2, 3, 6}));

  // Without "LineSet" the records keep their colours.
  DrawingDataAdress(0);
  grafik_layers_clear();
  PolylineWrite(1, {0, 0, 10, 0});
  DrawingDataAdress(1);
  s.lineSet = 0;
  SymbolBlockBuild(0);
  EXPECT_EQ(PasteRecords()[1].colour, 1);
}

// A drawing of texts only has no outline: its group keeps the open extents.
TEST_F(SymbolPlaceTest, ATextOnlyDrawingKeepsTheOpenExtents) {
  DrawingDataAdress(0);
  TextAttrib text{};
  text.height = 3;
  text.width = 2;
  const double position[2] = {4, 6};
  SetText(&text, 2, position, "K1");
  ASSERT_EQ(record_write(REC_TEXT), 1);
  DrawingDataAdress(1);
  SymbolPlace().kind = kSymbolCircuit;
  SymbolBlockBuild(0);
  EXPECT_EQ(GroupFrame(), (std::vector<double>{1e10, 1e10, -1e10, -1e10}));
}

TEST_F(SymbolPlaceTest, ASymbolDrawingIsReadAsFarAsItsRecordsAreSound) {
  // The drawing of symbol 2: two polylines as the drawing buffer holds them.
  DrawingDataAdress(1);
  PolylineWrite(4, {0, 0, 8, 0});
  PolylineWrite(5, {0, 0, 0, 8});
  RecordBufferDesc* drawing = DrawingDataAdressExt(nullptr, 0);
  std::vector<uint8_t> bytes(drawing->data, drawing->data + drawing->position->end);
  all_grafik_layers_clear();
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
  const int16_t levels[5] = {4, 8, 0, 0, 0};
  ASSERT_EQ(MsfDataBaseCreate(4, "C:\\TarvoWin32\\Data\\", "Rezevovo", levels,
                              "LogikalSymbolData for TarvoCAD VOLMARK V8.4"), 0);
  ASSERT_EQ(DataBaseSetSegmens(4, 1, 2, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(4, 1, 2, 1, bytes.data(), static_cast<int>(bytes.size())), 0);
  // Symbol 3: the same with the second record's closing length damaged.
  std::vector<uint8_t> damaged = bytes;
  damaged[damaged.size() - 1] ^= 0x40;
  ASSERT_EQ(DataBaseSetSegmens(4, 1, 3, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(4, 1, 3, 1, damaged.data(), static_cast<int>(damaged.size())), 0);
  // Symbol 4: the records without the buffer's leading empty record before them.
  ASSERT_EQ(bytes[3], REC_EMPTY);
  ASSERT_EQ(DataBaseSetSegmens(4, 1, 4, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(4, 1, 4, 1, bytes.data() + GRAFIK_RECORD_OVERHEAD,
                                 static_cast<int>(bytes.size()) - GRAFIK_RECORD_OVERHEAD), 0);
  ASSERT_EQ(DataBaseUnitClose(4), 0);

  SymbolPlaceState& s = SymbolPlace();
  s.kind = kSymbolCircuit;
  s.number = 4;
  PlaceFieldSymbolDataRead();
  ASSERT_EQ(PasteRecords().size(), 2u);
  // Built in one colour, each record is written anew and the buffer compacted: both stay.
  s.kind = kSymbolSingleLine;
  s.lineSet = 1;
  SymbolBlockBuild(0);
  ASSERT_EQ(PasteRecords().size(), 4u);
  EXPECT_EQ(PasteRecords()[2].values, (std::vector<double>{0, 0, 0, 8}));
  s.kind = kSymbolCircuit;
  s.lineSet = 0;
  s.number = 2;
  PlaceFieldSymbolDataRead();
  std::vector<Seen> r = PasteRecords();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].colour, 4);
  EXPECT_EQ(r[1].values, (std::vector<double>{0, 0, 0, 8}));
  s.number = 3;
  PlaceFieldSymbolDataRead();
  r = PasteRecords();
  ASSERT_EQ(r.size(), 1u) << "the damaged record and what follows it stay out";
  EXPECT_EQ(r[0].colour, 4);
  s.number = 7;  // never stored: the paste buffer stays as it was
  PlaceFieldSymbolDataRead();
  EXPECT_EQ(PasteRecords().size(), 1u);
}

TEST_F(SymbolPlaceTest, WithoutTheCatalogueSelectionNoSymbolIsChosen) {
  SymbolPlace().kind = kSymbolCircuit;
  // The library is not installed: message 11 names it (the electrical shell's box) and
  // nothing is chosen.
  EXPECT_EQ(PlaceSymbolSelectViaCatpicker(main_, 1, 0, 0, 0, 1), 0);
  EXPECT_EQ(SymbolPlace().number, 0);
  EXPECT_EQ(SymbolPlace().manufacturer.Name[0], 0);
}

// A module that builds its own groups keeps that build through the catalogue command,
// whatever build an earlier command left behind.
TEST_F(SymbolPlaceTest, TheCatalogueCommandBuildsWithTheStartedModulesGroupBuild) {
  static int built = 0;
  built = 0;
  const auto own = [](uint8_t) { ++built; };
  SymbolPlace().moduleGroupBuild = own;
  SymbolPlace().groupBuild = [](uint8_t) {};
  PlaceCatalogueSymbolCommand(kSymbolPlace);
  EXPECT_EQ(SymbolPlace().groupBuild, +own);
  EXPECT_EQ(built, 1) << "the build after the (missing) picker is the module's";
  SymbolPlace().moduleGroupBuild = nullptr;
  PlaceCatalogueSymbolCommand(kSymbolPlace);
  EXPECT_EQ(SymbolPlace().groupBuild, nullptr) << "without a module's build the plain one";
}

TEST_F(SymbolPlaceTest, APlacedSymbolLandsAtItsPointTurnedByItsAngle) {
  DrawingDataAdress(0);
  PolylineWrite(3, {0, 0, 10, 0});
  DrawingDataAdress(1);
  BaseState* state = host_->BaseStateRecord;
  state->PasteFactors[0] = 2;
  state->PasteFactors[1] = 2;
  const double point[2] = {100, 50};
  SymbolPlaceDraw(kSymbolCircuit, 2, 90, point);
  EXPECT_EQ(+state->PasteFactors[0], 2) << "the scales come back";
  std::vector<double> placed;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
    if (t != REC_POLYLINE) continue;
    record_data_read(t);
    LineAttrib a{};
    int32_t count = 0;
    double points[2 * MAX_WORK_POINTS];
    GetLine(&a, &count, points);
    placed.assign(points, points + 2 * count);
  }
  ASSERT_EQ(placed.size(), 4u);
  EXPECT_NEAR(placed[0], 100, 1e-9);
  EXPECT_NEAR(placed[1], 50, 1e-9);
  // The system's degree factor is not exactly 2 pi / 360: a quarter turn is near, not exact.
  EXPECT_NEAR(placed[2], 100, 1e-5) << "turned a quarter: the line stands upright";
  EXPECT_NEAR(std::fabs(placed[3] - 50), 10, 1e-5) << "at scale 1 whatever the view's scales";
}

int TypeNinety(HWND dialog, const char*, void*) {
  AutomationSetText(dialog, 10324, "90");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(SymbolPlaceTest, TheDialogTakesATypedAngleAndPlaces) {
  AutomationAnswerDialog("SzimbolPozicioBox", TypeNinety, nullptr);
  SymbolPlaceState& s = SymbolPlace();
  s.kind = kSymbolCircuit;
  const INT_PTR result =
      DialogBoxParamA(ModuleGlobalsRecord().resource, "SzimbolPozicioBox", main_, SymbolPositionDlgProc, 0);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(s.result, kSymbolDialogPlace);
  EXPECT_EQ(s.angle, 270);
  EXPECT_EQ(s.rotationCode, 1);
  EXPECT_EQ(host_->CommandRedrawHook, nullptr) << "the rubber callback goes with the dialog";
}

struct DialogLook {
  int height = 0;
  bool lineRow = false;
};
DialogLook g_look;

int LookAndCancel(HWND dialog, const char*, void*) {
  RECT r;
  GetWindowRect(dialog, &r);
  g_look.height = r.bottom - r.top;
  g_look.lineRow = IsWindowVisible(GetDlgItem(dialog, 10329)) != FALSE;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(SymbolPlaceTest, OnlySingleLineSymbolsShowTheLineAndMirrorRows) {
  AutomationAnswerDialog("SzimbolPozicioBox", LookAndCancel, nullptr);
  SymbolPlaceState& s = SymbolPlace();
  s.kind = kSymbolCircuit;
  EXPECT_EQ(DialogBoxParamA(ModuleGlobalsRecord().resource, "SzimbolPozicioBox", main_, SymbolPositionDlgProc, 0), 0);
  const DialogLook circuit = g_look;
  s.kind = kSymbolSingleLine;
  DialogBoxParamA(ModuleGlobalsRecord().resource, "SzimbolPozicioBox", main_, SymbolPositionDlgProc, 0);
  EXPECT_FALSE(circuit.lineRow);
  EXPECT_TRUE(g_look.lineRow);
  EXPECT_EQ(g_look.height - circuit.height, 2 * GetSystemMetrics(SM_CYICON));
}

POINT g_opened{-1, -1};

int MoveAwayAndCancel(HWND dialog, const char*, void*) {
  RECT r;
  GetWindowRect(dialog, &r);
  g_opened = {r.left, r.top};
  MoveWindow(dialog, 300, 200, r.right - r.left, r.bottom - r.top, TRUE);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

int NoteAndCancel(HWND dialog, const char*, void*) {
  RECT r;
  GetWindowRect(dialog, &r);
  g_opened = {r.left, r.top};
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The dialog opens again where the designer left it, as long as it fits inside the main
// window's client area there; else it goes beside the point again.
TEST_F(SymbolPlaceTest, TheDialogOpensWhereItWasLeftWhileThatFits) {
  SymbolPlace().kind = kSymbolCircuit;
  AutomationAnswerDialog("SzimbolPozicioBox", MoveAwayAndCancel, nullptr);
  DialogBoxParamA(ModuleGlobalsRecord().resource, "SzimbolPozicioBox", main_, SymbolPositionDlgProc, 0);
  const POINT beside = g_opened;
  ASSERT_FALSE(beside.x == 300 && beside.y == 200) << "the fixture's first place must differ from the moved one";
  AutomationAnswerDialog("SzimbolPozicioBox", NoteAndCancel, nullptr);
  DialogBoxParamA(ModuleGlobalsRecord().resource, "SzimbolPozicioBox", main_, SymbolPositionDlgProc, 0);
  EXPECT_EQ(g_opened.x, 300);
  EXPECT_EQ(g_opened.y, 200);

  // Left partly outside the main window: beside the point once more.
  AutomationAnswerDialog("SzimbolPozicioBox", [](HWND dialog, const char*, void*) {
    RECT r;
    GetWindowRect(dialog, &r);
    MoveWindow(dialog, 790, 590, r.right - r.left, r.bottom - r.top, TRUE);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  DialogBoxParamA(ModuleGlobalsRecord().resource, "SzimbolPozicioBox", main_, SymbolPositionDlgProc, 0);
  AutomationAnswerDialog("SzimbolPozicioBox", NoteAndCancel, nullptr);
  DialogBoxParamA(ModuleGlobalsRecord().resource, "SzimbolPozicioBox", main_, SymbolPositionDlgProc, 0);
  EXPECT_EQ(g_opened.x, beside.x);
  EXPECT_EQ(g_opened.y, beside.y);
}

TEST_F(SymbolPlaceTest, DrawingPointsMapToWindowPixels) {
  BaseState* state = host_->BaseStateRecord;
  const double view[4] = {100, 200, 300, 300};
  std::memcpy(state->ViewRect, view, sizeof view);
  state->XScale = 0.5;
  state->YScale = 0.5;
  const int32_t window[4] = {10, 0, 410, 200};
  std::memcpy(state->WindowRect, window, sizeof window);
  int32_t column = 0, row = 0;
  DrawingToWindowPoint(150, 250, &column, &row);
  EXPECT_EQ(column, 110);
  EXPECT_EQ(row, 99);
  DrawingToWindowPoint(100, 200, &column, &row);
  EXPECT_EQ(column, 10);
  EXPECT_EQ(row, 199) << "the bottom row of the window for the view's lowest y";
}

}  // namespace

namespace {

// A place symbol chosen while no manufacturer database is selected: its place record
// comes from the standard place symbol catalogue, which is closed again, and its group
// carries the manufacturer, the outline filled and the label, without layer 2's records.
TEST_F(SymbolPlaceTest, APlaceSymbolsGroupCarriesItsManufacturerOutlineAndLabel) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
  const int16_t levels[5] = {4, 8, 0, 0, 0};
  ASSERT_EQ(MsfDataBaseCreate(kSymbolPlace, "C:\\TarvoWin32\\Data\\", "Duvezido", levels,
                              "PlaceSymbolData for TarvoCAD VOLMARK V8.4"), 0);
  PlaceSymbolRecord stored{};
  stored.labelX = 2;
  stored.labelY = 3;
  stored.labelAlignment = 7;
  stored.outlineCount = 4;
  const double square[4][2] = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
  std::memcpy(stored.outline, square, sizeof square);
  ASSERT_EQ(DataBaseSetSegmens(kSymbolPlace, 1, 3, 2), 0);
  ASSERT_EQ(DataBaseSegmensWrite(kSymbolPlace, 1, 3, 2, &stored, sizeof stored), 0);
  ASSERT_EQ(DataBaseUnitClose(kSymbolPlace), 0);

  SymbolPlaceState& s = SymbolPlace();
  s.kind = kSymbolPlace;
  s.number = 3;
  s.readPlaceRecord = s.addOutline = s.clearLayer2 = 1;
  std::strcpy(s.placeLook.labelText, "+A1");
  s.placeLook.label.alignment = 4;
  s.placeLook.label.height = 2.5;
  std::strcpy(s.manufacturer.Name, "Gyarto");
  ASSERT_EQ(PlaceSymbolRecordLoad(12), 1);
  EXPECT_EQ(+s.placeRecord.labelAlignment, 4) << "the module's alignment";
  int read = 0;
  int16_t probe = 0;
  EXPECT_LT(DataBaseSegmensRead(kSymbolPlace, 1, 3, 2, &probe, sizeof probe, &read), 0) << "the catalogue was closed";
  EXPECT_EQ(PlaceSymbolRecordLoad(13), 0) << "no database of that unit";
  ASSERT_EQ(PlaceSymbolRecordLoad(12), 1);

  DrawingDataAdress(0);
  PolylineWrite(1, {0, 0, 5, 5});
  SetWriteLayer(2);
  PolylineWrite(2, {1, 1, 2, 2});
  SetWriteLayer(1);
  DrawingDataAdress(1);
  SymbolBlockBuild(0);
  std::vector<uint8_t> types;
  for (const Seen& r : PasteRecords()) types.push_back(r.type);
  EXPECT_EQ(types, (std::vector<uint8_t>{REC_GROUP_START, REC_POLYLINE, REC_FILLED_POLYLINE, REC_TEXT, REC_GROUP_END}));
  DrawingDataAdress(0);
  rewind_record();
  ASSERT_EQ(next_record(254, 1), REC_GROUP_START);
  uint8_t maker[33] = {};
  EXPECT_EQ(JellOlvAdat_Nev("Manufacturer", maker, sizeof maker), 33);
  DrawingDataAdress(1);
  EXPECT_STREQ(reinterpret_cast<const char*>(maker), "Gyarto");
}

}  // namespace
