// The fitting plan module's frame: its resource library, its start and end with the
// project, the analysis state file, the menu and toolbar states, the default texts and
// work buffers, the about box and the help.
#pragma once

#include <cstdint>
#include <vector>

#include "fittingplans/fitting_plans.h"
#include "win32.h"

struct FittingModuleState {
  int32_t started = 0;
  int32_t projectOpen = 0;
  int32_t editAllowed = 0;
  int32_t textZoneRows = 16;
  char helpFile[260] = "";
  char menuTitle[256] = "";
  char installFolder[260] = "";
  // The default texts, kept by the fitting plans, whose drawing writes them too.
  fittingplans::FittingTexts& texts = fittingplans::FittingDefaultTexts();
  std::vector<std::vector<uint8_t>> buffers;   // the seven common work buffers
  std::vector<uint8_t> fieldTitles;
};
FittingModuleState& FittingModule();

// The module's toolbar buttons in order (0 a gap).
extern const int32_t kFittingToolbarCommands[8];

// The analysis state file "DiradarSys.Sta": its fitting half read at the start and
// written at the end when the progress dialog was moved.
void DiradarSysStaLoad();
void DiradarSysStaSave();

void FittingModuleResourcesLoad();
int FittingModuleStart();
void FittingModuleEnd();
void FittingModuleRelease();
// 0 done, 1 an allocation failed.
int LoadFittingTexts();
void FreeFittingBuffers();
void InsertFittingMenu();
void UpdateFittingToolbar();
void UpdateFittingMenu(HWND window);
INT_PTR ShowFittingAbout(HWND owner);
void FittingHelpShow();
// Command 8805: the place and page chosen in the page tool.
void FittingPageToolSwitch(LPARAM lParam);
// Command 13403: the mounting place chosen; the chaining data and connections go stale.
void FittingPlaceSelect();

// An int32 switch of the project settings record at `offset` (0 without a record); a set
// marks the record changed, so that its owner saves it.
int32_t FittingSettingsWord(int offset);
void FittingSettingsWordSet(int offset, int32_t value);
