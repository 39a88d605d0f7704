// The single-line module's answers about its elements: the hooks it registers in the
// host record and gives back, the right-click menu of a selection and the double-click
// on a bus wire line.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base_state.h"
#include "bus_wire_list.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "frame/element_callbacks.h"
#include "devices/monoline_element_tools.h"
#include "frame/elem_tool_window.h"
#include "list_control.h"
#include "stores/field_records.h"
#include "devices/symbol_choice.h"
#include "frame/element_hooks.h"
#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "platform_paths.h"
#include "record_api.h"
#include "selection_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "temp_drive.h"
#include "monoline_test_module.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

int32_t KeptEvent(int32_t, intptr_t, intptr_t, intptr_t) { return 0; }
int32_t KeptMenu(HMENU) { return 0; }
int32_t OtherMenu(HMENU) { return 0; }
int32_t KeptDelete(int32_t, int32_t) { return 0; }

class SingleLineElementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    module_.Start();
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll",
                               drive_.Linux("TarvoWin32/Drawcore32Rc.dll"),
                               std::filesystem::copy_options::overwrite_existing);
    base_ = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
    ASSERT_NE(base_, nullptr);
    Host()->BaseResourceInstance = base_;
    BusWireList() = BusWireListState{};
    DrawingDataAdress(1);
  }
  void TearDown() override {
    DesignationElemListaReset();
    for (int key : {VK_SHIFT, VK_SPACE}) AutomationSetKeyState(key, FALSE);
    SingleLineElementToolClose();
    Host()->BaseResourceInstance = nullptr;
    FreeLibrary(base_);
    module_.End();
    grafik_layers_clear();
    AutomationReset();
  }
  ApplDllVezMu* Host() { return TitleBlockHost(); }

  // A polyline of two points from (x, 10) to (x + 20, 10) of the graphic type: its address.
  int32_t Line(int32_t graphicType, double x, int32_t colour = 3) {
    DrawingDataAdress(1);
    const int32_t kept = SetWriteGrafikType(graphicType);
    const int32_t at = get_record_adress(1001);
    const LineAttrib line{0, colour, 2};
    const double points[4] = {x, 10, x + 20, 10};
    SetLine(&line, 2, points);
    record_write(REC_POLYLINE);
    SetWriteGrafikType(kept);
    return at;
  }
  void Select(int32_t address) {
    DesignationElemListaAdd(static_cast<int8_t>(REC_POLYLINE), address, 0);
    SetDesignationReference(0, 10, -1);
  }
  // The live polylines of the drawing: {address, graphic type}.
  std::vector<std::pair<int32_t, int32_t>> Lines() {
    std::vector<std::pair<int32_t, int32_t>> lines;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != REC_TERMINATOR; t = next_record(252, 1))
      if (t == REC_POLYLINE) lines.emplace_back(get_record_adress(1002), GetGrafikType());
    return lines;
  }
  LineAttrib BusBarAttributes() {
    LineAttrib line{};
    std::memcpy(&line, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + 3576, sizeof line);
    return line;
  }

  // A single-line symbol's group of one line, plain or of a device (graphic type
  // 640000): its address.
  int32_t SymbolGroup(const char* name, int32_t number, uint8_t mirror, int32_t graphicType) {
    Line(0, 100);
    RecordBufferDesc* drawing = DrawingDataAdress(1);
    RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
    DbElemHeaderReset();
    DbElemNamesSet(name, "", "");
    const SingleLineSymbolItem item{kSymbolSingleLine, number, 0, 0, mirror};
    JellDataAppend(kSingleLineSymbolItemName, reinterpret_cast<const uint8_t*>(&item), sizeof item);
    RecordsToDbElem(graphicType);
    PasteDataAdressExt(paste, 1);
    DrawingDataAdress(1);
    return DbElemFindByName(name, 0);
  }
  int32_t PlainSymbol(int32_t number, uint8_t mirror) {
    return SymbolGroup("Szakaszolo", number, mirror, kUnboundSingleLineGroup);
  }
  // The label and value of every row of the open tool window's attribute list.
  std::vector<std::pair<std::string, std::string>> ToolRows() {
    std::vector<std::pair<std::string, std::string>> rows;
    HWND list = GetDlgItem(ElemToolWindowHandle(), 14001);
    const int count = ListView_GetItemCount(list);
    for (int row = 0; row < count; ++row) {
      char label[128] = "", value[128] = "";
      ListView_GetItemText(list, row, 0, label, sizeof label);
      ListView_GetItemText(list, row, 1, value, sizeof value);
      rows.emplace_back(label, value);
    }
    return rows;
  }

  TempDrive drive_;
  MonolineTestModule module_;
  HINSTANCE base_ = nullptr;
};

