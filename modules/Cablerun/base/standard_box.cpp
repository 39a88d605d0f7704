// The shared standards box: one procedure over the kind's description.
#include "base/standard_box.h"

#include "base/cablerun_module_state.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_globals.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace {

struct RunningBox {
  StandardBoxKind& kind;
  bool choose;
  HWND list = nullptr;
  bool dragging = false;
  bool filling = false;
  bool touched = false;
};
RunningBox* g_box = nullptr;

ListControlDesc& Record(RunningBox& b) { return b.kind.face.record(); }

void OkUpdate(HWND box, RunningBox& b) {
  EnableWindow(GetDlgItem(box, IDOK), b.kind.OkEnabled(b.choose, b.touched) ? TRUE : FALSE);
}

void RowsFill(HWND box, RunningBox& b) {
  StandardBoxKind& k = b.kind;
  b.filling = true;
  k.Normalise();
  SendMessageA(b.list, LVM_DELETEALLITEMS, 0, 0);
  for (int32_t i = 0; i < k.Count(); ++i) ListCtrlRowAppend(b.list, &Record(b), i);
  if (!b.choose && k.Count() < 16 && k.StoredAt() < 0) ListCtrlRowAppend(b.list, &Record(b), kStandardNewEntryRow);
  if (k.face.emptyChoosePlaceholder && b.choose && k.Count() == 0) ListCtrlSelectionShow(b.list, &Record(b));
  if (k.Selected() >= 0) ListRowFocus(b.list, k.Selected());
  b.filling = false;
  OkUpdate(box, b);
}

int32_t RowValue(const RunningBox& b, int32_t row) {
  return row < 0 ? -1 : static_cast<int32_t>(ListRowData(b.list, row));
}

bool IsStored(RunningBox& b, int32_t value) { return value >= 0 && value < b.kind.Count(); }

void Refuse() { MessageBeep(0); }

void RowChosen(HWND box, RunningBox& b, int32_t row) {
  StandardBoxKind& k = b.kind;
  const int32_t value = RowValue(b, row);
  if (value < 0) return;
  if (b.choose) {
    if (!IsStored(b, value)) return Refuse();
    k.Select(value);
    return;
  }
  b.touched = true;
  // The record stored already keeps its own row.
  if (const int32_t stored = k.StoredAt(); stored >= 0) {
    if (value != stored) Refuse();
    k.Select(stored);
    return RowsFill(box, b);
  }
  if (value == kStandardNewEntryRow) {
    if (!k.InsertCurrent(k.Count())) Refuse();
    return RowsFill(box, b);
  }
  k.Select(value);
  ListCtrlRedrawVisible(b.list);
}

void KeyPressed(HWND box, RunningBox& b, WORD key) {
  StandardBoxKind& k = b.kind;
  const int32_t row = static_cast<int32_t>(SendMessageA(b.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  const int32_t value = RowValue(b, row);
  if (key == VK_DELETE) {
    if (!IsStored(b, value) || !k.Delete(value)) return Refuse();
  } else if (key == VK_INSERT && !b.choose) {
    if (const int32_t stored = k.StoredAt(); stored >= 0) {
      Refuse();
      if (!k.face.insertSelectsStored) return;
      k.Select(stored);
    } else {
      const int32_t at = k.face.insertNeedsRow ? (value == kStandardNewEntryRow ? k.Count() : value)
                                               : (IsStored(b, value) ? value : 0);
      if (at < 0 || !k.InsertCurrent(at)) return Refuse();
    }
  } else {
    return;
  }
  b.touched = true;
  RowsFill(box, b);
}

void DragEnded(HWND box, RunningBox& b, int32_t dropRow) {
  StandardBoxKind& k = b.kind;
  const int32_t from = k.Selected();
  if (!IsStored(b, from)) return;
  if (dropRow < 0) {
    k.Delete(from);
  } else {
    int32_t to = RowValue(b, dropRow);
    if (!IsStored(b, to)) {
      if (!k.face.dropOnNewEntryRowMovesLast) return Refuse();
      to = k.Count() - 1;
    }
    if (!k.Move(from, to)) return Refuse();
  }
  b.touched = true;
  RowsFill(box, b);
}

INT_PTR Notify(HWND box, RunningBox& b, const NMHDR* n) {
  if (!n || static_cast<int>(n->idFrom) != b.kind.face.list) return FALSE;
  switch (n->code) {
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if (b.filling || !(change->uNewState & LVIS_SELECTED)) return FALSE;
      RowChosen(box, b, change->iItem);
      OkUpdate(box, b);
      return TRUE;
    }
    case LVN_KEYDOWN:
      KeyPressed(box, b, reinterpret_cast<const NMLVKEYDOWN*>(n)->wVKey);
      OkUpdate(box, b);
      return TRUE;
    case NM_DBLCLK:
      if (!b.kind.face.doubleClickIsOk) return FALSE;
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      return TRUE;
    case LVN_BEGINDRAG: {
      const int32_t value = RowValue(b, reinterpret_cast<const NMLISTVIEW*>(n)->iItem);
      if (!IsStored(b, value)) return FALSE;
      b.kind.Select(value);
      b.dragging = true;
      ListDragBegin(box, b.list);
      return TRUE;
    }
    default: return FALSE;
  }
}

bool Help(const RunningBox& b) {
  if (b.kind.face.helpTopic <= 0) return false;
  HtmlHelpA(GetDesktopWindow(), CablerunModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(b.kind.face.helpTopic));
  return true;
}

constexpr int kSaveFile = 32101, kLoadFile = 32102, kHelpButton = 2082, kResetWidths = 1006;

}  // namespace

