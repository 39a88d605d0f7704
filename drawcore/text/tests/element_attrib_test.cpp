// The element dialogs and the attribute setting of a layer, answered as a user would:
// what the element becomes, that the drawing's current attributes keep their values,
// and that a layer run changes only what differs and only once.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../render/tests/render_fixture.h"
#include "command_sequencer.h"
#include "db_elem.h"
#include "dimension_blocks.h"
#include "paste_buffer.h"
#include "element_attrib.h"
#include "identify.h"
#include "record_render.h"
#include "text_block.h"
#include "undo.h"
#include "user_transform.h"

namespace {

class ElementAttribTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::strcpy(host_->InstallationRoot, "C:\\");
    UseUnitView();
    UseArialFont();
    BaseResourcesLoad();
    for (size_t i = 0; i < std::size(host_->DrawingSettingsRecord->Layers.States); ++i) host_->DrawingSettingsRecord->Layers.States[i] = 1;
    host_->DrawingSettingsRecord->ActiveLayer = 2;
    // Screen drawing stays on: the deletion of a rewritten element reads it back.
    SetScreenDrawFlag(1);
  }
  int32_t WriteLine(int32_t layer, int32_t colour) {
    LineAttrib a{0, colour, 0};
    const double points[4] = {10, 40, 90, 40};
    SetLine(&a, 2, points);
    SetWriteLayer(layer);
    const int32_t at = get_record_adress(1001);
    EXPECT_EQ(record_write(REC_POLYLINE), 1);
    return at;
  }
  int32_t WriteText(int32_t layer, int32_t colour, double width, double height) {
    TextAttrib a{};
    a.color = colour;
    a.width = width;
    a.height = height;
    const double position[2] = {20, 20};
    SetText(&a, 3, position, "Abc");
    SetWriteLayer(layer);
    const int32_t at = get_record_adress(1001);
    EXPECT_EQ(record_write(REC_TEXT), 1);
    return at;
  }
  // The live records of a type, read in order.
  std::vector<int32_t> Live(uint8_t type) {
    std::vector<int32_t> found;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t; t = next_record(252, 1))
      if (t == type) found.push_back(get_record_adress(1002));
    return found;
  }
  void Pick(int32_t address) {
    SetIndentJel(address);
    ReadRecordAdress(address);
  }
};

struct Clicks {
  std::vector<int> ids;
};

int ClickAll(HWND dialog, const char*, void* context) {
  for (int id : static_cast<Clicks*>(context)->ids) AutomationClick(dialog, id);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ElementAttribTest, TheLineDialogChangesLayerOrAttributesAndKeepsTheCurrentOnes) {
  struct Case {
    std::vector<int> clicks;
    int32_t layer, colour;
    bool rewritten;
  } cases[] = {
      {{IDCANCEL}, 1, 3, false},    // cancel: nothing changes
      {{2102, IDOK}, 2, 3, true},   // the active layer only: the colour stays
      {{2101, IDOK}, 1, 5, true},   // the drawing's current attributes
  };
  for (const Case& c : cases) {
    const int32_t line = WriteLine(1, 3);
    state().LineAttribSetting = LineAttrib{0, 5, 0};
    Pick(line);
    Clicks clicks{c.clicks};
    AutomationAnswerDialog("BoxSetLineAttrib", ClickAll, &clicks);
    const int32_t result = ElementLineAttribBox(REC_POLYLINE, 1, 1);
    EXPECT_EQ(result, c.rewritten ? 1 : 0);
    const std::vector<int32_t> live = Live(REC_POLYLINE);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0] != line, c.rewritten);
    ReadRecordAdress(live[0]);
    EXPECT_EQ(get_record_layer(), c.layer);
    EXPECT_EQ(+state().ElementLineAttrib.color, c.colour);
    EXPECT_EQ(+state().PointList[1][0], 90);
    EXPECT_EQ(+state().LineAttribSetting.color, 5);  // the current attribute is kept
    DrawingDataAdress(1);
    grafik_layers_clear();
  }
}

