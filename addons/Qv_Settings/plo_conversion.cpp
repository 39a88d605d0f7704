// The old plotter drawings read block by block and converted record by record.
#include "plo_conversion.h"

#include <cmath>
#include <cstring>

#include "line_draw.h"
#include "record_api.h"
#include "record_render.h"
#include "shape_draw.h"
#include "text_draw.h"
#include "undo.h"
#include "work_area.h"

namespace {

// Each of these type codes is followed by a data record; kIgnored's is read and dropped. Any other
// code stands alone.
enum PloType : int32_t { kPolyline = 1, kArc = 2, kText = 3, kPolygon = 4, kCoordinates = 6, kIgnored = 10 };

constexpr double kPi = 3.14159265358979323846;

// The pen code's tens digit gives colour and width (1 or 2), its unit digit the line type.
LineAttrib PenAttrib(int32_t pen) {
  // Pen 23 gives width and colour 1 with line type 3. Pen 7 has no valid digit: tens 0 becomes 1,
  // unit 7 becomes 0, so all three values are 0.
  int32_t w = pen / 10, t = pen % 10;
  if (w != 1 && w != 2) w = 1;
  if (t < 0 || t > 4) t = 0;
  return LineAttrib{t, w - 1, w - 1};
}

// Reads n reals into out (out may be null to skip them).
bool ReadFloats(PloReader& r, int32_t n, double* out) {
  for (int32_t i = 0; i < n; ++i) {
    double v = 0;
    if (!PloReadFloat(r, &v)) return false;
    if (out) out[i] = v;
  }
  return true;
}

// A record's x and y lists: the points kept (at most the work area's), all of them read.
bool ReadPoints(PloReader& r, int32_t n, double* points, int32_t* kept) {
  *kept = 0;
  // All x values come before all y values: for n = 3 the reals go to indexes 0, 2, 4, then 1, 3,
  // 5. Surplus points are still read, or the y list would start at the wrong place.
  for (int32_t axis = 0; axis < 2; ++axis)
    for (int32_t i = 0; i < n; ++i) {
      double v = 0;
      if (!PloReadFloat(r, &v)) return false;
      if (i < MAX_POLYLINE_POINTS) points[2 * i + axis] = v;
    }
  *kept = n < MAX_POLYLINE_POINTS ? n : MAX_POLYLINE_POINTS;
  for (int32_t i = 0; i < *kept; ++i) PloPointTransform(r, &points[2 * i], &points[2 * i + 1]);
  return true;
}

// Opens the data record that follows a type record: its length byte.
bool DataRecordBegin(PloReader& r) { return PloReadBlockHeader(r) >= 0; }

// What one data record became: 1 an element written, 0 nothing, -1 the conversion stops.
int32_t Polyline(PloReader& r) {
  int32_t pen = 0, n = 0;
  // Static, so it is reused by every call; only the first kept pairs belong to the current record.
  static double points[2 * MAX_POLYLINE_POINTS];
  int32_t kept = 0;
  if (!PloReadInt16(r, &pen) || !PloReadInt16(r, &n) || n < 0 || !ReadPoints(r, n, points, &kept)) return -1;
  // The record is finished before the point count is judged, so a line too short to draw still
  // leaves the reader at the next record.
  if (!PloSkipByte(r)) return -1;
  if (kept < 2) return 0;
  const LineAttrib attrib = PenAttrib(pen);
  SetLine(&attrib, kept, points);
  if (record_write(2) == -1) return -1;
  LineDraw(3);
  return 1;
}

int32_t Polygon(PloReader& r) {
  int32_t pen = 0, n = 0, ignored = 0;
  static double points[2 * MAX_POLYLINE_POINTS];
  int32_t kept = 0;
  // Like a polyline, but with one more integer between the count and the points, read only to keep
  // the place.
  if (!PloReadInt16(r, &pen) || !PloReadInt16(r, &n) || n < 0 || !PloReadInt16(r, &ignored) ||
      !ReadPoints(r, n, points, &kept))
    return -1;
  if (!PloSkipByte(r)) return -1;
  if (kept < 2) return 0;
  const LineAttrib attrib = PenAttrib(pen);
  SetLine(&attrib, kept, points);
  const BrushAttrib brush{1, 2, 0, 0};
  SetBrush(&brush);
  if (record_write(6) == -1) return -1;
  FillLineDraw(3);
  return 1;
}

int32_t Arc(PloReader& r) {
  int32_t pen = 0;
  double v[6] = {};  // radius, ignored, start angle, end angle, centre x, centre y
  if (!PloReadInt16(r, &pen) || !ReadFloats(r, 6, v) || !PloSkipByte(r)) return -1;
  const double radius = v[0], cx = v[4], cy = v[5];
  const double start = v[2] * kPi / 180, end = v[3] * kPi / 180;
  // Two opposite corners of the circle's box, then the start and end points. Centre (10, 20),
  // radius 5, 0 to 90 degrees gives (5, 25), (15, 15), (15, 20), (10, 25).
  double arc[8] = {cx - radius, cy + radius, cx + radius, cy - radius,
                   cx + radius * std::cos(start), cy + radius * std::sin(start),
                   cx + radius * std::cos(end), cy + radius * std::sin(end)};
  for (int i = 0; i < 8; i += 2) PloPointTransform(r, &arc[i], &arc[i + 1]);
  const LineAttrib attrib = PenAttrib(pen);
  SetArc(&attrib, arc);
  if (record_write(3) == -1) return -1;
  ArcDraw(3);
  return 1;
}

int32_t Text(PloReader& r) {
  int32_t size = 0, ignored = 0, length = 0;
  double height = 0, position[2] = {};
  if (!PloReadInt16(r, &size) || !PloReadInt16(r, &ignored) || !ReadFloats(r, 1, nullptr) ||
      !ReadFloats(r, 1, &height) || !PloReadInt16(r, &length) || length < 0 || !ReadFloats(r, 2, position))
    return -1;
  char characters[MAX_TEXT_CHARS] = {};
  for (int32_t i = 0; i < length; ++i) {
    const int32_t byte = PloReadByte(r);
    if (byte < 0) return -1;
    // Characters beyond the buffer are read but dropped, so the reader stays in step with the
    // record.
    if (i < MAX_TEXT_CHARS) characters[i] = static_cast<char>(byte);
  }
  if (!PloSkipByte(r)) return -1;
  PloPointTransform(r, &position[0], &position[1]);
  TextAttrib attrib{};
  // Sizes take the scale but no offset. Size 4, height 1.5 and both scales 2 give width 4 and
  // height 12.
  attrib.width = size * r.sx * 0.5;
  attrib.height = size * height * r.sy;
  SetText(&attrib, length < MAX_TEXT_CHARS ? length : MAX_TEXT_CHARS, position, characters);
  if (record_write(5) == -1) return -1;
  TextDraw(3);
  return 1;
}

// Writes no element but changes the transform for all records that follow.
int32_t Coordinates(PloReader& r) {
  double v[7] = {};  // u1, w1, u2, w2 and three ignored
  if (!ReadFloats(r, 7, v) || !PloSkipByte(r)) return -1;
  // A plotter window without width or height would scale by infinity: the transform stays.
  if (v[2] == v[0] || v[3] == v[1]) return 0;
  // The window's first corner lands on 0. With a = 0, c = 200, u1 = 100, u2 = 500 the scale is 0.5
  // and ox is 50, so x = 300 becomes 100.
  r.sx = (r.c - r.a) / (v[2] - v[0]);
  r.ox = r.sx * v[0];
  r.sy = (r.d - r.b) / (v[3] - v[1]);
  r.oy = r.sy * v[1];
  return 0;
}

}  // namespace

