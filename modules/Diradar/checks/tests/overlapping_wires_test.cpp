// Wires drawn over each other on the current drawing: the same two ends in either
// direction told once with the first wire's points, an end shared alone or an end on
// another wire's end point not told.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "tests/analysis_page_fixture.h"
#include "checks/overlapping_wires.h"
#include "record_api.h"
#include "stores/field_records.h"
#include "logical/wire_lines.h"
#include "work_area.h"

using namespace modulekit;

namespace {

class OverlappingWiresTest : public analysis_page::AnalysisPageTest {
 protected:
  static void Wire(std::initializer_list<double> points, int32_t type = 0) {
    const LineAttrib attrib{0, 1, 0};
    SetLine(&attrib, static_cast<int32_t>(points.size() / 2), points.begin());
    const int32_t address = get_record_adress(1001);
    record_write(REC_POLYLINE);
    SetRecordElemType(logical::kWireLineFirstType + type, address);
  }
  static int Count(const std::string& text, const char* word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
  }
};

// The same two ends drawn in opposite directions: one finding with the first wire's two
// points; a wire type not in use is named "???".
TEST_F(OverlappingWiresTest, TheSameEndsInEitherDirectionAreToldOnce) {
  std::memset(&FieldRecords().wireTypes, 0, sizeof FieldRecords().wireTypes);
  ErrorLogCapture log(drive_);
  Wire({10, 10, 50, 10}, 3);
  Wire({50.2, 10.1, 10, 10}, 3);
  CheckOverlappingWires(1);
  const std::string text = log.Text();
  EXPECT_EQ(Count(text, "[788]"), 1) << text;
  EXPECT_NE(text.find("1: X=     10.00 - Y=     10.00"), std::string::npos) << text;
  EXPECT_NE(text.find("2: X=     50.00 - Y=     10.00"), std::string::npos) << text;
  EXPECT_NE(text.find("???"), std::string::npos) << text;
}

// One shared end, and a corner on the first point of a three-point wire: nothing; a
// corner on an inner point of it: told.
TEST_F(OverlappingWiresTest, OnlyInnerPointsAndWholeEndsCount) {
  ErrorLogCapture log(drive_);
  Wire({10, 10, 50, 10});
  Wire({50, 10, 90, 10});
  Wire({90, 120, 100, 100, 60, 60});
  Wire({100, 100, 120, 100, 120, 80});
  CheckOverlappingWires(1);
  EXPECT_EQ(Count(log.Text(), "[788]"), 0) << log.Text();
  Wire({0, 0, 120, 100, 130, 100});
  CheckOverlappingWires(1);
  EXPECT_EQ(Count(log.Text(), "[788]"), 1) << log.Text();
}

}  // namespace
