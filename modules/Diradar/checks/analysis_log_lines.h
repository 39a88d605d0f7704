// The lines the plan-nature run writes into the analysis log of each field: its heading,
// one line per step that runs, and the release of the log file after the field.
#pragma once

#include <cstdint>

// Opens the log again for appending: 0 when the log is not in use or cannot be opened,
// else 1, after the heading line when `level` is not 0.
int32_t AnalysisLogHeadingLine(int32_t level);
// The line of one step (`textId` of the electrical string table with `electrical` set,
// else of the module's), ended by a point; nothing for an id of 0 or below.
void AnalysisLogStepLine(int32_t textId, int32_t electrical);
// Lets go of the log file, after a closing line break when `lineBreak` is set.
void AnalysisLogClose(int32_t lineBreak);
