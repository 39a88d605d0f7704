// The apparatus record, its symbol records and terminal block: defaults, the current
// layouts through the field unit, every older layout upgraded, and the small routines.
#include <cstdio>
#include <cstring>
#include <memory>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "record_bytes.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"

using namespace modulekit;

namespace {

class ApparatusTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(1, "Mezo.Dat", {12, 0, 0, 40, 0});
    FieldUnit() = FieldUnitState{};
  }
  void StoreSegments(int element, const std::vector<uint8_t>& record,
                     const std::vector<uint8_t>& symbols = {}, const std::vector<uint8_t>& terminals = {}) {
    ASSERT_EQ(DataBaseSetSegmens(1, 3, element, 3), 0);
    ASSERT_EQ(DataBaseSegmensWrite(1, 3, element, 1, record.data(), static_cast<int>(record.size())), 0);
    if (!symbols.empty()) {
      ASSERT_EQ(DataBaseSegmensWrite(1, 3, element, 2, symbols.data(), static_cast<int>(symbols.size())), 0);
    }
    if (!terminals.empty()) {
      ASSERT_EQ(DataBaseSegmensWrite(1, 3, element, 3, terminals.data(), static_cast<int>(terminals.size())), 0);
    }
  }
};

TEST_F(ApparatusTest, ApparatusZeroGivesTheDefaults) {
  EXPECT_EQ(ApparatusRecordRead(1, 0, 1, 1), -1);
  const ApparatusStore& s = Apparatus();
  EXPECT_STREQ(s.record.typeText, "Típus nélkül"_cp);
  EXPECT_EQ(+s.record.symbolCount, 248);
  EXPECT_EQ(+s.record.terminalCount, 510);
  EXPECT_STREQ(s.terminals.point[0].number, "1");
  EXPECT_STREQ(s.terminals.point[0].label, "1    :Kapocspont");
  EXPECT_STREQ(s.terminals.point[509].number, "510");
  EXPECT_STREQ(s.symbols.symbol[0].terminalList, "????,10,11,12,13,14,15");
  EXPECT_STREQ(s.symbols.symbol[0].terminalText[15].text, "25");
}

TEST_F(ApparatusTest, AnElementWrittenTheFirstTimeGetsAllItsSegments) {
  ApparatusRecordDefaults(1, 1, 1);
  ASSERT_EQ(ApparatusRecordWrite(1, 7, 1, 1, 1), 0);
  int segments = 0;
  ASSERT_EQ(DataBaseGetSegmens(1, 3, 7, &segments, nullptr, 0), 0);
  EXPECT_EQ(segments, kApparatusElementSegments);
}

TEST_F(ApparatusTest, CurrentLayoutsWriteAndReadBackByteForByte) {
  ApparatusStore& s = Apparatus();
  std::memset(&s.record, 0, sizeof s.record);
  std::strcpy(s.record.designation, "Q1");
  std::strcpy(s.record.letterCode, "Q");
  s.record.symbolCount = 2;
  s.record.terminalCount = 3;
  s.record.singleLineX = 123.456789012;
  std::strcpy(s.record.typeText, "Megszakító 630A"_cp);
  std::strcpy(s.record.nominal, "630A\t20kV\t?");
  s.record.railPosition = -1;
  std::memset(&s.symbols, 0, sizeof s.symbols);
  s.symbols.symbol[1].symbolNumber = 77;
  s.symbols.symbol[1].frame[2] = 12.5f;
  std::memset(&s.terminals, 0, sizeof s.terminals);
  std::strcpy(s.terminals.point[2].number, "X1:3");
  ASSERT_EQ(ApparatusRecordWrite(1, 5, 1, 1, 1), 0);
  EXPECT_EQ(ReadSegment(1, 3, 5, 1).size(), 14609u);
  EXPECT_EQ(ReadSegment(1, 3, 5, 2).size(), 6u + 2 * 2546);
  EXPECT_EQ(ReadSegment(1, 3, 5, 3).size(), 30510u + 3 * 234);
  const auto image = ReadSegment(1, 3, 5, 1);
  EXPECT_EQ(TextAt(image, 0), "V10.0");
  EXPECT_EQ(TextAt(image, 6), "Q1");
  EXPECT_EQ(TextAt(image, 23), "Q");
  EXPECT_EQ(LeAt(image, 27, 2), 2);
  EXPECT_EQ(DoubleAt(image, 47), 123.456789012);
  EXPECT_EQ(LeAt(image, 14278, 2), -1);
  EXPECT_EQ(LeAt(ReadSegment(1, 3, 5, 2), 6 + 2546, 2), 77);

  const ApparatusRecord written = s.record;
  ASSERT_EQ(ApparatusRecordRead(1, 5, 1, 1), 0);
  EXPECT_EQ(std::memcmp(&written, &s.record, sizeof written), 0);
  EXPECT_EQ(+s.symbols.symbol[1].symbolNumber, 77);
  EXPECT_EQ(+s.symbols.symbol[1].frame[2], 12.5f);
  EXPECT_STREQ(s.terminals.point[2].number, "X1:3");
  char type[37], v1[21], v2[21], v3[21], comment[31];
  s.record.secondNumber = 1;
  ApparatusTypeTextGet(type, 1, v1, v2, v3, comment);
  EXPECT_STREQ(type, "Megszakító 630A"_cp);
  EXPECT_STREQ(v1, "630A");
  EXPECT_STREQ(v2, "20kV");
  EXPECT_STREQ(v3, "");  // "?" marks an empty value
}