// The module's hooks hold the slots while it runs; freed without its end, the module
// gives back what the slots held, and a slot another party took meanwhile stays theirs.
TEST_F(SingleLineElementsTest, TheHooksGiveTheSlotsBackWhenTheLibraryGoes) {
  Host()->ApplicationHook = KeptEvent;
  Host()->FloatingMenuHook = KeptMenu;
  Host()->AttribCommandHook = KeptDelete;
  SingleLineElementHooksInstall();
  EXPECT_EQ(Host()->ApplicationHook, &SingleLineElementEvent);
  EXPECT_EQ(Host()->FloatingMenuHook, &SingleLineFloatingMenu);
  EXPECT_EQ(Host()->AttribCommandHook, &SingleLineElementDeleteHook);
  Host()->FloatingMenuHook = OtherMenu;
  ModuleUnloadDetach();
  EXPECT_EQ(Host()->ApplicationHook, &KeptEvent);
  EXPECT_EQ(Host()->FloatingMenuHook, &OtherMenu);
  EXPECT_EQ(Host()->AttribCommandHook, &KeptDelete);
  ModuleElementHooksRemove();
  EXPECT_EQ(Host()->ApplicationHook, &KeptEvent);
}

// One selected bus wire line gets the re-assignment entry; two elements, or a line that is
// no bus wire's, get nothing of the module's.
TEST_F(SingleLineElementsTest, TheRightClickMenuOffersItsEntriesForOneOwnElementOnly) {
  const int32_t busWire = Line(kBusWireLineFirst + 2, 0);
  const int32_t plain = Line(0, 40);
  struct Case {
    std::vector<int32_t> selected;
    int32_t result;
    bool reassign;
  };
  const Case cases[] = {
      {{busWire}, 2, true},
      {{plain}, 1, false},
      {{busWire, plain}, 1, false},
  };
  for (const Case& c : cases) {
    DesignationElemListaReset();
    for (int32_t address : c.selected) Select(address);
    HMENU popup = CreatePopupMenu();
    EXPECT_EQ(SingleLineFloatingMenu(popup), c.result) << c.selected.size();
    char text[96] = {};
    EXPECT_EQ(GetMenuStringA(popup, 14605, text, sizeof text, MF_BYCOMMAND) > 0, c.reassign);
    if (c.reassign) {
      EXPECT_STRNE(text, "");
    }
    DestroyMenu(popup);
  }
}

// Shift takes the line's bus wire and attributes as the current ones and changes no
// record; cancelling the bus wire choice leaves the line as it was; Space gives the line
// the current bus wire and the current attributes.
TEST_F(SingleLineElementsTest, DoubleClickOnABusWireLine) {
  const int32_t line = Line(kBusWireLineFirst + 2, 0, 5);
  Select(line);
  const auto before = Lines();

  AutomationSetKeyState(VK_SHIFT, TRUE);
  EXPECT_EQ(SingleLineElementDoubleClick(REC_POLYLINE, line), -1);
  AutomationSetKeyState(VK_SHIFT, FALSE);
  EXPECT_EQ(Lines(), before);
  EXPECT_EQ(BusWireList().moduleCurrent, 2);
  EXPECT_EQ(+BusBarAttributes().color, 5);
  EXPECT_EQ(+BusBarAttributes().width, 2);

  BusWireList().moduleCurrent = 7;
  EXPECT_EQ(SingleLineElementDoubleClick(REC_POLYLINE, line), 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "KorvezetekValasztBox", 0), 0);
  EXPECT_EQ(Lines(), before);

  BusWireList().moduleCurrent = 7;
  AutomationSetKeyState(VK_SPACE, TRUE);
  EXPECT_EQ(SingleLineElementDoubleClick(REC_POLYLINE, line), -1);
  AutomationSetKeyState(VK_SPACE, FALSE);
  const auto after = Lines();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NE(after[0].first, line);
  EXPECT_EQ(after[0].second, kBusWireLineFirst + 7);
}

