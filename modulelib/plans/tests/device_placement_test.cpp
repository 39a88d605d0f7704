// Device placement through a field database: a new device registered with its first
// placed symbol, names of symbols of a device without type, own-placement angles, parts
// removed (the device and its code with the last one), the device's place following its
// parts, the text display flags and the save of the device being edited.
#include "plans/device_placement.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "base_state.h"
#include "cp1250.h"
#include "plans/device_edit.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "segbase.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_settings.h"
#include "symbols/symbol_graphics.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "title_blocks.h"
#include "user_transform.h"
#include "work_area.h"
#include "volmarkmain.h"
#include "win32_user.h"
#include "system_paths_fixture.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class DevicePlacementTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    // Placing a part builds its graphics in the drawing system's paste buffer.
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    FieldUnit() = FieldUnitState{};
    DeviceEdit() = DeviceEditState{};
    DevicePlacingState() = DevicePlacing{};
    LetterLists().codeCount = 0;
    LetterLists().numberCount = 0;
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    std::memset(&Apparatus().symbols, 0, sizeof Apparatus().symbols);
    std::memset(&Apparatus().terminals, 0, sizeof Apparatus().terminals);
    std::filesystem::create_directories(Linux("Minta.All/MEZO__1"));
    int16_t sizes[5] = {12, 255, 256, 4090, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(1, Path("Minta.All\\MEZO__1\\Mezo.Dat").c_str(), sizes), 0);
    FieldUnit().unit = 1;
    CurrentFieldState().pageNumber = 3;
  }
  // A new device "-K1" with `symbols` symbol rows, placed with its first row.
  int NewDevice(int symbols, int typeNumber) {
    DeviceEditState& d = DeviceEdit();
    d.device = -1000;
    d.place = 1;
    RecordTextSet(d.signCode, "K");
    RecordTextSet(d.deviceName, "K1");
    d.typeNumber = typeNumber;
    LetterLists().numberCount = 1;
    std::memset(&LetterLists().numbers[0], 0, sizeof(SignNumberEntry));
    LetterLists().numbers[0].apparatus = -1000;
    RecordTextSet(LetterLists().numbers[0].designation, "K1");
    d.entryIndex = 0;
    Apparatus().record.symbolCount = static_cast<int16_t>(symbols);
    d.symbolRow = 0;
    DevicePlacingState().symbolNumber = 12;
    DevicePlacingState().symbolTerminals = 2;
    RecordTextSet(DevicePlacingState().symbolName, "RELE");
    EXPECT_EQ(StoreDevicePlacement(4, 7, 1, 0, 0), 1);
    return d.device;
  }
};

TEST(TextDisplayFlagsTest, PackAndUnpack) {
  uint8_t options[34] = {};
  options[8] = 1;
  options[10] = 3;
  options[13] = 0;   // the page reference stays on
  options[15] = 2;
  options[19] = 1;
  options[21] = 1;
  options[22] = 1;
  options[27] = 1;
  options[33] = 1;
  uint8_t flags[5] = {};
  TextDisplayFlagsPack(options, flags);
  EXPECT_EQ(flags[0], 1 | (3 << 3));
  EXPECT_EQ(flags[1], 2 << 3);
  EXPECT_EQ(flags[2], 2 | 8 | 16);
  EXPECT_EQ(flags[3], 8);
  EXPECT_EQ(flags[4], 8);
  uint8_t back[34] = {};
  TextDisplayFlagsUnpack(flags, back);
  EXPECT_EQ(back[8], 1);
  EXPECT_EQ(back[10], 3);
  EXPECT_EQ(back[13], 0);
  EXPECT_EQ(back[15], 2);
  EXPECT_EQ(back[19], 1);
  // These receive the bit's own value.
  EXPECT_EQ(back[21], 8);
  EXPECT_EQ(back[22], 16);
  EXPECT_EQ(back[27], 8);
  EXPECT_EQ(back[33], 8);
  options[13] = 1;   // turned off: the record's mark says so
  TextDisplayFlagsPack(options, flags);
  EXPECT_EQ(flags[1], 1 | (2 << 3));
  TextDisplayFlagsUnpack(flags, back);
  EXPECT_EQ(back[13], 1);
}

