// The modification of placed Boolean elements: the property dialogs' OK rule over the
// element's blocks as read and as edited, the link page's radio buttons, what the device
// list dialog's OK writes into the link state, the device exchange of an in-board link;
// and command 14653 from the module's window procedure on a drawn physical input, its
// dialog answered on the real templates: OK follows the edits and puts the element back
// with the same number, Cancel leaves the drawing as it was, an empty spot beeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base_state.h"
#include "boolean/boolean_blocks.h"
#include "boolean/editor_state.h"
#include "boolean/element_create.h"
#include "boolean/element_place.h"
#include "boolean/element_delete.h"
#include "boolean/gate_templates.h"
#include "booleanmodify/board_link.h"
#include "frame/frame_utils.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/field_page_offsets.h"
#include "booleanmodify/connect_point_dialog.h"
#include "booleanmodify/device_set_dialog.h"
#include "booleanmodify/boolean_modify_dialogs.h"
#include "booleanmodify/modify_state.h"
#include "functionwires/page_connect_commands.h"
#include "db_elem_group.h"
#include "frame/frontleaf_commands.h"
#include "frame/module_root.h"
#include "moduleentry/example_windows.h"
#include "boolean_editor_fixture.h"
#include "logicalnodes/page_connect.h"
#include "record_api.h"
#include "record_render.h"
#include "user_transform.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

BooleanElementRecord Input(int32_t kind) {
  BooleanElementRecord r;
  r.graphic = BooleanGraphicFactory();
  r.boolean.ElementType = kBooleanInput;
  r.boolean.Kind = kind;
  r.boolean.InputCount = r.boolean.OutputCount = 1;
  GooseBlockInit(r.goose);
  BooleanVersionsStamp(r);
  return r;
}

TEST(BooleanModifyOkRule, EnablesOkExactlyWhenSomethingToSaveIsComplete) {
  struct Case {
    const char* what;
    int32_t kind;
    void (*edit)(BooleanElementRecord& work, GraphicBlock& saved);
    int32_t unchanged;
  };
  const Case cases[] = {
      {"nothing edited", 0, [](BooleanElementRecord&, GraphicBlock&) {}, 1},
      {"a designation text", 0, [](BooleanElementRecord& w, GraphicBlock&) { std::strcpy(w.boolean.Type, "SEL"); }, 0},
      {"the pin pitch", 2, [](BooleanElementRecord& w, GraphicBlock&) { w.graphic.Grid = 3; }, 0},
      {"a pasted copy", 2, [](BooleanElementRecord&, GraphicBlock& s) { s.Flags |= 0x80000000u; }, 0},
      {"the physical terminal", 0, [](BooleanElementRecord& w, GraphicBlock&) { w.physical.ConnectPoint = 2; }, 0},
      {"a physical block of an in-board input", 2,
       [](BooleanElementRecord& w, GraphicBlock&) { w.physical.ConnectPoint = 2; }, 1},
      {"the in-board signal", 2, [](BooleanElementRecord& w, GraphicBlock&) { std::strcpy(w.inBoard.SignalName, "S"); }, 0},
      {"the link description", 1,
       [](BooleanElementRecord& w, GraphicBlock&) { std::strcpy(w.connect.ConnectionDescription, "K"); }, 0},
      {"a complete GOOSE address", 1, [](BooleanElementRecord& w, GraphicBlock&) { w.goose.dataNode.instance = 2; }, 0},
      {"a GOOSE name of one character", 1,
       [](BooleanElementRecord& w, GraphicBlock&) { std::memset(w.goose.controlBlock.name, 0, 32); w.goose.controlBlock.name[0] = 'G'; }, 1},
      {"an empty data attribute", 1,
       [](BooleanElementRecord& w, GraphicBlock&) { std::memset(w.goose.attribute.name, 0, 32); }, 1},
      {"a logical device of two characters", 1,
       [](BooleanElementRecord& w, GraphicBlock&) { std::strcpy(w.goose.logicalDevice.name, "LD"); }, 1},
      {"two characters but the graphic changed", 1,
       [](BooleanElementRecord& w, GraphicBlock&) {
         std::strcpy(w.goose.logicalDevice.name, "LD");
         w.graphic.XSize = 9;
       },
       0},
  };
  for (const Case& c : cases) {
    const BooleanElementRecord read = Input(c.kind);
    BooleanElementRecord work = read;
    GraphicBlock saved = read.graphic;
    c.edit(work, saved);
    EXPECT_EQ(BooleanModifyUnchanged(read, work, saved), c.unchanged) << c.what;
  }
}

TEST(BooleanModifyLinkPage, TheRadioShowsThePartnerBeforeTheDevice) {
  const int32_t cases[][2] = {{0, 32101}, {8, 32101}, {1, 32102}, {2, 32103}, {3, 32103}, {4, 32104}, {5, 32102}};
  for (const auto& c : cases) EXPECT_EQ(BooleanLinkRadioOf(c[0]), c[1]) << "state " << c[0];
}

TEST(BooleanModifyDeviceList, OkWritesWhereTheDeviceLies) {
  BooleanElementRecord edited = Input(0);
  edited.connect.LinkState = 1 | 4;
  BooleanBlock copy = edited.boolean;
  copy.DeviceField = 1;
  copy.DeviceNumber = 7;
  BooleanDeviceSetApply(edited, copy, false, true, 1, "TERV-2");
  EXPECT_EQ(edited.connect.LinkState, 8) << "the current field's device";
  EXPECT_EQ(edited.boolean.DeviceNumber, 7);

  edited.connect.LinkState = 8;
  copy.DeviceField = 3;
  BooleanDeviceSetApply(edited, copy, false, true, 1, "TERV-2");
  EXPECT_EQ(edited.connect.LinkState, 4) << "another field's device";
  EXPECT_EQ(edited.connect.TargetField, 3);
  EXPECT_STREQ(edited.connect.PlanNumber, "TERV-2");

  // Opened on a device and left in free mode: no device, and no GOOSE binding either.
  edited.goose.device.apparatusId = 5;
  edited.goose.controlBlock.id = 6;
  BooleanDeviceSetApply(edited, copy, true, false, 1, "");
  EXPECT_EQ(edited.boolean.DeviceNumber, 0);
  EXPECT_EQ(edited.boolean.DeviceField, 0);
  EXPECT_EQ(edited.goose.device.apparatusId, 0);
  EXPECT_EQ(edited.goose.controlBlock.id, 0);
}

TEST(BooleanModifyBoardLink, OnlyAMissingDeviceIsTakenFromTheOtherSide) {
  BooleanBlock partner{}, edited{};
  partner.DeviceField = 1;
  partner.DeviceNumber = 4;
  std::strcpy(partner.PlanSign, "F1");
  EXPECT_EQ(BoardLinkDeviceExchange(partner, edited), 0);
  EXPECT_EQ(edited.DeviceNumber, 4);
  EXPECT_STREQ(edited.PlanSign, "F1");

  BooleanBlock bare{};
  EXPECT_EQ(BoardLinkDeviceExchange(bare, edited), 0);
  EXPECT_EQ(bare.DeviceNumber, 4) << "the partner takes the edited element's device";

  BooleanBlock other = partner;
  other.DeviceNumber = 9;
  EXPECT_EQ(BoardLinkDeviceExchange(other, edited), 1) << "two devices: the question decides";
  EXPECT_EQ(other.DeviceNumber, 9);
  EXPECT_EQ(edited.DeviceNumber, 4);
  EXPECT_EQ(BoardLinkDeviceExchange(partner, edited), 0) << "the same device: nothing to ask";
}

