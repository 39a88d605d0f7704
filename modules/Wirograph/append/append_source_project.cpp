// The source project and field of a page append.
#include "cp1250.h"
#include "append/append_source_project.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "append/append_state.h"
#include "append/append_texts.h"
#include "raster/base/module_run.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "plans/project_list.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "moduleentry/project_open.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kSourceProjectUnit = 12;
constexpr int32_t kProjectList = 2006, kFieldList = 2025, kStateIcon = 10501, kStateText = 10502;
constexpr int32_t kHelp = 2082, kHelpTopic = 268, kDefaultWidths = 1006, kNoFieldRow = 32000;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kNoName[] = "Nincs elnevezve...";
constexpr char kNoProject[] = "................";

// The project list's sort column and direction, kept with its widths in "UserList.ini".
ListColumnSortState& ProjectSort() {
  static ListColumnSortState sort{};
  return sort;
}

ListControlDesc& ProjectRecord() {
  static const int32_t widths[5] = {110, 110, 160, 120, 70};
  static ListControlDesc record = ListCtrlRecordMake("SetProjectAppend", 5, 20851, kProjectList, widths);
  return record;
}

ListControlDesc& FieldRecord() {
  static const int32_t widths[5] = {50, 90, 160, 160, 90};
  static ListControlDesc record = ListCtrlRecordMake("SetFieldAppend", 5, 21101, kFieldList, widths);
  return record;
}

// What the dialog works on: the chosen field and whether the chosen project's data file
// was read.
struct SourceDialogState {
  int32_t field = 0;
  bool projectRead = false;
};
SourceDialogState g_dialog;


bool FieldExists(int32_t field) {
  return field >= 1 && field <= kFieldSlots && ProjectFieldTitles().flag[field - 1] == 2;
}

void FieldListRefill(HWND dialog) {
  FieldListFill(GetDlgItem(dialog, kFieldList), &FieldRecord(), 1, g_dialog.field);
}

void GroupChanged(int, int) {
  HWND dialog = GetParent(FieldGroupWindow());
  if (!dialog) return;
  if (g_dialog.field && !FieldInSelectedGroup(g_dialog.field)) g_dialog.field = 0;
  FieldListRefill(dialog);
}

// The project's name, version mark and header texts, and the chosen field's name; a
// project whose data file was not read shows as none, without a chosen field.
void SourceProjectTextsShow(HWND dialog) {
  ProjectHeaderRecord& header = ProjectHeader();
  if (!g_dialog.projectRead) {
    std::memset(&header, 0, sizeof header);
    std::snprintf(header.designation, sizeof header.designation, "%s", kNoName);
    g_dialog.field = 0;
    FieldProject().versionCode = 0;
  }
  ProjectHeaderTextsShow(dialog, g_dialog.projectRead ? FieldProject().projectName : nullptr,
                         ProjectVersionConversionText(FieldProject().versionCode));
  FieldNameShowOf(dialog, g_dialog.field);
}

void ProjectTextsShow(HWND dialog) {
  SourceProjectTextsShow(dialog);
  FieldListRefill(dialog);
  FieldGroupDlgShow(dialog, GroupChanged);
  FieldGroupDlgPlace(dialog, kFieldList, FieldGroupWindow());
}

void ProjectRowChosen(HWND dialog, int32_t row) {
  HWND list = GetDlgItem(dialog, kProjectList);
  char name[33] = "";
  ListView_GetItemText(list, row, 0, name, sizeof name);
  if (name[0]) std::snprintf(FieldProject().projectName, sizeof FieldProject().projectName, "%.32s", name);
  g_dialog.projectRead = SourceProjectHeaderLoad() == 0;
  if (!g_dialog.projectRead) g_dialog.field = 0;
  ProjectTextsShow(dialog);
  if (!g_dialog.field) AppendStateIconShow(dialog, 0);
}

void FieldRowChosen(HWND dialog, int32_t row) {
  HWND list = GetDlgItem(dialog, kFieldList);
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  if (row > 254 || item.lParam == kNoFieldRow || item.lParam < 0 || item.lParam >= kFieldSlots) {
    MessageBeep(MB_OK);
    return;
  }
  g_dialog.field = static_cast<int32_t>(item.lParam) + 1;
  FieldNameShowOf(dialog, g_dialog.field);
  AppendStateIconShow(dialog, 1);
}

