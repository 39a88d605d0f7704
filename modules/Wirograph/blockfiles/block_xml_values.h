// The value forms the XML groups of a logical block file share: attributes written as
// "%i" numbers and "y" flags, text elements, and the reader's tag walk with its
// first-occurrence attribute lookup and clamping.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/xml_file.h"

namespace circuit::blockxml {

struct Attributes {
  char text[1024] = {};
  void Int(const char* name, int32_t value) {
    char v[16];
    std::snprintf(v, sizeof v, "%i", value);
    modulekit::xml::AddAttrib(text, name, v, sizeof text);
  }
  void Real(const char* name, double value) {
    char v[32];
    std::snprintf(v, sizeof v, "%.2f", value);
    modulekit::xml::AddAttrib(text, name, v, sizeof text);
  }
  void Text(const char* name, const char* value) { modulekit::xml::AddAttrib(text, name, value, sizeof text); }
  void Flag(const char* name, bool on) {
    if (on) Text(name, "y");
  }
};

// A field's text, terminated within its width.
inline std::string FieldText(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

inline int32_t TextElement(const char* name, const char* attributes, const std::string& text) {
  if (modulekit::xml::Begin(name, attributes) != 0) return 1;
  if (modulekit::xml::WriteStatment(text.c_str(), 0) != 0) return 1;
  return modulekit::xml::End(name, 0) != 0 ? 1 : 0;
}

inline int32_t TextElement(const char* name, const std::string& text) { return TextElement(name, "", text); }

struct Tag {
  char name[64] = {};
  char attributes[2048] = {};
  int closing = 0;
  bool Is(const char* n) const { return std::strcmp(name, n) == 0; }
  bool Start(const char* n) const { return !closing && Is(n); }
  bool End(const char* n) const { return closing && Is(n); }
  bool HasAttributes() const { return attributes[0] != 0; }
};

// The next tag; false at the end of the XML part.
inline bool NextTag(Tag& t) {
  return modulekit::xml::GetTagWithAttributes(t.name, &t.closing, sizeof t.name, t.attributes, sizeof t.attributes) == 0;
}

// The tags of a group up to its end tag, each handed to `body`. A group the file ends
// in simply stops there: what was read of it stays.
template <typename Body>
void GroupRead(const char* group, Body body) {
  Tag t;
  while (NextTag(t)) {
    if (t.End(group)) return;
    body(t);
  }
}

// The text after a start tag into a field of `width` bytes, kept terminated.
inline void ReadText(char* field, size_t width) {
  char text[1024] = {};
  int found = 0;
  modulekit::xml::TagTextRead(text, &found, sizeof text);
  std::memset(field, 0, width);
  std::memcpy(field, text, std::min(std::strlen(text), width - 1));
}

inline bool Int(const char* attributes, const char* name, int32_t fallback, int32_t low, int32_t high, int32_t* out) {
  int32_t v = 0;
  if (!modulekit::xml::AttribIntGet(attributes, name, &v, fallback, low, high)) return false;
  *out = v;
  return true;
}

inline bool Yes(const char* attributes, const char* name) {
  char v[4] = {};
  return modulekit::xml::AttribTextGet(attributes, name, v, sizeof v, "") && v[0] == 'y';
}

}  // namespace circuit::blockxml
