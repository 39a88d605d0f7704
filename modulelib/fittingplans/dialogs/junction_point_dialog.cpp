// The junction point dialog of the current place: the potential list, the chain and the
// terminations of the selected potential side by side, the chaining runs under the
// processing dialog, and the user's edits of chains and ties.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "circuitshell/junction_list.h"
#include "cp1250.h"
#include "fittingplans/fitting_plans.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "fittingplans/junction_lists.h"
#include "moduleentry/list_editors.h"
#include "moduleentry/module_boxes.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int kPotentialListId = 10601, kChainListId = 10602, kTerminationListId = 10603;
constexpr int kWorkingView = 32101, kAcceptedView = 32102, kAcceptAll = 32103, kChainCompare = 32104,
              kDeleteMarked = 32105, kRebuild = 32106, kRebuildCompare = 32107, kAcceptChanges = 32108;
constexpr int kChainRun = 1624, kChainFresh = 18004, kSort = 18005, kJoin = 18006, kTie = 18007;
constexpr int kLogOpen = 1816, kHelp = 2082, kDefaultWidths = 1006, kFirstPaint = WM_USER + 1;
constexpr int kHelpTopic = 104;
constexpr int kConfirmAccept = 150, kNotAnalysed = 308, kStoreChanged = 707, kEmptyPotentials = 162;
constexpr int kSortDirectionButton = 10215;

struct ListSlot {
  const char* section;
  int control;
  int columns;
  int firstTitle;
  int32_t widths[4];
  ListControlDesc record;
  ListControlDesc defaults;
  bool taken;
};
ListSlot g_lists[3] = {
    {"ConnectPotList", kPotentialListId, 2, 22301, {140, 80}, {}, {}, false},
    {"ConnectLanList", kChainListId, 4, 22303, {120, 70, 70, 170}, {}, {}, false},
    {"ConnectKotList", kTerminationListId, 3, 22307, {110, 60, 50}, {}, {}, false},
};

struct DialogState {
  HWND dialog = nullptr;
  HWND lists[3] = {};
  HBITMAP symbols = nullptr;
  int view = 1;
  int potential = 0;
  bool firstPaintDone = false;
  bool dragging = false;
  int sortDirection = kSortAscending;
};
DialogState& Box() {
  static DialogState state;
  return state;
}
int& LastView() {
  static int view = 1;
  return view;
}

HINSTANCE Resources() { return ModuleResourceInstance(); }
bool Working() { return Box().view == 1; }
int PotentialCount() { return PotentialList().Count(); }
bool PotentialDeleted() {
  const int k = Box().potential;
  return k < 0 || k >= PotentialCount() || PotentialList()[k].state == 255;
}

void Enable(int id, bool on) { EnableWindow(GetDlgItem(Box().dialog, id), on ? TRUE : FALSE); }

void ButtonsUpdate() {
  const int chain = ChainList().Count();
  const bool ok = !PotentialDeleted();
  const bool basic = ProjectJunctionCount() > 0 && PotentialCount() > 0 && Working() && ok;
  for (int id : {kChainFresh, kAcceptAll, kChainCompare, kDeleteMarked}) Enable(id, basic);
  Enable(kSort, Working() && ok && chain >= 2);
  for (int id : {kRebuild, kRebuildCompare, kAcceptChanges}) Enable(id, Working() && ok && chain > 0);
  int a = 0, b = 0;
  const int c = ChainSelection();
  Enable(kJoin, Working() && ok && c >= 0 && c + 1 < chain && ChainJoinResult(ChainList()[c].role, ChainList()[c + 1].role, &a, &b));
  Enable(kTie, Working() && ok && chain > 0 && ChainTerminationToggleAllowed(c));
  Enable(kTerminationListId, TerminationList().Count() > 0);
}

void RowsFill(int slot, int rows, int selected) {
  ListSlot& s = g_lists[slot];
  ListCtrlRowsReset(Box().lists[slot], &s.record, rows, rows > 0 ? selected : -1);
  ListCtrlSelectionShow(Box().lists[slot], &s.record);
}

