// The pick command of the cable network: the element at the entered point identified and
// its joint, arm or handle moved, each move its own command on the sequencer with a
// rubber band from the paste buffer or of outlines, and the picking command started
// again after it.
#include "channels/cable_pick_command.h"

#include <cmath>
#include <cstring>
#include <array>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "cable_list.h"
#include "channels/channel_attrib_dialog.h"
#include "channels/channel_delete_command.h"
#include "channels/channel_drawing.h"
#include "channels/channel_element.h"
#include "channels/channel_geometry.h"
#include "channels/channel_joining.h"
#include "channels/draw_channel_command.h"
#include "channels/group_walk.h"
#include "combs/comb_attrib_dialog.h"
#include "combs/comb_command.h"
#include "combs/comb_element.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "docfiles/plan_file_name.h"
#include "element_commands.h"
#include "frame/geometry.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "identify.h"
#include "message_box.h"
#include "moduleentry/module_boxes.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "network/analysis_settings.h"
#include "places/place_attrib_dialog.h"
#include "places/place_blocks.h"
#include "places/place_element.h"
#include "point_input.h"
#include "point_mouse.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/field_database.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"

namespace {

constexpr int32_t kPickButton = 13861;
constexpr int32_t kPickPrompt = 9219;
constexpr int32_t kJointPrompt = 9207;
constexpr int32_t kAnchorPrompt = 9216;
constexpr int32_t kArmEndPrompt = 9217;
constexpr int32_t kOffChannelQuestion = 9218;
constexpr int32_t kHandlePrompt = 9263;
constexpr int32_t kNotOursQuestion = 9401;
constexpr int32_t kEndedMessage = 114;
constexpr int32_t kCommElementMessage = 1525;  // the shell's string table
constexpr int32_t kStopIcon = 16;
constexpr uint8_t kPointGiven = 1;
constexpr uint8_t kGroupRecord = 248;
constexpr int32_t kCommElementType = 642000;
constexpr int32_t kDeleteElement = 367, kDeleteGroup = 643, kMoveElement = 369, kMoveGroup = 645;
constexpr int32_t kCommandTakenOver = 2;
constexpr int32_t kMoveRunning = 0x100;
constexpr int32_t kJointMost = 8;
constexpr int32_t kCodeStart = 1, kCodeEnd = 8;

ApplDllVezMu* Host() { return ModuleHost(); }
double Width(const ChanelElement& c) { return static_cast<double>(c.settings.leftHalfWidth) + c.settings.rightHalfWidth; }

// What the running move works on.
struct PickState {
  int32_t group = 0;                  // the picked group's address
  // The joint move: the channels at the joint as they were, and how each meets it.
  int32_t count = 0;
  ChanelElement channels[kJointMost];
  int32_t codes[kJointMost] = {};
  int32_t addresses[kJointMost] = {};
  double previous[2] = {};
  bool previousShown = false;
  // The comb moves.
  double anchor[2] = {}, armEnd[2] = {};
  // The place handle move.
  PlaceElementRecord place{};
  double origin[2] = {}, angle = 0;
};
PickState& State() {
  static const std::unique_ptr<PickState> state = std::make_unique<PickState>();
  return *state;
}

void Ended() {
  ProcessClear();
  MessageLine(kEndedMessage, ModuleResourceInstance());
}

void MoveRun(int32_t prompt, RubberBandProc rubber, CommandStepProc step, HostIntHook redraw) {
  ProcessItem(Point, rubber, prompt, ModuleResourceInstance(), 0);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  if (ApplDllVezMu* host = Host()) {
    host->CommandRedrawHook = redraw;
    host->CommandMenuBits |= kMoveRunning;
  }
  CommandProcessing();
}

void RedrawHookClear() {
  if (ApplDllVezMu* host = Host()) {
    host->CommandRedrawHook = nullptr;
    host->CommandMenuBits &= ~kMoveRunning;
  }
}

// The command that handed the element over starts again.
void Restart() {
  RedrawHookClear();
  const int32_t running = CableRunningCommand();
  if (running == kPickButton) {
    CablePickCommand();
    return;
  }
  if (running > 0) {
    CreateModAttribCommand(running);
    CommandProcessing();
  }
}

void GroupDraw(int32_t address, bool highlighted) {
  const ApplDllVezMu* host = Host();
  if (highlighted && host) SetOldColor(host->ModificationColor);
  record_adress_wiew(address);
  if (highlighted) SetDrawLight();
}

// The channel group whose start and end are these, on the current drawing: its address,
// 0 when none.
int32_t ChannelGroupAt(const double start[2], const double end[2]) {
  int32_t found = 0;
  CableGroupsWalk([&](int32_t address, int32_t type) {
    if (type != kChanelGroupType) return false;
    double a[2], b[2], pos, neg;
    ChanelGroupEnds(a, b, pos, neg);
    if (std::hypot(a[0] - start[0], a[1] - start[1]) < 1e-6 && std::hypot(b[0] - end[0], b[1] - end[1]) < 1e-6) {
      found = address;
      return true;
    }
    return false;
  });
  return found;
}

// The joint set: every channel of the page whose start or end lies within half its
// width of the point.
void JointCollect(const double point[2]) {
  PickState& s = State();
  s.count = 0;
  auto read = std::make_unique<ChanelElement>();
  CableGroupsWalk([&](int32_t address, int32_t type) {
    if (type != kChanelGroupType) return false;
    char name[50] = {};
    DbElemNamesGet(name, nullptr, nullptr);
    if (std::strcmp(name, kChanelElementName) != 0 || ReadChannelElementData(*read) != 1) return false;
    const double half = Width(*read) * 0.5;
    double a[2], b[2];  // the element lies packed: its ends are copied out
    std::memcpy(a, read->data.start, sizeof a);
    std::memcpy(b, read->data.end, sizeof b);
    int32_t code = 0;
    if (std::hypot(a[0] - point[0], a[1] - point[1]) < half) code = kCodeStart;
    else if (std::hypot(b[0] - point[0], b[1] - point[1]) < half) code = kCodeEnd;
    if (code == 0) return false;
    if (s.count >= kJointMost) {
      MessageBeep(0);
      return false;
    }
    std::memcpy(&s.channels[s.count], read.get(), sizeof(ChanelElement));
    s.codes[s.count] = code;
    s.addresses[s.count] = address;
    ++s.count;
    return false;
  });
}

// The fixed end of joint channel i and its moved end at p.
void JointEnds(int32_t i, const double p[2], double start[2], double end[2]) {
  const PickState& s = State();
  const ChanelData& d = s.channels[i].data;
  const bool startMoves = s.codes[i] == kCodeStart;
  start[0] = startMoves ? p[0] : d.start[0];
  start[1] = startMoves ? p[1] : d.start[1];
  end[0] = startMoves ? d.end[0] : p[0];
  end[1] = startMoves ? d.end[1] : p[1];
}

void JointRubberDraw(const double p[2]) {
  const PickState& s = State();
  for (int32_t i = 0; i < s.count; ++i) {
    double a[2], b[2];
    JointEnds(i, p, a, b);
    const ChanelElement& c = s.channels[i];
    const LineAttrib outline = c.settings.planOutline;
    // Drawn from the joint, so that the cross marks the point being moved.
    if (s.codes[i] == kCodeStart) DrawChanelOutlineRubber(b, a, c.settings.leftHalfWidth, c.settings.rightHalfWidth, outline);
    else DrawChanelOutlineRubber(a, b, c.settings.rightHalfWidth, c.settings.leftHalfWidth, outline);
  }
}

// The comb's cables at its anchor for the preview, with the plan's cable list.
void CombCablesAt(const double anchor[2]) {
  CombCommandState& c = CombCommand();
  CombCableIndexListFree();
  double angle = 0;
  c.listLoaded = false;
  if (ReadChannelCablesAtPoint(anchor[0], anchor[1], angle) == 1 && !CombCableIndexList().empty()) {
    char path[kFieldPathSize] = "";
    BuildPlanFileName("KabelList", "Kab", path);
    c.listLoaded = ReadKabFile(path) == 1;
  }
}

void CombListsFree() {
  CombCommandState& c = CombCommand();
  if (c.listLoaded && CableListCount() > 0) CableListMemoryFree();
  c.listLoaded = false;
  CombCableIndexListFree();
}

// A move broken off: the picked group drawn normally again, the command ended.
void MoveEnded() {
  PickedGroupHighlight(0);
  RedrawHookClear();
  MessageLine(kEndedMessage, ModuleResourceInstance());
}
void CombMoveEnded() {
  CombListsFree();
  MoveEnded();
}

double ChannelTolerance() {
  const ChannelStandard& current = ChannelStandards().current;
  return static_cast<double>(current.leftHalfWidth) + current.rightHalfWidth;
}

// The place's frame: a world point in it, and back.
void PlaceLocal(const double p[2], double out[2]) {
  const PickState& s = State();
  const double r = s.angle * kDegreeToRadian, dx = p[0] - s.origin[0], dy = p[1] - s.origin[1];
  out[0] = dx * std::cos(r) - dy * std::sin(r);
  out[1] = dx * std::sin(r) + dy * std::cos(r);
}

// The picked place group read with its origin and angle; false (a beep) when it does
// not read as a place.
bool PickedPlaceRead(int32_t address) {
  PickState& s = State();
  s.group = address;
  DrawingDataAdress(1);
  if (DbElemReadAt(address) != 1 || ReadPlaceElementData(s.place) != 1) {
    MessageBeep(0);
    return false;
  }
  double frame[4], reference[3];
  DbElemFrameGet(frame, reference);
  s.origin[0] = reference[0];
  s.origin[1] = reference[1];
  s.angle = reference[2];
  return true;
}

void PlaceHandlePick(int32_t address) {
  if (!PickedPlaceRead(address)) return;
  PickedGroupHighlight(1);
  PressedToolBar(kPickButton);
  ProcessClear();
  MoveRun(kHandlePrompt, PlaceHandleRubber, PlaceHandleMoveStep, PickedGroupHighlight);
}

// The graphic type of the record hit inside the identified group.
int32_t HitRecordType() {
  const int32_t hit = GetIndentJelInDb();
  if (hit <= 0) return 0;
  DrawingDataAdress(1);
  set_record_adress(hit);
  return GetGrafikType();
}

// The command that handed the element over starts again after an attribute dialog,
// unless its follow-up ended the command.
void AfterAttributes(int32_t followUp) {
  if (followUp < 1) {
    RedrawHookClear();
    Ended();
    return;
  }
  Restart();
}

// The channel's own look and its two end values edited: with the widths unchanged the
// channel is written again where it is and the channels touching the end whose value
// changed take it at that end; new widths refit its joints with the channels it meets.
void ChannelAttributesCommand(int32_t address) {
  auto channel = std::make_unique<ChanelElement>();
  DrawingDataAdress(1);
  if (DbElemReadAt(address) != 1 || ReadChannelElementData(*channel) != 1) {
    MessageBeep(0);
    return;
  }
  PickState& s = State();
  s.group = address;
  ChannelStandardState& standards = ChannelStandards();
  standards.edit = channel->settings;
  standards.working = standards.list;
  auto lists = std::make_unique<std::array<ChanelNeighbourList, 2>>();
  ChanelNeighbourList& atStart = (*lists)[0];
  ChanelNeighbourList& atEnd = (*lists)[1];
  std::memset(lists.get(), 0, sizeof *lists);
  CollectChanelNeighbours(channel->data.start, channel->data.end, &atStart, &atEnd, address, nullptr,
                          Width(*channel) * 0.5);
  ChannelDialogRun& run = ChannelDialog();
  run = ChannelDialogRun{};
  run.firstOpen = !(atStart.count == 1 && atStart.kinds[0] == kJoinStartOnBody);
  run.secondOpen = !(atEnd.count == 1 && atEnd.kinds[0] == kJoinEndOnBody);
  run.pickCommand = CableRunningCommand() > 0 ? CableRunningCommand() : kPickButton;
  ChanelPlanningSettings& planning = ChannelPlanningSettingsRecord();
  const double keptStart = planning.NewChanelStartElevation, keptEnd = planning.NewChanelEndElevation;
  const int32_t keptLevel = planning.NewChanelLevel;
  planning.NewChanelStartElevation = channel->data.zStart;
  planning.NewChanelEndElevation = channel->data.zEnd;
  planning.NewChanelLevel = channel->data.zStart == channel->data.zEnd ? 1 : 0;
  PickedGroupHighlight(1);
  const bool ok = RunChannelAttribBox(ModuleMainWindow()) == 1;
  if (ok) {
    standards.current = standards.edit;
    standards.list = standards.working;
    const double zStart = planning.NewChanelStartElevation, zEnd = planning.NewChanelEndElevation;
    const bool startChanged = run.firstOpen && zStart != channel->data.zStart;
    const bool endChanged = run.secondOpen && zEnd != channel->data.zEnd;
    const bool widthsChanged = standards.edit.leftHalfWidth != channel->settings.leftHalfWidth ||
                               standards.edit.rightHalfWidth != channel->settings.rightHalfWidth;
    CommandTypeChange();
    if (widthsChanged) {
      ChannelDeleteRepaired(address, false);
      CreateChanelElement(channel->data.start, channel->data.end, zStart, zEnd, standards.edit);
    } else {
      DrawnGroupDelete(address);
      const auto touching = [](ChanelNeighbourList& list, double value, int32_t startCode, int32_t endCode) {
        for (int32_t i = 0; i < list.count && i < 8; ++i) {
          if (list.kinds[i] != startCode && list.kinds[i] != endCode) continue;
          DrawnGroupDelete(list.addresses[i]);
          (list.kinds[i] == startCode ? list.channels[i].data.zStart : list.channels[i].data.zEnd) = value;
        }
      };
      if (startChanged) touching(atStart, zStart, kJoinStartAtStart, kJoinEndAtStart);
      if (endChanged) touching(atEnd, zEnd, kJoinStartAtEnd, kJoinEndAtEnd);
      const PasteScaleOne scale;
      DrawingDataAdress(0);
      const auto place = [](ChanelNeighbourList& list, int32_t startCode, int32_t endCode) {
        for (int32_t i = 0; i < list.count && i < 8; ++i)
          if (list.kinds[i] == startCode || list.kinds[i] == endCode) {
            PlaceChanelElement(list.channels[i]);
            DrawingDataAdress(0);
          }
      };
      if (startChanged) place(atStart, kJoinStartAtStart, kJoinEndAtStart);
      if (endChanged) place(atEnd, kJoinStartAtEnd, kJoinEndAtEnd);
      channel->settings = standards.edit;
      channel->data.zStart = zStart;
      channel->data.zEnd = zEnd;
      PlaceChanelElement(*channel);
      DrawingDataAdress(1);
    }
  } else {
    PickedGroupHighlight(0);
  }
  planning.NewChanelStartElevation = keptStart;
  planning.NewChanelEndElevation = keptEnd;
  planning.NewChanelLevel = keptLevel;
  AfterAttributes(ok ? 1 : run.followUp);
}

// The picked comb group read with its anchor and arm end; false (a beep) when it does not
// read as a comb.
bool PickedCombRead(int32_t address, CombAttributes& comb) {
  PickState& s = State();
  s.group = address;
  DrawingDataAdress(1);
  if (DbElemReadAt(address) != 1 || ReadCombElementData(comb) != 1) {
    MessageBeep(0);
    return false;
  }
  double frame[4], reference[3];
  DbElemFrameGet(frame, reference);
  s.anchor[0] = reference[0];
  s.anchor[1] = reference[1];
  s.armEnd[0] = reference[0] + comb.offsetX;
  s.armEnd[1] = reference[1] + comb.offsetY;
  return true;
}

// The comb's look edited in the comb dialog and the comb written again with its anchor
// on the channel under it and its arm end where it was.
void CombAttributesCommand(int32_t address) {
  PickState& s = State();
  CombAttributes comb;
  if (!PickedCombRead(address, comb)) return;
  CombDialogState& d = CombDialog();
  d.edit = comb.settings;
  d.channelPart = comb.segment;
  PickedGroupHighlight(1);
  CombCableIndexListFree();
  CombCommandState& c = CombCommand();
  uint8_t graphics[kChannelGraphicsSize] = {};
  double foot[2];
  const bool onChannel = SnapToChanel(s.anchor, foot, 0, ChannelTolerance(), graphics) == 1;
  if (onChannel) {
    std::memcpy(&c.graphics, graphics, sizeof graphics);
    CombCablesAt(foot);
    d.channelPart = CombSegmentNumber();
  } else if (!ModuleAnswerYes(kNotOursQuestion)) {
    PickedGroupHighlight(0);
    CombListsFree();
    RedrawHookClear();
    Ended();
    return;
  } else {
    foot[0] = s.anchor[0];
    foot[1] = s.anchor[1];
  }
  d.working = CombTemplates();
  d.channelAngle = onChannel ? SnappedChannelDirection() : 0.0;
  d.previewOffset[0] = comb.offsetX;
  d.previewOffset[1] = comb.offsetY;
  d.runningCommand = CableRunningCommand() > 0 ? CableRunningCommand() : kPickButton;
  const bool ok = DialogBoxParamA(ModuleResourceInstance(), "KabelCombAttribBox", ModuleMainWindow(),
                                  CombAttribDlgProc, 0) == 1;
  if (ok) {
    CombSettingsRecord() = d.edit;
    CombTemplates() = d.working;
    c.settings = d.edit;
    c.channelPoint[0] = foot[0];
    c.channelPoint[1] = foot[1];
    CommandTypeChange();
    // The old comb goes only once its new drawing is in: a refused arm keeps it.
    if (PlaceComb(s.armEnd[0], s.armEnd[1])) DrawnGroupDelete(address);
    else PickedGroupHighlight(0);
  } else {
    PickedGroupHighlight(0);
  }
  CombListsFree();
  d.runningCommand = 0;
  AfterAttributes(d.continueWord == 1 ? 0 : 1);
}

// The place's look, data and angle edited in the place dialog and the place written
// again at its origin.
void PlaceAttributesCommand(int32_t address) {
  PickState& s = State();
  if (!PickedPlaceRead(address)) return;
  PlaceAttribEditState& e = PlaceEdit();
  e.sample = false;
  e.commandRunning = true;
  e.place = s.place;
  e.standard.graphics = s.place.graphics;
  e.standard.consign = s.place.consign;
  e.working = PlaceStandards();
  e.angle = s.angle;
  PickedGroupHighlight(1);
  const bool ok = RunPozicionAttribBox(ModuleMainWindow()) == 1;
  if (ok) {
    s.place = e.place;
    s.place.graphics = e.standard.graphics;
    s.place.consign = e.standard.consign;
    PlaceStandards() = e.working;
    s.angle = e.angle;
    CommandTypeChange();
    DrawnGroupDelete(address);
    WritePlaceElementAt(&s.place, s.origin[0], s.origin[1], s.angle);
  } else {
    PickedGroupHighlight(0);
  }
  e.commandRunning = false;
  // Cancel ends the command, OK and the pick button go on picking.
  AfterAttributes(ok || !e.ended ? 1 : 0);
}

}  // namespace

