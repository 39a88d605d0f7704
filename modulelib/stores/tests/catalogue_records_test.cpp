// Typed catalogue records: the cable type record of its three layouts, the symbol list
// of a device type with its counts clamped, attribute texts, cost data, port kinds and
// the symbol numbers of catalogue devices in their two numberings.
#include <cstring>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "record_bytes.h"
#include "stores/catalogue_records.h"
#include "symbols/symbol_graphics.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TEST(CatalogueRecordsTest, CableTypeRecordOfEveryLayout) {
  CableTypeRecord r;
  CableTypeRecordDefaults(r);
  auto b = Image(r);
  EXPECT_EQ(TextAt(b, 0), "V10.0");
  EXPECT_EQ(TextAt(b, 6), "?");
  EXPECT_EQ(LeAt(b, 51, 2), 48);
  EXPECT_EQ(DoubleAt(b, 62), 10.0);
  std::vector<uint8_t> old(4132, 0);
  PutText(old, 0, "NYY");
  PutText(old, 15, "4x2,5");
  PutText(old, 30, "0,6/1 kV");
  PutLe(old, 45, 4, 2);
  const float f = 1.5f;
  std::memcpy(old.data() + 47, &f, 4);
  old[51] = 9;
  PutDouble(old, 52, 12.5);
  PutText(old, 100 + 32 * 3, "zöld-sárga"_cp);
  PutText(old, 100 + 32 * 3 + 16, "PE");
  CableTypeRecordUpgrade(r, old.data(), old.size());
  b = Image(r);
  EXPECT_EQ(TextAt(b, 21), "4x2,5");
  EXPECT_EQ(LeAt(b, 51, 2), 4);
  EXPECT_EQ(DoubleAt(b, 53), 1.5);
  EXPECT_EQ(b[61], 9);
  EXPECT_EQ(DoubleAt(b, 62), 12.5);
  EXPECT_EQ(TextAt(b, 184 + 32 * 3), "zöld-sárga"_cp.view());
  EXPECT_EQ(TextAt(b, 184 + 32 * 3 + 16), "PE");
  CableTypeRecordUpgrade(r, old.data(), 51);
  EXPECT_EQ(+r.coreCount, 4);
  EXPECT_EQ(+r.value53, 1.5);
  EXPECT_EQ(r.byte61, 0);
  EXPECT_EQ(r.core[3][0][0], 0);
}

TEST(CatalogueRecordsTest, SymbolListsConvertAndClamp) {
  std::vector<uint8_t> v8(39690, 0);
  PutLe(v8, 0, 300, 2);      // more than the list holds
  PutText(v8, 4, "V8.00");
  PutText(v8, 10, "Relé tekercs"_cp);
  PutLe(v8, 10 + 124, 2, 2);
  PutText(v8, 10 + 36, "A1");
  PutText(v8, 10 + 36 + 11, "A2");
  PutText(v8, 10 + 128, "Segédrelé"_cp);
  static DeviceTypeSymbolList list;
  DeviceTypeSymbolListUpgrade(list, v8.data(), v8.size());
  EXPECT_STREQ(list.version, "V9.00");
  EXPECT_LE(list.count, 248);
  EXPECT_STREQ(list.entry[0].name, "Relé tekercs"_cp);
  EXPECT_EQ(list.entry[0].terminalCount, 2);
  EXPECT_STREQ(list.entry[0].terminal[1], "A2");
  EXPECT_STREQ(list.entry[0].text, "Segédrelé"_cp);
  std::vector<uint8_t> none(23812, 0);
  PutLe(none, 0, 1, 2);
  PutText(none, 4, "K1");
  PutLe(none, 4 + 92, 1, 2);
  PutText(none, 4 + 36, "13456789");  // four characters in this layout
  DeviceTypeSymbolListUpgrade(list, none.data(), none.size());
  EXPECT_EQ(list.count, 1);
  EXPECT_STREQ(list.entry[0].terminal[0], "1345");
  // An old entry has room for eight names: a larger count reads no further.
  PutLe(none, 4 + 92, 16, 2);
  DeviceTypeSymbolListUpgrade(list, none.data(), none.size());
  EXPECT_EQ(list.entry[0].terminalCount, 16);
  EXPECT_STREQ(list.entry[0].terminal[8], "");
}

