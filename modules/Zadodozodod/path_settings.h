// The three folders of the electrical system set from the project manager: the project
// folder (where projects are listed and made), the work folder and the central folder,
// with the "DataHandle" options of the main ini file. A changed project folder closes
// the open project; the paths are written to the section "system" of the main ini file.
#pragma once

#include <string>

#include "win32.h"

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
void PathSettingsRead(PathSettings& settings);
// The options that differ from `before`, and the paths under "system" ("Data",
// "Project", and the central folder under "Center", or "DUNO-Center"/"QXV-Center" for
// the central path of a utility mode).
void PathSettingsWrite(const PathSettings& settings, const PathSettings& before, int utilityMode, bool utilityCentre);

// 1 when the dialog was cancelled, else 0.
int PathSettingsCommand(HWND owner);
INT_PTR CALLBACK PathSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
