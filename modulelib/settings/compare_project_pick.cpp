// The compare project picker and its field group window.
#include "settings/compare_project_pick.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "cp1250.h"
#include "frame/ell.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "moduleentry/project_open.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "plans/project_list.h"
#include "segbase.h"
#include "settings/settings_box.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace settings {

namespace {

constexpr int kProjects = 2006;
constexpr int kFields = 2025;
// The current field display.
constexpr int kFieldNumber = 2021, kFieldPrefix = 2033, kFieldName = 2032, kFieldTitle1 = 2022, kFieldTitle2 = 2023,
              kFieldState = 2024, kFieldNote = 2008;
constexpr int kCommonField = 255;
constexpr int kName = 2001;
constexpr int kText1 = 2003;
constexpr int kText2 = 2004;
constexpr int kText3 = 2005;
constexpr int kConversion = 2007;
// The field group window's list.
constexpr int kGroupList = 2025;
constexpr int kPickUnit = 12;
constexpr int kSilentErrors = 10;
constexpr int kMessageOwnProject = 5012;
constexpr int kRestoreWidths = 1006;
constexpr int32_t kHelpTopic = 130;
constexpr size_t kNameSize = 33;
constexpr size_t kFieldGroupAt = 15304;
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kNothing[] = "Nincs...  ";
constexpr char kUnnamed[] = "Nincs elnevezve...";
constexpr char kNoProject[] = "................";

constexpr int32_t kProjectWidths[5] = {120, 212, 212, 90, 44};
constexpr int32_t kFieldWidths[6] = {26, 60, 218, 218, 68, 88};
constexpr int32_t kGroupWidths[3] = {45, 120, 211};

struct PickState {
  std::string opening;  // the open project's name
  std::string current;  // the highlighted one
  int32_t version = 0;  // of the highlighted project
  bool opened = false;  // the highlighted project's data file was read
  bool filling = false; // the list's own selection while it is filled is no click
  HWND list = nullptr;
  HWND fields = nullptr;
  std::string stateTexts[3];
};
PickState g_pick;

struct GroupPlanState {
  HWND window = nullptr;
  HWND list = nullptr;
  void (*callback)(int group, int row) = nullptr;
};
GroupPlanState g_groups;

ListControlDesc& ProjectListRecord() {
  // The titles follow 5030: the module library's 5021 is a text of its own.
  static ListControlDesc record = ListCtrlRecordMake("SetPlanProject", 5, 5030, kProjects, kProjectWidths);
  return record;
}

ListColumnSortState& ProjectSort() {
  static ListColumnSortState sort = [] {
    ListColumnSortState s{};
    for (int c = 0; c < 5; ++c) s.sortable[c] = 1;
    return s;
  }();
  return sort;
}

ListControlDesc& FieldListRecord() {
  static ListControlDesc record = ListCtrlRecordMake("SetPlanFieldList", 6, 20031, kFields, kFieldWidths);
  return record;
}

ListControlDesc& GroupPlanRecord() {
  static ListControlDesc record = ListCtrlRecordMake("FieldGroupsPlan", 3, 990, kGroupList, kGroupWidths);
  return record;
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

int CurrentField() { return CurrentProjectSettings().currentField; }

// The selected field group of the settings record; the field lists of the library read it
// from the page and field record, which follows it while the picker runs.
int SelectedFieldGroup() {
  int16_t group = 0;
  std::memcpy(&group, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + kFieldGroupAt, sizeof group);
  return group;
}

void SelectedFieldGroupSet(int group) {
  const int16_t value = static_cast<int16_t>(group);
  std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + kFieldGroupAt, &value, sizeof value);
  CurrentFieldGroupSet(group);
}

void FieldListRefill() {
  if (g_pick.fields) FieldListFill(g_pick.fields, &FieldListRecord(), 1, CurrentField());
}

// The field group window's choice: the current field moves into the group.
void FieldGroupPlanChanged(int, int) {
  const int field = CurrentField();
  if (field > 0) CurrentProjectSettings().currentField = static_cast<uint8_t>(FieldInSelectedGroup(field));
  FieldListRefill();
  if (HWND dialog = g_pick.fields ? GetParent(g_pick.fields) : nullptr) CurrentFieldDataShow(dialog);
}

void StateTextsLoad() {
  if (!g_pick.stateTexts[0].empty()) return;
  const char* fallback[3] = {"Nem használt"_cp.c_str(), "Előkészített"_cp.c_str(), "Használatban"_cp.c_str()};
  for (int i = 0; i < 3; ++i) {
    char text[17] = "";
    if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(25 + i), text, sizeof text) <= 0)
      std::snprintf(text, sizeof text, "%s", fallback[i]);
    g_pick.stateTexts[i] = text;
  }
}

