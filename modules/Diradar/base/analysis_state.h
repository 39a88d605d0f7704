// The analysis module's own state: the small state file DiradarSys.Sta with the
// positions of the progress dialogs (shared with the chart and fitting modules), the
// end-of-run sound setting, the work memory and texts of a run, and the start and end
// of the module's work with the project, the title block and the circuit data.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "stores/analysis_sys_state.h"
#include "stores/project_settings.h"
#include "win32.h"

constexpr int kWorkBlockCount = 21;

// The texts the phases print, each in a buffer of its own size holding its default
// until the string table's text replaces it.
struct AnalysisTexts {
  char none[11], unnamed[19], noType[13], typeless[13], shown[16], panel[11], smallPanel[13], planned[11];
  char rail[6], fieldLabel[8], front[8], back[8];
  char pageSave[16], pageLoad[16], cable[12], core[6], device[12], type[8], data[8], word7[8];
  char existing[12], used[14], dismantle[12], replace[14];
  char fieldWord[8], fieldLeaving[16], pageLeaving[16];
  char place[8];
  char moduleTexts[31][48];    // 168-198
  char terminalTexts[10][48];  // 401-410
  char stateWords[3][17];      // 25-27
  char normal[8], reversed[12];
};

struct DiradarModuleState {
  modulekit::DiradarSysSta sta{modulekit::kSysStaUnchanged, -16384, -16384, -16384, -16384};
  int32_t soundFlag = 1;
  int32_t soundSaved = 1;
  HWND mainDialog = nullptr;
  std::atomic<int32_t> runGoing{0};
  // The module's resource library is loaded: the pre-redraw callback paints only then.
  std::atomic<int32_t> started{0};
  int32_t frameLocksCommands = 0;
  char installFolder[260] = "";
  HGLOBAL blocks[kWorkBlockCount] = {};
  uint8_t* blockData[kWorkBlockCount] = {};
  AnalysisTexts texts{};
};
DiradarModuleState& Diradar();

// The sizes of the work blocks allocated at the start, in that order.
extern const size_t kAnalysisWorkBlockSizes[10];

// The state file's path under the installation root.
std::string DiradarSysStaPath();
// Reads the 17-byte record; a missing, short or long file leaves the record as it is
// (0 read, 1 not).
int DiradarSysStaRead(modulekit::DiradarSysSta& record, const std::string& path);
// Writes the record whole unless its state byte says unchanged (0 written or nothing to
// write, 1 failed).
int DiradarSysStaWrite(const modulekit::DiradarSysSta& record, const std::string& path);

// The sound setting "Analyze" of [Sounds] in User.ini, limited to 0..1.
void AnalysisSoundRead();
void AnalysisSoundWrite();

int LoadAnalysisSysState();
void SaveAnalysisSysState();
// The circuit pages' services while the module works: a page loaded as a drawing brings
// its logical raster, one stored takes a changed raster along, and a damaged stored
// raster goes to the analysis error list (the worker reads the pages) instead of a box.
void AnalysisPageServicesInstall(bool install);
constexpr int32_t kAnalysisRasterDamaged = 2060;
void FillAnalysisPhaseTexts();
void AnalysisTextsDefaults(AnalysisTexts& texts);

// A text of the module's string table, or the default (UTF-8 here) where it has none.
std::string AnalysisText(int32_t id, const char* utf8);

// A word of the project settings record (0 without a record); the setter marks the
// record changed when the value changes.
int32_t SettingsWord(int offset);
void SettingsWordSet(int offset, int32_t value);
uint8_t SettingsByte(int offset);
void SettingsByteSet(int offset, uint8_t value);

// The terminal analysis settings of the settings record: the terminal option byte
// (bit 0 the potential check, bit 1 strict name comparison), the terminal number option
// byte, the three option words of the strip passes and the number of wires one physical
// terminal of symbol 2-5 takes (the analysis's merge modes, edited in "SetDiradarBox").
constexpr int kTerminalOptionByte = offsetof(modulekit::ProjectSettingsRecord, terminalOptions);
constexpr int kTerminalNumberOptionByte = offsetof(modulekit::ProjectSettingsRecord, terminalNumberOptions);
constexpr int kTerminalCapacityBytes = offsetof(modulekit::ProjectSettingsRecord, option266);
constexpr int kTerminalConnectedGroupsWord = 3843;
constexpr int kTerminalPotentialConflictsWord = 3847;
constexpr int kTerminalPotentialCarryWord = 3851;
bool TerminalPotentialCheck();
bool StrictTerminalNames();
// 1-4 for symbols 2-5; any other value (0 "no merging" among them) or symbol reads 1.
int32_t TerminalSymbolCapacity(int32_t symbol);
