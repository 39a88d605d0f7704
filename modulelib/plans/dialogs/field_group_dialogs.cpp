// The grouped field lists, the field group window and the field selection dialog.
#include "plans/field_group_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cp1250.h"
#include "frame/dialog_pos.h"
#include "moduleentry/field_indent_list.h"
#include "moduleentry/module_entry.h"
#include "plandata/field_groups.h"
#include "spin_buttons.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kGroupList = 2025, kGroupFrame = 1651;
constexpr int kNumberEdit = 15050, kUp = 1849, kDown = 1850;
constexpr int kShowNumber = 2021, kShowCode = 2032, kShowTitle = 2022, kShowTitle2 = 2023, kShowState = 2024;
constexpr int kDefaultWidths = 1006;
constexpr int kBadNumberMessage = 195;
constexpr int kEmptyListText = 14902;
constexpr int kGroupIndent = 20;
constexpr int kCommonIndex = 254;
constexpr int kRowCapacity = 255 + 2 * 65;

HINSTANCE Resources() { return ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance(); }

struct GroupWindowState {
  HWND window = nullptr;
  FieldGroupCallback callback = nullptr;
  HWND list = nullptr;
  HBITMAP bitmaps[6] = {};
  int bitmapHeight = 16;
};
GroupWindowState g_group;

ListControlDesc MakeRecord(const char* section, int control, int firstTitle, std::initializer_list<int32_t> widths) {
  ListControlDesc r{};
  std::snprintf(r.name, sizeof r.name, "%s", section);
  r.columnCount = static_cast<int32_t>(widths.size());
  r.currentRow = -1;
  r.titleId = firstTitle;
  r.controlId = control;
  int i = 0;
  for (int32_t w : widths) {
    r.storedWidths[i] = r.currentWidths[i] = w;
    ++i;
  }
  return r;
}

ListControlDesc& GroupRecord() {
  static ListControlDesc r = MakeRecord("FieldGroups", kGroupList, 21111, {60, 110, 200});
  return r;
}
const ListControlDesc& GroupRecordDefaults() {
  static const ListControlDesc r = MakeRecord("FieldGroups", kGroupList, 21111, {60, 110, 200});
  return r;
}
ListControlDesc& SelectRecord() {
  static ListControlDesc r = MakeRecord("SetFieldIndentList", kGroupList, 21101, {50, 90, 160, 160, 90, 60});
  return r;
}
const ListControlDesc& SelectRecordDefaults() {
  static const ListControlDesc r = MakeRecord("SetFieldIndentList", kGroupList, 21101, {50, 90, 160, 160, 90, 60});
  return r;
}

// The selection dialog's field list and its numbers live with the list's callbacks.
FieldIndentListState& Select() { return FieldIndentList(); }

const char* StateText(int state) {
  static const char* const texts[] = {"Nem használt", "Előkészítve", "Létrehozva", "Lezárva", "Archivált"};
  static char converted[5][16];
  static bool done = false;
  if (!done) {
    for (int i = 0; i < 5; ++i)
      std::snprintf(converted[i], sizeof converted[i], "%s", cp1250::FromUtf8(texts[i]).c_str());
    done = true;
  }
  return state >= 0 && state < 5 ? converted[state] : converted[0];
}