// A bus wire line shows its bus wire's name and description, then its layer and line
// attributes; a plain symbol of the qualified set its kind and its number in the set.
TEST_F(SingleLineElementsTest, TheToolWindowShowsWhatTheElementIs) {
  BusWireRecord& wires = FieldRecords().busWires;
  std::snprintf(wires.name[2], sizeof wires.name[2], "%s", "GY1");
  std::snprintf(wires.text[2], sizeof wires.text[2], "%s", "20 kV gyujtosin");
  const int32_t line = Line(kBusWireLineFirst + 2, 0);
  ASSERT_EQ(OpenSingleLineElementTool(REC_POLYLINE, line, 1), 1);
  auto rows = ToolRows();
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0].second, " GY1");
  EXPECT_EQ(rows[1].second, " 20 kV gyujtosin");
  EXPECT_EQ(rows[2].first, "Réteg:"_cp.c_str());

  const int32_t symbol = PlainSymbol(kQualifiedSymbolBase + 2, 1);
  ASSERT_GT(symbol, 0);
  ASSERT_EQ(OpenSingleLineElementTool(REC_GROUP_START, symbol, 1), 1);
  rows = ToolRows();
  ASSERT_GE(rows.size(), 5u);
  EXPECT_EQ(rows[0].second, " Minősített egyvonalas szimbólum"_cp.c_str());
  EXPECT_EQ(rows[1].second, " 2.");
  EXPECT_EQ(rows[2].second, " Szakaszolo");
  EXPECT_EQ(rows[3].second, " - tükrözve (2.)"_cp.c_str());

  // A line of no bus wire is not the module's: no window.
  EXPECT_EQ(OpenSingleLineElementTool(REC_POLYLINE, Line(0, 40), 1), 0);
}

// A main apparatus table shows its head line, its letter, its number and whose settings
// it has; without a whole state item of the current version, the default label.
class SingleLineMainTableTest : public SingleLineElementsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SingleLineMainTableTest, TheToolWindowShowsAMainApparatusTable) {
  auto table = [this](const char* code, bool withState) {
    Line(0, 200);
    RecordBufferDesc* drawing = DrawingDataAdress(1);
    RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
    DbElemHeaderReset();
    DbElemNamesSet("MainAparatTable", code, "");
    if (withState) {
      uint8_t state[448] = "V7.20";
      const int32_t own = 1;
      std::memcpy(state + 8, &own, sizeof own);
      std::memcpy(state + 344, "Q csoport", 9);
      JellDataAppend("MainAparatTableState", state, sizeof state);
    }
    RecordsToDbElem(0);
    PasteDataAdressExt(paste, 1);
    DrawingDataAdress(1);
    return DbElemFindByName("MainAparatTable", 0);
  };
  const bool whole = GetParam();
  const int32_t placed = table(whole ? "2" : "30", whole);
  ASSERT_GT(placed, 0);
  ASSERT_EQ(OpenSingleLineElementTool(REC_GROUP_START, placed, 1), 1);
  auto rows = ToolRows();
  ASSERT_GE(rows.size(), 5u);
  if (whole) {
    EXPECT_EQ(rows[0].second, " Q csoport");
    EXPECT_EQ(rows[1].second, " - 'C'");
    EXPECT_EQ(rows[3].second, " " + cp1250::FromUtf8("a táblázat saját beállításai"));
  } else {
    EXPECT_EQ(rows[0].second, " " + cp1250::FromUtf8("Főkészülékek táblázata"));
    EXPECT_EQ(rows[1].second, " - '?\?\?'");
  }
  SingleLineElementToolClose();
}
INSTANTIATE_TEST_SUITE_P(WithAndWithoutState, SingleLineMainTableTest, ::testing::Bool());

// The delete entry of a selected device's menu takes the group and empties the selection.
TEST_F(SingleLineElementsTest, TheMenusDeleteTakesTheSelectedDevice) {
  const int32_t device = SymbolGroup("Megszakito", 5, 0, kBoundSingleLineGroup);
  ASSERT_GT(device, 0);
  DesignationElemListaAdd(static_cast<int8_t>(REC_GROUP_START), device, 0);
  SetDesignationReference(0, 10, -1);
  EXPECT_EQ(SingleLineElementMenuCommand(14603, 1), -1);
  EXPECT_EQ(get_record_sign(device), 0);
  EXPECT_EQ(GetDesignationElemNumber(), 0);
}

// A double-click on a device's symbol goes to the device's modify: a group that names
// no device is refused there with a beep, and stays as it is.
TEST_F(SingleLineElementsTest, DoubleClickOnADeviceGoesToItsModify) {
  const int32_t group = SymbolGroup("Megszakito", 5, 0, kBoundSingleLineGroup);
  ASSERT_GT(group, 0);
  AutomationLogClear();
  EXPECT_EQ(SingleLineElementDoubleClick(REC_GROUP_START, group), 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0);
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), 0);
  EXPECT_EQ(get_record_sign(group), 1);
}

}  // namespace
