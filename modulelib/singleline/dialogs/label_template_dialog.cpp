// The label template dialog "MonolineStandardBox": the templates of one run in list
// 1651, owner-drawn with a preview of the element's example in each row; insert,
// delete, drag and drop, the selection rules of the two modes.
#include "singleline/label_templates.h"

#include <cstdio>
#include <cstring>

#include "base_state.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "moduleentry/list_editors.h"
#include "win32_gdi.h"
#include "win32_gdi_shell.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"
#include "win32_user_resources.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

namespace {

constexpr int kList = 1651, kHelpButton = 2082;
constexpr int32_t kHelpTopic = 108;
constexpr const char* kUserList = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kColumnWidths[2] = {110, 150};
constexpr int32_t kFirstTitle = 4720;

constexpr int kTemplateWordString = 4725;

struct DialogRun {
  LabelTemplateList* run = nullptr;
  HWND list = nullptr;
  HCURSOR cursors[3] = {};
  bool cursorsLoaded = false;
  // The row's word before the letter (its own string: 260 is the revision question of
  // the plan data in every module's resources).
  char templateWord[8] = "Sablon";
  char newTemplate[48] = "";
  bool textsLoaded = false;
};
DialogRun g_dialog;

void Beep() { MessageBeep(MB_OK); }

LabelTemplateList& Run() {
  static LabelTemplateList none;
  return g_dialog.run ? *g_dialog.run : none;
}

int32_t SelectedRow() { return static_cast<int32_t>(SendMessageA(g_dialog.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); }

LPARAM RowData(int32_t row) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageA(g_dialog.list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return -1;
  return item.lParam;
}

bool TemplateRow(int32_t row) {
  const LabelTemplateSet* set = Run().working;
  return set && row >= 0 && row < set->count && RowData(row) != kLabelTemplateNewRow;
}

void OkEnable(HWND dialog) {
  const LabelTemplateList& run = Run();
  bool on = false;
  if (run.working && run.stored)
    on = run.mode == 1 ? run.working->count > 0 : LabelTemplateSetsDiffer(*run.working, *run.stored);
  if (HWND ok = GetDlgItem(dialog, IDOK)) EnableWindow(ok, on ? TRUE : FALSE);
}

void TextsLoad() {
  if (g_dialog.textsLoaded) return;
  g_dialog.textsLoaded = true;
  std::snprintf(g_dialog.newTemplate, sizeof g_dialog.newTemplate, "%s",
                "Új sablon megadása. /Double, Insert/...."_cp.c_str());
  char loaded[64] = "";
  if (LoadStringA(ModuleGlobalsRecord().resource, 259, loaded, sizeof g_dialog.newTemplate) > 0)
    std::snprintf(g_dialog.newTemplate, sizeof g_dialog.newTemplate, "%s", loaded);
  if (LoadStringA(ModuleGlobalsRecord().resource, kTemplateWordString, loaded, sizeof g_dialog.templateWord) > 0)
    std::snprintf(g_dialog.templateWord, sizeof g_dialog.templateWord, "%s", loaded);
}

void Init(HWND dialog, LabelTemplateList* run) {
  g_dialog.run = run;
  ListControlDesc& record = LabelTemplateListRecord();
  g_dialog.list = ListCtrlColumnsCreate(dialog, ModuleGlobalsRecord().resource, &record, kUserList);
  if (!g_dialog.cursorsLoaded) {
    HINSTANCE own = ModuleGlobalsRecord().resource;
    g_dialog.cursors[0] = LoadCursorA(own, "CursorDel");
    g_dialog.cursors[1] = LoadCursorA(own, "CursorNot");
    g_dialog.cursors[2] = LoadCursorA(own, "CursorSort");
    g_dialog.cursorsLoaded = true;
  }
  ListDragCursorsSet(g_dialog.cursors[0], g_dialog.cursors[1], g_dialog.cursors[2]);
  if (run && run->working) {
    LabelTemplateSetClamp(*run->working);
    TemplateListNewRowAdd(g_dialog.list, &record, *run);
    ListCtrlSelectionShow(g_dialog.list, &record);
  }
  OkEnable(dialog);
}

// Delete key and a drag out of the rows: the current template goes.
void DeleteCurrent(HWND dialog) {
  if (!TemplateRow(SelectedRow())) {
    Beep();
    return;
  }
  DeleteLabelTemplate(g_dialog.list, &LabelTemplateListRecord(), Run());
  OkEnable(dialog);
}

void InsertAtSelection(HWND dialog) {
  LabelTemplateList& run = Run();
  int32_t row = SelectedRow();
  if (row < 0) row = 0;
  if (!run.working || row > run.working->count || run.working->count >= kLabelTemplates) {
    Beep();
    return;
  }
  InsertLabelTemplate(g_dialog.list, row, &LabelTemplateListRecord(), run);
  OkEnable(dialog);
}

void Drop(HWND dialog, int32_t row) {
  LabelTemplateList& run = Run();
  if (row < 0) {
    DeleteLabelTemplate(g_dialog.list, &LabelTemplateListRecord(), run);
  } else {
    MoveLabelTemplate(row, g_dialog.list, &LabelTemplateListRecord(), run);
    if (run.working) TemplateListSelectionChanged(dialog, LabelTemplateListRecord().currentRow);
  }
  OkEnable(dialog);
}

void Notify(HWND dialog, const NMHDR* n) {
  if (!n || n->idFrom != static_cast<UINT_PTR>(kList)) return;
  switch (n->code) {
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
        TemplateListSelectionChanged(dialog, change->iItem);
      return;
    }
    case LVN_KEYDOWN: {
      const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
      if (key->wVKey == VK_DELETE) DeleteCurrent(dialog);
      else if (key->wVKey == VK_INSERT) InsertAtSelection(dialog);
      else if (key->wVKey == VK_RETURN) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return;
    }
    case NM_DBLCLK:
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return;
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG:
      if (Run().working && Run().working->count > 0 && TemplateRow(SelectedRow())) ListDragBegin(dialog, g_dialog.list);
      return;
    default: return;
  }
}

void Help(HWND dialog) {
  const char* file = Run().helpFile;
  HtmlHelpA(dialog, file ? file : "", HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kHelpTopic));
}

}  // namespace

