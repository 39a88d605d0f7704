// Circuit symbol drawings: the module's own symbol database, the qualified one above
// number 2048, and the refusals.
#include <cstring>
#include <string>
#include <vector>

#include "frame/segment_readers.h"
#include "qualified_symbols_fixture.h"
#include "symbols/symbol_load.h"

using namespace modulelib;

namespace {

class SymbolLoadTest : public QualifiedSymbolsTest {
 protected:
  void SetUp() override {
    QualifiedSymbolsTest::SetUp();
    Create(4, "Rezevovo.Msf", {4, 8, 0, 0, 0});
    Create(17, "Minositett.Msf", {4, 8, 0, 0, 0});
    Store(4, 2, "own symbol 2");
    Store(17, 2, "qualified symbol 2");
  }
  static void Store(int unit, int element, const std::string& bytes) {
    ASSERT_EQ(DataBaseSetSegmens(unit, 1, element, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(unit, 1, element, 1, bytes.data(), static_cast<int>(bytes.size())), 0);
  }
  std::vector<char> buffer_ = std::vector<char>(CIRCUIT_SYMBOL_MOST_BYTES, 0);
};

TEST_F(SymbolLoadTest, OwnAndQualifiedSymbolsAreReadByNumber) {
  table_->Symbol[0].Unit = 17;
  EXPECT_EQ(CircuitSymbolLoad(4, 2, buffer_.data()), 12);
  EXPECT_EQ(std::string(buffer_.data(), 12), "own symbol 2");
  EXPECT_EQ(CircuitSymbolLoad(4, 2050, buffer_.data()), 18);
  EXPECT_EQ(std::string(buffer_.data(), 18), "qualified symbol 2");
  EXPECT_TRUE(Log().empty());
}

TEST_F(SymbolLoadTest, NoNumberOrNoQualifiedDatabaseReadsNothing) {
  EXPECT_EQ(CircuitSymbolLoad(4, 0, buffer_.data()), 0);
  EXPECT_TRUE(Log().empty());
  table_->Symbol[0].Unit = 12;
  EXPECT_EQ(CircuitSymbolLoad(4, 2049, buffer_.data()), 0);
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0], std::string("Áramutas szimbólum betöltés: [2001]"_cp) + "|" +
                          "'Minősített' szimbólum adatbázis logikai egységszám hiba!"_cp.bytes);
  EXPECT_EQ(CircuitSymbolLoad(4, 9, buffer_.data()), 0) << "an element never stored";
}

// The designation record follows the same qualified-unit rule as the drawing, with its
// own log line, and is cleared whenever it cannot be read.
TEST_F(SymbolLoadTest, DesignationRecordOfOwnAndQualifiedSymbols) {
  auto mark = [](int unit, int element, const std::string& text) {
    ASSERT_EQ(DataBaseSetSegmens(unit, 1, element, 2), 0);
    ASSERT_EQ(DataBaseSegmensWrite(unit, 1, element, 2, text.data(), static_cast<int>(text.size())), 0);
  };
  mark(4, 2, "-K1");
  mark(17, 2, "-Q2 qualified");
  table_->Symbol[0].Unit = 17;
  uint8_t record[kCircuitSymbolMarkBytes];
  std::memset(record, 0x55, sizeof record);
  CircuitSymbolMarkLoad(4, 1, 2, record);
  EXPECT_STREQ(reinterpret_cast<const char*>(record), "-K1");
  EXPECT_EQ(record[49], 0) << "the tail of a short segment is cleared";
  CircuitSymbolMarkLoad(4, 1, 2050, record);
  EXPECT_STREQ(reinterpret_cast<const char*>(record), "-Q2 qualified");
  EXPECT_TRUE(Log().empty());
  for (int number : {0, -3}) {
    std::memset(record, 0x55, sizeof record);
    CircuitSymbolMarkLoad(4, 1, number, record);
    EXPECT_EQ(record[0], 0) << number;
  }
  table_->Symbol[0].Unit = 0;
  std::memset(record, 0x55, sizeof record);
  CircuitSymbolMarkLoad(4, 1, 2050, record);
  EXPECT_EQ(record[0], 0);
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0], std::string("Áramutas szimbólum tervjel betöltés: [2003]"_cp) + "|" +
                          "'Minősített' szimbólum adatbázis logikai egységszám hiba!"_cp.bytes);
}

}  // namespace