void Text(HDC dc, const char* text, RECT r) {
  r.left += 2;
  DrawTextA(dc, text, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int width, int style) {
  HPEN pen = CreatePen(style, width, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

int ColumnWidth(HWND list, const ListControlDesc* record, int i) {
  const int w = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
  return w > 0 ? w : record->currentWidths[i];
}

void FillRows(HWND list, ListControlDesc* record, int withCommonPart, int listingMode, int chosenField) {
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = -1;
  std::vector<LPARAM> rows(kRowCapacity);
  const int n = std::min(FieldListRows(withCommonPart, listingMode, rows.data(), kRowCapacity), kRowCapacity);
  for (int i = 0; i < n; ++i) {
    ListCtrlRowAppend(list, record, rows[i]);
    if (rows[i] == chosenField - 1) record->currentRow = i;
  }
  ListCtrlSelectionShow(list, record);
}

void GroupWindowRefill() {
  if (g_group.list) FieldGroupListFill(g_group.list, &GroupRecord());
}

void SelectRefill(int, int) { FieldListRefill(); }

void NumberColumn(HDC dc, const RECT* cell, int fieldIndex, int) { FieldIndentCellDraw(dc, cell, fieldIndex); }

int32_t GroupFields(int32_t group, int32_t filter, int32_t* fields, int32_t capacity) {
  return GroupFieldRows(group, 1, filter, fields, capacity);
}

}  // namespace

// A row is marked for deviation entries or for the construction state of its pages.
static bool FieldRowMarked(int f) { return FieldRowDeviates(f) || FieldRowPageState(f) != 0; }

void FieldRowColours(LPARAM data, UINT itemState, int marksShown, COLORREF* background, COLORREF* text) {
  const bool selected = (itemState & ODS_SELECTED) != 0;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = 0;
  if (data == LIST_MODULE_PLACEHOLDER_ROW) {
    back = 0xC0C0C0;
    fore = 0xFF;
  } else if (data < 0) {
    back = selected ? 0x7F007F : 0x00007F;
    fore = 0xFF;
  } else if (data == kFieldRowWithoutGroup) {
    back = selected ? 0x969660 : 0xAEAE82;
    fore = selected ? 0xFFFFFF : 0xFF;
  } else if (data > kFieldRowWithoutGroup) {
    back = selected ? 0x7F007F : 0x00007F;
    fore = 0xFF;
  } else if (data >= kFieldRowGroupFirst) {
    back = selected ? 0x969660 : 0xC6C6A4;
    fore = selected ? 0xFFFFFF : 0;
  } else if (data == kCommonIndex) {
    const bool created = FieldState(kCommonIndex) == 2;
    back = selected ? (created ? 0x7F4000 : 0x407F7F) : (created ? 0xB4FAB4 : 0xE6FFE6);
    fore = selected ? 0xFFFFFF : 0x004000;
    if (!selected && created && FieldRowMarked(kCommonIndex)) {
      back = 0x8AFDEF;
      fore = 0x0000FF;
    }
  } else {
    const int f = static_cast<int>(data);
    const bool created = FieldState(f) == 2;
    if (selected) {
      back = created ? 0x7F0000 : 0x7F4040;
      fore = 0xFFFFFF;
    } else if (marksShown && FieldGroups().marks[f]) {
      back = 0x3C580C;
      fore = 0xFFFFFF;
    } else if (!created) {
      back = 0xDCDCFF;
      fore = 0x000040;
    } else if (FieldRowMarked(f)) {
      back = 0xE6F0FF;
      fore = 0x0000FF;
    }
  }
  if ((itemState & ODS_FOCUS) && !selected) {
    back = 0x7F7F7F;
    fore = 0;
  }
  if (background) *background = back;
  if (text) *text = fore;
}

void FieldGroupRowColours(LPARAM data, UINT itemState, COLORREF* background, COLORREF* text, int* bitmap) {
  const bool selected = (itemState & ODS_SELECTED) != 0, focused = (itemState & ODS_FOCUS) != 0 && !selected;
  const bool groups = FieldGroups().count > 0;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = 0;
  int image = 2;
  if (data == LIST_MODULE_PLACEHOLDER_ROW) {
    back = 0xC0C0C0;
    fore = 0xFF;
    image = -1;
  } else if ((data == 0 && !groups) || data == kFieldsWithoutGroup) {
    image = selected ? 5 : 4;
    fore = 0xFF;
    if (selected) back = 0xFF7800;
  } else if (data == 0) {
    image = selected ? 1 : 0;
    fore = selected ? 0xFFF0F0 : 0xFF0000;
    if (selected) back = 0xFF7800;
  } else {
    image = selected ? 3 : 2;
    if (selected) {
      back = 0x7F0000;
      fore = 0xFFFFFF;
    }
  }
  if (focused && data != LIST_MODULE_PLACEHOLDER_ROW) {
    back = 0xC0C0C0;
    fore = 0;
  }
  if (background) *background = back;
  if (text) *text = fore;
  if (bitmap) *bitmap = image;
}

void GroupRowInsert(HWND list, ListControlDesc* record, LPARAM itemData) { ListCtrlRowAppend(list, record, itemData); }

void GroupFieldRowsInsert(HWND list, ListControlDesc* record, int group, int withCommonPart, int chosenField) {
  std::vector<LPARAM> rows;
  if (group == kFieldsWithoutGroup) {
    if (withCommonPart && FieldState(kCommonIndex) && FieldGroupOf(kCommonIndex) <= 0) rows.push_back(kCommonIndex);
    for (int f = 0; f < kCommonIndex; ++f)
      if (FieldState(f) && (FieldGroupOf(f) <= 0 || FieldGroupOf(f) > kFieldGroupCount)) rows.push_back(f);
  } else {
    const int n = GroupFieldIndexBuild(group);
    for (int i = 0; i < n; ++i)
      if (withCommonPart || FieldGroups().fields[i] != kCommonIndex) rows.push_back(FieldGroups().fields[i]);
  }
  for (LPARAM r : rows) {
    if (r == chosenField - 1) record->currentRow = record->rowCount;
    ListCtrlRowAppend(list, record, r);
  }
}

void FieldListFill(HWND list, ListControlDesc* record, int withCommonPart, int chosenField) {
  if (list && record) FillRows(list, record, withCommonPart, 0, chosenField);
}

void FieldListViewFill(HWND list, ListControlDesc* record, int chosenField) {
  if (list && record) FillRows(list, record, 1, Select().filter, chosenField);
}

void FieldGroupListFill(HWND list, ListControlDesc* record) {
  if (!list || !record) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = -1;
  LPARAM rows[kFieldGroupCount + 2];
  const int n = FieldGroupRows(rows, kFieldGroupCount + 2);
  const int current = CurrentFieldGroup();
  for (int i = 0; i < n; ++i) {
    ListCtrlRowAppend(list, record, rows[i]);
    const bool isCurrent = current == kFieldsWithoutGroup ? rows[i] == kFieldsWithoutGroup
                           : current == 0               ? rows[i] == 0
                                                         : rows[i] >= 1 && rows[i] <= kFieldGroupCount &&
                                                 FieldGroups().order[rows[i]] == current - 1;
    if (isCurrent) record->currentRow = i;
  }
  ListCtrlSelectionShow(list, record);
}

void FieldMarkIconDraw(HDC dc, const RECT* cell, int, int marked) {
  RECT box{cell->left + 3, cell->top + 2, cell->left + 3 + (cell->bottom - cell->top) - 4, cell->bottom - 2};
  Fill(dc, box, 0xFFFFFF);
  FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (marked) {
    Line(dc, box.left + 2, (box.top + box.bottom) / 2, (box.left + box.right) / 2, box.bottom - 3, 0x3C580C, 2,
         PS_SOLID);
    Line(dc, (box.left + box.right) / 2, box.bottom - 3, box.right - 2, box.top + 2, 0x3C580C, 2, PS_SOLID);
  }
}

void FieldListItemDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record, int marksShown, int extraColumn,
                       FieldColumnProc column) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW) return;
  HDC dc = item->hDC;
  const LPARAM data = static_cast<LPARAM>(static_cast<intptr_t>(item->itemData));
  COLORREF back = 0, fore = 0;
  FieldRowColours(data, item->itemState, marksShown, &back, &fore);
  RECT row = item->rcItem;
  Fill(dc, row, back);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  if (data == LIST_MODULE_PLACEHOLDER_ROW) {
    char text[128] = {};
    if (LoadStringA(Resources(), kEmptyListText, text, sizeof text) <= 0) text[0] = 0;
    Text(dc, text, row);
    return;
  }
  if (data < 0 || data > kFieldRowWithoutGroup) {
    Text(dc, data < 0 ? "Hibás mező azonosító!!!"_cp : "Hibás mezőcsoport azonosító!!!"_cp, row);
    return;
  }
  const bool selected = (item->itemState & ODS_SELECTED) != 0, focused = (item->itemState & ODS_FOCUS) != 0;
  if (data >= kFieldRowGroupFirst) {
    const COLORREF edge = selected ? 0x4E4E32 : focused ? 0x626262 : data == kFieldRowWithoutGroup ? 0x787850 : 0x8A8A58;
    Line(dc, row.left, row.top, row.right, row.top, edge, 2, PS_SOLID);
    Line(dc, row.left, row.bottom - 1, row.right, row.bottom - 1, edge, 2, PS_SOLID);
    char text[128] = {};
    if (data == kFieldRowWithoutGroup) {
      std::snprintf(text, sizeof text, "%s", "Mezők, amelyek nincsenek mezőcsoporthoz rendelve!!!"_cp.c_str());
    } else {
      const FieldGroupRecord g = FieldGroupGet(static_cast<int>(data - kFieldRowGroupFirst));
      AppendFieldMarkChar(text);
      std::snprintf(text + std::strlen(text), sizeof text - std::strlen(text), "%.16s   %.63s", g.name,
                    g.description);
    }
    Text(dc, text, row);
    return;
  }
  const int f = static_cast<int>(data);
  const FieldNameTable& names = ProjectFieldNames();
  const FieldTitleTable& titles = ProjectFieldTitles();
  const int columns = std::clamp(record->columnCount, 1, LIST_CONTROL_MAX_COLUMNS);
  char cells[6][64] = {};
  if (f == kCommonIndex) std::snprintf(cells[0], sizeof cells[0], "-");
  else std::snprintf(cells[0], sizeof cells[0], "%i.", f + 1);
  AppendFieldPrefix(cells[1]);
  std::snprintf(cells[1] + std::strlen(cells[1]), sizeof cells[1] - std::strlen(cells[1]), "%.16s",
                names.designation[f]);
  std::snprintf(cells[2], sizeof cells[2], "%.36s", titles.title[f]);
  std::snprintf(cells[3], sizeof cells[3], "%.36s", titles.title2[f]);
  std::snprintf(cells[4], sizeof cells[4], "%s", StateText(titles.flag[f]));
  int shown = 5;
  if (extraColumn && titles.flag[f] == 2) {
    std::snprintf(cells[5], sizeof cells[5], "%.30s", titles.text3[f]);
    shown = 6;
  }
  int x = row.left;
  for (int c = 0; c < columns && c < shown; ++c) {
    const int w = ColumnWidth(item->hwndItem, record, c);
    RECT cell{x, row.top, x + w, row.bottom};
    // The state column shows the deviation mark, or the page-state marks of a field with data.
    if (c == 4 && FieldRowDeviates(f)) DifferenceMarkDraw(dc, &cell);
    else if (c == 4 && titles.flag[f] == 2 && FieldRowPageState(f)) MarkedListStatusDraw(dc, &cell, FieldRowPageState(f), 0);
    else Text(dc, cells[c], cell);
    x += w;
  }
  if (column && columns > shown) {
    const RECT cell{x, row.top, x + ColumnWidth(item->hwndItem, record, shown), row.bottom};
    column(dc, &cell, f, FieldGroups().marks[f]);
  }
}

void FieldGroupItemDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW) return;
  HDC dc = item->hDC;
  const LPARAM data = static_cast<LPARAM>(static_cast<intptr_t>(item->itemData));
  COLORREF back = 0, fore = 0;
  int image = -1;
  FieldGroupRowColours(data, item->itemState, &back, &fore, &image);
  RECT row = item->rcItem;
  Fill(dc, row, back);
  if (data == LIST_MODULE_PLACEHOLDER_ROW) return;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  const bool group = data >= 1 && data <= kFieldGroupCount;
  int x = row.left + 2;
  if (group) {
    // Tree lines: the last group row and the row after the groups get a half line.
    const int mid = (row.top + row.bottom) / 2;
    const bool last = data == FieldGroups().count;
    Line(dc, row.left + 8, row.top, row.left + 8, last ? mid : row.bottom, 0x808080, 1, PS_DOT);
    Line(dc, row.left + 8, mid, row.left + 8 + kGroupIndent, mid, 0x808080, 1, PS_DOT);
    x += kGroupIndent;
  }
  if (image >= 0 && g_group.bitmaps[image]) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, g_group.bitmaps[image]);
    BitBlt(dc, x, row.top, g_group.bitmapHeight, row.bottom - row.top, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  const int first = ColumnWidth(item->hwndItem, record, 0);
  const int second = record->columnCount > 1 ? ColumnWidth(item->hwndItem, record, 1) : 0;
  const RECT rest{row.left + first, row.top, row.right, row.bottom};
  if (data == 0) {
    Text(dc, FieldGroups().count ? "A létesítmény minden mezőcsoportja"_cp
                                 : "Nincsenek mezőcsoportok megadva a létesítményben!!!"_cp,
         rest);
  } else if (data == kFieldsWithoutGroup) {
    Text(dc, "Mezők, amelyek nincsenek mezőcsoporthoz rendelve!!!"_cp, rest);
  } else if (group) {
    const FieldGroupRecord g = FieldGroupGet(FieldGroups().order[data]);
    char name[40] = {};
    AppendFieldMarkChar(name);
    std::snprintf(name + std::strlen(name), sizeof name - std::strlen(name), "%.16s", g.name);
    Text(dc, name, RECT{rest.left, row.top, rest.left + second, row.bottom});
    char description[65];
    std::snprintf(description, sizeof description, "%.63s", g.description);
    Text(dc, description, RECT{rest.left + second, row.top, row.right, row.bottom});
  }
}

