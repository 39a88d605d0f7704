// MultiByteToWideChar / WideCharToMultiByte for 1250, 852 and UTF-8, and the
// 1250 <-> 852 text calls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cp1250.h"
#include "win32_string.h"

namespace {

std::u16string ToWide(UINT cp, const std::string& bytes, DWORD flags = 0) {
  const int n = MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::u16string out(static_cast<size_t>(n), u'\0');
  EXPECT_EQ(MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(), n), n);
  return out;
}

std::string ToBytes(UINT cp, const std::u16string& wide, DWORD flags = 0) {
  const int n = WideCharToMultiByte(cp, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  EXPECT_EQ(WideCharToMultiByte(cp, flags, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                                nullptr, nullptr),
            n);
  return out;
}

TEST(CodePages, SystemCodePages) {
  EXPECT_EQ(GetACP(), 1250u);
  EXPECT_EQ(GetOEMCP(), 852u);
}

TEST(CodePages, SingleByteTablesRoundTripEveryByte) {
  for (UINT cp : {CP_ACP, CP_OEMCP, 1250u, 852u, CP_THREAD_ACP}) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::u16string wide = ToWide(cp, all, MB_ERR_INVALID_CHARS);
    ASSERT_EQ(wide.size(), 256u) << cp;
    EXPECT_EQ(ToBytes(cp, wide), all) << cp;
  }
  EXPECT_EQ(ToWide(CP_ACP, "\x80\xF5\xDB"), u"€őŰ");
  EXPECT_EQ(ToWide(CP_OEMCP, "\x8B\xEB\xA0\x81"), u"őŰáü");  // 852 bytes
}

TEST(CodePages, Utf8WithSurrogatePairs) {
  EXPECT_EQ(ToWide(CP_UTF8, "Ősz 𝄞"), u"Ősz 𝄞");
  EXPECT_EQ(ToBytes(CP_UTF8, u"Ősz 𝄞"), "Ősz 𝄞");
}

TEST(CodePages, InvalidUtf8) {
  struct {
    const char* bytes;
    const char16_t* replaced;
  } cases[] = {
      {"a\x80z", u"a\uFFFDz"},              // stray continuation byte
      {"a\xC3", u"a\uFFFD"},                // cut short
      {"\xC0\xAF", u"\uFFFD\uFFFD"},        // overlong '/'
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xE2\x82z", u"\uFFFDz"},            // a good beginning counts once
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToWide(CP_UTF8, c.bytes), c.replaced) << c.bytes;
    WCHAR out[8];
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, c.bytes, -1, out, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
  }
  const std::u16string lone = u"a\xD800z";
  EXPECT_EQ(ToBytes(CP_UTF8, lone), "a\xEF\xBF\xBDz");
  char out[8];
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone.data(), 3, out, 8, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

TEST(CodePages, TerminatedInputCountsTheNulAndSmallBuffersFail) {
  WCHAR wide[8];
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 8), 4);
  EXPECT_EQ(wide[3], u'\0');
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 3), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

  char bytes[4] = {'X', 'X', 'X', 'X'};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"őő", -1, nullptr, 0, nullptr, nullptr), 5);
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"őő", -1, bytes, 3, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(bytes[3], 'X');
}

TEST(CodePages, DefaultCharacter) {
  char out[8];
  BOOL used = TRUE;
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"a日b", 3, out, 8, nullptr, &used), 3);
  EXPECT_EQ(std::string(out, 3), "a?b");
  EXPECT_TRUE(used);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"a日b", 3, out, 8, "#", &used), 3);
  EXPECT_EQ(std::string(out, 3), "a#b");
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"ab", 2, out, 8, "#", &used), 2);
  EXPECT_FALSE(used);
  EXPECT_EQ(WideCharToMultiByte(CP_OEMCP, 0, u"€", 1, out, 8, nullptr, &used), 1);  // 852 has no euro
  EXPECT_EQ(out[0], '?');
  EXPECT_TRUE(used);
}

TEST(CodePages, BadArguments) {
  struct {
    const char* what;
    int (*call)();
    DWORD error;
  } cases[] = {
      {"unknown code page", [] { return MultiByteToWideChar(1252, 0, "a", 1, nullptr, 0); },
       ERROR_INVALID_PARAMETER},
      {"UTF-7", [] { return WideCharToMultiByte(CP_UTF7, 0, u"a", 1, nullptr, 0, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"null input", [] { return MultiByteToWideChar(CP_ACP, 0, nullptr, 1, nullptr, 0); },
       ERROR_INVALID_PARAMETER},
      {"empty input", [] { return MultiByteToWideChar(CP_ACP, 0, "a", 0, nullptr, 0); },
       ERROR_INVALID_PARAMETER},
      {"negative output size",
       [] { return WideCharToMultiByte(CP_ACP, 0, u"a", 1, nullptr, -1, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"output size without a buffer",
       [] { return MultiByteToWideChar(CP_ACP, 0, "a", 1, nullptr, 4); }, ERROR_INVALID_PARAMETER},
      {"UTF-8 default char",
       [] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, nullptr, 0, "?", nullptr); },
       ERROR_INVALID_PARAMETER},
      {"UTF-8 used flag",
       [] {
         BOOL used;
         return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, nullptr, 0, nullptr, &used);
       },
       ERROR_INVALID_PARAMETER},
      {"UTF-8 precomposed flag",
       [] { return MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", 1, nullptr, 0); },
       ERROR_INVALID_FLAGS},
      {"1250 with the UTF-8 flag",
       [] {
         return WideCharToMultiByte(CP_ACP, WC_ERR_INVALID_CHARS, u"a", 1, nullptr, 0, nullptr, nullptr);
       },
       ERROR_INVALID_FLAGS},
  };
  for (const auto& c : cases) {
    SetLastError(0);
    EXPECT_EQ(c.call(), 0) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
}

TEST(CodePages, CharToOemAndBack) {
  const auto hungarian = "árvíztűrő TÜKÖRFÚRÓGÉP"_cp;
  char oem[64];
  char back[64];
  EXPECT_TRUE(CharToOemA(hungarian, oem));
  EXPECT_EQ(static_cast<unsigned char>(oem[0]), 0xA0);  // á in 852
  EXPECT_TRUE(OemToCharA(oem, back));
  EXPECT_STREQ(back, hungarian);

  char inPlace[] = "\x80x";  // the euro sign has no 852 byte
  EXPECT_TRUE(CharToOemA(inPlace, inPlace));
  EXPECT_STREQ(inPlace, "?x");
  EXPECT_FALSE(OemToCharA(nullptr, back));
}

}  // namespace
