// The connection row list of a place's fitting generation and its current row.
#include "connection_rows.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "fitting_plans.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "stores/designations.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "wire_list.h"

namespace {

std::string Prefix(void (*append)(char*)) {
  char prefix[8] = "";
  append(prefix);
  return prefix;
}

}  // namespace

ConnectionRowList& ConnectionRows() {
  static ConnectionRowList list;
  return list;
}

void ConnectionRowsBegin(bool collect) {
  ConnectionRowList& l = ConnectionRows();
  const bool dropOwnDevice = l.dropOwnDevice, dropOwnStrip = l.dropOwnStrip;
  l = ConnectionRowList{};
  l.dropOwnDevice = dropOwnDevice;
  l.dropOwnStrip = dropOwnStrip;
  if (!collect) return;
  char text[128] = "";
  ElSysString(244, text, sizeof text);
  ProgressInfoText(text);
  l.active = true;
}

void ConnectionRowsDiscard() {
  ConnectionRowList& l = ConnectionRows();
  l.active = false;
  l.rows.clear();
  l.partners.clear();
  l.partnerFields.clear();
}

bool ConnectionRowsActive() { return ConnectionRows().active; }

void BeginConnectionCollection() {
  if (WireList().active) WireList().devicePassDone = true;
  ConnectionRows().devicePass = true;
  ConnectionRows().devicePassDone = true;
}

void BeginStripConnectionCollection() {
  if (WireList().active) WireList().stripPassDone = true;
  ConnectionRows().devicePass = false;
  ConnectionRows().stripPassDone = true;
}

void SetConnectionOrigin(const char* deviceName, const char* label) {
  ConnectionRowList& l = ConnectionRows();
  if (!l.active) return;
  l.current = ConnectionRow{};
  RecordTextSet(l.current.fromSign, (Prefix(AppendDevicePrefix) + deviceName).c_str());
  RecordTextSet(l.current.fromPoint, (Prefix(AppendTerminalStripPrefix) + label).c_str());
}

void ClearConnectionTarget() {
  ConnectionRow& r = ConnectionRows().current;
  std::memset(r.toField, 0, sizeof r.toField);
  std::memset(r.toPlace, 0, sizeof r.toPlace);
  std::memset(r.toSign, 0, sizeof r.toSign);
  std::memset(r.toPoint, 0, sizeof r.toPoint);
}

void ConnectionFieldNote(int32_t field) {
  ConnectionRow& r = ConnectionRows().current;
  std::string name = field >= 1 && field <= 255 && FittingGeneration().fieldNames ? FittingFieldName(field)
                                                                                   : std::to_string(field);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  RecordTextSet(r.toField, (Prefix(AppendFieldPrefix) + name).c_str());
}

void ConnectionPlaceNote(const char* placeText, const char* railText) {
  ConnectionRowList& l = ConnectionRows();
  if (!l.active) return;
  std::string place = placeText ? placeText : "";
  if (railText && *railText) place += std::string(".") + railText;
  RecordTextSet(l.current.toPlace, place.c_str());
}

void ConnectionPartnerStore(const PageWireRecord& partner, int32_t field) {
  ConnectionRowList& l = ConnectionRows();
  if (!l.active) return;
  l.partners.push_back(partner);
  l.partnerFields.push_back(field);
}

const ConnectionRow* ConnectionRowAdd(int32_t prefixed, const char* toSign, const char* toPoint, int32_t wireType,
                                      int32_t stateCode) {
  ConnectionRowList& l = ConnectionRows();
  if (!l.active) return nullptr;
  ConnectionRow& r = l.current;
  RecordTextSet(r.toSign, ((prefixed ? Prefix(AppendDevicePrefix) : std::string()) + (toSign ? toSign : "")).c_str());
  RecordTextSet(r.toPoint,
                ((prefixed ? Prefix(AppendTerminalStripPrefix) : std::string()) + (toPoint ? toPoint : "")).c_str());
  r.wireType = static_cast<uint8_t>(wireType);
  r.stateCode = static_cast<uint8_t>(stateCode);
  const bool own = r.toField[0] == 0 && r.toPlace[0] == 0 && std::strncmp(r.fromSign, r.toSign, sizeof r.toSign) == 0;
  if (own && (l.devicePass ? l.dropOwnDevice : l.dropOwnStrip)) return nullptr;
  l.rows.push_back(r);
  return &l.rows.back();
}
