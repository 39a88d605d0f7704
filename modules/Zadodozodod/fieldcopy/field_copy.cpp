// The field copy: its source dialog, its worker and the fitting of the copied data.
#include "fieldcopy/field_copy.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "base/device_convert_v900.h"
#include "docfiles/plan_kinds.h"
#include "base/field_copy_map.h"
#include "base/field_grid.h"
#include "fieldcopy/field_copy_rows.h"
#include "projects/fields.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "moduleentry/progress_dialogs.h"
#include "frame/worker.h"
#include "base/iec_copy.h"
#include "list_control.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "panels/dialog_panels.h"
#include "merge/field_copy_merge.h"
#include "merge/merge_context.h"
#include "base/field_sql_delete.h"
#include "base/manager_state.h"
#include "plandata/field_groups.h"
#include "moduleframe/module_frame.h"
#include "plans/field_group_dialogs.h"
#include "fieldcopy/field_copy_groups.h"
#include "base/potential_copy.h"
#include "projects/project_convert.h"
#include "panels/zadodozodod_project_list.h"
#include "base/zadodozodod_project_records.h"
#include "projects/project_select.h"
#include "segbase.h"
#include "base/zadodozodod_template_files.h"
#include "stores/apparatus.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "moduleentry/project_open.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "win32_file.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kProjectList = 2006;
constexpr int kFieldList = 2025;
constexpr int kStatusIcon = 10501;
constexpr int kStatusText = 10502;
constexpr int kSourceProjectItem = 2002;
constexpr int kFieldNumberItem = 2021;
constexpr int kMappingList = 2040;
constexpr int kCreateMissing = 2026;
constexpr int kTakeTags = 15050;
constexpr int kMergeProjectData = 10002;
constexpr int kMergeHelp = 2082;
constexpr int kMergeHelpTopic = 113;
constexpr int kMessageFieldFolderNotMade = 80;
constexpr int kMessageCopyFailed = 79;
constexpr int kMessageFieldOpen = 97;
constexpr int kMessageMergeUndone = 910;
constexpr int kMessageCopyInterrupted = 923;
constexpr int kMessageCopyUndoNotSaved = 924;
constexpr int kQuestionNoFieldData = 54;
constexpr int kStringTakeOver = 196;
constexpr int kStringPage = 197;
constexpr int kStopIcon = 16;
constexpr int kQuestionIcon = 32;
constexpr int kOkCancel = 1;
constexpr int32_t kIecOption = 0x400;
constexpr int32_t kFieldMarksOption = 0x10000;   // bit 16 of the host's module option word
constexpr int kFirstSqlCode = 25;
constexpr int kFirstV900Code = 29;
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kDefaultWidthsCommand = 1006;  // not IDM_BASE_REDO: the system menu's default column widths

// The lists' default widths; the stored ones are read over them from UserList.ini.
constexpr int32_t kProjectWidths[5] = {90, 170, 170, 120, 70};
constexpr int32_t kFieldWidths[6] = {40, 90, 160, 160, 80, 110};
ListControlDesc g_projects = {"SetProjectCopy", 0, 5, 0, -1, 14910, kProjectList, {},
                              {90, 170, 170, 120, 70}, {90, 170, 170, 120, 70}};
ListControlDesc g_fields = {"SetFieldListCopy", 0, 6, 0, -1, 14920, kFieldList, {},
                            {40, 90, 160, 160, 80, 110}, {40, 90, 160, 160, 80, 110}};
ListColumnSortState g_projectSort = {};
HWND g_projectWindow = nullptr;
HWND g_fieldWindow = nullptr;
int g_lastStatus = 151;

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

bool IecOption() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kIecOption);
}

void ItemText(HWND dialog, int id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }

std::string FieldNumberText(int field) {
  if (field == kCommonPart) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "(%i.)", field);
  return text;
}

// --- the source dialog -------------------------------------------------------------

void FieldListShow() {
  if (g_fieldWindow) FieldListFill(g_fieldWindow, &g_fields, 1, CurrentField());
}

// A group picked in the group window beside the field list: its fields listed.
void FieldGroupPicked(int, int) { FieldListShow(); }

void ProjectRowPicked(HWND dialog, intptr_t row) {
  if (row == LIST_MODULE_PLACEHOLDER_ROW) return;
  FieldCopySourceProjectSelect(dialog);
}

void FieldRowPicked(HWND dialog, intptr_t row) { FieldCopySourceFieldSelect(dialog, static_cast<int>(row)); }

void SourceDialogInit(HWND dialog) {
  SetDlgSysMenu(dialog);
  for (int id : {2022, 2023}) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kProjectTextMax, 0);
  SendDlgItemMessageA(dialog, 2032, EM_LIMITTEXT, kFieldIdentMax, 0);
  g_projectWindow =
      ListViewSetColumnWidhtIconColumn(dialog, ModuleResourceInstance(), &g_projects, &g_projectSort, kListIni);
  g_fieldWindow = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_fields, kListIni);
  FieldCopyStatusShow(dialog, 0, kStatusIcon);
  ProjectFromSystemPaths();
  zadodozodod::ProjectListFill(g_projectWindow, dialog, &g_projects, &g_projectSort, 0);
}

void SourceDialogOk(HWND dialog) {
  if (!FieldIsOpen()) {
    // The field's data cannot be read: there is nothing to copy.
    if (ManagerMessage(kQuestionNoFieldData, CurrentProjectName(), kQuestionIcon, kOkCancel) != IDOK)
      EndDialog(dialog, 0);
    return;
  }
  FieldCopyState& copy = FieldCopy();
  GetDlgItemTextA(dialog, 2032, copy.newName, sizeof copy.newName);
  GetDlgItemTextA(dialog, 2022, copy.newTitle, sizeof copy.newTitle);
  GetDlgItemTextA(dialog, 2023, copy.newTitle2, sizeof copy.newTitle2);
  EndDialog(dialog, IDOK);
}

