// The DXF reader: the file walked as group pairs (a code line and a value line) in
// blocks of 1024 bytes, value texts decoded into CP1250, every pair stored at once into
// the entity accumulator, the header variables, the tables, the paper-space viewport
// scan and the passes over the sections.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "base_utils.h"
#include "cp1250.h"
#include "dxf_import.h"
#include "output_engine.h"

namespace {

const struct {
  const char* name;
  int32_t kind;
} kKinds[] = {{"POINT", 1},  {"CIRCLE", 2},      {"ARC", 3},    {"TRACE", 4},   {"SOLID", 5},   {"MTEXT", 24},
              {"TEXT", 6},   {"SHAPE", 7},       {"BLOCK", 8},  {"ENDBLK", 9},  {"INSERT", 10}, {"ATTDEF", 11},
              {"ATTRIB", 12}, {"LWPOLYLINE", 20}, {"POLYLINE", 13}, {"SPLINE", 21}, {"XLINE", 22},
              {"MLINE", 23}, {"LINE", 14},       {"VERTEX", 15}, {"SEQEND", 16}, {"3DFACE", 18},
              {"DIMENSION", 19}, {"HATCH", 26}};

// The next byte, or -1 at the end of the file.
int NextChar() {
  DxfImportState& g = Dxf();
  if (g.pushedBack >= 0) {
    const int c = g.pushedBack;
    g.pushedBack = -1;
    return c;
  }
  if (g.blockIndex >= g.blockLength) {
    if (g.eofStep > 0) return -1;
    g.blockPosition += g.blockLength;
    DWORD got = 0;
    if (!ReadFile(g.file, g.block, sizeof g.block, &got, nullptr) || got == 0) {
      g.blockLength = 0;
      g.blockIndex = 0;
      g.eofStep = 1;
      return -1;
    }
    g.blockLength = int32_t(got);
    g.blockIndex = 0;
    if (g.cancelBox) {
      static int turn = 0;
      static const char* kSigns[] = {"--", "\\", "|", "/"};
      if (++turn % 10 == 0) SetDlgItemTextA(g.cancelBox, 10211, kSigns[(turn / 10) % 4]);
      MSG msg;
      if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && !IsDialogMessageA(g.cancelBox, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      if (!g.cancelled && g.fileSize > 0) {
        const int32_t percent = int32_t(double(g.blockPosition) * 100.0 / double(g.fileSize) + 0.5);
        if (percent > g.lastPercent) {
          g.lastPercent = percent;
          SendMessageA(g.cancelBox, 1124, WPARAM(percent), 0);
        }
      }
    }
  }
  return g.block[g.blockIndex++];
}

// One line into `out` (at most kDxfValueMax characters): 1 read, 0 when the file ended
// before the line began, -1 when the line is too long. A carriage return, a line feed
// or both end a line: files written on Linux end their lines with a line feed alone.
// A NUL byte cannot stand in a text line of a DXF file and ends the line.
int ReadLine(char* out) {
  DxfImportState& g = Dxf();
  int n = 0;
  for (;;) {
    const int c = NextChar();
    if (c < 0) {
      if (n == 0) return 0;
      break;
    }
    if (c == 0 || c == '\n') break;
    if (c == '\r') {
      const int next = NextChar();
      if (next != '\n' && next >= 0) g.pushedBack = next;
      break;
    }
    if (n == kDxfValueMax) {
      out[n] = 0;
      ++g.lineNumber;
      char head[51];
      std::snprintf(head, sizeof head, "%s", out);
      DxfLogf(10146, " [ %li ]: %s...", g.lineNumber, head);
      return -1;
    }
    out[n++] = char(c);
  }
  out[n] = 0;
  ++g.lineNumber;
  return 1;
}

// A whole integer (blanks around it allowed) that fits int32.
bool ParseInt(const char* text, int32_t* out) {
  while (*text == ' ' || *text == '\t') ++text;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  if (end == text || errno != 0 || v < INT32_MIN || v > INT32_MAX) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end) return false;
  *out = int32_t(v);
  return true;
}

// A real value: finite and of a size a drawing can hold.
bool ParseReal(const char* text, double* out) {
  while (*text == ' ' || *text == '\t') ++text;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  // Writers mark an empty extent with 1e+20; anything larger is no drawing value.
  if (end == text || !std::isfinite(v) || std::fabs(v) > 1e20) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end) return false;
  *out = v;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The drawing's byte for a code point: its place in code page 1250, else the place the
// export gives Cyrillic and Greek letters, else "?".
char CodePointByte(char32_t v) {
  const int b = cp1250::FromUnicode(v);
  if (b > 0) return char(b);
  if ((v >= 1025 && v <= 1257) || (v >= 894 && v <= 974)) return char(DxfCodePointToByte(int32_t(v), 1));
  return '?';
}

// Code page 1252 where it differs from Latin-1 (0x80..0x9F); 0 where it has nothing.
constexpr char16_t k1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Bytes of a file that declares UTF-8, code page 1250 or 1252, appended to `out` as
// the drawing's CP1250 bytes.
void DecodeDeclared(const std::string& in, std::string* out) {
  const DxfImportState& g = Dxf();
  if (g.utf8) {
    for (size_t i = 0; i < in.size();) {
      const char32_t v = cp1250::DecodeUtf8(in, i);
      *out += v < 0x80 ? char(v) : CodePointByte(v);
    }
    return;
  }
  if (g.codePage == 1250) {
    *out += in;
    return;
  }
  if (g.codePage == 1252) {
    for (const char c : in) {
      const uint8_t b = uint8_t(c);
      const char32_t v = b < 0x80 || b >= 0xA0 ? b : k1252High[b - 0x80];
      *out += b < 0x80 ? c : v ? CodePointByte(v) : '?';
    }
  }
}

// Text of a file that declares no encoding: UTF-8 sequences where the bytes form one.
std::string DecodeByLook(const std::string& in) {
  std::string out;
  for (size_t i = 0; i < in.size();) {
    const uint8_t lead = uint8_t(in[i]);
    if (lead >= 192 && i + 1 < in.size() && (uint8_t(in[i + 1]) & 0xC0) == 0x80) {
      const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      if (length == 2) {
        const int v = (lead & 63) * 64 + (uint8_t(in[i + 1]) & 127);
        out += char(DxfCodePointToByte(v, true));
        i += 2;
        continue;
      }
      int whole = 1;
      while (whole < length && i + whole < in.size() && (uint8_t(in[i + whole]) & 0xC0) == 0x80) ++whole;
      if (whole == length) {
        size_t at = i;
        out += CodePointByte(cp1250::DecodeUtf8(in, at));
      } else {
        out.append(size_t(whole), '#');
      }
      i += size_t(whole);
      continue;
    }
    out += char(lead);
    ++i;
  }
  return out;
}

}  // namespace

