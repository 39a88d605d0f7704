// The dBASE member of the list writers and the item text wrap both members share.
#include "cost_list_writers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "docoutput/dbase_file.h"
#include "docoutput/dbase_text_convert.h"
#include "frame/file_beside.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_work_data.h"
#include "stores/catalogue_records.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"

using namespace modulekit;

namespace materialsedit {

namespace {

constexpr int kTextRecordMost = 127;

struct DbfList {
  std::unique_ptr<docoutput::DbaseWriter> writer;
  std::vector<docoutput::DbaseField> fields;
  std::string path;
  std::string record;
  bool converting = false;
  bool headingWritten = false;
  bool finished = false;
  bool finishFailed = false;
};
DbfList g_dbf;

ListOutputState& Out() { return ListOutput(); }

// The four layouts: the maker's field only with the maker switch, the four cost fields
// only with the cost switch.
std::vector<docoutput::DbaseField> Layout(bool maker, bool costs) {
  std::vector<docoutput::DbaseField> f = {{"INDENT", 15}, {"TEXT", 80}};
  if (maker) f.push_back({"MANUFACT", 33});
  f.insert(f.end(), {{"QUANTITY", 10}, {"FITTQUAN", 10}, {"DIMENS", 11}});
  if (costs) f.insert(f.end(), {{"COST", 14}, {"TIME", 18}, {"SUMCOST", 18}, {"SUMTIME", 18}});
  f.push_back({"LEZARO", 2});
  return f;
}

// Where a field starts in the record (after the deletion byte) and its length; -1 when
// the layout has no such field.
int FieldAt(const char* name, int* length = nullptr) {
  int at = 1;
  for (const docoutput::DbaseField& f : g_dbf.fields) {
    if (std::strcmp(f.name, name) == 0) {
      if (length) *length = f.length;
      return at;
    }
    at += f.length;
  }
  return -1;
}

// A text into the field, cut to it; `runOn` lets it run into the following fields up to
// the closing field.
void FieldPut(const char* name, const std::string& text, bool runOn = false) {
  int length = 0;
  const int at = FieldAt(name, &length);
  if (at < 0 || g_dbf.record.empty()) return;
  if (runOn) length = FieldAt("LEZARO") - at;
  std::memcpy(&g_dbf.record[static_cast<size_t>(at)], text.data(), std::min<size_t>(text.size(), static_cast<size_t>(length)));
}

std::string Converted(const char* text, size_t most) {
  std::vector<char> buffer(most + 1, 0);
  std::memcpy(buffer.data(), text, strnlen(text, most));
  if (g_dbf.converting) docoutput::DbaseConvertText(buffer.data());
  return buffer.data();
}



bool Costs() { return Out().costEstimate != 0; }

}  // namespace

CostLineTable& CostLines() {
  static CostLineTable table{};
  return table;
}

int TextLinesWrap() {
  return ListTextWrap(CatalogueRecords().cost.text, &CostLines().slots[0][0], kCostLineSlotSize,
                      kCostLineSlotSize - 1, kCostLineSlotSize - 2);
}

std::string CostAmountText(const char* format, double value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string CostWholeText(double value) {
  char text[24];
  std::snprintf(text, sizeof text, "%10i", static_cast<int>(value));
  return text;
}

int CostGroupFieldIndex(int32_t g) {
  int index = g < 0 ? FieldUnit().currentField - 1 : PlaceFieldIndex(g);
  if (index < 0 || index > 255) index = 0;
  return index;
}

bool CostDbfOpen(const char* path) {
  const MaterialsListFile& list = MaterialsList().list;
  g_dbf = DbfList{};
  g_dbf.fields = Layout(list.showMaker != 0, list.CostEstimate != 0);
  g_dbf.path = path;
  DbfHeaderWrite(-1);
  return g_dbf.writer && g_dbf.writer->IsOpen();
}

HANDLE CostDbfHandle() {
  return g_dbf.writer && g_dbf.writer->IsOpen() ? reinterpret_cast<HANDLE>(&g_dbf) : INVALID_HANDLE_VALUE;
}

void CostDbfClose(HWND owner) {
  if (g_dbf.writer) {
    if (g_dbf.finishFailed) FileWriteFailureTell(owner, g_dbf.path, g_dbf.writer->Error());
    else if (!g_dbf.finished) g_dbf.writer->Abandon();
  }
  if (g_dbf.converting) docoutput::DbaseConvertClose();
  g_dbf = DbfList{};
}

void DbfHeaderWrite(int32_t mode) {
  if (mode == -1) {
    g_dbf.writer = std::make_unique<docoutput::DbaseWriter>(g_dbf.fields, docoutput::DbaseDate::kUtc, docoutput::kDbaseEndStandard);
    if (!g_dbf.writer->Create(g_dbf.path.c_str())) g_dbf.writer.reset();
    return;
  }
  if (mode == 2 && g_dbf.writer && !g_dbf.finished) {
    g_dbf.finished = g_dbf.writer->Finish();
    g_dbf.finishFailed = !g_dbf.finished;
  }
}

void DbfRecordClear() { g_dbf.record.assign(static_cast<size_t>(docoutput::DbaseRecordLength(g_dbf.fields)), ' '); }

void DbfRecordWrite() {
  if (!g_dbf.writer || g_dbf.record.empty()) return;
  FieldPut("LEZARO", "  ");
  g_dbf.writer->AppendRecord(g_dbf.record);
}

void DbfTextRecord(const char* text) {
  DbfRecordClear();
  FieldPut("TEXT", Converted(text, kTextRecordMost), true);
  DbfRecordWrite();
}

void DbfSeparator(int32_t sums) {
  DbfRecordClear();
  FieldPut("TEXT", std::string(79, '_'));
  if (sums && Costs()) {
    FieldPut("SUMCOST", std::string(17, '_'));
    FieldPut("SUMTIME", std::string(17, '_'));
  }
  DbfRecordWrite();
}

void DbfListHeading() {
  // The switch is the one the processing dialog showed and the designer may have turned.
  g_dbf.converting = docoutput::DbaseConvertOpen();
  if (!g_dbf.writer) DbfHeaderWrite(-1);
  const MaterialsListFile& list = MaterialsList().list;
  DbfTextRecord(CostFieldText(list.title).c_str());
  DbfTextRecord(CostFieldText(list.title2).c_str());
  const ListTexts& t = ListTextsOf();
  const ProjectHeaderRecord& project = ProjectHeader();
  DbfTextRecord((std::string(t.facilityLabel) + CostFieldText(project.designation) + ", " + CostFieldText(project.title)).c_str());
  DbfSeparator(0);
  const int32_t mode = Out().collectionMode;
  DbfTextRecord(t.modeTexts[mode == 1 ? 1 : mode == 2 ? 2 : 0]);
  DbfSeparator(0);
  g_dbf.headingWritten = true;
}

void DbfGroupHeading(int32_t g) {
  const ListTexts& t = ListTextsOf();
  if (g != -2) {
    const int index = CostGroupFieldIndex(g);
    const FieldTitleTable& titles = ProjectFieldTitles();
    char prefix[4] = "";
    AppendFieldPrefix(prefix);
    DbfTextRecord((std::string(t.databaseLabel) + prefix + FieldDesignation(index + 1) + ", " +
                   CostFieldText(titles.title[index]) + ", " + CostFieldText(titles.title2[index]))
                      .c_str());
  }
  const PlaceStore& places = Places();
  if (g >= 0 && g < static_cast<int32_t>(places.records.size())) {
    const PlaceRecord& place = places.records[static_cast<size_t>(g)];
    char prefix[4] = "";
    AppendPlacePrefix(prefix);
    DbfTextRecord((std::string(t.placeLabel) + prefix + CostFieldText(place.name) + ", " + CostFieldText(place.description)).c_str());
  }
  // The run sets the pending caption (the devices' heading) after this.
  Out().groupWritten = 0;
}

void DbfCaptionBlock(const char* caption) {
  if (Out().groupWritten) DbfSeparator(0);
  DbfTextRecord(caption);
  DbfSeparator(0);
}

void DbfItemWrite(const char* number) {
  const ListItemState& item = ListItem();
  const CostDataRecord& cost = CatalogueRecords().cost;
  DbfRecordClear();
  FieldPut("INDENT", Converted(number, 15));
  const int lines = TextLinesWrap();
  for (int i = 0; i < lines; ++i) {
    const char* slot = CostLines().slots[i];
    if (slot[0] != 7) FieldPut("TEXT", Converted(slot, kCostLineSlotSize - 1));
    if (i + 1 < lines) {
      DbfRecordWrite();
      DbfRecordClear();
    }
  }
  if (Out().showMaker) FieldPut("MANUFACT", Converted(cost.text33, sizeof cost.text33));
  FieldPut("QUANTITY", CostWholeText(item.quantity));
  FieldPut("FITTQUAN", CostWholeText(item.mounting));
  FieldPut("DIMENS", Converted(cost.unit, sizeof cost.unit));
  const double price = cost.values[0], unitTime = cost.values[1];
  if (Costs()) {
    FieldPut("COST", CostAmountText("%14.2f", price));
    FieldPut("TIME", CostAmountText("%14.2f", unitTime));
    FieldPut("SUMCOST", CostAmountText("%14.2f", price * item.quantity));
    FieldPut("SUMTIME", CostAmountText("%14.2f", unitTime * item.mounting));
  }
  Out().materialTotal += price * item.quantity;
  Out().mountingTotal += unitTime * item.mounting;
  DbfRecordWrite();
}

void DbfTotalsWrite() {
  ListOutputState& o = Out();
  if (Costs()) {
    DbfSeparator(1);
    DbfRecordClear();
    FieldPut("TEXT", Converted(ListTextsOf().totalLabel, sizeof ListTextsOf().totalLabel));
    FieldPut("SUMCOST", CostAmountText("%14.2f -", o.materialTotal));
    FieldPut("SUMTIME", CostAmountText("%14.2f -", o.mountingTotal));
    DbfRecordWrite();
    o.groupWritten = 1;
  }
  o.materialTotal = o.mountingTotal = 0;
}

void DbfListEnd() {
  if (!g_dbf.headingWritten) return;
  DbfHeaderWrite(2);
  if (g_dbf.converting) docoutput::DbaseConvertClose();
  g_dbf.converting = false;
}

const ListFileWriter& CostDbfWriter() {
  static const ListFileWriter writer{DbfListHeading, DbfListEnd, DbfCaptionBlock, DbfItemWrite, DbfGroupHeading, DbfTotalsWrite};
  return writer;
}

}  // namespace materialsedit
