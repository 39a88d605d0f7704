// The deviation register window: its tree filter, its owner-drawn page rows, the walk on
// a worker thread and the opening of a chosen page.
#include "deviation_window.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "deviation_collect.h"
#include "deviation_list_output.h"
#include "deviation_tip.h"
#include "docoutput/fixed_text.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "plandata/field_groups.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/user_settings.h"
#include "dialog_place.h"
#include "sizing_bar.h"
#include "moduleframe/module_frame.h"
#include "base/project_work.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "volmarkmain_command_ids.h"
#include "win32_gdi_shell.h"
#include "moduleframe/page_module_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kHelpTopic = 204;
constexpr int kTree = 8001, kList = 1651, kStatus = 1670, kTake = 7, kListOutput = 1681, kHelp = 2082;
constexpr int kColumns = 7;
constexpr int kModuleCommand[deviationlists::kDeviationKinds] = {32104, 32105, 32106, 32107, 32107, 32108,
                                                  32109, 32110, 32111, 32112, 32113};
constexpr int kPositionOffset[deviationlists::kDeviationKinds] = {32, 13, 15, 23, 25, 19, 17, 21, 30, 34, 36};
constexpr int kCommonIndex = 254;
constexpr int kMaxPosition = 512;
constexpr UINT kModuleEndCommand = IDM_MODULE_WORK_ENDED;
constexpr UINT kShowEntryCommand = IDM_ALL_PAGES_TEXT_FOUND;
constexpr int kFrame = 32101, kAnimation = 201;
constexpr char kSection[] = "ExternalList";
// Drawing progress: the collection starts once the window was moved, painted and sized.
constexpr int kMoved = 1, kPainted = 2, kSized = 4, kCollectionStarted = 8;
// The host's module options: change-state marks and colours in the page lists.
constexpr int32_t kChangeStateShown = 0x10000;
// The host's system options: the communication page opens in the single-line module.
constexpr int32_t kCommunicationModule = 0x400;
constexpr int kCommunicationCommand = IDM_VOLMARK_STATION_BUS;
constexpr UINT kTakeCommand = 7;

struct WindowState {
  HWND dialog = nullptr;
  std::atomic<int> busy{0};
  int selected = -1;
  uint32_t lastCode = 0xFFFFFFFF;
  deviationlists::DeviationPageRecord chosen{};
  int taken = 0;
  HWND list = nullptr;
  ListControlDesc columns{};
  int progress = 0;
  bool laying = false;
  HWND sizingBar = nullptr;
  DeviationWindowPlace place, saved;
  // The template's layout: the tree's distance below the frame's top, the window's size.
  int32_t treeTop = 0, minimumWidth = 100, minimumHeight = 100;
  char menuTail[16] = "";
  // The field designations the rows show, taken before the walk starts: the walk opens
  // each field in turn, and every opening reads the project's name table anew, so a row
  // painted meanwhile would find its field's designation cleared.
  char fieldDesignation[kFieldSlots][17] = {};
};
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
WindowState g_window;
// The pictures of the register's tree while the window is open.
HIMAGELIST g_treeImages = nullptr;

// An electrical text of the shell, or ours where the shell has none.
std::string ElText(int id, const char* fallback) {
  char text[128] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? text : fallback;
}

bool MarksShown() { return IsDiffrent(4) != 0; }
bool ChangeStatesShown() { return ModuleHost() && (ModuleHost()->ModuleOptionBits & kChangeStateShown) != 0; }

// The background of a page row, first match of the colour table.
COLORREF DeviationRowBack(UINT state, int data, const deviationlists::DeviationPageRecord* r) {
  if (state & ODS_SELECTED) return 0x7F0000;
  if (state & ODS_FOCUS) return 0x7F7F7F;
  if (data == kDeviationEmptyRow) return 0xC0C0C0;
  if (!r) return GetSysColor(COLOR_WINDOW);
  if (r->deviation && MarksShown()) return 0xB4B4FF;
  if (ChangeStatesShown()) {
    if (r->changeState & 5) return 0xDCDCFF;
    if (r->changeState & 10) return 0xDCFFDC;
    if (r->changeState >= 16) return 0xA8FFFF;
  }
  return GetSysColor(COLOR_WINDOW);
}

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

