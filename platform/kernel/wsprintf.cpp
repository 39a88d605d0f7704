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

struct Spec {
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
void PutField(Output& out, const Spec& spec, int length, Body body) {
  const int pad = spec.width > length ? spec.width - length : 0;
  if (!spec.left) out.Repeat(spec.zeroPad ? '0' : ' ', pad);
  body();
  if (spec.left) out.Repeat(' ', pad);
}

char WideToAnsi(char16_t w) {
  const int b = cp1250::FromUnicode(w);
  return static_cast<char>(b < 0 ? '?' : b);
}

void PutNarrowString(Output& out, const Spec& spec, const char* s) {
  if (!s) s = "(null)";
  const size_t limit = spec.precision >= 0 ? static_cast<size_t>(spec.precision) : SIZE_MAX;
  const int length = static_cast<int>(strnlen(s, limit < kMaxOutput ? limit : kMaxOutput));
  PutField(out, spec, length, [&] {
    for (int i = 0; i < length; ++i) out.Put(s[i]);
  });
}

void PutWideString(Output& out, const Spec& spec, const WCHAR* s) {
  if (!s) {
    PutNarrowString(out, spec, nullptr);
    return;
  }
  const int limit = spec.precision >= 0 && spec.precision < kMaxOutput ? spec.precision : kMaxOutput;
  int length = 0;
  while (length < limit && s[length] != 0) ++length;
  PutField(out, spec, length, [&] {
    for (int i = 0; i < length; ++i) out.Put(WideToAnsi(s[i]));
  });
}

void PutChar(Output& out, const Spec& spec, char c) {
  // A zero character is documented to be ignored: the field stays empty.
  PutField(out, spec, c ? 1 : 0, [&] {
    if (c) out.Put(c);
  });
}

// A number: sign or "0x", then at least `precision` digits (at least one).
void PutNumber(Output& out, const Spec& spec, uint64_t magnitude, bool negative, unsigned base,
               bool upper, int minDigits) {
  const char* digitSet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char digits[24];
  int n = 0;
  do {
    digits[n++] = digitSet[magnitude % base];
    magnitude /= base;
  } while (magnitude != 0);

  int precision = spec.precision > 0 ? spec.precision : 1;
  if (precision < minDigits) precision = minDigits;
  const int zeros = precision > n ? precision - n : 0;
  const char* prefix = negative ? "-" : (spec.hexPrefix && base == 16 ? (upper ? "0X" : "0x") : "");
  const int prefixLength = static_cast<int>(std::strlen(prefix));
  const int length = prefixLength + zeros + n;

  const int pad = spec.width > length ? spec.width - length : 0;
  if (!spec.left && !spec.zeroPad) out.Repeat(' ', pad);
  for (const char* p = prefix; *p; ++p) out.Put(*p);
  if (!spec.left && spec.zeroPad) out.Repeat('0', pad);
  out.Repeat('0', zeros);
  while (n > 0) out.Put(digits[--n]);
  if (spec.left) out.Repeat(' ', pad);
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
    Spec spec;
    for (;; ++p) {
      if (*p == '-') spec.left = true;
      else if (*p == '#') spec.hexPrefix = true;
      else if (*p == '0') spec.zeroPad = true;
      else break;
    }
    spec.width = ReadCount(p);
    if (*p == '.') {
      ++p;
      spec.precision = ReadCount(p);
    }
    if (*p == 'h' || *p == 'l') spec.size = *p++;

    const char type = *p;
    if (type == '\0') break;
    ++p;
    switch (type) {
      case 'c':
      case 'C': {
        const int value = va_arg(*args, int);
        const bool wide = spec.size == 'l' || (type == 'C' && spec.size != 'h');
        PutChar(out, spec, wide ? WideToAnsi(static_cast<char16_t>(value)) : static_cast<char>(value));
        break;
      }
      case 's':
      case 'S': {
        const bool wide = spec.size == 'l' || (type == 'S' && spec.size != 'h');
        if (wide) PutWideString(out, spec, va_arg(*args, const WCHAR*));
        else PutNarrowString(out, spec, va_arg(*args, const char*));
        break;
      }
      case 'd':
      case 'i': {
        int32_t value = va_arg(*args, int32_t);
        if (spec.size == 'h') value = static_cast<int16_t>(value);
        const uint64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
        PutNumber(out, spec, magnitude, value < 0, 10, false, 1);
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        uint32_t value = va_arg(*args, uint32_t);
        if (spec.size == 'h') value = static_cast<uint16_t>(value);
        PutNumber(out, spec, value, false, type == 'u' ? 10 : 16, type == 'X', 1);
        break;
      }
      case 'p': {
        const uintptr_t value = reinterpret_cast<uintptr_t>(va_arg(*args, void*));
        Spec plain = spec;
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
