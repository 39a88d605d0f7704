// The logical part of a block (the ".Lbk" file and the payload of the logical
// clipboard): its header, its size, four raster planes, the potential words of its
// terminal cells and its XML data. Read into and written from the block work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "win32.h"

namespace circuit {

constexpr char kBlockFileHeader[] = "TarvoCAD VOLMARK V9.00:Blokk:";
constexpr char kBlockFileHeaderOld[] = "TarvoCAD VOLMARK V6.00:Blokk:";
constexpr size_t kBlockFileHeaderBytes = sizeof kBlockFileHeader;
static_assert(kBlockFileHeaderBytes == 30);

// The bytes of a block file made from the block work.
std::vector<uint8_t> BlockFileBytes();
// The block file's bytes taken into the block work; 0, 1 for an unrecognised header,
// 2 for a damaged body. On failure the block planes and size are cleared.
int32_t BlockFileBytesRead(const uint8_t* bytes, size_t size, int32_t* oldHeader);

// 0 when written; 1 when the file could not be created (box 25 with its name). A write
// that fails leaves no file behind.
int32_t WriteBlockFile(const char* path, HWND owner);
// 0 when loaded; 1 when the file does not open (box 25), its header is not a block's or
// its body is damaged (box 23).
int32_t ReadBlockFile(const char* path, HWND owner, int32_t* oldHeader);

// The name with the extension forced to `extension` (".Blk" or ".Lbk"); nonzero when
// the result does not fit `size`.
int32_t BlockFileNameExtension(char* name, size_t size, const char* extension);

// The XML groups of the block file (mounting places, bus wires, bus groups, wires,
// terminals, raster, devices, symbols) until the block stores exist: none written, and
// what a file holds there is skipped.
void BlockXmlGroupsWriteStandIn(std::vector<uint8_t>& out);

}  // namespace circuit
