// The project copied or renamed under the name of a new documentation version.
#include "projects/project_version_copy.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "base/dialog_controls.h"
#include "cp1250.h"
#include "projects/delete_data.h"
#include "base/document_versions.h"
#include "frame/busy_animation.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "moduleentry/worker_start.h"
#include "base/manager_state.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/unit_compress.h"
#include "volmarkmain.h"
#include "win32_gdi_shell.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kFileLine = 1617;
constexpr int kStepLine = 1656;
constexpr int kAnimationPlace = 1670;
constexpr int kRenameStep = 1818;
constexpr int kRenameProgress = 1824;
constexpr int kMessageFolderNotMade = 74;
// 103 is the module library's own text.
constexpr int kTextCopyFailed = 536;
constexpr int kMessageFolderRename = 501;
constexpr int kMessageFileRename = 502;
constexpr int kMessageNameTooLong = 503;
constexpr int kTextVersionSlots = 530;
constexpr int kTextRename = 531;
constexpr int kTextSource = 532;
constexpr int kTextTarget = 533;
constexpr int kStopIcon = 16;
constexpr int kVersionLevel = 3;
constexpr int kCompressBuffer = 2 * 1024 * 1024;
constexpr FILEOP_FLAGS kNoRecursion = 0x1000;

std::string Text(int id, const char* fallback) {
  char text[256];
  ManagerString(id, text, sizeof text, cp1250::FromUtf8(fallback).c_str());
  return text;
}

std::string ProjectFolderOf(const std::string& name) { return std::string(FieldProject().projectFolder) + name + ".All"; }
std::string FileOf(const std::string& folder, const std::string& name, const char* ending) {
  return folder + "\\" + name + ending;
}

// The current project's name in the system paths record and in the stores' copy of it.
void ProjectNameTake(const std::string& name) {
  CurrentProjectNameSet(name.c_str());
  std::snprintf(FieldProject().projectName, sizeof FieldProject().projectName, "%s", name.c_str());
  PathsChanged();
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void RenameFailed(const std::string& from, const std::string& to) {
  const std::string text = Text(kTextSource, "Forrás") + "= " + from + "\n" + Text(kTextTarget, "Cél") + "= " + to;
  ManagerMessage(kMessageFileRename, text.c_str(), kStopIcon, 0);
}

// Renames with the message when it fails; the line shows what is renamed.
bool RenameShown(HWND dialog, int line, const std::string& from, const std::string& to) {
  if (dialog && line) SetDlgItemTextA(dialog, line, ("Rename: " + to).c_str());
  if (MoveFileA(from.c_str(), to.c_str())) return true;
  RenameFailed(from, to);
  return false;
}

// The project data file given its 999 version slots and compacted beside itself into
// <name>.Tmp, which replaces it once whole; the project unit is closed afterwards. The
// file is opened first when `open` is false. 0 done, 1 not (the file as it was).
int VersionSlotsMake(const std::string& letPath, bool open, HWND progress) {
  const std::string tmpPath = letPath.substr(0, letPath.size() - 4) + ".Tmp";
  if (!open && DataBaseUnitOpen(kProjectUnit, letPath.c_str(), 1) != 0) return 1;
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kCompressBuffer]);
  if (!buffer || SetDataNewHiearc(kProjectUnit, kVersionLevel, kDocumentVersionMax) != 0) {
    DataBaseUnitClose(kProjectUnit);
    return 1;
  }
  switch (UnitCompressBeside(kProjectUnit, kScratchUnit, letPath.c_str(), tmpPath.c_str(), buffer.get(),
                             kCompressBuffer, progress)) {
    case UnitCompressResult::kReplaced:
      return 0;
    case UnitCompressResult::kNotCompressed:
      DataBaseUnitClose(kProjectUnit);
      return 1;
    case UnitCompressResult::kNotReplaced:
      return 1;
  }
  return 1;
}

