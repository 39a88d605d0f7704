// The device store over a field database: a new device gets its element with every
// segment, its letter entry and the rail of the picked cell; a stored terminal-type
// device keeps its rail; an invalid device is refused with nothing written. The device
// data dialog's small rules: the rail after the terminal-type flag, the letter codes a
// symbol offers, when OK is allowed and when a designation is another device's.
#include "devices/device_store.h"

#include <cstring>
#include <filesystem>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "devices/device_data.h"
#include "devices/device_edit_state.h"
#include "frame/module_globals.h"
#include "frame/sql_access.h"
#include "iec/iec61850_entities.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "title_blocks.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class DeviceStoreTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    // Placing a part builds its graphics in the drawing system's paste buffer.
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    FieldUnit() = FieldUnitState{};
    DeviceEdit() = DeviceEditState{};
    DevicePlacingState() = DevicePlacing{};
    DeviceRail() = DeviceRailFields{};
    LetterLists().codeCount = 0;
    LetterLists().numberCount = 0;
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    ApparatusRecordDefaults(1, 1, 1);
    std::filesystem::create_directories(Linux("Minta.All/MEZO__1"));
    int16_t sizes[5] = {12, 255, 256, 4090, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(1, Path("Minta.All\\MEZO__1\\Mezo.Dat").c_str(), sizes), 0);
    FieldUnit().unit = 1;
    CurrentFieldState().pageNumber = 2;
  }
  // "-K1", new, on place 2 rail 3, its first slot taking symbol 12.
  static void NewDeviceEdit() {
    DeviceEditState& d = DeviceEdit();
    d.device = -1000;
    d.place = 2;
    d.rail = 3;
    RecordTextSet(d.signCode, "K");
    RecordTextSet(d.deviceName, "K1");
    RecordTextSet(d.naming, "Segédrelé"_cp.c_str());
    LetterLists().numberCount = 1;
    std::memset(&LetterLists().numbers[0], 0, sizeof(SignNumberEntry));
    LetterLists().numbers[0].apparatus = -1000;
    RecordTextSet(LetterLists().numbers[0].designation, "K1");
    d.entryIndex = 0;
    d.symbolRow = 0;
    DevicePlacingState().symbolNumber = 12;
    DevicePlacingState().symbolTerminals = 2;
    RecordTextSet(DevicePlacingState().symbolName, "RELE");
  }
};

TEST_F(DeviceStoreTest, ANewDeviceGetsItsElementItsLetterEntryAndTheCellsRail) {
  NewDeviceEdit();
  ASSERT_EQ(StoreDevice(56, 21, 1, 0, 0), 1);
  const int device = DeviceEdit().device;
  ASSERT_GT(device, 0);
  int segments = 0;
  ASSERT_EQ(DataBaseGetSegmens(1, 3, device, &segments, nullptr, 0), 0);
  EXPECT_EQ(segments, 499);

  ASSERT_EQ(SignCodesRead(1), 0);
  ASSERT_EQ(LetterLists().codeCount, 1);
  ASSERT_EQ(SignNumbersRead(1, LetterLists().codes[0].group), 0);
  ASSERT_EQ(LetterLists().numberCount, 1);
  EXPECT_EQ(LetterLists().numbers[0].apparatus, device);
  EXPECT_EQ(LetterLists().numbers[0].place, 2);
  EXPECT_EQ(LetterLists().numbers[0].rail, 3);

  ASSERT_GE(ApparatusRecordRead(1, device, 1, 1), 0);
  const ApparatusRecord& r = Apparatus().record;
  EXPECT_STREQ(r.designation, "K1");
  EXPECT_STREQ(r.comment, "Segédrelé"_cp.c_str());
  EXPECT_EQ(+r.place, 2);
  EXPECT_EQ(+r.rail, 3);
  EXPECT_EQ(+r.railPosition, -1);
  EXPECT_EQ(+r.railNumber, 3);  // the rail of the picked cell
  const ApparatusSymbolRecord& part = Apparatus().symbols.symbol[0];
  EXPECT_GT(+part.placed, 0);
  EXPECT_EQ(+part.symbolNumber, 12);
  EXPECT_EQ(+part.page, 2);
  EXPECT_EQ(+part.column, 56);
  EXPECT_EQ(+part.row, 21);
}

