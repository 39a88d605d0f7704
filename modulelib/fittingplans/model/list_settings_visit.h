// The readers and writers of a list's settings section of "User.ini": one visitor walks
// a settings block key by key, reading (clamped, missing keys kept) or writing what
// changed since the read; and the text attribute a list's defaults are made of.
#pragma once

#include <cstdint>

#include "frame/user_settings.h"
#include "grafik_record.h"

namespace fittingplans {

struct ListSettingsReader {
  const char* section;
  void Int(const char* key, int32_t* c, int32_t* r, int32_t lo, int32_t hi) const {
    modulekit::SettingIntRead(section, key, c, r, lo, hi);
  }
  void Real(const char* key, double* c, double* r) const { modulekit::SettingDoubleRead(section, key, c, r, 0.1, 100); }
  void RealIn(const char* key, double* c, double* r, double lo, double hi) const {
    modulekit::SettingDoubleRead(section, key, c, r, lo, hi);
  }
  void Str(const char* key, char* c, char* r) const { modulekit::SettingTextRead(section, key, c, r, 256); }
  void Text(const char* attributes, TextAttrib* c, TextAttrib* r) const { modulekit::TextAttribSettingsRead(attributes, c, r); }
  void Line(const char* attributes, LineAttrib* c, LineAttrib* r) const { modulekit::LineAttribSettingsRead(attributes, c, r); }
};

struct ListSettingsWriter {
  const char* section;
  void Int(const char* key, int32_t* c, int32_t* r, int32_t, int32_t) const { modulekit::SettingIntWrite(section, key, *r, *c); }
  void Real(const char* key, double* c, double* r) const { modulekit::SettingDoubleWrite(section, key, *r, *c); }
  void RealIn(const char* key, double* c, double* r, double, double) const { modulekit::SettingDoubleWrite(section, key, *r, *c); }
  void Str(const char* key, char* c, char* r) const { modulekit::SettingTextWrite(section, key, r, c); }
  void Text(const char* attributes, TextAttrib* c, TextAttrib* r) const { modulekit::TextAttribSettingsWrite(attributes, r, c); }
  void Line(const char* attributes, LineAttrib* c, LineAttrib* r) const { modulekit::LineAttribSettingsWrite(attributes, r, c); }
};

// A list text: colour, bold, position code, width and height; turned with the page.
inline TextAttrib ListTextAttrib(int32_t color, int32_t bold, int32_t alignment, double width, double height) {
  TextAttrib t{};
  t.color = color;
  t.bold = bold;
  t.alignment = alignment;
  t.paperSize = 1;
  t.keepUpsideDown = 1;
  t.width = width;
  t.height = height;
  return t;
}

}  // namespace fittingplans