TEST(CatalogueRecordsTest, CostDataAndPortKinds) {
  std::vector<uint8_t> old(1465, 0);
  PutText(old, 0, "Szerelési anyag"_cp);
  PutText(old, 772, "m");
  old[816] = 0;
  PutDouble(old, 817, 2.5);
  PutText(old, 913, "KOD1");
  PutText(old, 1093, "Első sor"_cp);
  PutLe(old, 1345, 7, 4);
  PutDouble(old, 1393, 99.0);
  CostDataRecord r;
  CostDataUpgrade(r, old.data(), old.size());
  const auto b = Image(r);
  EXPECT_EQ(TextAt(b, 0), "CostData_V10.0");
  EXPECT_EQ(TextAt(b, 15), "Szerelési anyag"_cp.view());
  EXPECT_EQ(TextAt(b, 787), "m");
  EXPECT_EQ(b[831], 0);
  EXPECT_EQ(DoubleAt(b, 832), 2.5);
  EXPECT_EQ(DoubleAt(b, 840), 0.0);  // the rows end at the first value of 0
  EXPECT_EQ(TextAt(b, 928), "KOD1");
  EXPECT_EQ(TextAt(b, 1108), "Első sor"_cp.view());
  EXPECT_EQ(LeAt(b, 1600, 4), 7);
  EXPECT_EQ(DoubleAt(b, 1648), 99.0);
  CostDataDefaults(r);
  EXPECT_STREQ(r.unit, "db....");
  char kind[3];
  EXPECT_EQ(RxTxKindOfText(0, "Port1-Rx", kind), 1);
  EXPECT_STREQ(kind, "Rx");
  EXPECT_EQ(RxTxKindOfText(1, "ETH-tx", kind), 2);
  EXPECT_EQ(RxTxKindOfText(0, "A", kind), 0);
  EXPECT_STREQ(kind, "??");
}

using CatalogueRecordsUnitTest = SegbaseTest;

TEST_F(CatalogueRecordsUnitTest, AttributeTextsAndMaterialProperties) {
  Create(8, "Kabelek.Msf", {2, 4, 8, 8, 0});
  ASSERT_EQ(DataBaseSetSegmens(8, 2, 1, 3), 0);
  std::vector<uint8_t> attrs(79, 0);
  PutText(attrs, 0, "Attribute_V10.0");
  PutText(attrs, 16, "Szín"_cp);
  PutText(attrs, 58, "Gyártó"_cp);
  ASSERT_EQ(DataBaseSegmensWrite(8, 2, 1, 3, attrs.data(), 79), 0);
  ASSERT_EQ(AttributeRecordRead(8, 1), 0);
  EXPECT_STREQ(CatalogueRecords().attributes[0], "Szín"_cp);
  EXPECT_STREQ(CatalogueRecords().attributes[1], "");
  attrs[0] = 'X';
  ASSERT_EQ(DataBaseSegmensWrite(8, 2, 1, 3, attrs.data(), 79), 0);
  ASSERT_EQ(AttributeRecordRead(8, 1), 0);
  EXPECT_STREQ(CatalogueRecords().attributes[0], "?");
  EXPECT_EQ(AttributeRecordRead(8, 0), -1);
  uint8_t properties[264];
  for (int i = 0; i < 264; ++i) properties[i] = static_cast<uint8_t>(i);
  ASSERT_EQ(MaterialPropertiesWrite(8, 2, properties), 0);
  const auto stored = ReadSegment(8, 3, 2, 4);
  ASSERT_EQ(stored.size(), 270u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored.data())), "V10.0");
  EXPECT_EQ(stored[6 + 263], 7);
  EXPECT_EQ(RecordWordRead(8, 2), 0);
  EXPECT_EQ(CableTypeRecordRead(8, 0), -1);
}

