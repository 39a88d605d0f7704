// The draw-channel command on the sequencer: the first point, the second point with the
// outline as rubber band, the layer question, the channel made as one undo step, and the
// command started again for the next channel.
#include "channels/draw_channel_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/cablerun_command_ids.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "base/analysis_settings.h"
#include "channels/active_layer.h"
#include "channels/channel_geometry.h"
#include "channels/channel_joining.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "message_box.h"
#include "point_input.h"
#include "record_api.h"
#include "rubber_bands.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;

namespace {

constexpr int32_t kDrawButton = IDM_CABLERUN_CHANNEL_DRAW;
constexpr int32_t kFirstPrompt = 9203;
constexpr int32_t kSecondPrompt = 9204;
constexpr int32_t kEndedMessage = 114;
constexpr int32_t kExclamationIcon = 48;
constexpr uint8_t kPointGiven = 1;
constexpr uint8_t kPointRestart = 106;

struct DrawState {
  double start[2] = {};
  double previous[2] = {};
  double snapAngle = 0;
};
DrawState& State() {
  static DrawState state;
  return state;
}

const ChannelStandard& Settings() { return ChannelStandards().current; }
double Tolerance() { return Settings().leftHalfWidth + Settings().rightHalfWidth; }

// The point given and its status; the running command is ended either way.
uint8_t PointTaken(double point[2]) {
  double given[8] = {};
  const uint8_t status = GetPoint(given);
  point[0] = given[0];
  point[1] = given[1];
  ProcessClear();
  MessageLine(kEndedMessage, ModuleResourceInstance());
  return status;
}

void Run(int32_t prompt, RubberBandProc rubber, CommandStepProc next, bool drawing) {
  ProcessClear();
  ProcessItem(Point, rubber, prompt, ModuleResourceInstance(), 0);
  ProcessItem(next, nullptr, 0, nullptr, 0);
  PressedToolBar(kDrawButton);
  if (ApplDllVezMu* host = ModuleHost()) {
    host->InteractionBits |= 0x80;
    if (drawing) {
      host->InteractionBits |= 0x80000 | 0x100;
      host->MouseModeBits |= 0x10;
    }
    host->CommandMenuId = kDrawButton;
  }
  CommandProcessing();
}

void Segment(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  LineDraw(1);
}

// The outline, the cross at the start and the axis of a channel of the current
// standard, on the screen only.
void DrawChanelRubber(const double c[2], const double s[2]) {
  DrawChanelOutlineRubber(c, s, Settings().leftHalfWidth, Settings().rightHalfWidth, Settings().planOutline);
}

}  // namespace

void DrawChanelOutlineRubber(const double c[2], const double s[2], double pos, double neg, const LineAttrib& outline) {
  const double dx = c[0] - s[0], dy = c[1] - s[1], l = std::hypot(dx, dy);
  if (l <= 10) return;
  const double u[2] = {dx / l, dy / l}, n[2] = {-u[1], u[0]};
  const double corners[10] = {s[0] + pos * n[0], s[1] + pos * n[1], s[0] - neg * n[0], s[1] - neg * n[1],
                              c[0] - neg * n[0], c[1] - neg * n[1], c[0] + pos * n[0], c[1] + pos * n[1],
                              s[0] + pos * n[0], s[1] + pos * n[1]};
  SetLine(&outline, 5, corners);
  LineDraw(1);
  const BaseState* base = ModuleBaseState();
  const double scale = base && base->XScale > 0 ? base->XScale : 1.0;
  const double half = 2.5 / scale;
  const LineAttrib cross{0, 0, 1};
  Segment(cross, s[0] - half, s[1], s[0] + half, s[1]);
  Segment(cross, s[0], s[1] - half, s[0], s[1] + half);
  Segment(LineAttrib{3, 0, 0}, s[0], s[1], c[0], c[1]);
}

double& LastSnapAngle() { return State().snapAngle; }
const double* ChanelStartPoint() { return State().start; }

