// Text output: TextOutA, ExtTextOutA and DrawTextA. Glyphs are drawn by cairo straight
// into the image (text ignores the mix mode, as in GDI), aliased and hinted.
#include <cmath>
#include <cstring>
#include <string>

#include "fonts.h"
#include "paint.h"

using namespace platform::gdi;

namespace {

void ClipTo(cairo_t* cr, const std::vector<RECT>& rects) {
  for (const RECT& r : rects) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
}

// Draws one run of glyphs with its baseline starting at a device point. `advances`
// gives each glyph's advance in device pixels. `extraClip` further limits the run.
void DrawRun(Dc& dc, FontData& f, double x, double y, const char* text, int count, const int* advances,
             const RECT* extraClip) {
  if (count <= 0) return;
  cairo_t* cr = nullptr;
  if (dc.vectorCr) {
    VectorFlush(dc);
    cr = dc.vectorCr;
    cairo_save(cr);
    if (dc.s.hasClip) ClipTo(cr, dc.s.clip);
  } else {
    if (!dc.s.bitmap || dc.Clip().empty()) return;
    cr = dc.s.bitmap->Context();
    cairo_save(cr);
    if (dc.s.hasClip) ClipTo(cr, dc.Clip());
  }
  if (extraClip) ClipTo(cr, {*extraClip});
  const uint32_t color = SolidSource(dc, dc.s.textColor).color;
  cairo_set_source_rgb(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_translate(cr, x, y);
  if (f.escapement != 0) cairo_rotate(cr, -f.escapement);
  cairo_set_scaled_font(cr, f.scaled);

  thread_local std::vector<cairo_glyph_t> glyphs;
  glyphs.resize(size_t(count));
  double pen = 0;
  for (int i = 0; i < count; ++i) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    glyphs[size_t(i)] = cairo_glyph_t{f.glyph[b], pen, 0};
    pen += advances ? advances[i] : f.Advance(b);
  }
  cairo_show_glyphs(cr, glyphs.data(), count);
  auto bar = [&](double top, double thickness) {
    cairo_rectangle(cr, 0, std::round(top), pen, thickness);
    cairo_fill(cr);
  };
  const TEXTMETRICA& m = f.metrics;
  if (m.tmUnderlined) bar(f.underlinePosition, f.underlineThickness);
  if (m.tmStruckOut) bar(-f.strikePosition, f.underlineThickness);
  cairo_restore(cr);
}

// The text cell box in the baseline frame painted with the background colour.
void PaintCell(Dc& dc, FontData& f, double x, double y, int width) {
  const PaintSource bk = SolidSource(dc, dc.s.bkColor);
  const double c = std::cos(f.escapement), s = std::sin(f.escapement);
  const double top = -f.metrics.tmAscent, bottom = f.metrics.tmDescent;
  if (f.escapement == 0) {
    PaintDeviceRect(dc, RECT{LONG(std::lround(x)), LONG(std::lround(y + top)), LONG(std::lround(x + width)),
                             LONG(std::lround(y + bottom))},
                    bk, R2_COPYPEN);
    return;
  }
  auto at = [&](double u, double v) { return std::pair<double, double>{x + u * c + v * s, y - u * s + v * c}; };
  const std::pair<double, double> corners[4] = {at(0, top), at(width, top), at(width, bottom), at(0, bottom)};
  RECT box{LONG(corners[0].first), LONG(corners[0].second), LONG(corners[0].first), LONG(corners[0].second)};
  for (const auto& [cx, cy] : corners) {
    box.left = std::min(box.left, LONG(std::floor(cx)) - 1);
    box.top = std::min(box.top, LONG(std::floor(cy)) - 1);
    box.right = std::max(box.right, LONG(std::ceil(cx)) + 2);
    box.bottom = std::max(box.bottom, LONG(std::ceil(cy)) + 2);
  }
  auto path = [&](cairo_t* cr) {
    cairo_move_to(cr, corners[0].first, corners[0].second);
    for (int i = 1; i < 4; ++i) cairo_line_to(cr, corners[i].first, corners[i].second);
    cairo_close_path(cr);
  };
  if (dc.vectorCr) return;  // pages are white: a rotated cell box adds nothing there
  PaintFigure(
      dc, box,
      [&](cairo_t* cr) {
        path(cr);
        cairo_fill(cr);
      },
      bk, R2_COPYPEN);
}

BOOL TextOutCore(Dc& dc, int x, int y, UINT options, const RECT* lprect, const char* text, int count,
                 const INT* lpDx) {
  FontData& f = DcFont(dc);
  const UINT align = dc.s.textAlign;
  POINT ref = (align & TA_UPDATECP) ? dc.ToDevice(dc.s.position.x, dc.s.position.y) : dc.ToDevice(x, y);
  std::vector<int> advances;
  if (lpDx) {
    advances.resize(size_t(count));
    for (int i = 0; i < count; ++i) advances[size_t(i)] = dc.ScaleX(lpDx[i]);
  }
  int width = 0;
  for (int i = 0; i < count; ++i)
    width += lpDx ? advances[size_t(i)] : f.Advance(static_cast<uint8_t>(text[i]));

  RECT clipRect{};
  if (lprect) clipRect = DeviceBox(dc, lprect->left, lprect->top, lprect->right, lprect->bottom);
  if ((options & ETO_OPAQUE) && lprect)
    PaintDeviceRect(dc, clipRect, SolidSource(dc, dc.s.bkColor), R2_COPYPEN);

  // Alignment moves the start along the baseline and the baseline across it.
  double shift = 0;
  if ((align & TA_CENTER) == TA_CENTER)
    shift = -width / 2.0;
  else if (align & TA_RIGHT)
    shift = -width;
  double drop = 0;
  if ((align & TA_BASELINE) == TA_BASELINE)
    drop = 0;
  else if (align & TA_BOTTOM)
    drop = -f.metrics.tmDescent;
  else
    drop = f.metrics.tmAscent;
  const double c = std::cos(f.escapement), s = std::sin(f.escapement);
  const double bx = ref.x + shift * c + drop * s;
  const double by = ref.y - shift * s + drop * c;

  if (dc.s.bkMode == OPAQUE && count > 0 && !(options & ETO_OPAQUE)) PaintCell(dc, f, bx, by, width);
  DrawRun(dc, f, bx, by, text, count, lpDx ? advances.data() : nullptr,
          (options & ETO_CLIPPED) && lprect ? &clipRect : nullptr);
  if (align & TA_UPDATECP) {
    POINT end{LONG(std::lround(ref.x + (align & TA_RIGHT ? -width : width) * c)),
              LONG(std::lround(ref.y - (align & TA_RIGHT ? -width : width) * s))};
    if ((align & TA_CENTER) == TA_CENTER) end = ref;
    dc.ToLogical(&end, 1);
    dc.s.position = end;
  }
  return TRUE;
}

}  // namespace

