// The comb placing command on the sequencer: the channel point, the preview from the
// paste buffer, the comb written into the drawing.
#include "combs/comb_command.h"

#include <cmath>
#include <cstring>

#include "base/cablerun_command_ids.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cablelists/cable_list.h"
#include "channels/active_layer.h"
#include "channels/channel_drawing.h"
#include "channels/draw_channel_command.h"
#include "combs/comb_drawing.h"
#include "command_sequencer.h"
#include "docfiles/plan_file_name.h"
#include "frame/geometry.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "moduleentry/module_boxes.h"
#include "base/state_files.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "point_mouse.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/field_database.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kCombButton = IDM_CABLERUN_COMB_PLACE;
constexpr int32_t kCombSettingsCommand = IDM_CABLERUN_COMB_DEFAULTS;
constexpr int32_t kPickPrompt = 9216;
constexpr int32_t kPlacePrompt = 9217;
constexpr int32_t kOffChannelQuestion = 9218;
constexpr int32_t kEndedMessage = 114;
constexpr uint8_t kPointGiven = 1;
constexpr int32_t kRubberDraw = 2;
constexpr int32_t kRubberErase = 4;
constexpr int32_t kFloatingMenu = 0x80;
constexpr int32_t kFloatingMenuDrag = 0x100;

double Wrapped(double a) {
  while (a > 360.0) a -= 360.0;
  while (a < -360.0) a += 360.0;
  return a;
}

void Ended() {
  ProcessClear();
  MessageLine(kEndedMessage, ModuleResourceInstance());
}

void Run(int32_t prompt, RubberBandProc rubber, CommandStepProc step, int32_t flags, bool dragging) {
  ProcessClear();
  ProcessItem(Point, rubber, prompt, ModuleResourceInstance(), flags);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  if (ApplDllVezMu* host = ModuleHost()) {
    host->InteractionBits |= kFloatingMenu | (dragging ? kFloatingMenuDrag : 0);
    host->CommandMenuId = kCombSettingsCommand;
  }
  PressedToolBar(kCombButton);
  CommandProcessing();
}

// The comb of the working settings with its offset from the channel point.
CombAttributes Attributes(double x, double y) {
  const CombCommandState& s = CombCommand();
  CombAttributes a{};
  a.offsetX = x - s.channelPoint[0];
  a.offsetY = y - s.channelPoint[1];
  a.segment = CombSegmentNumber();
  a.settings = s.settings;
  return a;
}

// The comb's records built into the paste buffer; the corners of its frame.
void BuildInPaste(const CombAttributes& a, double corners[8]) {
  const CombCommandState& s = CombCommand();
  DrawingDataAdress(0);
  const std::vector<int32_t>& list = CombCableIndexList();
  DrawCableComb(a, s.graphics, corners, 0, static_cast<int32_t>(list.size()), list.data(), 0);
}

void ListsFree() {
  CombCommandState& s = CombCommand();
  if (!CombCableIndexList().empty() && s.listLoaded && cablelists::CableListCount() > 0) cablelists::CableListMemoryFree();
  s.listLoaded = false;
  CombCableIndexListFree();
}

}  // namespace

bool ModuleAnswerYes(int32_t textId) {
  const int answer = ModuleQuestionBox(textId, MB_YESNO);
  return answer == IDYES || answer == 1;
}

CombCommandState& CombCommand() {
  static CombCommandState state;
  return state;
}

double SnappedChannelDirection() { return -LastSnapAngle(); }

void CombAngleFromChannel(CombSettings& settings, double direction, const double p[2], const double c[2]) {
  if ((settings.directionFlags & 0x03) == 0) return;
  double angle = direction;
  if (settings.directionFlags & 0x02) angle = Wrapped(angle - 90.0);
  const double ux = c[0] - p[0], uy = c[1] - p[1], length = std::hypot(ux, uy);
  const double r = direction * kDegreeToRadian;
  if (length > 0 && std::cos(r) * (uy / length) - std::sin(r) * (ux / length) > 0) {
    settings.directionFlags |= 0x04;
    angle = Wrapped(angle + 180.0);
  } else {
    settings.directionFlags &= static_cast<uint8_t>(~0x04);
  }
  settings.angle = -angle;
}

void StartCombCommand() {
  CombCommand().settings = CombSettingsRecord();
  Run(kPickPrompt, nullptr, CombPickChannelPoint, 11, false);
}

