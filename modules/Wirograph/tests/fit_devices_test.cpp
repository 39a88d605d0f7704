// The device list dialogs' rows and stores: the location texts and colours of the fitted
// device rows, the columns a double click acts on, the take-over into a placed-apparatus
// entry, and the store of the fitting view over a field data file and the field's
// placed-apparatus file (the device record and the place's table as written).
#include <optional>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "../../../modulelib/docfiles/tests/field_files_fixture.h"
#include "cp1250.h"
#include "devices/device_edit_state.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "fitdevices/device_list_edits.h"
#include "fitdevices/fit_device_rows.h"
#include "fitdevices/fit_devices.h"
#include "plans/device_edit.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "win32_automation.h"
#include "wirograph_resources.h"
#include "system_paths_fixture.h"

using namespace modulekit;
using namespace modulelib;

using namespace circuit;

namespace {

PlaceRecord RailPlace() {
  PlaceRecord place{};
  std::strcpy(place.railName[1], "P2");
  std::strcpy(place.stripName[1], "X2");
  place.railValue[1] = 100;
  return place;
}

TEST(FitDeviceRows, LocationTextsOfPanelsAndStripPositions) {
  const PlaceRecord place = RailPlace();
  struct Case {
    int16_t position;
    uint8_t rail, flags;
    std::string expected;
  } cases[] = {
      {-1, 2, 0, "Panel:......P2"},
      {0, 2, 0, "Sorkapocsléc:......X2/eleje......."_cp.c_str()},
      {5, 2, 0, "Sorkapocsléc:......X2/ 105."_cp.c_str()},
      {9999, 2, 0, "Sorkapocsléc:......X2/vége........"_cp.c_str()},
      {9999, 2, 1, "Sorkapocsléc:......X2/vége........*"_cp.c_str()},
      // A rail number the place does not have names no rail.
      {3, 70, 0, "Sorkapocsléc:....../   3."_cp.c_str()},
  };
  for (const Case& c : cases) {
    PlaceAparatEntry entry{};
    entry.railPosition = c.position;
    entry.railNumber = c.rail;
    entry.flags = c.flags;
    EXPECT_EQ(FitDevicePositionText(entry, &place), c.expected) << c.position << " " << int(c.rail);
  }
}

TEST(FitDeviceRows, ColoursFollowSelectionDeviceAndConflict) {
  PlaceAparatEntry fitted{};
  fitted.deviceNumber = 4;
  PlaceAparatEntry conflict = fitted;
  conflict.flags = 1;
  PlaceAparatEntry none{};
  none.deviceNumber = -1;
  struct Case {
    const PlaceAparatEntry* entry;
    bool selected, disabled;
    COLORREF back, text;
  } cases[] = {
      {&fitted, true, false, RGB(0, 0, 127), RGB(255, 255, 255)},
      {&fitted, false, true, RGB(127, 127, 127), RGB(0, 0, 0)},
      {nullptr, false, false, RGB(192, 192, 192), RGB(255, 0, 0)},
      {&none, false, false, GetSysColor(COLOR_WINDOW), RGB(0, 0, 0)},
      {&fitted, false, false, RGB(214, 214, 255), RGB(0, 0, 0)},
      {&conflict, false, false, RGB(255, 107, 127), RGB(0, 0, 0)},
  };
  for (const Case& c : cases) {
    COLORREF back = 1, text = 1;
    FitDeviceRowColours(c.entry, c.selected, c.disabled, &back, &text);
    EXPECT_EQ(back, c.back);
    EXPECT_EQ(text, c.text);
  }
}

TEST(FitDeviceRows, DoubleClickColumns) {
  const int32_t fitted[] = {0, 0, 0, 0, 1106, 1106, 1106, 0, 10406, 1108, 0};
  for (int32_t column = 0; column < 11; ++column) EXPECT_EQ(FitDeviceClickCommand(column), fitted[column]) << column;
  const DevicePlanClick plan[] = {kPlanClickNone,    kPlanClickNone,    kPlanClickNone,    kPlanClickNone,
                                  kPlanClickNone,    kPlanClickName,    kPlanClickNominal, kPlanClickNominal,
                                  kPlanClickNominal, kPlanClickState,   kPlanClickCabled,  kPlanClickTerminal,
                                  kPlanClickNone};
  for (int32_t column = 0; column < 13; ++column) EXPECT_EQ(DevicePlanClickAction(column), plan[column]) << column;
}

TEST(FitDeviceRows, TakeOverSetsTheRailByTheTerminalTypeFlag) {
  PlaceAparatEntry entry{};
  entry.railPosition = 7;
  entry.railNumber = 4;
  std::strcpy(entry.text267, "marad");
  FitEntryEdits edits;
  std::strcpy(edits.name, "Főkapcsoló"_cp);
  std::strcpy(edits.nominal, "400V\t63A\t?");
  edits.state = 2;
  edits.cablable = 1;
  edits.railNumber = 4;
  // Switched off: no position, the device's rail number stays.
  EXPECT_TRUE(FitEntryTakeOver(entry, edits));
  EXPECT_EQ(entry.railPosition, -1);
  EXPECT_EQ(entry.railNumber, 4);
  EXPECT_STREQ(entry.name, "Főkapcsoló"_cp);
  EXPECT_STREQ(entry.nominalText, "400V\t63A\t?");
  EXPECT_EQ(entry.state, 2);
  EXPECT_EQ(entry.cablable, 1);
  EXPECT_STREQ(entry.text267, "marad");
  EXPECT_FALSE(FitEntryTakeOver(entry, edits)) << "the same values change nothing";
  // Terminal-type without a rail of its own: the strip state's rail + 1.
  edits.terminalType = 1;
  edits.railPosition = 9999;
  edits.railNumber = 0;
  edits.defaultRail = 2;
  EXPECT_TRUE(FitEntryTakeOver(entry, edits));
  EXPECT_EQ(entry.railPosition, 9999);
  EXPECT_EQ(entry.railNumber, 3);
}

// A field with device 4 ("K1") fitted as the only device of mounting place 1.
class FitDeviceStoreTest : public FieldFilesTest {
 protected:
  static constexpr int kDevice = 4;
  void SetUp() override {
    FieldFilesTest::SetUp();
    PlaceStore& places = Places();
    places.count = 1;
    places.records.assign(1, PlaceRecord{});
    places.records[0].valueA = 4;
    places.records[0].order = 1;
    std::strcpy(places.records[0].name, "PL1");
    std::strcpy(places.records[0].stripName[1], "X2");
    Create(1, File("Mezo.Dat"), {12, 0, 0, 40, 0});
    FieldUnit().unit = 1;
    ASSERT_EQ(DeviceEditLoad(1, kNewDevice), 0);
    ASSERT_EQ(DeviceElementCreate(1, kDevice), 0);
    DeviceEditState& e = DeviceEdit();
    e.number = kDevice;
    std::memset(&e.device.record, 0, sizeof e.device.record);
    std::strcpy(e.device.record.designation, "K1");
    std::strcpy(e.device.record.comment, "Segédrelé"_cp);
    e.device.record.railPosition = 5;
    e.device.record.railNumber = 2;
    e.device.record.terminalDevice = 1;
    e.recordChanged = true;
    ASSERT_EQ(DeviceEditWriteBack(1), 0);

    Create(15, File("PlaceAparat.Inf"), {2, 8, 0, 8, 0});
    ASSERT_EQ(DataBaseNameWrite(15, 0, 1, "PlaceAparats for TarvoCAD VOLMARK V8.4"), 0);
    ReadFieldPlaceAparats(1, 1, 1);
    PlaceAparatTable& table = PlaceAparats();
    table.count = 2;
    PlaceAparatEntry& entry = table.entries[1];
    entry.deviceNumber = kDevice;
    std::strcpy(entry.designation, "K1");
    std::strcpy(entry.name, "Segédrelé"_cp);
    std::strcpy(entry.text267, "elrendezés"_cp);
    entry.railPosition = 5;
    entry.railNumber = 2;
    WriteFieldPlaceAparats(1, 1);
    ASSERT_EQ(ReadSegment(15, 1, 4, 1).size(), 2147u + 2 * 388);

    FitDevices() = FitDeviceView{};
    FitDevices().place = 1;
    ReadFieldPlaceAparats(1, 0, 1);
    FitDevices().rows = FitDeviceRowCount(PlaceAparats());
    FitDevices().row = 0;
    FitDeviceRowLoad(nullptr);
    ASSERT_EQ(DeviceEdit().number, kDevice);
  }
  void TearDown() override {
    AutomationReset();
    paths_.reset();
    DataBaseUnitCloseQuiet(15);
    DataBaseUnitClose(1);
    SegbaseTest::TearDown();
  }
  std::optional<SystemPathsFixture> paths_;
  // The stored bytes of the place's first device entry.
  static std::vector<uint8_t> StoredEntry() {
    const std::vector<uint8_t> table = ReadSegment(15, 1, 4, 1);
    if (table.size() < 2147u + 2 * 388) return {};
    return std::vector<uint8_t>(table.begin() + 2147 + 388, table.begin() + 2147 + 2 * 388);
  }
  static void Edit() {
    DeviceEditState& e = DeviceEdit();
    std::memset(e.naming, 0, sizeof e.naming);
    std::strcpy(e.naming, "Főkapcsoló"_cp);
    e.state = 3;
    e.optionA = 1;
    e.optionB = 0;
  }
};

TEST_F(FitDeviceStoreTest, CommitWritesTheDeviceAndTheEntryWithoutRailPosition) {
  Edit();
  FitDeviceStore(nullptr, 1, 1);
  WriteFieldPlaceAparats(1, 1);
  const std::vector<uint8_t> entry = StoredEntry();
  ASSERT_EQ(entry.size(), 388u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&entry[201])), "Főkapcsoló"_cp.c_str());
  EXPECT_EQ(entry[232], 1);
  EXPECT_EQ(entry[233], 3);
  int16_t position = 0;
  std::memcpy(&position, &entry[8], 2);
  EXPECT_EQ(position, -1) << "a device that is no longer terminal-type leaves its rail position";
  EXPECT_EQ(entry[10], 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&entry[267])), "elrendezés"_cp.c_str()) << "fields not edited stay";
  ASSERT_GE(ApparatusRecordRead(1, kDevice, 0, 0), 0);
  EXPECT_STREQ(Apparatus().record.comment, "Főkapcsoló"_cp);
  EXPECT_EQ(Apparatus().record.state, 3);
  EXPECT_EQ(Apparatus().record.cablable, 1);
  EXPECT_EQ(Apparatus().record.railPosition, -1);
}

