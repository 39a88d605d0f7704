// The circuit wire list store of a place's fitting generation.
#include "wire_list.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "connection_rows.h"
#include "frame/list_routines.h"
#include "stores/apparatus.h"
#include "text_table_sort.h"
#include "plans/error_log.h"
#include "stores/record_text.h"
#include "stores/field_records.h"

namespace {

// Appends a row while the list is collected; the first row that does not fit is
// reported once a start, later ones are dropped.
void Append(const WireListRow& row) {
  WireListState& w = WireList();
  if (!w.active) return;
  if (static_cast<int>(w.rows.size()) >= kWireListRowsMaximum) {
    if (w.fullArmed) ErrorListAddMessage(kWireListFullMessage, -1, -1, -1);
    w.fullArmed = false;
    return;
  }
  w.rows.push_back(row);
}

std::string BusName(const char* name) { return std::string(name, strnlen(name, 11)); }

}  // namespace

WireListState& WireList() {
  static WireListState state;
  return state;
}

void WireListStart(bool collect) {
  WireListState& w = WireList();
  w = WireListState{};
  if (!collect) return;
  w.rows.reserve(kWireListRowsMaximum + 1);
  w.active = true;
}

void MarkCablePassDone() {
  if (WireList().active) WireList().cablePassDone = true;
}

void WireListRelease() {
  WireListState& w = WireList();
  w.active = false;
  std::vector<WireListRow>().swap(w.rows);
}

void WireListResolveGroups() {
  std::vector<WireListRow>& rows = WireList().rows;
  const BusWireRecord& bus = FieldRecords().busWires;
  for (WireListRow& r : rows) {
    if (r.group != 255) continue;
    for (int i = 0; i < kBusWires; ++i)
      if (bus.order[i] != 0 && BusName(bus.name[i]) == BusName(r.busWireName)) {
        r.group = i;
        break;
      }
  }
  int32_t next = 256;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].group != 255) continue;
    const std::string name = BusName(rows[i].busWireName);
    for (size_t j = i; j < rows.size(); ++j)
      if (rows[j].group == 255 && BusName(rows[j].busWireName) == name) rows[j].group = next;
    ++next;
  }
}

void AppendCableWireListRow(int32_t cableNumber, const char* cableName, int32_t core, int32_t group,
                            const char* busWireName) {
  WireListRow row{};
  row.group = group;
  row.kind = 1;
  row.cableNumber = static_cast<int16_t>(cableNumber);
  RecordTextSet(row.cableName, cableName);
  row.core = static_cast<uint8_t>(core);
  RecordTextSet(row.busWireName, busWireName);
  row.endMark = 13;
  Append(row);
}

void AppendBusWireListRow(int32_t kind, int32_t group, int32_t wireType, const char* busWireName) {
  const ConnectionRow& source = ConnectionRows().current;
  WireListRow row{};
  row.group = group;
  row.kind = kind;
  std::memcpy(row.fromSign, source.fromSign, sizeof row.fromSign);
  std::memcpy(row.fromPoint, source.fromPoint, sizeof row.fromPoint);
  row.wireType = static_cast<uint8_t>(wireType);
  RecordTextSet(row.busWireName, busWireName);
  row.endMark = 13;
  Append(row);
}

namespace {

struct GroupSort {
  char text[16][9];
  int32_t* order;
};

int32_t GroupCompare(void* context, int32_t i, int32_t j) {
  const GroupSort& s = *static_cast<GroupSort*>(context);
  return NaturalTextCompare(reinterpret_cast<const uint8_t*>(s.text[s.order[i]]),
                            reinterpret_cast<const uint8_t*>(s.text[s.order[j]]), 9);
}

void GroupSwap(void* context, int32_t i, int32_t j) {
  GroupSort& s = *static_cast<GroupSort*>(context);
  std::swap(s.order[i], s.order[j]);
}

}  // namespace

void SortGroupTerminals(int32_t group, int32_t order[16]) {
  GroupSort sort{};
  sort.order = order;
  for (int32_t k = 0; k < 16; ++k) order[k] = k;
  if (group < 0 || group >= kApparatusSymbols) return;
  const ApparatusSymbolRecord& symbol = Apparatus().symbols.symbol[group];
  const int32_t used = std::clamp<int32_t>(symbol.terminalTextCount, 0, 16);
  for (int32_t k = 0; k < 16; ++k) {
    if (k < used) std::memcpy(sort.text[k], symbol.terminalText[k].text, 9);
    else std::memset(sort.text[k], 0xFE, 9);
  }
  IndexBubbleSort(&sort, 16, 1, GroupCompare, GroupSwap);
}
