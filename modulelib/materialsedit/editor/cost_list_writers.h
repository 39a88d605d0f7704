// The dBASE and HTML members of the list writers: the same list the text list shows,
// written as a dBASE file of one record per printed line or as one HTML page. Both work
// on the run's output state (list_output.h: the item, the totals, the pending caption,
// the block-closed word) and are handed to the run through `ListFileWriter`.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "materialsedit/pages/list_output.h"
#include "win32.h"

namespace materialsedit {

// The cable lists' dBASE writer bears some of these names too: the namespace keeps the
// two apart.

// The item text's lines: 40 slots of 80 bytes, a slot of the single byte 7 an empty line.
constexpr int kCostLineSlotSize = 80;
struct CostLineTable {
  char slots[kCommentSlots][kCostLineSlotSize];
};
CostLineTable& CostLines();
// Wraps the current item's text into the line table; the number of lines.
int TextLinesWrap();

// The dBASE list. Open chooses the layout by the list's maker and cost switches and
// starts the file beside its name (false when it cannot be made); Close puts a finished
// list in its place (a failure told in a box owned by `owner`) and drops an unfinished
// one, the old file kept either way.
bool CostDbfOpen(const char* path);
void CostDbfClose(HWND owner);
// What the run's output state holds while the list is open (the run only asks whether
// one is): the list's own token, never a file handle to write through.
HANDLE CostDbfHandle();
const ListFileWriter& CostDbfWriter();

void DbfHeaderWrite(int32_t mode);
void DbfRecordClear();
void DbfRecordWrite();
void DbfTextRecord(const char* text);
void DbfSeparator(int32_t sums);
void DbfListHeading();
void DbfGroupHeading(int32_t g);
void DbfCaptionBlock(const char* caption);
void DbfItemWrite(const char* number);
void DbfTotalsWrite();
void DbfListEnd();

// The HTML list, written through the module's XML writer opened by the run.
const ListFileWriter& CostHtmlWriter();
// True once the list end was written: only a whole page replaces the old file. Reset
// starts a page (the processing, when it opens the file).
bool CostHtmlFinished();
void CostHtmlReset();

void HtmlCostSeparator(int32_t doubled);
int HtmlCostCaption(const char* text);
void HtmlCostListHeading();
void HtmlCostGroupHeading(int32_t g);
void HtmlCostCaptionBlock(const char* caption);
void HtmlCostItemWrite(const char* number);
void HtmlCostTotalsWrite();
void HtmlCostListEnd();

// The texts both members write: a fixed field up to its zero, an amount by its format,
// a quantity as "%10i" (truncated toward zero).
template <size_t N>
std::string CostFieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}
std::string CostAmountText(const char* format, double value);
std::string CostWholeText(double value);

// The field index a group heading shows: the current field's for g < 0, else that of
// mounting place g; outside 0..255 the first.
int CostGroupFieldIndex(int32_t g);

}  // namespace materialsedit