TEST_F(DevicePlacementTest, ANewDeviceIsRegisteredWithItsPlacedSymbol) {
  const int device = NewDevice(4, 0);
  ASSERT_GE(device, 1);
  ASSERT_EQ(SignCodesRead(1), 0);
  ASSERT_EQ(LetterLists().codeCount, 1);
  ASSERT_EQ(SignNumbersRead(1, LetterLists().codes[0].group), 0);
  EXPECT_EQ(LetterLists().numbers[0].apparatus, device);

  // Row index 3 of a device without type takes the symbol's name and terminal numbers,
  // and the frame of the orientation it is placed in.
  DeviceEdit().symbolRow = 3;
  DeviceEdit().orientation = 1;
  SymbolFrameRecordLoad(4, 0);
  StoreDeviceSymbolPlacement(9, 2);
  ASSERT_EQ(ApparatusRecordWrite(1, device, 1, 1, 0), 0);
  ASSERT_GE(ApparatusRecordRead(1, device, 1, 1), 0);
  const ApparatusSymbolRecord& row = Apparatus().symbols.symbol[3];
  EXPECT_STREQ(row.terminalList, "RELE,40,41");
  EXPECT_EQ(+row.symbolNumber, 12);
  EXPECT_EQ(+row.placed, 2);
  EXPECT_EQ(row.page, 3);
  EXPECT_EQ(row.column, 9);
  EXPECT_EQ(row.row, 2);
  EXPECT_EQ(row.symbolIndex, 4);
  EXPECT_EQ(row.rotation, 1);
  EXPECT_EQ(+row.frame[0], -5.0f);
  EXPECT_EQ(+row.frame[3], 5.0f);
  EXPECT_EQ(row.designation[0], 0.0f);
  EXPECT_EQ(row.designation[1], 7.0f);
  EXPECT_EQ(row.designation[2], 0.0f);
  EXPECT_EQ(+row.pageNumberText[1], -6.5f);
  EXPECT_EQ(row.freeTextPosition[1], -9.0f);
  EXPECT_EQ(+row.terminalText[0].pointX, -5.0f);
  EXPECT_EQ(+row.terminalText[0].pointY, 0.0f);
  EXPECT_EQ(row.terminalText[0].alignment, 2);
  EXPECT_EQ(+row.terminalText[1].pointX, 5.0f);
  EXPECT_EQ(+row.terminalText[1].alignment, 0);
  EXPECT_STREQ(Apparatus().symbols.symbol[0].terminalList, "RELE,10,11");
  // The first placement built the symbol's graphics and kept them with the device.
  std::vector<uint8_t> graphics(200000);
  int length = 0;
  ASSERT_EQ(DataBaseSegmensRead(1, 3, device, 4, graphics.data(), static_cast<int>(graphics.size()), &length), 0);
  EXPECT_GE(length, 13);
  EXPECT_EQ(DeviceHasPlacedParts(), 1);
}

// The dialog's page reference switch, placed with a symbol and drawn: the reference text
// is on the text layer exactly while the switch is left on.
TEST_F(DevicePlacementTest, APlacedSymbolShowsItsPageReferenceUnlessTurnedOff) {
  const int device = NewDevice(2, 0);
  ModuleGlobalsRecord().host = TitleBlockHost();
  const int32_t on = 1;
  std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + 4292, &on, sizeof on);
  Apparatus().record.referenceNumber = 7;
  for (uint8_t off : {0, 1}) {
    DeviceEdit().symbolRow = off;
    DeviceEdit().displayOptions[8] = 0;
    DeviceEdit().displayOptions[13] = off;
    StoreDeviceSymbolPlacement(2, 2);
    EXPECT_EQ(Apparatus().symbols.symbol[off].pageNumberMark & 1, off);
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
    ASSERT_NE(ApparatusSymbolDraw(device, off), nullptr);
    DrawingDataAdress(0);
    rewind_record();
    int references = 0;
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
      if (t == REC_TEXT && get_record_layer() == 7) ++references;
    DrawingDataAdress(1);
    EXPECT_EQ(references, off ? 0 : 1) << "switched off: " << int(off);
  }
  ModuleGlobalsRecord().host = nullptr;
}

