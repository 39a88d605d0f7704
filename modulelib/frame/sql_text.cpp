// Text conversions between the system's CP1250 texts and the UTF-8 of the project
// database, and the number forms of SQL texts.
#include "sql_text.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "cp1250.h"

namespace modulekit {

namespace {

// Code points below this have their CP1250 byte in one table (the euro and trade mark
// signs are the highest); 0 stands for none.
constexpr char32_t kTableEnd = 0x2200;

const uint8_t* FromUnicodeTable() {
  static const auto* table = [] {
    static uint8_t bytes[kTableEnd] = {};
    // Downwards, so that a code point two bytes share goes to the lower one.
    for (int b = 255; b >= 0x80; --b)
      if (cp1250::kToUnicode[b] < kTableEnd) bytes[cp1250::kToUnicode[b]] = static_cast<uint8_t>(b);
    return bytes;
  }();
  return table;
}

}  // namespace

// Most texts of the database are plain ASCII, the same bytes in both encodings: eight
// bytes are tested at a time.
bool IsAsciiText(std::string_view text) {
  const char* p = text.data();
  size_t n = text.size();
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    if (word & 0x8080808080808080ull) return false;
  }
  for (; n > 0; ++p, --n)
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  return true;
}

namespace {

// The UTF-8 form of every CP1250 byte (at most three bytes; the first byte gives the
// length), made once: a text with accents is converted without a search per byte.
struct Utf8Form {
  uint8_t length;
  char bytes[3];
};

const Utf8Form* Utf8Forms() {
  static const auto* forms = [] {
    static Utf8Form table[256];
    for (int b = 0; b < 256; ++b) {
      std::string one;
      cp1250::AppendUtf8(one, cp1250::kToUnicode[b]);
      table[b].length = static_cast<uint8_t>(one.size());
      std::memcpy(table[b].bytes, one.data(), one.size());
    }
    return table;
  }();
  return forms;
}

}  // namespace

size_t AnsiToUtf8Into(std::string_view text, char* out) {
  const Utf8Form* forms = Utf8Forms();
  const char* from = text.data();
  const char* const end = from + text.size();
  char* to = out;
  while (from != end) {
    // The plain letters between two accented ones go over eight at a time.
    uint64_t word;
    if (end - from >= 8 && (std::memcpy(&word, from, 8), (word & 0x8080808080808080ull) == 0)) {
      std::memcpy(to, from, 8);
      from += 8;
      to += 8;
      continue;
    }
    const auto c = static_cast<uint8_t>(*from++);
    if (c < 0x80) {
      *to++ = static_cast<char>(c);
      continue;
    }
    const Utf8Form& form = forms[c];
    std::memcpy(to, form.bytes, 3);
    to += form.length;
  }
  return static_cast<size_t>(to - out);
}

void AnsiToUtf8Append(std::string_view text, std::string& out) {
  if (IsAsciiText(text)) {
    out.append(text);
    return;
  }
  const size_t start = out.size();
  out.resize(start + text.size() * 3);
  out.resize(start + AnsiToUtf8Into(text, out.data() + start));
}

std::string AnsiToUtf8(std::string_view text) {
  std::string out;
  AnsiToUtf8Append(text, out);
  return out;
}

std::string AnsiToUtf8Charset(std::string_view text, int charset) {
  std::u16string wide;
  wide.reserve(text.size());
  for (char c : text) wide.push_back(cp1250::kToUnicode[static_cast<uint8_t>(c)]);
  return WideToUtf8(wide, charset);
}

std::string WideToUtf8(std::u16string_view text, int charset) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char16_t u : text) {
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      // Texts typed under a Cyrillic or Greek character set arrive as the Latin
      // letters of the same byte; the shift lands them on their own block.
      unsigned v = u;
      if (charset == 204) v += 848;
      else if (charset == 161) v += 752;
      out.push_back(static_cast<char>(0xC0 | ((v >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (v & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (u >> 12)));
      out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
  return out;
}

int Utf8Length(const char16_t* text) {
  if (text == nullptr) return 0;
  int n = 0;
  for (; *text != 0; ++text) n += *text < 0x80 ? 1 : *text < 0x800 ? 2 : 3;
  return n;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  Utf8ToAnsiAssign(utf8, out);
  return out;
}

void Utf8ToAnsiAssign(std::string_view utf8, std::string& out) {
  if (IsAsciiText(utf8)) {
    out.assign(utf8);
    return;
  }
  const uint8_t* table = FromUnicodeTable();
  // Every character takes at least one byte of UTF-8 and gives one of CP1250: the text
  // is written in place and cut to what it came to.
  out.resize(utf8.size());
  char* to = out.data();
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      *to++ = static_cast<char>(c);
      ++i;
      continue;
    }
    const char32_t cp = cp1250::DecodeUtf8(utf8, i);
    const int b = cp < 0x80 ? static_cast<int>(cp) : cp < kTableEnd && table[cp] ? table[cp] : -1;
    *to++ = static_cast<char>(b < 0 ? '?' : b);
  }
  out.resize(static_cast<size_t>(to - out.data()));
}

std::string IntToString(int32_t value) { return std::to_string(value); }

std::string DoubleToString(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

int32_t StringToInt(std::string_view text) {
  std::istringstream in{std::string(text)};
  int32_t value = 0;
  in >> value;
  return in.fail() ? 0 : value;
}

bool StringDiffersFrom(const std::string& text, const char* other) {
  const size_t n = other ? std::strlen(other) : 0;
  return text.size() != n || (n != 0 && std::memcmp(text.data(), other, n) != 0);
}

std::string NameToUpperKey(std::string_view name) {
  std::string key(name.substr(0, 32));
  for (char& c : key) {
    switch (static_cast<uint8_t>(c)) {
      case 0xC1: c = 'A'; break;                        // Á
      case 0xE1: c = 'a'; break;                        // á
      case 0xC9: c = 'E'; break;                        // É
      case 0xE9: c = 'e'; break;                        // é
      case 0xCD: c = 'I'; break;                        // Í
      case 0xED: c = 'i'; break;                        // í
      case 0xD3: case 0xD6: case 0xD5: c = 'O'; break;  // Ó Ö Ő
      case 0xF3: case 0xF6: case 0xF5: c = 'o'; break;  // ó ö ő
      case 0xDA: case 0xDC: case 0xDB: c = 'U'; break;  // Ú Ü Ű
      case 0xFA: case 0xFC: case 0xFB: c = 'u'; break;  // ú ü ű
      default: break;
    }
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return key;
}

}  // namespace modulekit
