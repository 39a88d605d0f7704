// The Planwise element commands on the sample project's field 1, through the module's
// window procedure and the real element dialogs: a new element of a new device stores
// the device with "LD0", its LLN0 and LPHD and one logical node per function in the
// project database; modifying it updates the device; deleting its only element deletes
// the device; a free element modified into device mode gets a device. Skip, Cancel and a
// pick beside every element store nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base_resources.h"
#include "../../../modulelib/frame/tests/sql_fixture.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "catalogue/catalogue_dialogs.h"
#include "logicalnodes/apparatus_function_table.h"
#include "frame/frontleaf_commands.h"
#include "db_elem_group.h"
#include "command_sequencer.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "logicalnodes/function_wire_list.h"
#include "logicalnodes/function_wire_pages.h"
#include "functions/function_types.h"
#include "gooseconfig/device_names_sync.h"
#include "../../../modulelib/singleline/tests/single_line_groups.h"
#include "frame/elem_tool_window.h"
#include "palette/cover_tool_window.h"
#include "toolbar_state.h"
#include "iec/device_functions.h"
#include "iec/iec61850_entities.h"
#include "iec/library_objects.h"
#include "planwise/frontleaf_element_commands.h"
#include "planwise/element_dialogs.h"
#include "planwise/element_graphics.h"
#include "planwise/element_info.h"
#include "platform_paths.h"
#include "plans/device_signs.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "logicalnodes/page_connect.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_settings.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "title_blocks.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kField = 1;
constexpr int kFunctionList = 1651, kDesignation = 10409, kAllShown = 1831, kSelectedHidden = 1830, kSkip = 7,
              kToDevice = 32111, kToFree = 32110, kDeleteRows = 1615, kReplaceFunction = 1639, kTypeAssign = 1635,
              kFreeFunctionList = 1616, kAddFunctions = 1614, kInsertFunctions = 1636, kSortFunctions = 10215,
              kNameButton = 10404, kCatalogueList = 102;
constexpr double kX = 120, kY = 260;

logicalnodes::FunctionTypeEntry Function(const char* code, const char* text, const char* nodeClass) {
  logicalnodes::FunctionTypeEntry e{};
  RecordTextSet(e.ANSICode, code);
  RecordTextSet(e.ANSIText, text);
  RecordTextSet(e.IEClNode, nodeClass);
  return e;
}

// The installation's catalogue with these codes (ANSI text "T" + code, class "PTOC").
void CatalogueWrite(const TempDrive& drive, const std::vector<std::string>& codes) {
  std::filesystem::create_directories(drive.Linux("TarvoWin32/Central"));
  std::ofstream file(drive.Linux("TarvoWin32/Central/ANSIFunctions.Msf"), std::ios::binary);
  file << "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>\r\n<FunctionTypes>\r\n";
  for (const std::string& code : codes)
    file << "<Function><ANSICode>" << code << "</ANSICode><ANSIText>T" << code
         << "</ANSIText><IEClNode>PTOC</IEClNode></Function>\r\n";
  file << "</FunctionTypes>\r\n";
}

