// The project manager's main dialog.
#include "frame/zadodozodod_main_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "projects/archive.h"
#include "cp1250.h"
#include "fieldcopy/data_amputation.h"
#include "base/database_data.h"
#include "projects/delete_data.h"
#include "documents/document_list_dialog.h"
#include "dialog_place.h"
#include "frame/ell.h"
#include "fieldgroups/field_group_dialog.h"
#include "deviationlists/field_list_dialog.h"
#include "fieldcopy/field_copy.h"
#include "projects/fields.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "base/manager_state.h"
#include "base/path_settings.h"
#include "paths.h"
#include "plans/field_group_dialogs.h"
#include "point_mouse.h"
#include "plandata/field_groups.h"
#include "moduleframe/module_frame.h"
#include "plans/project_list.h"
#include "panels/zadodozodod_project_list.h"
#include "projects/project_convert.h"
#include "projects/project_create.h"
#include "base/zadodozodod_project_records.h"
#include "projects/project_select.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stations/deviation_list.h"
#include "frame/difference_word.h"
#include "moduleentry/dialog_tips.h"
#include "fieldcopy/stamp_names.h"
#include "stations/station_page_list.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "moduleentry/module_boxes.h"
#include "stores/project_data.h"
#include "moduleentry/project_open.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "win32_user_commctrl.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

using namespace dialogpanel;

namespace {

constexpr int32_t kDifferenceDisplay = 4;
constexpr int kCommonPartRow = 254;
constexpr int kNoRow = 32000;
constexpr UINT kModuleEnd = 21004;
constexpr UINT kFinished = 21002;
constexpr size_t kFieldRoleNamesAt = 144;   // of the field header
constexpr int kQuestionIcon = 32;
constexpr int kStopIcon = 16;
constexpr int kYesNo = 4;
constexpr int kOkCancel = 1;
constexpr int kQuestionProjectOwner = 1001;
constexpr int kQuestionFieldOwner = 10001;
constexpr int kMessageIdentTaken = 1002;
constexpr int kMessageIdentTakenByCommon = 1003;
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kVersion[] = "V10.1.230316";
constexpr UINT kDefaultWidthsCommand = 1006;  // not IDM_BASE_REDO: the system menu's default column widths
constexpr int kConvertTip = 951, kPathsTip = 376;

HBITMAP g_workspaceBitmap = nullptr;
ToolTipList g_tips;
// The lists' widths before the user's stored ones were read over them, taken at the
// first opening of a module run: system command 1006 puts them back.
int32_t g_projectDefaultWidths[LIST_CONTROL_MAX_COLUMNS] = {};
int32_t g_fieldDefaultWidths[LIST_CONTROL_MAX_COLUMNS] = {};
bool g_defaultWidthsTaken = false;

bool DifferenceDisplayOn() {
  const ProjectServiceProcs& services = ProjectServices();
  return services.isDifferent && services.isDifferent(kDifferenceDisplay) != 0;
}

void ProjectListSelectCallback(HWND dialog, intptr_t data) {
  if (data == kNoRow) return;
  ProjectSelect(dialog);
}

void FieldListSelectCallback(HWND dialog, intptr_t data) { FieldSelect(dialog, static_cast<int>(data)); }

void ListDoubleClick(HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDOK, 0); }

void FieldGroupSelectionChanged(int, int) {
  HWND dialog = Manager().dialog;
  const int field = FieldInSelectedGroup(CurrentField());
  if (field >= 1 && field <= kCommonPart) FieldSelect(dialog, field - 1);
  FieldListRefill(dialog);
}