ListControlDesc& LabelTemplateListRecord() {
  static ListControlDesc record = ListCtrlRecordMake("MonolineStandard", 2, kFirstTitle, kList, kColumnWidths);
  return record;
}

void TemplateListSelectionChanged(HWND dialog, int32_t row) {
  LabelTemplateList& run = Run();
  if (!run.working) return;
  LabelTemplateSet& set = *run.working;
  ListControlDesc& record = LabelTemplateListRecord();
  if (run.mode == 1) {
    if (row >= 0 && row < set.count && TemplateRow(row)) {
      set.current = row;
      record.currentRow = row;
    } else {
      Beep();
    }
    OkEnable(dialog);
    return;
  }
  const int32_t same = LabelTemplateFind(set, run.current);
  if (same >= 0) {
    if (row != same) {
      Beep();
      set.current = same;
      record.currentRow = same;
      ListCtrlSelectRow(g_dialog.list, &record, same, 1);
    }
  } else if (TemplateRow(row)) {
    set.current = row;
    record.currentRow = row;
  } else if (row == set.count && set.count <= kLabelTemplates - 1) {
    InsertLabelTemplate(g_dialog.list, row, &record, run);
  } else {
    Beep();
  }
  OkEnable(dialog);
}

void PaintLabelTemplateRow(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (!item || item->CtlType != ODT_LISTVIEW || item->CtlID != static_cast<UINT>(kList)) return;
  (void)dialog;
  TextsLoad();
  const LabelTemplateList& run = Run();
  HDC dc = item->hDC;
  const RECT row = item->rcItem;
  const bool newRow = static_cast<LPARAM>(item->itemData) == kLabelTemplateNewRow;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool focused = !selected && (item->itemState & ODS_FOCUS) != 0;
  const COLORREF drawing = ModuleBaseState() ? ModuleBaseState()->BackgroundColor : RGB(0, 0, 0);
  COLORREF back = RGB(225, 225, 255), text = RGB(0, 0, 0), preview = drawing;
  if (selected) {
    back = RGB(0, 0, 127);
    text = RGB(255, 255, 255);
    preview = RGB(216, 216, 255);
  } else if (focused) {
    back = preview = RGB(167, 167, 167);
  } else if (newRow) {
    back = RGB(192, 192, 192);
    text = RGB(255, 0, 0);
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &row, brush);
  DeleteObject(brush);
  HPEN edge = CreatePen(PS_SOLID, 2, RGB(128, 128, 128));
  HGDIOBJ oldPen = SelectObject(dc, edge);
  MoveToEx(dc, row.left, row.bottom - 1, nullptr);
  LineTo(dc, row.right, row.bottom - 1);
  SelectObject(dc, oldPen);
  DeleteObject(edge);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  if (newRow) {
    RECT r = row;
    r.left += 2;
    DrawTextA(dc, g_dialog.newTemplate, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return;
  }
  const int32_t slot = static_cast<int32_t>(item->itemID);
  if (!run.working || slot < 0 || slot >= kLabelTemplates) return;
  LabelSettings shown = run.working->slots[slot];
  if (run.mode == 0 && slot == run.working->current) shown = run.current;
  const ListControlDesc& record = LabelTemplateListRecord();
  const int first = record.currentWidths[0] & 0xFFFF, second = record.currentWidths[1] & 0xFFFF;
  const int eighth = (row.bottom - row.top) / 8;
  char line[48];
  std::snprintf(line, sizeof line, "%s:  %c", g_dialog.templateWord, static_cast<char>('A' + slot));
  TextOutA(dc, row.left + 2, row.top + 2, line, static_cast<int>(std::strlen(line)));
  std::snprintf(line, sizeof line, "X=%.2f mm", shown.offsetX);
  TextOutA(dc, row.left + 2, row.bottom - 2 * eighth - 2, line, static_cast<int>(std::strlen(line)));
  std::snprintf(line, sizeof line, "Y=%.2f mm", shown.offsetY);
  TextOutA(dc, row.left + 2, row.bottom - eighth - 2, line, static_cast<int>(std::strlen(line)));
  if (!run.preview) return;
  const RECT box{row.left + first, row.top + 1, row.left + first + second, row.bottom - 2};
  run.preview(dc, preview, box, shown);
}

INT_PTR CALLBACK MonolineStandardDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog, reinterpret_cast<LabelTemplateList*>(lParam));
      return TRUE;
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (!m || m->CtlID != static_cast<UINT>(kList)) return FALSE;
      m->itemHeight = m->itemHeight * 8 + 2;
      return TRUE;
    }
    case WM_DRAWITEM:
      PaintLabelTemplateRow(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_NOTIFY:
      Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
      return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 1, &drop)) return FALSE;
      Drop(dialog, drop);
      return TRUE;
    }
    case WM_HELP:
      Help(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelpButton: Help(dialog); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&g_dialog.list, &LabelTemplateListRecord(), kUserList);
      g_dialog.run = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace singleline