void SourceDialogDestroy() {
  CloseFieldGroupCopyWindow();
  SaveListControlSortSetColumn(g_projects.name, &g_projectSort, kListIni);
  ListCtrlColumnWidthsSave(&g_projectWindow, &g_projects, kListIni);
  ListCtrlColumnWidthsSave(&g_fieldWindow, &g_fields, kListIni);
}

// --- the worker ----------------------------------------------------------------------

std::string FolderOfCurrentField() {
  char folder[MAX_PATH] = "";
  FieldDirectoryGet(folder);
  return folder;
}

void FolderRemove(const std::string& folder) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((folder + "\\*.*").c_str(), &found);
  for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found) != 0) {
    if (std::strcmp(found.cFileName, ".") == 0 || std::strcmp(found.cFileName, "..") == 0) continue;
    const std::string path = folder + "\\" + found.cFileName;
    const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // A link is removed itself, never followed.
    if (isFolder && !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
      FolderRemove(path);
    else if (isFolder)
      RemoveDirectoryA(path.c_str());
    else
      DeleteFileA(path.c_str());
  }
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  RemoveDirectoryA(folder.c_str());
}

bool FileSize(const std::string& path, uint64_t& size) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
  return true;
}

std::vector<WIN32_FIND_DATAA> FolderFiles(const std::string& folder) {
  std::vector<WIN32_FIND_DATAA> files;
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((folder + "\\*.*").c_str(), &found);
  for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found) != 0)
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(found);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  return files;
}

// The copied field's header, name and titles as the target project's, in memory: the
// project data file takes them once the field's data are whole.
void FieldTakeOverRecords(int32_t sourceIndent) {
  FieldCopyState& copy = FieldCopy();
  const int t = copy.targetField - 1;
  FieldHeaderRecord& header = CurrentFieldHeader();
  header = copy.sourceHeader;
  FieldNameTable& names = ProjectFieldNames();
  if (copy.stampOwn)
    names.titleBlockField[t] = static_cast<int16_t>(copy.targetField);
  else if (copy.sameProject && copy.stampSource != 0)
    names.titleBlockField[t] = copy.stampSource;
  else
    names.titleBlockField[t] = 0;
  header.state = 2;
  FieldTitleTable& titles = ProjectFieldTitles();
  titles.flag[t] = 2;
  std::memcpy(titles.title[t], header.title, sizeof titles.title[t]);
  std::memcpy(titles.title2[t], header.title2, sizeof titles.title2[t]);
  std::memcpy(titles.text3[t], header.text3, sizeof titles.text3[t]);
  titles.text3[t][sizeof titles.text3[t] - 1] = '\0';
  Manager().titlesChanged = 1;
  std::memset(names.designation[t], 0, sizeof names.designation[t]);
  std::memcpy(names.designation[t], header.designation, sizeof names.designation[t] - 1);
  names.indent[t] = sourceIndent;
  Manager().namesChanged = 1;
}

void CopyMark(char* text, size_t keep) {
  text[keep] = '\0';
  std::strcat(text, "*");
}

void LeftIecDevicesWarn() {
  if (ReadFieldDataHeader(nullptr, FieldCopy().targetField) != 0) return;
  bool found = false;
  const int slots = FieldApparatusSlots();
  for (int apparatus = 1; apparatus <= slots && !found; ++apparatus)
    if (ApparatusRecordRead(kFieldUnit, apparatus, 0, 0) == 0 && (Apparatus().record.placementBits & 0x20))
      found = true;
  FieldClose(nullptr, 0);
  if (found) ManagerMessage(0, "IEC 61850 System Error!\nIEC 61850 logical devices not copyed!!!", kStopIcon, 0);
}

void MissingFieldsCreate(const FieldCopyMap& map, bool create, bool takeTags) {
  FieldCopyState& copy = FieldCopy();
  FieldNameTable& names = ProjectFieldNames();
  FieldTitleTable& titles = ProjectFieldTitles();
  for (int t = 1; t <= kFieldSlots; ++t) {
    if (map.place[t - 1] != -1 || titles.flag[t - 1] != 0 || t == copy.sourceField) continue;
    if (takeTags) names.indent[t - 1] = copy.sourceNames->indent[t - 1];
    if (!create) continue;
    titles.flag[t - 1] = 1;
    std::memcpy(titles.title[t - 1], copy.sourceTitles->title[t - 1], sizeof titles.title[t - 1]);
    std::memcpy(titles.title2[t - 1], copy.sourceTitles->title2[t - 1], sizeof titles.title2[t - 1]);
    std::memcpy(names.designation[t - 1], copy.sourceNames->designation[t - 1], sizeof names.designation[t - 1]);
    FieldHeaderRecord& header = CurrentFieldHeader();
    header = FieldHeaderRecord{};
    header.state = 1;
    std::memcpy(header.designation, names.designation[t - 1], sizeof header.designation);
    std::memcpy(header.title, titles.title[t - 1], sizeof header.title);
    std::memcpy(header.title2, titles.title2[t - 1], sizeof titles.title2[t - 1]);
    CurrentFieldSet(t);
    FieldElementEnsure(kProjectUnit, t);
    FieldHeaderWrite(kProjectUnit);
  }
  CurrentFieldSet(copy.targetField);
  Manager().titlesChanged = 1;
  Manager().namesChanged = 1;
}

struct MappingChoice {
  const FieldCopyMap* map;
  int create = 0;
  int takeTags = 0;
};
MappingChoice g_mapping{};


