// The folder box "SetPathBox" of the project manager and the settings module: the three
// folders of the electrical system (the project folder, where projects are listed and
// made, the work folder and the central folder) with the "DataHandle" options of the main
// ini file. The folders go into the system paths record and under the section "system"
// of the main ini file; what a changed project folder closes is the caller's.
#pragma once

#include <string>

#include "tarvo_export.h"
#include "win32.h"

namespace settings {

struct PathSettings {
  std::string project;
  std::string work;
  std::string central;
  int projectOption = 1;   // "Project", "Work", "Center": check boxes 16801-16803
  int workOption = 1;
  int centerOption = 1;
  int isWork = 1;          // 1617
  int isCenter = 1;        // 1622
};

// The options of "DataHandle" (1 when missing; "IsCenter" on when "IsWork" is off).
void DataHandleRead(PathSettings& settings);
// The options that differ from `before`.
void DataHandleWrite(const PathSettings& settings, const PathSettings& before);
// The paths under "system" ("Data", "Project", and the central folder under "Center", or
// "DUNO-Center"/"QXV-Center" for the central path of a utility mode).
void SystemPathsWrite(const PathSettings& settings, int utilityMode, bool utilityCentre);

// Which folders a confirmed box changed.
struct PathBoxChanges {
  bool project = false;
  bool work = false;
  bool central = false;
  bool any() const { return project || work || central; }
};
// 1 when the box was cancelled (nothing changes), else 0 with the folders in the
// record and the ini file written. A module that builds its own procedure of the box
// passes it; it hands every message on to `SetPathDlg`.
int PathBoxOpen(HWND owner, PathBoxChanges& changes, DLGPROC procedure = nullptr);
extern "C" TARVO_EXPORT INT_PTR CALLBACK SetPathDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace settings