// ---- The project list

void PickedProjectShow(HWND dialog);

// Every project of the projects folder whose data file opens, with its header texts and
// data version; the current project's row is selected. The picker's unit reads them: the
// module's own project is left as it is, its header included.
void ProjectListFill(HWND dialog) {
  HWND list = g_pick.list;
  ListControlDesc& record = ProjectListRecord();
  if (list) SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  int rows = 0;
  const int selected = ProjectListRowsInsert(list, kPickUnit, g_pick.current.c_str(), &rows);
  record.rowCount = rows;
  record.currentRow = selected;
  if (selected < 0) {
    // A compare project that is not in the folder: nothing of it is read, and its texts
    // show as the module has them.
    g_pick.opened = ProjectState().projectOpen != 0;
    g_pick.version = ModuleEll() ? ModuleEll()->ProjectDataVersion : FieldProject().versionCode;
    PickedProjectShow(dialog);
  }
  if (!list) return;
  SetCompareListItemsHwnd(list);
  SetOnColumnClickColumn(list, &record, &ProjectSort());
  // The stored order moved the rows: the current project's row is found again by name.
  for (int row = 0; selected >= 0 && row < rows; ++row) {
    char text[kNameSize] = "";
    ListView_GetItemText(list, row, 0, text, sizeof text);
    if (g_pick.current == text) record.currentRow = row;
  }
}

// ---- The highlighted project

void PickedProjectLoad() {
  FieldNamesDefault(ProjectFieldNames());
  FieldTitlesDefault(ProjectFieldTitles());
  if (g_pick.current.empty() || g_pick.current[0] == '.') return;
  g_pick.opened = false;
  char path[kFieldPathSize];
  ProjectFilePathMake(g_pick.current.c_str(), ".Let", path);
  DataBaseSetNoError(kSilentErrors);
  if (DataBaseUnitOpen(kPickUnit, path, 0) != 0) {
    CurrentProjectSettings().currentField = 0;
    g_pick.current = kNoProject;
    std::snprintf(FieldProject().projectName, sizeof FieldProject().projectName, "%s", kNoProject);
    return;
  }
  g_pick.version = ProjectDataVersionGet(kPickUnit);
  if (g_pick.version > 0) {
    g_pick.opened = true;
    ProjectHeaderRead(kPickUnit);
    FieldNamesRead(kPickUnit);
    FieldTitlesRead(kPickUnit);
    // The browsed project's own settings: its current field and its field group.
    ProjectSettingsOfProjectRead(CurrentProjectSettings());
    CurrentFieldGroupSet(SelectedFieldGroup());
  }
  DataBaseUnitClose(kPickUnit);
}

