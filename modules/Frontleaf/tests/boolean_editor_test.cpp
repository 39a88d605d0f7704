// The Boolean logic editor of the cover page over a project database built by the
// installed scripts: command 14652 opening the gate palette from the module's window
// procedure, an AND gate inserted from its button with two inputs and one output and its
// blocks read back from the drawn group, a box's pin names and the element reader's
// refusals, the LINK row of a physical input, the numbering across the field's pages,
// "Boolean.ini" read and written, the settings dialog's column values, the rubber band's
// column connector, the point mode an insertion gives back and the docked palette's side;
// gate template files written, read and refused, opened and saved through the palette and
// its file dialogs; wires drawn between pins and onto other wires, and their ends moved
// with a widened gate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "boolean/boolean_blocks.h"
#include "boolean/editor_state.h"
#include "boolean/element_create.h"
#include "boolean/element_place.h"
#include "boolean/gate_dialog.h"
#include "boolean/gate_insert.h"
#include "boolean/pin_list.h"
#include "boolean/settings_dialog.h"
#include "boolean/gate_templates.h"
#include "boolean/wire_command.h"
#include "base_state.h"
#include "frame/frontleaf_commands.h"
#include "coordinates.h"
#include "db_elem_group.h"
#include "frame/module_root.h"
#include "boolean_editor_fixture.h"
#include "gooseconfig_fixture.h"
#include "moduleentry/preview_view.h"
#include "floating_menus.h"
#include "frame/geometry.h"
#include "rubber_bands.h"
#include "stores/page_lists.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {



TEST_F(BooleanEditorTest, ThePalettesAndButtonInsertsAGateWithTwoInputsAndOneOutput) {
  ASSERT_TRUE(CoverCommandOf(14652));
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14652, 0);
  BooleanEditorState& e = BooleanEditor();
  ASSERT_TRUE(e.open);
  ASSERT_NE(e.dialog, nullptr);
  EXPECT_TRUE(host_->SystemOptionBits & kGateDialogOpenBit);
  EXPECT_TRUE(host_->SystemOptionBits & kDockedPanelBit) << "a fresh user's palette is docked";
  EXPECT_EQ(host_->SidePanelWidth, 100);
  EXPECT_TRUE(BooleanEditorBusy());
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(e.dialog, 12011)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(e.dialog, 12002))) << "GOOSE allowed with bit 0x400";
  EXPECT_NE(SendDlgItemMessageA(e.dialog, 12011, BM_GETIMAGE, IMAGE_BITMAP, 0), 0) << "the AND picture";

  // A second 14652 beeps and changes nothing.
  const int beeps = Beeps();
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14652, 0);
  EXPECT_EQ(Beeps(), beeps + 1);

  SendMessageA(e.dialog, WM_COMMAND, 12011, 0);
  EXPECT_EQ(GateInsert().runningKind, 12011);
  EXPECT_EQ(GateInsert().pressedButton, 12011);
  ASSERT_EQ(IsPointInputFlag(), 1);
  Pick(100, 200);
  ASSERT_EQ(IsPointInputFlag(), 1) << "the AND gate asks for its input count";
  // Dragging less than six grid units below gives the minimum of two inputs.
  double dragged[2] = {100, 190};
  SetRubPoint(dragged);
  GateInputsRubber(2);
  EXPECT_EQ(CurrentBooleanElement().boolean.InputCount, 2);
  Pick(100, 190);
  EXPECT_EQ(GateInsert().runningKind, 12011) << "the same kind again";
  ASSERT_EQ(IsPointInputFlag(), 1);

  const std::vector<Drawn> drawn = DrawnElements();
  ASSERT_EQ(drawn.size(), 1u);
  const BooleanElementRecord& r = drawn[0].record;
  EXPECT_TRUE(drawn[0].read);
  EXPECT_EQ(r.boolean.ElementType, kBooleanGate);
  EXPECT_EQ(r.boolean.Kind, 0);
  EXPECT_STREQ(r.boolean.Name, "AND");
  EXPECT_EQ(r.boolean.InputCount, 2);
  EXPECT_EQ(r.boolean.OutputCount, 1);
  EXPECT_EQ(r.boolean.ElementId, 1);
  EXPECT_EQ(drawn[0].code2[0], 1) << "the element number in the header's second code field";
  EXPECT_EQ(drawn[0].code2[1], 0);
  EXPECT_STREQ(r.inputNames.names[0], "In1");
  EXPECT_STREQ(r.inputNames.names[1], "In2");
  EXPECT_STREQ(r.outputNames.names[0], "Out");
  EXPECT_DOUBLE_EQ(drawn[0].placement.x, 100);
  EXPECT_DOUBLE_EQ(drawn[0].placement.y, 200);
  EXPECT_GT(drawn[0].placement.width, 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM LINK"), 0) << "a gate has no link";
  // The gate's own fills only: the drag marker stays with the preview.
  DrawingDataAdress(1);
  EXPECT_EQ(BufferRecordsWalk().groups, 1);
  int fills = 0;
  rewind_record();
  while (uint8_t type = next_record(252, 1))
    if (type == REC_FILLED_POLYLINE) ++fills;
  EXPECT_EQ(fills, 2) << "body and header";

  // Escape ends the insertion and the palette's button comes up again.
  PointInputStateRecord()->PointResult = POINT_RESULT_CANCEL;
  PointInputFinish();
  EXPECT_EQ(GateInsert().runningKind, 0);
  SendMessageA(e.dialog, WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(e.open);
  EXPECT_FALSE(host_->SystemOptionBits & kGateDialogOpenBit);
  EXPECT_FALSE(host_->SystemOptionBits & kDockedPanelBit);
}

TEST_F(BooleanEditorTest, ThePaletteWithoutProjectOrGooseDisablesItsButtons) {
  struct Case {
    int32_t editAllowed, options;
    bool elements, goose;
  };
  for (const Case c : {Case{0, 0x400, false, false}, Case{1, 0, true, false}, Case{1, 0x400, true, true}}) {
    host_->EditAllowed = c.editAllowed;
    host_->SystemOptionBits = (host_->SystemOptionBits & ~0x400) | c.options;
    BooleanDialogOpen();
    HWND d = BooleanEditor().dialog;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, 12011)) != FALSE, c.elements);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, 12050)) != FALSE, c.elements);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, 12002)) != FALSE, c.goose);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, 12032)) != FALSE, c.goose);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 12041)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 12042)));
    BooleanDialogClose();
  }
  host_->SystemOptionBits &= ~0x400;
  const int beeps = Beeps();
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14652, 0);
  EXPECT_EQ(Beeps(), beeps) << "the logic editor is no IEC 61850 function: it opens without them";
  EXPECT_TRUE(BooleanEditor().open);
  BooleanDialogClose();
}