void Place(HWND dialog, int id, int x, int y, int width, int height) {
  if (HWND item = Item(dialog, id)) MoveWindow(item, x, y, width > 0 ? width : 1, height > 0 ? height : 1, TRUE);
}

bool PlaceUnset(const DeviationWindowPlace& p) {
  return p.x == kDeviationUnset || p.y == kDeviationUnset || p.width == kDeviationUnset || p.height == kDeviationUnset;
}

// The window at its place and size, the buttons on the bottom row, the frame over the
// rest with the tree and the list sharing it at the splitter.
void Layout(HWND dialog) {
  DeviationWindowPlace& p = g_window.place;
  if (PlaceUnset(p) || g_window.laying) return;
  g_window.laying = true;
  int32_t placement[4] = {p.x, p.y, p.width, p.height};
  MoveDialogBoxToPoint_EX(placement);
  MoveWindow(dialog, placement[0], placement[1], placement[2], placement[3], TRUE);
  const int f = GetSystemMetrics(SM_CXDLGFRAME), c = GetSystemMetrics(SM_CYDLGFRAME);
  RECT client{}, ok{};
  GetClientRect(dialog, &client);
  GetClientRect(Item(dialog, IDOK), &ok);
  const int W = client.right, H = client.bottom, bw = ok.right, bh = ok.bottom;
  const int okX = W - f - bw, okY = H - c - bh;
  Place(dialog, IDOK, okX, okY, bw, bh);
  Place(dialog, kHelp, f, okY, bw, bh);
  const ApplDllVezMu* host = ModuleHost();
  const bool russian = host && std::strncmp(host->SecondLanguageCode, "Rus", 3) == 0;
  const int m = russian ? bw - 8 * f : 0;
  const int L = okX - (8 * f + 2 * bw);
  Place(dialog, kTake, L - m, okY, m + 7 * f + 2 * bw, bh);
  Place(dialog, kListOutput, L - m, okY - bh - c, 8 * f + 3 * bw, bh);
  Place(dialog, kStatus, 3 * f + bw, okY + 2, (L - m - 2 * f) - (3 * f + bw), bh - 2);
  Place(dialog, kAnimation, (W + f) / 2 - bw, okY - bh, 2 * bw, 2 * bh);
  const int frameHeight = H - 3 * c - 2 * bh;
  Place(dialog, kFrame, f, c, W - 2 * f, frameHeight);
  const int64_t space = W - 5 * f;
  const int treeWidth = static_cast<int>(space * p.share / 100000);
  const int listWidth = static_cast<int>(space * (100000 - p.share) / 100000);
  const int top = c + g_window.treeTop, height = frameHeight - g_window.treeTop - c;
  Place(dialog, kTree, 2 * f, top, treeWidth, height);
  if (g_window.sizingBar) MoveWindow(g_window.sizingBar, 2 * f + treeWidth, top, f, height > 0 ? height : 1, TRUE);
  Place(dialog, kList, 3 * f + treeWidth, top, listWidth, height);
  InvalidateRect(dialog, nullptr, TRUE);
  g_window.laying = false;
}

void SplitterFollow(HWND dialog) {
  RECT tree{}, list{};
  GetWindowRect(Item(dialog, kTree), &tree);
  GetWindowRect(Item(dialog, kList), &list);
  const int span = list.right - tree.left;
  if (span <= 0) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  const int32_t ratio = static_cast<int32_t>(static_cast<int64_t>(cursor.x - tree.left) * 100000 / span);
  if (DeviationSplitterShare(ratio, &g_window.place.share)) {
    if (HWND bar = g_window.sizingBar; bar && GetCapture() == bar) ReleaseCapture();
    SizingBarDragging() = false;
  }
  Layout(dialog);
}

void PlaceKeep(HWND dialog, bool size) {
  // The place a dialog's frame is given while it is made, before its controls, is not
  // one to keep.
  if (!GetWindow(dialog, GW_CHILD)) return;
  if (g_window.laying) return;
  RECT r{};
  GetWindowRect(dialog, &r);
  if (size) {
    g_window.place.width = std::max<int32_t>(r.right - r.left, g_window.minimumWidth);
    g_window.place.height = std::max<int32_t>(r.bottom - r.top, g_window.minimumHeight);
  } else {
    g_window.place.x = r.left;
    g_window.place.y = r.top;
  }
}