TEST_F(ApparatusTest, UnversionedRecordMovesItsFields) {
  std::vector<uint8_t> old(2252, 0);
  PutText(old, 0, "K");
  PutText(old, 4, "K12");
  PutLe(old, 21, 4, 2);      // symbols
  PutLe(old, 23, 9, 2);      // terminals
  old[31] = 1;               // cablable
  PutLe(old, 35, 33, 2);     // catalogue type
  PutText(old, 134, "Megjegyzés"_cp);
  PutText(old, 165, "Relé"_cp);
  PutLe(old, 241, 5, 2);     // first part group
  old[261] = 2;              // table A start
  old[263] = 3;
  PutText(old, 1226, "Felirat");
  StoreSegments(7, old);
  ASSERT_EQ(ApparatusRecordRead(1, 7, 0, 0), 0);
  const auto b = Image(Apparatus().record);
  EXPECT_EQ(TextAt(b, 0), "V10.0");
  EXPECT_EQ(TextAt(b, 23), "K");
  EXPECT_EQ(TextAt(b, 6), "K12");
  EXPECT_EQ(LeAt(b, 27, 2), 4);
  EXPECT_EQ(LeAt(b, 29, 2), 9);
  EXPECT_EQ(b[37], 1);
  EXPECT_EQ(LeAt(b, 41, 2), 33);
  EXPECT_EQ(TextAt(b, 140), "Megjegyzés"_cp.view());
  EXPECT_EQ(TextAt(b, 171), "Relé"_cp.view());
  EXPECT_EQ(LeAt(b, 289, 2), 5);
  EXPECT_EQ(LeAt(b, 481, 2), 2);
  EXPECT_EQ(LeAt(b, 485, 2), 3);
  EXPECT_EQ(TextAt(b, 13498), "Felirat");
  EXPECT_EQ(LeAt(b, 14278, 2), -1);
}

TEST_F(ApparatusTest, V900RecordKeepsThreeCharacterGroupNamesAndNoFlags) {
  std::vector<uint8_t> old(6874, 0);
  PutText(old, 0, "V9.00");
  PutText(old, 6, "=H01-F1");
  PutText(old, 171, "Védelem típus"_cp);
  PutText(old, 192, "5A\t100V\t?");
  PutLe(old, 247, 12, 2);
  PutLe(old, 247 + 2, 13, 2);
  std::memcpy(old.data() + 3515, "ABCDEF", 6);   // two names packed at stride 3
  old[3851] = 9;                                  // no group flags before V9.10
  PutDouble(old, 5195, 2.5);
  PutText(old, 5471, "Hosszú szöveg húsz karakter felett"_cp);
  old[6126] = 0x22;
  PutLe(old, 6127, 4, 2);
  StoreSegments(8, old);
  ASSERT_EQ(ApparatusRecordRead(1, 8, 0, 0), 0);
  const ApparatusRecord& r = Apparatus().record;
  EXPECT_STREQ(r.designation, "=H01-F1");
  EXPECT_STREQ(r.typeText, "Védelem típus"_cp);
  EXPECT_STREQ(r.nominal, "5A\t100V\t?");
  EXPECT_EQ(+r.groupType[1], 13);
  EXPECT_STREQ(r.groupName[0], "ABC");
  EXPECT_STREQ(r.groupName[1], "DEF");
  EXPECT_EQ(r.groupFlag[0], 0);
  EXPECT_EQ(+r.extraValue[0], 2.5);
  EXPECT_EQ(std::strlen(r.extraLong[0]), 20u);
  EXPECT_EQ(r.placementBits, 0x22);
  EXPECT_EQ(+r.compoundNumber, 4);
  EXPECT_EQ(r.railPosition, -1);
}

