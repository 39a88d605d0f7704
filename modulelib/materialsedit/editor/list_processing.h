// The two long jobs of the materials list over the whole project, each on the worker
// thread of its progress dialog: the processing writes the materials or cost list into
// one file of the data folder (a table file, or a text, dBASE or HTML list) and then
// compresses the materials list unit of every selected field; the place list job
// rebuilds the devices and terminal lists of the selected fields' mounting places.
#pragma once

#include <string>

#include "win32.h"

namespace materialsedit {

// The windows the jobs report to: the list editor, whose multipliers they take over and
// whose places they prepare again, and the options dialog that started them.
struct ListJobWindows {
  HWND editor = nullptr;
  HWND options = nullptr;
};
ListJobWindows& ListJobs();

// The list's output file in the data folder without its extension.
std::string ListOutputBaseName();

DWORD WINAPI MaterialListProcessWorker(LPVOID);
DWORD WINAPI PlaceListsWorker(LPVOID);
// The per-field steps of the two jobs (0-based field index): 0 go on, 1 stop.
int FieldListUnitCompress(int fieldIndex);
int FieldPlaceListsBuild(int fieldIndex);

}  // namespace materialsedit