TEST_F(BooleanEditorTest, TheSystemMenuResetUndocksThePaletteAndForgetsItsPlace) {
  BooleanSettings& s = BooleanEditor().settings;
  s.SizeX = 140;
  BooleanDialogOpen();
  HWND d = BooleanEditor().dialog;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(host_->SidePanelWidth, 140) << "docked at the stored width";
  SendMessageA(d, WM_SYSCOMMAND, 397, 0);
  EXPECT_EQ(s.PointX, kBooleanUnset);
  EXPECT_EQ(s.PointY, kBooleanUnset);
  EXPECT_EQ(s.SizeX, kBooleanUnset);
  EXPECT_EQ(s.SizeY, kBooleanUnset);
  EXPECT_EQ(s.Fixid, 0);
  EXPECT_FALSE(host_->SystemOptionBits & kDockedPanelBit);
  EXPECT_EQ(host_->SidePanelWidth, 0);
  BooleanDialogClose();
  EXPECT_NE(Ini().find("Fixid=0"), std::string::npos) << "kept at the close";
}

TEST_F(BooleanEditorTest, TheWireLineIsEditedWithoutChangingTheCurrentLineAttribute) {
  HMODULE baseResources = BaseResourcesInstall();
  ASSERT_NE(baseResources, nullptr);
  BaseState& base = *host_->BaseStateRecord;
  base.LineAttribSetting = LineAttrib{1, 5, 2};
  BooleanEditor().settings.WireLine = LineAttrib{0, 3, 4};
  BooleanDialogOpen();
  ASSERT_NE(BooleanEditor().dialog, nullptr);
  LineAttrib shown{};
  AutomationAnswerDialog("SetLineAttribBox", [](HWND d, const char*, void* context) {
    *static_cast<LineAttrib*>(context) = ModuleHost()->BaseStateRecord->LineAttribSetting;
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &shown);
  SendMessageA(BooleanEditor().dialog, WM_COMMAND, kGateLineSample, 0);
  AutomationAnswerDialog("SetLineAttribBox", nullptr, nullptr);
  EXPECT_EQ(shown.color, 3) << "the dialog edits the wire line";
  EXPECT_EQ(shown.width, 4);
  const LineAttrib kept = base.LineAttribSetting;
  EXPECT_EQ(kept.lineType, 1) << "no wire drawn: the current attribute is given back";
  EXPECT_EQ(kept.color, 5);
  EXPECT_EQ(kept.width, 2);
  EXPECT_EQ(BooleanEditor().settings.WireLine.color, 3);
  EXPECT_TRUE(IsWindowEnabled(BooleanEditor().dialog)) << "the palette is enabled again";
  host_->BaseResourceInstance = nullptr;
  FreeLibrary(baseResources);
}

TEST_F(BooleanEditorTest, ABoxKeepsItsNamesUpToTheLastFilledSlotAndGatesTheirDefaultNames) {
  BooleanElementRecord& e = CurrentBooleanElement();
  e = BooleanElementRecord{};
  e.graphic = BooleanGraphicFactory();
  e.boolean.ElementType = kBooleanBox;
  e.boolean.InputCount = 3;
  e.boolean.OutputCount = 1;
  std::strcpy(e.inputNames.names[2], "Reset");
  std::strcpy(e.outputNames.names[0], "Q");
  std::strcpy(e.description.texts[0], "Kimenet");
  EXPECT_EQ(PinNameItemLength(e.inputNames, 3), 11 + 48);
  EXPECT_EQ(PinNameItemLength(PinNameBlock{}, 3), 0);
  Place(50, 100);
  e = BooleanElementRecord{};
  e.graphic = BooleanGraphicFactory();
  e.boolean.ElementType = kBooleanGate;
  e.boolean.Kind = 2;
  e.boolean.InputCount = 40;  // clamped when stored
  Place(150, 100);
  e.boolean.Kind = 7;
  e.boolean.ElementId = 0;
  Place(200, 100);

  const std::vector<Drawn> drawn = DrawnElements();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_STREQ(drawn[0].record.inputNames.names[0], "");
  EXPECT_STREQ(drawn[0].record.inputNames.names[1], "");
  EXPECT_STREQ(drawn[0].record.inputNames.names[2], "Reset");
  EXPECT_STREQ(drawn[0].record.outputNames.names[0], "Q");
  EXPECT_STREQ(drawn[0].record.description.texts[0], "Kimenet");
  EXPECT_STREQ(drawn[1].record.inputNames.names[0], "In") << "NOT";
  EXPECT_STREQ(drawn[1].record.outputNames.names[0], "Out");
  EXPECT_EQ(drawn[1].record.boolean.InputCount, 16);
  EXPECT_STREQ(drawn[2].record.inputNames.names[0], "In") << "Imp";
  EXPECT_STREQ(drawn[2].record.inputNames.names[1], "Param");
  EXPECT_EQ(drawn[0].record.boolean.ElementId, 1);
  EXPECT_EQ(drawn[1].record.boolean.ElementId, 2);
  EXPECT_EQ(drawn[2].record.boolean.ElementId, 3);
  for (const Drawn& d : drawn) {
    EXPECT_EQ(d.record.boolean.DesignationField, 1) << "no device: the current field";
    EXPECT_STREQ(d.record.connect.version, "Connect-V8.50") << "absent blocks stamped";
  }
}

TEST_F(BooleanEditorTest, TheReaderRefusesBadVersionsAndMissingKindItems) {
  struct Case {
    const char* item;       // the item written with a damaged version, or missing
    bool missing;
    std::vector<const char*> tags;
    bool result;
  };
  const Case cases[] = {
      {"Boolean", false, {"[001]"}, false},
      {"Attrib", false, {"[003]"}, false},
      {"Goose", true, {"[006]", "[007]"}, false},
      {"Connect", false, {"[010]"}, false},
      {"Connect", true, {}, true},
      {"Boolean", true, {"[E02]"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + (c.missing ? " missing" : " damaged"));
    AutomationLogClear();
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    DrawingDataAdress(0);
    Sort_grafik_layers_clear();
    BooleanElementRecord r{};
    r.graphic = BooleanGraphicFactory();
    r.boolean.ElementType = kBooleanInput;
    r.boolean.Kind = 1;
    r.boolean.InputCount = r.boolean.OutputCount = 1;
    r.connect.LinkState = 8;
    BooleanVersionsStamp(r);
    const LineAttrib line{0, 0, 0};
    WorkPolylineAddPoint(&line, 0, 0);
    WorkPolylineAddPoint(nullptr, 5, 5);
    WorkPolylineWrite(0, 0);
    DbElemHeaderReset();
    struct Item {
      const char* name;
      void* block;
      int32_t size;
    };
    const Item items[] = {{"Boolean", &r.boolean, sizeof r.boolean},
                          {"Attrib", &r.graphic, sizeof r.graphic},
                          {"Goose", &r.goose, sizeof r.goose},
                          {"Connect", &r.connect, sizeof r.connect}};
    for (const Item& i : items) {
      if (c.missing && std::strcmp(i.name, c.item) == 0) continue;
      std::string bytes(static_cast<const char*>(i.block), static_cast<size_t>(i.size));
      if (std::strcmp(i.name, c.item) == 0) bytes[0] = 'X';
      JellDataAppend(i.name, reinterpret_cast<const uint8_t*>(bytes.data()), i.size);
    }
    const double frame[4] = {0, 0, 5, 5}, reference[3] = {0, 0, 0};
    DbElemFrameSet(frame, reference);
    DbElemNamesSet("Boolean", "", "");
    RecordsToDbElem(kBooleanGraphicType);
    PasteBufferPlace(0, 10, 10, 0, 0);
    const std::vector<Drawn> drawn = DrawnElements();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].read, c.result);
    EXPECT_EQ(AutomationLogCount() > 0 ? Boxes("Modify Boolean Message Error") : 0, static_cast<int>(c.tags.size()));
    for (const char* tag : c.tags) EXPECT_EQ(Boxes(tag), 1) << tag;
  }
}