// The selection box answered: these catalogue rows selected, OK.
int SelectRows(HWND box, const char*, void* rows) {
  HWND list = GetDlgItem(box, kCatalogueList);
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED);  // the user's own rows only
  for (int row : *static_cast<std::vector<int>*>(rows)) ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
  AutomationClick(box, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

std::string Codes(const logicalnodes::FunctionWorkingList& list) {
  std::string text;
  for (int32_t i = 0; i < list.count; ++i) text += std::string(list.entries[i].ANSICode) + " ";
  return text;
}

class PlanwiseCommandsTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    namespace fs = std::filesystem;
    // The sample project afresh: what an earlier test of the run stored is gone.
    fs::remove_all(drive_.Linux("Data"));
    fs::create_directories(drive_.Linux("Data"));
    fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll", drive_.Linux("TarvoWin32/SegbaseRc.dll"),
                  fs::copy_options::overwrite_existing);
    fs::copy(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Mintaprojekt.All", drive_.Linux("Data/Mintaprojekt.All"),
             fs::copy_options::recursive);
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.sqlite", "C:\\", "iec61850", 0, 0));
    int32_t version = 0;
    ASSERT_EQ(SqlCheckDatabaseVersion(nullptr, "PROJECT", &version, 0, "PROJECT"), 0);
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Mintaprojekt");
    FieldProject().versionCode = kCurrentProjectVersion;
    FieldUnit() = FieldUnitState{};
    FieldUnit().currentField = kField;
    CurrentProjectSettings().currentField = kField;
    ASSERT_EQ(FieldDataFileOpen(nullptr, 0), 0);

    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(FRONTLEAF_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    host_ = TitleBlockHost();
    host_->SystemOptionBits |= 0x400;  // the Planwise system
    host_->DrawingSettingsRecord->PaperWidth = 594;
    host_->DrawingSettingsRecord->PaperHeight = 420;
    host_->DrawingSettingsRecord->DrawingScale = 1;
    ell_.ProjectDataVersion = 25;
    ModuleGlobalsRecord().host = host_;
    ModuleGlobalsRecord().ell = &ell_;
    CurrentFieldState().pageNumber = 1;
    DrawingDataAdress(1);
    all_grafik_layers_clear();

    newAsDevice_ = 1;
    PlanwiseNewApparatModSetting() = &newAsDevice_;
    logicalnodes::PlanwiseFunctions() = logicalnodes::PlanwiseFunctionState{};
    PlanwiseDialog() = PlanwiseElementDialog{};
    LogicalDeviceWorkingSet().clear();
    // The device the new element makes: "F" with a number the field does not use.
    DeviceEdit() = DeviceEditState{};
    RecordTextSet(DeviceEdit().signCode, "F");
    RecordTextSet(DeviceEdit().numberText, "77");
  }
  void TearDown() override {
    ProcessClear();
    AutomationAnswerDialog(kFunctionSelectTemplate, nullptr, nullptr);
    AutomationAnswerDialog(kFunctionSortTemplate, nullptr, nullptr);
    AutomationAnswerDialog(kElementNewTemplate, nullptr, nullptr);
    AutomationAnswerDialog(kElementModifyTemplate, nullptr, nullptr);
    PlanwiseNewApparatModSetting() = nullptr;
    ModuleGlobalsRecord().host = nullptr;
    ModuleGlobalsRecord().ell = nullptr;
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    DataBaseUnitClose(FieldUnit().unit);
    SqlTest::TearDown();
    FieldUnit() = FieldUnitState{};
    DataBaseStop();
  }

  static void Pick(double x, double y) {
    PointInputState* input = PointInputStateRecord();
    input->ComputedPoint[0] = x;
    input->ComputedPoint[1] = y;
    input->ComputedPending = 1;
    input->PointResult = POINT_RESULT_POINT;
    PointInputFinish();
  }
  static void Command(int32_t id) {
    ASSERT_NE(CoverCommandOf(id), nullptr);
    CoverWndProc(ModuleMainWindow(), WM_COMMAND, static_cast<WPARAM>(id), 0);
  }
  // The device element on the page: its device, slot and a point on its first function
  // cell.
  struct PlacedElement {
    int32_t device = 0, slot = 0;
    double inside[2] = {};
  };
  static PlacedElement Placed() {
    PlacedElement p;
    DrawingDataAdress(1);
    rewind_record();
    while (uint8_t type = next_record(252, 1)) {
      if (type != REC_GROUP_START || GetGrafikType() != kPlanwiseDeviceElementType) continue;
      const PlanwiseGroupNumbers numbers = PlanwiseGroupNumbersAt(get_record_adress(1002));
      p.device = numbers.device;
      p.slot = numbers.slot;
      double frame[4] = {}, reference[3] = {};
      DbElemFrameGet(frame, reference);
      p.inside[0] = reference[0] + std::min(frame[0], frame[2]) + 5;
      p.inside[1] = reference[1] + std::min(frame[1], frame[3]) + 5;
    }
    return p;
  }
  // A pick inside the device element.
  static void PickElement() {
    const PlacedElement p = Placed();
    Pick(p.inside[0], p.inside[1]);
  }

  // The new-element box answered by `handler` at a pick at (kX, kY).
  void NewBoxAnswered(AutomationDialogHandler handler, void* context) {
    AutomationAnswerDialog(kElementNewTemplate, handler, context);
    Command(14632);
    Pick(kX, kY);
    AutomationAnswerDialog(kElementNewTemplate, nullptr, nullptr);
  }

  // The new element of F77 with a protection and a breaker function, placed at (kX, kY).
  void NewDeviceElement() {
    AutomationAnswerDialog(kElementNewTemplate, [](HWND box, const char*, void*) {
      FunctionListAdd(logicalnodes::PlanwiseFunctions().list, Function("50", "I>", "PTOC"));
      FunctionListAdd(logicalnodes::PlanwiseFunctions().list, Function("52", "CB", "XCBR"));
      SendMessageA(box, WM_COMMAND, kAllShown, 0);
      SetDlgItemTextA(box, kDesignation, "Leágazás védelem"_cp.c_str());
      SendMessageA(box, WM_COMMAND, MAKEWPARAM(kDesignation, CBN_EDITCHANGE), 0);
      AutomationClick(box, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    Command(14632);
    ASSERT_EQ(IsPointInputFlag(), 1);
    Pick(kX, kY);
    AutomationAnswerDialog(kElementNewTemplate, nullptr, nullptr);
  }
  // The new-element box answered: `function` (as the catalogue would give it) added,
  // every row shown, OK.
  static void AnswerWithFunction(logicalnodes::FunctionTypeEntry* function) {
    AutomationAnswerDialog(kElementNewTemplate, [](HWND box, const char*, void* added) {
      FunctionListAdd(logicalnodes::PlanwiseFunctions().list, *static_cast<logicalnodes::FunctionTypeEntry*>(added));
      SendMessageA(box, WM_COMMAND, kAllShown, 0);
      AutomationClick(box, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, function);
  }
  PhysicalDevice StoredDevice() {
    PhysicalDevice device;
    device.LoadByFieldApparat(kField, Placed().device);
    return device;
  }
  std::vector<std::string> NodeClasses(int32_t physicalDeviceId) {
    std::vector<std::string> classes;
    for (LogicalNode& n : LogicalNode().QueryOfDevice(physicalDeviceId)) classes.push_back(n.LN_GRP_TYPE);
    std::sort(classes.begin(), classes.end());
    return classes;
  }
  int32_t PlanwiseElementsOnPage() {
    int32_t count = 0;
    DrawingDataAdress(1);
    rewind_record();
    while (uint8_t type = next_record(252, 1))
      if (type == REC_GROUP_START &&
          (GetGrafikType() == kPlanwiseDeviceElementType || GetGrafikType() == kPlanwiseFreeElementType))
        ++count;
    return count;
  }

  // The tool window of the group at `group`, made with the base's template; null when it
  // did not open.
  HWND ToolWindowOf(int32_t group) {
    ReadRecordAdress(group);
    baseResources_ = BaseResourcesLoad(drive_);
    host_->BaseResourceInstance = baseResources_;
    return ShowElementToolWindow(REC_GROUP_START, 0) == 1 ? ElemToolWindowHandle() : nullptr;
  }
  // The tool window of a new device's single-line symbol group placed at (300, 300); with
  // `place` the device stands at that mounting place (counted from 1) of the field.
  void DeviceSymbolToolWindow(HWND* window, int32_t place = 0) {
    NewDeviceElement();
    const int32_t device = Placed().device;
    ASSERT_GT(device, 0);
    if (place > 0) {
      ASSERT_GE(ApparatusRecordRead(FieldUnit().unit, device, 0, 0), 0);
      Apparatus().record.place = place;
      ASSERT_GE(ApparatusRecordWrite(FieldUnit().unit, device, 1, 0, 0), 0);
    }
    DrawingDataAdress(1);
    DeviceElementGroup(device, 300, 300, 5);
    int32_t group = 0;
    singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
      if (type == kBoundSingleLineGroup) group = address;
    });
    ASSERT_GT(group, 0);
    *window = ToolWindowOf(group);
    ASSERT_NE(*window, nullptr);
  }
  void ToolWindowEnd(HWND window) {
    DestroyWindow(window);
    host_->BaseResourceInstance = nullptr;
    if (baseResources_) FreeLibrary(baseResources_);
    baseResources_ = nullptr;
  }
  // The first row of the information list whose flags have `bit`, -1 for none.
  static int RowWith(HWND list, int32_t bit) {
    for (int i = 0; i < static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); ++i) {
      LVITEMA row{};
      row.mask = LVIF_PARAM;
      row.iItem = i;
      SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&row));
      if (row.lParam & bit) return i;
    }
    return -1;
  }
  // The right end of the list's second column, where a row's button lies.
  static int ButtonX(HWND list) {
    return static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0) + SendMessageA(list, LVM_GETCOLUMNWIDTH, 1, 0)) - 5;
  }
  // The label and value columns of the list's rows, "label=value" each.
  static std::vector<std::string> RowTexts(HWND list) {
    std::vector<std::string> rows;
    for (int i = 0; i < static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); ++i) {
      std::string row;
      for (int column : {0, 1}) {
        char text[160] = {};
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        row += column == 0 ? std::string(text) + "=" : std::string(text);
      }
      rows.push_back(row);
    }
    return rows;
  }
  HMODULE baseResources_ = nullptr;

  static int BeepCount() {
    int count = 0;
    for (int at = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0); at >= 0; at = AutomationLogFind(AUTOMATION_BEEP, nullptr, at + 1))
      ++count;
    return count;
  }

  HINSTANCE resources_ = nullptr;
  ApplDllVezMu* host_ = nullptr;
  Ell ell_{};
  int32_t newAsDevice_ = 1;
};

TEST_F(PlanwiseCommandsTest, ANewElementStoresItsNewDeviceWithLd0AndTheNodesOfItsFunctions) {
  NewDeviceElement();
  const int32_t apparatus = Placed().device;
  ASSERT_GE(apparatus, 1) << "the new device is created and numbered";
  EXPECT_EQ(Placed().slot, 1) << "the first free slot";

  const PhysicalDevice device = StoredDevice();
  ASSERT_GT(device.ID, 0);
  EXPECT_EQ(device.COMPOUND, 32);
  EXPECT_EQ(device.DESCRIPTION, "Leágazás védelem"_cp.c_str());
  const std::vector<LogicalDevice> lds = LogicalDevice().QueryByPhysicalDevice(device.ID);
  ASSERT_EQ(lds.size(), 1u);
  EXPECT_EQ(lds[0].NAME, "LD0");
  EXPECT_EQ(NodeClasses(device.ID), (std::vector<std::string>{"LLN0", "LPHD", "PTOC", "XCBR"}));
  const std::vector<DeviceFunction> functions = DeviceFunction().QueryOfDevice(device.ID);
  ASSERT_EQ(functions.size(), 2u);
  EXPECT_EQ(functions[0].GetAnsiCode(), "50");
  EXPECT_GT(functions[0].LNID, 0) << "each function is tied to its logical node";

  // The device record: compound, its slot on page 1 at the point, two functions.
  ASSERT_EQ(ApparatusRecordRead(FieldUnit().unit, apparatus, 0, 0), 0);
  ApparatusRecord& r = Apparatus().record;
  EXPECT_TRUE(r.placementBits & logicalnodes::kCompoundDeviceBit);
  EXPECT_EQ(logicalnodes::DeviceFunctionCount(r), 2);
  EXPECT_EQ(std::string(r.comment), "Leágazás védelem"_cp.c_str());
  EXPECT_EQ(PlanwiseElementsOnPage(), 1);
  EXPECT_EQ(IsPointInputFlag(), 1) << "the command starts again for the next element";

  // The next element, of another new device: only its own function, none of the last.
  RecordTextSet(DeviceEdit().numberText, "78");
  static logicalnodes::FunctionTypeEntry undervoltage = Function("27", "U<", "PTUV");
  AnswerWithFunction(&undervoltage);
  Pick(kX + 100, kY);
  AutomationAnswerDialog(kElementNewTemplate, nullptr, nullptr);
  const PlacedElement second = Placed();
  ASSERT_NE(second.device, apparatus);
  PhysicalDevice next;
  next.LoadByFieldApparat(kField, second.device);
  ASSERT_GT(next.ID, 0);
  EXPECT_EQ(DeviceFunction().QueryOfDevice(next.ID).size(), 1u);
  EXPECT_EQ(NodeClasses(next.ID), (std::vector<std::string>{"LLN0", "LPHD", "PTUV"}));
}

