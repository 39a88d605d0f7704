// QvCompress: two passes over the source (count, then encode) through 16 KB buffers,
// the tree and the header in between.
#include "qv_compress.h"

#include <algorithm>
#include <cstring>

#include "bit_packer.h"
#include "cp1250.h"
#include "huffman_file.h"
#include "huffman_tree.h"
#include "qvhuf_message.h"
#include "win32_file.h"

namespace {

// Both paths pass through buffers of this size in the system's callers.
constexpr size_t kPathBufferSize = 96;

constexpr auto kOpenFailed = "QvCompress: Fájl megnyitási hiba %s\n"_cp;
constexpr auto kWriteFailed = "QvCompress: Fájl írási hiba, lehet, hogy megtelt a lemez?"_cp;
constexpr auto kEndedEarly = "QvCompress: Váratlanul fájl vége, poz: %ld."_cp;

bool PathFits(const char* path) {
  return path != nullptr && std::strlen(path) < kPathBufferSize;
}

HANDLE OpenSource(const char* path) {
  return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Counts each byte value of the source; false when it cannot be read or does not fit
// the 32-bit length of the header.
bool CountSource(const char* path, uint32_t counts[kHuffSymbolCount], uint32_t* total) {
  const HANDLE file = OpenSource(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  uint8_t buffer[kHuffBufferSize];
  uint64_t length = 0;
  bool ok = true;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    for (DWORD i = 0; i < got; ++i) ++counts[buffer[i]];
    length += got;
    if (length > UINT32_MAX) {
      ok = false;
      break;
    }
  }
  CloseHandle(file);
  *total = static_cast<uint32_t>(length);
  return ok;
}

// The name stored in the header: the base name cut to 8 characters and its extension
// with the dot, NUL-terminated when it fits.
void StoredName(const char* path, char name[13]) {
  std::memset(name, 0, 13);
  const char* base = path;
  for (const char* p = path; *p; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') base = p + 1;
  const char* dot = std::strrchr(base, '.');
  const size_t stemLength = dot ? static_cast<size_t>(dot - base) : std::strlen(base);
  size_t at = 0;
  for (size_t i = 0; i < stemLength && i < 8; ++i) name[at++] = base[i];
  for (const char* p = dot; p && *p && at < 13; ++p) name[at++] = *p;
}

bool WriteAll(HANDLE file, const void* bytes, size_t size) {
  DWORD written = 0;
  return WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

bool WriteToFile(void* context, const uint8_t* bytes, size_t size) {
  return WriteAll(static_cast<HANDLE>(context), bytes, size);
}

// Header and node table; shows the message of the part that could not be written.
bool WriteHeader(HANDLE file, const char* source, const char* destination, uint32_t total,
                 const HuffCodeBook& book) {
  HuffmanFile header{};
  std::memcpy(header.magic, kHuffMagic, sizeof kHuffMagic);
  header.symbolCount = kHuffSymbolCount;
  StoredName(source, header.sourceName);
  header.nodeCount = book.nodeCount;
  header.length = total;
  const auto* bytes = reinterpret_cast<const uint8_t*>(&header);
  if (!WriteAll(file, bytes, kHuffNamedHeaderSize)) {
    QvHufMessage("Unable to write to %s -- out of disk space?", destination);
    return false;
  }
  if (!WriteAll(file, bytes + kHuffNamedHeaderSize, sizeof header - kHuffNamedHeaderSize) ||
      !WriteAll(file, book.nodes, sizeof(HuffmanNode) * (book.nodeCount + 1))) {
    QvHufMessage("%s", kWriteFailed.c_str());
    return false;
  }
  return true;
}

// Encodes exactly total bytes of the source, then the closing bits.
bool WriteStream(HANDLE source, HANDLE destination, uint32_t total, const HuffCodeBook& book) {
  HuffBitPacker packer(WriteToFile, destination);
  uint8_t buffer[kHuffBufferSize];
  uint32_t encoded = 0;
  while (encoded < total) {
    DWORD got = 0;
    if (!ReadFile(source, buffer, static_cast<DWORD>(std::min<uint32_t>(sizeof buffer,
                                                                        total - encoded)),
                  &got, nullptr) ||
        got == 0) {
      QvHufMessage(kEndedEarly, static_cast<long>(encoded));
      return false;
    }
    bool sinkFailed = false;
    const size_t done = HuffEncode(book, buffer, got, packer, &sinkFailed);
    if (sinkFailed) {
      QvHufMessage("%s", kWriteFailed.c_str());
      return false;
    }
    if (done < got) {
      // A byte value the counting pass never saw: the source changed in between.
      QvHufMessage(kEndedEarly, static_cast<long>(encoded + done));
      return false;
    }
    encoded += got;
  }
  if (!packer.Finish()) {
    QvHufMessage("%s", kWriteFailed.c_str());
    return false;
  }
  return true;
}

// The writing pass. A destination that fails half-way is removed: with a valid header
// it would pass for a complete file and readers would take its truncated data.
int WriteCompressed(const char* sourcePath, const char* destinationPath, uint32_t total,
                    const HuffCodeBook& book) {
  const HANDLE source = OpenSource(sourcePath);
  if (source == INVALID_HANDLE_VALUE) {
    QvHufMessage(kOpenFailed, sourcePath);
    return 1;
  }
  const HANDLE destination = CreateFileA(destinationPath, GENERIC_WRITE, 0, nullptr,
                                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (destination == INVALID_HANDLE_VALUE) {
    CloseHandle(source);
    QvHufMessage(kOpenFailed, destinationPath);
    return 1;
  }
  const bool ok = WriteHeader(destination, sourcePath, destinationPath, total, book) &&
                  WriteStream(source, destination, total, book);
  CloseHandle(source);
  const bool closed = CloseHandle(destination);
  if (ok && !closed) QvHufMessage("%s", kWriteFailed.c_str());
  if (ok && closed) return 0;
  DeleteFileA(destinationPath);
  return 1;
}

}  // namespace

TARVO_EXPORT int QvCompress(const char* source, const char* destination) {
  if (!PathFits(source)) {
    QvHufMessage("Unable to open %s.\n", source ? source : "");
    return 1;
  }
  if (!PathFits(destination)) {
    QvHufMessage(kOpenFailed, destination ? destination : "");
    return 1;
  }
  uint32_t counts[kHuffSymbolCount] = {};
  uint32_t total = 0;
  if (!CountSource(source, counts, &total)) {
    QvHufMessage("Unable to open %s.\n", source);
    return 1;
  }
  if (total == 0) {
    QvHufMessage("Input file is empty, aborting.");
    return 0;
  }
  HuffCodeBook book;
  HuffCodeBookBuild(counts, &book);
  return WriteCompressed(source, destination, total, book);
}