// The field row's identifier against every other field in use.
void FieldIdentUniqueCheck(HWND dialog) {
  const int field = CurrentField();
  if (field < 1 || field > kCommonPart) return;
  const std::string ident = EditText(dialog, 2032, kFieldIdentMax);
  const FieldNameTable& names = ProjectFieldNames();
  const FieldTitleTable& titles = ProjectFieldTitles();
  char text[160] = "";
  for (int other = 1; other < kCommonPart && !text[0]; ++other) {
    if (other == field || titles.flag[Index(other)] == 0) continue;
    if (Text(names.designation[Index(other)], 17) != ident) continue;
    char format[128];
    ManagerString(kMessageIdentTaken, format, sizeof format, "");
    std::snprintf(text, sizeof text, format, ident.c_str(), other);
  }
  if (!text[0] && field != kCommonPart && titles.flag[Index(kCommonPart)] != 0 &&
      Text(names.designation[Index(kCommonPart)], 17) == ident) {
    char format[128];
    ManagerString(kMessageIdentTakenByCommon, format, sizeof format, "");
    std::snprintf(text, sizeof text, format, ident.c_str());
  }
  if (!text[0]) return;
  if (ManagerMessage(0, text, kStopIcon, kOkCancel) == IDCANCEL)
    SetDlgItemTextA(dialog, 2032, Text(CurrentFieldHeader().designation, 17).c_str());
}

void ProjectTakeOver(HWND dialog) {
  ProjectHeaderRecord& header = ProjectHeader();
  if (ManagerMessage(kQuestionProjectOwner, OwnerOf(header.text84).c_str(), kQuestionIcon, kYesNo) != IDYES) return;
  OwnerBlockFromUser(header.text84, reinterpret_cast<uint8_t*>(header.text126));
  ProjectHeaderWrite(kProjectUnit);
  Show(dialog, 2005, OwnerOf(header.text84));
  if (g_projectList.currentRow >= 0) {
    std::string owner = OwnerOf(header.text84);
    ListView_SetItemText(g_projectListWindow, g_projectList.currentRow, 3, owner.data());
  }
}

void FieldTakeOver(HWND dialog) {
  const int field = CurrentField();
  if (field < 1 || field > kCommonPart) return;
  FieldHeaderRecord& header = CurrentFieldHeader();
  if (ManagerMessage(kQuestionFieldOwner, OwnerOf(header.text3).c_str(), kQuestionIcon, kYesNo) != IDYES) return;
  OwnerBlockFromUser(header.text3, reinterpret_cast<uint8_t*>(&header) + kFieldRoleNamesAt);
  RecordTextCopy(ProjectFieldTitles().text3[Index(field)], header.text3, 31);
  Manager().titlesChanged = 1;
  FieldHeaderWrite(kProjectUnit);
  FieldHeaderCopyWrite(kFieldUnit);
  Show(dialog, 2008, OwnerOf(header.text3));
  ListCtrlRedrawVisible(g_fieldListWindow);
}

void ProjectTextEdited(HWND dialog, int id) {
  if (!ProjectIsOpen() || g_projectList.currentRow < 0) return;
  std::string text = EditText(dialog, id, kProjectTextMax);
  ListView_SetItemText(g_projectListWindow, g_projectList.currentRow, id == 2003 ? 1 : 2, text.data());
}

void FieldTextEdited(HWND dialog, int id) {
  const int field = CurrentField();
  if (field < 1 || field > kCommonPart) return;
  if (id == 2032) {
    RecordTextSet(ProjectFieldNames().designation[Index(field)], EditText(dialog, id, kFieldIdentMax).c_str());
    Manager().namesChanged = 1;
  } else {
    FieldTitleTable& titles = ProjectFieldTitles();
    RecordTextSet(id == 2022 ? titles.title[Index(field)] : titles.title2[Index(field)],
                  EditText(dialog, id, kProjectTextMax).c_str());
    Manager().titlesChanged = 1;
  }
  ListCtrlRedrawVisible(g_fieldListWindow);
}

void DialogEnd(HWND dialog, INT_PTR result) {
  HWND main = ModuleHost() ? ModuleHost()->MainWindowHandle : nullptr;
  EndDialog(dialog, result);
  PostMessageA(main, WM_COMMAND, kModuleEnd, 0);
}