void ListsRefresh() {
  RowsFill(0, PotentialCount(), Box().potential);
  RowsFill(1, ChainList().Count(), ChainSelection());
  RowsFill(2, TerminationList().Count(), TerminationSelection());
  ButtonsUpdate();
}

void ChainListsRefresh() {
  RowsFill(1, ChainList().Count(), ChainSelection());
  RowsFill(2, TerminationList().Count(), TerminationSelection());
  ButtonsUpdate();
}

void PotentialShow(int k) {
  Box().potential = std::clamp(k, 0, std::max(PotentialCount() - 1, 0));
  ChainSelection() = 0;
  TerminationSelection() = 0;
  if (PotentialCount() > 0) ReadPotentialLists(Box().potential, Box().view);
  else {
    ChainList().CountSet(0);
    TerminationList().CountSet(0);
  }
  JunctionChaining().currentPotential = Box().potential;
}

void ViewRead() {
  JunctionChaining().view = Box().view;
  ReadPotentialListLevel(Box().view);
  PotentialShow(Box().potential);
  CheckRadioButton(Box().dialog, kWorkingView, kAcceptedView, Box().view ? kWorkingView : kAcceptedView);
  ListsRefresh();
}

bool ListsModified() {
  const JunctionChainingState& j = JunctionChaining();
  return j.chainingModified == 2 || j.terminationModified == 2;
}

void StoreSelected() {
  if (PotentialCount() <= 0) return;
  JunctionChainingState& j = JunctionChaining();
  if (j.chainingModified == 2) WriteChainingList(Box().potential, Box().view);
  if (j.terminationModified == 2) WriteTerminationList(Box().potential, Box().view);
}

// Unsaved edits of the selected potential: asked about before they are replaced.
void AskStoreChanged() {
  if (!ListsModified()) return;
  if (ModuleMessageBox(Box().dialog, kStoreChanged, nullptr, 32, 4) == IDYES) StoreSelected();
  JunctionChaining().chainingModified = JunctionChaining().terminationModified = -1;
}

int ProcessingRun(LPTHREAD_START_ROUTINE worker) {
  ProgressOptionSet(kOptionShowTexts, 1);
  PageJobRun(Box().dialog, "Feldolgozas", worker, PageProgressDlgProc);
  const Ell* ell = ModuleEll();
  return ell ? ell->RunErrorCount : 0;
}

void ChainingRun(int compare) {
  if (!Working()) return;
  // A run of the user's stands in for the one the first paint would start.
  Box().firstPaintDone = true;
  if (JunctionChaining().junctionState <= 0) ModuleMessageBox(Box().dialog, kNotAnalysed, nullptr, 64, 0);
  JunctionChainingCompare() = compare;
  ProcessingRun(JunctionChainingWorker);
  circuitshell::JunctionListOpen(1, 1);
  Box().view = 1;
  ViewRead();
}

void RebuildPotentialChain(int compare) {
  if (!Working() || PotentialDeleted()) return;
  const int points = OpenConnectionPointsFile(kConnectionPointsUnit, 0, 0);
  const int apparatus = points == -1 ? OpenAparatPointsFile(0) : -1;
  if (points != -1 || apparatus != -1) {
    if (points == -1) DataBaseUnitClose(kConnectionPointsUnit);
    ModuleMessageBox(Box().dialog, points != -1 ? points : apparatus, nullptr, 16, 0);
    return;
  }
  // The strips are read as their pages show them: with their kept order and neighbour
  // connections, from the connection-wire file when it can be had.
  const bool wires = OpenConnectionWireFile(kConnectionWiresUnit) == -1;
  const int k = Box().potential;
  BuildChainingListOfPotential(k);
  SortChainingList(kSortAscending);
  BuildTerminationList(k);
  CountChainFreeSlots();
  const PotentialEntry& p = PotentialList()[k];
  if (compare) {
    CompareTerminationLists(k);
    CompareChainingLists(k);
  }
  if (!compare || p.accepted < 0) {
    AssignChainRoles();
    BalanceChainSlots();
    SplitChainsAtCableCores();
  }
  StorePotentialLists(k, 1);
  ChainListsRefresh();
  DataBaseUnitClose(kAparatPointsUnit);
  DataBaseUnitClose(kConnectionPointsUnit);
  if (wires) DataBaseUnitClose(kConnectionWiresUnit);
}

