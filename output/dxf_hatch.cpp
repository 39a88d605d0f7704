// The HATCH entity: a boundary of straight edges through a filled area's points and
// one of eleven predefined pattern names that stands for the drawing's solid, hatch
// style or bitmap pattern fill, with its scale, line offsets and dash lengths.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "output_engine.h"

namespace {

DxfWriterState& W() { return DxfWriter; }

// One definition line: angle; base point; offset; dashes (texts as written).
struct HatchLine {
  const char* angle;
  const char* baseX;
  const char* baseY;
  const char* offsetX;  // null: the mapping's X
  const char* offsetY;  // null: the mapping's Y
  int dashCount;
  // Following the DXF convention, a positive length is a dash, a negative one a gap and zero a
  // dot; dashCount says how many entries are used.
  const char* dashes[6];
};

// The numbers are kept as text and written unchanged. Where x and y are null, as for BRICK, HONEY
// and SQUARE, every definition line must bring its own offsets. SOLID has no scale either and must
// not reach WriteLines.
struct Mapping {
  const char* name;
  const char* scale;  // S
  const char* x;      // X
  const char* y;      // Y
};

// Step A: bitmap patterns that look like hatch styles.
int StepA(int pattern) {
  // The result is a pattern number for HatchStyle, or -1 when the bitmap pattern has no such
  // counterpart and is left to BitmapPattern.
  switch (pattern) {
    case 32: case 38: case 40: case 46: case 48: case 54: case 56: case 62: case 77: case 79:
    case 102: case 103: case 104: case 105: case 106: case 107: return 0;
    case 33: case 41: case 49: case 57: return 1;
    case 37: case 45: case 53: case 61: return 2;
    case 34: case 39: case 42: case 47: case 50: case 55: case 58: case 63: case 76: case 78: return 3;
    case 36: case 44: case 52: case 60: return 4;
    case 35: case 43: case 51: case 59: return 5;
    default: return -1;
  }
}

// The pattern number matters after this call too, because WriteDefinition picks the angle of a
// LINE from it. An unlisted number is rewritten to 0 and gets twice the line offset of pattern 0.
Mapping HatchStyle(BrushAttrib& b) {
  switch (b.pattern) {
    case 0: case 6: return {"ANSI31", "12", "-0.44", "0.44"};
    case 1: case 7: return {"NET", "12", "0.0", "-1.5"};
    case 3: return {"LINE", "20", "-1.0", "-1.0"};
    case 4: return {"LINE", "20", "0.0", "1.0"};
    case 5: return {"LINE", "20", "-1.0", "0.0"};
    default: b.pattern = 0; return {"ANSI31", "12", "-0.88", "0.88"};
  }
}

Mapping BitmapPattern(BrushAttrib& b) {
  const int n = b.pattern;
  // Rewrites the brush as a hatch style, so that the definition is chosen by the new number:
  // bitmap pattern 2 becomes kind 1, pattern 3, a LINE at 135 degrees.
  auto toHatch = [&](int number) {
    b.kind = 1;
    b.pattern = number;
  };
  // A negative pattern number becomes a solid fill.
  if (n < 0) {
    b.kind = 0;
    return {"SOLID", nullptr, nullptr, nullptr};
  }
  switch (n) {
    case 0: case 5: toHatch(0); return {"ANSI31", "8", "-0.22", "0.22"};
    case 1: toHatch(1); return {"NET", "8", "0.0", "-1.5"};
    case 6: toHatch(1); return {"NET", "6", "0.0", "-1.5"};
    case 2: case 7: toHatch(3); return {"LINE", "10", "-0.8", "-0.8"};
    case 3: case 8: toHatch(5); return {"LINE", "10", "-0.8", "0.0"};
    case 4: case 9: toHatch(4); return {"LINE", "10", "0.0", "0.8"};
    case 10: case 14: b.pattern = 0; return {"DOTS", "10", "0.3125", "0.625"};
    case 11: case 15: b.pattern = 0; return {"DOTS", "16", "0.5", "1.0"};
    case 12: case 24: b.pattern = 0; return {"DOTS", "24", "0.6875", "1.375"};
    case 13: b.pattern = 0; return {"DOTS", "36", "1.1225", "2.25"};
    // Patterns 64 to 75 leave the brush unchanged; their direction and dash lengths are chosen in
    // WriteDefinition from the original number.
    case 64: case 66: return {"DASH", "6", "0.0", "1.0"};
    case 65: case 67: return {"DASH", "6", "-1.0", "0.0"};
    case 68: case 70: return {"DASH", "12", "0.0", "2.0"};
    case 69: case 71: return {"DASH", "12", "-2.0", "0.0"};
    case 72: return {"MUDST", "6", "3.0", "1.5"};
    case 73: return {"MUDST", "6", "-1.5", "3.0"};
    case 74: return {"MUDST", "12", "6.0", "3.0"};
    case 75: return {"MUDST", "12", "-3.0", "6.0"};
    default: break;
  }
  if (n >= 80 && n <= 95) return {"BRICK", "8.0", nullptr, nullptr};
  if (n == 96 || n == 97 || n == 100 || n == 101) return {"HONEY", "8.0", nullptr, nullptr};
  if (n == 98 || n == 99) return {"SQUARE", "10.0", nullptr, nullptr};
  // 16 to 23, 25 to 31, 108 and above.
  b.pattern = 1;
  return {"AR-HBONE", "0.4444", "0.0", "2.5139"};
}

// Changes the brush it is given, which WriteDxfHatch receives from its caller, so the new kind and
// pattern remain after the export of the area.
Mapping MapFill(BrushAttrib& b) {
  // This must run before the kind is tested, as it can turn kind 2 into kind 1. Bitmap pattern 40
  // becomes hatch 0 and gets ANSI31 at scale 12, while bitmap pattern 0 stays kind 2 and gets it
  // at scale 8.
  if (b.kind == 2) {
    const int a = StepA(b.pattern);
    if (a >= 0) {
      b.kind = 1;
      b.pattern = a;
    }
  }
  if (b.kind == 0 || b.kind == 3) return {"SOLID", nullptr, nullptr, nullptr};
  if (b.kind == 2) return BitmapPattern(b);
  return HatchStyle(b);
}

void WriteLines(const Mapping& m, const char* patternAngle, const HatchLine* lines, int count) {
  DxfPrintf(" 52\r\n%s\r\n", patternAngle);
  DxfPrintf(" 41\r\n%s\r\n", m.scale);
  DxfPrintf(" 77\r\n     0\r\n");
  // Code 78 announces how many definition lines follow, so count must match the array passed in.
  DxfPrintf(" 78\r\n     %i\r\n", count);
  for (int i = 0; i < count; ++i) {
    const HatchLine& l = lines[i];
    DxfPrintf(" 53\r\n%s\r\n 43\r\n%s\r\n 44\r\n%s\r\n", l.angle, l.baseX, l.baseY);
    // A line without its own offset takes the one from the mapping, so one definition serves
    // several spacings.
    DxfPrintf(" 45\r\n%s\r\n", l.offsetX ? l.offsetX : m.x);
    DxfPrintf(" 46\r\n%s\r\n", l.offsetY ? l.offsetY : m.y);
    DxfPrintf(" 79\r\n     %i\r\n", l.dashCount);
    for (int k = 0; k < l.dashCount; ++k) DxfPrintf(" 49\r\n%s\r\n", l.dashes[k]);
  }
}

void WriteDefinition(const Mapping& m, const BrushAttrib& b, int originalPattern) {
  const std::string_view name = m.name;
  if (name == "ANSI31") {
    const HatchLine l[] = {{"45.0", "0.0", "0.0", nullptr, nullptr, 0, {}}};
    WriteLines(m, "0.0", l, 1);
  } else if (name == "NET") {
    // The second set of lines runs at 90 degrees and needs its own offset, since the mapping's
    // belongs to the horizontal set.
    const HatchLine l[] = {{"0.0", "0.0", "0.0", nullptr, nullptr, 0, {}},
                           {"90.0", "0.0", "0.0", "-1.5", "0.0", 0, {}}};
    WriteLines(m, "0.0", l, 2);
  } else if (name == "LINE") {
    // Reads the mapped number, not the original: bitmap pattern 7 has become 3 by now and gives
    // 135 degrees, whereas 7 itself would end up at 90.
    const char* angle = b.pattern == 3 ? "135.0" : b.pattern == 4 ? "0.0" : "90.0";
    const HatchLine l[] = {{angle, "0.0", "0.0", nullptr, nullptr, 0, {}}};
    WriteLines(m, angle, l, 1);
  } else if (name == "DOTS") {
    char minusY[32];
    // A zero-length dash followed by a gap of Y gives the dots: Y 0.625 yields the dashes 0.0 and
    // -0.625. Putting a minus in front works because the Y texts of the DOTS mappings carry no
    // sign.
    std::snprintf(minusY, sizeof minusY, "-%s", m.y);
    const HatchLine l[] = {{"0.0", "0.0", "0.0", nullptr, nullptr, 2, {"0.0", minusY}}};
    WriteLines(m, "0.0", l, 1);
  } else if (name == "AR-HBONE") {
    const HatchLine l[] = {{"45.0", "0.0", "0.0", nullptr, nullptr, 2, {"5.3328", "-1.7776"}},
                           {"135.0", "1.25695301435", "1.25695301435", nullptr, nullptr, 2, {"5.3328", "-1.7776"}}};
    WriteLines(m, "0.0", l, 2);
  } else if (name == "DASH") {
    const int p = originalPattern;
    const char* angle = (p == 64 || p == 66 || p == 68 || p == 70) ? "45.0" : "135.0";
    const char* d1 = "0.75";
    const char* d2 = "-0.75";
    // Patterns 65, 67, 68 and 70 start with the gap, the other four with the dash. Patterns 68 to
    // 71 use lengths twice those of 64 to 67.
    if (p == 65 || p == 67) d1 = "-0.75", d2 = "0.75";
    if (p == 68 || p == 70) d1 = "-1.5", d2 = "1.5";
    if (p == 69 || p == 71) d1 = "1.5", d2 = "-1.5";
    const HatchLine l[] = {{angle, "0.0", "0.0", nullptr, nullptr, 2, {d1, d2}}};
    WriteLines(m, angle, l, 1);
  } else if (name == "MUDST") {
    const int p = originalPattern;
    const char* angle = (p == 72 || p == 74) ? "0.0" : "90.0";
    const bool small = p == 72 || p == 73;
    // One dash and two dots, each followed by a gap. The small form has half the lengths of the
    // large one, in step with the halved scale in its mapping.
    const HatchLine l[] = {{angle, "0.0", "0.0", nullptr, nullptr, 6,
                            {small ? "1.5" : "3.0", small ? "-1.5" : "-3.0", "0.0", small ? "-1.5" : "-3.0", "0.0",
                             small ? "-1.5" : "-3.0"}}};
    WriteLines(m, angle, l, 1);
  } else if (name == "BRICK") {
    // The mapping of BRICK has null offsets, so all three lines state theirs. The two vertical
    // sets have opposite dash phases, which staggers the joints from row to row.
    const HatchLine l[] = {{"0.0", "0.0", "0.0", "0.0", "2.0", 0, {}},
                           {"90.0", "0.0", "0.0", "-4.0", "0.0000000000000002", 2, {"2.0", "-2.0"}},
                           {"90.0", "2.0", "0.0", "-4.0", "0.0000000000000002", 2, {"-2.0", "2.0"}}};
    WriteLines(m, "0.0", l, 3);
  } else if (name == "HONEY") {
    const HatchLine l[] = {{"0.0", "0.0", "0.0", "2.25", "1.2990381", 2, {"1.5", "-3.0"}},
                           {"120.0", "0.0", "0.0", "-2.249999995083869", "1.299038108514987", 2, {"1.5", "-3.0"}},
                           {"60.0", "0.0", "0.0", "0.0000000049161305", "2.598076208514987", 2, {"-3.0", "1.5"}}};
    WriteLines(m, "0.0", l, 3);
  } else if (name == "SQUARE") {
    const HatchLine l[] = {{"0.0", "0.0", "0.0", "0.0", "1.25", 2, {"1.25", "-1.25"}},
                           {"90.0", "0.0", "0.0", "-1.25", "0.0000000000000001", 2, {"1.25", "-1.25"}}};
    WriteLines(m, "0.0", l, 2);
  }
}

}  // namespace

