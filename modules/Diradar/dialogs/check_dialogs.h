// The boxes of the check jobs: "MultiCheckBox" (command 2027: the checks, their fixes
// and target layers, and the fields to check) and "ListaDialogBox" (command 1822: the
// plan searches), and the search run's worker.
#pragma once

#include <cstdint>

#include "win32.h"

void MultiCheckCommand(HWND owner);
INT_PTR CALLBACK MultiCheckDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void MultiCheckDlgInit(HWND dialog);
void MultiCheckToggle(HWND dialog, int box, uint32_t bit);
// The drawing's layers 4 up to the last named one in the combo; the stored layer set to
// 0 when it is not among them.
void LayerComboFill(HWND dialog, int combo, int32_t& storedLayer);

void SearchListCommand(HWND owner);
INT_PTR CALLBACK SearchListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Mode -1 every checked search, 3 bus wires, 5 mounting places, 8 terminals.
void RunPlanSearch(HWND owner, int32_t mode);
DWORD WINAPI PlanSearchWorker(LPVOID);