INT_PTR CALLBACK StandardBoxDlgProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  RunningBox* b = g_box;
  if (!b) return FALSE;
  StandardBoxKind& k = b->kind;
  switch (message) {
    case WM_INITDIALOG:
      b->list = ListCtrlColumnsCreate(box, ModuleResourceInstance(), &Record(*b), kUserListIni);
      k.Opened(box);
      if (!b->choose) {
        const int32_t stored = k.StoredAt();
        if (stored >= 0) k.Select(stored);
      }
      RowsFill(box, *b);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure && static_cast<int>(measure->CtlID) == k.face.list) measure->itemHeight = k.RowHeight(measure->itemHeight);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && static_cast<int>(item->CtlID) == k.face.list) k.RowPaint(item, b->list, b->choose);
      return TRUE;
    }
    case WM_NOTIFY: return Notify(box, *b, reinterpret_cast<const NMHDR*>(lParam));
    case WM_MOUSEMOVE:
      if (b->dragging) ListDragTrack(wParam, lParam, 1);
      return FALSE;
    case WM_LBUTTONUP:
      if (!b->dragging) return FALSE;
      b->dragging = false;
      DragEnded(box, *b, ListDragEnd(lParam));
      OkUpdate(box, *b);
      return TRUE;
    case WM_SYSCOMMAND:
      if (!k.face.widthsResetCommand || (wParam & 0xFFFF) != kResetWidths) return FALSE;
      ListCtrlColumnWidthsSet(b->list, Record(*b).storedWidths, Record(*b).columnCount);
      return TRUE;
    case WM_HELP: return Help(*b) ? TRUE : FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kSaveFile: k.Save(box); return TRUE;
        case kLoadFile:
          k.Load();
          RowsFill(box, *b);
          return TRUE;
        case kHelpButton: return Help(*b) ? TRUE : FALSE;
        case IDOK:
        case IDCANCEL:
          ListCtrlColumnWidthsSave(&b->list, &Record(*b), kUserListIni);
          k.Closed();
          EndDialog(box, LOWORD(wParam) == IDOK ? 1 : 0);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

int32_t StandardBoxRun(HWND owner, StandardBoxKind& kind, bool choose) {
  RunningBox box{kind, choose};
  RunningBox* outer = g_box;
  g_box = &box;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), kind.face.dialog, owner, StandardBoxDlgProc, 0);
  g_box = outer;
  return result == 1 ? 1 : 0;
}

void StandardRowBackground(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void StandardRowLine(HDC dc, const RECT& rect) {
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(128, 128, 128));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, rect.left, rect.bottom - 1, nullptr);
  LineTo(dc, rect.right, rect.bottom - 1);
  SelectObject(dc, old);
  DeleteObject(pen);
}

std::string StandardRowName(int32_t value) {
  char word[12] = "";
  ElSysString(29, word, sizeof word);
  return std::string(word[0] ? word : "Sablon:...") + "  " + static_cast<char>('A' + value);
}