TEST_F(BooleanEditorTest, APhysicalInputWithADeviceKeepsOneLinkRowAndLosesItWithoutOne) {
  BooleanElementRecord& e = CurrentBooleanElement();
  e = BooleanElementRecord{};
  e.graphic = BooleanGraphicFactory();
  e.boolean.ElementType = kBooleanInput;
  e.boolean.Kind = 0;
  e.boolean.InputCount = e.boolean.OutputCount = 1;
  e.boolean.DeviceNumber = 7;
  e.physical.SymbolNumber = 2;
  e.physical.ConnectPoint = 3;
  e.connect.TargetField = 1;
  e.connect.TargetPage = 2;
  e.connect.TargetX = 40;
  e.connect.TargetY = 60;
  std::strcpy(e.connect.ConnectionDescription, "Kioldás");
  Place(60, 150);
  ASSERT_EQ(Count("SELECT COUNT(*) FROM LINK"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM LINK WHERE PLANTYPE='CURRENT-LOGICAL' AND LINK_ID=1 AND LINK_FIELD=1"
                  " AND LINK_PAGE=1 AND DEVICE=7 AND PART=2 AND CONECTION=3 AND POS_FIELD=1 AND POS_PAGE=2"
                  " AND POS_X=40 AND POS_Y=60 AND LINK_Y=150 AND STATE=0"),
            1);
  // Placed again with the same number: updated, not doubled; an output keeps bit 0.
  Place(60, 160);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM LINK WHERE LINK_Y=160"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM LINK"), 1);
  e.boolean.DeviceNumber = 0;
  Place(60, 160);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM LINK"), 0) << "no device: the row goes";
  // An in-board input never touches the table.
  e.boolean.Kind = 2;
  e.boolean.DeviceNumber = 7;
  Place(60, 170);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM LINK"), 0);
}

TEST_F(BooleanEditorTest, AnOutputOnItsColumnIsWiredToTheGateOutputAndTakesItsName) {
  BooleanElementRecord& e = CurrentBooleanElement();
  e = BooleanElementRecord{};
  e.graphic = BooleanGraphicFactory();
  e.graphic.Flags |= kFlagDescrition;
  e.boolean.ElementType = kBooleanBox;
  e.boolean.InputCount = e.boolean.OutputCount = 1;
  std::strcpy(e.outputNames.names[0], "Trip");
  std::strcpy(e.description.texts[0], "Kioldás");
  Place(250, 200);
  const double pinX = 250 + DrawnElements()[0].placement.width;
  BooleanSettings& s = BooleanEditor().settings;
  s.OutputXFix = 1;
  s.OutputXFixData = 335;

  GateInsertPrepare(12033, 1, 4001, GateInsertStep, GateInsertRubber);
  EXPECT_EQ(WireSnapFilter(), 0x41) << "emitting pins only, receiving markers hidden";
  ASSERT_EQ(PinList().size(), 2u);
  Pick(pinX, 200.2);
  EXPECT_EQ(GateInsert().runningKind, 12033) << "the next output waits";

  const std::vector<Drawn> drawn = DrawnElements();
  ASSERT_EQ(drawn.size(), 2u);
  const BooleanElementRecord& out = drawn[1].record;
  EXPECT_EQ(out.boolean.ElementType, kBooleanOutput);
  EXPECT_EQ(out.boolean.Kind, 2);
  EXPECT_DOUBLE_EQ(drawn[1].placement.x, 335) << "on the column, whatever the click's x";
  EXPECT_DOUBLE_EQ(drawn[1].placement.y, 200.2);
  EXPECT_STREQ(out.inBoard.SignalName, "Trip");
  EXPECT_STREQ(out.inBoard.SignalDescription, "Kioldás");
  // The wire: one level line from the element's point to the pin's x.
  int wires = 0;
  DrawingDataAdress(1);
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_POLYLINE || GetGrafikType() != kBooleanWireGraphicType) continue;
    record_data_read(REC_POLYLINE);
    LineAttrib line{};
    int32_t count = 0;
    double points[8] = {};
    GetLine(&line, &count, points);
    ASSERT_EQ(count, 2);
    EXPECT_DOUBLE_EQ(points[0], 335);
    EXPECT_DOUBLE_EQ(points[2], pinX);
    EXPECT_DOUBLE_EQ(points[1], 200.2);
    EXPECT_DOUBLE_EQ(points[3], 200.2);
    EXPECT_EQ(line.width, s.WireLine.width);
    ++wires;
  }
  EXPECT_EQ(wires, 1);
}

TEST_F(BooleanEditorTest, NumbersGoOnFromTheHighestOfTheFieldsPages) {
  BooleanElementRecord& e = CurrentBooleanElement();
  e = BooleanElementRecord{};
  e.graphic = BooleanGraphicFactory();
  e.boolean.ElementType = kBooleanGate;
  for (int32_t id : {1, 5, 3}) {
    e.boolean.ElementId = id;
    Place(10.0 * id, 100);
  }
  BooleanBlock fresh{};
  ElementNumberAssign(fresh);
  EXPECT_EQ(fresh.ElementId, 6);
  BooleanBlock next{};
  ElementNumberAssign(next);
  EXPECT_EQ(next.ElementId, 7);
  BooleanBlock kept{};
  kept.ElementId = 2;
  ElementNumberAssign(kept);
  EXPECT_EQ(kept.ElementId, 2) << "an element keeps its number";
}

// Opened and closed with no move or size by the user, the palette keeps its place unset
// and the close writes nothing; a move by the user is stored.
TEST_F(BooleanEditorTest, ThePaletteOpenedAndClosedUntouchedStoresNoPlace) {
  const BooleanSettings& s = BooleanEditor().settings;
  BooleanDialogOpen();
  ASSERT_NE(BooleanEditor().dialog, nullptr);
  EXPECT_EQ(s.PointX, kBooleanUnset);
  EXPECT_EQ(s.SizeX, kBooleanUnset);
  BooleanDialogClose();
  EXPECT_EQ(Ini(), "") << "nothing changed, nothing written";

  BooleanDialogOpen();
  HWND d = BooleanEditor().dialog;
  RECT r{};
  GetWindowRect(d, &r);
  MoveWindow(d, 120, 90, r.right - r.left, r.bottom - r.top, TRUE);
  EXPECT_EQ(s.PointX, 120);
  EXPECT_EQ(s.PointY, 90);
  BooleanDialogClose();
  EXPECT_NE(Ini().find("Point.X=120"), std::string::npos);
}

