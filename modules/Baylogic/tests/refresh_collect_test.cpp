// The refresh's collection of a field's communication devices: a device marked as a
// communication device whose function in the project database names a logical-node
// class is taken, with its mounting place; one without functions, or whose functions
// name no class, is not.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../modulelib/frame/tests/sql_fixture.h"
#include "logicalnodes/apparatus_function_table.h"
#include "logicalnodes/apparatus_functions.h"
#include "logicalnodes/apparatus_storage.h"
#include "base_state.h"
#include "communication_box.h"
#include "db_elem_group.h"
#include "baydevices/communication_device_dialog.h"
#include "designation.h"
#include "frame/module_shell.h"
#include "plandata/technical_plan_database.h"
#include "plans/device_signs.h"
#include "plans/page_moves.h"
#include "platform_paths.h"
#include "stores/project_state.h"
#include "win32_automation.h"
#include "work_area.h"
#include "win32_commctrl.h"
#include "baydevices/refresh_devices.h"
#include "tools/baylogic_element_tools.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "iec/device_functions.h"
#include "iec/iec61850_entities.h"
#include "baydevices/communication_plan_page.h"
#include "baydevices/iec_refresh.h"
#include "baydevices/communication_devices.h"
#include "baydevices/communication_elements.h"
#include "baydevices/tiny_apparat.h"
#include "identify.h"
#include "record_api.h"
#include "segbase.h"
#include "selection_lists.h"
#include "stores/apparatus.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "technical_plan_routines.h"
#include "title_blocks.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

constexpr int kWriteUnit = 30;

class RefreshCollect : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    fs::create_directories(drive_.Linux("TarvoWin32"));
    fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll", drive_.Linux("TarvoWin32/SegbaseRc.dll"));
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    WorkerKeepRunningSet(1);
    ProjectDatabaseCreate();
    std::snprintf(FieldProject().projectFolder, sizeof FieldProject().projectFolder, "C:\\Data\\");
    std::snprintf(FieldProject().projectName, sizeof FieldProject().projectName, "P");
    std::memset(&ProjectFieldNames(), 0, sizeof(FieldNameTable));
    std::memset(&ProjectFieldTitles(), 0, sizeof(FieldTitleTable));
    std::strcpy(ProjectFieldNames().designation[1], "H01");
    ProjectFieldTitles().flag[1] = 2;
    FieldUnit().currentField = 1;
    baydevices::RefreshDeviceListClear();
  }
  void TearDown() override {
    baydevices::RefreshDeviceListClear();
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
    grafik_layers_clear();
    FieldUnit() = FieldUnitState{};
    Places() = PlaceStore{};
    ModuleGlobalsRecord() = ModuleGlobals{};
    DataBaseStop();
    SqlTest::TearDown();
  }
  // The field's database (field 2 unless told) with devices 3-5 of letter F, all marked
  // as communication devices; 3 and 5 with one function, 4 with none; and one place "H1".
  void FieldWrite(int field = 2) {
    FieldUnitState& unit = FieldUnit();
    unit.currentField = field;
    char path[kFieldPathSize];
    FieldFilePathMake("Mezo", ".Dat", path);
    unit.currentField = 1;
    std::string folder(path);
    folder = folder.substr(3, folder.rfind('\\') - 3);
    for (char& c : folder)
      if (c == '\\') c = '/';
    fs::create_directories(drive_.Linux(folder));
    int16_t sizes[5] = {12, 255, 256, 4090, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kWriteUnit, path, sizes), 0);
    const int keptUnit = unit.unit;
    unit.unit = kWriteUnit;
    PlaceStore& places = Places();
    places = PlaceStore{};
    places.count = 1;
    places.records.resize(2);
    PlaceRecordDefault(places.records[0], 2);
    std::strcpy(places.records[0].name, "H1");
    places.records[0].order = 1;
    // The place data as the field stores it: the header, then the records.
    ASSERT_EQ(DataBaseSetSegmens(kWriteUnit, 0, 2, 2), 0);
    PlaceHeader header{1, {'V', '1', '0', '.', '0', 0}};
    ASSERT_EQ(DataBaseSegmensWrite(kWriteUnit, 0, 2, 1, &header, sizeof header), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kWriteUnit, 0, 2, 2, places.records.data(), sizeof(PlaceRecord)), 0);
    LetterListStore& lists = LetterLists();
    lists.codeCount = 1;
    lists.codes[0] = SignCodeEntry{1, "F"};
    ASSERT_EQ(SignCodesWrite(kWriteUnit), 0);
    lists.numberCount = 3;
    for (int i = 0; i < 3; ++i) {
      lists.numbers[i] = SignNumberEntry{3 + i, 1, 0, {}};
      std::snprintf(lists.numbers[i].designation, sizeof lists.numbers[i].designation, "F%i", 1 + i);
    }
    ASSERT_EQ(SignNumbersWrite(kWriteUnit, 1), 0);
    for (int device = 3; device <= 5; ++device) {
      ApparatusRecord& r = Apparatus().record;
      std::memset(&r, 0, sizeof r);
      std::snprintf(r.designation, sizeof r.designation, "F%i", device - 2);
      r.letterCode[0] = 'F';
      r.place = 1;
      r.placementBits = 0x20;
      r.deviceFunctionsMark = device == 4 ? 0 : 1;
      ASSERT_EQ(ApparatusRecordWrite(kWriteUnit, device, 1, 0, 0), 0);
    }
    unit.unit = keptUnit;
    DataBaseUnitClose(kWriteUnit);
    places = PlaceStore{};
  }
  // Device `apparatus` of the field (2 unless told) in the project database with one
  // function, whose logical node has the class given (empty: none).
  static void FunctionWrite(int32_t apparatus, const std::string& lnClass, int32_t field = 2) {
    PhysicalDevice device;
    std::string name = "F";
    name += std::to_string(apparatus - 2);
    device.AssignName(name);
    device.FIELDID = field;
    device.APPARATID = apparatus;
    device.Insert();
    LogicalDevice ld0(-1, "LD0", "", "", 1, device.ID);
    ld0.Insert();
    LogicalNode node(-1, "PTOC1", "", 1, "", 1, ld0.ID, lnClass);
    node.Insert();
    DeviceFunction function;
    function.PHDID = device.ID;
    function.LNID = node.ID;
    function.SetAnsiCode("50/51");
    function.Insert();
  }
};

TEST_F(RefreshCollect, OnlyACommunicationDeviceWithALogicalNodeClassIsCollected) {
  FieldWrite();
  FunctionWrite(3, "P");
  FunctionWrite(5, "");
  // The device being edited keeps its record and functions through the collection.
  std::strcpy(logicalnodes::PlanwiseFunctions().record.designation, "K9");
  std::strcpy(logicalnodes::PlanwiseFunctions().device.entries[0].IEClNode, "XCBR");
  baydevices::CollectCommunicationDevicesOfField(1);
  EXPECT_STREQ(logicalnodes::PlanwiseFunctions().record.designation, "K9");
  EXPECT_STREQ(logicalnodes::PlanwiseFunctions().device.entries[0].IEClNode, "XCBR");
  logicalnodes::PlanwiseFunctions() = logicalnodes::PlanwiseFunctionState{};
  ASSERT_EQ(baydevices::RefreshDeviceCount(), 1);
  baydevices::RefreshDeviceRewind();
  baydevices::CommunicationDeviceEntry entry{};
  ASSERT_EQ(baydevices::RefreshDeviceNext(&entry), 1);
  EXPECT_EQ(entry.field, 2);
  EXPECT_EQ(entry.apparatus, 3);
  EXPECT_EQ(entry.positioned, 0);
  EXPECT_STREQ(entry.record.designation, "F1");
  EXPECT_STREQ(entry.place.name, "H1") << "the device's mounting place";
  EXPECT_EQ(FieldUnit().unit, FieldUnitState{}.unit) << "the module's field unit comes back";
}

