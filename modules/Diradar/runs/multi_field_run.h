// The multi-field run: the analysis passes and the total generations over every marked
// field in use, behind "Diradar_M". The run rewrites the phase words of the settings
// record so that each pass of the sequencer does its share, and puts them back at both
// ends, with the field marks.
#pragma once

#include <cstdint>

#include "win32.h"

void StartMultiFieldRun(HWND owner, int32_t mode);
DWORD WINAPI MultiFieldAnalysisWorker(LPVOID);
// 0 done, 1 broken off.
int AnalyzeMarkedFields(int32_t withPageWork, int32_t runPhases, int32_t linkFlag);
void AnalysisFieldReopen(int field);
// The title block of the current page, loaded without a redraw.
void TitleBlockLoadQuietly();
void FieldSelectionSave(uint8_t* buffer);
void FieldSelectionRestore(const uint8_t* buffer);
// The start of a worker that runs field by field under the progress dialog: the field
// bar reset to its range and single steps, and the log opened with the module's log name,
// its field-by-field heading and its start time. False when the log could not be opened.
bool FieldByFieldLogOpen();