TEST_F(BooleanEditorTest, BooleanIniIsReadClampedAndWrittenOnlyWhereItChanged) {
  // A fresh user: the factory image with the later key of a shared bit deciding.
  const GraphicBlock& gate = BooleanEditor().sets[kSetGate];
  EXPECT_TRUE(gate.Flags & kFlagOutSideGate) << "GooseLLN0 defaults to +";
  EXPECT_TRUE(gate.Flags & kFlagHeader);
  EXPECT_DOUBLE_EQ(gate.Grid, 2.5);
  EXPECT_EQ(BooleanEditor().settings.Fixid, 1);
  BooleanStateSave();
  EXPECT_EQ(Ini(), "") << "nothing changed, nothing written";

  IniWrite("[Gate-Boolean]\r\nInputOutput=-\r\nGrid=0.1\r\nXSize=60\r\nArrowDistance=3\r\n"
           "[Boolean]\r\nInputXFixData=500\r\nPoint.X=-30000\r\n");
  BooleanStateReset();
  const GraphicBlock& read = BooleanEditor().sets[kSetGate];
  EXPECT_TRUE(read.Flags & kFlagInputOutput) << "GooseLD0 missing: its default + decides";
  EXPECT_DOUBLE_EQ(read.Grid, 0.5);
  EXPECT_EQ(read.XSize, 50);
  EXPECT_EQ(read.ArrowDistance, 10) << "not read from the Boolean section";
  EXPECT_DOUBLE_EQ(BooleanEditor().settings.InputXFixData, 210);
  EXPECT_EQ(BooleanEditor().settings.PointX, kBooleanUnset);

  IniWrite("");
  BooleanStateReset();
  BooleanEditor().settings.Fixid = 0;
  BooleanStateSave();
  EXPECT_EQ(Ini(), "[Boolean]\r\nFixid=0\r\n");
}

TEST_F(BooleanEditorTest, TheSettingsDialogClampsTheColumnsAndEnablesOkOnAChange) {
  struct Seen {
    bool okAtStart = true, okAfterFlip = false;
    std::string inputOff, output, clamped;
    bool inputUpOff = true;
  } seen;
  BooleanEditor().settings.InputXFix = 0;
  AutomationAnswerDialog("BooleanSetDialogBox", [](HWND d, const char*, void* context) {
    auto* s = static_cast<Seen*>(context);
    char text[64];
    s->okAtStart = IsWindowEnabled(GetDlgItem(d, IDOK)) != FALSE;
    GetDlgItemTextA(d, 32105, text, sizeof text);
    s->inputOff = text;
    s->inputUpOff = IsWindowEnabled(GetDlgItem(d, 32205)) != FALSE;
    GetDlgItemTextA(d, 32109, text, sizeof text);
    s->output = text;
    SetDlgItemTextA(d, 32109, "500");
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(32109, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, 32109)));
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(32109, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(d, 32109)));
    GetDlgItemTextA(d, 32109, text, sizeof text);
    s->clamped = text;
    s->okAfterFlip = IsWindowEnabled(GetDlgItem(d, IDOK)) != FALSE;
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  BooleanDialogOpen();
  const int beeps = Beeps();
  SendMessageA(BooleanEditor().dialog, WM_COMMAND, kGateSettingsButton, 0);
  AutomationAnswerDialog("BooleanSetDialogBox", nullptr, nullptr);
  EXPECT_FALSE(seen.okAtStart);
  EXPECT_EQ(seen.inputOff, "-");
  EXPECT_FALSE(seen.inputUpOff);
  EXPECT_EQ(seen.output, "335.00 mm");
  EXPECT_EQ(seen.clamped, "400.00 mm");
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_TRUE(seen.okAfterFlip);
  EXPECT_DOUBLE_EQ(BooleanEditor().settings.OutputXFixData, 400);
}