int32_t CombPickChannelPoint() {
  double given[8] = {};
  if (GetPoint(given) != kPointGiven) {
    Ended();
    return 0;
  }
  CombCommandState& s = CombCommand();
  const ChannelStandard& current = ChannelStandards().current;
  const double tolerance = static_cast<double>(current.leftHalfWidth) + current.rightHalfWidth;
  uint8_t graphics[kChannelGraphicsSize] = {};
  if (SnapToChanel(given, s.channelPoint, 0, tolerance, graphics) != 1) {
    if (ModuleAnswerYes(kOffChannelQuestion)) StartCombCommand();
    else Ended();
    return 0;
  }
  std::memcpy(&s.graphics, graphics, sizeof graphics);
  CombAngleFromChannel(s.settings, SnappedChannelDirection(), given, s.channelPoint);
  ListsFree();
  double angle = 0;
  if (ReadChannelCablesAtPoint(s.channelPoint[0], s.channelPoint[1], angle) == 1 && !CombCableIndexList().empty()) {
    char path[kFieldPathSize] = "";
    BuildPlanFileName("KabelList", "Kab", path);
    s.listLoaded = cablelists::ReadKabFile(path) == 1;
  }
  Run(kPlacePrompt, CombPreviewRubber, CombPlacePoint, 0, true);
  return 0;
}

void CombPreviewDraw(const double channelPoint[2], const double combPoint[2]) {
  ApplDllVezMu* host = ModuleHost();
  BaseState* base = ModuleBaseState();
  const PasteScaleOne scale;
  ScreenON();
  CombCommandState& s = CombCommand();
  const double kept[2] = {s.channelPoint[0], s.channelPoint[1]};
  s.channelPoint[0] = channelPoint[0];
  s.channelPoint[1] = channelPoint[1];
  double corners[8];
  BuildInPaste(Attributes(combPoint[0], combPoint[1]), corners);
  double x = channelPoint[0], y = channelPoint[1];
  const double none = 0;
  SetTranszform(0, &x, &y, &none);
  s.channelPoint[0] = kept[0];
  s.channelPoint[1] = kept[1];
  uint32_t highlight = 0;
  if (base && host) {
    std::memcpy(&highlight, &base->HighlightColor, sizeof highlight);
    const uint32_t modification = host->ModificationColor;
    std::memcpy(&base->HighlightColor, &modification, sizeof modification);
  }
  PasteRedraw(1, 2, 252);
  if (base) std::memcpy(&base->HighlightColor, &highlight, sizeof highlight);
  DrawingDataAdress(1);
  ScreenOFF();
}

bool RubberPointTaken(int32_t flags, const char* tag, double at[2]) {
  if ((flags & (kRubberDraw | kRubberErase)) == 0) {
    GumiModHiba(tag);
    return false;
  }
  if (flags & kRubberErase) {
    RajzFrissitVirtKeprol();
    if (!(flags & kRubberDraw)) return false;
    InvalidateCursorCache();
  }
  rubber_no(flags);
  GetRubPoint(at);
  return true;
}

void CombPreviewRubber(int32_t flags) {
  double at[2] = {};
  if (RubberPointTaken(flags, "030.027", at)) CombPreviewDraw(CombCommand().channelPoint, at);
}

int32_t CombPlacePoint() {
  double given[8] = {};
  const uint8_t status = GetPoint(given);
  Ended();
  if (status != kPointGiven) {
    ListsFree();
    return 0;
  }
  if (AskActiveLayer(CombPreviewRubber, kCombButton) != 0) {
    ListsFree();
    return 0;
  }
  CommandTypeChange();
  PlaceComb(given[0], given[1]);
  ListsFree();
  StartCombCommand();
  return 0;
}

bool PlaceComb(double x, double y) {
  const CombAttributes a = Attributes(x, y);
  // A comb at its own channel point has no drawing: no empty element is made.
  if (std::hypot(a.offsetX, a.offsetY) <= 10.0) {
    MessageBeep(0);
    return false;
  }
  const PasteScaleOne scale;
  double corners[8];
  BuildInPaste(a, corners);
  WriteCombElementData(a, corners, kCombGroupType);
  PastePlacedAt(CombCommand().channelPoint[0], CombCommand().channelPoint[1], true);
  return true;
}

void PastePlacedAt(double x, double y, bool screen) {
  const double none = 0;
  SetTranszform(0, &x, &y, &none);
  constexpr int32_t kKeepTypes = 20;
  if (screen) ScreenON();
  PastePlaceDraw(1, kKeepTypes, 1);
  if (screen) ScreenOFF();
  SetWriteGrafikType(0);
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->VirtualDisplayOn) {
    VirtON();
    DrawingDataAdress(0);
    PastePlaceDraw(1, 1, 0);
  }
  DrawingDataAdress(1);
}