TEST_F(ElementAttribTest, ToTheActiveLayerWithoutADialogKeepsTheElement) {
  const int32_t line = WriteLine(1, 3);
  Pick(line);
  EXPECT_EQ(ElementLayerSet(1, REC_POLYLINE), 1);
  const std::vector<int32_t> live = Live(REC_POLYLINE);
  ASSERT_EQ(live.size(), 1u);
  ReadRecordAdress(live[0]);
  EXPECT_EQ(get_record_layer(), 2);
  EXPECT_EQ(+state().ElementLineAttrib.color, 3);
  EXPECT_EQ(AutomationLogCount(), 0);
}

// A group moved to the active layer and dissolved: its elements stay, on that layer,
// without the group's records; groups of type 642000 can never be dissolved.
TEST_F(ElementAttribTest, ADissolvedGroupLeavesItsElementsOnTheChosenLayer) {
  struct Case {
    int32_t graphicType;
    bool dissolved;
  } cases[] = {{7, true}, {642000, false}};
  for (const Case& c : cases) {
    const double frame[4] = {0, 0, 100, 80};
    const double reference[3] = {0, 0, 0};
    DrawingDataAdress(0);
    grafik_layers_clear();
    WriteLine(1, 3);
    DbElemHeaderReset();
    DbElemFrameSet(frame, reference);
    RecordsToDbElem(c.graphicType);
    DbElemPlaceAtLayer(1);
    DrawingDataAdress(1);
    const std::vector<int32_t> groups = Live(REC_GROUP_START);
    ASSERT_EQ(groups.size(), 1u);
    SetRecordElemType(c.graphicType, groups[0]);
    Pick(groups[0]);
    Clicks clicks{{2100, 2102, IDOK}};
    AutomationAnswerDialog("BoxSetDataAttrib", ClickAll, &clicks);
    EXPECT_EQ(ElementDataAttribBox(1, 1), 1);
    EXPECT_EQ(Live(REC_GROUP_START).size(), c.dissolved ? 0u : 1u) << c.graphicType;
    const std::vector<int32_t> lines = Live(REC_POLYLINE);
    ASSERT_EQ(lines.size(), 1u);
    ReadRecordAdress(lines[0]);
    EXPECT_EQ(get_record_layer(), 2);
    DrawingDataAdress(1);
    grafik_layers_clear();
  }
}

// A group whose record holds a frame its elements no longer fill: the dialog's preview
// shows the elements as they lie about the group's origin, and the group record in the
// paste buffer is fitted to them.
struct PreviewSeen {
  const BaseState* state;
  std::vector<double> frame, corners;
};

int PreviewLook(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<PreviewSeen*>(context);
  seen->frame.assign(seen->state->PasteFrame, seen->state->PasteFrame + 4);
  double corners[8] = {};
  DrawingDataAdress(0);
  rewind_record();
  if (next_record(252, 1) == REC_GROUP_START) {
    record_data_read(REC_GROUP_START);
    DbElemCornersGet(corners);
  }
  DrawingDataAdress(1);
  seen->corners.assign(corners, corners + 8);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ElementAttribTest, TheGroupDialogPreviewsTheGroupAsItsElementsLie) {
  const double stale[4] = {0, 0, 100, 80};
  const double reference[3] = {5, 5, 0};
  DrawingDataAdress(0);
  grafik_layers_clear();
  WriteLine(1, 3);  // (10, 40) (90, 40)
  DbElemHeaderReset();
  DbElemFrameSet(stale, reference);
  RecordsToDbElem(7);
  DbElemPlaceKeepLayers();
  DrawingDataAdress(1);
  const std::vector<int32_t> groups = Live(REC_GROUP_START);
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_EQ(DbElemReadAt(groups[0]), 1);
  double frame[4] = {}, origin[3] = {};
  DbElemFrameGet(frame, origin);
  const std::vector<int32_t> lines = Live(REC_POLYLINE);
  ASSERT_EQ(lines.size(), 1u);
  ReadRecordAdress(lines[0]);
  const double x1 = state().PointList[0][0] - origin[0], x2 = state().PointList[1][0] - origin[0];
  const double y = state().PointList[0][1] - origin[1];
  ASSERT_NE(frame[3] - origin[1], y);  // the record's frame is not the line's
  Pick(groups[0]);
  PreviewSeen seen{&state(), {}, {}};
  AutomationAnswerDialog("BoxSetDataAttrib", PreviewLook, &seen);
  EXPECT_EQ(ElementDataAttribBox(1, 1), 0);
  EXPECT_EQ(seen.frame, (std::vector<double>{x1, y, x2, y}));
  EXPECT_EQ(seen.corners, (std::vector<double>{x1, y, x2, y, x2, y, x1, y}));
}