TEST_F(DevicePlacementTest, OwnPlacementAnglesAreBroughtIntoRange) {
  const int device = NewDevice(1, 5);
  for (const auto& [given, stored] : {std::pair{-30.0, 330.0}, {750.0, 30.0}, {720.0, 360.0}}) {
    DevicePlacingState().angle = given;
    DevicePlacingState().ownSymbol = 77;
    ASSERT_EQ(StoreDevicePlacement(0, 0, 0, 0, 1), 1);
    ASSERT_GE(ApparatusRecordRead(1, device, 0, 0), 0);
    EXPECT_EQ(+Apparatus().record.singleLineAngle, stored) << given;
    EXPECT_EQ(+Apparatus().record.singleLineSymbol, 77);
  }
}

TEST_F(DevicePlacementTest, RemovingTheLastPartDeletesDeviceAndCode) {
  const int device = NewDevice(2, 5);
  DeviceEdit().symbolRow = 1;
  ASSERT_EQ(StoreDevicePlacement(5, 5, 1, 0, 0), 1);
  // A typed device keeps the removed symbol's row to place it again.
  EXPECT_EQ(RemoveDeviceSymbol(device, 1, 0), 0);
  ASSERT_GE(ApparatusRecordRead(1, device, 1, 1), 0);
  EXPECT_EQ(+Apparatus().symbols.symbol[0].placed, 0);
  EXPECT_EQ(+Apparatus().symbols.symbol[0].symbolNumber, 12);
  EXPECT_EQ(+Apparatus().symbols.symbol[1].placed, 2);
  EXPECT_EQ(RemoveDeviceSymbol(device, 2, 0), 0);
  int segments = 0;
  EXPECT_FALSE(DataBaseGetSegmens(1, 3, device, &segments, nullptr, 0) == 0 && segments > 0);
  ASSERT_EQ(SignCodesRead(1), 0);
  EXPECT_EQ(LetterLists().codeCount, 0);
  // Out of range: refused.
  EXPECT_EQ(RemoveDeviceSymbol(0, 1, 0), 1);
  EXPECT_EQ(RemoveDeviceSymbol(4091, 1, 0), 1);
  EXPECT_EQ(RemoveDeviceSymbol(device, 249, 0), 1);
  EXPECT_EQ(RemoveDeviceSymbol(device, 1, -1), 1);
}

TEST_F(DevicePlacementTest, TheDeviceFollowsItsPartsOnlyWhenTheyAgree) {
  const int device = NewDevice(3, 5);
  ApparatusStore& s = Apparatus();
  s.symbols.symbol[0].kept4 = 2;
  s.symbols.symbol[1].placed = 2;
  s.symbols.symbol[1].kept4 = 3;
  EXPECT_EQ(SyncDevicePlace(device), 0);
  EXPECT_EQ(+s.record.place, 1);
  s.symbols.symbol[1].kept4 = 2;
  s.symbols.symbol[1].kept6 = 0;
  EXPECT_EQ(SyncDevicePlace(device), 1);
  EXPECT_EQ(+s.record.place, 2);
  ASSERT_EQ(SignNumbersRead(1, LetterLists().codes[0].group), 0);
  EXPECT_EQ(LetterLists().numbers[0].place, 2);
}

std::vector<std::pair<int, int>>& Cells() {
  static std::vector<std::pair<int, int>> cells;
  return cells;
}

TEST_F(DevicePlacementTest, PlacedPartsAreMarkedForRedrawing) {
  NewDevice(2, 5);
  DeviceEditState& d = DeviceEdit();
  EXPECT_EQ(MarkDevicePlacedSymbols(), 1);   // nothing asked to refresh
  d.marksToRefresh = 1;
  EXPECT_EQ(MarkDevicePlacedSymbols(), 0);
  EXPECT_EQ(d.symbolMarks[0], 2);
  EXPECT_EQ(d.symbolMarks[1], 0);
  Cells().clear();
  DeviceCellMarkHookSet([](int32_t kind, int32_t column, int32_t row) {
    EXPECT_EQ(kind, 3);
    Cells().push_back({column, row});
  });
  MarkDeviceSymbolsOnPage(1);
  EXPECT_EQ(Cells(), (std::vector<std::pair<int, int>>{{4, 7}}));
  DeviceCellMarkHookSet(nullptr);
  CurrentFieldState().pageNumber = 4;
  std::memset(d.symbolMarks, 0, sizeof d.symbolMarks);
  MarkDevicePlacedSymbols();
  EXPECT_EQ(d.symbolMarks[0], 1);
  // The designation's redraw marks only the parts that show it.
  std::memset(d.symbolMarks, 0, sizeof d.symbolMarks);
  Apparatus().symbols.symbol[0].designationMark = 0;
  DeviceRedrawMarksSet();
  EXPECT_EQ(d.symbolMarks[0], 0);
  Apparatus().symbols.symbol[0].designationMark = 1;
  DeviceRedrawMarksSet();
  EXPECT_EQ(d.symbolMarks[0], 1);
}