void CablePickCommand() {
  CableRunningCommand() = kPickButton;
  ProcessClear();
  ProcessItem(Point, nullptr, kPickPrompt, ModuleResourceInstance(), 11);
  ProcessItem(CablePickStep, nullptr, 0, nullptr, 0);
  PressedToolBar(kPickButton);
  if (ApplDllVezMu* host = Host()) host->CommandMenuId = kPickButton;
  CommandProcessing();
}

int32_t CablePickStep() {
  double given[8] = {};
  if (GetPoint(given) != kPointGiven) {
    Ended();
    return 0;
  }
  const uint8_t found = IdSearchExistItem();
  if (CableGroupPick(found, given) != 0) return 0;
  if (ModuleAnswerYes(kNotOursQuestion)) CablePickCommand();
  else Ended();
  return 0;
}

int32_t CablePickHook(int32_t command, int32_t recordType) {
  if (recordType != kGroupRecord) return 0;
  DrawingDataAdress(1);
  set_record_adress(GetIndentJel());
  const int32_t type = GetGrafikType();
  if (command == kDeleteElement || command == kDeleteGroup) {
    if (type == kChanelGroupType) {
      CableRunningCommand() = command;
      ChannelDelete();
      return 1;
    }
    if (type == kCommElementType) {
      // The refusal is the electrical shell's own text, not one of the module's.
      const ApplDllVezMu* host = Host();
      char refusal[512] = "";
      ElSysString(kCommElementMessage, refusal, sizeof refusal);
      VolmarkBoxQuestion(host ? host->MainWindowHandle : nullptr, nullptr, 0, refusal, kStopIcon, 0);
      return 1;
    }
    return 0;
  }
  if (command == kMoveElement || command == kMoveGroup) {
    if (type != kChanelGroupType && type != kCombGroupType && type != kPlaceGroupType) return 0;
    double given[8] = {};
    GetPoint(given);
    CableRunningCommand() = command;
    return CableGroupPick(recordType, given) ? kCommandTakenOver : 0;
  }
  return 0;
}

