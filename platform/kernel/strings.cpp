// Text services of the Windows user and kernel libraries over code page 1250:
// lstr*, the character calls, the Hungarian comparison behind CompareStringA and
// lstrcmp*, and the Microsoft C runtime helpers that glibc does not have.
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "cp1250.h"
#include "win32_string.h"

namespace {

uint8_t Byte(char c) { return static_cast<uint8_t>(c); }

// ---------------------------------------------------------------------------
// Collation weights of each byte (see win32_string.h for the order).
// ---------------------------------------------------------------------------

enum Accent : uint8_t {
  kNoAccent,
  kAcute,
  kDiaeresis,
  kDoubleAcute,
  kCircumflex,
  kBreve,
  kCaron,
  kRing,
  kDot,
  kOgonek,
  kCedilla,
  kStroke,
  kSharp,
};

struct AccentGroup {
  std::string_view letters;  // upper case, code page 1250
  std::string_view bases;    // the base letter of each
  Accent accent;
};

constexpr auto kAcuteLetters = "ÁÉÍÓÚÝŔĹĆŃŚŹ"_cp;
constexpr auto kDiaeresisLetters = "ÄËÖÜ"_cp;
constexpr auto kDoubleAcuteLetters = "ŐŰ"_cp;
constexpr auto kCircumflexLetters = "ÂÎÔ"_cp;
constexpr auto kBreveLetters = "Ă"_cp;
constexpr auto kCaronLetters = "ČĎĚĽŇŘŠŤŽ"_cp;
constexpr auto kRingLetters = "Ů"_cp;
constexpr auto kDotLetters = "Ż"_cp;
constexpr auto kOgonekLetters = "ĄĘ"_cp;
constexpr auto kCedillaLetters = "ÇŞŢ"_cp;
constexpr auto kStrokeLetters = "ŁĐ"_cp;

constexpr AccentGroup kAccentGroups[] = {
    {kAcuteLetters.view(), "AEIOUYRLCNSZ", kAcute},
    {kDiaeresisLetters.view(), "AEOU", kDiaeresis},
    {kDoubleAcuteLetters.view(), "OU", kDoubleAcute},
    {kCircumflexLetters.view(), "AIO", kCircumflex},
    {kBreveLetters.view(), "A", kBreve},
    {kCaronLetters.view(), "CDELNRSTZ", kCaron},
    {kRingLetters.view(), "U", kRing},
    {kDotLetters.view(), "Z", kDot},
    {kOgonekLetters.view(), "AE", kOgonek},
    {kCedillaLetters.view(), "CST", kCedilla},
    {kStrokeLetters.view(), "LD", kStroke},
};

constexpr bool AccentGroupsAligned() {
  for (const AccentGroup& g : kAccentGroups)
    if (g.letters.size() != g.bases.size()) return false;
  return true;
}
static_assert(AccentGroupsAligned(), "every accented letter needs its base letter");

constexpr uint8_t kSharpS = 0xDF;
constexpr uint8_t kMicro = 0xB5;

struct Weight {
  uint16_t primary = 0;    // 0: none (a word-sort mark)
  uint8_t secondary = 0;   // accent
  uint8_t tertiary = 0;    // 1: upper case
  bool symbol = false;
};

constexpr uint16_t kDigitBase = 0x3000;
constexpr uint16_t kLetterBase = 0x4000;

// Letters take two slots each, so that Ö/Ő and Ü/Ű can follow O and U.
constexpr uint16_t LetterWeight(char base, bool ownLetter) {
  return static_cast<uint16_t>(kLetterBase + (base - 'A') * 2 + (ownLetter ? 1 : 0));
}

constexpr bool IsHungarianOwnLetter(char base, Accent accent) {
  return (base == 'O' || base == 'U') && (accent == kDiaeresis || accent == kDoubleAcute);
}

struct CollationTable {
  Weight weights[256];
};

constexpr CollationTable BuildCollation() {
  CollationTable t{};
  for (int b = 0; b < 256; ++b) {
    const uint8_t c = static_cast<uint8_t>(b);
    const uint8_t up = cp1250::ToUpper(c);
    Weight w;
    w.tertiary = cp1250::ToLower(c) != c ? 1 : 0;
    if (up >= 'A' && up <= 'Z') {
      w.primary = LetterWeight(static_cast<char>(up), false);
    } else if (c >= '0' && c <= '9') {
      w.primary = static_cast<uint16_t>(kDigitBase + (c - '0'));
    } else if (c == kSharpS) {
      w.primary = LetterWeight('S', false);
      w.secondary = kSharp;
    } else if (c == kMicro) {
      w.primary = LetterWeight('Z', true);
    } else {
      w.symbol = true;
      w.primary = static_cast<uint16_t>(cp1250::kToUnicode[c] + 1);
      for (const AccentGroup& g : kAccentGroups) {
        const size_t at = g.letters.find(static_cast<char>(up));
        if (at == std::string_view::npos) continue;
        const char base = g.bases[at];
        w.symbol = false;
        w.primary = LetterWeight(base, IsHungarianOwnLetter(base, g.accent));
        w.secondary = g.accent;
      }
    }
    t.weights[b] = w;
  }
  return t;
}

constexpr CollationTable kCollation = BuildCollation();

// The marks that word sort sets aside.
constexpr bool IsWordSortMark(uint8_t c) { return c == '-' || c == '\''; }

enum class Level { kPrimary, kSecondary, kTertiary };

struct CompareOptions {
  bool ignoreCase;
  bool ignoreAccents;
  bool ignoreSymbols;
  bool wordSort;
};

// Whether a byte takes part in levels 1 to 3.
bool Weighted(uint8_t c, const CompareOptions& o) {
  if (o.wordSort && IsWordSortMark(c)) return false;
  if (o.ignoreSymbols && kCollation.weights[c].symbol) return false;
  return true;
}

unsigned LevelWeight(uint8_t c, Level level) {
  const Weight& w = kCollation.weights[c];
  switch (level) {
    case Level::kPrimary: return w.primary;
    case Level::kSecondary: return w.secondary;
    case Level::kTertiary: return w.tertiary;
  }
  return 0;
}

int Sign(long long d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

int CompareLevel(const uint8_t* a, int na, const uint8_t* b, int nb, Level level,
                 const CompareOptions& o) {
  int i = 0;
  int j = 0;
  for (;;) {
    while (i < na && !Weighted(a[i], o)) ++i;
    while (j < nb && !Weighted(b[j], o)) ++j;
    if (i == na || j == nb) return (i == na ? 0 : 1) - (j == nb ? 0 : 1);
    const int d = Sign(static_cast<long long>(LevelWeight(a[i], level)) - LevelWeight(b[j], level));
    if (d != 0) return d;
    ++i;
    ++j;
  }
}

// Level 4 of word sort: the marks set aside, by position, then by which mark.
int CompareWordSortMarks(const uint8_t* a, int na, const uint8_t* b, int nb,
                         const CompareOptions& o) {
  int i = 0;
  int j = 0;
  for (;;) {
    while (i < na && !(IsWordSortMark(a[i]) && !o.ignoreSymbols)) ++i;
    while (j < nb && !(IsWordSortMark(b[j]) && !o.ignoreSymbols)) ++j;
    if (i == na || j == nb) return (i == na ? 0 : 1) - (j == nb ? 0 : 1);
    if (i != j) return i < j ? 1 : -1;  // a mark further on keeps the text nearer its base
    if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
    ++i;
    ++j;
  }
}

int CompareCp1250(const char* s1, int n1, const char* s2, int n2, const CompareOptions& o) {
  const auto* a = reinterpret_cast<const uint8_t*>(s1);
  const auto* b = reinterpret_cast<const uint8_t*>(s2);
  int d = CompareLevel(a, n1, b, n2, Level::kPrimary, o);
  if (d == 0 && !o.ignoreAccents) d = CompareLevel(a, n1, b, n2, Level::kSecondary, o);
  if (d == 0 && !o.ignoreCase) d = CompareLevel(a, n1, b, n2, Level::kTertiary, o);
  if (d == 0 && o.wordSort) d = CompareWordSortMarks(a, n1, b, n2, o);
  return d;
}

int NulTerminatedOr(const char* s, int count) {
  return count < 0 ? static_cast<int>(std::strlen(s)) : count;
}

int LstrCompare(LPCSTR s1, LPCSTR s2, DWORD flags) {
  if (!s1 || !s2) return s1 == s2 ? 0 : (s1 ? 1 : -1);
  return CompareStringA(LOCALE_USER_DEFAULT, flags, s1, -1, s2, -1) - CSTR_EQUAL;
}

// The character calls take a single character in the low byte of a "pointer"
// whose high word is zero.
bool IsPackedCharacter(const void* p) { return (reinterpret_cast<uintptr_t>(p) >> 16) == 0; }

template <uint8_t (*Map)(uint8_t)>
LPSTR MapCharacterOrText(LPSTR text) {
  if (IsPackedCharacter(text)) {
    const uint8_t c = static_cast<uint8_t>(reinterpret_cast<uintptr_t>(text));
    return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(Map(c)));
  }
  for (char* p = text; *p; ++p) *p = static_cast<char>(Map(Byte(*p)));
  return text;
}

template <uint8_t (*Map)(uint8_t)>
DWORD MapBuffer(LPSTR text, DWORD length) {
  if (!text) return 0;
  for (DWORD i = 0; i < length; ++i) text[i] = static_cast<char>(Map(Byte(text[i])));
  return length;
}

constexpr uint8_t AsciiUpper(uint8_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }
constexpr uint8_t AsciiLower(uint8_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

template <uint8_t (*Map)(uint8_t)>
char* MapCrtText(char* text) {
  if (!text) {
    errno = EINVAL;
    return nullptr;
  }
  for (char* p = text; *p; ++p) *p = static_cast<char>(Map(Byte(*p)));
  return text;
}

// The runtime's digit writer: radix 10 alone shows a sign.
char* UnsignedToText(uint32_t magnitude, bool negative, char* buffer, int radix) {
  if (!buffer) {
    errno = EINVAL;
    return nullptr;
  }
  if (radix < 2 || radix > 36) {
    buffer[0] = '\0';
    errno = EINVAL;
    return buffer;
  }
  char digits[33];
  int n = 0;
  do {
    const unsigned d = magnitude % static_cast<unsigned>(radix);
    digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
    magnitude /= static_cast<unsigned>(radix);
  } while (magnitude != 0);
  char* p = buffer;
  if (negative) *p++ = '-';
  while (n > 0) *p++ = digits[--n];
  *p = '\0';
  return buffer;
}

char* SignedToText(int32_t value, char* buffer, int radix) {
  const bool negative = radix == 10 && value < 0;
  const uint32_t bits = static_cast<uint32_t>(value);
  return UnsignedToText(negative ? 0u - bits : bits, negative, buffer, radix);
}

}  // namespace

// ---------------------------------------------------------------------------
// lstr*
// ---------------------------------------------------------------------------

TARVO_EXPORT LPSTR lstrcpyA(LPSTR lpString1, LPCSTR lpString2) {
  if (!lpString1 || !lpString2) return nullptr;
  std::memmove(lpString1, lpString2, std::strlen(lpString2) + 1);
  return lpString1;
}

TARVO_EXPORT LPSTR lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength) {
  if (!lpString1 || !lpString2) return nullptr;
  if (iMaxLength <= 0) return lpString1;
  const size_t n = strnlen(lpString2, static_cast<size_t>(iMaxLength - 1));
  std::memmove(lpString1, lpString2, n);
  lpString1[n] = '\0';
  return lpString1;
}