int32_t DxfEntityKind(const char* typeName) {
  for (const auto& k : kKinds)
    if (std::strstr(typeName, k.name)) return k.kind;
  return 0;
}

void DecodeDxfText(char* text, bool percentCodes) {
  // "\U+xxxx" escapes and the file's encoding, then "%%nnn" codes; the text only shrinks.
  const size_t n = std::strlen(text);
  // The code point of an escape at i, or -1.
  auto escape = [&](size_t i) {
    if (!(text[i] == '\\' && i + 6 < n && (text[i + 1] == 'U' || text[i + 1] == 'u') && text[i + 2] == '+'))
      return -1;
    int v = 0;
    for (int digits = 0; digits < 4; ++digits) {
      const int d = HexDigit(text[i + 3 + digits]);
      if (d < 0) return -1;
      v = v * 16 + d;
    }
    return v;
  };
  // Escapes are ASCII in every encoding; the bytes between them are read in the
  // encoding the file declares, or without a declaration by their look.
  const bool declared = Dxf().utf8 || Dxf().codePage == 1250 || Dxf().codePage == 1252;
  std::string utf, raw;
  auto flush = [&] {
    if (declared) DecodeDeclared(raw, &utf);
    else utf += raw;
    raw.clear();
  };
  for (size_t i = 0; i < n;) {
    const int v = escape(i);
    if (v < 0) {
      raw += text[i++];
      continue;
    }
    flush();
    utf += CodePointByte(char32_t(v));
    i += 7;
  }
  flush();
  if (!declared) utf = DecodeByLook(utf);
  std::string done;
  for (size_t i = 0; i < utf.size();) {
    if (percentCodes && utf[i] == '%' && i + 1 < utf.size() && utf[i + 1] == '%') {
      if (i + 2 < utf.size() && (utf[i + 2] == 'u' || utf[i + 2] == 'U')) {
        i += 3;
        continue;
      }
      if (i + 4 < utf.size() && std::isdigit(uint8_t(utf[i + 2])) && std::isdigit(uint8_t(utf[i + 3])) &&
          std::isdigit(uint8_t(utf[i + 4]))) {
        const int v = (utf[i + 2] - '0') * 100 + (utf[i + 3] - '0') * 10 + (utf[i + 4] - '0');
        // Character 0 would end the text: such a code is left as it stands.
        if (v > 0 && v < 256) {
          done += char(v);
          i += 5;
          continue;
        }
      }
      // %%c, %%d, %%p: the diameter, degree and plus-minus signs of CP1250 where it has
      // them.
      if (i + 2 < utf.size()) {
        const char l = char(std::tolower(uint8_t(utf[i + 2])));
        const char* sign = l == 'd' ? "\xB0" : l == 'p' ? "\xB1" : l == 'c' ? "\xD8" : nullptr;
        if (sign) {
          done += sign;
          i += 3;
          continue;
        }
      }
    }
    done += utf[i++];
  }
  std::memcpy(text, done.c_str(), done.size() + 1);
}

