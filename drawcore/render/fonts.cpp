// Fonts of the drawing on a device: the fitting of a GDI font to a wanted pixel size,
// and the check that the slots' faces exist, with substitution by a known face and
// character set when they do not (the metrics table of the slots is the database's).
#include <cmath>
#include <cstdint>
#include <iterator>
#include <cstdio>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "cp1250.h"
#include "message_box.h"
#include "../database/font_metrics.h"
#include "render_internal.h"
#include "text_draw.h"

namespace drawrender {
namespace {

using drawdb::FontSlotIndex;
using drawbase::Host;
using drawdb::MeasureFontSlot;
using drawbase::Settings;
// A text font is never fitted beyond this many steps: the measures of a real font
// change long before, and a font that never answers must not hold the window thread.
constexpr int32_t kFitStepLimit = 4096;

const char* const kKnownFaces[] = {"Arial", "Arial Narrow", "Arial Tarvo 2002", "Arial Tarvo",
                                   "Times New Roman"};
const uint8_t kCharSetPreference[] = {238, 0, 2};

constexpr auto kMissingFontsDefault = "Hiányzó betűtípusok: %s"_cp;

int32_t Rank(const uint8_t* list, size_t n, uint8_t value) {
  for (size_t i = 0; i < n; ++i)
    if (list[i] == value) return static_cast<int32_t>(i);
  return static_cast<int32_t>(n);
}

int32_t FaceRank(const char* face) {
  const size_t n = sizeof kKnownFaces / sizeof kKnownFaces[0];
  for (size_t i = 0; i < n; ++i)
    if (std::strcmp(face, kKnownFaces[i]) == 0) return static_cast<int32_t>(i);
  return static_cast<int32_t>(n);
}

// What one font enumeration found.
struct FontSearch {
  int32_t answered = 0;
  uint8_t charSet = 0;
  char face[LF_FACESIZE] = {};
  char script[32] = {};
};

void TakeScript(FontSearch& s, const LOGFONTA* font) {
  const auto* e = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
  drawdb::FaceCopy(s.script, sizeof s.script, reinterpret_cast<const char*>(e->elfScript));
}

int32_t MeasureText(HDC dc, const LOGFONTA& lf, const char* text, int32_t length, SIZE* out) {
  HFONT font = RedrawFont(lf);
  if (!font) return 0;
  HGDIOBJ previous = SelectObject(dc, font);
  *out = SIZE{};
  GetTextExtentPoint32A(dc, text, length, out);
  SelectObject(dc, previous);
  return 1;
}

int32_t EnumerateFace(HDC dc, const char* face, uint8_t charSet, FONTENUMPROCA proc, FontSearch& search) {
  LOGFONTA lf{};
  lf.lfCharSet = charSet;
  drawdb::FaceCopy(lf.lfFaceName, sizeof lf.lfFaceName, face);
  EnumFontFamiliesExA(dc, &lf, proc, reinterpret_cast<LPARAM>(&search), 0);
  return search.answered;
}

const char* FirstBaseText() {
  const char* table = static_cast<const char*>(Host()->BaseTextTable);
  return table ? table : "";
}

// 0 when the slot's own face was found; 1 when it is missing (substituted when any font
// answers).
int32_t FontSlotCheck(HDC dc, int32_t slot) {
  FontSlot& f = Settings().Fonts[slot];
  char script[32];
  drawdb::FaceCopy(script, sizeof script, FirstBaseText());
  int32_t result = 1;

  FontSearch exact;
  FontSearch anySet;
  if (EnumerateFace(dc, f.Name, f.CharSetWanted, FontEllenorzesEnumProc, exact)) {
    f.CharSetFound = f.CharSetWanted;
    drawdb::FaceCopy(script, sizeof script, exact.script);
    result = 0;
  } else if (EnumerateFace(dc, f.Name, DEFAULT_CHARSET, FontKeszletKeresEnumProc, anySet)) {
    f.CharSetFound = anySet.charSet;
    drawdb::FaceCopy(script, sizeof script, anySet.script);
    result = 0;
  } else {
    FontSearch faces;
    if (!EnumerateFace(dc, "", DEFAULT_CHARSET, FontTipusKeresEnumProc, faces)) {
      MessageBeep(0);
      f.CharSetFound = 1;
      for (int32_t i = 0; i < 8; ++i) MeasureFontSlot(dc, i);
      drawdb::FaceCopy(Host()->FontSlotScripts[slot], 32, script);
      return 1;
    }
    drawdb::FaceCopy(f.Name, sizeof f.Name, faces.face);
    FontSearch sets;
    if (EnumerateFace(dc, f.Name, DEFAULT_CHARSET, FontKeszletKeresEnumProc, sets)) {
      f.CharSetFound = sets.charSet;
      drawdb::FaceCopy(script, sizeof script, sets.script);
    }
  }
  if (result == 0 || f.Name[0]) MeasureFontSlot(dc, slot);
  drawdb::FaceCopy(Host()->FontSlotScripts[slot], 32, script);
  return result;
}

}  // namespace
}  // namespace drawrender