// The popup menu of a page row: the take command, greyed while the walk runs.
void RowMenu(HWND dialog) {
  if (!g_window.menuTail[0]) {
    std::snprintf(g_window.menuTail, sizeof g_window.menuTail, "%s", "Dupla...");
    const ApplDllVezMu* host = ModuleHost();
    char text[9] = "";
    if (host && host->BaseResourceInstance && LoadStringA(host->BaseResourceInstance, 208, text, sizeof text) > 0)
      std::snprintf(g_window.menuTail, sizeof g_window.menuTail, "%s", text);
  }
  const std::string label = ElText(279, "A tervlap megnyitása"_cp) + "\t " + g_window.menuTail;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenuA(menu, MF_STRING | (g_window.busy ? MF_GRAYED : 0), kTakeCommand, label.c_str());
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

void StatusShow(HWND dialog, int rows, int deviations) {
  HWND list = GetDlgItem(dialog, kList);
  char text[256];
  if (rows > 0) {
    std::snprintf(text, sizeof text, ElText(282, "Tervlapok száma: %i"_cp).c_str(), rows);
    std::string status = text;
    if (MarksShown()) {
      if (deviations > 0) {
        std::snprintf(text, sizeof text, ElText(283, "Eltéréses tervlapok száma: %i"_cp).c_str(), deviations);
        status += std::string("   ---   ") + text;
      } else {
        status += "   ---   " + ElText(284, "Nincs eltéréses tervlap."_cp);
      }
    }
    SetDlgItemTextA(dialog, kStatus, status.c_str());
    EnableWindow(list, TRUE);
    return;
  }
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.lParam = kDeviationEmptyRow;
  ListView_InsertItem(list, &item);
  EnableWindow(list, FALSE);
  SetDlgItemTextA(dialog, kStatus, ElText(281, "A kijelölésben nincs tervlap."_cp).c_str());
}

void Filter(HWND dialog, uint32_t code) {
  if (code == g_window.lastCode) return;
  g_window.lastCode = code;
  g_window.selected = -1;
  EnableWindow(GetDlgItem(dialog, kTake), FALSE);
  HWND list = GetDlgItem(dialog, kList);
  ListView_DeleteAllItems(list);
  const DeviationNodeRows node = DeviationRowsOfNode(code, FieldGroups().count > 0);
  for (int index : node.rows) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = ListView_GetItemCount(list);
    item.lParam = index;
    ListView_InsertItem(list, &item);
  }
  DeviationCounts().rows = static_cast<int>(node.rows.size());
  DeviationCounts().deviationPages = node.deviations;
  StatusShow(dialog, DeviationCounts().rows, node.deviations);
}

// The kind column of the communication page: the shell's text 1526 when it has one.
std::string CommunicationPageText() {
  char text[34] = "";
  ElSysString(1526, text, sizeof text);
  return text[0] ? std::string(text, strnlen(text, 33)) : std::string("Kommunikációs tervlap............"_cp);
}

std::string CellText(const deviationlists::DeviationPageRecord& r, int column) {
  switch (column) {
    case 0: {
      const int field = r.fieldIndex < kFieldSlots ? r.fieldIndex : 0;
      char mark[8] = "";
      AppendFieldMarkChar(mark);
      return mark + docoutput::FixedText(g_window.fieldDesignation[field]);
    }
    case 1: return docoutput::FixedText(r.drawingNumber);
    case 2: return deviationlists::DeviationPageNumber(r);
    case 3: return DeviationIsCommunicationPage(r) ? CommunicationPageText() : deviationlists::DeviationKindName(r.kind);
    case 4: return r.kind == 5 || r.kind == 6 ? docoutput::FixedText(r.placeText) : "";
    case 5: return docoutput::FixedText(r.pageTitle);
    default: return "";
  }
}

