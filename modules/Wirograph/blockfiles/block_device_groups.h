// The XML groups of a logical block file that carry what its symbol cells refer to:
// Raster (a point per placed device symbol, box and free symbol), Devices (each device
// with its sub-devices, symbols, boxes, materials and function texts) and Symbols (the
// free symbols with their frames). The save preparation collects them from the block
// planes and the field's device records; the readers rebuild them into the block's
// device tables and symbol table, from which the paste places them.
#pragma once

#include <cstdint>

namespace circuit {

// The block planes made ready for saving (mounting-place marks carry their field, the
// cells that stay behind dropped, device symbols standing as plain symbols of their
// drawing symbol) and the raster points and devices collected; the lists start empty.
void PrepareBlockForSave();

// The block's cells of part code 252 (cable marks) made ready for placement as for
// saving: each keeps its reference field and its sign and core values, and of its links
// only the low byte and bits 29-30; what tied it to the page it came from goes.
void PrepareBlockSpecialCells();

struct BlockPlanes;
// Blocks saved before their box cells kept the box bit carry each box as an origin with no
// content at all: the read block's box points and their devices' box records (width and
// height) give the bit back to the box's cells, so such a box is pasted as a box.
void BlockBoxCellsRestore(BlockPlanes& planes, int32_t lastColumn, int32_t lastRow);

// A raster point appended (at most 256) and, for a device symbol of a device not yet in
// the table (at most 128), the device copied in from the field; 1 when the tables
// cannot be made, else 0.
int32_t AddBlockRasterPoint(int32_t column, int32_t row, int32_t device, int32_t symbol, int32_t box);

// Writers: 0 when done (also with nothing to write), 1 after the XML writer reported an
// error. The block extent is the block work's.
int32_t WriteBlockRaster();
int32_t WriteBlockDevices();
int32_t WriteBlockSymbols();

// Readers, called at their group's start tag with the extent being read: 0, or 1 when
// the tables cannot be made. A group the file ends in stops there, read so far.
int32_t ReadBlockRaster(int32_t lastColumn, int32_t lastRow);
int32_t ReadBlockDevices(int32_t lastColumn, int32_t lastRow);
int32_t ReadBlockSymbols();

// 1 when the block's symbol table holds a symbol in use without a frame number.
int32_t BlockSymbolWithoutFrame();

}  // namespace circuit
