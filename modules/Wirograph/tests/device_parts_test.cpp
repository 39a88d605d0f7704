// The device part utilities: the frame shift of the type change directions, the appended
// type of a part or terminal, and the change tests of the dialogs' working copies.
#include <gtest/gtest.h>

#include <cstring>

#include "devices/device_parts.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TEST(DeviceParts, AShiftMovesFramesAndConnectionsOfEveryVariantByOneStepTurnedWithIt) {
  struct Case {
    uint8_t direction;
    float shift[4][2];
  } const cases[] = {
      {kShiftLeft, {{-5, 0}, {0, -5}, {5, 0}, {0, 5}}},
      {kShiftUp, {{0, 5}, {-5, 0}, {0, -5}, {5, 0}}},
      {kShiftRight, {{5, 0}, {0, 5}, {-5, 0}, {0, -5}}},
      {kShiftDown, {{0, -5}, {5, 0}, {0, 5}, {-5, 0}}},
      {7, {{0, -5}, {5, 0}, {0, 5}, {-5, 0}}},
  };
  for (const Case& c : cases) {
    SymbolDataRecord record;
    SymbolDataDefaults(record);
    const SymbolDataRecord before = record;
    FrameRecordShift(record, c.direction);
    for (int v = 0; v < 4; ++v) {
      SCOPED_TRACE(testing::Message() << "direction " << int(c.direction) << " variant " << v);
      EXPECT_EQ(record.x1[v] - before.x1[v], +c.shift[v][0]);
      EXPECT_EQ(record.y2[v] - before.y2[v], +c.shift[v][1]);
      EXPECT_EQ(record.terminal[1].point[v][0] - before.terminal[1].point[v][0], +c.shift[v][0]);
      EXPECT_EQ(record.terminal[1].point[v][1] - before.terminal[1].point[v][1], +c.shift[v][1]);
      // The labels stay where they were.
      EXPECT_EQ(+record.terminal[1].label[v].x, +before.terminal[1].label[v].x);
      EXPECT_EQ(+record.designation[v].y, +before.designation[v].y);
    }
  }
}

TEST(DeviceParts, AShiftOfAFrameWithoutConnectionsMovesOnlyItsCorners) {
  SymbolDataRecord record;
  SymbolDataDefaults(record);
  record.terminalCount = 0;
  const SymbolDataRecord before = record;
  FrameRecordShift(record, kShiftLeft);
  EXPECT_EQ(+record.x2[0], before.x2[0] - 5);
  EXPECT_EQ(std::memcmp(record.terminal, before.terminal, sizeof record.terminal), 0);
}

ApparatusRecord DeviceWithTypes(std::initializer_list<int16_t> terminals) {
  ApparatusRecord record;
  std::memset(&record, 0, sizeof record);
  record.tableAStart = 2;
  record.tableBStart = 4;
  int i = 0;
  for (int16_t count : terminals) {
    record.groupType[i] = static_cast<int16_t>(100 + i);
    record.tableB[i] = count;
    record.tableA[i] = count;
    ++i;
  }
  return record;
}

TEST(DeviceParts, APartOrTerminalBelongsToTheAppendedTypeWhoseRangeHoldsIt) {
  const ApparatusRecord types = DeviceWithTypes({0, 3});
  struct Case {
    int32_t index, terminal, found, out;
  } const cases[] = {
      {5, 1, 1, 1},    // terminals 4-6 are the second appended type's
      {2, 1, 1, -2},   // a terminal of the main type
      {7, 1, 0, 99},   // beyond the last appended type: unchanged
      {1, 0, 0, 99},   // a symbol part of the main type: the caller's range
      {3, 0, 1, 1},    // symbol parts 2-4 are the second appended type's
  };
  for (const Case& c : cases) {
    int32_t out = 99;
    EXPECT_EQ(AppendedTypeOfPart(types, c.index, c.terminal, &out), +c.found) << c.index << " " << c.terminal;
    EXPECT_EQ(out, +c.out) << c.index << " " << c.terminal;
  }
  // Without appended types nothing is found, not even a terminal of the main type.
  const ApparatusRecord bare = DeviceWithTypes({});
  int32_t out = 99;
  EXPECT_EQ(AppendedTypeOfPart(bare, 1, 1, &out), 0);
  EXPECT_EQ(out, 99);
  // All 48 in use and the index beyond them.
  ApparatusRecord full = DeviceWithTypes({});
  for (int i = 0; i < kApparatusGroups; ++i) {
    full.groupType[i] = 1;
    full.tableB[i] = 1;
  }
  EXPECT_EQ(AppendedTypeOfPart(full, 4 + kApparatusGroups, 1, &out), 0);
  EXPECT_EQ(out, -1);
}

TEST(DeviceParts, AnEditUndoneByteForByteIsNoChange) {
  ApparatusStore& device = Apparatus();
  device.record.symbolCount = 3;
  device.record.terminalCount = 2;
  std::memset(device.symbols.symbol, 7, sizeof device.symbols.symbol);
  std::memset(device.terminals.point, 9, sizeof device.terminals.point);
  DeviceWorkingCopies& working = DeviceWorking();
  std::memcpy(working.symbols, device.symbols.symbol, sizeof working.symbols);
  std::memcpy(working.terminals, device.terminals.point, sizeof working.terminals);
  EXPECT_EQ(SymbolRecordsChanged(), 0);
  EXPECT_EQ(TerminalRecordsChanged(), 0);
  uint8_t* symbolBytes = reinterpret_cast<uint8_t*>(working.symbols);
  symbolBytes[2 * sizeof(ApparatusSymbolRecord) + 100] = 1;
  EXPECT_EQ(SymbolRecordsChanged(), 1);
  symbolBytes[2 * sizeof(ApparatusSymbolRecord) + 100] = 7;
  EXPECT_EQ(SymbolRecordsChanged(), 0);
  // A record beyond the device's count is not compared.
  symbolBytes[3 * sizeof(ApparatusSymbolRecord)] = 1;
  EXPECT_EQ(SymbolRecordsChanged(), 0);
  uint8_t* terminalBytes = reinterpret_cast<uint8_t*>(working.terminals);
  terminalBytes[sizeof(TerminalPointRecord) + 5] = 0;
  EXPECT_EQ(TerminalRecordsChanged(), 1);
}

}  // namespace