void StateIconPaint(const DRAWITEMSTRUCT* item) {
  const AppendSourceVerdict verdict =
      AppendSourceVerdictOf(g_dialog.field != 0, g_dialog.field, FieldExists(g_dialog.field), FieldProject().versionCode);
  const int32_t side = GetSystemMetrics(SM_CXICON) + 1;
  RECT area{item->rcItem.left, item->rcItem.top, item->rcItem.left + side, item->rcItem.top + side};
  FillRect(item->hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
  if (HICON icon = LoadIconA(ModuleResourceInstance(), verdict.icon)) DrawIcon(item->hDC, area.left, area.top, icon);
}

bool ConfirmChoice(HWND dialog) {
  if (!g_dialog.field) {
    VolmarkBoxQuestion(dialog, ModuleResourceInstance(), 0, "Nincs mező kijelölve!"_cp, 16, 0);
    return false;
  }
  if (!FieldExists(g_dialog.field)) {
    VolmarkBoxQuestion(dialog, ModuleResourceInstance(), 4911, "", 16, 0);
    return false;
  }
  return true;
}

void DialogInit(HWND dialog) {
  SetDlgSysMenu(dialog);
  HWND projects =
      ListViewSetColumnWidhtIconColumn(dialog, ModuleResourceInstance(), &ProjectRecord(), &ProjectSort(), kUserList);
  ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &FieldRecord(), kUserList);
  g_dialog.projectRead = true;
  g_dialog.field = FieldUnit().currentField;
  FillProjectList(projects, dialog, &ProjectRecord(), &ProjectSort());
  if (ProjectRecord().currentRow >= 0) ProjectTextsShow(dialog);
  AppendStateIconShow(dialog, g_dialog.field != 0);
}

void DialogHelp() {
  HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kHelpTopic));
}

}  // namespace

void FillProjectList(HWND list, HWND owner, ListControlDesc* state, ListColumnSortState* sort) {
  if (state) {
    state->rowCount = 0;
    state->currentRow = -1;
  }
  if (!list) return;
  ProjectListFill(list, nullptr, state, sort, 0);
  if (state && state->currentRow < 0 && owner) {
    SourceProjectTextsShow(owner);
    FieldListRefill(owner);
  }
}

int32_t SourceProjectHeaderLoad() {
  FieldNamesDefault(ProjectFieldNames());
  FieldTitlesDefault(ProjectFieldTitles());
  FieldProjectState& project = FieldProject();
  if (project.projectName[0] == 0 || project.projectName[0] == '.') return 1;
  char path[kFieldPathSize];
  ProjectFilePathMake(project.projectName, ".Let", path);
  DataBaseSetNoError(10);
  if (DataBaseUnitOpen(kSourceProjectUnit, path, 0) < 0) {
    DataBaseUnitClose(kSourceProjectUnit);
    std::snprintf(project.projectName, sizeof project.projectName, "%s", kNoProject);
    return 1;
  }
  project.versionCode = ProjectDataVersionGet(kSourceProjectUnit);
  if (project.versionCode > 0) {
    ProjectHeaderRead(kSourceProjectUnit);
    FieldNamesRead(kSourceProjectUnit);
    FieldTitlesRead(kSourceProjectUnit);
    FieldStatesRead(kSourceProjectUnit);
  }
  DataBaseUnitClose(kSourceProjectUnit);
  return 0;
}

void AppendStateIconShow(HWND dialog, int32_t fieldCheck) {
  const AppendSourceVerdict verdict = AppendSourceVerdictOf(fieldCheck != 0, g_dialog.field,
                                                            FieldExists(g_dialog.field), FieldProject().versionCode);
  char text[256] = "";
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(verdict.textId), text, sizeof text);
  SetDlgItemTextA(dialog, kStateText, text);
  EnableWindow(GetDlgItem(dialog, IDOK), verdict.okEnabled);
  InvalidateRect(GetDlgItem(dialog, kStateIcon), nullptr, TRUE);
}

