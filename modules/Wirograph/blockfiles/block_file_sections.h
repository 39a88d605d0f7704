// The sections of a logical block file: the extent, the dense planes (cell flags and
// content), the sparse planes (links, cable data, terminal labels) and the planes of
// the older 6.00 files, written into and read from bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "blocks/block_work.h"

namespace circuit {

constexpr char kBlockTagSize[] = "<BLK_Size>";
constexpr char kBlockTagFlags[] = "<LOG_Halo>";
constexpr char kBlockTagContent[] = "<LOG_Leir>";
constexpr char kBlockTagLinks[] = "<LOG_Kieg>";
constexpr char kBlockTagCables[] = "<LOG_Wire>";
constexpr char kBlockTagLabels[] = "<LOG_Term>";
constexpr char kBlockTagXml[] = "<XML_Data>";
constexpr size_t kBlockTagBytes = 10;
// The logical-data mark of a block whose cell flags were read.
constexpr int32_t kBlockLogicalDataMark = 1024;

using BlockFileSink = std::vector<uint8_t>;

// A block file being read: its bytes and where the next read starts.
struct BlockFileSource {
  const uint8_t* bytes = nullptr;
  size_t size = 0;
  size_t position = 0;
  size_t Left() const { return size - position; }
  bool Take(void* out, size_t n);
};

// What a read fills: the planes, the extent and the logical-data mark.
struct BlockReadTarget {
  BlockPlanes* planes = nullptr;
  int32_t lastColumn = 0;
  int32_t lastRow = 0;
  int32_t mark = 0;
  // Where the XML part starts and its length; none when `xmlBytes` is null.
  const uint8_t* xmlBytes = nullptr;
  size_t xmlSize = 0;
};

// Writers, over the cells of columns 0..w and rows 0..h; each writes nothing when the
// rectangle holds nothing for it.
void WriteBlockSize(BlockFileSink& out, int32_t w, int32_t h);
void WriteDensePlane(BlockFileSink& out, const char* tag, const BlockPlanes& planes, int plane, int32_t w,
                     int32_t h);
void WriteSparsePlane(BlockFileSink& out, const char* tag, const BlockPlanes& planes, int plane, int32_t w,
                      int32_t h);
void WriteTerminalLabelPlane(BlockFileSink& out, const char* tag, const BlockPlanes& planes, int32_t w, int32_t h);
// A terminal cell whose label word travels with the block.
bool TerminalLabelCell(const BlockPlanes& planes, int32_t column, int32_t row);

// Readers: 0 when read, 1 when the file is short there or names a cell outside the grid.
int32_t ReadBlockSize(BlockFileSource& in, BlockReadTarget& to);
int32_t ReadDensePlane(BlockFileSource& in, BlockReadTarget& to, int plane);
int32_t ReadSparsePlane(BlockFileSource& in, BlockReadTarget& to, int plane);
// The tag loop of a 9.00 file after its signature; the XML part is handed back in `to`.
int32_t ReadBlockSections(BlockFileSource& in, BlockReadTarget& to);
// The planes of a 6.00 file after its signature.
int32_t ReadOldBlockPlanes(BlockFileSource& in, BlockReadTarget& to);

}  // namespace circuit
