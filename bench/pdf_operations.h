// The drawing operations of a PDF file, counted from its content streams (pages and
// form objects; fonts, images and the rest left out), so that a print benchmark can
// check that both of its sides handed the PDF surface the same work.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

struct PdfOperations {
  int64_t moves = 0;    // m: sub-paths begun
  int64_t lines = 0;    // l
  int64_t curves = 0;   // c, v, y
  int64_t rects = 0;    // re
  int64_t strokes = 0;  // S, s
  int64_t fills = 0;    // f, f*, F, B, B*, b, b*
  int64_t texts = 0;    // BT: text objects
  int64_t images = 0;   // Do
  int64_t streams = 0;  // content streams read
  bool ok = false;      // the file was read and every stream inflated
};

namespace pdf_operations_detail {

inline bool Inflate(const char* data, size_t size, std::string& out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  z.avail_in = static_cast<uInt>(size);
  char piece[65536];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(piece);
    z.avail_out = sizeof piece;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(piece, sizeof piece - z.avail_out);
    if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
  }
  inflateEnd(&z);
  return rc == Z_STREAM_END;
}

inline bool Delimiter(char c) { return std::strchr("()<>[]{}/%", c) != nullptr; }
inline bool Space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == 0; }

// Counts the operators of one content stream; strings, names, numbers and dictionaries
// are passed over.
inline void Count(const std::string& s, PdfOperations& ops) {
  static const std::map<std::string, int64_t PdfOperations::*> kinds = {
      {"m", &PdfOperations::moves},   {"l", &PdfOperations::lines},   {"c", &PdfOperations::curves},
      {"v", &PdfOperations::curves},  {"y", &PdfOperations::curves},  {"re", &PdfOperations::rects},
      {"S", &PdfOperations::strokes}, {"s", &PdfOperations::strokes}, {"f", &PdfOperations::fills},
      {"f*", &PdfOperations::fills},  {"F", &PdfOperations::fills},   {"B", &PdfOperations::fills},
      {"B*", &PdfOperations::fills},  {"b", &PdfOperations::fills},   {"b*", &PdfOperations::fills},
      {"BT", &PdfOperations::texts},  {"Do", &PdfOperations::images}};
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const char c = s[i];
    if (Space(c)) {
      ++i;
    } else if (c == '%') {
      while (i < n && s[i] != '\n' && s[i] != '\r') ++i;
    } else if (c == '(') {
      int depth = 0;
      for (; i < n; ++i) {
        if (s[i] == '\\') {
          ++i;
          continue;
        }
        if (s[i] == '(') ++depth;
        if (s[i] == ')' && --depth == 0) break;
      }
      ++i;
    } else if (c == '<' && i + 1 < n && s[i + 1] != '<') {
      while (i < n && s[i] != '>') ++i;
      ++i;
    } else if (c == '/') {
      ++i;
      while (i < n && !Space(s[i]) && !Delimiter(s[i])) ++i;
    } else if (Delimiter(c)) {
      ++i;
    } else {
      const size_t start = i;
      while (i < n && !Space(s[i]) && !Delimiter(s[i])) ++i;
      const char first = s[start];
      if ((first >= '0' && first <= '9') || first == '-' || first == '+' || first == '.') continue;
      const auto kind = kinds.find(s.substr(start, i - start));
      if (kind != kinds.end()) ++(ops.*(kind->second));
    }
  }
}

}  // namespace pdf_operations_detail

// Reads the file and counts the operations of every page and form stream.
inline PdfOperations PdfOperationsOf(const std::string& path) {
  PdfOperations ops;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return ops;
  std::string bytes;
  char piece[65536];
  for (size_t n; (n = std::fread(piece, 1, sizeof piece, f)) > 0;) bytes.append(piece, n);
  std::fclose(f);
  ops.ok = true;
  for (size_t at = bytes.find("stream"); at != std::string::npos; at = bytes.find("stream", at + 6)) {
    if (at >= 3 && bytes.compare(at - 3, 3, "end") == 0) continue;
    size_t body = at + 6;
    if (body < bytes.size() && bytes[body] == '\r') ++body;
    if (body < bytes.size() && bytes[body] == '\n') ++body;
    const size_t end = bytes.find("endstream", body);
    const size_t object = bytes.rfind(" obj", at);
    if (end == std::string::npos || object == std::string::npos) break;
    const std::string dictionary = bytes.substr(object, at - object);
    const bool content = (dictionary.find("/Subtype") == std::string::npos ||
                          dictionary.find("/Subtype /Form") != std::string::npos) &&
                         dictionary.find("/Length1") == std::string::npos &&
                         dictionary.find("/Type /Metadata") == std::string::npos;
    if (content) {
      std::string text;
      if (dictionary.find("/FlateDecode") != std::string::npos) {
        if (!pdf_operations_detail::Inflate(bytes.data() + body, end - body, text)) ops.ok = false;
      } else {
        text = bytes.substr(body, end - body);
      }
      pdf_operations_detail::Count(text, ops);
      ++ops.streams;
    }
    at = end;
  }
  return ops;
}