// A project that keeps physical devices: the row of a stored device follows the name the
// device dialog gives it when the device is stored again; a new device has no row yet.
TEST_F(DeviceStoreTest, AStoredDevicesPhysicalDeviceRowFollowsItsEdits) {
  namespace fs = std::filesystem;
  const std::string scripts = drive_.Linux("TarvoWin32/Volmark/config/sql/");
  fs::create_directories(scripts);
  for (const auto& entry : fs::directory_iterator(fs::path(TARVO_BUILD_ROOT) / "TarvoWin32/Volmark/config/sql"))
    fs::copy_file(entry.path(), scripts + entry.path().filename().string());
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\P.sqlite", "C:\\", "iec61850", 0, 1));
  for (const char* script : {"Potential", "iec61850-V3", "links-V5"})
    ASSERT_EQ(SqlRunScriptFile(nullptr, "C:\\", 0, script), 1) << script;
  int32_t version = 0;
  ASSERT_EQ(SqlCheckDatabaseVersion(nullptr, "PROJECT", &version, 0, "PROJECT"), 0);
  ApplDllVezMu* const keptHost = ModuleGlobalsRecord().host;
  ModuleGlobalsRecord().host = TitleBlockHost();
  const int32_t keptOptions = TitleBlockHost()->SystemOptionBits;
  TitleBlockHost()->SystemOptionBits |= 0x400;
  FieldUnit().currentField = 1;

  NewDeviceEdit();
  ASSERT_EQ(StoreDevice(56, 21, 1, 0, 0), 1);
  const int device = DeviceEdit().device;
  PhysicalDevice row;
  row.FIELDID = 1;
  row.APPARATID = device;
  row.SetName("-K1");
  row.SetDescription("Segedrele");
  row.FITTINGPLACEID = 2;
  row.FITTINGPANELID = 3;
  row.Insert();
  ASSERT_GT(row.ID, 0);
  // The device is one the project's physical devices list.
  Apparatus().record.placementBits = 0x10;
  Apparatus().record.deviceFunctionsMark = 1;
  RecordTextSet(DeviceEdit().naming, "Kontaktor");
  DeviceEdit().symbolRow = 1;
  ASSERT_EQ(StoreDevice(10, 4, 1, 0, 0), 1);
  PhysicalDevice after;
  after.LoadByFieldApparat(1, device);
  EXPECT_EQ(after.ID, row.ID);
  EXPECT_EQ(after.DESCRIPTION, "Kontaktor");
  EXPECT_EQ(after.FITTINGPLACEID, 2);

  TitleBlockHost()->SystemOptionBits = keptOptions;
  ModuleGlobalsRecord().host = keptHost;
  for (int slot = 0; slot < kSqlSlotCount; ++slot) SqlClose(slot);
}

TEST_F(DeviceStoreTest, AStoredTerminalTypeDeviceKeepsItsRail) {
  NewDeviceEdit();
  ASSERT_EQ(StoreDevice(56, 21, 1, 0, 0), 1);
  const int device = DeviceEdit().device;
  DeviceEdit().optionB = 1;
  DeviceRail() = DeviceRailFields{17, 5, 1};
  DeviceEdit().symbolRow = 1;
  ASSERT_EQ(StoreDevice(10, 4, 1, 0, 0), 1);
  EXPECT_EQ(DeviceEdit().device, device);
  ASSERT_GE(ApparatusRecordRead(1, device, 1, 1), 0);
  EXPECT_EQ(+Apparatus().record.terminalDevice, 1);
  EXPECT_EQ(+Apparatus().record.railPosition, 17);
  EXPECT_EQ(+Apparatus().record.railNumber, 5);
  EXPECT_EQ(+Apparatus().record.oppositeSide, 1);
  EXPECT_GT(+Apparatus().symbols.symbol[1].placed, 0);
}

