// The assignment rules and operations: which cable runs on which place pair, twins,
// the snapshot and change test, and the path and compartment assignments.
#include <cstdio>
#include <cstring>
#include <string>
#include <new>

#include "appl_dll_vez_mu.h"
#include "cablelists/cable_ways.h"
#include "frame/ell.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace cablelists::cableways {

namespace {

constexpr int32_t kCableListControl = 1651;
constexpr int32_t kPathListControl = 1819;

bool ValidRow(int32_t i) { return i >= 0 && i < CableListCount(); }

bool Same(const char* a, const char* b, size_t size) { return std::strncmp(a, b, size) == 0; }

bool EndsEqual(const CableEnd& x, const CableEnd& y) {
  return Same(x.fieldText, y.fieldText, sizeof x.fieldText) && Same(x.endText, y.endText, sizeof x.endText);
}

bool SameBounded(const char* a, size_t na, const char* b, size_t nb) {
  const size_t la = strnlen(a, na), lb = strnlen(b, nb);
  return la == lb && std::memcmp(a, b, la) == 0;
}

// An end lies at a place of the pair as the laying analysis paired them: a device
// terminal's end (device value 1 at least 1) by its end designation, any other end by its
// place designation. A place end of a cable between two fields carries the foreign
// field's sign in its end designation ("=H01+H01"), while the pair names the place alone.
bool EndIs(const CableEnd& end, const char* field, const char* place) {
  if (!Same(end.fieldText, field, 18)) return false;
  if (end.deviceValue1 >= 1) return SameBounded(end.endText, sizeof end.endText, place, 35);
  return SameBounded(end.placeText, sizeof end.placeText, place, 35);
}


// A route beyond the last one a cable row can name is not given to cables.
void RouteBeyondCableRecord(HWND dialog) {
  MessageBeep(0);
  UpdateAssignmentCommands(dialog, true);
}

void FiveBytes(const CableListRecord& r, uint8_t* out) {
  out[0] = r.routeMarks, out[1] = r.linkKey1, out[2] = r.linkKey2, out[3] = r.linkLow, out[4] = r.byte684;
}

}  // namespace

bool FieldWritable() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->EditAllowed != 0;
}

CableWaysData& CableWays() {
  static CableWaysData data;
  return data;
}

void CableWaysClear() {
  CableWaysData& w = CableWays();
  w.pairEnds = {};
  w.pairs = {};
  w.segments = {};
  w.currentPair = 0;
  w.currentCable = -1;
  w.snapshot = {};
}

namespace {

struct OwnSettingCells {
  uint8_t compartment[1] = {0};
  uint8_t ways[8] = {76, 0, 0, 0, 82, 0, 0, 0};
  uint8_t compartments[8] = {76, 0, 0, 0, 82, 0, 0, 0};
  uint8_t pick[8] = {76, 0, 0, 0, 82, 0, 0, 0};
};
OwnSettingCells& OwnCells() {
  static OwnSettingCells cells;
  return cells;
}

}  // namespace

CableWaysSettings& CableWaysSettingsGet() {
  static CableWaysSettings settings{OwnCells().compartment, OwnCells().ways, OwnCells().compartments,
                                    OwnCells().pick};
  return settings;
}

void CableWaysSettingsBind(uint8_t* compartment, uint8_t* ways, uint8_t* compartments, uint8_t* pick) {
  CableWaysSettings& s = CableWaysSettingsGet();
  s.compartment = compartment ? compartment : OwnCells().compartment;
  s.ways = ways ? ways : OwnCells().ways;
  s.compartments = compartments ? compartments : OwnCells().compartments;
  s.pick = pick ? pick : OwnCells().pick;
}

uint8_t& CompartmentSetting() { return *CableWaysSettingsGet().compartment; }

void PositionCellGet(const uint8_t* cell, int32_t* x, int32_t* y) {
  std::memcpy(x, cell, sizeof *x);
  std::memcpy(y, cell + 4, sizeof *y);
}

