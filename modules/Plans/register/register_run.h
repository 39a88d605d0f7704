// The register command (13756): the settings gathered from the user's and the project's
// settings files, the generation dialog "RajzGeneralBox" with its scope dialog
// "RajzTerjedelemBox", and the run on its worker under the progress dialog
// "TervGeneralas": the entries collected, a counting pass and a drawing pass over the
// register pages of the current field, the pages above the register deleted.
#pragma once

#include <atomic>
#include <cstdint>

#include "win32.h"

// The page kind of the plan register pages.
constexpr int32_t kRegisterPageKind = 16;

struct RegisterRunState {
  std::atomic<int32_t> busy{0};     // a worker runs: the module refuses every command
  std::atomic<int32_t> ready{1};    // the module's pages may be used
  int32_t pageReached = 0;          // the register's last page in the counting pass
  int32_t endSound = 0;             // "Sounds"/"Registry"
  int32_t endSoundStored = 0;
  int32_t settingsRead = 0;         // the settings files are read once per module life
  char templateNameStored[256] = "";
  char templatePathStored[256] = "";
  int32_t collectAnew = 0;          // the scope changed: the entries are collected anew
  HWND dialog = nullptr;            // the generation dialog while it is open
};
RegisterRunState& RegisterRun();

// Menu and toolbar command 13756.
void PlanRegisterCommand(HWND owner);
INT_PTR CALLBACK PlanGenerateDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RegisterScopeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The progress dialog with the worker; a beep while a worker runs.
void PlanRegisterProgressRun(HWND owner);
DWORD WINAPI PlanRegisterThread(LPVOID);
// The collection and the two passes, on the worker: 0 done or stopped, 1 refused before
// anything was written (no usable field in the selected groups).
int GeneratePlanRegister();
// The two passes over the collected entries from "StartPage" on, and the last page
// saved.
void RegisterPagesWrite();
// The status line after a run names the register's first page file on this computer.
void RegisterWrittenShow();
// The end sound of a run: "DiradarKesz.Wav" or, with logged errors, "DiradarHiba.Wav".
void RegisterEndSound(int32_t errors);