TEST_F(DeviceStoreTest, AnInvalidDeviceIsRefusedWithNothingWritten) {
  NewDeviceEdit();
  for (int32_t number : {-1, -999, 0}) {
    DeviceEdit().device = number;
    EXPECT_EQ(StoreDevice(56, 21, 1, 0, 0), 0) << number;
  }
  int element = 0;
  ASSERT_EQ(DataBaseFirstEmpty(1, 3, 1, &element), 0);
  EXPECT_EQ(element, 1);
  ASSERT_EQ(SignCodesRead(1), 0);
  EXPECT_EQ(LetterLists().codeCount, 0);
}

TEST(DeviceRail, TheRailFollowsTheTerminalTypeFlag) {
  struct Case {
    const char* what;
    DeviceRailFields before;
    bool terminalType;
    int32_t place;
    int16_t position;
    uint8_t number;
  } const cases[] = {
      {"not terminal type: no position, the place's low byte", {17, 5, 0}, false, 0x103, -1, 3},
      {"terminal type without position: the place and the default position", {-1, 0, 0}, true, 4, 12, 4},
      {"terminal type without position or place: the default rail", {-1, 0, 0}, true, 0, 12, 3},
      {"terminal type with its position keeps its rail", {17, 5, 0}, true, 4, 17, 5},
  };
  for (const Case& c : cases) {
    DeviceRailFields rail = c.before;
    DeviceRailApply(rail, c.terminalType, c.place, 12, 2);
    EXPECT_EQ(rail.position, c.position) << c.what;
    EXPECT_EQ(rail.number, c.number) << c.what;
  }
}

TEST(DeviceData, TheLetterCodesOfASymbol) {
  struct Case {
    int16_t count;
    const char* codes;  // 4 bytes a code, two codes always given
    int32_t taken;
    const char* first;
  } const cases[] = {
      {0, "K\0\0\0\0\0\0\0", 0, ""},       // none offered: the dialog shows "?"
      {2, "K\0\0\0Q\0\0\0", 2, "K"},
      {2, "\0\0\0\0KA\0\0", 1, "KA"},      // an empty code is no code
      {-3, "K\0\0\0\0\0\0\0", 0, ""},      // a damaged count
  };
  for (const Case& c : cases) {
    uint8_t record[50] = {};
    std::memcpy(record, &c.count, sizeof c.count);
    std::memcpy(record + 2, c.codes, 8);
    char codes[12][4] = {};
    EXPECT_EQ(SymbolLetterCodes(record, codes), c.taken) << c.count;
    EXPECT_STREQ(codes[0], c.first) << c.count;
  }
  // A count beyond the record's twelve codes reads only those.
  uint8_t full[50];
  std::memset(full, 'X', sizeof full);
  const int16_t many = 400;
  std::memcpy(full, &many, sizeof many);
  char codes[12][4] = {};
  EXPECT_EQ(SymbolLetterCodes(full, codes), 12);
  EXPECT_STREQ(codes[11], "XXX");
}

