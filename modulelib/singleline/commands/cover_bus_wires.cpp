// The cover page's bus-wire line and bus-wire change commands.
#include "singleline/cover_bus_wires.h"

#include <cmath>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "identify.h"
#include "line_draw.h"
#include "message_box.h"
#include "output_targets.h"
#include "plans/bus_wire_editing.h"
#include "point_input.h"
#include "point_input_state.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "rubber_tool.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

namespace {

constexpr int32_t kFirstPointPrompt = 583, kEndPointPrompt = 584, kChangePrompt = 590, kDonePrompt = 114;
constexpr int32_t kNoLineQuestion = 501;
constexpr int32_t kQuestionIcon = 32, kOkCancel = 1;
constexpr int32_t kPickFlags = 11;
// GetPoint hands these codes to both steps of this command pair. A line goes on only for 1, 105
// and 106; other codes, 2 included, leave the line command through EndOfCommand.
constexpr uint8_t kPointGiven = 1, kLineEnd = 2, kEndAndGoOn = 105, kDropAndGoOn = 106;
// The sequencer's option bits of the line's first point, and those added for its end.
constexpr uint32_t kFirstPointBits = 0x80000000u | 0x02000000u | 0x1u;
constexpr uint32_t kEndPointBits = kFirstPointBits | 0x00100000u | 0x100u;

LineAttrib g_saved{};     // the host's line while the command runs
double g_rubber[4] = {};  // the segment the rubber band drew last
bool g_rubberShown = false;

ApplDllVezMu* Host() { return ModuleHost(); }
void OptionBitsSet(uint32_t bits) {
  // The option bits are unsigned because 0x80000000 does not fit a positive int32_t; the cast
  // keeps the pattern. They are added with OR after ProcessClear and the queued items, and before
  // CommandProcessing runs them.
  if (ApplDllVezMu* host = Host()) host->CommandMenuBits |= static_cast<int32_t>(bits);
}

// The line the designer chose while drawing is the bus-wire line of the next ones.
void AttribRemember() {
  // Has to run before AttribRestore, which overwrites the attribute read here. The comparison is
  // bytewise over the whole attribute, so the project settings are marked changed only when
  // something in the line differs.
  const BaseState* s = ModuleBaseState();
  if (!s) return;
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  if (std::memcmp(&settings.busWireLine, &s->LineAttribSetting, sizeof settings.busWireLine) == 0) return;
  settings.busWireLine = s->LineAttribSetting;
  settings.changed = 1;
}

void AttribRestore() {
  if (BaseState* s = ModuleBaseState()) s->LineAttribSetting = g_saved;
}

// The names along the bus-wire lines, as the page's after-redraw hook draws them.
void BusWireNamesRedraw() {
  ApplDllVezMu* host = Host();
  if (host && host->PostRedrawHook) host->PostRedrawHook();
}

void SegmentWrite(const double* segment) {
  const BaseState* s = ModuleBaseState();
  if (!s) return;
  CommandTypeChange();
  SetLine(&s->LineAttribSetting, 2, segment);
  // The record's graphic type carries the bus wire as an offset: wire 2 is stored as
  // kCoverBusWireFirstType + 2, and BusWireChangeStep gets 2 back by subtracting the same base.
  // The former type is put back after the write so that later records do not become bus wires.
  const int32_t keptType = SetWriteGrafikType(kCoverBusWireFirstType + BusWireView().moduleBusWire);
  SetWriteLayer_KeepGType(GetWriteLayer());
  record_write(REC_POLYLINE);
  SetWriteGrafikType(keptType);
  set_draw_maszk(1);
  LineDraw(3);
  BusWireNamesRedraw();
}

void RubberErase() {
  // The band is taken off by drawing the same segment a second time, so g_rubber must still hold
  // the coordinates last drawn and the host's line must not have been restored yet. The flag stops
  // a second drawing when no band is on the screen.
  if (!g_rubberShown) return;
  const BaseState* s = ModuleBaseState();
  if (!s) return;
  ScreenON();
  SetLine(&s->LineAttribSetting, 2, g_rubber);
  LineDrawScreen();
  ScreenOFF();
  g_rubberShown = false;
}

int32_t EndOfCommand() {
  AttribRestore();
  ProcessClear();
  EnabledToolBarAll();
  return 0;
}

}  // namespace