void DeleteMarkedPotentials() {
  if (!Working() || PotentialCount() <= 0) return;
  AskStoreChanged();
  JunctionListView<PotentialEntry> list = PotentialList();
  int kept = 0;
  for (int k = 0; k < list.Count(); ++k) {
    if (list[k].state == 255) continue;
    ReadPotentialLists(k, 1);
    AcceptPotentialChanges(0);
    ++kept;
  }
  list.CountSet(kept);
  JunctionChaining().potentialModified = 2;
  WritePotentialList(1);
  PotentialShow(Box().potential);
  ListsRefresh();
}

void AcceptAll() {
  if (!Working()) return;
  if (ModuleMessageBox(Box().dialog, kConfirmAccept, nullptr, 32, 4) != IDYES) return;
  StorePotentialLists(Box().potential, 1);
  AcceptJunctionLists(1);
  Box().view = 0;
  ViewRead();
}

// The chain sort dialog: moves on a copy, kept on OK, undone otherwise.
struct SortState {
  std::vector<uint8_t> copy;
  int selection = 0;
  bool changed = false;
  bool dragging = false;
  HWND list = nullptr;
};
SortState& Sorting() {
  static SortState state;
  return state;
}

void ListColumnsCreate(HWND dialog, int slot, HWND* out) {
  ListSlot& s = g_lists[slot];
  if (s.record.name[0] == 0) s.record = ListCtrlRecordMake(s.section, s.columns, s.firstTitle, s.control, s.widths);
  if (!s.taken) {
    s.defaults = s.record;
    s.taken = true;
  }
  *out = ListCtrlColumnsCreate(dialog, Resources(), &s.record, kUserListIni);
}

// --- row drawing -----------------------------------------------------------------

COLORREF StateBack(uint8_t state, bool selected) {
  if (selected) return state == 255 ? RGB(0x60, 0x00, 0xBE) : state == 1 ? RGB(0x00, 0x60, 0xBE)
                     : state == 2 ? RGB(0x60, 0x60, 0xBE) : RGB(0x00, 0x00, 0x7F);
  return state == 255 ? RGB(0xFF, 0xD6, 0xD6) : state == 1 ? RGB(0xD6, 0xFF, 0xD6)
         : state == 2 ? RGB(0xFF, 0xFF, 0xD6) : GetSysColor(COLOR_WINDOW);
}