void DialogOk(HWND dialog) {
  LoadProjectGrafikSymbolTable();
  ProjectClose(dialog, 1);
  DialogEnd(dialog, IDOK);
  SetPlansWiewCommand(kFinished);
}

void InitDialog(HWND dialog) {
  ManagerState& manager = Manager();
  if (!g_defaultWidthsTaken) {
    std::memcpy(g_projectDefaultWidths, g_projectList.storedWidths, sizeof g_projectDefaultWidths);
    std::memcpy(g_fieldDefaultWidths, g_fieldList.storedWidths, sizeof g_fieldDefaultWidths);
    g_defaultWidthsTaken = true;
  }
  manager.dialog = dialog;
  SetDlgSysMenu(dialog);
  if (ModuleHost()) DialogBoxKozepre(ModuleHost()->MainWindowHandle, dialog);
  char folder[MAX_PATH] = {};
  InsertDriveName("\\TarvoWin32\\", folder, sizeof folder);
  // A database manager already running is another holder's, whose units and databases
  // stay as they are: the dialog works in it without telling the designer it was running.
  DataBaseSetNoError(2);
  manager.databaseStarted = DataBaseStart(dialog, ModuleHost() ? ModuleHost()->RcLanguageSuffix : "", folder) == 0;
  g_workspaceBitmap = LoadBitmapA(ModuleResourceInstance(), "ButtonWorkSpace");
  if (g_workspaceBitmap)
    SendDlgItemMessageA(dialog, 2048, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(g_workspaceBitmap));
  for (int id : {2003, 2004, 2022, 2023}) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kProjectTextMax, 0);
  SendDlgItemMessageA(dialog, 2032, EM_LIMITTEXT, kFieldIdentMax, 0);
  g_projectListWindow = ListViewSetColumnWidhtIconColumn(dialog, ModuleResourceInstance(), &g_projectList,
                                                        &g_projectSort, kListIni);
  g_fieldListWindow = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_fieldList, kListIni);
  SetModulRc(ModuleResourceInstance());
  SetToolTipWindow(&g_tips, dialog, 2007, kConvertTip, 0);
  SetToolTipWindow(&g_tips, dialog, 2048, kPathsTip, 0);
  SetModuleToolbarDisabled(1);
  ProjectListRefill(dialog);
}

void DefaultWidthsRestore() {
  ListCtrlColumnWidthsSet(g_projectListWindow, g_projectDefaultWidths, g_projectList.columnCount);
  ListCtrlColumnWidthsSet(g_fieldListWindow, g_fieldDefaultWidths, g_fieldList.columnCount);
  if (HWND groups = FieldGroupWindow()) SendMessageA(groups, WM_SYSCOMMAND, kDefaultWidthsCommand, 0);
}

void DialogDestroy() {
  FieldGroupDlgClose();
  ListCtrlColumnWidthsSave(&g_fieldListWindow, &g_fieldList, kListIni);
  SaveListControlSortSetColumn(g_projectList.name, &g_projectSort, kListIni);
  ListCtrlColumnWidthsSave(&g_projectListWindow, &g_projectList, kListIni);
  if (g_workspaceBitmap) DeleteObject(g_workspaceBitmap);
  g_workspaceBitmap = nullptr;
  Manager().dialog = nullptr;
}

// A command that opens a dialog of its own keeps the field group window from taking
// input meanwhile.
template <typename Command>
void WithGroupWindowDisabled(Command command) {
  HWND groups = FieldGroupWindow();
  if (groups) EnableWindow(groups, FALSE);
  command();
  if (groups && IsWindow(groups)) EnableWindow(groups, TRUE);
}

