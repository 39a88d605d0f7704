// The lists' spreadsheet form: one workbook per job with a header row and data rows in
// the formats of the list's spreadsheet settings.
#pragma once

#include <cstdint>

#include "function_list_settings.h"
#include "docoutput/list_choosers.h"
#include "win32.h"
#include "win32_excel.h"

// A cell of the job's sheet.
struct XlsCell {
  int row, column;
};

// Starts the job's workbook and writes the function list's header row; the row index
// becomes 1.
void XlsHeaderWrite();
// One data cell in the current row: alignment kind 1 centres, others justify; edge
// flag 1 marks the first column, 2 the last; colour a palette position or -1.
void XlsCellWrite(const char* text, int column, int alignment, int edges, int32_t colour);
// The current row is complete: the next cell goes into the row below.
void XlsRowEnd();
void SetExcelCellFormats(XlsCell cell);
void ExcelDataCellFormat(XlsCell cell, int alignment, int edges, int32_t colour);
// Saves the job's workbook under a Windows path and closes it; false when it could not
// be written (it is closed all the same), with the system's error in *error.
bool XlsWorkbookFinish(const char* path, DWORD* error = nullptr);
// Closes the job's workbook without saving (a cancelled job).
void XlsWorkbookDiscard();
// The sheet column width of a width setting (10..200).
int XlsColumnWidth(int32_t setting);
