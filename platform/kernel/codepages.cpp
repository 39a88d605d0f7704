// Code page conversions of the Windows kernel: MultiByteToWideChar and
// WideCharToMultiByte for the ANSI code page 1250, the OEM code page 852 and UTF-8,
// and the 1250 <-> 852 text calls of the user library.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "cp1250.h"
#include "cp852.h"
#include "win32_string.h"

namespace {

constexpr UINT kAnsiCodePage = 1250;
constexpr UINT kOemCodePage = 852;
constexpr char16_t kReplacement = 0xFFFD;

// A single-byte code page: its byte table and the reverse lookup, sorted by code
// point.
class SingleByteCodePage {
 public:
  explicit constexpr SingleByteCodePage(const std::array<char16_t, 256>& toUnicode)
      : toUnicode_(toUnicode) {
    for (int b = 0; b < 256; ++b) fromUnicode_[b] = {toUnicode[b], static_cast<uint8_t>(b)};
    std::sort(fromUnicode_.begin(), fromUnicode_.end());
  }

  char16_t ToUnicode(uint8_t b) const { return toUnicode_[b]; }

  // The byte for a code unit, or -1 when the code page has none.
  int FromUnicode(char16_t u) const {
    const auto it = std::lower_bound(fromUnicode_.begin(), fromUnicode_.end(),
                                     std::pair<char16_t, uint8_t>{u, 0});
    return it != fromUnicode_.end() && it->first == u ? it->second : -1;
  }

 private:
  const std::array<char16_t, 256>& toUnicode_;
  std::array<std::pair<char16_t, uint8_t>, 256> fromUnicode_{};
};

constexpr SingleByteCodePage kCp1250(cp1250::kToUnicode);
constexpr SingleByteCodePage kCp852(cp852::kToUnicode);

// The code page a caller names, or nullptr for UTF-8; `valid` is false when it is
// none of ours.
const SingleByteCodePage* ResolveCodePage(UINT codePage, bool& valid) {
  valid = true;
  switch (codePage) {
    case CP_ACP:
    case CP_THREAD_ACP:
    case kAnsiCodePage:
      return &kCp1250;
    case CP_OEMCP:
    case kOemCodePage:
      return &kCp852;
    case CP_UTF8:
      return nullptr;
    default:
      valid = false;
      return nullptr;
  }
}

// Counts what a conversion produces and stores what fits; a capacity of 0 only
// counts.
template <class Unit>
class Sink {
 public:
  Sink(Unit* out, int capacity) : out_(out), capacity_(capacity) {}
  void Put(Unit u) {
    if (capacity_ > 0 && count_ < capacity_) out_[count_] = u;
    else if (capacity_ > 0) overflow_ = true;
    ++count_;
  }
  int64_t count() const { return count_; }
  bool overflow() const { return overflow_; }

 private:
  Unit* out_;
  int capacity_;
  int64_t count_ = 0;
  bool overflow_ = false;
};

// The result of a finished conversion: the count, or 0 with the buffer error
// (also for a result too long to count in an int).
template <class Unit>
int Result(const Sink<Unit>& sink) {
  if (sink.overflow() || sink.count() > INT32_MAX) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  return static_cast<int>(sink.count());
}

int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

// The argument rules both conversions share: an input (count -1: up to its NUL,
// 0 is an error), an output whose size may be 0 for a size query, and never the
// same buffer for both.
bool BadBuffers(const void* in, int inCount, const void* out, int outCount) {
  return !in || inCount == 0 || outCount < 0 || (outCount > 0 && !out) || in == out;
}

// One UTF-8 sequence at s[i], strictly (no overlong forms, no surrogates, nothing
// above U+10FFFF). A bad sequence gives -1 and advances past its longest valid
// beginning, so that each one becomes a single replacement character.
int32_t DecodeUtf8Strict(const uint8_t* s, int n, int& i) {
  const uint8_t lead = s[i++];
  if (lead < 0x80) return lead;
  int extra;
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  int32_t cp;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return -1;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= n || s[i] < low || s[i] > high) return -1;
    cp = (cp << 6) | (s[i] & 0x3F);
    ++i;
    low = 0x80;
    high = 0xBF;
  }
  return cp;
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Converts a text byte by byte between the two single-byte code pages, through
// Unicode; bytes the target lacks become '?'.
BOOL Recode(LPCSTR src, LPSTR dst, const SingleByteCodePage& from, const SingleByteCodePage& to) {
  if (!src || !dst) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (;; ++src, ++dst) {
    const uint8_t b = static_cast<uint8_t>(*src);
    const int mapped = to.FromUnicode(from.ToUnicode(b));
    *dst = static_cast<char>(mapped < 0 ? '?' : mapped);
    if (b == 0) return TRUE;
  }
}

}  // namespace