std::string ProjectAllFolder(const char* project) {
  return std::string(FieldProject().projectFolder) + project + ".All\\";
}

// --- the journal of a copy ------------------------------------------------------------
// In the target project's folder from before the target folder is made until the
// copied field is defined with its data: a copy that did not end leaves it, and the next
// open of the project clears what that copy left.

constexpr char kJournalSection[] = "MezoMasolas";

std::string CopyJournalPath(const std::string& projectFolder) { return projectFolder + "MezoMasolas.Jrn"; }

void CopyJournalBegin(const std::string& projectFolder, int field, const std::string& targetFolder) {
  const std::string journal = CopyJournalPath(projectFolder);
  const size_t cut = targetFolder.find_last_of('\\');
  const std::string name = cut == std::string::npos ? targetFolder : targetFolder.substr(cut + 1);
  WritePrivateProfileStringA(kJournalSection, "Mezo", std::to_string(field).c_str(), journal.c_str());
  WritePrivateProfileStringA(kJournalSection, "Mappa", name.c_str(), journal.c_str());
  ManagerStepMade("journal");
}

// What the target field's name was before the copy, for a copy that does not end.
void CopyJournalTargetBefore(const std::string& projectFolder, const FieldNameTable& names,
                             const FieldTitleTable& titles, int field) {
  const std::string journal = CopyJournalPath(projectFolder);
  const int t = field - 1;
  WritePrivateProfileStringA(kJournalSection, "Allapot", std::to_string(titles.flag[t]).c_str(), journal.c_str());
  const std::string designation(names.designation[t], strnlen(names.designation[t], sizeof names.designation[t]));
  WritePrivateProfileStringA(kJournalSection, "Azonosito", designation.c_str(), journal.c_str());
  WritePrivateProfileStringA(kJournalSection, "Behuzas", std::to_string(names.indent[t]).c_str(), journal.c_str());
  WritePrivateProfileStringA(kJournalSection, "Pecset", std::to_string(names.titleBlockField[t]).c_str(),
                             journal.c_str());
}

void CopyJournalEnd(const std::string& projectFolder) { DeleteFileA(CopyJournalPath(projectFolder).c_str()); }

// Held by the worker, unshared, while the copy runs, and gone with it when its program
// ends however it ends: a journal beside a file that cannot be opened is a running
// copy's, of this program or another.
std::string CopyRunningPath(const std::string& projectFolder) { return projectFolder + "MezoMasolas.Fut"; }