int32_t CableGroupPick(int32_t recordType, const double point[2]) {
  if (recordType != kGroupRecord) return 0;
  const int32_t address = GetIndentJel();
  DrawingDataAdress(1);
  set_record_adress(address);
  const int32_t type = GetGrafikType();
  if (type == kChanelGroupType) {
    auto channel = std::make_unique<ChanelElement>();
    if (DbElemReadAt(address) != 1 || ReadChannelElementData(*channel) != 1) return 0;
    const ChanelData& d = channel->data;
    const double r = Width(*channel) * 0.5;
    bool joint = std::hypot(point[0] - d.start[0], point[1] - d.start[1]) < r ||
                 std::hypot(point[0] - d.end[0], point[1] - d.end[1]) < r;
    double at[2] = {point[0], point[1]};
    if (std::hypot(point[0] - d.end[0], point[1] - d.end[1]) < r) at[0] = d.end[0], at[1] = d.end[1];
    if (std::hypot(point[0] - d.start[0], point[1] - d.start[1]) < r) at[0] = d.start[0], at[1] = d.start[1];
    const int32_t breaks = std::min<int32_t>(std::max<int32_t>(d.breakCount, 0), kChanelBreaksHeld);
    for (int32_t i = 0; i < breaks && !joint; ++i) {
      double branch[2];
      ChanelWorldPoint(*channel, d.breaks[i].position, 0, branch);
      if (std::hypot(point[0] - branch[0], point[1] - branch[1]) < r) {
        joint = true;
        at[0] = branch[0], at[1] = branch[1];
      }
    }
    if (joint) ChannelJointMoveStart(at);
    else ChannelAttributesCommand(address);
    return 1;
  }
  if (type == kCombGroupType) {
    if (HitRecordType() == kCombArmType) CombArmPick(point, address);
    else CombAttributesCommand(address);
    return 1;
  }
  if (type == kPlaceGroupType) {
    if (HitRecordType() == kPlaceLeaderType) PlaceHandlePick(address);
    else PlaceAttributesCommand(address);
    return 1;
  }
  return 0;
}

