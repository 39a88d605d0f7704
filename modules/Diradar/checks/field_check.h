// The check runs of the analysis dialog: the chosen checks on the current field
// (command 1819, "Diradar") and on every marked field (the multi-field check, "Diradar_M"),
// each on a worker with its log and end sound; and the check sequence of one field that
// both run.
#pragma once

#include <cstdint>

#include "win32.h"

constexpr int32_t kJobPlanSearch = 201;
constexpr int32_t kJobMultiCheck = 202;

void RunFieldCheck(HWND owner);
DWORD WINAPI FieldCheckWorker(LPVOID);
void FieldCheckSequence();

void RunMultiFieldCheck(HWND owner);
DWORD WINAPI MultiFieldCheckWorker(LPVOID);

// The jobs' progress dialog: a beep while a run goes, else the job code, the worker
// under the template and the page tool refreshed afterwards when `pageTool` is set.
void CheckJobRun(HWND owner, int32_t job, const char* templateName, LPTHREAD_START_ROUTINE worker, bool pageTool);