TEST_F(FitDeviceStoreTest, EditsWithoutCommitReachOnlyTheTable) {
  Edit();
  FitDeviceStore(nullptr, 0, 0);
  // The fitting view's Cancel writes what was taken over.
  WriteFieldPlaceAparats(1, 1);
  EXPECT_EQ(StoredEntry()[233], 3);
  ASSERT_GE(ApparatusRecordRead(1, kDevice, 0, 0), 0);
  EXPECT_STREQ(Apparatus().record.comment, "Segédrelé"_cp) << "the device record is written only by a commit";
}

TEST_F(FitDeviceStoreTest, DeclinedQuestionRestoresTheEntryAndKeepsTheRecord) {
  paths_.emplace();
  paths_->AskBeforeSave(1);
  AutomationSetMessageBoxPolicy([](const char*, const char*, UINT, void*) { return IDNO; }, nullptr);
  Edit();
  FitDeviceStore(nullptr, 0, 0);
  EXPECT_EQ(PlaceAparats().entries[1].state, 3);
  FitDeviceStore(nullptr, 1, 1);
  EXPECT_EQ(PlaceAparats().entries[1].state, 0);
  EXPECT_STREQ(PlaceAparats().entries[1].name, "Segédrelé"_cp);
  ASSERT_GE(ApparatusRecordRead(1, kDevice, 0, 0), 0);
  EXPECT_EQ(Apparatus().record.state, 0);
}

