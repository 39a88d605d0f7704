// The block file's logical part.
#include "blocks/logical_block_file.h"

#include <cstring>

#include "blocks/block_work.h"
#include "le_bytes.h"
#include "logical_page.h"
#include "message_box.h"
#include "win32_file.h"

namespace circuit {

namespace {

constexpr int32_t kBoxCannotOpen = 25;
constexpr int32_t kBoxNotBlock = 23;
// A block file is its planes and a few thousand terminal words; anything far larger is
// not one.
constexpr DWORD kBlockFileMaxBytes = 64u << 20;

constexpr char kTagSize[] = "<BLK_Size>";
constexpr char kTagFlags[] = "<LOG_Halo>";
constexpr char kTagContent[] = "<LOG_Leir>";
constexpr char kTagLinks[] = "<LOG_Kieg>";
constexpr char kTagFourth[] = "<LOG_Wire>";
constexpr char kTagTerm[] = "<LOG_Term>";
constexpr char kTagXml[] = "<XML_Data>";
constexpr size_t kTagBytes = sizeof kTagSize - 1;

// The planes in the order the file holds them.
constexpr int kFilePlanes[4] = {1, 3, 2, 4};
constexpr const char* kFilePlaneTags[4] = {kTagFlags, kTagContent, kTagLinks, kTagFourth};

void Append(std::vector<uint8_t>& out, const void* bytes, size_t n) {
  const auto* b = static_cast<const uint8_t*>(bytes);
  out.insert(out.end(), b, b + n);
}

void AppendTag(std::vector<uint8_t>& out, const char* tag) { Append(out, tag, kTagBytes); }

bool TerminalWordCell(const BlockPlanes& planes, int32_t c, int32_t r) {
  const int32_t flags = planes.At(1, c, r);
  return (flags & kCellStopMark) && !(flags & kCellOccupied) && planes.At(5, c, r) != 0;
}

class Reader {
 public:
  Reader(const uint8_t* bytes, size_t size) : p_(bytes), end_(bytes + size) {}
  bool Tag(const char* tag) {
    if (Left() < kTagBytes || std::memcmp(p_, tag, kTagBytes) != 0) return false;
    p_ += kTagBytes;
    return true;
  }
  bool Take(void* out, size_t n) {
    if (Left() < n) return false;
    std::memcpy(out, p_, n);
    p_ += n;
    return true;
  }
  size_t Left() const { return static_cast<size_t>(end_ - p_); }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

void ClearBlock() {
  ClearBlockPlanes();
  BlockWork().lastColumnIndex = 0;
  BlockWork().lastRowIndex = 0;
}

}  // namespace

void BlockXmlGroupsWriteStandIn(std::vector<uint8_t>& /*out*/) {}

std::vector<uint8_t> BlockFileBytes() {
  const BlockWorkState& w = BlockWork();
  std::vector<uint8_t> out;
  Append(out, kBlockFileHeader, kBlockFileHeaderBytes);
  // A block one cell wide or high is a block too: its cells go into the file with it.
  if (!w.planes.Ready() || w.lastColumnIndex < 0 || w.lastRowIndex < 0) return out;
  AppendTag(out, kTagSize);
  out.push_back(static_cast<uint8_t>(w.lastColumnIndex));
  out.push_back(static_cast<uint8_t>(w.lastRowIndex));
  for (int i = 0; i < 4; ++i) {
    AppendTag(out, kFilePlaneTags[i]);
    const int32_t* plane = w.planes.plane[kFilePlanes[i] - 1];
    for (int32_t k = 0; k < kLogicalCells; ++k) {
      uint8_t b[4];
      le::PutU32(b, static_cast<uint32_t>(plane[k]));
      Append(out, b, 4);
    }
  }
  AppendTag(out, kTagTerm);
  int16_t count = 0;
  std::vector<uint8_t> cells;
  for (int32_t r = 0; r < kLogicalRows; ++r)
    for (int32_t c = 0; c < kLogicalColumns; ++c) {
      if (!TerminalWordCell(w.planes, c, r)) continue;
      cells.push_back(static_cast<uint8_t>(c));
      cells.push_back(static_cast<uint8_t>(r));
      uint8_t b[4];
      le::PutU32(b, static_cast<uint32_t>(w.planes.At(5, c, r)));
      Append(cells, b, 4);
      ++count;
    }
  uint8_t n[2];
  le::PutU16(n, static_cast<uint16_t>(count));
  Append(out, n, 2);
  Append(out, cells.data(), cells.size());
  AppendTag(out, kTagXml);
  BlockXmlGroupsWriteStandIn(out);
  return out;
}

int32_t BlockFileBytesRead(const uint8_t* bytes, size_t size, int32_t* oldHeader) {
  BlockWorkState& w = BlockWork();
  if (oldHeader) *oldHeader = 0;
  ClearBlock();
  if (!bytes || size < kBlockFileHeaderBytes || !w.planes.Ready()) return 1;
  if (std::memcmp(bytes, kBlockFileHeaderOld, kBlockFileHeaderBytes) == 0) {
    if (oldHeader) *oldHeader = 1;
  } else if (std::memcmp(bytes, kBlockFileHeader, kBlockFileHeaderBytes) != 0) {
    return 1;
  }
  Reader in(bytes + kBlockFileHeaderBytes, size - kBlockFileHeaderBytes);
  if (in.Left() == 0) return 0;
  uint8_t extent[2];
  if (!in.Tag(kTagSize) || !in.Take(extent, 2) || extent[0] >= kLogicalColumns || extent[1] >= kLogicalRows) return 2;
  // The planes are read into a copy first, so a file cut short leaves nothing behind.
  BlockPlanes read;
  if (!BlockPlanesAllocate(read)) return 2;
  bool sound = true;
  for (int i = 0; i < 4 && sound; ++i) {
    sound = in.Tag(kFilePlaneTags[i]);
    int32_t* plane = read.plane[kFilePlanes[i] - 1];
    for (int32_t k = 0; k < kLogicalCells && sound; ++k) {
      uint8_t b[4] = {};
      sound = in.Take(b, 4);
      plane[k] = le::I32(b);
    }
  }
  uint8_t n[2] = {};
  sound = sound && in.Tag(kTagTerm) && in.Take(n, 2);
  const int16_t count = sound ? le::I16(n) : 0;
  if (count < 0 || count > kLogicalCells) sound = false;
  for (int16_t k = 0; k < count && sound; ++k) {
    uint8_t e[6] = {};
    sound = in.Take(e, 6) && e[0] < kLogicalColumns && e[1] < kLogicalRows;
    if (sound) read.At(5, e[0], e[1]) = le::I32(e + 2);
  }
  sound = sound && in.Tag(kTagXml);
  if (sound) {
    BlockPlanesCopy(w.planes, read);
    w.lastColumnIndex = extent[0];
    w.lastRowIndex = extent[1];
  }
  BlockPlanesFree(read);
  return sound ? 0 : 2;
}

int32_t WriteBlockFile(const char* path, HWND owner) {
  const std::vector<uint8_t> bytes = BlockFileBytes();
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    BoxQuestionHwnd(owner, kBoxCannotOpen, path, MB_ICONSTOP);
    return 1;
  }
  DWORD written = 0;
  const bool done = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
  CloseHandle(file);
  if (!done) {
    DeleteFileA(path);
    BaseMessageBox(owner, "File Write Error! [001]", BASE_MESSAGE_CAPTION, MB_ICONSTOP);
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
  if (!read || BlockFileBytesRead(bytes.data(), bytes.size(), oldHeader) != 0) {
    ClearBlock();
    BoxQuestionHwnd(owner, kBoxNotBlock, path, MB_ICONSTOP);
    return 1;
  }
  BlockWork().kindWord = kBlockFromFilePage;
  return 0;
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
