// The connections between two fields of the sample project in a multi-field run: their
// PageWire files read side by side, a connection joined by its target in the other field,
// one whose partner does not point back reported, and the current field's table taken
// back from the reading.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "analysis_page_fixture.h"
#include "connections/field_connect_cables.h"
#include "connections/field_connections.h"
#include "connections/page_wire_file.h"
#include "stores/cable_file.h"
#include "stores/field_connect_record.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "total_generation.h"

namespace {

class FieldConnectionsTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    for (int f = 1; f <= 2; ++f) {
      ProjectFieldTitles().flag[f - 1] = 2;
      AnalysisFieldMarks()[f - 1] = 1;
    }
  }
  void TearDown() override {
    FreeFieldPageWireTables(0, 0);
    AnalysisFieldMarks()[0] = AnalysisFieldMarks()[1] = 0;
    AnalysisPageTest::TearDown();
  }
  static PageWireRecord Connection(int number, int page, int row, int targetField, int targetPage, int targetRow,
                                   int joined) {
    PageWireRecord r;
    std::memset(&r, 0, sizeof r);
    r.Number = static_cast<uint16_t>(number);
    r.Page = static_cast<uint16_t>(page);
    r.Column = 10;
    r.Row = static_cast<uint8_t>(row);
    r.PartnerField = static_cast<uint8_t>(targetField);
    r.PartnerPage = static_cast<int16_t>(targetPage);
    r.PartnerColumn = 10;
    r.PartnerRow = static_cast<uint8_t>(targetRow);
    r.PartnerNumber = static_cast<uint16_t>(joined);
    r.State = -1;
    return r;
  }
  // The field's PageWire file holding the records.
  static void FieldFile(int field, std::initializer_list<PageWireRecord> records) {
    const int kept = FieldUnit().currentField;
    FieldUnit().currentField = field;
    PageConnectionTable& t = CurrentPageConnectionTable();
    t.count = 0;
    for (const PageWireRecord& r : records) t.records[t.count++] = r;
    ASSERT_EQ(WritePageWireFile(), 0);
    FieldUnit().currentField = kept;
  }
};

// Field 1's connection names field 2's without a joined number: it takes the number of
// the one standing at its target; field 2's points back with the right number: no fault.
// The current field's table is then the joined one.
TEST_F(FieldConnectionsTest, AConnectionIntoAnotherFieldIsJoinedByItsTarget) {
  FieldFile(1, {Connection(7, 1, 10, 2, 3, 20, 0)});
  FieldFile(2, {Connection(9, 3, 20, 1, 1, 10, 7)});
  StartMultiFieldConnections(0, 0);
  ASSERT_TRUE(MultiFieldConnectionsRead());
  EXPECT_EQ(FieldPageConnectionTable(1).records[0].PartnerNumber, 9);
  EXPECT_EQ(FieldPageConnectionTable(1).records[0].working, 1) << "changed";
  for (int id : {707, 709, 711, 716, 717}) EXPECT_FALSE(Listed(id)) << id;
  RewriteFieldPageWire(0, 0);
  EXPECT_EQ(CurrentPageConnectionTable().records[0].PartnerNumber, 9);
}

// A partner in the other field that is joined elsewhere is reported (709); a connection
// whose joined number no record of the other field has loses it (717).
TEST_F(FieldConnectionsTest, PartnersThatDoNotPointBackAreReported) {
  FieldFile(1, {Connection(7, 1, 10, 2, 3, 20, 9), Connection(8, 1, 12, 2, 3, 22, 44)});
  FieldFile(2, {Connection(9, 3, 20, 1, 1, 10, 5)});
  StartMultiFieldConnections(0, 0);
  EXPECT_TRUE(Listed(709));
  EXPECT_TRUE(Listed(717));
  EXPECT_EQ(FieldPageConnectionTable(1).records[1].PartnerNumber, 0);
}