class BooleanModifyCommandTest : public BooleanEditorTest {
 protected:
  void SetUp() override {
    BooleanEditorTest::SetUp();
    BooleanModify() = BooleanModifyWork{};
  }
  void TearDown() override {
    AutomationAnswerDialog("BooleanModifyBox", nullptr, nullptr);
    BooleanEditorTest::TearDown();
  }
  // A physical input of its own attributes drawn at (x, y) as the insertion draws it.
  static void PlaceInput(double x, double y, int32_t layer = 0) {
    BooleanElementRecord& e = CurrentBooleanElement();
    e = Input(0);
    e.graphic.Flags |= kFlagOwnAttrib;
    std::strcpy(e.physical.TerminalName, "X1:1");
    ElementNumberAssign(e.boolean);
    GateGraphicsBuild(1);
    BooleanElementCreate(1, x, y, e);
    PasteBufferPlace(layer, x, y, 0, 0);
  }
  struct Element {
    int32_t id = 0;
    std::string terminal;
    double x = 0, y = 0;
  };
  static std::vector<Element> Elements() {
    std::vector<Element> found;
    for (const Drawn& d : DrawnElements())
      if (d.read) found.push_back({d.record.boolean.ElementId, d.record.physical.TerminalName, d.placement.x, d.placement.y});
    return found;
  }
  struct Seen {
    bool okAtOpen = true, okAfterEdit = false, okAfterUndo = true;
    int tabs = 0;
    bool finish = true;
  };
  // Where an element's pin point lies from its reference point: the outer end of its
  // connection line, where a pick finds it.
  static double PinOffset(const BooleanElementRecord& record) {
    double frame[4] = {};
    BooleanElementRecord probe = record;
    DrawingDataAdress(0);
    BooleanElementDraw(0, probe);
    BooleanDrawnExtent(frame);
    DrawingDataAdress(1);
    return record.boolean.ElementType == kBooleanInput ? frame[0] : frame[2];
  }
  // The command picks the input at (x, y): the end of its connection line.
  void Modify(double x, double y) {
    AutomationAnswerDialog("BooleanModifyBox", [](HWND dialog, const char*, void* context) {
      auto* seen = static_cast<Seen*>(context);
      seen->tabs = static_cast<int>(SendDlgItemMessageA(dialog, 1651, TCM_GETITEMCOUNT, 0, 0));
      seen->okAtOpen = IsWindowEnabled(GetDlgItem(dialog, IDOK));
      AutomationSetText(dialog, 32109, "X2:7");
      seen->okAfterEdit = IsWindowEnabled(GetDlgItem(dialog, IDOK));
      AutomationSetText(dialog, 32109, "X1:1");
      seen->okAfterUndo = IsWindowEnabled(GetDlgItem(dialog, IDOK));
      AutomationSetText(dialog, 32109, "X2:7");
      AutomationClick(dialog, seen->finish ? IDOK : IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    }, &seen_);
    CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14653, 0);
    ASSERT_EQ(IsPointInputFlag(), 1) << "the command asks for the element";
    Pick(x, y);
  }
  Seen seen_;
  // The connection point dialog run with the handler answering it.
  static void ConnectPointDialogRun(AutomationDialogHandler handler, void* context) {
    AutomationAnswerDialog("SetPhysicalDeviceConnectPointBox", handler, context);
    DialogBoxParamA(ModuleResourceInstance(), "SetPhysicalDeviceConnectPointBox", ModuleMainWindow(),
                    PhysicalConnectPointDlgProc, 0);
    AutomationAnswerDialog("SetPhysicalDeviceConnectPointBox", nullptr, nullptr);
  }
};

TEST_F(BooleanModifyCommandTest, OkFollowsTheEditsAndPutsTheElementBackWithItsNumber) {
  PlaceInput(60, 150);
  const std::vector<Element> before = Elements();
  ASSERT_EQ(before.size(), 1u);
  Modify(50, 150);
  EXPECT_EQ(seen_.tabs, 5);
  EXPECT_FALSE(seen_.okAtOpen) << "nothing edited yet";
  EXPECT_TRUE(seen_.okAfterEdit);
  EXPECT_FALSE(seen_.okAfterUndo) << "the edit taken back";
  const std::vector<Element> after = Elements();
  ASSERT_EQ(after.size(), 1u) << "the old group replaced, not doubled";
  EXPECT_EQ(after[0].id, before[0].id);
  EXPECT_EQ(after[0].terminal, "X2:7");
  EXPECT_DOUBLE_EQ(after[0].x, 60);
  EXPECT_DOUBLE_EQ(after[0].y, 150);
  EXPECT_EQ(IsPointInputFlag(), 1) << "the command goes on with the next element";
}

// An element on another layer than the active one is put back on its own layer.
TEST_F(BooleanModifyCommandTest, TheModifiedElementStaysOnItsLayer) {
  DrawingSettings& settings = *ModuleGlobalsRecord().host->DrawingSettingsRecord;
  settings.Layers.States[2] = 1;
  SetActiveWriteLayer(1);
  PlaceInput(60, 150, 3);
  ASSERT_EQ(DrawnElements().size(), 1u);
  ASSERT_EQ(DrawnElements()[0].placement.layer, 3);
  Modify(50, 150);
  const std::vector<Drawn> after = DrawnElements();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_STREQ(after[0].record.physical.TerminalName, "X2:7");
  EXPECT_EQ(after[0].placement.layer, 3);
  EXPECT_EQ(ActiveLayerGet(), 1);
}

TEST_F(BooleanModifyCommandTest, CancelLeavesTheElementAndAnEmptySpotBeeps) {
  PlaceInput(60, 150);
  seen_.finish = false;
  Modify(50, 150);
  const std::vector<Element> after = Elements();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].terminal, "X1:1");
  EXPECT_EQ(IsPointInputFlag(), 0) << "a cancelled dialog ends the command";
  const int beeps = Beeps();
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14653, 0);
  Pick(300, 300);
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_EQ(IsPointInputFlag(), 1) << "and waits for the next point";
}

