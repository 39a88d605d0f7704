// The materials list as a table file: the twelve column slots every format shares, the
// content of each slot per item kind, an item's quantity in a table column, the totals,
// the order of the run, and the three writers (CSV, HTML, the Excel workbook).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/file_beside.h"
#include "qualified_db.h"
#include "stores/catalogue_records.h"
#include "win32.h"
#include "win32_excel.h"

namespace materialsedit {

// The column slots, in their fixed order; slot 6 stands for every table column.
enum ExportSlot {
  kSlotNumber = 1,
  kSlotMaterialNumber,
  kSlotName,
  kSlotType,
  kSlotMaker,
  kSlotQuantities,
  kSlotTotal,
  kSlotUnitPrice,
  kSlotPriceTotal,
  kSlotUnitTime,
  kSlotTimeTotal,
  kSlotComment,
};
constexpr int kExportSlots = 12;

// The CSV row being assembled, field by field, in a 4,096-byte buffer.
struct CsvRowBuffer {
  char bytes[4096];
  size_t length;
  int32_t fields;
};

// One export: what its writers share from the file's start to its end, handed to each
// of them by the caller that runs the export.
struct TableExportRun {
  char path[260] = "";
  HWND owner = nullptr;          // the window its boxes belong to (the worker's progress dialog)
  int32_t format = 0;            // 0 CSV, 1 Excel, 2 HTML
  int32_t rows = 0;              // 0 while the caption row is written
  int32_t columns = 0;
  double priceTotal = 0;
  double timeTotal = 0;
  int32_t tableWidth = 0;        // HTML
  std::unique_ptr<modulekit::FileBeside> csv;  // written beside the list and put in its place whole
  HXLSBOOK book = nullptr;
  int32_t writeFailed = 0;       // a row or the document could not be written whole
  char totalCaption[27] = "";
  int32_t totalCaptionToLoad = 1;
  CsvRowBuffer csvRow{};
};

// One item row as the kind walks hand it to the writers.
struct ExportRow {
  int32_t kind;
  int32_t first;                 // devices: the type; others 0
  int32_t second;                // devices: the nominal value; others the item's element
  std::string name;
  std::string type;
  std::string materialNumber;
  const modulekit::CostDataRecord* cost;
  ManufacturerReference reference;
};

bool SlotPresent(int slot);
bool GroupedByPlace();
// "%.2f" without a trailing ".00"; a single space for 0 or less.
std::string ExportNumberText(double value);
// The caption of a fixed slot (not 6).
std::string SlotCaption(int slot);
// The caption of table column `column` with its lines as the CSV and Excel files write them.
std::string TableColumnCaption(int column);
int TableColumnCount();

// The run into `run`: the output path without its extension; the file written is
// `run.path`, a failure leaves `run.writeFailed` set.
void WriteMaterialsListByFormat(TableExportRun& run, const char* path);
// Each 1 on failure, 0 on success.
int MaterialsListHeaderWrite(TableExportRun& run);
int DeviceRowsWrite(TableExportRun& run);
int TerminalRowsWrite(TableExportRun& run);
int CabinetRowsWrite(TableExportRun& run);
int MaterialRowsWrite(TableExportRun& run);
int CableRowsWrite(TableExportRun& run);
int MaterialsListRowWrite(TableExportRun& run, const ExportRow& row);
int MaterialsListTotalsWrite(TableExportRun& run);
double ItemColumnQuantity(int column, int32_t kind, int32_t first, int32_t second,
                          const ManufacturerReference& reference);
// The row's quantity in every table column, and its total (their sum).
std::vector<double> ItemColumnQuantities(const ExportRow& row);
double ItemRowTotal(const std::vector<double>& quantities);
double ItemRowTotal(const ExportRow& row);

// The CSV file.
void CsvRowClear(TableExportRun& run);
int CsvCharAppend(TableExportRun& run, char c);
int CsvTextAppend(TableExportRun& run, const char* text);
int CsvFieldAdd(TableExportRun& run, const char* text);
int CsvRowWrite(TableExportRun& run);
int CsvHeaderWrite(TableExportRun& run);
int CsvItemRowWrite(TableExportRun& run, const ExportRow& row);
int CsvTotalsWrite(TableExportRun& run, const char* caption);

// The HTML list: the table and its building blocks.
void HtmlTableWidthCompute(TableExportRun& run);
int HtmlCellWrite(TableExportRun& run, int32_t width, const char* align, int32_t colour, int bold, const char* text, int32_t span);
int HtmlTableRowBegin(TableExportRun& run, int32_t width, int32_t colour);
void HtmlSeparatorBar(TableExportRun& run, int doubled);
int HtmlHeaderRowWrite(TableExportRun& run);
int HtmlItemRowWrite(TableExportRun& run, const ExportRow& row);
int HtmlTotalsRowWrite(TableExportRun& run, const char* caption);
// The document around it.
int HtmlListBegin(TableExportRun& run);
int WriteMaterialsListHtml(TableExportRun& run);
int HtmlListEnd(TableExportRun& run, const char* caption);
// The pieces the cost list's page shares with the table's document (each 1 at the first
// failed write): the head comments, the project data rows, one data row, the list time
// (UTC, the shell's date format 16), the footer's three cells and the contact cells.
int HtmlListCommentsWrite(const std::string& time);
int HtmlProjectRowsWrite();
int HtmlDataRowWrite(const std::string& caption, const std::string& value);
std::string HtmlListTime();
int HtmlMakerCellsWrite();
int HtmlContactCellsWrite();

// The Excel workbook.
int ExcelHeaderWrite(TableExportRun& run);
int ExcelItemRowWrite(TableExportRun& run, const ExportRow& row);
int ExcelTotalsWrite(TableExportRun& run, const char* caption);

}  // namespace materialsedit
