// The junction points of a field: free raster points where wires are joined without a
// device or terminal. The reset empties the project's junction list, the page pass
// collects each point with the far ends of its wires into its mounting place's record,
// and the optimisation groups the points of one potential into numbered chains, writes
// the numbers into the page work files and stores every place's record.
#pragma once

#include <cstdint>

#include "circuitshell/junction_records.h"

constexpr int32_t kMessageJunctionLinksFull = 612;
constexpr int32_t kMessageJunctionPlaceFull = 613;
constexpr int32_t kMessageJunctionConnector = 614;
constexpr int32_t kMessageJunctionNoFreeEntry = 620;

// The phases of the sequencer (page, argument as every step).
int32_t ResetJunctionPoints(int32_t page, int32_t argument);
int32_t AnalyzePageJunctionPoints(int32_t page, int32_t argument);
int32_t OptimizeJunctionPoints(int32_t page, int32_t argument);

// The record of the current place in memory, and the place (1-based, -1 none).
circuitshell::JunctionPlaceRecord& CurrentJunctionRecord();
int32_t CurrentJunctionPlace();
// Makes the place current: the record in memory is written (padded) first, then the
// place's own read.
void SwitchJunctionPlace(int32_t place);
// The record into level 0, element = the place's first word + 1: count x 169 + 8 bytes
// when exact, else whole blocks of 20 entries with one free block. Nothing for count 0.
void WriteJunctionPlaceRecord(int32_t place, bool exact);

// One stop-marked free cell: its wires traced and stored, the entry appended to its place.
void CollectJunctionPoint(int32_t page, int32_t rowBase, int32_t column, int32_t row);
// 0 go on, 1 stop (errors 612 and 614).
int32_t AddJunctionLink(circuitshell::JunctionEntry& entry, int32_t kind, int32_t column, int32_t row, int32_t valueA,
                        int32_t valueB, const char* nameA, const char* nameB, int32_t page, int32_t placeByte,
                        int32_t wireType);
// 2 when link k of entry b is a junction link to entry a's cell, else -1.
int32_t IsJunctionLinkTo(const circuitshell::JunctionEntry& a, const circuitshell::JunctionEntry& b, int32_t k);
// Groups the record's entries by potential in bus wire order, then the rest by their
// junction links, and numbers the chains; -1 (error 620) when no entry is left to place.
int32_t OrderAndNumberJunctions(circuitshell::JunctionPlaceRecord& record);
