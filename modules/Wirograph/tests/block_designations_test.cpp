// The letter code a pasted block's device steps to when its code's numbers are used up.
#include <gtest/gtest.h>

#include <string>

#include "blocks/block_designations.h"

using namespace circuit;

TEST(BlockDesignations, LetterCodesStepFromTheRight) {
  struct Case {
    const char* code;
    const char* next;  // null: no code follows
  };
  const Case cases[] = {
      {"K", "KA"},    {"KA", "KAA"},  {"KA9", "KB9"}, {"Z99", "Z9A"}, {"KAZ", "KBZ"},
      {"ZZZ", "ZZa"}, {"ZzZ", "Zza"}, {"zzz", "zz0"}, {"9zz", "9Az"}, {"K1Y", "K1Z"},
      {"---", nullptr},
  };
  for (const Case& c : cases) {
    char code[4] = {};
    std::snprintf(code, sizeof code, "%s", c.code);
    const int32_t result = IncrementSignLetters(code);
    EXPECT_EQ(result, c.next ? 0 : 1) << c.code;
    if (c.next) {
      EXPECT_EQ(std::string(code), c.next) << c.code;
    }
  }
}
