// wsprintfA and wvsprintfA: the small formatter of the Windows user library, with
// its own rules (no floating point, 32-bit `l`, a 1024-byte output at most), not
// the C library's printf.
#include <cstdint>
#include <cstring>

#include "cp1250.h"
#include "win32_string.h"

namespace {

constexpr int kMaxOutput = 1024;  // bytes, the NUL included

// Collects the output and silently drops what does not fit the 1024 bytes.
class Output {
 public:
  explicit Output(char* buffer) : buffer_(buffer) {}

  void Put(char c) {
    if (count_ < kMaxOutput - 1) buffer_[count_++] = c;
  }
  void Repeat(char c, int n) {
    for (int i = 0; i < n; ++i) Put(c);
  }
  int Finish() {
    buffer_[count_] = '\0';
    return count_;
  }

 private:
  char* buffer_;
  int count_ = 0;
};

struct Conversion {
  bool left = false;
  bool hexPrefix = false;
  bool zeroPad = false;
  int width = 0;
  int precision = -1;  // -1: none given
  char size = 0;       // 'h', 'l' or 0
};

// Widths and precisions beyond the output limit cannot matter; capping them keeps
// the arithmetic in range.
int ReadCount(const char*& p) {
  int n = 0;
  while (*p >= '0' && *p <= '9') {
    if (n < kMaxOutput) n = n * 10 + (*p - '0');
    ++p;
  }
  return n;
}

// A field of `length` bytes produced by `body`, padded to the width.
template <class Body>
void PutField(Output& out, const Conversion& conv, int length, Body body) {
  const int pad = conv.width > length ? conv.width - length : 0;
  if (!conv.left) out.Repeat(conv.zeroPad ? '0' : ' ', pad);
  body();
  if (conv.left) out.Repeat(' ', pad);
}

char WideToAnsi(char16_t w) {
  const int b = cp1250::FromUnicode(w);
  return static_cast<char>(b < 0 ? '?' : b);
}

void PutNarrowString(Output& out, const Conversion& conv, const char* s) {
  if (!s) s = "(null)";
  const size_t limit = conv.precision >= 0 ? static_cast<size_t>(conv.precision) : SIZE_MAX;
  const int length = static_cast<int>(strnlen(s, limit < kMaxOutput ? limit : kMaxOutput));
  PutField(out, conv, length, [&] {
    for (int i = 0; i < length; ++i) out.Put(s[i]);
  });
}

void PutWideString(Output& out, const Conversion& conv, const WCHAR* s) {
  if (!s) {
    PutNarrowString(out, conv, nullptr);
    return;
  }
  const int limit = conv.precision >= 0 && conv.precision < kMaxOutput ? conv.precision : kMaxOutput;
  int length = 0;
  while (length < limit && s[length] != 0) ++length;
  PutField(out, conv, length, [&] {
    for (int i = 0; i < length; ++i) out.Put(WideToAnsi(s[i]));
  });
}

void PutChar(Output& out, const Conversion& conv, char c) {
  // A zero character is documented to be ignored: the field stays empty.
  PutField(out, conv, c ? 1 : 0, [&] {
    if (c) out.Put(c);
  });
}

// A number: sign or "0x", then at least `precision` digits (at least one).
void PutNumber(Output& out, const Conversion& conv, uint64_t magnitude, bool negative, unsigned base,
               bool upper, int minDigits) {
  const char* digitSet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char digits[24];
  int n = 0;
  do {
    digits[n++] = digitSet[magnitude % base];
    magnitude /= base;
  } while (magnitude != 0);

  int precision = conv.precision > 0 ? conv.precision : 1;
  if (precision < minDigits) precision = minDigits;
  const int zeros = precision > n ? precision - n : 0;
  const char* prefix = negative ? "-" : (conv.hexPrefix && base == 16 ? (upper ? "0X" : "0x") : "");
  const int prefixLength = static_cast<int>(std::strlen(prefix));
  const int length = prefixLength + zeros + n;

  const int pad = conv.width > length ? conv.width - length : 0;
  if (!conv.left && !conv.zeroPad) out.Repeat(' ', pad);
  for (const char* p = prefix; *p; ++p) out.Put(*p);
  if (!conv.left && conv.zeroPad) out.Repeat('0', pad);
  out.Repeat('0', zeros);
  while (n > 0) out.Put(digits[--n]);
  if (conv.left) out.Repeat(' ', pad);
}

int Format(char* buffer, const char* fmt, va_list* args) {
  Output out(buffer);
  const char* p = fmt;
  while (*p) {
    if (*p != '%') {
      out.Put(*p++);
      continue;
    }
    ++p;
    Conversion conv;
    for (;; ++p) {
      if (*p == '-') conv.left = true;
      else if (*p == '#') conv.hexPrefix = true;
      else if (*p == '0') conv.zeroPad = true;
      else break;
    }
    conv.width = ReadCount(p);
    if (*p == '.') {
      ++p;
      conv.precision = ReadCount(p);
    }
    if (*p == 'h' || *p == 'l') conv.size = *p++;

    const char type = *p;
    if (type == '\0') break;
    ++p;
    switch (type) {
      case 'c':
      case 'C': {
        const int value = va_arg(*args, int);
        const bool wide = conv.size == 'l' || (type == 'C' && conv.size != 'h');
        PutChar(out, conv, wide ? WideToAnsi(static_cast<char16_t>(value)) : static_cast<char>(value));
        break;
      }
      case 's':
      case 'S': {
        const bool wide = conv.size == 'l' || (type == 'S' && conv.size != 'h');
        if (wide) PutWideString(out, conv, va_arg(*args, const WCHAR*));
        else PutNarrowString(out, conv, va_arg(*args, const char*));
        break;
      }
      case 'd':
      case 'i': {
        int32_t value = va_arg(*args, int32_t);
        if (conv.size == 'h') value = static_cast<int16_t>(value);
        const uint64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
        PutNumber(out, conv, magnitude, value < 0, 10, false, 1);
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        uint32_t value = va_arg(*args, uint32_t);
        if (conv.size == 'h') value = static_cast<uint16_t>(value);
        PutNumber(out, conv, value, false, type == 'u' ? 10 : 16, type == 'X', 1);
        break;
      }
      case 'p': {
        const uintptr_t value = reinterpret_cast<uintptr_t>(va_arg(*args, void*));
        Conversion plain = conv;
        plain.hexPrefix = false;
        PutNumber(out, plain, value, false, 16, true, 2 * sizeof(void*));
        break;
      }
      default:
        out.Put(type);  // "%%", and conversions this formatter does not know
        break;
    }
  }
  return out.Finish();
}

}  // namespace

TARVO_EXPORT int wvsprintfA(LPSTR lpOut, LPCSTR lpFmt, va_list arglist) {
  if (!lpOut) return 0;
  if (!lpFmt) {
    lpOut[0] = '\0';
    return 0;
  }
  va_list args;
  va_copy(args, arglist);
  const int written = Format(lpOut, lpFmt, &args);
  va_end(args);
  return written;
}

TARVO_EXPORT int wsprintfA(LPSTR lpOut, LPCSTR lpFmt, ...) {
  va_list args;
  va_start(args, lpFmt);
  const int written = wvsprintfA(lpOut, lpFmt, args);
  va_end(args);
  return written;
}
