// Deleting projects and field data.
#include "projects/delete_data.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "base/field_sql_delete.h"
#include "projects/fields.h"
#include "panels/dialog_panels.h"
#include "base/manager_state.h"
#include "base/zadodozodod_project_records.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "moduleentry/project_open.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "win32_file.h"
#include "win32_gdi_shell.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kText = 1656;
constexpr int kProgress = 1617;
constexpr int kAnimationPlace = 1670;
constexpr int kRecycle = 32101;
constexpr int kRecyclePictures[2] = {32202, 32302};
constexpr int kDeletePictures[2] = {32203, 32303};
constexpr int kMessageFolderNotDeleted = 86;
constexpr int kMessageProjectFolderNotDeleted = 89;
constexpr int kStringFieldDelete = 84;
constexpr int kStringProjectDelete = 88;
constexpr int kStopIcon = 16;
constexpr int kOkCancel = 1;
constexpr int kYesNo = 4;
constexpr FILEOP_FLAGS kNoRecursion = 0x1000;
constexpr int32_t kIecOption = 0x400;
constexpr int kFirstSqlCode = 25;

bool IecOption() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kIecOption);
}

void PicturesShow(HWND dialog) {
  const bool recycle = Deleting().recycle != 0;
  for (int id : kRecyclePictures) ShowWindow(GetDlgItem(dialog, id), recycle ? SW_SHOW : SW_HIDE);
  for (int id : kDeletePictures) ShowWindow(GetDlgItem(dialog, id), recycle ? SW_HIDE : SW_SHOW);
  CheckDlgButton(dialog, kRecycle, recycle ? BST_CHECKED : BST_UNCHECKED);
}

bool DeleteDialogRun(HWND dialog) {
  DeleteState& state = Deleting();
  state.done = 0;
  DialogBoxParamA(ModuleResourceInstance(), "ProjectDeleteBox", dialog, DeleteProgressDlgProc, 0);
  // The delete ends the box before it has returned through this module.
  WorkerThreadStartedRelease();
  return state.done != 0;
}

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The old IEC 61850 devices of a field without the project database stay in its records.
bool OldIecDevicesAccepted(HWND) {
  if ((IecOption() && FieldProject().versionCode >= kFirstSqlCode) || !FieldIsOpen()) return true;
  const int slots = FieldApparatusSlots();
  for (int apparatus = 1; apparatus <= slots; ++apparatus) {
    if (ApparatusRecordRead(kFieldUnit, apparatus, 0, 0) != 0) continue;
    const ApparatusRecord& record = Apparatus().record;
    // The IEC 61850 logical device flag and the device's function text.
    if (!(record.placementBits & 0x20) || record.deviceFunctionsMark == 0) continue;
    return ManagerMessage(0, "IEC 61850 System Error!\nIEC 61850 logical devices not deleted!!!", kStopIcon, kYesNo) ==
           IDYES;
  }
  return true;
}

}  // namespace

DeleteState& Deleting() {
  static DeleteState state;
  return state;
}

void DeletePathEntry(HWND window, const std::string& path, bool isFolder, bool isProjectFolder) {
  SetDlgItemTextA(window, kProgress, ("Delete: " + path).c_str());
  bool deleted = false;
  if (Deleting().recycle) {
    std::string from = path;
    from.push_back('\0');
    SHFILEOPSTRUCTA operation{};
    operation.hwnd = window;
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | kNoRecursion;
    deleted = SHFileOperationA(&operation) == 0;
  } else {
    deleted = isFolder ? RemoveDirectoryA(path.c_str()) != 0 : DeleteFileA(path.c_str()) != 0;
  }
  if (deleted) return;
  const int message = isProjectFolder ? kMessageProjectFolderNotDeleted : kMessageFolderNotDeleted;
  if (ManagerMessage(message, path.c_str(), kStopIcon, kOkCancel) != IDOK) KeepRunningSet(0);
}

void FolderContentsDelete(HWND window, const std::string& folder, bool stoppable) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((folder + "\\*.*").c_str(), &found);
  for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found) != 0) {
    if (stoppable && !KeepRunning()) break;
    if (found.cFileName[0] == '.') continue;
    const std::string path = folder + "\\" + found.cFileName;
    const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // A link goes as a link: what it names lies outside and is not the project's.
    if (isFolder && !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      FolderContentsDelete(window, path, stoppable);
      if (!stoppable || KeepRunning()) DeletePathEntry(window, path, true, false);
    } else {
      DeletePathEntry(window, path, isFolder, false);
    }
  }
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

void FolderTreeDelete(HWND window, const std::string& folder, bool stoppable, bool isProjectFolder) {
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    FolderContentsDelete(window, folder, stoppable);
  if (!stoppable || KeepRunning()) DeletePathEntry(window, folder, true, isProjectFolder);
}

void ProjectFolderDeleteRun(HWND window) {
  if (ProjectIsOpen()) ProjectClose(Manager().dialog, 0);
  const std::string folder = std::string(FieldProject().projectFolder) + FieldProject().projectName + ".All";
  FolderTreeDelete(window, folder, true, true);
}