void Cell(HDC dc, const char* text, RECT r, COLORREF back, COLORREF fore) {
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%s", text);
  r.left += 2;
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &r,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
std::string DeviceText(const char* text, size_t size) {
  char out[40];
  DevicePrefixed(text, size, out, sizeof out);
  return out;
}
std::string StripText(const char* text, size_t size) {
  if (!text[0]) return "";
  char out[40];
  StripPrefixed(text, size, out, sizeof out);
  return out;
}

// The cells of a row: their rectangles from the list's column widths.
std::vector<RECT> Cells(const DRAWITEMSTRUCT* item, const ListControlDesc& record) {
  std::vector<RECT> cells;
  int x = item->rcItem.left;
  for (int c = 0; c < record.columnCount; ++c) {
    RECT r = item->rcItem;
    r.left = x;
    x += record.currentWidths[c] > 0 ? record.currentWidths[c] : 60;
    r.right = x;
    cells.push_back(r);
  }
  return cells;
}

void SymbolDraw(HDC dc, int role, int x, int top, int group) {
  HBITMAP bitmap = Box().symbols;
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info) || info.bmHeight <= 0) return;
  const int side = info.bmHeight;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  if (group >= 1 && group <= 3) {
    BitBlt(dc, x, top, 10, side, memory, 141 + 10 * (group - 1), 0, SRCCOPY);
    x += 10;
  }
  static const int kRoles[7][2] = {{0, 0}, {40, 20}, {10, 40}, {30, 60}, {1, 80}, {3, 100}, {2, 120}};
  for (const auto& r : kRoles)
    if (r[0] == role) BitBlt(dc, x, top, side, side, memory, r[1], 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

// An empty list's row: the potential list's in red from the module's string 162; the
// chain lists' with the shell's placeholder text of empty lists.
void PlaceholderDraw(const DRAWITEMSTRUCT* item, bool potentials) {
  const std::string text = potentials
                               ? ModuleString(kEmptyPotentials, cp1250::FromUtf8("Nincsenek átkötéspontok!.....").c_str())
                               : cp1250::FromUtf8("Nincsenek lista elemek!.....");
  Cell(item->hDC, text.c_str(), item->rcItem, RGB(0xC0, 0xC0, 0xC0), potentials ? RGB(0xFF, 0, 0) : RGB(0, 0, 0));
}

void PotentialRowDraw(const DRAWITEMSTRUCT* item) {
  const int row = static_cast<int>(item->itemID);
  if (PotentialCount() <= 0 || row >= PotentialCount()) {
    PlaceholderDraw(item, true);
    return;
  }
  const PotentialEntry& p = PotentialList()[row];
  const bool selected = row == Box().potential;
  const bool disabled = !IsWindowEnabled(item->hwndItem);
  const COLORREF back = disabled ? RGB(0x7F, 0x7F, 0x7F) : StateBack(p.state, selected);
  const COLORREF fore = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
  const std::vector<RECT> cells = Cells(item, g_lists[0].record);
  Cell(item->hDC, Field(p.name, sizeof p.name).c_str(), cells[0], back, fore);
  Cell(item->hDC, StripText(p.second, sizeof p.second).c_str(), cells[1], back, fore);
}

void SlotsCell(HDC dc, RECT r, int free, int needed, COLORREF back, COLORREF fore) {
  char text[24];
  std::snprintf(text, sizeof text, "(%i/%i)%s", free, needed, free < needed ? "!" : "");
  Cell(dc, text, r, back, free < needed ? RGB(0xFF, 0, 0) : fore);
}

void ChainRowDraw(const DRAWITEMSTRUCT* item) {
  const int row = static_cast<int>(item->itemID);
  JunctionListView<ChainEntry> chain = ChainList();
  if (chain.Count() <= 0 || row >= chain.Count()) {
    PlaceholderDraw(item, false);
    return;
  }
  const ChainEntry& e = chain[row];
  const bool selected = row == ChainSelection();
  const COLORREF fore = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
  const COLORREF back = StateBack(e.state, selected);
  const std::vector<RECT> cells = Cells(item, g_lists[1].record);
  const int role = ChainFoldedRole(row);
  Cell(item->hDC, DeviceText(e.name, sizeof e.name).c_str(), cells[0], back, fore);
  Cell(item->hDC, StripText(e.second, sizeof e.second).c_str(), cells[1], back, fore);
  RECT slots = cells[2];
  SlotsCell(item->hDC, slots, e.freeSlots, ChainRoleSlotsNeeded(role), back, fore);
  RECT tie = cells[3];
  const bool tied = e.tie.kind == kPointDevice || e.tie.kind == kPointStrip;
  uint8_t tieState = 0;
  if (tied && e.tieIndex >= 0 && e.tieIndex < TerminationList().Count()) tieState = TerminationList()[e.tieIndex].state;
  const int side = item->rcItem.bottom - item->rcItem.top;
  bool groups = false;
  if (PotentialCount() > 0 && PotentialList()[Box().potential].kind == kPotentialStrip)
    for (int i = 0; i < chain.Count(); ++i) {
      JunctionPointDescriptor d = chain[i].point;
      groups |= d.kind == kPointStrip && StripGroup(d) != 0;
    }
  RECT symbol = tie;
  symbol.right = std::min<LONG>(tie.right, tie.left + side + (groups ? 10 : 0));
  Cell(item->hDC, "", symbol, back, fore);
  JunctionPointDescriptor d = e.point;
  SymbolDraw(item->hDC, role, symbol.left, item->rcItem.top, groups ? StripGroup(d) : 0);
  tie.left = symbol.right;
  const std::string tieText = tied ? DeviceText(e.tieName, sizeof e.tieName) + " " + StripText(e.tieSecond, sizeof e.tieSecond) : "";
  Cell(item->hDC, tieText.c_str(), tie, StateBack(tieState, selected), fore);
}

void TerminationRowDraw(const DRAWITEMSTRUCT* item) {
  const int row = static_cast<int>(item->itemID);
  JunctionListView<TerminationEntry> list = TerminationList();
  if (list.Count() <= 0 || row >= list.Count()) {
    PlaceholderDraw(item, false);
    return;
  }
  const TerminationEntry& t = list[row];
  const bool selected = row == TerminationSelection();
  const COLORREF fore = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
  const COLORREF back = StateBack(t.state, selected);
  const std::vector<RECT> cells = Cells(item, g_lists[2].record);
  Cell(item->hDC, DeviceText(t.name, sizeof t.name).c_str(), cells[0], back, fore);
  Cell(item->hDC, StripText(t.second, sizeof t.second).c_str(), cells[1], back, fore);
  SlotsCell(item->hDC, cells[2], t.freeSlots, t.ties, back, fore);
}

// --- messages --------------------------------------------------------------------

void Initialise(HWND dialog) {
  DialogState& b = Box();
  b.dialog = dialog;
  b.firstPaintDone = false;
  b.dragging = false;
  SetDlgSysMenu(dialog);
  ListDragCursorsLoad();
  ProgressOptionSet(kOptionShowTexts, 1);
  for (int i = 0; i < 3; ++i) ListColumnsCreate(dialog, i, &b.lists[i]);
  b.view = ProjectJunctionCount() > 0 ? LastView() : 0;
  b.potential = 0;
  ViewRead();
  PostMessageA(dialog, kFirstPaint, 0, 0);
}

void Close(HWND dialog, INT_PTR result) {
  for (int i = 0; i < 3; ++i) ListCtrlColumnWidthsSave(&Box().lists[i], &g_lists[i].record, kUserListIni);
  LastView() = Box().view;
  EndDialog(dialog, result);
}

void OkPressed(HWND dialog) {
  if (Working()) StoreSelected();
  if (ProcessingRun(ChainAllPotentialsWorker) > 0) {
    circuitshell::JunctionListOpen(1, 1);
    ReadPotentialLists(Box().potential, Box().view);
    ListsRefresh();
    return;
  }
  Close(dialog, IDOK);
}

void SelectionChanged(int control, int row) {
  if (control == kPotentialListId) {
    if (row == Box().potential || row < 0 || row >= PotentialCount()) return;
    AskStoreChanged();
    PotentialShow(row);
    ListsRefresh();
  } else if (control == kChainListId) {
    ChainSelection() = row;
    ListCtrlRedrawVisible(Box().lists[1]);
    ButtonsUpdate();
  } else if (control == kTerminationListId) {
    TerminationSelection() = row;
    ListCtrlRedrawVisible(Box().lists[2]);
    ButtonsUpdate();
  }
}

void Edit(int (*edit)()) {
  if (!Working() || PotentialDeleted() || !edit()) {
    MessageBeep(0);
    return;
  }
  ChainListsRefresh();
}

bool Command(HWND dialog, int id) {
  switch (id) {
    case IDOK: OkPressed(dialog); return true;
    case IDCANCEL:
      DataBaseUnitClose(circuitshell::kJunctionUnit);
      Close(dialog, IDCANCEL);
      return true;
    case kChainRun: case kChainCompare: ChainingRun(1); return true;
    case kChainFresh: ChainingRun(0); return true;
    case kWorkingView: case kAcceptedView: {
      const int view = id == kWorkingView ? 1 : 0;
      if (view == Box().view) return true;
      AskStoreChanged();
      Box().view = view;
      ViewRead();
      if (view == 1 && (PotentialCount() == 0 || JunctionChaining().junctionState == 0)) ChainingRun(1);
      return true;
    }
    case kAcceptAll: AcceptAll(); return true;
    case kDeleteMarked: DeleteMarkedPotentials(); return true;
    case kRebuild: RebuildPotentialChain(0); return true;
    case kRebuildCompare: RebuildPotentialChain(1); return true;
    case kAcceptChanges:
      if (Working() && !PotentialDeleted()) {
        AcceptPotentialChanges(1);
        ListsRefresh();
      }
      return true;
    case kSort: if (Working() && !PotentialDeleted()) ChainSortBox(dialog); return true;
    case kJoin: Edit([] { return ToggleChainJoin(ChainSelection()); }); return true;
    case kTie: Edit([] { return ToggleChainTermination(ChainSelection(), TerminationSelection()); }); return true;
    case kLogOpen: {
      const ProjectSettingsRecord& s = CurrentProjectSettings();
      char name[26] = {};
      std::memcpy(name, s.errorText2, sizeof s.errorText2);
      OpenLogInEditor(dialog, 0, s.currentField, name);
      return true;
    }
    case kHelp: LogicalHelpShow(dialog, kHelpTopic); return true;
    default: return false;
  }
}

int RowOf(const NMHDR* n) { return reinterpret_cast<const NMLISTVIEW*>(n)->iItem; }

// Chain rows are dragged in the working view of a potential that is not deleted and
// has two entries or more; a drop on another row moves the selected entry there.
bool ChainDragAllowed() { return Working() && !PotentialDeleted() && ChainList().Count() >= 2; }

// The mouse messages while a chain row is dragged: true when the drop moved the entry.
bool ChainDragMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool& dragging) {
  int32_t drop = -1;
  if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 0, &drop)) return false;
  dragging = false;
  if (drop < 0 || drop >= ChainList().Count()) {
    MessageBeep(0);
    return false;
  }
  return drop != ChainSelection() && MoveChainEntry(ChainSelection(), drop, dialog) != 0;
}