void PickedProjectShow(HWND dialog) {
  ProjectHeaderRecord& header = ProjectHeader();
  if (g_pick.opened) {
    SetDlgItemTextA(dialog, kName, g_pick.current.c_str());
  } else {
    std::snprintf(header.designation, sizeof header.designation, "%s", kUnnamed);
    std::snprintf(header.title, sizeof header.title, "%s", kUnnamed);
    header.text84[0] = 0;
    SetDlgItemTextA(dialog, kName, kNothing);
    g_pick.version = 0;
    CurrentProjectSettings().currentField = 0;
  }
  SetDlgItemTextA(dialog, kConversion, ProjectVersionConversionText(g_pick.version));
  SetDlgItemTextA(dialog, kText1, Bounded(header.designation, sizeof header.designation).c_str());
  SetDlgItemTextA(dialog, kText2, Bounded(header.title, sizeof header.title).c_str());
  const std::string third = Bounded(header.text84, sizeof header.text84);
  SetDlgItemTextA(dialog, kText3, third.empty() ? kNothing : third.c_str());
  CurrentFieldDataShow(dialog);
  FieldListRefill();
  FieldGroupPlanWindowShow(dialog, FieldGroupPlanChanged);
}

void ProjectListRowClick(HWND dialog, int32_t row) {
  char text[kNameSize] = "";
  ListView_GetItemText(g_pick.list, row, 0, text, sizeof text);
  if (text[0]) {
    g_pick.current = text;
    std::snprintf(FieldProject().projectName, sizeof FieldProject().projectName, "%s", text);
  }
  PickedProjectLoad();
  PickedProjectShow(dialog);
  g_pick.opened = false;
}

void FieldListRowClick(HWND dialog, int32_t row) {
  if (row < 0) return;
  if (row > 254) {
    MessageBeep(0);
    return;
  }
  CurrentProjectSettings().currentField = static_cast<uint8_t>(row + 1);
  CurrentFieldDataShow(dialog);
}

bool Confirm(HWND dialog) {
  if (g_pick.current == g_pick.opening) {
    VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kMessageOwnProject, g_pick.current.c_str(), 16, 0);
    return false;
  }
  return true;
}

void HelpShow() { SettingsBoxHelp(kHelpTopic); }

void PickDestroy() {
  if (g_groups.window) DestroyWindow(g_groups.window);
  SaveListControlSortSetColumn(ProjectListRecord().name, &ProjectSort(), kListIni);
  ListCtrlColumnWidthsSave(&g_pick.list, &ProjectListRecord(), kListIni);
  ListCtrlColumnWidthsSave(&g_pick.fields, &FieldListRecord(), kListIni);
}

INT_PTR PickNotify(HWND dialog, const NMHDR* n) {
  if (!n) return FALSE;
  const int id = static_cast<int>(n->idFrom);
  if (id == kProjects && n->code == LVN_COLUMNCLICK) {
    OnColumnClickColumn(reinterpret_cast<const NMLISTVIEW*>(n), &ProjectListRecord(), &ProjectSort(), 1);
    return TRUE;
  }
  if (n->code != LVN_ITEMCHANGED) return FALSE;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
  if (!(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED)) return TRUE;
  if (id == kProjects && !g_pick.filling) ProjectListRowClick(dialog, change->iItem);
  else if (id == kFields) FieldListRowClick(dialog, change->iItem);
  return TRUE;
}

INT_PTR CALLBACK PickDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      g_pick.list = ListViewSetColumnWidhtIconColumn(dialog, ModuleResourceInstance(), &ProjectListRecord(),
                                                     &ProjectSort(), kListIni);
      g_pick.fields = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &FieldListRecord(), kListIni);
      ProjectListFill(dialog);
      if (ProjectListRecord().currentRow >= 0) {
        g_pick.filling = true;
        ListRowFocus(g_pick.list, ProjectListRecord().currentRow);
        g_pick.filling = false;
        ProjectListRowClick(dialog, ProjectListRecord().currentRow);
      }
      return TRUE;
    case WM_NOTIFY: return PickNotify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      if (static_cast<int>(item->CtlID) == kProjects) ProjectListItemDraw(item, g_pick.list, &ProjectListRecord());
      else if (static_cast<int>(item->CtlID) == kFields) FieldListItemDraw(item, &FieldListRecord(), 0, 0, nullptr);
      else return FALSE;
      return TRUE;
    }
    case WM_MOVE:
      if (g_groups.window) FieldGroupDlgPlace(dialog, kFields, g_groups.window);
      return FALSE;
    case WM_DESTROY:
      PickDestroy();
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (Confirm(dialog)) EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kSettingsHelp: HelpShow(); return TRUE;
        default: return FALSE;
      }
    case WM_HELP: HelpShow(); return TRUE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kRestoreWidths) return FALSE;
      ListCtrlColumnWidthsSet(g_pick.list, kProjectWidths, 5);
      ListCtrlColumnWidthsSet(g_pick.fields, kFieldWidths, 6);
      if (g_groups.window) SendMessageA(g_groups.window, WM_SYSCOMMAND, kRestoreWidths, 0);
      return TRUE;
    default: return FALSE;
  }
}

