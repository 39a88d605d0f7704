// The project list with version classes.
#include "plans/project_list.h"

#include "plans/plan_copy.h"
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/list_ctrl.h"
#include "moduleentry/module_entry.h"
#include "plans/plan_copy.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_file.h"
#include "win32_gdi.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

namespace modulelib {

namespace {

// A unit of its own: the module's project stays open in its unit while the others are
// looked at.
constexpr int kListUnit = 13;
constexpr int kNameLength = 32;
constexpr int kNoProjectRow = 32000;

// The module's "nothing" text (electrical string 121), shown for a missing name or text.
const char* NothingText() {
  static char text[11] = "Nincs...  ";
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    char shell[sizeof text] = "";
    ElSysString(121, shell, sizeof shell);
    if (shell[0]) std::memcpy(text, shell, sizeof text);
  }
  return text;
}

struct VersionLabels {
  char text[kProjectVersionCodes][12];
};

const VersionLabels& Labels() {
  static const VersionLabels labels = [] {
    VersionLabels l{};
    const char* first[11] = {"Vx.xz", "V?.??", "V6.30L", "V6.42L", "V7.10L", "V7.10L.Demo",
                             "V6.20", "V6.30", "V6.42", "V7.10", "V7.10.Demo"};
    for (int i = 0; i < 11; ++i) std::snprintf(l.text[i], sizeof l.text[i], "%s", first[i]);
    const char* versions[7] = {"V8.10", "V8.30", "V8.40", "V8.50", "V9.00", "V9.10", "V10.1"};
    const char* forms[4] = {"%sL", "%sL.Demo", "%s", "%s.Demo"};
    for (int v = 0; v < 7; ++v)
      for (int f = 0; f < 4; ++f) std::snprintf(l.text[11 + 4 * v + f], sizeof l.text[0], forms[f], versions[v]);
    std::snprintf(l.text[39], sizeof l.text[39], "%s", "V10.1");
    return l;
  }();
  return labels;
}

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void CellSet(HWND list, int row, int column, const std::string& text) {
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

int RowAdd(HWND list, int row, LPARAM data, const std::string& first) {
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = row;
  item.lParam = data;
  item.pszText = const_cast<char*>(first.c_str());
  return static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

std::string CellGet(HWND list, int row, int column) {
  char text[260] = {};
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

}  // namespace

const char* ProjectVersionLabel(int code) {
  return Labels().text[code >= 0 && code < kProjectVersionCodes ? code : 0];
}

const char* ProjectVersionConversionText(int code) {
  switch (code) {
    case 37: case 39: return "V10.1";
    case 1: case 6: case 7: case 8: case 9: case 13: case 17: case 21: case 25: case 29: case 33:
      return "-->V10.1";
    case 2: case 3: case 4: case 11: case 15: case 19: case 23: case 27: case 31: case 35: return "->V10.1!";
    case 5: case 12: case 16: case 20: case 24: case 28: case 32: case 36: return "-";
    default: return "!";
  }
}

void ProjectHeaderTextsShow(HWND dialog, const char* projectName, const char* versionText) {
  if (!dialog) return;
  const char* kNothing = NothingText();
  const ProjectHeaderRecord& header = ProjectHeader();
  SetDlgItemTextA(dialog, 2001, projectName ? projectName : kNothing);
  SetDlgItemTextA(dialog, 2007, versionText);
  SetDlgItemTextA(dialog, 2003, Text(header.designation, sizeof header.designation).c_str());
  SetDlgItemTextA(dialog, 2004, Text(header.title, sizeof header.title).c_str());
  const std::string third = Text(header.text84, sizeof header.text84);
  SetDlgItemTextA(dialog, 2005, third.empty() ? kNothing : third.c_str());
}

int ProjectVersionCodeOfLabel(const char* label) {
  for (int code = 0; code < kProjectVersionCodes; ++code)
    if (label && std::strcmp(Labels().text[code], label) == 0) return code;
  return 0;
}

int ProjectVersionClass(int code) {
  if (code <= 0 || code >= kProjectVersionCodes) return 0;
  if (code == 1 || (code >= 6 && code <= 9)) return 1;
  if (code >= 2 && code <= 4) return 5;
  if (code == 5 || code == 10) return 3;
  if (code == 39) return 2;
  static const int kGroup[4] = {5, 3, 1, 3};
  static const int kLastGroup[4] = {5, 3, 2, 3};
  const int position = (code - 11) % 4;
  return code >= 35 ? kLastGroup[position] : kGroup[position];
}

void ProjectRowColours(int versionClass, bool selected, bool focused, bool placeholder, COLORREF* text,
                       COLORREF* background) {
  constexpr COLORREF kRed = 0x0000FF;
  constexpr COLORREF kBlack = 0x000000;
  if (selected) {
    *text = 0xFFFFFF;
    *background = 0x7F0000;
  } else if (focused) {
    *text = kBlack;
    *background = 0x7F7F7F;
  } else if (placeholder) {
    *text = kRed;
    *background = 0xC0C0C0;
  } else {
    switch (versionClass) {
      case 0: *text = kRed; *background = 0xE6E6FF; break;
      case 1: *text = 0x004000; *background = 0xE6FFE6; break;
      case 2: *text = kBlack; *background = CLR_DEFAULT; break;
      case 3: *text = kRed; *background = CLR_DEFAULT; break;
      case 4: *text = kRed; *background = 0xE6FFE6; break;
      default: *text = kRed; *background = 0x80E680; break;
    }
  }
}

int ProjectListRowsInsert(HWND list, int unit, const char* currentName, int* rowCount) {
  const FieldProjectState& project = FieldProject();
  const ProjectHeaderRecord kept = ProjectHeader();
  int rows = 0;
  int current = -1;
  WIN32_FIND_DATAA found{};
  const std::string pattern = std::string(project.projectFolder) + "*" + ".All";
  HANDLE search = list ? FindFirstFileA(pattern.c_str(), &found) : INVALID_HANDLE_VALUE;
  for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found) != 0) {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    std::string name(found.cFileName);
    name = name.substr(0, name.find('.'));
    if (name.size() > kNameLength) name.resize(kNameLength);
    // A folder named from a dot (".x.All") gives no name: the data file made from an
    // empty name would be the one of the folder ".All", not of the folder found, and an
    // empty project name is refused as a path part when the project is opened.
    if (name.empty()) continue;
    char path[kFieldPathSize];
    ProjectFilePathMake(name.c_str(), ".Let", path);
    DataBaseSetNoError(10);
    // A unit that did not open is not open: closing it would be an error of its own.
    if (DataBaseUnitOpen(unit, path, 0) != 0) continue;
    const int code = ProjectDataVersionGet(unit);
    ProjectHeaderRead(unit);
    DataBaseUnitClose(unit);
    const ProjectHeaderRecord& header = ProjectHeader();
    const int row = RowAdd(list, rows, rows, name);
    if (row < 0) continue;
    CellSet(list, row, 1, Text(header.designation, sizeof header.designation));
    CellSet(list, row, 2, Text(header.title, sizeof header.title));
    const std::string third = Text(header.text84, sizeof header.text84);
    CellSet(list, row, 3, third.empty() ? NothingText() : third);
    CellSet(list, row, 4, ProjectVersionLabel(code));
    if (currentName && name == currentName) current = row;
    ++rows;
  }
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  ProjectHeader() = kept;
  if (rowCount) *rowCount = rows;
  return current;
}

void ProjectListFill(HWND list, HWND dialog, ListControlDesc* record, ListColumnSortState* sort, int) {
  if (list == nullptr) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  if (record) {
    record->rowCount = 0;
    record->currentRow = -1;
  }
  int rows = 0;
  const int current = ProjectListRowsInsert(list, kListUnit, FieldProject().projectName, &rows);
  if (record) {
    record->rowCount = rows;
    record->currentRow = current;
  }
  if (rows == 0) {
    char empty[128] = {};
    if (ModuleResourceInstance() == nullptr || LoadStringA(ModuleResourceInstance(), 14901, empty, sizeof empty) <= 0)
      std::snprintf(empty, sizeof empty, "%s", "Nincs projekt.");
    RowAdd(list, 0, kNoProjectRow, empty);
  }
  if (current >= 0) {
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(current), reinterpret_cast<LPARAM>(&state));
  }
  if (record && rows > 0) ListCtrlSelectionShow(list, record);
  // Without the current project in the list the copy dialog shows that no source is
  // open, with the field list of the current field.
  if (current < 0 && dialog) CopySourceProjectShow(dialog);
  SetCompareListItemsHwnd(list);
  if (record && sort) SetOnColumnClickColumn(list, record, sort);
}