// Superseding the communication plan page takes the device of a generated box out of
// the field the box names once nothing of it is placed; a device of the same number in
// the current field stays.
TEST_F(RefreshCollect, ASupersededBoxRemovesItsDeviceFromTheFieldItNames) {
  FieldWrite(2);
  FieldWrite(1);
  FieldUnitState& unit = FieldUnit();
  ASSERT_EQ(FieldDataUnitOpenWrite(1, unit.unit), 0) << "the current field's database";
  baydevices::CommunicationDeviceEntry entry{};
  entry.field = 2;
  entry.apparatus = 5;
  std::strcpy(entry.record.designation, "F3");
  baydevices::BuildTinyApparatusGraphic(entry);
  PasteGroupPlace(10, 20);

  baydevices::MarkCommunicationPageCopies();
  EXPECT_EQ(unit.unit, FieldUnitState{}.unit) << "the module's field unit comes back";
  EXPECT_GT(DbElemFindByName("PlanwiseElem-Copyd", 0), 0) << "the superseded box is named a copy";
  EXPECT_EQ(DbElemFindByName("PlanwiseElem", 0), 0);
  ApparatusRecordRead(unit.unit, 5, 0, 0);
  EXPECT_EQ(Apparatus().number, 5) << "the current field's device 5 stays";
  ASSERT_EQ(FieldDataUnitOpenAs(2, kWriteUnit, 0), 0);
  ApparatusRecordRead(kWriteUnit, 5, 0, 0);
  EXPECT_EQ(Apparatus().number, 0) << "the box's device is gone from its field";
  ApparatusRecordRead(kWriteUnit, 3, 0, 0);
  EXPECT_EQ(Apparatus().number, 3);
  ASSERT_EQ(SignNumbersRead(kWriteUnit, 1), 0);
  for (int n = 0; n < LetterLists().numberCount; ++n) EXPECT_NE(LetterLists().numbers[n].apparatus, 5);
  DataBaseUnitClose(kWriteUnit);
  DataBaseUnitClose(unit.unit);
}

// Deleting a placed device with its data takes its logical nodes, functions and
// physical device out of the project database, so that a new device of the same number
// starts without them.
TEST_F(RefreshCollect, ADeletedDeviceTakesItsProjectRowsWithIt) {
  FieldWrite(1);
  FunctionWrite(3, "P", 1);
  FunctionWrite(5, "P", 1);
  FieldUnitState& unit = FieldUnit();
  ASSERT_EQ(FieldDataUnitOpenWrite(1, unit.unit), 0);
  PhysicalDevice before;
  before.LoadByFieldApparat(1, 3);
  ASSERT_GT(before.ID, 0);
  CommunicationBoxWrite(baydevices::kCommunicateElemName, baydevices::kCommunicationDeviceGraphicType, 3, 1);
  rewind_record();
  int32_t group = 0;
  for (uint8_t t = next_record(254, 1); t != 0 && group == 0; t = next_record(254, 1))
    if (t == REC_GROUP_START) group = get_record_adress(1002);
  ASSERT_GT(group, 0);
  SetIndentJel(group);
  EXPECT_EQ(baydevices::DeleteCommunicationDevice(nullptr, 1, 3, 0), 0);
  EXPECT_EQ(get_record_sign(group), 0) << "the box is deleted";

  PhysicalDevice after;
  after.LoadByFieldApparat(1, 3);
  EXPECT_LE(after.ID, 0) << "the physical device is gone";
  EXPECT_TRUE(LogicalNode().QueryOfDevice(before.ID).empty());
  EXPECT_TRUE(DeviceFunction().QueryOfDevice(before.ID).empty());
  ApparatusRecordRead(unit.unit, 3, 0, 0);
  EXPECT_EQ(Apparatus().number, 0) << "the device's record is gone";
  PhysicalDevice other;
  other.LoadByFieldApparat(1, 5);
  ASSERT_GT(other.ID, 0);
  EXPECT_EQ(DeviceFunction().QueryOfDevice(other.ID).size(), 1u) << "another device keeps its rows";
  DataBaseUnitClose(unit.unit);
}

// A field this instance has read-only (another one holds it, or the project): the
// refresh says so once, starts no run and writes nothing of the field.
TEST_F(RefreshCollect, AReadOnlyFieldGetsNothingWrittenAndIsToldOnce) {
  FieldWrite(1);
  const auto files = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(drive_.Linux("Data")))
      names.push_back(entry.path().string() + " " + std::to_string(entry.is_regular_file() ? entry.file_size() : 0));
    return names;
  };
  for (const bool fieldHeld : {true, false}) {
    SCOPED_TRACE(fieldHeld ? "the field is held" : "the project is held");
    FieldUnit().fieldOpen = 1;
    FieldUnit().fieldWritable = fieldHeld ? 0 : 1;
    ProjectState().projectWritable = fieldHeld ? 1 : 0;
    const std::vector<std::string> before = files();
    AutomationLogClear();
    AutomationAnswerDialog("SSD_ImportBox", [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }, nullptr);
    baydevices::RunIecRefresh(nullptr);
    EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "SSD_ImportBox", 0), -1) << "no run starts";
    const int told = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "csak olvasásra vannak megnyitva", 0);
    EXPECT_GE(told, 0);
    EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", told + 1), -1) << "told once";
    EXPECT_EQ(files(), before);
  }
  AutomationAnswerDialog("SSD_ImportBox", nullptr, nullptr);
  FieldUnit().fieldWritable = 1;
  ProjectState().projectWritable = 1;
}

// The placed devices' modify dialog: a logical node added through the class dialog and
// the type text changed are stored in the device record, its functions and logical
// nodes and its "KOM" position, and the box is placed anew with the new text.
class PlacedDeviceModify : public RefreshCollect {
 protected:
  void SetUp() override {
    RefreshCollect::SetUp();
    AutomationReset();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(BAYLOGIC_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    CurrentFieldState().pageNumber = 2;
    // As the module's frame sets it at start.
    logicalnodes::ApparatusStorageBuildSet(logicalnodes::ApparatusStorageBuild::kStationBus);
  }
  void TearDown() override {
    logicalnodes::ApparatusStorageBuildSet(logicalnodes::ApparatusStorageBuild::kCoverPage);
    AutomationReset();
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    RefreshCollect::TearDown();
  }
  // Device 3 of field 1 with a logical node of class PTOC and its box at the origin of
  // page 2, where its position row says it stands; the field open for writing.
  void PlacedDeviceWrite() {
    FieldWrite(1);
    FunctionWrite(3, "PTOC", 1);
    ASSERT_EQ(FieldDataUnitOpenWrite(1, FieldUnit().unit), 0);
    CommunicationBoxWrite(baydevices::kCommunicateElemName, baydevices::kCommunicationDeviceGraphicType, 3, 1);
    logicalnodes::WriteElementPosition("KOM", 1, 3, 12, 1, 255, 2, 0.0, 0.0, 0.0);
  }
  struct Box {
    int32_t address = 0, apparatus = 0;
    double width = 0, height = 0;
  };
  static std::vector<Box> PlacedBoxes() {
    std::vector<Box> boxes;
    rewind_record();
    for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
      if (t != REC_GROUP_START) continue;
      Box box;
      box.address = get_record_adress(1002);
      if (baydevices::CommunicationGroupAt(box.address, &box.apparatus) != baydevices::CommunicationGroup::kPlaced) continue;
      double frame[4] = {}, reference[3] = {};
      DbElemReadAt(box.address);
      DbElemFrameGet(frame, reference);
      box.width = frame[2] - frame[0];
      box.height = frame[3] - frame[1];
      boxes.push_back(box);
      set_record_adress(box.address);
    }
    return boxes;
  }
  HINSTANCE resources_ = nullptr;
};