// Gives 0 to 255, or -1 at the end of the file or on a read error. The buffer is refilled once all
// its bytes are used.
int32_t PloFileByte(PloReader& r) {
  if (r.bufferUsed == r.bufferFill) {
    DWORD got = 0;
    if (!ReadFile(r.file, r.buffer, sizeof r.buffer, &got, nullptr) || got == 0) return -1;
    r.bufferUsed = 0;
    r.bufferFill = got;
  }
  return r.buffer[r.bufferUsed++];
}

// The block state is reset before the length is judged, so after a failure no bytes of an earlier
// block appear to remain.
int32_t PloReadBlockHeader(PloReader& r) {
  const int32_t length = PloFileByte(r);
  r.blockRead = 0;
  r.blockLength = 0;
  r.continues = false;
  if (length < 0 || length == PLO_FILE_END) return -1;
  r.continues = length == PLO_BLOCK_CONTINUES;
  r.blockLength = r.continues ? 128 : length;
  return r.blockLength;
}

// Returns -2 at the end of the record and -1 when the file ends. A value may straddle two blocks:
// the trailer and next length byte are passed over between its bytes.
int32_t PloReadByte(PloReader& r) {
  while (r.blockRead >= r.blockLength) {
    if (!r.continues) return -2;
    if (PloFileByte(r) < 0) return -1;  // the trailer of the full block
    if (PloReadBlockHeader(r) < 0) return -1;
  }
  const int32_t byte = PloFileByte(r);
  if (byte >= 0) ++r.blockRead;
  return byte;
}