void PickedGroupHighlight(int32_t flag) {
  const PickState& s = State();
  if (s.group > 0) GroupDraw(s.group, flag == 1);
}

void ChannelSetHighlight(int32_t flag) {
  const PickState& s = State();
  for (int32_t i = 0; i < s.count; ++i) GroupDraw(s.addresses[i], flag == 1);
}

void ChannelJointMoveStart(const double point[2]) {
  ProcessClear();
  MessageLine(kEndedMessage, ModuleResourceInstance());
  PressedToolBar(kPickButton);
  JointCollect(point);
  PickState& s = State();
  if (s.count == 0) {
    MessageBeep(0);
    EnabledToolBarAll();
    return;
  }
  ChannelSetHighlight(1);
  s.previousShown = false;
  MoveRun(kJointPrompt, ChannelJointRubber, ChannelJointMoveStep, ChannelSetHighlight);
}

void ChannelJointRubber(int32_t flags) {
  constexpr int32_t kDraw = 2, kErase = 4;
  PickState& s = State();
  if ((flags & (kDraw | kErase)) == 0) {
    GumiModHiba("030.028");
    return;
  }
  if ((flags & kErase) && s.previousShown) {
    JointRubberDraw(s.previous);
    s.previousShown = false;
  }
  if (flags & kDraw) {
    rubber_no(flags);
    GetRubPoint(s.previous);
    JointRubberDraw(s.previous);
    s.previousShown = true;
  }
}