// Command 32025: the picked element goes to the active layer without a dialog and the
// command waits for the next element.
TEST_F(ElementAttribTest, ThePickingCommandMovesToTheActiveLayerAndRepeats) {
  WriteLine(1, 3);
  ElementLayerCommand(32025);
  state().PointStatus = 1;
  state().PointHistory[0] = 50;
  state().PointHistory[1] = 42;
  ElementLayerStep();
  const std::vector<int32_t> live = Live(REC_POLYLINE);
  ASSERT_EQ(live.size(), 1u);
  ReadRecordAdress(live[0]);
  EXPECT_EQ(get_record_layer(), 2);
  EXPECT_EQ(AutomationLogCount(), 0);
  const CommandProcess* process = ProcessParam(32025);
  ASSERT_TRUE(process);
  EXPECT_EQ(process->StepCount, 3);
  EXPECT_EQ(process->StepFunctions[2], ElementLayerStep);
  ProcessClear();
}

// A text block's defaults taken in the group dialog: the block is built again with
// them and stays one text block; the drawing's current block attributes are kept.
TEST_F(ElementAttribTest, ATextBlockTakesTheDefaultsInTheGroupDialog) {
  const int32_t text = WriteText(1, 3, 4, 6);
  ASSERT_EQ(TextBlokkFromText(text, 20, 20), 0);
  std::vector<int32_t> groups = Live(REC_GROUP_START);
  ASSERT_EQ(groups.size(), 1u);
  TextBlokkLastUsedAttrib()->text.color = 6;
  TextBlokkCurrentAttrib()->text.color = 2;
  Pick(groups[0]);
  Clicks clicks{{2104, IDOK}};
  AutomationAnswerDialog("BoxSetDataAttrib", ClickAll, &clicks);
  EXPECT_EQ(ElementDataAttribBox(1, 1), 1);
  EXPECT_EQ(TextBlokkCurrentAttrib()->text.color, 2);
  groups = Live(REC_GROUP_START);
  ASSERT_EQ(groups.size(), 1u);
  Pick(groups[0]);
  EXPECT_EQ(GetGrafikType(), 512);
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  EXPECT_NEAR(reference[0], 20, 1e-9);  // placed where the block was
  EXPECT_NEAR(reference[1], 20, 1e-9);
  ASSERT_EQ(ReadTextBlokkData(), 1);
  EXPECT_EQ(TextBlokkCurrentAttrib()->text.color, 6);
  EXPECT_STREQ(TextBlokkCurrentText(), "Abc");
}

