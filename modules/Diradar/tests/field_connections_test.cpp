// The connections between two fields of the sample project in a multi-field run: their
// PageWire files read side by side, a connection joined by its target in the other field,
// one whose partner does not point back reported, and the current field's table taken
// back from the reading.
#include <gtest/gtest.h>

#include <cstring>

#include "analysis_page_fixture.h"
#include "connections/field_connections.h"
#include "connections/page_wire_file.h"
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

}  // namespace