int32_t ChannelJointMoveStep() {
  double given[8] = {};
  const uint8_t status = GetPoint(given);
  ProcessClear();
  PickState& s = State();
  if (status != kPointGiven || s.count == 0) {
    ChannelSetHighlight(0);
    RedrawHookClear();
    MessageLine(kEndedMessage, ModuleResourceInstance());
    return 0;
  }
  double point[2] = {given[0], given[1]};
  // A single channel's joint snaps onto another channel it is dropped on.
  if (s.count == 1) {
    double snapped[2];
    if (SnapToChanel(point, snapped, s.addresses[0], Width(s.channels[0]), nullptr) == 1)
      point[0] = snapped[0], point[1] = snapped[1];
  }
  // A channel may not shrink to nothing: the move is refused and the joint stays.
  for (int32_t i = 0; i < s.count; ++i) {
    double a[2], b[2];
    JointEnds(i, point, a, b);
    if (std::hypot(b[0] - a[0], b[1] - a[1]) <= 10.0) {
      MessageBeep(0);
      ChannelSetHighlight(0);
      Restart();
      return 0;
    }
  }
  // The joint's value is the first channel's at it.
  const double value = s.codes[0] == kCodeStart ? s.channels[0].data.zStart : s.channels[0].data.zEnd;
  CommandTypeChange();
  // Each channel leaves the old joint with its neighbours repaired, then comes back
  // between its fixed end and the new point, joined to what it meets there.
  for (int32_t i = 0; i < s.count; ++i) {
    double start[2], end[2];  // the element lies packed: its ends are copied out
    std::memcpy(start, s.channels[i].data.start, sizeof start);
    std::memcpy(end, s.channels[i].data.end, sizeof end);
    const int32_t address = ChannelGroupAt(start, end);
    if (address > 0) ChannelDeleteRepaired(address, false);
  }
  for (int32_t i = 0; i < s.count; ++i) {
    const ChanelData& d = s.channels[i].data;
    double a[2], b[2];
    JointEnds(i, point, a, b);
    const bool startMoves = s.codes[i] == kCodeStart;
    const double zStart = s.count > 1 && startMoves ? value : d.zStart;
    const double zEnd = s.count > 1 && !startMoves ? value : d.zEnd;
    CreateChanelElement(a, b, zStart, zEnd, s.channels[i].settings);
  }
  s.count = 0;
  Restart();
  return 0;
}