// Flat x, y pairs. Between two steps the list holds at most the start point (two values), because
// the second point writes the segment and empties it.
std::vector<double>& BusWireLinePoints() {
  static std::vector<double> points;
  return points;
}

bool BusWireSegmentHorizontal(const double* start, const double* to) {
  // Equal distances count as vertical, since the comparison is strict.
  return std::fabs(start[0] - to[0]) > std::fabs(start[1] - to[1]);
}

// Projects the target onto the axis with the longer distance. From (10, 10) towards (13, 40) the
// distances are 3 and 30, so the segment is vertical and ends at (10, 40).
void BusWireSegmentEnd(const double* start, const double* to, double* end) {
  if (BusWireSegmentHorizontal(start, to)) {
    end[0] = to[0];
    end[1] = start[1];
  } else {
    end[0] = start[0];
    end[1] = to[1];
  }
}

void BusWireLineCommand() {
  ProcessClear();
  PressedToolBar(kBusWireLineCommand);
  BusWireLinePoints().clear();
  // Every line starts with this choice, also when the step restarts the command. A cancelled
  // dialog returns before the host's line is exchanged, so there is nothing to restore.
  if (!BusWireSelectDlg(ModuleMainWindow())) {
    EnabledToolBarAll();
    return;
  }
  if (BaseState* s = ModuleBaseState()) {
    // Callers that restart the command must have restored the host's line first; otherwise the
    // bus-wire line would be saved here as the host's own.
    g_saved = s->LineAttribSetting;
    s->LineAttribSetting = CurrentProjectSettings().busWireLine;
  }
  ProcessItem(Point, nullptr, kFirstPointPrompt, ModuleResourceInstance(), 0);
  ProcessItem(BusWireLineStep, nullptr, 0, nullptr, 0);
  OptionBitsSet(kFirstPointBits);
  CommandProcessing();
}

// Called once for each point input. The first point queues a second input with the rubber band,
// the second one writes the segment and starts the next line; returns 1 while the command goes on
// and 0 when it has ended.
int32_t BusWireLineStep() {
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  std::vector<double>& p = BusWireLinePoints();
  if (status == kPointGiven) {
    AttribRemember();
    // The direction is the rubber band's, as the designer saw it.
    if (!p.empty()) {
      double rubber[2] = {};
      GetRubOldPoint(rubber);
      // The direction comes from the band's point, but the length from the point given. With the
      // start at (10, 20), the band at (50, 25) and the point at (52, 27), 40 > 5 makes it
      // horizontal and the stored end is (52, 20).
      if (BusWireSegmentHorizontal(p.data(), rubber))
        point[1] = p[1];
      else
        point[0] = p[0];
    }
    p.push_back(point[0]);
    p.push_back(point[1]);
    if (p.size() >= 4) {
      // The written line takes the band's place, so the flag is dropped without another drawing;
      // SegmentWrite draws the line itself.
      g_rubberShown = false;
      SegmentWrite(p.data());
      p.clear();
      AttribRestore();
      BusWireLineCommand();
      return 1;
    }
    // The host's line is not restored here, since the band and the segment are still to be drawn
    // with the chosen bus-wire line.
    ProcessClear();
    ProcessItem(Point, BusWireLineRubber, kEndPointPrompt, ModuleResourceInstance(), 0);
    ProcessItem(BusWireLineStep, nullptr, 0, nullptr, 0);
    PressedToolBar(kBusWireLineCommand);
    OptionBitsSet(kEndPointBits);
    CommandProcessing();
    return 1;
  }
  if (status == kLineEnd && p.size() >= 4) SegmentWrite(p.data());
  else RubberErase();
  p.clear();
  if (status == kEndAndGoOn || status == kDropAndGoOn) {
    // Remember, restore, restart, in this order: the restore overwrites what is to be remembered,
    // and the restart saves the host's line afresh.
    AttribRemember();
    AttribRestore();
    BusWireLineCommand();
    return 1;
  }
  return EndOfCommand();
}

