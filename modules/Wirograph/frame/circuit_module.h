// The frame of the circuit diagram module: its start inside the electrical shell (the
// resource library, the nine block buttons of the host toolbar, the module toolbar and
// menu, the project and field data), its end and the menu states that follow the field.
// What the features read of the module's run is below them (base/module_run.h,
// base/module_texts.h).
#pragma once

#include <cstdint>

#include "win32.h"

struct UndoBuffer;
namespace modulekit {
struct ProjectSettingsRecord;
}  // namespace modulekit
struct ApplDllVezMu;

constexpr int32_t kBlockButtons = 9;
constexpr int32_t kFirstBlockSlot = 27;

// The host toolbar slot that a block button took over, as it was before.
struct SavedToolbarSlot {
  HICON icon = nullptr;
  int32_t command = 0;
  uint8_t flag = 0;
};

// The alternative record buffer of the module's device drawing: the locked block, the
// module's bookkeeping of it and the undo buffer.
struct DeviceWorkBlock {
  HGLOBAL handle = nullptr;
  uint8_t* data = nullptr;
  int32_t used = 0;
  UndoBuffer* undo = nullptr;
};

// What the frame keeps while the module runs.
struct CircuitModuleState {
  HICON blockIcons[kBlockButtons] = {};
  SavedToolbarSlot savedSlots[kBlockButtons];
  int32_t ready = 0;  // after a successful initialisation
  HGLOBAL workBlock = nullptr;
  DeviceWorkBlock device;
  uint8_t pickPositions[2][7] = {};
};
CircuitModuleState& CircuitModule();

// The block icon table: icon name, command id, flag byte of slot 27 + i.
struct BlockIconEntry {
  char name[9];
  int32_t command;
  uint8_t flag;
};
extern const BlockIconEntry kBlockIconTable[kBlockButtons];

void StartModule();
// 0 started, 1 a step failed (its service has reported it).
int32_t InitCircuitModule();
void EndCircuitModule();
// The module's part of the end, which the module kit's shutdown runs while the module
// is started.
void CircuitRelease();
// The module's state taken down at its end, in a fixed order.
void CircuitModuleRelease();
// For the library freed while the module still runs (the shell's close unloads it after
// the base refused to close and its window was taken down): the host's slots that lead
// into the module are cleared and the window procedure chain starts before it again.
void CircuitUnloadDetach();
void LoadModuleMenu();
// The difference entries of difference mode, after the module menu's pull-downs.
void DifferenceItemsAppend(HMENU menu);
void EnableModuleMenuItems(int32_t position);
// Puts the icon, command and flag into the host's toolbar slot; the old icon is
// returned and the old command and flag are written out.
HICON SwapToolbarButton(int32_t slot, HICON icon, int32_t command, uint8_t flag, int32_t* oldCommand,
                        uint8_t* oldFlag);
int32_t AllocDeviceMemory();
void FreeDeviceMemory();
void PaintMainWindow();
// 1 while a field database is open.
int32_t FieldOpenFlag();
// The settings' name of the current field taken from their table of field names (at
// most 16 characters); nothing without a current field.
void CurrentFieldNameTake(modulekit::ProjectSettingsRecord& settings);
// The electrical raster mode, in which the status area echoes the cell under the cursor
// for as long as the module runs: the host's raster word set and the first bit of its
// user option word.
bool PositionEchoOn(const ApplDllVezMu& host);


// The module's pre-redraw hook while its project is open: the log marks, the title block
// and the difference overlay of the page.
void PageRedrawPreHook(HDC dc);
// Closes what the module opened for the project: the page and field state stored, the
// field records freed, the project's units and database closed.
void CloseCircuitModuleData();

namespace circuit {
// The module's DLL entry: the instance handle kept for every reason; 1.
BOOL ModuleDllEntry(HINSTANCE instance, DWORD reason, void* reserved);
}  // namespace circuit