TEST_F(PlanwiseCommandsTest, ModifyingTheElementUpdatesItsDeviceAndDeletingItRemovesTheDevice) {
  NewDeviceElement();
  const int32_t apparatus = Placed().device;
  ASSERT_GE(apparatus, 1);
  const int32_t deviceId = StoredDevice().ID;
  ASSERT_GT(deviceId, 0);
  ProcessClear();

  struct Seen {
    bool okAtStart = true;
    int32_t rows = 0;
  } seen;
  AutomationAnswerDialog(kElementModifyTemplate, [](HWND box, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    seen->okAtStart = IsWindowEnabled(GetDlgItem(box, IDOK)) != FALSE;
    seen->rows = static_cast<int32_t>(SendDlgItemMessageA(box, kFunctionList, LVM_GETITEMCOUNT, 0, 0));
    // The breaker leaves the device, the designation changes.
    logicalnodes::PlanwiseFunctions().list.count = 1;
    SetDlgItemTextA(box, kDesignation, "Betáp védelem"_cp.c_str());
    SendMessageA(box, WM_COMMAND, MAKEWPARAM(kDesignation, CBN_EDITCHANGE), 0);
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  Command(14633);
  PickElement();
  AutomationAnswerDialog(kElementModifyTemplate, nullptr, nullptr);
  EXPECT_FALSE(seen.okAtStart) << "nothing changed yet";
  EXPECT_EQ(seen.rows, 2);

  PhysicalDevice device;
  device.LoadByFieldApparat(kField, apparatus);
  EXPECT_EQ(device.ID, deviceId);
  EXPECT_EQ(device.DESCRIPTION, "Betáp védelem"_cp.c_str());
  EXPECT_EQ(NodeClasses(deviceId), (std::vector<std::string>{"LLN0", "LPHD", "PTOC"}));
  EXPECT_EQ(DeviceFunction().QueryOfDevice(deviceId).size(), 1u);
  EXPECT_EQ(PlanwiseElementsOnPage(), 1) << "the element is replaced, not added";
  ProcessClear();

  // Its only element deleted: the device goes from the field and the project database.
  Command(14634);
  PickElement();
  EXPECT_EQ(PlanwiseElementsOnPage(), 0);
  PhysicalDevice gone;
  gone.LoadByFieldApparat(kField, apparatus);
  EXPECT_LE(gone.ID, 0);
  EXPECT_TRUE(LogicalNode().QueryOfDevice(deviceId).empty());
  EXPECT_EQ(IsPointInputFlag(), 1) << "the delete command waits for the next pick";
}

// Buttons 32124 and 32125 of the modify box: the device's logical devices, and its
// protection function's logical node put into the second of them, which the device's
// logical nodes then hold.
TEST_F(PlanwiseCommandsTest, TheNodeAssignmentPutsTheProtectionNodeIntoTheChosenLogicalDevice) {
  NewDeviceElement();
  const int32_t apparatus = Placed().device;
  ASSERT_GE(apparatus, 1);
  const int32_t deviceId = StoredDevice().ID;
  ASSERT_GT(deviceId, 0);
  LogicalDevice second(-1, "LD1", "Védelem"_cp.c_str(), "LD1", 1, deviceId);
  second.Insert();
  ASSERT_GT(second.ID, 0);
  ProcessClear();

  struct Seen {
    bool devicesShown = false;
    bool assignmentShown = false;
    int32_t ld1 = 0;
  } seen;
  seen.ld1 = second.ID;
  AutomationAnswerDialog("LogicalDevicesBox", [](HWND box, const char*, void* context) {
    static_cast<Seen*>(context)->devicesShown =
        SendDlgItemMessageA(box, 1610, LVM_GETITEMCOUNT, 0, 0) == 2;
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  AutomationAnswerDialog("SelectLogicalDevicesBox", [](HWND box, const char*, void*) {
    LVITEMA state{};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendDlgItemMessageA(box, 1610, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("lNodeToLogicalDeviceBox", [](HWND box, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    seen->assignmentShown = SendDlgItemMessageA(box, 1651, LVM_GETITEMCOUNT, 0, 0) == 2;
    // The first row, the protection function, alone chosen.
    LVITEMA none{};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendDlgItemMessageA(box, 1651, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    LVITEMA first{};
    first.stateMask = first.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendDlgItemMessageA(box, 1651, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
    AutomationClick(box, 1616);
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  AutomationAnswerDialog(kElementModifyTemplate, [](HWND box, const char*, void*) {
    AutomationClick(box, 32124);
    AutomationClick(box, 32125);
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  Command(14633);
  PickElement();
  AutomationAnswerDialog(kElementModifyTemplate, nullptr, nullptr);
  AutomationAnswerDialog("lNodeToLogicalDeviceBox", nullptr, nullptr);
  AutomationAnswerDialog("SelectLogicalDevicesBox", nullptr, nullptr);
  AutomationAnswerDialog("LogicalDevicesBox", nullptr, nullptr);
  EXPECT_TRUE(seen.devicesShown) << "LD0 and LD1";
  EXPECT_TRUE(seen.assignmentShown) << "both functions have a logical node";

  int32_t ptocDevice = 0, xcbrDevice = 0;
  for (LogicalNode& n : LogicalNode().QueryOfDevice(deviceId)) {
    if (n.LN_GRP_TYPE == "PTOC") ptocDevice = n.LDID;
    if (n.LN_GRP_TYPE == "XCBR") xcbrDevice = n.LDID;
  }
  EXPECT_EQ(ptocDevice, seen.ld1) << "the protection node is in LD1";
  EXPECT_NE(xcbrDevice, seen.ld1) << "the breaker's stays in LD0";
  EXPECT_GT(xcbrDevice, 0);
}

// A free element modified into a device element: a new device is made for it, and the
// element is replaced by a device element at the same point.
TEST_F(PlanwiseCommandsTest, AFreeElementModifiedIntoDeviceModeGetsADevice) {
  newAsDevice_ = 0;
  static logicalnodes::FunctionTypeEntry protection = Function("50", "I>", "PTOC");
  AnswerWithFunction(&protection);
  Command(14632);
  Pick(kX, kY);
  ProcessClear();
  ASSERT_EQ(PlanwiseElementsOnPage(), 1);
  ASSERT_EQ(Placed().device, 0) << "a free element";

  AutomationAnswerDialog(kElementNewTemplate, [](HWND box, const char*, void*) {
    SendMessageA(box, WM_COMMAND, kToDevice, 0);
    SendMessageA(box, WM_COMMAND, kAllShown, 0);
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  Command(14633);
  DrawingDataAdress(1);
  rewind_record();
  double inside[2] = {};
  while (uint8_t type = next_record(252, 1))
    if (type == REC_GROUP_START && GetGrafikType() == kPlanwiseFreeElementType) {
      double frame[4] = {}, reference[3] = {};
      DbElemFrameGet(frame, reference);
      inside[0] = reference[0] + std::min(frame[0], frame[2]) + 5;
      inside[1] = reference[1] + std::min(frame[1], frame[3]) + 5;
    }
  Pick(inside[0], inside[1]);
  AutomationAnswerDialog(kElementNewTemplate, nullptr, nullptr);

  EXPECT_EQ(PlanwiseElementsOnPage(), 1) << "replaced, not added";
  const PlacedElement placed = Placed();
  ASSERT_GE(placed.device, 1);
  EXPECT_EQ(placed.slot, 1);
  EXPECT_DOUBLE_EQ(placed.inside[0], kX + 5);
  EXPECT_DOUBLE_EQ(placed.inside[1], kY + 5);
  PhysicalDevice device;
  device.LoadByFieldApparat(kField, placed.device);
  ASSERT_GT(device.ID, 0);
  EXPECT_EQ(NodeClasses(device.ID), (std::vector<std::string>{"LLN0", "LPHD", "PTOC"}));
}

// The new box over a stored device with one function on its element and one on none:
// of both selected, Delete removes the unplaced one and beeps once; the free set drops
// the hidden rows and the device set takes the device's functions in again; with all
// twelve slots in use the element takes no slot of another.
TEST_F(PlanwiseCommandsTest, TheNewBoxOverAStoredDeviceGuardsItsPlacedFunctionsAndSlots) {
  AutomationAnswerDialog(kElementNewTemplate, [](HWND box, const char*, void*) {
    FunctionListAdd(logicalnodes::PlanwiseFunctions().list, Function("50", "I>", "PTOC"));
    FunctionListAdd(logicalnodes::PlanwiseFunctions().list, Function("52", "CB", "XCBR"));
    SendMessageA(box, WM_COMMAND, kAllShown, 0);
    logicalnodes::PlanwiseFunctions().list.entries[1].hidden = 1;  // the breaker is not on this element
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  Command(14632);
  Pick(kX, kY);
  ProcessClear();
  const int32_t apparatus = Placed().device;
  ASSERT_GE(apparatus, 1);
  ASSERT_EQ(ApparatusRecordRead(FieldUnit().unit, apparatus, 0, 0), 0);
  // The other eleven slots in use as well, in the record and in the project database.
  logicalnodes::PlanwiseFunctions().record = Apparatus().record;
  for (int32_t slot = 2; slot <= logicalnodes::kDeviceSlotCount; ++slot) logicalnodes::DeviceSlot(logicalnodes::PlanwiseFunctions().record, slot)->page = 1;
  ASSERT_EQ(logicalnodes::SaveApparatusCoverPositions(kField, apparatus), 1);
  Apparatus().record = logicalnodes::PlanwiseFunctions().record;
  ASSERT_EQ(ApparatusRecordWrite(FieldUnit().unit, apparatus, 1, 0, 0), 0);
  // F77 again, as a fresh dialog names it.
  DeviceEdit().device = -1;
  RecordTextSet(DeviceEdit().numberText, "77");

  struct Seen {
    int32_t device = 0, before = 0, afterDelete = 0, beeps = 0, free = 0, back = 0;
    std::string kept;
  } seen;
  AutomationAnswerDialog(kElementNewTemplate, [](HWND box, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    seen->device = PlanwiseDialog().device;
    logicalnodes::FunctionWorkingList& list = logicalnodes::PlanwiseFunctions().list;
    seen->before = list.count;
    HWND rows = GetDlgItem(box, kFunctionList);
    for (int i : {0, 1}) ListView_SetItemState(rows, i, LVIS_SELECTED, LVIS_SELECTED);
    const int beepsBefore = BeepCount();
    SendMessageA(box, WM_COMMAND, kDeleteRows, 0);
    seen->beeps = BeepCount() - beepsBefore;
    seen->afterDelete = list.count;
    seen->kept = list.entries[0].IEClNode;
    list.entries[0].hidden = 1;
    SendMessageA(box, WM_COMMAND, kToFree, 0);
    seen->free = list.count;
    SendMessageA(box, WM_COMMAND, kToDevice, 0);
    seen->back = list.count;
    SendMessageA(box, WM_COMMAND, kAllShown, 0);
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  Command(14632);
  Pick(kX + 100, kY);
  AutomationAnswerDialog(kElementNewTemplate, nullptr, nullptr);

  EXPECT_EQ(seen.device, apparatus);
  EXPECT_EQ(seen.before, 2);
  EXPECT_EQ(seen.afterDelete, 1);
  EXPECT_EQ(seen.kept, "PTOC") << "the placed function stays";
  EXPECT_EQ(seen.beeps, 1);
  EXPECT_EQ(seen.free, 0) << "the hidden row is dropped";
  EXPECT_EQ(seen.back, 2) << "the device's functions come back";
  // Every slot in use: the element takes none of them (the question of the full device
  // is left unanswered here), and the first element keeps its slot.
  EXPECT_EQ(PlanwiseElementsOnPage(), 2);
  EXPECT_EQ(Placed().slot, 0);
  ASSERT_EQ(ApparatusRecordRead(FieldUnit().unit, apparatus, 0, 0), 0);
  EXPECT_DOUBLE_EQ(logicalnodes::DeviceSlot(Apparatus().record, 1)->x, kX);
}

// The free set's list: dragged rows land before the target in their order, and a full
// list of 128 greys the add button and beeps at it.
TEST_F(PlanwiseCommandsTest, TheFunctionListMovesRowsAndRefusesTheHundredTwentyNinth) {
  newAsDevice_ = 0;
  struct Seen {
    std::string order;
    int32_t current = -1;
    bool addEnabled = true;
    int beeps = 0;
  } seen;
  NewBoxAnswered([](HWND box, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    logicalnodes::FunctionWorkingList& list = logicalnodes::PlanwiseFunctions().list;
    for (const char* code : {"21", "27", "50", "59"}) FunctionListAdd(list, Function(code, "", ""));
    SendMessageA(box, WM_COMMAND, kToDevice, 0);  // the list shown afresh
    SendMessageA(box, WM_COMMAND, kToFree, 0);
    HWND rows = GetDlgItem(box, kFreeFunctionList);
    for (int i = 0; i < 4; ++i) ListView_SetItemState(rows, i, i >= 2 ? LVIS_SELECTED : 0, LVIS_SELECTED);
    FunctionRowsMove(box, 0);
    for (int32_t i = 0; i < list.count; ++i) seen->order += std::string(list.entries[i].ANSICode) + " ";
    for (int32_t i = 0; i < list.count; ++i)
      if (ListView_GetItemState(rows, i, LVIS_FOCUSED) & LVIS_FOCUSED) seen->current = i;
    for (int i = 0; list.count < logicalnodes::kFunctionListLimit; ++i) FunctionListAdd(list, Function(std::to_string(100 + i).c_str(), "", ""));
    SendMessageA(box, WM_COMMAND, kAllShown, 0);
    seen->addEnabled = IsWindowEnabled(GetDlgItem(box, kAddFunctions)) != FALSE;
    const int before = BeepCount();
    SendMessageA(box, WM_COMMAND, kAddFunctions, 0);
    seen->beeps = BeepCount() - before;
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  EXPECT_EQ(seen.order, "50 59 21 27 ");
  EXPECT_EQ(seen.current, 2) << "the row dropped on";
  EXPECT_FALSE(seen.addEnabled);
  EXPECT_EQ(seen.beeps, 1);
}

// Skip and Cancel store nothing: Skip starts the command again, Cancel ends it.
TEST_F(PlanwiseCommandsTest, SkipAndCancelLeaveTheDrawingAndTheDatabase) {
  struct Case {
    int button;
    int pointInputAfter;
  };
  for (const Case c : {Case{kSkip, 1}, Case{IDCANCEL, 0}}) {
    static int button;
    button = c.button;
    AutomationAnswerDialog(kElementNewTemplate, [](HWND box, const char*, void*) {
      FunctionListAdd(logicalnodes::PlanwiseFunctions().list, Function("50", "I>", "PTOC"));
      AutomationClick(box, button);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    Command(14632);
    Pick(kX, kY);
    AutomationAnswerDialog(kElementNewTemplate, nullptr, nullptr);
    EXPECT_EQ(PlanwiseElementsOnPage(), 0) << c.button;
    EXPECT_EQ(IsPointInputFlag(), c.pointInputAfter) << c.button;
    PhysicalDevice none;
    EXPECT_TRUE(none.Query("NAME LIKE ?", {SqlValue::Of(std::string("%F77%"))}).empty()) << c.button;
    ProcessClear();
  }
}

// A pick beside every element: without the messages flag a beep, and the pick goes on.
TEST_F(PlanwiseCommandsTest, APickBesideEveryElementBeepsAndWaitsForTheNextPick) {
  for (int32_t command : {14633, 14634}) {
    Command(command);
    Pick(500, 20);
    EXPECT_EQ(IsPointInputFlag(), 1) << command;
    ProcessClear();
  }
}

// The catalogue's types through the new box's list commands: inserted before the current
// row they keep the catalogue's order and the old current row stays current; added to a
// list of 125 only three of five fit and the one already listed is not taken twice; the sort box
// orders the list by the chosen key.
TEST_F(PlanwiseCommandsTest, TheCatalogueFillsTheListInItsOrderUpToTheLimit) {
  CatalogueWrite(drive_, {"21", "27", "59", "67", "79", "81", "87"});
  newAsDevice_ = 0;
  struct Seen {
    std::string inserted, sorted;
    int32_t current = -1, added = 0;
    bool lastAdded = false;
  } seen;
  NewBoxAnswered([](HWND box, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    logicalnodes::FunctionWorkingList& list = logicalnodes::PlanwiseFunctions().list;
    for (const char* code : {"50", "52", "86"}) FunctionListAdd(list, Function(code, "", ""));
    SendMessageA(box, WM_COMMAND, kToDevice, 0);  // the list shown afresh
    SendMessageA(box, WM_COMMAND, kToFree, 0);
    ListView_SetItemState(GetDlgItem(box, kFreeFunctionList), 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    static std::vector<int> chosen;
    chosen = {0, 1, 2};
    AutomationAnswerDialog(kFunctionSelectTemplate, SelectRows, &chosen);
    SendMessageA(box, WM_COMMAND, kInsertFunctions, 0);
    seen->inserted = Codes(list);
    HWND rows = GetDlgItem(box, kFreeFunctionList);
    for (int32_t i = 0; i < list.count; ++i)
      if (ListView_GetItemState(rows, i, LVIS_FOCUSED) & LVIS_FOCUSED) seen->current = i;

    AutomationAnswerDialog(kFunctionSortTemplate, [](HWND sort, const char*, void*) {
      AutomationClick(sort, kSortByCode);
      AutomationClick(sort, kSortDescending);
      AutomationClick(sort, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    SendMessageA(box, WM_COMMAND, kSortFunctions, 0);
    seen->sorted = Codes(list);

    // 125 listed, five chosen of which one (59) is listed already: three more fit.
    for (int i = 0; list.count < 125; ++i) FunctionListAdd(list, Function(std::to_string(100 + i).c_str(), "", ""));
    chosen = {2, 3, 4, 5, 6};
    SendMessageA(box, WM_COMMAND, kAddFunctions, 0);
    seen->added = list.count;
    seen->lastAdded = std::string(list.entries[127].ANSICode) == "81";
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  EXPECT_EQ(seen.inserted, "50 21 27 59 52 86 ");
  EXPECT_EQ(seen.current, 4) << "the row that was current";
  EXPECT_EQ(seen.sorted, "86 59 52 50 27 21 ");
  EXPECT_EQ(seen.added, logicalnodes::kFunctionListLimit);
  EXPECT_TRUE(seen.lastAdded) << "67 and 79 before it, 59 not twice, 87 over the limit";
}

// A new name given in the modify box through the designation box: OK is enabled by it
// alone, and the device record and the letter's sign-number list both hold the new name.
TEST_F(PlanwiseCommandsTest, ANameChangedInTheModifyBoxIsStoredInTheRecordAndTheSignList) {
  NewDeviceElement();
  const int32_t apparatus = Placed().device;
  ASSERT_GE(apparatus, 1);
  ProcessClear();

  struct Seen {
    bool okAtStart = true, okAfterName = false;
  } seen;
  AutomationAnswerDialog(kElementModifyTemplate, [](HWND box, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    seen->okAtStart = IsWindowEnabled(GetDlgItem(box, IDOK)) != FALSE;
    AutomationAnswerDialog("KeszulekTervBox", [](HWND designation, const char*, void*) {
      AutomationAnswerDialog("TervjelSorszamBox", [](HWND number, const char*, void*) {
        AutomationSetText(number, kNameButton, "79");
        AutomationClick(number, IDOK);
        return AUTOMATION_DIALOG_DONE;
      }, nullptr);
      AutomationClick(designation, kNameButton);
      AutomationClick(designation, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    AutomationClick(box, kNameButton);
    seen->okAfterName = IsWindowEnabled(GetDlgItem(box, IDOK)) != FALSE;
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  Command(14633);
  PickElement();
  AutomationAnswerDialog(kElementModifyTemplate, nullptr, nullptr);
  AutomationAnswerDialog("KeszulekTervBox", nullptr, nullptr);
  AutomationAnswerDialog("TervjelSorszamBox", nullptr, nullptr);
  EXPECT_FALSE(seen.okAtStart);
  EXPECT_TRUE(seen.okAfterName) << "the name alone is a change";

  ASSERT_EQ(ApparatusRecordRead(FieldUnit().unit, apparatus, 0, 0), 0);
  EXPECT_STREQ(Apparatus().record.designation, "F79");
  ASSERT_EQ(SignCodesRead(FieldUnit().unit), 0);
  int32_t index = -1;
  const int32_t group = FindSignLetterGroup("F", &index);
  ASSERT_GT(group, 0);
  SignNumbersRead(FieldUnit().unit, group);
  const int32_t entry = FindDeviceListIndex(apparatus);
  ASSERT_GE(entry, 0);
  EXPECT_STREQ(LetterLists().numbers[entry].designation, "F79");
}

// The refusals of the element boxes: 1639 replaces a function that is placed on an
// element (only the menu greys it); the modify box of a device with placed symbols
// tells why it keeps the type and the name.
TEST_F(PlanwiseCommandsTest, TheBoxesReplaceAPlacedFunctionAndTellWhyTheTypeStays) {
  CatalogueWrite(drive_, {"21", "27"});
  NewDeviceElement();
  const int32_t apparatus = Placed().device;
  ASSERT_GE(apparatus, 1);
  ProcessClear();
  DeviceEdit().device = -1;
  RecordTextSet(DeviceEdit().numberText, "77");
  struct Seen {
    int32_t device = 0, beeps = -1;
    std::string replaced;
  } seen;
  NewBoxAnswered([](HWND box, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    seen->device = PlanwiseDialog().device;
    HWND rows = GetDlgItem(box, kFunctionList);
    ListView_SetItemState(rows, -1, 0, LVIS_SELECTED);
    ListView_SetItemState(rows, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    static std::vector<int> chosen;
    chosen = {0};
    AutomationAnswerDialog(kFunctionSelectTemplate, SelectRows, &chosen);
    const int beepsBefore = BeepCount();
    SendMessageA(box, WM_COMMAND, kReplaceFunction, 0);
    seen->beeps = BeepCount() - beepsBefore;
    seen->replaced = logicalnodes::PlanwiseFunctions().list.entries[0].ANSICode;
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  EXPECT_EQ(seen.device, apparatus);
  EXPECT_EQ(seen.replaced, "21");
  EXPECT_EQ(seen.beeps, 0);
  ProcessClear();

  struct Told {
    int beeps = -1;
    std::string typeText;
  } told;
  AutomationAnswerDialog(kElementModifyTemplate, [](HWND box, const char*, void* context) {
    auto* told = static_cast<Told*>(context);
    // A symbol of the device placed on a page.
    Apparatus().record.symbolCount = 1;
    Apparatus().symbols.symbol[0].placed = 1;
    // The shell's message box is not loaded here: what shows is that no beep stands
    // in for it and neither the catalogue nor the designation box opens.
    const int beepsBefore = BeepCount();
    for (int command : {kTypeAssign, kNameButton}) SendMessageA(box, WM_COMMAND, command, 0);
    told->beeps = BeepCount() - beepsBefore;
    told->typeText = logicalnodes::PlanwiseFunctions().record.typeText;
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &told);
  Command(14633);
  PickElement();
  AutomationAnswerDialog(kElementModifyTemplate, nullptr, nullptr);
  EXPECT_EQ(told.beeps, 0);
  EXPECT_EQ(told.typeText, "");
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "KeszulekTervBox", 0), -1);
  char why[256] = "";
  EXPECT_GT(LoadStringA(ModuleResourceInstance(), 4664, why, sizeof why), 0) << "the text that tells why";
}

// The modify box opens with the mouse on the element's point and, as current row, the
// first function the element shows: with the protection taken off the element, the
// breaker behind it.
TEST_F(PlanwiseCommandsTest, TheModifyBoxOpensAtTheElementOnItsFirstShownFunction) {
  NewDeviceElement();
  ASSERT_GE(Placed().device, 1);
  ProcessClear();
  struct Seen {
    POINT cursor{};
    int32_t current = -1;
  } first, second;
  const auto answer = [](HWND box, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    GetCursorPos(&seen->cursor);
    seen->current = static_cast<int32_t>(ListView_GetNextItem(GetDlgItem(box, kFunctionList), -1, LVNI_FOCUSED));
    // The current row taken off this element.
    SendMessageA(box, WM_COMMAND, kSelectedHidden, 0);
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  };
  // One millimetre a pixel, the page's origin at the window's bottom left.
  BaseState* view = host_->BaseStateRecord;
  const int32_t window[4] = {0, 0, 800, 600};
  const double shown[4] = {0, 0, 800, 600};
  for (int i = 0; i < 4; ++i) {
    view->WindowRect[i] = window[i];
    view->ViewRect[i] = shown[i];
  }
  view->XScale = 1;
  view->YScale = 1;
  SetCursorPos(0, 0);
  AutomationAnswerDialog(kElementModifyTemplate, answer, &first);
  Command(14633);
  PickElement();
  ProcessClear();
  AutomationAnswerDialog(kElementModifyTemplate, answer, &second);
  Command(14633);
  PickElement();
  AutomationAnswerDialog(kElementModifyTemplate, nullptr, nullptr);

  POINT expected{static_cast<LONG>(kX), static_cast<LONG>(600 - 1 - kY)};
  ClientToScreen(ModuleMainWindow(), &expected);
  EXPECT_EQ(first.cursor.x, expected.x);
  EXPECT_EQ(first.cursor.y, expected.y);
  EXPECT_EQ(first.current, 0);
  EXPECT_EQ(second.current, 1) << "50 is on no element now, 52 is the first this one shows";
}

// The element info pop-up's text: a function on no element says so; one on slots 2 and
// 5 lists their pages and points in the slot list's order.
TEST_F(PlanwiseCommandsTest, TheElementInfoTellsWhereTheFunctionIsPlaced) {
  ApparatusRecord& record = logicalnodes::PlanwiseFunctions().record;
  logicalnodes::DeviceSlot(record, 2)->page = 3;
  logicalnodes::DeviceSlot(record, 2)->x = 12.5;
  logicalnodes::DeviceSlot(record, 2)->y = 40;
  logicalnodes::DeviceSlot(record, 5)->page = 1;
  logicalnodes::DeviceSlot(record, 5)->x = 100;
  logicalnodes::DeviceSlot(record, 5)->y = 7.25;
  logicalnodes::FunctionTypeEntry nowhere = Function("50", "I>", "PTOC");
  nowhere.hidden = 1;
  const std::string none = ElementInfoText(nowhere, record);
  EXPECT_EQ(none.rfind("Elhelyezésre kijelölve: "_cp.c_str(), 0), 0u) << none;
  EXPECT_EQ(none.substr(none.size() - 4), " - !") << "the shell's text 318 between them" << none;
  EXPECT_EQ(none.find("X="), std::string::npos);

  logicalnodes::FunctionTypeEntry placed = Function("50", "I>", "PTOC");
  placed.slots[0] = 5;
  placed.slots[1] = 2;
  const std::string both = ElementInfoText(placed, record);
  EXPECT_NE(both.find("Kijelölt..!\n"_cp.c_str()), std::string::npos) << both;
  const size_t first = both.find("= 1.X=100.00[mm],Y=  7.25[mm]");
  const size_t second = both.find("= 3.X= 12.50[mm],Y= 40.00[mm]");
  ASSERT_NE(first, std::string::npos) << both;
  ASSERT_NE(second, std::string::npos) << both;
  EXPECT_LT(first, second) << "slot 5 is listed first";

  // Near the right edge it ends at the tracking width; near the bottom it opens above.
  const int right = GetSystemMetrics(SM_CXMAXTRACK), bottom = GetSystemMetrics(SM_CYMAXTRACK);
  const int half = GetSystemMetrics(SM_CYCURSOR) / 2;
  const RECT shifted = ElementInfoRect(POINT{right - 10, 100}, SIZE{200, 40});
  EXPECT_EQ(shifted.right, right);
  EXPECT_EQ(shifted.top, 100 + half);
  const RECT above = ElementInfoRect(POINT{100, bottom}, SIZE{200, 40});
  EXPECT_EQ(above.bottom, bottom - half);
  EXPECT_EQ(above.left, 100);
}

// In the new box's device set: resting on a function row starts the info timer, which
// shows the pop-up; the mouse leaving the list takes it away and stops the timer.
TEST_F(PlanwiseCommandsTest, TheElementInfoShowsOverAFunctionRowAndGoesOffTheList) {
  struct Seen {
    UINT interval = 0, afterLeaving = 1;
    bool shown = false, gone = false;
  } seen;
  NewBoxAnswered([](HWND box, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    FunctionListAdd(logicalnodes::PlanwiseFunctions().list, Function("50", "I>", "PTOC"));
    SendMessageA(box, WM_COMMAND, kAllShown, 0);
    HWND list = GetDlgItem(box, kFunctionList);
    RECT row{};
    row.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    POINT at{row.left + 10, (row.top + row.bottom) / 2};
    ClientToScreen(list, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(box, WM_SETCURSOR, reinterpret_cast<WPARAM>(list), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    seen->interval = AutomationTimerInterval(box, kElementInfoTimer);
    SendMessageA(box, WM_TIMER, kElementInfoTimer, 0);
    seen->shown = ElementInfoWindow() && IsWindowVisible(ElementInfoWindow());
    SendMessageA(box, WM_SETCURSOR, reinterpret_cast<WPARAM>(box), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    seen->gone = ElementInfoWindow() == nullptr && ElementInfoRow() == -1;
    seen->afterLeaving = AutomationTimerInterval(box, kElementInfoTimer);
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  EXPECT_GT(seen.interval, 0u);
  EXPECT_TRUE(seen.shown);
  EXPECT_TRUE(seen.gone);
  EXPECT_EQ(seen.afterLeaving, 0u);
}

}  // namespace

namespace {

int32_t SymbolRecordsOnPage() {
  int32_t n = 0;
  DrawingDataAdress(1);
  rewind_record();
  while (uint8_t type = next_record(254, 1)) n += type == REC_SYMBOL;
  return n;
}

}  // namespace

// The point symbol button: a project that never placed one starts from the base's symbol,
// whose number 0 becomes 1; each point places one symbol record and the command waits for
// the next point; the symbol used is remembered in the project settings, which are
// marked changed.
TEST_F(PlanwiseCommandsTest, ThePointSymbolCommandPlacesASymbolAtEachPointAndRemembersIt) {
  BaseState* base = ModuleHost()->BaseStateRecord;
  ASSERT_NE(base, nullptr);
  CurrentProjectSettings().coverPointSymbol = SymbolAttrib{};
  CurrentProjectSettings().changed = 0;
  base->SymbolAttribSetting = SymbolAttrib{2, 0, 0, 3, 0, 2.5, 2.5};
  const int32_t before = SymbolRecordsOnPage();
  Command(13614);
  EXPECT_EQ(base->SymbolAttribSetting.number, 1);
  ASSERT_EQ(IsPointInputFlag(), 1);
  Pick(120, 80);
  EXPECT_EQ(SymbolRecordsOnPage(), before + 1);
  EXPECT_EQ(IsPointInputFlag(), 1) << "the next point";
  Pick(140, 80);
  EXPECT_EQ(SymbolRecordsOnPage(), before + 2);
  const SymbolAttrib& kept = CurrentProjectSettings().coverPointSymbol;
  EXPECT_EQ(kept.kind, 2);
  EXPECT_EQ(kept.number, 1);
  EXPECT_EQ(kept.color, 3);
  EXPECT_EQ(CurrentProjectSettings().changed, 1);
  ProcessClear();
}

// The physical device of a new element renamed in the database behind the module's
// back: the check only raises the difference bit and writes nothing, the update writes
// the device's designation back with one progress line.
TEST_F(PlanwiseCommandsTest, TheNamesCheckOnlyFlagsARenamedDeviceAndTheUpdateWritesItBack) {
  NewDeviceElement();
  PhysicalDevice device = StoredDevice();
  ASSERT_GT(device.ID, 0);
  const std::string designation = device.NAME;
  device.SetName("régi név");
  device.Update();
  HWND page = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD | ES_MULTILINE, 0, 0, 90, 90, page,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(2049)), nullptr, nullptr);
  WorkerKeepRunningSet(0);
  int32_t flags = 0;
  EXPECT_FALSE(PhysicalDeviceNamesSync(page, false, &flags));
  EXPECT_EQ(flags & 0x80, 0x80);
  EXPECT_EQ(StoredDevice().NAME, "régi név");
  char text[1024] = {};
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "");

  flags = 0;
  EXPECT_FALSE(PhysicalDeviceNamesSync(page, true, &flags));
  EXPECT_EQ(flags & 0x80, 0);
  EXPECT_EQ(StoredDevice().NAME, designation);
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_NE(std::string(text).find("---> Update alfanumeric indentifier."), std::string::npos) << text;
  WorkerKeepRunningSet(1);
  DestroyWindow(page);
}

// The update over all fields walks the fields the project's title table has in use; the
// per-field state words (a page number base, 1 by default) do not decide it.
TEST_F(PlanwiseCommandsTest, TheUpdateOfAllFieldsWalksEveryFieldInUse) {
  NewDeviceElement();
  PhysicalDevice device = StoredDevice();
  ASSERT_GT(device.ID, 0);
  const std::string designation = device.NAME;
  device.SetName("régi név");
  device.Update();
  const int field = FieldUnit().currentField;
  ASSERT_GE(field, 1);
  const uint8_t keptFlag = ProjectFieldTitles().flag[field - 1];
  const int16_t keptWord = ProjectFieldStates().word[field - 1];
  ProjectFieldTitles().flag[field - 1] = 2;
  ProjectFieldStates().word[field - 1] = 1;
  HWND page = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  WorkerKeepRunningSet(0);
  int32_t flags = 0;
  PhysicalDeviceNamesSyncAllFields(page, &flags);
  WorkerKeepRunningSet(1);
  ProjectFieldTitles().flag[field - 1] = keptFlag;
  ProjectFieldStates().word[field - 1] = keptWord;
  DestroyWindow(page);
  EXPECT_EQ(StoredDevice().NAME, designation);
}

// The tool window of a device's single-line symbol: the device's designation and its
// label row with a button; the button opens the label's sub-window with the label's text
// attributes and position, a second press beeps, and the sub-window goes with the window.
TEST_F(PlanwiseCommandsTest, TheToolWindowOfADeviceSymbolOpensItsLabelView) {
  HWND window = nullptr;
  DeviceSymbolToolWindow(&window);
  if (HasFatalFailure()) return;
  HWND list = GetDlgItem(window, 14001);
  std::string values;
  for (int i = 0; i < static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); ++i) {
    char text[128] = {};
    LVITEMA value{};
    value.iSubItem = 1;
    value.pszText = text;
    value.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&value));
    values += std::string(text) + "|";
  }
  EXPECT_NE(values.find(Apparatus().record.designation), std::string::npos) << values;
  const int labelRow = RowWith(list, 0x10000);
  ASSERT_GE(labelRow, 0) << values;
  ElemToolRowClick(window, labelRow, ButtonX(list));
  HWND label = CoverToolSubWindow();
  ASSERT_NE(label, nullptr);
  EXPECT_GT(SendMessageA(GetDlgItem(label, 14011), LVM_GETITEMCOUNT, 0, 0), 1) << "its X and Y";
  const int beeps = BeepCount();
  ElemToolRowClick(window, labelRow, ButtonX(list));
  EXPECT_EQ(BeepCount(), beeps + 1) << "one sub-window at a time";
  ToolWindowEnd(window);
  EXPECT_EQ(CoverToolSubWindow(), nullptr);
}

// The place row of a device symbol's tool window names the device's own field and
// mounting place, as the device's place number (counted from 1) gives them.
TEST_F(PlanwiseCommandsTest, TheToolWindowOfADeviceSymbolNamesItsFieldAndPlace) {
  ASSERT_EQ(PlacesRead(1, 0), 2);
  // The field's last place: one past the table when the place number is taken for its index.
  const int32_t place = Places().count;
  ASSERT_GE(place, 1);
  HWND window = nullptr;
  DeviceSymbolToolWindow(&window, place);
  if (HasFatalFailure()) return;
  const uint8_t field = Places().records[place - 1].field;
  const char* fieldName = ProjectFieldNames().designation[(field == 0 ? 1 : field) - 1];
  const std::string where = std::string("=") + fieldName + "+" + Places().records[place - 1].name;
  const std::vector<std::string> rows = RowTexts(GetDlgItem(window, 14001));
  ASSERT_GE(rows.size(), 2u);
  // "label=value": the value column holds the field and place designation.
  EXPECT_EQ(rows[1].substr(rows[1].find('=') + 1), where) << rows[1];
  ToolWindowEnd(window);
}

// Choosing the label row with the keys opens its sub-window as its button does; the
// mouse press on that button that chose the row does not beep for it; choosing a row
// without a button closes it.
TEST_F(PlanwiseCommandsTest, ChoosingARowOpensItsSubWindowAndAnotherRowClosesIt) {
  HWND window = nullptr;
  DeviceSymbolToolWindow(&window);
  if (HasFatalFailure()) return;
  HWND list = GetDlgItem(window, 14001);
  const int labelRow = RowWith(list, 0x10000);
  ASSERT_GT(labelRow, 0);
  auto choose = [&](int row) {
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
  };
  choose(labelRow);
  ASSERT_NE(CoverToolSubWindow(), nullptr);
  const int beeps = BeepCount();
  ElemToolRowClick(window, labelRow, ButtonX(list));
  EXPECT_EQ(BeepCount(), beeps) << "the press that chose the row";
  EXPECT_NE(CoverToolSubWindow(), nullptr);
  choose(0);
  EXPECT_EQ(CoverToolSubWindow(), nullptr);
  ToolWindowEnd(window);
}

// The tool window of the new device element: its function row's button opens the device's
// functions, one row each.
TEST_F(PlanwiseCommandsTest, TheToolWindowOfADeviceElementListsTheDevicesFunctions) {
  NewDeviceElement();
  int32_t group = 0;
  DrawingDataAdress(1);
  rewind_record();
  while (uint8_t type = next_record(252, 1))
    if (type == REC_GROUP_START && GetGrafikType() == kPlanwiseDeviceElementType) group = get_record_adress(1002);
  ASSERT_GT(group, 0);
  HWND window = ToolWindowOf(group);
  ASSERT_NE(window, nullptr);
  HWND list = GetDlgItem(window, 14001);
  const int functionsRow = RowWith(list, 0x10000000);
  ASSERT_GE(functionsRow, 0);
  ElemToolRowClick(window, functionsRow, ButtonX(list));
  HWND functions = CoverToolSubWindow();
  ASSERT_NE(functions, nullptr);
  EXPECT_EQ(SendMessageA(GetDlgItem(functions, 14001), LVM_GETITEMCOUNT, 0, 0), 2) << "the protection and the breaker";
  ElemToolRowClick(window, 0, 1);
  EXPECT_EQ(CoverToolSubWindow(), nullptr) << "a click elsewhere closes it";
  ToolWindowEnd(window);
}

namespace {

// The tool window of a page connect to another field, standing on a function wire: its
// kind, name, numbers, target field, page and point and the wire's name; the name and
// field text rows carry buttons that open the label view with that label's own title
// and position. The wire itself shows its kind's name.
TEST_F(PlanwiseCommandsTest, TheToolWindowOfAPageConnectListsItsTargetAndOpensItsLabels) {
  logicalnodes::FunctionWires().list.slots[2].position = 3;
  std::strcpy(logicalnodes::FunctionWires().list.slots[2].name, "Kiold\xE1s");
  DrawingDataAdress(1);
  const double wire[4] = {250, 200, 300, 200};
  const LineAttrib line{0, 1, 2};
  SetLine(&line, 2, wire);
  logicalnodes::FunctionWireRecordWrite(2, 1);
  std::strcpy(ProjectFieldNames().designation[1], "H02");
  logicalnodes::PageConnect& c = logicalnodes::CurrentPageConnect();
  c = logicalnodes::PageConnect{};
  c.kind = logicalnodes::kPageConnectOtherField;
  c.ownNumber = 7;
  c.targetField = 2;
  c.targetPage = 3;
  c.targetX = 12.5;
  c.targetY = 40.25;
  c.targetNumber = 9;
  logicalnodes::PageConnectGraphicReset();
  logicalnodes::PageConnectGraphic& g = logicalnodes::CurrentPageConnectGraphic();
  std::strcpy(g.nameText, "W-1");
  g.nameAttrib.height = 2.5;
  g.nameAttrib.width = 2;
  g.nameOffsetX = 4.5;
  g.nameOffsetY = 2;
  std::strcpy(g.fieldText, "=H02");
  logicalnodes::PageConnectBuild(0);
  const int32_t connect = logicalnodes::PageConnectPaste(0, 1, 300, 200, 0);
  ASSERT_GT(connect, 0);
  logicalnodes::CurrentPageConnect() = logicalnodes::PageConnect{};
  logicalnodes::PageConnectGraphicReset();

  HWND window = ToolWindowOf(connect);
  ASSERT_NE(window, nullptr);
  HWND list = GetDlgItem(window, 14001);
  const std::vector<std::string> rows = RowTexts(list);
  const auto has = [&](const std::string& value) {
    return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.find(value) != std::string::npos; });
  };
  for (const char* value : {"[ 7 ]", "[ 9 ]", "(2) =H02", "W-1", "=H02", "[12.50mm - 40.25mm]", "Kiold\xE1s"})
    EXPECT_TRUE(has(value)) << value << ": " << ::testing::PrintToString(rows);
  EXPECT_EQ(logicalnodes::CurrentPageConnect().ownNumber, 0) << "the page connect command's working pair is left alone";

  char nameTitle[128] = {}, fieldTitle[128] = {};
  ElSysString(363, nameTitle, sizeof nameTitle);
  ElSysString(364, fieldTitle, sizeof fieldTitle);
  struct Button {
    int32_t bit;
    const char* title;
  } buttons[] = {{0x08000000, nameTitle}, {0x04000000, fieldTitle}};
  std::vector<std::string> positions;
  for (const Button& b : buttons) {
    const int row = RowWith(list, b.bit);
    ASSERT_GE(row, 0) << ::testing::PrintToString(rows);
    ElemToolRowClick(window, row, ButtonX(list));
    HWND label = CoverToolSubWindow();
    ASSERT_NE(label, nullptr) << b.bit;
    char title[128] = {};
    GetWindowTextA(label, title, sizeof title);
    EXPECT_STREQ(title, b.title);
    const std::vector<std::string> position = RowTexts(GetDlgItem(label, 14011));
    ASSERT_EQ(position.size(), 2u);
    positions.push_back(position[0] + position[1]);
    ElemToolRowClick(window, 0, 1);
    EXPECT_EQ(CoverToolSubWindow(), nullptr);
  }
  EXPECT_NE(positions[0].find(" 4.50 ["), std::string::npos) << positions[0];
  EXPECT_NE(positions[0], positions[1]) << "each label its own position";
  ToolWindowEnd(window);

  int32_t wireAt = 0;
  DrawingDataAdress(1);
  rewind_record();
  while (uint8_t type = next_record(252, 1))
    if (type == REC_POLYLINE && GetGrafikType() == logicalnodes::kFunctionWireFirstType + 2) wireAt = get_record_adress(1002);
  ASSERT_GT(wireAt, 0);
  ReadRecordAdress(wireAt);
  baseResources_ = BaseResourcesLoad(drive_);
  host_->BaseResourceInstance = baseResources_;
  ASSERT_EQ(ShowElementToolWindow(REC_POLYLINE, 0), 1);
  window = ElemToolWindowHandle();
  const std::vector<std::string> wireRows = RowTexts(GetDlgItem(window, 14001));
  ASSERT_FALSE(wireRows.empty());
  EXPECT_NE(wireRows[0].find("=Kiold\xE1s"), std::string::npos) << ::testing::PrintToString(wireRows);
  ToolWindowEnd(window);
  logicalnodes::FunctionWires() = logicalnodes::FunctionWireState{};
}

// A symbol in its own colour shows that colour in its line row and gives the row
// painter its line: pen 0, that colour, width 4; a device's symbol and a plain
// single-line symbol alike.
TEST_F(PlanwiseCommandsTest, ASymbolInItsOwnColourShowsItsLineInThatColour) {
  NewDeviceElement();
  const int32_t device = Placed().device;
  ASSERT_GT(device, 0);
  const SingleLinePlacementData placing{300, 300, 0.0, device, 0, 1, 5, 0, 5, kSymbolSingleLine};
  const SymbolGroupItem plain{kSymbolSingleLine, 12, 0, 0, 0, 1, 0, 3, 4};
  struct Case {
    int32_t type, colour;
    const char* shown;
    const char* item;
    const void* data;
    int32_t size;
  } cases[] = {{kBoundSingleLineGroup, 5, "(6.)", kSingleLinePlacementName, &placing, sizeof placing},
               {kUnboundSingleLineGroup, 3, "(4.)", kSymbolItemName, &plain, sizeof plain}};
  for (const Case& c : cases) {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    LineGroupWrite(c.type, "Q", 300, 300, 0.0, c.item, c.data, c.size);
    int32_t group = 0;
    singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
      if (type == c.type) group = address;
    });
    ASSERT_GT(group, 0) << c.type;
    const LineAttrib before{3, 1, 1};
    PutLineAttrib(&before);
    HWND window = ToolWindowOf(group);
    ASSERT_NE(window, nullptr) << c.type;
    LineAttrib line{};
    GetLineAttrib(&line);
    EXPECT_EQ(line.lineType, 0) << c.type;
    EXPECT_EQ(line.color, c.colour) << c.type;
    EXPECT_EQ(line.width, 4) << c.type;
    const std::vector<std::string> rows = RowTexts(GetDlgItem(window, 14001));
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.find(c.shown) != std::string::npos; }))
        << ::testing::PrintToString(rows);
    ToolWindowEnd(window);
  }
}

}  // namespace
