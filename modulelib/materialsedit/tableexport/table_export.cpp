// The materials list table file: the column set, the row contents per item kind, the
// quantities, and the run from the collection to the finished file.
#include "materialsedit/tableexport/table_export.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/specification/specification_columns.h"
#include "materialsedit/specification/specification_lists.h"
#include "volmarkmain.h"
#include "win32_file.h"

using namespace modulekit;

namespace materialsedit {

namespace {

constexpr int32_t kCannotCreate = 1615;
constexpr int32_t kStopIcon = 16;
constexpr int32_t kTotalCaptionText = 109;
constexpr int kTypeCaptionMost = 75;
constexpr int kExcel = 1, kHtml = 2;

const MaterialsListFile& List() { return MaterialsList().list; }

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// The type text: the data sheet when the kind's switch is on and the sheet is finished.
std::string TypeOrDataSheet(int32_t kind, const CostDataRecord& cost, const std::string& type) {
  int slot = -1;
  switch (kind) {
    case kSpecDevice: slot = 0; break;
    case kSpecTerminal: slot = 1; break;
    case kSpecCable: slot = 2; break;
    case kSpecMaterial: slot = 3; break;
    case kSpecCabinet: slot = 4; break;
    default: break;
  }
  if (slot >= 0 && List().ownDescription[slot] && cost.text[0] && cost.flag != 1) return Text(cost.text);
  return type;
}

void CannotCreate(HWND owner, const char* path) {
  const Ell* ell = ModuleEll();
  VolmarkBoxQuestion(owner, ell ? ell->ResourceInstance : nullptr, kCannotCreate, path, kStopIcon, 0);
}

// A row's quantity in every table column from one walk over the uses of its kind: each
// use that matches adds to the columns of its field (and place, grouped by places), in
// the uses' order, as a walk per column would add them. A walk per column would cost
// the columns times the uses a row, and both grow with the fields.
template <class Use, class Match>
std::vector<double> UsesSums(const std::vector<Use>& uses, const ManufacturerReference& reference, Match match) {
  const std::vector<SpecificationColumn>& columns = Specification().columns;
  const int count = TableColumnCount();
  std::vector<double> sums(static_cast<size_t>(count), 0.0);
  const bool byPlace = GroupedByPlace();
  std::map<std::pair<int32_t, int32_t>, std::vector<int>> columnsOf;
  for (int c = 0; c < count; ++c) {
    const SpecificationColumn& column = columns[static_cast<size_t>(c)];
    columnsOf[{column.field, byPlace ? column.place : 0}].push_back(c);
  }
  for (const Use& use : uses) {
    const auto at = columnsOf.find({use.field, byPlace ? use.place : 0});
    if (at == columnsOf.end() || !match(use) || !SameCatalogue(use.reference, reference)) continue;
    for (int c : at->second) {
      if constexpr (std::is_same_v<Use, CableOccurrence>) sums[static_cast<size_t>(c)] += use.length;
      else sums[static_cast<size_t>(c)] += use.quantity;
    }
  }
  return sums;
}

bool Running() { return WorkerKeepRunning(); }

}  // namespace

bool SlotPresent(int slot) {
  const MaterialsListFile& list = List();
  switch (slot) {
    case kSlotNumber: return list.columnShown[0] != 0;
    case kSlotMaterialNumber: return list.column2Shown != 0;
    case kSlotName: case kSlotType: case kSlotQuantities: return true;
    case kSlotMaker: return list.columnShown[1] != 0;
    case kSlotTotal: case kSlotUnitPrice: case kSlotPriceTotal: case kSlotUnitTime: case kSlotTimeTotal:
    case kSlotComment: return list.columnShown[slot - 5] != 0;
    default: return false;
  }
}

bool GroupedByPlace() { return List().CollectionMode == 2; }

std::string ExportNumberText(double value) {
  if (!(value > 0)) return " ";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string s = text;
  if (s.size() > 3 && s.compare(s.size() - 3, 3, ".00") == 0) s.resize(s.size() - 3);
  return s;
}

std::string SlotCaption(int slot) {
  const SpecificationCaptions& c = Captions();
  switch (slot) {
    case kSlotNumber: return c.number;
    case kSlotMaterialNumber: return c.materialNumber;
    case kSlotName: return c.name;
    case kSlotType: return (std::string(c.type[0]) + " - " + c.type[1]).substr(0, kTypeCaptionMost);
    case kSlotMaker: return c.maker[0];
    case kSlotTotal: return c.total;
    case kSlotUnitPrice: case kSlotPriceTotal: case kSlotUnitTime: case kSlotTimeTotal:
      return c.exportColumn[slot - kSlotUnitPrice];
    case kSlotComment: return c.comment;
    default: return "";
  }
}

int TableColumnCount() { return static_cast<int>(Specification().columns.size()); }

std::string TableColumnCaption(int column) {
  const SpecificationColumn& c = Specification().columns[static_cast<size_t>(column)];
  return " " + Text(c.caption1) + (GroupedByPlace() ? Text(c.caption2) : std::string());
}

double ItemColumnQuantity(int column, int32_t kind, int32_t first, int32_t second,
                          const ManufacturerReference& reference) {
  if (column < 0 || column >= TableColumnCount()) return 0;
  ExportRow row{};
  row.kind = kind;
  row.first = first;
  row.second = second;
  row.reference = reference;
  return ItemColumnQuantities(row)[static_cast<size_t>(column)];
}

std::vector<double> ItemColumnQuantities(const ExportRow& row) {
  const SpecificationLists& s = Specification();
  const int32_t first = row.first, second = row.second;
  switch (row.kind) {
    case kSpecDevice:
      return UsesSums(s.deviceUses, row.reference,
                      [&](const DeviceOccurrence& u) { return u.type == first && u.nominal == second; });
    case kSpecTerminal:
      return UsesSums(s.terminalUses, row.reference, [&](const TerminalOccurrence& u) { return u.type == second; });
    case kSpecCabinet:
      return UsesSums(s.cabinetUses, row.reference, [&](const MaterialOccurrence& u) { return u.element == second; });
    case kSpecMaterial:
      return UsesSums(s.materialUses, row.reference, [&](const MaterialOccurrence& u) { return u.element == second; });
    case kSpecCable:
      return UsesSums(s.cableUses, row.reference, [&](const CableOccurrence& u) { return u.construction == second; });
    default:
      return std::vector<double>(static_cast<size_t>(TableColumnCount()), 0.0);
  }
}

double ItemRowTotal(const std::vector<double>& quantities) {
  double total = 0;
  for (double q : quantities) total += q;
  return total;
}

double ItemRowTotal(const ExportRow& row) { return ItemRowTotal(ItemColumnQuantities(row)); }

int MaterialsListHeaderWrite(TableExportRun& run) {
  run.rows = 0;
  run.columns = 0;
  run.priceTotal = run.timeTotal = 0;
  int failed = 0;
  if (run.format == kExcel) failed = ExcelHeaderWrite(run);
  else if (run.format == kHtml) failed = HtmlListBegin(run);
  else failed = CsvHeaderWrite(run);
  if (!failed) run.rows = 1;
  return failed;
}

int MaterialsListRowWrite(TableExportRun& run, const ExportRow& row) {
  int failed = 0;
  if (run.format == kExcel) failed = ExcelItemRowWrite(run, row);
  else if (run.format == kHtml) failed = HtmlItemRowWrite(run, row);
  else failed = CsvItemRowWrite(run, row);
  if (!failed) ++run.rows;
  return failed;
}

int DeviceRowsWrite(TableExportRun& run) {
  for (const DeviceItem& item : Specification().devices) {
    std::string type = Text(item.typeName);
    for (const auto& nominal : item.nominalText) {
      if (!nominal[0]) break;
      type += ", " + Text(nominal);
    }
    MaterialsListRowWrite(run, {kSpecDevice, item.type, item.nominal, Text(item.deviceName),
                           TypeOrDataSheet(kSpecDevice, item.cost, type), Text(item.materialNumber), &item.cost,
                           item.reference});
  }
  return 0;
}

int TerminalRowsWrite(TableExportRun& run) {
  for (const TerminalItem& item : Specification().terminals)
    MaterialsListRowWrite(run, {kSpecTerminal, 0, item.type, Text(item.family),
                           TypeOrDataSheet(kSpecTerminal, item.cost, Text(item.typeName)), Text(item.materialNumber),
                           &item.cost, item.reference});
  return 0;
}

int CabinetRowsWrite(TableExportRun& run) {
  for (const CabinetItem& item : Specification().cabinets)
    MaterialsListRowWrite(run, {kSpecCabinet, 0, item.cabinet, "Szekrény"_cp.c_str(),
                           TypeOrDataSheet(kSpecCabinet, item.cost, Text(item.name)), Text(item.materialNumber),
                           &item.cost, item.reference});
  return 0;
}

int MaterialRowsWrite(TableExportRun& run) {
  for (const MaterialItem& item : Specification().materials)
    MaterialsListRowWrite(run, {kSpecMaterial, 0, item.element, Text(item.subGroup),
                           TypeOrDataSheet(kSpecMaterial, item.cost, Text(item.name)), Text(item.materialNumber),
                           &item.cost, item.reference});
  return 0;
}

int CableRowsWrite(TableExportRun& run) {
  for (const CableItem& item : Specification().cables)
    MaterialsListRowWrite(run, {kSpecCable, 0, item.construction, Text(item.cableType),
                           TypeOrDataSheet(kSpecCable, item.cost, Text(item.constructionName)),
                           Text(item.materialNumber), &item.cost, item.reference});
  return 0;
}

int MaterialsListTotalsWrite(TableExportRun& run) {
  if (run.totalCaptionToLoad) {
    const std::string fallback = "Összesen:................."_cp.c_str();
    std::memset(run.totalCaption, 0, sizeof run.totalCaption);
    std::memcpy(run.totalCaption, fallback.data(), std::min(fallback.size(), sizeof run.totalCaption - 1));
    PlanString(kTotalCaptionText, run.totalCaption, sizeof run.totalCaption);
    run.totalCaptionToLoad = 0;
  }
  if (run.format == kExcel) return ExcelTotalsWrite(run, run.totalCaption);
  if (run.format == kHtml) return HtmlListEnd(run, run.totalCaption);
  return CsvTotalsWrite(run, run.totalCaption);
}

void WriteMaterialsListByFormat(TableExportRun& run, const char* path) {
  const MaterialsListFile& list = List();
  run.format = list.spreadsheetFormat == kExcel ? kExcel : list.spreadsheetFormat == kHtml ? kHtml : 0;
  run.writeFailed = 0;
  const char* extension = run.format == kExcel ? ".Xls" : run.format == kHtml ? ".Html" : ".Csv";
  std::string output(path, strnlen(path, sizeof run.path - 1 - std::strlen(extension)));
  output += extension;
  std::memcpy(run.path, output.c_str(), output.size() + 1);

  // Every format is written beside the list's file and replaces it whole only when
  // complete: a failure keeps the list written before. The workbook is saved whole.
  if (run.format == kHtml) {
    if (xml::Open(run.path) != 0) {
      CannotCreate(run.owner, run.path);
      WorkerKeepRunningSet(0);
      return;
    }
    xml::XmlRawAttributesSet();
  } else if (run.format != kExcel) {
    run.csv = std::make_unique<FileBeside>(run.path);
    if (!run.csv->Open()) {
      CannotCreate(run.owner, run.path);
      run.csv.reset();
      return;
    }
  }

  SpecificationLists& s = Specification();
  s.materialNumbers = list.column2Shown;
  s.deviceDataSheets = list.ownDescription[0];
  const bool cables = CablesTakePart();

  if (SpecificationItemsCollect() == 0) {
    int (*const steps[])(TableExportRun&) = {MaterialsListHeaderWrite, DeviceRowsWrite, TerminalRowsWrite, CabinetRowsWrite,
                              MaterialRowsWrite, CableRowsWrite, MaterialsListTotalsWrite};
    for (int (*step)(TableExportRun&) : steps) {
      if (!Running()) break;
      if (step == CableRowsWrite && !cables) continue;
      if (step(run) != 0) break;
      PageProgressAdvance(1);
    }
  }
  SpecificationListsRelease();

  if (run.format == kExcel) {
    // A run that stopped before its caption row saves an empty sheet.
    if (!run.book) run.book = XlsWorkbookNew(1);
    const BOOL saved = run.book && XlsWorkbookSave(run.book, run.path);
    XlsWorkbookClose(run.book);
    run.book = nullptr;
    if (!saved) {
      CannotCreate(run.owner, run.path);
      run.writeFailed = 1;
    }
  } else if (run.format == kHtml) {
    // The writer has told of its failures itself.
    if (xml::XmlDocumentOpen()) {
      if (run.writeFailed) xml::XmlDiscard();
      else if (xml::Close() != 0) run.writeFailed = 1;
    }
  } else {
    if (run.writeFailed) {
      run.csv->Abandon();
    } else if (!run.csv->Commit()) {
      FileWriteFailureTell(run.owner, run.path, run.csv->Error());
      run.writeFailed = 1;
    }
    run.csv.reset();
  }
  // The status line names the file written, where the designer's file manager finds it.
  if (!run.writeFailed && Running()) WrittenFileShow("Az anyaglista elkészült: "_cp, run.path);
}

}  // namespace materialsedit
