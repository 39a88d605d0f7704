// Text conversions of the SQLite layer and the entity classes: CP1250 texts of the
// system to the UTF-8 that the database holds and back, and the number forms the
// SQL texts and the logs use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace modulekit {

// CP1250 (the system's ANSI code page) to UTF-8.
std::string AnsiToUtf8(std::string_view text);
// The same appended to `out`, whose room is kept between calls by a caller that converts
// many texts.
void AnsiToUtf8Append(std::string_view text, std::string& out);
// The same written to `out`, which has room for three bytes a character; the bytes
// written.
size_t AnsiToUtf8Into(std::string_view text, char* out);
// True when every byte is below 0x80: the same text in CP1250 and in UTF-8.
bool IsAsciiText(std::string_view text);
// The same through UTF-16 with the character-set correction of WideToUtf8 (204
// Cyrillic, 161 Greek), for texts typed under another character set.
std::string AnsiToUtf8Charset(std::string_view text, int charset);
// UTF-16 code units to UTF-8, one to three bytes a unit, the two-byte form shifted
// for the character sets 204 and 161.
std::string WideToUtf8(std::u16string_view text, int charset);
// Bytes of the UTF-8 form of a zero-terminated UTF-16 text; 0 for a null text.
int Utf8Length(const char16_t* text);
// UTF-8 read back from the database to CP1250; characters the code page lacks
// become '?'.
std::string Utf8ToAnsi(std::string_view utf8);
// The same into `out`, replacing what it held and keeping its room.
void Utf8ToAnsiAssign(std::string_view utf8, std::string& out);

// Number forms of a default output string stream: decimal, and six significant
// digits in general notation.
std::string IntToString(int32_t value);
std::string DoubleToString(double value);
// The integer a default input string stream reads from the text (0 when none).
int32_t StringToInt(std::string_view text);
bool StringDiffersFrom(const std::string& text, const char* other);
// The first 32 characters, accents of the Hungarian vowels removed, upper-cased: the
// key by which names are compared.
std::string NameToUpperKey(std::string_view name);

}  // namespace modulekit