void FieldFolderDeleteRun(HWND window) {
  char folder[kFieldPathSize];
  FieldDirectoryGet(folder);
  const int code = FieldProject().versionCode;
  if (code >= kFirstSqlCode &&
      FieldSqlDataDelete(window, CurrentField(), IecOption(), true) != 0) {
    // The database keeps the field's rows: its folder stays with them.
    KeepRunningSet(0);
    return;
  }
  FieldUnitState& unit = FieldUnit();
  if (unit.fieldOpen) DataBaseUnitClose(kFieldUnit);
  unit.fieldOpen = 0;
  FolderTreeDelete(window, folder, true, false);
}

DWORD WINAPI DeleteWorkerThread(LPVOID parameter) {
  HWND dialog = static_cast<HWND>(parameter);
  DeleteState& state = Deleting();
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
  char stop[32];
  std::snprintf(stop, sizeof stop, "%s", "Leállítás"_cp.c_str());
  ElSysString(481, stop, sizeof stop);
  SetDlgItemTextA(dialog, IDCANCEL, stop);
  if (state.wholeProject) {
    ProjectFolderDeleteRun(dialog);
  } else {
    FieldFolderDeleteRun(dialog);
  }
  state.done = 1;
  if (!KeepRunning()) {
    char close[32];
    std::snprintf(close, sizeof close, "%s", "Bezárás"_cp.c_str());
    ElSysString(153, close, sizeof close);
    SetDlgItemTextA(dialog, IDCANCEL, close);
    EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
  }
  state.busy = 0;
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  return 0;
}

INT_PTR CALLBACK DeleteProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DeleteState& state = Deleting();
  switch (message) {
    case WM_INITDIALOG:
      KeepRunningSet(1);
      state.busy = 0;
      MessageBeep(0);
      ShowWindow(GetDlgItem(dialog, kAnimationPlace), SW_HIDE);
      SetDlgItemTextA(dialog, kText, state.question);
      PicturesShow(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          if (state.busy) return TRUE;
          EnableWindow(GetDlgItem(dialog, kRecycle), FALSE);
          state.busy = 1;
          if (WorkerThreadStartWith(DeleteWorkerThread, dialog) != 0) {
            state.busy = 0;
            MessageBeep(0);
          }
          return TRUE;
        }
        case IDCANCEL:
          KeepRunningSet(0);
          if (!state.busy) EndDialog(dialog, 0);
          return TRUE;
        case kRecycle:
          state.recycle = state.recycle ? 0 : 1;
          PicturesShow(dialog);
          return TRUE;
        default: break;
      }
      break;
    default: break;
  }
  return FALSE;
}

void ProjectDeleteCommand(HWND dialog) {
  DeleteState& state = Deleting();
  char format[128];
  ManagerString(kStringProjectDelete, format, sizeof format, "%s");
  std::snprintf(state.question, sizeof state.question, format, FieldProject().projectName);
  state.wholeProject = 1;
  if (!DeleteDialogRun(dialog)) return;
  CurrentFieldSet(0);
  FieldNamesDefault(ProjectFieldNames());
  FieldTitlesDefault(ProjectFieldTitles());
  CurrentProjectNameSet("................");
  ProjectFromSystemPaths();
  ProjectHeaderDefault(ProjectHeader());
  CurrentFieldHeader() = FieldHeaderRecord{};
  PathsChanged();
  ProjectListRefill(dialog);
}

void DeleteProjectOrField(HWND dialog, int field) {
  if (!OldIecDevicesAccepted(dialog)) return;
  DeleteState& state = Deleting();
  FieldHeaderRecord& header = CurrentFieldHeader();
  char what[128];
  std::snprintf(what, sizeof what, "=%s %s %s", Field(header.designation, 17).c_str(), Field(header.title, 37).c_str(),
                Field(header.title2, 37).c_str());
  char format[128];
  ManagerString(kStringFieldDelete, format, sizeof format, "%s");
  std::snprintf(state.question, sizeof state.question, format, what);
  state.wholeProject = 0;
  if (!DeleteDialogRun(dialog)) return;
  header.state = 1;
  std::memset(header.text3, 0, sizeof header.text3);
  FieldTitleTable& titles = ProjectFieldTitles();
  titles.flag[field - 1] = 1;
  std::memset(titles.text3[field - 1], 0, sizeof titles.text3[0]);
  FieldNameTable& names = ProjectFieldNames();
  if (names.titleBlockField[field - 1] > 0) {
    names.titleBlockField[field - 1] = 0;
    Manager().namesChanged = 1;
  }
  Manager().titlesChanged = 1;
  FieldHeaderWrite(kProjectUnit);
  FieldUnit().fieldOpen = 0;
  FieldUnit().fieldWritable = 0;
  ClearProjectTreePagesState(-1);
  FieldPanelShow(dialog, 1, 1);
}
