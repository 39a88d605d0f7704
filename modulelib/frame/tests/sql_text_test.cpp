// Text conversions and number forms of the SQLite layer.
#include <gtest/gtest.h>

#include "cp1250.h"
#include "../sql_text.h"

using namespace modulekit;

namespace {

TEST(SqlTextTest, Utf8BothWays) {
  const std::string text = "Árvíztűrő tükörfúrógép"_cp.c_str();
  EXPECT_EQ(AnsiToUtf8(text), "Árvíztűrő tükörfúrógép");
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(text)), text);
  EXPECT_EQ(Utf8ToAnsi("日本"), "??");
}

// Plain letters go over eight at a time: runs of every length up to past two words,
// between accented letters, at the start and at the end.
TEST(SqlTextTest, Utf8OfPlainRunsBetweenAccents) {
  for (size_t run = 0; run <= 17; ++run) {
    const std::string plain(run, 'k');
    const std::string text = plain + "á"_cp.c_str() + plain + "ő"_cp.c_str() + plain;
    EXPECT_EQ(AnsiToUtf8(text), plain + "á" + plain + "ő" + plain) << run;
  }
}

// Texts are tested eight bytes at a time: an accented byte is found at every place.
// Written in place over what the text held before, the conversion gives what the code
// page's own reading gives, malformed and cut sequences too.
TEST(SqlTextTest, Utf8IntoAKeptTextReadsAsTheCodePageDoes) {
  const std::string cases[] = {"", "abc", "Árvíztűrő tükörfúrógép", "a\xC3", "\xE2\x82", "\x80\x80x",
                               "€ és ß", "日本 x", "\xF0\x9F\x98\x80!", "é\xC3("};
  for (const std::string& utf8 : cases) {
    std::string out = "a longer text held before, beyond the short form";
    Utf8ToAnsiAssign(utf8, out);
    EXPECT_EQ(out, cp1250::FromUtf8(utf8)) << utf8;
    EXPECT_EQ(Utf8ToAnsi(utf8), out) << utf8;
  }
}

TEST(SqlTextTest, AsciiTestFindsAHighByteAnywhere) {
  EXPECT_TRUE(IsAsciiText(""));
  EXPECT_TRUE(IsAsciiText(std::string(23, '\x7F')));
  for (size_t length : {1u, 7u, 8u, 9u, 16u, 17u})
    for (size_t at = 0; at < length; ++at) {
      std::string text(length, 'a');
      text[at] = '\x80';
      EXPECT_FALSE(IsAsciiText(text)) << length << " " << at;
    }
  std::string out = "k:";
  AnsiToUtf8Append("Tűz"_cp.view(), out);
  AnsiToUtf8Append("+A", out);
  EXPECT_EQ(out, "k:Tűz+A");
}

TEST(SqlTextTest, WideToUtf8WithCharsetShift) {
  EXPECT_EQ(WideToUtf8(u"\u00C0", 204), "\u0410");  // Latin À lands on Cyrillic А
  EXPECT_EQ(WideToUtf8(u"\u00C0", 0), "\u00C0");
  EXPECT_EQ(WideToUtf8(u"A\u20AC", 0), "A\u20AC");
  EXPECT_EQ(Utf8Length(u"A\u00C0\u20AC"), 6);
  EXPECT_EQ(Utf8Length(nullptr), 0);
}

TEST(SqlTextTest, NumberForms) {
  struct Case { double value; const char* text; };
  for (const Case& c : {Case{0, "0"}, Case{12.5, "12.5"}, Case{12.34567, "12.3457"},
                        Case{1500000, "1.5e+06"}, Case{0.00001, "1e-05"}, Case{-3, "-3"}})
    EXPECT_EQ(DoubleToString(c.value), c.text);
  EXPECT_EQ(IntToString(-42), "-42");
  EXPECT_EQ(StringToInt(" 17abc"), 17);
  EXPECT_EQ(StringToInt("x"), 0);
  EXPECT_FALSE(StringDiffersFrom("abc", "abc"));
  EXPECT_TRUE(StringDiffersFrom("abc", "abcd"));
  EXPECT_TRUE(StringDiffersFrom("abc", "abd"));
}

TEST(SqlTextTest, NameToUpperKey) {
  EXPECT_EQ(NameToUpperKey(std::string(40, 'x')), std::string(32, 'X'));
  EXPECT_EQ(NameToUpperKey("Ütés"_cp.view()), "UTES");
  EXPECT_EQ(NameToUpperKey("őrző Űr"_cp.view()), "ORZO UR");
}

}  // namespace
