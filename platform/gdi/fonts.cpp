// Font creation, resolution through fontconfig, metrics, widths and enumeration.
#include "fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "cp1250.h"

namespace platform::gdi {
namespace {

constexpr int kDefaultHeight = 12;  // pixels of em for a height of 0

struct FaceAlias {
  const char* windowsName;
  const char* family;
  BYTE pitchAndFamily;
  bool enumerated;  // offered by EnumFontFamiliesExA
};

constexpr FaceAlias kAliases[] = {
    {"Arial", "Liberation Sans", VARIABLE_PITCH | FF_SWISS, true},
    {"Arial Narrow", "Liberation Sans Narrow", VARIABLE_PITCH | FF_SWISS, true},
    {"Times New Roman", "Liberation Serif", VARIABLE_PITCH | FF_ROMAN, true},
    {"Courier New", "Liberation Mono", FIXED_PITCH | FF_MODERN, true},
    {"Liberation Sans", "Liberation Sans", VARIABLE_PITCH | FF_SWISS, true},
    {"Liberation Sans Narrow", "Liberation Sans Narrow", VARIABLE_PITCH | FF_SWISS, true},
    {"Liberation Serif", "Liberation Serif", VARIABLE_PITCH | FF_ROMAN, true},
    {"Liberation Mono", "Liberation Mono", FIXED_PITCH | FF_MODERN, true},
    {"MS Sans Serif", "Liberation Sans", VARIABLE_PITCH | FF_SWISS, false},
    {"Microsoft Sans Serif", "Liberation Sans", VARIABLE_PITCH | FF_SWISS, false},
    {"Tahoma", "Liberation Sans", VARIABLE_PITCH | FF_SWISS, false},
    {"Verdana", "Liberation Sans", VARIABLE_PITCH | FF_SWISS, false},
    {"Helvetica", "Liberation Sans", VARIABLE_PITCH | FF_SWISS, false},
    {"System", "Liberation Sans", VARIABLE_PITCH | FF_SWISS, false},
    {"Times", "Liberation Serif", VARIABLE_PITCH | FF_ROMAN, false},
    {"Courier", "Liberation Mono", FIXED_PITCH | FF_MODERN, false},
    {"Fixedsys", "Liberation Mono", FIXED_PITCH | FF_MODERN, false},
    {"Terminal", "Liberation Mono", FIXED_PITCH | FF_MODERN, false},
};

// The Liberation family standing for a LOGFONT's face (see fonts.h).
const char* FamilyFor(const LOGFONTA& lf) {
  char name[LF_FACESIZE + 1] = {};
  std::memcpy(name, lf.lfFaceName, LF_FACESIZE);
  for (const FaceAlias& a : kAliases)
    if (cp1250::EqualNoCase(name, a.windowsName)) return a.family;
  if ((lf.lfPitchAndFamily & 0xF0) == FF_ROMAN) return "Liberation Serif";
  if ((lf.lfPitchAndFamily & 0xF0) == FF_MODERN || (lf.lfPitchAndFamily & 3) == FIXED_PITCH)
    return "Liberation Mono";
  return "Liberation Sans";
}

BYTE FamilyBits(const std::string& family) {
  if (family == "Liberation Serif") return FF_ROMAN;
  if (family == "Liberation Mono") return FF_MODERN;
  return FF_SWISS;
}

// fontconfig reads its configuration once, at the first lookup, and keeps part of what
// it allocates there until the process ends. The sanitizer build's leak check leaves
// out that one set-up; everything the library allocates afterwards is checked.
void FontConfigurationLoad() {
  static const bool loaded = [] {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler setUp;
#endif
    return FcInit() == FcTrue;
  }();
  (void)loaded;
}

cairo_font_face_t* MatchFace(const char* family, int weight, bool italic) {
  FontConfigurationLoad();
  FcPattern* p = FcPatternCreate();
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(p, FC_WEIGHT, FcWeightFromOpenType(weight <= 0 ? FW_NORMAL : std::min(weight, 1000)));
  FcPatternAddInteger(p, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, p, &result);
  FcPatternDestroy(p);
  if (!match) return nullptr;
  // GDI draws aliased, hinted glyphs: the machine's font settings must not change that.
  FcPatternDel(match, FC_ANTIALIAS);
  FcPatternAddBool(match, FC_ANTIALIAS, FcFalse);
  FcPatternDel(match, FC_HINTING);
  FcPatternAddBool(match, FC_HINTING, FcTrue);
  FcPatternDel(match, FC_EMBEDDED_BITMAP);
  FcPatternAddBool(match, FC_EMBEDDED_BITMAP, FcFalse);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);
  return face;
}

cairo_scaled_font_t* ScaleFace(cairo_font_face_t* face, double xSize, double ySize) {
  cairo_matrix_t fontMatrix, ctm;
  cairo_matrix_init_scale(&fontMatrix, xSize, ySize);
  cairo_matrix_init_identity(&ctm);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &fontMatrix, &ctm, options);
  cairo_font_options_destroy(options);
  return scaled;
}

