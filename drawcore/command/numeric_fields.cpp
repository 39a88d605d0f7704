// Numeric fields with up and down buttons (show, step, validate, limits) over the
// dialog's row table, and the base's small memory and number-printing routines.
#include "numeric_fields.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "base_utils.h"
#include "drawing_settings.h"
#include "message_box.h"

namespace {

// The reports print hundreds of thousands of numbers through one "%f" conversion between
// plain texts: that form is printed here, digit for digit as sprintf prints it in the C
// locale (`std::to_chars` rounds the exact binary value to the nearest, ties to even, as
// glibc's printf does), without the printf machinery. False for any other format, which
// sprintf then prints.
bool FixedNumberFormat(char* out, const char* format, double x) {
  const char* percent = std::strchr(format, '%');
  if (!percent) return false;
  const char* f = percent + 1;
  bool left = false;
  if (*f == '-') {
    left = true;
    ++f;
  }
  auto number = [&f](int& value) {
    value = 0;
    for (int digits = 0; *f >= '0' && *f <= '9'; ++f, ++digits) {
      if (digits == 2) return false;
      value = value * 10 + (*f - '0');
    }
    return true;
  };
  int width = 0, precision = 6;
  // A width starting with 0 is the zero flag, left to sprintf.
  if (*f == '0' || !number(width)) return false;
  if (*f == '.') {
    ++f;
    if (!number(precision)) return false;
  }
  if (*f != 'f' || std::strchr(f + 1, '%')) return false;
  const char* tail = f + 1;
  // |x| is below 1e21 here: 22 digits, a sign, a point and the decimals fit.
  char digits[160];
  std::to_chars_result printed{digits, std::errc()};
  if (precision == 0 && std::fabs(x) < 0x1p52) {
    // Whole numbers: below 2^52 the nearest whole number (ties to even, in the rounding
    // mode printf also follows) is exact, and it prints as an integer; the sign is the
    // value's, so -0.3 prints "-0" as printf prints it.
    const double whole = std::nearbyint(x);
    if (std::signbit(whole)) *printed.ptr++ = '-';
    printed = std::to_chars(printed.ptr, digits + sizeof digits, static_cast<int64_t>(std::fabs(whole)));
  } else {
    printed = std::to_chars(digits, digits + sizeof digits, x, std::chars_format::fixed, precision);
  }
  if (printed.ec != std::errc()) return false;
  const size_t length = static_cast<size_t>(printed.ptr - digits);
  const size_t pad = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
  const size_t head = static_cast<size_t>(percent - format);
  char* at = out;
  std::memcpy(at, format, head);
  at += head;
  if (!left) {
    std::memset(at, ' ', pad);
    at += pad;
  }
  std::memcpy(at, digits, length);
  at += length;
  if (left) {
    std::memset(at, ' ', pad);
    at += pad;
  }
  const size_t rest = std::strlen(tail);
  std::memcpy(at, tail, rest + 1);
  return true;
}

constexpr int kFieldTextMax = 255;
// The shared print buffer of the fields.
char g_FieldText[256];

NumFieldRow* FirstRow(NumFieldRow* table, int32_t rows, bool byButton, int32_t id) {
  if (!table) return nullptr;
  for (int32_t i = 0; i < rows; ++i)
    if ((byButton ? table[i].ButtonId : table[i].FieldId) == id) return &table[i];
  return nullptr;
}

double FieldNumber(HWND dialog, int32_t fieldId) {
  char text[kFieldTextMax + 1] = {};
  GetDlgItemTextA(dialog, fieldId, text, sizeof text);
  if (!text[0]) return 0;
  return qv_strtod(text, nullptr);
}

void ShowValue(HWND dialog, int32_t fieldId, double value, int32_t decimals) {
  char format[32];
  std::snprintf(format, sizeof format, "%%%i.%if", decimals + 2, decimals);
  FormatNumberSafe(g_FieldText, format, value);
  SetDlgItemTextA(dialog, fieldId, g_FieldText);
}

void Changed(HWND dialog, NumFieldRow* table, int32_t rows, NumFieldChanged changed) {
  if (!changed) return;
  changed(dialog, table, rows);
  PostMessageA(dialog, WM_PAINT, 0, 0);
}

// The up and the down row of a field; false unless there is exactly one of each
// among its first two rows.
bool FieldPair(NumFieldRow* table, int32_t rows, int32_t fieldId, NumFieldRow** up,
               NumFieldRow** down) {
  *up = *down = nullptr;
  int found = 0;
  for (int32_t i = 0; table && i < rows && found < 2; ++i) {
    if (table[i].FieldId != fieldId) continue;
    ++found;
    if (table[i].Kind == NUM_FIELD_UP) *up = &table[i];
    if (table[i].Kind == NUM_FIELD_DOWN) *down = &table[i];
  }
  return found == 2 && *up && *down;
}

void ReportBadTable(HWND dialog, const char* number) {
  char caption[64];
  std::snprintf(caption, sizeof caption, "SystemError : QvErtLep (%s)", number);
  BaseMessageBox(dialog, "Inform the developer about it!", caption, MB_ICONERROR);
}

double DrawingScaleFactor() {
  const ApplDllVezMu* host = drawbase::Host();
  if (!host || !host->DrawingSettingsRecord) return 1;
  const double scale = host->DrawingSettingsRecord->DrawingScale;
  return scale > 0 ? scale : 1;
}

}  // namespace

