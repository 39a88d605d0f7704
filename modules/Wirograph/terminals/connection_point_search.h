// The connection point search of command 16002, "AtkotesKeresBox": the junction points
// that the plan analysis wrote for the current mounting place's field into the junction
// list work file, listed with their page references and the devices, cables, terminals
// and wire types they join; the chosen one shown on its page and marked. Also the jump
// to a terminal with the marks of the terminals of its connection point.
#pragma once

#include <cstdint>
#include <string>

#include "list_control.h"
#include "win32.h"

void ConnectionPointSearchCommand();
INT_PTR CALLBACK BindingsSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
HWND BindingsSearchPageCreate(HWND tab, int32_t page);
INT_PTR CALLBACK JunctionListPageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void JunctionPointRowPaint(const DRAWITEMSTRUCT* item, ListControlDesc* record);

// The project junction record of the field as read (346,120 bytes) and its point count.
uint8_t* JunctionPoints();
int32_t JunctionPointCount();
// The texts of a junction point's columns: page reference and the four ends.
std::string JunctionPointColumnText(int32_t point, int32_t column);

// 0 when the point's page was shown with the point marked.
int32_t GoToJunctionPoint(int32_t point);
// 0 when the terminal's page was shown with the terminal marked (and, asked for, every
// other terminal of the page with its number, place and strip).
int32_t GoToTerminal(int32_t page, int32_t column, int32_t row, int32_t markSame);
// Draws the first polyline of the graphic type to the target; 1 when there was one.
int32_t PolylineOfTypeDraw(int32_t graphicType, int32_t target);
// The current mounting place's designation into control 10504.
void PlaceTitleShow(HWND dialog);
