// The element tool window's rows on a layout page: the qualified symbols' kind, the
// cabinet view row, a single-line symbol's own colour, a terminal row outside the
// place's rails, a device the place's layout table cannot tell about, and the cabinet
// and a device told from the table the field's file holds, the module's own table and
// its changed mark left as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cp1250.h"
#include "db_elem_group.h"
#include "frame/module_globals.h"
#include "frame/layout_element_info.h"
#include "plans/element_info_window.h"
#include "record_api.h"
#include "strips/terminal_row_state.h"
#include "title_blocks.h"
#include "work_area.h"
#include "platform_paths.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "symbols/symbol_place.h"
#include "temp_drive.h"

using namespace modulekit;
using namespace modulelib;

namespace {

const LayoutInfoRow* Row(const std::vector<LayoutInfoRow>& rows, const char* caption) {
  for (const LayoutInfoRow& row : rows)
    if (row.caption == cp1250::FromUtf8(caption)) return &row;
  return nullptr;
}

ElemToolElement Symbol(int32_t kind, int32_t number) {
  ElemToolElement e;
  e.recordKind = 248;
  e.graphicType = kElemToolCircuitSymbols;
  e.symbolKind = kind;
  e.number = number;
  e.layer = 2;
  e.layerName = "Rajz";
  return e;
}

TEST(LayoutElementInfo, AQualifiedSymbolIsToldByItsNumber) {
  struct Case {
    int32_t symbolKind, number;
    const char* kind;
    int32_t code;
  };
  for (const Case& c : {Case{kSymbolCircuit, 2049, "Minősített áramutas szimbólum", kInfoRowSymbol},
                        Case{kSymbolCircuit, 2048, "Áramutas szimbólum", 0},
                        Case{kSymbolSingleLine, 2050, "Minősített egyvonalas szimbólum", kInfoRowSymbol}}) {
    const std::vector<LayoutInfoRow> rows = LayoutElementInfoRowsOf(Symbol(c.symbolKind, c.number), 248,
                                                                    kElemToolCircuitSymbols, nullptr);
    // The kind row is captioned with the graphic base's own word.
    const LayoutInfoRow* kind = Row(rows, "Típus");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->value, cp1250::FromUtf8(c.kind)) << c.number;
    EXPECT_EQ(kind->code, c.code) << c.number;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().caption, "Réteg:"_cp.view()) << "the layer row comes last";
    EXPECT_EQ(rows.back().value, "Rajz") << "the layer's name alone";
    EXPECT_EQ(rows.back().code, kInfoRowDatabase);
  }
}

TEST(LayoutElementInfo, ACabinetsFirstViewHasNoViewRowAndAColouredSymbolItsColourNumber) {
  ElemToolElement cabinet = Symbol(kSymbolCabinet, 3);
  cabinet.view = 1;
  EXPECT_EQ(Row(LayoutElementInfoRowsOf(cabinet, 248, kElemToolCatalogueSymbols, nullptr), "Nézet:"), nullptr);
  cabinet.view = 3;
  const std::vector<LayoutInfoRow> later = LayoutElementInfoRowsOf(cabinet, 248, kElemToolCatalogueSymbols, nullptr);
  const LayoutInfoRow* view = Row(later, "Nézet:");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->value, "2.");

  ElemToolElement single = Symbol(kSymbolSingleLine, 12);
  single.colourOverride = 1;
  single.colourIndex = 4;
  const std::vector<LayoutInfoRow> singleRows = LayoutElementInfoRowsOf(single, 248, kElemToolCircuitSymbols, nullptr);
  const LayoutInfoRow* colour = Row(singleRows, "Szín");
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->code, kInfoRowColour);
  EXPECT_NE(colour->value.find("(5.)"), std::string::npos) << colour->value;
}

