// The data search of the page's terminals: "SorkapAdatKeresesBox" (commands 22106 and
// the terminal search's button 26019) with its two halves "SorkapLecKeresesBox" (22101,
// by strip) and "SorkapTipusKeresesBox" (22102, by type). They tell what the current
// page's terminals have, mark the matching terminals at once or end with the criterion
// the caller marks.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

// What one run of the dialogs chose: the criterion code of MarkTerminalsOnPage (0 none)
// with the type index and the strip index it takes.
struct TerminalDataChoice {
  int32_t criterion = 0;
  int32_t typeIndex = -1;  // 0-29, -1 none present
  int32_t stripIndex = -1; // 0-61, -1 none present
};
TerminalDataChoice& TerminalDataSearch();

// Scans the page and runs "SorkapAdatKeresesBox": the criterion chosen, 0 when none.
int32_t TerminalDataSearchDlg(HWND owner);
INT_PTR CALLBACK TerminalDataSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs one of the three templates over the page summary already scanned: the criterion.
int32_t TerminalDataSearchRun(HWND owner, const char* templateName, int32_t helpTopic);

void DataSearchRefresh(HWND dialog);
void DataStripListFill(HWND dialog);
void DataStripSelect(HWND dialog, int32_t strip);
void DataTypeSelect(HWND dialog, int32_t typeIndex);
// The strip list's line of strip (0-61): "1 .léc......." with a tab and "Van......" when
// the page has terminals of it.
std::string DataStripLine(int32_t strip);

// The terminals of a type on every page of the field (at most 253 a page), counted over
// each page's stored raster; the shown page comes back afterwards. counts[page], page
// 1-512. With a dialog its control 10414 tells the page being read, and the end.
void TypePageCount(int32_t typeIndex, int16_t* counts, HWND dialog = nullptr);
// The row text of the terminal count of a page: "(3)", or "(>252)" for 253.
std::string TypePageCountText(int16_t count);
// The own columns of a row of the page list (item data: page - 1): the "Select" glyph
// (its second picture when the page has terminals of the type) with the page number,
// and the count text.
void TypePageRowExtra(HDC dc, const RECT* row, int32_t itemData);
// "TerminalTypeInPages": the pages with terminals of the chosen type; OK makes the chosen
// page current and marks them. 0 when cancelled.
int32_t TerminalTypeInPagesDlg(HWND owner);
INT_PTR CALLBACK TerminalTypeInPagesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