void CombArmPick(const double point[2], int32_t address) {
  PickState& s = State();
  CombAttributes comb;
  if (!PickedCombRead(address, comb)) return;
  ProcessClear();
  MessageLine(kEndedMessage, ModuleResourceInstance());
  PressedToolBar(kPickButton);
  CombCommandState& c = CombCommand();
  c.settings = comb.settings;
  c.channelPoint[0] = s.anchor[0];
  c.channelPoint[1] = s.anchor[1];
  PickedGroupHighlight(1);
  uint8_t graphics[kChannelGraphicsSize] = {};
  double foot[2];
  SnapToChanel(s.anchor, foot, 0, ChannelTolerance(), graphics);
  std::memcpy(&c.graphics, graphics, sizeof graphics);
  CombCablesAt(s.anchor);
  const bool anchorMoves =
      std::hypot(point[0] - s.anchor[0], point[1] - s.anchor[1]) <= std::hypot(point[0] - s.armEnd[0], point[1] - s.armEnd[1]);
  if (anchorMoves) MoveRun(kAnchorPrompt, CombAnchorRubber, CombAnchorMoveStep, PickedGroupHighlight);
  else MoveRun(kArmEndPrompt, CombPreviewRubber, CombArmEndMoveStep, PickedGroupHighlight);
}