struct FaceTables {
  double unitsPerEm = 2048, winAscent = 1854, winDescent = 434, lineGap = 67, hheaAscent = 1854,
         hheaDescent = 434, avgWidth = 904, maxAdvance = 2000, underlinePos = -217, underlineThick = 150,
         strikePos = 530;
};

FaceTables ReadTables(cairo_scaled_font_t* scaled) {
  FaceTables t;
  FT_Face ft = cairo_ft_scaled_font_lock_face(scaled);
  if (!ft) return t;
  t.unitsPerEm = ft->units_per_EM ? ft->units_per_EM : 2048;
  t.maxAdvance = ft->max_advance_width;
  t.underlinePos = ft->underline_position;
  t.underlineThick = ft->underline_thickness;
  t.hheaAscent = ft->ascender;
  t.hheaDescent = -ft->descender;
  t.lineGap = ft->height - (ft->ascender - ft->descender);
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2))) {
    t.winAscent = os2->usWinAscent;
    t.winDescent = os2->usWinDescent;
    t.avgWidth = os2->xAvgCharWidth;
    t.strikePos = os2->yStrikeoutPosition;
  } else {
    t.winAscent = t.hheaAscent;
    t.winDescent = t.hheaDescent;
    t.avgWidth = t.maxAdvance / 2;
    t.strikePos = t.hheaAscent / 3;
  }
  cairo_ft_scaled_font_unlock_face(scaled);
  return t;
}

// Builds the font at a device height (GDI's sign: negative = em, positive = cell).
// Code page 1251 (Cyrillic), which texts drawn with RUSSIAN_CHARSET fonts are written
// in: the upper half from 0x80 to 0xBF; 0xC0..0xFF are U+0410..U+044F.
constexpr char16_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// The character a byte stands for in a font of a character set: the system's own code
// page 1250, Cyrillic for RUSSIAN_CHARSET, the byte itself for symbol fonts.
unsigned long CodePoint(BYTE charset, int b) {
  if (charset == SYMBOL_CHARSET || b < 0x80) return unsigned(b);
  if (charset == RUSSIAN_CHARSET) return b >= 0xC0 ? 0x0410u + unsigned(b - 0xC0) : kCp1251High[b - 0x80];
  return cp1250::kToUnicode[size_t(b)];
}

// A face as fontconfig matched it, with the tables its sizes are made from. Every size
// of a family, weight and slant comes from the same match, so it is matched once (each
// step of a text fitted to a width is a size of its own). Called under the GDI lock.
struct MatchedFace {
  cairo_font_face_t* face;  // one reference held for the process
  FaceTables tables;
};

const MatchedFace& FaceOf(const std::string& family, int weight, bool italic) {
  static auto* faces = new std::map<std::tuple<std::string, int, bool>, MatchedFace>;
  const auto key = std::make_tuple(family, weight, italic);
  auto it = faces->find(key);
  if (it != faces->end()) return it->second;
  cairo_font_face_t* face = MatchFace(family.c_str(), weight, italic);
  if (!face) face = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_scaled_font_t* probe = ScaleFace(face, 16, 16);
  const FaceTables tables = ReadTables(probe);
  cairo_scaled_font_destroy(probe);
  return faces->emplace(key, MatchedFace{face, tables}).first->second;
}