TEST(DeviceData, ADesignationClashesOnlyWithAnotherDeviceAtTheSamePlaceAndRail) {
  LetterListStore& lists = LetterLists();
  lists.numberCount = 3;
  const SignNumberEntry entries[3] = {{5, 1, 0, "K1"}, {-1000, 1, 0, "K2"}, {6, 2, 0, "K3"}};
  for (int i = 0; i < 3; ++i) lists.numbers[i] = entries[i];
  struct Case {
    const char* designation;
    int32_t place, rail, device, entry;
  } const cases[] = {
      {"K1", 1, 0, -1000, 0},  // a new device with a stored one's designation
      {"K1", 1, 0, 5, -1},     // the device itself
      {"K1", 1, 3, -1000, -1}, // on another rail
      {"K1", 2, 0, -1000, -1}, // at another place
      {"K2", 1, 0, 7, -1},     // the entry of a device not stored yet
      {"K3", 2, 0, 5, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DesignationClashEntry(c.designation, c.place, c.rail, c.device), c.entry)
        << c.designation << " " << c.place << "/" << c.rail << " " << c.device;
  lists.numberCount = 0;
}

TEST(DeviceData, OkNeedsASlotAndADevice) {
  EXPECT_TRUE(DeviceDataOkAllowed(0, 4, -1000));
  EXPECT_TRUE(DeviceDataOkAllowed(3, 4, 7));
  EXPECT_FALSE(DeviceDataOkAllowed(-1, 4, 7));
  EXPECT_FALSE(DeviceDataOkAllowed(4, 4, 7));
  EXPECT_FALSE(DeviceDataOkAllowed(0, 4, 0));
  EXPECT_FALSE(DeviceDataOkAllowed(0, 4, -1));
}

// An appended type's placed part taken off a stored device "-K1" whose main part is
// placed on page 2 (or not): the part is unplaced and the type stays, or with the switch
// the type leaves the device too; a device left with nothing placed is deleted with its
// letter entry.
TEST_F(DeviceStoreTest, AnAppendedTypesPartLeavesTheDeviceAndTheLastPartTakesTheDevice) {
  struct Case {
    bool mainPlaced, typeRemoved;
  };
  for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "main placed " << c.mainPlaced << ", type removed " << c.typeRemoved);
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    std::memset(&s.symbols, 0, sizeof s.symbols);
    ApparatusRecordDefaults(1, 1, 1);
    NewDeviceEdit();
    ASSERT_EQ(StoreDevice(56, 21, 1, 0, 0), 1);
    const int device = DeviceEdit().device;
    ApparatusRecord& r = s.record;
    r.typeNumber = 1;
    r.symbolCount = 2;
    r.tableAStart = 1;
    r.tableBStart = r.terminalCount;
    r.groupType[0] = 7;
    r.tableA[0] = 1;
    s.symbols.symbol[1] = s.symbols.symbol[0];
    s.symbols.symbol[1].column = 60;
    if (!c.mainPlaced) s.symbols.symbol[0].placed = 0;
    ASSERT_GE(ApparatusRecordWrite(1, device, 1, 1, 1), 0);

    circuit::DeviceEdit().movedAppendedType = 0;
    circuit::DeviceEdit().movedTypeRemoved = c.typeRemoved;
    EXPECT_EQ(RemoveAppendedTypeFromDevice(device), 0);
    int segments = 0;
    const bool stored = DataBaseGetSegmens(1, 3, device, &segments, nullptr, 0) == 0 && segments > 0;
    ASSERT_EQ(SignCodesRead(1), 0);
    int listed = 0;
    for (int code = 0; code < LetterLists().codeCount; ++code) {
      if (SignNumbersRead(1, LetterLists().codes[code].group) < 0) continue;
      for (int i = 0; i < LetterLists().numberCount; ++i) listed += LetterLists().numbers[i].apparatus == device;
    }
    EXPECT_EQ(listed, c.mainPlaced ? 1 : 0);
    ASSERT_EQ(stored, c.mainPlaced);
    if (!stored) continue;
    ASSERT_GE(ApparatusRecordRead(1, device, 1, 1), 0);
    EXPECT_GT(+s.symbols.symbol[0].placed, 0);
    EXPECT_EQ(+r.groupType[0], c.typeRemoved ? 0 : 7);
    EXPECT_EQ(+r.symbolCount, c.typeRemoved ? 1 : 2);
    if (!c.typeRemoved) {
      EXPECT_EQ(+s.symbols.symbol[1].placed, 0);
    }
  }
}

}  // namespace