HWND FieldGroupWindow() { return g_group.window; }

int FieldGroupBitmapsLoad() {
  for (int i = 0; i < 6; ++i) {
    if (g_group.bitmaps[i]) continue;
    char name[16];
    std::snprintf(name, sizeof name, "FieldGroup%i", i);
    g_group.bitmaps[i] = LoadBitmapA(Resources(), name);
  }
  BITMAP info{};
  if (g_group.bitmaps[0] && GetObjectA(g_group.bitmaps[0], sizeof info, &info)) g_group.bitmapHeight = info.bmHeight;
  return g_group.bitmapHeight;
}

HBITMAP FieldGroupBitmap(int index) { return index >= 0 && index < 6 ? g_group.bitmaps[index] : nullptr; }

void FieldGroupBitmapsDelete() {
  for (HBITMAP& b : g_group.bitmaps) {
    if (b) DeleteObject(b);
    b = nullptr;
  }
}

void FieldGroupDlgShow(HWND owner, FieldGroupCallback callback) {
  const int mode = FieldGroupMode();
  if (mode == 1) {
    FieldGroupTableBuild();
    if (FieldGroups().count == 0) {
      if (g_group.window) DestroyWindow(g_group.window);
      return;
    }
  } else if (mode == 2) {
    if (g_group.window) DestroyWindow(g_group.window);
    return;
  }
  if (g_group.window) {
    FieldGroupTableBuild();
    GroupWindowRefill();
    return;
  }
  g_group.callback = callback;
  g_group.window = CreateDialogParamA(Resources(), "FieldGroupDlg", owner, FieldGroupDlgProc, 0);
  if (g_group.window) ShowWindow(g_group.window, SW_SHOWNOACTIVATE);
}

