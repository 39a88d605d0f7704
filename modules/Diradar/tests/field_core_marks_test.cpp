// The check of the foreign core marks on a generated circuit page of field 1 of the
// sample project, against the sample's cable file of the field: a mark that names a core
// its cable does not have is reported with its check label beside it, and the next check
// of the page replaces the label rather than adding one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "analysis_page_fixture.h"
#include "connections/field_connection_labels.h"
#include "logical/logical_page.h"
#include "raster/connections/page_connector.h"
#include "record_api.h"
#include "stores/cable_file.h"
#include "stores/field_unit.h"

using namespace modulekit;

namespace {

class ForeignCoreMarks : public analysis_page::AnalysisPageTest {
 protected:
  // A foreign core mark at the cell: target field, the cable's field, cable and core.
  static void Mark(int32_t column, int32_t row, int32_t target, int32_t cableField, int32_t cable, int32_t core) {
    *logical::LogicalWordRef(1, column, row) = static_cast<int32_t>(0x20001u);
    *logical::LogicalWordRef(3, column, row) = static_cast<int32_t>((logical::kKindCableMark1 << 1) | (target << 9));
    int32_t fourth = static_cast<int32_t>((static_cast<uint32_t>(cableField) & 0x7F) << 25);
    logical::SetLogicalCellCableIndex(&fourth, cable);
    *logical::LogicalWordRef(4, column, row) = fourth;
    logical::SetLogicalCellCoreNumber(column, row, core);
  }
  static int CheckLabels() {
    DrawingDataAdress(1);
    rewind_record();
    int n = 0;
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1))
      if (type == REC_TEXT && (GetGrafikType() & (1 << 25))) ++n;
    return n;
  }
  // The reference (position + 1) of the first cable of the field's cable file and its
  // core count.
  static int32_t FirstCable(int32_t* cores) {
    if (CableFileRead(1) != 2) return 0;
    for (int32_t i = 0; i < kCableIndexEntries; ++i)
      if (CableRecordRead(i, 2) == 2) {
        *cores = Cables().record.coreCount;
        return i + 1;
      }
    return 0;
  }
};

TEST_F(ForeignCoreMarks, AMarkBeyondItsCablesCoresIsReportedAndItsLabelReplacedAtTheNextCheck) {
  Cables().folder = "C:\\Data\\Mintaprojekt.All\\MEZO__1";
  int32_t cores = 0;
  const int32_t cable = FirstCable(&cores);
  ASSERT_GT(cable, 0) << "the sample's field has a cable";
  ASSERT_LT(cores, 60);
  Mark(20, 10, 1, 1, cable, cores + 1);
  Mark(30, 10, 1, 1, 0, 3);   // no cable: nothing to check
  CheckFieldConnectionCoreMarks(1, 0);
  EXPECT_TRUE(Listed(776));
  EXPECT_EQ(CheckLabels(), 1);
  EXPECT_EQ(logical::LogicalWord(2, 20, 10) & 0xFF, 0) << "the potential byte is cleared";
  CheckFieldConnectionCoreMarks(1, 0);
  EXPECT_EQ(CheckLabels(), 1) << "the label of the first check was removed";
}

TEST_F(ForeignCoreMarks, TheCheckFlagsACoreBeyondTheCableAndACableNotInTheFile) {
  Cables().folder = "C:\\Data\\Mintaprojekt.All\\MEZO__1";
  int32_t cores = 0;
  const int32_t cable = FirstCable(&cores);
  ASSERT_GT(cable, 0);
  ASSERT_GT(cores, 0);
  EXPECT_EQ(CoreMarkCableCheck(20, 10, 1, cable, cores + 1, 1), 2);
  EXPECT_EQ(CoreMarkCableCheck(20, 12, 1, kCableIndexEntries - 2, 1, 1), 1);
  EXPECT_EQ(CheckLabels(), 2);
}

}  // namespace