void CopyFailed(const std::string& from, const std::string& to) {
  const std::string text = Text(kTextCopyFailed, "A fájl másolása nem sikerült!") + "\n'" + from + "'\n--->\n'" + to + "'";
  HWND owner = Manager().dialog;
  MessageBoxA(owner, text.c_str(), "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
}

// The copy's work; the copy stays only when the whole of it was made.
void ProjectCopyRun(HWND dialog) {
  DocumentState& documents = Documents();
  ProjectCopyState& state = ProjectCopy();
  const std::string oldName = FieldProject().projectName;
  const int n = ++documents.versionCount;
  std::string newName;
  if (DocumentVersionProjectName(oldName.c_str(), n, kVersionNameMax, newName) != 0) {
    ManagerMessage(kMessageNameTooLong, "", kStopIcon, 0);
    --documents.versionCount;
    return;
  }
  const std::string oldFolder = ProjectFolderOf(oldName), newFolder = ProjectFolderOf(newName);
  if (!CreateDirectoryA(newFolder.c_str(), nullptr)) {
    ManagerMessage(kMessageFolderNotMade, newFolder.c_str(), kStopIcon, 0);
    --documents.versionCount;
    return;
  }
  // The project data file is copied closed, so that the copy holds all that was written.
  DataBaseUnitClose(kProjectUnit);
  CopyFolderTree(dialog, oldFolder, newFolder, "\\");
  bool made = KeepRunning();
  if (made) {
    SetDlgItemTextA(dialog, kStepLine, Text(kTextRename, "A projekt fájljainak átnevezése...").c_str());
    made = RenameShown(dialog, kFileLine, FileOf(newFolder, oldName, ".Let"), FileOf(newFolder, newName, ".Let"));
  }
  if (made) {
    RenameShown(dialog, kFileLine, FileOf(newFolder, oldName, ".Sta"), FileOf(newFolder, newName, ".Sta"));
    if (Exists(FileOf(newFolder, oldName, ".sqlite")))
      made = RenameShown(dialog, kFileLine, FileOf(newFolder, oldName, ".sqlite"), FileOf(newFolder, newName, ".sqlite"));
  }
  if (made && n == 1) {
    SetDlgItemTextA(dialog, kStepLine, Text(kTextVersionSlots, "A projekt adatállományának előkészítése...").c_str());
    made = VersionSlotsMake(FileOf(newFolder, newName, ".Let"), false, GetDlgItem(dialog, kFileLine)) == 0;
  }
  if (made) {
    ProjectNameTake(newName);
    state.success = 1;
    return;
  }
  const int keepRunning = KeepRunning();
  FolderTreeDelete(dialog, newFolder, false, false);
  KeepRunningSet(keepRunning);
  --documents.versionCount;
  DataBaseUnitOpen(kProjectUnit, FileOf(oldFolder, oldName, ".Let").c_str(), 1);
}

}  // namespace

ProjectCopyState& ProjectCopy() {
  static ProjectCopyState state;
  return state;
}

int DocumentVersionProjectName(const char* current, int version, int limit, std::string& out) {
  std::string name = current ? current : "";
  const size_t cut = name.find("-D");
  if (cut != std::string::npos) name.resize(cut);
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "-D%03i", version < 0 ? 0 : version % 1000);
  name += suffix;
  if (static_cast<int>(name.size()) > limit) return 1;
  out = name;
  return 0;
}

void CopyFolderTree(HWND dialog, const std::string& source, const std::string& targetRoot, const std::string& relative) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((source + "\\*.*").c_str(), &found);
  for (bool more = search != INVALID_HANDLE_VALUE; more && KeepRunning(); more = FindNextFileA(search, &found) != 0) {
    if (found.cFileName[0] == '.') continue;
    const std::string name = found.cFileName;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      SetDlgItemTextA(dialog, kFileLine, ("Copy: " + targetRoot + relative + name + "\\*.*").c_str());
      CopyFolderTree(dialog, source + "\\" + name, targetRoot, relative + name + "\\");
      continue;
    }
    const std::string from = source + "\\" + name, to = targetRoot + relative + name;
    SetDlgItemTextA(dialog, kFileLine, ("Copy: " + to).c_str());
    std::string fromList = from, toList = to;
    fromList.push_back('\0');
    toList.push_back('\0');
    SHFILEOPSTRUCTA operation{};
    operation.hwnd = dialog;
    operation.wFunc = FO_COPY;
    operation.pFrom = fromList.c_str();
    operation.pTo = toList.c_str();
    operation.fFlags = kNoRecursion | FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT;
    if (SHFileOperationA(&operation) != 0 || operation.fAnyOperationsAborted) {
      CopyFailed(from, to);
      KeepRunningSet(0);
    }
  }
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

