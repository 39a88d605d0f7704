// The option boxes of a materials list's table file, opened from the processing
// dialog's buttons 32323-32326 in table output: the columns and data sheets common to
// every table ("SetTextListTableCommonBox"), the CSV separators ("SetTextListTableCVSBox"),
// the Excel workbook's columns, colours, borders and font ("SetTextListTableXLSBox") and
// the HTML table's ("SetTextListTableHTMBox"). Each edits a copy of the list record given
// as its parameter and writes it back only on OK (ends with 1; Cancel with 0). Also the
// three routines that keep the processing dialog's output controls in step with the
// chosen output mode, text list kind and table format.
#pragma once

#include <cstdint>

#include "materialsedit/materials_list_file.h"
#include "win32.h"

namespace materialsedit {

INT_PTR CALLBACK TableCommonOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TableCsvOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TableXlsOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TableHtmlOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the box of `format` (0 common, 1 CSV, 2 Excel, 3 HTML) over `values`, anchored at
// the pressed button; the box's result.
INT_PTR TableOptionsBoxRun(HWND dialog, int format, HWND anchor, MaterialsListFile* values);

// The processing dialog's output controls for the working values.
void TextListKindControlsUpdate(HWND dialog, const MaterialsListFile& values);
void OutputModeControlsUpdate(HWND dialog, const MaterialsListFile& values);
void TableFormatControlsUpdate(HWND dialog, const MaterialsListFile& values);

// The column switch of an export slot (1..12), null for the slots always present (name,
// type, quantities) and for slots out of range.
int32_t* TableSlotSwitch(MaterialsListFile& values, int slot);
bool TableSlotPresent(const MaterialsListFile& values, int slot);

}  // namespace materialsedit