void FieldGroupDlgPlace(HWND owner, int controlId, HWND groupWindow) {
  if (!owner || !groupWindow) return;
  RECT o{}, c{}, g{};
  GetWindowRect(owner, &o);
  HWND control = GetDlgItem(owner, controlId);
  if (control) GetWindowRect(control, &c);
  else c = o;
  GetWindowRect(groupWindow, &g);
  const int width = g.right - g.left;
  const int height = c.bottom - c.top;
  int left = o.left + 2 * GetSystemMetrics(SM_CXFRAME) - width;
  const int screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
  if (left < screenLeft) {
    // No room on the left: the owner moves right instead.
    const int shift = screenLeft - left;
    MoveWindow(owner, o.left + shift, o.top, o.right - o.left, o.bottom - o.top, TRUE);
    left = screenLeft;
  }
  MoveWindow(groupWindow, left, c.top, width, height, TRUE);
  RECT client{};
  GetClientRect(groupWindow, &client);
  if (HWND frame = GetDlgItem(groupWindow, kGroupFrame))
    MoveWindow(frame, 0, 0, client.right, client.bottom, TRUE);
  if (HWND list = GetDlgItem(groupWindow, kGroupList))
    MoveWindow(list, 4, 8, client.right - 8, client.bottom - 12, TRUE);
}