// A dimension takes the drawing's current dimension settings in the group dialog and is
// built again with them where it stood; the current settings keep their values.
TEST_F(ElementAttribTest, ADimensionTakesTheCurrentSettingsInTheGroupDialog) {
  DimensionStyle own{};
  own.dimensionLine = LineAttrib{0, 3, 0};
  own.extensionLine = LineAttrib{0, 5, 0};
  own.text.height = 3.5;
  own.text.width = 2.5;
  own.arrow.number = 3;
  own.arrow.sizeX = 3;
  own.arrow.sizeY = 1;
  own.decimals = 2;
  own.textDistance = 1;
  own.extensionOffset = 2;
  own.keepMeasuredPoints = 1;
  DimensionStyle current = own;
  current.decimals = 0;
  current.dimensionLine.color = 6;
  const double positions[2] = {0, 40};
  const double pairs[4] = {90, 10, 90, 12};
  SetDimensionBlockData(1, &own, 2, positions, pairs, nullptr, nullptr);
  MakeDimensionBlock();
  const double zero = 0, at[2] = {10, 20};
  SetTranszform(0, &at[0], &at[1], &zero);
  SetWriteGrafikType(DIMENSION_BLOCK_GRAPHIC_TYPE);
  ASSERT_EQ(PastePlaceDraw(1, 2, 1), 0);
  SetWriteGrafikType(0);
  std::vector<int32_t> groups = Live(REC_GROUP_START);
  ASSERT_EQ(groups.size(), 1u);
  // Another dimension's data read meanwhile: the dialog starts from this one's.
  SetDimensionBlockData(2, &current, 0, nullptr, nullptr, nullptr, nullptr);
  state().DimensionStyleSetting = current;
  Pick(groups[0]);
  Clicks clicks{{2104, IDOK}};
  AutomationAnswerDialog("BoxSetDataAttrib", ClickAll, &clicks);
  EXPECT_EQ(ElementDataAttribBox(1, 1), 1);
  EXPECT_EQ(std::memcmp(&state().DimensionStyleSetting, &current, sizeof current), 0);
  groups = Live(REC_GROUP_START);
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_EQ(DbElemReadAt(groups[0]), 1);
  EXPECT_EQ(GetGrafikType(), DIMENSION_BLOCK_GRAPHIC_TYPE);
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  EXPECT_NEAR(reference[0], 10, 1e-9);
  EXPECT_NEAR(reference[1], 20, 1e-9);
  ASSERT_EQ(ReadDimensionBlock(), 1);
  DimensionStyle read{};
  EXPECT_EQ(GetDimensionBlockKind(&read), 1);
  EXPECT_EQ(read.decimals, 0);
  EXPECT_EQ(read.dimensionLine.color, 6);
}