int32_t SnapToChanel(const double p[2], double out[2], int32_t skipAddress, double tolerance, uint8_t* graphics) {
  out[0] = p[0];
  out[1] = p[1];
  LastSnapAngle() = 0;
  int32_t result = 0;
  const double r = tolerance * 0.5;
  DrawingDataAdress(1);
  const int32_t end = get_record_adress(1001);
  rewind_record();
  auto read = std::make_unique<ChanelElement>();
  for (uint8_t t = next_record(REC_GROUP_START, 1); t != REC_TERMINATOR; t = next_record(REC_GROUP_START, 1)) {
    const int32_t address = get_record_adress(1002);
    if (address >= end) break;
    if (t != REC_GROUP_START || address == skipAddress) continue;
    if (GetGrafikType() != kChanelGroupType || DbElemReadAt(address) != 1) continue;
    char name[50] = {};
    DbElemNamesGet(name, nullptr, nullptr);
    if (std::strcmp(name, kChanelElementName) == 0) {
      double a[2], b[2], distPos, distNeg, frame[4], reference[3];
      ChanelGroupEnds(a, b, distPos, distNeg);
      DbElemFrameGet(frame, reference);
      const double theta = reference[2];
      double foot[2];
      bool snapped = true;
      if (std::hypot(p[0] - a[0], p[1] - a[1]) < r) {
        out[0] = a[0], out[1] = a[1];
        LastSnapAngle() = theta;
      } else if (std::hypot(p[0] - b[0], p[1] - b[1]) < r) {
        out[0] = b[0], out[1] = b[1];
        LastSnapAngle() = -theta;
      } else if (PointOnChanelBody(a, b, p, 1, distPos, distNeg, foot)) {
        out[0] = foot[0], out[1] = foot[1];
        LastSnapAngle() = theta;
      } else {
        snapped = false;
      }
      if (snapped) {
        result = 1;
        if (graphics && ReadChannelElementData(*read) == 1)
          std::memcpy(graphics, &read->settings, kChannelGraphicsSize);
      }
    }
    DrawingDataAdress(1);
    set_record_adress(address);
  }
  return result;
}

void StartDrawChanelCommand() {
  Run(kFirstPrompt, nullptr, ChanelFirstPointStep, false);
}

int32_t ChanelFirstPointStep() {
  double point[2];
  if (PointTaken(point) != kPointGiven) return 0;
  PressedToolBar(kDrawButton);
  DrawState& s = State();
  SnapToChanel(point, s.start, 0, Tolerance(), nullptr);
  s.previous[0] = s.start[0];
  s.previous[1] = s.start[1];
  Run(kSecondPrompt, ChanelRubberBand, ChanelSecondPointStep, true);
  return 0;
}

int32_t ChanelSecondPointStep() {
  double point[2];
  const uint8_t status = PointTaken(point);
  if (status == kPointRestart) {
    StartDrawChanelCommand();
    return 0;
  }
  if (status != kPointGiven) return 0;
  PressedToolBar(kDrawButton);
  double end[2];
  SnapToChanel(point, end, 0, Tolerance(), nullptr);
  if (AskActiveLayer(ChanelRubberBand, kDrawButton) != 0) return 0;
  CommandTypeChange();
  const ChanelPlanningSettings& planning = ChannelPlanningSettingsRecord();
  CreateChanelElement(State().start, end, planning.NewChanelStartElevation, planning.NewChanelEndElevation, Settings());
  StartDrawChanelCommand();
  return 0;
}

void ChanelRubberBand(int32_t flags) {
  DrawState& s = State();
  if (flags & 4) DrawChanelRubber(s.previous, s.start);
  if (flags & 2) {
    rubber_no(flags);
    double at[2] = {};
    GetRubPoint(at);
    s.previous[0] = at[0];
    s.previous[1] = at[1];
    DrawChanelRubber(s.previous, s.start);
  }
}
