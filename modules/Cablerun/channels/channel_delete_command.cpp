// The delete command of the cable network: one picked element after the other deleted,
// a channel so that the channels joined to it are repaired, each as one undo step.
#include "channels/channel_delete_command.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "base/cablerun_command_ids.h"
#include "appl_dll_vez_mu.h"
#include "channels/channel_drawing.h"
#include "channels/channel_geometry.h"
#include "channels/channel_joining.h"
#include "channels/channel_rewrite.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "identify.h"
#include "message_box.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "record_api.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;

namespace {

constexpr int32_t kDeleteButton = IDM_CABLERUN_ELEMENTS_DELETE;
constexpr int32_t kDeletePrompt = 9275;
constexpr int32_t kEndedMessage = 114;
constexpr uint8_t kPointGiven = 1;
constexpr uint8_t kGroupRecord = 248;
constexpr int32_t kGroupDeleteKind = 251;

double Width(const ChanelElement& c) { return c.settings.leftHalfWidth + c.settings.rightHalfWidth; }

// What the delete works on, too large for the stack of a command step.
struct Deletion {
  ChanelElement channel;
  ChanelNeighbourList startList, farList;
  ChanelTouchList branches;
  ChanelNeighbourList others;
};

// The partner's joint at the deleted channel's end fitted anew to the other channels of
// that end, their codes seen from the partner.
void PartnerRefit(Deletion& w, ChanelNeighbourList& list, int32_t partner, bool startOfDeleted) {
  ChanelElement& p = list.channels[partner];
  const int32_t code = list.kinds[partner];
  // Did the partner meet the joint with its start?
  const bool partnerStart = code == (startOfDeleted ? kJoinStartAtStart : kJoinStartAtEnd);
  ChanelNeighbourList& o = w.others;
  std::memset(&o, 0, sizeof o);
  for (int32_t i = 0; i < list.count && i < 8; ++i) {
    if (i == partner) continue;
    const bool theirStart = list.kinds[i] == (startOfDeleted ? kJoinStartAtStart : kJoinStartAtEnd);
    std::memcpy(&o.channels[o.count], &list.channels[i], sizeof(ChanelElement));
    o.kinds[o.count] = partnerStart ? (theirStart ? kJoinStartAtStart : kJoinEndAtStart)
                                    : (theirStart ? kJoinStartAtEnd : kJoinEndAtEnd);
    o.addresses[o.count] = list.addresses[i];
    ++o.count;
  }
  if (o.count == 0) return;
  int32_t first = 0, second = 0;
  AnalyseChanelJunction(o, p.data.start, p.data.end, partnerStart ? 1 : 8, first, second);
  if (partnerStart) {
    ChanelEndOutlineReset(p, false);
    JoinChanelStartEnd(p, o, first, second, 0);
  } else {
    ChanelEndOutlineReset(p, true);
    JoinChanelFarEnd(p, o, first, second, 0);
  }
}

// One end of the deleted channel: the partners refitted, or the only channel freed.
void EndRepair(Deletion& w, ChanelNeighbourList& list, int32_t a, int32_t b, bool startOfDeleted,
               const double point[2]) {
  if (list.count <= 0) return;
  if (list.count == 1) {
    ChanelElement& n = list.channels[0];
    switch (list.kinds[0]) {
      case kJoinStartAtStart:
      case kJoinStartAtEnd: ChanelStartFree(n, true); break;
      case kJoinEndAtStart:
      case kJoinEndAtEnd: ChanelEndFree(n, true); break;
      default: ChanelBranchRemoveNear(n, point, Width(w.channel)); break;
    }
    PlaceChanelElement(n);
    DrawingDataAdress(0);
    return;
  }
  // The partners are refitted from copies of the end's channels as they were.
  auto before = std::make_unique<ChanelNeighbourList>(list);
  for (int32_t partner : {a, b}) {
    if (partner == b && b == a) break;
    ChanelNeighbourList& copy = *before;
    PartnerRefit(w, copy, partner, startOfDeleted);
    PlaceChanelElement(copy.channels[partner]);
    DrawingDataAdress(0);
  }
}

void Restart() { CableDeleteCommand(); }

// The repaired neighbours written anew through the paste buffer.
void NeighboursWrite(Deletion& w, int32_t a1, int32_t b1, int32_t a2, int32_t b2, const double start[2],
                     const double end[2]) {
  const PasteScaleOne scale;
  DrawingDataAdress(0);
  EndRepair(w, w.startList, a1, b1, true, start);
  EndRepair(w, w.farList, a2, b2, false, end);
  for (int32_t i = 0; i < w.branches.count; ++i) {
    ChanelElement& n = w.branches.channels[i];
    if (w.branches.kinds[i] == kJoinStartOnBody) ChanelStartFree(n, false);
    else ChanelEndFree(n, false);
    PlaceChanelElement(n);
    DrawingDataAdress(0);
  }
  DrawingDataAdress(1);
}

}  // namespace