FontData* Resolve(const LOGFONTA& lf, int deviceHeight, int deviceWidth) {
  auto* f = new FontData;
  f->family = FamilyFor(lf);
  f->pixelHeight = deviceHeight;
  f->pixelWidth = deviceWidth;
  const MatchedFace& matched = FaceOf(f->family, lf.lfWeight, lf.lfItalic != 0);
  f->face = cairo_font_face_reference(matched.face);
  const FaceTables& t = matched.tables;

  double em = kDefaultHeight;
  if (deviceHeight < 0) em = -deviceHeight;
  if (deviceHeight > 0) em = deviceHeight * t.unitsPerEm / (t.winAscent + t.winDescent);
  const double unit = em / t.unitsPerEm;
  double xScale = 1.0;
  if (deviceWidth > 0 && t.avgWidth > 0) xScale = deviceWidth / (t.avgWidth * unit);
  f->scaled = ScaleFace(f->face, em * xScale, em);

  TEXTMETRICA& m = f->metrics;
  m.tmAscent = LONG(std::lround(t.winAscent * unit));
  m.tmDescent = LONG(std::lround(t.winDescent * unit));
  m.tmHeight = m.tmAscent + m.tmDescent;
  m.tmInternalLeading = std::max<LONG>(0, m.tmHeight - LONG(std::lround(em)));
  m.tmExternalLeading =
      LONG(std::max(0.0, std::round((t.lineGap - (t.winAscent + t.winDescent - t.hheaAscent - t.hheaDescent)) * unit)));
  m.tmAveCharWidth = LONG(std::lround(t.avgWidth * unit * xScale));
  m.tmMaxCharWidth = LONG(std::lround(t.maxAdvance * unit * xScale));
  m.tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
  m.tmDigitizedAspectX = m.tmDigitizedAspectY = 96;
  m.tmFirstChar = 0x20;
  m.tmLastChar = 0xFF;
  m.tmDefaultChar = 0x1F;
  m.tmBreakChar = 0x20;
  m.tmItalic = lf.lfItalic ? 1 : 0;
  m.tmUnderlined = lf.lfUnderline ? 1 : 0;
  m.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  const bool fixed = f->family == "Liberation Mono";
  // TMPF_FIXED_PITCH set means the opposite, as GDI defines it.
  m.tmPitchAndFamily = BYTE((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE | FamilyBits(f->family));
  m.tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? EASTEUROPE_CHARSET : lf.lfCharSet;
  f->underlinePosition = -t.underlinePos * unit;
  f->underlineThickness = std::max(1.0, std::round(t.underlineThick * unit));
  f->strikePosition = t.strikePos * unit;
  f->escapement = lf.lfEscapement * M_PI / 1800.0;

  FT_Face ft = cairo_ft_scaled_font_lock_face(f->scaled);
  for (int b = 0; b < 256; ++b) f->glyph[b] = ft ? FT_Get_Char_Index(ft, CodePoint(lf.lfCharSet, b)) : 0;
  if (ft) cairo_ft_scaled_font_unlock_face(f->scaled);
  return f;
}

std::shared_ptr<Font> NewFont(const LOGFONTA& lf) {
  auto font = std::make_shared<Font>();
  font->log = lf;
  font->log.lfFaceName[LF_FACESIZE - 1] = 0;
  return font;
}

}  // namespace

int FontData::Advance(uint8_t b) const {
  if (!measured_[b]) {
    cairo_glyph_t g{glyph[b], 0, 0};
    cairo_text_extents_t e;
    cairo_scaled_font_glyph_extents(scaled, &g, 1, &e);
    advance_[b] = int(std::lround(e.x_advance));
    measured_[b] = true;
  }
  return advance_[b];
}

FontData::~FontData() {
  if (scaled) cairo_scaled_font_destroy(scaled);
  if (face) cairo_font_face_destroy(face);
}

