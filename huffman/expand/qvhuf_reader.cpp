// Opening, checking and decoding a QvHuf file for the stream and whole-file readers.
#include "qvhuf_reader.h"

#include <algorithm>
#include <cstring>

#include "qvhuf_message.h"
#include "win32_file.h"

QvExpSlot g_qvExpSlot;

namespace {

bool ReadExactly(HANDLE file, void* bytes, size_t size) {
  DWORD got = 0;
  return ReadFile(file, bytes, static_cast<DWORD>(size), &got, nullptr) && got == size;
}

// Closes the file after a refusal, showing the message first when there is one.
int Refuse(QvExpSlot* slot, const char* format) {
  if (format) QvHufMessage(format, slot->path);
  QvExpSlotClose(slot);
  return -1;
}

}  // namespace

int QvExpSlotOpen(QvExpSlot* slot, const char* path) {
  if (path == nullptr || std::strlen(path) >= kQvExpPathSize) return -1;
  const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  slot->file = file;
  std::strcpy(slot->path, path);

  uint8_t raw[sizeof(HuffmanFile)];
  if (!ReadExactly(file, raw, kHuffNamedHeaderSize))
    return Refuse(slot, "QvExp: Eredeti file nev kiolv. hiba %s-bol\n");
  HuffmanFile header;
  std::memcpy(&header, raw, kHuffNamedHeaderSize);
  std::memcpy(slot->sourceName, header.sourceName, sizeof slot->sourceName);
  slot->symbolCount = header.symbolCount;
  if (std::memcmp(header.magic, kHuffMagic, sizeof kHuffMagic) != 0 ||
      header.symbolCount != kHuffSymbolCount)
    return Refuse(slot, nullptr);
  if (!ReadExactly(file, raw + offsetof(HuffmanFile, nodeCount), sizeof header.nodeCount))
    return Refuse(slot, "QvExp: Tomb elemszam kiolv. hiba %s-bol\n");
  if (!ReadExactly(file, raw + offsetof(HuffmanFile, length), sizeof header.length))
    return Refuse(slot, "QvExp: Eredeti hossz olv. hiba %s-bol\n");
  std::memcpy(&header, raw, sizeof header);
  slot->length = header.length;

  // A count outside the table's room, or a table that would lead the walk astray, is
  // refused like a table that cannot be read.
  constexpr const char* kTableFailed = "QvExp: Dekod tabla olv. hiba %s-bol\n";
  const int nodeCount = header.nodeCount;
  if (nodeCount < 1 || nodeCount > kHuffMaxNodes) return Refuse(slot, kTableFailed);
  HuffmanNode nodes[kHuffMaxNodes + 1];
  if (!ReadExactly(file, nodes, sizeof(HuffmanNode) * (nodeCount + 1)) ||
      !HuffDecoderLoad(&slot->decoder, nodes, nodeCount))
    return Refuse(slot, kTableFailed);

  slot->delivered = 0;
  slot->inputEnded = false;
  slot->input = slot->buffer;
  slot->inputRoom = sizeof slot->buffer;
  slot->fill = 0;
  slot->pos = 0;
  return 0;
}

void QvExpSlotClose(QvExpSlot* slot) {
  if (slot->file != nullptr) CloseHandle(slot->file);
  slot->file = nullptr;
  slot->input = slot->buffer;
  slot->inputRoom = sizeof slot->buffer;
}

size_t QvExpSlotDecode(QvExpSlot* slot, uint8_t* out, size_t want) {
  want = std::min<size_t>(want, slot->length - slot->delivered);
  size_t stored = 0;
  while (stored < want && !slot->inputEnded) {
    stored += HuffDecode(&slot->decoder, slot->input, slot->fill, &slot->pos, out + stored,
                         want - stored);
    if (stored == want) break;
    DWORD got = 0;
    if (!ReadFile(slot->file, slot->input, static_cast<DWORD>(slot->inputRoom), &got, nullptr) || got == 0) {
      // A damaged file that ends early: what was decoded stands, the rest never comes.
      slot->inputEnded = true;
      got = 0;
    }
    slot->fill = got;
    slot->pos = 0;
  }
  slot->delivered += static_cast<uint32_t>(stored);
  return stored;
}