void RowDraw(const DRAWITEMSTRUCT* item) {
  if (!item || item->CtlID != kList) return;
  const int data = static_cast<int>(item->itemData);
  deviationlists::DeviationPageRecord r{};
  const bool empty = data < 0 || data >= kDeviationEmptyRow || !deviationlists::DeviationPageRead(data, r);
  const COLORREF back = DeviationRowBack(item->itemState, data, empty ? nullptr : &r);
  const COLORREF fore = item->itemState & ODS_SELECTED ? 0xFFFFFF
                        : !(item->itemState & ODS_FOCUS) && data == kDeviationEmptyRow ? 0x0000FF
                                                                                        : 0x000000;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, fore);
  if (data == kDeviationEmptyRow) {
    RECT cell = item->rcItem;
    cell.left += 2;
    DrawTextA(item->hDC, ElText(280, "Nincs listázható tervlap."_cp).c_str(), -1, &cell,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return;
  }
  if (empty) return;
  int x = item->rcItem.left;
  for (int c = 0; c < kColumns; ++c) {
    const int width = ListView_GetColumnWidth(item->hwndItem, c);
    if (width <= 0) break;
    RECT cell{x + 2, item->rcItem.top, x + width - 2, item->rcItem.bottom};
    if (c == 6) {
      if (MarksShown() && r.deviation) DifferenceMarkDraw(item->hDC, &cell);
      else if (ChangeStatesShown() && r.changeState != 0) MarkedListStatusDraw(item->hDC, &cell, r.changeState, 0);
    } else {
      std::string text = CellText(r, c);
      text.resize(text.size() + 1);
      TextDrawFitted(item->hDC, text.data(), static_cast<int32_t>(text.size() - 1), static_cast<int32_t>(text.size()),
                     &cell, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    x += width;
  }
}

DWORD WINAPI DeviationCollectThread(LPVOID) {
  DeviationControls() = DeviationWalkControls{GetDlgItem(g_window.dialog, kTree), GetDlgItem(g_window.dialog, kList)};
  DeviationCollect(nullptr);
  DeviationControls() = DeviationWalkControls{};
  PostMessageA(g_window.dialog, WM_COMMAND, kWorkerEndedCommand, 0);
  return 0;
}

// The register's walk on a worker below normal priority; a worker that cannot be made
// only beeps and leaves the window empty.
void StartListThread() {
  g_window.busy = 1;
  if (WorkerThreadStart(DeviationCollectThread) != 0) g_window.busy = 0;
}

void CollectEnded(HWND dialog) {
  g_window.busy = 0;
  if (!WorkerKeepRunning()) {
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return;
  }
  // The rows the walk inserted are those of the root.
  g_window.lastCode = PageTreeItemCode(0, 0, 0) & 0xFF;
  StatusShow(dialog, DeviationCounts().rows, DeviationCounts().deviationPages);
  EnableWindow(GetDlgItem(dialog, kListOutput), DeviationCounts().anyDeviation ? TRUE : FALSE);
}

// The window ends with the page list's widths kept for its next opening.
void WindowEnd(HWND dialog, INT_PTR result) {
  ListCtrlColumnWidthsSave(&g_window.list, &g_window.columns, kListIni);
  DeviationWindowSettingsWrite(g_window.place, g_window.saved);
  EndDialog(dialog, result);
}

void Take(HWND dialog) {
  if (g_window.busy) return;
  if (g_window.selected < 0 || g_window.selected >= kDeviationEmptyRow ||
      !deviationlists::DeviationPageRead(g_window.selected, g_window.chosen)) {
    MessageBeep(0);
    return;
  }
  g_window.taken = 1;
  WindowEnd(dialog, IDOK);
}

void Init(HWND dialog) {
  g_window.dialog = dialog;
  g_window.busy = 0;
  g_window.progress = 0;
  g_window.selected = -1;
  g_window.lastCode = 0xFFFFFFFF;
  g_window.taken = 0;
  WorkerKeepRunningSet(1);
  SetNewHwnd(dialog);
  if (!IsDiffrent(0x10004)) {
    ShowWindow(Item(dialog, kListOutput), SW_HIDE);
    const std::string title = ElText(475, "Tervlapok"_cp);
    SetWindowTextA(dialog, title.c_str());
    SetDlgItemTextA(dialog, kFrame, title.c_str());
  }
  PageTreeImagesAttach(dialog, kTree, g_treeImages);
  // The page list's columns, their titles and the widths the user left them with, kept
  // in "ExternalList" of the user's list file; the mark column only with differences.
  static const int32_t kWidths[kColumns] = {70, 90, 76, 96, 70, 200, 80};
  const int columns = IsDiffrent(0x10004) ? kColumns : kColumns - 1;
  g_window.columns = ListCtrlRecordMake("ExternalList", columns, 20621, kList, kWidths);
  g_window.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_window.columns, kListIni);
  EnableWindow(Item(dialog, kListOutput), FALSE);
  EnableWindow(Item(dialog, kTake), FALSE);
  g_window.place = DeviationWindowPlace{};
  g_window.saved = DeviationWindowPlace{};
  DeviationWindowSettingsRead(g_window.place, g_window.saved);
  RECT window{}, frame{}, tree{};
  GetWindowRect(dialog, &window);
  GetWindowRect(Item(dialog, kFrame), &frame);
  GetWindowRect(Item(dialog, kTree), &tree);
  g_window.treeTop = tree.top - frame.top;
  g_window.minimumWidth = window.right - window.left;
  g_window.minimumHeight = window.bottom - window.top;
  CreateSizingBarWindow(dialog, &g_window.sizingBar);
  CreateWindowExA(0, "SysAnimate32", "", WS_CHILD | ACS_CENTER | ACS_TRANSPARENT, 0, 0, 32, 32, dialog,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(kAnimation)), nullptr, nullptr);
  Layout(dialog);
  SetFocus(Item(dialog, IDOK));
  // Placed and laid out, the window fills from its walk at once: the rows it inserts
  // are drawn as they come.
  g_window.progress |= kMoved | kSized | kPainted | kCollectionStarted;
  std::memcpy(g_window.fieldDesignation, ProjectFieldNames().designation, sizeof g_window.fieldDesignation);
  StartListThread();
}