INT_PTR CALLBACK JunctionPointDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Initialise(dialog); return TRUE;
    case kFirstPaint:
      if (Box().firstPaintDone) return TRUE;
      Box().firstPaintDone = true;
      if (Working() && (PotentialCount() == 0 || JunctionChaining().junctionState == 0)) ChainingRun(1);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      BITMAP info{};
      if (m && Box().symbols && GetObjectA(Box().symbols, sizeof info, &info)) m->itemHeight = static_cast<UINT>(info.bmHeight);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      if (item->CtlID == kPotentialListId) PotentialRowDraw(item);
      else if (item->CtlID == kChainListId) ChainRowDraw(item);
      else if (item->CtlID == kTerminationListId) TerminationRowDraw(item);
      else return FALSE;
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n) return FALSE;
      const int control = static_cast<int>(n->idFrom);
      if (n->code == LVN_BEGINDRAG && control == kChainListId) {
        if (!ChainDragAllowed()) return TRUE;
        Box().dragging = true;
        ListDragBegin(dialog, n->hwndFrom);
        return TRUE;
      }
      if (n->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) SelectionChanged(control, change->iItem);
      } else if (n->code == NM_DBLCLK && Working() && !PotentialDeleted()) {
        if (control == kChainListId && RowOf(n) >= 0) Edit([] { return ToggleChainJoin(ChainSelection()); });
        if (control == kTerminationListId && RowOf(n) >= 0)
          Edit([] { return ToggleChainTermination(ChainSelection(), TerminationSelection()); });
      }
      return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (!Box().dragging) return FALSE;
      if (ChainDragMessage(dialog, message, wParam, lParam, Box().dragging)) {
        JunctionChaining().chainingModified = 2;
        ChainListsRefresh();
      }
      return TRUE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kDefaultWidths) return FALSE;
      for (int i = 0; i < 3; ++i) ListCtrlColumnWidthsSet(Box().lists[i], g_lists[i].defaults.storedWidths, g_lists[i].record.columnCount);
      return TRUE;
    case WM_HELP: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