struct ModifySeen {
  bool okAtStart = true;
  bool okWithoutChange = true;
  int rowsBefore = -1, rowsAfter = -1;
  const char* typed = "";
  bool add = true;
  bool outlineShown = false;
};

int ClassAnswer(HWND dialog, const char*, void* context) {
  AutomationSetText(dialog, 19980, static_cast<const char*>(context));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int ModifyAnswer(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<ModifySeen*>(context);
  HWND list = GetDlgItem(dialog, 1616);
  seen->outlineShown = ModuleHost()->CommandRedrawHook != nullptr;
  seen->okAtStart = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
  seen->rowsBefore = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  if (seen->add) AutomationClick(dialog, 1614);
  AutomationSetText(dialog, 10409, seen->typed);
  seen->rowsAfter = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlacedDeviceModify, AnAddedNodeAndANewTypeTextAreStoredAndTheBoxIsPlacedAnew) {
  PlacedDeviceWrite();
  FieldUnitState& unit = FieldUnit();
  std::vector<Box> boxes = PlacedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  const int32_t old = boxes[0].address;

  ModifySeen seen;
  seen.typed = "Switch";
  AutomationAnswerDialog("IEC_61850_Lnode_Box", ClassAnswer, const_cast<char*>("XCBR"));
  AutomationAnswerDialog("IEC_61850_Kommunik_Modify_Box", ModifyAnswer, &seen);
  EXPECT_NE(baydevices::ModifyCommunicationDevice(nullptr, old), 0);
  EXPECT_TRUE(seen.outlineShown) << "the box's place is drawn by the redraw hook while the dialog is open";
  EXPECT_EQ(ModuleHost()->CommandRedrawHook, nullptr) << "and the hook is given back";
  EXPECT_FALSE(seen.okAtStart) << "OK waits for a change";
  EXPECT_EQ(seen.rowsBefore, 1) << "the stored logical node";
  EXPECT_EQ(seen.rowsAfter, 2);

  ASSERT_GE(ApparatusRecordRead(unit.unit, 3, 0, 0), 0);
  const ApparatusRecord& r = Apparatus().record;
  EXPECT_STREQ(r.comment, "Switch");
  EXPECT_EQ(r.placementBits & 0x10, 0x10);
  EXPECT_EQ(r.deviceFunctionsMark, 2);
  PhysicalDevice device;
  device.LoadByFieldApparat(1, 3);
  ASSERT_GT(device.ID, 0);
  std::vector<std::string> classes;
  for (const LogicalNode& node : LogicalNode().QueryOfDevice(device.ID)) classes.push_back(node.LN_GRP_TYPE);
  EXPECT_NE(std::find(classes.begin(), classes.end(), "XCBR"), classes.end());
  EXPECT_EQ(DeviceFunction().QueryOfDevice(device.ID).size(), 2u);
  int32_t planId = 0, positionField = 0, page = 0;
  double direction = 1, point[2] = {1, 1};
  EXPECT_EQ(logicalnodes::ReadElementPosition("KOM", 1, 3, 12, &planId, &positionField, &page, &direction, point), 1);
  EXPECT_EQ(page, 2);
  EXPECT_DOUBLE_EQ(point[0], 0);
  EXPECT_DOUBLE_EQ(point[1], 0);

  EXPECT_EQ(get_record_sign(old), 0) << "the old box is deleted";
  boxes = PlacedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].apparatus, 3);
  EXPECT_DOUBLE_EQ(boxes[0].height, 10) << "no catalogue type: two lines";
  EXPECT_GT(boxes[0].width, 3);
  DataBaseUnitClose(unit.unit);
}

// Through the graphic base's selection with the module's element hooks: a double-click
// that stores the device lets the base's selection of the deleted old box go; the
// floating menu's attributes hand the selection, with its reference point, to the new
// box, so that the menu's delete that follows takes the new box and the device's rows
// together.
TEST_F(PlacedDeviceModify, TheSelectionFollowsTheModifiedDevicesNewBox) {
  PlacedDeviceWrite();
  struct Hooks {
    Hooks() { baydevices::CommunicationElementHooksInstall(BaylogicApplicationHook); }
    ~Hooks() {
      baydevices::CommunicationElementHooksInstall(nullptr);
      DesignationElemListaReset();
    }
  } hooks;
  FieldUnitState& unit = FieldUnit();
  std::vector<Box> boxes = PlacedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  DesignationElemListaReset();
  ASSERT_EQ(DesignationElemListaAdd(REC_GROUP_START, boxes[0].address, 0), 1);
  // A logical node added changes the device, so that OK is open.
  ModifySeen seen;
  seen.typed = "Switch";
  AutomationAnswerDialog("IEC_61850_Lnode_Box", ClassAnswer, const_cast<char*>("XCBR"));
  AutomationAnswerDialog("IEC_61850_Kommunik_Modify_Box", ModifyAnswer, &seen);
  DesignationDoubleClick(0, 0);
  EXPECT_EQ(get_record_sign(boxes[0].address), 0) << "the old box is deleted";
  EXPECT_EQ(GetDesignationElemNumber(), 0) << "the base's selection of the old box ends";
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Set next record", 0), 0) << "the deleted box is not drawn";

  boxes = PlacedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  const int32_t second = boxes[0].address;
  ASSERT_EQ(DesignationElemListaAdd(REC_GROUP_START, second, 0), 1);
  SetDesignationReference(4, 5, 0);
  seen.typed = "Relay";
  AutomationAnswerDialog("IEC_61850_Lnode_Box", ClassAnswer, const_cast<char*>("PTRC"));
  AutomationAnswerDialog("IEC_61850_Kommunik_Modify_Box", ModifyAnswer, &seen);
  DesignationWindowClear(14623);
  EXPECT_EQ(get_record_sign(second), 0);
  boxes = PlacedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  ASSERT_EQ(GetDesignationElemNumber(), 1);
  uint8_t kind = 0;
  int32_t selected = 0;
  ASSERT_NE(GetNextDesignationElem(&kind, &selected), 0);
  EXPECT_EQ(kind, REC_GROUP_START);
  EXPECT_EQ(selected, boxes[0].address) << "the new box is selected in place of the old";
  double reference[2] = {};
  int32_t index = -1;
  ASSERT_EQ(GetDesignationReference(reference, &index), 1);
  EXPECT_DOUBLE_EQ(reference[0], 4);
  EXPECT_DOUBLE_EQ(reference[1], 5);

  DesignationWindowClear(14624);
  EXPECT_TRUE(PlacedBoxes().empty()) << "the new box goes with the device";
  EXPECT_EQ(GetDesignationElemNumber(), 0);
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Set next record", 0), 0) << "the deleted box is not drawn";
  PhysicalDevice after;
  after.LoadByFieldApparat(1, 3);
  EXPECT_LE(after.ID, 0) << "the device's rows are gone";
  ApparatusRecordRead(unit.unit, 3, 0, 0);
  EXPECT_EQ(Apparatus().number, 0) << "the device's record is gone";
  DataBaseUnitClose(unit.unit);
}

