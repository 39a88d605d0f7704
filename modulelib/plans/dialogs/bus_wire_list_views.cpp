// The lists the bus-wire dialogs share: their records and kept widths, the default
// widths of the system menu, the owner-drawn rows and the dialogs' help.
#include "bus_wire_list_views.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "attribute_samples.h"
#include "cp1250.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "moduleentry/module_entry.h"
#include "plans/bus_wire_editing.h"
#include "plans/field_group_dialogs.h"
#include "stores/field_records.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kBusWireList = 10034, kGroupList = 1651;
constexpr int kDefaultWidths = 1006;
constexpr int kHelpCommand = 2082;
constexpr int kIndent = 20;

struct RecordSlot {
  const char* section;
  int control;
  int columns;
  int firstTitle;
  int32_t widths[5];
  ListControlDesc record;
  ListControlDesc defaults;
  bool defaultsTaken;
};

RecordSlot g_records[] = {
    {"BusWireSet", kBusWireList, 2, 20441, {120, 234}, {}, {}, false},
    {"BusWireSelect", kBusWireList, 2, 20441, {120, 234}, {}, {}, false},
    {"BusWireHandle", kBusWireList, 2, 20441, {120, 234}, {}, {}, false},
    {"BusWireSort", kBusWireList, 2, 20441, {120, 234}, {}, {}, false},
    {"BusWireToGroup", kBusWireList, 2, 20441, {120, 234}, {}, {}, false},
    {"BusGroupSet", kGroupList, 5, 22711, {45, 206, 28, 28, 249}, {}, {}, false},
    {"BusGroupSelect", kGroupList, 5, 22711, {45, 206, 28, 28, 249}, {}, {}, false},
    {"BusGroupHandle", kGroupList, 5, 22711, {45, 206, 28, 28, 249}, {}, {}, false},
    {"BusGroupSort", kGroupList, 5, 22711, {45, 206, 28, 28, 249}, {}, {}, false},
};

RecordSlot* SlotOf(const char* section) {
  if (!section) return nullptr;
  for (RecordSlot& s : g_records) {
    if (std::strcmp(s.section, section) != 0) continue;
    if (s.record.name[0] == 0) s.record = ListCtrlRecordMake(s.section, s.columns, s.firstTitle, s.control, s.widths);
    return &s;
  }
  return nullptr;
}

// The lists of every open bus-wire dialog; the dialogs nest (list, groups, sort).
struct OpenDialog {
  BusWireDialogLists lists;
  HWND wireList = nullptr;
  HWND groupList = nullptr;
  HBITMAP select = nullptr;
};
std::map<HWND, OpenDialog>& OpenDialogs() {
  static std::map<HWND, OpenDialog> dialogs;
  return dialogs;
}

HINSTANCE Resources() { return ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance(); }

BusWireRecord& Record() { return FieldRecords().busWires; }