int ChooseThirdLayer(HWND dialog, const char*, void*) {
  AutomationSelect(dialog, 32015, 2);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// Command 32026: the elements inside the window go to the layer chosen; the one
// outside stays.
TEST_F(ElementAttribTest, TheWindowsElementsGoToTheChosenLayer) {
  auto line = [this](double y) {
    LineAttrib a{0, 3, 0};
    const double points[4] = {10, y, 30, y};
    SetLine(&a, 2, points);
    SetWriteLayer(1);
    record_write(REC_POLYLINE);
  };
  line(10);
  line(20);
  line(70);
  for (int32_t l = 1; l <= 4; ++l) std::snprintf(host_->DrawingSettingsRecord->Layers.Names[l - 1], 32, "Reteg%d", l);
  WindowLayerCommand();
  state().PointStatus = 1;
  state().PointHistory[0] = 40;
  state().PointHistory[1] = 30;
  state().PointHistory[2] = 0;
  state().PointHistory[3] = 0;
  AutomationAnswerDialog("BoxSetLayer", ChooseThirdLayer, nullptr);
  WindowLayerStep();
  ProcessClear();
  int32_t onThree = 0, onOne = 0;
  for (int32_t address : Live(REC_POLYLINE)) {
    ReadRecordAdress(address);
    if (get_record_layer() == 3) ++onThree;
    if (get_record_layer() == 1) {
      ++onOne;
      EXPECT_EQ(+state().PointList[0][1], 70);
    }
  }
  EXPECT_EQ(onThree, 2);
  EXPECT_EQ(onOne, 1);
}

int TypeText(HWND dialog, const char*, void* context) {
  AutomationSetText(dialog, 305, static_cast<const char*>(context));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ElementAttribTest, TheTextDialogKeepsAllOfA127CharacterText) {
  const int32_t text = WriteText(1, 3, 4, 6);
  Pick(text);
  const std::string typed(127, 'x');
  AutomationAnswerDialog("BoxSetTextAttrib", TypeText, const_cast<char*>(typed.c_str()));
  EXPECT_EQ(ElementTextAttribBox(1, 1), 1);
  const std::vector<int32_t> live = Live(REC_TEXT);
  ASSERT_EQ(live.size(), 1u);
  ReadRecordAdress(live[0]);
  EXPECT_EQ(+state().CharacterCount, 127);
  EXPECT_EQ(std::string(state().TextCharacters, 127), typed);
  EXPECT_EQ(+state().ElementTextAttrib.color, 3);  // the attributes were not taken
}

TEST_F(ElementAttribTest, ASecondElementDialogIsRefused) {
  const int32_t line = WriteLine(1, 3);
  Pick(line);
  struct Nested {
    int32_t result = -1;
  } nested;
  AutomationAnswerDialog(
      "BoxSetLineAttrib",
      [](HWND dialog, const char*, void* context) {
        static_cast<Nested*>(context)->result = ElementTextAttribBox(1, 0);
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      &nested);
  ElementLineAttribBox(REC_POLYLINE, 1, 0);
  EXPECT_EQ(nested.result, 0);
}

// The layer's survey, then the change of what was ticked: a text whose width differs
// gets width and height; the texts of another layer and those already equal are not
// written again.
int LetItRun(HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }

struct LayerRun {
  std::vector<int> ticks;
  int colourBox = -1;
  int sizeBox = -1;
};

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

int SurveyTickAndRun(HWND dialog, const char*, void* context) {
  auto* run = static_cast<LayerRun*>(context);
  // The survey starts once the dialog has painted its sample.
  UpdateWindow(dialog);
  Pump();
  if (!IsWindowEnabled(GetDlgItem(dialog, 2117))) SendMessageA(dialog, WM_COMMAND, 3205, 0);
  run->colourBox = static_cast<int>(IsDlgButtonChecked(dialog, 2116));
  run->sizeBox = static_cast<int>(IsDlgButtonChecked(dialog, 2117));
  for (int id : run->ticks) AutomationClick(dialog, id);
  AutomationClick(dialog, IDOK);
  Pump();
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ElementAttribTest, ALayerRunChangesOnlyWhatDiffersOnItsLayer) {
  state().TextAttribSetting = TextAttrib{};
  state().TextAttribSetting.color = 3;
  state().TextAttribSetting.width = 4;
  state().TextAttribSetting.height = 6;
  WriteText(1, 3, 2, 6);   // on the layer: only the width differs
  WriteText(1, 3, 4, 6);   // on the layer: equal
  WriteText(4, 3, 2, 6);   // another layer
  host_->DrawingSettingsRecord->ActiveLayer = 1;
  AutomationAnswerDialog("MadeLayerLineAttrib", LetItRun, nullptr);
  LayerRun run;
  run.ticks = {2117};
  AutomationAnswerDialog("BoxSetLayerTextAttrib", SurveyTickAndRun, &run);
  LayerTextAttribSet(window_);
  // The colours were all equal: unchecked; some size differed: indeterminate.
  EXPECT_EQ(run.colourBox, BST_UNCHECKED);
  EXPECT_EQ(run.sizeBox, BST_INDETERMINATE);
  const std::vector<int32_t> live = Live(REC_TEXT);
  ASSERT_EQ(live.size(), 3u);
  int32_t onLayerOne = 0, changed = 0;
  for (int32_t address : live) {
    ReadRecordAdress(address);
    if (get_record_layer() == 1) ++onLayerOne;
    if (get_record_layer() == 1 && state().ElementTextAttrib.width == 4) ++changed;
    if (get_record_layer() == 4) {
      EXPECT_EQ(+state().ElementTextAttrib.width, 2);
    }
  }
  EXPECT_EQ(onLayerOne, 2);
  EXPECT_EQ(changed, 2);
}

}  // namespace