BOOL Command(HWND dialog, WPARAM wParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case IDOK:
    case IDCANCEL: DialogOk(dialog); return TRUE;
    case 2003:
    case 2004:
      if (code == EN_CHANGE) ProjectTextEdited(dialog, id);
      return TRUE;
    case 2022:
    case 2023:
      if (code == EN_CHANGE) FieldTextEdited(dialog, id);
      return TRUE;
    case 2032:
      if (code == EN_CHANGE) FieldTextEdited(dialog, id);
      if (code == EN_KILLFOCUS) FieldIdentUniqueCheck(dialog);
      return TRUE;
    case 2009: FieldTakeOver(dialog); return TRUE;
    case 2011: WithGroupWindowDisabled([&] { NewProjectCommand(dialog); }); return TRUE;
    case 2012: ProjectTakeOver(dialog); return TRUE;
    case 2013: ProjectListRefresh(dialog); return TRUE;
    case 2024:
      FieldHeaderTextsStore(dialog);
      FieldDataToggle(dialog);
      return TRUE;
    case 2026: WithGroupWindowDisabled([&] { NewFieldCommand(dialog); }); return TRUE;
    case 2031: FieldDeleteCommand(dialog); return TRUE;
    case 2019: WithGroupWindowDisabled([&] { ProjectDeleteCommand(dialog); }); return TRUE;
    case 2007: WithGroupWindowDisabled([&] { ProjectConvertCommand(dialog); }); return TRUE;
    case 2016: case 2017: case 2018: case 2028: case 2029: {
      static const struct {
        int button, mode;
        const char* section;
      } kArchives[] = {{2016, kArchiveProject, "ProjectSaveMod"}, {2017, kArchiveRestoreProject, "ProjectLoadMod"},
                       {2018, kArchiveRestoreNewName, "ProjectLoadMod"}, {2028, kArchiveField, "FieldSaveMod"},
                       {2029, kArchiveRestoreField, "FieldLoadMod"}};
      for (const auto& archive : kArchives)
        if (archive.button == id) WithGroupWindowDisabled([&] { ArchiveDlg(dialog, archive.mode, archive.section); });
      return TRUE;
    }
    case 2048:
      // The project is closed under the folders it was opened with, and opened again
      // when it is still where the paths say.
      SetGombMellette(GetDlgItem(dialog, 2048));
      ProjectClose(dialog, 1);
      WithGroupWindowDisabled([&] {
        if (PathSettingsCommand(dialog) == 0) {
          CurrentFieldSet(0);
          FieldNamesDefault(ProjectFieldNames());
          FieldTitlesDefault(ProjectFieldTitles());
          ProjectHeaderDefault(ProjectHeader());
          CurrentFieldHeader() = FieldHeaderRecord{};
        }
      });
      ProjectListRefill(dialog);
      return TRUE;
    case 2015: WithGroupWindowDisabled([&] { DatabaseDataDlgShow(dialog, kDatabaseOfProject); }); return TRUE;
    case 2027: WithGroupWindowDisabled([&] { DatabaseDataDlgShow(dialog, kDatabaseOfField); }); return TRUE;
    case 32101: WithGroupWindowDisabled([&] { PlanningTimeDlgShow(dialog); }); return TRUE;
    case 2030: WithGroupWindowDisabled([&] { ShowFieldCopyDlg(dialog); }); return TRUE;
    case 2014: WithGroupWindowDisabled([&] { RunDataAmputation(dialog); }); return TRUE;
    case 32102: WithGroupWindowDisabled([&] { deviationlists::FieldListDlgShow(dialog); }); return TRUE;
    case 32103: {
      int command = 0;
      WithGroupWindowDisabled([&] { command = ExternalListingCommand(dialog); });
      if (command == 0) return TRUE;
      // The manager ends, then the module of the chosen page starts on it.
      DialogOk(dialog);
      if (HWND main = ModuleHost() ? ModuleHost()->MainWindowHandle : nullptr)
        PostMessageA(main, WM_COMMAND, static_cast<WPARAM>(command), 0);
      return TRUE;
    }
    case 32105:
      WithGroupWindowDisabled([&] {
        if (FieldGroupsCommand(dialog)) FieldGroupDlgShow(dialog, FieldGroupSelectionChanged);
      });
      return TRUE;
    case 2051: WithGroupWindowDisabled([&] { ProjectStampNamesDlgShow(dialog); }); return TRUE;
    case 32104: WithGroupWindowDisabled([&] { ShowDocumentListDlg(dialog); }); return TRUE;
    case 2010: {
      // The stamp source list has a field group window of its own: a group picked there
      // is the project's current group here too.
      const int group = CurrentFieldGroup();
      WithGroupWindowDisabled([&] { FieldStampCommand(dialog); });
      if (CurrentFieldGroup() != group) {
        if (FieldGroupWindow()) FieldGroupDlgShow(dialog, FieldGroupSelectionChanged);
        FieldGroupSelectionChanged(CurrentFieldGroup(), 0);
      }
      return TRUE;
    }
    case kModuleEnd: DialogEnd(dialog, 0); return TRUE;
    case 21005: ModuleHelpShow(); return TRUE;
    case 21006: BoxAbout(dialog, ModuleResourceInstance(), 1, kVersion); return TRUE;
    default: return FALSE;
  }
}