using namespace drawrender;

namespace drawrender {
namespace {

// The search of a fit: from the font's own size, its width towards the wanted width,
// then its height towards the wanted height, a measure each step. 1, or 0 when a measure
// fails.
int32_t FitFont(HDC dc, LOGFONTA* font, LONG wantedWidth, const char* text, int32_t length) {
  const LONG wantedHeight = font->lfHeight;
  SIZE m{};
  if (!MeasureText(dc, *font, text, length, &m)) return 0;
  auto heightTowardsWanted = [&](const SIZE& measured) {
    if (measured.cy > wantedHeight && font->lfHeight > 1) --font->lfHeight;
    else if (measured.cy < wantedHeight) ++font->lfHeight;
  };

  if (m.cx > wantedWidth) {
    for (int32_t step = 0; step < kFitStepLimit && font->lfWidth > 1 && m.cx > wantedWidth; ++step) {
      const SIZE before = m;
      --font->lfWidth;
      if (m.cy != wantedHeight) heightTowardsWanted(m);
      if (!MeasureText(dc, *font, text, length, &m)) return 0;
      if (m.cx == before.cx && m.cy == before.cy) break;
    }
  } else if (m.cx < wantedWidth) {
    for (int32_t step = 0; step < kFitStepLimit && m.cx < wantedWidth; ++step) {
      const SIZE before = m;
      ++font->lfWidth;
      if (m.cy != wantedHeight) heightTowardsWanted(m);
      if (!MeasureText(dc, *font, text, length, &m)) return 0;
      if (m.cx > wantedWidth) {
        --font->lfWidth;
        if (!MeasureText(dc, *font, text, length, &m)) return 0;
        break;
      }
      if (m.cx == before.cx && m.cy == before.cy) break;
    }
  }

  for (int32_t step = 0; step < kFitStepLimit; ++step) {
    const SIZE before = m;
    if (m.cy > wantedHeight && font->lfHeight > 1) {
      --font->lfHeight;
      if (!MeasureText(dc, *font, text, length, &m)) return 0;
    } else if (m.cy < wantedHeight) {
      ++font->lfHeight;
      if (!MeasureText(dc, *font, text, length, &m)) return 0;
      if (m.cy > wantedHeight) {
        --font->lfHeight;
        break;
      }
    } else {
      break;
    }
    if (m.cy == before.cy) break;
  }
  return 1;
}

// The fits found before, by the font as asked, the wanted width and the text: a sheet's
// texts are fitted again at every redraw at the same sizes, and each fit measures its
// text a few times. On a device whose units are its pixels a measure depends only on the
// font and the text, so a fit found once is the fit. A text's hash names a set of four
// places; a new fit takes the set's places in turn.
constexpr int32_t kKeptFitText = MAX_TEXT_CHARS;
struct KeptFit {
  bool used = false;
  LOGFONTA asked{};
  LONG wantedWidth = 0;
  int32_t length = 0;
  char text[kKeptFitText] = {};
  LONG width = 0;
  LONG height = 0;
};
struct KeptFitSet {
  KeptFit ways[4];
  size_t next = 0;
};
KeptFitSet g_KeptFits[64];

KeptFitSet& KeptFitSetOf(const LOGFONTA& asked, LONG wantedWidth, const char* text, int32_t length) {
  uint32_t h = 2166136261u;
  auto mix = [&h](const void* bytes, size_t n) {
    const auto* b = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 16777619u;
  };
  mix(&asked, sizeof asked);
  mix(&wantedWidth, sizeof wantedWidth);
  mix(text, static_cast<size_t>(length));
  return g_KeptFits[h % std::size(g_KeptFits)];
}

bool KeptFitIs(const KeptFit& k, const LOGFONTA& asked, LONG wantedWidth, const char* text, int32_t length) {
  return k.used && k.wantedWidth == wantedWidth && k.length == length &&
         std::memcmp(&k.asked, &asked, sizeof asked) == 0 && std::memcmp(k.text, text, static_cast<size_t>(length)) == 0;
}

}  // namespace
}  // namespace drawrender