void PositionCellSet(uint8_t* cell, int32_t x, int32_t y) {
  std::memcpy(cell, &x, sizeof x);
  std::memcpy(cell + 4, &y, sizeof y);
}

void CompartmentText(uint8_t code, bool forPopup, char* out, size_t size) {
  const AssignmentTexts& t = Texts();
  std::string text;
  if (code & 0x01) text = t.first;
  else if (code & 0x02) text = std::string(t.second) + ((code & 0x40) ? std::string("/") + t.lastForbidden : "");
  else if (code & 0x04) text = std::string(t.third) + ((code & 0x40) ? std::string("/") + t.lastForbidden : "");
  else if (code & 0x20) text = t.last;
  else if (forPopup && code == 0) text = t.byIdentifier;
  std::snprintf(out, size, "%s", text.c_str());
}

bool CablesAreTwins(int32_t a, int32_t b) {
  if (!ValidRow(a) || !ValidRow(b)) return false;
  const CableListRecord& x = CableListRow(a);
  const CableListRecord& y = CableListRow(b);
  if (x.pathIndex != y.pathIndex) return false;
  return (EndsEqual(x.endA, y.endA) && EndsEqual(x.endB, y.endB)) ||
         (EndsEqual(x.endA, y.endB) && EndsEqual(x.endB, y.endA));
}

bool CableRunsOnCurrentPair(int32_t row) {
  const CableWaysData& w = CableWays();
  if (w.pairEnds.empty() || !ValidRow(row)) return false;
  if (w.currentPair < 0 || w.currentPair >= static_cast<int32_t>(w.pairEnds.size())) return false;
  const PairEndsRow& p = w.pairEnds[static_cast<size_t>(w.currentPair)];
  const CableListRecord& r = CableListRow(row);
  return (EndIs(r.endA, p.fieldA, p.placeA) && EndIs(r.endB, p.fieldB, p.placeB)) ||
         (EndIs(r.endA, p.fieldB, p.placeB) && EndIs(r.endB, p.fieldA, p.placeA));
}

bool CableFollows(int32_t row, int32_t source) {
  if (!ValidRow(row) || !ValidRow(source)) return false;
  const CableListRecord& r = CableListRow(row);
  return (r.routeMarks & 0x04) && LinkKey(r) == CableKey(CableListRow(source));
}

int32_t CablePairPathCount() {
  const CableWaysData& w = CableWays();
  if (w.currentPair < 0 || w.currentPair >= static_cast<int32_t>(w.pairs.size())) return 0;
  return static_cast<int32_t>(w.pairs[static_cast<size_t>(w.currentPair)].paths.size());
}

const ChanelPath* CurrentPath() {
  const CableWaysData& w = CableWays();
  if (CablePairPathCount() == 0) return nullptr;
  const PlacePair& p = w.pairs[static_cast<size_t>(w.currentPair)];
  if (p.current < 0 || p.current >= static_cast<int32_t>(p.paths.size())) return nullptr;
  return &p.paths[static_cast<size_t>(p.current)];
}

uint32_t CableKey(const CableListRecord& r) {
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&r);
  return static_cast<uint16_t>(r.serial) | (static_cast<uint32_t>(b[24]) << 16) | (static_cast<uint32_t>(b[25]) << 24);
}

uint32_t LinkKey(const CableListRecord& r) {
  return static_cast<uint32_t>(r.linkLow | (r.byte684 << 8)) | (static_cast<uint32_t>(r.linkKey1) << 16) |
         (static_cast<uint32_t>(r.linkKey2) << 24);
}

void LinkKeySet(CableListRecord& r, uint32_t key) {
  r.linkLow = static_cast<uint8_t>(key & 0xFF);
  r.byte684 = static_cast<uint8_t>((key >> 8) & 0xFF);
  r.linkKey1 = static_cast<uint8_t>((key >> 16) & 0xFF);
  r.linkKey2 = static_cast<uint8_t>(key >> 24);
}