TARVO_EXPORT UINT GetACP(void) { return kAnsiCodePage; }
TARVO_EXPORT UINT GetOEMCP(void) { return kOemCodePage; }

TARVO_EXPORT int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr,
                                     int cbMultiByte, LPWSTR lpWideCharStr, int cchWideChar) {
  if (BadBuffers(lpMultiByteStr, cbMultiByte, lpWideCharStr, cchWideChar))
    return Fail(ERROR_INVALID_PARAMETER);
  bool valid;
  const SingleByteCodePage* table = ResolveCodePage(CodePage, valid);
  if (!valid) return Fail(ERROR_INVALID_PARAMETER);
  const DWORD allowed = table ? (MB_PRECOMPOSED | MB_ERR_INVALID_CHARS) : MB_ERR_INVALID_CHARS;
  if (dwFlags & ~allowed) return Fail(ERROR_INVALID_FLAGS);

  const auto* in = reinterpret_cast<const uint8_t*>(lpMultiByteStr);
  const int n = cbMultiByte < 0 ? static_cast<int>(std::strlen(lpMultiByteStr)) + 1 : cbMultiByte;
  Sink<WCHAR> sink(lpWideCharStr, cchWideChar);
  if (table) {
    // Both tables give every byte a character: nothing here is invalid.
    for (int i = 0; i < n; ++i) sink.Put(table->ToUnicode(in[i]));
    return Result(sink);
  }
  for (int i = 0; i < n;) {
    const int32_t cp = DecodeUtf8Strict(in, n, i);
    if (cp < 0) {
      if (dwFlags & MB_ERR_INVALID_CHARS) return Fail(ERROR_NO_UNICODE_TRANSLATION);
      sink.Put(kReplacement);
    } else if (cp >= 0x10000) {
      sink.Put(static_cast<WCHAR>(0xD800 + ((cp - 0x10000) >> 10)));
      sink.Put(static_cast<WCHAR>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      sink.Put(static_cast<WCHAR>(cp));
    }
  }
  return Result(sink);
}

TARVO_EXPORT int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr,
                                     int cchWideChar, LPSTR lpMultiByteStr, int cbMultiByte,
                                     LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar) {
  if (BadBuffers(lpWideCharStr, cchWideChar, lpMultiByteStr, cbMultiByte))
    return Fail(ERROR_INVALID_PARAMETER);
  bool valid;
  const SingleByteCodePage* table = ResolveCodePage(CodePage, valid);
  if (!valid) return Fail(ERROR_INVALID_PARAMETER);
  if (!table && (lpDefaultChar || lpUsedDefaultChar)) return Fail(ERROR_INVALID_PARAMETER);
  const DWORD allowed = table ? WC_NO_BEST_FIT_CHARS : WC_ERR_INVALID_CHARS;
  if (dwFlags & ~allowed) return Fail(ERROR_INVALID_FLAGS);

  int n = cchWideChar;
  if (n < 0) {
    n = 0;
    while (lpWideCharStr[n] != 0) ++n;
    ++n;
  }
  Sink<char> sink(lpMultiByteStr, cbMultiByte);
  if (table) {
    const char defaultChar = lpDefaultChar ? *lpDefaultChar : '?';
    bool usedDefault = false;
    for (int i = 0; i < n; ++i) {
      const int b = table->FromUnicode(lpWideCharStr[i]);
      if (b < 0) usedDefault = true;
      sink.Put(b < 0 ? defaultChar : static_cast<char>(b));
    }
    if (lpUsedDefaultChar) *lpUsedDefaultChar = usedDefault ? TRUE : FALSE;
    return Result(sink);
  }
  std::string encoded;
  for (int i = 0; i < n; ++i) {
    char32_t cp = lpWideCharStr[i];
    if (IsHighSurrogate(lpWideCharStr[i]) && i + 1 < n && IsLowSurrogate(lpWideCharStr[i + 1])) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (lpWideCharStr[i + 1] - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(lpWideCharStr[i]) || IsLowSurrogate(lpWideCharStr[i])) {
      if (dwFlags & WC_ERR_INVALID_CHARS) return Fail(ERROR_NO_UNICODE_TRANSLATION);
      cp = kReplacement;
    }
    encoded.clear();
    cp1250::AppendUtf8(encoded, cp);
    for (char c : encoded) sink.Put(c);
  }
  return Result(sink);
}

TARVO_EXPORT BOOL CharToOemA(LPCSTR pSrc, LPSTR pDst) { return Recode(pSrc, pDst, kCp1250, kCp852); }
TARVO_EXPORT BOOL OemToCharA(LPCSTR pSrc, LPSTR pDst) { return Recode(pSrc, pDst, kCp852, kCp1250); }
