// The route generation marks of the cables: own marks, twin marks and cables that follow
// another cable's route, with the pick dialog of the followed cable.
#include <algorithm>
#include <cstring>

#include "cablelists/cable_ways.h"
#include "dialog_place.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace cablelists::cableways {

namespace {

constexpr int32_t kCableListControl = 1651;
constexpr int32_t kNotMarked = 9312, kTwinMarked = 9313, kFollowsItself = 9314, kIsCurrent = 9315,
                  kAlreadyFollowed = 9316;
constexpr int32_t kPickHelpTopic = 222, kRestoreDefaults = 1006;

bool Valid(int32_t i) { return i >= 0 && i < CableListCount(); }

void Unmark(CableListRecord& r, int32_t row, HWND list) {
  r.routeMarks = 0;
  LinkKeySet(r, 0);
  ReleaseRouteFollowers(row, list);
}

// Twins of a changed cable that the control lists, the cable itself left out.
std::vector<int32_t> ListedTwins(HWND list, int32_t cable) {
  std::vector<int32_t> twins;
  for (int32_t t : ListedCables(list))
    if (t >= 0 && t != cable && CablesAreTwins(t, cable)) twins.push_back(t);
  return twins;
}

void TwinsFollow(HWND list, int32_t cable, bool mark) {
  for (int32_t t : ListedTwins(list, cable)) {
    CableListRecord& r = CableListRow(t);
    if (mark) {
      if (r.routeMarks != 0) continue;
      r.routeMarks = 2;
    } else {
      if (r.routeMarks == 0) continue;
      Unmark(r, t, list);
    }
    RedrawCableRow(list, t);
  }
}

void CurrentMarkSet(HWND list, bool mark) {
  const int32_t c = CableWays().currentCable;
  if (!Valid(c)) return;
  CableListRecord& r = CableListRow(c);
  if (mark) r.routeMarks = 1;
  else Unmark(r, c, list);
  RedrawCableRow(list, c);
  TwinsFollow(list, c, mark);
}

bool FollowedByAny(int32_t row) {
  for (int32_t k = 0; k < CableListCount(); ++k)
    if (k != row && CableFollows(k, row)) return true;
  return false;
}

void PickMarksClear() {
  for (int32_t k = 0; k < CableListCount(); ++k) CableListRow(k).pickMark = 0;
}

// Sets the pick marks of the cable's twins (itself included); false when one of them
// is already followed (message 9316 shown).
bool PickTargetsMark(HWND dialog, int32_t cable) {
  for (int32_t a = 0; a < CableListCount(); ++a) {
    if (!CablesAreTwins(a, cable)) continue;
    CableListRow(a).pickMark = 1;
    if (FollowedByAny(a)) {
      VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kAlreadyFollowed, "", 16, 0);
      PickMarksClear();
      return false;
    }
  }
  return true;
}

void LinkTo(HWND list, int32_t cable, uint32_t key) {
  CableListRecord& r = CableListRow(cable);
  r.routeMarks = 5;
  LinkKeySet(r, key);
  RedrawCableRow(list, cable);
  for (int32_t t : ListedTwins(list, cable)) {
    CableListRecord& twin = CableListRow(t);
    if (!(twin.routeMarks & 0x01)) twin.routeMarks |= 0x02;
    twin.routeMarks |= 0x04;
    LinkKeySet(twin, key);
    RedrawCableRow(list, t);
  }
}

void FollowUndo(HWND list, int32_t cable) {
  CableListRecord& r = CableListRow(cable);
  if (!(r.routeMarks & 0x04)) return;
  r.routeMarks = static_cast<uint8_t>(r.routeMarks & ~0x04);
  LinkKeySet(r, 0);
  ReleaseRouteFollowers(cable, list);
  RedrawCableRow(list, cable);
  for (int32_t t : ListedTwins(list, cable)) FollowUndo(list, t);
}

ListControlDesc& PickLayout() {
  static const int32_t widths[15] = {0, 36, 70, 90, 90, 30, 70, 70, 70, 90, 60, 60, 30, 90, 90};
  static ListControlDesc layout = ListCtrlRecordMake("SetKabelWaysL", 15, 22240, kCableListControl, widths);
  return layout;
}

constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";

struct PickState {
  HWND list = nullptr;
  bool placed = false;  // opened and placed: from now on its moves are kept
  int32_t defaults[LIST_CONTROL_MAX_COLUMNS] = {};
  bool defaultsTaken = false;
};
PickState& Pick() {
  static PickState state;
  return state;
}

