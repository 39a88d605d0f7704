// Error reporting: the detail text a failing step fills, and the report that every
// operation ends with (message box with the text of the code from the message
// library, or the caller's mapping callback).
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "segbase_state.h"

namespace segbase {

namespace {

// Shown in the box title; 17-byte entries as the original table keeps them.
constexpr char kOperationNames[kOpCount][17] = {
    "NoFunction",     "Start",           "Stop",           "SetNoERR",
    "NewOpen",        "ExistOpen",       "Close",          "CloseOpen",
    "GetTime",        "ElemNameWrite",   "ElemNameRead",   "ElemDelete",
    "ElemJelWrite",   "ElemJelRead",     "ElemSetSegmens", "ElemGetSegmens",
    "ElemGetTime",    "ElemSegmensWrite", "ElemSegmensRead", "FirstEmpty",
    "Compress",       "GetLostSpace",    "SetDataNewHiearc", "IsDatabaseChange",
    "GetHiearcElems", "GetFirstFreeUnit", "ReduceDataHiearc",
};

constexpr char kNotStartedText[] = "The 'Segbase' subsystem not yet works!";
constexpr char kTitlePrefix[] = "Segbase ERROR: - ";
constexpr int kFormatSize = 128;

// The library texts are data from a file, never a printf format: only the first
// "%s" takes the detail text and "%%" stands for '%'; anything else is copied.
void FillFormat(const char* format, const char* detail, char* out, size_t size) {
  size_t o = 0;
  bool detailUsed = false;
  auto put = [&](char c) {
    if (o + 1 < size) out[o++] = c;
  };
  for (const char* p = format; *p; ++p) {
    if (p[0] == '%' && p[1] == 's' && !detailUsed) {
      for (const char* d = detail; *d; ++d) put(*d);
      detailUsed = true;
      ++p;
    } else if (p[0] == '%' && p[1] == '%') {
      put('%');
      ++p;
    } else {
      put(*p);
    }
  }
  out[o] = 0;
}

void ResetReportState() {
  g.detail[0] = 0;
  g.operation = kOpNoFunction;
  g.silenced = -1;
}

}  // namespace

void Detail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(g.detail, sizeof g.detail, format, args);
  va_end(args);
}

void DetailElement(int unit, int level, int element) {
  Detail("%s:(%2i,%5i)", UnitInRange(unit) ? g.units[unit].name : "", level, element);
}

void DetailElementNumber(int unit, int level, int element, int number) {
  Detail("%s:(%2i,%5i):%2i.", UnitInRange(unit) ? g.units[unit].name : "", level, element,
         number);
}

int ReportDataBaseError(int code, bool confirm) {
  if (code == 0 || std::abs(code) == g.silenced) {
    ResetReportState();
    return code;
  }
  MessageBeep(0);

  char format[kFormatSize] = {};
  if (!g.started) {
    std::snprintf(format, sizeof format, "%s", kNotStartedText);
  } else if (!g.messages ||
             LoadStringA(g.messages, static_cast<UINT>(std::abs(code)), format, kFormatSize) <= 0) {
    std::snprintf(format, sizeof format, "%i: %%s", code);
  }
  char message[kFormatSize + kDetailSize] = {};
  FillFormat(format, g.detail, message, sizeof message);

  const int operation = (g.operation >= 0 && g.operation < kOpCount) ? g.operation : 0;
  char title[sizeof kTitlePrefix + 17] = {};
  std::snprintf(title, sizeof title, "%s%.16s", kTitlePrefix, kOperationNames[operation]);

  if (g.mapping) {
    g.mapping(code, message);
  } else {
    const UINT buttons = confirm ? MB_OKCANCEL : MB_OK;
    const int answer = MessageBoxA(g.owner, message, title, buttons | MB_ICONERROR);
    if (confirm && answer == IDOK) code = 0;
  }
  ResetReportState();
  return code;
}

}  // namespace segbase