bool CopyRunning(const std::string& projectFolder) {
  HANDLE probe = CreateFileA(CopyRunningPath(projectFolder).c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

// A source in a utility mode keeps its catalogues in the utility's centre folder; the
// electrical record keeps the target's own mode.
void SourceUtilityRecord(FieldCopyState& copy) {
  copy.sourceUtilityKind = 0;
  copy.sourceCentre[0] = '\0';
  Ell* ell = ModuleEll();
  if (!ell || ell->SingleLineProjectKind >= 1 || !ProjectIsOpen()) return;
  const int32_t kind = ell->SingleLineProjectKind;
  char centre[sizeof ell->UtilityCentreFolder];
  std::memcpy(centre, ell->UtilityCentreFolder, sizeof centre);
  copy.sourceUtilityKind = GetSingleLineProjectIndent();
  if (copy.sourceUtilityKind >= 1)
    std::snprintf(copy.sourceCentre, sizeof copy.sourceCentre, "%.*s", static_cast<int>(sizeof centre),
                  ell->UtilityCentreFolder);
  ell->SingleLineProjectKind = kind;
  std::memcpy(ell->UtilityCentreFolder, centre, sizeof centre);
}

// The merge on copies of the target's catalogues: a merge that is not whole puts them
// back, and the copy is then undone by the worker.
void FieldCopyDatabasesMerge(HWND progress, const std::string& fieldFolder) {
  FieldCopyState& copy = FieldCopy();
  FieldCopyMergeRequest request;
  request.targetFolder = ProjectAllFolder(copy.targetProject);
  request.sourceFolder = ProjectAllFolder(copy.sourceProject);
  if (copy.sourceUtilityKind >= 1 && copy.sourceCentre[0]) {
    request.sourceFolder = copy.sourceCentre;
    if (request.sourceFolder.back() != '\\') request.sourceFolder += '\\';
  }
  request.fieldFolder = fieldFolder;
  request.targetField = copy.targetField;
  request.pageMarks = copy.pageMarks;
  if (!MergeBackupTake(progress, request.targetFolder)) {
    copy.mergeFailed = 1;
    return;
  }
  if (MergeFieldCopyDatabases(progress, request) != 0) {
    MergeBackupRestore();
    copy.mergeFailed = 1;
    return;
  }
  MergeBackupDrop();
  FieldCopyLogShow(progress, FieldCopyLogPath(fieldFolder));
}

// The copied field defined in the project data file, its titles last: the field is
// one with data only once they are written.
void FieldDefinitionWrite(const FieldHeaderRecord& header) {
  FieldNamesWrite(kProjectUnit);
  Manager().namesChanged = 0;
  ManagerStepMade("field names");
  CurrentFieldHeader() = header;
  FieldHeaderWrite(kProjectUnit);
  ManagerStepMade("field header");
  FieldTitlesWrite(kProjectUnit);
  ManagerStepMade("field titles");
}

// What the target field was before the copy took it over.
struct TargetBefore {
  FieldHeaderRecord header{};
  std::unique_ptr<FieldNameTable> names;
  std::unique_ptr<FieldTitleTable> titles;
};

// A copy whose merge was not whole: the target project gets its field back as it was,
// the copied folder goes and its log moves beside the project data.
void FieldCopyUndo(HWND progress, const TargetBefore& before, const std::string& folder) {
  FieldCopyState& copy = FieldCopy();
  FieldClose(progress, 0);
  FieldSqlDataDelete(progress, copy.targetField, false, true);
  ProjectFieldNames() = *before.names;
  ProjectFieldTitles() = *before.titles;
  CurrentFieldSet(copy.targetField);
  CurrentFieldHeader() = before.header;
  FieldHeaderWrite(kProjectUnit);
  FieldTitlesWrite(kProjectUnit);
  FieldNamesWrite(kProjectUnit);
  Manager().namesChanged = 0;
  Manager().titlesChanged = -1;
  copy.copied = 0;
  const std::string kept = ProjectAllFolder(copy.targetProject) + "FieldCopy.txt";
  MoveFileExA(FieldCopyLogPath(folder).c_str(), kept.c_str(), MOVEFILE_REPLACE_EXISTING);
  FolderRemove(folder);
  ManagerMessage(kMessageMergeUndone, copy.sourceDirectory, kStopIcon, 0);
  FieldCopyLogShow(progress, kept);
}

}  // namespace

// --- the page walk ---------------------------------------------------------------------

namespace {

// The circuit page count of the open field and the number its first page follows,
// with the field's current plan kind and page selection left as they were.
int CircuitPageCounts(int& pageOffset) {
  const PageListState kept = PageList();
  FieldStateRecord& state = CurrentFieldState();
  const uint8_t keptKind = state.pageKind;
  SelectCircuitPlanPages(kPlanKindCircuit);
  PageCountsLoad();
  const int pages = PageList().currentCount;
  pageOffset = PageList().firstPage;
  state.pageKind = keptKind;
  PageList() = kept;
  return pages;
}

}  // namespace

FieldCopyState& FieldCopy() {
  static FieldCopyState state;
  return state;
}

int FieldCopyStatusText(int picked, int targetField, int currentField, int headerState) {
  if (!picked) return 151;
  if (targetField == kCommonPart && currentField != kCommonPart) return 154;
  if (targetField != kCommonPart && currentField == kCommonPart) return 153;
  if (currentField < 1 || currentField > kCommonPart) return 151;
  return headerState == 2 ? 155 : 152;
}

void FieldCopyStatusShow(HWND dialog, int picked, int control) {
  if (control != kStatusIcon) return;
  const int field = CurrentField();
  const int state = CurrentFieldHeader().state;
  const int id = FieldCopyStatusText(picked, FieldCopy().targetField, field, state);
  g_lastStatus = id;
  char text[257] = "";
  ManagerString(id, text, sizeof text, "");
  ItemText(dialog, kStatusText, text);
  FieldCopyStatusIconShow(dialog, id);
  EnableWindow(GetDlgItem(dialog, IDOK), id == 155 ? TRUE : FALSE);
}

void FieldCopySourceFieldSelect(HWND dialog, int index) {
  if (index < 0 || index > kFieldSlots - 1) {
    MessageBeep(0);
    return;
  }
  FieldClose(dialog, 0);
  CurrentFieldSet(index + 1);
  FieldHeaderRead(kProjectUnit);
  ReadFieldDataHeader(dialog, index + 1);
  FieldPanelShow(dialog, 0, 0);
  FieldCopyStatusShow(dialog, 1, kStatusIcon);
}

void FieldCopySourceProjectSelect(HWND dialog) {
  ProjectClose(dialog, 0);
  const int row = g_projects.currentRow;
  if (row >= 0 && g_projectWindow) {
    char name[33] = {};
    ListView_GetItemText(g_projectWindow, row, 0, name, sizeof name);
    if (name[0]) CurrentProjectNameSet(name);
  }
  if (ProjectSelectOpen(dialog, 0) != 0) CurrentFieldSet(0);
  ItemText(dialog, 2001, ProjectIsOpen() ? CurrentProjectName() : Manager().noneText);
  ItemText(dialog, 2003, Text(ProjectHeader().designation, 37));
  ItemText(dialog, 2004, Text(ProjectHeader().title, 37));
  FieldPanelShow(dialog, 0, 0);
  FieldListShow();
  FieldCopyStatusShow(dialog, CurrentField() != 0 && ProjectIsOpen(), kStatusIcon);
  FieldCopyGroupWindowShow(dialog, FieldGroupPicked);
  FieldCopyGroupWindowPlace(dialog, kFieldList);
}

INT_PTR CALLBACK FieldCopyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: SourceDialogInit(dialog); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: SourceDialogOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header) return FALSE;
      if (header->idFrom == kProjectList) {
        if (header->code == LVN_COLUMNCLICK) {
          OnColumnClickColumn(reinterpret_cast<const NMLISTVIEW*>(header), &g_projects, &g_projectSort, 1);
          return TRUE;
        }
        ListControlNotify(dialog, kProjectList, header, &g_projects, ProjectRowPicked, nullptr, nullptr, nullptr,
                          nullptr, 0);
        return TRUE;
      }
      if (header->idFrom == kFieldList) {
        ListControlNotify(dialog, kFieldList, header, &g_fields, FieldRowPicked, nullptr, nullptr, nullptr, nullptr,
                          0);
        return TRUE;
      }
      return FALSE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      if (item->CtlID == kProjectList) zadodozodod::ProjectListItemDraw(item, g_projectWindow, &g_projects);
      if (item->CtlID == kFieldList) ProjectFieldListItemDraw(item, &g_fields, 1);
      return TRUE;
    }
    case WM_MOVE: FieldCopyGroupWindowPlace(dialog, kFieldList); return FALSE;
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kDefaultWidthsCommand)) return FALSE;
      ListCtrlColumnWidthsSet(g_projectWindow, kProjectWidths, 5);
      ListCtrlColumnWidthsSet(g_fieldWindow, kFieldWidths, 6);
      if (HWND groups = FieldGroupCopyWindow()) SendMessageA(groups, WM_SYSCOMMAND, kDefaultWidthsCommand, 0);
      return TRUE;
    case WM_DESTROY: SourceDialogDestroy(); return FALSE;
    default: return FALSE;
  }
}