// The position memory of the module's assignment dialogs (main window client points).
void DialogPlace(HWND dialog, int32_t x, int32_t y) {
  POINT p{x, y};
  ClientToScreen(ModuleMainWindow(), &p);
  RECT r{};
  GetWindowRect(dialog, &r);
  const int32_t w = r.right - r.left, h = r.bottom - r.top;
  int32_t left = std::max<int32_t>(0, std::min<int32_t>(p.x, GetSystemMetrics(SM_CXSCREEN) - w));
  int32_t top = std::max<int32_t>(0, std::min<int32_t>(p.y, GetSystemMetrics(SM_CYSCREEN) - h));
  MoveDialogBoxToPoint(&left, &top, w, h);
  SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void DialogRemember(HWND dialog, int32_t* x, int32_t* y) {
  RECT r{};
  GetWindowRect(dialog, &r);
  POINT p{r.left, r.top};
  ScreenToClient(ModuleMainWindow(), &p);
  *x = p.x, *y = p.y;
}

// The message that refuses the picked cable, 0 when it may be followed.
int32_t PickRefusal(int32_t picked) {
  const CableListRecord& r = CableListRow(picked);
  if (r.routeMarks & 0x02) return kTwinMarked;
  if (!(r.routeMarks & 0x01)) return kNotMarked;
  if (r.routeMarks & 0x04) return kFollowsItself;
  const int32_t current = CableWays().currentCable;
  if (picked == current || CablesAreTwins(picked, current)) return kIsCurrent;
  return 0;
}

}  // namespace

void AssignmentDialogPlace(HWND dialog, const uint8_t* cell) {
  int32_t x = 0, y = 0;
  PositionCellGet(cell, &x, &y);
  DialogPlace(dialog, x, y);
}

void AssignmentDialogKeep(HWND dialog, bool placed, uint8_t* cell) {
  if (!placed) return;
  int32_t x = 0, y = 0;
  DialogRemember(dialog, &x, &y);
  PositionCellSet(cell, x, y);
}

void MarkCablesForRouteGeneration(HWND dialog, bool current, bool mark) {
  HWND list = GetDlgItem(dialog, kCableListControl);
  if (current) {
    CurrentMarkSet(list, mark);
  } else {
    for (int32_t s : SelectedCables(list)) {
      CableListRecord& r = CableListRow(s);
      if (mark) {
        if (r.routeMarks == 1) continue;
        r.routeMarks = 1;
      } else {
        if (r.routeMarks == 0) continue;
        Unmark(r, s, list);
      }
      RedrawCableRow(list, s);
      TwinsFollow(list, s, mark);
    }
  }
  UpdateAssignmentCommands(dialog, true);
}

void MarkSelectedCables(HWND dialog) { MarkCablesForRouteGeneration(dialog, false, true); }
void UnmarkSelectedCables(HWND dialog) { MarkCablesForRouteGeneration(dialog, false, false); }

void ToggleRouteMarkOfCurrent(HWND dialog) {
  const int32_t c = CableWays().currentCable;
  if (Valid(c)) CurrentMarkSet(GetDlgItem(dialog, kCableListControl), !(CableListRow(c).routeMarks & 0x01));
  UpdateAssignmentCommands(dialog, true);
}

void CableToOtherPathGenerate(HWND dialog, bool current, bool follow) {
  HWND list = GetDlgItem(dialog, kCableListControl);
  CableWaysData& w = CableWays();
  if (current && !Valid(w.currentCable)) return;
  if (!follow) {
    if (current) FollowUndo(list, w.currentCable);
    else
      for (int32_t s : SelectedCables(list)) FollowUndo(list, s);
    UpdateAssignmentCommands(dialog, true);
    return;
  }
  PickMarksClear();
  const std::vector<int32_t> selected = current ? std::vector<int32_t>{w.currentCable} : SelectedCables(list);
  for (int32_t s : selected)
    if (!PickTargetsMark(dialog, s)) return;
  const INT_PTR picked = DialogBoxParamA(ModuleResourceInstance(), "CableToOtherPathGenerateBox", dialog,
                                         PickRouteSourceDlgProc, 0);
  PickMarksClear();
  if (picked != 1 || !Valid(w.pickedCable)) {
    UpdateAssignmentCommands(dialog, true);
    return;
  }
  const uint32_t key = CableKey(CableListRow(w.pickedCable));
  for (int32_t b : selected) {
    if (!current && CablesAreTwins(b, w.pickedCable)) {
      MessageBeep(0);
      continue;
    }
    LinkTo(list, b, key);
  }
  UpdateAssignmentCommands(dialog, true);
}

