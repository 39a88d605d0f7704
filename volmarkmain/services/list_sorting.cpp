// The modules' sortable report lists: the columns with their titles, widths and sort
// icons, the order kept per list in the user's "UserList.ini", the sort on a click of a
// column title by the shared comparison of cell texts, and the owner-drawn row. Two
// models: only the first column sorts (the direction kept as a number), or every column
// marked sortable does (column and direction kept, the direction as a sign).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/list_ctrl.h"
#include "frame/module_root.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr int32_t kCellSize = 260;
constexpr int32_t kIconSize = 10;

HIMAGELIST g_SortIcons = nullptr;
HWND g_CompareList = nullptr;

std::string SettingsFile(const char* relative) {
  const char* root = ShellHost() ? ShellHost()->InstallationRoot : "C:\\";
  return std::string(root) + (relative ? relative : "");
}

std::string Read(const char* section, const char* key, const std::string& file) {
  char value[20] = {};
  GetPrivateProfileStringA(section, key, "*", value, sizeof value, file.c_str());
  return value;
}

void WriteInt(const char* section, const char* key, int32_t value, const std::string& file) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(value));
  WritePrivateProfileStringA(section, key, text, file.c_str());
}

int32_t ColumnCount(const ListControlDesc* record) { return std::clamp(record->columnCount, 0, LIST_CONTROL_MAX_COLUMNS); }

// The icon a column shows for a stored direction: the reverse of the one a click sets,
// so that the first click, made when the list is filled, restores the stored order.
int32_t StoredDirectionImage(int32_t direction) { return direction == 2 ? 1 : direction == 1 ? 2 : 0; }

void ColumnImageSet(HWND list, int32_t column, int32_t image, int32_t extraFormat, int32_t alignment) {
  LVCOLUMNA c{};
  c.mask = LVCF_FMT | LVCF_IMAGE;
  c.fmt = (alignment == 1 ? LVCFMT_CENTER : alignment ? LVCFMT_RIGHT : LVCFMT_LEFT) | extraFormat;
  c.iImage = image;
  SendMessageA(list, LVM_SETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c));
}

int32_t ColumnImage(HWND list, int32_t column) {
  LVCOLUMNA c{};
  c.mask = LVCF_IMAGE;
  return SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c)) ? c.iImage : 0;
}

int CALLBACK CompareRows(LPARAM first, LPARAM second, LPARAM parameter) {
  if (!g_CompareList || !parameter) return 0;
  const int32_t column = static_cast<int32_t>(parameter > 0 ? parameter : -parameter) - 1;
  char texts[2][kCellSize] = {};
  const LPARAM data[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    LVFINDINFOA find{};
    find.flags = LVFI_PARAM;
    find.lParam = data[i];
    const LRESULT row = SendMessageA(g_CompareList, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find));
    if (row >= 0) ListView_GetItemText(g_CompareList, static_cast<int>(row), column, texts[i], kCellSize - 1);
    // Only the letters a to z fold; the accented letters compare by their codes.
    for (char* p = texts[i]; *p; ++p)
      if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
  }
  const int order = std::strcmp(texts[0], texts[1]);  // bytes as unsigned values
  const int result = order < 0 ? -1 : order > 0 ? 1 : 0;
  return parameter > 0 ? result : -result;
}

void SortBy(HWND list, int32_t column, bool descending) {
  const LPARAM parameter = descending ? -(column + 1) : column + 1;
  SendMessageA(list, LVM_SORTITEMS, static_cast<WPARAM>(parameter), reinterpret_cast<LPARAM>(&CompareRows));
}

