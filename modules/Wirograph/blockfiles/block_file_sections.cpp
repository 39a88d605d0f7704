// The sections of a logical block file.
#include "blockfiles/block_file_sections.h"

#include <cstring>

#include "le_bytes.h"

namespace circuit {

namespace {

void Append(BlockFileSink& out, const void* bytes, size_t n) {
  const auto* b = static_cast<const uint8_t*>(bytes);
  out.insert(out.end(), b, b + n);
}

void AppendI32(BlockFileSink& out, int32_t v) {
  uint8_t b[4];
  le::PutI32(b, v);
  Append(out, b, 4);
}

// The limits are last indexes, not counts, so 0 by 0 is a rectangle of one cell and the grid's own
// last column and row still fit.
bool RectangleFits(int32_t w, int32_t h) { return w >= 0 && h >= 0 && w < logical::kLogicalColumns && h < logical::kLogicalRows; }

// The sparse entries of one plane: column, row and value of each non-zero cell that
// `wanted` lets through, in row order.
template <typename Wanted>
void WriteSparse(BlockFileSink& out, const char* tag, const BlockPlanes& planes, int plane, int32_t w, int32_t h,
                 Wanted wanted) {
  if (!RectangleFits(w, h)) return;
  // The entries are gathered apart because their count stands before them in the file. When no
  // cell qualifies, the tag is left out too.
  BlockFileSink entries;
  uint16_t count = 0;
  for (int32_t r = 0; r <= h; ++r)
    for (int32_t c = 0; c <= w; ++c) {
      const int32_t v = planes.At(plane, c, r);
      if (v == 0 || !wanted(c, r)) continue;
      entries.push_back(static_cast<uint8_t>(c));
      entries.push_back(static_cast<uint8_t>(r));
      AppendI32(entries, v);
      ++count;
    }
  if (count == 0) return;
  Append(out, tag, kBlockTagBytes);
  uint8_t n[2];
  le::PutU16(n, count);
  Append(out, n, 2);
  Append(out, entries.data(), entries.size());
}

// One dense row of (w + 1) cells into row r of a plane.
bool ReadRow(BlockFileSource& in, BlockPlanes& planes, int plane, int32_t w, int32_t r) {
  uint8_t row[logical::kLogicalColumns * 4];
  // The buffer holds one row of the widest block, so `w` must have passed RectangleFits before the
  // call. Both readers of dense rows check that first.
  const size_t n = static_cast<size_t>(w + 1) * 4;
  if (!in.Take(row, n)) return false;
  for (int32_t c = 0; c <= w; ++c) planes.At(plane, c, r) = le::I32(row + 4 * c);
  return true;
}

}  // namespace

bool BlockFileSource::Take(void* out, size_t n) {
  // A read takes all `n` bytes or none: a short source returns false with `position` and `out`
  // untouched. ReadBlockSections relies on this to find the end of the file.
  if (Left() < n) return false;
  std::memcpy(out, bytes + position, n);
  position += n;
  return true;
}

void WriteBlockSize(BlockFileSink& out, int32_t w, int32_t h) {
  Append(out, kBlockTagSize, kBlockTagBytes);
  out.push_back(static_cast<uint8_t>(w));
  out.push_back(static_cast<uint8_t>(h));
}

void WriteDensePlane(BlockFileSink& out, const char* tag, const BlockPlanes& planes, int plane, int32_t w,
                     int32_t h) {
  if (!RectangleFits(w, h)) return;
  // The scan stops at the first non-zero cell. A plane of zeros writes no section, and a reader
  // then leaves its own plane as it was, so a target must start with cleared planes to get the
  // zeros back.
  bool any = false;
  for (int32_t r = 0; r <= h && !any; ++r)
    for (int32_t c = 0; c <= w && !any; ++c) any = planes.At(plane, c, r) != 0;
  if (!any) return;
  Append(out, tag, kBlockTagBytes);
  for (int32_t r = 0; r <= h; ++r)
    for (int32_t c = 0; c <= w; ++c) AppendI32(out, planes.At(plane, c, r));
}

void WriteSparsePlane(BlockFileSink& out, const char* tag, const BlockPlanes& planes, int plane, int32_t w,
                      int32_t h) {
  WriteSparse(out, tag, planes, plane, w, h, [](int32_t, int32_t) { return true; });
}

// Three conditions pick the cell: it is not occupied, it carries the stop mark, and the low byte
// of its word in plane 5 is not zero. A word with only higher bits set is not written.
bool TerminalLabelCell(const BlockPlanes& planes, int32_t column, int32_t row) {
  const int32_t flags = planes.At(1, column, row);
  return !(flags & raster::kCellOccupied) && (flags & raster::kCellStopMark) && (planes.At(5, column, row) & 0xFF) != 0;
}

void WriteTerminalLabelPlane(BlockFileSink& out, const char* tag, const BlockPlanes& planes, int32_t w, int32_t h) {
  WriteSparse(out, tag, planes, 5, w, h,
              [&planes](int32_t c, int32_t r) { return TerminalLabelCell(planes, c, r); });
}

int32_t ReadBlockSize(BlockFileSource& in, BlockReadTarget& to) {
  uint8_t extent[2];
  if (!in.Take(extent, 2)) return 1;
  // A block larger than the page would be read past the planes.
  if (!RectangleFits(extent[0], extent[1])) return 1;
  // The extent is stored only once it has passed the check. The dense planes carry no size of
  // their own, so this section has to precede them in the file.
  to.lastColumn = extent[0];
  to.lastRow = extent[1];
  return 0;
}

int32_t ReadDensePlane(BlockFileSource& in, BlockReadTarget& to, int plane) {
  // The extent is checked again here because it comes from the target, which a caller may have
  // filled without ReadBlockSize.
  if (!RectangleFits(to.lastColumn, to.lastRow)) return 1;
  for (int32_t r = 0; r <= to.lastRow; ++r)
    if (!ReadRow(in, *to.planes, plane, to.lastColumn, r)) return 1;
  return 0;
}

int32_t ReadSparsePlane(BlockFileSource& in, BlockReadTarget& to, int plane) {
  uint8_t n[2];
  if (!in.Take(n, 2)) return 1;
  // Each entry takes six bytes: column, row and a 32-bit value. A count of 2 is therefore followed
  // by 12 bytes.
  const uint16_t count = le::U16(n);
  for (uint16_t k = 0; k < count; ++k) {
    uint8_t e[6];
    if (!in.Take(e, 6)) return 1;
    // Cells are checked against the grid, not against the block's extent. Entries read before a
    // bad one stay in the plane although the call returns 1.
    if (e[0] >= logical::kLogicalColumns || e[1] >= logical::kLogicalRows) return 1;
    to.planes->At(plane, e[0], e[1]) = le::I32(e + 2);
  }
  return 0;
}

int32_t ReadBlockSections(BlockFileSource& in, BlockReadTarget& to) {
  for (;;) {
    char tag[kBlockTagBytes + 1] = {};
    // Fewer than ten bytes left, or a tag that starts with a zero byte, is the regular end and
    // counts as success. A failure comes only from inside a section.
    if (!in.Take(tag, kBlockTagBytes) || tag[0] == 0) return 0;
    int32_t failed = 0;
    if (std::memcmp(tag, kBlockTagSize, kBlockTagBytes) == 0) {
      failed = ReadBlockSize(in, to);
    } else if (std::memcmp(tag, kBlockTagFlags, kBlockTagBytes) == 0) {
      failed = ReadDensePlane(in, to, 1);
      // The mark depends on the flags plane alone: a file with the other planes but without this
      // one leaves it unchanged.
      if (!failed) to.mark = kBlockLogicalDataMark;
    } else if (std::memcmp(tag, kBlockTagContent, kBlockTagBytes) == 0) {
      failed = ReadDensePlane(in, to, 3);
    } else if (std::memcmp(tag, kBlockTagLinks, kBlockTagBytes) == 0) {
      failed = ReadSparsePlane(in, to, 2);
    } else if (std::memcmp(tag, kBlockTagCables, kBlockTagBytes) == 0) {
      failed = ReadSparsePlane(in, to, 4);
    } else if (std::memcmp(tag, kBlockTagLabels, kBlockTagBytes) == 0) {
      failed = ReadSparsePlane(in, to, 5);
    } else if (std::memcmp(tag, kBlockTagXml, kBlockTagBytes) == 0) {
      // The XML part runs to the end of the file.
      to.xmlBytes = in.bytes + in.position;
      // The length must be taken before the position moves to the end. `xmlBytes` points into the
      // source's own bytes, so these must outlive the target's use of it. With nothing left, the
      // next Take fails and ends the loop with 0.
      to.xmlSize = in.Left();
      in.position = in.size;
    }
    // An unknown tag carries nothing: the next ten bytes are the next tag.
    if (failed) return 1;
  }
}

int32_t ReadOldBlockPlanes(BlockFileSource& in, BlockReadTarget& to) {
  uint8_t extent[8];
  if (!in.Take(extent, 8)) return 1;
  const int32_t w = le::I32(extent), h = le::I32(extent + 4);
  // Without cells the block keeps its extent and planes.
  if (w <= 0 || h <= 0) return 0;
  if (!RectangleFits(w, h)) return 1;
  to.lastColumn = w;
  to.lastRow = h;
  // The rows are interleaved: row 0 of planes 1, 3, 2 and 4, then row 1 of the same planes, and so
  // on; the label rows follow in one run. With w = 2 and h = 1 a row has 12 bytes, the four planes
  // take 96 and the labels 24.
  constexpr int kRowPlanes[4] = {1, 3, 2, 4};
  for (int32_t r = 0; r <= h; ++r)
    for (int plane : kRowPlanes)
      if (!ReadRow(in, *to.planes, plane, w, r)) return 1;
  // The label rows came later: a file without them, or cut inside them, is still sound.
  for (int32_t r = 0; r <= h; ++r)
    if (!ReadRow(in, *to.planes, 5, w, r)) break;
  // The mark is set as soon as the first four planes are complete, whatever became of the label
  // rows.
  to.mark = kBlockLogicalDataMark;
  return 0;
}

}  // namespace circuit