void WriteDxfHatch(int32_t layer, BrushAttrib* attrib, int32_t count, const double* points) {
  DxfWriterState& w = W();
  if (count < 2) return;
  // Saved before MapFill rewrites the brush; the DASH and MUDST definitions are chosen by this
  // number.
  const int originalPattern = attrib->pattern;
  const int originalKind = attrib->kind;
  DxfPrintf("  0\r\nHATCH\r\n  8\r\n%s\r\n", DxfLayerName(layer));
  if (w.release14)
    DxfPrintf("  5\r\n%x\r\n100\r\nAcDbEntity\r\n100\r\nAcDbHatch\r\n", static_cast<unsigned>(w.handleH++));
  const int32_t color = originalKind == 3 ? 250 : (attrib->color >= 0 && attrib->color < 32 ? w.colorMap[attrib->color] : 7);
  DxfPrintf("62\r\n%i\r\n", color);
  DxfPrintf(" 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n");
  DxfPrintf("210\r\n0.0\r\n220\r\n0.0\r\n230\r\n1.0\r\n");
  // Maps the fill before the name is written, since the name, the solid flag and the definition
  // all depend on the result.
  const Mapping m = MapFill(*attrib);
  const bool solid = std::strcmp(m.name, "SOLID") == 0;
  DxfPrintf("  2\r\n%s\r\n", m.name);
  DxfPrintf(" 70\r\n   %i\r\n", solid ? 1 : 0);
  DxfPrintf(" 71\r\n   0\r\n");
  DxfPrintf(" 91\r\n   1\r\n");
  DxfPrintf(" 92\r\n   1\r\n");
  // A boundary path must be closed: a polygon whose last point is not its first gets
  // the edge back to it, or readers lose its last side.
  const bool closed = points[0] == points[2 * count - 2] && points[1] == points[2 * count - 1];
  const int32_t edges = closed ? count - 1 : count;
  DxfPrintf(" 93\r\n   %i\r\n", edges);
  for (int32_t i = 0; i < edges; ++i) {
    // For an open polygon the modulo leads the last edge back to point 0. In a closed one the
    // index stops at the repeated point.
    const int32_t j = (i + 1) % count;
    DxfPrintf(" 72\r\n   1\r\n");
    DxfWriteNumber(" 10", w.scale * points[2 * i] + w.offsetX);
    DxfWriteNumber(" 20", w.scale * points[2 * i + 1] + w.offsetY);
    DxfWriteNumber(" 11", w.scale * points[2 * j] + w.offsetX);
    DxfWriteNumber(" 21", w.scale * points[2 * j + 1] + w.offsetY);
  }
  DxfPrintf(" 97\r\n   0\r\n");
  DxfPrintf(" 75\r\n   0\r\n");
  DxfPrintf(" 76\r\n   1\r\n");
  // A solid fill has no pattern lines, and its mapping has no scale text to write.
  if (!solid) WriteDefinition(m, *attrib, originalPattern);
  // One seed point is announced, and the two coordinates after it are that point.
  DxfPrintf(" 98\r\n   1\r\n");
  DxfPrintf(" 10\r\n0.0\r\n");
  DxfPrintf(" 20\r\n0.0\r\n");
}
