// The block file's logical part.
#include "blocks/logical_block_file.h"

#include <cstring>

#include <algorithm>
#include <string>

#include "blockfiles/block_data_groups.h"
#include "blockfiles/block_device_groups.h"
#include "blockfiles/block_file_sections.h"
#include "blocks/block_designations.h"
#include "blocks/block_devices.h"
#include "blocks/block_work.h"
#include "blocks/redirect_catalogue.h"
#include "logical/logical_page.h"
#include "appl_dll_vez_mu.h"
#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "record_api.h"
#include "raster/wires/drawn_wires.h"
#include "message_box.h"
#include "volmarkmain.h"
#include "win32_file.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr int32_t kBoxCannotOpen = 25;
constexpr int32_t kBoxNotBlock = 23;
constexpr int32_t kBoxSymbolWithoutFrame = 447;
// BlockFileBytesRead's refusal of a block with a symbol whose frame it lacks.
constexpr int32_t kReadSymbolWithoutFrame = 3;
// A block file is its planes and its records; anything far larger is not one.
constexpr DWORD kBlockFileMaxBytes = 64u << 20;

void ClearBlock() {
  ClearBlockPlanes();
  // Nothing of a block that could not be taken over stays for the redirection.
  BlockRecordsFree();
  FreeBlockDeviceTables();
  BlockWork().lastColumnIndex = 0;
  BlockWork().lastRowIndex = 0;
  BlockWork().kindWord = 0;
}

// The wire types that the drawn wires of the current record buffer have, by list index.
void WireTypesUsed(uint8_t* used) {
  ApplDllVezMu* host = ModuleHost();
  const int32_t skip = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 0;
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    const int32_t graphic = type == REC_POLYLINE ? GetGrafikType() : 0;
    if (raster::IsDrawnWireType(graphic)) used[graphic - raster::kDrawnWireBaseType] = 1;
  }
  if (host) host->GroupSkipMode = skip;
}

}  // namespace

std::vector<uint8_t> BlockFileBytes() {
  const BlockWorkState& w = BlockWork();
  BlockFileSink out(kBlockFileHeader, kBlockFileHeader + kBlockFileHeaderBytes);
  const int32_t cw = w.lastColumnIndex, ch = w.lastRowIndex;
  // A block one cell wide or high is a block too: its cells go into the file with it.
  if (!w.planes.Ready() || cw < 0 || ch < 0 || cw >= logical::kLogicalColumns || ch >= logical::kLogicalRows) return out;
  WriteBlockSize(out, cw, ch);
  WriteDensePlane(out, kBlockTagFlags, w.planes, 1, cw, ch);
  WriteDensePlane(out, kBlockTagContent, w.planes, 3, cw, ch);
  WriteSparsePlane(out, kBlockTagLinks, w.planes, 2, cw, ch);
  WriteSparsePlane(out, kBlockTagCables, w.planes, 4, cw, ch);
  WriteTerminalLabelPlane(out, kBlockTagLabels, w.planes, cw, ch);
  out.insert(out.end(), kBlockTagXml, kBlockTagXml + kBlockTagBytes);
  uint8_t used[raster::kDrawnWireSlots] = {};
  WireTypesUsed(used);
  std::string xml;
  WriteBlockXmlData("", w.planes, cw, ch, used, xml);
  out.insert(out.end(), xml.begin(), xml.end());
  return out;
}