TEST_F(BooleanEditorTest, TheStepButtonsNeverLeaveTheColumnsLimits) {
  // One press of the up button (after a step down and up again when asked) from the
  // stored value; the edit's text, the up button's state and the beeps are seen.
  struct Seen {
    bool downFirst = false;
    std::string text;
    bool upAfter = true;
    int beeps = 0;
  };
  auto run = [this](double value, bool downFirst) {
    BooleanEditor().settings.InputXFix = 1;
    BooleanEditor().settings.InputXFixData = value;
    Seen seen;
    seen.downFirst = downFirst;
    AutomationAnswerDialog("BooleanSetDialogBox", [](HWND d, const char*, void* context) {
      auto* s = static_cast<Seen*>(context);
      const int before = Beeps();
      if (s->downFirst) SendMessageA(d, WM_COMMAND, 32305, 0);
      SendMessageA(d, WM_COMMAND, 32205, 0);
      if (s->downFirst) SendMessageA(d, WM_COMMAND, 32205, 0);
      s->beeps = Beeps() - before;
      char text[64];
      GetDlgItemTextA(d, 32105, text, sizeof text);
      s->text = text;
      s->upAfter = IsWindowEnabled(GetDlgItem(d, 32205)) != FALSE;
      AutomationClick(d, IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    }, &seen);
    DialogBoxParamA(resources_, "BooleanSetDialogBox", nullptr, BooleanSettingsDlgProc, 0);
    AutomationAnswerDialog("BooleanSetDialogBox", nullptr, nullptr);
    return seen;
  };
  const Seen over = run(209.6, false);
  EXPECT_EQ(over.beeps, 1) << "209.6 + 0.5 is above 210";
  EXPECT_EQ(over.text, "209.60 mm");
  EXPECT_DOUBLE_EQ(BooleanEditor().settings.InputXFixData, 209.6) << "Cancel keeps the settings";
  const Seen back = run(209.6, true);
  EXPECT_EQ(back.text, "209.60 mm") << "down to 209.1, up to 209.6, the third press beeps";
  EXPECT_EQ(back.beeps, 1);
  const Seen limit = run(209.5, false);
  EXPECT_EQ(limit.beeps, 0);
  EXPECT_EQ(limit.text, "210.00 mm");
  EXPECT_FALSE(limit.upAfter) << "at the limit the up button disables itself";
}

TEST_F(BooleanEditorTest, TheRubberConnectorFromAFixedColumnInvertsThePicture) {
  BooleanSettings& s = BooleanEditor().settings;
  s.OutputXFix = 1;
  s.OutputXFixData = 335;
  GateInsertPrepare(12033, 1, 4001, GateInsertStep, GateInsertRubber);
  // The screen drawing lands in a bitmap of the background colour.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 2000, 1500);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF background = host_->BaseStateRecord->BackgroundColor;
  const RECT all{0, 0, 2000, 1500};
  const double world[4] = {150, 100, 450, 325};
  PreviewViewKept kept;
  ASSERT_TRUE(PreviewViewSet(dc, background, all, world, 1.0, &kept));
  const double x = 250, y = 200;
  double px = 0, py = 0;
  UserToScreenExact(&x, &y, &px, &py);
  const int ix = static_cast<int>(std::lround(px)), iy = static_cast<int>(std::lround(py));
  ASSERT_GT(ix, 0);
  ASSERT_GT(iy, 0);
  auto inked = [&] {
    for (int dy = -1; dy <= 1; ++dy)
      if (GetPixel(dc, ix, iy + dy) != background) return true;
    return false;
  };
  double cursor[2] = {200, y};
  SetRubPoint(cursor);
  GateInsertRubber(2);
  EXPECT_TRUE(inked()) << "the line from the column to the cursor is seen";
  GateInsertRubber(2);
  EXPECT_FALSE(inked()) << "drawn again it is gone";
  PreviewViewRestore(kept);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

TEST_F(BooleanEditorTest, TheUsersPointModeComesBackAfterInsertionsAndTheirRestarts) {
  DestroyRunningCommand();  // no point input left over: it would give back a mode of its own
  BaseState& base = *host_->BaseStateRecord;
  base.PointMod = 3;
  BooleanDialogOpen();
  HWND d = BooleanEditor().dialog;
  ASSERT_NE(d, nullptr);
  SendMessageA(d, WM_COMMAND, 12011, 0);
  EXPECT_EQ(base.PointMod, 1) << "grid points while inserting";
  Pick(100, 200);
  Pick(100, 190);
  ASSERT_EQ(DrawnElements().size(), 1u);
  EXPECT_EQ(GateInsert().runningKind, 12011) << "the same kind again";
  // Another kind from the palette ends the running insertion and starts its own.
  SendMessageA(d, WM_COMMAND, 12031, 0);
  EXPECT_EQ(GateInsert().runningKind, 12031);
  PointInputStateRecord()->PointResult = POINT_RESULT_CANCEL;
  PointInputFinish();
  EXPECT_EQ(GateInsert().runningKind, 0);
  EXPECT_EQ(base.PointMod, 3) << "the mode from before the insertion";
}

TEST_F(BooleanEditorTest, TheDockedPaletteStandsOnTheSideAwayFromTheHostsToolBar) {
  BooleanSettings& s = BooleanEditor().settings;
  s.Fixid = 1;
  s.SizeX = 140;
  host_->WorkAreaRect = RECT{40, 30, 700, 500};
  RECT window{};
  GetWindowRect(ModuleMainWindow(), &window);
  const int32_t frame = GetSystemMetrics(SM_CXFRAME);
  for (const int32_t placement : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(placement);
    host_->RootIconPlacement = placement;
    ASSERT_EQ(BooleanDialogDock(1), 1);
    const int32_t x = placement >= 3 ? window.left + 700 - 140 + 18 : window.left + 40;
    EXPECT_EQ(s.PointX, x + frame);
    EXPECT_EQ(s.SizeY, 470) << "the work area's height";
    EXPECT_EQ(host_->SidePanelWidth, 140);
    ASSERT_EQ(BooleanDialogDock(0), 1);
  }
}

TEST(BooleanInsertCounts, ADragGivesTheCountWithinItsLimits) {
  struct Case {
    double dy;
    bool inputs;
    int32_t count;
  };
  // Grid 2.5: one pin step is 5 units of drag.
  for (const Case c : {Case{10, true, 2}, Case{14.9, true, 2}, Case{15, true, 3}, Case{-20, true, 2},
                       Case{160, true, 16}, Case{500, true, 16}, Case{0, false, 1}, Case{10, false, 2}})
    EXPECT_EQ(GateCountFromDrag(200, 200 - c.dy, 2.5, c.inputs), c.count) << c.dy;
}

}  // namespace

namespace {

// A box template with two inputs and two outputs, the first output described.
BooleanElementRecord SampleTemplate() {
  BooleanElementRecord r{};
  BooleanBlock& b = r.boolean;
  b.ElementType = kBooleanBox;
  BooleanTextSet(b.Name, "RETESZ");
  BooleanTextSet(b.Function, "Retesz & tiltás"_cp.c_str());
  b.InputCount = 2;
  b.OutputCount = 2;
  BooleanTextSet(r.inputNames.names[0], "A<1");
  BooleanTextSet(r.inputNames.names[1], "B");
  BooleanTextSet(r.outputNames.names[0], "Q");
  BooleanTextSet(r.description.texts[0], "Kioldás"_cp.c_str());
  BooleanTextSet(r.outputNames.names[1], "R");
  GraphicBlock& g = r.graphic;
  g.Flags = kFlagOwnAttrib | kFlagBodyFill | kFlagXSizeFixid | kFlagWiewSign;  // the last is not kept
  g.Grid = 2.5;
  g.XSize = 10;
  g.HeaderY = 3;  // not written without the Header flag
  g.BoardLine = LineAttrib{1, 2, 3};
  g.SLine = LineAttrib{0, 4, 1};
  g.BodyBrush = BrushAttrib{1, 5, 7, 0};
  return r;
}

template <class Drive>
std::string FileText(Drive& drive, const char* linuxPath) {
  std::ifstream in(drive.Linux(linuxPath), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The file holds the lines of the layout in their order, each after CR LF, nested
// elements one tab deeper, texts escaped; a described output takes three lines.
TEST_F(BooleanEditorTest, AGateTemplateIsWrittenLineByLineAsTheLayoutGivesIt) {
  ASSERT_EQ(TemplateWrite(nullptr, "", "Retesz", SampleTemplate()), 1);
  const std::string expected = std::string(
      "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>\r\n"
      "<!-- TarvoCAD VOLMARK: Boolean Clc Elem: V8.50.120306 -->\r\n"
      "<Boolean>\r\n"
      "\t<Name>RETESZ</Name>\r\n") +
      std::string("\t<Function>Retesz &amp; tiltás</Function>\r\n"_cp.c_str()) +
      "\t<Input>A&lt;1</Input>\r\n"
      "\t<Input>B</Input>\r\n"
      "\t<Output>\r\n"
      "\t\tQ\r\n" +
      std::string("\t\t<Description>Kioldás</Description>\r\n"_cp.c_str()) +
      "\t</Output>\r\n"
      "\t<Output>R</Output>\r\n"
      "\t<State Own=\"On\" BodyFill=\"On\" SizeFix=\"On\"/>\r\n"
      "\t<Size Grid=\"2.50\" Fix=\"10\"/>\r\n"
      "\t<BoardLine Color=\"2\" Style=\"1\" Widht=\"3\"/>\r\n"
      "\t<SLine Color=\"4\" Style=\"0\" Widht=\"1\"/>\r\n"
      "\t<BodyBrush Color=\"5\" Style=\"1\" Type=\"7\" Pie=\"0\"/>\r\n"
      "</Boolean>";
  EXPECT_EQ(FileText(drive_, "TarvoWin32/Template/Boolean/Retesz.Clc"), expected)
      << "in the default template folder, made when missing";

  // No flag: no State element, a Size with the grid alone.
  BooleanElementRecord bare = SampleTemplate();
  bare.graphic.Flags = 0;
  bare.boolean.Function[0] = 0;
  ASSERT_EQ(TemplateWrite(nullptr, "C:\\TarvoWin32\\Template\\Boolean\\", "Csupasz", bare), 1);
  const std::string text = FileText(drive_, "TarvoWin32/Template/Boolean/Csupasz.Clc");
  EXPECT_EQ(text.find("<State"), std::string::npos);
  EXPECT_EQ(text.find("<Function"), std::string::npos);
  EXPECT_NE(text.find("\t<Size Grid=\"2.50\"/>\r\n"), std::string::npos);

  // A folder that cannot take the file: refused, the owner told.
  EXPECT_EQ(TemplateWrite(nullptr, "C:\\Nincs\\Ilyen\\", "X", bare), 0);
}

// What is written reads back; every template field, 16 pins on each side, and the named
// flags only.
TEST_F(BooleanEditorTest, AGateTemplateReadsBackWhatWasWritten) {
  BooleanElementRecord full = SampleTemplate();
  full.boolean.InputCount = full.boolean.OutputCount = 16;
  for (int i = 0; i < 16; ++i) {
    std::snprintf(full.inputNames.names[i], 16, "Be%i", i + 1);
    if (i > 0) std::snprintf(full.outputNames.names[i], 16, "Ki%i", i + 1);
  }
  BooleanTextSet(full.boolean.Type, "T-7");
  full.graphic.Flags |= kFlagHeader | kFlagInputOutput | kFlagDescrition | kFlagHeaderFill | kFlagOutSideGate |
                        kFlagWiewFunction | kFlagWiewType | 0x20;
  full.graphic.HeaderText = BooleanGraphicFactory().HeaderText;
  full.graphic.HeaderText.height = 3.5;
  full.graphic.HeaderLine = LineAttrib{2, 6, 2};
  full.graphic.HeaderBrush = BrushAttrib{0, 9, 0, 1};
  ASSERT_EQ(TemplateWrite(nullptr, "", "Teljes", full), 1);
  BooleanElementRecord back{};
  back.physical.ConnectPoint = 77;
  char path[MAX_PATH];
  TemplatePathMake("", "Teljes", path);
  EXPECT_EQ(TemplateRead(nullptr, path, back), 0);
  EXPECT_EQ(back.boolean.ElementType, kBooleanBox);
  EXPECT_STREQ(back.boolean.Name, "RETESZ");
  EXPECT_STREQ(back.boolean.Function, "Retesz & tiltás"_cp.c_str());
  EXPECT_STREQ(back.boolean.Type, "T-7");
  EXPECT_EQ(back.boolean.InputCount, 16);
  EXPECT_EQ(back.boolean.OutputCount, 16);
  EXPECT_STREQ(back.inputNames.names[15], "Be16");
  EXPECT_STREQ(back.outputNames.names[0], "Q") << "the name on its own line, without the line break";
  EXPECT_STREQ(back.description.texts[0], "Kioldás"_cp.c_str());
  EXPECT_STREQ(back.outputNames.names[15], "Ki16");
  EXPECT_EQ(back.graphic.Flags, full.graphic.Flags & ~kFlagWiewSign);
  EXPECT_DOUBLE_EQ(back.graphic.Grid, 2.5);
  EXPECT_EQ(back.graphic.XSize, 10);
  EXPECT_EQ(back.graphic.HeaderY, 3);
  EXPECT_EQ(back.graphic.HeaderLine.color, 6);
  EXPECT_EQ(back.graphic.HeaderBrush.color, 9);
  EXPECT_DOUBLE_EQ(back.graphic.HeaderText.height, 3.5);
  EXPECT_EQ(back.physical.ConnectPoint, 77) << "the other blocks are not the template's";
}

// Files that break the layout stop the reading where they break; sizes out of range are
// clamped and taken only with their flags.
TEST_F(BooleanEditorTest, BadGateTemplatesAreReadOnlyAsFarAsTheyHold) {
  struct Case {
    const char* what;
    const char* body;  // after the declaration
    int32_t result, type, inputs;
    const char* name;
    double grid;
    int32_t headerY, xSize;
  };
  const Case cases[] = {
      {"complete", "<Boolean><Name>G</Name><Input>A</Input></Boolean>", 0, 3, 1, "G", 0.5, 0, 0},
      {"empty name", "<Boolean><Name></Name><Input>A</Input></Boolean>", 0, 0, 0, "", 0, 0, 0},
      {"wrong first tag", "<Gate><Name>G</Name></Gate>", 0, 0, 0, "", 0, 0, 0},
      {"end tag of another element", "<Boolean><Name>G</Name><Input>A</Output></Boolean>", 0, 0, 0, "G", 0, 0, 0},
      {"no Boolean end", "<Boolean><Name>G</Name><Input>A</Input>", 1, 0, 1, "G", 0, 0, 0},
      {"sizes clamped", "<Boolean><Name>G</Name><State Header=\"On\" SizeFix=\"On\"/><Size Grid=\"20\" Header=\"0\" Fix=\"60\"/></Boolean>",
       0, 3, 0, "G", 10, 1, 50},
      {"sizes without their flags", "<Boolean><Name>G</Name><Size Grid=\"1\" Header=\"5\" Fix=\"9\"/></Boolean>", 0, 3, 0, "G",
       1, 0, 0},
      {"seventeen inputs",
       "<Boolean><Name>G</Name><Input>1</Input><Input>2</Input><Input>3</Input><Input>4</Input><Input>5</Input>"
       "<Input>6</Input><Input>7</Input><Input>8</Input><Input>9</Input><Input>10</Input><Input>11</Input>"
       "<Input>12</Input><Input>13</Input><Input>14</Input><Input>15</Input><Input>16</Input><Input>17</Input>"
       "</Boolean>",
       0, 3, 16, "G", 0.5, 0, 0},
  };
  std::filesystem::create_directories(drive_.Linux("Data"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(drive_.Linux("Data/Hibas.Clc"), std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>\r\n<!-- x -->\r\n" << c.body;
    BooleanElementRecord r{};
    EXPECT_EQ(TemplateRead(nullptr, "C:\\Data\\Hibas.Clc", r), c.result);
    EXPECT_EQ(r.boolean.ElementType, c.type);
    EXPECT_EQ(r.boolean.InputCount, c.inputs);
    EXPECT_STREQ(r.boolean.Name, c.name);
    EXPECT_DOUBLE_EQ(r.graphic.Grid, c.grid);
    EXPECT_EQ(r.graphic.HeaderY, c.headerY);
    EXPECT_EQ(r.graphic.XSize, c.xSize);
  }
  BooleanElementRecord missing = SampleTemplate();
  EXPECT_EQ(TemplateRead(nullptr, "C:\\Data\\Nincs.Clc", missing), 0);
  EXPECT_EQ(missing.boolean.ElementType, 0) << "a file that does not open reads as an empty template";
  EXPECT_EQ(missing.boolean.Name[0], 0);
}

// The palette's open button: the chosen file becomes the loaded template (name and folder
// kept for the next start) and the current element; the picture button then inserts it.
// The save dialog names the file after the gate and makes it the loaded one when none is.
TEST_F(BooleanEditorTest, ThePaletteOpensAGateTemplateAndInsertsIt) {
  BooleanSettings& s = BooleanEditor().settings;
  std::memset(s.ClcName, 0, sizeof s.ClcName);
  std::memset(s.ClcPath, 0, sizeof s.ClcPath);
  AutomationAnswerFileDialog("GetSaveFileNameA", "C:\\TarvoWin32\\Template\\Boolean\\Retesz.Clc");
  TemplateSaveDialog(nullptr, SampleTemplate());
  EXPECT_STREQ(s.SavePath, "C:\\TarvoWin32\\Template\\Boolean\\");
  EXPECT_STREQ(s.ClcName, "Retesz") << "no template was loaded: the saved one is";
  EXPECT_STREQ(s.ClcPath, "C:\\TarvoWin32\\Template\\Boolean\\");
  ASSERT_FALSE(FileText(drive_, "TarvoWin32/Template/Boolean/Retesz.Clc").empty());

  // Saved again over it: "No" to the question keeps the file as it was.
  BooleanElementRecord other = SampleTemplate();
  BooleanTextSet(other.boolean.Name, "MAS");
  AutomationAnswerMessageBox("Retesz.Clc", IDNO);
  AutomationAnswerFileDialog("GetSaveFileNameA", "C:\\TarvoWin32\\Template\\Boolean\\Retesz.Clc");
  TemplateSaveDialog(nullptr, other);
  EXPECT_EQ(FileText(drive_, "TarvoWin32/Template/Boolean/Retesz.Clc").find("MAS"), std::string::npos);
  AutomationAnswerMessageBox(nullptr, 0);

  std::memset(s.ClcName, 0, sizeof s.ClcName);
  std::memset(s.ClcPath, 0, sizeof s.ClcPath);
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14652, 0);
  HWND dialog = BooleanEditor().dialog;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(GateDialogTemplate().boolean.ElementType, 0);
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Template\\Boolean\\Retesz.Clc");
  SendMessageA(dialog, WM_COMMAND, kGateTemplateOpenButton, 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem érhető el", 0), -1);
  EXPECT_STREQ(s.ClcName, "Retesz");
  EXPECT_STREQ(s.ClcPath, "C:\\TarvoWin32\\Template\\Boolean\\");
  EXPECT_EQ(GateDialogTemplate().boolean.ElementType, kBooleanBox);
  EXPECT_STREQ(GateDialogTemplate().outputNames.names[0], "Q");
  EXPECT_STREQ(CurrentBooleanElement().boolean.Name, "RETESZ") << "12041 makes it the current element";
  EXPECT_EQ(IsWindowEnabled(dialog), TRUE);

  SendMessageA(dialog, WM_COMMAND, kGateTemplateButton, 0);
  EXPECT_EQ(GateInsert().runningKind, kGateTemplateButton) << "a loaded template is inserted";
  Pick(100, 200);
  const std::vector<Drawn> drawn = DrawnElements();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_STREQ(drawn[0].record.boolean.Name, "RETESZ");
  EXPECT_EQ(drawn[0].record.boolean.OutputCount, 2);
  PointInputStateRecord()->PointResult = POINT_RESULT_CANCEL;
  PointInputFinish();
  BooleanDialogClose();

  // The next palette reads the template named in the settings; a vanished file leaves it empty.
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14652, 0);
  EXPECT_EQ(GateDialogTemplate().boolean.ElementType, kBooleanBox);
  BooleanDialogClose();
  std::filesystem::remove(drive_.Linux("TarvoWin32/Template/Boolean/Retesz.Clc"));
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14652, 0);
  EXPECT_EQ(GateDialogTemplate().boolean.ElementType, 0);
}

namespace {

int Junctions() {
  int n = 0;
  DrawingDataAdress(1);
  rewind_record();
  while (uint8_t type = next_record(252, 1))
    if (type == REC_FILLED_ARC && GetGrafikType() == kBooleanWireGraphicType) ++n;
  return n;
}


}  // namespace

// A box with one input and one output at (x, y); its width.
static double OneByOneBox(double x, double y) {
  BooleanElementRecord& e = CurrentBooleanElement();
  e = BooleanElementRecord{};
  e.graphic = BooleanGraphicFactory();
  e.boolean.ElementType = kBooleanBox;
  e.boolean.InputCount = e.boolean.OutputCount = 1;
  BooleanTextSet(e.outputNames.names[0], "Q");
  ElementNumberAssign(e.boolean);
  GateGraphicsBuild(1);
  BooleanElementCreate(1, x, y, e);
  PasteBufferPlace(0, x, y, 0, 0);
  DrawingDataAdress(1);
  rewind_record();
  double width = 0;
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_GROUP_START || GetGrafikType() != kBooleanGraphicType) continue;
    record_data_read(REC_GROUP_START);
    double frame[4] = {}, reference[3] = {};
    DbElemFrameGet(frame, reference);
    width = frame[2];
  }
  return width;
}

// The palette's wire button: a wire must start on a pin or a wire; from an output it may
// end only on an input, where it is written at once with its corners; a wire started on
// another wire gets its junction dot; Escape ends the command and gives the user's line
// attribute back.
TEST_F(BooleanEditorTest, TheWireButtonDrawsWiresBetweenPinsAndFromWires) {
  const double w = OneByOneBox(50, 200);
  OneByOneBox(150, 200);
  BaseState* base = host_->BaseStateRecord;
  const LineAttrib users{3, 7, 2};
  base->LineAttribSetting = users;
  BooleanEditor().settings.WireLine = LineAttrib{0, 4, 1};
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14652, 0);
  HWND dialog = BooleanEditor().dialog;
  ASSERT_NE(dialog, nullptr);
  SendMessageA(dialog, WM_COMMAND, kGateWireButton, 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem érhető el", 0), -1);
  ASSERT_EQ(GateInsert().runningKind, kGateWireButton);
  ASSERT_EQ(PinList().size(), 4u);
  EXPECT_EQ(base->LineAttribSetting.color, 4) << "the wire attribute is current while the command runs";

  // (Without the shell's record the module's boxes are plain message boxes, which the log
  // keeps.)
  Ell* ell = ModuleGlobalsRecord().ell;
  ModuleGlobalsRecord().ell = nullptr;
  Pick(10, 10);
  ModuleGlobalsRecord().ell = ell;
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "meglévő vezetéken kell kezdeni", 0), 0);
  EXPECT_TRUE(Wires().empty());
  ASSERT_EQ(IsPointInputFlag(), 1) << "the command goes on";

  Pick(50 + w + 0.3, 200.2);
  EXPECT_EQ(WireSnapFilter(), 0x2) << "from an output only an input may be the end";
  ASSERT_EQ(WireCommand().points.size(), 1u);
  EXPECT_DOUBLE_EQ(WireCommand().points[0].x, 50 + w) << "snapped onto the pin";
  Pick(50 + w + 0.1, 199.9);
  EXPECT_EQ(WireCommand().points.size(), 2u) << "its own output does not end the wire";
  WireCommand().points.pop_back();
  Pick(120, 180);
  Pick(150.3, 199.7);
  std::vector<std::vector<double>> wires = Wires();
  ASSERT_EQ(wires.size(), 1u) << "written at the input";
  EXPECT_EQ(wires[0], (std::vector<double>{50 + w, 200, 120, 180, 150, 200}));
  EXPECT_TRUE(WireCommand().points.empty());
  EXPECT_EQ(WireSnapFilter(), 0) << "the next wire starts anywhere";
  EXPECT_EQ(Junctions(), 0);

  // From the middle of that wire's last segment to the first box's input.
  Pick(135, 190);
  EXPECT_EQ(WireSnapFilter(), 0x8 | 0x2);
  ASSERT_EQ(WireCommand().points.size(), 1u);
  EXPECT_NEAR(WireCommand().points[0].y, 190, 1e-9) << "onto the wire";
  Pick(50.2, 200);
  wires = Wires();
  ASSERT_EQ(wires.size(), 2u);
  EXPECT_EQ(wires[1].size(), 4u);
  EXPECT_EQ(Junctions(), 1) << "the start on the wire";

  PointInputStateRecord()->PointResult = POINT_RESULT_CANCEL;
  PointInputFinish();
  EXPECT_EQ(GateInsert().runningKind, 0);
  EXPECT_EQ(std::memcmp(&base->LineAttribSetting, &users, sizeof users), 0);
  PinListBuild();
  PinListMarkWired();
  int wired = 0;
  for (const PinPoint& p : PinList()) wired += (p.flags & kPinWired) ? 1 : 0;
  EXPECT_EQ(wired, 3) << "all but the second box's output";
}