void Destroy(HWND dialog) {
  HideDeviationEntryTip(dialog);
  WorkerKeepRunningSet(0);
  if (g_window.sizingBar) DestroyWindow(g_window.sizingBar);
  g_window.sizingBar = nullptr;
  SizingBarDragging() = false;
  if (HWND animation = Item(dialog, kAnimation)) Animate_Close(animation);
  deviationlists::DeviationTablesClear();
}

void Notify(HWND dialog, const NMHDR* header) {
  if (!header) return;
  if (header->idFrom == kList) {
    if (header->code == LVN_ITEMCHANGED) {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
      if (change->uNewState & LVIS_SELECTED) {
        g_window.selected = static_cast<int>(change->lParam);
        const bool page = g_window.selected >= 0 && g_window.selected != kDeviationEmptyRow;
        EnableWindow(GetDlgItem(dialog, kTake), page ? TRUE : FALSE);
      }
    } else if (header->code == NM_DBLCLK) {
      Take(dialog);
    } else if (header->code == NM_RCLICK) {
      RowMenu(dialog);
    }
  } else if (header->idFrom == kTree && header->code == TVN_SELCHANGEDA && !g_window.busy) {
    Filter(dialog, static_cast<uint32_t>(reinterpret_cast<const NMTREEVIEWA*>(header)->itemNew.lParam));
  }
}