TARVO_EXPORT int32_t TxtPixMeretKiszamolEsBeallit(HDC dc, LOGFONTA* font, double pixelWidth, double pixelHeight,
                                                  double relativeWidth, const char* text, int32_t length,
                                                  int32_t fastAllowed) {
  if (!font) return 0;
  auto clampPixels = [](double v) {
    if (!std::isfinite(v)) return 1L;
    return static_cast<long>(std::fmax(1.0, std::fmin(std::floor(v + 0.5), 100000.0)));
  };
  font->lfWidth = static_cast<LONG>(clampPixels(pixelWidth));
  font->lfHeight = static_cast<LONG>(clampPixels(pixelHeight));
  if ((Host()->GyorsSzoveg && fastAllowed) || font->lfWidth < 2 || font->lfHeight < 2) return 1;
  if (!text || length <= 0) return 1;

  const LONG wantedWidth = static_cast<LONG>(clampPixels(pixelWidth * relativeWidth));
  // Kept only where the device's units are its pixels (the screen, the virtual
  // display): a measure there depends on nothing else of the device.
  if (length > kKeptFitText || GetMapMode(dc) != MM_TEXT) return FitFont(dc, font, wantedWidth, text, length);
  KeptFitSet& set = KeptFitSetOf(*font, wantedWidth, text, length);
  for (const KeptFit& k : set.ways)
    if (KeptFitIs(k, *font, wantedWidth, text, length)) {
      font->lfWidth = k.width;
      font->lfHeight = k.height;
      return 1;
    }
  const LOGFONTA asked = *font;
  if (!FitFont(dc, font, wantedWidth, text, length)) return 0;
  KeptFit& kept = set.ways[set.next];
  set.next = (set.next + 1) % std::size(set.ways);
  kept.used = true;
  kept.asked = asked;
  kept.wantedWidth = wantedWidth;
  kept.length = length;
  std::memcpy(kept.text, text, static_cast<size_t>(length));
  kept.width = font->lfWidth;
  kept.height = font->lfHeight;
  return 1;
}

TARVO_EXPORT HFONT CreateHfontForDlgBoxControl(int32_t width, int32_t height, int32_t weight, int8_t fontSlot) {
  const FontSlot& f = Settings().Fonts[FontSlotIndex(fontSlot)];
  LOGFONTA lf{};
  lf.lfWidth = width;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = f.CharSetFound;
  drawdb::FaceCopy(lf.lfFaceName, sizeof lf.lfFaceName, f.Name);
  return CreateFontIndirectA(&lf);
}

TARVO_EXPORT int CALLBACK FontEllenorzesEnumProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
  auto& search = *reinterpret_cast<FontSearch*>(data);
  search.answered = 1;
  search.charSet = font->lfCharSet;
  TakeScript(search, font);
  return 0;
}

TARVO_EXPORT int CALLBACK FontKeszletKeresEnumProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
  auto& search = *reinterpret_cast<FontSearch*>(data);
  const size_t n = sizeof kCharSetPreference;
  if (!search.answered ||
      Rank(kCharSetPreference, n, font->lfCharSet) < Rank(kCharSetPreference, n, search.charSet)) {
    search.answered = 1;
    search.charSet = font->lfCharSet;
    TakeScript(search, font);
  }
  return 1;
}

TARVO_EXPORT int CALLBACK FontTipusKeresEnumProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
  auto& search = *reinterpret_cast<FontSearch*>(data);
  char face[LF_FACESIZE];
  drawdb::FaceCopy(face, sizeof face, font->lfFaceName);
  if (!search.answered || FaceRank(face) < FaceRank(search.face)) {
    search.answered = 1;
    drawdb::FaceCopy(search.face, sizeof search.face, face);
  }
  return 1;
}

TARVO_EXPORT void FontEllenorzes(int32_t report) {
  ApplDllVezMu* host = Host();
  std::memset(host->FontSlotScripts, 0, sizeof host->FontSlotScripts);
  HDC dc = CreateCompatibleDC(nullptr);
  char missing[8 * 41 + 1] = {};
  size_t used = 0;
  int32_t failed = 0;
  for (int32_t slot = 0; slot < 8; ++slot) {
    FontSlot& f = Settings().Fonts[slot];
    if (!f.Name[0]) continue;
    char name[41];
    drawdb::FaceCopy(name, sizeof name, f.Name);
    if (FontSlotCheck(dc, slot) == 0) continue;
    used += static_cast<size_t>(std::snprintf(missing + used, sizeof missing - used, "%s%s",
                                              failed ? ", " : "", name));
    ++failed;
  }
  DeleteDC(dc);
  if (!report || !failed) return;
  const char* format = drawbase::BaseString(123);
  char text[512];
  std::snprintf(text, sizeof text, format[0] ? format : kMissingFontsDefault, missing);
  if (!(host->SystemOptionBits & 16)) {
    BoxQuestionHwnd(host->MainWindowHandle, 0, text, MB_ICONSTOP);
    return;
  }
  for (char* c = text; *c; ++c)
    if (*c == '\r' || *c == '\n') *c = ' ';
  drawbase::MessageLineText(text);
}

TARVO_EXPORT void TarvoIniGetTextExtent(void) {
  HDC dc = CreateCompatibleDC(nullptr);
  for (int32_t slot = 0; slot < 8; ++slot)
    if (Settings().Fonts[slot].Name[0]) MeasureFontSlot(dc, slot);
  DeleteDC(dc);
}