// Call once per record, after its fields: with 4 of 10 bytes read it passes over the other 6 and
// the trailer, then any continuation blocks.
bool PloSkipByte(PloReader& r) {
  // What a record holds beyond the fields read is left with its block.
  for (;;) {
    while (r.blockRead < r.blockLength) {
      if (PloFileByte(r) < 0) return false;
      ++r.blockRead;
    }
    if (PloFileByte(r) < 0) return false;
    if (!r.continues) return true;
    if (PloReadBlockHeader(r) < 0) return false;
  }
}

// Low byte first, then sign-extended: bytes 254 and 255 give 65534, which becomes -2.
bool PloReadInt16(PloReader& r, int32_t* value) {
  const int32_t low = PloReadByte(r);
  if (low < 0) return false;
  const int32_t high = PloReadByte(r);
  if (high < 0) return false;
  *value = static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
  return true;
}

// Four bytes, lowest first, taken as a single-precision float: 0, 0, 128, 63 give 1.0. On failure
// the value is left unchanged.
bool PloReadFloat(PloReader& r, double* value) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) {
    const int32_t byte = PloReadByte(r);
    if (byte < 0) return false;
    bits |= static_cast<uint32_t>(byte) << (8 * i);
  }
  float f = 0;
  std::memcpy(&f, &bits, sizeof f);
  // Not a number or an infinity is no coordinate.
  if (!std::isfinite(f)) return false;
  *value = f;
  return true;
}

// The offsets are already in scaled units, so the scale comes first.
void PloPointTransform(const PloReader& r, double* x, double* y) {
  *x = *x * r.sx - r.ox;
  *y = *y * r.sy - r.oy;
}

int32_t PloRecordsConvert(PloReader& r) {
  r.sx = r.sy = 1;
  // Until a coordinates record arrives, points are only shifted so that (a, b) becomes the origin.
  r.ox = r.a;
  r.oy = r.b;
  int32_t written = 0;
  for (;;) {
    if (PloReadBlockHeader(r) < 0) break;
    int32_t type = 0;
    if (!PloReadInt16(r, &type) || !PloSkipByte(r)) break;
    int32_t result = 0;
    switch (type) {
      case kPolyline:
      case kArc:
      case kText:
      case kPolygon:
      case kCoordinates:
      case kIgnored:
        if (!DataRecordBegin(r)) return written;
        break;
      default:
        // Continues the outer loop, so the next block is read as a type record.
        continue;  // no data record follows
    }
    switch (type) {
      case kPolyline: result = Polyline(r); break;
      case kArc: result = Arc(r); break;
      case kText: result = Text(r); break;
      case kPolygon: result = Polygon(r); break;
      case kCoordinates: result = Coordinates(r); break;
      default: {
        int32_t ignored = 0;
        result = PloReadInt16(r, &ignored) && PloSkipByte(r) ? 0 : -1;
        break;
      }
    }
    // A broken record ends the conversion, but elements already written stay and are counted.
    if (result < 0) break;
    written += result;
  }
  return written;
}

int32_t PloFileConvert(const char* path) {
  PloReader r;
  r.file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (r.file == INVALID_HANDLE_VALUE) return -1;
  double header[6] = {};
  // One byte precedes the first block and is dropped. The order of the calls matters, as each
  // moves the reader on.
  const bool headerRead = PloFileByte(r) >= 0 && PloReadBlockHeader(r) >= 0 && ReadFloats(r, 6, header) &&
                          PloSkipByte(r);
  if (!headerRead) {
    CloseHandle(r.file);
    return -1;
  }
  // Must be set before PloRecordsConvert, which takes its first offsets from a and b.
  r.a = header[0], r.b = header[1], r.c = header[2], r.d = header[3];
  // Reached only with a readable header, so a refused file does not touch this state.
  set_draw_maszk(1);
  CommandTypeChange();
  const int32_t written = PloRecordsConvert(r);
  CloseHandle(r.file);
  return written;
}
