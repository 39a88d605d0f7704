// The writers of the cable list document's other formats, called by CableListWrite row by
// row: the dBASE table and the CSV file, the HTML page with its list tables, and the
// Excel sheets of the job's workbook. Each works on the open document of
// CableListOutput(): its file (dBASE, CSV), the XML writer (HTML) or the workbook.
#pragma once

#include <cstdint>

#include "cablelists/cable_list_settings.h"
#include "packed_field.h"

namespace cablelists {

// The column switches and widths of one format's group of the settings, read by their
// bytes: the groups lie in the packed settings record.
struct CableListColumnGroup {
  const int32_t* switches;
  const int32_t* widths;
  const CableListSummaryWidths* summary;
  bool On(int32_t column) const { return PackedLoad(switches + column) != 0; }
  int32_t Width(int32_t column) const { return PackedLoad(widths + column); }
  int32_t Optical(int n) const { return PackedLoad(summary->optical + n - 1); }
  bool Stecker() const { return summary->steckerDescription != 0; }
};
CableListColumnGroup HtmlColumnGroup();
CableListColumnGroup XlsColumnGroup();
CableListColumnGroup CsvColumnGroup();
// The columns after the two ends, in their order: switch and width.
struct CableListTrailingColumn {
  int32_t column, width;
};
inline constexpr CableListTrailingColumn kTrailingColumns[5] = {{kSwitchCableABC, kWidthCableABC},
                                                               {kSwitchCableType, kWidthCableType},
                                                               {kSwitchCableConstruct, kWidthCableConstruct},
                                                               {kSwitchCableLonge, kWidthCableLonge},
                                                               {kSwitchCableComment, kWidthCableComment}};

// dBASE: the 641-byte header of the 19 character fields and the 338-byte rows.
constexpr int32_t kDbfHeaderLength = 641;
constexpr int32_t kDbfRecordLength = 338;
constexpr int32_t kDbfFields = 19;
// -1 starts the file (record count 0, header at the current position); any other mode
// writes the header again at the start with the count of the rows written.
void DbfHeaderWrite(int32_t mode);
// One row; skipped (error 562) when its qualified cable catalogue cannot be opened.
void DbfCableRowWrite(int32_t row);
// The text into the record buffer at `position`, converted (while a dBASE conversion
// runs) and cut to the length of field `field`.
void DbfFieldPut(int32_t position, const char* text, int32_t field);
int32_t DbfRecordCount();
const char* DbfRecordBuffer();

// CSV: true when the line cannot be built or written.
bool CsvHeaderWrite();
bool CsvCableRowWrite(int32_t row);

// HTML page: every writer is false on success; a failure clears the keep-running word.
struct CableListHtmlWidths {
  int32_t list = 0, optical = 0, quantity = 0, ends = 0, place = 0, page = 600;
};
CableListHtmlWidths& CableListHtmlTableWidths();
void HtmlTableWidthsCompute();
bool HtmlPageBegin();
bool WriteCableListHtml();
bool HtmlPageEnd();
bool HtmlListTitle(const char* title, int32_t width);
bool HtmlTableOpen(int32_t width, uint32_t colour, bool withRow);
bool HtmlSeparatorBar(int32_t width);
bool HtmlTableShut();
// The list tables.
bool HtmlCableListHeader();
bool HtmlCableListRow(int32_t row);
bool HtmlOpticalListHeader();
bool HtmlOpticalListRow(int32_t row);
bool HtmlQuantityHeader();
bool HtmlQuantityRow(const char* type, const char* construction, double length);
bool HtmlCableEndsHeader();
bool HtmlCableEndsRow(const char* type, const char* construction, int32_t count);

// Excel: the kit's width of a width setting (1/256 character).
int32_t XlsKitColumnWidth(int32_t setting);
// The bold header cell of the current sheet's row 0.
void XlsHeaderCellWrite(int32_t column, int32_t setting, const char* caption);
bool WriteCableListSheet(const char* title);
void XlsCableListRow(int32_t row);
bool XlsQuantitySheet();
bool XlsCableEndsSheet();
void XlsQuantityRow(const char* type, const char* construction, double length);
void XlsCableEndsRow(const char* type, const char* construction, int32_t count);

// The captions of the lists' columns (the dotted ones are replaced at the module's start
// from the plan strings 154-160, 162 and 272-274 where the plan library gives them), the
// optical columns' captions and the list titles' suffixes of the optical lists.
struct CableListFormatTexts {
  char serial[15];
  char designation[16];
  char from[13];
  char to[11];
  char sign[12];
  char type[12];
  char construction[17];
  char length[17];
  char name[17];
  char quantity[17];
  char pieces[14];
  char device[13];
  char connector[23];
  char opticalSuffix[64];
  char patchSuffix[64];
  char moduleVersion[16];      // the version the HTML page's head names
};
// Replaced with the document texts (CableListDocumentTextsLoad).
CableListFormatTexts& CableListFormatTextsGet();
// The caption of trailing column `index` (in the order of kTrailingColumns).
const char* CableListTrailingCaption(int index);

}  // namespace cablelists
