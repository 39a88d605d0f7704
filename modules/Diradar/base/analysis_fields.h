// The fields of a run: the marks of the fields a multi-field run works on, kept and put
// back, the field's data opened and switched with its heading in the log, the field bar
// of the progress dialog and the log opened for a field-by-field run.
#pragma once

#include <cstdint>

#include "win32.h"

// The field marks the multi-field run works on (byte f - 1 for field f).
uint8_t* AnalysisFieldMarks();
// How a run heads each field in the log: the analyses and generations with the field
// label of the electrical library ("   Mező: =X" after an empty line), the checks with
// their own fixed label ("     Mező:..... =X" after a line of one blank).
enum class FieldLogHeading { kAnalysis, kCheck };
// The field's data opened for a run and its header lines written to the log:
// "(%i.) " and the field in the progress dialog, the places read, the log lines, then
// the run's own lines of what it does (the selected phases without `headerLines`). 0 open.
int AnalysisFieldOpenAndLog(int field, int pageKind, void (*headerLines)() = nullptr,
                            FieldLogHeading heading = FieldLogHeading::kAnalysis);
// Closes the open field's unit and makes `field` current: 0 open.
int AnalysisFieldSwitch(HWND owner, int field);
// Logs module text 601 and the location line of a field without places, its label that
// of the run's field heading.
void AnalysisFieldWithoutPlaces(int field, FieldLogHeading heading = FieldLogHeading::kAnalysis);
// The field bar 1623 of "Diradar_M": its expected total, and a step of n (-1 starts it).
int32_t& FieldProgressExpected();
void ProgressAdvance(int n);
// The field's data opened again after a run that went over other fields: its circuit
// pages, places, bus wires, terminal types, plan data, wire types and title block.
void AnalysisFieldReopen(int field);
// The page number offsets of every field (`FieldPageNumberOffsets`) for the circuit
// pages, the pages the analyses report on: the open field is turned to its circuit pages
// and their counts first.
void AnalysisCircuitPageOffsetsLoad();
// The title block of the current page, loaded without a redraw.
void TitleBlockLoadQuietly();
void FieldSelectionSave(uint8_t* buffer);
void FieldSelectionRestore(const uint8_t* buffer);
// The start of a worker that runs field by field under the progress dialog: the field
// bar reset to its range and single steps, and the log opened with the module's log name,
// its field-by-field heading and its start time. False when the log could not be opened.
bool FieldByFieldLogOpen();