void BusWireLineRubber(int32_t flags) {
  if (!(flags & 6)) {
    GumiModHiba("030.025");
    return;
  }
  const BaseState* s = ModuleBaseState();
  const PointInputState* input = PointInputStateRecord();
  if (!s || !input) return;
  // Flag 4 takes the old band off and flag 2 draws a new one. With both set the erase must come
  // first, because the drawing below overwrites g_rubber.
  if (flags & 4) RubberErase();
  if (!(flags & 2)) return;
  rubber_no(2);
  double to[2] = {};
  GetRubOldPoint(to);
  // The start is read from the point input's own state; only the free end is straightened, into
  // the last two values of g_rubber.
  g_rubber[0] = input->StartPoint[0];
  g_rubber[1] = input->StartPoint[1];
  BusWireSegmentEnd(g_rubber, to, g_rubber + 2);
  ScreenON();
  SetLine(&s->LineAttribSetting, 2, g_rubber);
  LineDrawScreen();
  ScreenOFF();
  g_rubberShown = true;
  SetPointDeltaRubberToolText(g_rubber[0], g_rubber[1], g_rubber[2], g_rubber[3]);
}

void BusWireChangeCommand() {
  ProcessClear();
  PressedToolBar(kBusWireChangeCommand);
  ProcessItem(Point, nullptr, kChangePrompt, ModuleResourceInstance(), kPickFlags);
  ProcessItem(BusWireChangeStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

int32_t BusWireChangeStep() {
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  ProcessClear();
  MessageLine(kDonePrompt, ModuleResourceInstance());
  if (status != kPointGiven) {
    EnabledToolBarAll();
    return 0;
  }
  if (IdSearchExistItem() == REC_POLYLINE) {
    const int32_t type = GetGrafikType();
    if (type >= kCoverBusWireFirstType && type <= kCoverBusWireLastType) {
      // The address is kept before the dialog opens, because the record is read again by it
      // afterwards. The wire found becomes the current one in BusWireView, where the choice is
      // also read from after the dialog.
      const int32_t address = GetIndentJel();
      BusWireView().moduleBusWire = type - kCoverBusWireFirstType;
      set_draw_maszk(1);
      SetHighLight();
      LineDraw(3);
      SetDrawLight();
      const bool chosen = BusWireSelectDlg(ModuleMainWindow()) != 0;
      // The line is drawn again in the normal light whether or not a wire was chosen, so the
      // highlight is gone before the cancel branch returns.
      ReadRecordAdress(address);
      set_draw_maszk(1);
      LineDraw(3);
      if (!chosen) {
        EnabledToolBarAll();
        return 0;
      }
      BusWireLineRewrite(address, BusWireView().moduleBusWire, nullptr);
      BusWireChangeCommand();
      return 1;
    }
  }
  // Reached when the pick is no polyline, or one with a graphic type outside the bus-wire range.
  // With questions turned on, Cancel ends the command; otherwise a beep is enough and the pick
  // starts again.
  if (SystemPathsWord(kPathsConfirmQuestions)) {
    if (VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kNoLineQuestion, "", kQuestionIcon,
                           kOkCancel) == IDCANCEL) {
      EnabledToolBarAll();
      return 0;
    }
  } else {
    MessageBeep(0);
  }
  BusWireChangeCommand();
  return 1;
}

// Replaces a polyline record by one with the same points and layer but the type of `busWire`. A
// null `line` keeps the record's own attribute. Returns the address taken just before the new
// record is written, or 0 if there is no base state or the address is not positive.
int32_t BusWireLineRewrite(int32_t address, int32_t busWire, const LineAttrib* line) {
  if (!ModuleBaseState() || address <= 0) return 0;
  CommandTypeChange();
  const double zero = 0;
  // A zero shift and angle, so that no transformation left from earlier drawing gets into the
  // points that are read and written back.
  SetTranszform(0, &zero, &zero, &zero);
  set_record_adress(address);
  // Layer, attribute and points must all be taken out before DeleteNextRecord, as the new record
  // is built from them.
  const int32_t layer = get_record_layer();
  record_data_read(REC_POLYLINE);
  LineAttrib own{};
  int32_t count = 0;
  std::vector<double> points(2 * MAX_WORK_POINTS);
  GetLine(&own, &count, points.data());
  SetIndentJel(address);
  DeleteNextRecord();
  // The record is written from the work area, which the delete may have used.
  SetLine(line ? line : &own, count, points.data());
  const int32_t keptLayer = GetWriteLayer();
  const int32_t keptType = SetWriteGrafikType(kCoverBusWireFirstType + busWire);
  SetWriteLayer_KeepGType(layer);
  DrawingDataAdress(1);
  const int32_t at = get_record_adress(1001);
  record_write(REC_POLYLINE);
  SetWriteGrafikType(keptType);
  SetWriteLayer(keptLayer);
  WindowRedraw();
  return at;
}

}  // namespace singleline
