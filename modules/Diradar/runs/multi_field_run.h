// The multi-field run: the analysis passes and the total generations over every marked
// field in use, behind "Diradar_M". The run rewrites the phase words of the settings
// record so that each pass of the sequencer does its share, and puts them back at both
// ends, with the field marks.
#pragma once

#include <cstdint>

#include "base/analysis_fields.h"
#include "win32.h"

void StartMultiFieldRun(HWND owner, int32_t mode);
DWORD WINAPI MultiFieldAnalysisWorker(LPVOID);
// 0 done, 1 broken off.
int AnalyzeMarkedFields(int32_t withPageWork, int32_t runPhases, int32_t linkFlag);
