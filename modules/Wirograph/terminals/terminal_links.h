// Short-circuit and rail links between the logical terminals of the page: their numbers
// in the terminals' number words, their drawn lines (graphic types 28000 + n and
// 30000 + n on layer 16), the commands that make and remove them, the link choice dialog
// of a terminal and the routines that show a terminal's links and the running trail.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "raster/wires/cell_records.h"
#include "win32.h"
#include "logical/wire_lines.h"

constexpr int32_t kShortLinkType = 28000;
constexpr int32_t kRailLinkType = 30000;
constexpr int32_t kLinkLayer = 16;
constexpr int32_t kMostLinks = 64;
constexpr int32_t kLinkTrailPoints = 64;

// The running link command's points; the last is the rubber band's origin.
struct LinkTrail {
  int32_t count = 0;
  double x[kLinkTrailPoints] = {};
  double y[kLinkTrailPoints] = {};
};
LinkTrail& RunningLinkTrail();

// Flag bits of a rail trail entry.
enum RailEntryFlag : uint8_t { kRailS1Used = 1, kRailS2Used = 2, kRailFixed = 4, kRailFixedTwo = 8 };
struct RailTrailEntry {
  int16_t column = -1, row = -1;  // -1, -1 a free route point
  uint8_t flags = 0;
};
struct RailTrail {
  int16_t count = 0;
  RailTrailEntry entry[kLinkTrailPoints];
};
RailTrail& RunningRailTrail();

// The link numbers of a terminal cell, 0 none (the page's accessors give -1 for none).
int32_t TerminalR1(int32_t column, int32_t row);
int32_t TerminalR2(int32_t column, int32_t row);
int32_t TerminalS1(int32_t column, int32_t row);
int32_t TerminalS2(int32_t column, int32_t row);
bool TerminalHasLinks(int32_t column, int32_t row);

// Level 0 writes R1 (S1), any other R2 (S2); a number of 0 or less clears it.
void SetTerminalShortNumber(int32_t level, int32_t column, int32_t row, int32_t number);
void SetTerminalRailNumber(int32_t level, int32_t column, int32_t row, int32_t number);

// A cell of a two-cell terminal carries one level: 2 when its first-cell bit equals its
// reversed bit, else 1; 0 for a cell that may take either.
int32_t TerminalFixedLevel(int32_t column, int32_t row);

// The smallest n of 1-64 without a line of graphic type base + n on the page; 0 none.
int32_t LinkNumberFree(int32_t baseType);

// What a terminal offers a short-circuit link.
struct ShortLinkEnd {
  int32_t fixedLevel = 0;  // 0 free, 1 or 2
  bool r1Used = false, r2Used = false;
};
struct LinkCheck {
  int32_t level = -1;      // 0 level 1, 1 level 2, -1 refused
  int32_t message = 0, second = 0;
};
// The source of a new link alone: the message that refuses it, or 0.
int32_t ShortLinkSourceMessage(const ShortLinkEnd& source);
// The target against the source (the target cell being the source gives 663 first).
LinkCheck ShortLinkTargetCheck(const ShortLinkEnd& source, const ShortLinkEnd& target, bool sameCell);
// The rail message of the current terminal given the levels the earlier ones block
// (bits 0 and 1), `first` for the rail's first terminal.
LinkCheck RailLinkTerminalCheck(bool first, uint8_t blocked, uint8_t flags);
// The flag byte of a terminal in a rail trail.
uint8_t RailEntryFlags(int32_t column, int32_t row);

// Writes a short-circuit link between two terminals from the running trail; 0 written,
// 1 refused (a beep, or message 108 when all 64 numbers are taken).
int32_t ShortLinkCreate(int32_t level, int32_t sourceColumn, int32_t sourceRow, int32_t targetColumn,
                        int32_t targetRow);
// Writes a rail link through the terminals of the rail trail.
int32_t RailLinkCreate(int32_t level);

// The first polyline of the graphic type, drawn; with del also erased and deleted. 1
// found, 0 none.
int32_t LinkLineFind(int32_t graphicType, int32_t del);
// The link line under the point removed after the question; 1 a line was found.
int32_t LinkLineRemoveAtPoint(double x, double y);
// Removes the link of a terminal (several links: the link choice dialog decides).
void TerminalLinkRemove(int32_t column, int32_t row);

// The link choice dialog of a terminal: 0 when the caller shall remove the terminal
// too, 1 otherwise (also after Cancel).
int32_t TerminalAddDeleteDlg(int32_t offerRemoval, int32_t x1, int32_t y1, int32_t levelTwoCell, int32_t x2,
                             int32_t y2);
// What the dialog works on; tests answer the dialog through it.
struct TerminalLinkChoice {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool levelTwoCell = false, offerRemoval = false;
  int32_t number[4] = {};          // R1, R2, S1, S2
  int32_t lineType[4] = {};
  int32_t partnerColumn[2] = {}, partnerRow[2] = {};
  bool partnerFound[2] = {};
  bool chosen[4] = {};
  bool removeTerminal = false;
};
TerminalLinkChoice& CurrentLinkChoice();
INT_PTR CALLBACK TerminalAddDeleteDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The removal of the chosen links of the dialog's terminal.
void TerminalLinkChoiceApply(const TerminalLinkChoice& choice);

void TerminalLinksDraw(int32_t x1, int32_t y1);
void RailTerminalsHighlight(int32_t on);
void ShortLinkEndsHighlight(int32_t on, int32_t xa, int32_t ya, int32_t xb, int32_t yb);
void LinkTrailDraw();
void LinkTrailEnd();
void TerminalCellRedrawTrace(int32_t column, int32_t row, int32_t trace, int32_t direction);

// The commands 13025 (short-circuit link), 13026 (rail link) and 10120 (link removal).
void ShortLinkCommandStart();
void ShortLinkNextPoint();
int32_t ShortLinkStep();
void RailLinkCommandStart();
void RailLinkNextPoint();
int32_t RailLinkStep();
void LinkRemoveCommandStart();
int32_t LinkRemoveStep();

// The level swap of a terminal's links after its edit. What the modify operation hands
// over.
struct LinkSwapRequest {
  int32_t column = 0, row = 0;
  bool partner = false;
  int32_t partnerColumn = 0, partnerRow = 0;
  bool shortMaySwap = false, railMaySwap = false;
  bool shortChosen = false, railChosen = false;
  bool reversalChanged = false;
};
LinkSwapRequest& CurrentLinkSwap();
void TerminalLinkLevelSwap(int32_t apply);
void ShortLinkGroupRebuild(int32_t number, uint8_t* visit, int32_t apply, int32_t levelFlag);
void RailLinkGroupRebuild(int32_t number, uint8_t* visit, int32_t apply, int32_t levelFlag);
void LinkLevelSwapApply(uint8_t* visit);

// The short-circuit and rail lines through the cell's terminal, at most `most`, their
// points relative to the new cell (its leader lines: TerminalLeaderLinesCollect).
void TerminalLinkLinesCollect(int32_t column, int32_t row, int32_t newColumn, int32_t newRow, int32_t most,
                              int32_t* count, logical::CollectedPolyline* shapes);
// The drawn wire lines (graphic types 800000-800127) with an end at the cell's point.
int32_t LeaderLinesAt(int32_t column, int32_t row);