TEST_F(DevicePlacementTest, SavingWritesOnlyWhatChanged) {
  const int device = NewDevice(1, 5);
  ASSERT_GE(ApparatusRecordRead(1, device, 1, 1), 0);
  DeviceEdit().symbolsChanged = 0;
  DeviceEdit().terminalsChanged = 0;
  LoadDeviceEditFields(nullptr);
  EXPECT_EQ(DeviceEdit().device, device);
  EXPECT_EQ(SaveCurrentDevice(nullptr, 1), 0);
  RecordTextSet(DeviceEdit().naming, "Főkapcsoló"_cp);
  DeviceEdit().state = 3;
  EXPECT_EQ(SaveCurrentDevice(nullptr, 1), 0);
  std::memset(&Apparatus().record, 0, sizeof(ApparatusRecord));
  ASSERT_GE(ApparatusRecordRead(1, device, 0, 0), 0);
  EXPECT_STREQ(Apparatus().record.comment, "Főkapcsoló"_cp);
  EXPECT_EQ(Apparatus().record.state, 3);
  // With the question before saving, an answer other than Yes keeps the change unsaved.
  SystemPathsFixture paths;
  paths.AskBeforeSave(1);
  DeviceEdit().state = 4;
  EXPECT_EQ(SaveCurrentDevice(nullptr, 1), 1);
  ASSERT_GE(ApparatusRecordRead(1, device, 0, 0), 0);
  EXPECT_EQ(Apparatus().record.state, 3);
  EXPECT_EQ(SaveCurrentDevice(nullptr, 0), 0);
  ASSERT_GE(ApparatusRecordRead(1, device, 0, 0), 0);
  EXPECT_EQ(Apparatus().record.state, 4);
  paths.AskBeforeSave(0);
  // Reloading after every row was placed leaves no free symbol row.
  ReloadCurrentDeviceState(nullptr, 1, 1, 0, 0);
  EXPECT_EQ(DeviceEdit().symbolRow, -1);
}

