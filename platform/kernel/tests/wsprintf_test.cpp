// wsprintfA: the Windows format rules, which differ from printf's.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cp1250.h"
#include "win32_string.h"

namespace {

template <class... Args>
std::string Format(const char* fmt, Args... args) {
  char out[1100];
  std::memset(out, 'X', sizeof out);
  const int n = wsprintfA(out, fmt, args...);
  EXPECT_EQ(n, static_cast<int>(std::strlen(out))) << fmt;
  return out;
}

TEST(Wsprintf, Numbers) {
  EXPECT_EQ(Format("%d|%i|%u", -42, 7, 3000000000u), "-42|7|3000000000");
  EXPECT_EQ(Format("%x|%X|%#x|%#X", 0xBEEFu, 0xBEEFu, 0x1Fu, 0x1Fu), "beef|BEEF|0x1f|0X1F");
  EXPECT_EQ(Format("[%5d][%-5d][%05d][%05d]", 42, 42, 42, -42), "[   42][42   ][00042][-0042]");
  EXPECT_EQ(Format("[%.3d][%6.3d][%.0d][%.d]", 7, -7, 0, 0), "[007][  -007][0][0]");
  EXPECT_EQ(Format("%#06x", 0x1Fu), "0x001f");
  EXPECT_EQ(Format("%d", static_cast<int>(0x80000000u)), "-2147483648");
}

TEST(Wsprintf, SizesReadWindowsWidths) {
  const int32_t minusOne = -1;
  EXPECT_EQ(Format("%ld|%li|%lu|%lx|%lX", minusOne, static_cast<int32_t>(-5), 4000000000u,
                   0xDEADBEEFu, 0xABCu),
            "-1|-5|4000000000|deadbeef|ABC");
  EXPECT_EQ(Format("%hd|%hu", 0x12345678, 0xFFFFFFFF), "22136|65535");
  EXPECT_EQ(Format("%hd", 0xFFFF), "-1");
}

TEST(Wsprintf, CharactersAndStrings) {
  const WCHAR wide[] = u"Ősz ű";
  EXPECT_EQ(Format("%c%c|%C|%hc|%lc", 'a', 0, static_cast<int>(u'ő'), 'b', static_cast<int>(u'€')),
            std::string("a|") + "ő"_cp.c_str() + "|b|" + "€"_cp.c_str());
  EXPECT_EQ(Format("%s|%hs|%S|%ls", "Tervjegyzék"_cp.c_str(), "x", wide, wide),
            std::string("Tervjegyzék"_cp.c_str()) + "|x|" + "Ősz ű"_cp.c_str() + "|" +
                "Ősz ű"_cp.c_str());
  EXPECT_EQ(Format("[%8s][%-8s][%.3s][%5.2s]", "abc", "abc", "abcdef", "abcdef"),
            "[     abc][abc     ][abc][   ab]");
  EXPECT_EQ(Format("%s|%S", static_cast<const char*>(nullptr), static_cast<const WCHAR*>(nullptr)),
            "(null)|(null)");
  EXPECT_EQ(Format("%C", static_cast<int>(u'日')), "?");  // not in code page 1250
}

TEST(Wsprintf, UnknownConversionsPrintTheirCharacter) {
  // No floating point: "%f" consumes nothing and prints "f"; "%'" prints the apostrophe.
  EXPECT_EQ(Format("100%%|%f|%5.2f|%'|%o", 7), "100%|f|f|'|o");
  EXPECT_EQ(Format("%d %", 3), "3 ");  // a lone '%' at the end is dropped
}

TEST(Wsprintf, Pointer) {
  EXPECT_EQ(Format("%p", reinterpret_cast<void*>(0xABCDEF)), "0000000000ABCDEF");
}

TEST(Wsprintf, OutputStopsAt1024Bytes) {
  const std::string longText(2000, 'a');
  char out[2100];
  std::memset(out, 'X', sizeof out);
  EXPECT_EQ(wsprintfA(out, "%s", longText.c_str()), 1023);
  EXPECT_EQ(out[1023], '\0');
  EXPECT_EQ(out[1024], 'X');
  std::memset(out, 'X', sizeof out);
  EXPECT_EQ(wsprintfA(out, "%2000d", 5), 1023);
  EXPECT_EQ(out[1024], 'X');
}

int ForwardThroughVaList(char* out, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = wvsprintfA(out, fmt, args);
  va_end(args);
  return n;
}

TEST(Wsprintf, VaListFormAndNullArguments) {
  char out[64];
  EXPECT_EQ(ForwardThroughVaList(out, "%s=%d", "n", 3), 3);
  EXPECT_STREQ(out, "n=3");
  EXPECT_EQ(wsprintfA(out, nullptr), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(wsprintfA(nullptr, "x"), 0);
}

}  // namespace