TARVO_EXPORT LPSTR lstrcatA(LPSTR lpString1, LPCSTR lpString2) {
  if (!lpString1 || !lpString2) return nullptr;
  std::memmove(lpString1 + std::strlen(lpString1), lpString2, std::strlen(lpString2) + 1);
  return lpString1;
}

TARVO_EXPORT int lstrlenA(LPCSTR lpString) {
  return lpString ? static_cast<int>(std::strlen(lpString)) : 0;
}

// ---------------------------------------------------------------------------
// Comparison
// ---------------------------------------------------------------------------

TARVO_EXPORT int CompareStringA(LCID, DWORD dwCmpFlags, LPCSTR lpString1, int cchCount1,
                                LPCSTR lpString2, int cchCount2) {
  constexpr DWORD kKnownFlags = NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS |
                                SORT_STRINGSORT | NORM_IGNOREKANATYPE | NORM_IGNOREWIDTH;
  if (!lpString1 || !lpString2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (dwCmpFlags & ~kKnownFlags) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  const CompareOptions options{(dwCmpFlags & NORM_IGNORECASE) != 0,
                               (dwCmpFlags & NORM_IGNORENONSPACE) != 0,
                               (dwCmpFlags & NORM_IGNORESYMBOLS) != 0,
                               (dwCmpFlags & SORT_STRINGSORT) == 0};
  const int d = CompareCp1250(lpString1, NulTerminatedOr(lpString1, cchCount1), lpString2,
                              NulTerminatedOr(lpString2, cchCount2), options);
  return CSTR_EQUAL + d;
}

TARVO_EXPORT int lstrcmpA(LPCSTR lpString1, LPCSTR lpString2) {
  return LstrCompare(lpString1, lpString2, 0);
}

TARVO_EXPORT int lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2) {
  return LstrCompare(lpString1, lpString2, NORM_IGNORECASE);
}