// The field data file refuses the device: the user is told, the view keeps the edits in
// its table, and the store once the file takes writes again writes them.
TEST_F(FitDeviceStoreTest, AFailedCommitIsToldAndTheViewKeepsTheEdits) {
  Edit();
  FieldUnit().unit = 7;  // no file is open on this unit: the write fails
  const int before = AutomationLogCount();
  EXPECT_FALSE(FitDeviceStore(nullptr, 1, 1));
  FieldUnit().unit = 1;
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "„K1” készülék módosításai nem tárolhatók", before), 0);
  EXPECT_EQ(PlaceAparats().entries[1].state, 3);
  EXPECT_STREQ(PlaceAparats().entries[1].name, "Főkapcsoló"_cp);
  ASSERT_GE(ApparatusRecordRead(1, kDevice, 0, 0), 0);
  EXPECT_EQ(Apparatus().record.state, 0);
  EXPECT_TRUE(FitDeviceStore(nullptr, 1, 1));
  ASSERT_GE(ApparatusRecordRead(1, kDevice, 0, 0), 0);
  EXPECT_EQ(Apparatus().record.state, 3);
}

TEST_F(FitDeviceStoreTest, TheRowAfterTheLastDeviceBeepsAndTheCurrentRowDoesNothing) {
  AutomationLogClear();
  FitDeviceRowSelect(nullptr, 1);
  FitDeviceRowSelect(nullptr, 0);
  int beeps = 0;
  for (int at = AutomationLogFind(AUTOMATION_BEEP, "", 0); at >= 0; at = AutomationLogFind(AUTOMATION_BEEP, "", at + 1))
    ++beeps;
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(FitDevices().row, 0);
  EXPECT_EQ(DeviceEdit().number, kDevice);
}

