// The symbol assignment of a device type change: for each marked device in scope, which
// of its placed symbols goes to which symbol position of the new type, by symbol number
// first, then by frame id, equal frame and the frame moved to another reference point;
// whether each device can be changed and the check state of the change.
#include <algorithm>
#include <cstring>

#include "devices/device_parts.h"
#include "devices/type_change_match.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "moduleentry/module_boxes.h"
#include "typechange/device_type_change.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kStateItem = 1723;
constexpr int32_t kListItem = 1651;
constexpr int32_t kSameFrameScore = 0x20000;
constexpr int32_t kSymbolsDoNotFit = 124;
constexpr int32_t kTerminalsDoNotFit = 125;
constexpr uint8_t kMoveModes[4] = {0x10, 0x40, 0x20, 0x80};

// One entry's passes over the From and To sides.
class EntryAssignment {
 public:
  EntryAssignment(DeviceChangeEntry& entry, const DeviceTypeChangeSide& from, const DeviceTypeChangeSide& to)
      : e_(entry), from_(from), to_(to) {
    fromCount_ = std::clamp<int32_t>(from.symbolCount, 0, kTypeChangeSymbols);
    toCount_ = std::clamp<int32_t>(to.symbolCount, 0, kTypeChangeSymbols);
  }

  bool NamesEqual(int32_t k, int32_t l) const {
    const int32_t n = std::clamp<int32_t>(to_.frames[l].terminalCount, 0, 16);
    for (int32_t i = 0; i < n; ++i)
      if (std::strncmp(from_.connectionNames[k][i], to_.connectionNames[l][i], 8) != 0) return false;
    return true;
  }
  bool SameNumber(int32_t k, int32_t l) const {
    return to_.symbolNumbers[l] > 0 && to_.symbolNumbers[l] == from_.symbolNumbers[k];
  }
  bool SameFrameId(int32_t k, int32_t l) const {
    return to_.frameIds[l] > 0 && to_.frameIds[l] == from_.frameIds[k];
  }
  // Symbols without a frame record have nothing to compare.
  bool SameFrame(int32_t k, const SymbolDataRecord& frame, int32_t l) const {
    return from_.frameIds[k] > 0 && to_.frameIds[l] > 0 && CompareSymbolRecords(frame, to_.frames[l]) >= kSameFrameScore;
  }

  // One pass: for each waiting old symbol k the first free new position that fits (or
  // only position k itself); true when something was assigned.
  template <typename Fits>
  bool Pass(bool samePosition, uint8_t kind, Fits fits) {
    bool any = false;
    for (int32_t k = 0; k < fromCount_; ++k) {
      if (e_.oldSymbolState[k] != 2) continue;
      if (samePosition) {
        if (k < toCount_ && e_.assignment[k] == -1 && fits(k, k)) any |= Assign(k, k, kind);
        continue;
      }
      for (int32_t l = 0; l < toCount_; ++l)
        if (e_.assignment[l] == -1 && fits(k, l)) {
          any |= Assign(k, l, kind);
          break;
        }
    }
    return any;
  }

  bool Waiting() const {
    for (int32_t k = 0; k < fromCount_; ++k)
      if (e_.oldSymbolState[k] == 2) return true;
    return false;
  }

  // The passes in their order; the problem bits of the frame passes that assigned.
  int32_t Run(bool sequence, int32_t flags) {
    const bool connects = sequence && (flags & kMatchConnects);
    int32_t bits = 0;
    const auto numbered = [&](int32_t k, int32_t l) { return SameNumber(k, l); };
    if (connects) Pass(false, kMatchByNumber, [&](int32_t k, int32_t l) { return SameNumber(k, l) && NamesEqual(k, l); });
    Pass(true, kMatchByNumber, numbered);
    if (sequence) Pass(false, kMatchByNumber, numbered);
    // Each group of frame passes runs without reordering, or when its setting allows it;
    // a group not allowed ends the passes.
    if (sequence && !(flags & kMatchFrameId)) return bits;
    const auto byId = [&](int32_t k, int32_t l) { return SameFrameId(k, l); };
    bool any = false;
    if (connects) any |= Pass(false, kMatchByFrameId, [&](int32_t k, int32_t l) { return byId(k, l) && NamesEqual(k, l); });
    any |= Pass(true, kMatchByFrameId, byId);
    if (sequence) any |= Pass(false, kMatchByFrameId, byId);
    if (any) bits |= kProblemFrameId;
    if (sequence && !(flags & kMatchFrameSame)) return bits;
    const auto bySame = [&](int32_t k, int32_t l) { return SameFrame(k, from_.frames[k], l); };
    any = false;
    if (connects) any |= Pass(false, kMatchBySameFrame, [&](int32_t k, int32_t l) { return bySame(k, l) && NamesEqual(k, l); });
    any |= Pass(true, kMatchBySameFrame, bySame);
    if (sequence) any |= Pass(false, kMatchBySameFrame, bySame);
    if (any) bits |= kProblemFrameSame;
    if (sequence && !(flags & kMatchFrameReference)) return bits;
    any = false;
    SymbolDataRecord moved{};
    const auto byMoved = [&](uint8_t mode, bool names) {
      return [&, mode, names](int32_t k, int32_t l) {
        moved = from_.frames[k];
        FrameRecordShift(moved, mode);
        return SameFrame(k, moved, l) && (!names || NamesEqual(k, l));
      };
    };
    if (connects)
      for (uint8_t mode : kMoveModes) any |= Pass(false, mode, byMoved(mode, true));
    for (uint8_t mode : kMoveModes) any |= Pass(true, mode, byMoved(mode, false));
    if (sequence)
      for (uint8_t mode : kMoveModes) any |= Pass(false, mode, byMoved(mode, false));
    if (any) bits |= kProblemFrameMoved;
    return bits;
  }

