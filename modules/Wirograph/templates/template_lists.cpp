// The template lists, their match maps and the device the templates are compared with.
#include "templates/template_lists.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "devices/device_edit_state.h"
#include "devices/device_parts.h"

using namespace modulekit;
using namespace modulelib;

TemplateList& BoxConnectsTemplate() {
  static TemplateList list;
  return list;
}

TemplateList& FunctionsTemplate() {
  static TemplateList list;
  return list;
}

TemplateMatchMaps& TemplateMaps() {
  static TemplateMatchMaps maps;
  return maps;
}

bool TemplateMapsAllocate() {
  TemplateMapsFree();
  TemplateMatchMaps& m = TemplateMaps();
  m.symbol = static_cast<int32_t*>(std::calloc(kSymbolTemplateMapSize, sizeof(int32_t)));
  m.box = static_cast<int32_t*>(std::calloc(kBoxTemplateMapSize, sizeof(int32_t)));
  if (m.symbol && m.box) return true;
  TemplateMapsFree();
  return false;
}

void TemplateMapsFree() {
  TemplateMatchMaps& m = TemplateMaps();
  std::free(m.symbol);
  std::free(m.box);
  m.symbol = nullptr;
  m.box = nullptr;
}

void TemplateMapsClear() {
  TemplateMatchMaps& m = TemplateMaps();
  if (m.symbol) std::memset(m.symbol, 0, kSymbolTemplateMapSize * sizeof(int32_t));
  if (m.box) std::memset(m.box, 0, kBoxTemplateMapSize * sizeof(int32_t));
}

uint8_t& TemplateCompareWarning() {
  static uint8_t warning = 0;
  return warning;
}

ApparatusStore& TemplateDevice() { return circuit::DeviceEdit().device; }
ApparatusSymbolRecord* SymbolPartsWork() { return DeviceWorking().symbols; }
TerminalPointRecord* BoxTerminalsWork() { return DeviceWorking().terminals; }

int32_t TemplateBoxTerminalCount() {
  const ApparatusStore& d = TemplateDevice();
  if (d.record.typeNumber > 0) return std::clamp<int32_t>(d.record.terminalCount, 0, kApparatusTerminals);
  const TerminalPointRecord* work = BoxTerminalsWork();
  for (int32_t i = kApparatusTerminals - 1; i >= 0; --i)
    if (work[i].placement > 0) return i + 1;
  return 0;
}

void TemplateTerminalLabel(int32_t index, int32_t table, const char* name, char label[9]) {
  char text[9] = {};
  RecordTextCopyChars(text, sizeof text, name, 8);
  char group[40] = {};
  if (TerminalGroupNameGet(index, table, group) > 0 && group[0]) {
    char joined[64] = {};
    TerminalLabelJoin(joined, group, text);
    RecordTextCopyChars(label, 9, joined, 8);
    return;
  }
  std::memcpy(label, text, 9);
}

void TemplateDescriptionAddLine(TemplateList& list, const char* line, int32_t lineNumber) {
  if (lineNumber >= kTemplateDescriptionLines) return;
  std::string text = list.description;
  constexpr size_t kLimit = kTemplateDescriptionSize - 1;
  if (lineNumber > 0 && text.size() + 2 < kLimit) text += "\r\n";
  const std::string added = line ? line : "";
  if (text.size() + added.size() < kLimit) text += added;
  std::memset(list.description, 0, sizeof list.description);
  std::memcpy(list.description, text.data(), std::min(text.size(), kLimit));
}

void TemplateErrorText(TemplateList& list, const char* fileName, const char* reason) {
  std::snprintf(list.description, sizeof list.description, "\r\n\r\n\r\n\r\nAz -%s\r\n%s", fileName, reason);
  list.errorShown = true;
}