// Each old layout as a catalogue of that age stored it, read through the readers: the
// oldest cable type, the 33-byte attribute texts and a symbol layout record cut short.
TEST_F(CatalogueRecordsUnitTest, OldLayoutsReadFromTheCatalogue) {
  Create(8, "Kabelek.Msf", {2, 4, 8, 8, 0});
  auto store = [](int level, int element, int segment, const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(DataBaseSetSegmens(8, level, element, segment), 0);
    ASSERT_EQ(DataBaseSegmensWrite(8, level, element, segment, bytes.data(), static_cast<int>(bytes.size())), 0);
  };
  std::vector<uint8_t> cable51(51, 0);
  PutText(cable51, 0, "NYM-J");
  PutText(cable51, 15, "3x1,5");
  PutText(cable51, 30, "300/500 V");
  PutLe(cable51, 45, 3, 2);
  const float diameter = 8.5f;
  std::memcpy(cable51.data() + 47, &diameter, 4);
  store(2, 1, 1, cable51);
  ASSERT_EQ(CableTypeRecordRead(8, 1), 0);
  const CableTypeRecord& cable = CatalogueRecords().cableType;
  EXPECT_STREQ(cable.version, "V10.0");
  EXPECT_EQ(std::string(cable.text[2], 9), "300/500 V");
  EXPECT_EQ(+cable.coreCount, 3);
  EXPECT_EQ(+cable.value53, 8.5);
  EXPECT_EQ(+cable.value62, 10.0) << "the defaults stay where the old layout has nothing";

  std::vector<uint8_t> attrs33(33, 0);
  PutText(attrs33, 0, "Típus"_cp);
  PutText(attrs33, 11, "0123456789X");  // eleven bytes, no terminator: ten are a text
  PutText(attrs33, 22, "Gyártó"_cp);
  store(2, 2, 3, attrs33);
  ASSERT_EQ(AttributeRecordRead(8, 2), 0);
  EXPECT_STREQ(CatalogueRecords().attributes[0], "Típus"_cp);
  EXPECT_STREQ(CatalogueRecords().attributes[1], "0123456789");
  EXPECT_STREQ(CatalogueRecords().attributes[2], "Gyártó"_cp);

  SymbolTexts().boxSideTextAlignment = 3;
  // The stored record: the terminal count at 0, the four corner arrays from 2 (x2 of
  // the first outline at 34), the side texts from 66 and the side lines from 122.
  std::vector<uint8_t> bytes(1642, 0);
  PutLe(bytes, 0, 2, 2);
  const float x2 = 12.4f, lineX = 3, lineY = 4;
  std::memcpy(bytes.data() + 34, &x2, 4);
  PutLe(bytes, 66 + 12, 7, 2);
  std::memcpy(bytes.data() + 122, &lineX, 4);
  std::memcpy(bytes.data() + 126, &lineY, 4);
  store(2, 3, 1, bytes);
  bytes.resize(2 + 16 * 4);  // the count and the corners only
  store(2, 4, 1, bytes);
  SymbolDataRecord layout{};
  SymbolDataRecordRead(8, 3, layout);
  EXPECT_EQ(+layout.x2[0], 10) << "corners snap to 5";
  EXPECT_EQ(+layout.designation[0].alignment, 7) << "a whole record keeps its side texts";
  EXPECT_EQ(+layout.reference[0].x, 3);
  layout = {};
  SymbolDataRecordRead(8, 4, layout);
  EXPECT_EQ(+layout.x2[0], 10);
  EXPECT_FLOAT_EQ(+layout.designation[0].x, 16.4f) << "a short record places its side texts beside the corner read";
  EXPECT_EQ(+layout.designation[0].alignment, 3);
  layout = {};
  layout.x1[0] = 2;
  SymbolDataRecordRead(8, 0, layout);
  EXPECT_EQ(+layout.x1[0], 2) << "element 0 reads nothing";
}