DWORD WINAPI ProjectCopyThread(LPVOID) {
  ProjectCopyState& state = ProjectCopy();
  state.busy = 1;
  HWND dialog = Worker().progressDialog;
  ProjectCopyRun(dialog);
  state.busy = 0;
  if (dialog) PostMessageA(dialog, WM_COMMAND, kWorkerEndedCommand, 0);
  return 0;
}

INT_PTR CALLBACK ProjectCopyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  static HWND animation = nullptr;
  ProjectCopyState& state = ProjectCopy();
  switch (message) {
    case WM_INITDIALOG:
      KeepRunningSet(1);
      state.busy = 1;
      Worker().progressDialog = dialog;
      animation = BusyAnimationShow(dialog, kAnimationPlace);
      PostMessageA(dialog, WM_COMMAND, kWorkerStartCommand, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kWorkerStartCommand:
          Worker().entry = ProjectCopyThread;
          if (LoadSaveThreadStart() != 0) {
            state.busy = 0;
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
          }
          return TRUE;
        case kWorkerEndedCommand: PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); return TRUE;
        case IDCANCEL:
          KeepRunningSet(0);
          if (state.busy) return TRUE;
          BusyAnimationStop(animation, dialog, kAnimationPlace);
          animation = nullptr;
          WorkerThreadRelease();
          EndDialog(dialog, 0);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

int ShowProjectCopyDlg(HWND owner) {
  ProjectCopyState& state = ProjectCopy();
  if (state.busy) {
    MessageBeep(0);
    return 1;
  }
  state.success = 0;
  DialogBoxParamA(ModuleResourceInstance(), "ProjectCopyBox", owner, ProjectCopyDlgProc, 0);
  KeepRunningSet(1);
  return state.success == 1 ? 0 : 1;
}

int RenameProjectForVersion(HWND dialog) {
  DocumentState& documents = Documents();
  const std::string oldName = FieldProject().projectName;
  const std::string oldFolder = ProjectFolderOf(oldName);
  const std::string oldLet = FileOf(oldFolder, oldName, ".Let");
  if (documents.versionCount == 0) {
    SetDlgItemTextA(dialog, kRenameStep, Text(kTextVersionSlots, "A projekt adatállományának előkészítése...").c_str());
    if (VersionSlotsMake(oldLet, true, GetDlgItem(dialog, kRenameProgress)) != 0) {
      DataBaseUnitOpen(kProjectUnit, oldLet.c_str(), 1);
      return 1;
    }
  } else {
    DataBaseUnitClose(kProjectUnit);
  }
  const int n = ++documents.versionCount;
  SetDlgItemTextA(dialog, kRenameStep, Text(kTextRename, "A projekt fájljainak átnevezése...").c_str());
  std::string newName;
  bool renamed = false;
  if (DocumentVersionProjectName(oldName.c_str(), n, kVersionNameMax, newName) != 0) {
    ManagerMessage(kMessageNameTooLong, "", kStopIcon, 0);
  } else {
    const bool sqlite = Exists(FileOf(oldFolder, oldName, ".sqlite"));
    const auto at = [&](const std::string& name, const char* ending) { return FileOf(oldFolder, name, ending); };
    const auto back = [&](const char* ending) {
      if (!MoveFileA(at(newName, ending).c_str(), at(oldName, ending).c_str())) RenameFailed(at(newName, ending), at(oldName, ending));
    };
    if (sqlite && !RenameShown(dialog, 0, at(oldName, ".sqlite"), at(newName, ".sqlite"))) {
    } else if (!RenameShown(dialog, 0, at(oldName, ".Let"), at(newName, ".Let"))) {
      if (sqlite) back(".sqlite");
    } else {
      const bool state = MoveFileA(at(oldName, ".Sta").c_str(), at(newName, ".Sta").c_str()) != 0;
      const std::string newFolder = ProjectFolderOf(newName);
      if (MoveFileA(oldFolder.c_str(), newFolder.c_str())) {
        renamed = true;
      } else {
        ManagerMessage(kMessageFolderRename, (oldFolder + "\n" + newFolder).c_str(), kStopIcon, 0);
        back(".Let");
        if (sqlite) back(".sqlite");
        if (state) MoveFileA(at(newName, ".Sta").c_str(), at(oldName, ".Sta").c_str());
      }
    }
  }
  if (renamed) {
    ProjectNameTake(newName);
    return 0;
  }
  DataBaseUnitOpen(kProjectUnit, oldLet.c_str(), 1);
  --documents.versionCount;
  return 1;
}
