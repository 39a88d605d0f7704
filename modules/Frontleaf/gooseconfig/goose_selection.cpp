// The selection state of the GOOSE configuration and the work-area resets that every
// tree selection starts with.
#include "gooseconfig/goose_selection.h"

#include <cstring>

#include "cp1250.h"

GooseSelection& GooseSelected() {
  static GooseSelection selection = [] {
    GooseSelection s;
    FixedTextSet(s.noDeviceText, "Nincs IEC 61850 készülék!......"_cp);
    return s;
  }();
  return selection;
}

GooseMessageRow& GooseCurrentRow() {
  int32_t& row = GooseSelected().currentRow;
  if (row < 0 || row >= kGooseMaxEntries) row = 0;
  return GooseGraphics().rows[row];
}

void FixedTextCopy(char* field, size_t size, const char* text) {
  if (size == 0) return;
  std::memset(field, 0, size);
  if (!text) return;
  const size_t length = strnlen(text, size - 1);
  std::memcpy(field, text, length);
}

void GooseWorkAreaClearAll() {
  GooseGraphicsState& g = GooseGraphics();
  g.publisher = GoosePublisherRecord{};
  g.publisherData = GoosePublisherData{};
  for (GooseMessageRow& row : g.rows) row = GooseMessageRow{};
  g.rowCount = 0;
  g.inputEntries.clear();
  GooseSelected().currentRow = 0;
}

void GoosePlaceholdersSet() {
  GoosePublisherRecord& p = GooseGraphics().publisher;
  FixedTextSet(p.device.designation, "=???" "+???" "-???");
  FixedTextSet(p.device.name, "???");
  FixedTextSet(p.device.description, "Description???");
  FixedTextSet(p.logicalDevice.name, "LD0");
  FixedTextSet(p.logicalDevice.description, "Description???");
  FixedTextSet(p.node.nodeClass, "LNOD");
  FixedTextSet(p.node.name, "LNOD???");
  FixedTextSet(p.node.description, "Description???");
  FixedTextSet(p.controlBlock.name, "Goose?");
  FixedTextSet(p.controlBlock.description, "Goose\\Description???");
  FixedTextSet(p.dataSet.name, "DataSet?");
  FixedTextSet(p.dataSet.description, "DataSet\\Description???");
  GooseMessageRow& row = GooseCurrentRow();
  FixedTextSet(row.data.name, "Data?");
  FixedTextSet(row.data.description, "Data\\Description???");
  FixedTextSet(row.attribute.name, "Attr?");
}

void InputWorkAreaClearAll() {
  GooseGraphicsState& g = GooseGraphics();
  g.input = GooseInputRecord{};
  g.inputData = GooseInputData{};
  FixedTextSet(g.input.device.designation, "=???" "+???" "-???");
  FixedTextSet(g.input.device.name, "???");
  FixedTextSet(g.input.device.description, "Description???");
  FixedTextSet(g.input.logicalDevice.name, "LD0");
  FixedTextSet(g.input.logicalDevice.description, "Description???");
  FixedTextSet(g.input.lln0.nodeClass, "LLN0");
  FixedTextSet(g.input.lln0.description, "Description???");
}