int GoOnAnswer(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 7);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlacedDeviceModify, GoingOnFromTheAttributesCommandKeepsTheBoxSelected) {
  PlacedDeviceWrite();
  struct Hooks {
    Hooks() { baydevices::CommunicationElementHooksInstall(BaylogicApplicationHook); }
    ~Hooks() {
      baydevices::CommunicationElementHooksInstall(nullptr);
      DesignationElemListaReset();
    }
  } hooks;
  const std::vector<Box> boxes = PlacedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  DesignationElemListaReset();
  ASSERT_EQ(DesignationElemListaAdd(REC_GROUP_START, boxes[0].address, 0), 1);
  AutomationAnswerDialog("IEC_61850_Kommunik_Modify_Box", GoOnAnswer, nullptr);
  DesignationWindowClear(14623);
  ASSERT_EQ(PlacedBoxes().size(), 1u);
  EXPECT_EQ(PlacedBoxes()[0].address, boxes[0].address) << "the box is left as it was";
  ASSERT_EQ(GetDesignationElemNumber(), 1) << "and stays selected";
  uint8_t kind = 0;
  int32_t selected = 0;
  ASSERT_NE(GetNextDesignationElem(&kind, &selected), 0);
  EXPECT_EQ(selected, boxes[0].address);
  DataBaseUnitClose(FieldUnit().unit);
}

TEST_F(PlacedDeviceModify, AnInvalidClassIsRefusedAndCancelLeavesTheDeviceAsItWas) {
  PlacedDeviceWrite();
  FieldUnitState& unit = FieldUnit();
  const std::vector<Box> boxes = PlacedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  // "xcbr" is no class: OK of the class dialog beeps, and the unanswered dialog is
  // cancelled; nothing is added, so the modify dialog's OK stays disabled and the
  // automation cancels it.
  ModifySeen seen;
  AutomationAnswerDialog("IEC_61850_Lnode_Box", ClassAnswer, const_cast<char*>("xcbr"));
  AutomationAnswerDialog("IEC_61850_Kommunik_Modify_Box", ModifyAnswer, &seen);
  EXPECT_EQ(baydevices::ModifyCommunicationDevice(nullptr, boxes[0].address), 0);
  EXPECT_EQ(seen.rowsAfter, 1);
  EXPECT_NE(get_record_sign(boxes[0].address), 0) << "the box stays";
  ASSERT_GE(ApparatusRecordRead(unit.unit, 3, 0, 0), 0);
  EXPECT_EQ(Apparatus().record.comment[0], 0);
  DataBaseUnitClose(unit.unit);
}

int NewDeviceAnswer(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<ModifySeen*>(context);
  seen->okAtStart = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
  AutomationClick(dialog, 1614);
  AutomationSetText(dialog, 10409, seen->typed);
  seen->rowsAfter = static_cast<int>(SendMessageA(GetDlgItem(dialog, 1616), LVM_GETITEMCOUNT, 0, 0));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// A new device through its dialog: stored in the field with a new element and letter,
// as a physical device of kind 16 with its logical node, its position row and its box,
// and the page becomes the recorded communication plan page.
TEST_F(PlacedDeviceModify, ANewDeviceIsStoredWithItsRowsAndItsPageIsRecorded) {
  FieldWrite(1);
  FieldUnitState& unit = FieldUnit();
  ASSERT_EQ(FieldDataUnitOpenWrite(1, unit.unit), 0);
  ASSERT_EQ(SignCodesRead(unit.unit), 0);
  int16_t sizes[5] = {4, 16, 16, 16, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(kPlanDatabaseUnit, "C:\\Data\\Plans.Dat", sizes), 0);
  ASSERT_EQ(DataBaseSetSegmens(kPlanDatabaseUnit, 0, 1, 2), 0);
  CurrentFieldState().subNumber = 4;
  CurrentFieldState().pageNumber = 2;
  baydevices::CommunicationDeviceNew();
  std::snprintf(DeviceEdit().signCode, sizeof DeviceEdit().signCode, "K");
  std::snprintf(DeviceEdit().deviceName, sizeof DeviceEdit().deviceName, "K1");
  baydevices::CommunicationDeviceEdit& e = baydevices::CommunicationDeviceEditing();
  e.x = 30;
  e.y = 40;
  e.page = 2;

  ModifySeen seen;
  seen.typed = "Gateway";
  AutomationAnswerDialog("IEC_61850_Lnode_Box", ClassAnswer, const_cast<char*>("ITCI"));
  AutomationAnswerDialog("IEC_61850_Kommunik_Made_Box", NewDeviceAnswer, &seen);
  ASSERT_EQ(baydevices::CommunicationDeviceMade(nullptr), 1);
  EXPECT_FALSE(seen.okAtStart) << "a new device needs a logical node";
  baydevices::CommunicationPlanLocation recorded{};
  EXPECT_EQ(baydevices::CommunicationPlanPageRead(&recorded), 0);
  EXPECT_EQ(recorded.plan, 4);
  EXPECT_EQ(recorded.page, 2);

  const int32_t apparatus = e.apparatus;
  ASSERT_GT(apparatus, 0);
  EXPECT_TRUE(apparatus < 3 || apparatus > 5) << "the first free element, not one of the stored devices";
  ASSERT_GE(ApparatusRecordRead(unit.unit, apparatus, 0, 0), 0);
  EXPECT_STREQ(Apparatus().record.comment, "Gateway");
  EXPECT_STREQ(Apparatus().record.designation, "K1");
  EXPECT_EQ(Apparatus().record.placementBits & 0x10, 0x10);
  PhysicalDevice device;
  device.LoadByFieldApparat(1, apparatus);
  ASSERT_GT(device.ID, 0);
  EXPECT_EQ(device.COMPOUND, 16);
  const std::vector<LogicalNode> nodes = LogicalNode().QueryOfDevice(device.ID);
  EXPECT_TRUE(std::any_of(nodes.begin(), nodes.end(), [](const LogicalNode& n) { return n.LN_GRP_TYPE == "ITCI"; }));
  int32_t planId = 0, positionField = 0, page = 0;
  double direction = 1, point[2] = {};
  EXPECT_EQ(logicalnodes::ReadElementPosition("KOM", 1, apparatus, 12, &planId, &positionField, &page, &direction, point), 1);
  EXPECT_EQ(page, 2);
  EXPECT_DOUBLE_EQ(point[0], 30);
  EXPECT_DOUBLE_EQ(point[1], 40);
  const std::vector<Box> boxes = PlacedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].apparatus, apparatus);
  // The placed box's item holds the apparatus number as an int32, nothing beside it.
  ASSERT_EQ(DbElemReadAt(boxes[0].address), 1);
  uint8_t item[4] = {};
  ASSERT_EQ(JellOlvAdat_Nev(baydevices::kCommunicationGroupDataName, item, sizeof item), 4);
  int32_t stored = 0;
  std::memcpy(&stored, item, sizeof stored);
  EXPECT_EQ(stored, apparatus);
  DataBaseUnitClose(kPlanDatabaseUnit);
  DataBaseUnitClose(unit.unit);
}

