// Circuit symbol drawings: the module's own symbol database, the qualified one above
// number 2048, and the refusals.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "frame/segment_readers.h"
#include "qualified_db.h"

namespace {

std::vector<std::string> g_log;
void LogCatch(const char* text, const char* detail) { g_log.push_back(std::string(text) + "|" + detail); }

class SymbolLoadTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    g_log.clear();
    ModuleSystemLogSet(LogCatch);
    ell_ = std::make_unique<Ell>();
    table_ = std::make_unique<QualifiedDatabaseTable>();
    ell_->QualifiedTable = reinterpret_cast<uint8_t*>(table_.get());
    ModuleGlobalsRecord().ell = ell_.get();
    Create(4, "Rezevovo.Msf", {4, 8, 0, 0, 0});
    Create(17, "Minositett.Msf", {4, 8, 0, 0, 0});
    Store(4, 2, "own symbol 2");
    Store(17, 2, "qualified symbol 2");
  }
  void TearDown() override {
    ModuleGlobalsRecord().ell = nullptr;
    ModuleSystemLogSet(nullptr);
    SegbaseTest::TearDown();
  }
  static void Store(int unit, int element, const std::string& bytes) {
    ASSERT_EQ(DataBaseSetSegmens(unit, 1, element, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(unit, 1, element, 1, bytes.data(), static_cast<int>(bytes.size())), 0);
  }
  std::unique_ptr<Ell> ell_;
  std::unique_ptr<QualifiedDatabaseTable> table_;
  std::vector<char> buffer_ = std::vector<char>(CIRCUIT_SYMBOL_MOST_BYTES, 0);
};

TEST_F(SymbolLoadTest, OwnAndQualifiedSymbolsAreReadByNumber) {
  table_->Symbol[0].Unit = 17;
  EXPECT_EQ(CircuitSymbolLoad(4, 2, buffer_.data()), 12);
  EXPECT_EQ(std::string(buffer_.data(), 12), "own symbol 2");
  EXPECT_EQ(CircuitSymbolLoad(4, 2050, buffer_.data()), 18);
  EXPECT_EQ(std::string(buffer_.data(), 18), "qualified symbol 2");
  EXPECT_TRUE(g_log.empty());
}

TEST_F(SymbolLoadTest, NoNumberOrNoQualifiedDatabaseReadsNothing) {
  EXPECT_EQ(CircuitSymbolLoad(4, 0, buffer_.data()), 0);
  EXPECT_TRUE(g_log.empty());
  table_->Symbol[0].Unit = 12;
  EXPECT_EQ(CircuitSymbolLoad(4, 2049, buffer_.data()), 0);
  ASSERT_EQ(g_log.size(), 1u);
  EXPECT_EQ(g_log[0], std::string("Áramutas szimbólum betöltés: [2001]"_cp) + "|" +
                          "'Minősített' szimbólum adatbázis logikai egységszám hiba!"_cp.bytes);
  EXPECT_EQ(CircuitSymbolLoad(4, 9, buffer_.data()), 0) << "an element never stored";
}

}  // namespace