TEST_F(ApparatusTest, CountsAreClampedAndOldTerminalBlocksConvert) {
  ApparatusStore& s = Apparatus();
  std::memset(&s.record, 0, sizeof s.record);
  s.record.symbolCount = 300;
  s.record.terminalCount = 2;
  ASSERT_EQ(ApparatusRecordWrite(1, 9, 1, 0, 0), 0);
  std::vector<uint8_t> block(24588, 0);
  PutText(block, 0, "V8.00");
  PutLe(block, 6 + 34 * 47 + 28, 3, 2);          // placement 48: page 3
  const size_t point = 1644 + 45 * 1;
  PutLe(block, point, 2, 2);
  std::memcpy(block.data() + point + 6, "123456789", 9);  // at most 8 characters kept
  PutText(block, point + 15, "Kapocs nagyon hosszú felirattal"_cp);
  ASSERT_EQ(DataBaseSegmensWrite(1, 3, 9, 3, block.data(), static_cast<int>(block.size())), 0);
  ASSERT_EQ(ApparatusRecordRead(1, 9, 1, 1), 0);
  EXPECT_EQ(+s.record.symbolCount, 248);
  EXPECT_EQ(s.terminals.placement[47].page, 3);
  EXPECT_EQ(+s.terminals.point[1].placement, 2);
  EXPECT_STREQ(s.terminals.point[1].number, "12345678");
  EXPECT_EQ(std::strlen(s.terminals.point[1].label), 20u);
  ASSERT_EQ(ApparatusRecordWrite(1, 9, 1, 1, 0), 0);
  EXPECT_EQ(LeAt(ReadSegment(1, 3, 9, 1), 27, 2), 248);
}

TEST_F(ApparatusTest, OlderSymbolBlocksConvert) {
  std::vector<uint8_t> v8(6 + 248 * 522, 0);
  PutText(v8, 0, "V8.00");
  uint8_t* sym = v8.data() + 6 + 522;             // symbol 1
  PutLe(v8, 6 + 522, 44, 2);
  PutLe(v8, 6 + 522 + 2, 2, 2);                   // placed
  PutText(v8, 6 + 522 + 28, "1,2,3");
  std::memcpy(sym + 85 + 31 * 7 + 22, "T8", 3);
  PutLe(v8, 6 + 522 + 345, 6, 2);
  PutText(v8, 6 + 522 + 361, "Szabad");
  sym[393] = 0x5A;
  ApparatusSymbolBlock& block = Apparatus().symbols;
  ApparatusSymbolsUpgrade(block, 2, v8.data(), v8.size());
  EXPECT_STREQ(block.version, "V10.0");
  EXPECT_EQ(+block.symbol[1].symbolNumber, 44);
  EXPECT_STREQ(block.symbol[1].terminalList, "1,2,3");
  EXPECT_STREQ(block.symbol[1].terminalText[7].text, "T8");
  EXPECT_EQ(block.symbol[1].pageNumberAlignment, 6);
  EXPECT_STREQ(block.symbol[1].freeText, "Szabad");
  EXPECT_EQ(block.symbol[1].kept641, 0x5A);

  // The oldest block keeps each symbol's number and placed state where every later form
  // does; symbol 1 is stored unplaced and keeps its number but no placement.
  std::vector<uint8_t> none(248 * 316, 0);
  PutLe(none, 0, 17, 2);                          // symbol number
  PutLe(none, 2, 2, 2);                           // placed
  PutLe(none, 80, 3, 2);                          // page
  float x2 = 4.0f;
  std::memcpy(none.data() + 12 + 8, &x2, 4);      // frame x2
  std::memcpy(none.data() + 122, "T1", 3);
  PutLe(none, 316, 23, 2);
  PutLe(none, 316 + 80, 5, 2);
  std::memcpy(none.data() + 316 + 122, "U1", 3);
  ApparatusSymbolsUpgrade(block, 2, none.data(), none.size());
  EXPECT_EQ(+block.symbol[0].symbolNumber, 17);
  EXPECT_EQ(+block.symbol[0].placed, 2);
  EXPECT_EQ(+block.symbol[0].page, 3);
  EXPECT_EQ(+block.symbol[1].symbolNumber, 23);
  EXPECT_EQ(+block.symbol[1].placed, 0);
  EXPECT_EQ(+block.symbol[1].page, 0);
  EXPECT_STREQ(block.symbol[1].terminalText[0].text, "U1");
  EXPECT_STREQ(block.symbol[0].terminalText[0].text, "T1");
  EXPECT_EQ(block.symbol[0].pageNumberText[0], 5.0f);  // (x2 + 1) x 10 tenths
  EXPECT_EQ(block.symbol[0].pageNumberText[2], 90.0f);
  EXPECT_EQ(block.symbol[0].pageNumberAlignment, 4);
}