// The captions and values are the electrical shell's texts from its text block: each
// read at its own offset there, the shell's wording kept.
TEST(LayoutElementInfo, TheCaptionsAreTheShellsTextBlocksTexts) {
  std::vector<uint8_t> block(6231, 0);
  auto put = [&](size_t at, const char* text) { std::memcpy(block.data() + at, text, std::strlen(text)); };
  put(721, "HELY310");    // the cabinet's caption
  put(999, "NODATA322");  // its value without a table
  put(1070, "DET325");    // the details row
  put(1049, "ON324");
  put(782, "CIRCUIT313");
  auto ell = std::make_unique<Ell>();
  ell->TextBlock = block.data();
  ModuleGlobalsRecord().ell = ell.get();
  ElemToolElement cabinet;
  cabinet.recordKind = 248;
  // The placement window is not open and no table can be read: the no-data row.
  const std::vector<LayoutInfoRow> rows = LayoutElementInfoRowsOf(cabinet, 248, kElemToolPlaceGroup, nullptr);
  const std::vector<LayoutInfoRow> symbol =
      LayoutElementInfoRowsOf(Symbol(kSymbolCircuit, 12), 248, kElemToolCircuitSymbols, nullptr);
  ModuleGlobalsRecord().ell = nullptr;
  const LayoutInfoRow* place = Row(rows, "HELY310:");
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->value, "NODATA322");
  const LayoutInfoRow* details = Row(rows, "DET325:");
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->value, " + ON324");
  const LayoutInfoRow* kind = Row(symbol, "Típus");
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->value, "CIRCUIT313");
}

TEST(LayoutElementInfo, ATerminalRowOutsideTheRailsAndAnUnknownDeviceSayTheyHaveNoData) {
  ElemToolElement row;
  row.recordKind = kElemToolTerminalRow;
  row.rowNumbers[0] = 62;
  const std::vector<LayoutInfoRow> rows = LayoutElementInfoRowsOf(row, kElemToolTerminalRow, 0, nullptr);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().value, " -???");
  EXPECT_EQ(rows.front().code, kInfoRowKind);

  // No layout table to be read: the no-data row, the symbol's rows, the details row and
  // the layer row.
  ElemToolElement device;
  device.recordKind = 248;
  cableentry::LayoutGroupData group{};
  group.item = 17;
  group.groupFlag = 1;
  group.kind = 6;
  const std::vector<LayoutInfoRow> deviceRows =
      LayoutElementInfoRowsOf(device, 248, kElemToolPlaceKindGroup, &group);
  std::vector<int32_t> codes;
  for (const LayoutInfoRow& r : deviceRows) codes.push_back(r.code);
  EXPECT_EQ(codes, (std::vector<int32_t>{kInfoRowNoData, kInfoRowDatabase, kInfoRowPlain, kInfoRowDetailsOn,
                                         kInfoRowDatabase}));
}

// The place +H01 whose layout table the field's "PlaceAparat.Inf" holds: the cabinet,
// 800 mm deep, and the breaker Q1 as device 17.
class LayoutElementInfoFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32"));
    std::filesystem::copy_file(TARVO_BUILD_ROOT "/TarvoWin32/SegbaseRc.dll", drive_.Linux("TarvoWin32/SegbaseRc.dll"));
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    std::strcpy(FieldProject().projectFolder, "C:\\Proj\\");
    std::strcpy(FieldProject().projectName, "Minta");
    FieldUnit().currentField = 1;
    PlaceRecord place{};
    place.field = 1;
    place.order = 1;
    place.valueA = 1;  // the place's data element
    std::strcpy(place.name, "H01");
    Places() = PlaceStore{};
    Places().records.assign(1, place);
    Places().count = 1;
    Places().currentPlace = 1;
    std::memset(&PlaceAparats(), 0, sizeof(PlaceAparatTable));

    PlaceAparatTable table{};
    table.count = 2;
    std::memcpy(table.version, "V9.00", 6);
    table.entries[0].value191 = 1;
    table.entries[0].value192 = 800;
    table.entries[1].deviceNumber = 17;
    std::strcpy(table.entries[1].designation, "Q1");
    std::strcpy(table.entries[1].typeText, "NZM2");
    constexpr int kUnit = 40;
    char path[MAX_PATH] = "";
    FieldFilePathMake(PlaceAparatsFile.name, ".Inf", path);
    std::filesystem::create_directories(std::filesystem::path(PlatformMapPathStr(path)).parent_path());
    const int16_t levels[5] = {1, 255, 0, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kUnit, path, levels), 0);
    ASSERT_EQ(DataBaseNameWrite(kUnit, 0, 1, PlaceAparatsFile.identification), 0);
    ASSERT_EQ(DataBaseSetSegmens(kUnit, 1, 1, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, 1, 1, 1, &table, 2147 + 2 * 388), 0);
    DataBaseUnitClose(kUnit);
  }
  void TearDown() override {
    DataBaseStop();
    FieldProject() = FieldProjectState{};
    Places() = PlaceStore{};
  }
  TempDrive drive_;
};

