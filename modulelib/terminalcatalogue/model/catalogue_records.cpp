// The catalogue records of a terminal maker's catalogue read from its unit, and the
// texts made of them; the binding to the host record and resources of the module.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "frame/segment_readers.h"
#include "segbase.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "terminal_catalogue_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace terminalcatalogue {


CatalogueGlobals& Globals() {
  static CatalogueGlobals globals;
  if (!globals.box) globals.box = VolmarkBoxQuestion;
  return globals;
}

namespace {

int32_t RecordRead(int32_t unit, int32_t level, int32_t element, int32_t segment, void* buffer, int32_t size) {
  std::memset(buffer, 0, static_cast<size_t>(size));
  if (element <= 0 || unit <= 8) return 1;
  int read = 0;
  if (DataBaseSegmensRead(unit, level, element, segment, buffer, size, &read) < 0) {
    std::memset(buffer, 0, static_cast<size_t>(size));
    return 1;
  }
  return 0;
}

}  // namespace


void TerminalCatalogueBind(ApplDllVezMu* host, HINSTANCE resources, CatalogueMessageBox box) {
  Globals().host = host;
  Globals().resources = resources;
  Globals().box = box ? box : VolmarkBoxQuestion;
}

int32_t TypeDataRead(int32_t unit, int32_t element, TypeDataRecord* buffer) {
  return RecordRead(unit, 2, element, 3, buffer, sizeof *buffer);
}

int32_t TerminalDataRead(int32_t unit, int32_t element, uint8_t* buffer) {
  return RecordRead(unit, 3, element, 4, buffer, kTerminalDataSize);
}

int32_t NominalDataRead(int32_t unit, int32_t element, uint8_t* buffer) {
  return RecordRead(unit, 3, element, 4, buffer, kNominalDataSize);
}

bool CatalogueGroupFlagged(int32_t unit, int32_t level, int32_t element, bool bitOnly) {
  uint8_t data[183];
  if (RecordRead(unit, level, element, 3, data, sizeof data) != 0) return false;
  return bitOnly ? (data[1] & 0x01) != 0 : data[1] != 0;
}

int32_t CatalogItemTextRead(int32_t unit, int32_t level, int32_t element, char* text) {
  std::memset(text, 0, 16);
  text[0] = '?';
  return SegmentText15Read(unit, level, element, text, nullptr);
}

std::string RailText(const TypeDataRecord& data, int32_t maker, const char* none) {
  std::string text;
  if (maker == 3 && data.rail == 2) text = "NS 35";
  else if (maker != 3 && data.rail == 1) text = "TS 32";
  else if (maker != 3 && data.rail == 2) text = "TS 35";
  else return none;
  if (data.functions & 0x02) text += "-";
  return text;
}

TypeDataRecord& CurrentTypeData() {
  static TypeDataRecord record;
  return record;
}

void TypeDataClear() {
  TypeDataRecord& r = CurrentTypeData();
  std::memset(&r, 0, sizeof r);
  r.nominalCurrent[0] = r.nominalVoltage[0] = r.crossSection[0] = '?';
}

int32_t ApparatTypeDataRead(int32_t unit, int32_t element) {
  TypeDataClear();
  if (element <= 0) return -1;
  int read = 0;
  return DataBaseSegmensRead(unit, 2, element, 3, &CurrentTypeData(), sizeof(TypeDataRecord), &read);
}

int32_t AssignedTerminalsRead(int32_t unit, int32_t element, int32_t count, AssignedTerminalEntry* buffer) {
  std::memset(buffer, 0, kAssignedTerminalsSize);
  if (element <= 0) return 1;
  if (count <= 0) return 0;
  if (unit <= 8) return 1;
  const int32_t size = std::min(count, kAssignedTerminalsSize / kAssignedTerminalSize) * kAssignedTerminalSize;
  return RecordRead(unit, 3, element, 5, buffer, size);
}

int32_t SymbolElementHeaderRead(int32_t unit, int32_t kind, int32_t element, uint8_t* record) {
  std::memset(record, 0, 10);
  if (element <= 0) return 0;
  int read = 0;
  return DataBaseSegmensRead(unit, kind == 1 ? 2 : 1, element, 3, record, 10, &read);
}

SymbolSelection& CurrentSymbolSelection() {
  static SymbolSelection selection;
  return selection;
}

void SymbolSelectionClear() {
  SymbolSelection& s = CurrentSymbolSelection();
  std::memset(&s, 0, sizeof s);
  s.kind = 255;
  s.number = -1;
  std::snprintf(s.name, sizeof s.name, "%s", "Nincs elnevezve...");
}

}  // namespace terminalcatalogue
