// The ";" separated line files of the device templates and the type change tables: one
// open file at a time, written line by line from appended fields and read field by
// field. Texts are CP1250 bytes as stored; every line ends with CR LF and holds at most
// 4096 bytes.
#pragma once

#include <cstdint>

#include "win32_base.h"

constexpr int32_t kCsvLineSize = 4096;

// Opens the file for reading (0: it must exist, shared for reading) or for writing (1:
// the lines go to a temporary beside it until CsvFileFinish). 0 opened, 1 failed. A
// file that is open is closed first.
int32_t CsvFileOpen(const char* path, int32_t write);
// Closes the file; one being written is dropped and its old file stays.
void CsvFileClose();
// Ends the file being written: `whole`, it takes the old file's place, else the old file
// stays. A write that failed is told in a box owned by `owner` with the file's name.
// 0 when the file was put in place.
int32_t CsvFileFinish(HWND owner, bool whole);

// Writing: the line buffer, its fields and the write of the line with CR LF.
void CsvLineClear();
// Appends ";" (not before the first field) and the text; a text holding ";" or a double
// quote is written between double quotes with its quotes doubled. 1 when the line with
// its CR LF would not fit in 4096 bytes (the field is not appended), else 0.
int32_t CsvFieldAppend(const char* text);
// 1 when the line would not fit or the write was short, else 0.
int32_t CsvLineWrite();

// Reading. The first field of a line: bytes 1-32 before it are skipped; a field starting
// with a double quote runs to its closing quote ("" inside stands for one quote), any
// other to ";" or the line end (CR or LF). At most size - 1 bytes are kept: the rest of
// a longer field is passed over, never read as the next field. 1 when the end of the
// file was reached, else 0 (0 also when no file is open).
int32_t CsvFieldRead(char* buffer, int32_t size);
// The next byte of the open file, or 0 at its end (or with no file open for reading).
uint8_t CsvReadChar();
// The second field of the line whose first field was just read: empty when that field
// ended the line; leading spaces belong to the text; the rest of the line after it (any
// further fields) is passed over. 1 when the end of the file was reached, else 0.
int32_t CsvSecondFieldRead(char* buffer, int32_t size);