// The symbol of a device: its nominal entry's when that holds one, else its type's, in
// the numbering from 5000; the nominal entry's alone in the numbering from 10000.
TEST_F(CatalogueRecordsUnitTest, SymbolNumbersOfTypesAndNominalEntries) {
  Create(8, "Keszulek.Msf", {2, 4, 8, 8, 8});
  auto symbol = [](int level, int element, int16_t word) {
    ASSERT_EQ(DataBaseSetSegmens(8, level, element, 6), 0);
    ASSERT_EQ(DataBaseSegmensWrite(8, level, element, 6, &word, 2), 0);
  };
  symbol(3, 1, 23);
  symbol(3, 2, 5000);
  symbol(3, 3, 4000);
  symbol(4, 1, 17);
  symbol(4, 2, 10000);
  symbol(4, 3, 4000);
  symbol(4, 4, 5100);
  const struct {
    int type, nominal, from5000, from10000;
  } cases[] = {
      {1, 1, 5017, 10017}, {1, 2, 10000, 10000}, {1, 3, 23, -1},  // 4000 falls back to the type
      {2, 4, 5100, 5100},  {2, 5, 5000, -1},     {2, 0, 5000, -1},  // no nominal symbol
      {3, 0, -1, -1},      {0, 1, -1, 10017},
  };
  for (const auto& c : cases) {
    int16_t read = 0;
    ElementSymbolNumberRead(8, c.type, c.nominal, &read);
    EXPECT_EQ(read, c.from5000) << c.type << " " << c.nominal;
    EXPECT_EQ(ElementSymbolNumberLevel4(8, c.nominal), c.from10000) << c.nominal;
  }
}

// The type list of segment 5 has the symbol list's layout; of the older layouts it keeps
// the names, the two values and the code texts of V8.00, no other text.
TEST_F(CatalogueRecordsUnitTest, TypeListsOfSegmentFiveKeepTheirCodes) {
  Create(8, "Tipus.Msf", {2, 4, 8, 8});
  auto store = [](int element, const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(DataBaseSetSegmens(8, 3, element, 5), 0);
    ASSERT_EQ(DataBaseSegmensWrite(8, 3, element, 5, bytes.data(), static_cast<int>(bytes.size())), 0);
  };
  std::vector<uint8_t> v8(39690, 0);
  PutLe(v8, 0, 300, 2);
  PutText(v8, 4, "V8.00");
  PutText(v8, 10, "Kontaktor"_cp);
  PutLe(v8, 10 + 124, 2, 2);
  PutLe(v8, 10 + 126, 9, 2);
  PutText(v8, 10 + 36 + 11, "KM2");
  PutText(v8, 10 + 128, "Segédrelé"_cp);
  store(1, v8);
  std::vector<uint8_t> none(23812, 0);
  PutLe(none, 0, 1, 2);
  PutText(none, 4, "K1");
  PutLe(none, 4 + 92, 3, 2);
  PutLe(none, 4 + 94, 4, 2);
  PutText(none, 4 + 36, "1345");
  store(2, none);
  ASSERT_EQ(DataBaseSetSegmens(8, 3, 3, 1), 0);

  const DeviceTypeSymbolList& list = CatalogueRecords().typeList;
  SegmentRecordReadUpgrade(8, 1);
  EXPECT_STREQ(list.version, "V9.00");
  EXPECT_EQ(list.count, 248);
  EXPECT_STREQ(list.entry[0].name, "Kontaktor");
  EXPECT_EQ(list.entry[0].terminalCount, 2);
  EXPECT_EQ(list.entry[0].value, 9);
  EXPECT_STREQ(list.entry[0].terminal[0], "");
  EXPECT_STREQ(list.entry[0].terminal[1], "KM2");
  EXPECT_STREQ(list.entry[0].text, "") << "the further data stay clear";
  SegmentRecordReadUpgrade(8, 2);
  EXPECT_EQ(list.count, 1);
  EXPECT_STREQ(list.entry[0].name, "K1");
  EXPECT_EQ(list.entry[0].terminalCount, 3);
  EXPECT_EQ(list.entry[0].value, 4);
  EXPECT_STREQ(list.entry[0].terminal[0], "") << "the oldest layout has no codes";
  for (int element : {3, 0}) {
    SegmentRecordReadUpgrade(8, element);
    EXPECT_EQ(list.count, 0) << element;
  }
}

}  // namespace
