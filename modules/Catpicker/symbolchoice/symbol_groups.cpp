// Symbol groups: read, counted, filtered and listed.
#include "symbolchoice/symbol_groups.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs/picker_dialogs.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "segbase.h"

using namespace modulekit;

namespace catpicker {
namespace {

// A text of the library's string table, loaded once over its default.
const char* GroupListText(int id, const char* fallback, char (&buffer)[96]) {
  if (!buffer[0] && (!PickerResources().instance || LoadStringA(PickerResources().instance, static_cast<UINT>(id), buffer, sizeof buffer) <= 0))
    std::snprintf(buffer, sizeof buffer, "%s", fallback);
  return buffer;
}

constexpr int32_t kIndexLevel = 0, kIndexElement = 1, kSymbolLevel = 1;
constexpr int32_t kNamesSegment = 3, kLinksSegment = 4, kHeaderSegment = 3;
constexpr int32_t kHeaderSize = 10;
constexpr LPARAM kNoGroupsItem = 32000;
constexpr int kColumnWidths[3] = {76, 209, 139};
constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";


int ColumnWidth(HWND list, int column) {
  const int width = list ? ListView_GetColumnWidth(list, column) : 0;
  return width > 0 ? width : kColumnWidths[column];
}

uint64_t Link(const uint8_t* bytes) {
  uint32_t low = 0, high = 0;
  std::memcpy(&low, bytes, 4);
  std::memcpy(&high, bytes + 4, 4);
  return static_cast<uint64_t>(high) << 32 | low;
}

uint64_t DisplayedMask(const SymbolSelectState& state) {
  return static_cast<uint64_t>(state.groupsHigh) << 32 | state.groupsLow;
}

void TextFit(HDC dc, RECT r, const std::string& text, UINT format) {
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
            format | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

}  // namespace

SymbolGroups& Groups() {
  static SymbolGroups groups;
  return groups;
}

void SymbolGroupsLoad(int32_t unit) {
  SymbolGroups& g = Groups();
  const SymbolRun& s = Symbols();
  g = SymbolGroups{};
  g.loaded = true;
  g.links.assign(s.master.size(), 0);
  int read = 0;
  uint8_t names[sizeof g.names + 1] = {};
  if (DataBaseSegmensRead(unit, kIndexLevel, kIndexElement, kNamesSegment, names, sizeof names, &read) >= 0 &&
      read > 0) {
    std::memcpy(g.names, names, std::min<size_t>(static_cast<size_t>(read), sizeof g.names));
    for (auto& name : g.names) name[kSymbolNameSize - 1] = 0;
  }
  if (s.entry == kEntryNumbers) {
    for (size_t i = 0; i < s.master.size(); ++i) {
      uint8_t header[kHeaderSize + 1] = {};
      if (s.master[i].number >= 1 &&
          DataBaseSegmensRead(unit, kSymbolLevel, s.master[i].number, kHeaderSegment, header, sizeof header, &read) >=
              0 &&
          read >= 8)
        g.links[i] = Link(header);
    }
    return;
  }
  std::vector<uint8_t> links(8 * kSymbolsMost);
  if (DataBaseSegmensRead(unit, kIndexLevel, kIndexElement, kLinksSegment, links.data(),
                          static_cast<int>(links.size()), &read) < 0)
    return;
  for (size_t i = 0; i < s.master.size() && static_cast<int>(8 * i + 8) <= read; ++i) g.links[i] = Link(&links[8 * i]);
}

void SymbolGroupsCount() {
  SymbolGroups& g = Groups();
  std::fill(std::begin(g.members), std::end(g.members), 0);
  g.ungrouped = 0;
  g.count = 0;
  for (size_t i = 0; i < g.links.size(); ++i) {
    if (!g.links[i]) ++g.ungrouped;
    for (int b = 0; b < kSymbolGroupsMost; ++b)
      if (g.links[i] >> b & 1) ++g.members[b];
  }
  for (int b = 0; b < kSymbolGroupsMost; ++b)
    if (g.names[b][0] || g.members[b]) g.count = b + 1;
}

int32_t SymbolGroupRows() { return Groups().count > 0 ? Groups().count + 1 : 0; }

std::vector<SymbolIndexEntry> SymbolGroupsFilter(const SymbolSelectState& state) {
  const SymbolGroups& g = Groups();
  const SymbolRun& s = Symbols();
  if (g.count == 0) return s.master;
  const uint64_t shown = DisplayedMask(state) & (g.count >= 64 ? ~0ull : (1ull << g.count) - 1);
  std::vector<SymbolIndexEntry> out;
  for (size_t i = 0; i < s.master.size(); ++i) {
    const uint64_t link = i < g.links.size() ? g.links[i] : 0;
    if (link ? (link & shown) != 0 : (state.mode & kModeUngrouped) != 0) out.push_back(s.master[i]);
  }
  return out;
}

bool SymbolGroupShown(const SymbolSelectState& state, int32_t row) {
  if (row == Groups().count) return (state.mode & kModeUngrouped) != 0;
  return row >= 0 && row < kSymbolGroupsMost && (DisplayedMask(state) >> row & 1);
}

bool SymbolGroupShow(SymbolSelectState* state, int32_t row, int32_t how) {
  const bool was = SymbolGroupShown(*state, row);
  const bool now = how < 0 ? !was : how > 0;
  if (now == was || row < 0 || row > Groups().count || row >= kSymbolGroupsMost + 1) return false;
  if (row == Groups().count) {
    state->mode ^= kModeUngrouped;
  } else if (row < 32) {
    state->groupsLow ^= 1u << row;
  } else {
    state->groupsHigh ^= 1u << (row - 32);
  }
  state->changed = 1;
  return true;
}

ListControlDesc SymbolGroupListRecord(const char* section) {
  // Three columns titled from strings 20661-20663, their widths kept in UserList.ini.
  ListControlDesc record = {"", 0, 3, 0, -1, 20661, 32102, {0, 0, 1}, {76, 209, 139}, {}};
  std::snprintf(record.name, sizeof record.name, "%s", section);
  return record;
}

HWND SymbolGroupListCreate(HWND dialog, HINSTANCE resources, ListControlDesc* record) {
  return ListCtrlColumnsCreate(dialog, resources, record, kUserListIni);
}

void SymbolGroupListClose(HWND list, ListControlDesc* record) {
  if (list) ListCtrlColumnWidthsSave(&list, record, kUserListIni);
}

void SymbolGroupListWidthsDefault(HWND list) {
  for (int c = 0; c < 3; ++c) ListView_SetColumnWidth(list, c, kColumnWidths[c]);
}

void SymbolGroupListFill(HWND list, int32_t current) {
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const int32_t rows = SymbolGroupRows();
  EnableWindow(list, rows > 0);
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.pszText = const_cast<char*>("");
  if (rows == 0) {
    item.lParam = kNoGroupsItem;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return;
  }
  for (int32_t r = 0; r < rows; ++r) {
    item.iItem = r;
    item.lParam = r;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  LVITEMA state{};
  state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(std::clamp(current, 0, rows - 1)),
               reinterpret_cast<LPARAM>(&state));
}

void SymbolGroupListDraw(const DRAWITEMSTRUCT* item, const SymbolSelectState& state, bool locked, HBITMAP checks) {
  const SymbolGroups& g = Groups();
  const int32_t row = static_cast<int32_t>(item->itemData);
  const bool noGroups = item->itemData == static_cast<ULONG_PTR>(kNoGroupsItem);
  const bool pseudo = !noGroups && row == g.count;
  const bool selected = item->itemState & ODS_SELECTED;
  const bool current = !noGroups && row == state.group;
  COLORREF back = GetSysColor(COLOR_WINDOW), text = RGB(0, 0, 0);
  if (selected) {
    back = (item->itemState & ODS_FOCUS) ? RGB(0, 0, 127) : (current ? RGB(127, 127, 127) : RGB(0, 0, 196));
    text = current ? RGB(255, 127, 127) : RGB(255, 255, 255);
  } else if (item->itemState & ODS_FOCUS) {
    back = RGB(127, 127, 127);
  } else if (pseudo || noGroups) {
    back = RGB(192, 192, 192);
    text = RGB(255, 0, 0);
  } else if (row >= 0 && row < kSymbolGroupsMost && g.members[row] > 0) {
    back = RGB(186, 255, 186);
  }
  RowPaint(item->hDC, item->rcItem, back, text);
  RECT cell = item->rcItem;
  if (noGroups) {
    static char noGroupsText[96];
    TextFit(item->hDC, cell, GroupListText(168, "Nincsenek szimbólum csoportok!!!"_cp.c_str(), noGroupsText), DT_CENTER);
    return;
  }
  // The check image: squares as high as the bitmap, 2 shown, 3 not, 2 more while locked.
  BITMAP bitmap{};
  if (checks && GetObjectA(checks, sizeof bitmap, &bitmap)) {
    const int side = bitmap.bmHeight;
    const int image = (SymbolGroupShown(state, row) ? 2 : 3) + (locked ? 2 : 0);
    HDC memory = CreateCompatibleDC(item->hDC);
    HGDIOBJ old = SelectObject(memory, checks);
    BitBlt(item->hDC, cell.left + 2, cell.top + (cell.bottom - cell.top - side) / 2, side, side, memory, image * side, 0,
           SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  char name[64] = {};
  static char ungroupedText[96];
  if (pseudo)
    std::snprintf(name, sizeof name, "%s",
                  GroupListText(169, "Mind, ami nincs csoporthoz rendelve!"_cp.c_str(), ungroupedText));
  else if (g.names[row][0])
    std::snprintf(name, sizeof name, "%.35s", g.names[row]);
  else
    std::snprintf(name, sizeof name, "(%i.) ???", static_cast<int>(row + 1));
  const int32_t members = pseudo ? g.ungrouped : g.members[row];
  char count[16] = {};
  if (members > 0) std::snprintf(count, sizeof count, "(%i)", static_cast<int>(members));
  const int first = ColumnWidth(item->hwndItem, 0), second = ColumnWidth(item->hwndItem, 1);
  RECT nameCell{cell.left + first, cell.top, cell.left + first + second, cell.bottom};
  RECT countCell{nameCell.right, cell.top, cell.right, cell.bottom};
  TextFit(item->hDC, nameCell, name, DT_LEFT);
  TextFit(item->hDC, countCell, count, DT_CENTER);
}

namespace {

// The rows of the group list the user marked.
std::vector<int32_t> MarkedGroupRows(const SymbolGroupActions& a) {
  std::vector<int32_t> rows;
  HWND list = GetDlgItem(a.dialog, a.listId);
  for (int at = ListView_GetNextItem(list, -1, LVNI_SELECTED); at >= 0 && at < SymbolGroupRows();
       at = ListView_GetNextItem(list, at, LVNI_SELECTED))
    rows.push_back(at);
  return rows;
}

void GroupsRefilter(const SymbolGroupActions& a) {
  Symbols().working = SymbolGroupsFilter(Symbols().state);
  InvalidateRect(GetDlgItem(a.dialog, a.listId), nullptr, TRUE);
  if (a.refilter) a.refilter(a.dialog);
}

// Set (1), clear (0) or invert (-1) the display of the marked rows.
void GroupsMarkedShow(const SymbolGroupActions& a, int32_t how) {
  bool changed = false;
  if (!SymbolGroupsLocked())
    for (int32_t row : MarkedGroupRows(a)) changed |= SymbolGroupShow(&Symbols().state, row, how);
  if (!changed) {
    MessageBeep(0);
    return;
  }
  GroupsRefilter(a);
}

void GroupsMenu(const SymbolGroupActions& a) {
  const bool locked = SymbolGroupsLocked();
  bool hidden = false, shown = false;
  for (int32_t row : MarkedGroupRows(a)) (SymbolGroupShown(Symbols().state, row) ? shown : hidden) = true;
  char texts[3][96] = {};
  const char* defaults[3] = {"Csoport megjelenítés beállítása"_cp.c_str(), "Csoport megjelenítés visszavonása"_cp.c_str(),
                             "Csoport megjelenítés megfordítása"_cp.c_str()};
  for (int i = 0; i < 3; ++i)
    if (!PickerResources().instance || LoadStringA(PickerResources().instance, static_cast<UINT>(165 + i), texts[i], sizeof texts[i]) <= 0)
      std::snprintf(texts[i], sizeof texts[i], "%s", defaults[i]);
  std::strncat(texts[0], "\t./Insert", sizeof texts[0] - std::strlen(texts[0]) - 1);
  std::strncat(texts[1], "\t./Delete", sizeof texts[1] - std::strlen(texts[1]) - 1);
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING | (!locked && hidden ? 0 : MF_GRAYED), kSymbolGroupSet, texts[0]);
  AppendMenuA(menu, MF_STRING | (!locked && shown ? 0 : MF_GRAYED), kSymbolGroupClear, texts[1]);
  AppendMenuA(menu, MF_STRING | (!locked ? 0 : MF_GRAYED), kSymbolGroupInvert, texts[2]);
  POINT at;
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_LEFTALIGN, at.x, at.y, 0, a.dialog, nullptr);
  DestroyMenu(menu);
}

// A click on a row makes it the current group; on its check image it also toggles it.
// A double click shows that row alone.
void GroupsClick(const SymbolGroupActions& a, const NMITEMACTIVATE* click, bool twice) {
  SymbolRun& s = Symbols();
  const int32_t row = click->iItem;
  if (row < 0 || row >= SymbolGroupRows()) return;
  s.state.group = static_cast<uint8_t>(row);
  BITMAP bitmap{};
  const int side = a.checks && GetObjectA(a.checks, sizeof bitmap, &bitmap) ? bitmap.bmHeight : 16;
  if (twice) {
    if (SymbolGroupsLocked()) {
      MessageBeep(0);
      return;
    }
    s.state.groupsLow = s.state.groupsHigh = 0;
    s.state.mode &= ~kModeUngrouped;
    SymbolGroupShow(&s.state, row, 1);
    GroupsRefilter(a);
    return;
  }
  if (click->ptAction.x > 2 + side) {
    InvalidateRect(GetDlgItem(a.dialog, a.listId), nullptr, TRUE);
    return;
  }
  if (SymbolGroupsLocked()) {
    MessageBeep(0);
    return;
  }
  SymbolGroupShow(&s.state, row, -1);
  GroupsRefilter(a);
}

}  // namespace

bool SymbolGroupsLocked() { return Symbols().group >= 1; }

void SymbolGroupCurrentKeep() {
  SymbolSelectState& state = Symbols().state;
  if (!SymbolGroupsLocked() && Groups().count > 0 && state.group >= Groups().count)
    state.group = static_cast<uint8_t>(Groups().count - 1);
}

bool SymbolGroupListNotify(const SymbolGroupActions& actions, const NMHDR* header) {
  if (!header || header->idFrom != static_cast<UINT_PTR>(actions.listId)) return false;
  if (header->code == NM_CLICK || header->code == NM_DBLCLK) {
    GroupsClick(actions, reinterpret_cast<const NMITEMACTIVATE*>(header), header->code == NM_DBLCLK);
    return true;
  }
  if (header->code == NM_RCLICK) {
    GroupsMenu(actions);
    return true;
  }
  if (header->code == LVN_KEYDOWN) {
    const WORD key = reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey;
    if (key == VK_INSERT || key == VK_DELETE) GroupsMarkedShow(actions, key == VK_INSERT ? 1 : 0);
    return true;
  }
  return false;
}

bool SymbolGroupListCommand(const SymbolGroupActions& actions, int id) {
  if (id != kSymbolGroupSet && id != kSymbolGroupClear && id != kSymbolGroupInvert) return false;
  GroupsMarkedShow(actions, id == kSymbolGroupSet ? 1 : (id == kSymbolGroupClear ? 0 : -1));
  return true;
}

}  // namespace catpicker
