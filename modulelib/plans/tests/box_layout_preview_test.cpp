// The frame of a circuit symbol read from the symbol database: an own symbol from the
// unit given, a symbol above 2048 from the qualified circuit symbol database, and the
// refusal with its log line when that database has no unit.
#include <memory>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "ell.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "plans/box_layout_preview.h"
#include "qualified_db.h"

namespace {

std::vector<std::string> g_log;
void LogCatch(const char* text, const char* detail) { g_log.push_back(std::string(text) + "|" + detail); }

class CircuitSymbolFrameTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    g_log.clear();
    ModuleSystemLogSet(LogCatch);
    ell_ = std::make_unique<Ell>();
    table_ = std::make_unique<QualifiedDatabaseTable>();
    ell_->QualifiedTable = reinterpret_cast<uint8_t*>(table_.get());
    ModuleGlobalsRecord().ell = ell_.get();
    Create(4, "Rezevovo.Msf", {4, 8, 8, 0, 0});
    Create(17, "Minositett.Msf", {4, 8, 8, 0, 0});
    // Symbol 3 of each database has frame 6 of its own, told apart by its point count.
    FrameStore(4, 3, 6, 2);
    FrameStore(17, 3, 6, 5);
  }
  void TearDown() override {
    ModuleGlobalsRecord().ell = nullptr;
    ModuleSystemLogSet(nullptr);
    SegbaseTest::TearDown();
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
  std::unique_ptr<Ell> ell_;
  std::unique_ptr<QualifiedDatabaseTable> table_;
};

TEST_F(CircuitSymbolFrameTest, AQualifiedSymbolTakesItsFrameFromTheQualifiedDatabase) {
  table_->Symbol[0].Unit = 17;
  SymbolDataRecord own{}, qualified{};
  ASSERT_EQ(CircuitSymbolFrameLoad(4, 1, 3, &own), 1);
  EXPECT_EQ(own.terminalCount, 2);
  ASSERT_EQ(CircuitSymbolFrameLoad(4, 1, 3 + 2048, &qualified), 1);
  EXPECT_EQ(qualified.terminalCount, 5);
  EXPECT_TRUE(g_log.empty());
}

TEST_F(CircuitSymbolFrameTest, WithoutAQualifiedUnitAQualifiedSymbolHasNoFrameAndTheLogSaysWhy) {
  for (int unit : {0, 16, 128}) {
    SCOPED_TRACE(unit);
    table_->Symbol[0].Unit = unit;
    g_log.clear();
    SymbolDataRecord record{};
    EXPECT_EQ(CircuitSymbolFrameLoad(4, 1, 3 + 2048, &record), 0);
    EXPECT_EQ(record.terminalCount, 0);
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_NE(g_log[0].find("[2002]"), std::string::npos) << g_log[0];
  }
}

}  // namespace
