// The cover page module's frame: its resource library, its start and end with the
// project, the field and the work buffers, the module menu and tool bars, the default
// texts of the module library, the Planwise settings of the user, and the hooks the
// module library calls. The window procedure with the command table is in commands.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "functions/planwise_system.h"
#include "win32.h"

// Bits of the host record's first option word (@8886) the frame reads or sets (the
// Planwise bit is the device functions').
constexpr int32_t kCoverDataSetUpBit = 0x20;
// Project data of version V8.5 and later: the GOOSE and Boolean commands need it.
constexpr int32_t kGooseProjectVersion = 25;

// The user's Planwise settings, section "PlanwiseSystem" of User.ini.
struct PlanwiseSettings {
  int32_t NewApparatMod = 0;   // 0 new elements start free, 1 as device elements
  char LibraryName[260] = "";  // the last IED library file
  char LibraryPath[260] = "";  // and its folder
};

// The work buffers the start locks, in the order the release frees them.
enum CoverBuffer : int {
  kFieldTitlesBuffer,
  kDeviceFunctionBuffer,
  kWorkBuffer1542,
  kWorkBuffer7453,
  kApparatusBuffer,
  kSymbolTableBuffer,
  kTerminalTableBuffer,
  kCoverBufferCount
};
extern const size_t kCoverBufferSizes[kCoverBufferCount];

constexpr int kCoverDefaultTextCount = 30;

struct CoverModuleState {
  int32_t setUp = 0;              // the resource library is loaded
  int32_t settingsRead = 0;       // PlanwiseSettingsLoad ran in this run
  int32_t projectOpen = 0;
  char helpFile[260] = "";        // "CoverPage"
  char planwiseHelpFile[260] = "";  // "Baylogic-CoverPage"
  char menuTitle[256] = "";
  PlanwiseSettings settings;
  PlanwiseSettings savedSettings;  // as read, so that only a change is written
  char defaultTexts[kCoverDefaultTextCount][26] = {};
  char moduleTexts[3][16] = {};    // module strings 3, 4, 5
  char copiedAreaLayer[32] = "";   // 24501
  char copiedSingleLineLayer[32] = "";  // 24502
  HGLOBAL buffers[kCoverBufferCount] = {};
  int32_t mainGrafikFunction = 0;  // the host's main graphic function, as handed on
  int32_t pageKindBefore = 0;      // the page kind before the data set-up made it 1
  uint8_t databaseState[955] = {};  // the data folder's database state
};
CoverModuleState& CoverModule();

// The string id of each default text, in the order of `defaultTexts`, and the text of
// an id ("" for one not among them).
extern const int32_t kCoverDefaultTextIds[kCoverDefaultTextCount];
const char* CoverDefaultText(int32_t id);

// The version code of the open project's data (`Ell`).
int32_t CoverProjectVersion();

void LoadCoverPageResources();
// 0 started, 1 refused (what was done stays for the release).
int CoverPageModuleStart();
// 0 ready, 1 refused.
int CoverPageDataInit();
void CoverPageDataRelease();
void InsertModuleMenu();
// The name of the module menu: "ModulMenu", "ModulMenuIEC" while Planwise is on.
const char* CoverModuleMenuName(bool planwise);
// The tool bars the start adds, in their order.
struct CoverToolBarList {
  int32_t numbers[4];
  int count;
};
CoverToolBarList CoverToolBarsOf(bool planwise);
// The buttons of a tool bar number, each a command (0 a gap) and its picture of the
// resource library; empty for a number the module has no bar of.
struct CoverToolButton {
  int32_t command;
  int32_t bitmap;
};
std::span<const CoverToolButton> CoverToolBarButtons(int32_t number);
void PlanwiseSettingsLoad();
void PlanwiseSettingsSave();
void CoverHelpShow();
INT_PTR CoverAboutBox(HWND owner);
// The page change of the page tool (command 8805), to `target`.
void CoverPageJump(int32_t target);
// Whether a page change needs the target's title block: page 1 has its own.
bool CoverTitleBlockChanges(int32_t from, int32_t to);

// The module library's hooks in the cover page's form: no logical raster, no cell marks,
// no symbol list box.
int32_t PageRasterSaveHook(int32_t page);
int32_t PageRasterLoadHook();
void RasterCellMarkHook(int32_t kind, int32_t column, int32_t row);
INT_PTR CALLBACK SymbolListBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