void ShowFieldCopyDlg(HWND owner) {
  if (Worker().busy) {
    MessageBeep(0);
    return;
  }
  if (FieldIsOpen()) {
    ManagerMessage(kMessageFieldOpen, CurrentProjectName(), kStopIcon, 0);
    return;
  }
  FieldCopyState& copy = FieldCopy();
  RecordTextSet(copy.targetProject, CurrentProjectName());
  copy.targetField = CurrentField();
  copy.copied = 0;
  // With the marking option the field marks are the dialog's own while it is open.
  const ApplDllVezMu* host = ModuleHost();
  const bool marksKept = host && (host->ModuleOptionBits & kFieldMarksOption);
  std::vector<int> marks;
  if (marksKept) {
    marks.assign(std::begin(FieldGroups().marks), std::end(FieldGroups().marks));
    std::fill(std::begin(FieldGroups().marks), std::end(FieldGroups().marks), 0);
  }
  ProjectClose(owner, 1);
  HWND groups = FieldGroupWindow();
  if (groups) {
    EnableWindow(groups, FALSE);
    ShowWindow(groups, SW_HIDE);
  }

  char templateName[40] = "FieldCopyBox";
  DialogTemplateScreenSuffix(templateName, 1);
  const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), templateName, owner, FieldCopyDlgProc, 0);
  if (marksKept) std::copy(marks.begin(), marks.end(), std::begin(FieldGroups().marks));

  // What the worker needs of the source, taken while it is still the open project.
  copy.deviceConversion = FieldProject().versionCode < kFirstV900Code ? 1 : 0;
  copy.sourceHeader = CurrentFieldHeader();
  copy.sourceField = CurrentField();
  const FieldNameTable& names = ProjectFieldNames();
  if (copy.sourceField >= 1 && copy.sourceField <= kCommonPart) {
    const int16_t stamp = names.titleBlockField[copy.sourceField - 1];
    copy.stampOwn = stamp == copy.sourceField ? 1 : 0;
    copy.stampSource = stamp;
  }
  copy.sourceDirectory[0] = '\0';
  if (copy.sourceField >= 1) FieldDirectoryGet(copy.sourceDirectory);
  SourceUtilityRecord(copy);
  RecordTextSet(copy.sourceProject, CurrentProjectName());
  copy.sourceNames = std::make_unique<FieldNameTable>(names);
  copy.sourceTitles = std::make_unique<FieldTitleTable>(ProjectFieldTitles());
  ProjectClose(owner, 0);

  CurrentProjectNameSet(copy.targetProject);
  PathsChanged();
  // The folders of the worker are the target's from here on.
  ProjectFromSystemPaths();
  copy.sameProject = std::strcmp(copy.sourceProject, copy.targetProject) == 0 ? 1 : 0;

  if (answer == IDOK && copy.sourceField >= 1 && copy.targetField >= 1) {
    PageJobRun(owner, "MadeFieldCopyFilesBox", FieldCopyThread, PageProgressDlgProc);
    std::memset(Manager().pageStateBits, 0, sizeof Manager().pageStateBits);
    // The project tree knows the pages of the fields as they were before the copy.
    ClearProjectTreePagesState(-1);
  }
  CurrentFieldSet(copy.targetField);
  ProjectSelectOpen(owner, 1);
  ProjectPanelShow(owner, 1, 1);
  if (groups && IsWindow(groups)) {
    EnableWindow(groups, TRUE);
    ShowWindow(groups, SW_SHOW);
  }
  copy.sourceNames.reset();
  copy.sourceTitles.reset();
}

int FieldFolderCopy(HWND progress, const std::string& source, const std::string& target) {
  const std::vector<WIN32_FIND_DATAA> files = FolderFiles(source);
  uint64_t total = 0;
  for (const WIN32_FIND_DATAA& file : files) total += file.nFileSizeLow;
  Worker().total = static_cast<int32_t>(total / 1024 + 1);
  if (!CreateDirectoryA(target.c_str(), nullptr)) return 1;
  for (const WIN32_FIND_DATAA& file : files) {
    if (!KeepRunning()) {
      FolderRemove(target);
      return 2;
    }
    const std::string from = source + "\\" + file.cFileName;
    const std::string to = target + "\\" + file.cFileName;
    if (progress) {
      SetDlgItemTextA(progress, kProgressInfoItem, from.c_str());
      SetDlgItemTextA(progress, kProgressStatusItem, to.c_str());
    }
    uint64_t fromSize = 0;
    uint64_t toSize = 0;
    const int stopped = FileCopyWithQuestion(progress, from.c_str(), to.c_str(), 0);
    if (stopped != 0 || !FileSize(from, fromSize) || !FileSize(to, toSize) || fromSize != toSize) {
      FolderRemove(target);
      return 2;
    }
    PageProgressAdvance(static_cast<int>(file.nFileSizeLow / 1024));
    ManagerStepMade("file copied");
  }
  return 0;
}

namespace {

// The journals whose undo could not be saved and the designer was told of.
std::set<std::string>& UndoFailuresTold() {
  static std::set<std::string> told;
  return told;
}

}  // namespace

