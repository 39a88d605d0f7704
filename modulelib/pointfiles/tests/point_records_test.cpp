// Point and wire records: older layouts, the effective kind and end position, the
// duplicate check, the merge of the wire flags and the potential text of a point.
#include "pointfiles/point_records.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pointfiles/field_settings.h"

using namespace modulelib;

namespace {

void Load(void* table, const std::vector<uint8_t>& bytes) { std::memcpy(table, bytes.data(), bytes.size()); }

std::vector<uint8_t> Versioned(const char* version, int count, int entrySize) {
  std::vector<uint8_t> b(8 + static_cast<size_t>(count * entrySize), 0);
  b[0] = static_cast<uint8_t>(count);
  std::memcpy(b.data() + 2, version, 6);
  return b;
}

TEST(PointRecordsTest, ConnectionPointLayoutsAreConverted) {
  ConnectionPointTable& t = ConnectionPoints();

  // V9.00: a sub-point count of 0 still converts sub-point 0; its 36-character text stays whole.
  std::vector<uint8_t> v900 = Versioned("V9.00", 1, 1194);
  uint8_t* e = v900.data() + 8;
  e[0] = 1;
  e[9] = 0;
  std::memset(e + 50 + 49, 'P', 36);
  e[50 + 89] = 0x21;
  e[50 + 142] = 0x77;
  Load(&t, v900);
  ConvertConnectionPointsV900(static_cast<int>(v900.size()));
  EXPECT_EQ(t.count, 1);
  EXPECT_EQ(std::string(t.entries[0].sub[0].text), std::string(36, 'P'));
  EXPECT_EQ(t.entries[0].sub[0].slotCopy[0], 0x21);
  EXPECT_EQ(t.entries[0].sub[0].slotCopy[3], 0x21);
  EXPECT_EQ(t.entries[0].sub[0].references[0].head[0], 0x77);
  EXPECT_EQ(std::memcmp(t.version, "V10.0", 6), 0);

  // V8.00: the first word splits into head byte 8 and the potential index.
  std::vector<uint8_t> v800 = Versioned("V8.00", 2, 270);
  v800[8 + 2] = 0x05;
  v800[8 + 3] = 0x03;
  v800[8 + 270 + 2] = 0x05;
  v800[8 + 270 + 3] = 0xFF;
  Load(&t, v800);
  ConvertConnectionPointsV800(static_cast<int>(v800.size()));
  EXPECT_EQ(t.entries[0].wireColour, 5);
  EXPECT_EQ(t.entries[0].sub[0].potential, 3);
  EXPECT_EQ(t.entries[1].wireColour, 5);
  EXPECT_EQ(t.entries[1].sub[0].potential, -1);

  // An unversioned table whose count runs past what was stored keeps what was stored.
  std::vector<uint8_t> old(2 + 2 * 219, 0);
  old[0] = 0x30;
  old[1] = 0x75;  // 30000
  old[2 + 3] = 0xFE;
  old[2 + 219] = 1;
  Load(&t, old);
  ConvertConnectionPointsV63(static_cast<int>(old.size()));
  EXPECT_EQ(t.count, 2);
  EXPECT_EQ(t.entries[0].sub[0].potential, -2);
  EXPECT_EQ(t.entries[1].inUse, 1);
}

TEST(PointRecordsTest, OldestWireByteIsRecoded) {
  FieldSettingsDefaults(CurrentFieldSettings());
  ConnectionWireTable& t = ConnectionWires();
  std::vector<uint8_t> old(2 + 3 * 8, 0);
  old[0] = 3;
  old[2 + 1] = 15;
  old[2 + 8 + 1] = 120;
  old[2 + 16 + 1] = 5;
  Load(&t, old);
  ConvertConnectionWiresOldest(static_cast<int>(old.size()));
  EXPECT_EQ(t.entries[0].slot[0].end, 0x15);
  EXPECT_EQ(t.entries[1].slot[0].end, 0x54);
  EXPECT_EQ(t.entries[2].slot[0].end, 5);

  // V8.00 fills slots 1-3 with the page's defaults.
  std::vector<uint8_t> v800 = Versioned("V8.00", 1, 9);
  v800[8] = 0x12;
  v800[8 + 4] = 9;
  Load(&t, v800);
  ConvertConnectionWiresV800(static_cast<int>(v800.size()), 0);
  EXPECT_EQ(t.entries[0].slot[0].sides, 0x12);
  EXPECT_EQ(t.entries[0].slot[0].marks, 0);
  EXPECT_EQ(t.entries[0].slot[3].sides, 32);
  EXPECT_EQ(t.entries[0].slot[3].positions, 52);
  EXPECT_EQ(t.entries[0].slot[3].order[3], 3);
}

TEST(PointRecordsTest, ApparatusEntriesGrowTo72Bytes) {
  AparatPointTable& t = AparatPoints();
  std::vector<uint8_t> old(64, 0);
  for (int i = 0; i < 64; ++i) old[i] = static_cast<uint8_t>(i + 1);
  Load(&t, old);
  ConvertAparatPointsOldest(64);
  const uint8_t* e = reinterpret_cast<const uint8_t*>(&t.entries[0]);
  EXPECT_EQ(e[53], 54);
  EXPECT_EQ(e[58], 59);
  EXPECT_EQ(e[59], 0);
  EXPECT_EQ(e[63], 60);
  EXPECT_EQ(e[67], 64);
  EXPECT_EQ(e[68], 0);
  EXPECT_EQ(std::memcmp(t.version, "V8.00", 6), 0);
}

void Page(int count) {
  ConnectionPointTable& p = ConnectionPoints();
  ConnectionWireTable& w = ConnectionWires();
  std::memset(&p, 0, sizeof p);
  std::memset(&w, 0, sizeof w);
  p.count = w.count = static_cast<int16_t>(count);
  for (int i = 0; i < count; ++i) p.entries[i].inUse = 1;
}

TEST(PointRecordsTest, EffectiveKindAndEndPosition) {
  struct Case {
    int8_t kind;
    uint16_t word;
    int8_t effective;
  };
  const Case cases[] = {{1, 0x03, 0}, {2, 0x03, 3}, {3, 0x05, 0}, {2, 0x05, 1}, {1, 0x07, 0},
                        {3, 0x07, 0}, {2, 0x18, 3}, {1, 0x38, 0}, {0, 0x07, 0}, {-1, 0, -1}};
  Page(1);
  for (const Case& c : cases) {
    ConnectionPoints().entries[0].sub[0].kind = c.kind;
    ConnectionPoints().entries[0].sub[0].continuation[0] = c.word;
    EXPECT_EQ(ConnectionPointEffectiveKind(0), c.effective) << int(c.kind) << ' ' << c.word;
  }
  ConnectionWires().entries[0].slot[0].end = 0x19;
  EXPECT_EQ(ConnectionWireEndKind(0), 4);
}

TEST(PointRecordsTest, DuplicatePositionsAreMarked) {
  Page(1);
  ConnectionPointLevel& s = ConnectionPoints().entries[0].sub[0];
  s.sideA = 1;
  s.sideB = 1;
  ConnectionWires().entries[0].slot[0].sides = 0x22;
  CheckConnectionSlotDuplicates();
  EXPECT_EQ(s.duplicates, 0x10);
}

TEST(PointRecordsTest, MergeMarksContinuationsAndCopiesTheSlot) {
  Page(2);
  ConnectionPointTable& p = ConnectionPoints();
  ConnectionWireTable& w = ConnectionWires();
  for (int i = 0; i < 2; ++i) {
    p.entries[i].sub[0].kind = 1;
    w.entries[i].slot[0].end = 0x10 | 2;  // continues to the next point
    w.entries[i].slot[0].marks = 0x20;
  }
  EXPECT_EQ(MergeWireFlagsIntoPoints(), 2);
  EXPECT_EQ(p.entries[0].sub[0].continuation[0], 0x100 | 0x03);
  // The last point continues from the first; there is no next point for it to mark.
  EXPECT_EQ(p.entries[1].sub[0].continuation[0], 0x400 | 0x05 | 0x100 | 0x03);
  EXPECT_EQ(p.entries[0].sub[0].slotCopy[3], w.entries[0].slot[0].end);
  // Both continue and come in: kind 1 with 0x07 has no end.
  EXPECT_EQ(ConnectionPointEffectiveKind(1), 0);

  // A chain of equal side-A values with a marker of bit 3 takes position 0.
  Page(2);
  for (int i = 0; i < 2; ++i) {
    p.entries[i].sub[0].sideA = 4;
    p.entries[i].sub[0].chainA = 9;
    w.entries[i].slot[0].sides = 0x33;
  }
  p.entries[0].sub[0].marker = 0x08;
  MergeWireFlagsIntoPoints();
  EXPECT_EQ(w.entries[0].slot[0].sides, 0x30);
  EXPECT_EQ(w.entries[1].slot[0].sides, 0x30);
}

const char* Names(int index) { return index == 2 ? "L1" : nullptr; }

TEST(PointRecordsTest, PotentialTextOfSeveralSubPoints) {
  Page(1);
  ConnectionPointTable& p = ConnectionPoints();
  p.entries[0].subPoints = 2;
  p.entries[0].sub[0].potential = 2;
  p.entries[0].sub[1].potential = -1;
  std::memset(p.entries[0].sub[1].text, 'x', 73);  // 80 characters stored run over: 73 taken
  char text[400] = "";
  uint32_t colour = 0;
  EXPECT_EQ(ConnectionPointPotentialText(p, 0, text, 0x11, 0x22, &colour, 0, 0, Names), 1);
  EXPECT_EQ(std::string(text), "L1," + std::string(73, 'x'));
  EXPECT_EQ(colour, 0x00802080u);

  p.entries[0].subPoints = 1;
  EXPECT_EQ(ConnectionPointPotentialText(p, 0, text, 0x11, 0x22, &colour, 0, 0, Names), 0);
}

}  // namespace