INT_PTR CALLBACK ProjectSetForPlansAppendProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == static_cast<UINT>(kProjectList))
        ProjectListItemDraw(item, GetDlgItem(dialog, kProjectList), &ProjectRecord());
      else if (item->CtlID == static_cast<UINT>(kFieldList))
        FieldListItemDraw(item, &FieldRecord(), 0, 0, nullptr);
      else if (item->CtlID == static_cast<UINT>(kStateIcon))
        StateIconPaint(item);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom == static_cast<UINT_PTR>(kProjectList) && n->code == LVN_COLUMNCLICK) {
        OnColumnClickColumn(reinterpret_cast<const NMLISTVIEW*>(n), &ProjectRecord(), &ProjectSort(), 1);
        return TRUE;
      }
      if (n->code != NM_CLICK && n->code != NM_DBLCLK) return FALSE;
      const int32_t row = reinterpret_cast<const NMITEMACTIVATE*>(n)->iItem;
      if (row < 0) return TRUE;
      if (n->idFrom == static_cast<UINT_PTR>(kProjectList) && n->code == NM_CLICK) ProjectRowChosen(dialog, row);
      if (n->idFrom == static_cast<UINT_PTR>(kFieldList) && n->code == NM_CLICK) FieldRowChosen(dialog, row);
      if (n->code == NM_DBLCLK) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return TRUE;
    }
    case WM_HELP: DialogHelp(); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != kDefaultWidths) return FALSE;
      ListCtrlColumnWidthsSet(GetDlgItem(dialog, kProjectList), ProjectRecord().storedWidths, 5);
      ListCtrlColumnWidthsSet(GetDlgItem(dialog, kFieldList), FieldRecord().storedWidths, 5);
      if (FieldGroupWindow()) SendMessageA(FieldGroupWindow(), WM_SYSCOMMAND, wParam, lParam);
      return TRUE;
    case WM_DESTROY: {
      FieldGroupDlgClose();
      HWND projects = GetDlgItem(dialog, kProjectList), fields = GetDlgItem(dialog, kFieldList);
      SaveListControlSortSetColumn(ProjectRecord().name, &ProjectSort(), kUserList);
      ListCtrlColumnWidthsSave(&projects, &ProjectRecord(), kUserList);
      ListCtrlColumnWidthsSave(&fields, &FieldRecord(), kUserList);
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (IsWindowEnabled(GetDlgItem(dialog, IDOK)) && ConfirmChoice(dialog)) EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelp: DialogHelp(); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

int32_t AppendSourceProjectSelect(HWND owner, int32_t* chosenField) {
  PageAppendState& s = PageAppend();
  // The open project's tables, which the dialog reads the chosen project's into.
  FieldProjectState& project = FieldProject();
  const std::string openName = project.projectName;
  const int32_t openVersion = project.versionCode;
  const int32_t openField = FieldUnit().currentField;
  const ProjectHeaderRecord header = ProjectHeader();
  const FieldNameTable names = ProjectFieldNames();
  const FieldTitleTable titles = ProjectFieldTitles();
  const FieldStateWords states = ProjectFieldStates();
  if (s.otherProject) std::snprintf(project.projectName, sizeof project.projectName, "%s", s.sourceProject);
  g_dialog = SourceDialogState{};
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "ProjectSetForPlansAppendBox", owner,
                                         ProjectSetForPlansAppendProc, 0);
  const int32_t field = g_dialog.field;
  const std::string chosen = project.projectName;
  bool made = false;
  if (result == 1 && field >= 1) {
    if (chosen != openName) {
      s.otherProject = 1;
      std::snprintf(s.sourceProject, sizeof s.sourceProject, "%s", chosen.c_str());
      std::snprintf(s.sourceProjectTexts[0], sizeof s.sourceProjectTexts[0], "%.36s", ProjectHeader().designation);
      std::snprintf(s.sourceProjectTexts[1], sizeof s.sourceProjectTexts[1], "%.40s", ProjectHeader().title);
      s.sourceFieldNames.assign(1, ProjectFieldNames());
      s.sourceFieldTitles.assign(1, ProjectFieldTitles());
    } else {
      s.otherProject = 0;
      AppendProjectSnapshotsFree();
    }
    if (chosenField) *chosenField = field;
    made = true;
  }
  std::snprintf(project.projectName, sizeof project.projectName, "%s", openName.c_str());
  project.versionCode = openVersion;
  FieldUnit().currentField = openField;
  ProjectHeader() = header;
  ProjectFieldNames() = names;
  ProjectFieldTitles() = titles;
  ProjectFieldStates() = states;
  return made ? 1 : 0;
}