void FieldCopyJournalRecover(HWND dialog) {
  const std::string all = ProjectAllFolder(FieldProject().projectName);
  const std::string journal = CopyJournalPath(all);
  if (GetFileAttributesA(journal.c_str()) == INVALID_FILE_ATTRIBUTES || CopyRunning(all)) return;
  const int field = static_cast<int>(GetPrivateProfileIntA(kJournalSection, "Mezo", 0, journal.c_str()));
  // A copy whose field has its data in the titles had ended; only the journal stayed.
  if (field < 1 || field > kCommonPart || ProjectFieldTitles().flag[field - 1] == 2) {
    DeleteFileA(journal.c_str());
    return;
  }
  const int current = CurrentField();
  CurrentFieldSet(field);
  FolderRemove(FolderOfCurrentField());
  MergeBackupsLeftRestore(all);
  char database[kFieldPathSize] = "";
  ProjectFilePathMake(FieldProject().projectName, ".sqlite", database);
  if (GetFileAttributesA(database) != INVALID_FILE_ATTRIBUTES) FieldSqlDataDelete(dialog, field, false, true);
  // The field's name and header as they were before the copy.
  FieldNameTable& names = ProjectFieldNames();
  const int t = field - 1;
  char designation[64] = "";
  GetPrivateProfileStringA(kJournalSection, "Azonosito", names.designation[t], designation, sizeof designation,
                           journal.c_str());
  RecordTextSet(names.designation[t], designation);
  names.indent[t] = static_cast<int16_t>(GetPrivateProfileIntA(kJournalSection, "Behuzas", names.indent[t], journal.c_str()));
  names.titleBlockField[t] =
      static_cast<int16_t>(GetPrivateProfileIntA(kJournalSection, "Pecset", names.titleBlockField[t], journal.c_str()));
  // A unit or project that takes no writes answers them as done: it is asked first.
  const bool writable = ProjectEditable() && IsDataBaseWrite(kProjectUnit);
  const bool namesWritten = writable && FieldNamesWrite(kProjectUnit) == 0;
  // The field's state before the copy: a field the copy was to define is free again,
  // its header as an unused field's, whatever the copy had written of it.
  const int state = static_cast<int>(
      GetPrivateProfileIntA(kJournalSection, "Allapot", ProjectFieldTitles().flag[t], journal.c_str()));
  ProjectFieldTitles().flag[t] = static_cast<uint8_t>(state);
  FieldHeaderRecord& header = CurrentFieldHeader();
  FieldHeaderRead(kProjectUnit);
  if (state == 0) {
    header = FieldHeaderRecord{};
  } else {
    header.state = static_cast<decltype(header.state)>(state);
    RecordTextSet(header.designation, designation);
    RecordTextCopy(header.title, ProjectFieldTitles().title[t], sizeof header.title);
    RecordTextCopy(header.title2, ProjectFieldTitles().title2[t], sizeof header.title2);
  }
  const bool headerWritten = writable && FieldHeaderWrite(kProjectUnit) == 0;
  CurrentFieldSet(current);
  if (!namesWritten || !headerWritten) {
    // The journal stays, so that the next open undoes the copy again; the designer hears
    // of it once, not at every open.
    if (UndoFailuresTold().insert(journal).second)
      ManagerMessage(kMessageCopyUndoNotSaved, designation, kStopIcon, 0);
    return;
  }
  UndoFailuresTold().erase(journal);
  DeleteFileA(journal.c_str());
  ManagerMessage(kMessageCopyInterrupted, designation, kStopIcon, 0);
}