int32_t BlockFileBytesRead(const uint8_t* bytes, size_t size, int32_t* oldHeader, const char* name) {
  BlockWorkState& w = BlockWork();
  if (oldHeader) *oldHeader = 0;
  if (!bytes || size < kBlockFileHeaderBytes || !w.planes.Ready()) return 1;
  const bool old = std::memcmp(bytes, kBlockFileHeaderOld, kBlockFileHeaderBytes) == 0;
  if (!old && std::memcmp(bytes, kBlockFileHeader, kBlockFileHeaderBytes) != 0) return 1;
  if (oldHeader) *oldHeader = old ? 1 : 0;
  // The file's cells go over a copy of the planes, so a file cut short leaves nothing
  // of it behind.
  BlockPlanes read;
  if (!BlockPlanesAllocate(read)) return 2;
  BlockPlanesCopy(read, w.planes);
  BlockReadTarget to;
  to.planes = &read;
  to.lastColumn = std::clamp(w.lastColumnIndex, 0, logical::kLogicalColumns - 1);
  to.lastRow = std::clamp(w.lastRowIndex, 0, logical::kLogicalRows - 1);
  to.mark = w.kindWord;
  BlockFileSource in{bytes, size, kBlockFileHeaderBytes};
  bool sound = (old ? ReadOldBlockPlanes(in, to) : ReadBlockSections(in, to)) == 0;
  if (sound && to.xmlBytes) sound = ReadBlockXmlData(name, to.xmlBytes, to.xmlSize, to.lastColumn, to.lastRow) == 0;
  // A block whose symbol has no frame cannot be matched with the field's symbols.
  const bool unframed = sound && !old && BlockSymbolWithoutFrame();
  if (unframed) sound = false;
  if (sound) {
    BlockBoxCellsRestore(read, to.lastColumn, to.lastRow);
    BlockPlanesCopy(w.planes, read);
    w.lastColumnIndex = to.lastColumn;
    w.lastRowIndex = to.lastRow;
    w.kindWord = to.mark;
    // The block's devices take the field catalogue's types and the designations they
    // would get in the field.
    DeviceRedirectRowsBuild();
    PrepareBlockDevices();
    AssignBlockDeviceDesignations(0);
    MatchBlockTerminalTypes();
  }
  BlockPlanesFree(read);
  if (!sound) ClearBlock();
  if (unframed) return kReadSymbolWithoutFrame;
  return sound ? 0 : 2;
}

int32_t WriteBlockFileBeside(FileBeside& file, HWND owner) {
  PrepareBlockForSave();
  if (CheckBlockSymbolFrames(owner)) return 1;
  const std::vector<uint8_t> bytes = BlockFileBytes();
  if (!file.Open()) {
    BoxQuestionHwnd(owner, kBoxCannotOpen, file.Path().c_str(), MB_ICONSTOP);
    return 1;
  }
  if (!file.Write(bytes.data(), bytes.size())) {
    FileWriteFailureTell(owner, file.Path(), file.Error());
    file.Abandon();
    return 1;
  }
  return 0;
}

int32_t WriteBlockFile(const char* path, HWND owner) {
  // Written beside the block's file and put in its place whole: a write that fails keeps
  // the block saved before.
  FileBeside file(path);
  if (WriteBlockFileBeside(file, owner) != 0) return 1;
  if (!file.Commit()) {
    FileWriteFailureTell(owner, path, file.Error());
    return 1;
  }
  return 0;
}

int32_t ReadBlockFile(const char* path, HWND owner, int32_t* oldHeader) {
  if (oldHeader) *oldHeader = 0;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ClearBlock();
    BoxQuestionHwnd(owner, kBoxCannotOpen, path, MB_ICONSTOP);
    return 1;
  }
  const DWORD size = GetFileSize(file, nullptr);
  std::vector<uint8_t> bytes;
  bool read = size != INVALID_FILE_SIZE && size <= kBlockFileMaxBytes;
  if (read) {
    bytes.resize(size);
    DWORD got = 0;
    read = size == 0 || (ReadFile(file, bytes.data(), size, &got, nullptr) && got == size);
  }
  CloseHandle(file);
  const int32_t result = read ? BlockFileBytesRead(bytes.data(), bytes.size(), oldHeader, path) : 2;
  if (result == 0) return 0;
  if (result == kReadSymbolWithoutFrame) {
    if (owner) VolmarkBoxQuestion(owner, ModuleResourceInstance(), kBoxSymbolWithoutFrame, nullptr, 16, 0);
    return 1;
  }
  // A damaged body leaves an empty block; a file of no known version leaves it as it was.
  if (result != 1) ClearBlock();
  BoxQuestionHwnd(owner, kBoxNotBlock, path, MB_ICONSTOP);
  return 1;
}

int32_t BlockFileNameExtension(char* name, size_t size, const char* extension) {
  if (!name || !extension || size == 0) return 1;
  const size_t length = strnlen(name, size);
  if (length == size) return 1;
  size_t stem = length;
  for (size_t i = length; i > 0; --i) {
    const char c = name[i - 1];
    if (c == '\\' || c == '/' || c == ':') break;
    if (c == '.') {
      stem = i - 1;
      break;
    }
  }
  if (stem == 0 || stem + std::strlen(extension) + 1 > size) return 1;
  std::memcpy(name + stem, extension, std::strlen(extension) + 1);
  return 0;
}

}  // namespace circuit
