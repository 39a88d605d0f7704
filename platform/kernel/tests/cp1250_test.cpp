// Code page 1250: the byte table, case folding and the compile-time literal.
#include <gtest/gtest.h>

#include <cstring>

#include "cp1250.h"

TEST(Cp1250, LiteralConvertsAtCompileTime) {
  static constexpr auto text = "Tervjegyzék őŐűŰ"_cp;
  static_assert(text.size() == 16);
  const unsigned char expected[] = {'T', 'e', 'r', 'v', 'j', 'e', 'g', 'y', 'z', 0xE9, 'k',
                                    ' ', 0xF5, 0xD5, 0xFB, 0xDB, 0};
  EXPECT_EQ(std::memcmp(text.c_str(), expected, sizeof expected), 0);
}

TEST(Cp1250, RoundTripsEveryDefinedByteThroughUtf8) {
  for (int b = 1; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(cp1250::FromUtf8(cp1250::ToUtf8(one)), one) << b;
  }
  EXPECT_EQ(cp1250::ToUtf8("\x80\x8A\xA5"), "€ŠĄ");
  EXPECT_EQ(cp1250::FromUtf8("日"), "?");  // not in the code page
}

TEST(Cp1250, CaseAndLetters) {
  struct {
    unsigned char lower, upper;
  } pairs[] = {{'a', 'A'}, {0xE1, 0xC1}, {0xF5, 0xD5}, {0xFB, 0xDB}, {0x9A, 0x8A}, {0xB3, 0xA3}};
  for (auto p : pairs) {
    EXPECT_EQ(cp1250::ToUpper(p.lower), p.upper);
    EXPECT_EQ(cp1250::ToLower(p.upper), p.lower);
    EXPECT_TRUE(cp1250::IsAlpha(p.lower));
  }
  EXPECT_EQ(cp1250::ToUpper(0xDF), 0xDF);  // sharp s has no one-letter upper case
  EXPECT_FALSE(cp1250::IsAlpha('1'));
  EXPECT_FALSE(cp1250::IsAlpha(0xA7));  // section sign
  EXPECT_TRUE(cp1250::EqualNoCase("TERVJEGYZÉK"_cp.view(), "tervjegyzék"_cp.view()));
}

TEST(Cp1250, LiteralPointersStayValidWhereverTheyAreKept) {
  struct Entry {
    int id;
    const char* text;
  };
  const Entry entries[] = {{1, "Mező"_cp}, {2, "Cella"_cp}};
  std::string scratch(64, 'x');  // reuses stack and heap where a temporary would have been
  EXPECT_STREQ(entries[0].text, "Mez\xF5");
  EXPECT_STREQ(entries[1].text, "Cella");
  EXPECT_EQ(static_cast<const char*>("Mező"_cp), entries[0].text);  // one copy per literal
}
