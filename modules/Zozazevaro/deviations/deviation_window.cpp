// The deviation register window: its tree filter, its owner-drawn page rows, the walk on
// a worker thread and the opening of a chosen page.
#include "deviation_window.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "deviation_collect.h"
#include "deviation_list_dialog.h"
#include "deviation_tip.h"
#include "fixed_text.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "plandata/field_groups.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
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
#include "win32_gdi_shell.h"

namespace {

constexpr int32_t kHelpTopic = 204;
constexpr int kTree = 8001, kList = 1651, kStatus = 1670, kTake = 7, kListOutput = 1681, kHelp = 2082;
constexpr int kColumns = 7;
constexpr int kModuleCommand[kDeviationKinds] = {32104, 32105, 32106, 32107, 32107, 32108,
                                                  32109, 32110, 32111, 32112, 32113};
constexpr int kPositionOffset[kDeviationKinds] = {32, 13, 15, 23, 25, 19, 17, 21, 30, 34, 36};
constexpr int kCommonIndex = 254;
constexpr int kMaxPosition = 512;
constexpr UINT kModuleEndCommand = 21004;
constexpr UINT kShowEntryCommand = 658;

struct WindowState {
  HWND dialog = nullptr;
  std::atomic<int> busy{0};
  int selected = -1;
  uint32_t lastCode = 0xFFFFFFFF;
  DeviationPageRecord chosen{};
  int taken = 0;
  HWND list = nullptr;
  ListControlDesc columns{};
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

std::string CellText(const DeviationPageRecord& r, int column) {
  switch (column) {
    case 0: {
      const int field = r.fieldIndex < kFieldSlots ? r.fieldIndex : 0;
      char mark[8] = "";
      AppendFieldMarkChar(mark);
      return mark + FixedText(ProjectFieldNames().designation[field]);
    }
    case 1: return FixedText(r.drawingNumber);
    case 2: return DeviationPageNumber(r);
    case 3: return DeviationKindName(r.kind);
    case 4: return r.kind == 5 || r.kind == 6 ? FixedText(r.placeText) : "";
    case 5: return FixedText(r.pageTitle);
    default: return "";
  }
}

void RowDraw(const DRAWITEMSTRUCT* item) {
  if (!item || item->CtlID != kList) return;
  const int data = static_cast<int>(item->itemData);
  DeviationPageRecord r{};
  const bool empty = data < 0 || data >= kDeviationEmptyRow || !DeviationPageRead(data, r);
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = 0x000000;
  if (item->itemState & ODS_SELECTED) back = 0x7F0000, fore = 0xFFFFFF;
  else if (item->itemState & ODS_FOCUS) back = 0x7F7F7F;
  else if (data == kDeviationEmptyRow) back = 0xC0C0C0, fore = 0x0000FF;
  else if (!empty && r.deviation && MarksShown()) back = 0xB4B4FF;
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
    } else {
      const std::string text = CellText(r, c);
      DrawTextA(item->hDC, text.c_str(), -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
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
  EndDialog(dialog, result);
}

void Take(HWND dialog) {
  if (g_window.busy) return;
  if (g_window.selected < 0 || g_window.selected >= kDeviationEmptyRow ||
      !DeviationPageRead(g_window.selected, g_window.chosen)) {
    MessageBeep(0);
    return;
  }
  g_window.taken = 1;
  WindowEnd(dialog, IDOK);
}

void Init(HWND dialog) {
  g_window.dialog = dialog;
  g_window.busy = 0;
  g_window.selected = -1;
  g_window.lastCode = 0xFFFFFFFF;
  g_window.taken = 0;
  WorkerKeepRunningSet(1);
  SetNewHwnd(dialog);
  PageTreeImagesAttach(dialog, kTree, g_treeImages);
  // The page list's columns, their titles and the widths the user left them with, kept
  // in "ExternalList" of the user's list file; the mark column only with differences.
  static const int32_t kWidths[kColumns] = {70, 90, 76, 96, 70, 200, 80};
  const int columns = IsDiffrent(0x10004) ? kColumns : kColumns - 1;
  g_window.columns = ListCtrlRecordMake("ExternalList", columns, 20621, kList, kWidths);
  g_window.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_window.columns, kListIni);
  if (!IsDiffrent(0x10004)) ShowWindow(GetDlgItem(dialog, kListOutput), SW_HIDE);
  EnableWindow(GetDlgItem(dialog, kListOutput), FALSE);
  EnableWindow(GetDlgItem(dialog, kTake), FALSE);
  SetFocus(GetDlgItem(dialog, IDOK));
  StartListThread();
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
      if (LOWORD(lParam) == HTCLIENT && HIWORD(lParam) == WM_MOUSEMOVE)
        ArmDeviationEntryTip(dialog, GetDlgItem(dialog, kList));
      return FALSE;
    case WM_TIMER:
      if (wParam == kDeviationTipTimer) ShowDeviationEntryTip(dialog, GetDlgItem(dialog, kList));
      return TRUE;
    case WM_MOUSEACTIVATE: HideDeviationEntryTip(dialog); return FALSE;
    case WM_DESTROY:
      HideDeviationEntryTip(dialog);
      WorkerKeepRunningSet(0);
      DeviationTablesClear();
      return FALSE;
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

bool NodeLists(const DeviationPageRecord& r, int field, int code, int sub) {
  if (field != 0 && field != r.fieldIndex + 1) return false;
  if (sub != 0 && sub != r.sub + 1) return false;
  if (code == 0 || code == r.kind + 1) return true;
  if (code == 12) return r.kind >= 1 && r.kind <= 4;
  if (code == 15) return r.kind == 8;
  if (code == 13 || code == 14) return r.kind == 5 || r.kind == 6;
  return false;
}

}  // namespace

DeviationNodeRows DeviationRowsOfNode(uint32_t code, bool fieldGroups) {
  const int field = static_cast<int>(code & 0xFF), sub = static_cast<int>((code >> 8) & 0xFF);
  const int kind = static_cast<int>((code >> 16) & 0x1F), group = static_cast<int>((code >> 21) & 0x7F);
  DeviationNodeRows out;
  const int count = DeviationPageCount();
  DeviationPageRecord r{};
  for (int i = 0; i < count; ++i) {
    if (!DeviationPageRead(i, r)) continue;
    const bool listed = fieldGroups && group != 0 && field == 0 && kind == 0 && sub == 0 ? r.fieldGroup == group
                                                                                        : NodeLists(r, field, kind, sub);
    if (!listed) continue;
    out.rows.push_back(i);
    out.deviations += r.deviation;
  }
  return out;
}

int DeviationPageOpenState(const DeviationPageRecord& page, FieldStateRecord& state) {
  if (page.fieldIndex > kCommonIndex || page.kind >= kDeviationKinds || page.position < 1 ||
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

int PageMadeCurrentInItsField(HWND owner, const DeviationPageRecord& page) {
  if (page.fieldIndex > kCommonIndex || ProjectFieldTitles().flag[page.fieldIndex] != 2) return 0;
  FieldStateRecord probe = CurrentFieldState();
  if (DeviationPageOpenState(page, probe) == 0) return 0;
  const int field = page.fieldIndex + 1;
  if (Ell* ell = ModuleEll()) ell->PageFlags[1] = 0;
  if (FieldUnit().currentField != field || !FieldUnit().fieldOpen) {
    FieldUnitClose();
    if (CurrentFieldOpen(owner, field) != 0) return 0;
    FieldStateLoad(CurrentFieldState());
  }
  // The module's end writes its own current field into the project settings: the
  // page's field is that field now, so that the page's module opens in it.
  DocumentProject().currentField = field;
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
  PageTreeImagesRelease(g_treeImages);
  if (owner) SetNewHwnd(owner);
  WorkerKeepRunningSet(1);
  if (!g_window.taken) return 0;
  const int command = PageMadeCurrentInItsField(owner, g_window.chosen);
  if (command == 0) return 0;
  PageModuleStart(owner, command, 0);
  return 1;
}