void CountCablesPerPlacePair() {
  CableWaysData& w = CableWays();
  const int32_t rows = CableListCount();
  for (size_t p = 0; p < w.pairEnds.size(); ++p) {
    w.currentPair = static_cast<int32_t>(p);
    if (w.pairEnds[p].cables != 0) continue;
    for (int32_t i = 0; i < rows; ++i)
      if (CableRunsOnCurrentPair(i) && w.pairEnds[p].cables < 255) ++w.pairEnds[p].cables;
  }
  w.currentPair = 0;
}

void SnapshotAssignments() {
  AssignmentSnapshot& s = CableWays().snapshot;
  s = {};
  const size_t rows = static_cast<size_t>(CableListCount() > 0 ? CableListCount() : 0);
  try {
    s.pathIndex.resize(rows);
    s.paths = true;
  } catch (const std::bad_alloc&) {
  }
  try {
    s.compartment.resize(rows);
    s.compartments = true;
  } catch (const std::bad_alloc&) {
  }
  try {
    s.routeMarks.resize(rows * 5);
    s.marks = true;
  } catch (const std::bad_alloc&) {
    if (Ell* ell = ModuleEll()) ell->KeepRunning = 0;
  }
  if (!s.paths || !s.compartments || !s.marks) return;
  for (size_t i = 0; i < rows; ++i) {
    const CableListRecord& r = CableListRow(static_cast<int32_t>(i));
    s.pathIndex[i] = r.pathIndex;
    s.compartment[i] = r.compartment;
    FiveBytes(r, &s.routeMarks[i * 5]);
  }
}

bool AssignmentsChanged(bool waysMode) {
  const CableWaysData& w = CableWays();
  const AssignmentSnapshot& s = w.snapshot;
  const int32_t rows = CableListCount();
  const size_t taken = s.pathIndex.size();
  for (int32_t i = 0; s.marks && i < rows && static_cast<size_t>(i) * 5 < s.routeMarks.size(); ++i) {
    uint8_t now[5];
    FiveBytes(CableListRow(i), now);
    const uint8_t* then = &s.routeMarks[static_cast<size_t>(i) * 5];
    if (now[0] != then[0]) return true;
    if ((now[0] & 0x04) && std::memcmp(now + 1, then + 1, 4) != 0) return true;
  }
  if (waysMode) {
    if (!s.paths || !s.compartments || w.pairs.empty() || rows <= 0) return false;
    for (int32_t i = 0; i < rows && static_cast<size_t>(i) < taken; ++i) {
      const CableListRecord& r = CableListRow(i);
      if (r.compartment != s.compartment[static_cast<size_t>(i)] || r.pathIndex != s.pathIndex[static_cast<size_t>(i)])
        return true;
    }
    return false;
  }
  for (int32_t i = 0; s.compartments && i < rows && static_cast<size_t>(i) < s.compartment.size(); ++i)
    if (CableListRow(i).compartment != s.compartment[static_cast<size_t>(i)]) return true;
  return false;
}

void EnableSaveWhenChanged(HWND dialog, bool waysMode) {
  EnableWindow(GetDlgItem(dialog, IDOK), FieldWritable() && AssignmentsChanged(waysMode) ? TRUE : FALSE);
}

std::vector<int32_t> ListedCables(HWND list) {
  std::vector<int32_t> cables;
  if (!list) return cables;
  const int32_t count = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int32_t i = 0; i < count; ++i) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    cables.push_back(item.lParam != kPlaceholderItem && ValidRow(static_cast<int32_t>(item.lParam))
                         ? static_cast<int32_t>(item.lParam)
                         : -1);
  }
  return cables;
}

