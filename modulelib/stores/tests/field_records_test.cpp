// The small records of a field: bus wires and their order tables, terminal types of
// every layout, wire types and the number map, byte for byte and through Segbase.
#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "record_bytes.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"

using namespace modulekit;

namespace {

TEST(BusWireTest, DefaultsAndTheOldestLayout) {
  BusWireRecord r;
  BusWireDefaults(r);
  auto b = Image(r);
  EXPECT_EQ(TextAt(b, 0), "V10.0");
  EXPECT_EQ(TextAt(b, 2020), "? -1.");
  EXPECT_EQ(TextAt(b, 2020 + 11 * 254), "? -255.");
  std::vector<uint8_t> old(5760, 0);
  old[5] = 3;
  PutText(old, 128 + 11 * 5, "L1+ sín"_cp);
  PutText(old, 1536 + 33 * 127, "Utolsó"_cp);
  BusWireUpgrade(r, old.data(), old.size());
  b = Image(r);
  EXPECT_EQ(b[1765 + 5], 3);
  EXPECT_EQ(TextAt(b, 2020 + 11 * 5), "L1+ sín"_cp.view());
  EXPECT_EQ(TextAt(b, 4825 + 33 * 127), "Utolsó"_cp.view());
  EXPECT_EQ(TextAt(b, 2020 + 11 * 200), "? -201.");
  // "V8.00" is the current layout under its old name.
  PutText(b, 0, "V8.00");
  b[6 + 9] = 4;
  BusWireUpgrade(r, b.data(), b.size());
  EXPECT_EQ(r.group[9], 4);
  EXPECT_STREQ(r.version, "V10.0");
}

TEST(BusWireTest, GroupOrderRepairsGapsAndDuplicates) {
  struct Case { std::vector<uint8_t> before, after; };
  for (const Case& c : {Case{{1, 3}, {1, 2}}, Case{{1, 1}, {2, 1}}, Case{{2, 0, 1}, {2, 0, 1}}}) {
    FieldRecordStore& s = FieldRecords();
    BusWireDefaults(s.busWires);
    for (size_t g = 0; g < c.before.size(); ++g) s.busWires.groupOrder[g] = c.before[g];
    BusWireGroupOrderRebuild();
    for (size_t g = 0; g < c.after.size(); ++g)
      EXPECT_EQ(s.busWires.groupOrder[g], c.after[g]) << g;
  }
}

TEST(BusWireTest, ListingByGroupsStaysInsideTheDisplayTable) {
  FieldRecordStore& s = FieldRecords();
  BusWireDefaults(s.busWires);
  s.busWires.groupOrder[0] = 1;        // group 1
  s.busWires.groupOrder[1] = 2;        // group 2
  s.busWires.group[10] = 2; s.busWires.order[10] = 1;
  s.busWires.group[11] = 2; s.busWires.order[11] = 2;
  s.busWires.group[12] = 1; s.busWires.order[12] = 1;
  s.busWires.group[13] = 0; s.busWires.order[13] = 1;
  s.busWires.group[14] = 0; s.busWires.order[14] = 255;  // would land beyond 255
  s.currentBusWireGroup = 0;
  EXPECT_EQ(BusWireGroupOrderRebuild(), 4);
  EXPECT_EQ(s.busWireDisplay[1], 12);
  EXPECT_EQ(s.busWireDisplay[2], 10);
  EXPECT_EQ(s.busWireDisplay[3], 11);
  EXPECT_EQ(s.busWireDisplay[4], 13);
  s.currentBusWireGroup = 2;
  EXPECT_EQ(BusWireGroupOrderRebuild(), 2);
  s.currentBusWireGroup = 33;          // bus wires without a group
  EXPECT_EQ(BusWireGroupOrderRebuild(), 2);
  EXPECT_EQ(s.busWireDisplay[255], 14);
  // Without groups the bus wires themselves are ordered, and renumbering marks a change.
  BusWireDefaults(s.busWires);
  s.busWires.order[0] = 1;
  s.busWires.order[1] = 3;
  s.busWiresChanged = 0;
  EXPECT_EQ(BusWireGroupOrderRebuild(), 1);
  EXPECT_EQ(s.busWires.order[1], 2);
  EXPECT_EQ(s.busWiresChanged, 1);
}

TEST(TerminalTypesTest, EveryLayoutConvertsFieldByField) {
  TerminalTypesRecord r;
  TerminalTypesDefaults(r);
  auto b = Image(r);
  EXPECT_EQ(TextAt(b, 0), "V10.0");
  EXPECT_EQ(b[6], 1);
  EXPECT_EQ(b[6 + 4], 5);
  EXPECT_EQ(b[36 + 4], 6);
  EXPECT_EQ(LeAt(b, 1326, 4), -1);
  EXPECT_EQ(LeAt(b, 1446 + 4 * 29, 4), -1);

  std::vector<uint8_t> v9(4176, 0);
  PutText(v9, 0, "V9.00");
  v9[6 + 29] = 9;
  PutText(v9, 66 + 21 * 29, "Sorkapocs 4mm2");
  PutText(v9, 696 + 11 * 29, "1234567890");
  PutLe(v9, 1026 + 4 * 29, 77, 4);
  PutLe(v9, 1146 + 4 * 29, 78, 4);
  v9[1266 + 36 * 29] = 0xAB;
  v9[2346 + 36 * 29 + 35] = 0xCD;
  v9[3426 + 12 * 29] = 0xEF;
  v9[3786 + 9 * 29 + 8] = 0x12;
  TerminalTypesUpgrade(r, v9.data(), v9.size());
  b = Image(r);
  EXPECT_EQ(b[6 + 29], 9);
  EXPECT_EQ(TextAt(b, 66 + 21 * 29), "Sorkapocs 4mm2");
  EXPECT_EQ(TextAt(b, 696 + 21 * 29), "1234567890");
  EXPECT_EQ(LeAt(b, 1326 + 4 * 29, 4), 77);
  EXPECT_EQ(LeAt(b, 1446 + 4 * 29, 4), 78);
  EXPECT_EQ(b[1566 + 36 * 29], 0xAB);
  EXPECT_EQ(b[2646 + 36 * 29 + 35], 0xCD);
  EXPECT_EQ(b[3726 + 12 * 29], 0xEF);
  EXPECT_EQ(b[4086 + 9 * 29 + 8], 0x12);

  std::vector<uint8_t> oldest(1824, 0);
  oldest[15] = 4;
  oldest[16 + 15] = 5;
  PutText(oldest, 32 + 21 * 15, "Régi"_cp);
  PutText(oldest, 368 + 11 * 15, "ABCDEFGHIJKLMNOP");  // runs on past its 11 bytes
  PutLe(oldest, 544 + 4 * 15, 5, 4);
  PutLe(oldest, 608 + 4 * 15, 6, 4);
  TerminalTypesUpgrade(r, oldest.data(), oldest.size());
  EXPECT_EQ(r.typeNumber[15], 4);
  EXPECT_EQ(r.secondNumber[15], 5);
  EXPECT_STREQ(r.name[15], "Régi"_cp);
  EXPECT_STREQ(r.article[15], "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(+r.catalogueId1[15], 5);
  EXPECT_EQ(+r.catalogueId2[15], 6);
  EXPECT_EQ(+r.catalogueId1[16], -1);  // beyond the old 16 entries

  TerminalTypesUpgrade(r, oldest.data(), 1000);  // too short for any layout
  EXPECT_EQ(+r.catalogueId1[15], -1);
  TerminalTypesExtensionClear(r);
  EXPECT_EQ(+r.further[0], 0);
}

TEST(WireTypesTest, DefaultEntryAndCountLimits) {
  const uint8_t attribute[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  WireTypeList list;
  WireTypesUpgrade(list, nullptr, 0, attribute);
  ASSERT_EQ(+list.count, 1);
  std::vector<uint8_t> entry(reinterpret_cast<uint8_t*>(&list.entry[0]),
                             reinterpret_cast<uint8_t*>(&list.entry[0]) + 177);
  EXPECT_EQ(entry[0], 1);
  EXPECT_EQ(entry[1], 1);
  EXPECT_EQ(TextAt(entry, 2), "Cu 1.5mm2");
  EXPECT_EQ(TextAt(entry, 35), "1.5");
  EXPECT_EQ(entry[45], 1);
  EXPECT_EQ(entry[56], 12);
  EXPECT_EQ(LeAt(entry, 57 + 4, 4), 7);
  EXPECT_EQ(DoubleAt(entry, 77), 3.5);
  EXPECT_EQ(DoubleAt(entry, 85), 3.5);
  EXPECT_EQ(LeAt(entry, 93, 4), 7);
  EXPECT_EQ(LeAt(entry, 93 + 16, 4), 4);
  EXPECT_EQ(LeAt(entry, 93 + 24, 4), 256);
  EXPECT_EQ(DoubleAt(entry, 121), 1.5);
  EXPECT_EQ(DoubleAt(entry, 129), 5.0);
  EXPECT_EQ(DoubleAt(entry, 137), 0.0);
  EXPECT_EQ(WireTypesStoredLength(list), 184u);

  std::vector<uint8_t> old(7 + 177 * 30, 0);
  PutText(old, 0, "V10");
  PutLe(old, 5, 30, 2);
  WireTypesUpgrade(list, old.data(), old.size(), attribute);
  EXPECT_EQ(+list.count, 24);
  std::vector<uint8_t> lying(7 + 177 * 3, 0);
  PutText(lying, 0, "V100");
  PutLe(lying, 5, 120, 2);   // counts more entries than the image holds
  WireTypesUpgrade(list, lying.data(), lying.size(), attribute);
  EXPECT_EQ(+list.count, 3);
}

// The mark kind at byte 44 closes the 9-byte mark text: reading the list keeps it and
// ends an overlong mark text within its own nine bytes.
TEST(WireTypesTest, ReadingKeepsTheMarkKindBehindTheMarkText) {
  const uint8_t attribute[12] = {};
  std::vector<uint8_t> image(7 + 177 * 2, 0);
  PutText(image, 0, "V100");
  PutLe(image, 5, 2, 2);
  PutText(image, 7 + 35, "a");
  image[7 + 44] = 2;
  std::memcpy(image.data() + 7 + 177 + 35, "123456789", 9);
  image[7 + 177 + 44] = 1;
  WireTypeList list;
  WireTypesUpgrade(list, image.data(), image.size(), attribute);
  const auto* first = reinterpret_cast<const uint8_t*>(&list.entry[0]);
  const auto* second = reinterpret_cast<const uint8_t*>(&list.entry[1]);
  EXPECT_EQ(first[44], 2);
  EXPECT_EQ(second[44], 1);
  EXPECT_EQ(std::string(list.entry[1].crossText, strnlen(list.entry[1].crossText, 9)), "12345678");
}

TEST(WireTypesTest, IndexFindsTheCurrentType) {
  FieldRecordStore& s = FieldRecords();
  WireTypesDefault(s.wireTypes, nullptr);
  s.wireTypes.count = 3;
  s.wireTypes.entry[1].number = 2;
  s.wireTypes.entry[2].number = 3;
  s.wireTypes.entry[1].number = 3;   // the list holds number 3 at position 1
  s.wireTypes.entry[2].number = 2;
  s.currentWireType = 1;             // a list position
  EXPECT_EQ(WireTypesIndexBuild(), 2);
  s.currentWireType = 7;
  EXPECT_EQ(WireTypesIndexBuild(), 3);
  EXPECT_EQ(s.currentWireType, 0);
}

TEST(NumberMapTest, AllocatesTheLowestFreeNumber) {
  NumberMapRecord map;
  NumberMapReset(map);
  EXPECT_EQ(FreeNumberAllocate(map), 1);
  EXPECT_EQ(FreeNumberAllocate(map), 2);
  NumberBitSet(map, 2);
  EXPECT_EQ(FreeNumberAllocate(map), 4);
  auto b = Image(map);
  EXPECT_EQ(TextAt(b, 0), "V8.00");
  EXPECT_EQ(b[6], 0x0F);
  std::memset(map.bits, 0xFF, sizeof map.bits);
  EXPECT_EQ(FreeNumberAllocate(map), 0);
  PutText(b, 0, "V7.00");
  NumberMapUpgrade(map, b.data(), b.size());
  EXPECT_EQ(map.bits[0], 0);
}

class FieldRecordsUnitTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(1, "Mezo.Dat", {12, 0, 0, 0, 0});
    ASSERT_EQ(DataBaseSetSegmens(1, 0, 3, 2), 0);
    FieldUnit() = FieldUnitState{};
  }
};

TEST_F(FieldRecordsUnitTest, RecordsRoundTripThroughTheFieldUnit) {
  // Nothing stored: every reader gives its defaults.
  EXPECT_EQ(BusWireDataRead(), 0);
  EXPECT_STREQ(FieldRecords().busWires.name[0], "? -1.");
  EXPECT_EQ(TerminalTypesRead(), 0);
  EXPECT_EQ(FieldRecords().terminalTypes.typeNumber[0], 1);
  WireTypesRead();
  EXPECT_EQ(+FieldRecords().wireTypes.count, 1);
  NumberMapRead();

  std::strcpy(FieldRecords().busWires.text[3], "Gyűjtősín"_cp);
  ASSERT_EQ(BusWireDataWrite(), 0);
  std::strcpy(FieldRecords().terminalTypes.name[2], "WDU 2.5");
  ASSERT_EQ(TerminalTypesWrite(), 0);
  FieldRecords().wireTypes.count = 2;
  WireTypeDefaultSet(FieldRecords().wireTypes.entry[1], 1, nullptr);
  FieldRecords().wireTypesChanged = 1;
  ASSERT_EQ(WireTypesWrite(), 0);
  EXPECT_EQ(ReadSegment(1, 0, 3, 3).size(), 7u + 2 * 177);
  EXPECT_EQ(FreeNumberAllocate(FieldRecords().numberMap), 1);
  ASSERT_EQ(NumberMapWrite(), 0);
  EXPECT_EQ(ReadSegment(1, 0, 11, 1).size(), 518u);

  const auto busImage = Image(FieldRecords().busWires);
  const auto terminalImage = Image(FieldRecords().terminalTypes);
  FieldRecords().busWires = BusWireRecord{};
  ASSERT_EQ(BusWireDataRead(), 0);
  EXPECT_EQ(Image(FieldRecords().busWires), busImage);
  ASSERT_EQ(TerminalTypesRead(), 0);
  EXPECT_EQ(Image(FieldRecords().terminalTypes), terminalImage);
  WireTypesRead();
  EXPECT_EQ(+FieldRecords().wireTypes.count, 2);
  EXPECT_EQ(FieldRecords().wireTypes.entry[1].number, 2);
  NumberMapRead();
  EXPECT_EQ(NumberBitTest(FieldRecords().numberMap, 0), 1);
  EXPECT_EQ(FieldUnit().projectChanged, 1);
}

}  // namespace