void CombAnchorRubber(int32_t flags) {
  double at[2] = {};
  if (!RubberPointTaken(flags, "030.029", at)) return;
  CombCommandState& c = CombCommand();
  const CombSettings kept = c.settings;
  double snapped[2];
  if (SnapToChanel(at, snapped, 0, ChannelTolerance(), nullptr) == 1)
    CombAngleFromChannel(c.settings, SnappedChannelDirection(), State().armEnd, snapped);
  CombPreviewDraw(at, State().armEnd);
  c.settings = kept;
}

int32_t CombAnchorMoveStep() {
  double given[8] = {};
  const uint8_t status = GetPoint(given);
  ProcessClear();
  PickState& s = State();
  if (status != kPointGiven) {
    CombMoveEnded();
    return 0;
  }
  CombCommandState& c = CombCommand();
  uint8_t graphics[kChannelGraphicsSize] = {};
  double anchor[2];
  if (SnapToChanel(given, anchor, 0, ChannelTolerance(), graphics) != 1) {
    if (ModuleAnswerYes(kOffChannelQuestion)) {
      MoveRun(kAnchorPrompt, CombAnchorRubber, CombAnchorMoveStep, PickedGroupHighlight);
    } else {
      CombMoveEnded();
    }
    return 0;
  }
  std::memcpy(&c.graphics, graphics, sizeof graphics);
  CombAngleFromChannel(c.settings, SnappedChannelDirection(), s.armEnd, anchor);
  CombCablesAt(anchor);
  c.channelPoint[0] = anchor[0];
  c.channelPoint[1] = anchor[1];
  CommandTypeChange();
  if (PlaceComb(s.armEnd[0], s.armEnd[1])) DrawnGroupDelete(s.group);
  else PickedGroupHighlight(0);
  CombListsFree();
  Restart();
  return 0;
}