TEST_F(LayoutElementInfoFieldTest, TheCabinetAndADeviceAreToldFromTheFieldsTableAndItsUnitIsGivenUp) {
  ElemToolElement cabinet;
  cabinet.recordKind = 248;
  const std::vector<LayoutInfoRow> cabinetRows =
      LayoutElementInfoRowsOf(cabinet, 248, kElemToolPlaceGroup, nullptr);
  ASSERT_GE(cabinetRows.size(), 2u);
  EXPECT_EQ(cabinetRows[0].code, kInfoRowDesignation) << cabinetRows[0].value;
  EXPECT_EQ(cabinetRows[1].code, kInfoRowSize);
  EXPECT_EQ(cabinetRows[1].value, "800.00 [mm]");
  EXPECT_EQ(IsDataBaseWrite(kPlaceAparatsUnit), 0) << "unit 15 is closed again";

  ElemToolElement device;
  device.recordKind = 248;
  cableentry::LayoutGroupData group{};
  group.item = 17;
  group.groupFlag = 1;
  const std::vector<LayoutInfoRow> deviceRows =
      LayoutElementInfoRowsOf(device, 248, kElemToolPlaceKindGroup, &group);
  ASSERT_FALSE(deviceRows.empty());
  EXPECT_EQ(deviceRows[0].code, kInfoRowDesignation);
  EXPECT_NE(deviceRows[0].value.find("Q1"), std::string::npos) << deviceRows[0].value;
  EXPECT_EQ(IsDataBaseWrite(kPlaceAparatsUnit), 0);
  // A second reader of the file finds it free.
  EXPECT_EQ(OpenPlaceAparatsFile(0), -1);
  DataBaseUnitCloseQuiet(kPlaceAparatsUnit);
}

// The cabinet's other devices read (the place has none, which marks a fresh table
// changed) over a table the module works on: that table and its unchanged mark are
// back once the rows are made, so that no later close stores what was read here.
TEST_F(LayoutElementInfoFieldTest, TheModulesOwnTableAndItsChangedMarkStayAsTheyWere) {
  PlaceAparats().count = 4;
  std::strcpy(PlaceAparats().entries[3].designation, "K9");
  PlaceAparatsChangedRestore(false);
  ElemToolElement cabinet;
  cabinet.recordKind = 248;
  const std::vector<LayoutInfoRow> rows = LayoutElementInfoRowsOf(cabinet, 248, kElemToolCabinetGroup, nullptr);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(PlaceAparats().count, 4);
  EXPECT_STREQ(PlaceAparats().entries[3].designation, "K9");
  EXPECT_FALSE(PlaceAparatsChanged());
}

// A terminal row drawing as the placement stores it (its rail and strip part both in
// its first code, the second code empty), opened in the element tool window: its row
// names the place's rail and the part counted from 1.
TEST_F(LayoutElementInfoFieldTest, ATerminalRowStoredByThePlacementShowsItsRailAndPart) {
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  ModuleGlobalsRecord().host = TitleBlockHost();
  std::strcpy(Places().records[0].stripName[3], "X4");
  TerminalRowStateInit();
  DrawingDataAdress(0);
  grafik_layers_clear();
  const LineAttrib line{0, 7, 1};
  const double points[4] = {0, 0, 70, 0};
  SetLine(&line, 2, points);
  ASSERT_NE(record_write(REC_POLYLINE), -1);
  TerminalRowDrawStateWrite(0, 0, 70, 10, 3, 7);
  DrawingDataAdress(0);
  rewind_record();
  bool found = false;
  for (uint8_t k = next_record(254, 1); k != 0; k = next_record(254, 1)) {
    if (k != REC_GROUP_START) continue;
    record_data_read(k);
    found = true;
    break;
  }
  ASSERT_TRUE(found);
  char name[51] = {}, code1[51] = {}, code2[51] = {};
  DbElemNamesGet(name, code1, code2);
  ASSERT_STREQ(code1, "  3,   7");
  ASSERT_STREQ(code2, "");
  ElemToolOpened() = ElemToolOpenState{kElemToolTerminalRow, 0, 1, 0};
  const std::vector<LayoutInfoRow> rows = LayoutElementInfoRows();
  DrawingDataAdress(1);
  ModuleGlobalsRecord().host = nullptr;
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].code, kInfoRowKind);
  EXPECT_NE(rows[0].value.find("X4"), std::string::npos) << rows[0].value;
  const std::string tail = cp1250::FromUtf8(" /8.Elhelyezés");
  ASSERT_GE(rows[0].value.size(), tail.size()) << rows[0].value;
  EXPECT_EQ(rows[0].value.substr(rows[0].value.size() - tail.size()), tail) << rows[0].value;
}

}  // namespace