bool RouteMarkCommand(HWND dialog, int32_t id) {
  switch (id) {
    case 32217: MarkCablesForRouteGeneration(dialog, false, true); return true;
    case 32218: MarkCablesForRouteGeneration(dialog, true, true); return true;
    case 32317: MarkCablesForRouteGeneration(dialog, false, false); return true;
    case 32318: MarkCablesForRouteGeneration(dialog, true, false); return true;
    case 32219: CableToOtherPathGenerate(dialog, false, true); return true;
    case 32220: CableToOtherPathGenerate(dialog, true, true); return true;
    case 32319: CableToOtherPathGenerate(dialog, false, false); return true;
    case 32320: CableToOtherPathGenerate(dialog, true, false); return true;
    default: return false;
  }
}

void RouteSourcePicked(HWND, intptr_t item) {
  if (item >= 0 && item < CableListCount()) CableWays().pickedCable = static_cast<int32_t>(item);
  else MessageBeep(0);
}

namespace {
void PickSelected(HWND list, intptr_t item) { RouteSourcePicked(list, item); }
// A click on a row confirms it at once; a click beside the rows beeps.
void PickClicked(HWND dialog, const NMHDR* n) {
  if (!n || n->code != NM_CLICK || n->idFrom != static_cast<UINT_PTR>(kCableListControl)) return;
  if (reinterpret_cast<const NMITEMACTIVATE*>(n)->iItem < 0) {
    MessageBeep(0);
    return;
  }
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}
}  // namespace

INT_PTR CALLBACK PickRouteSourceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PickState& p = Pick();
  uint8_t* place = CableWaysSettingsGet().pick;
  switch (message) {
    case WM_INITDIALOG: {
      ListControlDesc& layout = PickLayout();
      if (!p.defaultsTaken) {
        std::memcpy(p.defaults, layout.currentWidths, sizeof p.defaults);
        p.defaultsTaken = true;
      }
      SetDlgSysMenu(dialog);
      AssignmentDialogPlace(dialog, place);
      p.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &layout, kUserListIni);
      CableWays().pickedCable = -1;
      if (p.list) {
        SendMessageA(p.list, LVM_DELETEALLITEMS, 0, 0);
        for (int32_t k = 0; k < CableListCount(); ++k) ListCtrlRowAppend(p.list, &layout, k);
        if (CableListCount() > 0) {
          ListCtrlSelectRow(p.list, &layout, 0, 1);
          CableWays().pickedCable = 0;
        }
        ListCtrlSelectionShow(p.list, &layout);
      }
      p.placed = true;
      return TRUE;
    }
    case WM_DRAWITEM:
      if (wParam == static_cast<WPARAM>(kCableListControl))
        DrawCableRow(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), p.list, &PickLayout(), 1);
      return TRUE;
    case WM_NOTIFY:
      ListControlNotify(dialog, static_cast<int32_t>(wParam), reinterpret_cast<const NMHDR*>(lParam), &PickLayout(),
                        PickSelected, nullptr, nullptr, nullptr, nullptr, 0);
      PickClicked(dialog, reinterpret_cast<const NMHDR*>(lParam));
      return TRUE;
    case WM_MOVE: AssignmentDialogKeep(dialog, p.placed, place); return FALSE;
    case WM_HELP: AssignmentHelpShow(dialog, kPickHelpTopic); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestoreDefaults || wParam == kRestoreDefaults) {
        ListCtrlColumnWidthsSet(p.list, p.defaults, PickLayout().columnCount);
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          const int32_t picked = CableWays().pickedCable;
          if (!Valid(picked)) {
            MessageBeep(0);
            return TRUE;
          }
          const int32_t refusal = PickRefusal(picked);
          if (refusal == 0) {
            EndDialog(dialog, 1);
            return TRUE;
          }
          if (VolmarkBoxQuestion(dialog, ModuleResourceInstance(), refusal, "", 16, 1) != IDOK) EndDialog(dialog, 0);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case 2082: AssignmentHelpShow(dialog, kPickHelpTopic); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      p.placed = false;
      ListCtrlColumnWidthsSave(&p.list, &PickLayout(), kUserListIni);
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace cablelists::cableways