// The sort dialog's list: a copy of the chain list, its rows drawn as the chain's.
INT_PTR CALLBACK ChainSortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  SortState& s = Sorting();
  switch (message) {
    case WM_INITDIALOG: {
      HWND keep = Box().lists[1];
      ListColumnsCreate(dialog, 1, &s.list);
      Box().lists[1] = keep;
      ListCtrlRowsReset(s.list, &g_lists[1].record, ChainList().Count(), ChainSelection());
      return TRUE;
    }
    case WM_MEASUREITEM: return JunctionPointDlgProc(Box().dialog, message, wParam, lParam);
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != kChainListId) return FALSE;
      ChainRowDraw(item);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kChainListId) return FALSE;
      if (n->code == LVN_BEGINDRAG) {
        s.dragging = true;
        ListDragBegin(dialog, n->hwndFrom);
        return TRUE;
      }
      if (n->code == NM_DBLCLK) {
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (n->code != LVN_ITEMCHANGED) return TRUE;
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if (!(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED)) return TRUE;
      if (change->iItem < 0 || change->iItem >= ChainList().Count()) {
        MessageBeep(0);
        return TRUE;
      }
      if (change->iItem != ChainSelection() && MoveChainEntry(ChainSelection(), change->iItem, dialog)) s.changed = true;
      ListCtrlRedrawVisible(s.list);
      return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (!s.dragging) return FALSE;
      if (ChainDragMessage(dialog, message, wParam, lParam, s.dragging)) s.changed = true;
      ListCtrlRedrawVisible(s.list);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == kSortDirectionButton) {
        if (DialogBoxParamA(Resources(), "DirectionSortABCBox", dialog, DirectionSortDlgProc,
                            reinterpret_cast<LPARAM>(&Box().sortDirection)) == IDOK &&
            SortChainingList(Box().sortDirection)) {
          BalanceChainSlots();
          s.changed = true;
          ListCtrlRedrawVisible(s.list);
        }
        return TRUE;
      }
      if (id == IDOK || id == IDCANCEL) {
        ListCtrlColumnWidthsSave(&s.list, &g_lists[1].record, kUserListIni);
        EndDialog(dialog, id);
        return TRUE;
      }
      return FALSE;
    }
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK DirectionSortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    const auto* direction = reinterpret_cast<const int32_t*>(lParam);
    CheckRadioButton(dialog, kSortAscending, kSortDescending,
                     direction && *direction == kSortDescending ? kSortDescending : kSortAscending);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (id == IDOK) {
    if (auto* direction = reinterpret_cast<int32_t*>(GetWindowLongPtrA(dialog, DWLP_USER)))
      *direction = IsDlgButtonChecked(dialog, kSortDescending) == BST_CHECKED ? kSortDescending : kSortAscending;
    EndDialog(dialog, IDOK);
  } else if (id == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
  } else {
    return FALSE;
  }
  return TRUE;
}