TEST_F(DevicePlacementTest, ANewDeviceIsBuiltFromItsCatalogueType) {
  ModuleInstallRootSet("C:\\");
  std::filesystem::create_directories(Linux("../TarvoWin32/Data"));
  const int16_t sizes[5] = {1, 4, 4, 4, 4};
  ASSERT_EQ(DataBaseUnitNewOpen(2, "C:\\TarvoWin32\\Data\\Keszulek.Msf", sizes), 0);
  ASSERT_EQ(DataBaseSetSegmens(2, 3, 1, 12), 0);
  ASSERT_EQ(DataBaseNameWrite(2, 3, 1, "Mágneskapcsoló"_cp), 0);
  ASSERT_EQ(DataBaseSetSegmens(2, 4, 2, 1), 0);
  ASSERT_EQ(DataBaseNameWrite(2, 4, 2, "230 V\t16 A\t3 pólus"_cp), 0);
  const int16_t group = 3;
  ASSERT_EQ(DataBaseSegmensWrite(2, 3, 1, 2, &group, sizeof group), 0);
  uint8_t attributes[79] = {};
  std::memcpy(attributes, "Attribute_V10.0", 16);
  std::memcpy(attributes + 16, "Feszültség"_cp, 11);
  std::memcpy(attributes + 37, "Áram"_cp, 5);
  attributes[58] = '?';
  ASSERT_EQ(DataBaseSetSegmens(2, 2, 3, 3), 0);
  ASSERT_EQ(DataBaseSegmensWrite(2, 2, 3, 3, attributes, sizeof attributes), 0);
  std::vector<uint8_t> terminals(8 + 123 * 2);
  terminals[0] = 2;
  std::memcpy(terminals.data() + 2, "V10.0", 6);
  std::memcpy(terminals.data() + 8, "A1", 3);
  std::memcpy(terminals.data() + 8 + 9, "Tekercs", 8);
  std::memcpy(terminals.data() + 8 + 123, "A2", 3);
  ASSERT_EQ(DataBaseSegmensWrite(2, 3, 1, 3, terminals.data(), static_cast<int>(terminals.size())), 0);
  auto symbols = std::make_unique<DeviceTypeSymbolList>();
  std::memset(symbols.get(), 0, sizeof(DeviceTypeSymbolList));
  symbols->count = 1;
  std::memcpy(symbols->version, "V9.00", 6);
  std::strcpy(symbols->entry[0].name, "KM-TEKERCS");
  std::strcpy(symbols->entry[0].terminal[0], "A1");
  symbols->entry[0].terminalCount = 2;
  symbols->entry[0].value = 117;
  ASSERT_EQ(DataBaseSegmensWrite(2, 3, 1, 4, symbols.get(), sizeof(DeviceTypeSymbolList)), 0);
  DataBaseUnitClose(2);

  DeviceEditState& d = DeviceEdit();
  d.device = -1000;
  d.chosenType = 1;
  d.chosenConstruct = 2;
  LoadNewDeviceType(nullptr);
  const ApparatusStore& s = Apparatus();
  EXPECT_EQ(+s.record.typeNumber, 1);
  EXPECT_EQ(+s.record.secondNumber, 2);
  EXPECT_STREQ(s.record.typeText, "Mágneskapcsoló"_cp);
  // The third value has no field of the type's group and is dropped.
  EXPECT_STREQ(s.record.nominal, "230 V\t16 A");
  EXPECT_STREQ(s.record.nominalFieldName[0], "Feszültség"_cp);
  EXPECT_EQ(+s.record.symbolCount, 1);
  EXPECT_EQ(+s.record.terminalCount, 2);
  EXPECT_EQ(+s.symbols.symbol[0].symbolNumber, 117);
  EXPECT_STREQ(s.symbols.symbol[0].terminalList, "KM-TEKERCS");
  EXPECT_STREQ(s.symbols.symbol[0].terminalText[0].text, "A1");
  EXPECT_STREQ(s.terminals.point[0].number, "A1");
  EXPECT_STREQ(s.terminals.point[0].label, "Tekercs");
  EXPECT_STREQ(s.terminals.point[1].number, "A2");
  // The catalogue opened by path is closed again.
  char name[65] = {};
  DataBaseSetNoError(12);
  EXPECT_NE(DataBaseNameRead(2, 3, 1, name, 64), 0);
}

// A circuit symbol's data record is its frame's: the first characteristic value of the
// symbol names the frame element on level 2. A short record keeps the defaults beyond
// what it holds and gets its side texts beside its outline; a symbol without a frame
// keeps the defaults whole.
using SymbolFrameRecordTest = SegbaseTest;