// A core of cable 3 of field 1's cable file leaves field 1 through a page connection into
// field 2, where a terminal stands: field 2's field connect cables file gets the cable
// with its 7 cores (a 147-byte block) and the core's arrival cell; field 1, which nothing
// enters, gets no file.
TEST_F(FieldConnectionsTest, ACableCoreCrossingIntoAnotherFieldIsWrittenToThatFieldsFile) {
  const std::filesystem::path into = Linux("Mintaprojekt.All/MEZO__2/Kabelok.000");
  const std::filesystem::path from = Linux("Mintaprojekt.All/MEZO__1/Kabelok.000");
  std::filesystem::remove(into);
  std::filesystem::remove(from);
  Cables().folder = "C:\\Data\\Mintaprojekt.All\\MEZO__1";
  std::filesystem::remove(Linux("Mintaprojekt.All/MEZO__1/Kabelok.1"));
  CableFileRead(1);  // made with an empty index
  ASSERT_EQ(CableFileRead(1), 2);
  CableRecordDefaults();
  Cables().index[2].place1 = 1;
  Cables().index[2].place2 = 1;
  Cables().record.coreCount = 7;
  std::strcpy(Cables().record.core[1].designation, "BK2");
  Cables().record.core[1].inUse = 2;
  Cables().record.core[1].confirmed = 1;
  ASSERT_EQ(CableRecordWrite(2, 2), 2);
  ASSERT_EQ(CableFileCreate(), 2);

  PageWireRecord mark = Connection(7, 1, 10, 2, 3, 20, 9);
  mark.State = 1;
  mark.CableIndex = 3;
  mark.CableFile = 1;
  mark.Element.NameB[1] = 2;
  PageWireRecord terminal = Connection(9, 3, 20, 1, 1, 10, 7);
  terminal.State = 3;
  FieldFile(1, {mark});
  FieldFile(2, {terminal});
  StartMultiFieldConnections(0, 0);
  EXPECT_FALSE(Listed(771));
  EXPECT_FALSE(Listed(772));
  EXPECT_FALSE(std::filesystem::exists(from));
  std::ifstream in(into, std::ios::binary);
  ASSERT_TRUE(in) << into;
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), size_t{kFieldConnectHeaderSize + kFieldConnectEntrySize + 7 * 21});
  EXPECT_EQ(std::memcmp(bytes.data(), kFieldConnectIdV100, kFieldConnectIdSize), 0);
  int32_t count = 0;
  std::memcpy(&count, bytes.data() + kFieldConnectIdSize, sizeof count);
  EXPECT_EQ(count, 1);
  FieldConnectCableEntry entry;
  std::memcpy(&entry, bytes.data() + kFieldConnectHeaderSize, sizeof entry);
  EXPECT_EQ(entry.CoreBlockOffset, kFieldConnectHeaderSize + kFieldConnectEntrySize);
  EXPECT_EQ(entry.DrawingField, 0) << "field 1 of the page connection, minus 1";
  EXPECT_EQ(entry.CableField, 0);
  EXPECT_EQ(entry.CableNumber, 3);
  EXPECT_EQ(entry.data.CoreCount, 7);
  CableSearchCore core;
  std::memcpy(&core, bytes.data() + entry.CoreBlockOffset + sizeof core, sizeof core);
  EXPECT_EQ(core.ArrivalPage, 3);
  EXPECT_EQ(core.ArrivalColumn, 10);
  EXPECT_EQ(core.ArrivalRow, 20);
  EXPECT_EQ(core.Connected, 1);
  EXPECT_STREQ(core.CoreName, "BK2");
  std::memcpy(&core, bytes.data() + entry.CoreBlockOffset, sizeof core);
  EXPECT_EQ(core.ArrivalPage, 0) << "core 1 does not arrive";
}

// Without a core mark behind the connection, no field connect cables file is written.
TEST_F(FieldConnectionsTest, NoCableCrossingWritesNoFile) {
  const std::filesystem::path into = Linux("Mintaprojekt.All/MEZO__2/Kabelok.000");
  std::filesystem::remove(into);
  FieldFile(1, {Connection(7, 1, 10, 2, 3, 20, 9)});
  FieldFile(2, {Connection(9, 3, 20, 1, 1, 10, 7)});
  StartMultiFieldConnections(0, 0);
  EXPECT_FALSE(std::filesystem::exists(into));
}

}  // namespace