// ---- The field group window

void GroupListRefill() {
  if (g_groups.list) FieldGroupListFill(g_groups.list, &GroupPlanRecord());
}

// Row 0 all groups, a group's row its group, the row of the fields without a group 65;
// rows past the list's reach are refused.
void FieldGroupPlanRowClick(int row) {
  if (row > 254 || row < 0) {
    MessageBeep(MB_OK);
    return;
  }
  LPARAM data = row;
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (g_groups.list && SendMessageA(g_groups.list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) data = item.lParam;
  int group = static_cast<int>(data);
  if (data == 0) group = 0;
  else if (data >= 1 && data <= kFieldGroupCount) group = FieldGroups().order[data] + 1;
  SelectedFieldGroupSet(group);
  if (g_groups.callback) g_groups.callback(group, row);
}

INT_PTR CALLBACK FieldGroupPlanDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      g_groups.window = dialog;
      CurrentFieldGroupSet(SelectedFieldGroup());
      g_groups.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &GroupPlanRecord(), kListIni);
      FieldGroupTableBuild();
      GroupListRefill();
      return TRUE;
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      const int height = FieldGroupBitmapsLoad();
      if (m) m->itemHeight = static_cast<UINT>(height);
      return TRUE;
    }
    case WM_DRAWITEM:
      FieldGroupItemDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &GroupPlanRecord());
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kGroupList || (n->code != NM_CLICK && n->code != NM_DBLCLK)) return FALSE;
      FieldGroupPlanRowClick(reinterpret_cast<const NMITEMACTIVATE*>(n)->iItem);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kRestoreWidths) return FALSE;
      ListCtrlColumnWidthsSet(g_groups.list, kGroupWidths, 3);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
      DestroyWindow(dialog);
      return TRUE;
    case WM_DESTROY:
      SelectedFieldGroupSet(CurrentFieldGroup());
      ListCtrlColumnWidthsSave(&g_groups.list, &GroupPlanRecord(), kListIni);
      FieldGroupBitmapsDelete();
      g_groups = GroupPlanState{};
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void CurrentFieldDataShow(HWND dialog) {
  StateTextsLoad();
  const int field = CurrentField();
  int state = 0;
  char number[16] = "?";
  if (field == kCommonField) std::snprintf(number, sizeof number, "-");
  else if (field > 0) std::snprintf(number, sizeof number, "%i.", field);
  SetDlgItemTextA(dialog, kFieldNumber, number);
  if (field > 0) {
    const FieldTitleTable& titles = ProjectFieldTitles();
    SetDlgItemTextA(dialog, kFieldTitle1, Bounded(titles.title[field - 1], sizeof titles.title[0]).c_str());
    SetDlgItemTextA(dialog, kFieldTitle2, Bounded(titles.title2[field - 1], sizeof titles.title2[0]).c_str());
    SetDlgItemTextA(dialog, kFieldName,
                    Bounded(ProjectFieldNames().designation[field - 1], sizeof ProjectFieldNames().designation[0]).c_str());
    state = titles.flag[field - 1];
  } else {
    for (int id : {kFieldTitle1, kFieldTitle2}) SetDlgItemTextA(dialog, id, kNothing);
    SetDlgItemTextA(dialog, kFieldName, "ME???");
  }
  char prefix[4] = "";
  AppendFieldPrefix(prefix);
  SetDlgItemTextA(dialog, kFieldPrefix, prefix);
  SetDlgItemTextA(dialog, kFieldState, g_pick.stateTexts[state >= 0 && state <= 2 ? state : 0].c_str());
  CheckDlgButton(dialog, kFieldState, state == 2 ? BST_CHECKED : BST_UNCHECKED);
  const std::string note = field > 0 && state == 2 ? Bounded(ProjectFieldTitles().text3[field - 1], 31) : " -";
  SetDlgItemTextA(dialog, kFieldNote, note.c_str());
}