// ---------------------------------------------------------------------------
// Characters
// ---------------------------------------------------------------------------

TARVO_EXPORT LPSTR CharUpperA(LPSTR lpsz) { return MapCharacterOrText<cp1250::ToUpper>(lpsz); }
TARVO_EXPORT LPSTR CharLowerA(LPSTR lpsz) { return MapCharacterOrText<cp1250::ToLower>(lpsz); }

TARVO_EXPORT DWORD CharUpperBuffA(LPSTR lpsz, DWORD cchLength) {
  return MapBuffer<cp1250::ToUpper>(lpsz, cchLength);
}
TARVO_EXPORT DWORD CharLowerBuffA(LPSTR lpsz, DWORD cchLength) {
  return MapBuffer<cp1250::ToLower>(lpsz, cchLength);
}

TARVO_EXPORT LPSTR CharNextA(LPCSTR lpsz) {
  if (!lpsz) return nullptr;
  return const_cast<LPSTR>(*lpsz ? lpsz + 1 : lpsz);
}

TARVO_EXPORT LPSTR CharPrevA(LPCSTR lpszStart, LPCSTR lpszCurrent) {
  if (!lpszStart || !lpszCurrent) return const_cast<LPSTR>(lpszCurrent);
  return const_cast<LPSTR>(lpszCurrent > lpszStart ? lpszCurrent - 1 : lpszStart);
}

