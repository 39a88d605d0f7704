// The connection point search of command 16002, "AtkotesKeresBox": the junction points
// that the plan analysis wrote for the current mounting place's field into the junction
// list work file, listed with their page references and the devices, cables, terminals
// and wire types they join; the chosen one shown on its page and marked. Also the jump
// to a terminal with the marks of the terminals of its connection point.
// The dialog's junction point page is "AtkotesListaBox", over the junction list work
// file.
#pragma once

#include <cstdint>
#include <string>

#include "list_control.h"
#include "raster/wires/cell_records.h"
#include "win32.h"

// Where the ends of a chain member stand (page 0: not known): end A, and end B at up to
// four connection points.
struct ChainMemberPosition {
  uint8_t kindA = 0;
  int16_t pageA = 0, columnA = 0, rowA = 0;
  uint8_t kindB = 0;
  int16_t pageB[4] = {}, columnB[4] = {}, rowB[4] = {};
};

void ConnectionPointSearchCommand();
INT_PTR CALLBACK BindingsSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
HWND BindingsSearchPageCreate(HWND tab, int32_t page);
INT_PTR CALLBACK JunctionListPageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void JunctionPointRowPaint(const DRAWITEMSTRUCT* item, ListControlDesc* record);

// The project junction record of the field as read (346,120 bytes) and its point count.
uint8_t* JunctionPoints();
int32_t JunctionPointCount();
// The text of one 40-byte end entry of a junction point: a cable by the number the field
// shows it with and its core, a device, a terminal or a wire type.
std::string JunctionEndText(const uint8_t* end);
// The name (and strip) of the chain a junction point belongs to, shown in junction mode 2.
std::string JunctionPointChainText(int32_t point);
// The texts of a junction point's columns: page reference and the four ends.
std::string JunctionPointColumnText(int32_t point, int32_t column);

// 0 when the point's page was shown with the point marked.
int32_t GoToJunctionPoint(int32_t point);
// 0 when the terminal's page was shown with the terminal marked (and, asked for, every
// other terminal of the page with its number, place and strip).
int32_t GoToTerminal(int32_t page, int32_t column, int32_t row, int32_t markSame);
// The current mounting place's designation into control 10504.
void PlaceTitleShow(HWND dialog);

// The chain page "LancolasListaBox": the field's chains and the members of the chosen one.
INT_PTR CALLBACK ChainListPageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void ChainRowPaint(const DRAWITEMSTRUCT* item, ListControlDesc* record);
void ChainMemberRowPaint(const DRAWITEMSTRUCT* item, ListControlDesc* record);
// The field junction record (25,095 bytes) and the chosen chain's page junction record
// (278,671 bytes) as read, their counts and entries (null outside).
uint8_t* JunctionChains();
int32_t ChainCount();
const uint8_t* ChainEntry(int32_t chain);
uint8_t* ChainMembers();
int32_t ChainMemberCount();
const uint8_t* ChainMemberEntry(int32_t member);
// Reads the members of the chain and where their ends stand.
void ChainChoose(int32_t chain);
const ChainMemberPosition* ChainMemberPositionOf(int32_t member);
// The texts of a member's end (0 A, 1 B): device or strip designation.
std::string ChainMemberEndText(int32_t member, int32_t end);
// Shows one end of a chain member: end A, or with `secondEnd` end B at the chosen
// position. 0 shown, 1 nothing to show.
int32_t GoToChainMember(int32_t member, bool secondEnd, int32_t position);