int32_t ReadDxfGroup(void) {
  DxfImportState& g = Dxf();
  g.code = -1;
  char line[kDxfValueMax + 2];
  const int r = ReadLine(line);
  if (r < 0) return 1;
  if (r == 0) {
    // A file that ends between two pairs gets its missing "EOF" supplied, and the log
    // says so once an import, in the first pass that meets the end: the check refuses
    // a file cut short inside a section before the main pass would.
    if (!g.suppliedEofLogged) {
      g.suppliedEofLogged = true;
      DxfLog(0, "\nHiányzó 'EOF' pótlása a DXF fájlban!!!\r\n"_cp);
    }
    g.suppliedEof = true;
    g.code = 0;
    std::snprintf(g.value, sizeof g.value, "EOF");
    return 0;
  }
  int32_t code = 0;
  if (!ParseInt(line, &code) || code < -5 || code > 1071) return 1;
  if (ReadLine(g.value) != 1) return 1;
  g.code = code;
  return 0;
}

int64_t DxfPairPosition(void) { return Dxf().blockPosition + Dxf().blockIndex - (Dxf().pushedBack >= 0 ? 1 : 0); }

bool DxfSeek(int64_t position) {
  DxfImportState& g = Dxf();
  LONG high = LONG(position >> 32);
  if (SetFilePointer(g.file, LONG(position & 0xFFFFFFFF), &high, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
      GetLastError() != NO_ERROR)
    return false;
  g.blockPosition = position;
  g.blockLength = 0;
  g.blockIndex = 0;
  g.eofStep = 0;
  g.pushedBack = -1;
  g.lineNumber = 0;
  return true;
}

void ClearDxfAccumulator(void) {
  DxfAccumulator& a = Dxf().acc;
  char typeName[80];
  std::memcpy(typeName, a.typeName, sizeof typeName);
  const int32_t kind = a.kind;
  a = DxfAccumulator{};
  std::memcpy(a.typeName, typeName, sizeof typeName);
  a.kind = kind;
  Dxf().mtextMode = false;
  Dxf().mtext.clear();
  Dxf().hasLastX = Dxf().hasLastY = false;
}

void ReadDxfHeaderVariables(void) {
  DxfImportState& g = Dxf();
  if (!g.variablePending) return;
  g.variablePending = false;
  const DxfAccumulator& a = g.acc;
  const char* v = g.pendingVariable;
  if (std::strstr(v, "$ACADVER") && a.hasText) {
    // "AC1009" is R12; AC1021 (2007) and later store their texts in UTF-8.
    const int version = std::strncmp(a.text, "AC", 2) == 0 ? std::atoi(a.text + 2) : 0;
    g.release14 = version == 0 || version > 1009;
    g.utf8 = version >= 1021;
  } else if (std::strstr(v, "$DWGCODEPAGE") && a.hasText3) {
    const char* n = std::strpbrk(a.text3, "0123456789");
    g.codePage = n ? std::atoi(n) : 0;
  }
  if (!g.counting && g.opt.readTables) {
    if (std::strstr(v, "$EXTMIN") && a.hasX[0] && a.hasY[0]) {
      g.extMin[0] = a.x[0], g.extMin[1] = a.y[0], g.hasExtMin = true;
    } else if (std::strstr(v, "$EXTMAX") && a.hasX[0] && a.hasY[0]) {
      g.extMax[0] = a.x[0], g.extMax[1] = a.y[0], g.hasExtMax = true;
    } else if (std::strstr(v, "$PDMODE") && a.hasInteger[0]) {
      g.pdMode = a.integer[0];
    } else if (std::strstr(v, "$PDSIZE") && a.hasReal[0]) {
      g.pdSize = a.real[0];
    } else if (std::strstr(v, "$TEXTSIZE") && a.hasReal[0]) {
      g.textSize = a.real[0];
    } else if (std::strstr(v, "$TEXTSTYLE") && a.hasStyle) {
      std::snprintf(g.defaultStyle, sizeof g.defaultStyle, "%.29s", a.style);
    }
  }
  ClearDxfAccumulator();
}

// 0 stored, 1 at "EOF", 2 at "ENDSEC", 3 when a value is not a number where the code
// asks for one (the file is refused).
int32_t StoreDxfGroup(void) {
  DxfImportState& g = Dxf();
  DxfAccumulator& a = g.acc;
  if (g.cancelled) return 0;
  const int32_t c = g.code;
  char* v = g.value;
  // Each text is decoded once: texts of code 1 (and 3 of a multi-line text) with their
  // "%%" codes below, a second pass would read the drawing's bytes as the file's.
  if (c >= 0 && c <= 9 && c != 1 && !(c == 3 && g.mtextMode)) DecodeDxfText(v, false);
  if ((c >= 10 && c <= 59) || (c >= 210 && c <= 230) || c == 1010 || c == 1020) {
    double d;
    if (!ParseReal(v, &d)) return 3;
    // An angle beyond a few thousand turns has no drawing meaning left in a double.
    if (c >= 50 && c <= 58 && std::fabs(d) > kDxfAngleMax) return 3;
    if (c >= 10 && c <= 28 && c % 10 <= 8) {
      const bool isX = c < 20;
      const int i = c % 10;
      if (g.mtextMode) (isX ? g.lastX : g.lastY) = d, (isX ? g.hasLastX : g.hasLastY) = true;
      if (g.blockBase) d -= isX ? g.base[0] : g.base[1];
      if (isX) {
        a.x[i] = d, a.hasX[i] = true;
        g.minX = std::fmin(g.minX, d), g.maxX = std::fmax(g.maxX, d);
      } else {
        a.y[i] = d, a.hasY[i] = true;
        g.minY = std::fmin(g.minY, d), g.maxY = std::fmax(g.maxY, d);
      }
      if (g.vertexListMode && !g.validating && i == 0) {
        if (isX) {
          if (!g.vertexListStarted) StartDxfVertexList();
          g.vertexX = d, g.pendingVertexX = true;
        } else if (g.pendingVertexX && g.verticesLeft > 0) {
          g.pendingVertexX = false;
          OfferDxfVertex(g.vertexX, d);
        }
      }
    } else if (c == 38) {
      a.elevation = d, a.hasElevation = true;
    } else if (c == 39) {
      a.thickness = d, a.hasThickness = true;
    } else if (c >= 40 && c <= 48) {
      a.real[c - 40] = d, a.hasReal[c - 40] = true;
      if (c == 42 && g.vertexListMode) g.pendingBulge = d;
    } else if (c >= 50 && c <= 58) {
      a.angle[c - 50] = d, a.hasAngle[c - 50] = true;
    } else if (c >= 210 && c <= 230 && c % 10 == 0) {
      a.extrusion[(c - 210) / 10] = d, a.hasExtrusion[(c - 210) / 10] = true;
    }
    return 0;
  }
  if (c == 420) {
    int32_t n;
    if (!ParseInt(v, &n)) return 3;
    // Inside a block a colour of its own is no "by block"; out of range bits are dropped.
    a.color = MapDxfTrueColour(n & 0xFFFFFF), a.hasColor = a.hasTrueColor = true;
    return 0;
  }
  if (c == 60 || c == 62 || c == 67 || c == 69 || (c >= 70 && c <= 78) || c == 90 || c == 93 || c == 1071) {
    int32_t n;
    if (!ParseInt(v, &n)) return 3;
    switch (c) {
      case 60: a.visibility = n, a.hasVisibility = true; break;
      case 62:
        if (n < 0) a.layerOff = true;
        // A true colour of the object (group 420) is its colour; the index beside it is
        // only what older readers show.
        if (a.hasTrueColor) break;
        // 256 is "by layer": the same as no colour of the object's own.
        if (n == 256) break;
        a.color = MapDxfColour(n), a.hasColor = true;
        break;
      case 67: a.space = n, a.hasSpace = true; break;
      case 69: a.viewportId = n, a.hasViewportId = true; break;
      case 90: a.count90 = n, a.hasCount90 = true; break;
      case 93:
        // A boundary path of a hatch: its vertices follow.
        for (int i = 0; i < 9; ++i) a.hasX[i] = a.hasY[i] = a.hasReal[i] = a.hasAngle[i] = a.hasInteger[i] = false;
        for (bool& e : a.hasExtrusion) e = false;
        a.count90 = n, a.hasCount90 = true;
        if (g.vertexListMode && !g.validating) {
          g.vertexListStarted = false;
          StartDxfVertexList();
        }
        break;
      case 1071: a.charSet = n, a.hasCharSet = true; break;
      default:
        a.integer[c - 70] = n, a.hasInteger[c - 70] = true;
        if (c == 72 && g.nameSeen) g.hatchEdgeType = n, g.hasHatchEdgeType = true;
        break;
    }
    return 0;
  }
  switch (c) {
    case 0: {
      if (g.variablePending) ReadDxfHeaderVariables();
      if (!g.validating) ConvertDxfEntities();
      ClearDxfAccumulator();
      g.vertexListMode = g.vertexListStarted = g.pendingVertexX = false;
      a.kind = 0;
      a.typeName[0] = 0;
      if (std::strstr(v, "EOF")) return 1;
      if (std::strstr(v, "ENDSEC")) return 2;
      g.nameSeen = false;
      g.hasHatchEdgeType = false;
      std::snprintf(a.typeName, sizeof a.typeName, "%.79s", v);
      a.hasElevation = false;
      a.kind = DxfEntityKind(a.typeName);
      if (a.kind == 20 || a.kind == 26) g.vertexListMode = true;
      // Only the entities themselves count: an MLINESTYLE object is no skipped MLINE.
      if (a.kind == 21 && std::strcmp(a.typeName, "SPLINE") == 0) ++g.splines;
      if (a.kind == 23 && std::strcmp(a.typeName, "MLINE") == 0) ++g.mlines;
      if (a.kind == 24) {
        if (!g.validating && !g.counting) DxfLog(10143, "");
        g.mtextMode = true;
        g.mtext.clear();
      }
      return 0;
    }
    case 1:
      DecodeDxfText(v, true);
      std::snprintf(a.text, sizeof a.text, "%.895s", v), a.hasText = true;
      if (g.mtextMode && g.mtext.size() < size_t(kMtextMax)) g.mtext.append(v, std::min(std::strlen(v), size_t(kMtextMax) - g.mtext.size()));
      return 0;
    case 2:
      std::snprintf(a.name, sizeof a.name, "%.895s", v), a.hasName = true;
      g.nameSeen = true;
      g.hasHatchEdgeType = false;
      return 0;
    case 3:
      if (g.mtextMode) DecodeDxfText(v, true);
      std::snprintf(a.text3, sizeof a.text3, "%.895s", v), a.hasText3 = true;
      if (g.mtextMode && g.mtext.size() < size_t(kMtextMax)) g.mtext.append(v, std::min(std::strlen(v), size_t(kMtextMax) - g.mtext.size()));
      return 0;
    case 6: std::snprintf(a.lineType, sizeof a.lineType, "%.895s", v), a.hasLineType = true; return 0;
    case 7: std::snprintf(a.style, sizeof a.style, "%.895s", v), a.hasStyle = true; return 0;
    case 8: std::snprintf(a.layer, sizeof a.layer, "%.895s", v), a.hasLayer = true; return 0;
    case 9:
      if (g.variablePending) ReadDxfHeaderVariables();
      std::snprintf(g.pendingVariable, sizeof g.pendingVariable, "%.895s", v);
      g.variablePending = true;
      return 0;
    case 1000: std::snprintf(a.faceName, sizeof a.faceName, "%.40s", v), a.hasFaceName = true; return 0;
    default: return 0;
  }
}
