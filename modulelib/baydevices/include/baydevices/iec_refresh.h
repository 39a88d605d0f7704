// The refresh of the communication plan page (command 14610): the dialog
// "IEC_61850_Refresh_Box" with its three pages, and the worker that collects the
// communication devices of the selected fields and draws them as small apparatus boxes
// on the page, devices already drawn keeping their places.
#pragma once

#include <cstdint>

#include "win32.h"

namespace baydevices {

INT_PTR CALLBACK IecRefreshBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The page of tab 0-2 made inside the tab control; null for another index.
HWND IecRefreshPageCreate(HWND tabControl, int32_t selection);
INT_PTR CALLBACK IecRefreshDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK IecSettingsRestorePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Command 14610: the modal refresh dialog over the main window.
void IecRefreshCommand();

// Starts the refresh under the page worker protocol; a second start while one runs
// beeps.
void RunIecRefresh(HWND page);
DWORD WINAPI IecRefreshWorker(LPVOID);

// The devices of field index 0-253 that take part in the communication (flag 0x20 and a
// device function with a logical-node class) appended to the refresh's device list.
void CollectCommunicationDevicesOfField(int32_t fieldIndex);
// The generated boxes of the current page deleted, the list entries of their devices
// positioned where they stood.
void RemoveDrawnCommunicationDevices(bool draw);
// The list's devices drawn on the current page in their letters' columns, on the layer
// of the communication devices.
void DrawCommunicationPlanPage(bool draw);

}  // namespace baydevices
