// The cable analyses of a field: the cable core marks of the pages (part code 252) turned
// into the cables of the fields' cable files, the cables numbered between their places,
// their automatic designations, the cores' positions written into the page work files for
// the number write-back, the cores' ends traced and the cables' device ends checked.
#pragma once

#include <cstdint>

// 27: the user stopped the run (the keep-running word was cleared).
constexpr int32_t kCableRunStopped = 27;

// The steps of the sequencer.
int32_t ResetCables(int32_t page, int32_t argument);
int32_t AnalyzePageCableMarks(int32_t page, int32_t argument);
int32_t NumberCables(int32_t page, int32_t argument);
int32_t AnalyzePageCableReferences(int32_t page, int32_t argument);
int32_t CheckCableEnds(int32_t page, int32_t argument);

// 2, or -1 when an index could not be written.
int32_t ResetCableCores();
void AssignCoreMark(int32_t page, int32_t rowBase, int32_t column, int32_t row);
// The mark at (column, row) whose wire ends at the two cells with the two (place, rail)
// pairs given: its cable and core found or made.
void RegisterCoreMark(int32_t rowBase, int32_t column, int32_t row, int32_t page, int32_t page2, int32_t page3,
                      int32_t firstColumn, int32_t secondColumn, int32_t secondRow, int32_t firstRow,
                      int32_t firstPlace, int32_t firstRail, int32_t secondPlace, int32_t secondRail);
void StoreCoreMarkData(int32_t core, int32_t fixedCore, int32_t page, int32_t page2, int32_t page3, int32_t column,
                       int32_t firstColumn, int32_t secondColumn, int32_t row, int32_t firstRow, int32_t secondRow);

void DropUnmarkedCables();
int32_t NumberFieldCables();
int32_t NumberCablesFromPlace(int32_t* position, int32_t orderIndex, int32_t rail);
int32_t NumberCablesBetweenPlaces(int32_t* position, int32_t placeA, int32_t railA, int32_t placeB, int32_t railB);
void SwapCableIndexEntries(int32_t a, int32_t b);
int32_t AssignAlphanumericCableIds();
int32_t WriteCablePositionLines();
// -1 done, 0 a page work file could not be opened, 27 stopped.
int32_t AppendCableWorkLines(int32_t field, int32_t cableIndex);

// The core index of the mark, or -1.
int32_t AnalyzeCables(int32_t page, int32_t rowBase, int32_t column, int32_t row, int32_t followPages);
void ReportCoreMarkMismatch(int32_t error, int32_t page, int32_t column, int32_t row, int32_t cableIndex,
                            int32_t core, int32_t foundCable, int32_t foundCore, int32_t foundBreak);
int32_t CheckCableEndsOfCable(int32_t field, int32_t cableIndex);

// A cable of field f's file that no core mark placed when the run began (one entered in
// the cable list): the analysis keeps it as it is.
bool CableNeverPlaced(int32_t field, int32_t index);

// The fields that own an active mounting place of the open field: 2 active, 255 not.
void CableFieldsMark(uint8_t* table255);