// A new device's box goes onto the page at its own size whatever insertion scale the
// designer's last placement left: its outline spans the box from the chosen point.
TEST_F(PlacedDeviceModify, ANewDevicesBoxIsPlacedAtItsOwnSize) {
  FieldWrite(1);
  FieldUnitState& unit = FieldUnit();
  ASSERT_EQ(FieldDataUnitOpenWrite(1, unit.unit), 0);
  ASSERT_EQ(SignCodesRead(unit.unit), 0);
  int16_t sizes[5] = {4, 16, 16, 16, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(kPlanDatabaseUnit, "C:\\Data\\Plans.Dat", sizes), 0);
  ASSERT_EQ(DataBaseSetSegmens(kPlanDatabaseUnit, 0, 1, 2), 0);
  CurrentFieldState().subNumber = 4;
  CurrentFieldState().pageNumber = 2;
  BaseState* base = ModuleHost()->BaseStateRecord;
  ASSERT_NE(base, nullptr);
  base->PasteFactors[0] = 0.0;
  base->PasteFactors[1] = 0.0;
  baydevices::CommunicationDeviceNew();
  std::snprintf(DeviceEdit().signCode, sizeof DeviceEdit().signCode, "K");
  std::snprintf(DeviceEdit().deviceName, sizeof DeviceEdit().deviceName, "K1");
  baydevices::CommunicationDeviceEdit& e = baydevices::CommunicationDeviceEditing();
  e.x = 30;
  e.y = 40;
  e.page = 2;
  ModifySeen seen;
  seen.typed = "Gateway";
  AutomationAnswerDialog("IEC_61850_Lnode_Box", ClassAnswer, const_cast<char*>("ITCI"));
  AutomationAnswerDialog("IEC_61850_Kommunik_Made_Box", NewDeviceAnswer, &seen);
  ASSERT_EQ(baydevices::CommunicationDeviceMade(nullptr), 1);
  EXPECT_DOUBLE_EQ(base->PasteFactors[0], 0.0) << "the designer's scale comes back";

  const std::vector<Box> boxes = PlacedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  double low[2] = {1e9, 1e9}, high[2] = {-1e9, -1e9};
  set_record_adress(boxes[0].address);
  for (uint8_t t = next_record(252, 1); t != 0 && t != REC_GROUP_END; t = next_record(252, 1)) {
    if (t != REC_POLYLINE) continue;
    record_data_read(t);
    double points[2 * MAX_WORK_POINTS] = {};
    int32_t count = 0;
    LineAttrib line{};
    GetLine(&line, &count, points);
    for (int32_t k = 0; k < count && k < MAX_WORK_POINTS; ++k)
      for (int c = 0; c < 2; ++c) {
        low[c] = std::min(low[c], points[2 * k + c]);
        high[c] = std::max(high[c], points[2 * k + c]);
      }
  }
  EXPECT_DOUBLE_EQ(low[0], 30);
  EXPECT_DOUBLE_EQ(low[1], 40);
  EXPECT_DOUBLE_EQ(high[0] - low[0], boxes[0].width);
  EXPECT_DOUBLE_EQ(high[1] - low[1], 10);
  DataBaseUnitClose(kPlanDatabaseUnit);
  DataBaseUnitClose(unit.unit);
}

// The refreshed page: each box placed at its own size whatever the insertion scale,
// which comes back afterwards, and its "KOM" position row stored for the page.
TEST_F(RefreshCollect, TheDrawnBoxesKeepTheirSizeAndStoreTheirPositions) {
  FieldWrite(1);
  FunctionWrite(3, "P", 1);
  CurrentFieldState().pageNumber = 3;
  baydevices::CollectCommunicationDevicesOfField(0);
  ASSERT_EQ(baydevices::RefreshDeviceCount(), 1);
  BaseState* base = ModuleHost()->BaseStateRecord;
  ASSERT_NE(base, nullptr);
  base->PasteFactors[0] = 2.0;
  base->PasteFactors[1] = 3.0;
  baydevices::DrawCommunicationPlanPage(false);
  EXPECT_DOUBLE_EQ(base->PasteFactors[0], 2.0);
  EXPECT_DOUBLE_EQ(base->PasteFactors[1], 3.0);

  int32_t group = 0, apparatus = 0;
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0 && group == 0; t = next_record(254, 1))
    if (t == REC_GROUP_START) group = get_record_adress(1002);
  ASSERT_GT(group, 0);
  EXPECT_EQ(baydevices::CommunicationGroupAt(group, &apparatus), baydevices::CommunicationGroup::kGenerated);
  double frame[4] = {}, reference[3] = {};
  DbElemReadAt(group);
  DbElemFrameGet(frame, reference);
  EXPECT_DOUBLE_EQ(frame[2] - frame[0], baydevices::kTinyApparatBoxWidth);
  EXPECT_DOUBLE_EQ(frame[3] - frame[1], baydevices::kTinyApparatBoxHeight);
  int32_t planId = 0, positionField = 0, page = 0;
  double direction = 1, point[2] = {};
  ASSERT_EQ(logicalnodes::ReadElementPosition("KOM", 1, 3, 12, &planId, &positionField, &page, &direction, point), 1);
  EXPECT_EQ(page, 3);
  EXPECT_EQ(positionField, 255);
  EXPECT_DOUBLE_EQ(point[0], reference[0]);
  EXPECT_DOUBLE_EQ(point[1], reference[1]);
}

// The boxes' position rows of a refreshed page are written in one commit; a commit that
// fails leaves every drawn box its row all the same.
int g_commits = 0;
bool g_refuseFirstCommit = false;
int CommitSeen(void*) {
  ++g_commits;
  return g_refuseFirstCommit && g_commits == 1 ? 1 : 0;
}

TEST_F(RefreshCollect, TheDrawnBoxesPositionsAreWrittenInOneCommit) {
  FieldWrite(1);
  FunctionWrite(3, "P", 1);
  FunctionWrite(5, "Q", 1);
  CurrentFieldState().pageNumber = 3;
  sqlite3* connection = SqlSlot(0)->connection;
  ASSERT_NE(connection, nullptr);
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "first commit refused" : "commit accepted");
    ASSERT_EQ(sqlite3_exec(connection, "DELETE FROM GENERAL_POSITION", nullptr, nullptr, nullptr), SQLITE_OK);
    baydevices::RefreshDeviceListClear();
    baydevices::CollectCommunicationDevicesOfField(0);
    ASSERT_EQ(baydevices::RefreshDeviceCount(), 2);
    g_commits = 0;
    g_refuseFirstCommit = refused;
    sqlite3_commit_hook(connection, CommitSeen, nullptr);
    baydevices::DrawCommunicationPlanPage(false);
    sqlite3_commit_hook(connection, nullptr, nullptr);
    if (!refused) {
      EXPECT_EQ(g_commits, 1);
    }
    for (const int32_t apparatus : {3, 5}) {
      int32_t planId = 0, positionField = 0, page = 0;
      double direction = 1, point[2] = {};
      EXPECT_EQ(logicalnodes::ReadElementPosition("KOM", 1, apparatus, 12, &planId, &positionField, &page,
                                                  &direction, point),
                1)
          << apparatus;
      EXPECT_EQ(page, 3) << apparatus;
    }
    EXPECT_EQ(sqlite3_get_autocommit(connection), 1) << "no transaction is left open";
    DrawingDataAdress(1);
    grafik_layers_clear();
  }
}

