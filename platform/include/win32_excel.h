// Spreadsheet workbooks in the Excel 97 (BIFF8) form, kept in a compound file: sheets of
// text cells with column widths, and the format table the list exports build (fonts,
// number formats, cell formats with alignment, borders and fills). A workbook is built
// in memory and saved whole. Texts are CP1250; rows 0..65535, columns 0..255.
#pragma once

#include "win32_base.h"

typedef struct XlsWorkbook* HXLSBOOK;

// Horizontal and vertical alignment of a cell format.
#define XLS_HALIGN_GENERAL 0
#define XLS_HALIGN_LEFT 1
#define XLS_HALIGN_CENTER 2
#define XLS_HALIGN_RIGHT 3
#define XLS_HALIGN_JUSTIFY 5  // the text wraps inside its column
#define XLS_VALIGN_TOP 0
#define XLS_VALIGN_CENTER 1
#define XLS_VALIGN_BOTTOM 2
// Border line styles.
#define XLS_BORDER_NONE 0
#define XLS_BORDER_THIN 1
#define XLS_BORDER_MEDIUM 2
// Fill patterns.
#define XLS_FILL_NONE 0
#define XLS_FILL_SOLID 1
// Colour indices: 8..63 the palette, these the automatic ones.
#define XLS_COLOUR_AUTO_FONT 32767
#define XLS_COLOUR_AUTO_PATTERN 64
#define XLS_COLOUR_AUTO_BACKGROUND 65

typedef struct XLSCELLFORMAT {
  int font;          // index from XlsFontAdd
  int numberFormat;  // index from XlsNumberFormatAdd
  int horizontal;    // XLS_HALIGN_*
  int vertical;      // XLS_VALIGN_*
  int borderLeft, borderRight, borderTop, borderBottom;  // XLS_BORDER_*
  int fillPattern;   // XLS_FILL_*
  int patternColour, patternBackColour;  // colour indices
  int rotation;      // 0 none, 1..90 degrees counterclockwise, 91..180 clockwise
  int wrap;          // 1: the text wraps inside its column (a justified one always does)
} XLSCELLFORMAT;

// A new workbook with the given number of sheets (1..255), named "Sheet1", ...
TARVO_EXPORT HXLSBOOK XlsWorkbookNew(int sheets);
TARVO_EXPORT BOOL XlsSheetRename(HXLSBOOK book, int sheet, LPCSTR name);
// Width in 1/256 of a character.
TARVO_EXPORT BOOL XlsColumnWidthSet(HXLSBOOK book, int sheet, int column, int width);
// A text cell (at most 32767 characters); the cell keeps its format. A row whose
// wrapping texts take more lines than one, or whose turned texts rise higher than a
// line, gets the height of its tallest cell, measured in the cell's font.
TARVO_EXPORT BOOL XlsCellTextSet(HXLSBOOK book, int sheet, int row, int column, LPCSTR text);
// A number cell, a NUMBER record; the cell keeps its format.
TARVO_EXPORT BOOL XlsCellNumberSet(HXLSBOOK book, int sheet, int row, int column, double value);
// An integer cell, an RK record (-536870912..536870911); the cell keeps its format.
TARVO_EXPORT BOOL XlsCellIntegerSet(HXLSBOOK book, int sheet, int row, int column, int value);
// Gives a cell (made empty when it was not there) a format from XlsCellFormatAdd.
TARVO_EXPORT BOOL XlsCellFormatSet(HXLSBOOK book, int sheet, int row, int column, int format);

// Registers a font (face in wide characters, at most 31; height in twentieths of a
// point; weight 100..1000; colour index) and returns its index, -1 when refused. An
// equal font registered before gives its index.
TARVO_EXPORT int XlsFontAdd(HXLSBOOK book, LPCWSTR face, int height, int weight, int colour);
// Registers a number format text ("@", "0.00") and returns its index.
TARVO_EXPORT int XlsNumberFormatAdd(HXLSBOOK book, LPCSTR format);
// Registers a cell format and returns its index; an equal one gives its index. -1 when
// a field is out of range.
TARVO_EXPORT int XlsCellFormatAdd(HXLSBOOK book, const XLSCELLFORMAT* format);

// The document's summary (title, author; CP1250, at most 255 characters each), written
// as the workbook's SummaryInformation stream, which spreadsheet programs show as its
// properties. Null or "" leaves one out.
TARVO_EXPORT BOOL XlsDocumentInfoSet(HXLSBOOK book, LPCSTR title, LPCSTR author);
// A sheet's page set-up: paper (DMPAPER_ number: 9 is A4), landscape or portrait, and
// the pages the sheet is fitted to across and down (0: as many as it takes; both 0:
// printed at 100 %).
TARVO_EXPORT BOOL XlsPageSetupSet(HXLSBOOK book, int sheet, int paper, BOOL landscape, int fitWide, int fitTall);

// Writes the workbook under a Windows path; the old file is replaced only by a complete
// new one. FALSE (GetLastError) when it cannot be written.
TARVO_EXPORT BOOL XlsWorkbookSave(HXLSBOOK book, LPCSTR windowsPath);
TARVO_EXPORT void XlsWorkbookClose(HXLSBOOK book);

// RGB (0x00RRGGBB) of a colour index 8..63 of the default palette; 0 outside it.
TARVO_EXPORT DWORD XlsPaletteColour(int index);
