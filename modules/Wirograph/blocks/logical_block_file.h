// The logical part of a block (the ".Lbk" file and the payload of the logical
// clipboard): its signature, its extent, the five raster planes of its rectangle and
// the XML part with the field records its cells refer to. Read into and written from
// the block work; the older 6.00 files are read, never written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "win32.h"

namespace modulekit {
class FileBeside;
}  // namespace modulekit

namespace circuit {

constexpr char kBlockFileHeader[] = "TarvoCAD VOLMARK V9.00:Blokk:";
constexpr char kBlockFileHeaderOld[] = "TarvoCAD VOLMARK V6.00:Blokk:";
constexpr size_t kBlockFileHeaderBytes = sizeof kBlockFileHeader;
static_assert(kBlockFileHeaderBytes == 30);

// The bytes of a block file made from the block work as the save preparation left it; the wire types of the current
// drawing's drawn wires go into its XML part.
std::vector<uint8_t> BlockFileBytes();
// The block file's bytes taken into the block work: the cells the file carries
// overwrite those of the block planes, and its XML part fills the block's records.
// 0; 1 for an unrecognised signature (the block untouched); 2 for a damaged body, 3 for
// a symbol without its frame (both with the block planes, extent, logical-data mark and
// the block's records and devices cleared). `name` names the file in the
// XML reader's error texts.
int32_t BlockFileBytesRead(const uint8_t* bytes, size_t size, int32_t* oldHeader, const char* name = "");

// 0 when written; 1 when the file could not be created (box 25 with its name). A write
// that fails leaves no file behind.
int32_t WriteBlockFile(const char* path, HWND owner);
// The same written into `file`, beside its place, and left there for the caller to put
// in place (a pair of files is put in place together); 0, or 1 with the failure told.
int32_t WriteBlockFileBeside(modulekit::FileBeside& file, HWND owner);
// 0 when loaded; 1 when the file does not open (box 25), its header is not a block's or
// its body is damaged (box 23).
int32_t ReadBlockFile(const char* path, HWND owner, int32_t* oldHeader);

// The name with the extension forced to `extension` (".Blk" or ".Lbk"); nonzero when
// the result does not fit `size`.
int32_t BlockFileNameExtension(char* name, size_t size, const char* extension);

}  // namespace circuit