void ProjectRowPaint(const DRAWITEMSTRUCT* item, int versionCode, bool placeholder) {
  COLORREF text = 0;
  COLORREF background = 0;
  ProjectRowColours(ProjectVersionClass(versionCode), (item->itemState & ODS_SELECTED) != 0,
                    (item->itemState & ODS_FOCUS) != 0, placeholder, &text, &background);
  if (background == CLR_DEFAULT) background = GetSysColor(COLOR_WINDOW);
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  SetTextColor(item->hDC, text);
  SetBkMode(item->hDC, TRANSPARENT);
}

void ProjectListItemDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record) {
  if (item == nullptr || item->CtlType != ODT_LISTVIEW || list == nullptr) return;
  const int row = static_cast<int>(item->itemID);
  const bool placeholder = item->itemData == static_cast<ULONG_PTR>(kNoProjectRow);
  const int code = ProjectVersionCodeOfLabel(CellGet(list, row, 4).c_str());
  ProjectRowPaint(item, code, placeholder);
  RECT cell = item->rcItem;
  if (placeholder) {
    const std::string first = CellGet(list, row, 0);
    DrawTextA(item->hDC, first.c_str(), -1, &cell, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    return;
  }
  const int columns = record ? record->columnCount : 5;
  for (int c = 0; c < columns && c < LIST_CONTROL_MAX_COLUMNS; ++c) {
    const int width = record ? record->currentWidths[c] : 80;
    cell.right = cell.left + width;
    RECT inner = cell;
    inner.left += 2;
    inner.right -= 2;
    const std::string value = CellGet(list, row, c);
    const UINT align = record && record->alignment[c] != 0 ? DT_RIGHT : DT_LEFT;
    DrawTextA(item->hDC, value.c_str(), -1, &inner, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    cell.left = cell.right;
  }
}

}  // namespace modulelib
