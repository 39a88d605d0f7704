// The worker of the BELIX export dialog's jobs: under the progress dialog
// "BelixXMLExport" it writes the error log and runs, by the job letter, the loading of
// the single-line pages, their check, their compilation onto one page, the release of
// the pages and the XML export, with progress against a total reckoned beforehand.
#pragma once

#include <cstdint>

#include "win32.h"

// The job letters the export dialog starts the worker with.
constexpr char kBelixAllJobs = 'd', kBelixCheckJob = 'e', kBelixCompileJob = 'f', kBelixExportJob = 'g';

// What one run does, by the job letter and the jobs ticked in the settings. An XML
// export always loads and checks the pages first, and exports the one-page drawing that
// the last compilation left.
struct BelixJobSwitches {
  bool loadCheck = false;
  bool compile = false;
  bool exportXml = false;
};
BelixJobSwitches BelixJobSwitchesOf(char job);
// The progress total of a run over `pages` single-line pages.
int32_t BelixJobTotal(const BelixJobSwitches& jobs, int32_t pages);

// The job letter of the next run (set by the dialog before the progress dialog opens).
char& BelixJobLetter();
// Set while the worker runs: the dialog refuses a second start.
bool BelixJobRunning();

DWORD WINAPI BelixExportWorker(LPVOID);
// Reads what the jobs need (the designation codes and numbers for a check, the field's
// page counts) and sets the expected total: 0, or 1 when the run was stopped.
int32_t BelixJobTotals();
// The plan check of every loaded page: 0 when it ran (also when stopped part way), 1
// when a catalogue cannot be opened or the run was stopped before it began.
int32_t CheckSingleLinePages();
// The devices drawn on the current drawing marked 2 in `met` (apparatus n at n - 1).
void PlacedDevicesMark(uint8_t* met, int32_t count);
