// The function list's job: the walk over the chosen fields, their mounting places, the
// places' devices and terminal strips, the rows of every terminal with a function
// description, written as CSV or HTML under the shared progress dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "function_list_html.h"
#include "win32.h"

namespace modulekit {
class FileBeside;
}  // namespace modulekit

namespace modulelib {
struct ConnectionPointEntry;
}  // namespace modulelib

// How strip terminals are labelled: the designation settings' terminal prefix and
// level suffixes.
struct TerminalTextSettings {
  char prefix = 0;        // written when its code is 33..127
  bool levelSuffix = false;
  char separator = 0;     // above 0: written before the level character
  char base = 0;          // above 0: the level's character is base + level
};
TerminalTextSettings& TerminalTexts();

// The terminal text of entry index t (strip first number s) at a level, into size bytes.
void TerminalLabelBuild(const modulelib::ConnectionPointEntry& entry, int t, int level, int first, char* out, int size);

// The rows of the current apparatus (cards in use, then single terminals), each with a
// function description; the card column holds the terminal group's name.
std::vector<FunctionListRow> DeviceFunctionRows();
// The rows of a strip's entries: a present entry's level-0 row, then its levels.
std::vector<FunctionListRow> StripFunctionRows(const modulelib::ConnectionPointEntry* entries, int count, int first);

// The devices and strips of the open field's place record index with their rows
// (items without rows are left out).
std::vector<FunctionListItem> PlaceDeviceItems(int placeIndex);
std::vector<FunctionListItem> PlaceStripItems(int placeIndex);

// The CSV head line and the lines of one item; false when a line failed.
bool FunctionListCsvHead(modulekit::FileBeside& file, const char* path);
bool FunctionListCsvItem(modulekit::FileBeside& file, const char* path, const FunctionListItem& item, bool device);

// The cells of one row in column order (absent columns left out), and the index of the
// card column or -1.
std::vector<std::string> FunctionListRowCells(const FunctionListItem& item, const FunctionListRow& row, bool device,
                                              int* cardColumn);
// The rows of one item into the job's workbook.
void FunctionListXlsItem(const FunctionListItem& item, bool device);

int FunctionListFieldWrite(int fieldNumber);
DWORD WINAPI FunctionListWorker(LPVOID);
void ProgressAdvance(int steps);
// Runs the job modally over the owner; 1 at once while one runs. 1 when errors were
// counted.
int ShowFunctionListMadeDialog(HWND owner);