// A read error is counted in the electrical record's run counter, the one that the list
// jobs and the error log read; a device read back is no error.
TEST_F(ApparatusTest, AReadErrorIsCountedInTheRunsErrorCounter) {
  DataBaseUnitClose(1);
  Create(1, "Mezo16.Dat", {12, 255, 256, 16, 0});
  ApparatusStore& s = Apparatus();
  ApparatusRecordDefaults(1, 1, 1);
  std::snprintf(s.record.designation, sizeof s.record.designation, "Q1");
  ASSERT_EQ(ApparatusRecordWrite(1, 1, 1, 1, 1), 0);
  auto ell = std::make_unique<Ell>();
  ell->RunErrorCount = 3;
  Ell* const kept = ModuleGlobalsRecord().ell;
  ModuleGlobalsRecord().ell = ell.get();
  EXPECT_EQ(ApparatusRecordRead(1, 1, 1, 1), 0);
  EXPECT_STREQ(s.record.designation, "Q1");
  EXPECT_EQ(ell->RunErrorCount, 3);
  // Beyond the level the database refuses the element, and that is counted.
  EXPECT_LT(ApparatusRecordRead(1, 17, 0, 0), 0);
  EXPECT_EQ(ell->RunErrorCount, 4);
  ModuleGlobalsRecord().ell = kept;
}

TEST(ApparatusRoutinesTest, GroupNamesAndTerminalLabels) {
  ApparatusRecord& r = Apparatus().record;
  std::memset(&r, 0, sizeof r);
  r.tableAStart = 1;
  r.groupType[0] = 10;
  r.groupType[1] = 11;
  r.tableA[0] = 3;
  r.tableA[1] = 4;
  std::strcpy(r.groupName[0], "G1");
  std::strcpy(r.groupName[1], "G2");
  char name[8] = {};
  EXPECT_EQ(TerminalGroupNameGet(5, 0, name), 1);
  EXPECT_STREQ(name, "G2");
  EXPECT_EQ(TerminalGroupNameGet(3, 0, name), 1);
  EXPECT_STREQ(name, "G1");
  EXPECT_EQ(TerminalGroupNameGet(0, 0, name), 0);
  EXPECT_EQ(TerminalGroupNameGet(8, 0, name), 0);
  char label[20];
  Apparatus().terminalSeparator = ':';
  EXPECT_EQ(TerminalLabelJoin(label, "G2", "ABCDEFGH"), 1);
  EXPECT_STREQ(label, "G2:ABCDE");
  EXPECT_EQ(TerminalLabelJoin(label, "", "ABCDEFGHIJ"), 0);
  EXPECT_STREQ(label, "ABCDEFGH");
  EXPECT_EQ(TerminalLabelJoin(label, "G2", "13"), 0);
  EXPECT_STREQ(label, "G2:13");
}

}  // namespace