extern "C" {

TARVO_EXPORT void NumFieldShow(HWND dialog, int32_t fieldId, NumFieldRow* table, int32_t rows) {
  const NumFieldRow* row = FirstRow(table, rows, false, fieldId);
  if (!row || !row->Value) return;
  ShowValue(dialog, fieldId, *row->Value, row->Decimals);
}

TARVO_EXPORT void NumFieldStep(HWND dialog, int32_t buttonId, NumFieldRow* table, int32_t rows,
                               NumFieldChanged changed) {
  NumFieldRow* row = FirstRow(table, rows, true, buttonId);
  if (!row || !row->Value) return;
  const double v = FieldNumber(dialog, row->FieldId);
  const double m = row->Scaled ? 1 / DrawingScaleFactor() : 1;
  if (m < 1) {
    // Enough decimals to show one scaled step, at most five more.
    double c = 1;
    int32_t j = 0;
    while (c * m < 1 && j < 5) {
      c *= 10;
      ++j;
    }
    if (j > row->Decimals) row->Decimals = j;
  }
  double n = row->Kind == NUM_FIELD_DOWN ? v - m * row->Step : v + m * row->Step;
  if ((row->Kind == NUM_FIELD_UP && n > row->Limit) ||
      (row->Kind == NUM_FIELD_DOWN && n < row->Limit)) {
    MessageBeep(MB_OK);
    n = row->Limit;
  }
  *row->Value = n;
  ShowValue(dialog, row->FieldId, n, row->Decimals);
  Changed(dialog, table, rows, changed);
}

TARVO_EXPORT void NumFieldValidate(HWND dialog, int32_t fieldId, NumFieldRow* table,
                                   int32_t rows, NumFieldChanged changed) {
  const double typed = FieldNumber(dialog, fieldId);
  NumFieldRow* up = nullptr;
  NumFieldRow* down = nullptr;
  if (!FieldPair(table, rows, fieldId, &up, &down) || !up->Value) {
    ReportBadTable(dialog, "001");
    return;
  }
  if (typed < down->Limit) {
    MessageBeep(MB_OK);
    *up->Value = down->Limit;
    ShowValue(dialog, fieldId, *up->Value, up->Decimals);
  } else if (typed > up->Limit) {
    MessageBeep(MB_OK);
    *up->Value = up->Limit;
    ShowValue(dialog, fieldId, *up->Value, up->Decimals);
  } else {
    *up->Value = typed;
  }
  Changed(dialog, table, rows, changed);
}

TARVO_EXPORT void NumFieldSetLimits(HWND dialog, int32_t fieldId, double minimum, double maximum,
                                    NumFieldRow* table, int32_t rows, NumFieldChanged changed) {
  NumFieldRow* up = nullptr;
  NumFieldRow* down = nullptr;
  if (!FieldPair(table, rows, fieldId, &up, &down)) {
    ReportBadTable(dialog, "002");
    return;
  }
  down->Limit = minimum;
  up->Limit = maximum;
  NumFieldValidate(dialog, fieldId, table, rows, changed);
}

TARVO_EXPORT int32_t FormatNumberSafe(char* out, const char* format, double x) {
  const double magnitude = std::fabs(x);
  // Integer digits of |x|; a value that prints wider than 20 of them would overrun the
  // callers' buffers, so it shows as "1****" (as do NaN and infinities). Below 1e19 the
  // logarithm cannot reach 20, and it is not worked out.
  const bool printable = magnitude < 1e19 || (std::isfinite(magnitude) &&
                                              std::floor(std::log10(magnitude)) + 1 <= 20);
  if (!printable)
    std::strcpy(out, "1****");
  else if (!FixedNumberFormat(out, format, x))
    std::sprintf(out, format, x);
  return 1;
}

TARVO_EXPORT int32_t ArrayItemMove(uint8_t* data, int32_t itemSize, int32_t from, int32_t to,
                                   int32_t spare) {
  if (from == to) return itemSize;
  if (!data || itemSize <= 0 || from < 1 || to < 1 || spare < 0) return 0;
  const auto item = [&](int32_t position) { return data + static_cast<size_t>(position - 1) * itemSize; };
  uint8_t* saved = data + static_cast<size_t>(spare) * itemSize;
  std::memmove(saved, item(from), itemSize);
  if (to < from) {
    for (int32_t p = from - 1; p >= to; --p) std::memmove(item(p + 1), item(p), itemSize);
  } else {
    for (int32_t p = from + 1; p <= to; ++p) std::memmove(item(p - 1), item(p), itemSize);
  }
  std::memmove(item(to), saved, itemSize);
  return 0;
}

TARVO_EXPORT void CopyMemoryBlock(void* destination, const void* source, int32_t count) {
  if (count <= 0) return;
  auto* out = static_cast<uint8_t*>(destination);
  const auto* in = static_cast<const uint8_t*>(source);
  // Byte by byte from the start: callers rely on it when the blocks overlap upwards.
  for (int32_t i = 0; i < count; ++i) out[i] = in[i];
}

TARVO_EXPORT void MemoryFill(void* destination, int32_t byteValue, int32_t count) {
  if (count > 0) std::memset(destination, byteValue, static_cast<size_t>(count));
}

}  // extern "C"