namespace upgrade {

// The V9.10 tables as the shell's lookup answers: type 5 code 7 is a short Weidmuller
// code, type 6 code 8 a full one of another maker; anything else is unknown.
int32_t V910Lookup(int32_t* type, int32_t* code, char* typeName, char* codeText, uint8_t* maker,
                   int32_t flags) {
  if (flags != 1) return 0;
  const bool weidmuller = *type == 5 && *code == 7, wago = *type == 6 && *code == 8;
  if (!weidmuller && !wago) {
    *type = *code = 0;
    std::strcpy(typeName, "<Ismeretlen>");
    std::strcpy(codeText, "<Ismeretlen>");
    return 0;
  }
  *type += 100;
  *code += 200;
  std::strcpy(typeName, weidmuller ? "WDU 2.5" : "2002-1201");
  std::strcpy(codeText, weidmuller ? "102000" : "2002120100");
  // The maker reference: its name in 24 bytes, then its database version.
  std::memset(maker, 0, 33);
  std::strcpy(reinterpret_cast<char*>(maker), weidmuller ? "Weidmuller" : "WAGO");
  const int32_t version = 12;
  std::memcpy(maker + 24, &version, sizeof version);
  return 1;
}

}  // namespace upgrade

// A record of a V9.10 field read into this version: each slot the old tables know gets
// its maker (a short Weidmuller code its four zeros), one they do not know keeps its own
// texts without a maker, and the record goes back to the field in the new version.
TEST_F(FieldRecordsUnitTest, AnOlderRecordGetsItsMakersFromTheV910TablesAndIsWrittenBack) {
  TerminalTypesRecord old;
  TerminalTypesDefaults(old);
  std::memcpy(old.version, "V9.10", 6);
  const int32_t ids[4][2] = {{5, 7}, {6, 8}, {9, 9}, {5, 0}};
  for (int i = 0; i < 4; ++i) {
    old.catalogueId1[i] = ids[i][0];
    old.catalogueId2[i] = ids[i][1];
    std::snprintf(old.name[i], sizeof old.name[i], "regi %d", i);
    std::strcpy(old.article[i], "1");
  }
  std::memset(old.manufacturer, 'x', sizeof old.manufacturer);  // bytes the old version left there
  ASSERT_EQ(DataBaseSegmensWrite(1, 0, 3, 2, &old, sizeof old), 0);

  ShellServices services{};
  services.terminalManufacturerFromV910 = upgrade::V910Lookup;
  ShellServicesInstall(services);
  FieldUnit().fieldOpen = 1;
  FieldUnit().fieldWritable = 1;
  ASSERT_EQ(TerminalTypesRead(), 0);
  const TerminalTypesRecord& t = FieldRecords().terminalTypes;
  EXPECT_STREQ(t.version, "V10.0");
  EXPECT_STREQ(t.article[0], "1020000000");
  EXPECT_STREQ(t.name[0], "WDU 2.5");
  EXPECT_EQ(t.catalogueId1[0], 105);
  EXPECT_EQ(t.catalogueId2[0], 207);
  EXPECT_STREQ(t.manufacturer[0], "Weidmuller");
  EXPECT_EQ(t.manufacturer[0][24], 12) << "the maker's database version with its name";
  EXPECT_STREQ(t.article[1], "2002120100");  // not a Weidmuller code: as the maker has it
  EXPECT_STREQ(t.manufacturer[1], "WAGO");
  for (int i : {2, 3}) {
    EXPECT_EQ(t.catalogueId1[i], ids[i][0]) << i;
    EXPECT_EQ(std::string(t.name[i]), "regi " + std::to_string(i));
    EXPECT_EQ(t.manufacturer[i][0], 0) << i;
  }
  const std::vector<uint8_t> stored = ReadSegment(1, 0, 3, 2);
  ASSERT_EQ(stored.size(), sizeof(TerminalTypesRecord));
  EXPECT_EQ(stored, Image(t));

  // A field open only for reading keeps its old record.
  ASSERT_EQ(DataBaseSegmensWrite(1, 0, 3, 2, &old, sizeof old), 0);
  FieldUnit().fieldWritable = 0;
  ASSERT_EQ(TerminalTypesRead(), 0);
  EXPECT_STREQ(FieldRecords().terminalTypes.article[0], "1020000000");
  EXPECT_EQ(ReadSegment(1, 0, 3, 2), std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(&old),
                                                          reinterpret_cast<const uint8_t*>(&old) + sizeof old));
  ShellServicesInstall(ShellServices{});
}