INT_PTR CALLBACK ExternalListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return FALSE;
    case WM_DRAWITEM: RowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_NOTIFY: Notify(dialog, reinterpret_cast<const NMHDR*>(lParam)); return TRUE;
    case WM_HELP: SystemHelpShow(dialog, "UsersGuide", kHelpTopic); return TRUE;
    case WM_SETCURSOR:
      if (LOWORD(lParam) != HTCLIENT) return FALSE;
      if (HIWORD(lParam) == WM_MOUSEMOVE && SizingBarDragging()) {
        SplitterFollow(dialog);
        return TRUE;
      }
      if (HIWORD(lParam) == WM_MOUSEMOVE) ArmDeviationEntryTip(dialog, GetDlgItem(dialog, kList));
      return FALSE;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      if (!(wParam & MK_LBUTTON)) SizingBarDragging() = false;
      return FALSE;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: SizingBarDragging() = false; return FALSE;
    case WM_MOVE:
      g_window.progress |= kMoved;
      PlaceKeep(dialog, false);
      return FALSE;
    case WM_SIZE:
      g_window.progress |= kSized;
      PlaceKeep(dialog, true);
      Layout(dialog);
      return FALSE;
    case WM_PAINT: g_window.progress |= kPainted; return FALSE;
    case WM_GETMINMAXINFO: SetSizeableDlgMaxSize(dialog, reinterpret_cast<MINMAXINFO*>(lParam)); return TRUE;
    case WM_TIMER:
      if (wParam == kDeviationTipTimer) ShowDeviationEntryTip(dialog, GetDlgItem(dialog, kList));
      return TRUE;
    case WM_MOUSEACTIVATE: HideDeviationEntryTip(dialog); return FALSE;
    case WM_DESTROY: Destroy(dialog); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kWorkerEndedCommand: CollectEnded(dialog); return TRUE;
        case kTake: Take(dialog); return TRUE;
        case kHelp: SystemHelpShow(dialog, "UsersGuide", kHelpTopic); return TRUE;
        case kListOutput:
          if (!g_window.busy) OpenDeviationListDialog(dialog);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          WorkerKeepRunningSet(0);
          if (!g_window.busy) WindowEnd(dialog, 0);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

bool NodeLists(const deviationlists::DeviationPageRecord& r, int field, int code, int sub) {
  if (field != 0 && field != r.fieldIndex + 1) return false;
  if (sub != 0 && sub != r.sub + 1) return false;
  if (code == 0 || code == r.kind + 1) return true;
  if (code == 12) return r.kind >= 1 && r.kind <= 4;
  if (code == 15) return r.kind == 8;
  if (code == 13 || code == 14) return r.kind == 5 || r.kind == 6;
  return false;
}

}  // namespace

void DeviationWindowSettingsRead(DeviationWindowPlace& place, DeviationWindowPlace& saved) {
  const int32_t maxWidth = GetSystemMetrics(SM_CXMAXTRACK), maxHeight = GetSystemMetrics(SM_CYMAXTRACK);
  SettingIntRead(kSection, "Point.X", &place.x, &saved.x, GetSystemMetrics(SM_XVIRTUALSCREEN), maxWidth);
  SettingIntRead(kSection, "Point.Y", &place.y, &saved.y, GetSystemMetrics(SM_YVIRTUALSCREEN), maxHeight);
  SettingIntRead(kSection, "Size.X", &place.width, &saved.width, 100, maxWidth);
  SettingIntRead(kSection, "Size.Y", &place.height, &saved.height, 100, maxHeight);
  SettingIntRead(kSection, "Size", &place.share, &saved.share, 10000, 90000);
}

void DeviationWindowSettingsWrite(const DeviationWindowPlace& place, DeviationWindowPlace& saved) {
  SettingIntWrite(kSection, "Point.X", saved.x, place.x);
  SettingIntWrite(kSection, "Point.Y", saved.y, place.y);
  SettingIntWrite(kSection, "Size.X", saved.width, place.width);
  SettingIntWrite(kSection, "Size.Y", saved.height, place.height);
  SettingIntWrite(kSection, "Size", saved.share, place.share);
  saved = place;
}

bool DeviationSplitterShare(int32_t ratio, int32_t* share) {
  if (ratio < 9000) {
    *share = 10000;
    return true;
  }
  if (ratio > 91000) {
    *share = 90000;
    return true;
  }
  *share = std::clamp(ratio, 10000, 90000);
  return false;
}

DeviationNodeRows DeviationRowsOfNode(uint32_t code, bool fieldGroups) {
  const int field = static_cast<int>(code & 0xFF), sub = static_cast<int>((code >> 8) & 0xFF);
  const int kind = static_cast<int>((code >> 16) & 0x1F), group = static_cast<int>((code >> 21) & 0x7F);
  DeviationNodeRows out;
  const int count = deviationlists::DeviationPageCount();
  deviationlists::DeviationPageRecord r{};
  for (int i = 0; i < count; ++i) {
    if (!deviationlists::DeviationPageRead(i, r)) continue;
    const bool listed = fieldGroups && group != 0 && field == 0 && kind == 0 && sub == 0 ? r.fieldGroup == group
                                                                                        : NodeLists(r, field, kind, sub);
    if (!listed) continue;
    out.rows.push_back(i);
    out.deviations += r.deviation;
  }
  return out;
}

