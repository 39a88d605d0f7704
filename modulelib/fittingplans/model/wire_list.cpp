// The circuit wire list store of a place's fitting generation.
#include "wire_list.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "potencial_list.h"
#include "plans/error_log.h"
#include "stores/record_text.h"
#include "stores/designations.h"
#include "stores/field_records.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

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

struct Origin {
  char sign[18] = "";
  char point[10] = "";
};
Origin& WireOrigin() {
  static Origin origin;
  return origin;
}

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
  const PotencialListEntry& source = PotencialListCurrentEntry();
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

void WireListOriginSet(const char* deviceName, const char* label) {
  Origin& o = WireOrigin();
  char sign[40] = "", point[24] = "";
  AppendDevicePrefix(sign);
  AppendTerminalStripPrefix(point);
  RecordTextSet(o.sign, (std::string(sign) + (deviceName ? deviceName : "")).c_str());
  RecordTextSet(o.point, (std::string(point) + (label ? label : "")).c_str());
}

void WireListRowAppend(const WireListRow& row) { Append(row); }

void AppendWireListRow(int32_t kind, int32_t number, int32_t wireType) {
  WireListRow row{};
  row.group = number;
  row.kind = kind;
  std::memcpy(row.fromSign, WireOrigin().sign, sizeof row.fromSign);
  std::memcpy(row.fromPoint, WireOrigin().point, sizeof row.fromPoint);
  row.wireType = static_cast<uint8_t>(wireType);
  row.endMark = 13;
  Append(row);
}

}  // namespace fittingplans
