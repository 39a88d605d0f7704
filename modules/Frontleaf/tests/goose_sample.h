// Test support: a small GOOSE message in the work state. Publisher F1 (LD0, LLN0,
// control block "GCB_Trip") sends three attributes: PTOC1 Op.general to two
// subscribers, PTOC1 Op.q to one, and XCBR1 Pos.stVal to none; F2 takes two of them, F3
// one.
#pragma once

#include <cstdio>
#include <cstring>

#include "iec/goose_records.h"

struct GooseSampleIds {
  int32_t publisherLd = 11, lln0 = 21, ptoc = 22, xcbr = 23, controlBlock = 31, dataSet = 41;
  int32_t op = 51, pos = 52;
  int32_t general = 61, q = 62, stVal = 63;
  int32_t f2Ld = 12, f2Lln0 = 24, f3Ld = 13, f3Lln0 = 25;
};

template <size_t N>
inline void SampleText(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::snprintf(field, N, "%s", text);
}

inline modulelib::LogicalNodePart SampleNode(int32_t id, const char* cls, int32_t instance, int32_t ld,
                                       const char* description) {
  modulelib::LogicalNodePart n{};
  n.id = id;
  SampleText(n.nodeClass, cls);
  char name[32];
  std::snprintf(name, sizeof name, "%s%i", cls, instance);
  SampleText(n.name, name);
  SampleText(n.description, description);
  n.instance = instance;
  n.logicalDeviceId = ld;
  return n;
}

inline modulelib::LogicalDevicePart SampleDevice(int32_t id, int32_t apparatus, int32_t physical) {
  modulelib::LogicalDevicePart d{};
  d.id = id;
  SampleText(d.name, "LD0");
  SampleText(d.description, "Vedelem");
  d.fieldNumber = 1;
  d.apparatusNumber = apparatus;
  d.physicalDeviceId = physical;
  return d;
}

inline void SampleEntry(modulelib::GooseDataEntry& e, const modulelib::LogicalNodePart& node, int32_t attributeId, const char* attribute,
                        int32_t dataId, const char* data, const char* description, const GooseSampleIds& ids) {
  e = modulelib::GooseDataEntry{};
  e.source.node = node;
  e.source.attributeId = attributeId;
  SampleText(e.source.attributeName, attribute);
  e.source.dataId = dataId;
  SampleText(e.source.dataName, data);
  SampleText(e.source.dataDescription, description);
  e.source.controlBlockNodeId = ids.lln0;
  e.controlBlockId = ids.controlBlock;
}

inline modulelib::GooseInputEntryRow SampleSubscription(int32_t entry, const char* designation, int32_t ld, int32_t lln0,
                                             int32_t apparatus, const GooseSampleIds& ids) {
  modulelib::GooseInputEntryRow row{};
  row.entryIndex = entry;
  SampleText(row.device.designation, designation);
  SampleText(row.device.name, "REF615");
  SampleText(row.device.description, "Leagazas vedelem");
  row.logicalDevice = SampleDevice(ld, apparatus, 100 + apparatus);
  row.lln0 = SampleNode(lln0, "LLN0", 0, ld, "");
  (void)ids;
  return row;
}

// Fills the work state with the sample message (ids as given).
inline void GooseSampleFill(const GooseSampleIds& ids = GooseSampleIds{}) {
  modulelib::GooseGraphicsState& g = modulelib::GooseGraphics();
  g = modulelib::GooseGraphicsState{};
  modulelib::GoosePublisherRecord& p = g.publisher;
  SampleText(p.device.designation, "=H01+S1-F1");
  SampleText(p.device.name, "REF615");
  SampleText(p.device.description, "Betap vedelem");
  p.logicalDevice = SampleDevice(ids.publisherLd, 1, 101);
  p.node = SampleNode(ids.lln0, "LLN0", 0, ids.publisherLd, "Altalanos");
  p.controlBlock.id = ids.controlBlock;
  SampleText(p.controlBlock.name, "GCB_Trip");
  SampleText(p.controlBlock.description, "Kioldas");
  p.controlBlock.logicalNodeId = ids.lln0;
  p.controlBlock.dataSetId = ids.dataSet;
  p.dataSet.id = ids.dataSet;
  SampleText(p.dataSet.name, "DS_Trip");
  p.dataSet.logicalNodeId = ids.lln0;
  const modulelib::LogicalNodePart ptoc = SampleNode(ids.ptoc, "PTOC", 1, ids.publisherLd, "Tulaaram");
  const modulelib::LogicalNodePart xcbr = SampleNode(ids.xcbr, "XCBR", 1, ids.publisherLd, "Megszakito");
  SampleEntry(g.publisherData.entries[0], ptoc, ids.general, "general", ids.op, "Op", "Kioldas parancs", ids);
  SampleEntry(g.publisherData.entries[1], ptoc, ids.q, "q", ids.op, "Op", "Minoseg", ids);
  SampleEntry(g.publisherData.entries[2], xcbr, ids.stVal, "stVal", ids.pos, "Pos", "Allas", ids);
  p.entryCount = 3;
  g.inputEntries.push_back(SampleSubscription(0, "=H02+S1-F2", ids.f2Ld, ids.f2Lln0, 2, ids));
  g.inputEntries.push_back(SampleSubscription(0, "=H03+S1-F3", ids.f3Ld, ids.f3Lln0, 3, ids));
  g.inputEntries.push_back(SampleSubscription(1, "=H02+S1-F2", ids.f2Ld, ids.f2Lln0, 2, ids));
}
