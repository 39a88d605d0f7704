// Fonts: a LOGFONTA resolved through fontconfig to a FreeType face and measured once
// per pixel size, with an advance and glyph for each CP1250 byte.
//
// Face names map onto the metric-compatible Liberation fonts: Arial (and the sans
// serif GUI faces MS Sans Serif, Microsoft Sans Serif, Tahoma, Verdana, Helvetica,
// System) -> Liberation Sans, Arial Narrow -> Liberation Sans Narrow, Times New Roman
// (Times) -> Liberation Serif, Courier New (Courier, Fixedsys, Terminal) -> Liberation
// Mono. Any other face falls back by its pitch and family bits: FF_ROMAN -> Liberation
// Serif, FF_MODERN or FIXED_PITCH -> Liberation Mono, everything else -> Liberation
// Sans. Fonts installed on the machine are never picked by name, so that text measures
// the same on every machine.
//
// Text bytes are code page 1250, the system's own, in fonts of every character set but
// two: RUSSIAN_CHARSET fonts read them as code page 1251 and SYMBOL_CHARSET fonts as
// the code points of the bytes themselves. The conversion serves the glyph lookup only.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "gdi_objects.h"

namespace platform::gdi {

struct FontData {
  ~FontData();
  cairo_font_face_t* face = nullptr;
  cairo_scaled_font_t* scaled = nullptr;  // unrotated, at the pixel size
  int pixelHeight = 0;                     // the device height it was made for
  int pixelWidth = 0;                      // and average width (0: the face's own)
  bool mono = true;                        // rendered without anti-aliasing
  std::string family;                      // the Liberation family used
  TEXTMETRICA metrics{};
  unsigned long glyph[256] = {};
  // The advance of a CP1250 byte in pixels, measured the first time it is asked for
  // (under the GDI lock): a size made for one text fitted to a width measures only the
  // letters of that text, and measuring a hinted glyph costs as much as drawing it.
  int Advance(uint8_t b) const;
  double underlinePosition = 0, underlineThickness = 1, strikePosition = 0;
  double escapement = 0;  // radians, counter-clockwise

 private:
  mutable int advance_[256] = {};
  mutable std::bitset<256> measured_;
};

// The resolved font of a DC at its current mapping.
FontData& DcFont(Dc& dc);

// Width of CP1250 text in device pixels.
int TextWidth(const FontData& f, const char* text, int count);

}  // namespace platform::gdi