// The recorded communication plan page follows the pages of its plan; deleting it
// clears the record and takes its placed device out of the field.
class PlanPageHooks : public RefreshCollect {
 protected:
  void SetUp() override {
    RefreshCollect::SetUp();
    fs::create_directories(drive_.Linux("Data"));
    int16_t sizes[5] = {4, 16, 16, 16, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kPlanDatabaseUnit, "C:\\Data\\Plans.Dat", sizes), 0);
    ASSERT_EQ(DataBaseSetSegmens(kPlanDatabaseUnit, 0, 1, 2), 0);
    CurrentFieldState().subNumber = 4;
  }
  void TearDown() override {
    DataBaseUnitClose(kPlanDatabaseUnit);
    RefreshCollect::TearDown();
  }
  static baydevices::CommunicationPlanLocation Recorded() {
    baydevices::CommunicationPlanLocation l{};
    baydevices::CommunicationPlanPageRead(&l);
    return l;
  }
};

TEST_F(PlanPageHooks, TheRecordedPageMovesWithItsPages) {
  const struct {
    const char* what;
    int32_t plan, page;
    void (*hook)();
    int32_t expected;
  } cases[] = {
      {"two inserted before it", 4, 5, [] { baydevices::CommunicationPagesInserted(3, 2); }, 7},
      {"inserted at it", 4, 5, [] { baydevices::CommunicationPagesInserted(5, 1); }, 6},
      {"inserted after it", 4, 5, [] { baydevices::CommunicationPagesInserted(6, 1); }, 5},
      {"exchanged with another", 4, 5, [] { baydevices::CommunicationPagesExchanged(5, 2); }, 2},
      {"the other way round", 4, 2, [] { baydevices::CommunicationPagesExchanged(5, 2); }, 5},
      {"an earlier one deleted", 4, 5, [] { baydevices::CommunicationPageDeleted(1); }, 4},
      {"a later one deleted", 4, 5, [] { baydevices::CommunicationPageDeleted(6); }, 5},
      {"another plan's page", 3, 5, [] { baydevices::CommunicationPagesInserted(1, 1); }, 5},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(baydevices::CommunicationPlanPageWrite({c.plan, c.page}), 0);
    c.hook();
    EXPECT_EQ(Recorded().page, c.expected) << c.what;
    EXPECT_EQ(Recorded().plan, c.plan) << c.what;
  }
}

TEST_F(PlanPageHooks, DeletingThePlanPageClearsItAndTakesItsPlacedDeviceOut) {
  FieldWrite(1);
  FunctionWrite(3, "P", 1);
  FieldUnitState& unit = FieldUnit();
  ASSERT_EQ(FieldDataUnitOpenWrite(1, unit.unit), 0);
  CommunicationBoxWrite(baydevices::kCommunicateElemName, baydevices::kCommunicationDeviceGraphicType, 3, 1);
  ASSERT_EQ(baydevices::CommunicationPlanPageWrite({4, 5}), 0);
  baydevices::CommunicationPageDeleted(5);
  EXPECT_EQ(Recorded().plan, 0);
  EXPECT_EQ(Recorded().page, 0);
  ApparatusRecordRead(unit.unit, 3, 0, 0);
  EXPECT_EQ(Apparatus().number, 0) << "nothing else of it is placed";
  PhysicalDevice device;
  device.LoadByFieldApparat(1, 3);
  EXPECT_LE(device.ID, 0);
  ApparatusRecordRead(unit.unit, 4, 0, 0);
  EXPECT_EQ(Apparatus().number, 4) << "a device of no box stays";
  DataBaseUnitClose(unit.unit);
}

// A generated box on the deleted plan page names another field: that field's device is
// deleted, and the current field's device of the same number stays.
TEST_F(PlanPageHooks, DeletingThePlanPageRemovesAGeneratedDeviceFromTheFieldItsBoxNames) {
  FieldWrite(2);
  FieldWrite(1);
  FieldUnitState& unit = FieldUnit();
  ASSERT_EQ(FieldDataUnitOpenWrite(1, unit.unit), 0);
  baydevices::CommunicationDeviceEntry entry{};
  entry.field = 2;
  entry.apparatus = 5;
  std::strcpy(entry.record.designation, "F3");
  baydevices::BuildTinyApparatusGraphic(entry);
  PasteGroupPlace(10, 20);
  ASSERT_EQ(baydevices::CommunicationPlanPageWrite({4, 5}), 0);

  baydevices::CommunicationPageDeleted(5);
  EXPECT_EQ(unit.unit, FieldUnitState{}.unit) << "the module's field unit comes back";
  ApparatusRecordRead(unit.unit, 5, 0, 0);
  EXPECT_EQ(Apparatus().number, 5) << "the current field's device 5 stays";
  ASSERT_EQ(FieldDataUnitOpenAs(2, kWriteUnit, 0), 0);
  ApparatusRecordRead(kWriteUnit, 5, 0, 0);
  EXPECT_EQ(Apparatus().number, 0) << "the box's device is gone from its field";
  ApparatusRecordRead(kWriteUnit, 4, 0, 0);
  EXPECT_EQ(Apparatus().number, 4);
  ASSERT_EQ(SignNumbersRead(kWriteUnit, 1), 0);
  for (int n = 0; n < LetterLists().numberCount; ++n) EXPECT_NE(LetterLists().numbers[n].apparatus, 5);
  DataBaseUnitClose(kWriteUnit);
  DataBaseUnitClose(unit.unit);
}

int DragAnswer(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 1614);
  HWND list = GetDlgItem(dialog, 1616);
  // The new node, the last row, dragged onto the first.
  AutomationSelect(dialog, 1616, 1);
  NMLISTVIEW drag{};
  drag.hdr.hwndFrom = list;
  drag.hdr.idFrom = 1616;
  drag.hdr.code = LVN_BEGINDRAG;
  drag.iItem = 1;
  SendMessageA(dialog, WM_NOTIFY, 1616, reinterpret_cast<LPARAM>(&drag));
  RECT first{};
  first.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  POINT drop{first.left + 5, first.top + 2};
  ClientToScreen(list, &drop);
  ScreenToClient(dialog, &drop);
  SendMessageA(dialog, WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlacedDeviceModify, ANodeDraggedToTheTopIsStoredFirst) {
  PlacedDeviceWrite();
  const std::vector<Box> boxes = PlacedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  AutomationAnswerDialog("IEC_61850_Lnode_Box", ClassAnswer, const_cast<char*>("XCBR"));
  AutomationAnswerDialog("IEC_61850_Kommunik_Modify_Box", DragAnswer, nullptr);
  EXPECT_NE(baydevices::ModifyCommunicationDevice(nullptr, boxes[0].address), 0);
  ASSERT_GE(ApparatusRecordRead(FieldUnit().unit, 3, 0, 0), 0);
  logicalnodes::PlanwiseFunctions().record = Apparatus().record;
  ASSERT_EQ(logicalnodes::LoadApparatusFunctionTable(1, 3), 1);
  ASSERT_EQ(logicalnodes::DeviceFunctionCount(logicalnodes::PlanwiseFunctions().record), 2);
  EXPECT_STREQ(logicalnodes::PlanwiseFunctions().device.entries[0].IEClNode, "XCBR");
  EXPECT_STREQ(logicalnodes::PlanwiseFunctions().device.entries[1].IEClNode, "PTOC");
  DataBaseUnitClose(FieldUnit().unit);
}

