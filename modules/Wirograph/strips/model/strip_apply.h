// The apply walks of the strip editors: the planned exchange, type change or
// renumbering carried over to the terminal cells of every page of the field that shows
// a terminal concerned, and to the strips' tables in the connection-points file (unit
// 13, opened by the editor's command) with their change marks; and the change-mark
// hint the three editors show for a strip.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

constexpr int kStripProgressText = 12023;
constexpr int kStripMarksHint = 10214;
constexpr int kStripMarksNote = 10304;

// Calls the callback for every terminal cell of the current page whose symbol is a
// terminal's (junctions and screw points are skipped); the sum of its results.
using TerminalCellCallback = int (*)(int column, int row, int rowOffset);
int TerminalCellWalk(TerminalCellCallback callback);

// The walk callbacks: 1 when the cell was rewritten.
int ExchangeTerminalCell(int column, int row, int rowOffset);
int TypeChangeTerminalCell(int column, int row, int rowOffset);
int TerminalRenumberCell(int column, int row, int rowOffset);

// The walks; each returns the number of rewritten cells (-1 when nothing was pending
// or the memory for the new tables was not there). The dialog shows the progress and
// the result in control 12023.
int ApplyStripExchange(HWND dialog);
int ApplyTypeChange(HWND dialog);
int TerminalRenumberPages(HWND dialog);

// The hint of a strip's change marks: " szerkesztések...", "áthelyezések...",
// "típus cserék...", "átsorszámozások..." joined by ", " into the hint's format; empty
// when no mark is set; the old-layout text instead when the file keeps no marks.
std::string StripChangeMarksText(int edited, int typeChanged, int moved, int renumbered, bool oldLayout);
void ShowStripChangeMarks(HWND dialog, int edited, int typeChanged, int moved, int renumbered, bool oldLayout);