TARVO_EXPORT BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c,
                              const INT* lpDx) {
  if (c > 0x7FFFFFFF || (!lpString && c > 0)) return FALSE;
  return DrawOn(hdc, [&](Dc& dc) { return TextOutCore(dc, x, y, options, lprect, lpString, int(c), lpDx); });
}

TARVO_EXPORT BOOL TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
  if (c < 0 || (!lpString && c > 0)) return FALSE;
  return DrawOn(hdc, [&](Dc& dc) { return TextOutCore(dc, x, y, 0, nullptr, lpString, c, nullptr); });
}

namespace {

struct TextLine {
  std::string text;
  int width = 0;
};

// Width of a line with tab stops every eight average characters when asked for.
int LineWidth(const FontData& f, const std::string& line, bool expandTabs) {
  if (!expandTabs) return TextWidth(f, line.data(), int(line.size()));
  const int stop = std::max(1, int(f.metrics.tmAveCharWidth) * 8);
  int x = 0;
  for (char ch : line) x = ch == '\t' ? (x / stop + 1) * stop : x + f.Advance(static_cast<uint8_t>(ch));
  return x;
}

// Removes the '&' prefix marks ("&&" stands for one '&').
// Removes the '&' prefix marks ("&&" stands for one '&'); `mnemonic` gets the position
// of the character a single mark underlines (the last one), or npos.
std::string StripPrefixes(const std::string& text, size_t& mnemonic) {
  std::string out;
  mnemonic = std::string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out.push_back(text[i]);
    } else if (i + 1 < text.size()) {
      if (text[i + 1] != '&') mnemonic = out.size();
      out.push_back(text[++i]);
    }
  }
  return out;
}

std::vector<TextLine> LayOut(const FontData& f, const std::string& text, UINT format, int maxWidth) {
  const bool expandTabs = format & DT_EXPANDTABS;
  std::vector<std::string> paragraphs;
  if (format & DT_SINGLELINE) {
    paragraphs.push_back(text);
  } else {
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
      if (text[i] == '\n' || text[i] == '\r') {
        paragraphs.push_back(current);
        current.clear();
        continue;
      }
      current.push_back(text[i]);
    }
    paragraphs.push_back(current);
  }
  std::vector<TextLine> lines;
  for (const std::string& p : paragraphs) {
    if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
      lines.push_back(TextLine{p, LineWidth(f, p, expandTabs)});
      continue;
    }
    // Break at spaces; a word wider than the rectangle keeps a line of its own.
    size_t start = 0;
    while (start <= p.size()) {
      size_t end = start, lastFit = std::string::npos;
      while (end < p.size()) {
        size_t next = p.find(' ', end);
        if (next == std::string::npos) next = p.size();
        if (LineWidth(f, p.substr(start, next - start), expandTabs) > maxWidth && lastFit != std::string::npos) break;
        lastFit = next;
        end = next + 1;
        if (next == p.size()) break;
      }
      if (lastFit == std::string::npos) lastFit = p.size();
      std::string line = p.substr(start, lastFit - start);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      lines.push_back(TextLine{line, LineWidth(f, line, expandTabs)});
      start = lastFit + 1;
      while (start < p.size() && p[start] == ' ') ++start;
      if (start >= p.size()) break;
    }
  }
  return lines;
}