// Device 5 of the field with a catalogue type of its own, listed with device 3 under
// letter F.
void TypedDeviceWrite(int unit, int32_t apparatus, int32_t type, const char* text) {
  ASSERT_GE(ApparatusRecordRead(unit, apparatus, 1, 1), 0);
  ApparatusRecord& r = Apparatus().record;
  r.typeNumber = type;
  std::snprintf(r.typeText, sizeof r.typeText, "%s", text);
  std::snprintf(r.nominal, sizeof r.nominal, "%s", "24 V");
  std::memset(r.manufacturer, 7, sizeof r.manufacturer);
  ASSERT_EQ(ApparatusRecordWrite(unit, apparatus, 1, 0, 0), 0);
}

// The dialog lists the devices of the letter, reading each into the shared record: the
// device being edited, or the new one, is stored with its own designation and type.
TEST_F(PlacedDeviceModify, TheDeviceListLeavesTheEditedDeviceItsOwnRecord) {
  PlacedDeviceWrite();
  FieldUnitState& unit = FieldUnit();
  TypedDeviceWrite(unit.unit, 5, 7, "Typ5");
  const std::vector<Box> boxes = PlacedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  ModifySeen seen;
  seen.typed = "Switch";
  AutomationAnswerDialog("IEC_61850_Lnode_Box", ClassAnswer, const_cast<char*>("XCBR"));
  AutomationAnswerDialog("IEC_61850_Kommunik_Modify_Box", ModifyAnswer, &seen);
  EXPECT_NE(baydevices::ModifyCommunicationDevice(nullptr, boxes[0].address), 0);
  ASSERT_GE(ApparatusRecordRead(unit.unit, 3, 0, 0), 0);
  EXPECT_STREQ(Apparatus().record.designation, "F1");
  EXPECT_STREQ(Apparatus().record.comment, "Switch");
  EXPECT_EQ(Apparatus().record.typeNumber, 0) << "not the listed device 5's type";
  EXPECT_EQ(Apparatus().record.typeText[0], 0);
  const std::string full = Apparatus().record.fullDesignation;
  EXPECT_TRUE(full.size() > 3 && full.compare(full.size() - 3, 3, "-F1") == 0 && full[0] == '=')
      << "the full designation is built: " << full;

  // A new device of letter F: the list shows F1..F3, the new one starts empty.
  baydevices::CommunicationDeviceNew();
  std::snprintf(DeviceEdit().signCode, sizeof DeviceEdit().signCode, "F");
  std::snprintf(DeviceEdit().deviceName, sizeof DeviceEdit().deviceName, "F4");
  baydevices::CommunicationDeviceEdit& e = baydevices::CommunicationDeviceEditing();
  e.x = 30;
  e.y = 40;
  e.page = 2;
  int16_t sizes[5] = {4, 16, 16, 16, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(kPlanDatabaseUnit, "C:\\Data\\Plans.Dat", sizes), 0);
  ASSERT_EQ(DataBaseSetSegmens(kPlanDatabaseUnit, 0, 1, 2), 0);
  seen = ModifySeen{};
  seen.typed = "Gateway";
  AutomationAnswerDialog("IEC_61850_Lnode_Box", ClassAnswer, const_cast<char*>("ITCI"));
  AutomationAnswerDialog("IEC_61850_Kommunik_Made_Box", NewDeviceAnswer, &seen);
  ASSERT_EQ(baydevices::CommunicationDeviceMade(nullptr), 1);
  ASSERT_GT(e.apparatus, 0);
  ASSERT_TRUE(e.apparatus < 3 || e.apparatus > 5) << "a new element";
  ASSERT_GE(ApparatusRecordRead(unit.unit, e.apparatus, 0, 0), 0);
  EXPECT_EQ(Apparatus().record.typeNumber, 0);
  EXPECT_EQ(Apparatus().record.typeText[0], 0);
  EXPECT_EQ(Apparatus().record.nominal[0], 0);
  EXPECT_STREQ(Apparatus().record.comment, "Gateway");
  PhysicalDevice device;
  device.LoadByFieldApparat(1, e.apparatus);
  EXPECT_EQ(device.COMPOUND, 16);
  DataBaseUnitClose(kPlanDatabaseUnit);
  DataBaseUnitClose(unit.unit);
}