int32_t& CableRunningCommand() {
  static int32_t running = 0;
  return running;
}

void ChannelDelete() {
  if (ChannelDeleteRepaired(GetIndentJel(), true) != 1) return;
  if (CableRunningCommand() == kDeleteButton) Restart();
}

int32_t ChannelDeleteRepaired(int32_t address, bool undoStep) {
  auto work = std::make_unique<Deletion>();
  Deletion& w = *work;
  std::memset(&w, 0, sizeof w);
  DrawingDataAdress(1);
  if (DbElemReadAt(address) != 1 || ReadChannelElementData(w.channel) != 1) {
    MessageBeep(0);
    return 0;
  }
  const double start[2] = {w.channel.data.start[0], w.channel.data.start[1]};
  const double end[2] = {w.channel.data.end[0], w.channel.data.end[1]};
  const double half = Width(w.channel) * 0.5;
  CollectChanelNeighbours(start, end, &w.startList, &w.farList, address, &w.branches, half);
  int32_t a1 = 0, b1 = 0, a2 = 0, b2 = 0;
  AnalyseChanelJunction(w.startList, start, end, 1, a1, b1);
  AnalyseChanelJunction(w.farList, start, end, 8, a2, b2);

  if (undoStep) CommandTypeChange();
  DrawnGroupDelete(address);
  const auto partnersDelete = [](ChanelNeighbourList& list, int32_t a, int32_t b) {
    if (list.count <= 0) return;
    if (list.count == 1) return DrawnGroupDelete(list.addresses[0]);
    DrawnGroupDelete(list.addresses[a]);
    if (b != a) DrawnGroupDelete(list.addresses[b]);
  };
  partnersDelete(w.startList, a1, b1);
  partnersDelete(w.farList, a2, b2);
  for (int32_t i = 0; i < w.branches.count; ++i) DrawnGroupDelete(w.branches.addresses[i]);

  NeighboursWrite(w, a1, b1, a2, b2, start, end);
  return 1;
}

int32_t CableDeleteStep() {
  double given[8] = {};
  const uint8_t status = GetPoint(given);
  if (status != kPointGiven) {
    ProcessClear();
    MessageLine(kEndedMessage, ModuleResourceInstance());
    return 0;
  }
  const uint8_t found = IdSearchExistItem();
  if (found == 0) {
    MessageBeep(0);
  } else if (found != kGroupRecord) {
    CommandTypeChange();
    DeleteNextRecord();
  } else {
    DrawingDataAdress(1);
    set_record_adress(GetIndentJel());
    if (GetGrafikType() == kChanelGroupType) {
      ChannelDelete();
      return 0;
    }
    CommandTypeChange();
    DbEDelFromDraw(kGroupDeleteKind);
  }
  Restart();
  return 0;
}

void CableDeleteCommand() {
  CableRunningCommand() = kDeleteButton;
  ProcessClear();
  ProcessItem(Point, nullptr, kDeletePrompt, ModuleResourceInstance(), 11);
  ProcessItem(CableDeleteStep, nullptr, 0, nullptr, 0);
  PressedToolBar(kDeleteButton);
  if (ApplDllVezMu* host = ModuleHost()) host->CommandMenuId = kDeleteButton;
  CommandProcessing();
}