TARVO_EXPORT BOOL IsCharAlphaA(CHAR ch) { return cp1250::IsAlpha(Byte(ch)); }

TARVO_EXPORT BOOL IsCharAlphaNumericA(CHAR ch) {
  return cp1250::IsAlpha(Byte(ch)) || (ch >= '0' && ch <= '9');
}

TARVO_EXPORT BOOL IsCharUpperA(CHAR ch) { return cp1250::ToLower(Byte(ch)) != Byte(ch); }

// ß and µ are small letters without a capital in the code page.
TARVO_EXPORT BOOL IsCharLowerA(CHAR ch) {
  const uint8_t c = Byte(ch);
  return cp1250::ToUpper(c) != c || c == kSharpS || c == kMicro;
}

// ---------------------------------------------------------------------------
// Microsoft C runtime helpers
// ---------------------------------------------------------------------------

TARVO_EXPORT int _strnicmp(const char* string1, const char* string2, size_t count) {
  if (!string1 || !string2) {
    errno = EINVAL;
    return _NLSCMPERROR;
  }
  for (size_t i = 0; i < count; ++i) {
    const int a = AsciiLower(Byte(string1[i]));
    const int b = AsciiLower(Byte(string2[i]));
    if (a != b || a == 0) return a - b;
  }
  return 0;
}

TARVO_EXPORT int _stricmp(const char* string1, const char* string2) {
  return _strnicmp(string1, string2, SIZE_MAX);
}

TARVO_EXPORT char* _strupr(char* str) { return MapCrtText<AsciiUpper>(str); }
TARVO_EXPORT char* _strlwr(char* str) { return MapCrtText<AsciiLower>(str); }

TARVO_EXPORT char* _strrev(char* str) {
  if (!str) {
    errno = EINVAL;
    return nullptr;
  }
  size_t i = 0;
  size_t j = std::strlen(str);
  while (j > i + 1) {
    --j;
    const char t = str[i];
    str[i] = str[j];
    str[j] = t;
    ++i;
  }
  return str;
}

TARVO_EXPORT char* _itoa(int value, char* buffer, int radix) {
  return SignedToText(value, buffer, radix);
}

TARVO_EXPORT char* _ltoa(LONG value, char* buffer, int radix) {
  return SignedToText(value, buffer, radix);
}

TARVO_EXPORT char* _ultoa(ULONG value, char* buffer, int radix) {
  return UnsignedToText(value, false, buffer, radix);
}