TEST_F(SymbolFrameRecordTest, TheRecordIsReadFromTheSymbolsFrame) {
  Create(4, "Rezevovo.Msf", {2, 8, 8});
  auto frame = [](int symbol, int16_t element) {
    ASSERT_EQ(DataBaseSetSegmens(4, 1, symbol, 1), 0);
    ASSERT_EQ(DataBaseJellemzoWrite(4, 1, symbol, &element, 1), 0);
  };
  auto store = [](int element, const SymbolDataRecord& record, size_t length) {
    ASSERT_EQ(DataBaseSetSegmens(4, 2, element, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(4, 2, element, 1, &record, static_cast<int>(length)), 0);
  };
  SymbolDataRecord whole;
  SymbolDataDefaults(whole);
  whole.terminalCount = 3;
  whole.x2[0] = 12.4f;
  whole.terminal[2].point[1][0] = 7.5f;
  whole.terminal[2].point[1][1] = -2.5f;
  whole.designation[0].alignment = 7;
  frame(3, 5);
  store(5, whole, sizeof whole);
  SymbolDataRecord shortRecord{};
  shortRecord.terminalCount = 1;
  shortRecord.x2[0] = 20;
  frame(4, 6);
  store(6, shortRecord, offsetof(SymbolDataRecord, designation));
  frame(2, 0);

  SymbolTexts().boxSideTextAlignment = 3;
  EXPECT_EQ(SymbolFrameRecordLoad(4, 3), 0);
  const SymbolDataRecord& r = CurrentSymbolData();
  EXPECT_EQ(+r.terminalCount, 3);
  EXPECT_EQ(+r.x2[0], 10.0f) << "the outline snaps to 5";
  EXPECT_EQ(+r.terminal[2].point[1][0], 7.5f);
  EXPECT_EQ(+r.terminal[2].point[1][1], -2.5f);
  EXPECT_EQ(+r.designation[0].alignment, 7);

  EXPECT_EQ(SymbolFrameRecordLoad(4, 4), 0);
  EXPECT_EQ(+r.terminalCount, 1);
  EXPECT_EQ(+r.x2[0], 20.0f);
  EXPECT_EQ(+r.designation[0].x, 24.0f) << "beside the outline read";
  EXPECT_EQ(+r.designation[0].alignment, 3);
  EXPECT_EQ(+r.terminal[0].point[0][1], 5.0f) << "the defaults beyond the record";

  for (int symbol : {2, 7, 0}) {
    EXPECT_EQ(SymbolFrameRecordLoad(4, symbol), 0);
    EXPECT_EQ(+r.terminalCount, 2) << symbol;
    EXPECT_EQ(+r.x2[0], 5.0f) << symbol;
    EXPECT_EQ(+r.designation[0].x, -7.0f) << symbol;
  }
  // A qualified symbol while the qualified database has no unit.
  EXPECT_EQ(SymbolFrameRecordLoad(4, 2050), 1);
  EXPECT_EQ(+r.terminalCount, 2);
}

// The box layout sample is drawn with the database display settings: their outline line
// and fill, the designation and type samples and the terminal suffix, never constants.
TEST_F(DevicePlacementTest, TheLayoutSampleDrawsWithTheDisplaySettings) {
  ModuleGlobalsRecord().host = TitleBlockHost();
  std::vector<uint8_t> state(955);
  LoadDataGrafState(state.data());
  const LineAttrib outline{1, 5, 3}, circle{0, 6, 1};
  const BrushAttrib fill{1, 4, 2, 0};
  std::memcpy(state.data() + 1, &outline, sizeof outline);
  std::memcpy(state.data() + 13, &fill, sizeof fill);
  std::memcpy(state.data() + 29, &circle, sizeof circle);
  std::memset(state.data() + 150, 0, 17);
  std::memcpy(state.data() + 150, "-Q7", 3);
  std::memset(state.data() + 465, 0, 32);
  std::memcpy(state.data() + 465, "TIP9", 4);
  std::memset(state.data() + 404, 0, 9);
  std::memcpy(state.data() + 404, "a", 1);
  state[0] = 1;
  SaveDataState(Path("Segbase.Ini").c_str(), state.data(), static_cast<int32_t>(state.size()));
  std::snprintf(FieldProject().dataDirectory, sizeof FieldProject().dataDirectory, "%s", "C:\\Data\\");
  SymbolTextSettingsLoad();
  SymbolDataDefaults(CurrentSymbolData());
  const int32_t kind = SetWriteGrafikType(3);
  DrawingDataAdress(0);
  grafik_layers_clear();
  KeretRajz();
  EXPECT_EQ(SetWriteGrafikType(kind), 3);  // plain while it wrote, the caller's kind again after
  rewind_record();
  std::vector<std::string> texts;
  int filled = 0, outlines = 0, circles = 0;
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t < REC_POLYLINE || t > REC_FILLED_ARC) continue;
    record_data_read(t);
    if (t == REC_FILLED_POLYLINE) {
      ++filled;
      BrushAttrib brush{};
      GetBrush(&brush);
      EXPECT_EQ(brush.kind, 1);
      EXPECT_EQ(brush.color, 4);
    } else if (t == REC_POLYLINE) {
      ++outlines;
      LineAttrib line{};
      int32_t count = 0;
      double points[64];
      GetLine(&line, &count, points);
      EXPECT_EQ(line.color, 5);
      EXPECT_EQ(line.width, 3);
    } else if (t == REC_ARC) {
      ++circles;
      LineAttrib line{};
      double arc[8];
      GetArc(&line, arc);
      EXPECT_EQ(line.color, 6);
    } else if (t == REC_TEXT) {
      TextAttrib attrib{};
      int32_t count = 0;
      double position[2];
      char characters[256] = {};
      GetText(&attrib, &count, position, characters);
      texts.emplace_back(characters, static_cast<size_t>(std::clamp(count, 0, 255)));
    }
  }
  DrawingDataAdress(1);
  EXPECT_EQ(filled, 1);
  EXPECT_EQ(outlines, 1);
  EXPECT_EQ(circles, 2);
  const std::vector<std::string> expected = {"-Q7", "[24.]", "TIP9", ":1a", ":2a"};
  EXPECT_EQ(texts, expected);
  ModuleGlobalsRecord().host = nullptr;
}