namespace {

// Resolved fonts by everything that shapes them: drawing code creates a font for each
// text, and matching a face costs far more than drawing.
std::shared_ptr<FontData> CachedFont(const LOGFONTA& lf, int height, int width) {
  static auto* cache = new std::unordered_map<std::string, std::shared_ptr<FontData>>;
  const int codePage = lf.lfCharSet == SYMBOL_CHARSET ? 2 : lf.lfCharSet == RUSSIAN_CHARSET ? 1 : 0;
  const std::string key = std::string(FamilyFor(lf)) + "|" + std::to_string(lf.lfWeight) + "|" +
                          std::to_string(lf.lfItalic != 0) + std::to_string(lf.lfUnderline != 0) +
                          std::to_string(lf.lfStrikeOut != 0) + std::to_string(codePage) + "|" +
                          std::to_string(height) + "|" + std::to_string(width) + "|" +
                          std::to_string(lf.lfEscapement);
  auto it = cache->find(key);
  if (it != cache->end()) return it->second;
  if (cache->size() >= 512) cache->clear();  // fonts in use keep their data
  std::shared_ptr<FontData> data(Resolve(lf, height, width));
  cache->emplace(key, data);
  return data;
}

}  // namespace

FontData& DcFont(Dc& dc) {
  if (!dc.s.font) dc.s.font = StockFont();
  Font& font = *dc.s.font;
  const double sy = double(dc.s.viewportExt.cy) / dc.s.windowExt.cy;
  const double sx = double(dc.s.viewportExt.cx) / dc.s.windowExt.cx;
  const int height = int(std::lround(font.log.lfHeight * std::abs(sy)));
  const int width = int(std::lround(std::abs(font.log.lfWidth * sx)));
  if (!font.data || font.data->pixelHeight != height || font.data->pixelWidth != width)
    font.data = CachedFont(font.log, height, width);
  return *font.data;
}

int TextWidth(const FontData& f, const char* text, int count) {
  int w = 0;
  for (int i = 0; i < count; ++i) w += f.Advance(static_cast<uint8_t>(text[i]));
  return w;
}

}  // namespace platform::gdi

using namespace platform::gdi;

TARVO_EXPORT HFONT CreateFontIndirectA(const LOGFONTA* lplf) {
  GdiLock lock(GdiMutex());
  if (!lplf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return static_cast<HFONT>(ObjectInsert(NewFont(*lplf)));
}

TARVO_EXPORT HFONT CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                               DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                               DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily,
                               LPCSTR pszFaceName) {
  LOGFONTA lf{};
  lf.lfHeight = cHeight;
  lf.lfWidth = cWidth;
  lf.lfEscapement = cEscapement;
  lf.lfOrientation = cOrientation;
  lf.lfWeight = cWeight;
  lf.lfItalic = BYTE(bItalic);
  lf.lfUnderline = BYTE(bUnderline);
  lf.lfStrikeOut = BYTE(bStrikeOut);
  lf.lfCharSet = BYTE(iCharSet);
  lf.lfOutPrecision = BYTE(iOutPrecision);
  lf.lfClipPrecision = BYTE(iClipPrecision);
  lf.lfQuality = BYTE(iQuality);
  lf.lfPitchAndFamily = BYTE(iPitchAndFamily);
  if (pszFaceName) std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

namespace {

template <class F>
BOOL WithFont(HDC hdc, F f) {
  return WithDc(hdc, FALSE, [&](Dc& dc) { return f(dc, DcFont(dc)); });
}

// Device pixels back to logical units along y (heights) and x (widths).
LONG LogicalY(const Dc& dc, LONG v) {
  return LONG(std::lround(double(v) * dc.s.windowExt.cy / dc.s.viewportExt.cy)) * (dc.s.windowExt.cy < 0 ? -1 : 1) *
         (dc.s.viewportExt.cy < 0 ? -1 : 1);
}
LONG LogicalX(const Dc& dc, LONG v) {
  return std::labs(LONG(std::lround(double(v) * dc.s.windowExt.cx / dc.s.viewportExt.cx)));
}

}  // namespace

TARVO_EXPORT BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm) {
  if (!lptm) return FALSE;
  return WithFont(hdc, [lptm](Dc& dc, FontData& f) {
    *lptm = f.metrics;
    if (dc.s.mapMode != MM_TEXT) {
      for (LONG* v : {&lptm->tmHeight, &lptm->tmAscent, &lptm->tmDescent, &lptm->tmInternalLeading,
                      &lptm->tmExternalLeading})
        *v = LogicalY(dc, *v);
      lptm->tmAveCharWidth = LogicalX(dc, lptm->tmAveCharWidth);
      lptm->tmMaxCharWidth = LogicalX(dc, lptm->tmMaxCharWidth);
    }
    return TRUE;
  });
}