// The columns as the module list control makes them, then the sort icons: the sortable
// columns (the first column in the first-column model) get theirs, the sort column the
// icon of the stored direction.
HWND ColumnsCreate(HWND dialog, HINSTANCE titles, ListControlDesc* record, const char* file,
                   const uint8_t* sortable, int32_t sortColumn, int32_t direction) {
  if (ShellHost()) ModuleInstallRootSet(ShellHost()->InstallationRoot);
  HWND list = ListCtrlColumnsCreate(dialog, titles, record, file);
  if (!list) return nullptr;
  LoadListContrlImageList();
  SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(g_SortIcons));
  for (int32_t i = 0; i < record->columnCount; ++i) {
    if (sortable ? !sortable[i] : i != 0) continue;
    const int32_t align = record->alignment[i];
    const int32_t extra = align == 0 ? LVCFMT_IMAGE | (sortable ? 0 : LVCFMT_BITMAP_ON_RIGHT) : 0;
    ColumnImageSet(list, i, i == sortColumn ? StoredDirectionImage(direction) : 0, extra, align);
  }
  return list;
}

}  // namespace
}  // namespace volmark

using namespace volmark;

TARVO_EXPORT void LoadListContrlImageList(void) {
  if (g_SortIcons) return;
  g_SortIcons = ImageList_Create(kIconSize, kIconSize, ILC_MASK | ILC_COLOR4, 3, 0);
  for (const char* name : {"ButtonNoSortIco", "ButtonUpIco", "ButtonDownIco"}) {
    HICON icon = static_cast<HICON>(LoadImageA(ShellResources(), name, IMAGE_ICON, kIconSize, kIconSize, 0));
    ImageList_AddIcon(g_SortIcons, icon);
    if (icon) DestroyIcon(icon);
  }
}

TARVO_EXPORT int32_t LoadListControlSortSet(const char* section, ListSortState* state, const char* file) {
  if (!state) return 0;
  if (state->loaded) return state->direction;
  const int32_t stored = std::atoi(Read(section, "Sorting", SettingsFile(file)).c_str());
  if (stored == 1 || stored == 2) state->direction = stored;
  state->savedDirection = state->direction;
  state->loaded = 1;
  return state->direction;
}

TARVO_EXPORT void LoadListControlSortSetColumn(ListControlDesc* record, ListColumnSortState* state, const char* file) {
  if (!record || !state || state->loaded) return;
  const std::string path = SettingsFile(file);
  const std::string column = Read(record->name, "SortColumn", path);
  if (!column.empty() && column != "*") {
    const int32_t c = std::atoi(column.c_str());
    if (c >= 0 && c < ColumnCount(record) && state->sortable[c]) state->sortColumn = static_cast<uint8_t>(c);
  }
  state->savedSortColumn = state->sortColumn;
  const std::string sorting = Read(record->name, "Sorting", path);
  if (sorting == "+") state->direction = 1;
  else if (sorting == "-") state->direction = 2;
  else if (!sorting.empty() && sorting != "*") state->direction = 0;
  state->savedDirection = state->direction;
  state->loaded = 1;
}

TARVO_EXPORT int32_t SaveListControlSortSet(const char* section, ListSortState* state, const char* file) {
  if (!state) return 0;
  if (state->direction != state->savedDirection) {
    WriteInt(section, "Sorting", state->direction, SettingsFile(file));
    state->savedDirection = state->direction;
  }
  return state->direction;
}

TARVO_EXPORT void SaveListControlSortSetColumn(const char* section, ListColumnSortState* state, const char* file) {
  if (!state) return;
  const std::string path = SettingsFile(file);
  if (state->sortColumn != state->savedSortColumn) {
    WriteInt(section, "SortColumn", state->sortColumn, path);
    state->savedSortColumn = state->sortColumn;
  }
  if (state->direction != state->savedDirection) {
    const char* sign = state->direction == 1 ? "+" : state->direction == 2 ? "-" : "?";
    WritePrivateProfileStringA(section, "Sorting", sign, path.c_str());
    state->savedDirection = state->direction;
  }
}