DWORD WINAPI FieldCopyThread(LPVOID) {
  FieldCopyState& copy = FieldCopy();
  struct Running {
    HANDLE file;
    explicit Running(const std::string& path)
        : file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr)) {}
    ~Running() {
      if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
  } running(CopyRunningPath(ProjectAllFolder(copy.targetProject)));
  HWND progress = Worker().progressDialog;
  ItemText(progress, kSourceProjectItem, copy.sourceProject);
  ItemText(progress, 2032, Text(copy.sourceHeader.designation, 17));
  ItemText(progress, 2022, Text(copy.sourceHeader.title, 37));
  ItemText(progress, 2023, Text(copy.sourceHeader.title2, 37));
  ItemText(progress, kFieldNumberItem, FieldNumberText(copy.targetField));

  CurrentFieldSet(copy.targetField);
  FieldProject().versionCode = kCurrentVersionCode;
  Worker().count = 0;
  const std::string target = FolderOfCurrentField();
  const std::string targetAll = ProjectAllFolder(copy.targetProject);
  // A folder there already is not this copy's: the copy does not start.
  if (GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
    ManagerMessage(kMessageFieldFolderNotMade, target.c_str(), kStopIcon, 0);
    WorkerFinish(kWorkerEndedCommand);
    return 0;
  }
  CopyJournalBegin(targetAll, copy.targetField, target);
  const int copied = FieldFolderCopy(progress, copy.sourceDirectory, target);
  if (copied == 1) {
    CopyJournalEnd(targetAll);
    ManagerMessage(kMessageFieldFolderNotMade, target.c_str(), kStopIcon, 0);
    WorkerFinish(kWorkerEndedCommand);
    return 0;
  }
  if (copied == 2) {
    CopyJournalEnd(targetAll);
    if (KeepRunning()) ManagerMessage(kMessageCopyFailed, copy.sourceDirectory, kStopIcon, 0);
    WorkerFinish(kWorkerEndedCommand);
    return 0;
  }

  if (copy.sameProject && copy.sourceField != copy.targetField) {
    DeleteFileA(CableFileName(target, copy.targetField).c_str());
    MoveFileA(CableFileName(target, copy.sourceField).c_str(), CableFileName(target, copy.targetField).c_str());
  }
  char text[128] = "";
  ManagerString(kStringTakeOver, text, sizeof text, "A mező adatainak átvétele..."_cp.c_str());
  ItemText(progress, kProgressInfoItem, text);
  const int32_t sourceIndent = copy.sourceNames->indent[copy.sourceField - 1];
  if (copy.sameProject) {
    CopyMark(copy.sourceHeader.designation, 15);
    CopyMark(copy.sourceHeader.title, 35);
    CopyMark(copy.sourceHeader.title2, 35);
  } else {
    copy.stampOwn = 0;
    copy.stampSource = 0;
  }

  if (ProjectSelectOpen(progress, 0) != 0 || !ProjectEditable()) {
    // The target cannot take the field: the copied folder would be a field's data
    // without a field.
    FieldClose(progress, 0);
    if (ProjectIsOpen()) ProjectClose(progress, 0);
    FolderRemove(target);
    CopyJournalEnd(targetAll);
    ManagerMessage(kMessageCopyFailed, copy.sourceDirectory, kStopIcon, 0);
    WorkerFinish(kWorkerEndedCommand);
    return 0;
  }
  FieldClose(progress, 0);
  CurrentFieldSet(copy.targetField);
  FieldHeaderRead(kProjectUnit);
  TargetBefore before;
  before.header = CurrentFieldHeader();
  before.names = std::make_unique<FieldNameTable>(ProjectFieldNames());
  before.titles = std::make_unique<FieldTitleTable>(ProjectFieldTitles());
  CopyJournalTargetBefore(targetAll, *before.names, *before.titles, copy.targetField);
  copy.mergeFailed = 0;
  FieldTakeOverRecords(sourceIndent);
  const FieldHeaderRecord takenOver = CurrentFieldHeader();
  copy.copied = 1;
  const int versionCode = FieldProject().versionCode;

  if (copy.sourceField == copy.targetField && (copy.sameProject || copy.targetField == kCommonPart)) {
    FieldDefinitionWrite(takenOver);
  } else if (ReadFieldDataHeader(progress, copy.targetField) == 0) {
    FieldDataIdentificationUpgrade(kFieldUnit);
    const bool sql = SettingsFlagTest(CurrentProjectSettings(), 0) == 1 && versionCode >= kFirstSqlCode;
    if (sql) OpenProjectSqlite(progress, copy.targetProject, copy.sourceField, copy.targetField, copy.sourceProject);
    FieldCopyCommand(progress);
    if (sql) CloseProjectSqlite();
    if (copy.mergeFailed) {
      FieldCopyUndo(progress, before, target);
      CopyJournalEnd(targetAll);
      ProjectClose(progress, 0);
      WorkerFinish(kWorkerEndedCommand);
      return 0;
    }
    // The header as taken over: creating the missing fields used the current header.
    FieldHeaderRecord& header = CurrentFieldHeader();
    header = takenOver;
    header.state = 2;
    const int t = copy.targetField - 1;
    std::memset(header.designation, 0, sizeof header.designation);
    std::memcpy(header.designation, ProjectFieldNames().designation[t], sizeof header.designation - 1);
    std::memcpy(header.title, ProjectFieldTitles().title[t], sizeof header.title);
    std::memcpy(header.title2, ProjectFieldTitles().title2[t], sizeof ProjectFieldTitles().title2[t]);
    FieldHeaderCopyWrite(kFieldUnit);
    ManagerStepMade("field header copy");
    FieldDefinitionWrite(header);
  }
  CopyJournalEnd(targetAll);
  FieldClose(progress, 0);
  ProjectClose(progress, 0);

  if (IecOption() && versionCode >= kFirstSqlCode)
    CopyFieldIecData(progress, copy.targetProject, copy.sourceField, copy.targetField, copy.sourceProject);
  else
    LeftIecDevicesWarn();
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

void FieldCopyCommand(HWND progress) {
  FieldCopyState& copy = FieldCopy();
  char label[18] = "";
  ManagerString(kStringPage, label, sizeof label, "Áramútlap"_cp.c_str());
  auto grid = std::make_unique<GridPage>();

  FieldCopyMap map;
  uint8_t defined[kFieldSlots] = {};
  for (int f = 0; f < kFieldSlots; ++f) defined[f] = ProjectFieldTitles().flag[f] != 0 ? 1 : 0;
  const bool places = PlacesRead(1, 0) == 2;
  PlaceStore& store = Places();
  FieldCopyMapBuild(map, *copy.sourceNames, ProjectFieldNames(), defined, copy.sourceField, copy.targetField,
                    places ? store.records.data() : nullptr, places ? store.count : 0);

  if (!copy.sameProject) {
    g_mapping = MappingChoice{&map, 0, 0};
    DialogBoxParamA(ModuleResourceInstance(), "FieldDataListBox", progress, FieldDataListDlgProc, 0);
    if (map.missingFields) MissingFieldsCreate(map, g_mapping.create != 0, g_mapping.create && g_mapping.takeTags);
  }
  const std::string folder = FolderOfCurrentField();
  DeleteBlankFieldCableFiles(folder);
  if (!copy.sameProject) CableFilesRenumber(folder, map);

  int pageOffset = 0;
  const int pages = CircuitPageCounts(pageOffset);
  Worker().count = 0;
  Worker().total = pages > 0 ? pages : 1;
  std::memset(copy.pageMarks, 0, sizeof copy.pageMarks);
  const bool sql = SettingsFlagTest(CurrentProjectSettings(), 0) == 1;
  GridPotentialCopy potentials = [&](int column, int row, int32_t id) {
    return LoadPotencialForCopy(progress, column, row, id);
  };
  for (int page = 1; page <= pages && KeepRunning(); ++page) {
    if (!FieldGridRead(page, *grid)) continue;
    char status[64];
    // The pages as the field numbers them: after the pages of the kinds before.
    std::snprintf(status, sizeof status, "%s: %i./(%i)", label, page + pageOffset, pages);
    ItemText(progress, kProgressStatusItem, status);
    bool marked = false;
    const bool renumbered =
        GridPageRenumber(*grid, map, copy.sourceField, copy.targetField, sql ? potentials : nullptr, marked);
    if (page <= kCircuitPageMarks) copy.pageMarks[page - 1] = marked ? 1 : 0;
    if (renumbered) {
      FieldGridWrite(page, *grid);
      if (ApplDllVezMu* host = ModuleHost()) host->ChangeCountWord = 2;
    }
    PageProgressAdvance(1);
  }
  const Ell* ell = ModuleEll();
  if (!copy.sameProject && !(ell && ell->SingleLineProjectKind >= 1) &&
      DialogBoxParamA(ModuleResourceInstance(), "FieldCopyDataBox", progress, FieldCopyDataDlgProc, 0) == IDOK)
    FieldCopyDatabasesMerge(progress, folder);
  if (places) PlacesWrite(-1);
  if (copy.deviceConversion) {
    ItemText(progress, kProgressInfoItem, "Készülékek konvertálása"_cp.c_str());
    ConvertDeviceSegmentsV900(progress);
  }
}

