// lstr*, the character calls, the Hungarian comparison and the C runtime helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "win32_string.h"

namespace {

TEST(Lstr, CopyAppendLength) {
  char buf[16];
  EXPECT_EQ(lstrcpyA(buf, "abc"), buf);
  EXPECT_EQ(lstrcatA(buf, "def"), buf);
  EXPECT_STREQ(buf, "abcdef");
  EXPECT_EQ(lstrlenA(buf), 6);
  EXPECT_EQ(lstrlenA(nullptr), 0);
  EXPECT_EQ(lstrcpyA(nullptr, "x"), nullptr);
  EXPECT_EQ(lstrcatA(buf, nullptr), nullptr);
}

TEST(Lstr, CopyNKeepsRoomForTheNul) {
  struct {
    int max;
    const char* expected;
  } cases[] = {{1, ""}, {3, "ab"}, {6, "abcde"}, {7, "abcde"}, {100, "abcde"}};
  for (const auto& c : cases) {
    char buf[8];
    std::memset(buf, 'X', sizeof buf);
    EXPECT_EQ(lstrcpynA(buf, "abcde", c.max), buf);
    EXPECT_STREQ(buf, c.expected) << c.max;
    if (c.max < 7) {
      EXPECT_EQ(buf[c.max], 'X') << "wrote past the count " << c.max;
    }
  }
  char untouched[2] = {'X', 'X'};
  lstrcpynA(untouched, "abc", 0);
  EXPECT_EQ(untouched[0], 'X');
}

int Cmp(const char* a, const char* b) { return lstrcmpA(a, b); }
int CmpI(const char* a, const char* b) { return lstrcmpiA(a, b); }

TEST(Compare, LowerCaseBeforeUpperCaseAndLettersBeforeByteOrder) {
  EXPECT_EQ(Cmp("a", "A"), -1);
  EXPECT_EQ(Cmp("A", "b"), -1);  // byte order would say otherwise
  EXPECT_EQ(Cmp("abc", "abc"), 0);
  EXPECT_EQ(Cmp("ab", "abc"), -1);
  EXPECT_EQ(CmpI("ABC", "abc"), 0);
  EXPECT_EQ(CmpI("Tervjegyzék"_cp, "TERVJEGYZÉK"_cp), 0);
  EXPECT_EQ(CmpI("a", "B"), -1);
  EXPECT_EQ(Cmp(nullptr, ""), -1);
  EXPECT_EQ(Cmp(nullptr, nullptr), 0);
  EXPECT_EQ(CmpI("", nullptr), 1);
}

TEST(Compare, HungarianOrder) {
  // Each text sorts before the next one.
  const std::vector<std::string> sorted = {
      "-",        " ",        "!",     "1",     "9",     "a",     "A",      "á",
      "Á",        "ab",       "áb",    "ac",    "b",     "c",     "cz",     "d",
      "e",        "é",        "ez",    "éz",    "i",     "í",     "o",      "ó",
      "oz",       "óz",       "ö",     "Ö",     "ő",     "öa",    "őa",     "p",
      "u",        "ú",        "uz",    "ü",     "ű",     "v",     "z",      "ž",
      "zz",       "µ",
  };
  std::vector<std::string> texts;
  for (const auto& utf8 : sorted) texts.push_back(cp1250::FromUtf8(utf8));
  for (size_t i = 0; i + 1 < texts.size(); ++i) {
    EXPECT_EQ(Cmp(texts[i].c_str(), texts[i + 1].c_str()), -1) << sorted[i] << " < " << sorted[i + 1];
    EXPECT_EQ(Cmp(texts[i + 1].c_str(), texts[i].c_str()), 1) << sorted[i + 1] << " > " << sorted[i];
  }
}

TEST(Compare, WordSortKeepsHyphenatedWordsTogether) {
  EXPECT_EQ(Cmp("coop", "co-op"), -1);
  EXPECT_EQ(Cmp("co-op", "cop"), -1);
  EXPECT_EQ(Cmp("co-op", "coo-p"), 1);
  EXPECT_EQ(Cmp("co-op", "co'op"), 1);
  EXPECT_EQ(Cmp("co-op", "co-op"), 0);
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, SORT_STRINGSORT, "co-op", -1, "coop", -1),
            CSTR_LESS_THAN);  // a symbol then sorts before letters
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORESYMBOLS, "a b-c!", -1, "abc", -1),
            CSTR_EQUAL);
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORENONSPACE, "éa"_cp, -1, "ea", -1),
            CSTR_EQUAL);
}

TEST(Compare, EqualOnlyForTheSameBytes) {
  for (int a = 1; a < 256; ++a) {
    for (int b = 1; b < 256; ++b) {
      const char sa[2] = {static_cast<char>(a), 0};
      const char sb[2] = {static_cast<char>(b), 0};
      ASSERT_EQ(Cmp(sa, sb) == 0, a == b) << a << " " << b;
      ASSERT_EQ(CmpI(sa, sb) == 0, cp1250::ToUpper(a) == cp1250::ToUpper(b)) << a << " " << b;
      ASSERT_EQ(Cmp(sa, sb), -Cmp(sb, sa)) << a << " " << b;
    }
  }
}