// The fitting view itself, answered as a user would.
class FitDeviceDialogTest : public FitDeviceStoreTest {
 protected:
  void SetUp() override {
    FitDeviceStoreTest::SetUp();
    resources_ = std::make_unique<WirographResources>(drive_);
    ASSERT_TRUE(resources_->loaded());
    // The command opens the field's placed-apparatus file itself.
    DataBaseUnitClose(15);
  }
  void TearDown() override {
    resources_.reset();
    FitDeviceStoreTest::TearDown();
  }
  static int Run(HWND dialog, const char*, void* context) {
    (*static_cast<std::function<void(HWND)>*>(context))(dialog);
    return AUTOMATION_DIALOG_DONE;
  }
  std::unique_ptr<WirographResources> resources_;
};

TEST_F(FitDeviceDialogTest, CancelKeepsWhatWasTakenOverIntoThePlacesTable) {
  std::string shown;
  std::function<void(HWND)> acts = [&](HWND d) {
    char name[64] = {};
    AutomationGetText(d, 10409, name, sizeof name);
    shown = name;
    AutomationSelect(d, 10410, 2);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    AutomationClick(d, IDCANCEL);
  };
  AutomationAnswerDialog("KeszSzerModBox", Run, &acts);
  FitDeviceListCommand();
  EXPECT_EQ(shown, "Segédrelé") << "the first device row is loaded (the automation reads UTF-8)";
  ASSERT_EQ(OpenPlaceAparatsFile(0), -1);
  const std::vector<uint8_t> entry = StoredEntry();
  ASSERT_EQ(entry.size(), 388u);
  EXPECT_EQ(entry[233], 2);
  ASSERT_GE(ApparatusRecordRead(1, kDevice, 0, 0), 0);
  EXPECT_EQ(Apparatus().record.state, 0) << "Cancel does not write the device";
}

// A place's table that cannot be stored as another place is chosen (its file may only be
// read): the view stays on the old place with its edits in memory, still waiting to be
// stored. The shell's box that names the file cannot open here, without the shell's
// resources: its text is the module's.
TEST_F(FitDeviceDialogTest, APlaceTableThatCannotBeStoredKeepsTheViewOnItsPlace) {
  PlaceRecord second = Places().records[0];
  std::strcpy(second.name, "PL2");
  second.valueA = 5;
  second.order = 2;
  Places().records.push_back(second);
  Places().count = 2;
  int32_t placeAfter = 0, stateAfter = 0;
  bool waiting = false;
  std::function<void(HWND)> acts = [&](HWND d) {
    AutomationSelect(d, 10410, 2);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    AutomationLogClear();
    SetDataBaseOnlyReadAble(15);
    AutomationSelect(d, 10420, 1);
    placeAfter = FitDevices().place;
    stateAfter = PlaceAparats().entries[1].state;
    waiting = PlaceAparatsChanged();
    AutomationClick(d, IDCANCEL);
  };
  AutomationAnswerDialog("KeszSzerModBox", Run, &acts);
  FitDeviceListCommand();
  EXPECT_EQ(placeAfter, 1);
  EXPECT_EQ(stateAfter, 2) << "the old place's table with its edit";
  EXPECT_TRUE(waiting) << "still to be stored";
  char text[512] = "";
  ASSERT_GT(LoadStringA(ModuleResourceInstance(), kPlaceAparatsNotStored, text, sizeof text), 0);
  EXPECT_NE(std::string(text).find("%s"), std::string::npos) << "the message names the file";
}

// That the designer is told of the missing file is seen on the installation (the host
// test of the searches over the plan analysis): here the module has no main window.
TEST_F(FitDeviceDialogTest, WithoutThePlacedApparatusFileNothingOpens) {
  std::filesystem::remove(Linux("Minta.All/MEZO__7/PlaceAparat.Inf"));
  AutomationLogClear();
  FitDeviceListCommand();
  EXPECT_LT(AutomationLogFind(AUTOMATION_DIALOG, "KeszSzerModBox", 0), 0);
}

}  // namespace