void FieldGroupSelect(HWND, int row) {
  if (row > 254 || row < 0) {
    MessageBeep(MB_OK);
    return;
  }
  LPARAM data = row;
  if (g_group.list) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (SendMessageA(g_group.list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) data = item.lParam;
  }
  int group = 0;
  if (data >= 1 && data <= kFieldGroupCount) group = FieldGroups().order[data] + 1;
  else if (data == kFieldsWithoutGroup) group = kFieldsWithoutGroup;
  CurrentFieldGroupSet(group);
  if (g_group.callback) g_group.callback(group, row);
}

INT_PTR CALLBACK FieldGroupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      g_group.window = dialog;
      g_group.list = ListCtrlColumnsCreate(dialog, Resources(), &GroupRecord(), kUserListIni);
      FieldGroupTableBuild();
      GroupWindowRefill();
      return TRUE;
    case WM_MEASUREITEM: {
      MEASUREITEMSTRUCT* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      const int height = FieldGroupBitmapsLoad();
      if (m) m->itemHeight = static_cast<UINT>(height);
      return TRUE;
    }
    case WM_DRAWITEM:
      FieldGroupItemDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &GroupRecord());
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n && n->idFrom == kGroupList && (n->code == NM_CLICK || n->code == NM_DBLCLK)) {
        FieldGroupSelect(n->hwndFrom, reinterpret_cast<const NMITEMACTIVATE*>(n)->iItem);
        return TRUE;
      }
      return FALSE;
    }
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) == kDefaultWidths) {
        ListCtrlColumnWidthsSet(g_group.list, GroupRecordDefaults().storedWidths, GroupRecord().columnCount);
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        DestroyWindow(dialog);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      g_group.window = nullptr;
      g_group.callback = nullptr;
      ListCtrlColumnWidthsSave(&g_group.list, &GroupRecord(), kUserListIni);
      FieldGroupBitmapsDelete();
      return TRUE;
  }
  return FALSE;
}

void FieldNameShowOf(HWND dialog, int field) {
  const int f = field - 1;
  const bool known = f >= 0 && f <= 254;
  char text[80];
  if (known) std::snprintf(text, sizeof text, "%2i.", f + 1);
  else std::snprintf(text, sizeof text, "?");
  SetDlgItemTextA(dialog, kShowNumber, text);
  text[0] = 0;
  AppendFieldPrefix(text);
  if (known) std::snprintf(text + std::strlen(text), sizeof text - std::strlen(text), "%.16s",
                           ProjectFieldNames().designation[f]);
  else std::strcat(text, "ME??");
  SetDlgItemTextA(dialog, kShowCode, text);
  const FieldTitleTable& titles = ProjectFieldTitles();
  const char* none = "Nincs...  ";
  if (known && titles.title[f][0]) std::snprintf(text, sizeof text, "%.36s", titles.title[f]);
  else std::snprintf(text, sizeof text, "%s", none);
  SetDlgItemTextA(dialog, kShowTitle, text);
  if (known && titles.title2[f][0]) std::snprintf(text, sizeof text, "%.36s", titles.title2[f]);
  else std::snprintf(text, sizeof text, "%s", none);
  SetDlgItemTextA(dialog, kShowTitle2, text);
  SetDlgItemTextA(dialog, kShowState, known ? StateText(titles.flag[f]) : "");
}

void FieldNameShow(HWND dialog) {
  const int f = Select().selected - 1;
  FieldNameShowOf(dialog, Select().selected);
  const bool known = f >= 0 && f <= 254;
  Select().before = known ? Select().numbers[f] : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(Select().before));
  SetDlgItemTextA(dialog, kNumberEdit, text);
}

