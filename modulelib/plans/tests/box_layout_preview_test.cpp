// The frame of a circuit symbol read from the symbol database: an own symbol from the
// unit given, a symbol above 2048 from the qualified circuit symbol database, and the
// refusal with its log line when that database has no unit.
#include <string>

#include "../../symbols/tests/qualified_symbols_fixture.h"
#include "plans/box_layout_preview.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class CircuitSymbolFrameTest : public QualifiedSymbolsTest {
 protected:
  void SetUp() override {
    QualifiedSymbolsTest::SetUp();
    Create(4, "Rezevovo.Msf", {4, 8, 8, 0, 0});
    Create(17, "Minositett.Msf", {4, 8, 8, 0, 0});
    // Symbol 3 of each database has frame 6 of its own, told apart by its point count.
    FrameStore(4, 3, 6, 2);
    FrameStore(17, 3, 6, 5);
  }
  static void FrameStore(int unit, int symbol, int16_t frame, int16_t points) {
    const int16_t values[1] = {frame};
    ASSERT_EQ(DataBaseSetSegmens(unit, 1, symbol, 1), 0);
    ASSERT_EQ(DataBaseJellemzoWrite(unit, 1, symbol, values, 1), 0);
    SymbolDataRecord record{};
    record.terminalCount = points;
    ASSERT_EQ(DataBaseSetSegmens(unit, 2, frame, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(unit, 2, frame, 1, &record, sizeof record), 0);
  }
};

TEST_F(CircuitSymbolFrameTest, AQualifiedSymbolTakesItsFrameFromTheQualifiedDatabase) {
  table_->Symbol[0].Unit = 17;
  SymbolDataRecord own{}, qualified{};
  ASSERT_EQ(CircuitSymbolFrameLoad(4, 1, 3, &own), 1);
  EXPECT_EQ(own.terminalCount, 2);
  ASSERT_EQ(CircuitSymbolFrameLoad(4, 1, 3 + 2048, &qualified), 1);
  EXPECT_EQ(qualified.terminalCount, 5);
  EXPECT_TRUE(Log().empty());
}

TEST_F(CircuitSymbolFrameTest, WithoutAQualifiedUnitAQualifiedSymbolHasNoFrameAndTheLogSaysWhy) {
  for (int unit : {0, 16, 128}) {
    SCOPED_TRACE(unit);
    table_->Symbol[0].Unit = unit;
    Log().clear();
    SymbolDataRecord record{};
    EXPECT_EQ(CircuitSymbolFrameLoad(4, 1, 3 + 2048, &record), 0);
    EXPECT_EQ(record.terminalCount, 0);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_NE(Log()[0].find("[2002]"), std::string::npos) << Log()[0];
  }
}

}  // namespace