BOOL Notify(HWND dialog, const NMHDR* header) {
  if (!header) return FALSE;
  if (header->idFrom == kProjectList) {
    if (header->code == LVN_COLUMNCLICK) {
      OnColumnClickColumn(reinterpret_cast<const NMLISTVIEW*>(header), &g_projectList, &g_projectSort, 1);
      return TRUE;
    }
    ListControlNotify(dialog, kProjectList, header, &g_projectList, ProjectListSelectCallback, nullptr, nullptr,
                      ListDoubleClick, nullptr, 0);
    return TRUE;
  }
  if (header->idFrom == kFieldList) {
    ListControlNotify(dialog, kFieldList, header, &g_fieldList, FieldListSelectCallback, nullptr, nullptr,
                      ListDoubleClick, nullptr, 0);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

void ApplDialogTemplateName(char* buffer) {
  std::strcpy(buffer, "ApplDialogBox");
  DialogTemplateScreenSuffix(buffer, 1);
}

int32_t ProjectManagerStart() {
  ManagerState& manager = Manager();
  CheckVOLMARKToolBar(32100, 0);
  SetProjectPagesProhibid(1);
  manager.titlesReady = 1;
  // The field lists mark the fields by the manager's deviation flags and page-state bits.
  FieldListRowMarks() = FieldRowMarks{manager.deviation, manager.pageStateBits};
  const char* captions[3] = {"Nincs", "Definiált"_cp, "Tervezett..."};
  for (int i = 0; i < 3; ++i) ManagerString(25 + i, manager.stateCaption[i], sizeof manager.stateCaption[i], captions[i]);
  ElSysString(121, manager.noneText, sizeof manager.noneText);
  ElSysString(122, manager.unnamedText, sizeof manager.unnamedText);
  if (!manager.noneText[0]) std::snprintf(manager.noneText, sizeof manager.noneText, "%s", "Nincs.....");
  if (!manager.unnamedText[0])
    std::snprintf(manager.unnamedText, sizeof manager.unnamedText, "%s", "Nincs elnevezve.....");
  // The page walks of the difference display take no lock while the manager runs.
  if (DifferenceDisplayOn()) DifferenceWordSet(DifferenceWord() | kDifferencePageWalk);
  FieldTitlesDefault(ProjectFieldTitles());
  std::snprintf(manager.startProject, sizeof manager.startProject, "%s", CurrentProjectName());
  manager.startField = -1;
  manager.firstSelection = 1;
  manager.titlesChanged = -1;
  manager.projectShown = false;
  return 0;
}

void ProjectManagerClose() {
  ManagerState& manager = Manager();
  if (manager.databaseStarted) {
    CloseAllQualifiedDataBase(ModuleHost() ? ModuleHost()->MainWindowHandle : nullptr);
    DataBaseStop();
  } else {
    // In a manager that another holder keeps running only the project and field units
    // the dialog opened are its own.
    if (FieldIsOpen()) DataBaseUnitClose(kFieldUnit);
    if (ProjectIsOpen()) DataBaseUnitClose(kProjectUnit);
  }
  manager.databaseStarted = false;
  // The title names the project the manager showed last; a manager that ended with none
  // holds only the placeholders of an empty panel and the default field names, which
  // name no project: the title then names the program alone.
  if (manager.projectShown)
    MainTitleUpdate();
  else
    SetWindowTextA(ModuleMainWindow(), "TarvoCAD VOLMARK V10.1");
  const bool sameProject = std::strcmp(manager.startProject, CurrentProjectName()) == 0;
  if (!sameProject || manager.startField != CurrentField()) WindowRedraw();
  if (!sameProject) ClearProjectTreePagesState(-1);
  manager.titlesReady = 0;
  if (DifferenceDisplayOn()) DifferenceWordSet(DifferenceWord() & ~kDifferencePageWalk);
  CheckVOLMARKToolBar(32100, 1);
  ChangeVOLMARKToolBar(0, 0);
  CheckVOLMARKMenu(0, 1, -1);
  SetProjectPagesProhibid(0);
}

void ProjectSelect(HWND dialog) {
  ManagerState& manager = Manager();
  Enable(dialog, 2032, false);
  ProjectClose(dialog, 1);
  const int row = g_projectList.currentRow;
  if (row >= 0) {
    char name[33] = {};
    ListView_GetItemText(g_projectListWindow, row, 0, name, sizeof name);
    if (name[0]) {
      CurrentProjectNameSet(name);
      PathsChanged();
    }
  }
  ProjectSelectOpen(dialog, 1);
  if (Ell* ell = ModuleEll()) ell->SingleLineProjectKind = ProjectIsOpen() ? GetSingleLineProjectIndent() : 0;
  std::memset(manager.deviation, 0, sizeof manager.deviation);
  if (ProjectIsOpen() && DifferenceDisplayOn())
    ProjectHasPageFiles(FieldProject().projectName, 0, FieldProject().versionCode);
  if (manager.firstSelection) {
    manager.startField = CurrentField();
    manager.firstSelection = 0;
  }
  ProjectPanelShow(dialog, 1, 1);
  ProjectLevelTwoUpgrade(dialog);
  FieldGroupDlgShow(dialog, FieldGroupSelectionChanged);
}

void FieldSelect(HWND dialog, int row) {
  if (row < 0 || row > kCommonPartRow) {
    if (CurrentFieldGroup() == 0) MessageBeep(0);
    return;
  }
  FieldClose(dialog, 1);
  const int field = row + 1;
  if (field != CurrentField()) {
    CurrentFieldSet(field);
    SettingsChanged();
    // Coming back to the group shown brings back the field last chosen in it.
    const int group = CurrentFieldGroup();
    if (group >= 1 && group <= kFieldsWithoutGroup && GroupCurrentField(group) != field) {
      GroupCurrentFieldSet(group, field);
      Manager().namesChanged = 1;
    }
  }
  FieldHeaderRead(kProjectUnit);
  ReadFieldDataHeader(dialog, field);
  FieldPanelShow(dialog, 1, 1);
}

extern "C" TARVO_EXPORT INT_PTR CALLBACK ApplDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, wParam);
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      if (item->CtlID == kProjectList) zadodozodod::ProjectListItemDraw(item, g_projectListWindow, &g_projectList);
      if (item->CtlID == kFieldList) ProjectFieldListItemDraw(item, &g_fieldList, 1);
      return TRUE;
    }
    case WM_MOVE:
      if (FieldGroupWindow()) FieldGroupDlgPlace(dialog, kFieldList, FieldGroupWindow());
      return FALSE;
    case WM_HELP: ModuleHelpShow(); return TRUE;
    case WM_SYSCOMMAND:
      if (wParam != kDefaultWidthsCommand) return FALSE;
      DefaultWidthsRestore();
      return TRUE;
    case WM_DESTROY: DialogDestroy(); return FALSE;
    default: return FALSE;
  }
}