INT_PTR CALLBACK FieldCopyDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  // The merge writes into the project's own catalogues, which only a project of the
  // current version may have changed.
  const bool projectData = DataHandleSettingsRead().project != 0 && FieldProject().versionCode == kCurrentVersionCode;
  switch (message) {
    case WM_INITDIALOG:
      CheckDlgButton(dialog, kMergeProjectData, projectData ? BST_CHECKED : BST_UNCHECKED);
      EnableWindow(GetDlgItem(dialog, IDOK), projectData ? TRUE : FALSE);
      return TRUE;
    case WM_HELP: ModuleHelpTopicShow(dialog, kMergeHelpTopic); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (projectData) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kMergeHelp: ModuleHelpTopicShow(dialog, kMergeHelpTopic); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

// The rows the referred fields' list shows, with their texts.
struct MappingListRow {
  FieldMappingRow row;
  std::vector<std::string> cells;
};
std::vector<MappingListRow> g_mappingRows;

// The list's columns, their widths kept in UserList.ini.
constexpr int32_t kMappingWidths[9] = {46, 70, 90, 90, 46, 22, 36, 80, 70};
ListControlDesc& MappingRecord() {
  static ListControlDesc record = ListCtrlRecordMake("WiewFieldList", 9, 14970, kMappingList, kMappingWidths);
  return record;
}
HWND g_mappingList = nullptr;

INT_PTR CALLBACK FieldDataListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto fill = [dialog]() {
    const FieldCopyMap& map = *g_mapping.map;
    const FieldCopyState& copy = FieldCopy();
    if (g_mappingList) SendMessageA(g_mappingList, LVM_DELETEALLITEMS, 0, 0);
    ListControlDesc& record = MappingRecord();
    record.rowCount = 0;
    record.currentRow = -1;
    g_mappingRows.clear();
    for (int s = 1; s <= kFieldSlots; ++s) {
      if (map.place[s - 1] == 0 && s != copy.sourceField) continue;
      MappingListRow r;
      r.row.source = s;
      r.row.isSource = s == copy.sourceField;
      const int value = map.place[s - 1];
      r.row.target = value == -1 ? s : value == 0 ? (r.row.isSource ? copy.targetField : s) : value;
      if (r.row.target < 1 || r.row.target > kFieldSlots) r.row.target = s;
      r.row.missing = map.place[s - 1] == -1;
      r.row.created = r.row.missing && g_mapping.create;
      r.row.sourceTag = copy.sourceNames->indent[s - 1];
      r.row.targetTag = ProjectFieldNames().indent[r.row.target - 1];
      r.row.takeTag = r.row.created && g_mapping.takeTags && r.row.sourceTag != r.row.targetTag;
      r.cells = FieldMappingCells(r.row, Text(copy.sourceNames->designation[s - 1], 17),
                                  Text(copy.sourceTitles->title[s - 1], 37), Text(copy.sourceTitles->title2[s - 1], 37),
                                  Text(ProjectFieldNames().designation[r.row.target - 1], 17));
      g_mappingRows.push_back(std::move(r));
      if (g_mappingList) ListCtrlRowAppend(g_mappingList, &record, static_cast<LPARAM>(g_mappingRows.size() - 1));
    }
    EnableWindow(GetDlgItem(dialog, kCreateMissing), map.missingFields ? TRUE : FALSE);
    EnableWindow(GetDlgItem(dialog, kTakeTags), map.missingFields && g_mapping.create && map.tagsDiffer ? TRUE : FALSE);
  };
  switch (message) {
    case WM_INITDIALOG:
      g_mappingList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &MappingRecord(), kListIni);
      fill();
      return TRUE;
    case WM_MEASUREITEM:
      if (auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)) measure->itemHeight = 18;
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != kMappingList) return TRUE;
      const size_t row = static_cast<size_t>(item->itemData);
      if (row < g_mappingRows.size()) DrawFieldMappingItem(item, g_mappingRows[row].row, g_mappingRows[row].cells);
      return TRUE;
    }
    case WM_DESTROY: ListCtrlColumnWidthsSave(&g_mappingList, &MappingRecord(), kListIni); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kCreateMissing:
          g_mapping.create = IsDlgButtonChecked(dialog, kCreateMissing) == BST_CHECKED;
          fill();
          return TRUE;
        case kTakeTags:
          g_mapping.takeTags = IsDlgButtonChecked(dialog, kTakeTags) == BST_CHECKED;
          fill();
          return TRUE;
        case IDOK:
        case IDCANCEL: EndDialog(dialog, LOWORD(wParam)); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}
