// The CSV form of the materials list: each row assembled field by field in a 4,096-byte
// buffer and written with one write; a row that does not fit is logged and dropped.
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"
#include "materialsedit/materials_list_file.h"
#include "plans/error_log.h"
#include "materialsedit/specification/specification_lists.h"
#include "materialsedit/tableexport/table_export.h"
#include "volmarkmain.h"
#include "win32_file.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr size_t kRowSize = sizeof(CsvRowBuffer{}.bytes);
constexpr size_t kLineEnd = 2;
constexpr int32_t kOverflowText = 771;

// The tabulator of the option box is kept in the list as the character 7, as stored lists
// and the programs that read them have it; the file gets a real tab.
constexpr char kStoredTabulator = 7;
char Delimiter() {
  const char stored = MaterialsList().list.csvSeparator;
  return stored == kStoredTabulator ? '\t' : stored;
}
char Quote() { return MaterialsList().list.csvQuote; }

int Overflow(TableExportRun& run, const char* tag) {
  HibaNaplo(kOverflowText, ModuleString(kOverflowText, "").c_str());
  char line[64];
  std::snprintf(line, sizeof line, tag, run.rows + 1);
  HibaNaplo(0, line);
  return 1;
}

int NumberField(TableExportRun& run, double value) { return CsvFieldAdd(run, ExportNumberText(value).c_str()); }

}  // namespace

void CsvRowClear(TableExportRun& run) {
  std::memset(run.csvRow.bytes, 0, sizeof run.csvRow.bytes);
  run.csvRow.length = 0;
  run.csvRow.fields = 0;
}

int CsvCharAppend(TableExportRun& run, char c) {
  CsvRowBuffer& r = run.csvRow;
  if (r.length + kLineEnd + 2 > kRowSize) return Overflow(run, "   ---> CSV: [Delemiter]: %i.");
  r.bytes[r.length++] = c;
  r.bytes[r.length] = 0;
  return 0;
}

int CsvTextAppend(TableExportRun& run, const char* text) {
  CsvRowBuffer& r = run.csvRow;
  const size_t length = std::strlen(text);
  const bool quoted = length > 0 && std::memchr(text, Delimiter(), length) != nullptr;
  if (quoted && CsvCharAppend(run, Quote()) != 0) return 1;
  if (r.length + length + kLineEnd + 1 > kRowSize) return Overflow(run, "   ---> CSV: [String]: %i.");
  std::memcpy(r.bytes + r.length, text, length);
  r.length += length;
  r.bytes[r.length] = 0;
  return quoted ? CsvCharAppend(run, Quote()) : 0;
}

int CsvFieldAdd(TableExportRun& run, const char* text) {
  CsvRowBuffer& r = run.csvRow;
  if (r.fields > 0 && CsvCharAppend(run, Delimiter()) != 0) return 1;
  if (CsvTextAppend(run, text) != 0) return 1;
  ++r.fields;
  return 0;
}

int CsvRowWrite(TableExportRun& run) {
  CsvRowBuffer& r = run.csvRow;
  if (r.length + kLineEnd + 1 > kRowSize) return Overflow(run, "   ---> CSV: [Write Row]: %i.");
  // Line breaks inside a field would end the row: CR LF becomes a space, the rest go.
  size_t out = 0;
  for (size_t i = 0; i < r.length; ++i) {
    const char c = r.bytes[i];
    if (c == '\r' && i + 1 < r.length && r.bytes[i + 1] == '\n') {
      r.bytes[out++] = ' ';
      ++i;
    } else if (c != '\r' && c != '\n') {
      r.bytes[out++] = c;
    }
  }
  r.length = out;
  r.bytes[r.length++] = '\r';
  r.bytes[r.length++] = '\n';
  r.bytes[r.length] = 0;
  if (!run.csv || !run.csv->Write(r.bytes, r.length)) {
    FileWriteFailureTell(run.owner, run.path, run.csv ? run.csv->Error() : ERROR_INVALID_HANDLE);
    run.writeFailed = 1;
    return 1;
  }
  return 0;
}