int GroupOfSequence(int sequence) {
  for (int g = 0; g < kBusWireGroups; ++g)
    if (Record().groupOrder[g] == sequence) return g;
  return -1;
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// A dotted line of the tree: one black pixel every second pixel.
void DottedLine(HDC dc, int x0, int y0, int x1, int y1) {
  if (x0 == x1)
    for (int y = y0; y < y1; y += 2) SetPixel(dc, x0, y, RGB(0, 0, 0));
  else
    for (int x = x0; x < x1; x += 2) SetPixel(dc, x, y0, RGB(0, 0, 0));
}

void TextIn(HDC dc, const char* text, RECT r) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%s", text);
  r.top += 1;
  r.bottom -= 1;
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &r,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// The check mark: the third square cell of the "Select" strip, centred in the cell.
void CheckMarkDraw(HDC dc, HBITMAP select, const RECT& cell) {
  BITMAP info{};
  if (!select || !GetObjectA(select, sizeof info, &info) || info.bmHeight <= 0) return;
  const int side = info.bmHeight;
  const int x = cell.left + (cell.right - cell.left - side) / 2;
  const int y = cell.top + (cell.bottom - cell.top - side) / 2;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, select);
  BitBlt(dc, x, y, side, side, memory, 2 * side, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

int ColumnWidth(const ListControlDesc* record, int column) {
  return column < record->columnCount ? record->currentWidths[column] : 0;
}

void DefaultWidthsRestore(const OpenDialog& open) {
  const std::pair<const char*, HWND> lists[] = {{open.lists.wires, open.wireList}, {open.lists.groups, open.groupList}};
  for (const auto& [section, list] : lists) {
    RecordSlot* slot = SlotOf(section);
    if (!slot || !list) continue;
    ListCtrlColumnWidthsSet(list, slot->defaults.storedWidths, slot->record.columnCount);
  }
}

void HelpShow(HWND dialog, int topic) {
  if (topic > 0) LogicalHelpShow(dialog, topic);
}

}  // namespace

ListControlDesc* BusWireListRecord(const char* section) {
  RecordSlot* slot = SlotOf(section);
  return slot ? &slot->record : nullptr;
}

ListControlDesc* BusWireListRecordOf(HWND list) {
  if (!list) return nullptr;
  const auto it = OpenDialogs().find(GetParent(list));
  if (it == OpenDialogs().end()) return nullptr;
  if (list == it->second.wireList) return BusWireListRecord(it->second.lists.wires);
  if (list == it->second.groupList) return BusWireListRecord(it->second.lists.groups);
  return nullptr;
}

void BusWireListsStart(HWND dialog, const BusWireDialogLists& lists) {
  OpenDialog& open = OpenDialogs()[dialog];
  open.lists = lists;
  SetDlgSysMenu(dialog);
  const std::pair<const char*, HWND*> made[] = {{lists.wires, &open.wireList}, {lists.groups, &open.groupList}};
  for (const auto& [section, list] : made) {
    RecordSlot* slot = SlotOf(section);
    if (!slot) continue;
    if (!slot->defaultsTaken) {
      slot->defaults = slot->record;
      slot->defaultsTaken = true;
    }
    *list = ListCtrlColumnsCreate(dialog, Resources(), &slot->record, kUserListIni);
  }
  if (lists.groups) open.select = LoadBitmapA(Resources(), "Select");
}

bool BusWireListsMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto it = OpenDialogs().find(dialog);
  if (it == OpenDialogs().end()) return false;
  OpenDialog& open = it->second;
  switch (message) {
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (!m || m->CtlType != ODT_LISTVIEW || static_cast<int>(m->CtlID) != kGroupList || !open.lists.groups)
        return false;
      const int height = FieldGroupBitmapsLoad();
      m->itemHeight = static_cast<UINT>(height + (open.lists.groupRowsTight ? 0 : 2));
      return true;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlType != ODT_LISTVIEW) return false;
      if (static_cast<int>(item->CtlID) == kGroupList && open.lists.groups) {
        FieldGroupBitmapsLoad();
        const HBITMAP icons[6] = {FieldGroupBitmap(0), FieldGroupBitmap(1), FieldGroupBitmap(2),
                                  FieldGroupBitmap(3), FieldGroupBitmap(4), FieldGroupBitmap(5)};
        BusWireGroupRowDraw(item, open.groupList, BusWireListRecord(open.lists.groups), icons, open.select);
        return true;
      }
      if (static_cast<int>(item->CtlID) == kBusWireList && open.lists.wires) {
        ListCtrlRowDraw(item, open.wireList, BusWireListRecord(open.lists.wires), GetFocus() == open.wireList);
        return true;
      }
      return false;
    }
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kDefaultWidths) return false;
      DefaultWidthsRestore(open);
      return true;
    case WM_HELP:
      HelpShow(dialog, open.lists.helpTopic);
      return open.lists.helpTopic > 0;
    case WM_COMMAND:
      if (LOWORD(wParam) != kHelpCommand || open.lists.helpTopic <= 0) return false;
      HelpShow(dialog, open.lists.helpTopic);
      return true;
    case WM_DESTROY: {
      if (RecordSlot* slot = SlotOf(open.lists.wires)) ListCtrlColumnWidthsSave(&open.wireList, &slot->record, kUserListIni);
      if (RecordSlot* slot = SlotOf(open.lists.groups)) {
        ListCtrlColumnWidthsSave(&open.groupList, &slot->record, kUserListIni);
        FieldGroupBitmapsDelete();
      }
      if (open.select) DeleteObject(open.select);
      OpenDialogs().erase(it);
      // The dialog's own handling of the destruction goes on.
      return false;
    }
  }
  return false;
}

void BusWireGroupRowColours(LPARAM itemData, UINT itemState, bool groupsExist, bool listEnabled, COLORREF* back,
                            COLORREF* text, int* icon) {
  const COLORREF window = listEnabled ? GetSysColor(COLOR_WINDOW) : RGB(192, 192, 192);
  const bool selected = (itemState & ODS_SELECTED) != 0;
  const bool focused = !selected && (itemState & ODS_FOCUS) != 0;
  const bool group = itemData >= 1 && itemData <= kBusWireGroups;
  const bool red = itemData == kBusWireSelectUngrouped || (itemData == 0 && !groupsExist);
  if (group) {
    *back = selected ? RGB(0, 0, 127) : focused ? RGB(192, 192, 192) : window;
    *text = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
    *icon = selected ? 3 : 2;
  } else if (red) {
    *back = selected ? RGB(0, 120, 255) : focused ? RGB(192, 192, 192) : window;
    *text = focused ? RGB(0, 0, 0) : RGB(255, 0, 0);
    *icon = selected ? 5 : 4;
  } else {
    *back = selected ? RGB(0, 120, 255) : focused ? RGB(192, 192, 192) : window;
    *text = selected ? RGB(240, 240, 255) : focused ? RGB(0, 0, 0) : RGB(0, 0, 255);
    *icon = selected ? 1 : 0;
  }
}

void BusWireGroupRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, const HBITMAP* icons,
                         HBITMAP select) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int>(item->CtlID) != record->controlId) return;
  if (!list) list = item->hwndItem;
  ListColumnWidthsGet(item, record);
  HDC dc = item->hDC;
  const LPARAM value = static_cast<LPARAM>(item->itemData);
  const bool groups = BusWireGroupCount() > 0;
  COLORREF back = 0, fore = 0;
  int icon = 0;
  BusWireGroupRowColours(value, item->itemState, groups, IsWindowEnabled(list) != 0, &back, &fore, &icon);
  const RECT row = item->rcItem;
  const int L = row.left, T = row.top, B = row.bottom;
  const bool first = item->itemID == 0;
  const int indent = first ? 0 : kIndent;
  Fill(dc, RECT{L + (first ? kIndent : 2 * kIndent), T, row.right, B}, GetSysColor(COLOR_WINDOW));

  BITMAP info{};
  const HBITMAP bitmap = icons ? icons[icon] : nullptr;
  const int iconWidth = bitmap && GetObjectA(bitmap, sizeof info, &info) ? info.bmWidth : 16;
  if (!first) {
    const int x = L + 2 + iconWidth / 2;
    const int middle = (T + B) / 2;
    const int count = list ? ListView_GetItemCount(list) : 0;
    const bool half = value == kBusWireSelectUngrouped || static_cast<int>(item->itemID) == count - 1;
    DottedLine(dc, x, T, x, half ? middle : B);
    DottedLine(dc, x, middle, x + kIndent, middle);
  }
  if (bitmap) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, L + 2 + indent, T + 1, iconWidth, B - T - 2, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  const int column0 = ColumnWidth(record, 0);
  const RECT area{first ? L + kIndent : L + column0, T, row.right, B};
  Fill(dc, area, back);
  SetBkColor(dc, back);
  SetTextColor(dc, fore);
  SetBkMode(dc, TRANSPARENT);
  if (first) {
    TextIn(dc,
           groups ? "A mező minden körvezetékcsoportja"_cp : "Nincsenek körvezetékcsoportok megadva a mezőben!!!"_cp,
           area);
    return;
  }
  if (value == kBusWireSelectUngrouped) {
    TextIn(dc, "Körvezetékek, amelyek nincsenek csoporthoz rendelve!!!"_cp, area);
    return;
  }
  const int g = GroupOfSequence(static_cast<int>(value));
  if (g < 0) return;
  int x = L + column0;
  const int w1 = ColumnWidth(record, 1), w2 = ColumnWidth(record, 2), w3 = ColumnWidth(record, 3),
            w4 = ColumnWidth(record, 4);
  const std::string name(Record().groupName[g], strnlen(Record().groupName[g], sizeof Record().groupName[g]));
  TextIn(dc, name.c_str(), RECT{x + 2, T, x + w1 - 2, B});
  x += w1;
  const uint8_t options = Record().groupOptions[g];
  if (options & 1) CheckMarkDraw(dc, select, RECT{x, T, x + w2, B});
  x += w2;
  if (options & 2) CheckMarkDraw(dc, select, RECT{x, T, x + w3, B});
  x += w3;
  if (w4 > 4) LineSampleDraw(dc, RECT{x + 2, T + 1, x + w4 - 2, B - 1}, BusWireGroupLineGet(g + 1), 0, 0);
}

const char* BusWireDoubleClickHint() {
  static char hint[9] = "Dupla...";
  static bool loaded = false;
  if (!loaded && ModuleResourceInstance()) {
    loaded = true;
    char text[sizeof hint] = {};
    if (LoadStringA(ModuleResourceInstance(), 208, text, sizeof text) > 0) std::memcpy(hint, text, sizeof hint);
  }
  return hint;
}

void BusWirePopupAppend(HMENU menu, int command, const std::string& text, const char* hint, bool greyed) {
  std::string entry = text;
  if (hint && hint[0]) entry += std::string("\t ") + hint;
  AppendMenuA(menu, MF_STRING | (greyed ? MF_GRAYED : 0), static_cast<UINT_PTR>(command), entry.c_str());
}

void BusWirePopupTrack(HMENU menu, HWND dialog) {
  if (!menu) return;
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

std::vector<int> BusWireListSelectedRows(HWND list) {
  std::vector<int> rows;
  if (!list) return rows;
  for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row >= 0;
       row = ListView_GetNextItem(list, row, LVNI_SELECTED))
    rows.push_back(row);
  return rows;
}

int BusWireListColumnAt(HWND list, int x) {
  ListControlDesc* record = BusWireListRecordOf(list);
  const int columns = record ? record->columnCount : 0;
  int left = 0;
  for (int c = 0; c < columns; ++c) {
    const int width = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
    if (x >= left && x < left + width) return c;
    left += width;
  }
  return -1;
}

}  // namespace modulelib
