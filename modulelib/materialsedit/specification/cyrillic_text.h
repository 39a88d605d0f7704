// "Наименование"_cp1251: a NUL-terminated code page 1251 text built at compile time from
// the source's UTF-8 (the Russian captions of the specification); a character outside
// the Cyrillic letters, No and the ASCII range is a compile error.
#pragma once

#include <cstddef>
#include <string_view>

#include "cp1250.h"

namespace materialsedit::cp1251 {

consteval int FromUnicode(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  if (c >= 0x410 && c <= 0x44F) return static_cast<int>(c - 0x410 + 0xC0);
  if (c == 0x401) return 0xA8;
  if (c == 0x451) return 0xB8;
  if (c == 0x2116) return 0xB9;
  return -1;
}

template <cp1250::Utf8Literal L>
consteval auto Convert() {
  cp1250::Text<sizeof(L.text)> out{};
  std::string_view in(L.text, sizeof(L.text) - 1);
  size_t o = 0;
  for (size_t i = 0; i < in.size();) {
    const int b = FromUnicode(cp1250::DecodeUtf8(in, i));
    if (b < 0) throw "character not in code page 1251";
    out.bytes[o++] = static_cast<char>(b);
  }
  return out;
}

template <cp1250::Utf8Literal L>
inline constexpr auto kConverted = Convert<L>();

}  // namespace materialsedit::cp1251

namespace materialsedit {

template <cp1250::Utf8Literal L>
consteval const auto& operator""_cp1251() {
  return cp1251::kConverted<L>;
}

}  // namespace materialsedit
