// The project list of the project manager.
#include "panels/zadodozodod_project_list.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/ell.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "panels/dialog_panels.h"
#include "base/manager_state.h"
#include "plans/project_list.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_file.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace zadodozodod {
namespace {

constexpr int kNameLength = 32;
constexpr int kNoProjectRow = 32000;
constexpr int kVersionColumn = 4;
constexpr int kFirstUtilityCode = 25;

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// Whether the shell shows the differences against the comparison edition.
bool DifferencesShown() { return ProjectServices().isDifferent && ProjectServices().isDifferent(4) != 0; }

void CellSet(HWND list, int row, int column, const std::string& text) {
  ListView_SetItemText(list, row, column, const_cast<char*>(text.c_str()));
}

std::string CellGet(HWND list, int row, int column) {
  char text[260] = {};
  ListView_GetItemText(list, row, column, text, sizeof text);
  return text;
}

int UtilityMode() {
  const Ell* ell = ModuleEll();
  return ell ? ell->SingleLineProjectKind : 0;
}

}  // namespace

void ProjectVersionColumnText(int code, bool current, int utilityMode, char* out, int size) {
  const char* suffix = "";
  if (current && code >= kFirstUtilityCode) suffix = utilityMode == 1 ? " DUNO/Tivar" : utilityMode == 2 ? " QXV Pelo" : "";
  std::snprintf(out, static_cast<size_t>(size), "%s%s", ProjectVersionLabel(code), suffix);
}

void ProjectListFill(HWND list, HWND dialog, ListControlDesc* record, ListColumnSortState* sort, int enables) {
  if (!list) return;
  ListView_DeleteAllItems(list);
  if (record) {
    record->rowCount = 0;
    record->currentRow = -1;
  }
  const std::string folder = FieldProject().projectFolder;
  const std::string current = CurrentProjectName();
  const ProjectHeaderRecord kept = ProjectHeader();
  const int keptCode = FieldProject().versionCode;
  int rows = 0;
  int selected = -1;
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((folder + "*.All").c_str(), &found);
  for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found) != 0) {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    std::string name(found.cFileName);
    name = name.substr(0, name.find('.'));
    if (name.size() > kNameLength) name.resize(kNameLength);
    const std::string path = folder + name + ".All\\" + name + ".Let";
    DataBaseSetNoError(10);
    const int opened = DataBaseUnitOpen(kProjectUnit, path.c_str(), 0);
    if (opened != 0 && opened != 200) continue;
    const int code = ProjectDataVersionGet(kProjectUnit);
    ProjectHeaderRead(kProjectUnit);
    DataBaseUnitClose(kProjectUnit);
    const ProjectHeaderRecord& header = ProjectHeader();
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = rows;
    item.lParam = rows;
    item.pszText = name.data();
    const int row = ListView_InsertItem(list, &item);
    if (row < 0) continue;
    CellSet(list, row, 1, Text(header.designation, 37));
    CellSet(list, row, 2, Text(header.title, 37));
    const std::string owner = Text(header.text84, 31);
    CellSet(list, row, 3, owner.empty() ? std::string(Manager().noneText) : owner);
    if (DifferencesShown() && ProjectHasPageFiles(name.c_str(), 1, code)) CellSet(list, row, 3, kDeviationMarkCell);
    char version[32];
    ProjectVersionColumnText(code, name == current, UtilityMode(), version, sizeof version);
    CellSet(list, row, kVersionColumn, version);
    if (name == current) selected = row;
    ++rows;
  }
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  ProjectHeader() = kept;
  FieldProject().versionCode = keptCode;
  if (record) {
    record->rowCount = rows;
    record->currentRow = selected;
  }
  if (record) ListCtrlSelectionShow(list, record);
  if (rows == 0) {
    char empty[128];
    ManagerString(14901, empty, sizeof empty, "");
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.lParam = kNoProjectRow;
    item.pszText = empty;
    ListView_InsertItem(list, &item);
    EnableWindow(list, FALSE);
  } else {
    EnableWindow(list, TRUE);
  }
  if (selected < 0) {
    if (dialog) ProjectPanelShow(dialog, enables, 1);
  } else {
    // Selecting the row is choosing the project: the list's notification opens it.
    ListView_SetItemState(list, selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetFocus(list);
  }
  SetCompareListItemsHwnd(list);
  if (record && sort) SetOnColumnClickColumn(list, record, sort);
}