// The wire line attribute changed while a wire is being drawn: the wire drawn so far is
// seen in the new attribute at once, not only at the next refresh.
TEST_F(BooleanEditorTest, TheWireBeingDrawnTakesTheNewLineAttributeAtOnce) {
  HMODULE baseResources = BaseResourcesInstall();
  ASSERT_NE(baseResources, nullptr);
  const double w = OneByOneBox(50, 200);
  BooleanEditor().settings.WireLine = LineAttrib{0, 4, 1};
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14652, 0);
  HWND dialog = BooleanEditor().dialog;
  ASSERT_NE(dialog, nullptr);
  SendMessageA(dialog, WM_COMMAND, kGateWireButton, 0);
  ASSERT_EQ(GateInsert().runningKind, kGateWireButton);
  Pick(50 + w + 0.3, 200.2);
  Pick(120, 200);
  ASSERT_EQ(WireCommand().points.size(), 2u);

  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 2000, 1500);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF background = host_->BaseStateRecord->BackgroundColor;
  const RECT all{0, 0, 2000, 1500};
  const double world[4] = {40, 150, 160, 250};
  PreviewViewKept kept;
  ASSERT_TRUE(PreviewViewSet(dc, background, all, world, 1.0, &kept));
  const double x = 100, y = 200;
  double px = 0, py = 0;
  UserToScreenExact(&x, &y, &px, &py);
  const int ix = static_cast<int>(std::lround(px)), iy = static_cast<int>(std::lround(py));
  // The wire's colour where it crosses the pixel column (the background where none).
  auto ink = [&] {
    for (int dy = -2; dy <= 2; ++dy)
      if (const COLORREF c = GetPixel(dc, ix, iy + dy); c != background) return c;
    return background;
  };
  double cursor[2] = {120, 230};
  SetRubPoint(cursor);
  WireRubber(2);
  const COLORREF drawn = ink();
  ASSERT_NE(drawn, background) << "the wire so far is seen";

  AutomationAnswerDialog("SetLineAttribBox", [](HWND d, const char*, void*) {
    AutomationSelect(d, 2401, 1);
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SendMessageA(dialog, WM_COMMAND, kGateLineSample, 0);
  AutomationAnswerDialog("SetLineAttribBox", nullptr, nullptr);
  ASSERT_NE(BooleanEditor().settings.WireLine.color, 4) << "another colour chosen";
  const COLORREF redrawn = ink();
  EXPECT_NE(redrawn, background);
  EXPECT_NE(redrawn, drawn) << "drawn again in the new colour";

  PointInputStateRecord()->PointResult = POINT_RESULT_CANCEL;
  PointInputFinish();
  PreviewViewRestore(kept);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  host_->BaseResourceInstance = nullptr;
  FreeLibrary(baseResources);
}

// A gate widened: a level wire on its output moves its end with the pin; one that is no
// longer level gets a jog one snap step out from the pin.
TEST_F(BooleanEditorTest, WireEndsFollowTheOutputsOfAWidenedGate) {
  BooleanBlock b{};
  b.ElementType = kBooleanGate;
  b.InputCount = 2;
  b.OutputCount = 2;
  GraphicBlock g{};
  g.Grid = 2.5;
  WireWrite({30, 200, 0, 200});     // the first input
  WireWrite({60, 200, 100, 200});   // output 0, level
  WireWrite({60, 195, 100, 230});   // output 1, not level
  const double step = host_->BaseStateRecord->GridStepX > 0 ? host_->BaseStateRecord->GridStepX : 1;
  GateWiresFollow(30, 200, 30, 40, b, b, g, g);
  const std::vector<std::vector<double>> wires = Wires();
  ASSERT_EQ(wires.size(), 3u);
  EXPECT_EQ(wires[0], (std::vector<double>{30, 200, 0, 200})) << "the inputs stay";
  EXPECT_EQ(wires[1], (std::vector<double>{70, 200, 100, 200}));
  EXPECT_EQ(wires[2], (std::vector<double>{70, 195, 70 + step, 195, 70 + step, 230, 100, 230}));

  // Boxes and gates only.
  BooleanBlock input = b;
  input.ElementType = kBooleanInput;
  GateWiresFollow(30, 200, 40, 80, b, input, g, g);
  EXPECT_EQ(Wires().size(), 3u);
}
