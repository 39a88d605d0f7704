// Deleting a whole project or the data of the current field: the progress dialog
// "ProjectDeleteBox" whose worker deletes the folder tree entry by entry, for good or
// into the recycle bin, until the user stops it. A field's rows of the project
// database go first, in one transaction; when they cannot be deleted, the field's
// folder is left as it is.
#pragma once

#include <atomic>
#include <string>

#include "win32.h"

void ProjectDeleteCommand(HWND dialog);
void DeleteProjectOrField(HWND dialog, int field);
INT_PTR CALLBACK DeleteProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
DWORD WINAPI DeleteWorkerThread(LPVOID dialog);
void ProjectFolderDeleteRun(HWND window);
void FieldFolderDeleteRun(HWND window);
// Every entry of the folder but those whose names begin with '.'; sub-folders emptied
// and removed, a link removed itself and never followed. Stops at the next entry once
// the keep-running word is cleared.
void FolderContentsDelete(HWND window, const std::string& folder, bool stoppable);
// The folder with its contents; a folder that is itself a link loses only the link.
void FolderTreeDelete(HWND window, const std::string& folder, bool stoppable, bool isProjectFolder);
void DeletePathEntry(HWND window, const std::string& path, bool isFolder, bool isProjectFolder);

struct DeleteState {
  char question[256] = "";
  int wholeProject = 0;
  int recycle = 0;
  std::atomic<int> busy{0};
  std::atomic<int> done{0};
};
DeleteState& Deleting();