const char kDeviationMarkCell[4] = {11, 12, 13, 0};

bool ProjectRowDeviationColours(int versionClass, COLORREF* text, COLORREF* background) {
  if (versionClass == 1) {
    *text = 0x0040FF;
    *background = 0xC4E9F3;
    return true;
  }
  if (versionClass == 2) {
    *text = 0x0000FF;
    *background = 0xDCE6FF;
    return true;
  }
  return false;
}

void ProjectListItemDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record) {
  if (!item || item->CtlType != ODT_LISTVIEW || !list) return;
  const int row = static_cast<int>(item->itemID);
  const bool placeholder = item->itemData == static_cast<ULONG_PTR>(kNoProjectRow);
  // The first display text that matches decides the class ("V10.1" finds code 37).
  std::string version = CellGet(list, row, kVersionColumn);
  version = version.substr(0, version.find(' '));
  const int code = ProjectVersionCodeOfLabel(version.c_str());
  ProjectRowPaint(item, code, placeholder);
  const bool marked = !placeholder && DifferencesShown() && CellGet(list, row, 3) == kDeviationMarkCell;
  COLORREF text = 0, background = 0;
  if (marked && !(item->itemState & (ODS_SELECTED | ODS_FOCUS)) &&
      ProjectRowDeviationColours(ProjectVersionClass(code), &text, &background)) {
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(item->hDC, &item->rcItem, brush);
    DeleteObject(brush);
    SetTextColor(item->hDC, text);
  }
  RECT cell = item->rcItem;
  const int columns = placeholder ? 1 : record ? record->columnCount : 5;
  for (int c = 0; c < columns && c < LIST_CONTROL_MAX_COLUMNS; ++c) {
    const int width = placeholder ? item->rcItem.right - item->rcItem.left : record ? record->currentWidths[c] : 80;
    cell.right = cell.left + width;
    RECT inner = cell;
    inner.left += 2;
    inner.right -= 2;
    if (c == 3 && marked) {
      DifferenceMarkDraw(item->hDC, &inner);
      cell.left = cell.right;
      continue;
    }
    char value[260];
    std::snprintf(value, sizeof value, "%s", CellGet(list, row, c).c_str());
    const UINT align = record && record->alignment[c] != 0 ? DT_RIGHT : DT_LEFT;
    TextDrawFitted(item->hDC, value, static_cast<int32_t>(std::strlen(value)), sizeof value, &inner,
                   align | DT_SINGLELINE | DT_VCENTER);
    cell.left = cell.right;
  }
}

}  // namespace zadodozodod

std::string DifferenceFolder() {
  const Ell* ell = ModuleEll();
  if (!ell || !ell->DifferenceBlock) return "";
  const char* folder = reinterpret_cast<const char*>(ell->DifferenceBlock);
  return zadodozodod::Text(folder, 64);
}

int ProjectHasPageFiles(const char* projectName, int stopAtFirst, int versionCode) {
  ManagerState& manager = Manager();
  std::memset(manager.deviation, 0, sizeof manager.deviation);
  const std::string comparison = DifferenceFolder();
  const std::string name = projectName ? projectName : "";
  if (comparison.empty() || GetFileAttributesA((comparison + name + ".All").c_str()) == INVALID_FILE_ATTRIBUTES)
    return 0;
  FieldProjectState& project = FieldProject();
  const FieldProjectState saved = project;
  const int current = CurrentField();
  std::snprintf(project.projectFolder, sizeof project.projectFolder, "%s", comparison.c_str());
  std::snprintf(project.projectName, sizeof project.projectName, "%s", name.c_str());
  project.versionCode = versionCode;
  int found = 0;
  for (int field = 1; field <= 255; ++field) {
    if (!stopAtFirst && ProjectFieldTitles().flag[field - 1] != 2) continue;
    CurrentFieldSet(field);
    char folder[kFieldPathSize];
    FieldDirectoryGet(folder);
    WIN32_FIND_DATAA entry{};
    HANDLE search = FindFirstFileA((std::string(folder) + "\\*.Grf").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) continue;
    FindClose(search);
    manager.deviation[field - 1] = 1;
    found = 1;
    if (stopAtFirst) break;
  }
  std::snprintf(project.projectFolder, sizeof project.projectFolder, "%s", saved.projectFolder);
  std::snprintf(project.projectName, sizeof project.projectName, "%s", saved.projectName);
  project.versionCode = saved.versionCode;
  CurrentFieldSet(current);
  return found;
}