bool DeviationIsCommunicationPage(const deviationlists::DeviationPageRecord& page) {
  const DeviationCommunicationPage& c = DeviationCommunication();
  return page.fieldIndex == kCommonIndex && page.kind == 8 && c.plan >= 0 && page.sub == c.plan &&
         page.position == c.position;
}

int DeviationPageOpenState(const deviationlists::DeviationPageRecord& page, FieldStateRecord& state) {
  if (page.fieldIndex > kCommonIndex || page.kind >= deviationlists::kDeviationKinds || page.position < 1 ||
      page.position > kMaxPosition || (page.kind == 5 && page.sub >= 255))
    return 0;
  auto* bytes = reinterpret_cast<uint8_t*>(&state);
  const int16_t position = static_cast<int16_t>(page.position);
  std::memcpy(bytes + kPositionOffset[page.kind], &position, 2);
  if (page.kind == 3 || page.kind == 4) bytes[27] = page.kind;
  if (page.kind == 5 || page.kind == 6) {
    const int16_t place = static_cast<int16_t>(page.sub + 1);
    std::memcpy(bytes + 8, &place, 2);
    bytes[10] = 0;
  }
  if (page.kind == 8) {
    const int16_t plan = page.sub;
    std::memcpy(bytes + 28, &plan, 2);
    bytes[10] = 0;
  }
  return kModuleCommand[page.kind];
}

int PageMadeCurrentInItsField(HWND owner, const deviationlists::DeviationPageRecord& page) {
  if (page.fieldIndex > kCommonIndex || ProjectFieldTitles().flag[page.fieldIndex] != 2) return 0;
  FieldStateRecord probe = CurrentFieldState();
  if (DeviationPageOpenState(page, probe) == 0) return 0;
  const int field = page.fieldIndex + 1;
  if (Ell* ell = ModuleEll()) ell->PageFlags[1] = 0;
  if (FieldUnit().currentField != field || !FieldUnit().fieldOpen) {
    docoutput::FieldUnitClose();
    if (CurrentFieldOpen(owner, field) != 0) return 0;
    FieldStateLoad(CurrentFieldState());
  }
  // The module's end writes its own current field into the project settings: the
  // page's field is that field now, so that the page's module opens in it.
  docoutput::DocumentProject().currentField = field;
  FieldStateRecord& current = CurrentFieldState();
  const int command = DeviationPageOpenState(page, current);
  // Only a record marked changed is written, and the page's module reads it from there.
  current.changed = 1;
  FieldStateSave(current);
  return command;
}

void PageModuleStart(HWND mainDialog, int command, LPARAM entry) {
  if (mainDialog) EndDialog(mainDialog, 0);
  HWND main = ModuleHost() ? ModuleHost()->MainWindowHandle : nullptr;
  // The module ends first: while it runs, its frame takes another module's start
  // command as its own end and passes it on to no one.
  PostMessageA(main, WM_COMMAND, kModuleEndCommand, 0);
  PostMessageA(main, WM_COMMAND, static_cast<WPARAM>(command), 0);
  if (entry) PostMessageA(main, WM_COMMAND, kShowEntryCommand, entry);
}

int OpenDeviationRegisterWindow(HWND owner) {
  g_window.taken = 0;
  DialogBoxParamA(ModuleResourceInstance(), "ExternalListingBox", owner, ExternalListDlgProc, 0);
  // The walk posts its end and then still returns through this module.
  WorkerThreadStartedRelease();
  PageTreeImagesRelease(g_treeImages);
  if (owner) SetNewHwnd(owner);
  WorkerKeepRunningSet(1);
  if (!g_window.taken) return 0;
  int command = PageMadeCurrentInItsField(owner, g_window.chosen);
  if (command == 0) return 0;
  // The communication page opens in the module that edits it where the host has one.
  const ApplDllVezMu* host = ModuleHost();
  if (g_window.chosen.kind == 8 && host && (host->SystemOptionBits & kCommunicationModule) &&
      DeviationIsCommunicationPage(g_window.chosen))
    command = kCommunicationCommand;
  PageModuleStart(owner, command, 0);
  return 1;
}
