// A new documentation version gives the project the version's name (the name without
// its earlier "-D" suffix, then "-D" and the three-digit number): either the whole
// project folder is copied under that name and the copy becomes the open project
// ("ProjectCopyBox", on a worker), or the open project's files and folder are renamed
// in place. The first version also gives the project data file its 999 version slots.
#pragma once

#include <atomic>
#include <string>

#include "win32.h"

// The longest version name the system paths record holds.
constexpr int kVersionNameMax = 16;

// The name of version n of the project called `current`: cut at the first "-D", then
// "-D%03i". 0 and the name in `out`; 1 when it would be longer than `limit`.
int DocumentVersionProjectName(const char* current, int version, int limit, std::string& out);

// Copies the project into the folder of the next version's name and makes the copy the
// open project. 0 copied and switched, 1 not (the project as it was).
int ShowProjectCopyDlg(HWND owner);
INT_PTR CALLBACK ProjectCopyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
DWORD WINAPI ProjectCopyThread(LPVOID dialog);
// Renames the open project to the next version's name, reporting into the caller's
// dialog (1818 step, 1824 progress). 0 renamed (the project data file left closed), 1
// not: every rename made is undone and the project data file reopened.
int RenameProjectForVersion(HWND dialog);
// Copies source\*.* into targetRoot + relative, file by file, while the keep-running
// word is set; a failed copy says so and clears the word.
void CopyFolderTree(HWND dialog, const std::string& source, const std::string& targetRoot,
                    const std::string& relative);

struct ProjectCopyState {
  std::atomic<int> busy{0};
  std::atomic<int> success{0};
};
ProjectCopyState& ProjectCopy();