int32_t CombArmEndMoveStep() {
  double given[8] = {};
  const uint8_t status = GetPoint(given);
  ProcessClear();
  const PickState& s = State();
  if (status != kPointGiven) {
    CombMoveEnded();
    return 0;
  }
  CommandTypeChange();
  if (PlaceComb(given[0], given[1])) DrawnGroupDelete(s.group);
  else PickedGroupHighlight(0);
  CombListsFree();
  Restart();
  return 0;
}

void PlaceHandleRubber(int32_t flags) {
  double at[2] = {};
  if (!RubberPointTaken(flags, "030.030", at)) return;
  const PickState& s = State();
  auto moved = std::make_unique<PlaceElementRecord>(s.place);
  double local[2];
  PlaceLocal(at, local);
  moved->graphics.textX = local[0];
  moved->graphics.textY = local[1];
  ApplDllVezMu* host = Host();
  const PasteScaleOne scale;
  ScreenON();
  WritePlaceElementData(*moved, moved->graphics);
  DrawingDataAdress(0);
  double x = s.origin[0], y = s.origin[1], angle = s.angle;
  SetTranszform(0, &x, &y, &angle);
  if (host) SetOldColor(host->ModificationColor);
  PasteRedraw(1, 2, 252);
  SetDrawLight();
  DrawingDataAdress(1);
  ScreenOFF();
}

int32_t PlaceHandleMoveStep() {
  double given[8] = {};
  const uint8_t status = GetPoint(given);
  ProcessClear();
  PickState& s = State();
  if (status != kPointGiven) {
    MoveEnded();
    return 0;
  }
  double local[2];
  PlaceLocal(given, local);
  CommandTypeChange();
  DrawnGroupDelete(s.group);
  s.place.graphics.textX = local[0];
  s.place.graphics.textY = local[1];
  WritePlaceElementAt(&s.place, s.origin[0], s.origin[1], s.angle);
  Restart();
  return 0;
}