 private:
  bool Assign(int32_t k, int32_t l, uint8_t kind) {
    e_.assignment[l] = static_cast<int16_t>(k);
    e_.oldSymbolState[k] = -1;
    e_.assignedNumber[l] = e_.oldSymbolNumber[k];
    e_.reverseAssignment[k] = static_cast<int16_t>(l);
    e_.matchKind[k] = kind;
    return true;
  }

  DeviceChangeEntry& e_;
  const DeviceTypeChangeSide& from_;
  const DeviceTypeChangeSide& to_;
  int32_t fromCount_ = 0;
  int32_t toCount_ = 0;
};

void EntryReset(DeviceChangeEntry& e, int32_t fromCount) {
  e.state = 0;
  for (int32_t k = 0; k < kTypeChangeSymbols; ++k) {
    e.oldSymbolState[k] = k < fromCount ? (e.symbolPresent[k] ? 2 : 0) : -1;
    e.assignment[k] = e.assignedNumber[k] = e.reverseAssignment[k] = -1;
    e.matchKind[k] = 0;
  }
}

int32_t TypeProblems(const DeviceTypeChangeSide& from, const DeviceTypeChangeSide& to, int32_t partNumber) {
  if ((partNumber == 0 && from.symbolCount >= 1 && from.symbolCount != to.symbolCount) ||
      (partNumber == 1 && to.symbolCount < from.symbolCount))
    return kProblemSymbolCount;
  if (from.terminalCount > 0) {
    if (partNumber == 0 && to.terminalCount != from.terminalCount) return kProblemTerminalCount;
    if (partNumber == 1 && to.terminalCount < from.terminalCount) return kProblemFewerTerminals;
  }
  return 0;
}

// The result of the last check, for the dialog form.
int32_t& TypeRefusal() {
  static int32_t refusal = 0;
  return refusal;
}

}  // namespace

bool DeviceEntryInScope(const DeviceChangeEntry& entry) {
  const TypeChangeState& s = TypeChangeStateOf();
  if (s.scope == 2) return entry.place == s.fromPlace;
  if (s.scope == 3) return std::memcmp(entry.signClass, s.fromSignClass, sizeof entry.signClass) == 0;
  return true;
}

bool DeviceEntryExecutable(const DeviceChangeEntry& entry) {
  return entry.mark && (entry.state & 1) && DeviceEntryInScope(entry);
}

int32_t AssignNewTypeSymbolsCheck() {
  TypeChangeState& s = TypeChangeStateOf();
  const DeviceTypeChangeSide& from = DeviceChangeFrom();
  const DeviceTypeChangeSide& to = DeviceChangeTo();
  auto& list = DeviceChangeList();
  const int32_t fromCount = std::clamp<int32_t>(from.symbolCount, 0, kTypeChangeSymbols);
  for (DeviceChangeEntry& e : list) EntryReset(e, fromCount);
  s.checkState = 2;
  s.frameMatched = s.unassigned = s.someChangeable = false;
  TypeRefusal() = 0;
  if (to.typeId < 1) return 0;
  const int32_t refused = TypeProblems(from, to, s.partNumber);
  if (refused) {
    TypeRefusal() = refused;
    return refused;
  }
  TypeChangeSettingsRead();
  const int32_t flags = TypeChangeMatchState().settings;
  int32_t problems = 0;
  bool changeable = false;
  for (DeviceChangeEntry& e : list) {
    if (!e.mark || !DeviceEntryInScope(e)) continue;
    EntryAssignment a(e, from, to);
    if (fromCount > 0) problems |= a.Run(s.symbolSequence != 0, flags);
    if (a.Waiting()) {
      problems |= kProblemUnassigned;
      continue;
    }
    if (from.terminalCount > 0 && to.terminalCount < e.terminalCount) {
      problems |= kProblemTerminalsUsed;
      continue;
    }
    e.state = 1;
    changeable = true;
  }
  s.unassigned = (problems & kProblemUnassigned) != 0;
  s.someChangeable = changeable;
  if (problems == 0) {
    s.checkState = 1;
    return 0;
  }
  s.checkState = changeable ? 3 : 2;
  for (DeviceChangeEntry& e : list) {
    if (!e.mark || !DeviceEntryInScope(e) || e.state == 0) continue;
    for (int32_t k = 0; k < fromCount; ++k)
      if (e.symbolPresent[k] && e.matchKind[k] != 0) {
        e.state |= 2;
        s.frameMatched = true;
        break;
      }
  }
  return problems;
}

void AssignNewTypeSymbols(HWND dialog, bool messages) {
  const int32_t problems = AssignNewTypeSymbolsCheck();
  const int32_t refused = TypeRefusal();
  if (messages && refused) ModuleErrorBox(refused == kProblemSymbolCount ? kSymbolsDoNotFit : kTerminalsDoNotFit);
  else if (messages && problems)
    DialogBoxParamA(ModuleResourceInstance(), "QuestionForDAllDeviceTypeModificBox", dialog,
                    AllDeviceTypeQuestionDlgProc, 0);
  if (!dialog) return;
  InvalidateRect(GetDlgItem(dialog, kStateItem), nullptr, TRUE);
  const int32_t state = TypeChangeStateOf().checkState;
  EnableWindow(GetDlgItem(dialog, IDOK), state == 1 || state == 3);
  ListCtrlRedrawVisible(GetDlgItem(dialog, kListItem));
}

}  // namespace circuit
