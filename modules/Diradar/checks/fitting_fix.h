// The fixing of fitting connections (command 1820): the tasks and mounting places chosen
// in "RogzitesBox", then a worker that fixes, releases or deletes the terminal numbers
// and cable assignments on the field's pages and in the cable files, and resets the
// connection data the fitting plan module keeps per place.
#pragma once

#include <cstdint>

#include "win32.h"

// The tasks: the settings words (stored with the project) and the module's own.
constexpr int kFixTerminalsWord = 149;
constexpr int kReleaseTerminalsWord = 153;
constexpr int kFixCablesWord = 157;      // bits 1 assignment, 2 cores, 4 third mark
constexpr int kReleaseCablesWord = 161;  // the same bits
constexpr int kDeleteNumbersWord = 165;
constexpr int kDeleteAssignmentsWord = 169;

struct FittingFixState {
  int32_t protect = 0;          // protect terminal numbers
  int32_t resetModified = 0;    // level 1 of the connection wire file
  int32_t resetFormer = 0;      // level 3
  int32_t adjustSwitch = 0;     // written with the former-place reset
  uint8_t marks[255] = {};      // one a row of the place list
  int32_t limited = 0;          // 0: every row counts for the terminal and cable changes
};
FittingFixState& FittingFix();

void FittingFixCommand(HWND owner);
INT_PTR CALLBACK PlaceFixSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void PlaceFixListClick(HWND list, int32_t row);
DWORD WINAPI FittingFixWorker(LPVOID);
// The terminal and cable tasks on the loaded page's logical grid.
void FixPageConnections();
// The cable tasks on the cable files of the fields concerned; the connection-point file
// deleted with the terminal numbers.
void FixCableFileStates();
// The two resets of the connection wire file.
void ResetFittingConnectionStates();
// The box's task options as they stand: 1 OK may go on, 0 it returns to the box (the
// text said why), -1 the box ends without a run.
int32_t FittingFixCanRun(HWND dialog);
