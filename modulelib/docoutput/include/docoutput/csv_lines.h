// The CSV writer of the list exports: one line at a time in a fixed buffer, a field
// quoted when it holds the delimiter or the quote (an inner quote doubled), the line
// written with CR LF; overflows and write errors go into the job log. Also the dialog in
// which the user picks the delimiter and the text quote.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulekit {
class FileBeside;
}  // namespace modulekit

namespace docoutput {


constexpr int kCsvLineSize = 4096;

void CsvStart(char delimiter, char quote);
void CsvLineBegin();
// 0 added, 1 the line is full (logged).
int CsvFieldAdd(const char* text);
// 0 written, 1 the line did not fit or the write failed (logged).
int CsvLineEnd(HANDLE file, const char* fileName);
// The same into a file written beside its place, whose Error() keeps a failed write's.
int CsvLineEnd(modulekit::FileBeside& file, const char* fileName);
const char* CsvLine();
// A delimiter none of ";" "," blank and code 7 becomes ";"; a quote other than the
// double quote and code 27 becomes the double quote.
void CsvPairNormalise(char& delimiter, char& quote);
// 1 with the chosen pair written back, 0 cancelled.
int ShowCsvDelimiterDialog(HWND owner, int anchorControl, char* delimiter, char* quote);

}  // namespace docoutput