int CsvHeaderWrite(TableExportRun& run) {
  CsvRowClear(run);
  for (int slot = 1; slot <= kExportSlots; ++slot) {
    if (!SlotPresent(slot)) continue;
    if (slot == kSlotQuantities) {
      for (int c = 0; c < TableColumnCount(); ++c)
        if (CsvFieldAdd(run, TableColumnCaption(c).c_str()) != 0) return 1;
      continue;
    }
    if (CsvFieldAdd(run, SlotCaption(slot).c_str()) != 0) return 1;
  }
  if (CsvRowWrite(run) != 0) return 1;
  run.columns = run.csvRow.fields;
  return 0;
}

int CsvItemRowWrite(TableExportRun& run, const ExportRow& row) {
  CsvRowClear(run);
  const std::vector<double> quantities = ItemColumnQuantities(row);
  const double total = ItemRowTotal(quantities);
  const double unitPrice = row.cost->values[0], unitTime = row.cost->values[1];
  char number[16];
  std::snprintf(number, sizeof number, "%i", run.rows);
  if (SlotPresent(kSlotNumber) && CsvFieldAdd(run, number) != 0) return 1;
  if (SlotPresent(kSlotMaterialNumber) && CsvFieldAdd(run, row.materialNumber.c_str()) != 0) return 1;
  if (CsvFieldAdd(run, row.name.c_str()) != 0 || CsvFieldAdd(run, row.type.c_str()) != 0) return 1;
  if (SlotPresent(kSlotMaker) &&
      CsvFieldAdd(run, std::string(row.cost->text33, strnlen(row.cost->text33, sizeof row.cost->text33)).c_str()) != 0)
    return 1;
  for (int c = 0; c < TableColumnCount(); ++c)
    if (NumberField(run, quantities[static_cast<size_t>(c)]) != 0) return 1;
  if (SlotPresent(kSlotTotal) && NumberField(run, total) != 0) return 1;
  if (SlotPresent(kSlotUnitPrice) && NumberField(run, unitPrice) != 0) return 1;
  if (SlotPresent(kSlotPriceTotal)) {
    if (NumberField(run, unitPrice * total) != 0) return 1;
    run.priceTotal += unitPrice * total;
  }
  if (SlotPresent(kSlotUnitTime) && NumberField(run, unitTime) != 0) return 1;
  if (SlotPresent(kSlotTimeTotal)) {
    if (NumberField(run, unitTime * total) != 0) return 1;
    run.timeTotal += unitTime * total;
  }
  if (SlotPresent(kSlotComment) && CsvFieldAdd(run, " ") != 0) return 1;
  return CsvRowWrite(run);
}

int CsvTotalsWrite(TableExportRun& run, const char* caption) {
  if (!SlotPresent(kSlotPriceTotal) && !SlotPresent(kSlotTimeTotal)) return 0;
  CsvRowClear(run);
  for (int slot = 1; slot <= kExportSlots; ++slot) {
    if (!SlotPresent(slot)) continue;
    int failed = 0;
    if (slot == kSlotMaterialNumber) failed = CsvFieldAdd(run, caption);
    else if (slot == kSlotName) failed = CsvFieldAdd(run, SlotPresent(kSlotMaterialNumber) ? " " : caption);
    else if (slot == kSlotQuantities)
      for (int c = 0; c < TableColumnCount() && !failed; ++c) failed = CsvFieldAdd(run, " ");
    else if (slot == kSlotPriceTotal) failed = NumberField(run, run.priceTotal);
    else if (slot == kSlotTimeTotal) failed = NumberField(run, run.timeTotal);
    else failed = CsvFieldAdd(run, " ");
    if (failed) return 1;
  }
  return CsvRowWrite(run);
}

}  // namespace materialsedit
