// The pick command of the cable network: the element at the entered point identified and
// its joint, arm or handle moved, each move its own command on the sequencer with a
// rubber band from the paste buffer or of outlines, and the picking command started
// again after it.
#include "pick/cable_pick_command.h"

#include <cmath>
#include <cstring>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "base/cablerun_command_ids.h"
#include "appl_dll_vez_mu.h"
#include "cablelists/cable_list.h"
#include "channels/channel_attrib_dialog.h"
#include "channels/channel_delete_command.h"
#include "channels/channel_drawing.h"
#include "base/channel_element.h"
#include "channels/channel_geometry.h"
#include "channels/channel_joining.h"
#include "channels/channel_rewrite.h"
#include "channels/draw_channel_command.h"
#include "base/group_redraw.h"
#include "base/group_walk.h"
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
#include "base/analysis_settings.h"
#include "places/place_attrib_dialog.h"
#include "base/place_blocks.h"
#include "base/place_element.h"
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

using namespace modulekit;

namespace {

constexpr int32_t kPickButton = IDM_CABLERUN_ELEMENT_PICK;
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
// No highlight: a group drawn in its own colours.
constexpr COLORREF kOwnColours = 0xFFFFFFFFu;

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
  // The channel on whose side the joint of one channel lies, its branch entry there
  // already removed.
  bool sideHeld = false;
  ChanelElement side;
  int32_t sideAddress = 0;
  // For each selected channel the channels at its other end (codes seen from it) and
  // those branching off it: their joints change with it.
  ChanelNeighbourList farSets[kJointMost];
  ChanelTouchList branchSets[kJointMost];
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

// One group drawn again on the screen, in `colour` or in its own colours.
void GroupDrawIn(int32_t address, COLORREF colour) {
  if (address <= 0) return;
  if (colour != kOwnColours) SetOldColor(colour);
  GroupRedraw(address, 1, 0);
  if (colour != kOwnColours) SetDrawLight();
}

void GroupDraw(int32_t address, bool highlighted) {
  const ApplDllVezMu* host = Host();
  GroupDrawIn(address, highlighted && host ? host->ModificationColor : kOwnColours);
}

// The live channel groups of the page, each read into `read`; `each(address)` returns
// true to stop.
template <typename Each>
void ChannelsWalk(ChanelElement& read, Each each) {
  CableGroupsWalk([&](int32_t address, int32_t type) {
    if (type != kChanelGroupType) return false;
    char name[50] = {};
    DbElemNamesGet(name, nullptr, nullptr);
    if (std::strcmp(name, kChanelElementName) != 0 || ReadChannelElementData(read) != 1) return false;
    return each(address);
  });
}

// A point's two coordinates out of a packed record.
void PointCopy(const double* from, double to[2]) { std::memcpy(to, from, 2 * sizeof(double)); }
double Between(const double* a, const double* b) {
  double p[2], q[2];
  PointCopy(a, p);
  PointCopy(b, q);
  return std::hypot(p[0] - q[0], p[1] - q[1]);
}

// The joint set: every channel of the page whose start or end lies within half its
// width of the point; a channel on whose side the point lies is kept aside (with its
// branch entry there removed) while the set holds at most one channel.
void JointCollect(const double point[2]) {
  PickState& s = State();
  s.count = 0;
  s.sideHeld = false;
  s.sideAddress = 0;
  auto read = std::make_unique<ChanelElement>();
  ChannelsWalk(*read, [&](int32_t address) {
    const double half = Width(*read) * 0.5;
    int32_t code = 0;
    if (Between(read->data.start, point) < half) code = kCodeStart;
    else if (Between(read->data.end, point) < half) code = kCodeEnd;
    if (code == 0) {
      double a[2], b[2], foot[2];
      PointCopy(read->data.start, a);
      PointCopy(read->data.end, b);
      if (s.sideHeld || s.count > 1 ||
          !PointOnChanelBody(a, b, point, 1, read->settings.leftHalfWidth, read->settings.rightHalfWidth, foot))
        return false;
      std::memcpy(&s.side, read.get(), sizeof s.side);
      ChanelBranchRemoveNear(s.side, point, Width(*read));
      s.sideHeld = true;
      s.sideAddress = address;
      return s.count == 1;
    }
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
  // The side channel changes only with a single channel leaving it.
  if (s.count != 1) s.sideHeld = false;
}

bool InJointSets(int32_t address) {
  const PickState& s = State();
  if (s.sideHeld && address == s.sideAddress) return true;
  for (int32_t i = 0; i < s.count; ++i) {
    if (s.addresses[i] == address) return true;
    for (int32_t k = 0; k < s.farSets[i].count; ++k)
      if (s.farSets[i].addresses[k] == address) return true;
    for (int32_t k = 0; k < s.branchSets[i].count; ++k)
      if (s.branchSets[i].addresses[k] == address) return true;
  }
  return false;
}

// The far-end and branch sets of every selected channel: the channels with a start or
// end within 1.0 of its other end, or of one of its branch points.
void JointNeighbourSetsCollect() {
  PickState& s = State();
  constexpr double kAt = 1.0;
  for (int32_t i = 0; i < s.count; ++i) {
    s.farSets[i].count = 0;
    s.branchSets[i].count = 0;
  }
  auto read = std::make_unique<ChanelElement>();
  for (int32_t i = 0; i < s.count; ++i) {
    const ChanelElement& c = s.channels[i];
    const bool fixedIsEnd = s.codes[i] == kCodeStart;
    double fixed[2];
    PointCopy(fixedIsEnd ? c.data.end : c.data.start, fixed);
    const int32_t breaks = std::min<int32_t>(std::max<int32_t>(c.data.breakCount, 0), kChanelBreaksHeld);
    std::vector<std::array<double, 2>> branchPoints;
    for (int32_t k = 0; k < breaks; ++k) {
      double b[2];
      ChanelWorldPoint(c, c.data.breaks[k].position, 0, b);
      branchPoints.push_back({b[0], b[1]});
    }
    ChanelNeighbourList& far = s.farSets[i];
    ChanelTouchList& branches = s.branchSets[i];
    ChannelsWalk(*read, [&](int32_t address) {
      if (InJointSets(address)) return false;
      const bool startThere = Between(read->data.start, fixed) < kAt;
      if (startThere || Between(read->data.end, fixed) < kAt) {
        if (far.count >= kJointMost) {
          MessageBeep(0);
          return false;
        }
        std::memcpy(&far.channels[far.count], read.get(), sizeof(ChanelElement));
        far.kinds[far.count] = fixedIsEnd ? (startThere ? kJoinStartAtEnd : kJoinEndAtEnd)
                                          : (startThere ? kJoinStartAtStart : kJoinEndAtStart);
        far.addresses[far.count++] = address;
        return false;
      }
      for (const auto& b : branchPoints) {
        const bool startOn = Between(read->data.start, b.data()) < kAt;
        if (!startOn && Between(read->data.end, b.data()) >= kAt) continue;
        if (branches.count >= 16) {
          MessageBeep(0);
          return false;
        }
        std::memcpy(&branches.channels[branches.count], read.get(), sizeof(ChanelElement));
        branches.kinds[branches.count] = startOn ? kJoinStartOnBody : kJoinEndOnBody;
        branches.addresses[branches.count++] = address;
        return false;
      }
      return false;
    });
  }
}

// Selected channel i with its joint end at p: new length and angle, the outline of the
// far end kept where it was, the branch entries that still lie on it at their new
// distances and the others dropped.
void JointChannelMoved(int32_t i, const double p[2], ChanelElement& c) {
  const PickState& s = State();
  const ChanelElement& old = s.channels[i];
  std::memcpy(&c, &old, sizeof c);
  const bool startMoves = s.codes[i] == kCodeStart;
  double a[2], b[2];
  PointCopy(old.data.start, a);
  PointCopy(old.data.end, b);
  if (startMoves) a[0] = p[0], a[1] = p[1];
  else b[0] = p[0], b[1] = p[1];
  std::memcpy(c.data.start, a, sizeof a);
  std::memcpy(c.data.end, b, sizeof b);
  c.data.length = std::hypot(b[0] - a[0], b[1] - a[1]);
  c.data.angle = VectorAngleDeg(a[0], a[1], b[0], b[1]);
  if (startMoves) {
    const double delta = c.data.length - old.data.length;
    for (int k : {4, 6}) c.data.p[k].x += delta;
    for (int k : {5, 7})
      if (c.data.p[k].x != 0 || c.data.p[k].y != 0) c.data.p[k].x += delta;
  }
  const double ux = (b[0] - a[0]) / c.data.length, uy = (b[1] - a[1]) / c.data.length;
  const int32_t count = std::min<int32_t>(std::max<int32_t>(old.data.breakCount, 0), kChanelBreaksHeld);
  ChanelBreak kept[kChanelBreakSlots] = {};
  int32_t n = 0;
  for (int32_t k = 0; k < count; ++k) {
    ChanelBreak e = old.data.breaks[k];
    double w[2];
    ChanelWorldPoint(old, e.position, 0, w);
    const double along = (w[0] - a[0]) * ux + (w[1] - a[1]) * uy;
    const double across = (w[1] - a[1]) * ux - (w[0] - a[0]) * uy;
    if (std::fabs(across) >= 0.1 || along < 0 || along > c.data.length) continue;
    const double shift = along - e.position;
    e.position += shift;
    e.gapStart += shift;
    e.gapEnd += shift;
    kept[n++] = e;
  }
  std::memcpy(c.data.breaks, kept, sizeof kept);
  c.data.breakCount = n;
}

// Whether a selected channel would be 10 or shorter with its joint end at `point`.
bool JointTooShort(const double point[2]) {
  const PickState& s = State();
  for (int32_t i = 0; i < s.count; ++i) {
    const ChanelData& d = s.channels[i].data;
    if (Between(s.codes[i] == kCodeStart ? d.end : d.start, point) <= 10.0) return true;
  }
  return false;
}

// The selected channel's fixed end on another channel's side: the channel turned about
// it meets that side at a new slant, so its cut along the side and the side's branch
// entry for it are made anew. False when the side's branch list refuses the entry.
bool FixedEndSideRefit(ChannelEditBatch& batch) {
  const PickState& s = State();
  ChanelElement& c = *batch.Find(s.addresses[0]);
  const bool fixedIsEnd = s.codes[0] == kCodeStart;
  auto lists = std::make_unique<std::array<ChanelNeighbourList, 2>>();
  std::memset(lists.get(), 0, sizeof *lists);
  double a[2], b[2];
  PointCopy(c.data.start, a);
  PointCopy(c.data.end, b);
  CollectChanelNeighbours(a, b, &(*lists)[0], &(*lists)[1], s.addresses[0], nullptr, Width(c) * 0.5);
  ChanelNeighbourList& there = (*lists)[fixedIsEnd ? 1 : 0];
  if (there.count != 1 || there.kinds[0] != (fixedIsEnd ? kJoinEndOnBody : kJoinStartOnBody)) return true;
  if (const ChanelElement* held = batch.Find(there.addresses[0]))
    std::memcpy(&there.channels[0], held, sizeof *held);
  ChanelBranchRemoveNear(there.channels[0], fixedIsEnd ? b : a, Width(there.channels[0]));
  ChanelEndOutlineReset(c, fixedIsEnd);
  const int32_t refused = fixedIsEnd ? JoinChanelFarEnd(c, there, 0, 0, 1) : JoinChanelStartEnd(c, there, 0, 0, 1);
  if (refused == 1) return false;
  ChanelElement& side = batch.Take(there.addresses[0], there.channels[0]);
  std::memcpy(&side, &there.channels[0], sizeof side);
  return true;
}

// The joint moved to `point` worked out on copies: every channel that changes taken into
// `batch`. With `preview` only the selected channels and their far-end and branch sets.
// False when the joining refuses the new joint (a branch list full): nothing may change.
bool JointMovedBuild(const double point[2], bool snapped, bool preview, ChannelEditBatch& batch) {
  PickState& s = State();
  // Two or more channels of a joint keep one value there: the first one's.
  const double value = s.codes[0] == kCodeStart ? s.channels[0].data.zStart : s.channels[0].data.zEnd;
  std::vector<std::unique_ptr<ChanelElement>> moved;
  for (int32_t i = 0; i < s.count; ++i) {
    moved.push_back(std::make_unique<ChanelElement>());
    JointChannelMoved(i, point, *moved.back());
    if (s.count > 1) (s.codes[i] == kCodeStart ? moved.back()->data.zStart : moved.back()->data.zEnd) = value;
  }
  // Each channel's joint fitted to the other selected channels, its own result kept.
  for (int32_t i = 0; i < s.count; ++i) {
    std::vector<const ChanelElement*> others;
    for (int32_t k = 0; k < s.count; ++k)
      if (k != i) others.push_back(moved[k].get());
    ChanelElement& c = batch.Take(s.addresses[i], *moved[i]);
    ChanelJointRefitAmong(c, s.codes[i] == kCodeEnd, others.data(), static_cast<int32_t>(others.size()));
  }
  // The far ends: each channel there refitted to the selected channel and the others of
  // that point; the selected channel's own end with them.
  for (int32_t i = 0; i < s.count; ++i) {
    ChanelNeighbourList& far = s.farSets[i];
    if (far.count == 0) continue;
    ChanelElement& c = *batch.Find(s.addresses[i]);
    const bool fixedIsEnd = s.codes[i] == kCodeStart;
    std::vector<const ChanelElement*> there;
    for (int32_t k = 0; k < far.count; ++k) there.push_back(&far.channels[k]);
    ChanelJointRefitAmong(c, fixedIsEnd, there.data(), far.count);
    for (int32_t k = 0; k < far.count; ++k) {
      std::vector<const ChanelElement*> others{&c};
      for (int32_t j = 0; j < far.count; ++j)
        if (j != k) others.push_back(&far.channels[j]);
      ChanelElement& f = batch.Take(far.addresses[k], far.channels[k]);
      const bool theirEnd = far.kinds[k] == kJoinEndAtEnd || far.kinds[k] == kJoinEndAtStart;
      ChanelJointRefitAmong(f, theirEnd, others.data(), static_cast<int32_t>(others.size()));
    }
  }
  // The branches: on the channel still, at its new distance and value; off it, a free end.
  for (int32_t i = 0; i < s.count; ++i) {
    ChanelTouchList& branches = s.branchSets[i];
    if (branches.count == 0) continue;
    ChanelElement& c = *batch.Find(s.addresses[i]);
    double a[2], z[2];
    PointCopy(c.data.start, a);
    PointCopy(c.data.end, z);
    auto on = std::make_unique<ChanelTouchList>();
    on->count = 0;
    for (int32_t k = 0; k < branches.count; ++k) {
      const ChanelElement& b = branches.channels[k];
      const bool startOn = branches.kinds[k] == kJoinStartOnBody;
      double end[2], foot[2];
      PointCopy(startOn ? b.data.start : b.data.end, end);
      if (PointOnChanelBody(a, z, end, 0, 0, 0, foot) != 0 && Between(end, foot) < 0.1 &&
          Between(foot, a) <= c.data.length && Between(foot, z) <= c.data.length) {
        std::memcpy(&on->channels[on->count], &b, sizeof b);
        on->kinds[on->count] = branches.kinds[k];
        on->addresses[on->count++] = branches.addresses[k];
        continue;
      }
      ChanelElement& freed = batch.Take(branches.addresses[k], b);
      if (startOn) ChanelStartFree(freed, false);
      else ChanelEndFree(freed, false);
    }
    ChanelBranchesJoin(c, *on, Width(c) * 0.5);
    for (int32_t k = 0; k < on->count; ++k) batch.Take(on->addresses[k], on->channels[k]);
  }
  if (preview || s.count != 1) return true;
  // One channel: its branch entry gone from the channel it left, and joined to what it
  // meets at the new point.
  if (s.sideHeld) batch.Take(s.sideAddress, s.side);
  if (!FixedEndSideRefit(batch)) return false;
  if (!snapped) return true;
  ChanelElement& c = *batch.Find(s.addresses[0]);
  auto lists = std::make_unique<std::array<ChanelNeighbourList, 2>>();
  std::memset(lists.get(), 0, sizeof *lists);
  double a[2], b[2];
  PointCopy(c.data.start, a);
  PointCopy(c.data.end, b);
  CollectChanelNeighbours(a, b, &(*lists)[0], &(*lists)[1], s.addresses[0], nullptr, Width(c) * 0.5);
  const bool startMoved = s.codes[0] == kCodeStart;
  ChanelNeighbourList& met = (*lists)[startMoved ? 0 : 1];
  if (met.count == 0) return true;
  // A channel already changed here is met as changed.
  for (int32_t k = 0; k < met.count; ++k)
    if (const ChanelElement* held = batch.Find(met.addresses[k])) std::memcpy(&met.channels[k], held, sizeof *held);
  int32_t first = 0, second = 0;
  AnalyseChanelJunction(met, a, b, startMoved ? 1 : 8, first, second);
  ChanelEndOutlineReset(c, !startMoved);
  const int32_t refused = startMoved ? JoinChanelStartEnd(c, met, first, second, 1)
                                     : JoinChanelFarEnd(c, met, first, second, 1);
  if (refused == 1) return false;
  for (int32_t k : {first, second}) {
    if (k < 0 || k >= met.count) continue;
    ChanelElement& n = batch.Take(met.addresses[k], met.channels[k]);
    std::memcpy(&n, &met.channels[k], sizeof n);
  }
  return true;
}

// The paste buffer shown on the screen in the channel's frame (origin at its start,
// turned by its angle), in `colour`.
void PasteShownOn(const ChanelElement& c, COLORREF colour) {
  double x = c.data.start[0], y = c.data.start[1], angle = c.data.angle;
  SetTranszform(0, &x, &y, &angle);
  if (colour != kOwnColours) SetOldColor(colour);
  PasteRedraw(1, 2, 252);
  SetDrawLight();
}

// The moved channels of the rubber band with their far-end and branch channels, drawn
// from the paste buffer in the highlight colour.
void JointPreviewDraw(const double p[2]) {
  ChannelEditBatch batch;
  if (JointTooShort(p) || !JointMovedBuild(p, false, true, batch)) return;
  const ApplDllVezMu* host = Host();
  const PasteScaleOne scale;
  ScreenON();
  batch.Each([&](const ChanelElement& c) {
    DrawingDataAdress(0);
    BuildChanelGraphics(c, 1);
    PasteShownOn(c, host ? host->ModificationColor : kOwnColours);
  });
  DrawingDataAdress(1);
  ScreenOFF();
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
    c.listLoaded = cablelists::ReadKabFile(path) == 1;
  }
}

void CombListsFree() {
  CombCommandState& c = CombCommand();
  if (c.listLoaded && cablelists::CableListCount() > 0) cablelists::CableListMemoryFree();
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

// After an attribute dialog of a picked element: a follow-up below 1 (OK, or the close
// button) ends the command; Cancel and the pick button start again the command that
// handed the element over.
void AfterAttributes(int32_t followUp) {
  if (followUp < 1) {
    RedrawHookClear();
    Ended();
    return;
  }
  Restart();
}

// The channels that change with a channel's end values: those at one of its ends, each
// with the channels branching off it.
struct EndChannels {
  ChanelNeighbourList list;
  std::unique_ptr<ChanelTouchList> branches[8];
};

// The branching channels of each channel at one end (those whose start or end lies on
// its side).
void EndBranchesCollect(EndChannels& end) {
  auto starts = std::make_unique<std::array<ChanelNeighbourList, 2>>();
  for (int32_t i = 0; i < end.list.count && i < 8; ++i) {
    const ChanelElement& n = end.list.channels[i];
    double a[2], b[2];
    PointCopy(n.data.start, a);
    PointCopy(n.data.end, b);
    end.branches[i] = std::make_unique<ChanelTouchList>();
    std::memset(end.branches[i].get(), 0, sizeof(ChanelTouchList));
    std::memset(starts.get(), 0, sizeof *starts);
    CollectChanelNeighbours(a, b, &(*starts)[0], &(*starts)[1], end.list.addresses[i], end.branches[i].get(),
                            Width(n) * 0.5);
  }
}

// The value at the branch point of each channel branching off `n`, taken from `n`.
void BranchValuesFrom(const ChanelElement& n, ChanelTouchList& branches) {
  for (int32_t k = 0; k < branches.count; ++k) {
    ChanelElement& t = branches.channels[k];
    const bool startOn = branches.kinds[k] == kJoinStartOnBody;
    (startOn ? t.data.zStart : t.data.zEnd) = ChanelValueAt(n, Between(n.data.start, startOn ? t.data.start : t.data.end));
  }
}

// The direction of the channel shown on the screen: its axis and an arrow head at its
// end, in the second highlight colour; with `erase` taken off again.
void ChannelDirectionShow(const ChanelElement& c, bool erase) {
  const ApplDllVezMu* host = Host();
  const double length = c.data.length;
  const LineAttrib line{0, 0, 1};
  const double axis[4] = {0, 0, length, 0};
  const double head[6] = {length - 260, 70, length, 0, length - 260, -70};
  const PasteScaleOne scale;
  ScreenON();
  DrawingDataAdress(0);
  grafik_layers_clear();
  SetLine(&line, 2, axis);
  record_write(REC_POLYLINE);
  SetLine(&line, 3, head);
  record_write(REC_POLYLINE);
  if (erase) set_draw_maszk(0);
  PasteShownOn(c, erase || !host ? kOwnColours : host->ModificationColor2);
  if (erase) set_draw_maszk(1);
  DrawingDataAdress(1);
  ScreenOFF();
}

// The channel's own look and its two end values edited. The channel keeps its place
// and takes the new standard and the values as typed; its joints are fitted to the
// partners at its ends, the channels branching off it take their values along it, and
// a changed end value goes to every channel at that end and along their branches. All
// is worked out first: a joint the joining refuses leaves the page as it was.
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
  PickedGroupHighlight(1);
  ChanelPlanningSettings& planning = ChannelPlanningSettingsRecord();
  const double keptStart = planning.NewChanelStartElevation, keptEnd = planning.NewChanelEndElevation;
  const int32_t keptLevel = planning.NewChanelLevel;
  planning.NewChanelStartElevation = channel->data.zStart;
  planning.NewChanelEndElevation = channel->data.zEnd;
  planning.NewChanelLevel = channel->data.zStart == channel->data.zEnd ? 1 : 0;

  auto ends = std::make_unique<std::array<EndChannels, 2>>();
  EndChannels& atStart = (*ends)[0];
  EndChannels& atEnd = (*ends)[1];
  std::memset(&atStart.list, 0, sizeof atStart.list);
  std::memset(&atEnd.list, 0, sizeof atEnd.list);
  auto branches = std::make_unique<ChanelTouchList>();
  std::memset(branches.get(), 0, sizeof *branches);
  double a[2], b[2];
  PointCopy(channel->data.start, a);
  PointCopy(channel->data.end, b);
  const double half = Width(*channel) * 0.5;
  CollectChanelNeighbours(a, b, &atStart.list, &atEnd.list, address, branches.get(), half);
  int32_t a1 = 0, b1 = 0, a2 = 0, b2 = 0;
  AnalyseChanelJunction(atStart.list, a, b, 1, a1, b1);
  AnalyseChanelJunction(atEnd.list, a, b, 8, a2, b2);
  ChannelDialogRun& run = ChannelDialog();
  run = ChannelDialogRun{};
  run.firstOpen = !(atStart.list.count == 1 && atStart.list.kinds[0] == kJoinStartOnBody);
  run.secondOpen = !(atEnd.list.count == 1 && atEnd.list.kinds[0] == kJoinEndOnBody);
  run.pickCommand = CableRunningCommand() > 0 ? CableRunningCommand() : kPickButton;
  if (run.firstOpen) EndBranchesCollect(atStart);
  if (run.secondOpen) EndBranchesCollect(atEnd);

  // What changes with the values shown in the second highlight colour: the partners,
  // the other channels at an editable end with their branches, the own branches.
  std::vector<int32_t> shown;
  const auto show = [&](int32_t at) {
    if (at <= 0 || std::find(shown.begin(), shown.end(), at) != shown.end()) return;
    shown.push_back(at);
  };
  const auto partners = [](const ChanelNeighbourList& list, int32_t first, int32_t second) {
    std::vector<int32_t> chosen;
    if (list.count <= 0) return chosen;
    chosen.push_back(first);
    if (second != first && second < list.count) chosen.push_back(second);
    return chosen;
  };
  const std::vector<int32_t> startPartners = partners(atStart.list, a1, b1), endPartners = partners(atEnd.list, a2, b2);
  for (int32_t i : startPartners) show(atStart.list.addresses[i]);
  for (int32_t i : endPartners) show(atEnd.list.addresses[i]);
  for (EndChannels* end : {&atStart, &atEnd}) {
    if (!(end == &atStart ? run.firstOpen : run.secondOpen)) continue;
    for (int32_t i = 0; i < end->list.count && i < 8; ++i) {
      show(end->list.addresses[i]);
      for (int32_t k = 0; end->branches[i] && k < end->branches[i]->count; ++k) show(end->branches[i]->addresses[k]);
    }
  }
  for (int32_t k = 0; k < branches->count; ++k) show(branches->addresses[k]);
  const ApplDllVezMu* host = Host();
  for (int32_t at : shown) GroupDrawIn(at, host ? host->ModificationColor2 : kOwnColours);
  ChannelDirectionShow(*channel, false);

  const bool ok = RunChannelAttribBox(ModuleMainWindow()) == 1;
  ChannelDirectionShow(*channel, true);
  PickedGroupHighlight(1);
  ChannelEditBatch batch;
  bool written = false;
  if (ok) {
    standards.current = standards.edit;
    standards.list = standards.working;
    const double zStart = planning.NewChanelStartElevation, zEnd = planning.NewChanelEndElevation;
    const bool startChanged = run.firstOpen && zStart != channel->data.zStart;
    const bool endChanged = run.secondOpen && zEnd != channel->data.zEnd;
    auto fresh = std::make_unique<ChanelElement>();
    std::memcpy(fresh.get(), channel.get(), sizeof *fresh);
    fresh->settings = standards.edit;
    fresh->data.zStart = zStart;
    fresh->data.zEnd = zEnd;
    ChanelEndOutlineReset(*fresh, false);
    ChanelEndOutlineReset(*fresh, true);
    const bool joined = JoinChanelStartEnd(*fresh, atStart.list, a1, b1, 1) != 1 &&
                        JoinChanelFarEnd(*fresh, atEnd.list, a2, b2, 1) != 1;
    if (joined) {
      ChanelBranchesJoin(*fresh, *branches, Width(*fresh) * 0.5);
      // A changed end value goes to every channel at that end, at the end that touches
      // it, and along its branches.
      const auto pass = [](EndChannels& end, double value, int32_t startCode) {
        for (int32_t i = 0; i < end.list.count && i < 8; ++i) {
          ChanelElement& n = end.list.channels[i];
          (end.list.kinds[i] == startCode ? n.data.zStart : n.data.zEnd) = value;
          if (end.branches[i]) BranchValuesFrom(n, *end.branches[i]);
        }
      };
      if (startChanged) pass(atStart, zStart, kJoinStartAtStart);
      if (endChanged) pass(atEnd, zEnd, kJoinStartAtEnd);
      for (int32_t i : startPartners) batch.Take(atStart.list.addresses[i], atStart.list.channels[i]);
      for (int32_t i : endPartners) batch.Take(atEnd.list.addresses[i], atEnd.list.channels[i]);
      for (int32_t k = 0; k < branches->count; ++k) batch.Take(branches->addresses[k], branches->channels[k]);
      for (const auto& [end, changed] : {std::pair{&atStart, startChanged}, std::pair{&atEnd, endChanged}}) {
        if (!changed) continue;
        for (int32_t i = 0; i < end->list.count && i < 8; ++i) {
          batch.Take(end->list.addresses[i], end->list.channels[i]);
          for (int32_t k = 0; end->branches[i] && k < end->branches[i]->count; ++k)
            batch.Take(end->branches[i]->addresses[k], end->branches[i]->channels[k]);
        }
      }
      batch.Take(address, *fresh);
      CommandTypeChange();
      batch.Write(address);
      written = true;
    }
  }
  // What was not written anew is drawn normally again.
  if (!written) PickedGroupHighlight(0);
  for (int32_t at : shown)
    if (!batch.Holds(at)) GroupDrawIn(at, kOwnColours);
  planning.NewChanelStartElevation = keptStart;
  planning.NewChanelEndElevation = keptEnd;
  planning.NewChanelLevel = keptLevel;
  AfterAttributes(run.followUp);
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
  AfterAttributes(d.continueWord);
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
  const ApplDllVezMu* host = Host();
  const bool on = flag == 1 && host;
  const COLORREF first = on ? host->ModificationColor : kOwnColours;
  const COLORREF second = on ? host->ModificationColor2 : kOwnColours;
  for (int32_t i = 0; i < s.count; ++i) {
    GroupDrawIn(s.addresses[i], first);
    for (int32_t k = 0; k < s.farSets[i].count; ++k) GroupDrawIn(s.farSets[i].addresses[k], second);
    for (int32_t k = 0; k < s.branchSets[i].count; ++k) GroupDrawIn(s.branchSets[i].addresses[k], second);
  }
  if (s.count == 1 && s.sideHeld) GroupDrawIn(s.sideAddress, first);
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
  JointNeighbourSetsCollect();
  ChannelSetHighlight(1);
  MoveRun(kJointPrompt, ChannelJointRubber, ChannelJointMoveStep, ChannelSetHighlight);
}

void ChannelJointRubber(int32_t flags) {
  double at[2] = {};
  if (!RubberPointTaken(flags, "030.028", at)) return;
  JointPreviewDraw(at);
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
  bool snapped = false;
  if (s.count == 1) {
    double onto[2];
    snapped = SnapToChanel(point, onto, s.addresses[0], Width(s.channels[0]), nullptr) == 1;
    if (snapped) point[0] = onto[0], point[1] = onto[1];
  }
  // A channel may not shrink to nothing, and a joint the joining refuses is not made:
  // either way every channel stays as it was.
  const bool refused = JointTooShort(point);
  if (refused) MessageBeep(0);
  ChannelEditBatch batch;
  // A refused joining has told the designer why.
  if (refused || !JointMovedBuild(point, snapped, false, batch)) {
    ChannelSetHighlight(0);
    s.count = 0;
    Restart();
    return 0;
  }
  CommandTypeChange();
  batch.Write();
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