// Shortens a line with "..." until it fits.
void EndEllipsis(const FontData& f, TextLine& line, int maxWidth, bool expandTabs) {
  if (line.width <= maxWidth) return;
  std::string body = line.text;
  while (!body.empty() && LineWidth(f, body + "...", expandTabs) > maxWidth) body.pop_back();
  line.text = body + "...";
  line.width = LineWidth(f, line.text, expandTabs);
}

void DrawLine(Dc& dc, FontData& f, const TextLine& line, double x, double top, bool expandTabs) {
  const double baseline = top + f.metrics.tmAscent;
  if (!expandTabs) {
    DrawRun(dc, f, x, baseline, line.text.data(), int(line.text.size()), nullptr, nullptr);
    return;
  }
  const int stop = std::max(1, int(f.metrics.tmAveCharWidth) * 8);
  int pen = 0;
  size_t start = 0;
  for (size_t i = 0; i <= line.text.size(); ++i) {
    if (i < line.text.size() && line.text[i] != '\t') continue;
    const int n = int(i - start);
    DrawRun(dc, f, x + pen, baseline, line.text.data() + start, n, nullptr, nullptr);
    pen += TextWidth(f, line.text.data() + start, n);
    pen = (pen / stop + 1) * stop;
    start = i + 1;
  }
}

}  // namespace

TARVO_EXPORT int DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format) {
  if (!lprc || !lpchText) return 0;
  GdiLock lock(GdiMutex());
  auto dcPtr = LookupDc(hdc);
  if (!dcPtr) return 0;
  Dc& dc = *dcPtr;
  std::string text = cchText < 0 ? std::string(lpchText) : std::string(lpchText, size_t(cchText));
  size_t mnemonic = std::string::npos;
  if (!(format & DT_NOPREFIX)) text = StripPrefixes(text, mnemonic);
  FontData& f = DcFont(dc);
  const RECT box = DeviceBox(dc, lprc->left, lprc->top, lprc->right, lprc->bottom);
  const int maxWidth = box.right - box.left;
  std::vector<TextLine> lines = LayOut(f, text, format, maxWidth);
  const bool expandTabs = format & DT_EXPANDTABS;
  if (format & DT_END_ELLIPSIS)
    for (TextLine& line : lines) EndEllipsis(f, line, maxWidth, expandTabs);
  const int lineHeight = f.metrics.tmHeight + ((format & DT_EXTERNALLEADING) ? f.metrics.tmExternalLeading : 0);
  const int height = lineHeight * int(lines.size());

  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const TextLine& line : lines) widest = std::max(widest, line.width);
    POINT corner{box.left + widest, box.top + height};
    dc.ToLogical(&corner, 1);
    lprc->right = corner.x;
    lprc->bottom = corner.y;
    POINT origin{box.left, box.top};
    dc.ToLogical(&origin, 1);
    return corner.y - origin.y;
  }

  double top = box.top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      top = box.top + (box.bottom - box.top - lineHeight) / 2;
    else if (format & DT_BOTTOM)
      top = box.bottom - lineHeight;
  }
  BeginPixels(dc);
  const DcState kept = dc.s;
  dc.s.textAlign = TA_LEFT | TA_TOP;
  if (!(format & DT_NOCLIP)) {
    const std::vector<RECT> area{box};
    const std::vector<RECT> current = dc.s.hasClip ? dc.s.clip : std::vector<RECT>{RECT{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28}};
    dc.s.clip = RegionCombine(current, area, RGN_AND);
    dc.s.hasClip = true;
    dc.clipValid = false;
  }
  for (const TextLine& line : lines) {
    double x = box.left;
    if (format & DT_CENTER)
      x = box.left + (maxWidth - line.width) / 2;
    else if (format & DT_RIGHT)
      x = box.right - line.width;
    if (dc.s.bkMode == OPAQUE && !line.text.empty()) PaintCell(dc, f, x, top + f.metrics.tmAscent, line.width);
    DrawLine(dc, f, line, x, top, expandTabs);
    // The mnemonic is underlined when the text stayed one line as it was given.
    if (mnemonic < line.text.size() && lines.size() == 1 && line.text == text && !expandTabs) {
      const int left = int(x) + TextWidth(f, line.text.data(), int(mnemonic));
      const int width = f.Advance(static_cast<uint8_t>(line.text[mnemonic]));
      const LONG y = LONG(std::lround(top + f.metrics.tmAscent + f.underlinePosition));
      PaintDeviceRect(dc, RECT{left, y, left + width, y + LONG(f.underlineThickness)},
                      SolidSource(dc, dc.s.textColor), R2_COPYPEN);
    }
    top += lineHeight;
  }
  dc.s.clip = kept.clip;
  dc.s.hasClip = kept.hasClip;
  dc.s.textAlign = kept.textAlign;
  dc.clipValid = false;
  EndPixels(dc);
  return height;
}
