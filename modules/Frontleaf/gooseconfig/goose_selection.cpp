// The selection state of the GOOSE configuration and the work-area resets that every
// tree selection starts with.
#include "gooseconfig/goose_selection.h"

#include <cstring>

#include "cp1250.h"
#include "iec/goose_work.h"

using namespace modulelib;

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

// The placeholders of a new message as the work records carry them, copied into the
// publisher record and the current row: the work publisher block is a copy of the
// stored publisher block, so a field sits at the same place in both.
void GoosePlaceholdersSet() {
  GooseWorkPlaceholdersSet();
  const GooseWorkRecords& w = GooseWork();
  GoosePublisherRecord& p = GooseGraphics().publisher;
  const auto* base = reinterpret_cast<const uint8_t*>(&p);
  auto take = [&](char* field, size_t size) {
    const auto* text = reinterpret_cast<const char*>(w.publisher + (reinterpret_cast<uint8_t*>(field) - base));
    FixedTextCopy(field, size, text);
  };
  take(p.device.designation, sizeof p.device.designation);
  take(p.device.name, sizeof p.device.name);
  take(p.device.description, sizeof p.device.description);
  take(p.logicalDevice.name, sizeof p.logicalDevice.name);
  take(p.node.nodeClass, sizeof p.node.nodeClass);
  take(p.node.name, sizeof p.node.name);
  take(p.node.description, sizeof p.node.description);
  take(p.controlBlock.name, sizeof p.controlBlock.name);
  take(p.controlBlock.description, sizeof p.controlBlock.description);
  take(p.dataSet.name, sizeof p.dataSet.name);
  take(p.dataSet.description, sizeof p.dataSet.description);
  // The row texts of the work publisher data's current row (12-byte head, rows of 437).
  const int32_t workRow = w.currentRow >= 0 && w.currentRow < kGooseWorkRows ? w.currentRow : 0;
  const auto* data = reinterpret_cast<const char*>(w.publisherData + 12 + static_cast<size_t>(workRow) * 437);
  GooseMessageRow& row = GooseCurrentRow();
  FixedTextSet(row.data.name, data + 221);
  FixedTextSet(row.data.description, data + 253);
  FixedTextSet(row.attribute.name, data + 181);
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
