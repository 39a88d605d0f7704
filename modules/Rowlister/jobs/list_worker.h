// The list worker: a run of the chosen database lists (or of one alone) under the
// progress dialog "Diradar": the items counted for the progress bar, the lists written
// group by group, every problem in the run's error log, a result text and a sound.
#pragma once

#include <cstdint>

#include "win32.h"

// 1 every chosen list; 2-21 one list alone.
enum ListRunKind : int32_t {
  kListRunAll = 1,
  kListFrames = 2,
  kListCircuitSymbols = 3,
  kListSingleLine = 4,
  kListLayoutSymbols = 5,
  kListCabinets = 6,
  kListDevices = 7,
  kListDeviceElements = 8,
  kListCableElements = 9,
  kListTerminalElements = 10,
  kListMaterialElements = 11,
  kListDeviceCosts = 12,
  kListCableCosts = 13,
  kListTerminalCosts = 14,
  kListMaterialCosts = 15,
  kListDeviceDbf = 16,
  kListCableDbf = 17,
  kListTerminalDbf = 18,
  kListMaterialDbf = 19,
  kListCabinetCosts = 20,
  kListCabinetDbf = 21,
};

struct ListRunState {
  int32_t kind = kListRunAll;
  int32_t pageAtStart = 0;
  HWND owner = nullptr;     // the database lists dialog
  int32_t conversion = 0;   // the dBASE lists convert their texts
  // The sound at a run's end ("Sounds", "DataList"), read at the dialog's first opening.
  int32_t sound = 1;
  int32_t soundSaved = 1;
  bool soundRead = false;
};
ListRunState& ListRun();

// Whether the list of `kind` (2-21) is due in the run of `runKind`.
bool ListDue(int32_t kind, int32_t runKind);

void ListRunCommand(int32_t kind);
DWORD WINAPI DataListThread(LPVOID);
