// The check of the project's single-line pages for the IEC 61850 substation model, run
// from the IEC single-line dialog on a worker under its progress window: every page is
// walked, its bus bars, devices and plain symbols checked against their bus wires,
// device records and IEC single-line layers, and what is wrong written into the error
// log that the log viewer opens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

// A finding of the check: the message id and where on the page.
struct IecCheckFinding {
  int32_t id;
  double x;
  double y;
  // A detail line the log gives the finding (the layer an element stands on), or empty.
  std::string detail = {};
};
constexpr int32_t kIecCheckDevices = 4090;
// The name of a single-line symbol in its symbol database (36 characters): 0, or -1
// when the database has no such symbol.
typedef int (*IecSymbolNameProc)(int32_t symbol, char* name);
// The findings of the current drawing as page `page`; `seen` (kIecCheckDevices + 1
// bytes) marks the devices met, so that one met again is found drawn twice; the symbols
// are looked up with `nameOf`.
std::vector<IecCheckFinding> IecSingleLinePageFindings(int32_t page, uint8_t* seen, IecSymbolNameProc nameOf);

// The check of the current drawing as page `page`: its findings into the error log,
// their count returned.
int32_t ReportIecSingleLineCheck(int32_t page, uint8_t* seen, IecSymbolNameProc nameOf);
// The devices of the page kind that have a single-line symbol but were met on no page
// (`seen`), into the error log at their recorded place: their count.
int32_t DevicesNotMetReport(const uint8_t* seen);
// The thread body of the check under its progress window.
DWORD WINAPI IecSingleLineCheckWorker(LPVOID);

// The check from the dialog's check page: refused with a beep while one runs.
void IecSingleLineCheckRun(HWND page);