// A grid cell paints through the drawing system's view: the caller's transformation
// and view window are there again after the cell, whatever the painter set meanwhile.
TEST_F(DevicePlacementTest, AGridCellLeavesTheViewAndTransformationAsTheyWere) {
  ModuleGlobalsRecord().host = TitleBlockHost();
  BaseState& base = *TitleBlockHost()->BaseStateRecord;
  const double x = 12.5, y = -4, angle = 30;
  SetTranszform(0, &x, &y, &angle);
  const double view[4] = {-3, -2, 40, 30};
  std::memcpy(base.ViewRect, view, sizeof view);
  const UserTransform before = base.Transform;
  HWND dialog = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_OWNERDRAW, 0, 0, 60, 60, dialog,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(kSymbolGridFirstButton)), nullptr, nullptr);
  SymbolGridState& grid = DeviceSymbolGrid();
  const SymbolGridState kept = grid;
  grid.source = nullptr;
  grid.painter = nullptr;
  grid.cells[0].gridId = 2;
  grid.cells[0].colour = 1;
  grid.selectedCell = -1;
  DeviceSymbolGridCellDraw(dialog, kSymbolGridFirstButton, 0);
  EXPECT_EQ(grid.cells[0].drawn, 1);
  EXPECT_EQ(std::memcmp(&base.Transform, &before, sizeof before), 0);
  EXPECT_EQ(std::memcmp(base.ViewRect, view, sizeof view), 0);
  grid = kept;
  DestroyWindow(dialog);
  ModuleGlobalsRecord().host = nullptr;
}

}  // namespace

namespace {

// A device counts as placed by its own symbol rows (the count at 27) and, when it has
// terminals (the count at 29), by its terminal entries; rows past the count are
// left-overs of an earlier type and do not lock the device.
TEST_F(DevicePlacementTest, OnlyTheCountedRowsMakeADevicePlaced) {
  const struct {
    int16_t symbols, terminals;
    int symbolRow, terminalRow;  // the placed one, -1 none
    int placed;
  } cases[] = {
      {2, 0, 1, -1, 1},  {2, 0, 2, -1, 0},  {0, 0, 0, -1, 0},   {0, 3, -1, 5, 1},
      {0, 0, -1, 5, 0},  {3, 1, -1, -1, 0}, {-1, 0, 0, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.symbols << "/" << c.terminals << " rows " << c.symbolRow << "/"
                                    << c.terminalRow);
    std::memset(&Apparatus().symbols, 0, sizeof Apparatus().symbols);
    std::memset(&Apparatus().terminals, 0, sizeof Apparatus().terminals);
    Apparatus().record.symbolCount = c.symbols;
    Apparatus().record.terminalCount = c.terminals;
    if (c.symbolRow >= 0) Apparatus().symbols.symbol[c.symbolRow].placed = 1;
    if (c.terminalRow >= 0) Apparatus().terminals.placement[c.terminalRow].state = 1;
    EXPECT_EQ(DeviceHasPlacedSymbols(), c.placed);
  }
}

}  // namespace
