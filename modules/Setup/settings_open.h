// The project databases around a settings box: the open-and-check of the project data
// file and the current field's data file, and the run of a box between the start and
// the stop of Segbase, after which no unit stays open.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

struct SettingsOpenState {
  int projectUnitOpen = 0;
  int projectOpened = 0;  // the open-and-check opened the project: its settings are saved after the box
  int fieldUnitOpen = 0;
  char centralFolder[256] = "TarvoWin32\\Data\\";
};
SettingsOpenState& SettingsOpen();

// The folders of the system paths record ("System.Sta"), 64 bytes each.
constexpr int kPathsCentralFolder = 18;
constexpr int kPathsDataFolder = 82;
constexpr int kPathsManufacturersFolder = 210;
constexpr int kPathsFolderSize = 64;
// The folder text at the offset; empty without a system paths record.
std::string SystemPathsFolder(int offset);

// 0 the box may run; 1 refused after its message (or silently when a file does not
// open). Whatever it opened stays open for the box.
int SettingsProjectOpen(HWND window, int withField);
// Closes what the open-and-check opened.
void SettingsProjectUnitsClose();
// 0 when Segbase started over the installation's folder.
int SettingsSegbaseStart(HWND window);

typedef INT_PTR (*SettingsBox)(HWND window);
// The box between the open-and-check (with the field) and the closing of the databases;
// a box that returned non-zero has the settings record saved into the project. 0 when
// the box did not run.
INT_PTR SettingsBoxRun(HWND window, SettingsBox box);
// The same for a box that edits no project database: the project and the field are
// checked, the utility kind of the project is taken, and the units are closed before
// the box runs.
INT_PTR SettingsCheckedBoxRun(HWND window, SettingsBox box);