TEST(Compare, CountedTextsAndErrors) {
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, "abcX", 3, "abcY", 3), CSTR_EQUAL);
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, "abc", 0, "", -1), CSTR_EQUAL);
  EXPECT_EQ(CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE | NORM_IGNOREKANATYPE | NORM_IGNOREWIDTH,
                           "ÁRAM"_cp, -1, "áram"_cp, -1),
            CSTR_EQUAL);
  SetLastError(0);
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, nullptr, -1, "a", -1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0x80000000u, "a", -1, "a", -1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
}

TEST(CharCalls, CaseOfTextsBuffersAndSingleCharacters) {
  auto text = "árvíztűrő tükörfúrógép"_cp;
  EXPECT_EQ(CharUpperA(text.bytes), text.bytes);
  EXPECT_STREQ(text.bytes, "ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"_cp);
  EXPECT_STREQ(CharLowerA(text.bytes), "árvíztűrő tükörfúrógép"_cp);

  char buf[] = "abcdef";
  EXPECT_EQ(CharUpperBuffA(buf, 3), 3u);
  EXPECT_STREQ(buf, "ABCdef");
  EXPECT_EQ(CharLowerBuffA(buf, 2), 2u);
  EXPECT_STREQ(buf, "abCdef");

  const auto packed = [](unsigned char c) { return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(c)); };
  EXPECT_EQ(CharUpperA(packed(0xF5)), packed(0xD5));  // ő -> Ő
  EXPECT_EQ(CharLowerA(packed('Q')), packed('q'));
  EXPECT_EQ(CharUpperA(nullptr), nullptr);
}

TEST(CharCalls, Classes) {
  struct {
    unsigned char c;
    bool alpha, upper, lower;
  } cases[] = {
      {'a', true, false, true},  {'Z', true, true, false},    {'5', false, false, false},
      {0xC1, true, true, false}, {0xFB, true, false, true},   {0xDF, true, false, true},
      {0xA7, false, false, false}, {' ', false, false, false},
  };
  for (const auto& c : cases) {
    const CHAR ch = static_cast<CHAR>(c.c);
    EXPECT_EQ(IsCharAlphaA(ch) != 0, c.alpha) << int(c.c);
    EXPECT_EQ(IsCharUpperA(ch) != 0, c.upper) << int(c.c);
    EXPECT_EQ(IsCharLowerA(ch) != 0, c.lower) << int(c.c);
    EXPECT_EQ(IsCharAlphaNumericA(ch) != 0, c.alpha || (c.c >= '0' && c.c <= '9')) << int(c.c);
  }
}

TEST(CharCalls, NextAndPrevStayInsideTheText) {
  const char text[] = "ab";
  EXPECT_EQ(CharNextA(text), text + 1);
  EXPECT_EQ(CharNextA(text + 2), text + 2);  // at the NUL
  EXPECT_EQ(CharPrevA(text, text + 2), text + 1);
  EXPECT_EQ(CharPrevA(text, text), text);
}

TEST(CRuntime, CaseIsAsciiOnly) {
  EXPECT_EQ(_stricmp("Hello", "hELLO"), 0);
  EXPECT_LT(_stricmp("_", "a"), 0);  // compared in lower case
  EXPECT_NE(_stricmp("É"_cp, "é"_cp), 0);
  EXPECT_EQ(_strnicmp("abcX", "ABCY", 3), 0);
  EXPECT_GT(_strnicmp("abd", "ABC", 3), 0);
  errno = 0;
  EXPECT_EQ(_stricmp(nullptr, "a"), _NLSCMPERROR);
  EXPECT_EQ(errno, EINVAL);

  auto text = "Kábel-42"_cp;
  EXPECT_STREQ(_strupr(text.bytes), "KáBEL-42"_cp);
  EXPECT_STREQ(_strlwr(text.bytes), "kábel-42"_cp);
  EXPECT_EQ(_strupr(nullptr), nullptr);
}

TEST(CRuntime, ReverseAndNumbers) {
  char even[] = "abcd";
  char odd[] = "abc";
  char empty[] = "";
  EXPECT_STREQ(_strrev(even), "dcba");
  EXPECT_STREQ(_strrev(odd), "cba");
  EXPECT_STREQ(_strrev(empty), "");

  char buf[40];
  EXPECT_STREQ(_itoa(-1234, buf, 10), "-1234");
  EXPECT_STREQ(_itoa(-1, buf, 16), "ffffffff");
  EXPECT_STREQ(_itoa(255, buf, 2), "11111111");
  EXPECT_STREQ(_itoa(-2147483647 - 1, buf, 10), "-2147483648");
  EXPECT_STREQ(_ltoa(-5, buf, 10), "-5");
  EXPECT_STREQ(_ultoa(4294967295u, buf, 10), "4294967295");
  EXPECT_STREQ(_ultoa(35, buf, 36), "z");
  EXPECT_STREQ(_itoa(5, buf, 1), "");
  EXPECT_EQ(_itoa(5, nullptr, 10), nullptr);
}

}  // namespace
