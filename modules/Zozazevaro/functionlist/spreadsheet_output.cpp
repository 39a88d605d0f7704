// The spreadsheet form of the lists over the platform's workbook writer. The formats
// follow the list's spreadsheet settings at the moment a cell is formatted; equal
// formats are registered once by the writer.
#include "spreadsheet_output.h"

#include <cstdio>
#include <cstring>

#include "cp1250.h"

namespace {

struct Job {
  HXLSBOOK book = nullptr;
  int row = 0;
};
Job& J() {
  static Job job;
  return job;
}

const XlsTableSettings& X() { return FunctionListOpt().XlsTable; }

int FontOf(int weight) {
  WCHAR face[32] = {};
  const char* name = X().XLSFontName;
  for (int i = 0; i < 31 && i < static_cast<int>(sizeof X().XLSFontName) && name[i]; ++i)
    face[i] = cp1250::kToUnicode[static_cast<uint8_t>(name[i])];
  if (!face[0]) std::memcpy(face, u"Arial", sizeof u"Arial");
  const int size = X().XLSFontSize > 0 ? X().XLSFontSize : 10;
  return XlsFontAdd(J().book, face, size * 20, weight, XLS_COLOUR_AUTO_FONT);
}

XLSCELLFORMAT FormatBase(int weight, int32_t colour) {
  XLSCELLFORMAT f{};
  f.font = FontOf(weight);
  f.numberFormat = XlsNumberFormatAdd(J().book, "@");
  f.vertical = XLS_VALIGN_CENTER;
  f.patternColour = XLS_COLOUR_AUTO_PATTERN;
  f.patternBackColour = XLS_COLOUR_AUTO_BACKGROUND;
  if (colour >= 0) {
    f.fillPattern = XLS_FILL_SOLID;
    f.patternColour = colour + 8;
  }
  return f;
}

void FormatSet(XlsCell cell, const XLSCELLFORMAT& f) {
  const int index = XlsCellFormatAdd(J().book, &f);
  if (index >= 0) XlsCellFormatSet(J().book, 0, cell.row, cell.column, index);
}

// Whether setting column j (1..6) is listed.
bool ColumnListed(int j) {
  const FunctionListSettings& s = FunctionListOpt();
  return !(j == 2 && !s.IsPlaceName) && !(j == 4 && !s.IsSubDevice);
}

}  // namespace

int XlsColumnWidth(int32_t setting) { return static_cast<uint16_t>(static_cast<int16_t>(setting * 130.78)); }

void XlsHeaderWrite() {
  XlsWorkbookDiscard();
  J().book = XlsWorkbookNew(1);
  XlsSheetRename(J().book, 0, "Funkciólista"_cp);
  J().row = 0;
  int i = 0;
  for (int j = 1; j <= 6; ++j) {
    if (!ColumnListed(j)) continue;
    const FunctionListColumn& c = X().column[j - 1];
    XlsColumnWidthSet(J().book, 0, i, XlsColumnWidth(c.width));
    SetExcelCellFormats({0, i});
    char name[34];
    std::snprintf(name, sizeof name, "%.33s", c.name);
    XlsCellTextSet(J().book, 0, 0, i, name);
    ++i;
  }
  J().row = 1;
}

void XlsCellWrite(const char* text, int column, int alignment, int edges, int32_t colour) {
  if (!J().book) return;
  ExcelDataCellFormat({J().row, column}, alignment, edges, colour);
  XlsCellTextSet(J().book, 0, J().row, column, text ? text : "");
}

void XlsRowEnd() { ++J().row; }

void SetExcelCellFormats(XlsCell cell) {
  XLSCELLFORMAT f = FormatBase(700, X().XLSHeaderColor);
  f.horizontal = XLS_HALIGN_CENTER;
  if (X().XLSGrid) f.borderLeft = f.borderRight = f.borderTop = f.borderBottom = XLS_BORDER_MEDIUM;
  FormatSet(cell, f);
}

void ExcelDataCellFormat(XlsCell cell, int alignment, int edges, int32_t colour) {
  XLSCELLFORMAT f = FormatBase(400, colour);
  f.horizontal = alignment == 1 ? XLS_HALIGN_CENTER : XLS_HALIGN_JUSTIFY;
  if (X().XLSGrid) {
    f.borderLeft = (edges & 1) ? XLS_BORDER_MEDIUM : XLS_BORDER_THIN;
    f.borderRight = (edges & 2) ? XLS_BORDER_MEDIUM : XLS_BORDER_THIN;
    f.borderTop = f.borderBottom = XLS_BORDER_THIN;
  }
  FormatSet(cell, f);
}

bool XlsWorkbookFinish(const char* path, DWORD* error) {
  if (!J().book) {
    if (error) *error = ERROR_INVALID_HANDLE;
    return false;
  }
  SetLastError(0);
  const bool ok = XlsWorkbookSave(J().book, path) != 0;
  if (error) *error = ok ? 0 : (GetLastError() != 0 ? GetLastError() : static_cast<DWORD>(ERROR_WRITE_FAULT));
  XlsWorkbookDiscard();
  return ok;
}

void XlsWorkbookDiscard() {
  if (J().book) XlsWorkbookClose(J().book);
  J().book = nullptr;
  J().row = 0;
}