INT_PTR CALLBACK FieldMarkDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Select().dialog = dialog;
      Select().record = &SelectRecord();
      SetDlgSysMenu(dialog);
      FieldGroupDlgShow(dialog, SelectRefill);
      SendDlgItemMessageA(dialog, kNumberEdit, EM_LIMITTEXT, 4, 0);
      Select().list = ListCtrlColumnsCreate(dialog, Resources(), &SelectRecord(), kUserListIni);
      FieldNameShow(dialog);
      FieldListViewFill(Select().list, &SelectRecord(), Select().selected);
      if (!Select().editable)
        for (int id : {kNumberEdit, kUp, kDown}) EnableWindow(GetDlgItem(dialog, id), FALSE);
      if (FieldGroupWindow()) FieldGroupDlgPlace(dialog, kGroupList, FieldGroupWindow());
      return TRUE;
    case WM_MOVE:
      if (FieldGroupWindow()) FieldGroupDlgPlace(dialog, kGroupList, FieldGroupWindow());
      return TRUE;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return TRUE;
      if (item->CtlID == kUp || item->CtlID == kDown) CheckIncrementButton(item, item->CtlID == kUp ? 1 : 2, dialog);
      else FieldListItemDraw(item, &SelectRecord(), 0, 0, NumberColumn);
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || n->idFrom != kGroupList) return FALSE;
      if (n->code == LVN_ITEMCHANGED) {
        const NMLISTVIEW* v = reinterpret_cast<const NMLISTVIEW*>(n);
        if ((v->uNewState & LVIS_SELECTED) && !(v->uOldState & LVIS_SELECTED) && v->lParam != LIST_MODULE_PLACEHOLDER_ROW)
          FieldListSelChange(dialog, static_cast<int32_t>(v->lParam));
      } else if (n->code == NM_DBLCLK) {
        FieldListClick(dialog);
      }
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (FieldIndentCommit(dialog, 1) == 0) EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case kUp:
          FieldIndentStep(dialog, 1);
          return TRUE;
        case kDown:
          FieldIndentStep(dialog, -1);
          return TRUE;
        case kNumberEdit:
          if (HIWORD(wParam) == EN_CHANGE) FieldIndentCommit(dialog, 0);
          return TRUE;
      }
      return FALSE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) == kDefaultWidths) {
        ListCtrlColumnWidthsSet(Select().list, SelectRecordDefaults().storedWidths, SelectRecord().columnCount);
        if (FieldGroupWindow()) SendMessageA(FieldGroupWindow(), WM_SYSCOMMAND, kDefaultWidths, 0);
        return TRUE;
      }
      return FALSE;
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_DESTROY:
      if (FieldGroupWindow()) DestroyWindow(FieldGroupWindow());
      ListCtrlColumnWidthsSave(&Select().list, &SelectRecord(), kUserListIni);
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      Select().dialog = nullptr;
      Select().editorOpen = 0;
      return TRUE;
  }
  return FALSE;
}

namespace {

DLGPROC& FieldSelectProc() {
  static DLGPROC proc = nullptr;
  return proc;
}

}  // namespace

void FieldSelectDlgProcSet(DLGPROC proc) { FieldSelectProc() = proc; }

int FieldSelectDlg(HWND owner, int listingMode, int editFlag, int field) {
  if (field < 1 || field > 255) field = FieldUnit().currentField;
  FieldIndentListState& select = Select();
  select.selected = field;
  FieldNameTable& names = ProjectFieldNames();
  std::memcpy(select.numbers, names.indent, sizeof select.numbers);
  select.changed = FIELD_INDENT_UNCHANGED;
  select.filter = listingMode;
  select.editable = editFlag;
  select.editorOpen = 0;
  FieldListHooks& hooks = FieldListHookSlots();
  hooks.groupFields = GroupFields;
  hooks.nameShow = FieldNameShow;
  hooks.inSelectedGroup = FieldInSelectedGroup;
  hooks.viewFill = FieldListViewFill;
  const int group = CurrentFieldGroup();
  const uint8_t changedBefore = CurrentFieldState().changed;
  DLGPROC proc = FieldSelectProc() ? FieldSelectProc() : FieldMarkDlgProc;
  const INT_PTR result = DialogBoxParamA(Resources(), "MezoKijelolBox", owner, proc, 0);
  CurrentFieldGroupSet(group);
  CurrentFieldState().changed = changedBefore;
  if (result != 1) return -1;
  if (select.changed != FIELD_INDENT_UNCHANGED) {
    std::memcpy(names.indent, select.numbers, sizeof select.numbers);
    FieldNamesWrite(0);
  }
  return select.selected;
}

}  // namespace modulelib
