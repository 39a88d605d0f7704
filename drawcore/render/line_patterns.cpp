// Special line patterns: the pattern file "\TarvoWin32\Vminta.bin" loaded whole at
// start-up, the names of line types, and the drawing of one segment as dashes with
// the small symbols of its pattern record, carried on across the segments of a
// polyline.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "line_draw.h"
#include "line_patterns.h"
#include "message_box.h"
#include "render_state.h"
#include "paths.h"

namespace drawrender {

PatternPhase g_PatternPhase;

namespace {

using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

constexpr int32_t kRecordNameStringBase = 601;
constexpr int32_t kLineTypeNameStringBase = 162;
// Elements shorter than this could keep a segment's walk going almost for ever.
constexpr double kShortestElement = 0.01;

struct PatternFile {
  HGLOBAL handle = nullptr;
  uint8_t* image = nullptr;
  int32_t size = 0;                    // bytes read: the file less its last two
  int32_t count = 0;
  bool namesLoaded = false;
};
PatternFile g_File;

// The question mark in the gap of a long dash, for a type the file does not have.
const LinePatternElement kFallbackElement = {0, 30, 6, 36};
const double kFallbackPoints[][2] = {{-0.75, 0.75}, {-0.5, 1},   {0.5, 1},     {0.75, 0.75},
                                     {0, 0},        {0, -0.5},   {-2, 0},      {-0.1, -1},
                                     {0.1, -1},     {0.1, -0.9}, {-0.1, -0.9}, {-0.1, -1},
                                     {-3, 0}};
LinePatternRecord MakeFallback() {
  LinePatternRecord r{};
  std::strcpy(r.name, "Unknown line!");
  r.nominalWidth = 0.2;
  r.elementCount = 1;
  r.symbols[0] = {0.15, 3, 3, 33, 0};
  return r;
}
const LinePatternRecord kFallback = MakeFallback();

double ReadDouble(const uint8_t* p) {
  double v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

bool Finite(double v) { return std::isfinite(v); }

// A point list lies inside the image and ends with the symbol end marker.
bool PointListSound(const uint8_t* image, int32_t size, int32_t offset) {
  if (offset < 0 || offset >= size) return false;
  for (int64_t at = offset; at + 16 <= size; at += 16) {
    const double qx = ReadDouble(image + at);
    const double qy = ReadDouble(image + at + 8);
    if (!Finite(qx) || !Finite(qy)) return false;
    if (qx == LINE_PATTERN_SYMBOL_END) return true;
  }
  return false;
}

// Every count and offset of the file is checked before a drawer follows it: a damaged
// file gives no patterns at all rather than lines drawn from stray bytes.
bool ImageSound(const uint8_t* image, int32_t size) {
  if (size < LINE_PATTERN_RECORDS_AT) return false;
  int16_t count;
  std::memcpy(&count, image, sizeof count);
  if (count < 0) return false;
  if (LINE_PATTERN_RECORDS_AT + int64_t(count) * int64_t(sizeof(LinePatternRecord)) > size) return false;
  for (int32_t i = 0; i < count; ++i) {
    LinePatternRecord r;
    std::memcpy(&r, image + LINE_PATTERN_RECORDS_AT + i * sizeof r, sizeof r);
    const int64_t table = r.elementTableOffset;
    if (r.elementCount == 0 || table < 0 ||
        table + int64_t(r.elementCount) * int64_t(sizeof(LinePatternElement)) > size)
      return false;
    for (int32_t k = 0; k < r.elementCount; ++k) {
      LinePatternElement e;
      std::memcpy(&e, image + table + k * sizeof e, sizeof e);
      if (!Finite(e.start) || !Finite(e.dashEnd) || !Finite(e.gap) || !Finite(e.length) ||
          e.length < kShortestElement || e.dashEnd < 0)
        return false;
    }
    for (const LinePatternSymbol& s : r.symbols) {
      if (s.penWidth == 0) break;
      if (!Finite(s.penWidth) || !Finite(s.width) || !Finite(s.height) || !Finite(s.position))
        return false;
      if (!PointListSound(image, size, s.pointListOffset)) return false;
    }
  }
  return true;
}

const LinePatternRecord* RecordAt(int32_t index) {
  return reinterpret_cast<const LinePatternRecord*>(g_File.image + LINE_PATTERN_RECORDS_AT +
                                                    index * sizeof(LinePatternRecord));
}

struct Vec {
  double x, y;
};

// Draws one symbol of a pattern at origin o in the frame a (along) and b (across).
void DrawSymbol(HDC dc, const LinePatternSymbol& s, const uint8_t* points, Vec o, Vec a, Vec b,
                double e, COLORREF color, HGDIOBJ linePen, POINT lineAt) {
  const int width = std::max(1, static_cast<int>(std::floor(s.penWidth * e + 0.5)));
  HPEN pen = CreatePen(PS_SOLID, width, color);
  SelectObject(dc, pen);
  bool startPolyline = true;
  for (const uint8_t* p = points;; p += 16) {
    const double qx = ReadDouble(p);
    const double qy = ReadDouble(p + 8);
    if (qx == LINE_PATTERN_SYMBOL_END) break;
    if (qx == LINE_PATTERN_POLYLINE_END) {
      startPolyline = true;
      continue;
    }
    const double hx = s.width / 2 * qx;
    const double hy = s.height / 2 * qy;
    const int x = RoundPixel(o.x + hx * a.x + hy * b.x);
    const int y = RoundPixel(o.y + hx * a.y + hy * b.y);
    if (startPolyline) MoveToEx(dc, x, y, nullptr);
    else LineTo(dc, x, y);
    startPolyline = false;
  }
  MoveToEx(dc, lineAt.x, lineAt.y, nullptr);
  SelectObject(dc, linePen);
  DeleteObject(pen);
}

}  // namespace

int RoundPixel(double v) { return static_cast<int>(std::floor(v + 0.5)); }

double PixelsPerPaperMm() {
  const double perMm = State().YScale * Settings().DrawingScale;
  const double e = 1.0 / perMm;
  return std::isfinite(e) && e > 0 ? e : 0;
}

int32_t PatternCount() { return g_File.image ? g_File.count : 0; }

PatternView PatternOfType(int32_t type) {
  PatternView v{};
  const int32_t index = type - LINE_PATTERN_FIRST_TYPE;
  if (index < 0 || index >= PatternCount()) {
    v.record = &kFallback;
    v.elements = &kFallbackElement;
    v.pointLists[0] = reinterpret_cast<const uint8_t*>(kFallbackPoints);
    return v;
  }
  v.record = RecordAt(index);
  v.elements = reinterpret_cast<const LinePatternElement*>(g_File.image + v.record->elementTableOffset);
  for (int k = 0; k < 5; ++k) {
    if (v.record->symbols[k].penWidth == 0) break;
    v.pointLists[k] = g_File.image + v.record->symbols[k].pointListOffset;
  }
  return v;
}

}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void RestartLinePattern(void) { g_LineRestart = 1; }

TARVO_EXPORT void LoadLinePatternFile(void) {
  FreeLinePatternFile();
  char path[MAX_PATH] = {};
  InsertDriveName("\\TarvoWin32\\Vminta.bin", path, sizeof path);
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const DWORD fileSize = GetFileSize(file, nullptr);
  if (fileSize == INVALID_FILE_SIZE || fileSize < 4 || fileSize > 0x7FFFFFFF) {
    CloseHandle(file);
    BoxQuestion(25, path, 0);  // a damaged file: the drawing goes on without patterns
    return;
  }
  const int32_t size = static_cast<int32_t>(fileSize) - 2;
  HGLOBAL handle = GlobalAlloc(GMEM_FIXED, static_cast<SIZE_T>(size));
  if (!handle) {
    CloseHandle(file);
    drawbase::MemoryErrorBox("SpecLine MEM01");
    return;
  }
  auto* image = static_cast<uint8_t*>(GlobalLock(handle));
  if (!image) {
    CloseHandle(file);
    GlobalFree(handle);
    drawbase::MemoryErrorBox("SpecLine MEM02");
    return;
  }
  std::memset(image, 0, static_cast<size_t>(size));
  DWORD read = 0;
  const BOOL ok = ReadFile(file, image, static_cast<DWORD>(size), &read, nullptr);
  CloseHandle(file);
  if (!ok || read != static_cast<DWORD>(size) || !ImageSound(image, size)) {
    GlobalUnlock(handle);
    GlobalFree(handle);
    BoxQuestion(25, path, 0);
    return;
  }
  g_File.handle = handle;
  g_File.image = image;
  g_File.size = size;
  int16_t count;
  std::memcpy(&count, image, sizeof count);
  g_File.count = count;
  g_File.namesLoaded = false;
  Host()->LinePatternTable = image;
}

TARVO_EXPORT void FreeLinePatternFile(void) {
  if (g_File.handle) {
    GlobalUnlock(g_File.handle);
    GlobalFree(g_File.handle);
  }
  g_File = PatternFile{};
  Host()->LinePatternTable = nullptr;
}

TARVO_EXPORT void SpecVonalNevOlv(int32_t lineType, char* buffer, int32_t size) {
  if (!buffer || size <= 0) return;
  buffer[0] = '\0';
  HINSTANCE resources = Host()->BaseResourceInstance;
  if (!g_File.namesLoaded && g_File.image) {
    g_File.namesLoaded = true;
    for (int32_t i = 0; i < g_File.count; ++i) {
      auto* record = const_cast<LinePatternRecord*>(RecordAt(i));
      char name[sizeof record->name] = {};
      // A language's resource library names the patterns; without its text the
      // file's own name stays.
      if (resources && LoadStringA(resources, kRecordNameStringBase + i, name, sizeof name) > 0)
        std::memcpy(record->name, name, sizeof name);
    }
  }
  if (lineType >= LINE_PATTERN_FIRST_TYPE) {
    const int32_t index = lineType - LINE_PATTERN_FIRST_TYPE;
    if (index >= PatternCount()) return;
    const LinePatternRecord* record = RecordAt(index);
    const int32_t n = std::min<int32_t>(size - 1, sizeof record->name);
    std::memcpy(buffer, record->name, static_cast<size_t>(n));
    buffer[n] = '\0';
    return;
  }
  if (lineType < 0) return;
  if (!resources || LoadStringA(resources, kLineTypeNameStringBase + lineType, buffer, size) <= 0)
    buffer[0] = '\0';
}

TARVO_EXPORT void DrawSpecialPatternSegment(int16_t type, int32_t color, int16_t penWidth, HDC dc,
                                            const double* x0, const double* y0, const double* x1,
                                            const double* y1) {
  PatternPhase& ph = g_PatternPhase;
  const double e = PixelsPerPaperMm();
  if (g_LineRestart || *x0 != ph.previousEnd[0] || *y0 != ph.previousEnd[1] || type != ph.previousType) {
    ph.element = 0;
    ph.run = 0;
    ph.symbol = 0;
    ph.previousType = type;
  }
  g_LineRestart = 0;
  const PatternView pattern = PatternOfType(type);
  const int32_t count = pattern.record->elementCount;
  if (ph.element < 0 || ph.element >= count) ph.element = 0;

  const Vec d{*x1 - *x0, *y1 - *y0};
  const double len = std::hypot(d.x, d.y);
  if (len == 0 || e == 0 || !std::isfinite(len)) return;
  const Vec u{d.x * e / len, d.y * e / len};
  const double w = len / e;
  Vec a = u;
  Vec b{u.y, -u.x};
  // Symbols stay upright: a segment running leftwards or downwards turns them round.
  double angle = std::atan2(-d.y, d.x) * 180.0 / M_PI;
  if (angle < 0) angle += 360.0;
  if (angle > 120.0 && angle < 300.0) {
    a = Vec{-a.x, -a.y};
    b = Vec{-b.x, -b.y};
  }

  int32_t colorIndex = color;
  const COLORREF lineColor = ElementColor(&colorIndex);
  HPEN linePen = CreatePen(PS_SOLID, penWidth, lineColor);
  HGDIOBJ previous = SelectObject(dc, linePen);
  const double minSymbolPixels = Host()->JelMinYPixelMeret;
  Vec p{*x0, *y0};
  POINT at{RoundPixel(p.x), RoundPixel(p.y)};
  MoveToEx(dc, at.x, at.y, nullptr);

  auto symbols = [&](const LinePatternElement& el, double from, double to, double originRun) {
    for (int k = 0; k < 4; ++k) {
      const LinePatternSymbol& s = pattern.record->symbols[k];
      if (s.penWidth == 0) break;
      if (!(el.start + from < s.position && s.position < el.start + to)) continue;
      if (ph.symbolSizeFilter && !(s.height * e > minSymbolPixels)) continue;
      const double along = s.position - el.start - originRun;
      DrawSymbol(dc, s, pattern.pointLists[k], Vec{p.x + along * u.x, p.y + along * u.y}, a, b, e,
                 lineColor, linePen, at);
    }
  };

  LinePatternElement el;
  std::memcpy(&el, &pattern.elements[ph.element], sizeof el);
  double consumed = 0;
  while (w > consumed + (el.length - ph.run)) {
    symbols(el, ph.run, el.length, ph.run);
    // A run that ended inside the gap has no dash left to draw.
    const double dash = el.dashEnd - ph.run;
    if (dash > 0) LineTo(dc, RoundPixel(p.x + dash * u.x), RoundPixel(p.y + dash * u.y));
    const double skip = dash + el.gap;
    p = Vec{p.x + skip * u.x, p.y + skip * u.y};
    at = POINT{RoundPixel(p.x), RoundPixel(p.y)};
    MoveToEx(dc, at.x, at.y, nullptr);
    consumed += el.length - ph.run;
    ph.run = 0;
    if (++ph.element >= count) {
      ph.element = 0;
      ph.symbol = 0;
    }
    std::memcpy(&el, &pattern.elements[ph.element], sizeof el);
  }
  const double rest = w - consumed;
  bool closeCorner = true;
  if (rest > 0) {
    // The run so far in this element goes on, so that a polyline of many short
    // segments (an arc) keeps its dashes. A segment that ends in the gap lets the next
    // one start half a millimetre before the dash end and closes its corner; where
    // that would not move the pattern on, the gap is left open and the run goes on
    // inside it.
    const double reached = ph.run + rest;
    const double backToDash = el.dashEnd - 0.5;
    const bool inGap = reached > el.dashEnd;
    const double next = inGap && backToDash > ph.run ? backToDash : reached;
    symbols(el, ph.run, next, ph.run);
    if (inGap && next == reached) {
      const double dash = el.dashEnd - ph.run;
      if (dash > 0) LineTo(dc, RoundPixel(p.x + dash * u.x), RoundPixel(p.y + dash * u.y));
      closeCorner = false;
    }
    ph.run = next;
  }
  // The line reaches the segment end, so a polyline corner is not left open.
  if (closeCorner) LineTo(dc, RoundPixel(*x1), RoundPixel(*y1));
  else MoveToEx(dc, RoundPixel(*x1), RoundPixel(*y1), nullptr);
  ph.previousEnd[0] = *x1;
  ph.previousEnd[1] = *y1;
  SelectObject(dc, previous);
  DeleteObject(linePen);
}