TARVO_EXPORT HWND ListViewSetColumnWidhtIcon(HWND dialog, HINSTANCE titles, ListControlDesc* record,
                                            ListSortState* state, const char* file) {
  if (!record || !state) return nullptr;
  if (!record->widthsLoaded) LoadListControlSortSet(record->name, state, file);
  return ColumnsCreate(dialog, titles, record, file, nullptr, 0, state->direction);
}

TARVO_EXPORT HWND ListViewSetColumnWidhtIconColumn(HWND dialog, HINSTANCE titles, ListControlDesc* record,
                                                  ListColumnSortState* state, const char* file) {
  if (!record || !state) return nullptr;
  if (!record->widthsLoaded) LoadListControlSortSetColumn(record, state, file);
  return ColumnsCreate(dialog, titles, record, file, state->sortable, state->sortColumn, state->direction);
}

TARVO_EXPORT HWND SetCompareListItemsHwnd(HWND list) { return g_CompareList = list; }

TARVO_EXPORT int32_t OnColumnClick(const NMLISTVIEW* notification, ListSortState* state) {
  if (!notification || !state || notification->iSubItem != 0) return 0;
  HWND list = notification->hdr.hwndFrom;
  const int32_t image = ColumnImage(list, 0) == 1 ? 2 : 1;
  ColumnImageSet(list, 0, image, LVCFMT_IMAGE | LVCFMT_BITMAP_ON_RIGHT, 0);
  SortBy(list, 0, image == 2);
  state->direction = image;
  return image;
}

TARVO_EXPORT void OnColumnClickColumn(const NMLISTVIEW* notification, ListControlDesc* record,
                                      ListColumnSortState* state, int32_t toggle) {
  if (!notification || !record || !state) return;
  HWND list = notification->hdr.hwndFrom;
  const int32_t column = notification->iSubItem;
  if (column < 0 || column >= ColumnCount(record)) return;
  int32_t image;
  if (column == state->sortColumn) {
    if (toggle) image = ColumnImage(list, column) == 1 ? 2 : 1;
    else image = state->direction == 2 ? 2 : 1;
  } else {
    image = state->direction == 2 ? 2 : 1;
  }
  for (int32_t i = 0; i < ColumnCount(record); ++i) {
    if (!state->sortable[i] && i != column) continue;
    const int32_t extra = record->alignment[i] == 0 ? LVCFMT_IMAGE : 0;
    ColumnImageSet(list, i, i == column ? image : 0, extra, record->alignment[i]);
  }
  SortBy(list, column, image == 2);
  state->sortColumn = static_cast<uint8_t>(column);
  state->direction = static_cast<uint8_t>(image);
}

TARVO_EXPORT int32_t SetOnColumnClick(HWND list, int32_t skip, ListSortState* state) {
  if (skip || !state || state->direction == 0) return 0;
  NMLISTVIEW click{};
  click.hdr.hwndFrom = list;
  click.hdr.code = LVN_COLUMNCLICK;
  click.iItem = -1;
  click.iSubItem = 0;
  return OnColumnClick(&click, state);
}

TARVO_EXPORT void SetOnColumnClickColumn(HWND list, ListControlDesc* record, ListColumnSortState* state) {
  if (!state) return;
  NMLISTVIEW click{};
  click.hdr.hwndFrom = list;
  click.hdr.code = LVN_COLUMNCLICK;
  click.iItem = -1;
  click.iSubItem = state->sortColumn;
  OnColumnClickColumn(&click, record, state, 0);
}

TARVO_EXPORT void ListDrawSetColumnIcon(HWND list, int32_t skip, int32_t image) {
  if (skip || !list) return;
  LoadListContrlImageList();
  SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(g_SortIcons));
  ColumnImageSet(list, 0, image, LVCFMT_IMAGE | LVCFMT_BITMAP_ON_RIGHT, 0);
}

TARVO_EXPORT void DrawListItemByItemId(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, int32_t active) {
  ListCtrlRowDraw(item, list, record, active);
}