void FieldGroupPlanWindowShow(HWND owner, void (*callback)(int group, int row)) {
  const int mode = FieldGroupMode();
  if (mode == 1) {
    FieldGroupTableBuild();
    if (FieldGroups().count == 0) {
      if (g_groups.window) DestroyWindow(g_groups.window);
      return;
    }
  } else if (mode == 2) {
    if (g_groups.window) DestroyWindow(g_groups.window);
    return;
  }
  if (g_groups.window) {
    CurrentFieldGroupSet(SelectedFieldGroup());
    FieldGroupTableBuild();
    GroupListRefill();
  } else {
    g_groups.callback = callback;
    CreateDialogParamA(ModuleResourceInstance(), "FieldGroupDlg", owner, FieldGroupPlanDlgProc, 0);
    if (g_groups.window) ShowWindow(g_groups.window, SW_SHOWNOACTIVATE);
  }
  if (g_groups.window) FieldGroupDlgPlace(owner, kFields, g_groups.window);
}

HWND FieldGroupPlanWindow() { return g_groups.window; }

INT_PTR CompareProjectPick(HWND owner, char* name) {
  if (!name) return 0;
  // The picker's own field title table: the open project's comes back whole.
  auto titles = std::unique_ptr<FieldTitleTable>(new (std::nothrow) FieldTitleTable(ProjectFieldTitles()));
  if (!titles) return 0;
  FieldProjectState& project = FieldProject();
  Ell* ell = ModuleEll();
  const int32_t ellVersion = ell ? ell->ProjectDataVersion : 0;
  const int versionCode = project.versionCode;
  const std::string ownName = Bounded(project.projectName, sizeof project.projectName);
  ProjectSettingsRecord& record = CurrentProjectSettings();
  auto keptSettings = std::make_unique<ProjectSettingsRecord>(record);
  auto keptNames = std::make_unique<FieldNameTable>(ProjectFieldNames());
  const ProjectHeaderRecord keptHeader = ProjectHeader();
  const FieldStateRecord keptFieldState = CurrentFieldState();
  g_pick = PickState{};
  g_pick.opening = ownName;
  g_pick.current = name[0] ? Bounded(name, kNameSize) : ownName;
  std::snprintf(project.projectName, sizeof project.projectName, "%s", g_pick.current.c_str());
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetBreakDownProjectBox", owner, PickDlgProc, 0);
  if (result == 1) {
    std::memset(name, 0, kNameSize);
    std::memcpy(name, g_pick.current.data(), std::min(g_pick.current.size(), kNameSize - 1));
  }
  // Browsing leaves the open project exactly as it was.
  if (ell) ell->ProjectDataVersion = ellVersion;
  project.versionCode = versionCode;
  record = *keptSettings;
  ProjectHeader() = keptHeader;
  ProjectFieldNames() = *keptNames;
  ProjectFieldTitles() = *titles;
  CurrentFieldState() = keptFieldState;
  std::snprintf(project.projectName, sizeof project.projectName, "%s", ownName.c_str());
  return result == 1 ? 1 : 0;
}

}  // namespace settings
