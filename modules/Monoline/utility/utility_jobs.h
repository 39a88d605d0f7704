// The QXV-PELO utility jobs: the plan check of the field's single-line pages, the HTML
// device list and the TERONIS refresh, each on a worker thread under the module's
// progress dialog "QXVEllenorzesBox", writing its error log.
#pragma once

#include <cstdint>

#include "teronis/teronis_refresh.h"
#include "win32.h"

// The window that owns the jobs' dialogs: the main dialog's frame, or while a job runs
// the page that started it.
HWND& UtilityJobOwner();

// The starters, called by the start buttons of the main dialog's pages A, B and C; a
// start while a job runs is refused with a beep.
void PlanCheckStart(HWND page);
void DeviceListStart(HWND page);
void TeronisRefreshStart(HWND page);

DWORD WINAPI UtilityPlanCheckWorker(LPVOID);
DWORD WINAPI UtilityDeviceListWorker(LPVOID);
DWORD WINAPI TeronisRefreshWorker(LPVOID);

// The devices of the field that have a single-line symbol and were met on no page (their
// byte of the 4090-byte check buffer is not 2), each into the error log with message
// 2158 at its stored place: their count.
int32_t UnplacedDevicesReport(const uint8_t* met);