TARVO_EXPORT int GetTextFaceA(HDC hdc, int c, LPSTR lpName) {
  GdiLock lock(GdiMutex());
  auto dc = LookupDc(hdc);
  if (!dc) return 0;
  const char* face = dc->s.font ? dc->s.font->log.lfFaceName : "";
  const int length = int(strnlen(face, LF_FACESIZE));
  if (!lpName) return length + 1;
  if (c <= 0) return 0;
  const int n = std::min(length, c - 1);
  std::memcpy(lpName, face, size_t(n));
  lpName[n] = 0;
  return n + 1;
}

TARVO_EXPORT BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
  if (!psizl || c < 0 || (!lpString && c > 0)) return FALSE;
  return WithFont(hdc, [&](Dc& dc, FontData& f) {
    psizl->cx = LogicalX(dc, TextWidth(f, lpString, c));
    psizl->cy = std::labs(LogicalY(dc, f.metrics.tmHeight));
    return TRUE;
  });
}

TARVO_EXPORT BOOL GetTextExtentPointA(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
  return GetTextExtentPoint32A(hdc, lpString, c, psizl);
}

TARVO_EXPORT BOOL GetCharWidth32A(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer) {
  if (!lpBuffer || iFirst > iLast || iLast > 255) return FALSE;
  return WithFont(hdc, [&](Dc& dc, FontData& f) {
    for (UINT i = iFirst; i <= iLast; ++i) lpBuffer[i - iFirst] = LogicalX(dc, f.Advance(static_cast<uint8_t>(i)));
    return TRUE;
  });
}

TARVO_EXPORT BOOL GetCharWidthA(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer) {
  return GetCharWidth32A(hdc, iFirst, iLast, lpBuffer);
}

TARVO_EXPORT int EnumFontFamiliesExA(HDC hdc, LPLOGFONTA lpLogfont, FONTENUMPROCA lpProc, LPARAM lParam, DWORD) {
  if (!lpLogfont || !lpProc) return 0;
  const BYTE charsets[] = {ANSI_CHARSET, EASTEUROPE_CHARSET, RUSSIAN_CHARSET};
  char wanted[LF_FACESIZE + 1] = {};
  std::memcpy(wanted, lpLogfont->lfFaceName, LF_FACESIZE);
  int last = 1;
  for (const FaceAlias& o : kAliases) {
    if (!o.enumerated || (wanted[0] && !cp1250::EqualNoCase(wanted, o.windowsName))) continue;
    for (BYTE cs : charsets) {
      if (lpLogfont->lfCharSet != DEFAULT_CHARSET && lpLogfont->lfCharSet != cs) continue;
      ENUMLOGFONTEXA e{};
      e.elfLogFont.lfHeight = -16;
      e.elfLogFont.lfWeight = FW_NORMAL;
      e.elfLogFont.lfCharSet = cs;
      e.elfLogFont.lfOutPrecision = OUT_TT_PRECIS;
      e.elfLogFont.lfPitchAndFamily = o.pitchAndFamily;
      std::strncpy(e.elfLogFont.lfFaceName, o.windowsName, LF_FACESIZE - 1);
      std::strncpy(reinterpret_cast<char*>(e.elfFullName), o.windowsName, sizeof e.elfFullName - 1);
      std::strcpy(reinterpret_cast<char*>(e.elfStyle), "Regular");
      std::strcpy(reinterpret_cast<char*>(e.elfScript),
                  cs == EASTEUROPE_CHARSET ? "Central European" : cs == RUSSIAN_CHARSET ? "Cyrillic" : "Western");
      NEWTEXTMETRICA ntm{};
      {
        GdiLock lock(GdiMutex());
        if (!LookupDc(hdc)) return 0;
        std::unique_ptr<FontData> data(Resolve(e.elfLogFont, e.elfLogFont.lfHeight, 0));
        ntm.tm = data->metrics;
      }
      ntm.ntmSizeEM = 2048;
      last = lpProc(&e.elfLogFont, &ntm.tm, TRUETYPE_FONTTYPE, lParam);
      if (!last) return 0;
    }
  }
  return last;
}