void ChainSortBox(HWND owner) {
  SortState& s = Sorting();
  uint8_t* chain = JunctionChaining().chainingList;
  s.copy.assign(chain, chain + kListHead + ChainList().Count() * kChainingEntry);
  s.selection = ChainSelection();
  s.changed = false;
  s.dragging = false;
  const INT_PTR result = DialogBoxParamA(Resources(), "AtkotesRendezBox", owner, ChainSortDlgProc, 0);
  if (result == IDOK && s.changed) {
    JunctionChaining().chainingModified = 2;
  } else {
    std::memcpy(chain, s.copy.data(), s.copy.size());
    ChainSelection() = s.selection;
  }
  if (Box().dialog) ChainListsRefresh();
}

void JunctionPointBox(HWND owner) {
  if (circuitshell::JunctionListOpen(1, 1) != -1) return;
  if (ChainJunctionPoints() < 0 && !JunctionBuffersHeld()) {
    JunctionChainingFree();
    DataBaseUnitClose(circuitshell::kJunctionUnit);
    return;
  }
  Box().symbols = LoadBitmapA(Resources(), "Atkotes");
  ChainListsRedrawHookSet(ChainListsRefresh);
  DialogBoxParamA(Resources(), "AtkotespontBox", owner, JunctionPointDlgProc, 0);
  ChainListsRedrawHookSet(nullptr);
  if (Box().symbols) DeleteObject(Box().symbols);
  Box() = DialogState{};
  // Cancel closed the junction unit, OK's run compacted it and left it closed.
  JunctionChainingFree();
}

}  // namespace fittingplans