// The connection point dialog's palette: the cursor resting on a cell of a symbol shows
// the symbol's name and arms the magnifier, whose timer opens the enlarged picture while
// the cursor has not moved; leaving the cells, a click on one and the dialog's end call it
// off.
TEST_F(BooleanModifyCommandTest, ThePalettesMagnifierFollowsTheCursorOverTheSymbols) {
  ApparatusStore& store = Apparatus();
  store = ApparatusStore{};
  store.record.symbolCount = 2;
  for (int i = 0; i < 2; ++i) {
    store.symbols.symbol[i].symbolNumber = static_cast<int16_t>(1 + i);
    store.symbols.symbol[i].terminalTextCount = 1;
    std::snprintf(store.symbols.symbol[i].terminalList, sizeof store.symbols.symbol[i].terminalList, "K%i", 1 + i);
  }
  struct Seen {
    int32_t armedOnCell = -1, armedOffCells = -1, armedAfterClick = -1;
    bool magnified = false, magnifierGone = false;
    std::string name;
  } seen;
  ConnectPointDialogRun([](HWND d, const char*, void* context) {
    auto& seen = *static_cast<Seen*>(context);
    const LPARAM moved = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    HWND cell = GetDlgItem(d, 31001);
    SendMessageA(d, WM_SETCURSOR, reinterpret_cast<WPARAM>(cell), moved);
    seen.armedOnCell = ZoomExample().armed;
    char name[64] = "";
    GetDlgItemTextA(d, 31101, name, sizeof name);
    seen.name = name;
    SendMessageA(d, WM_TIMER, kZoomExampleTimer, 0);
    seen.magnified = ZoomExample().window != nullptr;
    SendMessageA(d, WM_SETCURSOR, reinterpret_cast<WPARAM>(d), moved);
    seen.armedOffCells = ZoomExample().armed;
    seen.magnifierGone = ZoomExample().window == nullptr;
    SendMessageA(d, WM_SETCURSOR, reinterpret_cast<WPARAM>(cell), moved);
    AutomationClick(d, 31001);
    seen.armedAfterClick = ZoomExample().armed;
    SendMessageA(d, WM_SETCURSOR, reinterpret_cast<WPARAM>(cell), moved);
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  EXPECT_EQ(seen.armedOnCell, 2) << "the second symbol's cell";
  EXPECT_NE(seen.name.find("K2"), std::string::npos) << seen.name;
  EXPECT_TRUE(seen.magnified);
  EXPECT_EQ(seen.armedOffCells, 0);
  EXPECT_TRUE(seen.magnifierGone);
  EXPECT_EQ(seen.armedAfterClick, 0) << "a click stops the hover first";
  EXPECT_EQ(ZoomExample().armed, 0) << "the dialog's end stops it";
  EXPECT_EQ(ZoomExample().window, nullptr);
}

// The connection point dialog of a device with a symbol with a connection point, one
// without (its palette code from 32000 on) and a box terminal, opened under a placement a
// command left: it draws in the drawing's coordinates, names the second symbol under the
// cursor without magnifying it, and a mode click lets every index count as changed.
TEST_F(BooleanModifyCommandTest, TheConnectPointDialogNamesEveryHoveredSymbolAndStartsUntransformed) {
  ApparatusStore& store = Apparatus();
  store = ApparatusStore{};
  store.record.symbolCount = 2;
  store.record.terminalCount = 1;
  for (int i = 0; i < 2; ++i) {
    store.symbols.symbol[i].symbolNumber = static_cast<int16_t>(1 + i);
    store.symbols.symbol[i].terminalTextCount = static_cast<int16_t>(i == 0 ? 1 : 0);
    std::snprintf(store.symbols.symbol[i].terminalList, sizeof store.symbols.symbol[i].terminalList, "K%i", 1 + i);
  }
  const double shift = 25, turn = 90;
  SetTranszform(0, &shift, &shift, &turn);
  struct Seen {
    double x = -1, angle = -1;
    int32_t armed = -1, symbolInitial = 0;
    std::string name;
  } seen;
  ConnectPointDialogRun([](HWND d, const char*, void* context) {
    auto& seen = *static_cast<Seen*>(context);
    const BaseState* base = ModuleHost()->BaseStateRecord;
    const UserTransform transform = base->Transform;
    seen.x = transform.entries[0].x;
    seen.angle = transform.entries[0].angle;
    HWND cell = GetDlgItem(d, 31001);
    SendMessageA(d, WM_SETCURSOR, reinterpret_cast<WPARAM>(cell), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    seen.armed = ZoomExample().armed;
    char name[64] = "";
    GetDlgItemTextA(d, 31101, name, sizeof name);
    seen.name = name;
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(32102, BN_CLICKED), 0);
    seen.symbolInitial = ConnectPoint().symbolInitial;
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  EXPECT_EQ(seen.x, 0) << "the placement a command left is still on";
  EXPECT_EQ(seen.angle, 0);
  EXPECT_NE(seen.name.find("K2"), std::string::npos) << "the second symbol's name: " << seen.name;
  EXPECT_EQ(seen.armed, 0) << "nothing to magnify";
  EXPECT_EQ(seen.symbolInitial, -1) << "after a mode click the symbol counts as changed";
}

}  // namespace

namespace {

// The connection point dialog's start from the element's physical block: the indices, the
// mode and what counts as changed from the start.
TEST(BooleanConnectPoint, TheStartFollowsTheStoredPointAndTheDevicesParts) {
  struct Case {
    const char* what;
    int32_t connectPoint, symbolNumber, symbols, boxes, lastMode;
    int32_t mode, box, point, symbol, boxInitial, pointInitial;
  };
  const Case cases[] = {
      {"no point, symbols", 0, 0, 3, 4, kBoxMode, kSymbolMode, 0, 0, 0, -1, -1},
      {"no point, box terminals only", 0, 0, 0, 4, kBoxMode, kBoxMode, 0, 0, 0, -1, -1},
      {"a symbol's point", 2, 3, 3, 4, kBoxMode, kSymbolMode, 1, 1, 2, 1, 1},
      {"a box terminal", 3, 0, 3, 4, kSymbolMode, kSymbolMode, 2, 2, 0, 2, 2},
      {"the first box terminal counts as changed", 1, 0, 0, 4, kBoxMode, kBoxMode, 0, 0, 0, -1, -1},
      {"no box terminals: symbol mode", 1, 0, 2, 0, kBoxMode, kSymbolMode, 0, 0, 0, -1, -1},
  };
  for (const Case& c : cases) {
    ConnectPointState s;
    s.mode = c.lastMode;
    PhysicalBlock p{};
    p.ConnectPoint = c.connectPoint;
    p.SymbolNumber = c.symbolNumber;
    ConnectPointStart(s, p, c.symbols, c.boxes);
    EXPECT_EQ(s.mode, c.mode) << c.what;
    EXPECT_EQ(s.box, c.box) << c.what;
    EXPECT_EQ(s.point, c.point) << c.what;
    EXPECT_EQ(s.symbol, c.symbol) << c.what;
    EXPECT_EQ(s.boxInitial, c.boxInitial) << c.what;
    EXPECT_EQ(s.pointInitial, c.pointInitial) << c.what;
  }
}

// A box terminal drawn with a placement lands in the placement's cell moved by its
// offsets in fifths of a cell; the offset 32000 stands for the placement's right edge.
TEST(BooleanConnectPoint, ABoxTerminalsPointFollowsItsPlacementAndItsOffsets) {
  struct Case {
    const char* what;
    int16_t x, y;
    int32_t column, row;
  };
  const Case cases[] = {
      {"the right edge", 32000, 0, 10 + 4, 6},
      {"the left edge", -1, 0, 10, 6},
      {"two cells across, one row back", 10, 5, 12, 5},
  };
  ApparatusStore& store = Apparatus();
  const auto kept = std::make_unique<ApparatusStore>(store);
  const auto empty = std::make_unique<ApparatusStore>();
  for (const Case& c : cases) {
    store = *empty;
    store.record.terminalCount = 1;
    TerminalPlacementRecord& place = store.terminals.placement[1];
    place.page = 3;
    place.column = 10;
    place.row = 6;
    place.width = 20;
    TerminalPointRecord& t = store.terminals.point[0];
    t.placement = 2;
    t.x = c.x;
    t.y = c.y;
    std::strcpy(t.number, "X1:4");
    ConnectPointState s;
    s.mode = kBoxMode;
    s.box = 0;
    BooleanElementRecord e;
    e.boolean.DeviceField = 1;
    ASSERT_TRUE(ConnectPointApply(s, e, 1, "")) << c.what;
    double x = 0, y = 0;
    GridCellToPoint(c.column, c.row, &x, &y);
    EXPECT_EQ(e.connect.TargetPage, 3) << c.what;
    EXPECT_EQ(e.connect.LinkState, 1) << c.what;
    EXPECT_DOUBLE_EQ(e.connect.TargetX, x) << c.what;
    EXPECT_DOUBLE_EQ(e.connect.TargetY, y) << c.what;
    EXPECT_STREQ(e.physical.TerminalName, "X1:4") << c.what;
  }
  store = *kept;
}

// A box terminal of a terminal group is named after its group: the name OK writes and
// the lists show.
TEST(BooleanConnectPoint, ABoxTerminalOfAGroupTakesTheGroupsName) {
  ApparatusStore& store = Apparatus();
  const auto kept = std::make_unique<ApparatusStore>(store);
  store = *std::make_unique<ApparatusStore>();
  store.record.terminalCount = 3;
  store.record.groupType[0] = 1;
  store.record.tableBStart = 1;
  store.record.tableB[0] = 2;
  std::strcpy(store.record.groupName[0], "K1");
  for (int i = 0; i < 3; ++i) std::snprintf(store.terminals.point[i].number, 9, "%d", i + 1);
  EXPECT_EQ(ConnectPointBoxName(0), "1") << "before the group";
  EXPECT_EQ(ConnectPointBoxName(1), "K1:2");
  EXPECT_EQ(ConnectPointBoxName(2), "K1:3");
  EXPECT_EQ(ConnectPointBoxName(3), "") << "beyond the device's terminals";
  ConnectPointState s;
  s.mode = kBoxMode;
  s.box = 2;
  BooleanElementRecord e;
  ASSERT_TRUE(ConnectPointApply(s, e, 1, ""));
  EXPECT_STREQ(e.physical.TerminalName, "K1:3");
  store = *kept;
}

}  // namespace

namespace {

// The GOOSE page of a GOOSE input on the real template: a logical device of two
// characters keeps OK disabled, the instance buttons rebuild the type name and stop at
// 9, unticking the logical device disables its group and clears the dependent ticks
// while their bits stay stored.
TEST_F(BooleanModifyCommandTest, TheGoosePageChecksTheAddressAndRebuildsTheTypeName) {
  BooleanElementRecord& e = CurrentBooleanElement();
  e = Input(1);
  e.graphic.Flags |= kFlagOwnAttrib | 0x100000 | 0x200000 | 0x400000 | 0x2000000 | 0x4000000;
  std::memcpy(e.goose.dataNode.nodeClass, "PTOC", 5);
  e.goose.dataNode.instance = 1;
  ElementNumberAssign(e.boolean);
  GateGraphicsBuild(1);
  BooleanElementCreate(1, 60, 150, e);
  PasteBufferPlace(0, 60, 150, 0, 0);
  // The pick buttons take their icon from the electrical shell's resources.
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(TARVO_BUILD_ROOT "/TarvoWin32/Volmark/VolmarkMainRc.dll", windows, sizeof windows), 0u);
  HMODULE shell = LoadLibraryA(windows);
  ASSERT_NE(shell, nullptr);
  Ell* ell = ModuleEll();
  ASSERT_NE(ell, nullptr);
  const HINSTANCE keptInstance = ell->ResourceInstance;
  ell->ResourceInstance = shell;
  struct Seen {
    bool okShortName = true, okLongName = false, instanceAtNineEnabled = true;
    std::string typeName;
    int32_t instance = 0;
    bool groupEnabled[5] = {true, true, true, true, true};
    bool llnTicked = true, llnBitKept = false;
    bool pickIcons = false;
  } seen;
  AutomationAnswerDialog("BooleanModifyBox", [](HWND dialog, const char*, void* context) {
    auto* s = static_cast<Seen*>(context);
    s->pickIcons = true;
    for (int32_t id : {1009, 3003, 4005, 4012})
      s->pickIcons = s->pickIcons && SendMessageA(AutomationControl(dialog, id), BM_GETIMAGE, IMAGE_ICON, 0) != 0;
    AutomationSetText(dialog, 1005, "LD");
    s->okShortName = IsWindowEnabled(GetDlgItem(dialog, IDOK));
    AutomationSetText(dialog, 1005, "LD1");
    s->okLongName = IsWindowEnabled(GetDlgItem(dialog, IDOK));
    AutomationClick(dialog, 3007);
    s->instance = BooleanModify().work.goose.dataNode.instance;
    s->typeName = BooleanModify().work.goose.dataNode.name;
    for (int i = 0; i < 7; ++i) AutomationClick(dialog, 3007);
    s->instanceAtNineEnabled = IsWindowEnabled(AutomationControl(dialog, 3007));
    AutomationClick(dialog, 1001);
    const int32_t ids[5] = {1007, 1009, 1011, 1013, 1014};
    for (int i = 0; i < 5; ++i) s->groupEnabled[i] = IsWindowEnabled(AutomationControl(dialog, ids[i]));
    s->llnTicked = IsDlgButtonChecked(GetParent(AutomationControl(dialog, 1007)), 1007) == BST_CHECKED;
    s->llnBitKept = (BooleanModify().work.graphic.Flags & 0x200000) != 0;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14653, 0);
  Pick(50, 150);
  EXPECT_FALSE(seen.okShortName) << "a logical device of two characters";
  EXPECT_TRUE(seen.okLongName);
  EXPECT_EQ(seen.instance, 2);
  EXPECT_EQ(seen.typeName, "PTOC_2");
  EXPECT_FALSE(seen.instanceAtNineEnabled);
  for (bool enabled : seen.groupEnabled) EXPECT_FALSE(enabled);
  EXPECT_FALSE(seen.llnTicked);
  EXPECT_TRUE(seen.llnBitKept);
  EXPECT_TRUE(seen.pickIcons);
  ell->ResourceInstance = keptInstance;
  FreeLibrary(shell);
}

}  // namespace

namespace {

// A GOOSE output bound to F1's GCB1 whose stored name is an old one: the refresh loads the
// project's current values, and the marks compare the values as read with those, not
// with the edited copy.
TEST_F(BooleanModifyCommandTest, TheGooseMarksCompareWhatWasReadWithTheProject) {
  const int32_t kept = FieldUnit().currentField;
  FieldUnit().currentField = 1;
  BooleanElementRecord& e = CurrentBooleanElement();
  e = Input(1);
  e.boolean.ElementType = kBooleanOutput;
  e.graphic.Flags |= kFlagOwnAttrib;
  e.boolean.DeviceField = 1;
  e.boolean.DeviceNumber = 1;
  e.goose.device.fieldId = 1;
  e.goose.device.apparatusId = 1;
  e.goose.controlBlock.id = gcb1;
  e.goose.attribute.id = general;
  BooleanTextSet(e.goose.controlBlock.name, "GCB_REGI");
  BooleanTextSet(e.goose.logicalDevice.name, "LD0");
  ElementNumberAssign(e.boolean);
  GateGraphicsBuild(1);
  BooleanElementCreate(1, 200, 150, e);
  PasteBufferPlace(0, 200, 150, 0, 0);
  struct Seen {
    int32_t name = 0, nameAfterEdit = 0, device = 0;
    std::string projectName;
  } seen;
  AutomationAnswerDialog("BooleanModifyBox", [](HWND dialog, const char*, void* context) {
    auto* s = static_cast<Seen*>(context);
    BooleanModifyWork& m = BooleanModify();
    s->projectName = m.project.controlBlock.name;
    s->name = BooleanGooseMarkCell(2001);
    s->device = BooleanGooseMarkCell(1002);
    BooleanTextSet(m.work.goose.controlBlock.name, "GCB_REGI");
    s->nameAfterEdit = BooleanGooseMarkCell(2001);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14653, 0);
  Pick(200 + PinOffset(e), 150);
  FieldUnit().currentField = kept;
  EXPECT_EQ(seen.projectName, "GCB1") << "the refresh loads the project's name";
  EXPECT_EQ(seen.name, kMarkDifferent) << "the stored name is not the project's";
  EXPECT_EQ(seen.device, kMarkEqual);
  EXPECT_EQ(seen.nameAfterEdit, kMarkDifferent) << "the working copy is no yardstick";
}

// The partner pick of an in-board input on its own page: the picked in-board output and
// the edited input learn where the other lies (link state 1, the other's number and
// point), the input takes the output's signal texts and the output the input's device.
TEST_F(BooleanModifyCommandTest, AnInBoardInputAndItsOutputPointAtEachOther) {
  BooleanElementRecord& e = CurrentBooleanElement();
  e = Input(2);
  e.boolean.ElementType = kBooleanOutput;
  e.graphic.Flags |= kFlagOwnAttrib;
  std::strcpy(e.inBoard.SignalName, "Kioldas");
  std::strcpy(e.inBoard.SignalDescription, "Kioldo jel");
  ElementNumberAssign(e.boolean);
  GateGraphicsBuild(1);
  BooleanElementCreate(1, 200, 150, e);
  PasteBufferPlace(0, 200, 150, 0, 0);
  const int32_t outputId = e.boolean.ElementId;

  e = Input(2);
  e.graphic.Flags |= kFlagOwnAttrib;
  e.boolean.DeviceField = 1;
  e.boolean.DeviceNumber = 4;
  std::strcpy(e.boolean.PlanSign, "F1");
  ElementNumberAssign(e.boolean);
  GateGraphicsBuild(1);
  BooleanElementCreate(1, 60, 150, e);
  PasteBufferPlace(0, 60, 150, 0, 0);

  // What the modify command leaves for the pick after the page choice.
  BooleanModifyWork& m = BooleanModify();
  m.work = e;
  m.placement.x = 60;
  m.placement.y = 150;
  m.linkFlags = kLinkHere;
  m.homeField = m.partnerField = 1;
  m.homePage = m.partnerPage = CurrentFieldState().pageNumber;
  std::vector<Drawn> drawn = DrawnElements();
  ASSERT_EQ(drawn.size(), 2u);
  const Drawn& output = drawn[0].record.boolean.ElementId == outputId ? drawn[0] : drawn[1];
  BooleanPointCommandStart(14653, 4013, BoardLinkPartnerStep);
  ASSERT_EQ(IsPointInputFlag(), 1);
  Pick(200 + PinOffset(output.record), 150);

  drawn = DrawnElements();
  ASSERT_EQ(drawn.size(), 2u);
  const Drawn* in = nullptr;
  const Drawn* out = nullptr;
  for (const Drawn& d : drawn) (d.record.boolean.ElementId == outputId ? out : in) = &d;
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(in->record.connect.LinkState, 1);
  EXPECT_EQ(out->record.connect.LinkState, 1);
  EXPECT_EQ(in->record.connect.TargetElementId, outputId);
  EXPECT_EQ(out->record.connect.TargetElementId, in->record.boolean.ElementId);
  EXPECT_STREQ(in->record.inBoard.SignalName, "Kioldas");
  EXPECT_STREQ(in->record.inBoard.SignalDescription, "Kioldo jel");
  EXPECT_EQ(out->record.boolean.DeviceNumber, 4) << "the output takes the input's device";
  EXPECT_STREQ(out->record.boolean.PlanSign, "F1");
  EXPECT_EQ(IsPointInputFlag(), 1) << "the modify command starts again";
}

// The partner check over what lies at the point: nothing gives 0, a group that is no
// Boolean element (a page connect) -2, so that the question shows it highlighted.
TEST_F(BooleanModifyCommandTest, APickedGroupOfAnotherKindIsNoSuitablePartner) {
  DrawingDataAdress(1);
  logicalnodes::CurrentPageConnect() = logicalnodes::PageConnect{};
  logicalnodes::CurrentPageConnect().ownNumber = 3;
  logicalnodes::PageConnectGraphicReset();
  logicalnodes::PageConnectBuild(0);
  ASSERT_GT(logicalnodes::PageConnectPaste(0, 1, 200, 150, 0), 0);
  BaseState& s = *host_->BaseStateRecord;
  BooleanElementRecord partner;
  for (const auto& [x, y, expected] : {std::tuple{203.0, 150.0, -2}, std::tuple{400.0, 300.0, 0}}) {
    s.PointHistory[0] = x;
    s.PointHistory[1] = y;
    EXPECT_EQ(BoardLinkPartnerCheck(kBooleanInput, partner), expected) << x;
  }
}

}  // namespace

namespace {

// The link page of a physical input linked to its terminal's page: the partner's
// position with the page shown as its field's own number, and the radio of the state.
TEST_F(BooleanModifyCommandTest, TheLinkPageShowsThePartnersPageInItsFieldsNumbering) {
  BooleanElementRecord& e = CurrentBooleanElement();
  e = Input(0);
  e.graphic.Flags |= kFlagOwnAttrib;
  e.connect.LinkState = 1;
  e.connect.TargetField = 1;
  e.connect.TargetPage = 2;
  e.connect.TargetX = 40;
  e.connect.TargetY = 60;
  ElementNumberAssign(e.boolean);
  GateGraphicsBuild(1);
  BooleanElementCreate(1, 60, 150, e);
  PasteBufferPlace(0, 60, 150, 0, 0);
  const int16_t kept = FieldPageNumberOffsets[1];
  FieldPageNumberOffsets[1] = 10;
  struct Seen {
    char position[64] = {};
    bool here = false, noneEnabled = true;
  } seen;
  AutomationAnswerDialog("BooleanModifyBox", [](HWND dialog, const char*, void* context) {
    auto* s = static_cast<Seen*>(context);
    AutomationSelect(dialog, 1651, 2);
    AutomationGetText(dialog, 32202, s->position, sizeof s->position);
    HWND page = GetParent(AutomationControl(dialog, 32101));
    s->here = IsDlgButtonChecked(page, 32102) == BST_CHECKED;
    s->noneEnabled = IsWindowEnabled(GetDlgItem(page, 32101));
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14653, 0);
  Pick(60 + PinOffset(e), 150);
  FieldPageNumberOffsets[1] = kept;
  int32_t column = 0, row = 0;
  PointToGridCell(40, 60, &column, &row);
  char expected[32] = {};
  PageGridRefFormat(12, column, row, expected);
  EXPECT_STREQ(seen.position, expected);
  EXPECT_TRUE(seen.here);
  EXPECT_FALSE(seen.noneEnabled) << "a linked partner keeps the state";
}

}  // namespace

namespace {

// Command 14653 on a placed gate or box: its own property dialog on the real templates.
class BooleanGateModifyTest : public BooleanModifyCommandTest {
 protected:
  // A gate (ElementType 1) or box (3) of its own attributes placed at (x, y), its first
  // input pin there.
  static void PlaceGate(int32_t type, int32_t kind, int32_t inputs, int32_t outputs, double x, double y) {
    BooleanElementRecord& e = CurrentBooleanElement();
    e = BooleanElementRecord{};
    e.graphic = BooleanGraphicFactory();
    e.graphic.Flags |= kFlagOwnAttrib;
    e.boolean.ElementType = type;
    e.boolean.Kind = kind;
    e.boolean.InputCount = inputs;
    e.boolean.OutputCount = outputs;
    BooleanTextSet(e.boolean.Name, type == kBooleanBox ? "Retesz" : "AND");
    for (int32_t i = 0; i < inputs; ++i) BooleanTextSet(e.inputNames.names[i], ("E" + std::to_string(i + 1)).c_str());
    for (int32_t j = 0; j < outputs; ++j) BooleanTextSet(e.outputNames.names[j], ("K" + std::to_string(j + 1)).c_str());
    BooleanVersionsStamp(e);
    Place(x, y);
  }
  static void Tab(HWND dialog, int index) {
    HWND tab = GetDlgItem(dialog, 1651);
    SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    NMHDR n{tab, 1651, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(dialog, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&n));
  }
  static bool Visible(HWND dialog, int id) {
    HWND control = AutomationControl(dialog, id);
    return control && IsWindowVisible(control);
  }
  static bool Enabled(HWND dialog, int id) {
    HWND control = AutomationControl(dialog, id);
    return control && IsWindowEnabled(control);
  }
  static std::string Text(HWND dialog, int id) {
    char text[256] = "";
    AutomationGetText(dialog, id, text, sizeof text);
    return text;
  }
  static const BooleanBlock& Edited() { return BooleanModify().work.boolean; }
  using Handler = std::function<bool(HWND)>;  // true: OK, false: Cancel
  // The command picks the element of reference point (x, y) on its body's left edge, a
  // pin's length in; `handler` answers its dialog.
  void ModifyGate(double x, double y, Handler handler) {
    handler_ = std::move(handler);
    AutomationAnswerDialog("BooleanModifyBox", [](HWND dialog, const char*, void* context) {
      auto* self = static_cast<BooleanGateModifyTest*>(context);
      AutomationClick(dialog, self->handler_(dialog) ? IDOK : IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    }, this);
    CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14653, 0);
    ASSERT_EQ(IsPointInputFlag(), 1);
    Pick(x + 2 * BooleanGraphicFactory().Grid, y);
  }
  static std::vector<Drawn> Gates() {
    std::vector<Drawn> found;
    for (const Drawn& d : DrawnElements())
      if (d.read && (d.record.boolean.ElementType == kBooleanGate || d.record.boolean.ElementType == kBooleanBox))
        found.push_back(d);
    return found;
  }
  Handler handler_;
};

// A box: five tabs under its name, the counts clamped and stepped within 2..16 with beeps
// at the bounds, the names page following the new count, and OK writing the box back.
TEST_F(BooleanGateModifyTest, ABoxsCountsAreClampedAndTheNamesPageFollowsThem) {
  PlaceGate(kBooleanBox, 0, 3, 2, 60, 150);
  const int32_t id = Gates().at(0).record.boolean.ElementId;
  struct Seen {
    int tabs = 0;
    std::string title;
    bool okAtOpen = true, templates = false, nameStatic = true;
    int inputCombos = 0, outputCombos = 0, descriptionCombos = 0;
    int32_t typedLow = 0, typedHigh = 0, stepped = 0;
    bool upAtBound = true;
  } seen;
  ModifyGate(60, 150, [&](HWND dialog) {
    seen.tabs = static_cast<int>(SendDlgItemMessageA(dialog, 1651, TCM_GETITEMCOUNT, 0, 0));
    char title[128] = "";
    GetWindowTextA(dialog, title, sizeof title);
    seen.title = title;
    seen.okAtOpen = IsWindowEnabled(GetDlgItem(dialog, IDOK));
    Tab(dialog, 1);
    seen.templates = Visible(dialog, 32111) && Visible(dialog, 32112);
    seen.nameStatic = Visible(dialog, 32103);
    AutomationClick(dialog, 32201);
    AutomationClick(dialog, 32201);
    Tab(dialog, 0);
    for (int i = 0; i < 16; ++i) {
      seen.inputCombos += Visible(dialog, 12100 + i);
      seen.outputCombos += Visible(dialog, 12200 + i);
      seen.descriptionCombos += Visible(dialog, 12300 + i);
    }
    AutomationSetText(dialog, 12104, "Tiltás");
    AutomationSetText(dialog, 12301, "Kioldás tiltva");
    Tab(dialog, 1);
    AutomationSetText(dialog, 32101, "1");
    seen.typedLow = Edited().InputCount;
    AutomationSetText(dialog, 32101, "40");
    seen.typedHigh = Edited().InputCount;
    seen.upAtBound = Enabled(dialog, 32201);
    AutomationClick(dialog, 32201);
    seen.stepped = Edited().InputCount;
    AutomationSetText(dialog, 32101, "5");
    return true;
  });
  EXPECT_EQ(seen.tabs, 5);
  EXPECT_NE(seen.title.find("Retesz"), std::string::npos) << seen.title;
  EXPECT_FALSE(seen.okAtOpen);
  EXPECT_TRUE(seen.templates) << "a box offers the gate templates";
  EXPECT_FALSE(seen.nameStatic) << "a box's name is edited in its combo";
  EXPECT_EQ(seen.inputCombos, 5) << "3 inputs raised twice";
  EXPECT_EQ(seen.outputCombos, 2);
  EXPECT_EQ(seen.descriptionCombos, 2);
  EXPECT_EQ(seen.typedLow, 2);
  EXPECT_EQ(seen.typedHigh, 16);
  EXPECT_FALSE(seen.upAtBound) << "no step past 16";
  EXPECT_EQ(seen.stepped, 16);
  const std::vector<Drawn> after = Gates();
  ASSERT_EQ(after.size(), 1u) << "the old group replaced, not doubled";
  EXPECT_EQ(after[0].record.boolean.ElementId, id);
  EXPECT_EQ(after[0].record.boolean.InputCount, 5);
  EXPECT_STREQ(after[0].record.inputNames.names[4], "Tilt\xE1s") << "stored in the drawing's code page";
  EXPECT_STREQ(after[0].record.description.texts[1], "Kiold\xE1s tiltva");
  EXPECT_DOUBLE_EQ(after[0].placement.x, 60);
  EXPECT_DOUBLE_EQ(after[0].placement.y, 150);
}

// Gates: a fixed input count for the NOT gate, no template buttons, the sign line only
// for the kinds 7 and 8; the default and own attribute radios; Cancel leaves the drawing.
TEST_F(BooleanGateModifyTest, AGatesFixedPartsAndItsAttributeRadios) {
  struct Case {
    int32_t kind;
    bool inputsFree, signLine;
  };
  double x = 60;
  for (const Case c : {Case{0, true, false}, Case{2, false, false}, Case{7, false, true}, Case{8, false, true}}) {
    SCOPED_TRACE(c.kind);
    x += 150;
    PlaceGate(kBooleanGate, c.kind, 2, 1, x, 150);
    const GraphicBlock before = Gates().back().record.graphic;
    const size_t count = Gates().size();
    BooleanEditor().sets[kSetGate].Grid = 4.5;
    struct Seen {
      bool inputCount = false, inputUp = false, outputCount = true, templates = true, nameCombo = true, sign = false;
      std::string count, name;
      double defaultGrid = 0, ownGrid = 0;
      bool defaultOwn = true, ownOwn = false, okAfterDefault = false;
    } seen;
    ModifyGate(x, 150, [&](HWND dialog) {
      Tab(dialog, 1);
      seen.inputCount = Enabled(dialog, 32101);
      seen.inputUp = Enabled(dialog, 32201);
      seen.outputCount = Enabled(dialog, 32102);
      seen.count = Text(dialog, 32101);
      seen.name = Text(dialog, 32103);
      seen.templates = Visible(dialog, 32111) || Visible(dialog, 32112);
      seen.nameCombo = Visible(dialog, 12300);
      Tab(dialog, 3);
      seen.sign = Visible(dialog, 32216) && Visible(dialog, 32316) && Visible(dialog, 32116);
      Tab(dialog, 4);
      AutomationClick(dialog, 4005);
      seen.defaultGrid = BooleanModify().work.graphic.Grid;
      seen.defaultOwn = (BooleanModify().work.graphic.Flags & kFlagOwnAttrib) != 0;
      seen.okAfterDefault = IsWindowEnabled(GetDlgItem(dialog, IDOK));
      AutomationClick(dialog, 4004);
      seen.ownGrid = BooleanModify().work.graphic.Grid;
      seen.ownOwn = (BooleanModify().work.graphic.Flags & kFlagOwnAttrib) != 0;
      return false;
    });
    EXPECT_EQ(seen.inputCount, c.inputsFree);
    EXPECT_EQ(seen.inputUp, c.inputsFree);
    EXPECT_FALSE(seen.outputCount);
    EXPECT_EQ(seen.count, "2") << "a fixed count is still shown";
    EXPECT_EQ(seen.name, "AND");
    EXPECT_FALSE(seen.templates) << "a plain gate shows no template buttons";
    EXPECT_FALSE(seen.nameCombo);
    EXPECT_EQ(seen.sign, c.signLine);
    EXPECT_DOUBLE_EQ(seen.defaultGrid, 4.5) << "the gate default copied";
    EXPECT_FALSE(seen.defaultOwn);
    EXPECT_TRUE(seen.okAfterDefault);
    EXPECT_DOUBLE_EQ(seen.ownGrid, before.Grid) << "the graphic the dialog started with";
    EXPECT_TRUE(seen.ownOwn);
    const std::vector<Drawn> after = Gates();
    ASSERT_EQ(after.size(), count);
    EXPECT_EQ(std::memcmp(&after.back().record.graphic, &before, sizeof before), 0) << "Cancel writes nothing";
  }
}

// A gate's device page carries the text attributes of its designation rows, each
// enabled by its row's switch: the function's attribute dialog opens, the type's button
// does nothing while the type is not shown, and switching the type on enables it.
TEST_F(BooleanGateModifyTest, AGatesDesignationRowsCarryTheirTextAttributes) {
  HMODULE baseResources = BaseResourcesInstall();
  ASSERT_NE(baseResources, nullptr);
  PlaceGate(kBooleanGate, 0, 2, 1, 60, 150);
  struct Seen {
    bool shown = false, functionOn = false, typeOff = true, typeOnAfterSwitch = false;
    int asked = 0;
  } seen;
  AutomationAnswerDialog("SetTextAttribBox", [](HWND box, const char*, void* context) {
    ++static_cast<Seen*>(context)->asked;
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  ModifyGate(60, 150, [&](HWND dialog) {
    GraphicBlock& g = BooleanModify().work.graphic;
    g.Flags = (g.Flags | kFlagWiewFunction) & ~kFlagWiewType;
    Tab(dialog, 2);
    seen.shown = Visible(dialog, 32123) && Visible(dialog, 32223) && Visible(dialog, 32323) &&
                 Visible(dialog, 32225) && Visible(dialog, 32325);
    seen.functionOn = Enabled(dialog, 32323);
    seen.typeOff = Enabled(dialog, 32324);
    AutomationClick(dialog, 32323);
    AutomationClick(dialog, 32324);
    AutomationClick(dialog, 32107);
    seen.typeOnAfterSwitch = Enabled(dialog, 32324);
    return false;
  });
  AutomationAnswerDialog("SetTextAttribBox", nullptr, nullptr);
  host_->BaseResourceInstance = nullptr;
  FreeLibrary(baseResources);
  EXPECT_TRUE(seen.shown);
  EXPECT_TRUE(seen.functionOn);
  EXPECT_FALSE(seen.typeOff);
  EXPECT_EQ(seen.asked, 1) << "the function's text attribute dialog, not the hidden type's";
  EXPECT_TRUE(seen.typeOnAfterSwitch);
}

// A box widened on the graphic page takes the wire on its output along; the wire on its
// input stays.
TEST_F(BooleanGateModifyTest, TheWiresOfAWidenedBoxFollowItsPins) {
  PlaceGate(kBooleanBox, 0, 2, 2, 60, 150);
  const double width = Gates().at(0).placement.width;
  WireWrite({60 + width, 150, 200, 150});
  WireWrite({60, 150 - 2 * BooleanGraphicFactory().Grid, 10, 150 - 2 * BooleanGraphicFactory().Grid});
  ModifyGate(60, 150, [&](HWND dialog) {
    Tab(dialog, 3);
    if (!(BooleanModify().work.graphic.Flags & kFlagXSizeFixid)) AutomationClick(dialog, 32102);
    AutomationSetText(dialog, 32103, "40");
    return true;
  });
  const std::vector<Drawn> after = Gates();
  ASSERT_EQ(after.size(), 1u);
  const double widened = after[0].placement.width;
  EXPECT_GT(widened, width);
  const std::vector<std::vector<double>> wires = Wires();
  ASSERT_EQ(wires.size(), 2u);
  const bool outputFirst = wires[0].back() == 150;
  const std::vector<double>& output = wires[outputFirst ? 0 : 1];
  const std::vector<double>& input = wires[outputFirst ? 1 : 0];
  EXPECT_EQ(output, (std::vector<double>{60 + widened, 150, 200, 150})) << "the output wire starts on the moved pin";
  EXPECT_EQ(input[0], 60) << "the input wire stays";
}

}  // namespace

namespace {

// The pins page's template buttons on a box: a loaded template replaces the box's blocks
// as read and as edited (OK then opens only for what differs from the graphic as saved),
// a cancelled choice changes nothing, and the save button writes the edited box.
TEST_F(BooleanGateModifyTest, ABoxTakesAGateTemplateAndSavesItselfAsOne) {
  BooleanElementRecord t{};
  t.graphic = BooleanGraphicFactory();
  t.boolean.ElementType = kBooleanBox;
  t.boolean.InputCount = 4;
  t.boolean.OutputCount = 3;
  t.boolean.ElementId = 977;
  BooleanTextSet(t.boolean.Name, "SABLON");
  BooleanTextSet(t.inputNames.names[3], "E4");
  BooleanVersionsStamp(t);
  ASSERT_EQ(TemplateWrite(nullptr, "", "Sablon", t), 1) << "into the default folder";
  static char path[MAX_PATH] = {};
  TemplatePathMake("", "Sablon", path);
  static char other[MAX_PATH] = {};
  TemplatePathMake("", "Retesz2", other);
  PlaceGate(kBooleanBox, 0, 2, 2, 60, 150);
  const int32_t id = Gates().at(0).record.boolean.ElementId;
  struct Seen {
    int32_t cancelledInputs = 0, inputs = 0, readInputs = 0, outputs = 0;
    std::string name, count;
  } seen;
  ModifyGate(60, 150, [&](HWND dialog) {
    Tab(dialog, 1);
    AutomationAnswerFileDialog("GetOpenFileNameA", nullptr);
    AutomationClick(dialog, 32111);
    seen.cancelledInputs = Edited().InputCount;
    AutomationAnswerFileDialog("GetOpenFileNameA", path);
    AutomationClick(dialog, 32111);
    seen.inputs = Edited().InputCount;
    seen.readInputs = BooleanModify().read.boolean.InputCount;
    seen.outputs = Edited().OutputCount;
    seen.name = Text(dialog, 12300);
    seen.count = Text(dialog, 32101);
    AutomationSetText(dialog, 12300, "RETESZ2");
    AutomationAnswerFileDialog("GetSaveFileNameA", other);
    AutomationClick(dialog, 32112);
    return true;
  });
  EXPECT_EQ(seen.cancelledInputs, 2) << "a cancelled choice changes nothing";
  EXPECT_EQ(seen.inputs, 4);
  EXPECT_EQ(seen.readInputs, 4) << "the copy as read replaced too";
  EXPECT_EQ(seen.outputs, 3);
  EXPECT_EQ(seen.name, "SABLON");
  EXPECT_EQ(seen.count, "4");
  BooleanElementRecord saved{};
  EXPECT_EQ(TemplateRead(nullptr, other, saved), 0);
  EXPECT_STREQ(saved.boolean.Name, "RETESZ2");
  EXPECT_EQ(saved.boolean.InputCount, 4);
  const std::vector<Drawn> after = Gates();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].record.boolean.InputCount, 4);
  EXPECT_STREQ(after[0].record.inputNames.names[3], "E4");
  EXPECT_EQ(after[0].record.boolean.ElementId, id) << "the box keeps its number, not the template's";
}

}  // namespace

namespace {

// The in-board page's Select over an unsaved edit: the field choice ends the dialog with
// Cancel, the edit is dropped, and the command goes on with the partner pick on the
// chosen page instead of standing still with the toolbar off.
TEST_F(BooleanModifyCommandTest, SelectOverAnUnsavedEditStillPicksThePartner) {
  BooleanElementRecord& e = CurrentBooleanElement();
  e = Input(2);
  e.graphic.Flags |= kFlagOwnAttrib;
  std::strcpy(e.inBoard.SignalName, "Kioldas");
  ElementNumberAssign(e.boolean);
  GateGraphicsBuild(1);
  BooleanElementCreate(1, 60, 150, e);
  PasteBufferPlace(0, 60, 150, 0, 0);
  const int32_t kept = FieldUnit().currentField;
  FieldUnit().currentField = 1;
  ProjectFieldTitles().flag[0] = 2;
  AutomationAnswerDialog("MezoKijelolBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("SetPageConnect_Box", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("BooleanModifyBox", [](HWND dialog, const char*, void*) {
    AutomationSetText(dialog, 32109, "Tiltas");
    AutomationClick(dialog, 32101);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14653, 0);
  Pick(60 + PinOffset(e), 150);
  AutomationAnswerDialog("MezoKijelolBox", nullptr, nullptr);
  AutomationAnswerDialog("SetPageConnect_Box", nullptr, nullptr);
  FieldUnit().currentField = kept;
  EXPECT_EQ(BooleanModify().linkFlags & kLinkHere, kLinkHere);
  EXPECT_EQ(IsPointInputFlag(), 1) << "the partner pick waits for its point";
  EXPECT_STREQ(BooleanModify().work.inBoard.SignalName, "Kioldas") << "the edit is dropped";
  std::vector<Drawn> drawn = DrawnElements();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_STREQ(drawn[0].record.inBoard.SignalName, "Kioldas");
}

}  // namespace

namespace {

// The partner's target page dialog opens where its window settings put it, each read
// within its limits (the corner on the virtual screen, the size at least 50), lays its
// controls out in that size, and stores the corner it was moved to as it closes.
TEST_F(BooleanModifyCommandTest, TheTargetPageDialogKeepsItsWindowWithinTheLimits) {
  const std::string ini = std::string(ModuleInstallRoot()) + "TarvoWin32\\UserSettings\\User.ini";
  for (const auto& [key, value] : {std::pair{"Point.X", "-99999"}, {"Point.Y", "100"}, {"Size.X", "10"}, {"Size.Y", "400"}})
    ASSERT_TRUE(WritePrivateProfileStringA("PageConnect", key, value, ini.c_str()));
  struct Seen {
    RECT window{}, list{}, ok{};
  } seen;
  AutomationAnswerDialog("SetPageConnect_Box", [](HWND dialog, const char*, void* context) {
    auto& seen = *static_cast<Seen*>(context);
    GetWindowRect(dialog, &seen.window);
    GetWindowRect(GetDlgItem(dialog, 1652), &seen.list);
    GetWindowRect(GetDlgItem(dialog, IDOK), &seen.ok);
    MoveWindow(dialog, 120, 130, seen.window.right - seen.window.left, seen.window.bottom - seen.window.top, TRUE);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  PageConnectTargetPageDlg(ModuleMainWindow());
  AutomationAnswerDialog("SetPageConnect_Box", nullptr, nullptr);
  EXPECT_EQ(seen.window.left, GetSystemMetrics(SM_XVIRTUALSCREEN)) << "the corner brought onto the screen";
  EXPECT_EQ(seen.window.top, 100);
  EXPECT_EQ(seen.window.right - seen.window.left, 50) << "no narrower than 50";
  EXPECT_EQ(seen.window.bottom - seen.window.top, 400);
  EXPECT_LE(seen.list.bottom, seen.ok.top) << "the list above the buttons";
  EXPECT_LE(seen.ok.right, seen.window.right);
  char stored[32] = "";
  GetPrivateProfileStringA("PageConnect", "Point.X", "", stored, sizeof stored, ini.c_str());
  EXPECT_STREQ(stored, "120");
  GetPrivateProfileStringA("PageConnect", "Point.Y", "", stored, sizeof stored, ini.c_str());
  EXPECT_STREQ(stored, "130");
}

}  // namespace