std::vector<int32_t> SelectedCables(HWND list) {
  std::vector<int32_t> selected;
  const std::vector<int32_t> listed = ListedCables(list);
  for (size_t i = 0; i < listed.size(); ++i) {
    if (listed[i] < 0) continue;
    if (SendMessageA(list, LVM_GETITEMSTATE, i, LVIS_SELECTED) & LVIS_SELECTED) selected.push_back(listed[i]);
  }
  return selected;
}

void RedrawCableRow(HWND list, int32_t row) {
  const std::vector<int32_t> listed = ListedCables(list);
  for (size_t i = 0; i < listed.size(); ++i)
    if (listed[i] == row) SendMessageA(list, LVM_REDRAWITEMS, i, static_cast<LPARAM>(i));
  if (list) UpdateWindow(list);
}

int32_t ReleaseRouteFollowers(int32_t row, HWND list) {
  for (int32_t k = 0; k < CableListCount(); ++k) {
    if (k == row || !CableFollows(k, row)) continue;
    CableListRecord& r = CableListRow(k);
    r.routeMarks = static_cast<uint8_t>(r.routeMarks & ~0x04);
    LinkKeySet(r, 0);
    RedrawCableRow(list, k);
  }
  return row;
}

void AssignSelectedCablesToPath(HWND dialog) {
  CableWaysData& w = CableWays();
  HWND list = GetDlgItem(dialog, kCableListControl);
  const ChanelPath* path = CurrentPath();
  if (w.currentCable >= 0 && !w.pairs.empty() && path) {
    const int32_t selected = w.pairs[static_cast<size_t>(w.currentPair)].current;
    if (selected > kLastCableRoute) return RouteBeyondCableRecord(dialog);
    for (int32_t k : SelectedCables(list)) {
      CableListRecord& r = CableListRow(k);
      if (r.pathIndex == selected) continue;
      r.pathIndex = static_cast<uint8_t>(selected);
      r.pathLength = path->Length;
      RedrawCableRow(list, k);
    }
    InvalidateRect(GetDlgItem(dialog, kPathListControl), nullptr, FALSE);
  }
  UpdateAssignmentCommands(dialog, true);
}

void AssignAllCablesToPath(HWND dialog) {
  CableWaysData& w = CableWays();
  const ChanelPath* path = CurrentPath();
  if (!w.pairs.empty() && path) {
    const int32_t selected = w.pairs[static_cast<size_t>(w.currentPair)].current;
    if (selected > kLastCableRoute) return RouteBeyondCableRecord(dialog);
    for (int32_t k = 0; k < CableListCount(); ++k) {
      if (!CableRunsOnCurrentPair(k)) continue;
      CableListRow(k).pathIndex = static_cast<uint8_t>(selected);
      CableListRow(k).pathLength = path->Length;
    }
    InvalidateRect(GetDlgItem(dialog, kCableListControl), nullptr, FALSE);
    InvalidateRect(GetDlgItem(dialog, kPathListControl), nullptr, FALSE);
  }
  UpdateAssignmentCommands(dialog, true);
}

void SetCompartmentOfSelected(HWND dialog, bool waysMode, uint8_t code) {
  HWND list = GetDlgItem(dialog, kCableListControl);
  if (CableWays().currentCable >= 0)
    for (int32_t k : SelectedCables(list)) {
      if (CableListRow(k).compartment == code) continue;
      CableListRow(k).compartment = code;
      RedrawCableRow(list, k);
    }
  UpdateAssignmentCommands(dialog, waysMode);
}

void SetCompartmentOfAll(HWND dialog, bool waysMode, uint8_t code) {
  if (!waysMode || !CableWays().pairs.empty())
    for (int32_t k = 0; k < CableListCount(); ++k)
      if (!waysMode || CableRunsOnCurrentPair(k)) CableListRow(k).compartment = code;
  // The rows are repainted even when no way was found and nothing changed.
  InvalidateRect(GetDlgItem(dialog, kCableListControl), nullptr, FALSE);
  UpdateAssignmentCommands(dialog, waysMode);
}

}  // namespace cablelists::cableways