int TypeRemoveAnswer(HWND dialog, const char*, void* context) {
  *static_cast<bool*>(context) = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
  AutomationClick(dialog, 10205);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// 10205 takes the catalogue type out of the record with its texts, and OK stores that.
TEST_F(PlacedDeviceModify, ARemovedCatalogueTypeLeavesTheRecord) {
  PlacedDeviceWrite();
  FieldUnitState& unit = FieldUnit();
  TypedDeviceWrite(unit.unit, 3, 9, "CatType");
  const std::vector<Box> boxes = PlacedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  bool okAtStart = true;
  AutomationAnswerDialog("IEC_61850_Kommunik_Modify_Box", TypeRemoveAnswer, &okAtStart);
  EXPECT_NE(baydevices::ModifyCommunicationDevice(nullptr, boxes[0].address), 0);
  EXPECT_FALSE(okAtStart);
  ASSERT_GE(ApparatusRecordRead(unit.unit, 3, 0, 0), 0);
  const ApparatusRecord& r = Apparatus().record;
  EXPECT_EQ(r.typeNumber, 0);
  EXPECT_EQ(r.typeText[0], 0);
  EXPECT_EQ(r.nominal[0], 0);
  EXPECT_EQ(r.manufacturer[0], 0);
  const std::vector<Box> after = PlacedBoxes();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_DOUBLE_EQ(after[0].height, 10) << "the box without the type line";
  DataBaseUnitClose(unit.unit);
}

struct ChooseSeen {
  std::vector<std::string> letters;
  int devices = -1, nodes = -1;
  bool nodeAddEnabled = true, ok = false;
};

int ChooseAnswer(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<ChooseSeen*>(context);
  HWND letters = GetDlgItem(dialog, 10402);
  for (LRESULT i = 0; i < SendMessageA(letters, LB_GETCOUNT, 0, 0); ++i) {
    char text[16] = {};
    SendMessageA(letters, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    seen->letters.push_back(text);
  }
  AutomationSelect(dialog, 10402, 0);
  seen->devices = static_cast<int>(SendDlgItemMessageA(dialog, 10408, LVM_GETITEMCOUNT, 0, 0));
  AutomationSelect(dialog, 10408, 0);
  seen->nodes = static_cast<int>(SendDlgItemMessageA(dialog, 1616, LVM_GETITEMCOUNT, 0, 0));
  seen->nodeAddEnabled = IsWindowEnabled(GetDlgItem(dialog, 1614)) != FALSE;
  seen->ok = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// After a refresh the letter lists in memory are another field's: the new-device dialog
// lists the current field's letters, a letter chosen lists its devices, and a device
// chosen brings its logical nodes and is stored in place of a new one.
TEST_F(PlacedDeviceModify, AStoredDeviceChosenInTheNewDeviceDialogIsStoredInPlaceOfANewOne) {
  FieldWrite(1);
  FunctionWrite(3, "PTOC", 1);
  FieldUnitState& unit = FieldUnit();
  ASSERT_EQ(FieldDataUnitOpenWrite(1, unit.unit), 0);
  int16_t sizes[5] = {4, 16, 16, 16, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(kPlanDatabaseUnit, "C:\\Data\\Plans.Dat", sizes), 0);
  ASSERT_EQ(DataBaseSetSegmens(kPlanDatabaseUnit, 0, 1, 2), 0);
  CurrentFieldState().subNumber = 4;
  LetterListStore& lists = LetterLists();
  lists.codeCount = 1;
  lists.codes[0] = SignCodeEntry{1, "Q"};
  lists.numberCount = 0;
  baydevices::CommunicationDeviceNew();
  std::snprintf(DeviceEdit().signCode, sizeof DeviceEdit().signCode, "K");
  std::snprintf(DeviceEdit().deviceName, sizeof DeviceEdit().deviceName, "K1");
  baydevices::CommunicationDeviceEdit& e = baydevices::CommunicationDeviceEditing();
  e.x = 30;
  e.y = 40;
  e.page = 2;
  ChooseSeen seen;
  AutomationAnswerDialog("IEC_61850_Kommunik_Made_Box", ChooseAnswer, &seen);
  ASSERT_EQ(baydevices::CommunicationDeviceMade(nullptr), 1);
  EXPECT_EQ(seen.letters, std::vector<std::string>{"F"}) << "the current field's letters";
  EXPECT_EQ(seen.devices, 4) << "F1..F3 and the new device's row";
  EXPECT_EQ(seen.nodes, 1) << "device 3's logical node";
  EXPECT_FALSE(seen.nodeAddEnabled) << "a stored device keeps its nodes";
  EXPECT_TRUE(seen.ok);
  EXPECT_EQ(e.apparatus, 3);
  ASSERT_GE(ApparatusRecordRead(unit.unit, 3, 0, 0), 0);
  EXPECT_STREQ(Apparatus().record.designation, "F1");
  EXPECT_EQ(Apparatus().record.placementBits & 0x10, 0x10);
  ApparatusRecordRead(unit.unit, 1, 0, 0);
  EXPECT_EQ(Apparatus().number, 0) << "the first free element stays free";
  int32_t planId = 0, positionField = 0, page = 0;
  double direction = 1, point[2] = {};
  EXPECT_EQ(logicalnodes::ReadElementPosition("KOM", 1, 3, 12, &planId, &positionField, &page, &direction, point), 1);
  EXPECT_DOUBLE_EQ(point[0], 30);
  DataBaseUnitClose(kPlanDatabaseUnit);
  DataBaseUnitClose(unit.unit);
}

// A modified device without a physical device gets one of the station bus's kind, with
// "LD0" and its two nodes; removing it takes "LD0" and its "KOM" position along.
TEST_F(PlacedDeviceModify, AMissingPhysicalDeviceIsMadeOfKind16AndGoesWithItsRows) {
  FieldWrite(1);
  FieldUnitState& unit = FieldUnit();
  ASSERT_EQ(FieldDataUnitOpenWrite(1, unit.unit), 0);
  CommunicationBoxWrite(baydevices::kCommunicateElemName, baydevices::kCommunicationDeviceGraphicType, 5, 1);
  std::vector<Box> boxes = PlacedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  ModifySeen seen;
  seen.typed = "Switch";
  AutomationAnswerDialog("IEC_61850_Lnode_Box", ClassAnswer, const_cast<char*>("XCBR"));
  AutomationAnswerDialog("IEC_61850_Kommunik_Modify_Box", ModifyAnswer, &seen);
  EXPECT_NE(baydevices::ModifyCommunicationDevice(nullptr, boxes[0].address), 0);
  PhysicalDevice device;
  device.LoadByFieldApparat(1, 5);
  ASSERT_GT(device.ID, 0);
  EXPECT_EQ(device.COMPOUND, 16);
  const std::vector<LogicalDevice> devices = LogicalDevice().QueryByPhysicalDevice(device.ID);
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].NAME, "LD0");
  std::vector<std::string> classes;
  for (const LogicalNode& node : LogicalNode().QueryOfDevice(device.ID)) classes.push_back(node.LN_GRP_TYPE);
  std::sort(classes.begin(), classes.end());
  EXPECT_EQ(classes, (std::vector<std::string>{"LLN0", "LPHD", "XCBR"}));

  boxes = PlacedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  SetIndentJel(boxes[0].address);
  EXPECT_EQ(baydevices::DeleteCommunicationDevice(nullptr, 1, 3, 0), 0);
  EXPECT_TRUE(LogicalDevice().QueryByPhysicalDevice(device.ID).empty()) << "LD0 goes with its device";
  Position position;
  position.SelectByElementSeq("KOM", device.ID, 12);
  EXPECT_LE(position.ID, 0) << "and so does its position";
  DataBaseUnitClose(unit.unit);
}

// The module's page hooks, the only ones its page routines run: an insert before the plan
// page moves the recorded page, a moved page's boxes carry its new number in their "KOM"
// rows, and a deleted plan page takes its placed device and leaves the sign codes sorted.
TEST_F(PlanPageHooks, TheModulesPageHooksKeepThePlanPageAndThePositions) {
  FieldWrite(1);
  FunctionWrite(3, "P", 1);
  FieldUnitState& unit = FieldUnit();
  ASSERT_EQ(FieldDataUnitOpenWrite(1, unit.unit), 0);
  CommunicationBoxWrite(baydevices::kCommunicateElemName, baydevices::kCommunicationDeviceGraphicType, 3, 1);
  ASSERT_EQ(baydevices::CommunicationPlanPageWrite({4, 5}), 0);
  const PageMoveHooks moves = BaylogicPageHooks();
  EXPECT_EQ(moves.protectionCheck, nullptr);
  EXPECT_EQ(moves.elementsRelease, nullptr);
  EXPECT_EQ(moves.referencesUpdate, nullptr);
  EXPECT_EQ(moves.pageRemoved, nullptr);
  EXPECT_EQ(moves.stampLoad, nullptr);
  ASSERT_NE(moves.renumberForInsert, nullptr);
  ASSERT_NE(moves.renumberForSwap, nullptr);
  ASSERT_NE(moves.renumberForDelete, nullptr);
  ASSERT_NE(moves.elementsPageSet, nullptr);

  moves.renumberForInsert(3, 2);
  EXPECT_EQ(Recorded().page, 7);
  moves.elementsPageSet(7);
  int32_t planId = 0, positionField = 0, page = 0;
  double direction = 1, point[2] = {};
  EXPECT_EQ(logicalnodes::ReadElementPosition("KOM", 1, 3, 12, &planId, &positionField, &page, &direction, point), 1);
  EXPECT_EQ(page, 7);
  moves.renumberForSwap(7, 2);
  EXPECT_EQ(Recorded().page, 2);

  LetterListStore& lists = LetterLists();
  lists.codeCount = 2;
  lists.codes[0] = SignCodeEntry{2, "K"};
  lists.codes[1] = SignCodeEntry{1, "F"};
  ASSERT_EQ(SignCodesWrite(unit.unit), 0);
  moves.renumberForDelete(2);
  EXPECT_EQ(Recorded().plan, 0);
  PhysicalDevice device;
  device.LoadByFieldApparat(1, 3);
  EXPECT_LE(device.ID, 0) << "the plan page's device is out of the project";
  ASSERT_EQ(SignCodesRead(unit.unit), 0);
  ASSERT_EQ(LetterLists().codeCount, 2);
  EXPECT_STREQ(LetterLists().codes[0].code, "F") << "the codes are written sorted";
  EXPECT_STREQ(LetterLists().codes[1].code, "K");

  DataBaseUnitClose(unit.unit);
}

}  // namespace
