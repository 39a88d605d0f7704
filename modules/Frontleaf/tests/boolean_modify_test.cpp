// The modification of placed Boolean elements: the property dialogs' OK rule over the
// element's blocks as read and as edited, the link page's radio buttons, what the device
// list dialog's OK writes into the link state, the device exchange of an in-board link;
// and command 14653 from the module's window procedure on a drawn physical input, its
// dialog answered on the real templates: OK follows the edits and puts the element back
// with the same number, Cancel leaves the drawing as it was, an empty spot beeps.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "boolean/boolean_blocks.h"
#include "boolean/editor_state.h"
#include "boolean/element_create.h"
#include "boolean/element_place.h"
#include "boolean/element_delete.h"
#include "booleanmodify/board_link.h"
#include "frame/frame_utils.h"
#include "stores/designations.h"
#include "stores/field_page_offsets.h"
#include "booleanmodify/connect_point_dialog.h"
#include "booleanmodify/device_set_dialog.h"
#include "booleanmodify/modify_dialogs.h"
#include "booleanmodify/modify_state.h"
#include "db_elem_group.h"
#include "frame/commands.h"
#include "frame/module_root.h"
#include "boolean_editor_fixture.h"
#include "record_api.h"
#include "record_render.h"
#include "volmarkmain.h"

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
      {"a complete GOOSE address", 1, [](BooleanElementRecord& w, GraphicBlock&) { w.goose.dataNode.seq = 2; }, 0},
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
  static void PlaceInput(double x, double y) {
    BooleanElementRecord& e = CurrentBooleanElement();
    e = Input(0);
    e.graphic.Flags |= kFlagOwnAttrib;
    std::strcpy(e.physical.TerminalName, "X1:1");
    ElementNumberAssign(e.boolean);
    GateGraphicsBuild(1);
    BooleanElementCreate(1, x, y, e);
    PasteBufferPlace(0, x, y, 0, 0);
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
  e.goose.dataNode.seq = 1;
  ElementNumberAssign(e.boolean);
  GateGraphicsBuild(1);
  BooleanElementCreate(1, 60, 150, e);
  PasteBufferPlace(0, 60, 150, 0, 0);
  struct Seen {
    bool okShortName = true, okLongName = false, instanceAtNineEnabled = true;
    std::string typeName;
    int32_t instance = 0;
    bool groupEnabled[5] = {true, true, true, true, true};
    bool llnTicked = true, llnBitKept = false;
  } seen;
  AutomationAnswerDialog("BooleanModifyBox", [](HWND dialog, const char*, void* context) {
    auto* s = static_cast<Seen*>(context);
    AutomationSetText(dialog, 1005, "LD");
    s->okShortName = IsWindowEnabled(GetDlgItem(dialog, IDOK));
    AutomationSetText(dialog, 1005, "LD1");
    s->okLongName = IsWindowEnabled(GetDlgItem(dialog, IDOK));
    AutomationClick(dialog, 3007);
    s->instance = BooleanModify().work.goose.dataNode.seq;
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
}

}  // namespace

namespace {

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
