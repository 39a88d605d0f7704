// The analysis log's heading: the page count and the titles of what the run does, and
// the lines a plan-nature or realization run writes in its place for each field (its
// heading, one line per step that runs, and the release of the log file).
#pragma once

#include <cstdint>
#include <string>

// The heading into the open log: the pages analysed and the title of every phase,
// multi-field task, check job and generation the run's options and state choose.
void AnalysisLogWritePhaseList();
// Opens the log again for appending: 0 when the log is not in use or cannot be opened,
// else 1, after the heading line when `level` is not 0.
int32_t AnalysisLogHeadingLine(int32_t level);
// The line of one step (`textId` of the electrical string table with `electrical` set,
// else of the module's), ended by a point; nothing for an id of 0 or below.
void AnalysisLogStepLine(int32_t textId, int32_t electrical);
// Lets go of the log file, after a closing line break when `lineBreak` is set.
void AnalysisLogClose(int32_t lineBreak);
// The last title or step line written (the line of a field without places names it).
const std::string& AnalysisLogLastLine();
