// The target in effect for a block symbol and the paste check over the block's symbols.
#include <gtest/gtest.h>

#include "blocks/block_symbols.h"

using namespace circuit;

namespace {

class BlockSymbolsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(BlockSymbolTableAllocate()); }
  void TearDown() override { BlockSymbolTableFree(); }
  static BlockSymbolRecord& Symbol(int32_t n) { return BlockSymbolTable()[n - 1]; }
  static void Set(int32_t n, int16_t manual, uint8_t manualFlags, int16_t automatic, uint8_t automaticFlags) {
    BlockSymbolRecord& s = Symbol(n);
    s.used = 1;
    s.manualTarget = manual;
    s.manualFlags = manualFlags;
    s.automaticTarget = automatic;
    s.automaticFlags = automaticFlags;
  }
};

TEST_F(BlockSymbolsTest, ManualAndAutomaticTargetsTakeTurnsByTheirFlags) {
  struct Case {
    const char* what;
    int16_t manual;
    uint8_t manualFlags;
    int16_t automatic;
    uint8_t automaticFlags;
    int32_t target;  // 0: no target in effect
  };
  const Case cases[] = {
      {"a fitting manual target", 30, 0x08, 40, 0x38, 30},
      {"a fitting manual target switched off falls back", 30, 0x09, 40, 0x38, 40},
      {"a manual target with agreeing frames wins", 30, 0x04, 40, 0x38, 30},
      {"a weak manual target leaves the automatic one", 30, 0x02, 40, 0x18, 40},
      {"no targets at all", 0, 0, 0, 0, 0},
      {"an automatic target without agreeing frames", 0, 0, 40, 0x02, 0},
      {"switched off without an automatic target", 30, 0x05, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Set(7, c.manual, c.manualFlags, c.automatic, c.automaticFlags);
    int32_t target = 7, mark = 0;
    uint8_t flags = 0;
    const bool chosen = EffectiveBlockSymbol(7, &target, &flags, &mark);
    EXPECT_EQ(chosen, c.target != 0) << c.what;
    if (c.target) {
      EXPECT_EQ(target, c.target) << c.what;
    }
    EXPECT_EQ(BlockSymbolNumberRedirect(7), c.target ? c.target : 7) << c.what;
  }
}

TEST_F(BlockSymbolsTest, NumbersOutsideTheTableStayAsTheyAre) {
  Set(1, 9, 0x08, 0, 0);
  for (int32_t n : {0, -3, 4097}) EXPECT_EQ(BlockSymbolNumberRedirect(n), n);
  EXPECT_EQ(BlockSymbolNumberRedirect(1), 9);
}

TEST_F(BlockSymbolsTest, PasteCheckCountsOnlyOwnSymbols) {
  int32_t text = 0, icon = 0;
  EXPECT_FALSE(BlockPasteSymbolCheck(nullptr, &text, &icon));
  EXPECT_EQ(text, 21110);
  EXPECT_EQ(icon, 4);
  Set(3000, 0, 0, 3000, 0x80);  // a qualified symbol is always itself
  EXPECT_FALSE(BlockPasteSymbolCheck(nullptr, &text, &icon));
  EXPECT_EQ(text, 21109);
  Set(5, 0, 0, 12, 0x38);
  EXPECT_FALSE(BlockPasteSymbolCheck(nullptr, &text, &icon));
  EXPECT_EQ(text, 21109);
  EXPECT_EQ(icon, 1);
  Set(6, 14, 0x04, 0, 0);  // frames agree, points do not
  EXPECT_TRUE(BlockPasteSymbolCheck(nullptr, &text, &icon));
  EXPECT_EQ(text, 21111);
  EXPECT_EQ(icon, 3);
}

}  // namespace
