// The database lists module's state that its features share: the started module with
// its source and texts, the busy word of the workers, the root bars, the about box, the
// help and whether a project is open.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "win32.h"

constexpr int32_t kRowlisterModuleGrid = 10;
constexpr int32_t kRowlisterPageLimit = 2048;
constexpr int kListGroups = 10;

// The data sources of the lists.
enum ListSourceKind : uint8_t { kSourceWorkplace = 0, kSourceCentral = 1, kSourceProject = 2, kSourceQualified = 3 };

#pragma pack(push, 1)
// "Segbase.Sta" in the installation's "TarvoWin32\Volmark\": the source of the lists.
struct [[gnu::packed]] ModuleSourceState {
  uint8_t changed;     // 255 unchanged; anything else is written at the end
  uint8_t sourceKind;  // ListSourceKind
  uint8_t others[12];  // kept for the other users of the file
};
#pragma pack(pop)
static_assert(sizeof(ModuleSourceState) == 14);

ModuleSourceState ModuleSourceStateDefaults();

struct RowlisterModuleState {
  int32_t started = 0;
  int32_t savedDifferenceBit = 0;  // the start switched the host's difference display off
  int32_t pageDisplay = 0;         // the pages are shown (0 while a list job works)
  ModuleSourceState source = ModuleSourceStateDefaults();
  char helpFile[260] = "";
  char menuTitle[256] = "";
  char installFolder[260] = "";
  // The texts loaded at the start.
  char sourceNames[3][24] = {};
  char qualifiedName[36] = "";
  char noneText[11] = "";
  char unnamedText[19] = "";
  char fieldLabel[8] = "";
  char groupNames[kListGroups][21] = {};
};
RowlisterModuleState& RowlisterModule();
// Set while the list worker or the list print worker works.
std::atomic<int32_t>& RowlisterBusy();

// Where the project's name lies in the host's system paths.
constexpr size_t kSystemPathsProjectName = 848;
void RefreshRootBars();
INT_PTR ModuleAboutBox(HWND owner);
void RowlisterHelpShow();
// The module's help file at a context.
void RowlisterHelpContext(int32_t context);
// Whether a project is open (its name in the system paths neither empty nor beginning
// with ".").
bool ListProjectOpen();
